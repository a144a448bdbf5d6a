// A flood of alarms, each with its notice, against the interface thread: a simulated recorder (in
// a child process, so that its work is not the measured one's) raises alarms at rising rates,
// and the program's path (the kernel controller's notifications, the alarm list's Active page
// within its bound, the frame's notices, a few at most) runs on a GUI thread that a prober asks
// every 5 ms for an answer (a posted message). For each rate it prints the longest wait for an
// answer and how many alarms arrived; beside it, in the same run, the plain list model: a bare
// broker client whose alarms become rows of a QStandardItemModel shown in a QTableView on the
// same kind of thread. "Held" is the highest rate whose longest answer stays under 100 ms.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QMetaObject>
#include <QStandardItemModel>
#include <QTableView>
#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>

#include "Pelion/alarm/list/AlarmListPage.h"
#include "Pelion/app/windows/AlarmNotices.h"
#include "Pelion/common/tests/NoticeWindow.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "messaging/mbc_client.h"
#include "platform/mfc/ProgramGui.h"
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/PipedChild.h"
#include "testing/support/ProgramInstall.h"
#include "xutil/wq_init_guard.h"

using namespace wq;
using Steady = std::chrono::steady_clock;

namespace {

const int kRates[] = {50, 100, 200, 400, 800, 1000};
constexpr int kStepSeconds = 3;
constexpr double kHeldMs = 100.0;
constexpr auto kAsk = std::chrono::milliseconds(5);

/** The recorder's process: reports its port, then for each step reads the rate and the total it
 *  raises, and ends at the end of its input. */
[[noreturn]] void RunRecorder(int commands, int reports)
{
    sim::RecorderSimOptions options;
    options.bindAddress = "127.0.0.1";
    options.stream = false;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    options.admin.channels = {"1:0", "2:0"};
    sim::RecorderSim recorder(options);
    uint16_t port = recorder.start() ? recorder.brokerPort() : 0;
    if (::write(reports, &port, sizeof port) != sizeof port)
        std::_Exit(1);
    int32_t step[2] = {0, 0};
    while (::read(commands, step, sizeof step) == sizeof step)
        recorder.admin().startAlarmSource(step[0], static_cast<uint64_t>(step[1]));
    std::_Exit(0);
}

/** Asks the GUI thread every 5 ms for an answer and keeps the longest wait, per step. */
class Prober {
public:
    Prober()
        : m_window([this](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
              if (message == kAnswer) {
                  const auto waited = Steady::now() - m_asked.load();
                  std::lock_guard<std::mutex> guard(m_lock);
                  m_longest = std::max(m_longest, waited);
                  m_pending = false;
              }
              return 0;
          })
    {
        m_window.Create();
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    if (m_pending) {
                        // Still unanswered: what it waits counts from when it was asked.
                        m_longest = std::max(m_longest, Steady::now() - m_asked.load());
                    } else {
                        m_pending = true;
                        m_asked = Steady::now();
                        PostMessageW(m_window.GetSafeHwnd(), kAnswer, 0, 0);
                    }
                }
                std::this_thread::sleep_for(kAsk);
            }
        });
    }
    ~Prober()
    {
        m_stop = true;
        m_thread.join();
    }
    /** The longest wait since the last call, in ms. */
    double TakeLongestMs()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const double ms = std::chrono::duration<double, std::milli>(m_longest).count();
        m_longest = {};
        return ms;
    }

private:
    static constexpr UINT kAnswer = WM_APP + 0x51;
    win::MessageWindow m_window;
    std::mutex m_lock;
    bool m_pending = false;
    std::atomic<Steady::time_point> m_asked{Steady::now()};
    Steady::duration m_longest{};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Step {
    int rate = 0;
    double longestMs = 0;
    int arrived = 0;
    int raised = 0;
};

/** Raises each rate's alarms and waits on the GUI thread (its loop running) until they arrived
 *  or a bound passed; `arrived` counts them. */
std::vector<Step> RunSteps(int commands, const std::function<int()>& arrived)
{
    std::vector<Step> steps;
    Prober prober;
    for (int rate : kRates) {
        Step step;
        step.rate = rate;
        step.raised = rate * kStepSeconds;
        const int before = arrived();
        const int32_t command[2] = {rate, step.raised};
        if (::write(commands, command, sizeof command) != sizeof command)
            break;
        prober.TakeLongestMs();
        win::PumpMessagesUntil([&] { return arrived() - before >= step.raised; }, (kStepSeconds + 20) * 1000);
        // What the thread still owes once the last alarm is in counts too.
        win::PumpMessagesUntil([] { return false; }, 200);
        step.longestMs = prober.TakeLongestMs();
        step.arrived = arrived() - before;
        steps.push_back(step);
    }
    return steps;
}


/** The program's path: the controller logged on and subscribed, its alarms on the Active page
 *  and in notices over a frame. */
std::vector<Step> Program(uint16_t port, int commands)
{
    TarselBackground controller;
    controller.LoadDb();
    controller.EnableAlarmNotification(true);
    CWnd frame;
    frame.CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 1024), nullptr, 0);
    CXTPReportControl report;
    report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 600), &frame, 1622);
    pelion::alarm::AlarmListPage active(pelion::alarm::AlarmPage::Active, report);
    active.SetupColumns();
    pelion::AlarmNotices notices(frame);
    int alarms = 0;
    int logons = 0;
    pelion::test::NoticeWindow receiver;
    receiver.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    receiver.handler = [&](UINT message, LPARAM lParam) {
        if (message == wm_BK_MSG_NEW_ALARM_CREATE) {
            if (const auto* alarm = NoticeObject<CAlarmObj>(lParam)) {
                ++alarms;
                active.AddAlarm(*alarm);
                notices.Show(alarm->display_state + u" - " + alarm->user_alarm_name + u" - " + alarm->begin_time);
            }
        } else if (message == wm_BK_MSG_ALARM_UPDATED) {
            if (const auto* alarm = NoticeObject<CAlarmObj>(lParam))
                active.UpdateAlarm(*alarm);
        } else if (message == wm_BK_MSG_LOGON) {
            ++logons;
        }
    };
    for (UINT message : {wm_BK_MSG_NEW_ALARM_CREATE, wm_BK_MSG_ALARM_UPDATED, wm_BK_MSG_LOGON})
        controller.RegMessage(receiver.GetSafeHwnd(), message);
    controller.SetLogonUser(u"admin", u"secret");
    controller.AddNvr(u"127.0.0.1", port, true, 0, 180);
    controller.StartAllVantorUnit();
    if (!win::PumpMessagesUntil([&] { return logons == 1; }, 60000))
        std::printf("  the controller did not log on to the recorder\n");
    controller.RegisteVantorMessageSubscribeNotification(*controller.GetVantorUnit(0));
    win::PumpMessagesUntil([&] { return controller.IsAllVantorNoWating(); }, 60000);
    win::PumpMessagesUntil([] { return false; }, 500);

    const std::vector<Step> steps = RunSteps(commands, [&] { return alarms; });
    std::printf("  (the Active page holds %d rows in %.1f MB; %zu notices open)\n", active.Count(),
                static_cast<double>(active.Bytes()) / (1024.0 * 1024.0), notices.OpenCount());
    for (UINT message : {wm_BK_MSG_NEW_ALARM_CREATE, wm_BK_MSG_ALARM_UPDATED, wm_BK_MSG_LOGON})
        controller.RemoveReg(receiver.GetSafeHwnd(), message);
    controller.SetLogoutGraceMs(0);
    controller.StopAllVantorUnit();
    receiver.handler = nullptr;
    receiver.DestroyWindow();
    frame.DestroyWindow();
    return steps;
}

/** The plain list model: a bare broker client on a thread of its own, each new alarm a row of a
 *  QStandardItemModel in a QTableView on this thread. */
std::vector<Step> PlainListModel(uint16_t port, int commands)
{
    QStandardItemModel model(0, 3);
    QTableView view;
    view.setModel(&model);
    view.resize(1280, 600);
    view.show();
    std::atomic<int> rows{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> subscribed{false};
    std::thread client([&] {
        WQMBPassiveClient broker(1);
        ACE_INET_Addr address(port, "127.0.0.1");
        ACE_Time_Value limit(5);
        if (!broker.connect(address, &limit)) {
            subscribed = true;
            return;
        }
        WQMBBytes body(new char[1]{' '});
        broker.request(WQMBMessageID("Register.Vantor.Message.SubscribeNotification"), kPartyWorkstation,
                       kPartyRecorder, body, 1, kBodyXml);
        ACE_Time_Value wait(5);
        broker.retrieve(&wait);
        subscribed = true;
        while (!stop.load()) {
            ACE_Time_Value patience(0, 200000);
            auto [left, message] = broker.retrieve(&patience);
            if (!message || message->msg_id().text() != "Notification.Vantor.Global.NewAlarmCreated")
                continue;
            const QString text = QString::fromStdString(message->payloadText());
            QMetaObject::invokeMethod(&model, [&model, &rows, text] {
                const int at = text.indexOf(QStringLiteral("alarm_id='"));
                QList<QStandardItem*> row{new QStandardItem(text.mid(at + 10, text.indexOf(u'\'', at + 10) - at - 10)),
                                          new QStandardItem(QStringLiteral("ACTIVE")),
                                          new QStandardItem(text.left(80))};
                model.appendRow(row);
                ++rows;
            });
        }
        broker.disconnect();
    });
    win::PumpMessagesUntil([&] { return subscribed.load(); }, 30000);
    const std::vector<Step> steps = RunSteps(commands, [&] { return rows.load(); });
    stop = true;
    client.join();
    return steps;
}

int HeldRate(const std::vector<Step>& steps)
{
    int held = 0;
    for (const Step& step : steps)
        if (step.longestMs < kHeldMs && step.arrived >= step.raised)
            held = step.rate;
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<wq::test::PipedChild> child = wq::test::ForkPiped(RunRecorder);
    if (!child)
        return 1;
    uint16_t port = 0;
    if (::read(child->reports, &port, sizeof port) != sizeof port || port == 0) {
        std::printf("the simulated recorder does not start\n");
        return 1;
    }

    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    mfc::ProgramGui gui(argc, argv);
    const wq::test::ProgramInstall install("wq-alarm-flood-bench", "Marden");
    WQInitGuard::init(install.productFile().string());
    ConfigManager::instance()->open((install.root() / "config").string());

    std::printf("alarm flood: one recorder raises alarms for %d s at each rate; the interface thread is asked "
                "every %lld ms for an answer\n",
                kStepSeconds, static_cast<long long>(kAsk.count()));
    const std::vector<Step> program = Program(port, child->commands);
    const std::vector<Step> plain = PlainListModel(port, child->commands);
    ::close(child->commands);
    ::waitpid(child->pid, nullptr, 0);

    std::printf("  %8s   %-36s   %-36s\n", "alarms/s", "program (kernel, Active page, notices)", "plain list model");
    for (size_t i = 0; i < program.size(); ++i) {
        const Step& p = program[i];
        const Step* b = i < plain.size() ? &plain[i] : nullptr;
        std::printf("  %8d   longest answer %7.1f ms, %5d/%5d   longest answer %7.1f ms, %5d/%5d\n", p.rate, p.longestMs,
                    p.arrived, p.raised, b ? b->longestMs : 0.0, b ? b->arrived : 0, b ? b->raised : 0);
    }
    std::printf("  held with the longest answer under %.0f ms: the program up to %d alarms a second, the plain "
                "list model up to %d\n",
                kHeldMs, HeldRate(program), HeldRate(plain));

    ConfigManager::instance()->close();
    WQInitGuard::fini();
    return 0;
}

// Alarms from 16 simulated recorders, 1,000 a second in all for 10 seconds, through the kernel
// controller (new-alarm notifications turned into alarm records, lists and counters, told to a
// window) beside bare broker clients that only receive the same notifications. The recorders run
// in a child process, so that the CPU time measured here is the receivers' alone. Prints how many
// alarms each side handled and the CPU time it took.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "messaging/mbc_client.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/PipedChild.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/ThreadUses.h"
#include "xutil/wq_init_guard.h"

using namespace wq;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kRecorders = 16;
constexpr double kAlarmsPerSecond = 1000.0;
constexpr int kSeconds = 10;
// Works out to 1000 * 10 / 16 = 625 alarms for each recorder and 10,000 in all. The cast cuts off
// a fraction, and kTotal is built from the cut value, so it matches what is raised even when the
// division leaves a remainder.
constexpr uint64_t kPerRecorder = static_cast<uint64_t>(kAlarmsPerSecond * kSeconds / kRecorders);
constexpr uint64_t kTotal = kPerRecorder * kRecorders;

// Adds user and system time over all threads of this process. A caller takes the difference of two
// readings, since the value counts from the start of the process.
double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/** The recorders' process: starts them, reports their ports, raises a round of alarms on each
 *  'a' it reads and ends on 'q' or at the end of its input. */
[[noreturn]] void RunRecorders(int commands, int reports)
{
    std::vector<std::unique_ptr<sim::RecorderSim>> recorders;
    for (int i = 0; i < kRecorders; ++i) {
        sim::RecorderSimOptions options;
        // Recorder i listens on 127.0.0.(i + 1), so the sixteen use .1 to .16. Both receivers
        // build their addresses by the same rule.
        options.bindAddress = "127.0.0." + std::to_string(i + 1);
        options.stream = false;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        recorders.push_back(std::make_unique<sim::RecorderSim>(options));
        // Port 0 stands for a recorder that did not start; the parent stops the benchmark when it
        // reads one.
        uint16_t port = recorders.back()->start() ? recorders.back()->brokerPort() : 0;
        if (::write(reports, &port, sizeof port) != sizeof port)
            std::_Exit(1);
    }
    char command = 0;
    // read gives 0 once the parent has closed its end, which ends the loop like any byte other
    // than 'a'. One round gives each recorder 62.5 alarms a second up to 625, which is ten
    // seconds.
    while (::read(commands, &command, 1) == 1 && command == 'a')
        for (auto& recorder : recorders)
            recorder->admin().startAlarmSource(kAlarmsPerSecond / kRecorders, kPerRecorder);
    // _Exit runs no destructors, so the recorders are destroyed by hand first.
    recorders.clear();
    std::_Exit(0);
}

struct Result {
    uint64_t handled = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    std::map<std::string, double> threads; //< CPU seconds by thread name
};

/** Bare broker clients: one per recorder, subscribed, each receiving on a thread of its own. */
Result BareClients(const std::vector<uint16_t>& ports, int commands)
{
    std::atomic<uint64_t> received{0};
    std::atomic<int> subscribed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kRecorders; ++i) {
        threads.emplace_back([&, i] {
            WQMBPassiveClient client(1);
            ACE_INET_Addr address(ports[static_cast<size_t>(i)], ("127.0.0." + std::to_string(i + 1)).c_str());
            ACE_Time_Value limit(5);
            if (!client.connect(address, &limit)) {
                // A client that cannot connect counts as subscribed too. The wait below has no
                // time limit and would never end if one thread left without counting itself.
                ++subscribed;
                return;
            }
            WQMBBytes body(new char[1]{' '});
            client.request(WQMBMessageID("Register.Vantor.Message.SubscribeNotification"), kPartyWorkstation,
                           kPartyRecorder, body, 1, kBodyXml);
            // Takes one message, waiting at most five seconds, before this client reports itself
            // ready.
            ACE_Time_Value wait(5);
            client.retrieve(&wait);
            ++subscribed;
            uint64_t mine = 0;
            while (mine < kPerRecorder) {
                // Made anew for each message: 20 seconds of silence, not 20 seconds in all, end
                // the loop. A client that misses alarms thus finishes with fewer than 625 instead
                // of hanging.
                ACE_Time_Value patience(kSeconds + 10);
                auto [left, message] = client.retrieve(&patience);
                if (!message)
                    break;
                // Other messages on the connection are read and passed over, so they cost CPU time
                // but do not count as alarms.
                if (message->msg_id().text() == "Notification.Vantor.Global.NewAlarmCreated") {
                    ++mine;
                    ++received;
                }
            }
            client.disconnect();
        });
    }
    while (subscribed.load() < kRecorders)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The readings start once every client has counted itself, which keeps the cost of connecting
    // and subscribing out of the result.
    const double cpu = CpuSeconds();
    const auto start = Steady::now();
    if (::write(commands, "a", 1) != 1)
        return {};
    for (auto& thread : threads)
        thread.join();
    return Result{received.load(), CpuSeconds() - cpu, std::chrono::duration<double>(Steady::now() - start).count(), {}};
}

/** The kernel controller: every recorder logged on to and subscribed, each new alarm told to a
 *  window that counts it. */
Result Controller(const std::vector<uint16_t>& ports, int commands)
{
    TarselBackground controller;
    controller.LoadDb();
    uint64_t alarms = 0;
    int logons = 0;
    QEventLoop measured;
    win::MessageWindow counter([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == wm_BK_MSG_NEW_ALARM_CREATE) {
            // The last expected alarm ends the measured loop at once. If some are lost, the count
            // never gets to kTotal and the timer set below ends the loop instead.
            if (++alarms == kTotal)
                measured.quit();
        } else if (message == wm_BK_MSG_LOGON)
            ++logons;
        return 0;
    });
    // The window has to be created before its handle is registered for the two messages.
    counter.Create();
    controller.RegMessage(counter.GetSafeHwnd(), wm_BK_MSG_NEW_ALARM_CREATE);
    controller.RegMessage(counter.GetSafeHwnd(), wm_BK_MSG_LOGON);
    controller.SetLogonUser(u"admin", u"secret");
    for (int i = 0; i < kRecorders; ++i) {
        CString address;
        address.Format(u"127.0.0.%d", i + 1);
        controller.AddNvr(address, ports[static_cast<size_t>(i)], true, i, 180);
    }
    controller.StartAllVantorUnit();
    win::PumpMessagesUntil([&] { return logons == kRecorders; }, 60000);
    // Subscribing comes after the wait for the log-ons, and the next wait lets the answers to all
    // outstanding requests come in.
    for (int i = 0; i < kRecorders; ++i)
        controller.RegisteVantorMessageSubscribeNotification(*controller.GetVantorUnit(i));
    win::PumpMessagesUntil([&] { return controller.IsAllVantorNoWating(); }, 60000);
    // The condition is never true, so this pumps for the full 500 ms. Messages still on their way
    // are handled before the readings start and are not charged to the alarms.
    win::PumpMessagesUntil([] { return false; }, 500);

    const double cpu = CpuSeconds();
    const auto before = wq::test::CpuByThreadName();
    const auto start = Steady::now();
    Result result;
    // The program's own event loop, woken only by what arrives (no polling of the count).
    QTimer::singleShot((kSeconds + 20) * 1000, &measured, &QEventLoop::quit);
    // The loop runs only if the command went out. It returns at alarm 10,000 or when the timer
    // fires after (10 + 20) * 1000 ms, half a minute.
    if (::write(commands, "a", 1) == 1)
        measured.exec();
    result.handled = alarms;
    result.cpuSeconds = CpuSeconds() - cpu;
    result.wallSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    // The times by thread name run from each thread's start, so the earlier reading is taken off.
    // A name that was not there before the alarms counts from zero.
    for (const auto& [name, seconds] : wq::test::CpuByThreadName()) {
        const auto earlier = before.find(name);
        result.threads[name] = seconds - (earlier != before.end() ? earlier->second : 0.0);
    }
    // Checks the window's count against the one the units keep themselves. A difference is printed
    // and the measurement still stands.
    if (controller.GetAllAlarmCount() != static_cast<int>(alarms))
        std::printf("the units count %d active alarms, %llu were handled\n", controller.GetAllAlarmCount(),
                    static_cast<unsigned long long>(alarms));
    controller.SetLogoutGraceMs(0);
    controller.StopAllVantorUnit();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // The fork comes before Qt, the configuration and any thread of this program are set up,
    // because a forked child keeps only the thread that called fork.
    const std::optional<wq::test::PipedChild> child = wq::test::ForkPiped(RunRecorders);
    if (!child)
        return 1;
    std::vector<uint16_t> ports(kRecorders);
    // The ports arrive in the order the child starts its recorders, so ports[i] belongs to
    // 127.0.0.(i + 1). A short read means the child ended early.
    for (uint16_t& port : ports)
        if (::read(child->reports, &port, sizeof port) != sizeof port || port == 0) {
            std::printf("the simulated recorders do not start\n");
            return 1;
        }

    QCoreApplication app(argc, argv);
    // Lives until main returns, so the install folder is still there while the configuration is
    // closed and the guard is shut down below.
    const wq::test::ProgramInstall install("wq-alarm-bench", "Marden");
    const std::filesystem::path& root = install.root();
    WQInitGuard::init(install.productFile().string());
    ConfigManager::instance()->open((root / "config").string());

    // The two runs follow each other on the same recorders. Each sends one 'a' and so gets a round
    // of its own, and the bare clients have disconnected before the controller logs on.
    const Result bare = BareClients(ports, child->commands);
    const Result controlled = Controller(ports, child->commands);
    ::close(child->commands);
    ::waitpid(child->pid, nullptr, 0);

    std::printf("alarms from %d recorders, %.0f a second for %d s (%llu raised per receiver):\n", kRecorders,
                kAlarmsPerSecond, kSeconds, static_cast<unsigned long long>(kTotal));
    std::printf("  bare broker clients: %6llu received, CPU %6.3f s over %5.2f s\n",
                static_cast<unsigned long long>(bare.handled), bare.cpuSeconds, bare.wallSeconds);
    // std::min keeps the unsigned subtraction from wrapping: with 10,003 handled it gives 0 lost,
    // not a huge number. The ratio prints as 0 when the bare clients used no measurable CPU time.
    std::printf("  kernel controller:   %6llu handled,  CPU %6.3f s over %5.2f s  (%.2fx the CPU, %llu lost)\n",
                static_cast<unsigned long long>(controlled.handled), controlled.cpuSeconds, controlled.wallSeconds,
                bare.cpuSeconds > 0 ? controlled.cpuSeconds / bare.cpuSeconds : 0.0,
                static_cast<unsigned long long>(kTotal - std::min(kTotal, controlled.handled)));
    // Threads under 10 ms are left out of the list, so its lines can add up to less than the total
    // above.
    for (const auto& [name, seconds] : controlled.threads)
        if (seconds >= 0.01)
            std::printf("    of which threads named %-16s CPU %6.3f s\n", name.c_str(), seconds);

    ConfigManager::instance()->close();
    WQInitGuard::fini();
    return 0;
}

// Draws the alarm view off-screen, its Active page filled with a few alarms as the kernel hands
// them over, and writes it as a PNG file into the folder given on the command line.

#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/view/CAlarmView.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselCommon/config/ConfigManager.h"
#include "pictures/Pictures.h"
#include "platform/mfc/FrameWnd.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <memory>

namespace {

struct Sample {
    const char16_t* id;
    const char16_t* state;
    const char16_t* priority;
    const char16_t* name;
    const char16_t* time; //< recorder UTC
    const char16_t* acker;
};

constexpr Sample kSamples[] = {
    {u"1041", u"ACTIVE", u"3", u"Motion in the lobby", u"2026-03-01 08:15:02", u""},
    {u"1042", u"PROGRESS", u"5", u"Loading bay door opened", u"2026-03-01 08:16:40", u"operator"},
    {u"1043", u"ACTIVE", u"1", u"Video lost: Gate", u"2026-03-01 08:17:19", u""},
    {u"1044", u"ACTIVE", u"4", u"Car park line crossed", u"2026-03-01 08:20:05", u""},
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC", 1);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    // The controller on a configuration of its own, with no recorder: the alarms come below.
    const wq::test::ProgramInstall install("wq-alarm-shots", "Orvalis");
    wq::pictures::WritePictures(install.root() / "resource/images");
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    auto kernel = std::make_unique<wq::TarselBackground>();
    kernel->LoadDb();
    kernel->DeleteAllNvr();
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, u"Alarms", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 1060));
    auto* view = new CAlarmView;
    view->SetKernel(kernel.get());
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 1060), frame, AFX_IDW_PANE_FIRST);
    frame->RecalcLayout();
    view->OnInitialUpdate();

    // New alarms as the kernel sends them to the list.
    for (const Sample& s : kSamples) {
        wq::CAlarmObj alarm;
        alarm.alarm_id = s.id;
        alarm.volume_id = u"1";
        alarm.state = s.state;
        alarm.display_state = s.state;
        alarm.priority = s.priority;
        alarm.user_alarm_name = s.name;
        alarm.begin_time = s.time;
        alarm.acker = s.acker;
        alarm.recorder_address = u"192.0.2.10";
        alarm.recorder_name = u"Lobby NVR";
        alarm.channels.push_back(u"1:0");
        wq::KernelNotice notice = wq::MakeNotice(&alarm);
        view->List()->SendMessage(wq::wm_BK_MSG_NEW_ALARM_CREATE, 0, reinterpret_cast<LPARAM>(&notice));
    }

    const bool saved = wq::test::SaveWindowShot(frame->GetSafeHwnd(), folder, "alarm-view");
    frame->DestroyWindow();
    kernel.reset();
    wq::ConfigManager::instance()->close();
    return saved ? 0 : 1;
}

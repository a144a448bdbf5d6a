// Draws the event-log view off-screen, filled with one recorder's answer, and writes it as a PNG
// into the folder given on the command line.

#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/view/CEventLogView.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/FrameWnd.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

namespace {

struct Sample {
    const char16_t* category;
    const char16_t* type;
    const char16_t* detail;
    const char16_t* time; //< recorder UTC
};

constexpr Sample kSamples[] = {
    {u"Camera Event", u"Motion ON", u"Channel: Lobby", u"2026-03-01 08:15:02"},
    {u"Camera Event", u"Motion OFF", u"Channel: Lobby", u"2026-03-01 08:15:40"},
    {u"User Event", u"Acknowledge Alarm", u"Account: admin, Alarm: 1042", u"2026-03-01 08:16:11"},
    {u"System Event", u"Service Started", u"", u"2026-03-01 06:00:00"},
    {u"Camera Event", u"Video Lost", u"Channel: Loading bay", u"2026-03-01 07:42:19"},
    {u"Camera Event", u"Regain Video", u"Channel: Loading bay", u"2026-03-01 07:43:05"},
    {u"System Event", u"Disk Full", u"Volume: Archive 1", u"2026-03-01 05:58:30"},
    {u"User Event", u"Log In", u"Account: operator", u"2026-03-01 08:01:44"},
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC", 1);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    auto* frame = new CFrameWnd;
    frame->Create(nullptr, u"Event Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 420));
    auto* view = new CEventLogView(nullptr);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 420), frame, AFX_IDW_PANE_FIRST);
    frame->RecalcLayout();

    // One recorder's answer to the current search, as the kernel hands it to the view.
    wq::CSearchEventLogObjContainer answer;
    answer.request = GUID{0x5ca1ab1e, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    pelion::event::SearchRequests::Events().Begin();
    pelion::event::SearchRequests::Events().Add(answer.request);
    for (const Sample& s : kSamples) {
        wq::CEventLogObj event;
        event.category_name = s.category;
        event.type_text = s.type;
        event.detail = s.detail;
        event.begin_time = s.time;
        event.recorder_name = u"Lobby NVR";
        event.recorder_address = u"192.0.2.10";
        answer.results.Push(event);
    }
    answer.total = answer.results.GetCount();
    wq::KernelNotice notice = wq::MakeNotice(&answer);
    view->SendMessage(wq::wm_BK_MSG_ALARM_QUERY_EVENTS, 0, reinterpret_cast<LPARAM>(&notice));
    view->SendMessage(WM_TIMER, CEventLogView::kExportTimer);

    const bool saved = wq::test::SaveWindowShot(frame->GetSafeHwnd(), folder, "event-log-view");
    frame->DestroyWindow();
    return saved ? 0 : 1;
}

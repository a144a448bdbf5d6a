// Draws the event-log view off-screen, filled with one recorder's answer, and the snapshot window
// with object-search finds, and writes them as PNG files into the folder given on the command
// line.

#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/snapshot/CSnapshotWnd.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "Pelion/event/view/CEventLogView.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/FrameWnd.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

namespace {

// One event-log entry as plain text literals; main copies the fields into a kernel event object.
struct Sample {
    const char16_t* category;
    const char16_t* type;
    const char16_t* detail;
    const char16_t* time; //< recorder UTC
};

// The entries are not in time order, and one has an empty detail.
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

/** A find whose picture is a 160 x 120 BMP of a colour ramp tinted by `tint`. */
wq::CObjectSearchResult Find(double begin, const char16_t* camera, int tint)
{
    constexpr int w = 160, h = 120;
    // 160 * 120 * 3 = 57600 pixel bytes, and 54 bytes of headers make 57654. A row takes 480
    // bytes, a multiple of 4, so the BMP rows need no padding.
    const uint32_t pixels = w * h * 3, size = pixels + 54;
    std::vector<uint8_t> bmp(54);
    // Writes a value in little-endian order, as BMP headers need: 54 becomes 36 00 00 00 in
    // hexadecimal.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    // File size, pixel offset, info header size, width and height. The negative height marks the
    // rows as stored top to bottom, matching the loop below; a positive one would show the picture
    // upside down.
    put32(2, size), put32(10, 54), put32(14, 40), put32(18, w), put32(22, uint32_t(-h));
    // One colour plane and 24 bits per pixel. Both values fit the low byte of their 16-bit fields,
    // and the high bytes are already zero.
    bmp[26] = 1, bmp[28] = 24;
    put32(34, pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blue wraps round: at x = 159 with tint 160, 253 + 160 = 413 becomes 157. Green runs
            // from 0 to 252 down the picture.
            bmp.push_back(uint8_t((x * 255 / w + tint) % 256)); // blue
            bmp.push_back(uint8_t(y * 255 / h));                 // green
            bmp.push_back(uint8_t(tint));                        // red
        }
    wq::CObjectSearchResult find;
    // Begin and end are the same moment, so the find has no duration.
    pelion::event::SetSecondsOf(find, begin, begin);
    find.text1 = camera;
    find.text2 = u"1:0";
    find.text3 = u"Lobby NVR";
    find.text4 = u"192.0.2.10";
    find.data_size = int32_t(bmp.size());
    // The find gets its own heap copy of the bytes, since the local vector ends with this
    // function.
    find.data = std::shared_ptr<uint8_t[]>(new uint8_t[bmp.size()]);
    std::copy(bmp.begin(), bmp.end(), find.data.get());
    return find;
}

} // namespace

int main(int argc, char** argv)
{
    // Both variables must be set before QApplication starts. A platform already chosen in the
    // environment is kept, while the time zone is overwritten so that the times drawn do not
    // depend on the machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC", 1);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    // MFC frames and views delete themselves when their windows are destroyed, so neither is
    // deleted here; DestroyWindow on the frame ends both.
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, u"Event Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 420));
    auto* view = new CEventLogView(nullptr);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 420), frame, AFX_IDW_PANE_FIRST);
    frame->RecalcLayout();

    // One recorder's answer to the current search, as the kernel hands it to the view.
    wq::CSearchEventLogObjContainer answer;
    answer.request = GUID{0x5ca1ab1e, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // The request has to be registered as wanted before the answer is sent, or the view would
    // disregard it. Begin comes first because it clears the list.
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
    // The notice refers to the local answer. SendMessage returns only after the view has handled
    // it, so both are still alive then.
    wq::KernelNotice notice = wq::MakeNotice(&answer);
    view->SendMessage(wq::wm_BK_MSG_ALARM_QUERY_EVENTS, 0, reinterpret_cast<LPARAM>(&notice));
    // The timer message is sent by hand, so the view handles it at once and no message loop has to
    // run.
    view->SendMessage(WM_TIMER, CEventLogView::kExportTimer);

    bool saved = wq::test::SaveWindowShot(frame->GetSafeHwnd(), folder, "event-log-view");
    frame->DestroyWindow();

    CWnd host;
    host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 440, 330), nullptr, 0);
    CSnapshotWnd snapshots;
    snapshots.Create(&host, CRect(0, 0, 440, 330));
    const char16_t* cameras[] = {u"Lobby", u"Loading bay", u"Gate", u"Car park", u"Stairs"};
    for (int i = 0; i < 5; ++i) {
        // 1772352000 is 2026-03-01 08:00:00 UTC. The finds lie 61.5 seconds apart, so i = 2 is 123
        // seconds later with tint 80.
        const wq::CObjectSearchResult find = Find(1772352000.0 + 61.5 * i, cameras[i], 40 * i);
        snapshots.AddResult(i, &find);
    }
    // Key 3 is the find added with i = 3, "Car park".
    std::vector<intptr_t> chosen{3};
    snapshots.SelectKeys(chosen);
    // The call stands before "&& saved" so that this picture is written even when the first one
    // failed; either failure makes the exit code 1.
    saved = wq::test::SaveWindowShot(host.GetSafeHwnd(), folder, "snapshot-thumbnails") && saved;
    snapshots.DestroyWindow();
    host.DestroyWindow();
    return saved ? 0 : 1;
}

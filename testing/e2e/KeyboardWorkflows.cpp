// The program worked with the keyboard alone, as an operator at a control-room console does: no
// pointer at all. Tab and Shift+Tab reach every pane of the main window and every control of the
// dialogs, each showing where the keys are (its picture changes when they arrive and leave); the
// Menu key opens a tree's menu at its item; and one operator's shift signs in, chooses the cameras,
// plays back, exports, answers an alarm and changes a camera's setting.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/CameraResource.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace keyboard {
namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The keys (X keysyms).
constexpr uint32_t kTab = 0xff09;
constexpr uint32_t kReturn = 0xff0d;
constexpr uint32_t kEscape = 0xff1b;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kMenuKey = 0xff67;
constexpr uint32_t kDown = 0xff54;
constexpr uint32_t kRight = 0xff53;
constexpr uint32_t kEnd = 0xff57;
constexpr uint32_t kHome = 0xff50;
constexpr uint32_t kBackSpace = 0xff08;
constexpr uint32_t kShift = 0xffe1;
constexpr uint32_t kControl = 0xffe3;
constexpr uint32_t kPageDown = 0xff56;
constexpr uint32_t kF6 = 0xffc3;
constexpr uint32_t kF10 = 0xffc7;
constexpr uint32_t kUp = 0xff52;

// The main window's controls the walk must reach.
constexpr int kPatternToolBarFirst = 20040; //< the pattern tool bar's on-screen-display button
constexpr int kSearchEdit = 1578;           //< the side tree's search field
constexpr int kSpoolerTileCheck = 1888;     //< a spooler job's box
constexpr int kCameraSettingsApply = 1020;
// The alarm detail ("Ack Alarm") dialog: its two lists, the comment and Acknowledge.
constexpr int kAckAttributes = 1624;
constexpr int kAckClips = 1623;
constexpr int kAckComment = 1498;
constexpr int kAckButton = 1000;

class KeyboardWorkflows : public wq::e2e::KitTest {
protected:
    /** Two cameras with alarms and a third whose image page the recorder fills (its sliders
     *  usable). */
    explicit KeyboardWorkflows(wq::e2e::KitOptions options = wq::e2e::KitOptions{
                                   2, {"--alarms", "2:3", "--camera", "3:0=HikVision:DS-2CD852F"}, {}, {}})
        : KitTest(std::move(options))
    {
    }

    /** The window that has the keys now. */
    std::optional<ProbeWindow> Focus()
    {
        const ProgramWindows now = kit.windows();
        const ProbeWindow* f = now.focused();
        return f ? std::optional<ProbeWindow>(*f) : std::nullopt;
    }
    void BackTab() { kit.desktop().chord({kShift}, kTab); }
    /** Presses Tab (Shift+Tab with `back`) and waits until the keys are on a window other than
     *  `from`; that window. */
    std::optional<ProbeWindow> NextStop(unsigned long long from, bool back = false)
    {
        back ? BackTab() : kit.key(kTab);
        std::optional<ProbeWindow> reached;
        kit.waitUntil("the keys moved on", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            if (f && f->handle != from)
                reached = *f;
            return reached.has_value();
        });
        return reached;
    }
    /** Presses Tab until the keys are on a window that `wanted` picks; false after `limit`. */
    bool TabTo(const std::string& what, const std::function<bool(const ProbeWindow&)>& wanted, int limit = 60)
    {
        std::optional<ProbeWindow> at = Focus();
        for (int i = 0; i < limit; ++i) {
            if (at && wanted(*at))
                return true;
            at = NextStop(at ? at->handle : 0);
            if (!at)
                return false;
        }
        ADD_FAILURE() << "Tab never reached " << what;
        return false;
    }
    bool TabToId(int id) { return TabTo("control " + std::to_string(id), [&](const ProbeWindow& w) { return w.id == id; }); }
    bool TabToType(const std::string& type) { return TabTo(type, [&](const ProbeWindow& w) { return w.type == type; }); }

    /** Where a stop shows its mark: the control, or for a cell's picture (which moves) the top
     *  of the cell's border, along which the cell marks the keys. */
    QRect MarkArea(const ProgramWindows& w, const ProbeWindow& stop)
    {
        if (stop.type == "CViewerWnd")
            if (const ProbeWindow* cell = w.byHandle(stop.parent))
                return QRect(cell->rect.left(), cell->rect.top(), cell->rect.width(), 3);
        return stop.rect;
    }
    /** The area's picture once two looks in a row agree (its painting done). */
    QImage Settled(const QRect& area)
    {
        QImage last;
        QImage now;
        for (int i = 0; i < 40; ++i) {
            now = kit.screenshot().copy(area);
            if (!last.isNull() && now == last)
                break;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return now;
    }
    /** The area's looks while it has the keys: a caret blinks, so an edit is looked at over
     *  more than one blink (by the clock: a loaded machine takes its screenshots slowly). */
    std::vector<QImage> FocusedLooks(const ProbeWindow& stop, const QRect& area)
    {
        std::vector<QImage> looks{Settled(area)};
        if (stop.className == "Edit") {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1600);
            while (std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
                looks.push_back(kit.screenshot().copy(area));
            }
        }
        return looks;
    }

    struct Stop {
        ProbeWindow window;
        bool marked = false; //< its picture with the keys differs from its picture without them
        bool seen = true;    //< it lies on the screen (a dialog placed partly off it hides some)
    };
    /** The stops Tab (Shift+Tab with `back`) goes through from the window with the keys until it
     *  is back there (at most `limit` keys), each with whether it showed the keys. */
    std::vector<Stop> TabRound(bool back = false, int limit = 80)
    {
        std::vector<Stop> stops;
        std::optional<ProbeWindow> start = Focus();
        if (!start) {
            ADD_FAILURE() << "no window has the keys";
            return stops;
        }
        // A window shows its focus marks once the keys have moved the focus in it (a focus the
        // program gave shows none): a step there and back first.
        if (const std::optional<ProbeWindow> away = NextStop(start->handle, back))
            NextStop(away->handle, !back);
        start = Focus();
        if (!start) {
            ADD_FAILURE() << "no window has the keys";
            return stops;
        }
        ProbeWindow at = *start;
        QRect area = MarkArea(kit.windows(), at);
        std::vector<QImage> looks = FocusedLooks(at, area);
        for (int i = 0; i < limit; ++i) {
            const std::optional<ProbeWindow> next = NextStop(at.handle, back);
            if (!next)
                break;
            const QImage without = Settled(area);
            const bool seen = kit.desktop().screen().contains(area);
            bool marked = std::any_of(looks.begin(), looks.end(), [&](const QImage& l) { return l != without; });
            if (!marked && seen)
                marked = MarkShownOnReturn(at, *next, area, without, back);
            stops.push_back(Stop{at, marked, seen});
            at = *next;
            if (at.handle == start->handle)
                return stops;
            area = MarkArea(kit.windows(), at);
            looks = FocusedLooks(at, area);
        }
        ADD_FAILURE() << "Tab did not come back round to where it started";
        return stops;
    }
    /** A stop whose looks showed no mark: a loaded machine may paint it late, or its caret was
     *  off whenever it was looked at. Back to it, looking until its picture differs from its
     *  picture without the keys (bounded), then on to `next` again. */
    bool MarkShownOnReturn(const ProbeWindow& stop, const ProbeWindow& next, const QRect& area, const QImage& without, bool back)
    {
        const std::optional<ProbeWindow> returned = NextStop(next.handle, !back);
        if (!returned || returned->handle != stop.handle) {
            ADD_FAILURE() << "the keys did not go back from " << Describe(next) << " to " << Describe(stop);
            return false;
        }
        bool shown = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(wq::e2e::kWaitSeconds);
        while (!shown && std::chrono::steady_clock::now() < until) {
            shown = kit.screenshot().copy(area) != without;
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
        const std::optional<ProbeWindow> onAgain = NextStop(stop.handle, back);
        if (!onAgain || onAgain->handle != next.handle)
            ADD_FAILURE() << "the keys did not go on from " << Describe(stop) << " to " << Describe(next) << " again";
        return shown;
    }
    static std::string Describe(const ProbeWindow& w)
    {
        return w.type + " " + std::to_string(w.id) + (w.text.empty() ? "" : " \"" + w.text + "\"");
    }
    static std::string Describe(const std::vector<Stop>& stops)
    {
        std::string out;
        for (const Stop& s : stops)
            out += "  " + Describe(s.window) + (!s.seen ? "  (off the screen)" : s.marked ? "" : "  (no mark)") + "\n";
        return out;
    }
    /** The place in the round of the first stop that `wanted` picks; -1 for none. */
    static int IndexOf(const std::vector<Stop>& stops, const std::function<bool(const ProbeWindow&)>& wanted)
    {
        for (size_t i = 0; i < stops.size(); ++i)
            if (wanted(stops[i].window))
                return static_cast<int>(i);
        return -1;
    }
    /** Every stop of the round showed the keys. */
    static void ExpectEveryStopMarked(const std::vector<Stop>& stops)
    {
        for (const Stop& s : stops)
            EXPECT_TRUE(s.marked || !s.seen) << Describe(s.window) << " shows no focus mark; the round:\n" << Describe(stops);
    }
    /** Waits until the keys are in the window of that type (or inside it). */
    bool KeysIn(const std::string& type) { return kit.waitForFocusIn(type); }
    /** The shown item of the focused tree or list whose text holds `text`, once there is one. */
    std::optional<ProbeItem> ItemOfFocused(const std::string& text)
    {
        std::optional<ProbeItem> found;
        kit.waitUntil("the item " + text + " in the focused control", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            if (f)
                for (const ProbeItem& item : f->items)
                    if (item.text.find(text) != std::string::npos)
                        found = item;
            return found.has_value();
        });
        return found;
    }
    /** Moves the focused tree's selection down with the arrow key until `text` is selected. */
    bool ArrowDownTo(const std::string& text, int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            const ProgramWindows now = kit.windows();
            const ProbeWindow* f = now.focused();
            if (f)
                for (const ProbeItem& item : f->items)
                    if (item.selected && item.text.find(text) != std::string::npos)
                        return true;
            kit.key(kDown);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        ADD_FAILURE() << "the arrows never selected " << text;
        return false;
    }
    /** In the configuration tree with the keys: the arrows to `camera`, Shift+F10 and the menu's
     *  Modify Camera open the camera settings dialog, which has the keys. */
    void OpenCameraSettings(const std::string& camera)
    {
        ASSERT_TRUE(ArrowDownTo(camera));
        kit.desktop().chord({kShift}, kF10);
        const std::vector<std::string> cameraMenu = MenuItems();
        const auto modify = std::find(cameraMenu.begin(), cameraMenu.end(), "Modify Camera");
        ASSERT_NE(modify, cameraMenu.end()) << "the camera's menu has no Modify Camera";
        for (auto i = cameraMenu.begin(); i <= modify; ++i)
            kit.key(kDown);
        kit.key(kReturn);
        ASSERT_TRUE(kit.waitForWindow("CDlgCameraModifySetting"));
        ASSERT_TRUE(KeysIn("CDlgCameraModifySetting"));
    }
    /** Escape and Return to its question close the camera settings dialog; the keys go back to
     *  the tree. */
    void CloseCameraSettings()
    {
        kit.key(kEscape);
        const std::optional<ProbeWindow> quit = kit.waitForWindow("MessageBox");
        ASSERT_TRUE(quit);
        EXPECT_NE(quit->text.find("Quit camera setting?"), std::string::npos) << quit->text;
        ASSERT_TRUE(KeysIn("MessageBox"));
        kit.key(kReturn);
        ASSERT_TRUE(kit.waitForWindowGone("CDlgCameraModifySetting"));
    }
    /** The open menu's item texts, once a menu is open. */
    std::vector<std::string> MenuItems()
    {
        std::vector<std::string> items;
        kit.waitUntil("a menu open", [&](const ProgramWindows& w) {
            items.clear();
            for (const ProbeWindow* item : w.findAll([](const ProbeWindow& c) { return c.visible && c.type == "MenuItem"; }))
                items.push_back(item->text);
            return !items.empty();
        });
        return items;
    }
};

TEST_F(KeyboardWorkflows, AnOperatorsShiftWithTheKeyboardAlone)
{
    // Signed in with the keys: the frame has them.
    ASSERT_TRUE(kit.signInByKeys());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(KeysIn("CMainFrame")) << "the frame did not take the keys after the sign-in";

    // F6 stays the hot key that tells the recorders of the user key; it moves no focus.
    const std::optional<ProbeWindow> before = Focus();
    size_t from = kit.recorderRequests().size();
    kit.key(kF6);
    EXPECT_TRUE(kit.waitForRequest("broker Control.Vantor.Alarm.UserKeyTriggerEvent", from));
    if (before && Focus()) {
        EXPECT_EQ(Focus()->handle, before->handle);
    }

    // Tab goes round every pane in a fixed order, each stop showing the keys: the mode buttons,
    // the pattern's tool bar, the side tree and its search field, the pattern.
    const std::vector<Stop> round = TabRound();
    const auto button = [](int id) { return [id](const ProbeWindow& w) { return w.id == id && w.className == "Button"; }; };
    const int modes = IndexOf(round, button(pelion::res::IDC_INFO_MODE_ALARM));
    const int toolBar = IndexOf(round, button(kPatternToolBarFirst));
    const int tree = IndexOf(round, [](const ProbeWindow& w) { return w.type == "CTipTreeCtrl"; });
    const int search = IndexOf(round, [](const ProbeWindow& w) { return w.id == kSearchEdit; });
    const int pattern = IndexOf(round, [](const ProbeWindow& w) { return w.type == "CViewerWnd"; });
    ASSERT_TRUE(modes >= 0 && toolBar >= 0 && tree >= 0 && search >= 0 && pattern >= 0) << Describe(round);
    for (int id : {pelion::res::IDC_INFO_MODE_CONFIG, pelion::res::IDC_INFO_MODE_DISPLAY, pelion::res::IDC_INFO_MODE_EVENTS})
        EXPECT_GE(IndexOf(round, button(id)), 0) << id << " not reached:\n" << Describe(round);
    // In the order the panes show: cut the round where the information panel starts.
    const auto rank = [&](int i) { return (i - modes + int(round.size())) % int(round.size()); };
    EXPECT_LT(rank(toolBar), rank(tree)) << Describe(round);
    EXPECT_LT(rank(tree), rank(search)) << Describe(round);
    EXPECT_LT(rank(search), rank(pattern)) << Describe(round);
    ExpectEveryStopMarked(round);
    // Shift+Tab goes back the same way.
    ASSERT_TRUE(TabToType("CViewerWnd"));
    const std::optional<ProbeWindow> back = NextStop(Focus()->handle, true);
    ASSERT_TRUE(back);
    const ProbeWindow& previous = round[size_t((pattern - 1 + int(round.size())) % int(round.size()))].window;
    EXPECT_EQ(back->handle, previous.handle) << Describe(*back) << " instead of " << Describe(previous);

    // The cameras: the pattern tool bar's digits choose one camera, then four; the arrows choose
    // the second camera, whose cell takes the keys.
    ASSERT_TRUE(TabToId(kPatternToolBarFirst));
    kit.key('1');
    ASSERT_TRUE(kit.waitForCells(1));
    kit.key('2');
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(TabToType("CViewerWnd"));
    kit.key(kRight);
    std::vector<ProbeWindow> cells = kit.cells();
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_TRUE(kit.waitUntil("the second cell's picture with the keys", [&](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->handle == cells[1].handle;
    }));

    // Playback from the keys of the pattern: backwards, forwards, back to live.
    from = kit.recorderRequests().size();
    kit.key('s');
    ASSERT_TRUE(kit.waitForRequest("stream 5", from)) << "S did not play the recording";
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
    from = kit.recorderRequests().size();
    kit.key('q');
    ASSERT_TRUE(kit.waitForRequest("stream 4", from)) << "Q did not go back to live";
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));

    // Export: Tab to the side tree, the arrows to the second camera, the Menu key opens its menu
    // at its row, Return takes Export; the export dialog has the keys and the camera ticked, and
    // Return puts the clip into the spooler.
    ASSERT_TRUE(TabToType("CTipTreeCtrl"));
    ASSERT_TRUE(ArrowDownTo("Camera 2"));
    const std::optional<ProbeItem> camera = ItemOfFocused("Camera 2");
    ASSERT_TRUE(camera);
    const std::optional<ProbeWindow> sideTree = Focus();
    ASSERT_TRUE(sideTree);
    kit.key(kMenuKey);
    ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
    const std::optional<ProbeWindow> menu = kit.waitForWindow("MenuPopup");
    ASSERT_TRUE(menu);
    // At the camera's row: its top-left corner just below the start of the row.
    EXPECT_LE(std::abs(menu->rect.top() - camera->rect.bottom()), 4) << "the menu opened away from the camera's row";
    EXPECT_TRUE(menu->rect.left() >= sideTree->rect.left() && menu->rect.left() <= camera->rect.right())
        << "the menu opened away from the camera's row";
    const std::vector<std::string> items = MenuItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "Export");
    kit.key(kDown);
    kit.key(kReturn);
    ASSERT_TRUE(kit.waitForWindow("wq::CDlgExportClip"));
    ASSERT_TRUE(KeysIn("wq::CDlgExportClip"));
    ASSERT_TRUE(kit.waitUntil("the camera ticked in the export dialog", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("wq::CDlgExportClip");
        const ProbeWindow* channels = dialog ? w.control(*dialog, 2110) : nullptr;
        return channels && std::any_of(channels->items.begin(), channels->items.end(), [](const ProbeItem& i) {
                   return i.text == "Camera 2" && i.check == 1;
               });
    }));
    ASSERT_TRUE(kit.waitForControl(1, wq::e2e::kWaitSeconds, "wq::CDlgExportClip"));
    kit.key(kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("wq::CDlgExportClip"));
    ASSERT_TRUE(kit.waitForWindow("wq::CSpoolerItem"));
    // The job's box is a stop of the spooler, with its mark.
    ASSERT_TRUE(TabToId(kSpoolerTileCheck));
    const std::vector<Stop> withJob = TabRound();
    const int job = IndexOf(withJob, [](const ProbeWindow& w) { return w.id == kSpoolerTileCheck; });
    ASSERT_GE(job, 0) << Describe(withJob);
    EXPECT_TRUE(withJob[size_t(job)].marked) << Describe(withJob);

    // An alarm: the alarm mode's button, Space; Tab to the list of active alarms, Home to its
    // first row, and Return opens it in the "Ack Alarm" dialog, whose every stop shows the keys (its lists
    // too); a comment typed and Acknowledge pressed reach the recorder.
    ASSERT_TRUE(TabToId(pelion::res::IDC_INFO_MODE_ALARM));
    kit.key(kSpace);
    ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
    ASSERT_TRUE(kit.waitUntil("the alarms listed", [](const ProgramWindows& w) {
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        return list && !list->items.empty();
    }));
    // The alarm mode's panes are walked as well: the search form, the alarm pattern, the list,
    // its tool bar, each stop marked.
    const std::vector<Stop> alarmMode = TabRound();
    EXPECT_GE(IndexOf(alarmMode, [](const ProbeWindow& w) { return w.type == "CAlarmListReportControl"; }), 0)
        << Describe(alarmMode);
    ExpectEveryStopMarked(alarmMode);
    ASSERT_TRUE(TabToType("CAlarmListReportControl"));
    kit.key(kHome);
    ASSERT_TRUE(kit.waitUntil("the first alarm focused", [](const ProgramWindows& w) {
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        return list && !list->items.empty() && list->items[0].selected;
    }));
    kit.key(kReturn);
    ASSERT_TRUE(kit.waitForWindow("CAlarmActDlg"));
    ASSERT_TRUE(KeysIn("CAlarmActDlg"));
    const std::vector<Stop> ack = TabRound();
    for (int id : {kAckAttributes, kAckClips, kAckComment}) {
        const int at = IndexOf(ack, [id](const ProbeWindow& w) { return w.id == id; });
        EXPECT_GE(at, 0) << "control " << id << " not reached:\n" << Describe(ack);
    }
    ExpectEveryStopMarked(ack);
    ASSERT_TRUE(TabToId(kAckComment));
    kit.type("Seen on camera 2");
    ASSERT_TRUE(TabToId(kAckButton));
    from = kit.recorderRequests().size();
    kit.key(kSpace);
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Alarm.AcknowledgeAlarm", from));
    kit.key(kEscape);
    ASSERT_TRUE(kit.waitForWindowGone("CAlarmActDlg"));
    EXPECT_TRUE(KeysIn("CMainFrame")) << "the keys did not go back to the frame";

    // A camera's setting: the configuration mode, its tree, the third camera; Shift+F10's
    // Modify Camera opens the camera settings dialog with the keys; Tab reaches the page's HTTP
    // port, a new one typed, Tab to Apply and Space send it; Apply disables itself and the keys
    // stay in the dialog; Ctrl+Page Down turns to the image page, whose slider the arrow moves;
    // Escape closes the dialog.
    ASSERT_TRUE(TabToId(pelion::res::IDC_INFO_MODE_CONFIG));
    kit.key(kSpace);
    ASSERT_TRUE(kit.waitForConfigurationTree());
    ASSERT_TRUE(TabTo("the configuration tree", [](const ProbeWindow& w) {
        return w.type == "CTipTreeCtrl" && std::any_of(w.items.begin(), w.items.end(), [](const ProbeItem& i) { return i.text == "Marden"; });
    }));
    ASSERT_TRUE(ArrowDownTo("Recorder simulator"));
    kit.key(kRight);
    ASSERT_TRUE(ItemOfFocused("Camera 3"));
    OpenCameraSettings("Camera 3");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TabTo("the HTTP port", [](const ProbeWindow& w) {
        return w.id == pelion::settings::res::IDC_CAMERA_HTTP_PORT && w.text == "80";
    }));
    kit.key(kEnd);
    kit.key(kBackSpace);
    kit.key(kBackSpace);
    kit.type("8081");
    ASSERT_TRUE(kit.waitUntil("the port typed", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->text == "8081";
    }));
    ASSERT_TRUE(kit.waitForControl(kCameraSettingsApply, wq::e2e::kWaitSeconds, "CDlgCameraModifySetting"));
    ASSERT_TRUE(TabToId(kCameraSettingsApply));
    from = kit.recorderRequests().size();
    kit.key(kSpace);
    EXPECT_FALSE(kit.waitForRequestMatching("the port sent", [](const std::string& line) {
        return line.rfind("broker Update.Vantor.Camera-", 0) == 0 && line.find(".Network") != std::string::npos;
    }, from).empty());
    ASSERT_TRUE(kit.waitUntil("Apply disabled and the keys on another control of the dialog", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("CDlgCameraModifySetting");
        const ProbeWindow* apply = dialog ? w.control(*dialog, kCameraSettingsApply) : nullptr;
        const ProbeWindow* f = w.focused();
        return apply && !apply->enabled && f && f->enabled && f->visible && w.isInside(*f, *dialog) && f->id != kCameraSettingsApply;
    }));
    // Ctrl+Page Down turns the pages the keys are in: back to the page's port, then twice to the
    // image page, whose first control has the keys; Tab reaches its brightness slider, which the
    // arrow moves, and the page sends the new value at once.
    ASSERT_TRUE(TabToId(pelion::settings::res::IDC_CAMERA_HTTP_PORT));
    kit.desktop().chord({kControl}, kPageDown);
    kit.desktop().chord({kControl}, kPageDown);
    ASSERT_TRUE(TabTo("a slider of the image page", [](const ProbeWindow& w) {
        return w.className == "msctls_trackbar32" && w.enabled;
    }));
    from = kit.recorderRequests().size();
    kit.key(kRight);
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Hikvision.Image", from)) << "the arrow did not reach the slider";
    CloseCameraSettings();
    if (HasFatalFailure())
        return;

    // The dialog had no parent: the keys are back in the tree they opened it from, and its
    // arrows go on choosing cameras.
    ASSERT_TRUE(kit.waitUntil("the keys back in the configuration tree", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->type == "CTipTreeCtrl";
    })) << "the keys went nowhere when the camera settings dialog closed";
    kit.key(kUp);
    EXPECT_TRUE(kit.waitUntil("the camera above chosen by the arrow", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && std::any_of(f->items.begin(), f->items.end(), [](const ProbeItem& i) {
                   return i.selected && i.text.find("Camera 2") != std::string::npos;
               });
    }));
}

/** The log-on dialog opening with the account to sign in automatically: it counts down. */
class KeyboardLogOn : public KeyboardWorkflows {
protected:
    KeyboardLogOn() : KeyboardWorkflows([] {
        wq::e2e::KitOptions options;
        options.autoSignIn = true;
        return options;
    }()) {}

    std::optional<ProbeWindow> Control(int id)
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
        const ProbeWindow* c = dialog ? w.control(*dialog, id) : nullptr;
        return c ? std::optional<ProbeWindow>(*c) : std::nullopt;
    }
    /** The countdown shown, with the keys on its button (which reads Cancel meanwhile), then
     *  stopped by Enter: the button reads "Sign in" again, the status line is empty and the
     *  dialog stays. */
    bool StopCountdown()
    {
        if (!kit.waitUntil("the countdown shown", [](const ProgramWindows& w) {
                const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
                const ProbeWindow* button = dialog ? w.control(*dialog, 1) : nullptr;
                const ProbeWindow* f = w.focused();
                return button && button->text == "Cancel" && f && f->handle == button->handle;
            }))
            return false;
        kit.key(kReturn);
        return kit.waitUntil("the countdown stopped", [](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
            const ProbeWindow* button = dialog ? w.control(*dialog, 1) : nullptr;
            const ProbeWindow* status = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_STATUS) : nullptr;
            const ProbeWindow* user = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_USER) : nullptr;
            return button && button->text == "Sign in" && status && status->text.empty() && user && user->enabled;
        });
    }
    /** Whether the area's picture changes within a few blinks of a caret (by the clock). */
    bool Blinks(const QRect& area)
    {
        const QImage first = kit.screenshot().copy(area);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            if (kit.screenshot().copy(area) != first)
                return true;
        }
        return false;
    }
};

TEST_F(KeyboardLogOn, EnterStopsTheCountdownAndEveryStopOfTheDialogShowsTheKeys)
{
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(StopCountdown());

    // Every control Tab reaches shows that it has the keys.
    const std::vector<Stop> round = TabRound();
    for (int id : {pelion::res::IDC_LOGON_USER, pelion::res::IDC_LOGON_PASSWORD, pelion::res::IDC_LOGON_AUTO,
                   pelion::res::IDC_LOGON_LIST, pelion::res::IDC_LOGON_ADD, pelion::res::IDC_LOGON_ALL,
                   pelion::res::IDC_LOGON_TIMEOUT, 1})
        EXPECT_GE(IndexOf(round, [id](const ProbeWindow& w) { return w.id == id; }), 0) << id << " not reached:\n" << Describe(round);
    ExpectEveryStopMarked(round);

    // The time-out field takes digits only.
    ASSERT_TRUE(TabToId(pelion::res::IDC_LOGON_TIMEOUT));
    kit.type("7x");
    ASSERT_TRUE(kit.waitUntil("the time-out typed", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == pelion::res::IDC_LOGON_TIMEOUT && f->text == "7";
    }));

    // Return now signs in at once: no new countdown on the way.
    kit.key(kReturn);
    bool countedDown = false;
    ASSERT_TRUE(kit.waitUntil("the log-on dialog gone", [&](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
        const ProbeWindow* status = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_STATUS) : nullptr;
        if (status && status->text.find("Automatically login") != std::string::npos)
            countedDown = true;
        return dialog == nullptr;
    }));
    EXPECT_FALSE(countedDown) << "Enter started the countdown again instead of signing in";
    EXPECT_TRUE(kit.waitForCells(4));
}

/** The account's edits, held by the countdown, look otherwise than when Enter gives them back;
 *  "All" is ticked while every recorder of the list is. */
TEST_F(KeyboardLogOn, TheCountdownsEditsLookDisabledAndAllIsTickedWithEveryRow)
{
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(kit.waitUntil("the countdown with the edits disabled", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
        const ProbeWindow* user = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_USER) : nullptr;
        const ProbeWindow* button = dialog ? w.control(*dialog, 1) : nullptr;
        return user && !user->enabled && button && button->text == "Cancel";
    }));
    const std::optional<ProbeWindow> list = Control(pelion::res::IDC_LOGON_LIST);
    const std::optional<ProbeWindow> all = Control(pelion::res::IDC_LOGON_ALL);
    ASSERT_TRUE(list && all);
    ASSERT_FALSE(list->items.empty());
    for (const ProbeItem& row : list->items)
        ASSERT_EQ(row.check, 1) << "the kit's recorder is ticked";
    EXPECT_EQ(all->check, 1) << "\"All\" unticked while every row is ticked";

    std::vector<QRect> edits;
    std::vector<QImage> disabled;
    for (int id : {pelion::res::IDC_LOGON_USER, pelion::res::IDC_LOGON_PASSWORD}) {
        const std::optional<ProbeWindow> edit = Control(id);
        ASSERT_TRUE(edit);
        edits.push_back(edit->rect);
        disabled.push_back(Settled(edit->rect));
    }
    ASSERT_TRUE(StopCountdown());
    for (size_t i = 0; i < edits.size(); ++i) {
        bool differs = false;
        kit.waitUntil("the edit drawn enabled", [&](const ProgramWindows&) {
            differs = Settled(edits[i]) != disabled[i];
            return differs;
        });
        EXPECT_TRUE(differs) << "edit " << i << " looks the same disabled and enabled";
    }
}

/** An edit the keys reached (its text selected) and left looks as before the keys came, no
 *  selection left on it; an edit emptied by the keys shows its caret over its grey hint. */
TEST_F(KeyboardLogOn, AnEditTheKeysLeftShowsNoSelectionAndAnEmptyOneItsCaret)
{
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(StopCountdown());
    const std::optional<ProbeWindow> user = Control(pelion::res::IDC_LOGON_USER);
    ASSERT_TRUE(user);
    ASSERT_FALSE(user->focus);
    const QImage before = Settled(user->rect);

    ASSERT_TRUE(TabToId(pelion::res::IDC_LOGON_USER));
    ASSERT_TRUE(TabToId(pelion::res::IDC_LOGON_PASSWORD));
    bool same = false;
    kit.waitUntil("the user edit as before the keys came", [&](const ProgramWindows&) {
        same = Settled(user->rect) == before;
        return same;
    });
    EXPECT_TRUE(same) << "the user edit the keys left does not look as before (a selection left on it)";

    ASSERT_TRUE(TabToId(pelion::res::IDC_LOGON_USER));
    kit.key(kEnd);
    for (int i = 0; i < 24; ++i)
        kit.key(kBackSpace);
    ASSERT_TRUE(kit.waitUntil("the user name emptied", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == pelion::res::IDC_LOGON_USER && f->text.empty();
    }));
    EXPECT_TRUE(Blinks(user->rect)) << "the empty user edit with the keys shows no caret";
}

} // namespace
} // namespace keyboard

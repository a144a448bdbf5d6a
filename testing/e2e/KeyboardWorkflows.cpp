// The program worked with the keyboard alone, as an operator at a control-room console does: no
// pointer at all. Tab and Shift+Tab reach every pane of the main window and every control of the
// dialogs, each showing where the keys are (its picture changes when they arrive and leave); the
// Menu key opens a tree's menu at its item; and one operator's shift signs in, puts cameras and a
// map into cells, plays back from the pattern's keys and from the control strip, makes and runs a
// tour, exports and saves a clip, answers an alarm and changes a camera's setting.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/SpoolerSteps.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/CameraResource.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace keyboard {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The main window's controls the walk must reach.
constexpr int kPatternToolBarFirst = 20040; //< the pattern tool bar's on-screen-display button
constexpr int kSearchEdit = 1578;           //< the side tree's search field
constexpr int kSpoolerTileCheck = 1888;     //< a spooler job's box
constexpr int kCameraSettingsApply = 1020;
// The control strip's controls the keys play back with.
constexpr int kStripMinuteAgo = 50201;
constexpr int kStripToLive = 50211;
constexpr int kStripGoTo = 50212;
constexpr int kStripExport = 50217;
using wq::e2e::SpoolerSteps;
using Pattern = Kit::PatternButton;
// The alarm detail ("Ack Alarm") dialog: its two lists, the comment and Acknowledge.
constexpr int kAckAttributes = 1624;
constexpr int kAckClips = 1623;
constexpr int kAckComment = 1498;
constexpr int kAckButton = 1000;

class KeyboardWorkflows : public wq::e2e::KitTest {
protected:
    /** Two cameras with alarms and a third whose image page the recorder fills (its sliders
     *  usable), the sample map in the map tree and a tour period of two seconds. */
    explicit KeyboardWorkflows(wq::e2e::KitOptions options = wq::e2e::KitOptions{
                                   .cameras = 2,
                                   .simulatorArguments = {"--alarms", "2:3", "--camera", "3:0=HikVision:DS-2CD852F"},
                                   .setupArguments = {"--setting", "tourperiod=2"},
                                   .sampleMap = true})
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
    void BackTab() { kit.desktop().chord({keys::kShiftLeft}, keys::kTab); }
    /** Presses Tab (Shift+Tab with `back`) and waits until the keys are on a window other than
     *  `from`; that window. */
    std::optional<ProbeWindow> NextStop(unsigned long long from, bool back = false)
    {
        back ? BackTab() : kit.key(keys::kTab);
        std::optional<ProbeWindow> reached;
        kit.waitUntil("the keys moved on", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            if (f && f->handle != from)
                reached = *f;
            return reached.has_value();
        });
        return reached;
    }
    /** Presses Tab (Shift+Tab with `back`) until the keys are on a window that `wanted` picks;
     *  false after `limit`. */
    bool TabTo(const std::string& what, const std::function<bool(const ProbeWindow&)>& wanted, int limit = 60,
               bool back = false)
    {
        std::optional<ProbeWindow> at = Focus();
        for (int i = 0; i < limit; ++i) {
            if (at && wanted(*at))
                return true;
            at = NextStop(at ? at->handle : 0, back);
            if (!at)
                return false;
        }
        ADD_FAILURE() << (back ? "Shift+Tab" : "Tab") << " never reached " << what;
        return false;
    }
    bool TabToId(int id, bool back = false)
    {
        return TabTo("control " + std::to_string(id), [&](const ProbeWindow& w) { return w.id == id; }, 60, back);
    }
    bool TabToType(const std::string& type, bool back = false)
    {
        return TabTo(type, [&](const ProbeWindow& w) { return w.type == type; }, 60, back);
    }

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
            if (!next) {
                ADD_FAILURE() << "the keys stayed on " << Describe(at) << "; the round so far:\n" << Describe(stops);
                return stops;
            }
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
        ADD_FAILURE() << "Tab did not come back round to where it started, " << Describe(*start) << "; the round:\n" << Describe(stops);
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
    /** Moves the focused tree's selection with the arrow keys (down, or up when `text` is above
     *  it) until the first item whose text holds `text` is selected. */
    bool ArrowTo(const std::string& text, int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            const ProgramWindows now = kit.windows();
            const ProbeWindow* f = now.focused();
            int selected = -1;
            int wanted = -1;
            if (f)
                for (size_t k = 0; k < f->items.size(); ++k) {
                    if (f->items[k].selected)
                        selected = int(k);
                    if (wanted < 0 && f->items[k].text.find(text) != std::string::npos)
                        wanted = int(k);
                }
            if (selected >= 0 && selected == wanted)
                return true;
            kit.key(wanted >= 0 && selected > wanted ? keys::kUp : keys::kDown);
            // Each arrow toward the item moves the selection: the next look waits for it.
            if (!kit.waitUntil("the arrow moved the selection", [&](const ProgramWindows& w) {
                    const ProbeWindow* now = w.focused();
                    if (!now)
                        return false;
                    for (size_t k = 0; k < now->items.size(); ++k)
                        if (now->items[k].selected)
                            return int(k) != selected;
                    return selected >= 0;
                }))
                return false;
        }
        ADD_FAILURE() << "the arrows never selected " << text;
        return false;
    }
    /** In the configuration tree with the keys: the arrows to `camera`, Shift+F10 and the menu's
     *  Modify Camera open the camera settings dialog, which has the keys. */
    void OpenCameraSettings(const std::string& camera)
    {
        ASSERT_TRUE(ArrowTo(camera));
        kit.desktop().chord({keys::kShiftLeft}, keys::kF10);
        const std::vector<std::string> cameraMenu = MenuItems();
        const auto modify = std::find(cameraMenu.begin(), cameraMenu.end(), "Modify Camera");
        ASSERT_NE(modify, cameraMenu.end()) << "the camera's menu has no Modify Camera";
        for (auto i = cameraMenu.begin(); i <= modify; ++i)
            kit.key(keys::kDown);
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindow("CDlgCameraModifySetting"));
        ASSERT_TRUE(KeysIn("CDlgCameraModifySetting"));
    }
    /** Escape and Return to its question close the camera settings dialog; the keys go back to
     *  the tree. */
    void CloseCameraSettings()
    {
        kit.key(keys::kEscape);
        const std::optional<ProbeWindow> quit = kit.waitForWindow("MessageBox");
        ASSERT_TRUE(quit);
        EXPECT_NE(quit->text.find("Quit camera setting?"), std::string::npos) << quit->text;
        ASSERT_TRUE(KeysIn("MessageBox"));
        kit.key(keys::kReturn);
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
    /** In an open menu: Down until the item whose text starts with `text` has the keys, then
     *  `then` (Return takes it, Right opens its sub-menu); false when the menu holds none. */
    bool PickMenuItem(const std::string& text, uint32_t then = keys::kReturn)
    {
        for (int i = 0; i < 64; ++i) {
            const ProgramWindows now = kit.windows();
            const ProbeWindow* at = now.focused();
            if (at && at->type == "MenuItem" && at->text.rfind(text, 0) == 0) {
                kit.key(then);
                return true;
            }
            const unsigned long long was = at ? at->handle : 0;
            kit.key(keys::kDown);
            if (!kit.waitUntil("the next menu item with the keys", [&](const ProgramWindows& w) {
                    const ProbeWindow* f = w.focused();
                    return f && f->type == "MenuItem" && f->handle != was;
                }))
                return false;
        }
        ADD_FAILURE() << "the menu offers no " << text;
        return false;
    }
    /** The main window's cells (their viewers), top to bottom and left to right: the order
     *  kit.cells() gives. */
    static std::vector<const ProbeWindow*> Cells(const ProgramWindows& w)
    {
        const ProbeWindow* frame = w.shownOfType("CMainFrame");
        std::vector<const ProbeWindow*> viewers = w.findAll([&](const ProbeWindow& v) {
            return v.visible && v.type == "CViewerWnd" && frame && w.isInside(v, *frame);
        });
        std::sort(viewers.begin(), viewers.end(), [](const ProbeWindow* a, const ProbeWindow* b) {
            return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
        });
        return viewers;
    }
    /** Whether the cell shows the recorder's channel (as "1:0"). */
    static bool Shows(const ProgramWindows& w, size_t cell, const std::string& channel)
    {
        const std::vector<const ProbeWindow*> viewers = Cells(w);
        return cell < viewers.size() && !viewers[cell]->items.empty() &&
               viewers[cell]->items.front().text.find(" " + channel + " ") != std::string::npos;
    }
    /** The cell shows the channel, once it does. */
    bool CellShows(size_t cell, const std::string& channel)
    {
        return kit.waitUntil("cell " + std::to_string(cell + 1) + " showing channel " + channel,
                             [&](const ProgramWindows& w) { return Shows(w, cell, channel); });
    }
    /** In the pattern with the keys: the arrows until the cell `index` (kit.cells()'s order) is
     *  the chosen one, which has the keys. */
    bool ChooseCell(size_t index)
    {
        for (int i = 0; i < 8; ++i) {
            const std::vector<ProbeWindow> cells = kit.cells();
            const std::optional<ProbeWindow> f = Focus();
            if (index >= cells.size() || !f || f->type != "CViewerWnd") {
                ADD_FAILURE() << "no cell " << index + 1 << " to choose, or the keys are not in the pattern";
                return false;
            }
            const QPoint to = cells[index].rect.center();
            const QPoint from = f->rect.center();
            if (f->handle == cells[index].handle)
                return true;
            kit.key(to.y() > f->rect.bottom() ? keys::kDown : to.y() < f->rect.top() ? keys::kUp : to.x() > from.x() ? keys::kRight : keys::kLeft);
            kit.waitUntil("the keys moved on in the pattern", [&](const ProgramWindows& w) {
                const ProbeWindow* now = w.focused();
                return now && now->handle != f->handle;
            });
        }
        ADD_FAILURE() << "the arrows never chose cell " << index + 1;
        return false;
    }
    /** The keys in the shown side tree, Shift+Tab from the pattern (the tree's bars between). */
    bool BackToTheSideTree() { return TabToType("CTipTreeCtrl", true); }
    /** Whether the keys are on a control whose picture changes when they leave it: the mark it
     *  shows now, before any other key (what a window opened from the keys shows at once). */
    bool MarkedAsItOpened(const ProbeWindow& stop)
    {
        const std::vector<QImage> looks = FocusedLooks(stop, stop.rect);
        const std::optional<ProbeWindow> next = NextStop(stop.handle);
        if (!next)
            return false;
        const QImage without = Settled(stop.rect);
        const bool marked = std::any_of(looks.begin(), looks.end(), [&](const QImage& l) { return l != without; });
        NextStop(next->handle, true);
        return marked;
    }
    /** The pattern tool bar's "+" pressed with Return, the name typed into its dialog and Return:
     *  the dialog gone and the keys back on "+". */
    void AddPatternToTourByKeys(const std::string& name)
    {
        ASSERT_TRUE(TabToId(Kit::patternButtonId(Pattern::Add)));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindow("CEditDialog")) << "Return did not press \"+\"";
        ASSERT_TRUE(KeysIn("CEditDialog"));
        kit.type(name);
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone("CEditDialog"));
        ASSERT_TRUE(kit.waitUntil("the keys back on \"+\"", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->id == Kit::patternButtonId(Pattern::Add);
        }));
    }
    /** The recorder asked for a playback after `from` (its request line "stream 5 from ..."). */
    bool PlaybackAsked(size_t from)
    {
        return !kit.waitForRequestMatching("a playback", [](const std::string& line) {
            return line.rfind("stream 5 from ", 0) == 0;
        }, from).empty();
    }

    // ---- the shift, step by step ------------------------------------------------------------

    /** Signed in with the keys: the frame has them; F6 tells the recorder of the user key and
     *  moves no focus. */
    void SignInAndTellTheUserKey()
    {
        ASSERT_TRUE(kit.signInByKeys());
        ASSERT_TRUE(kit.waitForCells(4));
        ASSERT_TRUE(KeysIn("CMainFrame")) << "the frame did not take the keys after the sign-in";
        const std::optional<ProbeWindow> before = Focus();
        const size_t from = kit.recorderRequests().size();
        kit.key(keys::kF6);
        EXPECT_TRUE(kit.waitForRequest("broker Control.Vantor.Alarm.UserKeyTriggerEvent", from));
        const std::optional<ProbeWindow> after = Focus();
        if (before && after) {
            EXPECT_EQ(after->handle, before->handle);
        }
    }

    /** Tab goes round every pane in a fixed order, each stop showing the keys: the mode buttons,
     *  the pattern's tool bar, the side tree and its search field, the pattern; Shift+Tab back. */
    void WalkTheMainWindowBothWays()
    {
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
        ASSERT_TRUE(TabToType("CViewerWnd"));
        const std::optional<ProbeWindow> back = NextStop(Focus()->handle, true);
        ASSERT_TRUE(back);
        const ProbeWindow& previous = round[size_t((pattern - 1 + int(round.size())) % int(round.size()))].window;
        EXPECT_EQ(back->handle, previous.handle) << Describe(*back) << " instead of " << Describe(previous);
    }

    /** The tool bar's digits choose one camera, then four; the arrows choose the second cell,
     *  whose keys play its recording backwards (S) and go back to live (Q). */
    void ChooseLayoutsAndPlayBackACell()
    {
        ASSERT_TRUE(TabToId(kPatternToolBarFirst));
        kit.key('1');
        ASSERT_TRUE(kit.waitForCells(1));
        kit.key('2');
        ASSERT_TRUE(kit.waitForCells(4));
        ASSERT_TRUE(TabToType("CViewerWnd"));
        ASSERT_TRUE(ChooseCell(1));
        const std::vector<ProbeWindow> cells = kit.cells();
        size_t from = kit.recorderRequests().size();
        kit.key('s');
        ASSERT_TRUE(kit.waitForRequest("stream 5", from)) << "S did not play the recording";
        EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
        from = kit.recorderRequests().size();
        kit.key('q');
        ASSERT_TRUE(kit.waitForRequest("stream 4", from)) << "Q did not go back to live";
        EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
    }

    /** Cameras and a map go into cells as a drag takes them there: the arrows choose the empty
     *  fourth cell; in the side tree Return on a camera shows it there (the keys stay in the
     *  tree), so does the menu's "Show in Selected Viewer" and, on the map tab (Ctrl+Page Down),
     *  Return on the sample map; a cell's own menu offers the cameras under "Show Camera". */
    void PutCamerasAndAMapIntoCells()
    {
        ASSERT_TRUE(ChooseCell(3));
        const QRect fourth = kit.cells()[3].rect;
        ASSERT_TRUE(BackToTheSideTree());
        ASSERT_TRUE(ArrowTo("Camera 1"));
        size_t from = kit.recorderRequests().size();
        kit.key(keys::kReturn);
        ASSERT_TRUE(CellShows(3, "1:0")) << "Return on a camera put it into no cell";
        EXPECT_TRUE(kit.waitForRequest("stream 4", from));
        EXPECT_TRUE(kit.waitForLiveVideo(fourth));
        EXPECT_TRUE(KeysIn("CTipTreeCtrl")) << "the keys left the tree";

        ASSERT_TRUE(ArrowTo("Camera 3"));
        kit.key(keys::kMenu);
        ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
        ASSERT_TRUE(PickMenuItem("Show in Selected Viewer"));
        ASSERT_TRUE(CellShows(3, "3:0"));
        EXPECT_TRUE(KeysIn("CTipTreeCtrl"));

        // The map tab: its tree has the keys; the map folder opened, Return on the map.
        kit.desktop().chord({keys::kControlLeft}, keys::kPageDown);
        ASSERT_TRUE(kit.waitUntil("the map tree with the keys", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->type == "CTipTreeCtrl" && w.byHandle(f->parent) && w.byHandle(f->parent)->type == "CTreeCtrlMap";
        }));
        ASSERT_TRUE(ArrowTo("Map"));
        kit.key(keys::kRight);
        ASSERT_TRUE(ArrowTo("Sample floor plan"));
        kit.key(keys::kReturn);
        EXPECT_TRUE(kit.waitForSampleMap(fourth)) << "Return on the map showed it in no cell";
        EXPECT_TRUE(KeysIn("CTreeCtrlMap"));
        // Back to the cameras: the fourth cell takes one again.
        kit.desktop().chord({keys::kControlLeft}, keys::kPageUp);
        ASSERT_TRUE(kit.waitUntil("the camera tree with the keys", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->type == "CTipTreeCtrl" && w.byHandle(f->parent) && w.byHandle(f->parent)->type == "CTreeCtrlCamera";
        }));
        ASSERT_TRUE(ArrowTo("Camera 1"));
        kit.key(keys::kReturn);
        ASSERT_TRUE(CellShows(3, "1:0"));

        // The first cell's menu: "Show Camera", its second camera.
        ASSERT_TRUE(TabToType("CViewerWnd"));
        ASSERT_TRUE(ChooseCell(0));
        kit.key(keys::kMenu);
        ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
        ASSERT_TRUE(PickMenuItem("Show Camera", keys::kRight));
        ASSERT_TRUE(kit.waitUntil("the cameras' sub-menu open", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->type == "MenuItem" && f->text.rfind("Camera", 0) == 0;
        }));
        ASSERT_TRUE(PickMenuItem("Camera 2"));
        ASSERT_TRUE(CellShows(0, "2:0")) << "the cell's menu put no camera into it";
        EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[0].rect));
    }

    /** Return maximises the chosen cell, Escape gives the pattern back. */
    void MaximiseAndRestoreACell()
    {
        ASSERT_TRUE(KeysIn("CViewerWnd"));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForCells(1));
        kit.key(keys::kEscape);
        ASSERT_TRUE(kit.waitForCells(4)) << "Escape did not restore the maximised cell";
        EXPECT_FALSE(kit.windows().find([](const ProbeWindow& w) { return w.visible && w.text == "Pattern (full screen)"; }))
            << "Escape took the pattern full screen";
    }

    /** Space shows the chosen cell's control strip, whose controls Tab reaches after the pattern
     *  (each marked): "1 minute ago" plays the recording from a minute ago, the speeds take the
     *  arrows, "to live" goes back to live, and Escape hides the strip with the keys back in the
     *  cell. */
    void PlayBackFromTheStrip()
    {
        ASSERT_TRUE(KeysIn("CViewerWnd"));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
        ASSERT_TRUE(kit.waitForControl(kStripMinuteAgo)) << "the strip's jumps stay disabled in live";
        const std::vector<Stop> round = TabRound();
        const int pattern = IndexOf(round, [](const ProbeWindow& w) { return w.type == "CViewerWnd"; });
        const int minute = IndexOf(round, [](const ProbeWindow& w) { return w.id == kStripMinuteAgo; });
        const int bell = IndexOf(round, [](const ProbeWindow& w) { return w.id == pelion::res::IDC_INFO_MODE_ALARM; });
        ASSERT_TRUE(pattern >= 0 && minute >= 0 && bell >= 0) << "the strip's controls are no tab stops:\n" << Describe(round);
        for (int id : {kStripGoTo, kStripExport})
            EXPECT_GE(IndexOf(round, [id](const ProbeWindow& w) { return w.id == id; }), 0) << id << " not reached:\n" << Describe(round);
        const auto rank = [&](int i) { return (i - pattern + int(round.size())) % int(round.size()); };
        EXPECT_LT(rank(minute), rank(bell)) << "the strip comes after the pattern:\n" << Describe(round);
        ExpectEveryStopMarked(round);

        ASSERT_TRUE(TabToId(kStripMinuteAgo));
        size_t from = kit.recorderRequests().size();
        kit.key(keys::kReturn);
        ASSERT_TRUE(PlaybackAsked(from)) << "Return on \"1 minute ago\" played nothing";
        ASSERT_TRUE(TabToType("CSpeedCtrlPanel")) << "the speeds are no tab stop while playing back";
        from = kit.recorderRequests().size();
        kit.key(keys::kRight);
        EXPECT_TRUE(PlaybackAsked(from)) << "the arrow chose no speed";
        ASSERT_TRUE(TabToId(kStripToLive, true));
        from = kit.recorderRequests().size();
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitForRequest("stream 4", from)) << "\"to live\" did not go back to live";
        ASSERT_TRUE(kit.waitUntil("the keys in the strip", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            const ProbeWindow* strip = w.shownOfType("CVideoControlPanel");
            return f && strip && w.isInside(*f, *strip);
        }));
        kit.key(keys::kEscape);
        ASSERT_TRUE(kit.waitForWindowGone("CVideoControlPanel")) << "Escape did not hide the strip";
        EXPECT_TRUE(KeysIn("CViewerWnd")) << "the keys did not go back to the cell";
    }

    /** "+" on the pattern tool bar by Return names the 2x2 pattern and adds it to the tour; the
     *  layout button by Space goes back to the layouts, a digit chooses 1x1, "+" adds it; the
     *  tour button by Space runs the tour, the cells (each pattern with its cameras) and the strip
     *  following each other; Space again stops it, and the layout button gives the layouts back. */
    void MakeAndRunATour()
    {
        ASSERT_NO_FATAL_FAILURE(AddPatternToTourByKeys("Day"));
        ASSERT_TRUE(kit.waitUntil("the strip showing the first pattern", [](const ProgramWindows& w) {
            return Kit::tourStrip(w) == std::vector<std::string>{"Day*"};
        }));
        ASSERT_TRUE(TabToId(Kit::patternButtonId(Pattern::LayoutMode), true));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitUntil("the layouts back", [](const ProgramWindows& w) { return Kit::tourStrip(w).empty(); }))
            << "Space did not press the layout button";
        kit.key('1');
        ASSERT_TRUE(kit.waitForCells(1));
        ASSERT_NO_FATAL_FAILURE(AddPatternToTourByKeys("Night"));
        ASSERT_TRUE(kit.waitUntil("the strip showing both, the new one current", [](const ProgramWindows& w) {
            return Kit::tourStrip(w) == std::vector<std::string>{"Day", "Night*"};
        }));
        ASSERT_TRUE(TabToId(Kit::patternButtonId(Pattern::Tour), true));
        kit.key(keys::kSpace);
        // Each pattern comes with the cameras it was made with: Day with camera 2 first and
        // camera 1 last, Night with camera 2 alone.
        for (int step = 0; step < 2; ++step) {
            ASSERT_TRUE(kit.waitUntil("the tour at Day, with its cameras", [](const ProgramWindows& w) {
                return Kit::tourStrip(w) == std::vector<std::string>{"Day*", "Night"} && Cells(w).size() == 4 &&
                       Shows(w, 0, "2:0") && Shows(w, 3, "1:0");
            }));
            ASSERT_TRUE(kit.waitUntil("the tour at Night, with its camera", [](const ProgramWindows& w) {
                return Kit::tourStrip(w) == std::vector<std::string>{"Day", "Night*"} && Cells(w).size() == 1 &&
                       Shows(w, 0, "2:0");
            }));
        }
        // The tour steps leave the keys on the tour button: Space stops it.
        ASSERT_TRUE(KeysIn("CPatternCtrlWnd"));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitUntil("the tour stopped", [](const ProgramWindows& w) {
            const ProbeWindow* tour = w.find([](const ProbeWindow& c) { return c.visible && c.id == Kit::patternButtonId(Pattern::Tour); });
            return tour && tour->check == 0;
        }));
        ASSERT_TRUE(TabToId(Kit::patternButtonId(Pattern::LayoutMode)));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitUntil("the layouts back", [](const ProgramWindows& w) { return Kit::tourStrip(w).empty(); }));
        kit.key('2');
        ASSERT_TRUE(kit.waitForCells(4));
    }

    /** The side tree's Menu key at the second camera opens its menu at its row, Export and Return
     *  in the export dialog put a clip into the spooler, whose job's box Tab reaches; All by
     *  Space, Download by Return: the save dialog opens with the keys (marked) in its Output Path,
     *  where the folder is typed; Start, the report by Return; Escape leaves the dialog open,
     *  Close by Space asks "Quit Export?" and Return (Yes) ends the batch, taking the job out of
     *  the spooler. */
    void ExportAndSaveAClip()
    {
        ASSERT_TRUE(TabToType("CTipTreeCtrl"));
        ASSERT_TRUE(ArrowTo("Camera 2"));
        const std::optional<ProbeItem> camera = ItemOfFocused("Camera 2");
        ASSERT_TRUE(camera);
        const std::optional<ProbeWindow> sideTree = Focus();
        ASSERT_TRUE(sideTree);
        kit.key(keys::kMenu);
        const std::optional<ProbeWindow> menu = kit.waitForWindow("MenuPopup");
        ASSERT_TRUE(menu);
        // At the camera's row: its top-left corner just below the start of the row.
        EXPECT_LE(std::abs(menu->rect.top() - camera->rect.bottom()), 4) << "the menu opened away from the camera's row";
        EXPECT_TRUE(menu->rect.left() >= sideTree->rect.left() && menu->rect.left() <= camera->rect.right())
            << "the menu opened away from the camera's row";
        const std::vector<std::string> items = MenuItems();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), "Export");
        ASSERT_TRUE(PickMenuItem("Export"));
        ASSERT_TRUE(kit.waitForWindow(SpoolerSteps::kExportDialog));
        ASSERT_TRUE(KeysIn(SpoolerSteps::kExportDialog));
        ASSERT_TRUE(kit.waitUntil("the camera ticked in the export dialog", [](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(SpoolerSteps::kExportDialog);
            const ProbeWindow* channels = dialog ? w.control(*dialog, 2110) : nullptr;
            return channels && std::any_of(channels->items.begin(), channels->items.end(), [](const ProbeItem& i) {
                       return i.text == "Camera 2" && i.check == 1;
                   });
        }));
        ASSERT_TRUE(kit.waitForControl(1, wq::e2e::kWaitSeconds, SpoolerSteps::kExportDialog));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone(SpoolerSteps::kExportDialog));
        ASSERT_TRUE(kit.waitForWindow(SpoolerSteps::kJob));
        ASSERT_TRUE(TabToId(kSpoolerTileCheck));
        const std::vector<Stop> withJob = TabRound();
        const int job = IndexOf(withJob, [](const ProbeWindow& w) { return w.id == kSpoolerTileCheck; });
        ASSERT_GE(job, 0) << Describe(withJob);
        EXPECT_TRUE(withJob[size_t(job)].marked) << Describe(withJob);

        ASSERT_TRUE(TabToId(SpoolerSteps::kAll));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitUntil("the job ticked", [](const ProgramWindows& w) {
            const ProbeWindow* box = w.find([](const ProbeWindow& c) { return c.visible && c.id == kSpoolerTileCheck; });
            return box && box->check == 1;
        }));
        ASSERT_TRUE(kit.waitForControl(SpoolerSteps::kDownload));
        ASSERT_TRUE(TabToId(SpoolerSteps::kDownload));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindow(SpoolerSteps::kSaveDialog)) << "Return did not press Download";
        std::optional<ProbeWindow> field;
        ASSERT_TRUE(kit.waitUntil("the keys in the Output Path", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            field = f && f->id == SpoolerSteps::kSaveFolder ? std::optional<ProbeWindow>(*f) : std::nullopt;
            return field.has_value();
        }));
        EXPECT_TRUE(MarkedAsItOpened(*field)) << "the save dialog opened with no mark where the keys are";
        const std::filesystem::path folder = kit.folder() / "exports";
        std::filesystem::create_directories(folder);
        kit.type(folder.string());
        ASSERT_TRUE(kit.waitUntil("the folder typed", [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->id == SpoolerSteps::kSaveFolder && f->text == folder.string();
        }));
        ASSERT_TRUE(TabToId(SpoolerSteps::kSaveStart));
        kit.key(keys::kSpace);
        ASSERT_TRUE(SpoolerSteps::savedClip(folder));
        const std::optional<ProbeWindow> report = kit.waitForWindow("MessageBox");
        ASSERT_TRUE(report);
        EXPECT_NE(report->text.find("Task Completed!"), std::string::npos) << report->text;
        ASSERT_TRUE(KeysIn("MessageBox"));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
        ASSERT_TRUE(KeysIn(SpoolerSteps::kSaveDialog));
        kit.key(keys::kEscape);
        ASSERT_TRUE(TabToId(SpoolerSteps::kSaveClose)) << "Escape closed the save dialog";
        kit.key(keys::kSpace);
        const std::optional<ProbeWindow> question = kit.waitForWindow("MessageBox");
        ASSERT_TRUE(question);
        EXPECT_NE(question->text.find("Quit Export?"), std::string::npos) << question->text;
        ASSERT_TRUE(KeysIn("MessageBox"));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone(SpoolerSteps::kSaveDialog)) << "Yes did not close the save dialog";
        EXPECT_TRUE(kit.waitUntil("the saved job out of the spooler", [](const ProgramWindows& w) { return SpoolerSteps::jobs(w) == 0; }));
    }

    /** The alarm mode's button by Space; Tab round its panes, every stop marked; Home to the
     *  list's first alarm and Return opens it in the "Ack Alarm" dialog, every stop marked, where
     *  a comment and Acknowledge reach the recorder; Escape, and the frame has the keys again. */
    void AcknowledgeAnAlarm()
    {
        ASSERT_TRUE(TabToId(pelion::res::IDC_INFO_MODE_ALARM));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
        ASSERT_TRUE(kit.waitUntil("the alarms listed", [](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
            return list && !list->items.empty();
        }));
        const std::vector<Stop> alarmMode = TabRound();
        EXPECT_GE(IndexOf(alarmMode, [](const ProbeWindow& w) { return w.type == "CAlarmListReportControl"; }), 0)
            << Describe(alarmMode);
        ExpectEveryStopMarked(alarmMode);
        ASSERT_TRUE(TabToType("CAlarmListReportControl"));
        kit.key(keys::kHome);
        ASSERT_TRUE(kit.waitUntil("the first alarm focused", [](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
            return list && !list->items.empty() && list->items[0].selected;
        }));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindow("CAlarmActDlg"));
        ASSERT_TRUE(KeysIn("CAlarmActDlg"));
        ASSERT_TRUE(kit.waitForControl(kAckClips, wq::e2e::kWaitSeconds, "CAlarmActDlg"));
        const std::vector<Stop> ack = TabRound();
        for (int id : {kAckAttributes, kAckClips, kAckComment}) {
            const int at = IndexOf(ack, [id](const ProbeWindow& w) { return w.id == id; });
            EXPECT_GE(at, 0) << "control " << id << " not reached:\n" << Describe(ack);
        }
        ExpectEveryStopMarked(ack);
        ASSERT_TRUE(TabToId(kAckComment));
        kit.type("Seen on camera 2");
        ASSERT_TRUE(TabToId(kAckButton));
        const size_t from = kit.recorderRequests().size();
        kit.key(keys::kSpace);
        EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Alarm.AcknowledgeAlarm", from));
        kit.key(keys::kEscape);
        ASSERT_TRUE(kit.waitForWindowGone("CAlarmActDlg"));
        EXPECT_TRUE(KeysIn("CMainFrame")) << "the keys did not go back to the frame";
    }

    /** The camera settings dialog's tab strip of pages, while the dialog shows. */
    static const ProbeWindow* CameraSettingsTabs(const ProgramWindows& w)
    {
        const ProbeWindow* dialog = w.shownOfType("CDlgCameraModifySetting");
        return dialog ? w.find([&](const ProbeWindow& c) { return c.visible && c.type == "CWqdTabControl" && w.isInside(c, *dialog); })
                      : nullptr;
    }
    /** The place of the camera settings dialog's selected page (0 the first), -1 for none. */
    static int CameraSettingsPage(const ProgramWindows& w)
    {
        const ProbeWindow* tabs = CameraSettingsTabs(w);
        if (tabs)
            for (const ProbeItem& item : tabs->items)
                if (item.selected)
                    return item.level;
        return -1;
    }
    /** Ctrl+Tab (with Shift back) turns the camera settings' pages: true once the page at `to`
     *  shows with the keys in it. */
    bool TurnCameraSettingsPage(bool back, int to)
    {
        back ? kit.desktop().chord({keys::kControlLeft, keys::kShiftLeft}, keys::kTab) : kit.desktop().chord({keys::kControlLeft}, keys::kTab);
        return kit.waitUntil("page " + std::to_string(to) + " with the keys", [&](const ProgramWindows& w) {
            const ProbeWindow* tabs = CameraSettingsTabs(w);
            const ProbeWindow* f = w.focused();
            return tabs && f && w.isInside(*f, *tabs) && CameraSettingsPage(w) == to;
        });
    }

    /** The configuration mode, its tree, the third camera; Shift+F10's Modify Camera opens the
     *  camera settings dialog with the keys in its list of cameras, from where Ctrl+Tab turns the
     *  pages on and Ctrl+Shift+Tab back; Tab reaches the page's HTTP port, a new one typed, Apply
     *  by Space sends it, disables itself and leaves the keys in the dialog; Ctrl+Page Down and
     *  Ctrl+Tab turn to the image page, whose slider the arrow moves (sent at once); Escape closes
     *  the dialog and the keys are in the tree again, whose arrows go on choosing cameras. */
    void ChangeACameraSetting()
    {
        ASSERT_TRUE(TabToId(pelion::res::IDC_INFO_MODE_CONFIG));
        kit.key(keys::kSpace);
        ASSERT_TRUE(kit.waitForConfigurationTree());
        ASSERT_TRUE(TabTo("the configuration tree", [](const ProbeWindow& w) {
            return w.type == "CTipTreeCtrl" && std::any_of(w.items.begin(), w.items.end(), [](const ProbeItem& i) { return i.text == "Marden"; });
        }));
        ASSERT_TRUE(ArrowTo("Recorder simulator"));
        kit.key(keys::kRight);
        ASSERT_TRUE(ItemOfFocused("Camera 3"));
        ASSERT_NO_FATAL_FAILURE(OpenCameraSettings("Camera 3"));
        // The dialog gives its list of cameras the keys once it shows.
        ASSERT_TRUE(kit.waitUntil("the keys in the dialog's cameras on its first page", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->id == 2107 && CameraSettingsPage(w) == 0;
        }));
        ASSERT_TRUE(TurnCameraSettingsPage(false, 1)) << "Ctrl+Tab from the cameras did not turn the page";
        ASSERT_TRUE(TurnCameraSettingsPage(true, 0)) << "Ctrl+Shift+Tab did not turn back";
        ASSERT_TRUE(TabTo("the HTTP port", [](const ProbeWindow& w) {
            return w.id == pelion::settings::res::IDC_CAMERA_HTTP_PORT && w.text == "80";
        }));
        kit.key(keys::kEnd);
        kit.key(keys::kBackSpace);
        kit.key(keys::kBackSpace);
        kit.type("8081");
        ASSERT_TRUE(kit.waitUntil("the port typed", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->text == "8081";
        }));
        ASSERT_TRUE(kit.waitForControl(kCameraSettingsApply, wq::e2e::kWaitSeconds, "CDlgCameraModifySetting"));
        ASSERT_TRUE(TabToId(kCameraSettingsApply));
        size_t from = kit.recorderRequests().size();
        kit.key(keys::kSpace);
        EXPECT_FALSE(kit.waitForRequestMatching("the port sent", [](const std::string& line) {
            return line.rfind("broker Update.Vantor.Camera-", 0) == 0 && line.find(".Network") != std::string::npos;
        }, from).empty());
        ASSERT_TRUE(kit.waitUntil("Apply disabled and the keys on another control of the dialog", [](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CDlgCameraModifySetting");
            const ProbeWindow* apply = dialog ? w.control(*dialog, kCameraSettingsApply) : nullptr;
            const ProbeWindow* f = w.focused();
            return apply && !apply->enabled && f && f->enabled && f->visible && w.isInside(*f, *dialog) && f->id != kCameraSettingsApply;
        }));
        // Back to the page's port, then one page on with Ctrl+Page Down and one with Ctrl+Tab:
        // the image page, whose first control has the keys; Tab reaches its brightness slider,
        // which the arrow moves, and the page sends the new value at once.
        ASSERT_TRUE(TabToId(pelion::settings::res::IDC_CAMERA_HTTP_PORT));
        kit.desktop().chord({keys::kControlLeft}, keys::kPageDown);
        ASSERT_TRUE(kit.waitUntil("the second page", [](const ProgramWindows& w) { return CameraSettingsPage(w) == 1; }));
        ASSERT_TRUE(TurnCameraSettingsPage(false, 2)) << "Ctrl+Tab did not turn to the image page";
        ASSERT_TRUE(TabTo("a slider of the image page", [](const ProbeWindow& w) {
            return w.className == "msctls_trackbar32" && w.enabled;
        }));
        from = kit.recorderRequests().size();
        kit.key(keys::kRight);
        EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Hikvision.Image", from)) << "the arrow did not reach the slider";
        ASSERT_NO_FATAL_FAILURE(CloseCameraSettings());
        // The dialog had no parent: the keys are back in the tree they opened it from, and its
        // arrows go on choosing cameras.
        ASSERT_TRUE(kit.waitUntil("the keys back in the configuration tree", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && f->type == "CTipTreeCtrl";
        })) << "the keys went nowhere when the camera settings dialog closed";
        kit.key(keys::kUp);
        EXPECT_TRUE(kit.waitUntil("the camera above chosen by the arrow", [](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            return f && std::any_of(f->items.begin(), f->items.end(), [](const ProbeItem& i) {
                       return i.selected && i.text.find("Camera 2") != std::string::npos;
                   });
        }));
    }
};

TEST_F(KeyboardWorkflows, AnOperatorsShiftWithTheKeyboardAlone)
{
    ASSERT_NO_FATAL_FAILURE(SignInAndTellTheUserKey());
    ASSERT_NO_FATAL_FAILURE(WalkTheMainWindowBothWays());
    ASSERT_NO_FATAL_FAILURE(ChooseLayoutsAndPlayBackACell());
    ASSERT_NO_FATAL_FAILURE(PutCamerasAndAMapIntoCells());
    ASSERT_NO_FATAL_FAILURE(MaximiseAndRestoreACell());
    ASSERT_NO_FATAL_FAILURE(PlayBackFromTheStrip());
    ASSERT_NO_FATAL_FAILURE(MakeAndRunATour());
    ASSERT_NO_FATAL_FAILURE(ExportAndSaveAClip());
    ASSERT_NO_FATAL_FAILURE(AcknowledgeAnAlarm());
    ASSERT_NO_FATAL_FAILURE(ChangeACameraSetting());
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
        kit.key(keys::kReturn);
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
    kit.key(keys::kReturn);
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
    kit.key(keys::kEnd);
    for (int i = 0; i < 24; ++i)
        kit.key(keys::kBackSpace);
    ASSERT_TRUE(kit.waitUntil("the user name emptied", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == pelion::res::IDC_LOGON_USER && f->text.empty();
    }));
    EXPECT_TRUE(Blinks(user->rect)) << "the empty user edit with the keys shows no caret";
}

} // namespace
} // namespace keyboard

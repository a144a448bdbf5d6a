// What an operator's shift made stays made: the free pattern after tour entries were added to
// it, and the other things a shift leaves on the screen or with the recorder through restarts,
// losses and closed windows.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/SpoolerSteps.h"

#include "testing/support/PollFor.h"

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <utility>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace shift_workflows {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

using Pattern = Kit::PatternButton;


constexpr int kLayout1x1 = 0;
constexpr int kLayout2x2 = 1;
constexpr int kLayout4x4 = 3;

class e2eShift : public wq::e2e::KitTest {
protected:
    explicit e2eShift(KitOptions options = {}) : KitTest(std::move(options)) {}

    /** Signed in, with the default pattern: four cells, cameras 1 and 2 live in the first two. */
    void SignInToLiveCells() { ASSERT_TRUE(kit.signInToLiveCells()); }
};

TEST_F(e2eShift, PatternsAddedToTheTourLeaveTheFreePatternItsCameras)
{
    // Four cells, then one cell, each added to the tour with "+"; back in the layouts, four and
    // then sixteen cells show both cameras again, as the same layouts do without "+" (adding the
    // one-cell pattern left the free pattern camera 1 alone, "No Video" in every other cell).
    SignInToLiveCells();
    ASSERT_TRUE(kit.addPatternToTour("Four"));
    ASSERT_TRUE(kit.clickControl(Kit::patternButtonId(Pattern::LayoutMode)));
    ASSERT_TRUE(kit.chooseLayout(kLayout1x1, 1));
    ASSERT_TRUE(kit.addPatternToTour("One"));
    ASSERT_TRUE(kit.waitUntil("the strip showing both, the new one current", [](const ProgramWindows& w) {
        return Kit::tourStrip(w) == std::vector<std::string>{"Four", "One*"};
    }));
    ASSERT_TRUE(kit.clickControl(Kit::patternButtonId(Pattern::LayoutMode)));
    for (const auto& [layout, count] : {std::pair{kLayout2x2, 4u}, std::pair{kLayout4x4, 16u}}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        ASSERT_TRUE(kit.chooseLayout(layout, count));
        const std::vector<ProbeWindow> cells = kit.cells();
        ASSERT_EQ(cells.size(), count);
        EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
        EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect)) << "the second camera is back in its cell";
    }
}

/** The log-on dialog opens counting down: the account of the last shift is stored. */
class e2eShiftCountdown : public e2eShift {
protected:
    e2eShiftCountdown() : e2eShift(KitOptions{.autoSignIn = true}) {}

    /** Closes the counting-down log-on dialog by its title bar and confirms the question; when
     *  `countdownRunsOut`, only once the countdown ran out beneath the question and signed in.
     *  The program must end, as the dialog's Close says. */
    void CloseTheCountingDownDialogByItsTitleBar(bool countdownRunsOut)
    {
        const std::optional<ProbeWindow> logon = kit.waitForWindow("CDlgLogon");
        ASSERT_TRUE(logon);
        ASSERT_TRUE(kit.waitUntil("the countdown shown", [](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
            const ProbeWindow* button = dialog ? w.control(*dialog, 1) : nullptr;
            return button && button->text == "Cancel";
        }));
        std::optional<wq::e2e::XWindow> frame;
        ASSERT_TRUE(wq::test::PollFor([&] {
            for (const wq::e2e::XWindow& x : kit.desktop().topLevelWindows())
                if (x.mapped && !x.overrideRedirect && x.title == logon->text)
                    frame = x;
            return frame.has_value();
        }, wq::e2e::kWaitSeconds)) << "the dialog's own window, titled \"" << logon->text << "\"";
        const size_t before = kit.recorderRequests().size();
        kit.desktop().closeByTitleBar(*frame);
        const std::optional<ProbeWindow> question = kit.waitForWindow("MessageBox");
        ASSERT_TRUE(question);
        EXPECT_NE(question->text.find("close application"), std::string::npos) << question->text;
        if (countdownRunsOut) {
            ASSERT_TRUE(kit.waitForRequest("broker Control.Vantor.Account.LogonSystem", before))
                << "the countdown signed in beneath the question";
        }
        ASSERT_TRUE(kit.waitForFocusIn("MessageBox"));
        kit.key(keys::kReturn); // "Close"
        EXPECT_TRUE(wq::test::PollFor([&] { return !kit.program().running(); }, wq::e2e::kWaitSeconds))
            << "the program went on without a window:\n" << kit.windows().describe();
        EXPECT_EQ(kit.program().status(), 0);
    }
};

TEST_F(e2eShiftCountdown, ClosingTheLogOnDialogByItsTitleBarDuringTheCountdownEndsTheProgram)
{
    CloseTheCountingDownDialogByItsTitleBar(false);
}

TEST_F(e2eShiftCountdown, ClosingTheLogOnDialogWhileTheCountdownRunsOutBeneathTheQuestionEndsTheProgram)
{
    CloseTheCountingDownDialogByItsTitleBar(true);
}

/** The monitors' roles a settings database holds, "N=role" by monitor. */
std::vector<std::string> StoredMonitorRoles(const std::filesystem::path& database)
{
    std::vector<std::string> roles;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT physical_monitor_id, application FROM Tbl_Monitor ORDER BY physical_monitor_id",
                               -1, &rows, nullptr) == SQLITE_OK)
            while (sqlite3_step(rows) == SQLITE_ROW)
                roles.push_back(std::to_string(sqlite3_column_int(rows, 0)) + "=" +
                                reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return roles;
}

/** The frame on the first monitor and the alarm view on the second, started on one screen. */
class e2eShiftOneMonitorOfTwo : public e2eShift {
protected:
    e2eShiftOneMonitorOfTwo() : e2eShift(KitOptions{.setupArguments = {"--monitor", "0=pelion", "--monitor", "1=alarm_mode"}}) {}
};

TEST_F(e2eShiftOneMonitorOfTwo, AMonitorMissingForARunKeepsItsRoleForWhenItComesBack)
{
    // The run says that its monitors are not the stored ones and shows the frame on the one
    // there; the second monitor's role stays stored for the next start with two (it was reset
    // to the frame alone, and the second monitor read NONE then).
    ASSERT_TRUE(kit.signIn());
    std::string notice;
    ASSERT_TRUE(kit.answerMessageBox(&notice));
    EXPECT_NE(notice.find("Your monitor settings has changed"), std::string::npos) << notice;
    ASSERT_TRUE(kit.waitForCells(4));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells().front().rect));
    EXPECT_EQ(StoredMonitorRoles(kit.installFolder() / "config" / "vms.db"),
              (std::vector<std::string>{"0=pelion", "1=alarm_mode"}));
}

/** As `make run` prepares the program: the stored account signs in by itself, the sample map
 *  in the map tree. */
class e2eShiftAsMakeRun : public e2eShift {
protected:
    e2eShiftAsMakeRun() : e2eShift(KitOptions{.asMakeRun = true}) {}

    /** The item with this text of a shown tree of the side pane. */
    static std::optional<ProbeItem> ItemInSidePane(const ProgramWindows& w, const std::string& text)
    {
        const ProbeWindow* pane = w.shownOfType("CTabContainer");
        for (const ProbeWindow* tree : w.findAll([&](const ProbeWindow& t) {
                 return t.visible && t.className == "SysTreeView32" && pane && w.isInside(t, *pane);
             }))
            for (const ProbeItem& item : tree->items)
                if (item.text == text)
                    return item;
        return std::nullopt;
    }
    /** The item of a tree of the side pane with this text, once it shows. */
    std::optional<ProbeItem> SideTreeItem(const std::string& text)
    {
        std::optional<ProbeItem> found;
        kit.waitUntil("\"" + text + "\" in a side tree", [&](const ProgramWindows& w) {
            found = ItemInSidePane(w, text);
            return found.has_value();
        });
        return found;
    }
    /** Clicks at `at` until the windows show what `shown` asks (a tab a loaded machine took the
     *  first click for before it was ready), within the kit's bound. */
    bool ClickUntil(QPoint at, const std::function<bool(const ProgramWindows&)>& shown)
    {
        return wq::test::PollFor([&] {
            kit.desktop().click(at);
            return wq::test::PollFor([&] { return shown(kit.windows()); }, 3);
        }, wq::e2e::kWaitSeconds);
    }
    /** Whether the area shows the sample floor plan (its pale ground). */
    bool ShowsTheFloorPlan(const QRect& area)
    {
        const QImage shown = kit.screenshot().copy(area.adjusted(4, 4, -4, -4));
        int pale = 0, all = 0;
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2) {
                const QRgb c = shown.pixel(x, y);
                ++all;
                pale += qRed(c) > 235 && qGreen(c) > 230 && qBlue(c) > 220 ? 1 : 0;
            }
        return pale > all / 3;
    }
};

TEST_F(e2eShiftAsMakeRun, ARecoveryRestoresTheCellsAsTheyWereAtTheLoss)
{
    ASSERT_TRUE(kit.waitForWindowGone("CDlgLogon")) << "the countdown did not sign in";
    ASSERT_TRUE(kit.waitForCells(4));
    const ProbeWindow cell = kit.cells()[2];
    // The sample map dragged onto the third cell, then camera 1 over it.
    const std::optional<ProbeWindow> tabs = kit.waitForWindow("CWqdTabControl");
    ASSERT_TRUE(tabs);
    // The second tab, Map: clicked again when a loaded machine took the click before the tabs
    // were ready for it.
    ASSERT_TRUE(ClickUntil(tabs->rect.topLeft() + QPoint(83, 12), [](const ProgramWindows& w) {
        return w.shownOfType("CTreeCtrlMap") != nullptr;
    }));
    ASSERT_TRUE(kit.openTreeItem("Map"));
    const std::optional<ProbeItem> map = SideTreeItem("Sample floor plan");
    ASSERT_TRUE(map);
    kit.drag(map->rect, cell.rect);
    ASSERT_TRUE(wq::test::PollFor([&] { return ShowsTheFloorPlan(cell.rect); }, wq::e2e::kWaitSeconds));
    // The first tab, Device, clicked until its tree shows the cameras.
    ASSERT_TRUE(ClickUntil(tabs->rect.topLeft() + QPoint(30, 12), [this](const ProgramWindows& w) {
        return ItemInSidePane(w, "Camera 1").has_value();
    }));
    const std::optional<ProbeItem> camera = kit.waitForChannel(0);
    ASSERT_TRUE(camera);
    kit.dragChannelToCell(*camera, cell);
    ASSERT_TRUE(kit.waitForLiveVideo(cell.rect)) << "camera 1 in the cell";

    // The recorder lost and back: the program signs in again by itself, and the cell shows
    // camera 1 again, not the map it held before.
    kit.stopRecorder();
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(kit.restartRecorder());
    ASSERT_TRUE(kit.waitForWindowGone("CDlgLogon")) << "the countdown did not sign in again";
    if (kit.waitForWindow("CDlgAlarmMsg") && kit.waitForFocusIn("CDlgAlarmMsg")) {
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForWindowGone("CDlgAlarmMsg"));
    }
    ASSERT_TRUE(kit.waitForCells(4));
    EXPECT_TRUE(kit.waitForLiveVideo(cell.rect)) << "camera 1 back in the cell";
    EXPECT_FALSE(ShowsTheFloorPlan(cell.rect)) << "the map it held before camera 1 came";
}

/** The latest "YYYY-MM-DD HH:MM:SS" time in the rows' texts ("" without one): such texts
 *  compare as the times they write. */
std::string LatestTimeIn(const std::vector<ProbeItem>& rows)
{
    static const std::regex time(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    std::string latest;
    for (const ProbeItem& row : rows)
        for (std::sregex_iterator it(row.text.begin(), row.text.end(), time), end; it != end; ++it)
            latest = std::max(latest, it->str());
    return latest;
}

/** A recorder that raises an alarm every second. */
class e2eShiftAlarms : public e2eShift {
protected:
    e2eShiftAlarms() : e2eShift(KitOptions{.simulatorArguments = {"--alarm-every", "1"}}) {}

    /** The rows of the alarm list on show. */
    std::vector<ProbeItem> ShownRows()
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        return list ? list->items : std::vector<ProbeItem>{};
    }
};

TEST_F(e2eShiftAlarms, TheAlarmSearchFindsAlarmsRaisedSinceTheModeOpened)
{
    constexpr int kAlarmMode = 1009;
    constexpr int kTriggerEnd = 1353;
    constexpr int kSearch = 1019;
    constexpr int kOk = 1;
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(kAlarmMode));
    const std::optional<ProbeWindow> end = kit.waitForControl(kTriggerEnd);
    ASSERT_TRUE(end);
    const std::string opened = end->text; //< the end the form was reset to
    // An alarm raised after that, in the Active list.
    ASSERT_TRUE(kit.waitUntil("an alarm raised after the mode opened", [&](const ProgramWindows&) {
        return LatestTimeIn(ShownRows()) > opened;
    })) << opened;
    // Searched with the form as it opened (Trigger Date Time, today up to "End"): the newer
    // alarm is found, and End shows up to when it searched.
    ASSERT_TRUE(kit.clickControl(kSearch));
    ASSERT_TRUE(kit.waitForWindow("CDlgQueryWaiting"));
    ASSERT_TRUE(kit.clickControlIn("CDlgQueryWaiting", kOk));
    ASSERT_TRUE(kit.waitForWindowGone("CDlgQueryWaiting"));
    std::string found;
    EXPECT_TRUE(kit.waitUntil("the search's rows", [&](const ProgramWindows&) {
        found = LatestTimeIn(ShownRows());
        return !found.empty();
    }));
    EXPECT_GT(found, opened) << "the newest alarm found is older than the mode";
    const std::optional<ProbeWindow> searchedTo = kit.waitForControl(kTriggerEnd);
    ASSERT_TRUE(searchedTo);
    EXPECT_GT(searchedTo->text, opened);
}

/** A recorder that made up seven minutes of recordings at its start: the live time bar's
 *  whole range lies over recordings. */
class e2eShiftRecorded : public e2eShift {
protected:
    e2eShiftRecorded() : e2eShift(KitOptions{.simulatorArguments = {"--generate", "420"}}) {}
};

TEST_F(e2eShiftRecorded, ExportFromTheLiveStripOverNoTimeIsRefusedWithAMessage)
{
    // The nails where they start, at one place over the recordings: Export says there is no
    // clip there, and no job comes into the spooler (one came, "0.00 Bytes, 0 %" for ever).
    constexpr int kControlStripButton = 20043;
    constexpr int kExport = 50217;
    SignInToLiveCells();
    kit.click(kit.cells()[0].rect);
    ASSERT_TRUE(kit.clickControl(kControlStripButton));
    ASSERT_TRUE(kit.waitForWindow("CTimeBarCtrlGdiplus"));
    const size_t jobs = wq::e2e::SpoolerSteps::jobs(kit.windows());
    ASSERT_TRUE(kit.clickControl(kExport));
    std::string text;
    ASSERT_TRUE(kit.answerMessageBox(&text)) << "no word of the empty range";
    EXPECT_NE(text.find("Clip not existed in search time range."), std::string::npos) << text;
    EXPECT_EQ(wq::e2e::SpoolerSteps::jobs(kit.windows()), jobs);
}

class e2eShiftTwoScreens : public wq::e2e::KitFixture {};

TEST_F(e2eShiftTwoScreens, ASecondWorkstationsHotKeyMessageOpensOnItsOwnMonitor)
{
    // The first workstation on the first of two X screens, the pointer there; the second
    // workstation's frame belongs on the second screen (its monitor 1) and is hidden until it
    // signs in: its message about the hot keys the first one holds opens on its own monitor, not
    // over the first workstation's frame.
    Kit& first = makeKit(KitOptions{.screens = {"1280x1024x24", "1024x768x24"}});
    WQ_E2E_START_OR_SKIP(first);
    ASSERT_TRUE(first.signIn());
    ASSERT_EQ(first.desktop().screens().size(), 2u);
    // The frame shows before its pattern's cells do.
    ASSERT_TRUE(first.waitForCells(4));
    first.desktop().moveTo(first.cells().front().rect.center());
    Kit& second = makeKit(KitOptions{.setupArguments = {"--monitor", "0=none", "--monitor", "1=pelion"}, .besides = &first});
    ASSERT_TRUE(second.start()) << second.why();
    std::optional<ProbeWindow> box;
    ASSERT_TRUE(second.waitUntil("the hot key message", [&](const ProgramWindows& w) {
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->type == "MessageBox" && top->text.find("Register Hot Key Failed") != std::string::npos)
                box = *top;
        return box.has_value();
    }));
    // Where the X server shows it: the top-level window of the box's size.
    std::optional<wq::e2e::XWindow> shown;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& x : first.desktop().topLevelWindows())
            if (x.mapped && !x.overrideRedirect && x.geometry.size() == box->rect.size())
                shown = x;
        return shown.has_value();
    }, wq::e2e::kWaitSeconds));
    EXPECT_EQ(shown->screen, 1) << "the message on the first workstation's screen";
    ASSERT_TRUE(second.waitForFocusIn("MessageBox"));
    second.key(keys::kReturn);
    ASSERT_TRUE(second.signIn());
    ASSERT_TRUE(second.waitUntil("the second frame on its own monitor", [&](const ProgramWindows& w) {
        const ProbeWindow* main = w.find([](const ProbeWindow& c) { return c.type == "CMainFrame" && c.visible; });
        return main != nullptr && main->rect.left() >= first.desktop().screens()[0].width();
    }));
}

/** The ring `make run` gives its simulator: the run script's default "RING=${RING:-SECONDS:MB}";
 *  zeros when the script says none. */
std::pair<long, long> MakeRunRing()
{
    std::ifstream script(std::string(WQ_E2E_SOURCE) + "/scripts/run-pelion");
    std::stringstream text;
    text << script.rdbuf();
    std::smatch ring;
    const std::string all = text.str();
    if (!std::regex_search(all, ring, std::regex(R"(RING=\$\{RING:-(\d+):(\d+)\})")))
        return {0, 0};
    return {std::stol(ring[1]), std::stol(ring[2])};
}

/** The bytes of the recording segments the recorder is writing under `folder`. */
uintmax_t RecordedBytes(const std::filesystem::path& folder)
{
    uintmax_t bytes = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".ava" &&
            it->path().stem().string().find('-') != std::string::npos)
            bytes += it->file_size(error);
    return bytes;
}

/** A recorder of `make run`'s thirty-two cameras, no program. */
class e2eShiftMakeRunRing : public e2eShift {
protected:
    e2eShiftMakeRunRing() : e2eShift(KitOptions{.cameras = 32, .program = "Fenwick"}) {}
};

TEST_F(e2eShiftMakeRunRing, MakeRunsRingKeepsHalfAnHourOfItsCameras)
{
    // What the thirty-two cameras record in twenty seconds, against the ring `make run` gives:
    // its bytes hold the half hour it promises (512 MB held seven minutes).
    const auto [seconds, megabytes] = MakeRunRing();
    ASSERT_EQ(seconds, 1800) << "the half hour of the README";
    const std::filesystem::path folder = kit.folder() / "tmp";
    ASSERT_TRUE(wq::test::PollFor([&] { return RecordedBytes(folder) > 0; }, wq::e2e::kWaitSeconds));
    const auto from = std::chrono::steady_clock::now();
    const uintmax_t before = RecordedBytes(folder);
    ASSERT_TRUE(wq::test::PollFor([&] { return std::chrono::steady_clock::now() - from >= std::chrono::seconds(20); },
                                  2 * wq::e2e::kWaitSeconds));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    const double perSecond = double(RecordedBytes(folder) - before) / elapsed;
    ASSERT_GT(perSecond, 0.0);
    EXPECT_GE(double(megabytes) * 1024 * 1024 / perSecond, 1800.0)
        << perSecond / 1e6 << " MB a second fill " << megabytes << " MB in " << double(megabytes) * 1024 * 1024 / perSecond << " s";
}

} // namespace
} // namespace shift_workflows

// The operator's workflows through the real programs: each test starts its own desktop,
// recorder and main program (see Kit.h), works as an operator would, with the pointer and the
// keyboard, and checks what shows on the screen, what the program wrote and what the recorder
// was asked.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/SpoolerSteps.h"

#include "Pelion/app/windows/Resource.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kOkButton = 1; // a dialog's OK (IDOK)

// The pattern tool bar's control strip button and the control strip's buttons.
constexpr int kControlStripButton = 20043;
constexpr int kThirtySecondsAgo = 50202;
constexpr int kPause = 50204;
constexpr int kPlayForward = 50205;
constexpr int kStepForward = 50207;
constexpr int kToLive = 50211;
constexpr int kGoTo = 50212;
constexpr int kSnapshot = 50216;
constexpr int kExport = 50217;

// The side trees' tool bar and the add-map dialog.
constexpr int kTreeAdd = 1088;
constexpr int kMapName = 1551;
constexpr int kMapAddress = 1500;

// The stream requests the recorder logs by their type.
const std::string kLiveRequest = "stream 4";
const std::string kPlaybackRequest = "stream 5";
const std::string kPauseRequest = "stream 7";
const std::string kManualRecordRequest = "stream 11 control 177"; // a control of kind 0xB1

// The layout picker's places.
constexpr int kLayout1x1 = 0;
constexpr int kLayout2x2 = 1;
constexpr int kLayout4x4 = 3;

class e2e : public wq::e2e::KitTest {
protected:
    explicit e2e(wq::e2e::KitOptions options = {}) : KitTest(std::move(options)) {}

    /** Signed in, with the default pattern: four cells, cameras 1 and 2 live in the first two. */
    void SignInToLiveCells() { ASSERT_TRUE(kit.signInToLiveCells()); }
    /** Shows the focused cell's control strip; its time bar. */
    std::optional<ProbeWindow> ShowTheStripsTimeBar()
    {
        if (!kit.clickControl(kControlStripButton) || !kit.waitForWindow("CVideoControlPanel"))
            return std::nullopt;
        return kit.waitForWindow("CTimeBarCtrlGdiplus");
    }
    /** Where the time bar's nails stand at first: both 20 pixels into its top strip, right of
     *  its 52 pixels of buttons. */
    static QPoint Nails(const ProbeWindow& bar) { return QPoint(bar.rect.left() + 52 + 20, bar.rect.top() + 6); }
    /** Presses the strip's Export, runs `meanwhile`, and waits up to `seconds` for the clip's
     *  job in the spooler (no message box). */
    void ExportFromTheStripIntoTheSpooler(int seconds, const std::function<void()>& meanwhile = {})
    {
        const size_t before = wq::e2e::SpoolerSteps::jobs(kit.windows());
        ASSERT_TRUE(kit.clickControl(kExport));
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(kit.waitUntil("a clip job in the spooler", [&](const ProgramWindows& w) {
            return wq::e2e::SpoolerSteps::jobs(w) > before || w.shownOfType("MessageBox") != nullptr;
        }, seconds));
        const ProgramWindows now = kit.windows();
        const ProbeWindow* box = now.shownOfType("MessageBox");
        EXPECT_FALSE(box) << box->text;
        EXPECT_GT(wq::e2e::SpoolerSteps::jobs(now), before);
    }
    /** Waits until the area's picture stays the same over several looks in a row (a paused or
     *  still picture); false past the bound. */
    bool waitForStillPicture(const QRect& rect)
    {
        QImage last;
        int same = 0;
        return wq::test::PollFor([&] {
            const QImage now = kit.screenshot().copy(rect);
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= 10;
        }, wq::e2e::kWaitSeconds);
    }

    /** Whether the strip's button `id` shows a picture of its own and not a blank face: a
     *  button face of the controls' style is almost all light grey, the strip's pictures are
     *  mostly dark blue. Waits for its picture to settle (the clock and the time bar repaint the
     *  strip around it); false when it stays blank. */
    bool waitForButtonPicture(int id)
    {
        const std::optional<ProbeWindow> button = kit.waitForControl(id);
        if (!button)
            return false;
        return wq::test::PollFor([&] {
            const QImage face = kit.screenshot().copy(button->rect);
            int light = 0;
            for (int y = 0; y < face.height(); ++y)
                for (int x = 0; x < face.width(); ++x) {
                    const QColor c = face.pixelColor(x, y);
                    light += c.red() >= 200 && c.green() >= 200 && c.blue() >= 200;
                }
            return !face.isNull() && light * 2 < face.width() * face.height();
        }, wq::e2e::kWaitSeconds);
    }

    /** A clip of the first channel put into the spooler from the tree's context menu and the
     *  export dialog, by the keys; the job's tile once it has settled (nothing on a failure). */
    std::optional<ProbeWindow> ClipJobFromTheTree()
    {
        const std::optional<wq::e2e::ProbeItem> channel = kit.waitForChannel(0);
        if (!channel)
            return std::nullopt;
        return wq::e2e::SpoolerSteps(kit).clipJobFromTheTree(*channel);
    }
};

TEST_F(e2e, SignInShowsLiveVideoInTheMainFrame)
{
    // The log-on dialog is the program's first window, with the user name to type.
    const std::optional<ProbeWindow> logon = kit.waitForWindow("CDlgLogon");
    ASSERT_TRUE(logon);
    EXPECT_FALSE(kit.mainFrame()) << "the main frame shows before the log-on";
    ASSERT_TRUE(kit.signIn());

    // The main frame is a mapped top-level window of the desktop with the program's title.
    bool titled = false;
    for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows())
        titled = titled || (w.mapped && w.title == "Orvalis Manager");
    EXPECT_TRUE(titled);
    const std::vector<std::string> requests = kit.recorderRequests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "broker Control.Vantor.Account.LogonSystem"), requests.end());

    // The default pattern: four cells, the recorder's two cameras live in the first two and
    // nothing in the others.
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> cells = kit.cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
    const QImage screen = kit.screenshot();
    EXPECT_FALSE(kit.showsTestPicture(screen, cells[2].rect));
    EXPECT_FALSE(kit.showsTestPicture(screen, cells[3].rect));

    // The program writes its log and its temporary files inside its install folder, and nothing
    // beside the folder it was started in.
    EXPECT_FALSE(kit.programLog().empty()) << "no program log in the install folder";
    EXPECT_TRUE(std::filesystem::is_directory(kit.installFolder() / "temp"));
    EXPECT_FALSE(std::filesystem::exists(kit.folder().parent_path() / "temp"));
    EXPECT_FALSE(std::filesystem::exists(kit.folder().parent_path() / "log"));
}

TEST_F(e2e, LayoutsOfThePatternToolBarKeepTheCameras)
{
    SignInToLiveCells();
    const std::optional<ProbeWindow> pattern = kit.waitForWindow("CPatternWnd");
    ASSERT_TRUE(pattern);
    const QRect area = pattern->rect;
    // One cell filling the pattern, sixteen in four rows and columns, four again: the cameras
    // stay in the first cells throughout.
    for (const auto& [layout, count] : {std::pair{kLayout1x1, 1u}, std::pair{kLayout4x4, 16u}, std::pair{kLayout2x2, 4u}}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        ASSERT_TRUE(kit.chooseLayout(layout, count));
        const std::vector<ProbeWindow> cells = kit.cells();
        ASSERT_EQ(cells.size(), count);
        const int columns = count == 1 ? 1 : count == 4 ? 2 : 4;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells of a grid: equal widths, in rows of `columns`, all inside the pattern.
            EXPECT_TRUE(area.contains(cells[i].rect)) << "cell " << i;
            EXPECT_NEAR(cells[i].rect.width(), area.width() / columns, 8) << "cell " << i;
            if (i % columns != 0) {
                EXPECT_EQ(cells[i].rect.top(), cells[i - 1].rect.top()) << "cell " << i;
            }
        }
        EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
        if (count > 1) {
            EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
        }
    }
}

TEST_F(e2e, ADoubleClickOnAChannelPlaysItLiveInThePlayer)
{
    SignInToLiveCells();
    const std::optional<wq::e2e::ProbeItem> channel = kit.waitForChannel(1);
    ASSERT_TRUE(channel);
    const std::vector<wq::e2e::XWindow> before = kit.desktop().topLevelWindows();
    kit.doubleClickChannel(*channel);

    // The stand-alone player: a new top-level window of another program, with the camera live.
    std::optional<wq::e2e::XWindow> player;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows()) {
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; });
            if (!known && w.mapped && !w.overrideRedirect && w.geometry.width() > 300 && w.geometry.height() > 300)
                player = w;
        }
        return player.has_value();
    }, wq::e2e::kWaitSeconds)) << "no player window";
    EXPECT_FALSE(kit.windows().byHandle(player->id)) << "the player is a window of the main program";
    EXPECT_TRUE(kit.waitForLiveVideo(player->geometry));
}

TEST_F(e2e, ModeSwitchesAndBackKeepTheCells)
{
    SignInToLiveCells();
    using namespace pelion::res;
    // The alarm, configuration and event-log modes each replace what the main view shows (the
    // configuration mode with its settings view); the monitor mode brings the pattern back with
    // its cameras.
    for (const auto& [button, view] : {std::pair{IDC_INFO_MODE_ALARM, "CAlarmView"}, std::pair{IDC_INFO_MODE_EVENTS, "CEventLogView"},
                                       std::pair{IDC_INFO_MODE_CONFIG, "CProPageContainerFormView"}}) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(kit.switchMode(button, view));
        ASSERT_TRUE(kit.switchMode(IDC_INFO_MODE_DISPLAY));
        ASSERT_TRUE(kit.waitForCells(4));
        const std::vector<ProbeWindow> cells = kit.cells();
        EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
        EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
    }
}

TEST_F(e2e, PlaybackThroughTheControlStrip)
{
    SignInToLiveCells();
    ASSERT_TRUE(kit.clickControl(kControlStripButton));
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    const QRect cell = kit.cells()[0].rect; // the focused cell, which the strip steers

    // Thirty seconds back: the recorder plays the recording, and it moves.
    size_t from = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kThirtySecondsAgo));
    ASSERT_TRUE(kit.waitForRequest(kPlaybackRequest, from));
    EXPECT_TRUE(kit.waitForLiveVideo(cell));

    // Pause: the recorder is told, and the picture stands still. The button, clicked and still
    // under the pointer, shows its own picture.
    from = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kPause));
    ASSERT_TRUE(kit.waitForRequest(kPauseRequest, from));
    ASSERT_TRUE(waitForStillPicture(cell));
    EXPECT_TRUE(waitForButtonPicture(kPause)) << "the clicked pause button under the pointer is a blank face";

    // A step forward shows the next picture and stays there.
    const QImage paused = kit.screenshot().copy(cell);
    ASSERT_TRUE(kit.clickControl(kStepForward));
    EXPECT_TRUE(wq::test::PollFor([&] { return kit.screenshot().copy(cell) != paused; }, wq::e2e::kWaitSeconds))
        << "the step showed no new picture";
    EXPECT_TRUE(waitForStillPicture(cell));

    // Play on: pictures move again.
    ASSERT_TRUE(kit.clickControl(kPlayForward));
    EXPECT_TRUE(kit.waitForLiveVideo(cell));

    // Go to a time: the dialog comes up with the picker focused on the time now; a minute back
    // (inside the recorder's recordings, which end where it started) is typed field by field,
    // and Return has the recorder play from there.
    ASSERT_TRUE(kit.clickControl(kGoTo));
    ASSERT_TRUE(kit.waitForWindow("CGotoDlg"));
    std::string shown;
    ASSERT_TRUE(kit.waitUntil("the go-to time focused", [&](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        shown = f ? f->text : std::string();
        return f && f->className == "SysDateTimePick32";
    }));
    const QDateTime now = QDateTime::fromString(QString::fromStdString(shown).simplified(), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(now.isValid()) << shown;
    kit.type(now.addSecs(-60).toString("yyyyMMddHHmmss").toStdString());
    ASSERT_TRUE(kit.waitUntil("the minute back in the picker", [&](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && QString::fromStdString(f->text).simplified() == now.addSecs(-60).toString("yyyy-MM-dd HH:mm:ss");
    }));
    from = kit.recorderRequests().size();
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("CGotoDlg"));
    ASSERT_TRUE(kit.waitForRequest(kPlaybackRequest, from));
    EXPECT_TRUE(kit.waitForLiveVideo(cell));

    // Back to live.
    from = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kToLive));
    ASSERT_TRUE(kit.waitForRequest(kLiveRequest, from));
    EXPECT_TRUE(kit.waitForLiveVideo(cell));
}

TEST_F(e2e, SignInFromTheKeyboardAlone)
{
    // The dialog opens with the focus in the user name; Tab leads on to the password and Return
    // signs in: no pointer needed.
    const std::optional<ProbeWindow> logon = kit.waitForWindow("CDlgLogon");
    ASSERT_TRUE(logon);
    auto focusOn = [&](int id) {
        return kit.waitUntil("the focus on control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* f = w.focused();
            const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
            return f && dialog && f->id == id && w.isInside(*f, *dialog);
        });
    };
    ASSERT_TRUE(focusOn(pelion::res::IDC_LOGON_USER));
    kit.type("admin");
    kit.key(keys::kTab);
    ASSERT_TRUE(focusOn(pelion::res::IDC_LOGON_PASSWORD));
    kit.type(kit.password());
    // What the edit holds is never given out, not even to the tests' probe.
    const ProgramWindows typed = kit.windows();
    const ProbeWindow* password = typed.focused();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->text, "*");
    EXPECT_FALSE(typed.find([&](const ProbeWindow& w) { return w.text.find(kit.password()) != std::string::npos; }));
    // And the probe itself is this user's alone: a socket of mode 0600.
    struct stat probe{};
    ASSERT_EQ(::stat(kit.probePath().c_str(), &probe), 0);
    EXPECT_TRUE(S_ISSOCK(probe.st_mode));
    EXPECT_EQ(probe.st_mode & 0777, 0600u);
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("CDlgLogon"));
    EXPECT_TRUE(kit.waitForCells(4));
}

TEST_F(e2e, TheLogOnDialogsAllTicksAndUnticksEveryRecorder)
{
    // The recorders of the log-on dialog's list have check boxes; "All" comes up ticked with
    // every one ticked, unticks them all and, clicked again, ticks them (they drew unticked
    // whatever they held).
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    const auto rowsTicked = [&](int want) {
        return kit.waitUntil(std::string("every recorder ") + (want == 1 ? "ticked" : "unticked"), [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
            const ProbeWindow* list = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_LIST) : nullptr;
            const ProbeWindow* all = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_ALL) : nullptr;
            return list && all && all->check == want && !list->items.empty() &&
                std::all_of(list->items.begin(), list->items.end(), [&](const auto& row) {
                       return row.check == want && row.text.find(kit.recorderAddress()) != std::string::npos;
                   });
        });
    };
    const std::optional<ProbeWindow> all = kit.waitForControl(pelion::res::IDC_LOGON_ALL, wq::e2e::kWaitSeconds, "CDlgLogon");
    ASSERT_TRUE(all);
    ASSERT_TRUE(rowsTicked(1));
    for (const int want : {0, 1}) {
        SCOPED_TRACE(want);
        kit.desktop().click(QPoint(all->rect.left() + 6, all->rect.center().y())); // on its box
        ASSERT_TRUE(rowsTicked(want));
    }
    // Ticked, the recorder is signed in to.
    ASSERT_TRUE(kit.signIn());
    EXPECT_TRUE(kit.waitForCells(4));
}

TEST_F(e2e, ThePatternsKeysMaximiseACellAndShowTheControlStrip)
{
    SignInToLiveCells();
    // A click on the second cell gives it the pattern's focus; from then on the keys steer.
    const ProbeWindow second = kit.cells()[1];
    kit.click(second.rect);
    ASSERT_TRUE(kit.waitForFocusIn("CPatternWnd"));
    // Return: the focused cell fills the pattern, with its camera live; Return again: the four.
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForCells(1));
    const ProbeWindow maximised = kit.cells()[0];
    EXPECT_EQ(maximised.handle, second.handle);
    EXPECT_GT(maximised.rect.width(), second.rect.width() * 3 / 2);
    EXPECT_TRUE(kit.waitForLiveVideo(maximised.rect));
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForCells(4));
    // Space shows the control strip and hides it again.
    kit.key(keys::kSpace);
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    kit.key(keys::kSpace);
    ASSERT_TRUE(kit.waitForWindowGone("CVideoControlPanel"));
}

TEST_F(e2e, ConfigurationModeOpensTheRecordersSettings)
{
    SignInToLiveCells();
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    // The configuration mode's tree lists the workstation and the recorder under it (the
    // monitor's tree lists the recorder alone); a double click on the recorder opens its
    // settings at its basic settings, with what the recorder answered in the fields. The recorder is named with its
    // address while the show_ip setting is on, as it is by default.
    std::optional<wq::e2e::ProbeItem> recorder;
    ASSERT_TRUE(kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; })) {
            const bool workstation = std::any_of(tree->items.begin(), tree->items.end(), [](const auto& i) { return i.text == "Marden"; });
            for (const auto& item : tree->items)
                if (workstation && item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                    recorder = item;
        }
        return recorder.has_value();
    }));
    // A right click on the recorder makes its menu the recorder's, not the workstation's (the
    // selected item before it): it offers to modify the recorder.
    kit.desktop().click(recorder->rect.center(), 3);
    ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
    std::vector<std::string> offered;
    ASSERT_TRUE(kit.waitUntil("the recorder's menu", [&](const ProgramWindows& w) {
        offered.clear();
        for (const ProbeWindow* item : w.findAll([](const ProbeWindow& c) { return c.visible && c.type == "MenuItem"; }))
            offered.push_back(item->text);
        return !offered.empty();
    }));
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Modify Orvalis"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Modify Marden"), offered.end()) << "the workstation's menu";
    kit.key(keys::kEscape);
    ASSERT_TRUE(kit.waitForWindowGone("MenuPopup"));
    kit.doubleClick(recorder->rect);
    const std::optional<ProbeWindow> settings = kit.waitForWindow("CProPageContainerDialog");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(kit.waitUntil("the recorder's basic settings shown", [](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& c) { return c.visible && c.className == "Edit" && c.text == "Recorder simulator"; });
    }));
    // It has the keys; Escape is Cancel: the dialog goes, and the monitor's cells are live as
    // before.
    ASSERT_TRUE(kit.waitForFocusIn("CProPageContainerDialog"));
    kit.key(keys::kEscape);
    ASSERT_TRUE(kit.waitForWindowGone("CProPageContainerDialog"));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    ASSERT_TRUE(kit.waitForCells(4));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[0].rect));
}

TEST_F(e2e, ChannelsDraggedFromTheDeviceTreeFillOneFourAndSixteenCells)
{
    SignInToLiveCells();
    const std::optional<wq::e2e::ProbeItem> first = kit.waitForChannel(0);
    const std::optional<wq::e2e::ProbeItem> second = kit.waitForChannel(1);
    ASSERT_TRUE(first && second);

    // One cell: the second camera dragged onto it takes the place of the first.
    ASSERT_TRUE(kit.chooseLayout(kLayout1x1, 1));
    size_t from = kit.recorderRequests().size();
    kit.dragChannelToCell(*second, kit.cells()[0]);
    ASSERT_TRUE(kit.waitForRequest(kLiveRequest, from));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[0].rect));

    // Four and sixteen: the cells the layout keeps are live, and every other one gets a camera
    // dragged onto it, each opening a stream of its own.
    size_t kept = 2; // the 1x1 cell's camera and the second cell's, which the pattern kept
    for (const auto& [layout, count] : {std::pair{kLayout2x2, 4u}, std::pair{kLayout4x4, 16u}}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        ASSERT_TRUE(kit.chooseLayout(layout, count));
        const std::vector<ProbeWindow> cells = kit.cells();
        ASSERT_EQ(cells.size(), count);
        for (size_t i = 0; i < kept; ++i)
            ASSERT_TRUE(kit.waitForLiveVideo(cells[i].rect)) << "cell " << i;
        for (size_t i = kept; i < count; ++i) {
            EXPECT_FALSE(kit.showsTestPicture(kit.screenshot(), cells[i].rect)) << "cell " << i << " was not empty";
            from = kit.recorderRequests().size();
            kit.dragChannelToCell(i % 2 == 0 ? *first : *second, cells[i]);
            ASSERT_TRUE(kit.waitForRequest(kLiveRequest, from)) << "cell " << i;
            ASSERT_TRUE(kit.waitForLiveVideo(cells[i].rect)) << "cell " << i;
        }
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(kit.waitForLiveVideo(cells[i].rect)) << "cell " << i;
        kept = count;
    }
}

TEST_F(e2e, ARecorderLostAndBackOnANewStreamPortShowsItsCamerasAgain)
{
    // Signed in and the second cell chosen with the keys alone: Tab to the pattern, the right
    // arrow to the second cell.
    ASSERT_TRUE(kit.signInByKeys());
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> chosen = kit.cells();
    ASSERT_EQ(chosen.size(), 4u);
    ASSERT_TRUE(kit.waitForLiveVideo(chosen[1].rect));
    ASSERT_TRUE(kit.waitForFocusIn("CMainFrame"));
    for (int i = 0; i < 60 && !(kit.windows().focused() && kit.windows().focused()->type == "CViewerWnd"); ++i) {
        const ProgramWindows w = kit.windows();
        const unsigned long long at = w.focused() ? w.focused()->handle : 0;
        kit.key(keys::kTab);
        kit.waitUntil("the keys moved on", [&](const ProgramWindows& n) { return n.focused() && n.focused()->handle != at; });
    }
    kit.key(keys::kRight);
    ASSERT_TRUE(kit.waitUntil("the second cell with the keys", [&](const ProgramWindows& w) {
        return w.focused() && w.focused()->handle == chosen[1].handle;
    }));
    const int before = kit.streamPort();
    kit.stopRecorder();
    // The program starts a new log-on, which has the keys; the recorder comes back meanwhile,
    // on another stream port.
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(kit.waitForFocusIn("CDlgLogon"));
    ASSERT_TRUE(kit.restartRecorder());
    ASSERT_NE(kit.streamPort(), before);
    ASSERT_TRUE(kit.signInByKeys());
    // Signed in again: the message of the loss is the topmost window and has the keys; Return
    // closes it.
    const std::optional<ProbeWindow> lost = kit.waitForWindow("CDlgAlarmMsg");
    ASSERT_TRUE(lost);
    ASSERT_TRUE(kit.waitForFocusIn("CDlgAlarmMsg"));
    std::vector<wq::e2e::XWindow> shown;
    for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows())
        if (w.mapped && !w.overrideRedirect)
            shown.push_back(w);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, lost->text) << "the message lies beneath another window";
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("CDlgAlarmMsg"));
    EXPECT_TRUE(kit.waitForFocusIn("CMainFrame")) << "the keys did not go back to the frame";
    // Every cell is live again, from the recorder's new stream port.
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> cells = kit.cells();
    EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
    // The keys are back where they were, in the second cell: Return maximises it, no click
    // needed; Return again gives the four back.
    EXPECT_TRUE(kit.waitUntil("the keys back in the second cell", [&](const ProgramWindows& w) {
        return w.focused() && w.focused()->handle == cells[1].handle;
    }));
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForCells(1));
    EXPECT_EQ(kit.cells()[0].handle, cells[1].handle);
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForCells(4));

    // The operator ends the program with its close key and confirms: it ends normally, and
    // nothing of the loss is left to fail on the way out (the stream client logged a
    // calling-sequence exception here).
    ASSERT_TRUE(kit.waitForFocusIn("CMainFrame"));
    kit.desktop().chord({keys::kAltLeft}, keys::kF4);
    const std::optional<ProbeWindow> question = kit.waitForWindow("MessageBox");
    ASSERT_TRUE(question);
    EXPECT_NE(question->text.find("close application"), std::string::npos) << question->text;
    ASSERT_TRUE(kit.waitForFocusIn("MessageBox"));
    kit.key(keys::kReturn);
    ASSERT_TRUE(wq::test::PollFor([&] { return !kit.program().running(); }, wq::e2e::kWaitSeconds)) << "the program did not end";
    EXPECT_EQ(kit.program().status(), 0);
    std::ifstream out(kit.folder() / "pelion.out");
    const std::string all = kit.programLog() + std::string(std::istreambuf_iterator<char>(out), {});
    for (const char* fault : {"CallingSequence", "calling sequence", "Calling sequence"})
        EXPECT_EQ(all.find(fault), std::string::npos) << fault;
}

/** A recorder with sixteen cameras, enough for every cell of the largest layout. */
class e2eSixteenCameras : public e2e {
protected:
    e2eSixteenCameras() : e2e(wq::e2e::KitOptions{16, {}, {}, {}}) {}
};

TEST_F(e2eSixteenCameras, TheLargestLayoutShowsEveryCameraLive)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.chooseLayout(kLayout4x4, 16));
    const std::vector<ProbeWindow> cells = kit.cells();
    ASSERT_EQ(cells.size(), 16u);
    // The device tree lists the cameras by number (1, 2 ... 10, not 10 before 2), once all of
    // them have come from the recorder.
    const std::vector<wq::e2e::ProbeItem> channels = kit.waitForChannelItems(16);
    ASSERT_EQ(channels.size(), 16u);
    for (size_t i = 0; i < channels.size(); ++i)
        EXPECT_EQ(channels[i].text, "Camera " + std::to_string(i + 1));
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(kit.waitForLiveVideo(cells[i].rect)) << "cell " << i;
}

/** A recorder that raises three alarms, one every half second, from its start on. */
class e2eWithAlarms : public e2e {
protected:
    e2eWithAlarms() : e2e(wq::e2e::KitOptions{2, {"--alarms", "2:3"}, {}, {}}) {}

    /** The rows of the shown report control of the type, once `ready` holds for them. */
    std::vector<wq::e2e::ProbeItem> waitForRows(const std::string& type, const std::function<bool(const std::vector<wq::e2e::ProbeItem>&)>& ready)
    {
        std::vector<wq::e2e::ProbeItem> rows;
        kit.waitUntil("the rows of " + type, [&](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType(type);
            rows = list ? list->items : std::vector<wq::e2e::ProbeItem>();
            return list && ready(rows);
        });
        return rows;
    }
};

size_t RowsHolding(const std::vector<wq::e2e::ProbeItem>& rows, const std::string& text)
{
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.text.find(text) != std::string::npos; }));
}

TEST_F(e2eWithAlarms, TheRecordersAlarmsShowInTheAlarmListAndAreAcknowledged)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
    ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
    // The three alarms, active, each naming the recorder.
    std::vector<wq::e2e::ProbeItem> rows = waitForRows("CAlarmListReportControl", [](const auto& r) {
        return r.size() == 3 && RowsHolding(r, "ACTIVE") == 3 && RowsHolding(r, "Recorder simulator") == 3;
    });
    ASSERT_EQ(rows.size(), 3u);

    // The first one selected and acknowledged: the recorder is told, and it is no longer active.
    kit.click(rows[0].rect);
    ASSERT_TRUE(kit.waitUntil("the first alarm selected", [](const ProgramWindows& w) {
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        return list && !list->items.empty() && list->items[0].selected;
    }));
    const size_t from = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(1007));
    // Acknowledging asks for the operator's comment.
    ASSERT_TRUE(kit.waitForWindow("CWqdOneEditDialog"));
    EXPECT_TRUE(kit.waitForFocusIn("CWqdOneEditDialog")) << "the comment dialog opened without the keys";
    ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", 789));
    ASSERT_TRUE(kit.waitUntil("the comment edit focused", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == 789;
    }));
    kit.type("Seen on camera");
    ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kOkButton));
    ASSERT_TRUE(kit.waitForWindowGone("CWqdOneEditDialog"));
    ASSERT_TRUE(kit.waitForRequest("broker Update.Vantor.Alarm.AcknowledgeBatchOfAlarm", from));
    rows = waitForRows("CAlarmListReportControl", [](const auto& r) { return RowsHolding(r, "ACTIVE") == 2; });
    EXPECT_EQ(RowsHolding(rows, "ACTIVE"), 2u);
}

TEST_F(e2eWithAlarms, EventSearchFindsTheRecordersEvents)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_EVENTS));
    ASSERT_TRUE(kit.waitForWindow("CEventLogView"));
    // Searching needs a condition: the time range, today up to now.
    ASSERT_TRUE(kit.tickCheckBox(1302));
    const size_t from = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(1019));
    const std::string query = kit.waitForRequestMatching("searching the event log", [](const std::string& line) {
        return line.find("broker Query.Vantor") == 0 && line.find("Event") != std::string::npos;
    }, from);
    EXPECT_EQ(query, "broker Query.Vantor.Alarm.SearchEvents");
    // What the recorder logged, each row naming it.
    const std::vector<wq::e2e::ProbeItem> rows = waitForRows("CEventListReportControl", [](const auto& r) { return !r.empty(); });
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(RowsHolding(rows, "Recorder simulator"), rows.size());
}

/** A recorder that raises an alarm every second, and the program's alarm notices switched on
 *  by its setup (the display settings page that holds the switch keeps it hidden). */
class e2eAlarmEverySecond : public e2e {
protected:
    e2eAlarmEverySecond() : e2e(wq::e2e::KitOptions{2, {"--alarm-every", "1"}, {}, {"--alarm-notices", "on"}}) {}
};

TEST_F(e2eAlarmEverySecond, ARaisedAlarmPopsUpAndTheTitlePanelCountsIt)
{
    ASSERT_TRUE(kit.signIn());
    const std::optional<ProbeWindow> panel = kit.waitForWindow("CPelionInfo");
    ASSERT_TRUE(panel);
    // Each new alarm pops up a notice over the frame, which names the camera and the rule that
    // raised the alarm (the recorder's rules, one per camera event), and leaves the keys where
    // they are (the operator may be typing an alarm's comment).
    const std::optional<ProbeWindow> notice = kit.waitForWindow("CXTPPopupControl");
    ASSERT_TRUE(notice);
    // The bell with the count of active alarms under it, at the panel's left: the count goes up
    // with each alarm the recorder raises, so its picture changes. Looked at once an alarm has
    // come, so that the change is the count's and not the panel's first painting.
    const QRect counter(panel->rect.topLeft(), QSize(60, 75));
    const QImage before = kit.screenshot().copy(counter);
    EXPECT_TRUE(wq::test::PollFor([&] { return kit.screenshot().copy(counter) != before; }, wq::e2e::kWaitSeconds))
        << "the alarm count stays as it was";
    EXPECT_TRUE(kit.waitForFocusIn("CMainFrame"));
    std::string text;
    for (const wq::e2e::ProbeItem& item : notice->items)
        text += item.text + "\n";
    EXPECT_NE(text.find("ACTIVE - Camera "), std::string::npos) << text;
    EXPECT_TRUE(text.find(" - Motion Detection - ") != std::string::npos ||
                text.find(" - Video Loss - ") != std::string::npos || text.find(" - Door Sensor - ") != std::string::npos)
        << text;
    EXPECT_TRUE(kit.waitUntil("another notice shown", [&](const ProgramWindows& w) {
        return w.find([&](const ProbeWindow& p) { return p.visible && p.type == "CXTPPopupControl" && p.handle != notice->handle; });
    }));
    EXPECT_TRUE(kit.waitForFocusIn("CMainFrame")) << "a notice took the keys";
    const wq::e2e::FoundWindow focus = kit.windows().focused();
    EXPECT_TRUE(focus == nullptr || focus->type != "CXTPPopupControl") << "a notice took the keys";
}

TEST_F(e2e, ASnapshotOfALiveCellIsWrittenAndAManualRecordingAskedFor)
{
    namespace fs = std::filesystem;
    SignInToLiveCells();
    ASSERT_TRUE(kit.clickControl(kControlStripButton));
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    auto pictures = [&] {
        size_t count = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(kit.folder(), error), end; !error && it != end; it.increment(error))
            count += it->is_regular_file() && (it->path().extension() == ".jpg" || it->path().extension() == ".bmp") ? 1 : 0;
        return count;
    };
    // The strip's snapshot button: a picture file of the focused cell.
    const size_t before = pictures();
    ASSERT_TRUE(kit.clickControl(kSnapshot));
    EXPECT_TRUE(wq::test::PollFor([&] { return pictures() > before; }, wq::e2e::kWaitSeconds)) << "no picture written";
    // F10 on the focused cell: the recorder is asked to record its camera (for 30 seconds).
    kit.click(kit.cells()[0].rect);
    ASSERT_TRUE(kit.waitForFocusIn("CPatternWnd"));
    const size_t from = kit.recorderRequests().size();
    kit.key(keys::kF10);
    EXPECT_TRUE(kit.waitForRequest(kManualRecordRequest, from));
}

TEST_F(e2e, AMessageBoxHasTheKeysAndGivesThemBack)
{
    SignInToLiveCells();
    ASSERT_TRUE(kit.clickControl(kControlStripButton));
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    // Exporting with the time bar's nails where no recording lies: a message box says so; it
    // has the keys, Return closes it, and the keys are back in the frame.
    ASSERT_TRUE(kit.clickControl(kExport));
    const std::optional<ProbeWindow> box = kit.waitForWindow("MessageBox");
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("Clip not existed"), std::string::npos) << box->text;
    ASSERT_TRUE(kit.waitForFocusIn("MessageBox"));
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    EXPECT_TRUE(kit.waitForFocusIn("CMainFrame")) << "the keys did not go back to the frame";
}

TEST_F(e2e, AClipPutIntoTheSpoolerFromTheTreePlaysInThePlayer)
{
    SignInToLiveCells();
    const std::optional<ProbeWindow> item = ClipJobFromTheTree();
    ASSERT_TRUE(item);
    // A double click on the job plays its stretch of the recording in the stand-alone player.
    const std::vector<wq::e2e::XWindow> before = kit.desktop().topLevelWindows();
    kit.desktop().doubleClick(QPoint(item->rect.left() + 70, item->rect.top() + 5));
    std::optional<wq::e2e::XWindow> player;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows()) {
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; });
            if (!known && w.mapped && !w.overrideRedirect && w.geometry.width() > 300 && w.geometry.height() > 300)
                player = w;
        }
        return player.has_value();
    }, wq::e2e::kWaitSeconds)) << "no player window";
    EXPECT_TRUE(kit.waitForLiveVideo(player->geometry));
}

TEST_F(e2e, AClipSavedFromTheSpoolerIntoAFolderPlaysFromItsFileInThePlayer)
{
    namespace fs = std::filesystem;
    SignInToLiveCells();
    const std::optional<ProbeWindow> tile = ClipJobFromTheTree();
    ASSERT_TRUE(tile);
    // The job ticked (the spooler's "All"), the spooler's Download opens the save dialog: the
    // operator's folder typed into its folder field, Start exports the clip there (the job's
    // exporter runs only there).
    const fs::path folder = kit.folder() / "clips";
    fs::create_directories(folder);
    const std::optional<fs::path> saved = wq::e2e::SpoolerSteps(kit).saveInto(*tile, folder);
    ASSERT_TRUE(saved);
    const fs::path clip = *saved;
    const std::uintmax_t size = fs::file_size(clip);
    // The save dialog's Items list gives the job's size as written ("0.00 Bytes" it said), in
    // the spooler's units (1024 to the next).
    float amount = float(size);
    const char* unit = "Bytes";
    for (const char* next : {"KB", "MB", "GB"})
        if (amount > 1024) {
            amount /= 1024;
            unit = next;
        }
    const std::string written = QString::asprintf("%.2f %s", double(amount), unit).toStdString();
    std::string row;
    EXPECT_TRUE(kit.waitUntil("the clip's size in the Items list", [&](const ProgramWindows& w) {
        const ProbeWindow* saving = w.shownOfType(wq::e2e::SpoolerSteps::kSaveDialog);
        const ProbeWindow* items = saving ? w.control(*saving, wq::e2e::SpoolerSteps::kSaveItems) : nullptr;
        row = items && items->items.size() == 1 ? items->items[0].text : std::string();
        return row.find(written) != std::string::npos;
    })) << row << " (written " << written << ")";
    // The file plays in the stand-alone player: its window shows the camera's moving pictures.
    const std::vector<wq::e2e::XWindow> before = kit.desktop().topLevelWindows();
    ASSERT_TRUE(kit.startPlayerOn(clip));
    std::optional<wq::e2e::XWindow> player;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows()) {
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; });
            if (!known && w.mapped && !w.overrideRedirect && w.geometry.width() > 300 && w.geometry.height() > 300)
                player = w;
        }
        return player.has_value();
    }, wq::e2e::kWaitSeconds)) << "no player window";
    EXPECT_TRUE(kit.waitForLiveVideo(player->geometry));
}

TEST_F(e2e, AMapAddedInTheSystemTreeOpensInACell)
{
    SignInToLiveCells();
    // A map page of the operator's own: a plain page of one colour.
    const std::filesystem::path page = kit.folder() / "yard-map.html";
    std::ofstream(page) << "<html><body style='margin:0;background:#ff00ff'><div style='height:2000px'></div></body></html>";

    // The configuration mode's system tree: the map folder selected, Add opens the add-map
    // dialog with the keys in the name; Tab to the address, Return adds the map.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    // An item of a tree of the side pane (the settings view beside it shows a tree of the maps
    // too), or of any tree.
    const auto treeItem = [&](const std::string& text, bool sidePane = true) {
        std::optional<wq::e2e::ProbeItem> found;
        kit.waitUntil("\"" + text + "\" in a tree", [&](const ProgramWindows& w) {
            const ProbeWindow* pane = w.shownOfType("CTabContainer");
            for (const ProbeWindow* tree : w.findAll([&](const ProbeWindow& t) {
                     return t.visible && t.className == "SysTreeView32" && (!sidePane || (pane && w.isInside(t, *pane)));
                 }))
                for (const auto& item : tree->items)
                    if (item.text == text)
                        found = item;
            return found.has_value();
        });
        return found;
    };
    ASSERT_TRUE(kit.waitForWindow("CTreeCtrlDevice"));
    ASSERT_TRUE(kit.showTab("CTabContainer", "System"));
    ASSERT_TRUE(kit.waitForWindow("CTreeCtrlSystem"));
    const std::optional<wq::e2e::ProbeItem> maps = treeItem("Map");
    ASSERT_TRUE(maps);
    kit.click(maps->rect);
    ASSERT_TRUE(kit.clickControl(kTreeAdd));
    ASSERT_TRUE(kit.waitForWindow("CDlgAddMap"));
    ASSERT_TRUE(kit.waitUntil("the map name focused", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == kMapName;
    }));
    kit.type("Yard");
    kit.key(keys::kTab);
    ASSERT_TRUE(kit.waitUntil("the map address focused", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == kMapAddress;
    }));
    kit.type(page.string());
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone("CDlgAddMap"));
    // The map folder's settings beside the tree list the new map.
    ASSERT_TRUE(treeItem("Yard", false));
    // In a side tree the new map lies in the map folder: a click on the folder and Right open it.
    const auto openFolder = [&](const std::string& text) {
        const std::optional<wq::e2e::ProbeItem> folder = treeItem(text);
        if (!folder)
            return false;
        kit.click(folder->rect);
        if (!kit.waitForFocusIn("CTipTreeCtrl") || !kit.waitUntil("\"" + text + "\" selected", [&](const ProgramWindows& w) {
                const ProbeWindow* f = w.focused();
                return f && std::any_of(f->items.begin(), f->items.end(), [&](const auto& i) { return i.text == text && i.selected; });
            }))
            return false;
        kit.key(keys::kRight);
        return true;
    };

    // Back in the monitor mode, the map tab lists it; dragged onto an empty cell, the cell shows
    // the page.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.showTab("CTabContainer", "Map"));
    ASSERT_TRUE(kit.waitForWindow("CTreeCtrlMap"));
    ASSERT_TRUE(openFolder("Map"));
    const std::optional<wq::e2e::ProbeItem> map = treeItem("Yard");
    ASSERT_TRUE(map);
    const ProbeWindow target = kit.cells()[2];
    kit.drag(map->rect, target.rect);
    const QRect inner = target.rect.adjusted(target.rect.width() / 4, target.rect.height() / 4, -target.rect.width() / 4,
                                             -target.rect.height() / 4);
    EXPECT_TRUE(wq::test::PollFor([&] {
        const QImage shown = kit.screenshot().copy(inner);
        int magenta = 0;
        for (int y = 0; y < shown.height(); y += 8)
            for (int x = 0; x < shown.width(); x += 8) {
                const QRgb c = shown.pixel(x, y);
                magenta += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) > 200 ? 1 : 0;
            }
        return magenta > (shown.width() / 8) * (shown.height() / 8) / 2;
    }, wq::e2e::kWaitSeconds)) << "the cell does not show the map page";
}

TEST_F(e2e, OneCellThenTheAlarmModeAndBackThenSixteenKeepsTheCameras)
{
    // 1x1, the alarm mode and back, then 4x4: the cameras are still in the first two cells
    // (this closed every cell but the first).
    SignInToLiveCells();
    ASSERT_TRUE(kit.chooseLayout(kLayout1x1, 1));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
    ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    ASSERT_TRUE(kit.waitForCells(1));
    ASSERT_TRUE(kit.chooseLayout(kLayout4x4, 16));
    const std::vector<ProbeWindow> cells = kit.cells();
    EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
}

TEST_F(e2e, AnEmptyCellOffersItsMenu)
{
    // An empty cell's context menu offers to open a file or a stream in it, chosen by the keys
    // (it had none).
    SignInToLiveCells();
    const ProbeWindow empty = kit.cells()[3];
    kit.desktop().click(empty.rect.center(), 3);
    const std::optional<ProbeWindow> menu = kit.waitForWindow("MenuPopup");
    ASSERT_TRUE(menu);
    const ProgramWindows shown = kit.windows();
    const std::vector<const ProbeWindow*> items =
        shown.findAll([&](const ProbeWindow& w) { return w.type == "MenuItem" && w.parent == menu->handle; });
    EXPECT_FALSE(items.empty());
    kit.key(keys::kEscape);
    EXPECT_TRUE(kit.waitForWindowGone("MenuPopup"));
}

TEST_F(e2e, AClipMarkedOnTheTimeBarIsExportedFromTheControlStripToTheSpooler)
{
    SignInToLiveCells();
    // The right nail dragged on marks about a minute and a half from shortly before the
    // recordings begin.
    const std::optional<ProbeWindow> bar = ShowTheStripsTimeBar();
    ASSERT_TRUE(bar);
    kit.desktop().drag(Nails(*bar), Nails(*bar) + QPoint(300, 0));
    ExportFromTheStripIntoTheSpooler(wq::e2e::kWaitSeconds);
}

TEST_F(e2e, LiveCellsPlayOnAndTheWindowAnswersWhileAClipOverARangeWithoutRecordingsIsExported)
{
    // The range lies ahead of the live picture, where the recorder holds no recording: its
    // playback sends nothing, so each of the thumbnail fetch's reads waits out its bound (about
    // half a minute in all, on the spooler's worker). Meanwhile the cells play and the window
    // takes the keys; then the clip is queued, without a picture. The kit fails the test if the
    // window's thread stalled for more than two seconds.
    SignInToLiveCells();
    const std::optional<ProbeWindow> bar = ShowTheStripsTimeBar();
    ASSERT_TRUE(bar);
    // Dragged a little, the right nail goes along and the left stays near; then the two, taken
    // between them, are moved near the strip's end.
    const QPoint nails = Nails(*bar);
    kit.desktop().drag(nails, nails + QPoint(40, 0));
    kit.desktop().drag(nails + QPoint(25, 0), QPoint(bar->rect.right() - 35, nails.y()));
    const size_t requests = kit.recorderRequests().size();
    ExportFromTheStripIntoTheSpooler(120, [&] {
        // The recorder is asked to play the range back for the thumbnail (a playback request).
        EXPECT_TRUE(kit.waitForRequest("stream 5", requests));
        // The window goes on: the cells play, and Return on a cell maximises it and gives the
        // four back.
        const std::vector<ProbeWindow> cells = kit.cells();
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
        EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
        kit.click(cells[1].rect);
        ASSERT_TRUE(kit.waitForFocusIn("CPatternWnd"));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForCells(1));
        EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[0].rect));
        kit.key(keys::kReturn);
        ASSERT_TRUE(kit.waitForCells(4));
    });
}

} // namespace

namespace {

/** One of the suite's other programs on the test's desktop, beside the recorder. */
class e2eTool : public wq::e2e::KitTest {
protected:
    explicit e2eTool(const std::string& program) : KitTest(wq::e2e::KitOptions{2, {}, {}, {}, program}) {}
};

class e2eDaskel : public e2eTool {
protected:
    e2eDaskel() : e2eTool("Daskel") {}
};

TEST_F(e2eDaskel, TheAlarmPopUpModeShowsThePopUpOverTheScreen)
{
    // With "alarmpopup" the test-pattern program raises an alarm of its own now and then: its
    // pop-up takes the whole screen (it showed nothing).
    ASSERT_TRUE(kit.startTool({"alarmpopup"}));
    const QRect screen = kit.desktop().screen();
    EXPECT_TRUE(kit.waitUntil("the alarm pop-up over the screen", [&](const ProgramWindows& w) {
        // A window of its own, not the program's dialog (which may fill the screen as well).
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->type != "CDaskelDlg" && top->rect.width() >= screen.width() * 9 / 10 &&
                top->rect.height() >= screen.height() * 9 / 10)
                return true;
        return false;
    }));
}

class e2eFenwick : public e2eTool {
protected:
    e2eFenwick() : e2eTool("Fenwick") {}
};

TEST_F(e2eFenwick, TheRecordingFileNamedOnTheCommandLineOpens)
{
    // A recording file of the recorder's, named on the command line, opens in a window of its
    // own with its groups of pictures listed (the file was ignored).
    const std::vector<std::filesystem::path> files = kit.recordings();
    ASSERT_FALSE(files.empty()) << "the recorder wrote no recording";
    const std::filesystem::path file = files.front();
    ASSERT_TRUE(kit.startTool({file.string()}));
    const std::string name = file.filename().string();
    EXPECT_TRUE(kit.waitUntil("a window of " + name + " listing its pictures", [&](const ProgramWindows& w) {
        const bool titled = w.find([&](const ProbeWindow& c) { return c.visible && c.text.find(name) != std::string::npos; });
        const bool listed = w.find([](const ProbeWindow& c) { return c.visible && c.className == "SysTreeView32" && !c.items.empty(); });
        return titled && listed;
    }));
    // Its view is laid out in dialog units of the font its labels are drawn with: each label
    // shows whole ("Quick Find" came out as "Quick Finc").
    const ProgramWindows now = kit.windows();
    const ProbeWindow* quickFind = now.find([](const ProbeWindow& c) { return c.visible && c.text == "Quick Find"; });
    ASSERT_TRUE(quickFind) << now.describe();
    EXPECT_EQ(quickFind->labelCut, 0);
    for (const ProbeWindow* label : now.findAll([](const ProbeWindow& c) { return c.visible && c.labelCut >= 0; }))
        EXPECT_EQ(label->labelCut, 0) << label->text << " is cut";
}

class e2eLumoPlayer : public e2eTool {
protected:
    e2eLumoPlayer() : e2eTool("LumoPlayer") {}
};

TEST_F(e2eLumoPlayer, AClipFilePlaysWithTheWholeControlBarAndTheSnapshotKeyWritesAPicture)
{
    namespace fs = std::filesystem;
    // A recording of the recorder's, named on the command line, plays in the player's window.
    const std::vector<fs::path> files = kit.recordings();
    ASSERT_FALSE(files.empty()) << "the recorder wrote no recording";
    ASSERT_TRUE(kit.startTool({"file:" + files.front().string()}));
    const std::optional<ProbeWindow> player = kit.waitForWindow("CKestrelDlg");
    ASSERT_TRUE(player);
    const std::optional<ProbeWindow> viewer = kit.waitForWindow("CViewerWnd");
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(kit.waitForLiveVideo(viewer->rect));

    // At its default size the control bar shows whole: every button inside the window (it was
    // cut off at the right).
    const ProgramWindows shown = kit.windows();
    const ProbeWindow* bar = shown.shownOfType("CVideoControlPanel");
    ASSERT_TRUE(bar);
    const ProbeWindow* window = shown.shownOfType("CKestrelDlg");
    ASSERT_TRUE(window);
    size_t buttons = 0;
    for (const ProbeWindow* button : shown.findAll([&](const ProbeWindow& b) { return b.visible && b.parent == bar->handle; })) {
        ++buttons;
        EXPECT_TRUE(window->rect.contains(button->rect)) << "a button of the bar at " << button->rect.x() << "," << button->rect.y()
                                                         << " lies outside the window";
    }
    EXPECT_GT(buttons, 0u);

    // The snapshot key on the picture writes it into the snapshot folder.
    const fs::path folder = kit.homeFolder() / "snapshot";
    const auto pictures = [&] {
        size_t count = 0;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            count += it->path().extension() == ".jpg" ? 1 : 0;
        return count;
    };
    kit.click(viewer->rect);
    ASSERT_TRUE(kit.waitForFocusIn("CKestrelDlg"));
    kit.key('e');
    EXPECT_TRUE(wq::test::PollFor([&] { return pictures() > 0; }, wq::e2e::kWaitSeconds)) << "no picture in " << folder;
}

} // namespace

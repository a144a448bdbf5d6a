// The README's first steps, walked as written, on a recorder and a program prepared as `make run`
// prepares them: the cameras of `make run` (one of each model family, named by its model) that
// the recorder records, an alarm every 30 seconds from its rules,
// the account stored for the automatic sign-in and the sample map offered to the map tree.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/MakeRunCameras.h"

#include "Pelion/app/windows/Resource.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace first_steps {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::MakeRunModels;
using wq::e2e::MakeRunName;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kOkButton = 1;
constexpr int kControlStripButton = 20043;
constexpr int kOneMinuteAgo = 50201;
constexpr int kToLive = 50211;
constexpr int kAckButton = 1007;
constexpr int kCommentEdit = 789;
constexpr int kEventTimeRange = 1302;
constexpr int kEventSearch = 1019;
constexpr int kLayout2x2 = 1;
constexpr int kLayout4x4 = 3;

/** A kit prepared as `make run` prepares the recorder and the program, with more options. */
class e2eAsMakeRun : public wq::e2e::KitTest {
protected:
    explicit e2eAsMakeRun(wq::e2e::KitOptions options) : KitTest([&] {
        options.asMakeRun = true;
        return options;
    }()) {}
};

class e2eFirstSteps : public e2eAsMakeRun {
protected:
    e2eFirstSteps() : e2eAsMakeRun(Options()) {}
    static wq::e2e::KitOptions Options()
    {
        wq::e2e::KitOptions options;
        options.cameras = 0;
        options.simulatorArguments = wq::e2e::MakeRunCameraArguments(MakeRunModels());
        options.simulatorArguments.push_back("--alarm-every");
        options.simulatorArguments.push_back("30");
        return options;
    }
    /** The rows of the shown report control of the type, once `ready` holds for them. */
    std::vector<ProbeItem> waitForRows(const std::string& type, const std::function<bool(const std::vector<ProbeItem>&)>& ready)
    {
        std::vector<ProbeItem> rows;
        kit.waitUntil("the rows of " + type, [&](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType(type);
            rows = list ? list->items : std::vector<ProbeItem>();
            return list && ready(rows);
        });
        return rows;
    }
    /** The item of that text in a shown tree of the side pane. */
    std::optional<ProbeItem> sideTreeItem(const std::string& text)
    {
        std::optional<ProbeItem> found;
        kit.waitUntil("\"" + text + "\" in a side tree", [&](const ProgramWindows& w) {
            const ProbeWindow* pane = w.shownOfType("CTabContainer");
            for (const ProbeWindow* tree : w.findAll([&](const ProbeWindow& t) {
                     return t.visible && t.className == "SysTreeView32" && pane && w.isInside(t, *pane);
                 }))
                for (const ProbeItem& item : tree->items)
                    if (item.text == text)
                        found = item;
            return found.has_value();
        });
        return found;
    }
    bool switchToMonitor()
    {
        return kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY, "CPatternWnd");
    }
    /** How far the recorder's own segments of camera 1 ("ch1-<begin>.ava") reach past the first. */
    long recordedSeconds()
    {
        long first = 0, last = 0;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(kit.folder() / "tmp", error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("ch1-", 0) != 0 || it->path().extension() != ".ava")
                continue;
            const long begin = std::atol(name.c_str() + 4);
            first = first == 0 ? begin : std::min(first, begin);
            last = std::max(last, begin);
        }
        return last - first;
    }
};

TEST_F(e2eFirstSteps, TheReadmesFirstStepsWorkAsWritten)
{
    ASSERT_GE(MakeRunModels().size(), 16u) << "the cameras of the run script's MODELS list";
    // 1. The log-on dialog lists the recorder, ticked, and signs in by itself.
    ASSERT_TRUE(kit.waitUntil("the recorder listed and ticked", [&](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("CDlgLogon");
        const ProbeWindow* list = dialog ? w.control(*dialog, pelion::res::IDC_LOGON_LIST) : nullptr;
        return list && list->items.size() == 1 && list->items[0].check == 1 &&
               list->items[0].text.find(kit.recorderAddress()) != std::string::npos;
    }));
    ASSERT_TRUE(kit.waitForWindowGone("CDlgLogon")) << "the countdown did not sign in";

    // 2. The first sixteen cameras live in a 4x4 layout; another layout keeps them (the player,
    //    which a double click on a camera opens, comes last: its window would cover the cells).
    ASSERT_TRUE(kit.waitForCells(16));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[0].rect));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[15].rect));
    ASSERT_TRUE(kit.chooseLayout(kLayout2x2, 4));
    EXPECT_TRUE(kit.waitForLiveVideo(kit.cells()[3].rect));
    ASSERT_TRUE(kit.chooseLayout(kLayout4x4, 16));
    // 3. A cell's control strip: a minute back plays forward from a minute ago, which the
    //    recorder recorded after it started (its made-up recordings end there); then live again.
    const std::optional<ProbeWindow> cell = kit.cells()[0];
    ASSERT_TRUE(cell);
    kit.click(cell->rect);
    ASSERT_TRUE(kit.waitForFocusIn("CPatternWnd"));
    kit.key(keys::kSpace);
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    // Once the recorder has recorded a minute: its second segment of camera 1, a minute after
    // the first, has begun.
    ASSERT_TRUE(wq::test::PollFor([&] { return recordedSeconds() >= 60; }, 150)) << "the recorder records nothing";
    const size_t from = kit.recorderRequests().size();
    const std::time_t asked = std::time(nullptr);
    ASSERT_TRUE(kit.clickControl(kOneMinuteAgo));
    const std::string playback = kit.waitForRequestMatching("a playback from a minute ago", [](const std::string& line) {
        return line.rfind("stream 5 from ", 0) == 0;
    }, from);
    long seek = 0;
    char direction = '?';
    ASSERT_EQ(std::sscanf(playback.c_str(), "stream 5 from %ld %c", &seek, &direction), 2) << playback;
    EXPECT_EQ(direction, 'F') << playback;
    EXPECT_NEAR(static_cast<double>(seek), static_cast<double>(asked - 60), 5.0) << playback;
    EXPECT_TRUE(kit.waitForLiveVideo(cell->rect)) << "the minute back does not play";
    ASSERT_TRUE(kit.clickControl(kToLive));
    EXPECT_TRUE(kit.waitForLiveVideo(cell->rect));

    // 4. The alarms' notices name the camera and the rule; in the alarm mode one is
    //    acknowledged with a comment, and the event log says who acknowledged it.
    const std::optional<ProbeWindow> notice = kit.waitForWindow("CXTPPopupControl", 45 * wq::e2e::kSlowBuild);
    ASSERT_TRUE(notice) << "no alarm notice";
    std::string noticeText;
    for (const ProbeItem& item : notice->items)
        noticeText += item.text + "\n";
    const std::vector<std::string> models = MakeRunModels();
    EXPECT_TRUE(std::any_of(models.begin(), models.end(), [&](const std::string& model) {
        return noticeText.find(" - " + MakeRunName(model) + " - ") != std::string::npos;
    })) << noticeText;
    EXPECT_TRUE(noticeText.find("Motion Detection") != std::string::npos ||
                noticeText.find("Video Loss") != std::string::npos || noticeText.find("Door Sensor") != std::string::npos)
        << noticeText;
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
    ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
    std::vector<ProbeItem> rows = waitForRows("CAlarmListReportControl", [](const auto& r) { return !r.empty(); });
    ASSERT_FALSE(rows.empty());
    kit.click(rows[0].rect);
    ASSERT_TRUE(kit.waitUntil("an alarm selected", [](const ProgramWindows& w) {
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        return list && std::any_of(list->items.begin(), list->items.end(), [](const auto& i) { return i.selected; });
    }));
    size_t sent = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kAckButton));
    ASSERT_TRUE(kit.waitForWindow("CWqdOneEditDialog"));
    ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kCommentEdit));
    ASSERT_TRUE(kit.waitUntil("the comment edit focused", [](const ProgramWindows& w) {
        const ProbeWindow* f = w.focused();
        return f && f->id == kCommentEdit;
    }));
    kit.type("Checked on the camera");
    ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kOkButton));
    ASSERT_TRUE(kit.waitForWindowGone("CWqdOneEditDialog"));
    ASSERT_TRUE(kit.waitForRequest("broker Update.Vantor.Alarm.AcknowledgeBatchOfAlarm", sent));
    ASSERT_TRUE(kit.waitForFocusIn("CMainFrame")) << "the keys did not come back to the frame";
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_EVENTS, "CEventLogView"));
    ASSERT_TRUE(kit.tickCheckBox(kEventTimeRange));
    sent = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kEventSearch));
    ASSERT_TRUE(kit.waitForRequest("broker Query.Vantor.Alarm.SearchEvents", sent));
    rows = waitForRows("CEventListReportControl", [](const auto& r) {
        return std::any_of(r.begin(), r.end(), [](const auto& row) { return row.text.find("User: admin") != std::string::npos; });
    });
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r.text.find("User: admin") != std::string::npos; }))
        << "no event names the operator who acknowledged";
    // The search's waiting dialog says what came back; Close ends it.
    ASSERT_TRUE(kit.waitForWindow("CDlgQueryWaiting"));
    ASSERT_TRUE(kit.clickControlIn("CDlgQueryWaiting", kOkButton));
    ASSERT_TRUE(kit.waitForWindowGone("CDlgQueryWaiting"));
    ASSERT_TRUE(switchToMonitor());

    // 5. The Map tab lists the sample map in its Map folder: dragged onto a cell, the cell shows
    //    the floor plan (its pale ground) with the cameras on it (blue, or red and grey by their state).
    ASSERT_TRUE(kit.showTab("CTabContainer", "Map"));
    ASSERT_TRUE(kit.waitForWindow("CTreeCtrlMap"));
    ASSERT_TRUE(kit.openTreeItem("Map"));
    const std::optional<ProbeItem> map = sideTreeItem("Sample floor plan");
    ASSERT_TRUE(map);
    const std::optional<ProbeWindow> target = kit.cells()[5];
    ASSERT_TRUE(target);
    kit.drag(map->rect, target->rect);
    ASSERT_TRUE(kit.waitForSampleMap(target->rect)) << "the cell does not show the floor plan with its cameras";
    // The web engine draws the map without making the frame an OpenGL surface: one would put a
    // GL buffer swap, slow on a software GL driver, into every later repaint of the frame.
    const ProgramWindows withMap = kit.windows();
    const std::vector<const ProbeWindow*> shownWithMap = withMap.shownTopLevel();
    ASSERT_FALSE(shownWithMap.empty());
    for (const ProbeWindow* top : shownWithMap)
        EXPECT_EQ(top->surface, "raster") << "the " << top->type << " window reaches the screen as \"" << top->surface
                                          << "\" once the map shows";

    // 6. The configuration mode: a double click on the recorder opens its settings.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    const std::optional<ProbeItem> recorder = kit.settledItem("Recorder simulator (" + kit.recorderAddress() + ")");
    ASSERT_TRUE(recorder);
    kit.doubleClick(recorder->rect);
    ASSERT_TRUE(kit.waitForWindow("CProPageContainerDialog"));
    ASSERT_TRUE(kit.waitForFocusIn("CProPageContainerDialog"));
    kit.key(keys::kEscape);
    ASSERT_TRUE(kit.waitForWindowGone("CProPageContainerDialog"));
    ASSERT_TRUE(kit.waitForFocusIn("CMainFrame")) << "the keys did not come back to the frame";

    // 2, last. Back in the monitor mode, a double click on a camera of the Device tree plays it
    // in the player.
    ASSERT_TRUE(switchToMonitor());
    ASSERT_TRUE(kit.showTab("CTabContainer", "Device"));
    const std::optional<ProbeItem> channel = kit.settledItem(MakeRunName(MakeRunModels().front()));
    ASSERT_TRUE(channel);
    const std::vector<wq::e2e::XWindow> before = kit.desktop().topLevelWindows();
    kit.doubleClickChannel(*channel);
    std::optional<wq::e2e::XWindow> player;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows())
            if (w.mapped && !w.overrideRedirect && w.geometry.width() > 300 &&
                std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; }))
                player = w;
        return player.has_value();
    }, wq::e2e::kWaitSeconds)) << "no player window";
    EXPECT_TRUE(kit.waitForLiveVideo(player->geometry));

    // Nothing the program asked met a request the recorder does not know.
    std::ifstream log(kit.folder() / "recorder-sim.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("unknown message"), std::string::npos) << text.str();
}

/** Daskel on a recorder and settings prepared as `make run` prepares them. */
class e2eDaskelLive : public e2eAsMakeRun {
protected:
    e2eDaskelLive() : e2eAsMakeRun([] {
        wq::e2e::KitOptions options;
        options.program = "Daskel";
        return options;
    }()) {}
};

TEST_F(e2eDaskelLive, TheAlarmPopUpShowsTheRecordersLiveVideoSignedInWithTheStoredAccount)
{
    // The recorder named on the command line, the account the setup stored for the automatic
    // sign-in: the pop-up's viewers play the recorder's cameras live.
    ASSERT_TRUE(kit.startTool({"alarmpopup", "recorder:" + kit.recorderAddress() + ":" + std::to_string(kit.streamPort())}));
    std::optional<ProbeWindow> viewer;
    ASSERT_TRUE(kit.waitUntil("the pop-up's viewers", [&](const ProgramWindows& w) {
        const ProbeWindow* popup = nullptr;
        for (const ProbeWindow* top : w.shownTopLevel())
            if (top->type != "CDaskelDlg" && top->rect.width() >= kit.desktop().screen().width() * 9 / 10)
                popup = top;
        const ProbeWindow* first = popup ? w.find([&](const ProbeWindow& v) {
            return v.visible && v.type == "CViewerWnd" && w.isInside(v, *popup) && v.rect.width() > 100;
        }) : nullptr;
        if (first)
            viewer = *first;
        return first != nullptr;
    }));
    EXPECT_TRUE(kit.waitForLiveVideo(viewer->rect)) << "the pop-up shows no live video";
    // Its caption says nothing is wrong.
    EXPECT_TRUE(kit.waitForTitle("Daskel"));
    const ProgramWindows shown = kit.windows(); //< the windows the pointers below point into
    for (const ProbeWindow* top : shown.shownTopLevel())
        EXPECT_EQ(top->text.find("no live video"), std::string::npos) << top->text;
}

} // namespace
} // namespace first_steps

// The operator's motion setup of two more vendors through the real program: the configuration
// mode, a double click on the camera opens the camera settings dialog, its motion tab shows the
// camera's live picture, cells of a grid camera are clicked on (and a window of a window camera is
// added and dragged), Apply sends them to the recorder, the recorder holds the grid's encoded text
// (the window's rectangle), and opening the camera again shows what the recorder holds.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

const std::string kMotionBDialog = "CDlgCameraModifySetting";
constexpr int kMotionBApply = 1020;
constexpr int kMotionBPreview = 2058;
// The Samsung page's enable box; the Halden page's New button and window list.
constexpr int kMotionBGridEnable = 1281;
constexpr int kMotionBNew = 1028;
constexpr int kMotionBWindows = 1628;

/** A folder of its own for the recorder's motion log. */
std::filesystem::path MotionBLogFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("wq-e2e-motion-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

wq::e2e::KitOptions MotionBKitOptions()
{
    wq::e2e::KitOptions options;
    options.cameras = 0;
    options.simulatorArguments = {"--camera",  "1:0=Samsung:SNB-5004", "--camera", "2:0=Halden:HD-100",
                                  "--motion-log", MotionBLogFolder().string()};
    return options;
}

class e2eMotionVendors : public wq::e2e::KitTest {
protected:
    e2eMotionVendors() : KitTest(MotionBKitOptions()) {}
    void SetUp() override
    {
        for (const auto& file : std::filesystem::directory_iterator(MotionBLogFolder()))
            std::filesystem::remove(file.path());
        KitTest::SetUp();
    }

    /** The camera of that name in the configuration mode's tree, double clicked: the camera
     *  settings dialog with its motion tab (the one showing `marker`) in front. */
    void OpenMotionTab(const std::string& cameraName, int marker)
    {
        ASSERT_TRUE(kit.waitForConfigurationTree()); // the monitor's tree gone first
        std::optional<wq::e2e::ProbeItem> recorder;
        ASSERT_TRUE(kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items)
                    if (item.text.find("Recorder simulator (") == 0)
                        recorder = item;
            return recorder.has_value();
        }));
        std::optional<wq::e2e::ProbeItem> camera;
        const auto cameraListed = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items)
                    if (item.text.find(cameraName) != std::string::npos)
                        camera = item;
            return camera.has_value();
        };
        // Opened once, as an operator does (clicks again and again in a row would make double
        // clicks that close it again).
        if (!cameraListed(kit.windows())) {
            ASSERT_TRUE(kit.openTreeItem(recorder->text));
        }
        ASSERT_TRUE(kit.waitUntil("the camera in the configuration tree", cameraListed));
        // On a loaded machine a double click may arrive as two clicks: it is given again until
        // the dialog opens.
        ASSERT_TRUE(camera = kit.settledItem(camera->text));
        ASSERT_TRUE(kit.clickUntil("the settings of " + camera->text, camera->rect,
                                   [&](const ProgramWindows& w) { return Kit::showsTreeItem(w, camera->text, camera->rect); },
                                   [](const ProgramWindows& w) { return w.shownOfType(kMotionBDialog) != nullptr; }, true));
        // The motion tab picked by its title, as the operator picks it.
        ASSERT_TRUE(wq::e2e::CameraDialogSteps(kit, "").showTab("Motion Setup"));
        ASSERT_TRUE(kit.waitForControl(marker, wq::e2e::kWaitSeconds, kMotionBDialog)) << "the motion tab";
    }
    /** The live picture of the motion tab: a 4:3 picture in the middle of the preview (moving
     *  live video awaited when `live`). */
    QRect Picture(bool live = true)
    {
        const std::optional<ProbeWindow> preview =
            kit.waitForControl(kMotionBPreview, wq::e2e::kWaitSeconds, kMotionBDialog);
        if (!preview)
            return QRect();
        if (live) {
            EXPECT_TRUE(kit.waitForLiveVideo(preview->rect)) << "the camera's live picture on the motion tab";
        }
        const QRect area = preview->rect;
        const int height = area.width() * 3 / 4;
        return QRect(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    }
    void CloseCameraDialog()
    {
        kit.key(keys::kEscape);
        ASSERT_TRUE(kit.waitUntil("the camera settings dialog closed", [&](const ProgramWindows& w) {
            if (w.shownOfType(kMotionBDialog) == nullptr)
                return true;
            kit.key(keys::kReturn);
            return false;
        }));
    }
    /** Apply, and the motion settings the recorder holds after the update it receives. */
    std::string ApplyAndReadRecorder(const std::string& camera, const std::string& update)
    {
        const std::filesystem::path file = MotionBLogFolder() / (camera + ".xml");
        std::filesystem::remove(file);
        const size_t before = kit.recorderRequests().size();
        EXPECT_TRUE(kit.clickControlIn(kMotionBDialog, kMotionBApply));
        EXPECT_TRUE(kit.waitForRequest("broker " + update, before)) << "the motion settings sent";
        std::string held;
        wq::test::PollFor([&] {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            held = text.str();
            return !held.empty();
        }, wq::e2e::kWaitSeconds);
        return held;
    }
    static std::string Attribute(const std::string& xml, const std::string& name)
    {
        std::smatch found;
        return std::regex_search(xml, found, std::regex(name + "='([^']*)'")) ? found[1].str() : std::string();
    }
    std::vector<std::string> WindowNames()
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* frame = w.shownOfType(kMotionBDialog);
        const ProbeWindow* list = frame ? w.find([&](const ProbeWindow& c) {
            return c.id == kMotionBWindows && c.visible && w.isInside(c, *frame);
        }) : nullptr;
        std::vector<std::string> names;
        if (list != nullptr)
            for (const auto& item : list->items)
                names.push_back(item.text);
        return names;
    }
};

TEST_F(e2eMotionVendors, GridCellsClickedOnAreAppliedHeldByTheRecorderAsItsHexGridAndShownWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));

    // The Samsung camera: 12 x 8 cells; the first two of the top row clicked on.
    OpenMotionTab("Camera 1", kMotionBGridEnable);
    if (HasFatalFailure())
        return;
    QRect picture = Picture();
    ASSERT_FALSE(picture.isEmpty());
    const auto cell = [&](int column) {
        return QPoint(picture.left() + picture.width() * (2 * column + 1) / 24, picture.top() + picture.height() / 16);
    };
    kit.desktop().click(cell(0));
    kit.desktop().click(cell(1));
    std::string held = ApplyAndReadRecorder("1-0", "Update.Vantor.Camera-Samsung.Motion");
    EXPECT_EQ(Attribute(held, "motion_block"), "C000000000F00F0000000000") << held;
    CloseCameraDialog();
    if (HasFatalFailure())
        return;
    // Opened again, the page shows the recorder's grid: a right click takes the first cell off,
    // and what is sent is that grid less the cell.
    OpenMotionTab("Camera 1", kMotionBGridEnable);
    if (HasFatalFailure())
        return;
    // The preview of the dialog before is gone with its window: the new one shows live video.
    picture = Picture();
    kit.desktop().click(cell(0), 3);
    held = ApplyAndReadRecorder("1-0", "Update.Vantor.Camera-Samsung.Motion");
    EXPECT_EQ(Attribute(held, "motion_block"), "4000000000F00F0000000000") << held;
    CloseCameraDialog();
}

TEST_F(e2eMotionVendors, ANewWindowInTheFirstFreeSlotIsAppliedHeldByTheRecorderAndListedWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));

    // The Halden camera: a new window in its first free slot, dragged right and down.
    OpenMotionTab("Camera 2", kMotionBNew);
    if (HasFatalFailure())
        return;
    const QRect picture = Picture();
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(WindowNames(), std::vector<std::string>{"Door"});
    ASSERT_TRUE(kit.clickControlIn(kMotionBDialog, kMotionBNew));
    ASSERT_TRUE(kit.waitUntil("the new window listed", [&](const ProgramWindows&) {
        return WindowNames() == std::vector<std::string>{"Door", "window1"};
    }));
    // The new window spans 20 to 60 of the camera's 320 x 240: grabbed by its title band.
    const QPoint band(picture.left() + picture.width() * 40 / 320, picture.top() + picture.height() * 20 / 240 + 6);
    kit.desktop().drag(band, band + QPoint(picture.width() / 4, picture.height() / 4));
    const std::string held = ApplyAndReadRecorder("2-0", "Update.Vantor.Camera-Halden.Motion");
    const std::regex groupOne("<wq:motion_group[^>]*id='1'[^>]*>");
    std::smatch group;
    ASSERT_TRUE(std::regex_search(held, group, groupOne)) << held;
    EXPECT_EQ(Attribute(group.str(), "enabled"), "Y");
    EXPECT_EQ(Attribute(group.str(), "Name"), "window1");
    EXPECT_GT(std::atoi(Attribute(group.str(), "Left").c_str()), 60) << "moved right: " << group.str();
    CloseCameraDialog();
    if (HasFatalFailure())
        return;
    OpenMotionTab("Camera 2", kMotionBNew);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(kit.waitUntil("the recorder's windows listed", [&](const ProgramWindows&) {
        return WindowNames() == std::vector<std::string>{"Door", "window1"};
    }));
    CloseCameraDialog();
}

} // namespace

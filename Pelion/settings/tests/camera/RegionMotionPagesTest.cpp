// The three-window motion pages (Zavio, ActiVS, Vivotek) on their templates: the windows each
// camera's regions give, a region switched by its box, a window dragged in the preview, the checks
// of the values, and what a save writes and keeps.

#include "Pelion/settings/camera/CPageRegionMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"

#include <tuple>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Both helpers imitate what a user does: Drag changes the shared window list as the preview would,
// and Click goes through the page's command handling.
class RegionMotionPagesTest : public MotionPagesTest {
protected:
    /** The preview's drag: the window shifted right by `dx` of its frame. */
    template <class Page>
    static void Drag(Page& page, size_t index, int32_t dx)
    {
        // `dx` counts in the window's current frame, which changes when a preview rescales it.
        // Both edges move alike, so the width stays, and nothing is clipped here. `moved` marks
        // the window as dragged: a rescaled window without it is saved as stored.
        std::scoped_lock guard(page.Windows().lock);
        wq::MotionWindow& window = page.Windows().windows.at(index);
        window.left += dx;
        window.right += dx;
        window.moved = true;
    }
    static void Click(CWnd& page, int id)
    {
        CWnd* box = page.GetDlgItem(id);
        // BM_SETCHECK changes the box but sends no BN_CLICKED, so the command follows by hand. The
        // state must be set first, because a handler that reads the box has to find the new one.
        box->SendMessage(BM_SETCHECK, box->SendMessage(BM_GETCHECK) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
};

TEST_F(RegionMotionPagesTest, AZavioWindowIsKeptInTheCamerasExtentAndOnlyADraggedOneIsRewritten)
{
    auto& page = Make<CPageZavioMotion>(IDD_ZAVIO_MOTION);
    wq::CEleChannelZavio camera(nullptr);
    camera.vmodel = u"Zavio:F531E";
    // The ids count from 0, so "1" is the page's Window 2, and "3" lies past the last of three.
    // The small "y" checks that the switch is read in either case.
    for (const auto& [id, enabled, left] : {std::tuple{u"0", u"Y", u"100"}, std::tuple{u"1", u"y", u"200"},
                                            std::tuple{u"3", u"Y", u"300"}}) {
        wq::CEleChannelZavio_motion_group group;
        group.window_id = id;
        group.enabled = enabled;
        group.left = left;
        group.top = u"10";
        group.right = u"400";
        group.bottom = u"300";
        group.sensitivity = u"7";
        group.threshold = u"3";
        camera.motionSetting.groups.push_back(group);
    }
    GiveProfile(camera, u"wq:motion", {{u"threshold", u"0~10"}, {u"sensitivity", u"0~10"}, {u"left", u"0~639"},
                                       {u"top", u"0~479"}});
    page.LoadFromChannel(&camera);
    // The profile gives the highest coordinate, not the size: 0~639 is 640 wide.
    EXPECT_EQ(page.Extent().width, 640);
    const std::vector<wq::MotionWindow> windows = page.WindowsNow();
    ASSERT_EQ(windows.size(), 2u) << "window 3 is none of the camera's three";
    EXPECT_EQ(windows[1].name, u"Window 2");
    EXPECT_EQ(windows[1].frameWidth, 640);
    EXPECT_EQ(page.SliderPosition(IDC_ZAVIO_SENSITIVITY[0]), 7);
    EXPECT_FALSE(page.ItemEnabled(IDC_ZAVIO_ENABLE[2])) << "no third window on this camera";

    // Window 2 switched off: its sliders and its window on the preview follow.
    Click(page, IDC_ZAVIO_ENABLE[1]);
    EXPECT_FALSE(page.ItemEnabled(IDC_ZAVIO_THRESHOLD[1]));
    EXPECT_FALSE(page.WindowsNow()[1].enabled);
    EXPECT_TRUE(page.IsModified());
    // Clearing the flag does not undo the switch, so CheckEdits still finds the page different
    // from the copy it loaded and raises the flag again.
    page.ClearModified();
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified()) << "a switched window is an edit";

    // The first window dragged after the preview rescaled it to 704 x 576.
    {
        // This is the preview's rescaling, without `moved`: the first window's left goes from 100
        // to 110 and the second's from 200 to 220. The inner block releases the lock before Drag
        // takes it.
        std::scoped_lock guard(page.Windows().lock);
        for (wq::MotionWindow& window : page.Windows().windows) {
            window.left = MulDiv(window.left, 704, 640);
            window.right = MulDiv(window.right, 704, 640);
            window.top = MulDiv(window.top, 576, 480);
            window.bottom = MulDiv(window.bottom, 576, 480);
            window.frameWidth = 704;
            window.frameHeight = 576;
        }
    }
    // The shift of 242 puts the left edge at 352 of 704, the middle of the picture, which is saved
    // as 320 of the camera's 640.
    Drag(page, 0, 352 - 110);
    page.SaveToChannel(&camera);
    EXPECT_EQ(camera.modified_sections, 0x10u);
    EXPECT_EQ(camera.motionSetting.groups[0].left, u"320");
    EXPECT_EQ(camera.motionSetting.groups[1].left, u"200") << "not dragged: as stored";
    EXPECT_EQ(camera.motionSetting.groups[1].enabled, u"N");
    EXPECT_EQ(camera.motionSetting.groups[2].left, u"300") << "not the page's";
    page.ClearModified();
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified()) << "what was saved is the new copy";
    Drag(page, 0, 5);
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified()) << "a drag after Apply is seen";

    // A camera without a ready profile: the built-in extent, not the one before.
    wq::CEleChannelZavio bare(nullptr);
    bare.vmodel = u"Zavio:F531E";
    page.LoadFromChannel(&bare);
    EXPECT_EQ(page.Extent().width, 10000);
    EXPECT_TRUE(page.WindowsNow().empty());
}

// The sizes test both sides of the display minimum: 300 is below 1000 and 4000 above it. The
// threshold of 150 is too high wherever it is checked.
wq::CEleChannelActi_motion_group ActiRegion(const char16_t* id, const char16_t* enabled)
{
    wq::CEleChannelActi_motion_group group;
    group.id = id;
    group.enabled = enabled;
    group.xpos = u"2000";
    group.ypos = u"1000";
    group.width = u"300";
    group.height = u"4000";
    group.sensitivity = u"50";
    group.threshold = u"150";
    return group;
}

TEST_F(RegionMotionPagesTest, AnActiVSRegionIsCheckedOnlyWhereTheUserCanEditAndNeverEnlargedUntouched)
{
    auto& page = Make<CPageActiVSMotion>(IDD_ACTIVS_MOTION);
    wq::CEleChannelActi camera(nullptr);
    camera.vmodel = u"ACTi:ACM-4200";
    camera.video.video_codecs = u"h264";
    camera.motion.groups = {ActiRegion(u"1", u"Y"), ActiRegion(u"2", u"N"), ActiRegion(u"3", u"Y")};
    page.LoadFromChannel(&camera);
    const std::vector<wq::MotionWindow> windows = page.WindowsNow();
    ASSERT_EQ(windows.size(), 3u);
    // The page's frame is a tenth of the camera's units: 2000 becomes 200, and the width of 300,
    // raised to 1000, becomes 100, so the right edge is 300 and not 230.
    EXPECT_EQ(std::tie(windows[0].left, windows[0].right), std::tuple(200, 300)) << "shown at least 1000 wide";
    EXPECT_EQ(windows[2].name, u"Window 3");
    EXPECT_FALSE(windows[1].enabled);
    EXPECT_FALSE(page.ItemEnabled(IDC_REGION_FIRST[1])) << "region 2 is off";
    EXPECT_TRUE(page.ItemEnabled(IDC_REGION_ENABLE[1]));
    EXPECT_FALSE(page.GetDlgItem(IDC_ACTIVS_CODEC_WARNING)->IsWindowVisible());

    // A threshold of 150 fails where the camera has a threshold: no profile says it has none.
    boxes.texts.clear();
    EXPECT_FALSE(page.Validate());
    // Regions 1 and 3 both hold 150, yet one message appears: the check stops at the first
    // failure.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Trigger Threshold is illegal!");
    // An empty range means the camera has no threshold, unlike a missing profile, which leaves it
    // supported.
    GiveProfile(camera, u"wq:motion", {{u"threshold", u""}});
    // The list says "H264" and the camera "h264", so the codecs are compared without regard to
    // case. A match shows the warning and disables the region's fields.
    GiveProfile(camera, u"wq:other", {{u"motion_disable_codec", u"mjpeg,H264"}});
    page.LoadFromChannel(&camera);
    EXPECT_FALSE(page.ThresholdSupported());
    EXPECT_TRUE(page.GetDlgItem(IDC_ACTIVS_CODEC_WARNING)->IsWindowVisible()) << "H.264 is excluded";
    EXPECT_FALSE(page.ItemEnabled(IDC_REGION_FIRST[0]));
    EXPECT_TRUE(page.Validate()) << "nothing the user can edit is checked";

    // Both the excluded codec and the list go, and the fields become editable again, so the values
    // set below are checked.
    camera.profile.reset();
    camera.video.video_codecs = u"mpeg4";
    page.LoadFromChannel(&camera);
    EXPECT_FALSE(page.GetDlgItem(IDC_ACTIVS_CODEC_WARNING)->IsWindowVisible()) << "no list of the camera before";
    page.SetDlgItemText(IDC_REGION_SECOND[0], u"100");
    page.SetDlgItemText(IDC_REGION_SECOND[2], u"");
    page.SetDlgItemText(IDC_REGION_FIRST[0], u"101");
    boxes.texts.clear();
    EXPECT_FALSE(page.Validate());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Sensitivity is illegal!") << "sensitivities first";
    page.SetDlgItemText(IDC_REGION_FIRST[0], u"60");
    EXPECT_TRUE(page.Validate()) << "region 2's stored 150 is not editable";

    page.SaveToChannel(&camera);
    // The 1000 shown for this region is only for display; writing it back would enlarge a region
    // nobody touched.
    EXPECT_EQ(camera.motion.groups[0].width, u"300") << "an untouched region keeps its size";
    EXPECT_EQ(camera.motion.groups[0].sensitivity, u"60");
    EXPECT_EQ(camera.motion.groups[2].threshold, u"0") << "an empty value is the 0 it reads as";
    EXPECT_EQ(camera.motion.groups[1].threshold, u"150");
    EXPECT_EQ(camera.modified_sections, 0x10u);
}

TEST_F(RegionMotionPagesTest, AVivotekWindowKeepsAPercentageTheCameraDoesNotUseAndIsSavedInsideItsFrame)
{
    auto& page = Make<CPageVivotekMotion>(IDD_VIVOTEK_MOTION);
    wq::CEleChannelVivotek camera(nullptr);
    camera.vmodel = u"Vivotek:IP7330";
    // "NOUSE" stands where a number is expected. The page shows it as 0 in a disabled field and
    // must write the word back, not the 0.
    for (const auto& [id, percentage] : {std::pair{u"0", u"NOUSE"}, std::pair{u"1", u"30"}}) {
        wq::CEleChannelVivotek_motion_group group;
        group.id = id;
        group.enabled = u"1";
        group.xpos = u"160";
        group.ypos = u"120";
        group.width = u"80";
        group.height = u"60";
        group.sensitivity = u"70";
        group.percentage = percentage;
        camera.motionSetting.groups.push_back(group);
    }
    page.LoadFromChannel(&camera);
    EXPECT_EQ(page.GetControlText(IDC_REGION_SECOND[0]), u"0");
    EXPECT_FALSE(page.ItemEnabled(IDC_REGION_SECOND[0]));
    EXPECT_TRUE(page.ItemEnabled(IDC_REGION_SECOND[1]));
    EXPECT_EQ(page.WindowsNow()[1].name, u"Window 2");
    // The camera's frame is 320 wide and the page's 1000, so 160 becomes 500.
    EXPECT_EQ(page.WindowsNow()[0].left, 500);

    // Off and on again: enabling the region must not also enable a percentage the camera does not
    // use.
    Click(page, IDC_REGION_ENABLE[0]);
    Click(page, IDC_REGION_ENABLE[0]);
    EXPECT_FALSE(page.ItemEnabled(IDC_REGION_SECOND[0])) << "switched on again, still unused";
    // The window goes from 500-750 to 900-1150. In the camera's units that is 288 to 368, and
    // cutting the right edge at 320 leaves a width of 32.
    Drag(page, 1, 400);
    page.SetDlgItemText(IDC_REGION_FIRST[1], u"");
    EXPECT_TRUE(page.Validate()) << "empty is 0";
    page.SaveToChannel(&camera);
    EXPECT_EQ(camera.motionSetting.groups[0].percentage, u"NOUSE");
    EXPECT_EQ(camera.motionSetting.groups[0].xpos, u"160");
    EXPECT_EQ(camera.motionSetting.groups[1].xpos + u"," + camera.motionSetting.groups[1].width, u"288,32")
        << "clipped to 320";
    EXPECT_EQ(camera.motionSetting.groups[1].sensitivity, u"0");

    // A camera of one window: the other regions show nothing of this one.
    wq::CEleChannelVivotek one(nullptr);
    one.vmodel = u"Vivotek:IP7330";
    one.motionSetting.groups.push_back(camera.motionSetting.groups[1]);
    // The only group is first in the list but has id "2": a region is placed by its id, so the
    // third set of controls fills and the first stays empty.
    one.motionSetting.groups[0].id = u"2";
    page.LoadFromChannel(&one);
    EXPECT_EQ(page.GetControlText(IDC_REGION_FIRST[0]), u"");
    EXPECT_FALSE(page.ItemEnabled(IDC_REGION_ENABLE[0]));
    EXPECT_TRUE(page.Checked(IDC_REGION_ENABLE[2]));
}

/** A preview that rescales the windows it is given once it knows its picture, as the real one. */
class RescalingViewer : public ConfigViewer {
public:
    // Both arguments are kept as references, so the test can read the count and turn the picture
    // on while the viewer is in use. The variables must outlive the viewer.
    explicit RescalingViewer(int& handovers, bool& pictureKnown) : m_handovers(handovers), m_pictureKnown(pictureKnown) {}
    // A made-up handle that only tells "created" from "not created"; there is no real window
    // behind it.
    HWND Window() const override { return m_made ? reinterpret_cast<HWND>(uintptr_t(1)) : nullptr; }
    void Create(CWnd*, const RECT&) override { m_made = true; }
    void Reparent(CWnd*, const RECT&) override {}
    void Enable(bool) override {}
    void ShowOverlayBits(bool) override {}
    void PlayLive(const CString&, int, int, int) override {}
    void Stop() override {}
    void EnableReadingData() override {}
    void EnableEdit(bool) override {}
    void SetMotionGridData(std::shared_ptr<wq::MotionCellList>) override {}
    void EnableMotionGrid(bool) override {}
    void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows) override
    {
        // Counted before the early return, so hand-overs that change nothing count too.
        ++m_handovers;
        if (!m_pictureKnown)
            return;
        std::scoped_lock guard(windows->lock);
        for (wq::MotionWindow& window : windows->windows) {
            // The edges are converted before the frame is overwritten, because the old frame is
            // the divisor. A second pass would divide 640 by 640 and change nothing.
            window.left = MulDiv(window.left, 640, window.frameWidth);
            window.right = MulDiv(window.right, 640, window.frameWidth);
            window.top = MulDiv(window.top, 480, window.frameHeight);
            window.bottom = MulDiv(window.bottom, 480, window.frameHeight);
            window.frameWidth = 640;
            window.frameHeight = 480;
        }
    }
    void EnableMotionWindows(bool) override {}

private:
    int& m_handovers;
    bool& m_pictureKnown;
    bool m_made = false;
};

TEST_F(RegionMotionPagesTest, TheWindowsGoToThePreviewAgainUntilItKnowsItsPictureAndHasRescaledThem)
{
    int handovers = 0;
    bool pictureKnown = false;
    // The factory is shared by all hosts and its lambda refers to this test's locals, so it is set
    // only while the host is constructed and then cleared.
    CConfigViewerHost::SetViewerFactory([&] { return std::make_unique<RescalingViewer>(handovers, pictureKnown); });
    CConfigViewerHost preview(controller.get());
    CConfigViewerHost::SetViewerFactory(nullptr);
    auto& page = Make<CPageVivotekMotion>(IDD_VIVOTEK_MOTION);
    page.SetViewerHosts(&preview, nullptr, nullptr);
    wq::CEleChannelVivotek camera(nullptr);
    camera.vmodel = u"Vivotek:IP7330";
    camera.motionSetting.groups = {{u"0", u"1", u"32", u"24", u"64", u"48", u"70", u"30"}};
    page.LoadFromChannel(&camera);
    // Showing a window that is already visible sends no show message, so it is hidden first.
    page.ShowWindow(SW_HIDE);
    page.ShowWindow(SW_SHOW);
    // The timer message is sent directly, so each tick happens at a known point without waiting.
    const auto tick = [&] { page.SendMessage(WM_TIMER, CMotionPage::kEditTimer, 0); };
    tick();
    tick();
    EXPECT_EQ(page.WindowsNow()[0].frameWidth, 1000) << "no picture yet: still in the page's frame";
    // The count so far is taken as a base, so the check at the end needs no exact number for the
    // load and the show.
    const int waiting = handovers;
    EXPECT_GE(waiting, 3) << "handed over at the load, the show and each tick";
    pictureKnown = true;
    // This hand-over is the one that rescales: 32 of 320 was 100 of 1000, and is now 64 of 640.
    // The changed frame width shows the page it can stop.
    tick();
    EXPECT_EQ(page.WindowsNow()[0].frameWidth, 640);
    EXPECT_EQ(page.WindowsNow()[0].left, 64);
    tick();
    tick();
    EXPECT_EQ(handovers, waiting + 1) << "rescaled: no more hand-overs";
    // The page outlives the local `preview`, so it must let go of the host before the test
    // returns.
    page.SetViewerHosts(nullptr, nullptr, nullptr);
}

} // namespace
} // namespace pelion::settings::test

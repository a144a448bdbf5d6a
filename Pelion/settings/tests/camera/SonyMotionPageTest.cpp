// The Sony motion page on its template: the four windows of position "99" over the preview, the
// object size and threshold, the tampering controls, the H.264 warning, the edit check that sees
// every edit, and what a save writes and clears.

#include "Pelion/settings/camera/CPageSonyMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelSony.h"

#include <tuple>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Runs the Sony page against one channel built in SetUp, which each test loads, edits through the
// page's controls or its shared window list, and saves back. Expected results rest on three
// scales: the camera's window units, the stream's picture size, and the stored texts. Clicks are
// sent as messages after the check marks are set, since the message alone changes no mark. Saves
// are judged by the channel's section mask as well as by its values.
class SonyMotionPageTest : public MotionPagesTest {
protected:
    void SetUp() override
    {
        MotionPagesTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before a page is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        page = &Make<CPageSonyMotion>(IDD_SONY_MOTION);
        camera = std::make_unique<wq::CEleChannelSony>(nullptr);
        camera->vmodel = u"Sony:SNC-CH140";
        camera->videoSetting.video_codecs = u"jpeg";
        camera->videoSetting.mjpeg_setting.width = u"1280";
        camera->videoSetting.mjpeg_setting.height = u"960";
        camera->mapTampering.SetAt(u"enabled", u"N");
        // The level mid is deliberately missing from the profile's low and high given below, to
        // show that a stored value survives in the list.
        camera->mapTampering.SetAt(u"tamper_level", u"mid");
        wq::CEleChannelSony_od_position_group position;
        position.position_id = u"99";
        position.threadhold_r = position.threadhold_g = position.threadhold_b = u"40";
        position.min_object_size_height = position.min_object_size_width = u"20";
        // The windows share one rectangle and differ in mode and state: 1 and 4 detect, 2 is a
        // mask switched on with a small y, 3 is off.
        for (const auto& [id, mode, enable] : {std::tuple{u"1", u"det", u"Y"}, std::tuple{u"2", u"mask", u"y"},
                                               std::tuple{u"3", u"det", u"N"}, std::tuple{u"4", u"det", u"Y"}}) {
            wq::CEleChannelSony_od_window_group window;
            window.window_id = id;
            window.mode = mode;
            window.enable = enable;
            window.area_top_left_x = u"100";
            window.area_top_left_y = u"100";
            window.area_bottom_right_x = u"300";
            window.area_bottom_right_y = u"200";
            position.windows.push_back(window);
        }
        // An empty position comes first, so a page that simply took the first one would find no
        // windows.
        camera->odSetting.positions = {wq::CEleChannelSony_od_position_group{}, position};
        GiveProfile(*camera, u"wq:tampering", {{u"tamper_level", u"low,high"}});
    }
    // Sends the click's notification only and does not toggle the button, so callers set the check
    // marks first. SendMessage returns after the page has handled it, and the result can be tested
    // at once.
    void Click(int id)
    {
        CWnd* button = page->GetDlgItem(id);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }

    CPageSonyMotion* page = nullptr;
    // The test framework builds a new fixture for each test, so tests may change this channel
    // freely.
    std::unique_ptr<wq::CEleChannelSony> camera;
};

TEST_F(SonyMotionPageTest, TheLastPositionsWindowsAreShownInTheStreamsFrameWithTheCamerasValues)
{
    page->LoadFromChannel(camera.get());
    const std::vector<wq::MotionWindow> windows = page->WindowsNow();
    ASSERT_EQ(windows.size(), 4u);
    // The stored 100 and 300 double in a picture 1280 wide, which makes the camera's own units 640
    // across.
    EXPECT_EQ(std::tie(windows[0].left, windows[0].right, windows[0].frameWidth), std::tuple(200, 600, 1280));
    EXPECT_FALSE(windows[1].included) << "a mask";
    EXPECT_FALSE(windows[2].enabled);
    EXPECT_EQ(windows[3].name, u"Window 4");
    EXPECT_TRUE(page->Checked(IDC_SONY_MEDIUM)) << "20 is medium";
    EXPECT_EQ(page->GetControlText(IDC_SONY_THRESHOLD_TEXT), u"40");
    EXPECT_EQ(page->ListText(IDC_SONY_TAMPER_LEVEL), u"mid") << "a stored level the profile lacks is shown";
    EXPECT_FALSE(page->ItemEnabled(IDC_SONY_TAMPER_LEVEL)) << "tampering is off";
    EXPECT_FALSE(page->ItemEnabled(IDC_SONY_ACTIVE1 + 4)) << "window 3 is off";
    EXPECT_FALSE(page->GetDlgItem(IDC_SONY_H264_WARNING)->GetStyle() & WS_VISIBLE);

    // Saved unchanged: nothing for motion or tampering.
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified());
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);
}

TEST_F(SonyMotionPageTest, EveryEditIsSeenByTheCheckAndASaveWritesTheWindowsWithinTheCamerasLimits)
{
    page->LoadFromChannel(camera.get());
    // The check marks are set one button at a time, so both buttons of a choice have to be
    // written, here and below.
    page->SetChecked(IDC_SONY_MEDIUM, false);
    page->SetChecked(IDC_SONY_LARGE, true);
    page->CheckEdits();
    EXPECT_TRUE(page->IsModified());
    page->SetChecked(IDC_SONY_LARGE, false);
    page->SetChecked(IDC_SONY_MEDIUM, true);
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified()) << "back as stored";

    // Window 2 switched to detecting, window 1 dragged to the corner and shrunk.
    page->SetChecked(IDC_SONY_ACTIVE1 + 2, true);
    page->SetChecked(IDC_SONY_ACTIVE1 + 3, false);
    Click(IDC_SONY_ACTIVE1 + 2);
    {
        std::scoped_lock guard(page->Windows().lock);
        wq::MotionWindow& first = page->Windows().windows[0];
        first.left = 0;
        first.top = 0;
        first.right = 20;
        first.bottom = 300;
        // The flags tell the page which windows to write back. Window 2 has none and keeps its
        // stored corner.
        first.moved = first.resized = true;
    }
    page->CheckEdits();
    EXPECT_TRUE(page->IsModified());
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    const auto& saved = camera->odSetting.positions.back().windows;
    // Page units are halved on the way out. The corner 0, 0 becomes 1, 1, the lowest value
    // written; the right side 20 would be 10 but is pushed to 65, keeping the window 64 wide; the
    // bottom 300 becomes 150.
    EXPECT_EQ(saved[0].area_top_left_x + u"," + saved[0].area_top_left_y + u"," + saved[0].area_bottom_right_x + u"," +
                  saved[0].area_bottom_right_y,
              u"1,1,65,150");
    EXPECT_EQ(saved[1].mode, u"det");
    EXPECT_EQ(saved[1].area_top_left_x, u"100") << "not dragged";
    EXPECT_EQ(saved[2].enable, u"N");
    // Medium is chosen again, yet 32 is written and not the stored 20: a save writes the size that
    // belongs to the choice, while the edit check compares choices.
    EXPECT_EQ(camera->odSetting.positions.back().min_object_size_height, u"32");
    // Saving does not clear the modified state by itself here; the two calls stand for what
    // follows an Apply.
    page->ClearModified();
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified()) << "after Apply, what was saved is unchanged";

    // Tampering on with a level.
    page->SetChecked(IDC_SONY_TAMPER_ENABLE, true);
    Click(IDC_SONY_TAMPER_ENABLE);
    EXPECT_TRUE(page->ItemEnabled(IDC_SONY_TAMPER_LEVEL));
    page->SelectListText(IDC_SONY_TAMPER_LEVEL, u"high");
    page->CheckEdits();
    EXPECT_TRUE(page->IsModified());
    // Cleared so that the mask shows this save alone. The windows have not changed since the last
    // save, so only the tampering section may be marked.
    camera->modified_sections = 0;
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x20u);
    CString level;
    camera->mapTampering.Lookup(u"tamper_level", level);
    EXPECT_EQ(level, u"high");
}

TEST_F(SonyMotionPageTest, UnderTheH264WarningAndWithoutPosition99LoadingChangesNothingOfTheWindows)
{
    // The codec and the generation in the profile below are set together before the load, and the
    // page then shows its warning.
    camera->videoSetting.video_codecs = u"h264";
    camera->videoSetting.h264_setting.width = u"640";
    camera->videoSetting.h264_setting.height = u"480";
    GiveProfile(*camera, u"wq:other", {{u"generation", u"3"}});
    page->LoadFromChannel(camera.get());
    EXPECT_TRUE(page->H264Warning());
    EXPECT_TRUE(page->GetDlgItem(IDC_SONY_H264_WARNING)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(page->Checked(IDC_SONY_WINDOW1)) << "the stored state is shown";
    EXPECT_FALSE(page->ItemEnabled(IDC_SONY_WINDOW1)) << "but cannot be changed";
    EXPECT_TRUE(page->WindowsNow()[0].enabled);
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified()) << "loading switched nothing";

    // Without a position 99 the same page must drop the windows, names and marks it took from the
    // previous load.
    camera->odSetting.positions.back().position_id = u"7";
    page->LoadFromChannel(camera.get());
    EXPECT_TRUE(page->WindowsNow().empty());
    EXPECT_FALSE(page->Checked(IDC_SONY_WINDOW1)) << "nothing of the camera before";
    // Marks the page by hand, because with no windows there is no edit to make and an unmodified
    // page would not show what a save does here.
    page->MarkModified();
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->odSetting.positions.back().threadhold_r, u"40");
    EXPECT_EQ(camera->modified_sections, 0x10u) << "the object detection is sent as the camera holds it";
}

} // namespace
} // namespace pelion::settings::test

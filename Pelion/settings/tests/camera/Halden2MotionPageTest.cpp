// The second-generation Halden motion page on its template: group 1's window in the profile's
// space, the values group following the enable box, the typed values held by the sliders, and the
// groups the page does not edit (or cannot place) kept as the camera stored them.

#include "Pelion/settings/camera/CPageHalden2Motion.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

class Halden2MotionPageTest : public MotionPagesTest {
protected:
    CPageHalden2Motion& Page() { return Make<CPageHalden2Motion>(IDD_HALDEN2_MOTION); }
    static std::unique_ptr<wq::CEleChannelHalden2> Camera(bool profile = true)
    {
        auto channel = std::make_unique<wq::CEleChannelHalden2>(nullptr);
        channel->vmodel = u"Halden:HD-200";
        channel->mapNetwork.SetAt(u"ip_addr", u"10.0.0.12");
        channel->motionSetting.enabled = u"y";
        channel->motionSetting.groups = {
            {u"2", u"Y", u"0", u"10", u"0", u"10", u"5", u"5", u"5"},
            {u"1", u"Y", u"24", u"120", u"32", u"160", u"50", u"1000", u"20"},
        };
        if (profile)
            GiveProfile(*channel, u"wq:motion",
                        {{u"mvt", u"0~5000"}, {u"sad", u"0~200"}, {u"Sensitivity", u"1~100"}, {u"Left", u"0~320"},
                         {u"Top", u"0~240"}});
        return channel;
    }
};

TEST_F(Halden2MotionPageTest, GroupOnesWindowLoadsInThePageFrameAndAnUntouchedSaveKeepsIt)
{
    auto& page = Page();
    auto camera = Camera();
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(page.WindowsNow().size(), 1u);
    const wq::MotionWindow window = page.WindowsNow()[0];
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.right, 500);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(window.bottom, 500);
    EXPECT_TRUE(page.Checked(IDC_HALDEN2_MOTION)) << "any case";
    EXPECT_TRUE(page.Checked(IDC_HALDEN2_ENABLE));
    EXPECT_EQ(page.SliderPosition(IDC_HALDEN2_MVT), 1000);
    EXPECT_EQ(page.GetControlText(IDC_HALDEN2_SAD_TEXT), u"20");
    EXPECT_FALSE(page.IsModified());

    // Switched off: the values go grey but the box stays, and the window is drawn as off.
    page.SetChecked(IDC_HALDEN2_ENABLE, false);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HALDEN2_ENABLE, BN_CLICKED), 0);
    EXPECT_FALSE(page.ItemEnabled(IDC_HALDEN2_MVT));
    EXPECT_FALSE(page.ItemEnabled(IDC_HALDEN2_SENSITIVITY_TEXT));
    EXPECT_TRUE(page.ItemEnabled(IDC_HALDEN2_ENABLE));
    EXPECT_FALSE(page.WindowsNow()[0].enabled);
    EXPECT_TRUE(page.IsModified());

    // A number past the slider's end: the slider holds its end, the edit what was typed.
    page.SetDlgItemText(IDC_HALDEN2_MVT_TEXT, u"9999");
    EXPECT_EQ(page.SliderPosition(IDC_HALDEN2_MVT), 5000);
    EXPECT_EQ(page.GetControlText(IDC_HALDEN2_MVT_TEXT), u"9999");

    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    const auto& group = camera->motionSetting.groups[1];
    EXPECT_EQ(group.enabled, u"N");
    EXPECT_EQ(group.mvt, u"5000");
    EXPECT_EQ(group.Left, u"32");
    EXPECT_EQ(group.Right, u"160");
    EXPECT_EQ(group.Bottom, u"120");
    EXPECT_EQ(camera->motionSetting.enabled, u"Y");
    EXPECT_EQ(camera->motionSetting.groups[0].mvt, u"5") << "another group is not the page's";
    EXPECT_EQ(camera->motionSetting.groups[0].enabled, u"Y");

    // A drag past the space's edge after Apply: an edit again, written at the edge.
    page.ClearModified();
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified());
    page.SetChecked(IDC_HALDEN2_ENABLE, true);
    page.UpdateWindowEnable();
    {
        std::scoped_lock guard(page.Windows().lock);
        wq::MotionWindow& dragged = page.Windows().windows[0];
        dragged.left = -40;
        dragged.right = 1200;
        dragged.moved = true;
    }
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->motionSetting.groups[1].Left, u"0");
    EXPECT_EQ(camera->motionSetting.groups[1].Right, u"320");
    EXPECT_EQ(camera->motionSetting.groups[1].enabled, u"Y");
}

TEST_F(Halden2MotionPageTest, WithoutGroupOneOrAUsableSpaceNoWindowIsShownOrWritten)
{
    auto& page = Page();
    auto camera = Camera();
    camera->motionSetting.groups.erase(camera->motionSetting.groups.begin() + 1);
    camera->motionSetting.groups.push_back({u"3", u"N", u"1", u"2", u"3", u"4", u"6", u"7", u"8"});
    const auto before = camera->motionSetting.groups;
    page.LoadFromChannel(camera.get());
    EXPECT_TRUE(page.WindowsNow().empty());
    EXPECT_FALSE(page.HasGroup());
    EXPECT_FALSE(page.ItemEnabled(IDC_HALDEN2_ENABLE));
    page.SetChecked(IDC_HALDEN2_MOTION, false);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HALDEN2_MOTION, BN_CLICKED), 0);
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->motionSetting.enabled, u"N");
    ASSERT_EQ(camera->motionSetting.groups.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(camera->motionSetting.groups[i].mvt, before[i].mvt);
        EXPECT_EQ(camera->motionSetting.groups[i].enabled, before[i].enabled);
    }

    // A camera whose profile is not ready (or has no span): its values, but no window, and a
    // moved window of the camera before is not written into it.
    auto blind = Camera(false);
    page.LoadFromChannel(blind.get());
    EXPECT_TRUE(page.WindowsNow().empty());
    EXPECT_TRUE(page.ItemEnabled(IDC_HALDEN2_MVT));
    page.SetDlgItemText(IDC_HALDEN2_SAD_TEXT, u"150");
    page.SaveToChannel(blind.get());
    EXPECT_EQ(blind->motionSetting.groups[1].sad, u"150");
    EXPECT_EQ(blind->motionSetting.groups[1].Left, u"32");
    EXPECT_EQ(blind->motionSetting.groups[1].Right, u"160");
}

} // namespace
} // namespace pelion::settings::test

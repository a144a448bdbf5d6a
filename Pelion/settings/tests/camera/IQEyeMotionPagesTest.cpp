// The IQEye motion pages on their templates: the numbered windows relative to the picture window
// (an untouched one saved exactly as it came), the window picked by its id with a kept index held
// inside the list, the modes with the small-window rule, deleting, and the single-setting page.

#include "Pelion/settings/camera/CPageIQEyeMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"

#include <tuple>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Loads made-up cameras into the two motion pages, works the controls as a user would, and
// compares the stored groups after a save. IQEyeCamera numbers its groups from 1 and makes the
// second one only 20 wide and the third one disabled, which the tests rely on. Choose selects an
// entry and sends its notification, Rect flattens a group for comparison, and the boxes member of
// the base records message texts and supplies the answers. The page's window list is changed
// directly only under its lock.
std::unique_ptr<wq::CEleChannelIQEye> IQEyeCamera(size_t windows)
{
    auto camera = std::make_unique<wq::CEleChannelIQEye>(nullptr);
    camera->vmodel = u"IQeye:IQ041S";
    camera->video.video_codecs = u"h264";
    camera->video.xpos = u"0";
    camera->video.ypos = u"0";
    camera->video.width = u"1280";
    camera->video.height = u"1024";
    for (size_t i = 0; i < windows; ++i) {
        wq::CEleChannelIQEye_motion_group group;
        group.id = motion::Decimal(int(i) + 1);
        // Odd positions reveal needless rescaling: a whole number in a 640-wide frame comes back
        // to the 1280-wide picture as 640 or 642, never 641.
        group.xpos = u"641";
        group.ypos = u"513";
        group.width = i == 1 ? u"20" : u"321";
        group.height = u"255";
        group.object_size = u"12";
        group.sensitivity = u"40";
        group.mode = i == 2 ? u"disabled" : u"include";
        camera->motion.groups.push_back(group);
    }
    return camera;
}

class IQEyeMotionPagesTest : public MotionPagesTest {
protected:
    template <class Page>
    void Choose(Page& page, int list, const CString& text)
    {
        // A combo box sends no CBN_SELCHANGE for a selection made by message, so the page would
        // not hear of the choice without the WM_COMMAND that follows.
        page.SelectListText(list, text);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(page.GetDlgItem(list)->GetSafeHwnd()));
    }
    // Joins the stored strings without converting them to numbers, so a test sees exactly what the
    // save wrote.
    static CString Rect(const wq::CEleChannelIQEye_motion_group& group)
    {
        return group.xpos + u"," + group.ypos + u"," + group.width + u"," + group.height;
    }
};

TEST_F(IQEyeMotionPagesTest, WindowsArePickedByIdChangedByModeAndAnUntouchedOneIsSavedExactly)
{
    auto& page = Make<CPageIQEyeMotion>(IDD_IQEYE_MOTION);
    auto camera = IQEyeCamera(3);
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(page.WindowsNow().size(), 3u);
    EXPECT_EQ(page.ListText(IDC_IQEYE_ID), u"1");
    EXPECT_EQ(page.ListText(IDC_IQEYE_MODE), u"INCLUDE");
    EXPECT_EQ(page.GetControlText(IDC_IQEYE_SENSITIVITY_TEXT), u"40");
    EXPECT_EQ(page.WindowsNow()[0].name, u"Window 1");
    EXPECT_FALSE(page.WindowsNow()[2].enabled) << "a disabled window is not drawn";
    EXPECT_EQ(page.GetDlgItem(IDC_IQEYE_ID)->SendMessage(CB_GETCOUNT), 8) << "no profile: ids 1 to 8";

    // Window 2 (20 wide) switched to EXCLUDE: too small to grab, it becomes an eighth of the picture.
    Choose(page, IDC_IQEYE_ID, u"2");
    EXPECT_EQ(page.SelectedIndex(), 1);
    Choose(page, IDC_IQEYE_MODE, u"EXCLUDE");
    EXPECT_TRUE(page.IsModified());
    // A copy is enough here, as the page is not touched again before the checks. An eighth of 1280
    // x 1024 is 160 x 128, placed at the picture's origin instead of at the stored 641,513.
    const wq::MotionWindow second = page.WindowsNow()[1];
    EXPECT_EQ(std::tie(second.left, second.top, second.right, second.bottom), std::tuple(0, 0, 160, 128));
    EXPECT_FALSE(second.included);
    EXPECT_EQ(second.value1 + second.value2, u"00");

    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    EXPECT_EQ(Rect(camera->motion.groups[0]), u"641,513,321,255") << "untouched: exactly as stored";
    // Exact keeping covers the rectangle, not the mode: the stored lower-case include is written
    // back in the page's upper-case form.
    EXPECT_EQ(camera->motion.groups[0].mode, u"INCLUDE");
    EXPECT_EQ(Rect(camera->motion.groups[1]), u"0,0,160,128");
    EXPECT_EQ(camera->motion.groups[1].mode, u"EXCLUDE");
    EXPECT_EQ(camera->motion.groups[2].mode, u"DISABLED");

    // A window the preview moved after rescaling to 640 x 480 is stored through its own frame.
    {
        // The lock ends with the block, before the save. The edges count in the frame set beside
        // them: 320 x 1280 / 640 = 640 and 240 x 1024 / 480 = 512, while the 160 x 120 size
        // becomes 320 x 256. Edges changed without the frame size would be stored at the wrong
        // scale.
        std::scoped_lock guard(page.Windows().lock);
        wq::MotionWindow& first = page.Windows().windows[0];
        first.left = 320;
        first.top = 240;
        first.right = 480;
        first.bottom = 360;
        first.frameWidth = 640;
        first.frameHeight = 480;
        first.moved = true;
    }
    page.SaveToChannel(camera.get());
    EXPECT_EQ(Rect(camera->motion.groups[0]), u"640,512,320,256");
}

TEST_F(IQEyeMotionPagesTest, ADisabledWindowCannotBeDeletedAndADeletedOneIsSwitchedOffAndEmptied)
{
    auto& page = Make<CPageIQEyeMotion>(IDD_IQEYE_MOTION);
    auto camera = IQEyeCamera(3);
    page.LoadFromChannel(camera.get());
    // Id 3 is the group at index 2, the one IQEyeCamera stores as disabled.
    Choose(page, IDC_IQEYE_ID, u"3");
    // Emptied so that the count below covers only the box raised by this delete.
    boxes.texts.clear();
    page.OnDeleteWindow();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Window:3 was disabled, it could not be deleted.");
    EXPECT_FALSE(page.IsModified());

    Choose(page, IDC_IQEYE_ID, u"1");
    boxes.texts.clear();
    // The answer stays set for later boxes, so it has to be switched to IDYES before the second
    // attempt.
    boxes.answer = IDNO;
    page.OnDeleteWindow();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Delete Motion Window:1?");
    EXPECT_FALSE(page.WindowsNow()[0].disabled);
    boxes.answer = IDYES;
    page.OnDeleteWindow();
    EXPECT_TRUE(page.WindowsNow()[0].disabled);
    EXPECT_EQ(page.ListText(IDC_IQEYE_MODE), u"DISABLED");
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(camera.get());
    // Deleting keeps the group in the list and zeroes it: position, size and object size all read
    // 0.
    EXPECT_EQ(Rect(camera->motion.groups[0]) + u"," + camera->motion.groups[0].object_size, u"0,0,0,0,0");
    EXPECT_EQ(camera->motion.groups[0].mode, u"DISABLED");
}

TEST_F(IQEyeMotionPagesTest, TheKeptWindowIsHeldInsideTheNextCamerasListAndTheProfileNamesTheIds)
{
    auto& page = Make<CPageIQEyeMotion>(IDD_IQEYE_MOTION);
    auto three = IQEyeCamera(3);
    page.LoadFromChannel(three.get());
    Choose(page, IDC_IQEYE_ID, u"3");
    ASSERT_EQ(page.SelectedIndex(), 2);
    page.LoadFromChannel(three.get());
    EXPECT_EQ(page.ListText(IDC_IQEYE_ID), u"3") << "kept across loads";

    // The kept index 2 lies past the end of a one-window list, so the load has to bring it back to
    // 0.
    auto one = IQEyeCamera(1);
    GiveProfile(*one, u"wq:motion", {{u"id", u"1~4"}, {u"mode", u"DISABLED,INCLUDE"}});
    page.LoadFromChannel(one.get());
    EXPECT_EQ(page.SelectedIndex(), 0);
    EXPECT_EQ(page.ListText(IDC_IQEYE_ID), u"1");
    // The id list follows the profile's 1~4, not the number of stored windows, which is one here.
    EXPECT_EQ(page.GetDlgItem(IDC_IQEYE_ID)->SendMessage(CB_GETCOUNT), 4);
    EXPECT_EQ(page.GetDlgItem(IDC_IQEYE_MODE)->SendMessage(CB_GETCOUNT), 2);

    auto none = IQEyeCamera(0);
    page.LoadFromChannel(none.get());
    EXPECT_TRUE(page.WindowsNow().empty());
    EXPECT_EQ(page.ListSelection(IDC_IQEYE_ID), -1);
    // With no window there is no valid index, so the mode handler must return before it looks one
    // up.
    Choose(page, IDC_IQEYE_MODE, u"INCLUDE");
    EXPECT_FALSE(page.IsModified()) << "no window to change";
}

TEST_F(IQEyeMotionPagesTest, TheSingleSettingPageWritesOnlyAChangedModeOrLevel)
{
    auto& page = Make<CPageIQEyeMotionV2>(IDD_IQEYE_MOTION_V2);
    auto camera = IQEyeCamera(1);
    camera->motion.groups[0].mode = u"enabled";
    camera->motion.groups[0].sensitivity = u"medium";
    // The levels are names in a comma list here, not a numeric range.
    GiveProfile(*camera, u"wq:motion", {{u"sensitivity", u"low,medium,high"}});
    page.LoadFromChannel(camera.get());
    EXPECT_TRUE(page.Checked(IDC_IQEYE2_ENABLE));
    EXPECT_EQ(page.ListText(IDC_IQEYE2_SENSITIVITY), u"medium");
    // Sets the flag without any edit, which shows that the save compares the values itself and
    // does not go by the flag.
    page.MarkModified();
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u) << "nothing differs";
    page.SetChecked(IDC_IQEYE2_ENABLE, false);
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->motion.groups[0].mode, u"DISABLED");
    EXPECT_EQ(camera->motion.groups[0].sensitivity, u"medium");
    EXPECT_EQ(camera->modified_sections, 0x10u);

    auto two = IQEyeCamera(2);
    page.LoadFromChannel(two.get());
    EXPECT_FALSE(page.Checked(IDC_IQEYE2_ENABLE)) << "nothing of the camera before";
    page.SetChecked(IDC_IQEYE2_ENABLE, true);
    page.SaveToChannel(two.get());
    // The mode keeps even its lower-case spelling, so the group was not rewritten.
    EXPECT_EQ(two->motion.groups[0].mode, u"include") << "two settings are not this page's";
    // The section is flagged although no group changed, so 0x10 alone does not prove that a group
    // was written.
    EXPECT_EQ(two->modified_sections, 0x10u);
}

} // namespace
} // namespace pelion::settings::test

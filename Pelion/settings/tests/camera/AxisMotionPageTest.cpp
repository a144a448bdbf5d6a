// The Axis motion and tampering page on its template: the camera's windows in the list by kind,
// New up to the tenth window, Del, renaming in place, the sliders of the selected window, a window
// dragged in the preview, the tampering controls, and what a save writes.

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/settings/camera/CPageAxisMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"

#include <functional>
#include <tuple>
#include <vector>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Drives a page and a hand-built channel through load, edit and save. SetUp fills the camera, a
// test calls LoadFromChannel, edits by messages or through the window list shared with the
// preview, and reads the result from the page and, after SaveToChannel, from the camera. The list
// shows one kind of window at a time, so a row is not a camera index: row 1 is Gate, window 2.
// CheckEdits stands in for the edit timer where an edit raises no notification. In
// modified_sections, 0x10 marks the motion windows and 0x20 the tampering settings.
class AxisMotionPageTest : public MotionPagesTest {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the check stops
    // here before a page is made on a half-built fixture. The camera is filled but not loaded,
    // which lets a test change it first.
    void SetUp() override
    {
        MotionPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        page = &Make<CPageAxisMotion>(IDD_AXIS_MOTION);
        camera = std::make_unique<wq::CEleChannelAxis>(nullptr);
        camera->vmodel = u"Axis:P1344";
        // The kinds are mixed, so that rows and camera indexes drift apart. Gate's type is a
        // lower-case "i", which has to count as including and comes back from a save as "I".
        for (const auto& [id, name, type] : {std::tuple{u"0", u"Door", u"I"}, std::tuple{u"1", u"Sky", u"E"},
                                             std::tuple{u"2", u"Gate", u"i"}, std::tuple{u"3", u"Road", u"I"},
                                             std::tuple{u"4", u"Tree", u"E"}}) {
            wq::CEleChannelAxis_motion_group group;
            group.id = id;
            group.name = name;
            // The four edges and the three values all differ, so that a mix-up of two of them
            // shows. The edges are not round either, so that a needless conversion to picture
            // pixels and back would alter them.
            group.left = u"1001";
            group.top = u"2003";
            group.right = u"3007";
            group.bottom = u"4009";
            group.obj_size = u"11";
            group.history = u"22";
            group.sensitivity = u"33";
            group.win_type = type;
            camera->motion.groups.push_back(group);
        }
        // A lower-case "y" has to check the box and still count as equal to the "Y" the page
        // compares with.
        camera->tampering.SetAt(u"enabled", u"y");
        // The presence of this key is what brings up the tampering controls; the last test removes
        // it to make them go.
        camera->tampering.SetAt(u"min_duration", u"20");
    }
    std::vector<CString> Rows()
    {
        std::vector<CString> rows;
        for (int row = 0; row < page->List().GetItemCount(); ++row)
            rows.push_back(page->List().GetItemText(row, 0));
        return rows;
    }
    // Sends the page the notification of a click without clicking. The check state of a radio
    // button therefore stays as it was, and a test that switches the kind has to set both buttons
    // first.
    void Press(int id)
    {
        CWnd* button = page->GetDlgItem(id);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }
    // Imitates the end of an edit in place: the new text is already in the row when the message
    // arrives, so the page has to compare it with the window's own name to refuse it or to see
    // that nothing changed.
    void Rename(int row, const char16_t* name)
    {
        page->List().SetItemText(row, 0, name);
        page->SendMessage(WM_XLISTCTRL_EDIT_END, WPARAM(row), 0);
    }

    CPageAxisMotion* page = nullptr;
    std::unique_ptr<wq::CEleChannelAxis> camera;
};

TEST_F(AxisMotionPageTest, TheListShowsTheKindBeingEditedAndASaveRenumbersTheWindowsInListOrder)
{
    page->LoadFromChannel(camera.get());
    EXPECT_EQ(Rows(), (std::vector<CString>{u"Door", u"Gate", u"Road"})) << "including windows first";
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->GetControlText(IDC_AXIS_DURATION), u"20");
    EXPECT_TRUE(page->Checked(IDC_AXIS_DARK_ALARM));
    page->SelectRow(1);
    EXPECT_EQ(page->GetControlText(IDC_AXIS_HISTORY_TEXT), u"22");
    // Row 1 of the including list is Gate, so the selection has to land on window 2 and not on
    // window 1, the excluding Sky.
    EXPECT_TRUE(page->WindowsNow()[2].selected);

    page->CheckDlgButton(IDC_AXIS_EDIT_INCLUDED, BST_UNCHECKED);
    page->CheckDlgButton(IDC_AXIS_EDIT_EXCLUDED, BST_CHECKED);
    Press(IDC_AXIS_EDIT_EXCLUDED);
    EXPECT_EQ(Rows(), (std::vector<CString>{u"Sky", u"Tree"}));
    EXPECT_FALSE(page->ItemEnabled(IDC_AXIS_OBJECT_SIZE)) << "excluding windows have no values";
    EXPECT_FALSE(page->IsModified()) << "choosing the kind is no edit";

    // Window "3" (Road) is deleted: the rest renumbered 0..3, coordinates as stored.
    page->CheckDlgButton(IDC_AXIS_EDIT_EXCLUDED, BST_UNCHECKED);
    page->CheckDlgButton(IDC_AXIS_EDIT_INCLUDED, BST_CHECKED);
    Press(IDC_AXIS_EDIT_INCLUDED);
    // Row 2 is Road again once the including windows are back in the list.
    page->SelectRow(2);
    Press(IDC_AXIS_DELETE);
    EXPECT_EQ(Rows(), (std::vector<CString>{u"Door", u"Gate"}));
    EXPECT_TRUE(page->IsModified());
    page->SaveToChannel(camera.get());
    ASSERT_EQ(camera->motion.groups.size(), 4u);
    std::vector<CString> saved;
    // Joins id, name, left edge and type, so that one comparison covers order, numbering and
    // content. Tree was "4" and becomes "3" when Road goes; Sky and Gate keep their numbers.
    for (const auto& group : camera->motion.groups)
        saved.push_back(group.id + u":" + group.name + u":" + group.left + u":" + group.win_type);
    EXPECT_EQ(saved, (std::vector<CString>{u"0:Door:1001:I", u"1:Sky:1001:E", u"2:Gate:1001:I", u"3:Tree:1001:E"}));
    EXPECT_EQ(camera->modified_sections, 0x10u) << "the tampering settings unchanged";
}

TEST_F(AxisMotionPageTest, NewAddsUpToTenWindowsWithTheLowestFreeIdAndTheEleventhIsRefused)
{
    camera->motion.groups.clear();
    page->LoadFromChannel(camera.get());
    Press(IDC_AXIS_NEW);
    ASSERT_EQ(page->WindowsNow().size(), 1u);
    const wq::MotionWindow added = page->WindowsNow()[0];
    EXPECT_EQ(added.id, u"0");
    EXPECT_EQ(added.name, u"DefaultWindow");
    // The three texts are joined, not summed: "15", "90" and "90" give "159090".
    EXPECT_EQ(added.value1 + added.value2 + added.value3, u"159090");
    EXPECT_TRUE(page->IsModified());
    // Starts at 1 because one window is there already; nine more make ten, with the ids "0" to
    // "9".
    for (int i = 1; i < 10; ++i)
        Press(IDC_AXIS_NEW);
    EXPECT_EQ(page->WindowsNow().size(), 10u);
    EXPECT_EQ(page->WindowsNow()[9].id, u"9");
    // Emptied so that the one text expected below can come from the eleventh press alone.
    boxes.texts.clear();
    Press(IDC_AXIS_NEW);
    EXPECT_EQ(page->WindowsNow().size(), 10u);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Can't add window any more!");
    page->SaveToChannel(camera.get());
    ASSERT_EQ(camera->motion.groups.size(), 10u);
    const auto& first = camera->motion.groups[0];
    // These are the edges and values a new window gets without any input, in the camera's own
    // units.
    EXPECT_EQ(first.left + u"," + first.top + u"," + first.right + u"," + first.bottom, u"200,200,4000,4000");
    EXPECT_EQ(first.obj_size + u"," + first.history + u"," + first.sensitivity, u"15,90,90");
}

TEST_F(AxisMotionPageTest, ARenameTheCameraRefusesComesBackAndALegalOneIsSaved)
{
    page->LoadFromChannel(camera.get());
    boxes.texts.clear();
    Rename(0, u"A&B");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"The name is illegal");
    EXPECT_EQ(page->List().GetItemText(0, 0), u"Door");
    EXPECT_FALSE(page->IsModified());
    Rename(0, u"Door");
    EXPECT_FALSE(page->IsModified()) << "an edit that ends with the name it began with changes nothing";
    // Row 1 is Gate, so the new name has to arrive in group 2 of the camera.
    Rename(1, u"Back gate");
    EXPECT_TRUE(page->IsModified());
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->motion.groups[2].name, u"Back gate");
}

TEST_F(AxisMotionPageTest, ASliderChangesTheSelectedIncludingWindowAndADraggedWindowIsSavedThroughItsFrame)
{
    page->LoadFromChannel(camera.get());
    page->SelectRow(0);
    CWnd* slider = page->GetDlgItem(IDC_AXIS_SENSITIVITY);
    // TBM_SETPOS moves the thumb but tells the parent nothing, so the scroll message that would
    // follow a real move is sent by hand.
    slider->SendMessage(TBM_SETPOS, TRUE, 77);
    page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_EQ(page->WindowsNow()[0].value3, u"77");
    EXPECT_EQ(page->WindowsNow()[2].value3, u"33") << "only the selected window";
    EXPECT_TRUE(page->IsModified());
    // Clears the slider's mark, so that the check after the drag can be met by the drag alone.
    page->ClearModified();

    // The preview picked window "2" and moved it in a 640 x 480 picture to left 320.
    {
        // The preview shares this list, so it is changed under its lock. The block ends before
        // CheckEdits, which thus finds the lock free.
        std::scoped_lock guard(page->Windows().lock);
        // All the windows go over to picture pixels, not just the dragged one, with their frame
        // size updated to match. The selection is taken off each, so that Gate ends up as the one
        // selected.
        for (wq::MotionWindow& window : page->Windows().windows) {
            window.selected = false;
            window.left = MulDiv(window.left, 640, window.frameWidth);
            window.right = MulDiv(window.right, 640, window.frameWidth);
            window.top = MulDiv(window.top, 480, window.frameHeight);
            window.bottom = MulDiv(window.bottom, 480, window.frameHeight);
            window.frameWidth = 640;
            window.frameHeight = 480;
        }
        wq::MotionWindow& gate = page->Windows().windows[2];
        gate.selected = true;
        // The right edge has to move first, while left still holds the old value; the other way
        // round the shift would be 0 and the window would change its width.
        gate.right += 320 - gate.left;
        gate.left = 320;
        // Tells the page that this window's edges now come from the picture and have to be
        // converted on save.
        gate.moved = true;
    }
    page->CheckEdits();
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(page->List().GetItemText(page->List().GetCurSel(), 0), u"Gate") << "picked in the list too";
    page->SaveToChannel(camera.get());
    // 320 of 640 is one half, which is 5000 on a scale of 10000.
    EXPECT_EQ(camera->motion.groups[2].left, u"5000");
    // Door was rescaled but not moved, so its stored text has to survive: 1001 becomes 64 of 640,
    // which would come back as 1000.
    EXPECT_EQ(camera->motion.groups[0].left, u"1001");
    EXPECT_EQ(camera->motion.groups[0].sensitivity, u"77");
    page->ClearModified();
    // A second check after the save has to find no leftover of the drag that would mark the page
    // again.
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified()) << "the drag is saved";
}

TEST_F(AxisMotionPageTest, TheTamperingDurationIsCheckedWhileShownAndWrittenOnlyWhenChanged)
{
    page->LoadFromChannel(camera.get());
    // Both limits are inclusive: 10 and 3600 pass, 9 and 3601 do not, and an empty field is
    // refused as well.
    for (const auto& [text, legal] : std::vector<std::pair<const char16_t*, bool>>{
             {u"9", false}, {u"10", true}, {u"3600", true}, {u"3601", false}, {u"", false}}) {
        boxes.texts.clear();
        page->SetDlgItemText(IDC_AXIS_DURATION, text);
        EXPECT_EQ(page->Validate(), legal) << CString(text).ToUtf8();
        if (!legal) {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], u"Minimum duration is illegal!");
        }
    }
    // The edits above count (each as it was made): a new load starts from the camera again.
    page->LoadFromChannel(camera.get());
    page->SetDlgItemText(IDC_AXIS_DURATION, u"20");
    page->CheckEdits();
    EXPECT_FALSE(page->IsModified()) << "\"y\" and \"Y\" are the same";
    // Set from code, not clicked, so CheckEdits is called to compare the box with the camera.
    page->SetChecked(IDC_AXIS_DARK_ALARM, false);
    page->CheckEdits();
    EXPECT_TRUE(page->IsModified());
    page->SaveToChannel(camera.get());
    // 0x10 is there although no window changed, as after the other saves here; 0x20 joins it
    // because the tampering settings did.
    EXPECT_EQ(camera->modified_sections, 0x30u);
    CString enabled;
    camera->tampering.Lookup(u"enabled", enabled);
    EXPECT_EQ(enabled, u"N");

    // A tampering edit counts as it is made, before any tick of the edit timer: a tab switch or
    // Apply right after it still saves it.
    camera->modified_sections = 0;
    // Each edit starts from a new load, so that the first one's mark cannot satisfy the second.
    // The camera holds 20 and "N" by now, so 30 and a click on the box are both real changes.
    for (const auto& edit : std::vector<std::function<void()>>{
             [&] { page->SetDlgItemText(IDC_AXIS_DURATION, u"30"); },
             [&] { page->GetDlgItem(IDC_AXIS_DARK_ALARM)->SendMessage(BM_CLICK, 0, 0); }}) {
        page->LoadFromChannel(camera.get());
        ASSERT_FALSE(page->IsModified());
        edit();
        EXPECT_TRUE(page->IsModified()) << "without the timer's check";
    }

    // Without a minimum duration there are no tampering controls, nothing to check or write.
    camera->tampering.RemoveKey(u"min_duration");
    camera->modified_sections = 0;
    page->LoadFromChannel(camera.get());
    // Reads the control's own style bit, which does not depend on whether the page around it is
    // shown.
    EXPECT_FALSE(page->GetDlgItem(IDC_AXIS_DURATION)->GetStyle() & WS_VISIBLE);
    // 1 is below the minimum of 10 and would be refused if the field were shown.
    page->SetDlgItemText(IDC_AXIS_DURATION, u"1");
    EXPECT_TRUE(page->Validate());
    // Marks the page by hand, to show that even a save of a modified page leaves 0x20 out.
    page->MarkModified();
    page->SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
}

} // namespace
} // namespace pelion::settings::test

// The slotted window pages on their templates: Halden's named windows and DynaColor's windows by
// id, ten slots whatever the camera sent, New taking the lowest free slot, Del, the list following
// the preview, a save writing each slot's record (an untouched window with the camera's own
// rectangle), and the preview's renderer reading the slots while the page reloads.

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/settings/camera/CPageSlotMotion.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHalden.h"

#include <atomic>
#include <thread>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Drives two slotted window pages through a round trip: a channel is built by hand, loaded into
// the page, edited the way a user or the preview would, saved back, and its records are read. The
// page holds rectangles in a frame 1000 wide while the records hold the camera's own units, so
// expected numbers come in pairs, such as 20 in a Halden record and 63 in the page. Code here that
// reaches into the page's windows directly takes their lock first, because the preview's renderer
// reads the same list. The last test checks that sharing with a second thread.
wq::CEleChannelHalden_motion_group HaldenGroup(int id, bool enabled, const WCHAR* name, int left = 20, int top = 20)
{
    wq::CEleChannelHalden_motion_group group;
    group.reset();
    group.id = motion::Decimal(id);
    group.enabled = enabled ? u"Y" : u"N";
    group.Name = name;
    // The rectangle is 40 units wide and high from its corner, so the default corner gives 20 to
    // 60.
    group.Left = motion::Decimal(left);
    group.Right = motion::Decimal(left + 40);
    group.Top = motion::Decimal(top);
    group.Bottom = motion::Decimal(top + 40);
    // Trigger and sensitivity carry the id, so a test can tell whose values a slider shows: id 2
    // gives 12 and 52.
    group.Trigger = motion::Decimal(10 + id);
    group.Sensitivity = motion::Decimal(50 + id);
    return group;
}

class SlotMotionPagesTest : public MotionPagesTest {
protected:
    // The tests pass records whose id equals their position, so groups[n] can be read back after a
    // save as slot n.
    static std::unique_ptr<wq::CEleChannelHalden> HaldenCamera(std::vector<wq::CEleChannelHalden_motion_group> groups)
    {
        auto channel = std::make_unique<wq::CEleChannelHalden>(nullptr);
        channel->vmodel = u"Halden:HD-100";
        channel->network.SetAt(u"ip_addr", u"10.0.0.9");
        channel->motion.groups = std::move(groups);
        return channel;
    }
    // Without the profile the page has neither value limits nor a frame to convert rectangles
    // with; the test of unknown limits depends on that.
    static std::unique_ptr<wq::CEleChannelDynaColor> DynaColorCamera(bool profile = true)
    {
        auto channel = std::make_unique<wq::CEleChannelDynaColor>(nullptr);
        channel->vmodel = u"DynaColor:DC-200";
        channel->motion.sensitivity = u"5";
        channel->motion.level = u"3";
        channel->motion.pixel_interval = u"2";
        channel->motion.time_interval = u"7";
        // The fields run id, enabled, left, top, right, bottom. The third record has id 5 at
        // position 2, which shows whether slots go by position or by id, and the last one is
        // switched on with a small y.
        channel->motion.groups = {{u"0", u"Y", u"0", u"0", u"351", u"239"},
                                  {u"1", u"Y", u"100", u"100", u"200", u"200"},
                                  {u"5", u"N", u"0", u"0", u"0", u"0"},
                                  {u"3", u"y", u"10", u"10", u"50", u"50"}};
        // The left and top ranges double as the camera's frame: 0~351 makes it 352 units wide and
        // 0~239 makes it 240 high.
        if (profile)
            GiveProfile(*channel, u"wq:motion",
                        {{u"left", u"0~351"}, {u"top", u"0~239"}, {u"sample_interval", u"1~4"}, {u"level", u"1~10"},
                         {u"sensitivity", u"1~10"}, {u"time_interval", u"1~60"}});
        return channel;
    }
    // The slot number travels in each row's item data. Row and slot differ as soon as an earlier
    // slot is out of use, so tests compare slots and not row numbers.
    static std::vector<int> ListedSlots(CPageSlotMotion& page)
    {
        std::vector<int> slots;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            slots.push_back(int(page.List().GetItemData(row)));
        return slots;
    }
    // Gives -1 for a slot that has no row, which is the case for a slot out of use.
    static int RowOfSlot(CPageSlotMotion& page, int slot)
    {
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            if (int(page.List().GetItemData(row)) == slot)
                return row;
        return -1;
    }
};

TEST_F(SlotMotionPagesTest, HaldenListsItsWindowsInUseAndNewTakesTheLowestFreeSlot)
{
    auto& page = Make<CPageHaldenMotion>(IDD_HALDEN_MOTION);
    // Three records of ten slots: the others are out of use, and become records once used.
    auto camera = HaldenCamera({HaldenGroup(0, true, u"Door"), HaldenGroup(1, false, u"Old", 20, 20),
                                HaldenGroup(2, true, u"Yard", 100, 100)});
    camera->motion.groups[1].Right = u"21"; // a slot too small to grab
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(page.List().GetExtendedStyle(), 0x221u) << "grid lines, full-row and regional selection";
    ASSERT_EQ(page.WindowsNow().size(), 10u);
    // Slot 1 is switched off and has no row, so row 1 stands for slot 2 from here until New fills
    // the gap.
    EXPECT_EQ(ListedSlots(page), (std::vector<int>{0, 2}));
    EXPECT_EQ(page.List().GetItemText(1, 0), u"Yard");
    EXPECT_TRUE(page.WindowsNow()[0].selected);
    EXPECT_EQ(page.SliderPosition(IDC_HALDEN_TRIGGER), 10);
    EXPECT_FALSE(page.IsModified());

    // A row picked shows its own window's values, whichever slots are in use.
    page.SelectRow(1);
    EXPECT_TRUE(page.WindowsNow()[2].selected);
    // Row 1 is slot 2, so the slider must show 50 + 2. A page that took the row for the slot would
    // show 51.
    EXPECT_EQ(page.SliderPosition(IDC_HALDEN_SENSITIVITY), 52);

    // Slots 0 and 2 are taken, so the first New gets slot 1 and the second gets slot 3, one past
    // the three records the camera sent. The default name is built from the slot number.
    page.OnNewWindow();
    EXPECT_EQ(ListedSlots(page), (std::vector<int>{0, 1, 2}));
    const wq::MotionWindow added = page.WindowsNow()[1];
    EXPECT_EQ(added.name, u"window1");
    EXPECT_TRUE(added.selected);
    EXPECT_EQ(added.left, 63) << "the default square, the old one being too small";
    // 63 and 188 in the page's frame are the 20 and 60 that the save below writes into the record.
    EXPECT_EQ(added.right, 188);
    page.OnNewWindow();
    EXPECT_EQ(page.WindowsNow()[3].name, u"window3");
    EXPECT_TRUE(page.IsModified());

    // The preview rescales every window to its picture; only the placed ones are rewritten.
    {
        std::scoped_lock guard(page.Windows().lock);
        for (wq::MotionWindow& window : page.Windows().windows) {
            // In whole numbers 63 becomes 40 and 188 becomes 120. Measured against a frame of 640
            // they are still the camera's 20 and 60. The sides and frameWidth have to change
            // together under one lock, or a reader would measure the new sides against the old
            // frame.
            window.left = window.left * 64 / 100;
            window.right = window.right * 64 / 100;
            window.frameWidth = 640;
        }
    }
    page.SaveToChannel(camera.get());
    // The whole mask is compared, not one bit, so marking a further section as changed would fail
    // too.
    EXPECT_EQ(camera->modified_sections, 0x10u);
    const auto& groups = camera->motion.groups;
    ASSERT_EQ(groups.size(), 4u) << "a record for each slot up to the last in use";
    EXPECT_EQ(groups[0].Left, u"20");
    EXPECT_EQ(groups[0].Name, u"Door");
    EXPECT_EQ(groups[1].enabled, u"Y");
    EXPECT_EQ(groups[1].Left, u"20");
    EXPECT_EQ(groups[1].Right, u"60");
    EXPECT_EQ(groups[1].Name, u"window1");
    EXPECT_EQ(groups[2].Left, u"100");
    EXPECT_EQ(groups[3].id, u"3");
    EXPECT_EQ(groups[3].Bottom, u"60");
}

TEST_F(SlotMotionPagesTest, HaldenRefusesAnEleventhWindowAndReusesAFreedSlot)
{
    auto& page = Make<CPageHaldenMotion>(IDD_HALDEN_MOTION);
    std::vector<wq::CEleChannelHalden_motion_group> groups;
    // Twelve records go in for ten slots, each named by its own number, so the two without a slot
    // can be recognised after the save.
    for (int i = 0; i < 12; ++i)
        groups.push_back(HaldenGroup(i, true, motion::Decimal(i)));
    auto camera = HaldenCamera(groups);
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(page.WindowsInUse(), 10) << "ten slots, the records past them kept as they are";
    page.OnNewWindow();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Can't add window any more!"), -1);
    EXPECT_FALSE(page.IsModified());

    // The row is looked up by slot because Del works on the picked row.
    page.SelectRow(RowOfSlot(page, 4));
    page.OnDeleteWindow();
    EXPECT_EQ(page.WindowsInUse(), 9);
    EXPECT_TRUE(page.WindowsNow()[9].selected) << "the last window still in use";
    // Slots 0 to 3 and 5 to 9 are in use, so the freed slot 4 is the lowest one and gives the name
    // window4.
    page.OnNewWindow();
    EXPECT_TRUE(page.WindowsNow()[4].enabled);
    EXPECT_EQ(page.WindowsNow()[4].name, u"window4");
    EXPECT_EQ(page.WindowsNow()[4].left, 63) << "a slot keeps its last rectangle";
    page.SaveToChannel(camera.get());
    // Records 10 and 11 have no slot in the page, yet a save must neither drop nor rename them.
    ASSERT_EQ(camera->motion.groups.size(), 12u);
    EXPECT_EQ(camera->motion.groups[4].Name, u"window4");
    EXPECT_EQ(camera->motion.groups[11].Name, u"11");
}

TEST_F(SlotMotionPagesTest, HaldenNamesAndSlidersStayInThePageUntilItIsSaved)
{
    auto& page = Make<CPageHaldenMotion>(IDD_HALDEN_MOTION);
    auto camera = HaldenCamera({HaldenGroup(0, true, u"Door"), HaldenGroup(1, true, u"Yard")});
    page.LoadFromChannel(camera.get());

    // Another window's name in other letters is refused and the old name comes back.
    page.List().SetItemText(1, 0, u"DOOR");
    page.OnRenameEnd(1, 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"The name already exists in the list"), -1);
    EXPECT_EQ(page.List().GetItemText(1, 0), u"Yard");
    EXPECT_FALSE(page.IsModified());
    page.OnRenameEnd(1, 0);
    EXPECT_FALSE(page.IsModified()) << "an edit that ends with the name it began with changes nothing";
    page.List().SetItemText(1, 0, u"Gate");
    page.OnRenameEnd(1, 0);
    EXPECT_TRUE(page.IsModified());

    page.SelectRow(1);
    // Setting a slider's position from code sends no scroll message, so the message follows by
    // hand, after the position, as the page reads the slider when it arrives.
    page.SetSliderPosition(IDC_HALDEN_TRIGGER, 77);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_HALDEN_TRIGGER)->GetSafeHwnd()));
    EXPECT_EQ(page.GetControlText(IDC_HALDEN_TRIGGER_TEXT), u"77");
    EXPECT_EQ(camera->motion.groups[1].Trigger, u"11") << "a Cancel leaves the camera as it was";
    EXPECT_EQ(camera->motion.groups[1].Name, u"Yard");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->motion.groups[1].Trigger, u"77");
    EXPECT_EQ(camera->motion.groups[1].Name, u"Gate");
    EXPECT_EQ(camera->motion.groups[0].Trigger, u"10");

    // After Apply a drag in the preview is an edit again.
    page.ClearModified();
    // The values just saved must have become the base for comparison, or this check would report
    // the earlier edits again.
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified());
    {
        std::scoped_lock guard(page.Windows().lock);
        // The moved flag and the new side are set together, as a drag leaves them. The block ends
        // before CheckEdits so that the page is not called with the lock held.
        page.Windows().windows[0].moved = true;
        page.Windows().windows[0].left += 100;
        for (wq::MotionWindow& window : page.Windows().windows)
            window.selected = false;
        page.Windows().windows[0].selected = true;
    }
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.List().GetCurSel(), 0) << "the window picked in the preview is picked in the list";
    page.SaveToChannel(camera.get());
    // 63 + 100 is 163 in the frame of 1000, which is 52 in the camera's units.
    EXPECT_EQ(camera->motion.groups[0].Left, u"52");
}

TEST_F(SlotMotionPagesTest, DynaColorSlotsAreWrittenByPositionInTheProfilesFrame)
{
    auto& page = Make<CPageDynaColorMotion>(IDD_DYNACOLOR_MOTION);
    auto camera = DynaColorCamera();
    page.LoadFromChannel(camera.get());
    // The record with id 5 sits in slot 2 and is off; the small y in slot 3 counts as on.
    EXPECT_EQ(ListedSlots(page), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(page.List().GetItemText(2, 0), u"3");
    // 351 * 1000 / 352 is 997.2, so the right edge stays just short of 1000.
    EXPECT_EQ(page.WindowsNow()[0].right, 997);
    EXPECT_NE(page.GetControlText(IDC_DYNACOLOR_FIRST_LABEL).Find(u"[1~4]:"), -1);
    EXPECT_EQ(page.GetControlText(IDC_DYNACOLOR_FIRST_UPPER + 1), u"10");
    EXPECT_EQ(page.GetControlText(IDC_DYNACOLOR_TIME_INTERVAL), u"7");

    page.OnNewWindow();
    const wq::MotionWindow added = page.WindowsNow()[2];
    EXPECT_TRUE(added.enabled);
    // Slot 2 held an empty rectangle, so New places the square from 20 to 60 in camera units.
    // Across, 20 * 1000 / 352 gives 57 and 60 gives 170; down, 20 * 1000 / 240 gives 83 and 60
    // gives 250.
    EXPECT_EQ(added.left, 57);
    EXPECT_EQ(added.top, 83);
    EXPECT_EQ(added.right, 170);
    EXPECT_EQ(added.bottom, 250);
    page.SetDlgItemText(IDC_DYNACOLOR_LEVEL, u"9");
    ASSERT_TRUE(page.Validate());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    const auto& records = camera->motion.groups;
    ASSERT_EQ(records.size(), 4u);
    // The record that arrived with id 5 leaves with id 2.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].win_id, motion::Decimal(int(i))) << "ids by position";
    EXPECT_EQ(records[2].enabled, u"Y");
    EXPECT_EQ(records[2].left, u"20");
    EXPECT_EQ(records[2].bottom, u"60");
    EXPECT_EQ(records[0].right, u"351") << "untouched";
    EXPECT_EQ(camera->motion.level, u"9");
    EXPECT_EQ(page.List().GetItemText(3, 0), u"3");
}

TEST_F(SlotMotionPagesTest, DynaColorBadValuesBecomeTheUpperLimitOnlyWhileTheLimitsAreKnown)
{
    auto& page = Make<CPageDynaColorMotion>(IDD_DYNACOLOR_MOTION);
    auto camera = DynaColorCamera();
    page.LoadFromChannel(camera.get());
    // Above the range, below it, not a number and empty: each one ends as the upper limit 10, even
    // the 0 that lies nearer to the lower limit.
    for (const WCHAR* bad : {u"12", u"0", u"abc", u""}) {
        page.SetDlgItemText(IDC_DYNACOLOR_LEVEL, bad);
        // Validate only refuses and CheckLimitEdit does the replacing, so the bad text has to be
        // typed again in every round.
        EXPECT_FALSE(page.Validate()) << CString(bad).ToUtf8();
        page.CheckLimitEdit(IDC_DYNACOLOR_LEVEL);
        EXPECT_EQ(page.GetControlText(IDC_DYNACOLOR_LEVEL), u"10") << CString(bad).ToUtf8();
    }
    EXPECT_TRUE(page.Validate());

    // A camera without a ready profile: nothing of the one before, no limit to hold a value to,
    // no frame to place a window in, and its windows' rectangles kept.
    auto blind = DynaColorCamera(false);
    page.LoadFromChannel(blind.get());
    EXPECT_EQ(page.GetControlText(IDC_DYNACOLOR_FIRST_UPPER + 1), u"");
    // 55 is above the previous camera's limit of 10, so it would be replaced if that limit had
    // survived the load.
    page.SetDlgItemText(IDC_DYNACOLOR_LEVEL, u"55");
    page.CheckLimitEdit(IDC_DYNACOLOR_LEVEL);
    EXPECT_EQ(page.GetControlText(IDC_DYNACOLOR_LEVEL), u"55");
    page.OnNewWindow();
    EXPECT_EQ(page.WindowsInUse(), 3) << "no window can be placed";
    {
        std::scoped_lock guard(page.Windows().lock);
        // A moved window is normally rewritten by a save. Without a frame there is nothing to
        // convert it with, so the stored 100 must come back unchanged.
        page.Windows().windows[1].moved = true;
    }
    for (int row = 0; row < page.List().GetItemCount(); ++row)
        page.List().SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    page.OnDeleteWindow(); // no row picked: the page is modified, no window changes
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.WindowsInUse(), 3);
    page.SaveToChannel(blind.get());
    EXPECT_EQ(blind->motion.groups[1].left, u"100");
    EXPECT_EQ(blind->motion.level, u"55");
}

TEST_F(SlotMotionPagesTest, TheRenderThreadReadsTheSlotsUnderTheirLockWhileThePageReloadsAndEdits)
{
    auto& page = Make<CPageHaldenMotion>(IDD_HALDEN_MOTION);
    auto few = HaldenCamera({HaldenGroup(0, true, u"Door")});
    auto none = HaldenCamera({});
    std::atomic<bool> stop{false};
    std::atomic<bool> torn{false};
    // The reader notes what it sees in a flag and leaves the judging to the test's thread after
    // the join. The flag is only ever set, so a single bad pass is remembered.
    std::thread reader([&] {
        while (!stop) {
            std::scoped_lock guard(page.Windows().lock);
            const size_t n = page.Windows().windows.size();
            // A reload has to swap the list in one step under the lock: empty before the first
            // load or ten slots, never a number between.
            if (n != 0 && n != 10)
                torn = true;
            for (const wq::MotionWindow& window : page.Windows().windows)
                if (window.frameWidth <= 0)
                    torn = true;
        }
    });
    // Even rounds load a camera with one window and odd rounds one with no records, so New takes
    // slot 1 and slot 0 in turn.
    for (int i = 0; i < 100; ++i) {
        page.LoadFromChannel(i % 2 == 0 ? few.get() : none.get());
        page.OnNewWindow();
        page.CheckEdits();
    }
    // The thread must be told to stop and joined before the test returns, since destroying a
    // running std::thread ends the program.
    stop = true;
    reader.join();
    EXPECT_FALSE(torn);
}

} // namespace
} // namespace pelion::settings::test

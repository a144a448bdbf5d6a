// The Sanyo motion page on its template: the inverted 16 x 16 mask, the detection areas in blocks
// with every edited area saved, the overlay and groups the mode chooses, the question before a
// mode switch drops edits, and the masks and areas the camera stored empty.

#include "Pelion/settings/camera/CPageSanyoMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"

#include <atomic>
#include <thread>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// The mask is stored inverted, 1 meaning off, so SanyoOnes(256) is a mask with no cell marked.
CString SanyoOnes(size_t count) { return CString(std::u16string(count, u'1').c_str()); }

// Fixture with a channel holding one mask group and two detection areas. PickMode and PickArea set
// a list and then call the page's handler, as a choice made by the user would.
class SanyoMotionPageTest : public MotionPagesTest {
protected:
    CPageSanyoMotion& Page() { return Make<CPageSanyoMotion>(IDD_SANYO_MOTION); }
    // Only the mode and the mask text vary. Tests that need other area values change the returned
    // channel before they load it.
    static std::unique_ptr<wq::CEleChannelSanyo> Camera(const WCHAR* mode, const CString& mask)
    {
        auto channel = std::make_unique<wq::CEleChannelSanyo>(nullptr);
        channel->vmodel = u"Sanyo:VCC-HD2300";
        channel->networkSetting.ip_addr = u"10.0.0.14";
        channel->networkSetting.http_port = u"80";
        auto& motion = channel->motionSetting;
        motion.mode = mode;
        motion.duration = u"10";
        wq::CEleChannelSanyo_motion_group maskGroup;
        maskGroup.reset();
        maskGroup.group_id = u"0";
        maskGroup.blocks = mask;
        maskGroup.sensitivity = u"3";
        maskGroup.face_detect = u"OFF";
        motion.masks = {maskGroup};
        // The areas start as copies of the mask group, so area 0 keeps its group_id "0",
        // sensitivity "3" and face_detect "OFF"; only what differs is set below.
        wq::CEleChannelSanyo_motion_group area0 = maskGroup;
        area0.blocks = u"0,0,0,0";
        area0.enabled = u"Y";
        wq::CEleChannelSanyo_motion_group area1 = area0;
        area1.group_id = u"1";
        // The order is top, left, bottom, right in blocks, the last two inclusive: rows 2 to 9 and
        // columns 3 to 12.
        area1.blocks = u"2,3,9,12";
        area1.sensitivity = u"4";
        motion.areas = {area0, area1};
        // Every value stored above lies within these lists and ranges, so each control can show
        // what the camera holds.
        GiveProfile(*channel, u"wq:motion",
                    {{u"mode", u"OFF,MASK,DETECT,ANALYTICS"}, {u"duration", u"5,10,20"}, {u"sensitivity", u"1~5"},
                     {u"face_detect", u"ON,OFF"}, {u"detect_count", u"1~2"}});
        return channel;
    }
    static void PickMode(CPageSanyoMotion& page, const WCHAR* mode)
    {
        page.SelectListText(IDC_SANYO_MODE, mode);
        page.OnModeChanged();
    }
    static void PickArea(CPageSanyoMotion& page, int area)
    {
        // CB_SETCURSEL sends no change notification to the parent window, which is why the handler
        // is called by hand.
        page.GetDlgItem(IDC_SANYO_AREA)->SendMessage(CB_SETCURSEL, WPARAM(area));
        page.OnAreaChanged();
    }
};

TEST_F(SanyoMotionPageTest, TheMaskIsInvertedAndAfterApplyAnotherEditIsSeen)
{
    auto& page = Page();
    auto camera = Camera(u"MASK", SanyoOnes(256));
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(page.ShownOverlay(), CPageSanyoMotion::Overlay::Mask);
    ASSERT_EQ(CellCount(page.Cells()), 256u);
    for (const wq::MotionCell& cell : page.Cells().cells)
        EXPECT_FALSE(cell.detect);
    // The mode decides which group of controls is live: MASK enables the mask group and greys the
    // area group, DETECT the reverse.
    EXPECT_TRUE(page.ItemEnabled(IDC_SANYO_MASK_SENSITIVITY));
    EXPECT_FALSE(page.ItemEnabled(IDC_SANYO_AREA));
    EXPECT_EQ(page.ListText(IDC_SANYO_MASK_SENSITIVITY), u"3");
    EXPECT_EQ(page.LinkUrl(), u"http://10.0.0.14:80/") << "the camera's address from its network record";
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u) << "nothing changed, nothing written";

    // A short click on the top-left cell.
    DragOver(page.Cells(), {0});
    Release(page.Cells(), true);
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    // Cell 0 is the first character of the mask. Marking it writes a 0 there, and the other 255
    // characters stay 1.
    EXPECT_EQ(camera->motionSetting.masks[0].blocks, CString(u"0") + SanyoOnes(255));
    page.ClearModified();
    // ClearModified stands in for Apply. The saved mask must now be the reference, otherwise cell
    // 0 would be reported as an edit again.
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified());
    DragOver(page.Cells(), {255});
    Release(page.Cells(), true);
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified()) << "the copy is taken again after Apply";
    page.SaveToChannel(camera.get());
    // Cell 255 is the last character, so the text ends in 0 while its neighbour, cell 254, keeps
    // its 1.
    EXPECT_EQ(camera->motionSetting.masks[0].blocks.Right(2), u"10");
}

TEST_F(SanyoMotionPageTest, EveryEditedAreaIsSavedAndAStoredEmptyAreaKeepsItsText)
{
    auto& page = Page();
    auto camera = Camera(u"DETECT", SanyoOnes(256));
    // The text is emptied before the load, so the page meets an area with no coordinates.
    camera->motionSetting.areas[0].blocks = u"";
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(page.ShownOverlay(), CPageSanyoMotion::Overlay::Areas);
    // The area without coordinates still gets a window, so a window's index stays the area's
    // index.
    ASSERT_EQ(page.Areas().windows.size(), 2u);
    // From "2,3,9,12" the left edge is 3. The window's bottom is one past the last row: 9 + 1 =
    // 10.
    EXPECT_EQ(page.Areas().windows[1].left, 3);
    EXPECT_EQ(page.Areas().windows[1].bottom, 10);
    EXPECT_TRUE(page.Areas().windows[0].selected);

    // Area 1: moved one block right and a sensitivity picked; then area 0 is picked.
    PickArea(page, 1);
    EXPECT_EQ(page.ListText(IDC_SANYO_AREA_SENSITIVITY), u"4");
    // The page has to remember this choice for area 1 when area 0 is picked below, because both
    // areas share the one sensitivity list.
    page.SelectListText(IDC_SANYO_AREA_SENSITIVITY, u"2");
    {
        // This stands in for dragging the area. The windows are shared with the drawing side, so
        // they change only under their lock, and the block ends before the page is called again.
        std::scoped_lock guard(page.Areas().lock);
        wq::MotionWindow& area = page.Areas().windows[1];
        area.left += 1;
        area.right += 1;
        area.moved = true;
    }
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    // The list must now show area 0's own 3, not the 2 just picked for area 1.
    PickArea(page, 0);
    EXPECT_EQ(page.ListText(IDC_SANYO_AREA_SENSITIVITY), u"3");
    // Area 0 switched off: its sensitivity goes grey.
    page.SetChecked(IDC_SANYO_AREA_ENABLE, false);
    // Ticking the box from code runs no handler here, so the test calls it; the handler greys the
    // sensitivity and switches the drawn window off too.
    page.OnAreaEnableClicked();
    EXPECT_FALSE(page.ItemEnabled(IDC_SANYO_AREA_SENSITIVITY));
    EXPECT_FALSE(page.Areas().windows[0].enabled);

    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    const auto& areas = camera->motionSetting.areas;
    // Left goes from 3 to 4 and right from 12 to 13, while the rows stay. Area 1 is written
    // although area 0 is the one shown at the time of the save.
    EXPECT_EQ(areas[1].blocks, u"2,4,9,13");
    EXPECT_EQ(areas[1].sensitivity, u"2");
    EXPECT_EQ(areas[0].enabled, u"N");
    EXPECT_EQ(areas[0].blocks, u"") << "an untouched area stored empty is kept so";
    EXPECT_EQ(camera->motionSetting.mode, u"DETECT");
}

TEST_F(SanyoMotionPageTest, AModeSwitchAsksBeforeDroppingEditsAndAnalyticsDrawsNothing)
{
    auto& page = Page();
    auto camera = Camera(u"MASK", SanyoOnes(256));
    page.LoadFromChannel(camera.get());
    // CheckEdits is not called before the switch, so the mode handler has to find this pending
    // edit itself.
    DragOver(page.Cells(), {5});
    Release(page.Cells(), true);

    // No keeps the edits but does not stop the switch: the overlay and the enabled group follow
    // DETECT all the same.
    boxes.answer = IDNO;
    PickMode(page, u"DETECT");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(page.ShownOverlay(), CPageSanyoMotion::Overlay::Areas);
    EXPECT_TRUE(page.ItemEnabled(IDC_SANYO_AREA));
    EXPECT_FALSE(page.ItemEnabled(IDC_SANYO_MASK_SENSITIVITY));
    EXPECT_TRUE(page.Cells().cells[5].detect) << "kept when the user says so";
    EXPECT_TRUE(page.IsModified());

    boxes.answer = IDYES;
    // Cell 5 is still an unsaved edit, so switching back asks a second time. Yes puts the stored
    // mask back.
    PickMode(page, u"MASK");
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(page.Cells().cells[5].detect) << "dropped: the mask as the camera holds it";
    PickMode(page, u"DETECT");
    // The mode on the page differs from the stored one, yet that alone raises no question; only
    // edits to the mask or the areas do.
    EXPECT_EQ(boxes.texts.size(), 2u) << "nothing to drop, nothing asked";

    PickMode(page, u"ANALYTICS");
    EXPECT_TRUE(page.GetDlgItem(IDC_SANYO_WARNING)->IsWindowVisible());
    EXPECT_EQ(page.ShownOverlay(), CPageSanyoMotion::Overlay::None);
    EXPECT_FALSE(page.ItemEnabled(IDC_SANYO_AREA));
    EXPECT_FALSE(page.ItemEnabled(IDC_SANYO_MASK_SENSITIVITY));
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->motionSetting.mode, u"ANALYTICS");
    // The dropped click must not reach the camera, so the save writes the new mode and leaves the
    // mask all ones.
    EXPECT_EQ(camera->motionSetting.masks[0].blocks, SanyoOnes(256));
}

TEST_F(SanyoMotionPageTest, HostileMasksBuildTheWholeGridOrNoneAndNothingOfTheCameraBefore)
{
    auto& page = Page();
    // All zeros means all 256 cells on, so anything left over from this camera would be plain to
    // see after the next load.
    auto full = Camera(u"MASK", CString(std::u16string(256, u'0').c_str()));
    page.LoadFromChannel(full.get());
    ASSERT_EQ(CellCount(page.Cells()), 256u);

    auto empty = Camera(u"MASK", u"");
    page.LoadFromChannel(empty.get());
    EXPECT_EQ(CellCount(page.Cells()), 0u);
    // An empty mask gives no cells and no overlay, even though the mode is MASK.
    EXPECT_EQ(page.ShownOverlay(), CPageSanyoMotion::Overlay::None);
    // The sensitivity is changed so that the save really writes the mask group, which shows that
    // the empty blocks survive a write.
    page.SelectListText(IDC_SANYO_MASK_SENSITIVITY, u"5");
    page.SaveToChannel(empty.get());
    EXPECT_EQ(empty->motionSetting.masks[0].blocks, u"") << "an empty mask is never written";
    EXPECT_EQ(empty->motionSetting.masks[0].sensitivity, u"5");

    // A character that is not a digit still takes up a cell and counts as on, as does 0; only 1 is
    // off. In "x1-1" the x and the dash are on, which makes 2. Cells past the end of the text are
    // off.
    struct Case {
        CString mask;
        size_t on;
    } const cases[] = {
        {u"0", 1},                                         // shorter: the rest is off
        {u"x1-1", 2},                                       // no digit selects
        {CString(std::u16string(10000, u'0').c_str()), 256}, // longer: read to the grid
    };
    for (const Case& c : cases) {
        auto camera = Camera(u"MASK", c.mask);
        page.LoadFromChannel(camera.get());
        ASSERT_EQ(CellCount(page.Cells()), 256u);
        size_t on = 0;
        for (const wq::MotionCell& cell : page.Cells().cells)
            on += cell.detect ? 1 : 0;
        EXPECT_EQ(on, c.on) << c.mask.GetLength();
    }
}

TEST_F(SanyoMotionPageTest, TheRenderThreadReadsCellsAndAreasUnderTheirLocksWhileModesSwitch)
{
    auto& page = Page();
    auto camera = Camera(u"MASK", SanyoOnes(256));
    page.LoadFromChannel(camera.get());
    std::atomic<bool> stop{false};
    std::atomic<bool> torn{false};
    std::thread reader([&] {
        while (!stop) {
            {
                // The inner block lets go of the cells' lock before the areas' lock is taken. The
                // reader never holds both, so it cannot deadlock with a page that takes them in
                // another order.
                std::scoped_lock guard(page.Cells().lock);
                const size_t n = page.Cells().cells.size();
                if (n != 0 && n != 256)
                    torn = true;
            }
            std::scoped_lock guard(page.Areas().lock);
            // The camera has two areas, so a larger count would mean windows seen while the list
            // is being rebuilt.
            if (page.Areas().windows.size() > 2)
                torn = true;
        }
    });
    // With Yes as the answer each pending click is dropped at the switch, so the cells are put
    // back again and again while the reader runs.
    boxes.answer = IDYES;
    for (int i = 0; i < 100; ++i) {
        DragOver(page.Cells(), {size_t(i)});
        Release(page.Cells(), true);
        PickMode(page, i % 2 == 0 ? u"DETECT" : u"MASK");
    }
    stop = true;
    reader.join();
    EXPECT_FALSE(torn);
}

} // namespace
} // namespace pelion::settings::test

// The HikVision motion page on its template: the 22 x 18 run-length grid, hostile runs, the
// sensitivity range of the profile, and what a save writes.

#include "Pelion/settings/camera/CPageHikVisionMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Feeds run-length motion strings to the page through an in-memory channel, then compares the
// cells, the controls and the string written back. HikCamera builds the channel with the profile
// range 1~5 for sensitivity, and LoadFromChannel must come before an edit. A drag becomes a page
// edit only at CheckEdits, and SaveToChannel turns the cells back into runs. The cell list has its
// own lock, which OnCells holds while it counts.
class HikVisionMotionPageTest : public MotionPagesTest {
protected:
    CPageHikVisionMotion& Page() { return Make<CPageHikVisionMotion>(IDD_HIKVISION_MOTION); }
    static std::unique_ptr<wq::CEleChannelHikVision> HikCamera(const CString& runs, const WCHAR* sensitivity = u"3")
    {
        auto channel = std::make_unique<wq::CEleChannelHikVision>(nullptr);
        channel->vmodel = u"HikVision DS-2CD852";
        channel->network.SetAt(u"ip_addr", u"10.0.0.12");
        channel->motion.SetAt(u"motion_block", runs);
        channel->motion.SetAt(u"enabled", u"Y");
        channel->motion.SetAt(u"sensitivity", sensitivity);
        GiveProfile(*channel, u"wq:motion", {{u"sensitivity", u"1~5"}});
        return channel;
    }
    static size_t OnCells(wq::MotionCellList& cells)
    {
        std::scoped_lock guard(cells.lock);
        size_t on = 0;
        for (const wq::MotionCell& cell : cells.cells)
            on += cell.detect ? 1 : 0;
        return on;
    }
};

TEST_F(HikVisionMotionPageTest, TheFirstTenCellsLoadFromTheirRunAndAnUnchangedSaveWritesNothing)
{
    auto& page = Page();
    auto camera = HikCamera(u"10/1,386/0");
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 396u);
    // The two runs add up to the grid: 10 + 386 = 396 = 22 x 18, so cells 0 to 9 are on and the
    // rest off.
    for (size_t i = 0; i < 396; ++i)
        EXPECT_EQ(page.Cells().cells[i].detect, i < 10) << i;
    // Cells run row by row: 23 = 1 x 22 + 1 is the second column of the second row, one cell width
    // from the left and one cell height from the top. Swapped rows and columns would fail here.
    EXPECT_FLOAT_EQ(page.Cells().cells[23].rect.left, 1.0f / 22.0f);
    EXPECT_FLOAT_EQ(page.Cells().cells[23].rect.top, 1.0f / 18.0f);
    EXPECT_EQ(page.GetDlgItem(IDC_HIKVISION_SENSITIVITY)->SendMessage(CB_GETCOUNT), 5);
    EXPECT_EQ(page.ListText(IDC_HIKVISION_SENSITIVITY), u"3");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);

    // 395 is the last cell, so the stored run of 386 zeros splits into 385 zeros and a closing
    // 1/1.
    DragOver(page.Cells(), {395});
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    Release(page.Cells(), true);
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    EXPECT_EQ(Get(camera->motion, u"motion_block"), u"10/1,385/0,1/1");

    // After Apply a drag is an edit again.
    page.ClearModified();
    DragOver(page.Cells(), {0});
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
}

TEST_F(HikVisionMotionPageTest, HostileRunsBuildExactlyTheGrid)
{
    auto& page = Page();
    struct Case {
        const WCHAR* runs;
        size_t on;
        const WCHAR* saved; //< what a save after unticking the box writes
    } const cases[] = {
        {u"", 0, u"396/0"},
        {u"2147483647/1", 396, u"396/1"},
        {u"400/1", 396, u"396/1"},
        {u"5/2", 5, u"5/1,391/0"},
        {u"abc,5/1", 5, u"5/1,391/0"}, // a run without a slash covers no cell
        {u"1/1,1/0,1/1,99999999999999999999/0,1/1", 2, u"1/1,1/0,1/1,393/0"},
    };
    // One page serves all the cases, so cells left from the case before would spoil the next
    // count: after 396 cells on, 5/2 must leave just 5. In the last case three short runs cover
    // cells 0 to 2, the huge zero run takes the remaining 393, and the final 1/1 finds no room,
    // which leaves two cells on.
    for (const Case& c : cases) {
        auto camera = HikCamera(c.runs);
        page.LoadFromChannel(camera.get());
        ASSERT_EQ(CellCount(page.Cells()), 396u) << CString(c.runs).ToUtf8();
        EXPECT_EQ(OnCells(page.Cells()), c.on) << CString(c.runs).ToUtf8();
        // Clearing the box gives the save something to write. No click message is sent, so the
        // save has to read the box itself.
        page.SetChecked(IDC_GRID_ENABLE, false);
        page.SaveToChannel(camera.get());
        EXPECT_EQ(Get(camera->motion, u"motion_block"), c.saved);
        EXPECT_EQ(Get(camera->motion, u"enabled"), u"N");
    }
}

TEST_F(HikVisionMotionPageTest, AStoredSensitivityOutsideTheRangeIsShownAndKept)
{
    auto& page = Page();
    auto camera = HikCamera(u"396/0", u"9");
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(page.ListText(IDC_HIKVISION_SENSITIVITY), u"9");
    EXPECT_TRUE(page.ItemEnabled(IDC_HIKVISION_SENSITIVITY));
    page.SetChecked(IDC_GRID_ENABLE, false);
    // The grey state follows the click notification, which is therefore sent by hand after the box
    // is set.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_ENABLE, BN_CLICKED));
    EXPECT_FALSE(page.ItemEnabled(IDC_HIKVISION_SENSITIVITY));
    page.SaveToChannel(camera.get());
    EXPECT_EQ(Get(camera->motion, u"sensitivity"), u"9");

    auto empty = HikCamera(u"396/0", u"");
    empty->motion.SetAt(u"enabled", u"");
    page.LoadFromChannel(empty.get());
    EXPECT_TRUE(page.Checked(IDC_GRID_ENABLE)) << "only N clears the box";
    // An empty stored level matches no list entry, so nothing is selected, unlike the 9 above,
    // which is shown though it lies outside 1~5.
    EXPECT_EQ(page.ListSelection(IDC_HIKVISION_SENSITIVITY), -1);
}

} // namespace
} // namespace pelion::settings::test

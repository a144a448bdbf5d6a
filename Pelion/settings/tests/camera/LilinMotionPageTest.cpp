// The Lilin motion page on its template: the 15 x 10 character grid, the sensitivity range of the
// profile, and what a save writes.

#include "Pelion/settings/camera/CPageLilinMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelLilin.h"

#include <string>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// The default index is SIZE_MAX, which is not below any length, so the grid stays all zeros. An
// index past the end is ignored in the same way and not written out of bounds.
CString LilinGrid(size_t length, size_t on = SIZE_MAX)
{
    std::u16string text(length, u'0');
    if (on < length)
        text[on] = u'1';
    return CString(text.c_str());
}

class LilinMotionPageTest : public MotionPagesTest {
protected:
    CPageLilinMotion& Page() { return Make<CPageLilinMotion>(IDD_LILIN_MOTION); }
    // Builds a camera without a recorder. A null range leaves out the whole motion profile, which
    // differs from a profile whose range text cannot be read.
    static std::unique_ptr<wq::CEleChannelLilin> LilinCamera(const CString& grid, const WCHAR* range = u"1~99")
    {
        auto channel = std::make_unique<wq::CEleChannelLilin>(nullptr);
        channel->vmodel = u"Lilin LR-7022";
        channel->network.SetAt(u"ip_addr", u"10.0.0.9");
        channel->motion.SetAt(u"motion_block", grid);
        // Lower case, so that a value written by a save, "Y", can be told from one left alone.
        channel->motion.SetAt(u"enabled", u"y");
        channel->motion.SetAt(u"sensitivity", u"40");
        if (range != nullptr)
            GiveProfile(*channel, u"wq:motion", {{u"sensitivity", range}});
        return channel;
    }
};

TEST_F(LilinMotionPageTest, CharacterSixteenIsRowOneColumnOneAndAnUnchangedSaveWritesNothing)
{
    auto& page = Page();
    auto camera = LilinCamera(LilinGrid(150, 16));
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 150u);
    for (size_t i = 0; i < 150; ++i)
        EXPECT_EQ(page.Cells().cells[i].detect, i == 16) << i;
    // With 15 columns and 10 rows, index 16 is 1 * 15 + 1: row 1, column 1, counted from 0. Its
    // left edge is therefore 1/15 and its top edge 1/10 of the picture.
    EXPECT_FLOAT_EQ(page.Cells().cells[16].rect.left, 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(page.Cells().cells[16].rect.top, 0.1f);
    EXPECT_EQ(page.GetDlgItem(IDC_LILIN_SENSITIVITY)->SendMessage(CB_GETCOUNT), 99);
    EXPECT_EQ(page.ListText(IDC_LILIN_SENSITIVITY), u"40");

    // The enable box clicked twice: modified, but nothing differs, so nothing is written.
    for (int i = 0; i < 2; ++i) {
        // Setting the check alone tells the page nothing; the BN_CLICKED message after it stands
        // for the user's click.
        page.SetChecked(IDC_GRID_ENABLE, !page.Checked(IDC_GRID_ENABLE));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_ENABLE, BN_CLICKED));
    }
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);
    // The switch is compared by meaning: "y" and a ticked box are equal, so the stored text is not
    // rewritten.
    EXPECT_EQ(Get(camera->motion, u"enabled"), u"y");

    DragOver(page.Cells(), {149});
    Release(page.Cells(), true);
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    // The new cell 149, the last of the grid, joins cell 16, which the drag must leave on. Once
    // the section is written, the switch becomes upper case as well.
    CString expected = LilinGrid(150, 16);
    expected.SetAt(149, u'1');
    EXPECT_EQ(Get(camera->motion, u"motion_block"), expected);
    EXPECT_EQ(Get(camera->motion, u"enabled"), u"Y");
}

TEST_F(LilinMotionPageTest, HostileGridsAndRangesBuildNoMoreThanTheGrid)
{
    auto& page = Page();
    struct Case {
        CString grid;
        const WCHAR* range;
        // The number of cells expected to be on, followed by the number of sensitivity items.
        size_t on;
        LRESULT items;
    } const cases[] = {
        {u"", u"1~99", 0, 99},                          // an empty map: every cell off
        {u"1x91", u"1~99", 3, 99},                       // any digit 1 to 9 selects, others not
        {CString(std::u16string(9000, u'1').c_str()), u"1~99", 150, 99},
        {LilinGrid(150), u"1~2000000000", 0, CPageLilinMotion::kMaxSensitivityItems},
        {LilinGrid(150), u"99~1", 0, 0},                 // an inverted range fills nothing
        {LilinGrid(150), u"abc", 0, 0},
        {LilinGrid(150), nullptr, 0, 0},                 // no profile
    };
    for (const Case& c : cases) {
        auto camera = LilinCamera(c.grid, c.range);
        // One page takes all cases in turn, so items left over from an earlier range would show
        // where 0 are expected.
        page.LoadFromChannel(camera.get());
        ASSERT_EQ(CellCount(page.Cells()), 150u);
        size_t on = 0;
        for (const wq::MotionCell& cell : page.Cells().cells)
            on += cell.detect ? 1 : 0;
        EXPECT_EQ(on, c.on) << c.grid.GetLength();
        EXPECT_EQ(page.GetDlgItem(IDC_LILIN_SENSITIVITY)->SendMessage(CB_GETCOUNT), c.items);
        // Unticking makes the page differ from the stored "y", so the save does write. The grid
        // then goes out as exactly 150 characters, even when 0, 4 or 9000 came in.
        page.SetChecked(IDC_GRID_ENABLE, false);
        page.SaveToChannel(camera.get());
        EXPECT_EQ(Get(camera->motion, u"motion_block").GetLength(), 150);
        // A list without items has no selection to save, so the stored 40 has to remain.
        EXPECT_EQ(Get(camera->motion, u"sensitivity"), u"40") << "never replaced by an empty text";
    }
}

TEST_F(LilinMotionPageTest, TheSensitivityFollowsTheEnableBoxOnlyWhileThePageIsEditable)
{
    auto& page = Page();
    auto camera = LilinCamera(LilinGrid(150));
    page.LoadFromChannel(camera.get());
    EXPECT_TRUE(page.ItemEnabled(IDC_LILIN_SENSITIVITY));
    page.SetChecked(IDC_GRID_ENABLE, false);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_ENABLE, BN_CLICKED));
    EXPECT_FALSE(page.ItemEnabled(IDC_LILIN_SENSITIVITY));
    // From here the page is not editable. Ticking the box again would enable the list on an
    // editable page, but the click must not override that state.
    page.EnableControls(FALSE);
    page.SetChecked(IDC_GRID_ENABLE, true);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_ENABLE, BN_CLICKED));
    EXPECT_FALSE(page.ItemEnabled(IDC_LILIN_SENSITIVITY));
}

} // namespace
} // namespace pelion::settings::test

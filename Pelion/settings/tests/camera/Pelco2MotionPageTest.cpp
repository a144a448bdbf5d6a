// The second-generation Pelco motion page on its template: the 45 x 30 padded hexadecimal mask, the
// two sliders, and what a save writes; a mask that is not this grid keeps nothing of the camera
// before and is kept as stored.

#include "Pelion/settings/camera/CPagePelco2Motion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelPelco.h"

#include <string>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// A mask has one bit per cell, four cells to a digit: 45 x 30 is 1350 cells, so 337 digits hold
// 1348 of them and digit 338 holds the last two and two padding bits. Any other count of digits is
// not this grid.
CString Pelco2Mask(size_t digits, char16_t c) { return CString(std::u16string(digits, c).c_str()); }

class Pelco2MotionPageTest : public MotionPagesTest {
protected:
    CPagePelco2Motion& Page() { return Make<CPagePelco2Motion>(IDD_PELCO2_MOTION); }
    // `enabled` is stored as "2" so that a save which rewrites it as "1" can be told from one that
    // leaves it alone. Without `profile` the camera names no slider ranges, so a range left over
    // from an earlier load would show.
    static std::unique_ptr<wq::CEleChannelPelco> PelcoCamera(const CString& mask, bool profile = true)
    {
        auto channel = std::make_unique<wq::CEleChannelPelco>(nullptr);
        channel->vmodel = u"Pelco:IP110";
        channel->network.SetAt(u"ip_addr", u"10.0.0.10");
        channel->motion.SetAt(u"mask", mask);
        channel->motion.SetAt(u"enabled", u"2");
        channel->motion.SetAt(u"sensitivity", u"30");
        channel->motion.SetAt(u"threshold", u"40");
        if (profile)
            GiveProfile(*channel, u"wq:motion", {{u"sensitivity", u"1~50"}, {u"threshold", u"1~200"}});
        return channel;
    }
    // Takes the list's lock for the whole count; call it without holding that lock.
    static size_t OnCells(wq::MotionCellList& cells)
    {
        std::scoped_lock guard(cells.lock);
        size_t on = 0;
        for (const wq::MotionCell& cell : cells.cells)
            on += cell.detect ? 1 : 0;
        return on;
    }
};

TEST_F(Pelco2MotionPageTest, AnUntouchedEmptyMaskWritesNothingAndAFullOneIsWrittenWithItsPadding)
{
    auto& page = Page();
    auto empty = PelcoCamera(Pelco2Mask(338, u'0'));
    page.LoadFromChannel(empty.get());
    ASSERT_EQ(CellCount(page.Cells()), 1350u);
    EXPECT_EQ(OnCells(page.Cells()), 0u);
    // Cells run row by row, so row 1, column 1 is 1 x 45 + 1 = 46, and a rectangle is given in
    // fractions of the picture.
    EXPECT_FLOAT_EQ(page.Cells().cells[46].rect.left, 1.0f / 45.0f) << "row 1, column 1";
    EXPECT_FLOAT_EQ(page.Cells().cells[46].rect.top, 1.0f / 30.0f);
    EXPECT_TRUE(page.Checked(IDC_GRID_ENABLE)) << "any number but 0 is on";
    EXPECT_EQ(page.GetDlgItem(IDC_PELCO2_THRESHOLD)->SendMessage(TBM_GETRANGEMAX), 200);
    EXPECT_EQ(page.SliderPosition(IDC_PELCO2_THRESHOLD), 40);
    page.SaveToChannel(empty.get());
    EXPECT_EQ(empty->modified_sections, 0x10u) << "\"2\" is saved as \"1\"";
    EXPECT_EQ(Get(empty->motion, u"enabled"), u"1");
    EXPECT_EQ(Get(empty->motion, u"mask"), Pelco2Mask(338, u'0'));

    auto full = PelcoCamera(Pelco2Mask(338, u'f'));
    full->motion.SetAt(u"enabled", u"1");
    page.LoadFromChannel(full.get());
    EXPECT_EQ(OnCells(page.Cells()), 1350u);
    // Only the threshold moves: all four written, the mask with its padding bits off.
    CWnd* slider = page.GetDlgItem(IDC_PELCO2_THRESHOLD);
    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a user's drag
    // would end with is sent by hand.
    slider->SendMessage(TBM_SETPOS, TRUE, 120);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.GetControlText(IDC_PELCO2_THRESHOLD_TEXT), u"120");
    page.SaveToChannel(full.get());
    EXPECT_EQ(full->modified_sections, 0x10u);
    EXPECT_EQ(Get(full->motion, u"threshold"), u"120");
    // Cells 1348 and 1349 are the top two bits of the last digit, so all on is 1100, "C". The
    // stored text was lower-case "f" throughout: the save builds the mask from the cells and does
    // not copy the text.
    EXPECT_EQ(Get(full->motion, u"mask"), Pelco2Mask(337, u'F') + u"C");

    // After Apply a drag is an edit again; the last cell off ends the mask "8".
    page.ClearModified();
    // Cell 1349 is the second bit of the last digit: clearing it turns 1100 into 1000.
    DragOver(page.Cells(), {1349});
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    Release(page.Cells(), false);
    page.SaveToChannel(full.get());
    EXPECT_EQ(Get(full->motion, u"mask"), Pelco2Mask(337, u'F') + u"8");
}

TEST_F(Pelco2MotionPageTest, AMaskOfAnotherLengthShowsNoCellsAndIsKeptWhileTheOtherValuesSave)
{
    auto& page = Page();
    // A good camera goes first, to put 1350 cells and a threshold range up to 200 on the page; the
    // loads below must clear both.
    auto good = PelcoCamera(Pelco2Mask(338, u'F'));
    page.LoadFromChannel(good.get());
    ASSERT_EQ(CellCount(page.Cells()), 1350u);
    // Empty, one digit short, one too many, far too long, and the right length with a character
    // that is not hexadecimal.
    for (const CString& mask : {CString(), Pelco2Mask(337, u'0'), Pelco2Mask(339, u'0'), Pelco2Mask(50000, u'F'),
                                Pelco2Mask(338, u'Z')}) {
        auto bad = PelcoCamera(mask, false);
        page.LoadFromChannel(bad.get());
        EXPECT_EQ(CellCount(page.Cells()), 0u) << "nothing of the camera before: " << mask.GetLength();
        EXPECT_EQ(page.GetDlgItem(IDC_PELCO2_THRESHOLD)->SendMessage(TBM_GETRANGEMAX), 100)
            << "no profile: not the camera before's range";
        // The box goes from on to off, so the save has a real change to write and the mask must
        // survive it.
        page.SetChecked(IDC_GRID_ENABLE, false);
        page.SaveToChannel(bad.get());
        EXPECT_EQ(Get(bad->motion, u"mask"), mask);
        EXPECT_EQ(Get(bad->motion, u"enabled"), u"0");
    }
}

} // namespace
} // namespace pelion::settings::test

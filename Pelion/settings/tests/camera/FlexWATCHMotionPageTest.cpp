// The FlexWATCH motion page on its template: the 12 x 12 character grid, "enabled" in any case,
// the sensitivity slider, and what a save writes.

#include "Pelion/settings/camera/CPageFlexWATCHMotion.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"

#include <string>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

class FlexWATCHMotionPageTest : public MotionPagesTest {
protected:
    CPageFlexWATCHMotion& Page() { return Make<CPageFlexWATCHMotion>(IDD_FLEXWATCH_MOTION); }
    // Builds a camera in memory, with no recorder behind it. Only the grid text and the enabled
    // text vary; the sensitivity starts at -20, so a slider position below zero is covered as
    // well.
    static std::unique_ptr<wq::CEleChannelFlexWATCH> FlexCamera(const CString& blocks, const WCHAR* enabled)
    {
        auto channel = std::make_unique<wq::CEleChannelFlexWATCH>(nullptr);
        channel->vmodel = u"FlexWATCH FW-1170";
        channel->network.SetAt(u"ip_addr", u"10.0.0.11");
        channel->motion.SetAt(u"blocks", blocks);
        channel->motion.SetAt(u"enabled", enabled);
        channel->motion.SetAt(u"sensitivity", u"-20");
        return channel;
    }
};

TEST_F(FlexWATCHMotionPageTest, CharacterThirteenIsRowOneColumnOneAndTheGridEndsAtTheEdges)
{
    auto& page = Page();
    std::u16string blocks(144, u'0');
    // Cells run row by row, 12 to a row, so index 13 is 1 * 12 + 1: row 1, column 1, counted from
    // 0.
    blocks[13] = u'1';
    auto camera = FlexCamera(blocks.c_str(), u"Y");
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 144u);
    for (size_t i = 0; i < 144; ++i)
        EXPECT_EQ(page.Cells().cells[i].detect, i == 13) << i;
    // Cell 143 is row 11, column 11, the last one. Its right and bottom edges must meet the
    // picture's edge at 1.0, as rectangles are fractions of the picture.
    EXPECT_FLOAT_EQ(page.Cells().cells[143].rect.right, 1.0f);
    EXPECT_FLOAT_EQ(page.Cells().cells[143].rect.bottom, 1.0f);
    EXPECT_EQ(page.SliderPosition(IDC_FLEXWATCH_SENSITIVITY), -20);
    // Saving without an edit must leave every section unmarked.
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);

    // The slider comes to rest: the box shows it, the channel gets it only by a save.
    CWnd* slider = page.GetDlgItem(IDC_FLEXWATCH_SENSITIVITY);
    // Setting the position by message does not notify the parent, so the scroll messages a user's
    // drag would cause are sent by hand. SB_THUMBTRACK stands for the drag, SB_ENDSCROLL for its
    // end.
    slider->SendMessage(TBM_SETPOS, TRUE, 55);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 55), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_FALSE(page.IsModified()) << "while it moves";
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.GetControlText(IDC_FLEXWATCH_SENSITIVITY_TEXT), u"55");
    EXPECT_EQ(Get(camera->motion, u"sensitivity"), u"-20");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    EXPECT_EQ(Get(camera->motion, u"sensitivity"), u"55");
    EXPECT_EQ(Get(camera->motion, u"blocks"), CString(blocks.c_str()));
}

TEST_F(FlexWATCHMotionPageTest, EnabledIsReadInAnyCaseAndShortGridsLoadWithTheRestOff)
{
    auto& page = Page();
    // Any digit but 0 switches a cell on: "19x" gives two cells, from the 1 and the 9, while the x
    // gives none. Cells past the end of the text are off.
    struct Case {
        const WCHAR* enabled;
        bool ticked;
        const WCHAR* blocks;
        size_t on;
    } const cases[] = {
        {u"Y", true, u"", 0},
        {u"y", true, u"1", 1},
        {u"N", false, u"19x", 2},
        {u"", false, u"111", 3},
    };
    for (const Case& c : cases) {
        auto camera = FlexCamera(c.blocks, c.enabled);
        page.LoadFromChannel(camera.get());
        ASSERT_EQ(CellCount(page.Cells()), 144u);
        EXPECT_EQ(page.Checked(IDC_FLEXWATCH_ENABLE), c.ticked) << CString(c.enabled).ToUtf8();
        size_t on = 0;
        for (const wq::MotionCell& cell : page.Cells().cells)
            on += cell.detect ? 1 : 0;
        EXPECT_EQ(on, c.on);
        // Nothing was edited, yet the save fills the text up: "111" comes back with 144
        // characters.
        page.SaveToChannel(camera.get());
        EXPECT_EQ(Get(camera->motion, u"blocks").GetLength(), 144) << "a short grid is written whole";
    }
}

} // namespace
} // namespace pelion::settings::test

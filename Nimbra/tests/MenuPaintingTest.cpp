/*
 * Tests the menu's painting and measuring helpers by drawing on a small white bitmap and reading
 * single pixels back. The pure functions for colours, text splitting, sizes and offsets are
 * checked with tables of inputs and results. The drawing functions are probed at the edges of
 * their shapes, where an error of one pixel would show. Rectangles are half-open throughout, so
 * the last painted pixel is right - 1, bottom - 1.
 */
#include "Nimbra/menu/BCMenuMemDC.h"
#include "Nimbra/menu/MenuPainting.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

using namespace nimbra::menu;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

/** A white memory surface to paint on and read back. */
struct Surface {
    Surface(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kWhite);
    }
    // The bitmap is destroyed before the context, since members go in reverse order, so it has to
    // be taken out of the context first. A null old pointer means that a test has already done
    // this.
    ~Surface()
    {
        if (old)
            dc.SelectObject(old);
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

// Lightening adds the fraction of the distance to 255 and darkening keeps the rest of the value,
// both cut to whole numbers. At 0.5, 100 becomes 100 + 77.5 = 177 or 50. Fractions below 0 or
// above 1 leave the colour as it is.
TEST(MenuPaintingTest, LightenAndDarkenMoveEachChannelAndIgnoreFractionsOutOfRange)
{
    struct Case {
        COLORREF in;
        double f;
        COLORREF lighter;
        COLORREF darker;
    };
    const Case cases[] = {
        {RGB(0, 100, 255), 0.5, RGB(127, 177, 255), RGB(0, 50, 127)},
        {RGB(51, 153, 255), 0.85, RGB(224, 239, 255), RGB(7, 22, 38)},
        {RGB(10, 20, 30), 1.0, RGB(255, 255, 255), RGB(0, 0, 0)},
        {RGB(10, 20, 30), 0.0, RGB(10, 20, 30), RGB(10, 20, 30)},
        {RGB(10, 20, 30), 1.5, RGB(10, 20, 30), RGB(10, 20, 30)},
        {RGB(10, 20, 30), -0.2, RGB(10, 20, 30), RGB(10, 20, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LightenColor(c.in, c.f), c.lighter) << c.f;
        EXPECT_EQ(DarkenColor(c.in, c.f), c.darker) << c.f;
    }
}

TEST(MenuPaintingTest, CheckMarkIsSevenThreePixelStrokesInAVShape)
{
    Surface s(20, 20);
    const COLORREF ink = RGB(0, 0, 128);
    DrawCheckMark(&s.dc, 5, 5, ink);
    // How far each column's stroke starts below the top of the mark: down to 4 at the third
    // column, then up to 0 at the seventh. With the mark at y = 5 the strokes start at 7, 8, 9, 8,
    // 7, 6 and 5.
    const int drop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int k = 0; k < 7; ++k) {
        const int x = 5 + k;
        const int top = 5 + drop[k];
        // The pixels just above and below a stroke must stay white, which fixes its height at
        // exactly three.
        EXPECT_EQ(s.dc.GetPixel(x, top - 1), kWhite) << k;
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(s.dc.GetPixel(x, top + r), ink) << k << ',' << r;
        EXPECT_EQ(s.dc.GetPixel(x, top + 3), kWhite) << k;
    }
    // The columns directly left and right of the seven strokes are untouched.
    EXPECT_EQ(s.dc.GetPixel(4, 8), kWhite);
    EXPECT_EQ(s.dc.GetPixel(12, 6), kWhite);
}

TEST(MenuPaintingTest, FlatCheckBoxIsLightenedFramedAndMarked)
{
    const COLORREF highlight = RGB(51, 153, 255);
    const COLORREF ink = RGB(0, 0, 0);
    for (bool radio : {false, true}) {
        Surface s(30, 30);
        DrawXPCheckmark(&s.dc, CRect(4, 4, 20, 20), radio, highlight, ink);
        EXPECT_EQ(s.dc.GetPixel(4, 4), highlight);
        EXPECT_EQ(s.dc.GetPixel(19, 19), highlight);
        EXPECT_EQ(s.dc.GetPixel(20, 20), kWhite);
        // A point inside the frame and away from the mark, where only the lightened fill shows.
        EXPECT_EQ(s.dc.GetPixel(6, 17), LightenColor(highlight, 0.85));
        if (radio)
            EXPECT_EQ(s.dc.GetPixel(4 + 5 + 3, 4 + 4 + 3), ink); // centre of the dot
        else
            EXPECT_EQ(s.dc.GetPixel(4 + 5, 4 + 4 + 2), ink); // first stroke of the tick
        if (!radio) {
            EXPECT_EQ(s.dc.GetPixel(4 + 5, 4 + 4 + 1), LightenColor(highlight, 0.85)); // above the stroke
        }
    }
}

// Anything between the first and the last tab is dropped. A leading tab gives an empty label but
// still a shortcut, and without a tab the whole text is the label.
TEST(MenuPaintingTest, TextSplitsIntoLabelBeforeFirstTabAndShortcutAfterLast)
{
    struct Case {
        std::u16string text;
        std::u16string label;
        std::u16string shortcut;
        bool tab;
    };
    const Case cases[] = {
        {u"Open", u"Open", u"", false},
        {u"Open\tCtrl+O", u"Open", u"Ctrl+O", true},
        {u"Open\tmiddle\tCtrl+O", u"Open", u"Ctrl+O", true},
        {u"\tF5", u"", u"F5", true},
        {u"", u"", u"", false},
    };
    for (const auto& c : cases) {
        const auto parts = SplitMenuText(c.text);
        EXPECT_EQ(parts.label, c.label);
        EXPECT_EQ(parts.shortcut, c.shortcut);
        EXPECT_EQ(parts.hasTab, c.tab);
    }
}

// In the classic look the width is the text plus two 16 pixel cells and 1, so 50 gives 83. The
// other look adds one cell, a gap of 7 or 4 and 8 more, giving 81 or 78. A separator asks for no
// width and about half a row: 19 gives 9.
TEST(MenuPaintingTest, MeasuredSizeFollowsLookGapAndSeparator)
{
    struct Case {
        MeasureInput in;
        CSize expected;
    };
    // The text height stays at 13, below every expected row height, so the height follows the icon
    // and the menu bar.
    auto input = [](bool sep, bool mode1, bool d3, int iconH, int bar, int textW) {
        MeasureInput in;
        in.separator = sep;
        in.drawMode1 = mode1;
        in.images3D = d3;
        in.iconHeight = iconH;
        in.menuBarHeight = bar;
        in.textExtent = CSize(textW, 13);
        return in;
    };
    const Case cases[] = {
        {input(false, false, false, 15, 19, 50), CSize(50 + 2 * 16 + 1, 19)},
        {input(false, true, true, 15, 19, 50), CSize(50 + 16 + 7 + 8, 22)},
        {input(false, true, false, 15, 19, 50), CSize(50 + 16 + 4 + 8, 19)},
        {input(false, false, false, 15, 19, 0), CSize(33, 19)}, // no text measured: the cell alone
        {input(true, false, false, 15, 19, 50), CSize(0, 9)},
        {input(true, true, true, 32, 19, 50), CSize(0, 19)},
    };
    for (const auto& c : cases) {
        const CSize got = MeasureMenuItem(c.in);
        EXPECT_EQ(got.cx, c.expected.cx);
        EXPECT_EQ(got.cy, c.expected.cy);
    }
}

// Centring rounds a half up, so 30 and 15 give 7.5 and then 8. The classic offset takes 4 off the
// free space first and cuts the half: (30 - 15 - 4) / 2 = 5. With 16 and 16 that would be -2,
// which is raised to 0.
TEST(MenuPaintingTest, OffsetsCentreRoundAndNeverGoNegative)
{
    struct Case {
        int outer, inner, centred, classic;
    };
    const Case cases[] = {
        {23, 16, 4, 1},  // 3.5 rounds up; (23-16-4)/2 = 1
        {22, 16, 3, 1},
        {16, 16, 0, 0},
        {12, 16, 0, 0}, // cell taller than the item: placed at the top
        {30, 15, 8, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredOffset(c.outer, c.inner), c.centred) << c.outer;
        EXPECT_EQ(ClassicCellOffset(c.outer, c.inner), c.classic) << c.outer;
    }
}

TEST(MenuPaintingTest, FlatItemBackgroundPaintsColumnSelectionAndSeparator)
{
    const FlatColours colours{RGB(255, 255, 255), RGB(240, 240, 240), RGB(51, 153, 255),
        LightenColor(RGB(51, 153, 255), 0.7), RGB(160, 160, 160), RGB(254, 254, 254)};
    const CRect item(0, 0, 100, 22);
    // The image column is 23 pixels wide, so x = 22 is its last pixel and x = 23 the first of the
    // item's background.
    const int column = 16 + 7;
    {
        Surface s(110, 30);
        PaintFlatItemBackground(&s.dc, item, column, 7, false, false, colours);
        EXPECT_EQ(s.dc.GetPixel(0, 10), colours.column);
        EXPECT_EQ(s.dc.GetPixel(column - 1, 21), colours.column);
        EXPECT_EQ(s.dc.GetPixel(column, 10), colours.background);
        EXPECT_EQ(s.dc.GetPixel(99, 0), colours.background);
    }
    {
        Surface s(110, 30);
        PaintFlatItemBackground(&s.dc, item, column, 7, false, true, colours);
        // Two opposite corners show that the frame runs around the whole item.
        EXPECT_EQ(s.dc.GetPixel(0, 0), colours.highlight);
        EXPECT_EQ(s.dc.GetPixel(99, 21), colours.highlight);
        EXPECT_EQ(s.dc.GetPixel(5, 10), colours.selectionFill); // no column under the selection
        EXPECT_EQ(s.dc.GetPixel(60, 10), colours.selectionFill);
    }
    {
        Surface s(110, 30);
        // A separator row 9 pixels high has its dark line at y = 4 and the light one below it at y
        // = 5. Both start 7 pixels after the column, at x = 30, and the dark one reaches the
        // item's right edge.
        PaintFlatItemBackground(&s.dc, CRect(0, 0, 100, 9), column, 7, true, false, colours);
        EXPECT_EQ(s.dc.GetPixel(3, 4), colours.column);
        EXPECT_EQ(s.dc.GetPixel(column + 6, 4), colours.background); // the gap before the line
        EXPECT_EQ(s.dc.GetPixel(column + 7, 4), colours.shadow);
        EXPECT_EQ(s.dc.GetPixel(column + 7, 5), colours.light);
        EXPECT_EQ(s.dc.GetPixel(99, 4), colours.shadow);
        EXPECT_EQ(s.dc.GetPixel(60, 3), colours.background);
    }
}

// With an image the highlight begins at x = 21, so the cell keeps the menu colour behind the
// picture; without one, x = 20 is highlighted as well.
TEST(MenuPaintingTest, ClassicSelectionStartsRightOfTheImageCell)
{
    const COLORREF bg = RGB(240, 240, 240), hl = RGB(51, 153, 255);
    for (bool image : {false, true}) {
        Surface s(110, 30);
        PaintClassicItemBackground(&s.dc, CRect(0, 0, 100, 22), false, true, image, 16, bg, hl,
            RGB(160, 160, 160), RGB(255, 255, 255));
        EXPECT_EQ(s.dc.GetPixel(20, 10), image ? bg : hl);
        EXPECT_EQ(s.dc.GetPixel(21, 10), hl);
        EXPECT_EQ(s.dc.GetPixel(99, 21), hl);
    }
}

// The selection matters in the classic look, where it switches to the highlight text colour. In
// the flat look enabled text keeps its colour. Disabled flat text without the xp flag is
// lightened, from 109 to 109 + 146 * 0.4 = 167, but goes back to full grey when selected.
TEST(MenuPaintingTest, TextColourFollowsLookStateAndSelection)
{
    const TextColours c{RGB(0, 0, 0), RGB(255, 255, 255), RGB(109, 109, 109), RGB(240, 240, 240)};
    struct Case {
        bool flat, xp, disabled, selected;
        COLORREF expected;
    };
    const Case cases[] = {
        {false, false, false, false, c.text},
        {false, false, false, true, c.highlightText},
        {false, false, true, true, c.background}, // highlighted disabled item: text in the background
        {false, false, true, false, c.grey},
        {true, true, false, true, c.text},
        {true, true, true, false, c.grey},
        {true, false, true, false, LightenColor(c.grey, 0.4)},
        {true, false, true, true, c.grey},
    };
    // The four flags are printed on failure because several rows share the same expected colour.
    for (const auto& k : cases)
        EXPECT_EQ(ItemTextColour(k.flat, k.xp, k.disabled, k.selected, c), k.expected)
            << k.flat << k.xp << k.disabled << k.selected;
}

TEST(MenuPaintingTest, ClassicCheckBoxLightensWhenNotSelectedAndSinksOnNewShells)
{
    const COLORREF menu = RGB(240, 240, 240), ink = RGB(0, 0, 0);
    for (bool selected : {false, true}) {
        for (bool newShell : {false, true}) {
            Surface s(30, 30);
            Draw3DCheckmark(&s.dc, CRect(2, 2, 18, 17), selected, false, newShell, menu, ink);
            // An unselected box is lighter than the menu: 240 + 15 * 0.6 = 249. On a selected item
            // it keeps the menu colour.
            const COLORREF fill = selected ? menu : LightenColor(menu, 0.6);
            EXPECT_EQ(s.dc.GetPixel(10, 14), fill);
            // On new shells the box looks sunken, with the shadow colour at the top left and the
            // highlight colour at the bottom right; otherwise the fill reaches both corners. The
            // colours are asked from the system, so the test follows the active scheme.
            EXPECT_EQ(s.dc.GetPixel(2, 2), newShell ? GetSysColor(COLOR_BTNSHADOW) : fill);
            EXPECT_EQ(s.dc.GetPixel(17, 16), newShell ? GetSysColor(COLOR_BTNHIGHLIGHT) : fill);
            EXPECT_EQ(s.dc.GetPixel(2 + 4, 2 + 4 + 2), ink); // first stroke of the tick
            EXPECT_EQ(s.dc.GetPixel(2 + 4 + 6, 2 + 4), ink); // last stroke starts at the top
        }
    }
}

// Pixels that are neither face nor light colour count as ink. Each is drawn in shadow at its own
// place and in light one pixel right and down, so ink at (1, 1) drawn at (5, 5) gives shadow at
// (6, 6) and light at (7, 7).
TEST(MenuPaintingTest, DisabledImageIsEmbossedInShadowWithLightCopyRightAndDown)
{
    const EmbossColours colours{RGB(240, 240, 240), RGB(255, 255, 255), RGB(160, 160, 160)};
    const COLORREF background = RGB(200, 220, 240);
    // A 4 x 4 image on the face colour with one ink pixel at (1, 1) and a light pixel at (3, 0).
    Surface image(4, 4);
    image.dc.FillSolidRect(0, 0, 4, 4, colours.face);
    image.dc.SetPixel(1, 1, RGB(255, 0, 0));
    image.dc.SetPixel(3, 0, colours.light);
    // A bitmap can be selected into only one context at a time, so it is released here before
    // DitherBlt2 uses it. Clearing the old pointer keeps the destructor from restoring it a second
    // time.
    image.dc.SelectObject(image.old);
    image.old = nullptr;

    Surface s(20, 20);
    DitherBlt2(&s.dc, 5, 5, 4, 4, image.bitmap, 0, 0, background, colours);
    EXPECT_EQ(s.dc.GetPixel(6, 6), colours.shadow);
    EXPECT_EQ(s.dc.GetPixel(7, 7), colours.light);
    EXPECT_EQ(s.dc.GetPixel(5, 5), background);
    EXPECT_EQ(s.dc.GetPixel(8, 5), background); // light pixels of the image are not ink
    EXPECT_EQ(s.dc.GetPixel(9, 9), background); // the far corner comes from the shifted copy
    // The shifted copy ends at (9, 9), so this pixel lies outside everything drawn.
    EXPECT_EQ(s.dc.GetPixel(10, 10), kWhite);
}

TEST(MenuPaintingTest, OffScreenContextDrawsInTargetCoordinatesAndCopiesOnlyItsRectangle)
{
    Surface s(60, 40);
    // Starts away from the origin so that a mistake in moving between target and bitmap
    // coordinates would show.
    const CRect item(10, 20, 50, 30);
    {
        // The copy to the target happens when this object is destroyed, which is why it has a
        // scope of its own and the target is checked both before and after the scope ends.
        BCMenuMemDC mem(&s.dc, item);
        ASSERT_TRUE(mem.IsOffScreen());
        mem.FillSolidRect(0, 0, 60, 40, RGB(1, 2, 3)); // wider than the rectangle
        mem.SetPixel(12, 22, RGB(200, 0, 0));
        EXPECT_EQ(s.dc.GetPixel(12, 22), kWhite); // nothing on the target yet
    }
    EXPECT_EQ(s.dc.GetPixel(12, 22), RGB(200, 0, 0));
    // The first and last pixel inside the rectangle carry the fill. The three checks after them
    // sit just outside its left, right and bottom edges, where the wider fill must not have
    // arrived.
    EXPECT_EQ(s.dc.GetPixel(10, 20), RGB(1, 2, 3));
    EXPECT_EQ(s.dc.GetPixel(49, 29), RGB(1, 2, 3));
    EXPECT_EQ(s.dc.GetPixel(9, 20), kWhite);
    EXPECT_EQ(s.dc.GetPixel(50, 25), kWhite);
    EXPECT_EQ(s.dc.GetPixel(20, 30), kWhite);
}

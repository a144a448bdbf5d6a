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
    ~Surface() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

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
    const int drop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int k = 0; k < 7; ++k) {
        const int x = 5 + k;
        const int top = 5 + drop[k];
        EXPECT_EQ(s.dc.GetPixel(x, top - 1), kWhite) << k;
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(s.dc.GetPixel(x, top + r), ink) << k << ',' << r;
        EXPECT_EQ(s.dc.GetPixel(x, top + 3), kWhite) << k;
    }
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

TEST(MenuPaintingTest, MeasuredSizeFollowsLookGapAndSeparator)
{
    struct Case {
        MeasureInput in;
        CSize expected;
    };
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

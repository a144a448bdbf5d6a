/*
 * Drives a window-class helper, a side banner and a group box, and checks them by the rectangles
 * they take and the pixels they paint. The fixture makes a new 300 by 200 popup for each test that
 * uses it; a control is put on it, setters are called, and a grab of the control is compared at
 * chosen points. State builds up inside a test, so later checks rest on earlier setters, and a new
 * grab is needed to see a change. Points in a grab count from the control's own corner, not from
 * the parent's.
 */
#include "TarselCommon/controls/CKCSideBannerWnd.h"
#include "TarselCommon/controls/CWndUtil.h"
#include "TarselCommon/controls/CXGroupBox.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"
#include "xutil/exception.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

COLORREF DecorationRgb(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

class Decorations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A plain popup has no frame or caption, so its client area equals its window and both can
        // be measured with the same numbers.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(100, 40, 400, 240), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // Window rectangles are in screen coordinates. Turned into the parent's client area, they can
    // be compared with the rectangle given to Create, even after the parent has grown to the left.
    CRect ChildRect(CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }
    CWnd parent;
};

// An icon of one colour with a transparent corner pixel.
HICON SolidIcon(int size, COLORREF colour)
{
    std::vector<uint8_t> bits(static_cast<size_t>(size * size * 4));
    // Four bytes per pixel in the order blue, green, red, alpha. Starting at 4 leaves pixel 0 all
    // zero, so a size of 16 gives 255 opaque pixels out of 256.
    for (size_t i = 4; i < bits.size(); i += 4) {
        bits[i] = GetBValue(colour);
        bits[i + 1] = GetGValue(colour);
        bits[i + 2] = GetRValue(colour);
        bits[i + 3] = 255;
    }
    HBITMAP bm = CreateBitmap(size, size, 1, 32, bits.data());
    HICON icon = CreateIconFromBitmap(bm);
    DeleteObject(bm);
    return icon;
}

} // namespace

TEST(WndUtil, RegistersANamedClassOnceAndRefusesAnEmptyName)
{
    CWndUtil util(u"DecorationTestClass");
    EXPECT_FALSE(CWndUtil::IsRegistered(u"DecorationTestClass"));
    EXPECT_TRUE(util.RegisterWndClass());
    EXPECT_TRUE(util.RegisterWndClass());
    EXPECT_TRUE(CWndUtil::IsRegistered(u"DecorationTestClass"));
    CWndUtil nameless(u"");
    EXPECT_THROW(nameless.RegisterWndClass(), wq::InitialException);
}

TEST_F(Decorations, SideBannerMakesRoomAndMovesTheChildren)
{
    CKCSideBannerWnd banner;
    EXPECT_FALSE(banner.Attach(nullptr, CKCSideBannerWnd::KCSB_ATTACH_LEFT, 1));
    // An object without a window is turned down like a null pointer, so the parent has to be
    // created before Attach.
    CWnd unmade;
    EXPECT_FALSE(banner.Attach(&unmade, CKCSideBannerWnd::KCSB_ATTACH_LEFT, 1));
    EXPECT_TRUE(CWndUtil::IsRegistered(u"KCSideBanner"));

    CStatic a, b;
    ASSERT_TRUE(a.Create(u"a", WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 2));
    ASSERT_TRUE(b.Create(u"b", WS_VISIBLE, CRect(100, 120, 180, 140), &parent, 3));
    CRect before;
    parent.GetWindowRect(&before);

    ASSERT_TRUE(banner.Attach(&parent, CKCSideBannerWnd::KCSB_ATTACH_LEFT, 1));
    CRect after;
    parent.GetWindowRect(&after);
    // The banner starts 50 wide: the parent goes from 300 to 350, and a moves from 10 to 60 while
    // keeping its own width of 50.
    EXPECT_EQ(after.Width(), before.Width() + 50);
    EXPECT_EQ(after.right, before.right); // grown outward on the left
    EXPECT_EQ(ChildRect(a), CRect(60, 10, 110, 30));
    EXPECT_EQ(ChildRect(b), CRect(150, 120, 230, 140));
    EXPECT_EQ(ChildRect(banner), CRect(0, 0, 50, 200));
    EXPECT_EQ(banner.GetDlgCtrlID(), 1);

    // A new size replaces the old shift and is not added to it: a sits at 10 + 80 = 90, not at 60
    // + 80.
    banner.SetSize(80);
    EXPECT_EQ(ChildRect(a).left, 90);
    EXPECT_EQ(ChildRect(banner), CRect(0, 0, 80, 200));
    parent.GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width() + 80);

    // to the top: the children go back left and move down instead
    banner.SetPosFlag(CKCSideBannerWnd::KCSB_ATTACH_TOP);
    // The size of 80 carries over to the new side as a height: a's top goes from 10 to 90, and the
    // parent grows from 200 to 280 high.
    EXPECT_EQ(ChildRect(a), CRect(10, 90, 60, 110));
    parent.GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height() + 80);
    EXPECT_EQ(ChildRect(banner), CRect(0, 0, after.Width(), 80));
}

TEST_F(Decorations, SideBannerPaintsGradientAndEdge)
{
    CKCSideBannerWnd banner;
    banner.SetTitle(u"");
    banner.SetCaption(u"");
    banner.SetColBkg(RGB(255, 0, 0));
    banner.SetColBkg2(RGB(0, 0, 255));
    banner.SetColEdge(RGB(0, 128, 0));
    ASSERT_TRUE(banner.Attach(&parent, CKCSideBannerWnd::KCSB_ATTACH_LEFT, 1));
    QImage shot = wq::mfc::GrabWindow(banner.m_hWnd);
    ASSERT_EQ(shot.width(), 50);
    // a left banner's gradient runs along its height, from the second colour to the first
    EXPECT_EQ(DecorationRgb(shot.pixelColor(10, 0)), RGB(0, 0, 255));
    EXPECT_EQ(DecorationRgb(shot.pixelColor(10, shot.height() - 1)), RGB(255, 0, 0));
    // Column 49 is the last of 50, and the edge covers the gradient there over the whole height.
    for (int y : {0, 100, shot.height() - 1})
        EXPECT_EQ(DecorationRgb(shot.pixelColor(49, y)), RGB(0, 128, 0)) << y; // edge towards the content

    // A flat fill uses the first colour alone, so row 0 turns from blue to red.
    banner.SetFillFlag(CKCSideBannerWnd::KCSB_FILL_FLAT);
    shot = wq::mfc::GrabWindow(banner.m_hWnd);
    EXPECT_EQ(DecorationRgb(shot.pixelColor(10, 0)), RGB(255, 0, 0));

    // a bottom banner draws its edge along its top row
    banner.SetPosFlag(CKCSideBannerWnd::KCSB_ATTACH_BOTTOM);
    shot = wq::mfc::GrabWindow(banner.m_hWnd);
    EXPECT_EQ(DecorationRgb(shot.pixelColor(100, 0)), RGB(0, 128, 0));
    EXPECT_EQ(DecorationRgb(shot.pixelColor(100, 1)), RGB(255, 0, 0));
}

TEST_F(Decorations, SideBannerGradientStrips)
{
    CKCSideBannerWnd banner;
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&memory, 3, 3);
    CBitmap* old = memory.SelectObject(&bitmap);
    struct Case {
        bool horizontal, reverse;
        COLORREF firstStrip, lastStrip;
    };
    const Case cases[] = {
        {true, false, RGB(0, 0, 254), RGB(200, 0, 0)},
        {true, true, RGB(200, 0, 0), RGB(0, 0, 254)},
        {false, false, RGB(0, 0, 254), RGB(200, 0, 0)},
    };
    for (const Case& c : cases) {
        banner.GradientFill(&memory, RGB(200, 0, 0), RGB(0, 0, 254), CRect(0, 0, 3, 3), c.horizontal, c.reverse);
        // Samples across the strips on the middle line: along x for horizontal, along y otherwise.
        // Without reverse the second colour argument comes first, with reverse the first one does.
        auto at = [&](int i) { return c.horizontal ? memory.GetPixel(i, 1) : memory.GetPixel(1, i); };
        EXPECT_EQ(at(0), c.firstStrip);
        EXPECT_EQ(at(2), c.lastStrip);
        // per channel, truncated: 200 / 2 and 254 / 2 either way
        EXPECT_EQ(at(1), RGB(100, 0, 127));
    }
    // The bitmap is declared after the device context and so destroyed before it, and GDI does not
    // delete a bitmap that is still selected.
    memory.SelectObject(old);
}

TEST_F(Decorations, SideBannerIconSizeFromItsBitmap)
{
    CKCSideBannerWnd banner;
    HICON icon = SolidIcon(16, RGB(0, 200, 0));
    EXPECT_TRUE(banner.SetIcon(icon, CKCSideBannerWnd::KCSB_ICON_LEFT | CKCSideBannerWnd::KCSB_ICON_TOP, true));
    EXPECT_EQ(banner.GetIconPos(), CKCSideBannerWnd::KCSB_ICON_LEFT | CKCSideBannerWnd::KCSB_ICON_TOP);
    EXPECT_FALSE(banner.SetIcon(nullptr, CKCSideBannerWnd::KCSB_ICON_LEFT, false));
    banner.SetIcon(SolidIcon(16, RGB(0, 200, 0)), CKCSideBannerWnd::KCSB_ICON_LEFT | CKCSideBannerWnd::KCSB_ICON_TOP, true);
    banner.SetTitle(u"");
    banner.SetCaption(u"");
    banner.SetFillFlag(CKCSideBannerWnd::KCSB_FILL_FLAT);
    ASSERT_TRUE(banner.Attach(&parent, CKCSideBannerWnd::KCSB_ATTACH_TOP, 1));
    const QImage shot = wq::mfc::GrabWindow(banner.m_hWnd);
    // near end of a top banner: its left, inset by the edge offset (5, 3)
    EXPECT_EQ(DecorationRgb(shot.pixelColor(5 + 8, 3 + 8)), RGB(0, 200, 0));
    EXPECT_EQ(DecorationRgb(shot.pixelColor(2, 3 + 8)), RGB(255, 255, 255));
}

TEST_F(Decorations, GroupBoxBorderColoursAndRoundedCorners)
{
    CXGroupBox box;
    ASSERT_TRUE(box.Create(u"Video", WS_VISIBLE, CRect(10, 10, 210, 150), &parent, 5));
    box.SetBorderStyle(CXGroupBox::flat, FALSE);
    QImage shot = wq::mfc::GrabWindow(box.m_hWnd);
    const int mid = shot.height() / 2;
    EXPECT_EQ(DecorationRgb(shot.pixelColor(0, mid)), GetSysColor(COLOR_BTNSHADOW)); // the default border

    box.SetBorderColor(RGB(200, 0, 0));
    shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_EQ(DecorationRgb(shot.pixelColor(0, mid)), RGB(200, 0, 0));
    // The box is 200 by 140, so column 199 is its right edge and row 139 its bottom edge.
    EXPECT_EQ(DecorationRgb(shot.pixelColor(199, mid)), RGB(200, 0, 0));
    EXPECT_EQ(DecorationRgb(shot.pixelColor(100, 139)), RGB(200, 0, 0));
    // 7 by 7 corners: the corner pixel itself is left out
    EXPECT_NE(DecorationRgb(shot.pixelColor(0, 139)), RGB(200, 0, 0));
    // the header covers the top line at the left, after the margin of 8
    int lineY = -1;
    // Searches down column 190, to the right of the short header, for the first row in the border
    // colour. -1 stands for not found, and the check after the loop also refuses row 0, as the
    // line runs below the top of the control.
    for (int y = 0; y < mid && lineY < 0; ++y)
        if (DecorationRgb(shot.pixelColor(100 + 90, y)) == RGB(200, 0, 0))
            lineY = y;
    ASSERT_GT(lineY, 0);
    EXPECT_NE(DecorationRgb(shot.pixelColor(12, lineY)), RGB(200, 0, 0));

    // the etched style adds the highlight beside the line
    box.SetBorderStyle(CXGroupBox::etched);
    shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_GT(qGray(shot.pixel(1, mid)), qGray(static_cast<QRgb>(GetSysColor(COLOR_BTNFACE)))); // lighter than the face
    EXPECT_EQ(DecorationRgb(shot.pixelColor(0, mid)), RGB(200, 0, 0));

    // the header-line style: one line along the top only
    box.SetControlStyle(CXGroupBox::header);
    // Border colour and etched style still stand from above: the line keeps its red and its row, a
    // highlight follows in lineY + 1, and the left side is bare.
    shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_EQ(DecorationRgb(shot.pixelColor(190, lineY)), RGB(200, 0, 0));
    EXPECT_EQ(DecorationRgb(shot.pixelColor(190, lineY + 1)), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_NE(DecorationRgb(shot.pixelColor(0, mid)), RGB(200, 0, 0));
}

TEST_F(Decorations, DisabledGroupBoxGreysItsHeaderAndTheControlsInside)
{
    CXGroupBox box;
    ASSERT_TRUE(box.Create(u"Audio", WS_VISIBLE, CRect(10, 10, 210, 150), &parent, 5));
    // Both buttons are siblings of the box, not its children. In their common parent the box spans
    // x 10 to 210, so inside (30 to 100) lies within it and outside (220 to 290) lies beyond it.
    CButton inside, outside;
    ASSERT_TRUE(inside.Create(u"In", WS_VISIBLE | BS_PUSHBUTTON, CRect(30, 40, 100, 60), &parent, 6));
    ASSERT_TRUE(outside.Create(u"Out", WS_VISIBLE | BS_PUSHBUTTON, CRect(220, 40, 290, 60), &parent, 7));
    box.SetIcon(SolidIcon(16, RGB(0, 0, 230)), 16);
    box.SetTextColor(RGB(0, 0, 128));
    // the header: margin 8, 3 pixels in, the icon (16), spacing 8, then the text
    auto count = [](const QImage& shot, auto pred, int x0 = 0, int x1 = 200) {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = x0; x < x1; ++x)
                n += pred(shot.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // text is smoothed: its ink is told by hue (navy) or by being a darker grey
    const auto navy = [](QColor c) { return c.blue() - c.red() > 40 && c.blue() < 200; };
    // The limit of 200 leaves out a light face, and 76 is left out because the disabled icon is
    // drawn in that grey.
    const auto greyInk = [](QColor c) { return c.red() == c.green() && c.green() == c.blue() && c.red() < 200 && c.red() != 76; };
    QImage shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_GT(count(shot, [](QColor c) { return DecorationRgb(c) == RGB(0, 0, 230); }), 100);
    EXPECT_GT(count(shot, navy), 10);

    // EnableWindow returns whether the box was disabled before: FALSE here, TRUE at the matching
    // call below. The second argument passes the new state on to the controls inside.
    EXPECT_FALSE(box.EnableWindow(FALSE, TRUE));
    EXPECT_FALSE(inside.IsWindowEnabled());
    EXPECT_TRUE(outside.IsWindowEnabled());
    shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_EQ(count(shot, [](QColor c) { return DecorationRgb(c) == RGB(0, 0, 230); }), 0);
    EXPECT_EQ(count(shot, navy), 0);
    // The text starts at 8 + 3 + 16 + 8 = 35, so the range begins right after the icon and its
    // spacing.
    EXPECT_GT(count(shot, greyInk, 35, 80), 10); // the text only, no border there
    // the grey icon: the mean of 0, 0, 230
    EXPECT_GT(count(shot, [](QColor c) { return DecorationRgb(c) == RGB(76, 76, 76); }), 100);

    EXPECT_TRUE(box.EnableWindow(TRUE, TRUE));
    EXPECT_TRUE(inside.IsWindowEnabled());
    // the disabled style 0 draws a disabled box like an enabled one
    box.SetDisabledStyle(0, FALSE);
    // With FALSE as second argument the state stays with the box, and the button inside remains
    // enabled.
    box.EnableWindow(FALSE, FALSE);
    EXPECT_TRUE(inside.IsWindowEnabled());
    shot = wq::mfc::GrabWindow(box.m_hWnd);
    EXPECT_GT(count(shot, navy), 10);
}

TEST_F(Decorations, GroupBoxFontsAndImageList)
{
    CXGroupBox box;
    ASSERT_TRUE(box.Create(u"Fonts", WS_VISIBLE, CRect(10, 10, 210, 150), &parent, 5));
    box.SetFont(u"Tahoma", 12).SetBold(TRUE);
    EXPECT_EQ(box.GetFontFaceName(), CString(u"Tahoma"));
    EXPECT_EQ(box.GetFontPointSize(), 12);
    EXPECT_TRUE(box.GetBold());
    LOGFONTW lf{};
    box.GetFont(&lf);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign asks for
    // character height rather than cell height.
    EXPECT_EQ(lf.lfHeight, -16);
    box.SetFont(u"", 9);
    EXPECT_EQ(box.GetFontFaceName(), CString(u"Tahoma"));

    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    HICON icon = SolidIcon(16, RGB(0, 0, 230));
    EXPECT_EQ(list.Add(icon), 0);
    // The image list keeps its own copy of the picture, so the icon can go before SetImageList
    // uses index 0.
    DestroyIcon(icon);
    box.SetImageList(&list, 0);
    EXPECT_NE(box.GetIcon(), nullptr);
    // The list holds one image, index 0. An index past it drops the icon set just before instead
    // of keeping it.
    box.SetImageList(&list, 1); // beyond the list
    EXPECT_EQ(box.GetIcon(), nullptr);
}

TEST_F(Decorations, GroupBoxIconFromAnIconResourceOfTheModule)
{
    const HINSTANCE module = wq::mfc::RegisterResourceModule(u"decorations-icons", {});
    const auto picture = [](int side, uint32_t argb) {
        return wq::mfc::IconPicture{side, side, std::vector<uint32_t>(static_cast<size_t>(side * side), argb)};
    };
    wq::mfc::RegisterResource(module, RT_GROUP_ICON, MAKEINTRESOURCEW(120),
                              wq::mfc::MakeIconResource({picture(16, 0xFF0000E6), picture(32, 0xFF00E600)}));
    // The numeric icon lookups below go through the module named here, so the scope must stay
    // alive until the last SetIcon.
    wq::mfc::ResourceScope scope(module);
    CXGroupBox box;
    ASSERT_TRUE(box.Create(u"Audio", WS_VISIBLE, CRect(10, 10, 210, 150), &parent, 5));
    box.SetIcon(120, 16);
    ASSERT_NE(box.GetIcon(), nullptr);
    QImage shot = wq::mfc::GrabWindow(box.m_hWnd);
    int blue = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            blue += DecorationRgb(shot.pixelColor(x, y)) == RGB(0, 0, 230) ? 1 : 0;
    // Both pictures are opaque in one colour: the 32-pixel one would show green, and scaling would
    // change the count of 256. The 60 by 24 pixels scanned hold the whole icon.
    EXPECT_EQ(blue, 16 * 16); // the 16-pixel picture, drawn at its size
    box.SetIcon(121, 16); // no such icon: none shown
    EXPECT_EQ(box.GetIcon(), nullptr);
}

TEST_F(Decorations, GroupBoxTextFromAStringResource)
{
    wq::mfc::RegisterResourceModule(u"decorations", {});
    HINSTANCE module = LoadLibraryW(u"decorations");
    ASSERT_NE(module, nullptr);
    wq::mfc::RegisterStringTable(module, {{310, u"Recording"}});
    wq::mfc::ResourceScope scope(module);
    CXGroupBox box;
    ASSERT_TRUE(box.Create(u"", WS_VISIBLE, CRect(10, 10, 210, 150), &parent, 5));
    // A pointer value below 0x10000 is read as a string number, not as an address, in the manner
    // of MAKEINTRESOURCE.
    box.SetWindowTextW(reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(310)));
    CString text;
    box.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Recording"));
    // An unknown number empties the text instead of leaving Recording in place.
    box.SetWindowTextW(reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(311))); // unknown
    box.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

/*
 * Draws menu records on a memory surface and compares single pixels with computed colours, for the
 * classic look (draw mode 0) and the flat one (draw mode 1). AddItem and AddImageItem put records
 * straight into a menu's list; Measure and Canvas::Draw then hand a record to MeasureItem or
 * DrawItem as item data, as the system would. Look, system class and the other switches are static
 * members of BCMenu, so the fixture restores them around each test. Expected positions are built
 * from the 16 × 15 image cell plus the gaps of each look.
 */
#include "Nimbra/menu/BCMenu.h"
#include "Nimbra/menu/MenuPainting.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

using nimbra::menu::CentredOffset;
using nimbra::menu::LightenColor;

namespace {

constexpr COLORREF kGround = RGB(10, 200, 10); //< what the surface holds before an item is drawn
// The three image colours differ from each other and from the ground, so one pixel tells which
// image was painted there.
constexpr COLORREF kImage = RGB(200, 0, 0);
constexpr COLORREF kFaded = RGB(250, 180, 180);
constexpr COLORREF kShadow = RGB(90, 90, 90);
// Handed to the image list as the transparent colour. No image in this test set is filled with it,
// so the solid images stay opaque throughout.
constexpr COLORREF kMask = RGB(255, 0, 255);

COLORREF Sys(int index) { return GetSysColor(index); }

/** Puts the class-wide settings back to the defaults before each test and after it. */
class BCMenuDrawTest : public ::testing::Test {
protected:
    void SetUp() override { Defaults(); }
    void TearDown() override
    {
        Defaults();
        // Not part of Defaults: one test lowers the depth to 8 bits, which would force the classic
        // look on every test after it.
        wq::mfc::SetDisplayBitsPerPixel(32);
    }
    static void Defaults()
    {
        // With these values a test starts in the classic look; those that need the flat one call
        // SetMenuDrawMode(1) themselves.
        BCMenu::os_version_class = 1;
        BCMenu::original_drawmode = 0;
        BCMenu::xp_drawmode = 1;
        BCMenu::original_select_disabled = TRUE;
        BCMenu::xp_select_disabled = FALSE;
        BCMenu::xp_draw_3D_bitmaps = TRUE;
    }
};

/** A memory surface that items are drawn on and read back from. */
struct Canvas {
    // Fills the surface with kGround, so that a pixel which drawing left alone can be told from
    // one painted in a system colour.
    Canvas(int w, int h) : width(w), height(h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kGround);
    }
    // Members are destroyed in reverse order, the bitmap before the context, and a bitmap must not
    // be deleted while selected. Putting the old one back first keeps that rule.
    ~Canvas() { dc.SelectObject(old); }
    void Draw(BCMenu& menu, BCMenuData* data, const CRect& rect, UINT state)
    {
        // Zeroed, so hwndItem stays null and the drawing has the record alone to go by. A test
        // that needs the system item fills in this structure itself.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = static_cast<UINT>(data->m_Id);
        dis.itemState = state;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = rect;
        dis.itemData = reinterpret_cast<ULONG_PTR>(data);
        menu.DrawItem(&dis);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // The right and bottom edges are exclusive, as in any CRect, so neighbouring areas can be
    // checked without sharing pixels.
    std::set<COLORREF> ColoursIn(const CRect& r) const
    {
        std::set<COLORREF> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(At(x, y));
        return colours;
    }
    // Row by row from the top left; two canvases of equal size have equal vectors exactly when
    // their pictures match.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                all.push_back(At(x, y));
        return all;
    }
    /** Columns holding a pixel of `colour` inside `r`: the first and one past the last. */
    std::pair<int, int> InkColumns(const CRect& r, COLORREF colour) const
    {
        // Stays -1 when the colour occurs nowhere, so the result is {-1, -1}. Ink in columns 30 to
        // 41 gives {30, 42}.
        int first = -1;
        int last = -1;
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (At(x, y) == colour) {
                    // Columns are visited from left to right, so the first hit fixes the left edge
                    // and each later one moves the right edge on.
                    if (first < 0)
                        first = x;
                    last = x + 1;
                    // One pixel settles a column; the rest of it need not be read.
                    break;
                }
        return {first, last};
    }
    int width;
    int height;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

/** An image list of solid 16 × 15 images, one per colour. */
CImageList* SolidImages(std::initializer_list<COLORREF> colours, int w = 16, int h = 15)
{
    auto* list = new CImageList; // handed to a record or menu, which frees it
    list->Create(w, h, ILC_COLOR32 | ILC_MASK, 1, 1);
    for (COLORREF c : colours) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, c);
        // The bitmap has to leave the context before Add, since an image list cannot take a bitmap
        // that is still selected somewhere.
        dc.SelectObject(old);
        list->Add(&bitmap, kMask);
    }
    return list;
}

/** Appends a record to the menu's list (the menu frees it). */
BCMenuData* AddItem(BCMenu& menu, const char16_t* text, UINT flags = MF_OWNERDRAW, UINT id = 100)
{
    auto* data = new BCMenuData;
    data->SetWideString(text);
    // Owner drawing is added whatever the caller passes, so a call with MF_SEPARATOR alone still
    // gives an owner-drawn separator.
    data->m_Flags = flags | MF_OWNERDRAW;
    data->m_Id = id;
    // Only the record list grows; no system item is made. Tests that need a real item use
    // AppendODMenuW on a created menu.
    menu.m_ItemList.push_back(data);
    return data;
}

/** A record whose own list holds the normal, faded and shadow images. */
BCMenuData* AddImageItem(BCMenu& menu, const char16_t* text)
{
    BCMenuData* data = AddItem(menu, text);
    // Zero already counts as an image of its own; a record without one holds -1.
    data->m_OwnImageId = 0;
    data->m_ImageIndex = 0;
    // The order matters: the faded and shadow variants are looked for right after the normal
    // image, here at 1 and 2.
    data->m_OwnImages = SolidImages({kImage, kFaded, kShadow});
    return data;
}

CSize Measure(BCMenu& menu, BCMenuData* data)
{
    // Width and height start at 0, so a 0 in the result is either measured or left untouched.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemData = reinterpret_cast<ULONG_PTR>(data);
    menu.MeasureItem(&mis);
    return CSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
}

} // namespace

TEST_F(BCMenuDrawTest, MeasuredSizesFollowTheLookTheSeparatorAndTheSystemClass)
{
    BCMenu menu;
    BCMenuData* item = AddItem(menu, u"Open file\tCtrl+O");
    BCMenuData* separator = AddItem(menu, nullptr, MF_SEPARATOR, 0);
    // The system's menu height is the lower limit for an item, and half of it for a separator. The
    // expectations take the maximum because this metric can vary.
    const int bar = GetSystemMetrics(SM_CYMENU);

    // Class 1 measures in the context's own font, not the menu font.
    CDC plain;
    plain.CreateCompatibleDC(nullptr);
    const CSize classic = Measure(menu, item);
    // Classic height is the 15-pixel image plus a gap of 4; the flat look below uses 15 + 7.
    EXPECT_EQ(classic.cy, std::max(bar, 15 + 4));
    EXPECT_EQ(classic.cx, plain.GetTextExtent(CString(u"Open file\tCtrl+O")).cx + 2 * 16 + 1);
    // A separator has no width of its own and half the height of an item: (15 + 4) / 2 = 9, unless
    // half the menu bar height is more.
    EXPECT_EQ(Measure(menu, separator), CSize(0, std::max(bar / 2, (15 + 4) / 2)));
    EXPECT_EQ(Measure(menu, AddItem(menu, nullptr)).cx, 2 * 16 + 1) << "no text measures as empty";

    BCMenu::SetMenuDrawMode(1);
    const CSize flat = Measure(menu, item);
    EXPECT_EQ(flat.cy, std::max(bar, 15 + 7));
    // The same text: the classic look adds 2 × 16 + 1, the flat one 16 + 7 + 8.
    EXPECT_EQ(classic.cx - flat.cx, 33 - 31);
    EXPECT_EQ(Measure(menu, separator), CSize(0, std::max(bar / 2, (15 + 7) / 2)));

    // Above class 1 the text is measured in the system menu font.
    BCMenu::os_version_class = 2;
    NONCLIENTMETRICSW metrics{};
    // The call checks this size to know which layout it has to fill, so it must be set before.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    CFont font;
    font.CreateFontIndirect(&metrics.lfMenuFont);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&font);
    const int extent = dc.GetTextExtent(CString(u"Open file\tCtrl+O")).cx;
    // Taken out again before the font and the context go out of scope.
    dc.SelectObject(old);
    EXPECT_EQ(Measure(menu, item).cx, extent + 31);

    // Class 0 measures no text: the width comes from the image cell alone.
    BCMenu::os_version_class = 0;
    // Flat with no text: 16 + 7 + 8 = 31 wide and 15 + 7 = 22 high. The classic line below has 2 ×
    // 16 + 1 = 33 and 15 + 4 = 19.
    EXPECT_EQ(Measure(menu, item), CSize(31, std::max(bar, 22)));
    BCMenu::SetMenuDrawMode(0);
    EXPECT_EQ(Measure(menu, item), CSize(33, std::max(bar, 19)));
}

TEST_F(BCMenuDrawTest, ClassicSelectionStartsRightOfTheImageCellWhenTheItemShowsOne)
{
    struct Case {
        bool image;
        bool checked;
        int highlightFrom;
    };
    // An image or a check mark is enough to reserve the cell, and both together reserve no more:
    // the highlight then begins at 16 + 5 = 21, otherwise at 0.
    const Case cases[] = {{false, false, 0}, {true, false, 16 + 5}, {false, true, 16 + 5}, {true, true, 16 + 5}};
    for (const auto& c : cases) {
        BCMenu menu;
        BCMenuData* data = c.image ? AddImageItem(menu, u"Item") : AddItem(menu, u"Item");
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_SELECTED | (c.checked ? ODS_CHECKED : 0));
        const int row = 18; // below the image cell
        EXPECT_EQ(canvas.At(c.highlightFrom, row), Sys(COLOR_HIGHLIGHT)) << c.image << c.checked;
        if (c.highlightFrom > 0) {
            // The pixel just left of the highlight proves that it starts exactly there and does
            // not merely include that column.
            EXPECT_EQ(canvas.At(c.highlightFrom - 1, row), Sys(COLOR_MENU)) << c.image << c.checked;
        }
        EXPECT_EQ(canvas.At(199, row), Sys(COLOR_HIGHLIGHT));
        if (c.image) { // a hot image is drawn in its cell (2, dy 0 + 2)
            EXPECT_EQ(canvas.At(2, 2), kImage);
        }
    }
}

TEST_F(BCMenuDrawTest, DisabledItemUnderTheMouseIsHighlightedOnlyInTheClassicLook)
{
    BCMenu menu;
    BCMenuData* data = AddItem(menu, u"WWWW MMMM");
    // Classic text begins at 16 + 9 = 25, so this area holds the label but nothing of the image
    // cell.
    const CRect text(16 + 9, 0, 200, 18);
    {
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_SELECTED | ODS_GRAYED);
        // Classic highlights the disabled item, and its label is then drawn in the menu's
        // background colour instead of grey.
        EXPECT_EQ(canvas.At(2, 2), Sys(COLOR_HIGHLIGHT));
        const auto colours = canvas.ColoursIn(text);
        EXPECT_TRUE(colours.count(Sys(COLOR_MENU))) << "text in the background colour";
        EXPECT_FALSE(colours.count(Sys(COLOR_GRAYTEXT)));
        EXPECT_FALSE(colours.count(Sys(COLOR_MENUTEXT)));
    }
    {
        // Not selected: grey text over a light copy one pixel right and down.
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_GRAYED);
        const auto colours = canvas.ColoursIn(text);
        EXPECT_TRUE(colours.count(Sys(COLOR_GRAYTEXT)));
        EXPECT_TRUE(colours.count(Sys(COLOR_BTNHIGHLIGHT)));
    }
    BCMenu::SetMenuDrawMode(1);
    {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED | ODS_GRAYED);
        // The unhighlighted colour of the image column. Finding it under a selected item shows
        // that the flat look ignored the selection.
        const COLORREF column = LightenColor(Sys(COLOR_BTNFACE), 0.25);
        EXPECT_EQ(canvas.At(2, 2), column);
        EXPECT_EQ(canvas.At(199, 0), Sys(COLOR_WINDOW)) << "no selection frame";
        // Flat text begins 8 pixels after the 23-pixel column, at 31.
        const auto colours = canvas.ColoursIn(CRect(23 + 8, 0, 200, 21));
        EXPECT_TRUE(colours.count(LightenColor(Sys(COLOR_GRAYTEXT), 0.4)));
        EXPECT_FALSE(colours.count(Sys(COLOR_MENUTEXT)));
    }
    // Called while the flat look is on, so this is the look it changes: the same item now gets the
    // frame and the fill.
    BCMenu::SetSelectDisableMode(TRUE);
    {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED | ODS_GRAYED);
        EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_HIGHLIGHT));
        EXPECT_EQ(canvas.At(2, 2), LightenColor(Sys(COLOR_HIGHLIGHT), 0.85));
    }
}

TEST_F(BCMenuDrawTest, FlatLookPaintsTheColumnAndFramesTheSelection)
{
    BCMenu::SetMenuDrawMode(1);
    BCMenu menu;
    BCMenuData* data = AddItem(menu, u"Item");
    const COLORREF column = LightenColor(Sys(COLOR_BTNFACE), 0.25);
    const COLORREF fill = LightenColor(Sys(COLOR_HIGHLIGHT), 0.85);
    Canvas canvas(200, 44);
    canvas.Draw(menu, data, CRect(0, 0, 200, 22), 0);
    // Drawn below the first item on the same surface, with a top of 22, so offsets within the
    // rectangle are tested too.
    canvas.Draw(menu, data, CRect(0, 22, 200, 44), ODS_SELECTED);
    EXPECT_EQ(canvas.At(0, 10), column);
    EXPECT_EQ(canvas.At(22, 10), column); // the column is 16 + 7 wide
    EXPECT_EQ(canvas.At(23, 10), Sys(COLOR_WINDOW));
    EXPECT_EQ(canvas.At(199, 10), Sys(COLOR_WINDOW));
    // Points on all four sides: the top left corner, the right edge, the bottom row and the left
    // edge further down.
    for (const CPoint frame : {CPoint(0, 22), CPoint(199, 30), CPoint(100, 43), CPoint(0, 40)})
        EXPECT_EQ(canvas.At(frame.x, frame.y), Sys(COLOR_HIGHLIGHT)) << frame.x << ',' << frame.y;
    // One pixel in from the corner the frame has ended and the fill begins.
    EXPECT_EQ(canvas.At(1, 23), fill);
    EXPECT_EQ(canvas.At(150, 30), fill);
}

TEST_F(BCMenuDrawTest, PaletteDisplayAlwaysGetsTheClassicLook)
{
    BCMenu::SetMenuDrawMode(1);
    // The draw mode remains 1, so the classic result below can only come from the depth of 8 bits.
    wq::mfc::SetDisplayBitsPerPixel(8);
    BCMenu menu;
    BCMenuData* data = AddItem(menu, u"Item");
    Canvas canvas(200, 22);
    canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED);
    EXPECT_EQ(canvas.At(2, 2), Sys(COLOR_HIGHLIGHT));
    // The highlighted text colour must occur somewhere in the label. No single pixel is named,
    // because glyph shapes depend on the font.
    EXPECT_NE(canvas.ColoursIn(CRect(25, 0, 200, 21)).count(Sys(COLOR_HIGHLIGHTTEXT)), 0u);
}

TEST_F(BCMenuDrawTest, FlatImagesAreRaisedWhenHotFadedWhenNotAndFramedWhenChecked)
{
    BCMenu::SetMenuDrawMode(1);
    BCMenu menu;
    BCMenuData* data = AddImageItem(menu, u"Item");
    // Column 16 + 7: the image sits at ((23 - 16) / 2 rounded, (22 - 15) / 2 rounded) = (4, 4).
    const CPoint at(4, 4);
    const COLORREF fill = LightenColor(Sys(COLOR_HIGHLIGHT), 0.85);
    {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED);
        // A hot image moves up and left by one, to (3, 3) through (18, 17); the next line checks
        // that last pixel.
        EXPECT_EQ(canvas.At(at.x - 1, at.y - 1), kImage);
        EXPECT_EQ(canvas.At(at.x + 14, at.y + 13), kImage);
        // The shadow covers (5, 5) through (20, 19), and the raised image hides all but a strip at
        // its right and bottom.
        EXPECT_EQ(canvas.At(at.x + 16, at.y + 15), kShadow) << "shadow one pixel right and down";
        EXPECT_EQ(canvas.At(at.x - 2, at.y + 5), fill);
    }
    {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), 0);
        EXPECT_EQ(canvas.At(at.x, at.y), kFaded);
        // The last pixel of the unmoved image, (4 + 15, 4 + 14) = (19, 18). With the check at (4,
        // 4) it pins down position and size.
        EXPECT_EQ(canvas.At(at.x + 15, at.y + 14), kFaded);
        EXPECT_EQ(canvas.At(at.x - 1, at.y), LightenColor(Sys(COLOR_BTNFACE), 0.25));
    }
    for (UINT state : {UINT(ODS_CHECKED), UINT(ODS_CHECKED | ODS_SELECTED)}) {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), state);
        EXPECT_EQ(canvas.At(at.x - 1, at.y - 1), kImage) << state;
        // The raised image ends at (18, 17), so (19, 18) shows the fill. A checked item has
        // neither the shadow nor the faded image, selected or not.
        EXPECT_EQ(canvas.At(at.x + 15, at.y + 14), fill) << state;
        EXPECT_FALSE(canvas.ColoursIn(CRect(0, 0, 23, 22)).count(kShadow)) << state;
        EXPECT_FALSE(canvas.ColoursIn(CRect(0, 0, 23, 22)).count(kFaded)) << state;
        // The image cell (1, 1)-(22, 21) is framed in the highlight.
        EXPECT_EQ(canvas.At(1, 10), Sys(COLOR_HIGHLIGHT)) << state;
        EXPECT_EQ(canvas.At(21, 20), Sys(COLOR_HIGHLIGHT)) << state;
    }
    // Without 3D images the hot image stays in place and the gap is narrower.
    BCMenu::SetXPBitmap3D(FALSE);
    Canvas canvas(200, 22);
    canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED);
    // The column is now 16 + 4 wide, so with the rounding used above the image sits at (2, 4)
    // instead of (4, 4).
    const CPoint plain(CentredOffset(20, 16), CentredOffset(22, 15));
    EXPECT_EQ(canvas.At(plain.x, plain.y), kImage);
    EXPECT_FALSE(canvas.ColoursIn(CRect(0, 0, 25, 22)).count(kShadow));
}

TEST_F(BCMenuDrawTest, SharedImagesUseTheirRegisteredFadedAndShadowVariants)
{
    BCMenu::SetMenuDrawMode(1);
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    constexpr UINT kCommand = 0x7A31; // no other test registers an image for it
    // Appended without an image (-1); the picture comes later, through the command identifier, and
    // so ends up in the shared list.
    ASSERT_TRUE(menu.AppendODMenuW(u"Shared", MF_OWNERDRAW, kCommand, -1));
    // The test keeps this list and frees it, unlike the lists that are handed over to a record.
    std::unique_ptr<CImageList> picture(SolidImages({kImage}));
    ASSERT_TRUE(menu.ModifyODMenuW(nullptr, kCommand, picture.get(), 0));
    BCMenuData* data = menu.m_ItemList.at(0);
    ASSERT_GE(data->m_GlobalImageIndex, 0);
    ASSERT_TRUE(menu.CanDraw3DImageList(data->m_GlobalImageIndex));
    const CPoint at(4, 4);
    {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), 0);
        // Here the faded variant is computed from the picture itself, lightened by 0.3, and does
        // not come from the caller.
        EXPECT_EQ(canvas.At(at.x + 5, at.y + 5), LightenColor(kImage, 0.3));
    }
    // The shared list keeps the image size of the menu that first added to it.
    const CSize size = BCMenu::m_AllImages.GetIconSize();
    // Taller than the item, because the shadow's last pixel depends on the shared image size and
    // may lie below row 21.
    Canvas canvas(200, 80);
    canvas.Draw(menu, data, CRect(0, 0, 200, 22), ODS_SELECTED);
    EXPECT_EQ(canvas.At(at.x + 5, at.y + 5), kImage);
    // The shadow starts at (5, 5), so its last column is 5 + cx - 1 = 4 + cx, and its last row 4 +
    // cy.
    EXPECT_EQ(canvas.At(at.x + size.cx, at.y + size.cy), LightenColor(Sys(COLOR_BTNSHADOW), 0.49));
}

TEST_F(BCMenuDrawTest, ClassicImagesInTheirCell)
{
    BCMenu menu;
    BCMenuData* data = AddImageItem(menu, u"Item");
    const COLORREF menuColour = Sys(COLOR_MENU);
    {
        // Checked, not hot: the small cell (1, 1)-(19, 18) on the lightened background.
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_CHECKED);
        // Column 1 belongs to the cell but lies left of the image, which starts at (2, 2), so the
        // cell's background shows there.
        EXPECT_EQ(canvas.At(1, 5), LightenColor(menuColour, 0.6));
        EXPECT_EQ(canvas.At(2, 2), kImage);
    }
    {
        // A newer shell raises a hot image's large cell (0, 0)-(20, 19).
        BCMenu::os_version_class = 2;
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_SELECTED);
        // Light on the left edge and dark on the right, column 19 being the last of the 20-pixel
        // cell: a raised frame.
        EXPECT_EQ(canvas.At(0, 5), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.At(19, 5), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(canvas.At(2, 2), kImage);
        // Put back inside the test, because the next block expects the embossing of class 1.
        BCMenu::os_version_class = 1;
    }
    {
        // Disabled: embossed, no colour of the image left.
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_GRAYED);
        // The solid image becomes a solid area in the shadow colour, which is why its first pixel
        // is enough to check.
        EXPECT_EQ(canvas.At(2, 2), Sys(COLOR_BTNSHADOW));
        EXPECT_FALSE(canvas.ColoursIn(CRect(0, 0, 25, 19)).count(kImage));
    }
}

TEST_F(BCMenuDrawTest, ImageCellTallerThanTheItemSitsAtItsTop)
{
    BCMenu menu;
    BCMenuData* data = AddImageItem(menu, u"Item");
    // A cell of 30 in an item of 19 would give a negative offset when centred. The image has to
    // start at the top instead of above the item.
    menu.SetIconSize(16, 30);
    {
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), 0);
        EXPECT_EQ(canvas.At(2, 2), kImage); // the cell's image position (left + 2, top + 0 + 2)
        // Row 16 is the image's last, 2 + 15 - 1, so the picture keeps its full height.
        EXPECT_EQ(canvas.At(2, 16), kImage);
        EXPECT_NE(canvas.At(2, 1), kImage);
    }
    BCMenu::SetMenuDrawMode(1);
    Canvas canvas(200, 19);
    canvas.Draw(menu, data, CRect(0, 0, 200, 19), 0);
    // The flat look adds no top margin: the image fills rows 0 to 14, and at rest it is the faded
    // one.
    EXPECT_EQ(canvas.At(4, 0), kFaded);
    EXPECT_EQ(canvas.At(4, 14), kFaded);
}

TEST_F(BCMenuDrawTest, CheckedItemWithoutImageGetsADrawnCheckBox)
{
    BCMenu menu;
    BCMenuData* data = AddItem(menu, u"Item");
    {
        // Classic: the box (1, 2)-(17, 17) in the lightened menu colour, tick from (5, 6).
        Canvas canvas(200, 19);
        canvas.Draw(menu, data, CRect(0, 0, 200, 19), ODS_CHECKED);
        EXPECT_EQ(canvas.At(2, 3), LightenColor(Sys(COLOR_MENU), 0.6));
        EXPECT_EQ(canvas.At(5, 8), Sys(COLOR_MENUTEXT));
    }
    BCMenu::SetMenuDrawMode(1);
    // Check-mark images that were never loaded leave the drawn box in their place.
    menu.m_SelectedCheckId = 7;
    menu.m_UnselectedCheckId = 8;
    for (UINT state : {UINT(ODS_CHECKED), UINT(ODS_CHECKED | ODS_SELECTED)}) {
        // Flat: a 16 × 16 box centred in the column, at (4, 3).
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), state);
        // The frame's first and last corners: a 16 × 16 box at (4, 3) ends at (19, 18).
        EXPECT_EQ(canvas.At(4, 3), Sys(COLOR_HIGHLIGHT)) << state;
        EXPECT_EQ(canvas.At(19, 18), Sys(COLOR_HIGHLIGHT)) << state;
        EXPECT_EQ(canvas.At(5, 4), LightenColor(Sys(COLOR_HIGHLIGHT), 0.85)) << state;
        EXPECT_EQ(canvas.At(9, 9), Sys(COLOR_MENUTEXT)) << state; // the tick from (9, 7)
    }
    // With check-mark images, image 1 marks the selected item and image 0 the others.
    menu.m_CheckImages = SolidImages({RGB(0, 0, 250), RGB(0, 250, 250)});
    for (UINT state : {UINT(ODS_CHECKED), UINT(ODS_CHECKED | ODS_SELECTED)}) {
        Canvas canvas(200, 22);
        canvas.Draw(menu, data, CRect(0, 0, 200, 22), state);
        // The image's first pixel at (4, 4): image 1, RGB(0, 250, 250), when selected and image 0,
        // RGB(0, 0, 250), when not.
        EXPECT_EQ(canvas.At(4, 4), state & ODS_SELECTED ? RGB(0, 250, 250) : RGB(0, 0, 250)) << state;
    }
}

TEST_F(BCMenuDrawTest, ItemWithACheckedBitmapIsARadioItemAndGetsADot)
{
    // One pixel for each shape, chosen so that it is inked by the one and not by the other.
    // Testing both shows that the dot replaces the tick.
    struct Case {
        UINT mode;
        CPoint tickOnly; //< a pixel of the tick that the dot leaves in the box colour
        CPoint dot;      //< the dot's middle
    };
    // In a 22-pixel item: classic box (1, 3), tick from (5, 7), dot in (6, 7)-(12, 13); flat box
    // (4, 3), tick from (9, 7), dot in (9, 7)-(15, 13).
    const Case cases[] = {{0, CPoint(5, 9), CPoint(8, 8)}, {1, CPoint(15, 7), CPoint(11, 9)}};
    for (const auto& c : cases) {
        BCMenu::SetMenuDrawMode(c.mode);
        for (bool radio : {false, true}) {
            // A new menu for each round, so the bitmap of a radio round cannot carry over to the
            // next.
            BCMenu menu;
            // A real system menu is needed here, since the checked bitmap is attached to the
            // system's item and not to the record.
            ASSERT_TRUE(menu.CreatePopupMenu());
            ASSERT_TRUE(menu.AppendODMenuW(u"Item", MF_OWNERDRAW, 100, -1));
            CBitmap dot;
            CDC screen;
            screen.CreateCompatibleDC(nullptr);
            dot.CreateCompatibleBitmap(&screen, 8, 8);
            if (radio) {
                // Only the checked bitmap is given; this alone makes the item a radio item.
                ASSERT_TRUE(menu.SetMenuItemBitmaps(100, MF_BYCOMMAND, nullptr, &dot));
            }
            Canvas canvas(200, 22);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_MENU;
            dis.itemID = 100;
            dis.itemState = ODS_CHECKED;
            // For menus this field holds the menu handle, through which the drawing can ask the
            // system for the item's bitmaps.
            dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
            dis.hDC = canvas.dc.GetSafeHdc();
            dis.rcItem = CRect(0, 0, 200, 22);
            dis.itemData = reinterpret_cast<ULONG_PTR>(menu.m_ItemList.at(0));
            menu.DrawItem(&dis);
            // Compares two truth values: the dot's pixel has the text colour exactly when the item
            // is a radio item, and the next line demands the opposite of the tick.
            EXPECT_EQ(canvas.At(c.dot.x, c.dot.y) == Sys(COLOR_MENUTEXT), radio) << c.mode << radio;
            EXPECT_EQ(canvas.At(c.tickOnly.x, c.tickOnly.y) == Sys(COLOR_MENUTEXT), !radio) << c.mode << radio;
        }
    }
}

TEST_F(BCMenuDrawTest, LabelBeforeTheFirstTabShortcutAfterTheLastRightAligned)
{
    for (UINT mode : {0u, 1u}) {
        BCMenu::SetMenuDrawMode(mode);
        BCMenu menu;
        BCMenuData* twoTabs = AddItem(menu, u"Label\tmiddle\tCtrl+S");
        BCMenuData* oneTab = AddItem(menu, u"Label\tCtrl+S");
        BCMenuData* noTab = AddItem(menu, u"Label Ctrl+S");
        Canvas a(240, 22);
        Canvas b(240, 22);
        Canvas c(240, 22);
        a.Draw(menu, twoTabs, CRect(0, 0, 240, 22), 0);
        b.Draw(menu, oneTab, CRect(0, 0, 240, 22), 0);
        c.Draw(menu, noTab, CRect(0, 0, 240, 22), 0);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << "the middle part is not drawn";
        // The column where text begins: 31 in the flat look, 25 in the classic one. Starting there
        // keeps the image column out of the search.
        const int textLeft = mode == 1 ? 16 + 7 + 8 : 16 + 9;
        const auto tabbed = a.InkColumns(CRect(textLeft, 0, 240, 22), Sys(COLOR_MENUTEXT));
        const auto plain = c.InkColumns(CRect(textLeft, 0, 240, 22), Sys(COLOR_MENUTEXT));
        EXPECT_LE(tabbed.second, 240 - 16) << "the shortcut ends left of the right edge by the cell width";
        // The end lies between 219 and 224, which leaves up to 5 blank columns for the last
        // glyph's own margin.
        EXPECT_GT(tabbed.second, 240 - 16 - 6);
        EXPECT_LT(plain.second, 150) << "a text without tab is left-aligned";
        // The tab moves the shortcut only; the label starts in the same column with and without
        // it.
        EXPECT_EQ(tabbed.first, plain.first);
    }
}

TEST_F(BCMenuDrawTest, OldStyleEmbossingKeepsTheCellUnderWhite)
{
    BCMenu menu;
    // A white image with a black 4 × 4 square at (5, 5) and one pixel of the button face,
    // which the reduction to black and white turns into background as well.
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap image;
    image.CreateCompatibleBitmap(&source, 16, 15);
    CBitmap* old = source.SelectObject(&image);
    source.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
    source.FillSolidRect(5, 5, 4, 4, RGB(0, 0, 0));
    source.SetPixel(1, 1, Sys(COLOR_BTNFACE));
    source.SelectObject(old);

    Canvas canvas(30, 30);
    // The image goes to (3, 3), so source pixel (x, y) lands on (x + 3, y + 3) and the black
    // square on 8 to 11 both ways.
    menu.DitherBlt(canvas.dc.GetSafeHdc(), 3, 3, 16, 15, image, 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(3 + 5, 3 + 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(3 + 8, 3 + 8), Sys(COLOR_BTNSHADOW));
    // The light copy covers 9 to 12 both ways and the dark square is drawn over it, so (12, 12) is
    // light while (11, 11) above is dark.
    EXPECT_EQ(canvas.At(3 + 9, 3 + 9), Sys(COLOR_BTNHIGHLIGHT)) << "light ink one pixel right and down";
    EXPECT_EQ(canvas.At(3 + 9, 3 + 5), kGround) << "above the light ink's corner";
    // Untouched pixels: the image's first one, the button-face pixel, the image's last one and the
    // one just left of the square.
    for (const CPoint kept : {CPoint(3, 3), CPoint(4, 4), CPoint(18, 17), CPoint(3 + 4, 3 + 5)})
        EXPECT_EQ(canvas.At(kept.x, kept.y), kGround) << kept.x << ',' << kept.y;
}

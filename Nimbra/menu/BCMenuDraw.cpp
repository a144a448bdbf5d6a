// Measuring and painting the owner-drawn items of BCMenu, in the classic look (menu colour,
// framed image cell, embossed disabled text) and the flat look (image column, lightened
// selection with a border, raised and faded images). Colours and metrics are read from the
// system at every request, and everything made here is released before returning.

#include "Nimbra/menu/BCMenu.h"
#include "Nimbra/menu/BCMenuMemDC.h"
#include "Nimbra/menu/MenuFont.h"
#include "Nimbra/menu/MenuPainting.h"
#include "platform/mfc/Wnd.h"

#include <optional>
#include <string>
#include <vector>

using namespace nimbra::menu;

namespace {

// Gives a record without text an empty string, so that splitting and measuring need no null test;
// `data` itself must not be null.
std::u16string TextOf(const BCMenuData* data)
{
    const WCHAR* text = data->GetWideString();
    return text ? std::u16string(text) : std::u16string();
}

/** What one item shows in its image cell. */
struct ItemImage {
    CImageList* list = nullptr; //< the item's image list (null when it shows no image)
    int index = -1;             //< its image in `list`
    // Decided from the record's indexes alone, so it can be true while `list` is null; code that
    // reads the list tests it again.
    bool hasImage = false;      //< the item counts as having an image
    // Set only when hasImage is false. `list` and `index` then keep their defaults, because the
    // painters take image 0, or image 1 when selected, straight from m_CheckImages.
    bool checkImage = false;    //< a checked item without image showing a check-mark image
    // Set together with `shadow` or not at all, so testing either one is enough.
    int faded = -1;             //< flat-look variants in `list`, -1 when there are none
    int shadow = -1;
};

COLORREF Sys(int index) { return GetSysColor(index); }

// Draws a border one pixel wide just inside `rect` and leaves the interior alone.
void FrameIn(CDC* dc, const CRect& rect, COLORREF colour)
{
    CBrush brush(colour);
    dc->FrameRect(&rect, &brush);
}

// Draws through the image's mask, so whatever was filled into the cell beforehand shows around the
// picture. A null list or a negative index draws nothing, which lets callers pass an ItemImage
// without checking it.
void DrawImage(CDC* dc, CImageList* list, int index, int x, int y)
{
    if (list && index >= 0)
        list->Draw(dc, index, CPoint(x, y), ILD_TRANSPARENT);
}

/** Draws the label and the shortcut of an item in the current text colour. */
void DrawItemText(CDC* dc, const MenuTextParts& parts, CRect rect, int iconWidth)
{
    // The narrowed rectangle serves both texts: with 16-pixel icons the right-aligned shortcut
    // ends 16 pixels before the item's edge. Text without a tab may use the full width.
    if (parts.hasTab)
        rect.right -= iconWidth;
    // An ampersand in the text still underlines the next character, since DT_NOPREFIX is not
    // given. Without DT_CALCRECT the call leaves `rect` unchanged, so the shortcut can reuse it;
    // the two are kept apart only by their alignment, hence the item must be measured wide enough
    // for both.
    CString label(parts.label.c_str());
    dc->DrawText(label, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (parts.hasTab) {
        CString shortcut(parts.shortcut.c_str());
        dc->DrawText(shortcut, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

/** Text colour and background mode for the item's text, put back afterwards. */
class TextSettings {
public:
    // SetBkMode returns the previous mode, so one call both switches to transparent and saves the
    // old value. The text colour is only saved here; the painters set it after constructing the
    // object.
    explicit TextSettings(CDC* dc) : m_dc(dc), m_mode(dc->SetBkMode(TRANSPARENT)), m_colour(dc->GetTextColor()) {}
    ~TextSettings()
    {
        m_dc->SetTextColor(m_colour);
        // Zero is the failure result of SetBkMode, in which case there is no earlier mode to put
        // back.
        if (m_mode)
            m_dc->SetBkMode(m_mode);
    }
    // A copy would restore the device context a second time, possibly after other settings had
    // been made.
    TextSettings(const TextSettings&) = delete;
    TextSettings& operator=(const TextSettings&) = delete;

private:
    CDC* m_dc;
    int m_mode;
    COLORREF m_colour;
};

/** The bitmap the item shows when checked: an item that has one is a radio item. */
HBITMAP RadioCheckBitmap(const DRAWITEMSTRUCT& dis, HMENU own)
{
    // For a menu item, Windows passes the menu's handle in hwndItem, hence the cast. `own` stands
    // in when that field is empty.
    HMENU menu = dis.hwndItem ? reinterpret_cast<HMENU>(dis.hwndItem) : own;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    // FALSE makes the lookup go by command and not by position. A failed lookup returns null, so
    // the item gets an ordinary check mark.
    if (!menu || !::GetMenuItemInfoW(menu, dis.itemID, FALSE, &info))
        return nullptr;
    // Null when the item uses the default check mark. The callers use the handle only as a yes or
    // no for the radio form and do not draw the bitmap.
    return info.hbmpChecked;
}

} // namespace

// ---- measuring ----------------------------------------------------------------------------------

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (!mis)
        return;
    const auto* data = reinterpret_cast<const BCMenuData*>(mis->itemData);
    MeasureInput in;
    // A missing record is allowed here and counts as an ordinary item, while both painters return
    // without drawing when itemData is null.
    in.separator = data && (data->m_Flags & MF_SEPARATOR);
    in.drawMode1 = IsLunaMenuStyle();
    in.images3D = in.drawMode1 && xp_draw_3D_bitmaps;
    in.iconWidth = m_IconWidth;
    in.iconHeight = m_IconHeight;
    in.menuBarHeight = GetSystemMetrics(SM_CYMENU);
    // Separators, and every item when the system class is 0, skip the text measurement and leave
    // textExtent at its initial value.
    if (!in.separator && os_version_class != 0) {
        // Declared before the device context and the selection so that it is destroyed after them;
        // a font must not be deleted while it is still selected.
        CFont font;
        CreateMenuFont(font);
        MeasuringDC dc;
        std::optional<SelectedFont> selected;
        if (os_version_class > 1)
            selected.emplace(dc.get(), font);
        // An item without a record measures as an empty text.
        const CString text(data ? TextOf(data).c_str() : u"");
        // The text is measured in one piece, with the tab and the shortcut included, so the width
        // accounts for both parts that DrawItemText later places at opposite sides.
        in.textExtent = dc.get()->GetTextExtent(text);
    }
    const CSize size = MeasureMenuItem(in);
    mis->itemWidth = static_cast<UINT>(size.cx);
    mis->itemHeight = static_cast<UINT>(size.cy);
}

// ---- choosing the look --------------------------------------------------------------------------

void BCMenu::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis || !dis->hDC)
        return;
    // A palette device gets the classic look whatever mode is set. On other devices mode 1 selects
    // the flat look and any other value the classic one.
    const bool palette = (::GetDeviceCaps(dis->hDC, RASTERCAPS) & RC_PALETTE) != 0;
    if (palette || GetMenuDrawMode() != 1)
        DrawItem_Win9xNT2000(dis);
    else
        DrawItem_WinXP(dis);
}

namespace {

/** The image an item shows, and the flat look's variants of it when `variants` is set. */
ItemImage ImageOf(BCMenu& menu, const BCMenuData& data, bool checked, bool selected, bool variants)
{
    // The record's own image wins over the registered one, and a check-mark image is considered
    // only when neither exists. Both painters rely on this order, so hasImage and checkImage are
    // not both true.
    ItemImage image;
    if (data.m_OwnImageId >= 0) {
        image.hasImage = true;
        image.list = data.m_OwnImages;
        image.index = data.m_ImageIndex;
        // AddFadedAndShadow appends the variants of image 0, which puts them at 1 and 2. They are
        // therefore used only for image 0, and only when the list holds at least three images.
        if (variants && data.m_ImageIndex == 0 && image.list && image.list->GetImageCount() > 2) {
            image.faded = 1;
            image.shadow = 2;
        }
    } else if (data.m_GlobalImageIndex >= 0) {
        image.hasImage = true;
        image.list = &BCMenu::m_AllImages;
        image.index = data.m_GlobalImageIndex;
        // In the shared list the variants directly follow their image: for image 6 the faded one
        // is 7 and the shadow 8. CanDraw3DImageList has to confirm them first, since those places
        // may otherwise belong to other commands.
        if (variants && menu.CanDraw3DImageList(image.index)) {
            image.faded = image.index + 1;
            image.shadow = image.index + 2;
        }
    }
    // Check-mark images that could not be loaded leave the drawn check mark in their place, so
    // that a checked item never shows an empty cell.
    if (checked && !image.hasImage && menu.m_CheckImages)
        image.checkImage = (selected && menu.m_SelectedCheckId > 0) || menu.m_UnselectedCheckId > 0;
    return image;
}

} // namespace

// ---- classic look -------------------------------------------------------------------------------

void BCMenu::DrawItem_Win9xNT2000(LPDRAWITEMSTRUCT dis)
{
    if (!dis || !dis->hDC || !dis->itemData)
        return;
    const BCMenuData& data = *reinterpret_cast<const BCMenuData*>(dis->itemData);
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const CRect item(dis->rcItem);

    const COLORREF background = Sys(IsWinXPLuna() ? COLOR_BTNFACE : COLOR_MENU);
    const COLORREF highlight = Sys(COLOR_HIGHLIGHT);
    const COLORREF shadow = Sys(COLOR_BTNSHADOW);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);

    const bool disabled = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;
    bool selected = (dis->itemState & ODS_SELECTED) != 0;
    // Clearing the flag here, before anything is painted, makes the background, image, check mark
    // and text all treat the disabled item as not highlighted.
    if (disabled && !original_select_disabled)
        selected = false;

    // Whether the item is a separator comes from the record's flags. It returns early because a
    // separator has neither image nor text.
    if (data.m_Flags & MF_SEPARATOR) {
        PaintClassicItemBackground(dc, item, true, false, false, m_IconWidth, background, highlight, shadow, light);
        return;
    }

    const ItemImage image = ImageOf(*this, data, checked, selected, false);
    // The cell counts as occupied for a plain check mark too, not only for a picture.
    PaintClassicItemBackground(dc, item, false, selected, image.hasImage || image.checkImage || checked,
        m_IconWidth, background, highlight, shadow, light);

    const int dy = ClassicCellOffset(item.Height(), m_IconHeight);
    // The cells nest around the image. With 16 by 15 icons, an item at (0, 0) and dy 0, the large
    // cell is (0, 0) to (20, 19), the small one (1, 1) to (19, 18), and the image covers (2, 2) to
    // (18, 17). That leaves a one-pixel margin inside the small cell and one more pixel for the
    // 3-D edge.
    const CRect smallCell(item.left + 1, item.top + dy + 1, item.left + m_IconWidth + 3, item.top + dy + m_IconHeight + 3);
    const CRect largeCell(item.left, item.top + dy, item.left + m_IconWidth + 4, item.top + dy + m_IconHeight + 4);
    const CPoint at(item.left + 2, item.top + dy + 2);
    // A disabled item is never hot, even when original_select_disabled lets it keep its selection;
    // its image then goes through the embossed branch below.
    const bool hot = image.hasImage && selected && !disabled;

    if (image.hasImage || image.checkImage) {
        FrameIn(dc, smallCell, background);
        if (image.checkImage) {
            dc->FillSolidRect(&smallCell, background);
            FrameIn(dc, largeCell, background);
            DrawImage(dc, m_CheckImages, selected ? 1 : 0, at.x, at.y);
        } else if (hot) {
            dc->FillSolidRect(&smallCell, background);
            if (IsNewShell()) {
                // Draw3dRect takes the top-left colour first: shadow before light looks pressed in
                // for a checked item, light before shadow looks raised for the others.
                if (checked)
                    dc->Draw3dRect(&largeCell, shadow, light);
                else
                    dc->Draw3dRect(&largeCell, light, shadow);
            }
            DrawImage(dc, image.list, image.index, at.x, at.y);
        } else if (!disabled) {
            if (checked) {
                dc->FillSolidRect(&smallCell, nimbra::menu::LightenColor(background, 0.6));
                if (IsNewShell())
                    dc->Draw3dRect(&largeCell, shadow, light);
            } else {
                dc->FillSolidRect(&smallCell, background);
                // Paints the ring where the hot state puts its 3-D edge in the background colour,
                // so that no edge shows around an idle image.
                FrameIn(dc, largeCell, background);
            }
            DrawImage(dc, image.list, image.index, at.x, at.y);
        } else {
            FrameIn(dc, largeCell, background);
            CBitmap bitmap;
            // If the image cannot be extracted, the cell stays empty and the text is still drawn.
            if (image.list && image.index >= 0 && GetBitmapFromImageList(dc, image.list, image.index, bitmap)
                && bitmap.GetSafeHandle()) {
                if (m_OldStyleDisabled)
                    DitherBlt(dc->GetSafeHdc(), at.x, at.y, m_IconWidth, m_IconHeight, bitmap, 0, 0, background);
                else
                    DitherBlt2(dc, at.x, at.y, m_IconWidth, m_IconHeight, bitmap, 0, 0, background);
            }
        }
    }

    // Reached for a checked item with no picture of any kind, which includes check-mark images
    // that failed to load.
    if (checked && !image.hasImage && !image.checkImage) {
        const CRect box(item.left + 1, item.top + dy + 2, item.left + m_IconWidth + 1, item.top + dy + m_IconHeight + 2);
        Draw3DCheckmark(dc, box, selected, RadioCheckBitmap(*dis, m_hMenu));
    }

    const MenuTextParts parts = SplitMenuText(TextOf(&data));
    // With 16-pixel icons the text starts 25 pixels from the item's left edge, five beyond the
    // large image cell.
    const CRect textRect(item.left + m_IconWidth + 9, item.top - 1, item.right, item.bottom - 1);
    TextSettings settings(dc);
    // The light copy has to come first so that the grey text covers it where they overlap. A
    // disabled item that stays selected gets a single text without the embossing.
    if (disabled && !selected) {
        // Embossed: a light copy one pixel right and down under the grey text.
        dc->SetTextColor(light);
        DrawItemText(dc, parts, CRect(textRect.left + 1, textRect.top + 1, textRect.right + 1, textRect.bottom + 1), m_IconWidth);
    }
    const TextColours colours{Sys(COLOR_MENUTEXT), Sys(COLOR_HIGHLIGHTTEXT), Sys(COLOR_GRAYTEXT), background};
    dc->SetTextColor(ItemTextColour(false, IsWinXPLuna(), disabled, selected, colours));
    DrawItemText(dc, parts, textRect, m_IconWidth);
}

// ---- flat look ----------------------------------------------------------------------------------

void BCMenu::DrawItem_WinXP(LPDRAWITEMSTRUCT dis)
{
    if (!dis || !dis->hDC || !dis->itemData)
        return;
    const BCMenuData& data = *reinterpret_cast<const BCMenuData*>(dis->itemData);
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const CRect item(dis->rcItem);

    const bool xpAvailable = IsWinXPLuna();
    const bool disabled = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;
    bool selected = (dis->itemState & ODS_SELECTED) != 0;

    // A disabled item is painted off screen and copied in one piece, in the menu font.
    std::optional<BCMenuMemDC> offScreen;
    // The declaration order matters on leaving: the selection ends first, then the font is
    // deleted, and the off-screen context goes last.
    CFont menuFont;
    std::optional<SelectedFont> font;
    if (disabled && !xp_select_disabled) {
        // With xp_select_disabled set, this block is skipped: the disabled item keeps its
        // selection and is painted directly.
        selected = false;
        offScreen.emplace(dc, item);
        // From here on every drawing call goes to the off-screen context but still uses the item's
        // own coordinates. The font is selected explicitly because a memory context does not take
        // over the one selected in the menu's context.
        dc = &*offScreen;
        CreateMenuFont(menuFont);
        font.emplace(dc, menuFont);
    }

    // Raised images need extra room for their offsets: with 16-pixel icons the column is 23 pixels
    // wide with them and 20 without.
    const int gap = xp_draw_3D_bitmaps ? 7 : 4;
    const int columnWidth = m_IconWidth + gap;
    const COLORREF face = Sys(COLOR_BTNFACE);
    FlatColours colours{};
    colours.background = Sys(COLOR_WINDOW);
    colours.column = xpAvailable ? face : nimbra::menu::LightenColor(face, 0.25);
    colours.highlight = Sys(COLOR_HIGHLIGHT);
    colours.selectionFill = nimbra::menu::LightenColor(colours.highlight, xpAvailable ? 0.7 : 0.85);
    colours.shadow = Sys(COLOR_BTNSHADOW);
    colours.light = Sys(COLOR_BTNHIGHLIGHT);

    if (data.m_Flags & MF_SEPARATOR) {
        PaintFlatItemBackground(dc, item, columnWidth, gap, true, false, colours);
        return;
    }
    PaintFlatItemBackground(dc, item, columnWidth, gap, false, selected, colours);

    // The variants are requested only while raised images are on; otherwise both stay -1 and the
    // branches below fall back to the normal image.
    const ItemImage image = ImageOf(*this, data, checked, selected, xp_draw_3D_bitmaps != FALSE);
    const int dx = CentredOffset(columnWidth, m_IconWidth);
    const int dy = CentredOffset(item.Height(), m_IconHeight);
    // One pixel inside the column on every side, so filling the cell keeps clear of the item's
    // outer edge, where the selection border runs.
    const CRect cell(item.left + 1, item.top + 1, item.left + columnWidth - 1, item.bottom - 1);
    const CPoint at(item.left + dx, item.top + dy);
    const bool hot = image.hasImage && selected && !disabled;

    if (image.hasImage || image.checkImage) {
        if (image.checkImage) {
            dc->FillSolidRect(&cell, colours.column);
            DrawImage(dc, m_CheckImages, selected ? 1 : 0, at.x, at.y);
        } else if (disabled) {
            // The embossing gets the same colour that already lies under the image, so the picture
            // blends into the selection or the column.
            const COLORREF ground = selected ? colours.selectionFill : colours.column;
            CBitmap bitmap;
            if (image.list && image.index >= 0 && GetBitmapFromImageList(dc, image.list, image.index, bitmap)
                && bitmap.GetSafeHandle()) {
                if (m_OldStyleDisabled)
                    DitherBlt(dc->GetSafeHdc(), at.x, at.y, m_IconWidth, m_IconHeight, bitmap, 0, 0, ground);
                else
                    DitherBlt2(dc, at.x, at.y, m_IconWidth, m_IconHeight, bitmap, 0, 0, ground);
            }
            // Only possible with xp_select_disabled set, as the selection was cleared otherwise.
            // The border is drawn after the image so that it stays complete.
            if (selected)
                FrameIn(dc, item, colours.highlight);
        } else if (hot) {
            dc->FillSolidRect(&cell, colours.selectionFill);
            if (checked) {
                FrameIn(dc, cell, colours.highlight);
                // Drawn at the same offset as in the checked but unselected branch below, so the
                // image does not move when the selection reaches it.
                DrawImage(dc, image.list, image.index, at.x - 1, at.y - 1);
            } else if (image.shadow >= 0) {
                // Raised: the shadow one pixel right and down, the image one pixel left and up.
                DrawImage(dc, image.list, image.shadow, at.x + 1, at.y + 1);
                // Must follow the shadow, which it partly covers; the two lie two pixels apart in
                // each direction.
                DrawImage(dc, image.list, image.index, at.x - 1, at.y - 1);
            } else {
                DrawImage(dc, image.list, image.index, at.x, at.y);
            }
        } else if (checked) {
            dc->FillSolidRect(&cell, nimbra::menu::LightenColor(colours.highlight, 0.85));
            FrameIn(dc, cell, colours.highlight);
            DrawImage(dc, image.list, image.index, at.x - 1, at.y - 1);
        } else {
            dc->FillSolidRect(&cell, colours.column);
            FrameIn(dc, cell, colours.column);
            // The idle image is faded when a variant exists, and the full-colour image appears
            // once the item is selected.
            DrawImage(dc, image.list, image.faded >= 0 ? image.faded : image.index, at.x, at.y);
        }
    }

    if (checked && !image.hasImage && !image.checkImage) {
        // The mark has a fixed 16 by 16 box centred in the column and the item, whatever icon size
        // is set.
        const int x = item.left + CentredOffset(columnWidth, 16);
        const int y = item.top + CentredOffset(item.Height(), 16);
        // DrawXPCheckmark takes its colour by non-const reference, so it is handed a copy and
        // `colours` cannot change.
        COLORREF highlight = colours.highlight;
        DrawXPCheckmark(dc, CRect(x, y, x + 16, y + 16), RadioCheckBitmap(*dis, m_hMenu), highlight);
    }

    const MenuTextParts parts = SplitMenuText(TextOf(&data));
    // The text begins 8 pixels after the column: at 31 with raised images and 16-pixel icons, at
    // 28 without.
    const CRect textRect(item.left + columnWidth + 8, item.top - 1, item.right, item.bottom - 1);
    TextSettings settings(dc);
    // The second entry is the highlighted-text colour in the classic look. Here it repeats the
    // menu text colour, because the lightened selection needs dark text.
    const TextColours textColours{Sys(COLOR_MENUTEXT), Sys(COLOR_MENUTEXT), Sys(COLOR_GRAYTEXT), colours.background};
    dc->SetTextColor(ItemTextColour(true, xpAvailable, disabled, selected, textColours));
    DrawItemText(dc, parts, textRect, m_IconWidth);
}

// ---- check marks --------------------------------------------------------------------------------

void BCMenu::DrawCheckMark(CDC* dc, int x, int y, COLORREF colour)
{
    // The namespace must be spelled out: inside the class the plain name finds this member first,
    // and the call would recurse without end.
    if (dc)
        nimbra::menu::DrawCheckMark(dc, x, y, colour);
}

void BCMenu::DrawRadioDot(CDC* dc, int x, int y, COLORREF colour)
{
    if (dc)
        nimbra::menu::DrawRadioDot(dc, x, y, colour);
}

void BCMenu::Draw3DCheckmark(CDC* dc, const CRect& rect, BOOL selected, HBITMAP radio)
{
    if (!dc)
        return;
    // The same choice of colour as in DrawItem_Win9xNT2000, so the box of the mark matches the
    // item around it.
    const COLORREF menu = Sys(IsWinXPLuna() ? COLOR_BTNFACE : COLOR_MENU);
    nimbra::menu::Draw3DCheckmark(dc, rect, selected != FALSE, radio != nullptr, IsNewShell() != FALSE, menu,
        Sys(COLOR_MENUTEXT));
}

void BCMenu::DrawXPCheckmark(CDC* dc, const CRect& rect, HBITMAP radio, COLORREF& colour)
{
    if (dc)
        nimbra::menu::DrawXPCheckmark(dc, rect, radio != nullptr, colour, Sys(COLOR_MENUTEXT));
}

// ---- embossed disabled images -------------------------------------------------------------------

void BCMenu::DitherBlt2(CDC* dc, int x, int y, int width, int height, CBitmap& image, int sx, int sy,
    COLORREF background)
{
    if (!dc || !image.GetSafeHandle())
        return;
    // These colours are for the embossing itself; the ground behind the image is the caller's
    // `background`.
    const EmbossColours colours{Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)};
    nimbra::menu::DitherBlt2(dc, x, y, width, height, image, sx, sy, background, colours);
}

// Embosses in two solid colours and leaves every background pixel untouched, so the caller must
// have painted the ground already.
void BCMenu::DitherBlt(HDC dc, int x, int y, int width, int height, HBITMAP image, int sx, int sy, COLORREF)
{
    BITMAP info{};
    // GetObjectW returns the number of bytes it stored, so a null handle or one that is not a
    // bitmap fails this comparison and nothing is drawn.
    if (!dc || width <= 0 || height <= 0 || ::GetObjectW(image, sizeof(info), &info) != sizeof(info))
        return;
    if (info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    const size_t rowBytes = static_cast<size_t>(info.bmWidth) * 4;
    std::vector<BYTE> pixels(rowBytes * static_cast<size_t>(info.bmHeight));
    if (::GetBitmapBits(image, static_cast<LONG>(pixels.size()), pixels.data()) <= 0)
        return;
    // Reduced to black and white by the nearer colour: what turns white is background, the rest
    // is ink. Pixels outside the image are background.
    auto ink = [&](int i, int j) {
        const int px = sx + i;
        const int py = sy + j;
        // `sx` and `sy` shift the reading position, so part of the requested area may lie outside
        // the image. This test also keeps the index into `pixels` within the buffer.
        if (px < 0 || py < 0 || px >= info.bmWidth || py >= info.bmHeight)
            return false;
        // For a 16-pixel-wide image a row takes 64 bytes, so pixel (3, 2) starts at byte 2 * 64 +
        // 3 * 4 = 140. The bytes there are blue, green, red.
        const BYTE* p = &pixels[static_cast<size_t>(py) * rowBytes + static_cast<size_t>(px) * 4];
        const int b = p[0];
        const int g = p[1];
        const int r = p[2];
        // Squared distances are enough for a comparison, and the largest, 3 * 255 * 255 = 195075,
        // fits easily in an int. Grey 127 gives 48387 to black and 49152 to white and is ink; grey
        // 128 gives the reverse and is background.
        const int toBlack = r * r + g * g + b * b;
        const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
        return toBlack < toWhite;
    };
    // Paints the ink at a given origin, so the same shape can be laid down twice with different
    // offsets and colours.
    auto paint = [&](int ox, int oy, COLORREF colour) {
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                if (ink(i, j))
                    ::SetPixel(dc, ox + i, oy + j, colour);
    };
    // The light copy goes down first, one pixel right and down; the shadow copy then covers the
    // overlap, leaving a light rim at the lower right. In the reverse order the light copy would
    // overwrite parts of the shadow.
    paint(x + 1, y + 1, Sys(COLOR_BTNHIGHLIGHT));
    paint(x, y, Sys(COLOR_BTNSHADOW));
}

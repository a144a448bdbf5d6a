// Pictures of the owner-drawn menu in both looks. A tracked menu cannot be grabbed off screen,
// so each item is measured and drawn through the menu's own MeasureItem and DrawItem into one
// bitmap, framed as the pop-up would be.

#include "Nimbra/screenshots/MenuScreenshots.h"

#include "Nimbra/menu/BCMenu.h"
#include "platform/mfc/QtBridge.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace nimbra::screenshots {

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr UINT kFirstCommand = 0x8100;

/** Three 16 × 15 pictures: a camera, a disk and a clip. */
void DrawPictures(CImageList& list)
{
    list.Create(16, 15, ILC_COLOR32 | ILC_MASK, 3, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap strip;
    strip.CreateCompatibleBitmap(&dc, 48, 15);
    CBitmap* old = dc.SelectObject(&strip);
    dc.FillSolidRect(0, 0, 48, 15, kMask);

    // camera: body, lens, viewfinder
    dc.FillSolidRect(1, 4, 12, 9, RGB(60, 70, 90));
    dc.FillSolidRect(12, 6, 3, 5, RGB(60, 70, 90));
    CBrush lens(RGB(120, 190, 250));
    CPen rim(PS_SOLID, 1, RGB(20, 20, 30));
    CBrush* oldBrush = dc.SelectObject(&lens);
    CPen* oldPen = dc.SelectObject(&rim);
    dc.Ellipse(4, 5, 11, 12);
    dc.FillSolidRect(3, 2, 4, 2, RGB(60, 70, 90));

    // disk: body, label, shutter
    dc.FillSolidRect(17, 1, 14, 13, RGB(40, 80, 160));
    dc.FillSolidRect(19, 1, 10, 5, RGB(235, 235, 235));
    dc.FillSolidRect(20, 9, 8, 5, RGB(25, 25, 40));

    // clip: a film strip with holes
    dc.FillSolidRect(33, 2, 14, 11, RGB(30, 30, 30));
    for (int x = 34; x < 46; x += 3) {
        dc.FillSolidRect(x, 3, 2, 1, RGB(250, 250, 250));
        dc.FillSolidRect(x, 11, 2, 1, RGB(250, 250, 250));
    }
    dc.FillSolidRect(35, 5, 10, 5, RGB(230, 140, 40));

    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
    list.Add(&strip, kMask);
}

/** Measures and draws every item of `menu` one under the other in a pop-up frame. */
QImage DrawPopup(BCMenu& menu, const std::vector<UINT>& states, bool flat)
{
    std::vector<CSize> sizes;
    int width = 0;
    int height = 0;
    for (BCMenuData* data : menu.m_ItemList) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemID = static_cast<UINT>(data->m_Id);
        mis.itemData = reinterpret_cast<ULONG_PTR>(data);
        menu.MeasureItem(&mis);
        sizes.emplace_back(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
        width = std::max(width, static_cast<int>(mis.itemWidth));
        height += static_cast<int>(mis.itemHeight);
    }
    // A little room right of the widest item, as a pop-up leaves.
    width += 24;
    constexpr int border = 3;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, width + 2 * border, height + 2 * border);
    CBitmap* old = dc.SelectObject(&bitmap);
    CRect frame(0, 0, width + 2 * border, height + 2 * border);
    if (flat) {
        dc.FillSolidRect(&frame, GetSysColor(COLOR_WINDOW));
        CBrush edge(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&frame, &edge);
    } else {
        dc.FillSolidRect(&frame, GetSysColor(COLOR_MENU));
        dc.DrawEdge(&frame, EDGE_RAISED, BF_RECT);
    }

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    CFont font;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font.CreateFontIndirect(&metrics.lfMenuFont);
    CFont* oldFont = font.GetSafeHandle() ? dc.SelectObject(&font) : nullptr;

    int top = border;
    for (size_t i = 0; i < menu.m_ItemList.size(); ++i) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = static_cast<UINT>(menu.m_ItemList[i]->m_Id);
        dis.itemState = i < states.size() ? states[i] : 0;
        dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = CRect(border, top, border + width, top + sizes[i].cy);
        dis.itemData = reinterpret_cast<ULONG_PTR>(menu.m_ItemList[i]);
        menu.DrawItem(&dis);
        top += sizes[i].cy;
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SelectObject(old);
    return wq::mfc::BitmapImage(bitmap);
}

/** The pop-up of the pictures: a plain item, items with images, a checked item, a radio item, a
 *  disabled item, a separator, shortcuts after a tab and one item under the mouse. */
QImage ShootLook(UINT drawMode)
{
    const UINT savedOriginal = BCMenu::original_drawmode;
    const UINT savedXp = BCMenu::xp_drawmode;
    BCMenu::SetMenuDrawMode(drawMode);
    CImageList pictures;
    DrawPictures(pictures);

    BCMenu menu;
    menu.CreatePopupMenu();
    UINT id = kFirstCommand;
    std::vector<UINT> states;
    auto add = [&](const char16_t* text, int image, UINT state) {
        const UINT flags = MF_OWNERDRAW | ((state & ODS_CHECKED) ? MF_CHECKED : 0) | ((state & ODS_GRAYED) ? MF_GRAYED : 0);
        if (image >= 0)
            menu.AppendODMenuW(text, flags, id++, &pictures, image);
        else
            menu.AppendODMenuW(text, flags, id++, -1);
        states.push_back(state);
    };
    add(u"Live view", 0, ODS_SELECTED);
    add(u"New pattern", -1, 0);
    add(u"Save snapshot\tCtrl+S", 1, 0);
    add(u"Export clip\tCtrl+E", 2, ODS_GRAYED);
    menu.AppendODMenuW(nullptr, MF_OWNERDRAW | MF_SEPARATOR, 0, -1);
    states.push_back(0);
    add(u"Show time bar\tF7", -1, ODS_CHECKED);
    // A radio item: its checked-state bitmap marks it, and a dot takes the tick's place.
    CBitmap radioMark;
    {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        radioMark.CreateCompatibleBitmap(&screen, 8, 8);
    }
    add(u"Quad layout", -1, ODS_CHECKED);
    menu.SetMenuItemBitmaps(id - 1, MF_BYCOMMAND, nullptr, &radioMark);
    add(u"Full screen\tF11", -1, 0);
    add(u"Disconnect", -1, ODS_GRAYED);

    QImage shot = DrawPopup(menu, states, drawMode == 1);
    BCMenu::original_drawmode = savedOriginal;
    BCMenu::xp_drawmode = savedXp;
    return shot;
}

bool Save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromUtf8(name));
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int ShootMenus(const QString& folder)
{
    int written = 0;
    written += Save(ShootLook(0), folder, "nimbra_menu_classic.png") ? 1 : 0;
    written += Save(ShootLook(1), folder, "nimbra_menu_flat.png") ? 1 : 0;
    return written;
}

} // namespace nimbra::screenshots

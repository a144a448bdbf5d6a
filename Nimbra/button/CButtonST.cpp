#include "Nimbra/button/CButtonST.h"

#include "Nimbra/controls/CHyperLink.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool TooltipsOn() { return wq::CGuiProfiler::GetInstance()->isSupportTooltips(); }

/** A 32-bit pixel row buffer of a bitmap (blue, green, red, alpha; top row first). */
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, DWORD width, DWORD height)
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    const auto bytes = static_cast<LONG>(pixels.size() * 4);
    if (pixels.empty() || ::GetBitmapBits(bitmap, bytes, pixels.data()) != bytes)
        pixels.clear();
    return pixels;
}

COLORREF ColourOf(std::uint32_t bgra) { return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF); }

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

/** Selects a bitmap into a memory context for the lifetime of the object. */
class SelectedBitmap {
public:
    SelectedBitmap(CDC* like, HBITMAP bitmap)
    {
        m_dc.CreateCompatibleDC(like);
        m_old = m_dc.SelectObject(bitmap);
    }
    ~SelectedBitmap()
    {
        if (m_old)
            m_dc.SelectObject(m_old);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    CDC* dc() { return &m_dc; }

private:
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

} // namespace

// ---- CButtonToolTip ----------------------------------------------------------------------------

void CButtonToolTip::InitToolTip()
{
    if (m_ToolTip.GetSafeHwnd() || !GetSafeHwnd())
        return;
    m_ToolTip.Create(this);
    m_ToolTip.Activate(FALSE);
    m_ToolTip.SetMaxTipWidth(kTipMaxWidth);
}

void CButtonToolTip::SetTooltipText(LPCWSTR text, BOOL activate)
{
    if (!text || !GetSafeHwnd() || !TooltipsOn())
        return;
    InitToolTip();
    if (m_ToolTip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_ToolTip.AddTool(this, text, &client, 1);
    }
    m_ToolTip.SetTipBkColor(kTipBackground);
    m_ToolTip.SetTipTextColor(kTipText);
    m_ToolTip.UpdateTipText(text, this, 1);
    m_ToolTip.Activate(activate);
    m_tipActive = activate != FALSE;
}

void CButtonToolTip::SetTooltipText(int stringResource, BOOL activate)
{
    std::u16string text;
    if (stringResource < 0 || !wq::mfc::LoadResourceString(nullptr, static_cast<UINT>(stringResource), text) || text.empty())
        return;
    SetTooltipText(text.c_str(), activate);
}

void CButtonToolTip::ActivateTooltip(BOOL activate)
{
    if (!TooltipsOn() || !m_ToolTip.GetSafeHwnd() || m_ToolTip.GetToolCount() == 0)
        return;
    m_ToolTip.Activate(activate);
    m_tipActive = activate != FALSE;
}

void CButtonToolTip::RelayEvent(MSG* msg)
{
    InitToolTip();
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayEvent(msg);
}

CString CButtonToolTip::GetTooltipText() const
{
    CString text;
    if (GetSafeHwnd() && m_tipActive && m_ToolTip.GetSafeHwnd())
        m_ToolTip.GetText(text, const_cast<CButtonToolTip*>(this), 1);
    return text;
}

BOOL CButtonToolTip::PreTranslateMessage(MSG* msg)
{
    RelayEvent(msg);
    return FALSE;
}

LRESULT CButtonToolTip::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A tool is its whole window here, so its rectangle follows a move by itself.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN; // a quick second click presses the button again
    return CButton::DefWindowProc(message, wParam, lParam);
}

// ---- CButtonST ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonST, CButtonToolTip)
    ON_WM_SETFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
    ON_WM_MEASUREITEM()
    ON_MESSAGE(WM_ACTIVATE, &CButtonST::OnActivate)
    ON_MESSAGE(WM_CANCELMODE, &CButtonST::OnCancelMode)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CButtonST::OnSysColorChange)
    ON_MESSAGE(WM_GETDLGCODE, &CButtonST::OnGetDlgCode)
    ON_MESSAGE(WM_MENUCHAR, &CButtonST::OnMenuChar)
    ON_MESSAGE(BM_SETSTYLE, &CButtonST::OnSetStyle)
    ON_MESSAGE(BM_SETCHECK, &CButtonST::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CButtonST::OnGetCheck)
END_MESSAGE_MAP()

CButtonST::CButtonST()
{
    SetDefaultColors(FALSE);
}

CButtonST::~CButtonST()
{
    ReleaseBackground();
    FreeResources();
    if (m_Cursor)
        ::DestroyCursor(m_Cursor);
    if (m_Menu.GetSafeHmenu())
        m_Menu.DestroyMenu();
}

void CButtonST::Repaint(BOOL repaint)
{
    if (repaint && GetSafeHwnd())
        Invalidate();
}

// ---- state bitmaps -----------------------------------------------------------------------------

void CButtonST::FreeResources(BOOL checkForBitmaps)
{
    if (checkForBitmaps) {
        // the same handle may fill several slots: each is deleted once
        std::vector<HBITMAP> deleted;
        for (StateBitmap& slot : m_StateBitmaps) {
            for (HBITMAP h : {slot.hImage, slot.hMask}) {
                if (h && std::find(deleted.begin(), deleted.end(), h) == deleted.end()) {
                    ::DeleteObject(h);
                    deleted.push_back(h);
                }
            }
        }
    }
    for (StateBitmap& slot : m_StateBitmaps)
        slot = StateBitmap{};
}

HBITMAP CButtonST::CreateBitmapMask(HBITMAP image, DWORD width, DWORD height, COLORREF transparent)
{
    const std::vector<std::uint32_t> pixels = PixelsOf(image, width, height);
    if (pixels.empty())
        return nullptr;
    std::vector<std::uint32_t> mask(pixels.size());
    std::vector<std::uint32_t> keep(pixels.size()); // black where transparent: ANDed into the image
    for (size_t i = 0; i < pixels.size(); ++i) {
        const bool clear = ColourOf(pixels[i]) == (transparent & 0xFFFFFF);
        mask[i] = clear ? kOpaqueWhite : kOpaqueBlack;
        keep[i] = clear ? kOpaqueBlack : kOpaqueWhite;
    }
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    HBITMAP result = ::CreateBitmap(w, h, 1, 32, mask.data());
    HBITMAP keeper = ::CreateBitmap(w, h, 1, 32, keep.data());
    if (!result || !keeper) {
        if (result)
            ::DeleteObject(result);
        if (keeper)
            ::DeleteObject(keeper);
        return nullptr;
    }
    {
        SelectedBitmap target(nullptr, image);
        SelectedBitmap source(nullptr, keeper);
        target.dc()->BitBlt(0, 0, w, h, source.dc(), 0, 0, SRCAND);
    }
    ::DeleteObject(keeper);
    return result;
}

DWORD CButtonST::SetBitmaps(HBITMAP over, COLORREF overTransparent, HBITMAP normal, COLORREF normalTransparent,
    HBITMAP checked, COLORREF checkedTransparent, HBITMAP disabled, COLORREF disabledTransparent)
{
    FreeResources();
    if (!over) {
        Repaint(TRUE);
        return BTNST_OK;
    }
    const HBITMAP given[BTNST_SLOTS] = {over, normal, checked, disabled};
    const COLORREF colours[BTNST_SLOTS] = {overTransparent, normalTransparent, checkedTransparent, disabledTransparent};
    // On failure the button keeps nothing: what is stored goes with FreeResources, the bitmaps
    // not reached yet are deleted here (each handle once).
    auto fail = [&](int reached, DWORD code) {
        std::vector<HBITMAP> stored;
        for (const StateBitmap& s : m_StateBitmaps)
            stored.push_back(s.hImage);
        FreeResources();
        for (int i = reached + 1; i < BTNST_SLOTS; ++i) {
            HBITMAP h = given[i];
            if (h && std::find(stored.begin(), stored.end(), h) == stored.end()
                && std::find(given + reached + 1, given + i, h) == given + i)
                ::DeleteObject(h);
        }
        return code;
    };
    for (int i = 0; i < BTNST_SLOTS; ++i) {
        if (!given[i])
            continue;
        StateBitmap& slot = m_StateBitmaps[i];
        slot.hImage = given[i];
        slot.transparent = colours[i];
        BITMAP info{};
        if (::GetObjectW(given[i], sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
            return fail(i, BTNST_INVALIDRESOURCE);
        slot.width = static_cast<DWORD>(info.bmWidth);
        slot.height = static_cast<DWORD>(info.bmHeight);
        slot.hMask = CreateBitmapMask(slot.hImage, slot.width, slot.height, slot.transparent);
        if (!slot.hMask)
            return fail(i, BTNST_FAILEDMASK);
    }
    Repaint(TRUE);
    return BTNST_OK;
}

DWORD CButtonST::SetBitmaps(LPCWSTR over, LPCWSTR normal, LPCWSTR checked, LPCWSTR disabled)
{
    auto load = [](LPCWSTR path) -> HBITMAP {
        if (!path || !*path)
            return nullptr;
        return static_cast<HBITMAP>(::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    };
    const HBITMAP overBitmap = load(over);
    HBITMAP others[3] = {load(normal), load(checked), load(disabled)};
    if (!overBitmap) {
        // the handle form would leave these to its caller: that is us
        for (HBITMAP h : others)
            if (h)
                ::DeleteObject(h);
        return SetBitmaps(nullptr, kFileTransparent);
    }
    return SetBitmaps(overBitmap, kFileTransparent, others[0], kFileTransparent, others[1], kFileTransparent, others[2], kFileTransparent);
}

DWORD CButtonST::SetBitmaps(int overResource, COLORREF overTransparent, int normalResource, COLORREF normalTransparent)
{
    auto load = [](int id) -> HBITMAP {
        if (id <= 0 || id > 0xFFFF)
            return nullptr;
        const WCHAR* name = MAKEINTRESOURCEW(static_cast<UINT>(id));
        return static_cast<HBITMAP>(::LoadImageW(::AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    };
    const HBITMAP overBitmap = load(overResource);
    if (!overBitmap)
        return SetBitmaps(nullptr, overTransparent);
    return SetBitmaps(overBitmap, overTransparent, load(normalResource), normalTransparent);
}

int CButtonST::StateSlot(BOOL pressed, BOOL disabled) const
{
    if (disabled)
        return m_StateBitmaps[BTNST_SLOT_DISABLED].hImage ? BTNST_SLOT_DISABLED : BTNST_SLOT_OVER;
    if (m_IsCheckBox && pressed)
        return m_StateBitmaps[BTNST_SLOT_CHECKED].hImage ? BTNST_SLOT_CHECKED : BTNST_SLOT_OVER;
    return m_MouseOver ? BTNST_SLOT_OVER : BTNST_SLOT_NORMAL;
}

void CButtonST::PrepareImageRect(BOOL hasTitle, const RECT* item, DWORD width, DWORD height, CRect* image) const
{
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    const int itemWidth = item->right - item->left;
    const int itemHeight = item->bottom - item->top;
    CPoint at(item->left, item->top);
    if (m_Align == 1)
        at.x += (itemWidth - w) / 2;
    else if (m_Align == 2 && hasTitle)
        at.y += (itemHeight - h) / 2;
    *image = CRect(at.x, at.y, at.x + w, at.y + h);
}

void CButtonST::DrawTheBitmap(CDC* dc, BOOL hasTitle, const RECT* item, BOOL pressed, BOOL disabled)
{
    const StateBitmap& slot = m_StateBitmaps[StateSlot(pressed, disabled)];
    if (!slot.hImage || !slot.hMask)
        return;
    CRect image;
    PrepareImageRect(hasTitle, item, slot.width, slot.height, &image);
    {
        SelectedBitmap mask(dc, slot.hMask);
        dc->BitBlt(image.left, image.top, image.Width(), image.Height(), mask.dc(), 0, 0, SRCAND);
    }
    SelectedBitmap picture(dc, slot.hImage);
    dc->BitBlt(image.left, image.top, image.Width(), image.Height(), picture.dc(), 0, 0, SRCPAINT);
}

void CButtonST::DrawTheIcon(CDC*, BOOL, const RECT*, CRect*, BOOL, BOOL) {}

HICON CButtonST::CreateGrayscaleIcon(HICON icon)
{
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return nullptr;
    HICON result = nullptr;
    BITMAP bm{};
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        const auto width = static_cast<DWORD>(bm.bmWidth);
        const auto height = static_cast<DWORD>(bm.bmHeight);
        std::vector<std::uint32_t> pixels = PixelsOf(info.hbmColor, width, height);
        for (std::uint32_t& p : pixels) {
            const COLORREF c = ColourOf(p);
            if (c == 0)
                continue;
            const auto grey = static_cast<std::uint32_t>(GetRValue(c) * 0.299 + GetGValue(c) * 0.587 + GetBValue(c) * 0.114);
            p = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey; // the transparency stays
        }
        if (!pixels.empty()) {
            if (HBITMAP grey = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 32, pixels.data())) {
                result = ::CreateIconFromBitmap(grey);
                ::DeleteObject(grey);
            }
        }
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return result;
}

// ---- setters -----------------------------------------------------------------------------------

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint)
{
    m_Flat = flat;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE align, BOOL repaint)
{
    if (align > 2)
        return BTNST_INVALIDALIGN;
    m_Align = align;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetCheck(int check, BOOL repaint)
{
    if (m_IsCheckBox) {
        m_Checked = check != 0;
        Repaint(repaint);
    }
    return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL repaint)
{
    m_Colors[BTNST_COLOR_BK_IN] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_IN] = ::GetSysColor(COLOR_BTNTEXT);
    m_Colors[BTNST_COLOR_BK_OUT] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_OUT] = ::GetSysColor(COLOR_BTNTEXT);
    m_Colors[BTNST_COLOR_BK_FOCUS] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_FOCUS] = ::GetSysColor(COLOR_BTNTEXT);
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF colour, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_CustomColors = TRUE;
    m_Colors[index] = colour;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* colour) const
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (colour)
        *colour = m_Colors[index];
    return BTNST_OK;
}

DWORD CButtonST::OffsetColor(BYTE index, short offset, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (offset < -255 || offset > 255)
        return BTNST_BADPARAM;
    const COLORREF c = m_Colors[index];
    const int parts[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int shift = offset;
    for (int v : parts) {
        if (offset > 0 && v + offset > 255)
            shift = std::min(shift, 255 - v);
        else if (offset <= 0 && v + offset < 0)
            shift = std::max(shift, -v);
    }
    m_Colors[index] = RGB(parts[0] + shift, parts[1] + shift, parts[2] + shift);
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetAlwaysTrack(BOOL always)
{
    m_AlwaysTrack = always;
    return BTNST_OK;
}

DWORD CButtonST::SetBtnCursor(int cursorResource, BOOL repaint)
{
    if (m_Cursor) {
        ::DestroyCursor(m_Cursor);
        m_Cursor = nullptr;
    }
    if (cursorResource == 0)
        return BTNST_OK;
    if (cursorResource > 0 && cursorResource <= 0xFFFF) {
        const WCHAR* name = MAKEINTRESOURCEW(static_cast<UINT>(cursorResource));
        m_Cursor = ::LoadCursorW(::AfxFindResourceHandle(name, RT_CURSOR), name);
    }
    if (!m_Cursor)
        return BTNST_INVALIDRESOURCE;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL enable, BOOL repaint)
{
    m_DrawBorder = enable;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::DrawFlatFocus(BOOL enable, BOOL repaint)
{
    m_DrawFlatFocus = enable;
    Repaint(repaint);
    return BTNST_OK;
}

void CButtonST::DrawTransparent(BOOL repaint)
{
    m_Transparent = TRUE;
    ReleaseBackground();
    Repaint(repaint);
}

DWORD CButtonST::SetURL(LPCWSTR url)
{
    m_Url.Empty();
    if (url)
        m_Url = CString(url).Left(259);
    return BTNST_OK;
}

DWORD CButtonST::SetMenu(UINT menuResource, HWND parent, int drawMode, UINT toolbarResource, CSize iconSize, COLORREF toolbarBack, BOOL repaint)
{
    if (m_Menu.GetSafeHmenu()) {
        m_Menu.DestroyMenu();
        m_MenuParent = nullptr;
        m_MenuPushed = FALSE;
    }
    if (menuResource != 0) {
        BCMenu::SetMenuDrawMode(static_cast<UINT>(drawMode));
        if (!m_Menu.LoadMenuW(static_cast<int>(menuResource)))
            return BTNST_INVALIDRESOURCE;
        if (toolbarResource != 0) {
            m_Menu.SetBitmapBackground(toolbarBack);
            m_Menu.SetIconSize(iconSize.cx, iconSize.cy);
            if (!m_Menu.LoadToolbar(toolbarResource)) {
                m_Menu.DestroyMenu();
                return BTNST_INVALIDRESOURCE;
            }
        }
        m_MenuParent = parent;
    }
    Repaint(repaint);
    return BTNST_OK;
}

// ---- background capture ------------------------------------------------------------------------

void CButtonST::ReleaseBackground()
{
    if (!m_BackDC.GetSafeHdc())
        return;
    if (m_OldBackBitmap)
        m_BackDC.SelectObject(m_OldBackBitmap);
    m_OldBackBitmap = nullptr;
    m_BackBitmap.DeleteObject();
    m_BackDC.DeleteDC();
}

void CButtonST::PaintBk(CDC* dc)
{
    CWnd* parent = GetParent();
    if (!dc || !parent)
        return;
    CRect client;
    GetClientRect(&client);
    if (!m_BackDC.GetSafeHdc()) {
        CRect onParent;
        GetWindowRect(&onParent);
        parent->ScreenToClient(&onParent);
        CClientDC parentDC(parent);
        if (!m_BackDC.CreateCompatibleDC(&parentDC))
            return;
        if (!m_BackBitmap.CreateCompatibleBitmap(&parentDC, std::max(1, client.Width()), std::max(1, client.Height()))) {
            m_BackDC.DeleteDC();
            return;
        }
        m_OldBackBitmap = m_BackDC.SelectObject(&m_BackBitmap);
        m_BackDC.BitBlt(0, 0, client.Width(), client.Height(), &parentDC, onParent.left, onParent.top, SRCCOPY);
    }
    dc->BitBlt(0, 0, client.Width(), client.Height(), &m_BackDC, 0, 0, SRCCOPY);
}

// ---- subclassing and drawing -------------------------------------------------------------------

void CButtonST::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    const DWORD type = style & 0xFF;
    m_IsCheckBox = type == BS_CHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    if ((style & 0x1F) == BS_DEFPUSHBUTTON)
        m_IsDefault = TRUE;
    ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButtonToolTip::PreSubclassWindow();
}

DWORD CButtonST::OnDrawBackground(CDC* dc, const RECT* rect)
{
    const COLORREF colour = (m_MouseOver || m_Pressed) ? m_Colors[BTNST_COLOR_BK_IN]
        : m_Focused                                      ? m_Colors[BTNST_COLOR_BK_FOCUS]
                                                         : m_Colors[BTNST_COLOR_BK_OUT];
    dc->FillSolidRect(rect, colour);
    return BTNST_OK;
}

DWORD CButtonST::OnDrawBorder(CDC* dc, const RECT* rect)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_Pressed)
        dc->Draw3dRect(rect, shadow, light);
    else
        dc->Draw3dRect(rect, light, shadow);
    return BTNST_OK;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    m_Pressed = m_IsCheckBox ? (selected || m_Checked) : (selected || (m_MenuPushed && m_Menu.GetSafeHmenu()));
    m_Focused = (dis->itemState & ODS_FOCUS) != 0;
    m_Disabled = (dis->itemState & ODS_DISABLED) != 0;

    CRect item = dis->rcItem;
    dc->SetBkMode(TRANSPARENT);
    if (!m_Flat && (m_Focused || m_IsDefault)) {
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        dc->FrameRect(&item, &black);
        item.DeflateRect(1, 1);
    }
    if (m_CustomColors) {
        OnDrawBackground(dc, &item);
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        dc->FrameRect(&item, &black);
    }
    CString text;
    GetWindowText(text);
    if (m_StateBitmaps[BTNST_SLOT_OVER].hImage)
        DrawTheBitmap(dc, !text.IsEmpty(), &dis->rcItem, m_Pressed, m_Disabled);
    if (!text.IsEmpty())
        DrawTheText(dc, dis->rcItem, text);
    // The keyboard's focus: a dotted rectangle inside the edge, once the window shows where the
    // keys are (a click alone shows none).
    if (m_Focused && !m_Disabled && !(dis->itemState & ODS_NOFOCUSRECT)) {
        CRect focus = dis->rcItem;
        focus.DeflateRect(2, 2);
        dc->DrawFocusRect(&focus);
    }
}

void CButtonST::DrawTheText(CDC* dc, const RECT& item, const CString& text)
{
    CRect whole = item;
    CRect extent = whole;
    dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    extent.OffsetRect((whole.Width() - extent.Width()) / 2, (whole.Height() - extent.Height()) / 2);
    if (m_Disabled) {
        extent.OffsetRect(1, 1);
        dc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
        extent.OffsetRect(-1, -1);
        dc->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
    } else {
        dc->SetTextColor((m_MouseOver || m_Pressed) ? m_Colors[BTNST_COLOR_FG_IN] : m_Colors[BTNST_COLOR_FG_OUT]);
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
    }
}

// ---- messages ----------------------------------------------------------------------------------

HBRUSH CButtonST::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        return FALSE; // the parent still receives the click
    }
    if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
        if (result)
            *result = reinterpret_cast<LRESULT>(CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message));
        return TRUE;
    }
    return CButtonToolTip::OnChildNotify(message, wParam, lParam, result);
}

void CButtonST::OnClicked()
{
    SetFocus();
    if (m_IsCheckBox) {
        m_Checked = !m_Checked;
        Invalidate();
    } else if (m_Menu.GetSafeHmenu()) {
        m_MenuPushed = TRUE;
        Invalidate();
        UpdateWindow();
        CRect window;
        GetWindowRect(&window);
        UINT command = 0;
        if (CMenu* popup = m_Menu.GetSubMenu(0))
            command = static_cast<UINT>(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                window.left, window.bottom, this));
        m_MenuPushed = FALSE;
        Invalidate();
        UpdateWindow();
        if (command != 0 && m_MenuParent)
            ::PostMessageW(m_MenuParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    } else if (!m_Url.IsEmpty()) {
        CHyperLink link;
        link.SetURL(m_Url);
        link.OpenLink();
    }
}

void CButtonST::OnMouseMove(UINT flags, CPoint point)
{
    CButtonToolTip::OnMouseMove(flags, point);
    if (!m_Flat)
        return;
    POINT screen = point;
    ClientToScreen(&screen);
    const HWND under = ::WindowFromPoint(screen);
    if ((flags & MK_LBUTTON) && !m_MouseOver)
        return;
    const bool active = m_AlwaysTrack || ::GetActiveWindow() != nullptr;
    if (under == m_hWnd && active) {
        if (!m_MouseOver) {
            m_MouseOver = TRUE;
            Invalidate();
            TRACKMOUSEEVENT request{static_cast<DWORD>(sizeof(TRACKMOUSEEVENT)), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&request);
        }
    } else if (m_MouseOver) {
        m_MouseOver = FALSE;
        Invalidate();
    }
}

void CButtonST::OnMouseLeave() { CancelHover(); }

void CButtonST::OnKillFocus(CWnd* newWnd)
{
    CButtonToolTip::OnKillFocus(newWnd);
    CancelHover();
}

void CButtonST::OnEnable(BOOL enable)
{
    CButtonToolTip::OnEnable(enable);
    if (enable)
        return;
    // A disabled button cannot keep the focus: it goes on to the next tab stop. A button that
    // does not have it leaves the focus where it is.
    CWnd* parent = GetParent();
    if (parent && ::GetFocus() == m_hWnd) {
        const HWND next = ::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE);
        if (next && next != m_hWnd)
            ::SetFocus(next);
        else
            parent->SetFocus();
    }
    CancelHover();
}

BOOL CButtonST::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_Cursor) {
        ::SetCursor(m_Cursor);
        return TRUE;
    }
    return CButtonToolTip::OnSetCursor(wnd, hitTest, message);
}

void CButtonST::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
{
    if (mis && mis->CtlType == ODT_MENU) {
        const auto menu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(mis->itemID));
        if (BCMenu::IsMenu(menu) && ::IsMenu(menu)) {
            m_Menu.MeasureItem(mis);
            return;
        }
    }
    CButtonToolTip::OnMeasureItem(id, mis);
}

void CButtonST::CancelHover()
{
    if (m_Flat && m_MouseOver) {
        m_MouseOver = FALSE;
        Invalidate();
    }
}

LRESULT CButtonST::OnActivate(WPARAM wParam, LPARAM)
{
    Default();
    if (LOWORD(wParam) == WA_INACTIVE)
        CancelHover();
    return 0;
}

LRESULT CButtonST::OnCancelMode(WPARAM, LPARAM)
{
    Default();
    CancelHover();
    return 0;
}

LRESULT CButtonST::OnSysColorChange(WPARAM, LPARAM)
{
    Default();
    ReleaseBackground();
    return 0;
}

LRESULT CButtonST::OnGetDlgCode(WPARAM, LPARAM)
{
    const LRESULT code = Default();
    return code | (m_IsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT CButtonST::OnMenuChar(WPARAM wParam, LPARAM lParam)
{
    const auto menu = reinterpret_cast<HMENU>(lParam);
    if (BCMenu::IsMenu(menu))
        return BCMenu::FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle(menu));
    return Default();
}

LRESULT CButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const UINT type = static_cast<UINT>(wParam) & 0x1F;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        m_IsDefault = type == BS_DEFPUSHBUTTON;
    // the button stays owner-drawn whatever style it is given
    const DWORD style = (static_cast<DWORD>(wParam) & ~DWORD{0x14}) | BS_OWNERDRAW;
    ModifyStyle(0xFFFF, style & 0xFFFF);
    if (lParam)
        Invalidate();
    return 0;
}

LRESULT CButtonST::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (m_IsCheckBox) {
        m_Checked = wParam == static_cast<WPARAM>(BST_CHECKED) || wParam == static_cast<WPARAM>(BST_INDETERMINATE);
        Invalidate();
    }
    return 0;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) { return m_Checked; }

namespace nimbra {

void SetToggleColours(CButtonST& button, bool selected, BOOL repaint)
{
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, selected ? RGB(30, 240, 220) : RGB(250, 250, 250), FALSE);
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, selected ? RGB(0, 210, 190) : RGB(220, 220, 220), FALSE);
    button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, selected ? RGB(35, 245, 225) : RGB(255, 250, 250), repaint);
}

} // namespace nimbra

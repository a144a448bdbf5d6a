/*
 * Paints a titled frame, or a title with a line, on a static control and lets its look be set by
 * chained calls. Setup strips the window's own edges and copies a font into m_font; the font
 * setters and the paint run it first if it has not happened. A paint goes from OnPaint to
 * DrawItem, which measures the header, draws border and then header into a memory bitmap, and
 * copies that to the window. The text size is cached in m_headerWidth and m_headerHeight, so code
 * that changes text or font must zero both.
 */
#include "TarselCommon/controls/CXGroupBox.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CXGroupBox, CStatic)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// One box paints at a time: painting may make the parent repaint, and that parent holds boxes.
bool g_painting = false;

// Logical heights are pixels at the display's 96 pixels per inch.
constexpr int kPixelsPerInch = 96;

// The greys of the disabled icon, built once.
const std::array<uint8_t, 256>& GreyTable()
{
    // Each entry equals its own index, so a lookup gives back the average it is asked for. Three
    // channels of at most 255 average to at most 765 / 3 = 255, which stays inside the table.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        return t;
    }();
    return table;
}

} // namespace

CXGroupBox::CXGroupBox() = default;

CXGroupBox::~CXGroupBox() { ReleaseIcons(); }

// A handle passed in by the caller is left alone; a loaded or extracted icon and the grey copy are
// destroyed. The icon setters call this before storing a new icon, so the next disabled paint
// builds a matching grey copy.
void CXGroupBox::ReleaseIcons()
{
    if (m_ownIcon && m_icon)
        ::DestroyIcon(m_icon);
    if (m_greyIcon)
        ::DestroyIcon(m_greyIcon);
    m_icon = m_greyIcon = nullptr;
    m_ownIcon = false;
    m_iconSize = 0;
}

// CWnd::GetFont is named explicitly because this class's own GetFont() returns m_font, which setup
// fills from the font found here. The handle is borrowed: callers only read its description.
HFONT CXGroupBox::SafeFont() const
{
    if (m_hWnd) {
        if (CFont* own = CWnd::GetFont(); own && own->m_hObject)
            return static_cast<HFONT>(own->m_hObject);
        if (CWnd* parent = GetParent())
            if (CFont* font = parent->CWnd::GetFont(); font && font->m_hObject)
                return static_cast<HFONT>(font->m_hObject);
    }
    for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT})
        if (HGDIOBJ font = ::GetStockObject(stock))
            return static_cast<HFONT>(font);
    return nullptr;
}

// The old font object goes first, because a CFont that still holds a handle cannot take a new one.
// Zeroing the cached size makes the next MeasureHeader use the new font.
void CXGroupBox::MakeFont(const LOGFONTW& lf)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    m_headerWidth = m_headerHeight = 0;
}

// Can also run without a window, when a font setter comes before creation; the style changes are
// then skipped and a stock font is copied. The flag keeps OnCreate and EnsureSetUp from repeating
// the work and replacing a font chosen since.
void CXGroupBox::PreSubclassWindow()
{
    m_setUp = true;
    if (m_hWnd) {
        ModifyStyle(WS_BORDER | SS_SUNKEN, 0);
        ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME, 0);
    }
    // No visual theme can be opened on this platform.
    m_themeAvailable = false;
    m_textColour = ::GetSysColor(COLOR_BTNTEXT);
    LOGFONTW lf{};
    ::GetObjectW(SafeFont(), sizeof lf, &lf);
    lf.lfCharSet = DEFAULT_CHARSET;
    MakeFont(lf);
}

int CXGroupBox::OnCreate(LPCREATESTRUCT cs)
{
    const int r = CStatic::OnCreate(cs);
    if (r != -1 && !m_setUp)
        PreSubclassWindow();
    return r;
}

// The font setters call this before storing anything: if setup ran later, at the first paint, its
// MakeFont would overwrite the font just chosen.
void CXGroupBox::EnsureSetUp()
{
    if (!m_setUp)
        PreSubclassWindow();
}

// RDW_UPDATENOW paints before the call returns, so each setter in a chain costs a full paint
// unless it is given FALSE. Without a window nothing happens and the stored values wait for the
// first paint.
void CXGroupBox::Redraw(BOOL redraw)
{
    if (redraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CXGroupBox& CXGroupBox::SetControlStyle(CONTROL_STYLE style, BOOL redraw)
{
    m_controlStyle = style;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetBorderStyle(BORDER_STYLE style, BOOL redraw)
{
    m_borderStyle = style;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetBorderColor(COLORREF colour, BOOL redraw)
{
    m_borderColour = colour;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetTextColor(COLORREF colour, BOOL redraw)
{
    m_textColour = colour;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetAlignment(ALIGNMENT alignment, BOOL redraw)
{
    m_alignment = alignment;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetIconAlignment(ALIGNMENT alignment, BOOL redraw)
{
    m_iconAlignment = alignment;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetIconSpacing(int spacing, BOOL redraw)
{
    m_iconSpacing = spacing;
    Redraw(redraw);
    return *this;
}

// The horizontal margin counts only for a group box aligned left or right; centring and the header
// style ignore it. The vertical margin moves the header down in both styles.
CXGroupBox& CXGroupBox::SetMargins(int horizontal, int vertical, BOOL redraw)
{
    m_xMargin = horizontal;
    m_yMargin = vertical;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetDisabledStyle(int style, BOOL redraw)
{
    m_disabledStyle = style;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::EnableTheme(BOOL enable, BOOL redraw)
{
    EnsureSetUp();
    m_useTheme = enable != FALSE;
    if (m_useTheme && m_themeAvailable)
        m_borderColour = static_cast<COLORREF>(-1);
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetWindowTextW(const WCHAR* text, BOOL redraw)
{
    // A small number in place of the pointer names a string of the current resource module
    // (an unknown number sets an empty text).
    const auto value = reinterpret_cast<uintptr_t>(text);
    if (value < 0x10000) {
        std::u16string loaded;
        wq::mfc::LoadResourceString(nullptr, static_cast<UINT>(value), loaded);
        CWnd::SetWindowText(loaded.c_str());
    } else {
        CWnd::SetWindowText(text);
    }
    m_headerWidth = m_headerHeight = 0;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetFont(LOGFONTW* lf, BOOL redraw)
{
    EnsureSetUp();
    if (lf)
        MakeFont(*lf);
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetFont(const WCHAR* faceName, int points, BOOL redraw)
{
    EnsureSetUp();
    LOGFONTW lf{};
    GetFont(&lf);
    if (faceName && faceName[0]) {
        int i = 0;
        for (; faceName[i] && i < 31; ++i)
            lf.lfFaceName[i] = faceName[i];
        lf.lfFaceName[i] = 0;
    }
    // A negative height means character height, as a point size does. 9 points give -864 / 72 =
    // -12 pixels; 10 give -960 / 72 = -13, the fraction being cut off.
    lf.lfHeight = -points * kPixelsPerInch / 72;
    MakeFont(lf);
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetFont(CFont* font, BOOL redraw)
{
    EnsureSetUp();
    LOGFONTW lf{};
    // The description is copied out before MakeFont deletes m_font, so the box's own font, as
    // returned by GetFont(), can be passed in.
    if (!font || !font->GetLogFont(&lf))
        ::GetObjectW(SafeFont(), sizeof lf, &lf);
    MakeFont(lf);
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetBold(BOOL bold, BOOL redraw)
{
    EnsureSetUp();
    LOGFONTW lf{};
    GetFont(&lf);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    MakeFont(lf);
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetIcon(HICON icon, UINT size, BOOL redraw)
{
    ReleaseIcons();
    m_icon = icon;
    m_iconSize = icon ? static_cast<int>(size) : 0;
    m_headerWidth = m_headerHeight = 0;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetIcon(UINT resourceId, UINT size, BOOL redraw)
{
    ReleaseIcons();
    const WCHAR* name = MAKEINTRESOURCEW(resourceId);
    // The image is loaded without LR_SHARED, so this class has to destroy it. If loading fails,
    // the header shows its text alone.
    m_icon = static_cast<HICON>(::LoadImageW(AfxFindResourceHandle(name, RT_GROUP_ICON), name, IMAGE_ICON,
                                             static_cast<int>(size), static_cast<int>(size), LR_DEFAULTCOLOR));
    m_ownIcon = m_icon != nullptr;
    m_iconSize = m_icon ? static_cast<int>(size) : 0;
    m_headerWidth = m_headerHeight = 0;
    Redraw(redraw);
    return *this;
}

CXGroupBox& CXGroupBox::SetImageList(CImageList* list, int index, BOOL redraw)
{
    ReleaseIcons();
    if (list && index >= 0 && index < list->GetImageCount()) {
        m_icon = list->ExtractIcon(index);
        m_ownIcon = m_icon != nullptr;
        m_iconSize = m_icon ? list->GetIconSize().cx : 0;
    }
    m_headerWidth = m_headerHeight = 0;
    Redraw(redraw);
    return *this;
}

BOOL CXGroupBox::GetFont(LOGFONTW* lf) const
{
    if (!lf)
        return FALSE;
    if (m_font.m_hObject)
        return m_font.GetLogFont(lf) != 0;
    return ::GetObjectW(SafeFont(), sizeof(LOGFONTW), lf) != 0;
}

CString CXGroupBox::GetFontFaceName() const
{
    LOGFONTW lf{};
    GetFont(&lf);
    return CString(lf.lfFaceName);
}

// Adding half of 96 rounds to the nearest point, which undoes the cut made in SetFont: 10 points
// became 13 pixels, and (13 * 72 + 48) / 96 = 984 / 96 gives 10 again.
int CXGroupBox::GetFontPointSize() const
{
    LOGFONTW lf{};
    GetFont(&lf);
    return (std::abs(static_cast<int>(lf.lfHeight)) * 72 + kPixelsPerInch / 2) / kPixelsPerInch;
}

BOOL CXGroupBox::GetBold() const
{
    LOGFONTW lf{};
    GetFont(&lf);
    return lf.lfWeight == FW_BOLD;
}

BOOL CXGroupBox::EnableWindow(BOOL enable, BOOL withChildren)
{
    const BOOL wasDisabled = CWnd::EnableWindow(enable);
    if (withChildren)
        EnableChildWindows(enable);
    Invalidate();
    return wasDisabled;
}

// The controls in a group box are its siblings, so the parent's children are walked and picked by
// position. Touching edges count as inside: with a box ending at x = 300, a control ending at 300
// qualifies and one ending at 301 does not.
int CXGroupBox::EnableChildWindows(BOOL enable)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    CRect box;
    GetWindowRect(&box);
    int changed = 0;
    for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (child->m_hWnd == m_hWnd)
            continue;
        CRect r;
        child->GetWindowRect(&r);
        const bool inside = r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
        // Controls already in the wanted state are passed over, so the result counts real changes
        // only.
        if (!inside || (child->IsWindowEnabled() != FALSE) == (enable != FALSE))
            continue;
        ::EnableWindow(child->m_hWnd, enable);
        ++changed;
    }
    if (changed)
        parent->Invalidate();
    return changed;
}

// Reports the erase as done without drawing. DrawItem covers the whole rectangle in one copy, so a
// separate erase would only flicker.
BOOL CXGroupBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CXGroupBox::OnPaint()
{
    // The paint DC comes before the guard because creating it validates the update region;
    // returning without it would leave the region dirty and WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (g_painting)
        return;
    g_painting = true;
    EnsureSetUp();
    CRect rect;
    GetWindowRect(&rect);
    rect.OffsetRect(-rect.left, -rect.top);
    DrawItem(&dc, rect);
    g_painting = false;
}

void CXGroupBox::MeasureHeader(CDC* dc)
{
    // Both values zero means not measured yet. An empty text takes its height from "X", so the
    // header keeps a line's height and the cache counts as filled.
    if (m_headerWidth || m_headerHeight)
        return;
    CString text;
    GetWindowText(text);
    CFont* old = dc->SelectObject(&m_font);
    const CSize extent = text.IsEmpty() ? CSize(0, dc->GetTextExtent(u"X", 1).cy) : dc->GetTextExtent(text);
    dc->SelectObject(old);
    m_headerWidth = text.IsEmpty() ? 0 : extent.cx;
    m_headerHeight = extent.cy;
}

// The width includes 6 pixels of padding. With text 50 by 13, an icon of 16 and spacing 8, w = 50
// + 8 + 16 = 74, e = 80 and the height is 17. In a group box 200 wide with margin 8, left gives
// 8..88, center 60..140 and right 112..192.
CRect CXGroupBox::GetHeaderRect(const CRect& rect) const
{
    const int t = std::max(m_headerHeight, m_iconSize) + 1;
    int w = m_headerWidth + m_iconSize;
    if (m_headerWidth && m_iconSize)
        w += m_iconSpacing;
    const int e = w + 6;
    CRect header(0, rect.top + m_yMargin, 0, rect.top + t + m_yMargin);
    if (m_controlStyle == groupbox) {
        switch (m_alignment) {
        case center: header.left = rect.left + (rect.Width() - e) / 2; break;
        case right: header.left = rect.right - m_xMargin - e; break;
        default: header.left = rect.left + m_xMargin; break;
        }
        header.right = header.left + e;
    } else {
        switch (m_alignment) {
        case center:
            header.left = rect.left + (rect.Width() - e) / 2;
            header.right = header.left + e;
            break;
        case right:
            header.left = rect.right - e;
            header.right = rect.right;
            break;
        default:
            header.left = rect.left;
            header.right = rect.left + w + 3;
            break;
        }
    }
    return header;
}

void CXGroupBox::DrawBorder(CDC* dc, const CRect& border)
{
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF colour = !enabled || m_borderColour == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_BTNSHADOW) : m_borderColour;
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_controlStyle == header) {
        dc->FillSolidRect(border.left, border.top, border.Width(), 1, colour);
        if (m_borderStyle == etched)
            dc->FillSolidRect(border.left, border.top + 1, border.Width(), 1, highlight);
        return;
    }
    // (a themed group box would be drawn here; no theme is available on this platform)
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // The light frame goes first, one pixel to the right and down; the coloured frame is then
    // drawn over it, one pixel smaller, so the light edge shows beside it. The hollow brush keeps
    // the inside unfilled.
    if (m_borderStyle == etched) {
        CPen pen(PS_SOLID, 2, highlight);
        CPen* old = dc->SelectObject(&pen);
        dc->RoundRect(border.left + 1, border.top + 1, border.right, border.bottom, 7, 7);
        dc->SelectObject(old);
    }
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->RoundRect(border.left, border.top, border.right - (m_borderStyle == etched ? 1 : 0),
        border.bottom - (m_borderStyle == etched ? 1 : 0), 7, 7);
    dc->SelectObject(old);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void CXGroupBox::DrawHeader(CDC* dc, const CRect& area)
{
    const bool greyed = !IsWindowEnabled() && m_disabledStyle != 0;
    // Matches the padding in GetHeaderRect: 3 pixels before the content, or none for a
    // left-aligned header line.
    int x = area.left + (m_controlStyle == header && m_alignment == left ? 0 : 3);
    CString text;
    GetWindowText(text);
    // Both lambdas draw at x and then move it past what they drew, so the order in which they are
    // called is the order on screen.
    auto drawIcon = [&] {
        if (!m_icon || m_iconSize <= 0)
            return;
        HICON icon = m_icon;
        if (greyed) {
            // The grey copy is built at the first greyed paint and kept until ReleaseIcons; if
            // that fails, the coloured icon is drawn.
            if (!m_greyIcon)
                m_greyIcon = CreateGrayscaleIcon(m_icon);
            if (m_greyIcon)
                icon = m_greyIcon;
        }
        const int y = area.top + (area.Height() - m_iconSize) / 2;
        ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, m_iconSize, m_iconSize, 0, nullptr, DI_NORMAL);
        x += m_iconSize + (m_headerWidth ? m_iconSpacing : 0);
    };
    auto drawText = [&] {
        if (text.IsEmpty())
            return;
        CFont* old = dc->SelectObject(&m_font);
        dc->SetTextColor(greyed ? ::GetSysColor(COLOR_GRAYTEXT) : m_textColour);
        dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        dc->SetBkMode(OPAQUE);
        CRect r(x, area.top, x + m_headerWidth, area.bottom);
        dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc->SelectObject(old);
        x += m_headerWidth + (m_icon ? m_iconSpacing : 0);
    };
    if (m_iconAlignment == right) {
        drawText();
        drawIcon();
    } else {
        drawIcon();
        drawText();
    }
}

void CXGroupBox::DrawItem(CDC* dc, const CRect& rect)
{
    MeasureHeader(dc);
    const int t = std::max(m_headerHeight, m_iconSize) + 1;
    m_halfHeaderHeight = t / 2;
    CRect border = rect;
    // The top line runs through the middle of the header: t = 17 lowers it by 8.
    border.top += t / 2;

    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, rect.Width(), rect.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&rect, m_backColour);
    // The bitmap starts from the background colour (the dialog's face colour), not from the
    // parent's picture: reading the parent while it paints would repaint it again.
    if (m_controlStyle == groupbox) {
        if (!m_lastBorder.IsRectEmpty()) {
            CPen eraser(PS_SOLID, 5, m_backColour);
            CPen* old = memory.SelectObject(&eraser);
            CGdiObject* oldBrush = memory.SelectStockObject(NULL_BRUSH);
            CRect last = m_lastBorder;
            last.DeflateRect(2, 2);
            memory.Rectangle(&last);
            memory.SelectObject(old);
            if (oldBrush)
                memory.SelectObject(oldBrush);
        }
        m_lastBorder = border;
    }
    DrawBorder(&memory, border);
    const CRect headerRect = GetHeaderRect(rect);
    // Clearing this area after the border is drawn opens the gap in which text and icon stand;
    // otherwise the line would run behind them.
    memory.FillSolidRect(&headerRect, m_backColour);
    DrawHeader(&memory, headerRect);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back before the new one is destroyed, as a selected bitmap cannot be
    // deleted.
    memory.SelectObject(oldBitmap);
}

HICON CXGroupBox::CreateGrayscaleIcon(HICON icon)
{
    // GetIconInfo hands out new colour and mask bitmaps, which must be deleted here whether or not
    // the conversion works. An icon without a colour bitmap gives null.
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return nullptr;
    HICON grey = nullptr;
    BITMAP bm{};
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidth) * 4 * static_cast<size_t>(bm.bmHeight));
        if (::GetBitmapBits(info.hbmColor, static_cast<LONG>(bits.size()), bits.data()) > 0) {
            const auto& table = GreyTable();
            m_greyTableBuilt = true;
            for (size_t i = 0; i + 3 < bits.size(); i += 4) {
                if (!bits[i] && !bits[i + 1] && !bits[i + 2] && !bits[i + 3])
                    continue; // fully transparent black stays
                // Channels of 30, 60 and 90 add up to 180, so all three become 60; the fourth
                // byte, alpha, is untouched.
                const uint8_t level = table[(bits[i] + bits[i + 1] + bits[i + 2]) / 3];
                bits[i] = bits[i + 1] = bits[i + 2] = level;
            }
            if (HBITMAP colour = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 32, bits.data())) {
                grey = ::CreateIconFromBitmap(colour);
                ::DeleteObject(colour);
            }
        }
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return grey;
}

/*
 * Puts a painted strip along one side of a host window and keeps the host's size and children in
 * step with it. Attach enlarges the host, shifts its children and then creates the banner in the
 * freed space; SetSize and SetPosFlag repeat those steps with a difference in size. m_posFlag and
 * m_size steer both the layout and the drawing, so they must change at the right moment between
 * the layout calls. OnPaint draws background, edge, icon and text into a memory bitmap, in that
 * order, and copies the result to the screen.
 */
#include "TarselCommon/controls/CKCSideBannerWnd.h"

#include <cstdlib>
#include <cwchar>

BEGIN_MESSAGE_MAP(CKCSideBannerWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

void SetFace(LOGFONTW& lf, const char16_t* face)
{
    // Stops at 31 characters, because the face name array holds 32 including the closing zero.
    int i = 0;
    for (; face[i] && i < 31; ++i)
        lf.lfFaceName[i] = face[i];
    lf.lfFaceName[i] = 0;
}

// Points to a logical height at the display's 96 pixels per inch.
LONG PointHeight(double points) { return -static_cast<LONG>(points * 96.0 / 72.0 + 0.5); }

BYTE Mix(BYTE from, BYTE to, int step, int steps)
{
    // The difference is taken as int so that it can be negative when the colour gets darker. Step
    // 0 gives `from`, step == steps gives exactly `to`; steps must not be 0.
    return static_cast<BYTE>(from + (static_cast<int>(to) - from) * step / steps);
}

} // namespace

CKCSideBannerWnd::CKCSideBannerWnd() : CWndUtil(u"KCSideBanner")
{
    // Negative heights ask for a character height without internal leading. 11 points become 14.67
    // pixels, rounded to -15; 8.5 points become 11.33, rounded to -11.
    m_titleFont.lfHeight = PointHeight(11);
    m_titleFont.lfWeight = FW_BOLD;
    SetFace(m_titleFont, u"Tahoma");
    m_captionFont.lfHeight = PointHeight(8.5);
    m_captionFont.lfWeight = FW_NORMAL;
    SetFace(m_captionFont, u"Tahoma");
    // There is no system gradient routine to load here; GradientFill below always draws.
    RegisterWndClass();
}

CKCSideBannerWnd::~CKCSideBannerWnd()
{
    // Handles passed in without ownership stay with the caller and are left alone here.
    if (m_ownTexture && m_texture)
        ::DeleteObject(m_texture);
    if (m_ownIcon && m_icon)
        ::DestroyIcon(m_icon);
}

BOOL CKCSideBannerWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CreateEx(0, m_className, u"", style, rect, parent, id);
}

CRect CKCSideBannerWnd::BannerRect() const
{
    // Needs an attached window. It measures the current client area, so the host must already have
    // its new size and m_size its new value.
    CRect client;
    m_attached->GetClientRect(&client);
    switch (m_posFlag) {
    case KCSB_ATTACH_LEFT: return {client.left, client.top, client.left + m_size, client.bottom};
    case KCSB_ATTACH_TOP: return {client.left, client.top, client.right, client.top + m_size};
    case KCSB_ATTACH_RIGHT: return {client.right - m_size, client.top, client.right, client.bottom};
    default: return {client.left, client.bottom - m_size, client.right, client.bottom};
    }
}

void CKCSideBannerWnd::GrowAttached(int delta, bool keepInView)
{
    CRect r;
    m_attached->GetWindowRect(&r);
    // MoveWindow expects parent client coordinates for a child window but screen coordinates for a
    // top-level one, so only the child case is converted.
    if (CWnd* parent = m_attached->GetParent(); parent && (m_attached->GetStyle() & WS_CHILD))
        parent->ScreenToClient(&r);
    switch (m_posFlag) {
    case KCSB_ATTACH_LEFT:
        r.left -= delta;
        // The whole window is moved, not cut. With left at 30 and a delta of 50, left becomes -20;
        // the shift by 20 puts it at 0 and the width still grows by 50.
        if (keepInView && r.left < 0)
            r.OffsetRect(-r.left, 0);
        break;
    case KCSB_ATTACH_TOP:
        r.top -= delta;
        if (keepInView && r.top < 0)
            r.OffsetRect(0, -r.top);
        break;
    case KCSB_ATTACH_RIGHT: r.right += delta; break;
    default: r.bottom += delta; break;
    }
    m_attached->MoveWindow(&r);
}

void CKCSideBannerWnd::UpdateLayout(int delta)
{
    if (!m_attached || delta == 0)
        return;
    // Only growth on the left or top moves the client origin. The children are shifted by the same
    // amount to stay clear of the banner; for a right or bottom banner they can stay where they
    // are.
    const int dx = m_posFlag == KCSB_ATTACH_LEFT ? delta : 0;
    const int dy = m_posFlag == KCSB_ATTACH_TOP ? delta : 0;
    if (!dx && !dy)
        return;
    for (CWnd* child = m_attached->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        // The banner is itself a child of the host, but UpdateSize places it.
        if (child->m_hWnd == m_hWnd)
            continue;
        CRect r;
        child->GetWindowRect(&r);
        m_attached->ScreenToClient(&r);
        r.OffsetRect(dx, dy);
        child->MoveWindow(&r);
    }
}

BOOL CKCSideBannerWnd::Attach(CWnd* wnd, UINT positionFlags, UINT id)
{
    if (!wnd || !wnd->m_hWnd)
        return FALSE;
    // Both members have to be set first, because the layout helpers read them. Room is made before
    // Create so that BannerRect measures the enlarged client area, and the children are shifted
    // while the banner does not yet exist.
    m_attached = wnd;
    m_posFlag = positionFlags;
    GrowAttached(m_size, true);
    UpdateLayout(m_size);
    return Create(WS_CHILD | WS_VISIBLE, BannerRect(), wnd, id);
}

void CKCSideBannerWnd::UpdateSize()
{
    if (m_attached && m_hWnd) {
        const CRect r = BannerRect();
        MoveWindow(&r);
    }
}

void CKCSideBannerWnd::SetSize(int size)
{
    if (m_attached && m_hWnd && size != m_size) {
        // Going from 50 to 30 gives -20: children of a left or top banner move back by 20 and the
        // host shrinks by 20 on that side.
        const int delta = size - m_size;
        UpdateLayout(delta);
        GrowAttached(delta, false);
        // BannerRect reads m_size, so the new value must be stored before UpdateSize but after the
        // difference has been taken.
        m_size = size;
        UpdateSize();
        m_attached->Invalidate();
    }
    m_size = size;
}

void CKCSideBannerWnd::SetPosFlag(UINT flag)
{
    if (flag == m_posFlag)
        return;
    if (!m_attached || !m_hWnd) {
        m_posFlag = flag;
        return;
    }
    const int size = m_size;
    // Shrinking to 0 gives back the room on the old side while m_posFlag still names it; the
    // second SetSize then makes room on the new side. Changing the flag first would take the space
    // from the wrong side.
    SetSize(0);
    m_posFlag = flag;
    SetSize(size);
    // Needed for a banner of size 0, where both SetSize calls see no change and place nothing.
    UpdateSize();
}

void CKCSideBannerWnd::SetTitle(const WCHAR* title)
{
    m_title = title;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetCaption(const WCHAR* caption)
{
    m_caption = caption;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetFillFlag(UINT flag)
{
    m_fillFlag = flag;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetIconPos(UINT position)
{
    m_iconPos = position;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetTitleFont(CFont* font)
{
    // Only the font's description is copied, so the caller may destroy its CFont afterwards. A
    // null font leaves the present one in use.
    if (!font || !font->GetLogFont(&m_titleFont))
        return;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetCaptionFont(CFont* font)
{
    if (!font || !font->GetLogFont(&m_captionFont))
        return;
    if (m_hWnd)
        Invalidate();
}

void CKCSideBannerWnd::SetTexture(HBITMAP texture, bool owned)
{
    // Setting the same handle again must not delete it; then only the ownership changes.
    if (m_ownTexture && m_texture && m_texture != texture)
        ::DeleteObject(m_texture);
    m_texture = texture;
    m_ownTexture = owned;
}

bool CKCSideBannerWnd::SetIcon(HICON icon, UINT iconPosition, bool owned)
{
    if (m_ownIcon && m_icon && m_icon != icon)
        ::DestroyIcon(m_icon);
    m_icon = icon;
    m_ownIcon = owned;
    m_iconPos = iconPosition;
    // The size stays 0 unless a colour bitmap supplies one, and DrawBannerIcon draws nothing for a
    // size of 0.
    m_iconSize = CSize(0, 0);
    bool sized = false;
    ICONINFO info{};
    if (icon && ::GetIconInfo(icon, &info)) {
        BITMAP bm{};
        if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm)) {
            m_iconSize = CSize(bm.bmWidth, bm.bmHeight);
            sized = true;
        }
        // GetIconInfo creates new bitmaps for the caller, so both must be deleted here or each
        // call would leak them.
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
    }
    if (m_hWnd)
        Invalidate();
    return sized;
}

void CKCSideBannerWnd::GradientFill(CDC* dc, COLORREF first, COLORREF second, CRect rect, bool horizontal, bool reverse)
{
    if (rect.IsRectEmpty())
        dc->GetClipBox(&rect);
    // Displays with 256 colours or fewer get one solid colour instead of strips.
    if (dc->GetDeviceCaps(BITSPIXEL) <= 8) {
        dc->FillSolidRect(&rect, reverse ? second : first);
        return;
    }
    const COLORREF from = reverse ? first : second;
    const COLORREF to = reverse ? second : first;
    const int strips = horizontal ? rect.Width() : rect.Height();
    for (int i = 0; i < strips; ++i) {
        // Dividing by one less than the strip count lets the last strip reach the end colour
        // exactly: three strips from 0 to 200 give 0, 100, 200. A single strip uses 1 to avoid
        // dividing by zero.
        const int steps = strips > 1 ? strips - 1 : 1;
        const COLORREF c = RGB(Mix(GetRValue(from), GetRValue(to), i, steps), Mix(GetGValue(from), GetGValue(to), i, steps),
            Mix(GetBValue(from), GetBValue(to), i, steps));
        if (horizontal)
            dc->FillSolidRect(rect.left + i, rect.top, 1, rect.Height(), c);
        else
            dc->FillSolidRect(rect.left, rect.top + i, rect.Width(), 1, c);
    }
}

void CKCSideBannerWnd::DrawBackground(CDC* dc, CRect rect)
{
    if (m_fillFlag == KCSB_FILL_FLAT || (m_fillFlag == KCSB_FILL_GRADIENT && m_colBkg == m_colBkg2)) {
        dc->FillSolidRect(&rect, m_colBkg);
    } else if (m_fillFlag == KCSB_FILL_GRADIENT) {
        // The gradient runs along the banner's long side: columns for a top or bottom banner, rows
        // for a left or right one.
        GradientFill(dc, m_colBkg, m_colBkg2, rect, !Vertical(), false);
    } else if (m_fillFlag == KCSB_FILL_TEXTURE && m_texture) {
        CBrush brush;
        brush.Attach(::CreatePatternBrush(m_texture));
        dc->FillRect(&rect, &brush);
    } else {
        // Reached for the texture fill without a bitmap and for unknown fill flags.
        dc->FillSolidRect(&rect, m_colBkg);
    }
    // Drawn last, or the fill would cover the line.
    DrawEdge(dc, rect);
}

void CKCSideBannerWnd::DrawEdge(CDC* dc, CRect rect)
{
    switch (m_posFlag) {
    case KCSB_ATTACH_LEFT: dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), m_colEdge); break;
    case KCSB_ATTACH_RIGHT: dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), m_colEdge); break;
    case KCSB_ATTACH_TOP: dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, m_colEdge); break;
    default: dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, m_colEdge); break;
    }
}

void CKCSideBannerWnd::DrawBannerIcon(CDC* dc, CRect& rect)
{
    if (!m_icon || m_iconSize.cx <= 0 || m_iconSize.cy <= 0)
        return;
    const bool nearEnd = (m_iconPos & KCSB_ICON_LEFT) != 0;
    // From here on sizes are named along and across the banner, so one calculation serves both
    // directions; for a left or right banner x and y swap roles.
    const int iconLong = Vertical() ? m_iconSize.cy : m_iconSize.cx;
    const int iconAcross = Vertical() ? m_iconSize.cx : m_iconSize.cy;
    const int edgeLong = Vertical() ? m_edgeOffset.cy : m_edgeOffset.cx;
    const int edgeAcross = Vertical() ? m_edgeOffset.cx : m_edgeOffset.cy;

    // across the banner: start, centre or end
    const int acrossStart = Vertical() ? rect.left : rect.top;
    const int acrossEnd = Vertical() ? rect.right : rect.bottom;
    // The start side is the default, so KCSB_ICON_TOP needs no test of its own. Centring wins if
    // it is combined with KCSB_ICON_BOTTOM.
    int across = acrossStart + edgeAcross;
    if (m_iconPos & KCSB_ICON_VCENTER)
        across = (acrossStart + acrossEnd - iconAcross) / 2;
    else if (m_iconPos & KCSB_ICON_BOTTOM)
        across = acrossEnd - edgeAcross - iconAcross;

    // along it: the near end is where the text starts (the bottom of a left banner, whose text
    // runs upward; the top of a right banner; the left of a top or bottom banner)
    int along = 0;
    const bool nearIsLow = m_posFlag != KCSB_ATTACH_LEFT;
    const int low = Vertical() ? rect.top : rect.left;
    const int high = Vertical() ? rect.bottom : rect.right;
    // Near end on a left banner means the high coordinate. With bottom at 200, an edge offset of 3
    // and an icon 32 high, the icon starts at 165 and the text area then ends at 165.
    const bool atLow = nearEnd == nearIsLow;
    along = atLow ? low + edgeLong : high - edgeLong - iconLong;
    const int room = iconLong + edgeLong;
    if (Vertical()) {
        ::DrawIconEx(dc->GetSafeHdc(), across, along, m_icon, m_iconSize.cx, m_iconSize.cy, 0, nullptr, DI_NORMAL);
        (atLow ? rect.top : rect.bottom) += atLow ? room : -room;
    } else {
        ::DrawIconEx(dc->GetSafeHdc(), along, across, m_icon, m_iconSize.cx, m_iconSize.cy, 0, nullptr, DI_NORMAL);
        (atLow ? rect.left : rect.right) += atLow ? room : -room;
    }
}

void CKCSideBannerWnd::DrawTextFields(CDC* dc, CRect rect)
{
    // Must come first: it shortens this function's own copy of rect, from which the text positions
    // below are taken.
    DrawBannerIcon(dc, rect);
    LOGFONTW title = m_titleFont;
    LOGFONTW caption = m_captionFont;
    // Angles are in tenths of a degree: 900 makes the text run upward, -900 downward.
    const int escapement = m_posFlag == KCSB_ATTACH_LEFT ? 900 : m_posFlag == KCSB_ATTACH_RIGHT ? -900 : 0;
    title.lfEscapement = title.lfOrientation = escapement;
    caption.lfEscapement = caption.lfOrientation = escapement;
    CFont titleFont, captionFont;
    titleFont.CreateFontIndirect(&title);
    captionFont.CreateFontIndirect(&caption);
    // The title's height pushes the caption past the title. In a top banner at 0,0 without an
    // icon, the defaults put the title at 5,3 and the caption at 9,28 (3 + 10 + 15).
    const int h = std::abs(static_cast<int>(m_titleFont.lfHeight));

    CPoint titleAt, captionAt;
    switch (m_posFlag) {
    case KCSB_ATTACH_LEFT:
        titleAt = CPoint(rect.left + m_edgeOffset.cx, rect.bottom - m_edgeOffset.cy);
        captionAt = CPoint(rect.left + m_edgeOffset.cx + m_captionOffset.cx + h, rect.bottom - m_edgeOffset.cy - m_captionOffset.cy);
        break;
    case KCSB_ATTACH_RIGHT:
        titleAt = CPoint(rect.right - m_edgeOffset.cx, rect.top + m_edgeOffset.cy);
        captionAt = CPoint(rect.right - m_edgeOffset.cx - m_captionOffset.cx - h, rect.top + m_edgeOffset.cy + m_captionOffset.cy);
        break;
    default:
        titleAt = CPoint(rect.left + m_edgeOffset.cx, rect.top + m_edgeOffset.cy);
        captionAt = CPoint(rect.left + m_edgeOffset.cx + m_captionOffset.cx, rect.top + m_edgeOffset.cy + m_captionOffset.cy + h);
        break;
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* old = dc->SelectObject(&titleFont);
    dc->SetTextColor(m_colTxtTitle);
    dc->TextOut(titleAt.x, titleAt.y, m_title);
    dc->SelectObject(&captionFont);
    dc->SetTextColor(m_colTxtCaption);
    dc->TextOut(captionAt.x, captionAt.y, m_caption);
    // The local fonts are destroyed on return while the device context lives on, so neither may
    // stay selected.
    dc->SelectObject(old);
    dc->SetBkMode(oldMode);
}

// Reports the background as erased, since OnPaint covers the whole client area; erasing first
// would cause flicker.
BOOL CKCSideBannerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CKCSideBannerWnd::OnPaint()
{
    // Constructed before the empty check, because it also validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    DrawBackground(&memory, client);
    DrawTextFields(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory device context, so it has to be deselected first.
    memory.SelectObject(oldBitmap);
}

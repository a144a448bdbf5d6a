#include "Pelion/shell/fade/CFadeWnd.h"

#include "platform/mfc/Gdi.h"

namespace {

uint32_t Red(COLORREF c) { return c & 0xFF; }
uint32_t Green(COLORREF c) { return (c >> 8) & 0xFF; }
uint32_t Blue(COLORREF c) { return (c >> 16) & 0xFF; }

} // namespace

BEGIN_MESSAGE_MAP(CFadeWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CFadeWnd::CFadeWnd(CWnd* cover, COLORREF light, COLORREF dark)
{
    SetColors(light, dark);
    if (cover != nullptr)
        Create(cover, FALSE);
}

CFadeWnd::~CFadeWnd()
{
    if (GetSafeHwnd() != nullptr) {
        m_autoDelete = FALSE; // being deleted already
        DestroyWindow();
    }
    DeleteToned();
    if (m_cover != nullptr && m_cover->GetSafeHwnd() != nullptr) {
        m_cover->EnableWindow(TRUE);
        m_cover->SetFocus();
    }
}

void CFadeWnd::SetColors(COLORREF light, COLORREF dark)
{
    for (uint32_t i = 0; i < 256; ++i) {
        const auto mix = [&](uint32_t l, uint32_t d) { return (l * i + d * (255 - i)) >> 8; };
        m_colors[i] = RGB(mix(Red(light), Red(dark)), mix(Green(light), Green(dark)), mix(Blue(light), Blue(dark)));
    }
}

void CFadeWnd::Tone(std::vector<uint32_t>& pixels, int percent) const
{
    const uint32_t c = static_cast<uint32_t>(percent * 255 / 100);
    for (uint32_t& pixel : pixels) {
        const uint32_t b = pixel & 0xFF;
        const uint32_t g = (pixel >> 8) & 0xFF;
        const uint32_t r = (pixel >> 16) & 0xFF;
        const COLORREF tone = m_colors[(g * 182 + b * 19 + r * 54) >> 8];
        const auto blend = [&](uint32_t channel, uint32_t toned) { return (channel * (255 - c) + toned * c) >> 8; };
        pixel = (pixel & 0xFF000000u) | (blend(r, Red(tone)) << 16) | (blend(g, Green(tone)) << 8) | blend(b, Blue(tone));
    }
}

BOOL CFadeWnd::SetBitmap(HBITMAP bitmap)
{
    m_snapshot.clear();
    m_width = m_height = 0;
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return TRUE;
    std::vector<uint32_t> pixels(size_t(info.bmWidth) * size_t(info.bmHeight));
    const LONG bytes = static_cast<LONG>(pixels.size() * sizeof(uint32_t));
    if (::GetBitmapBits(bitmap, bytes, pixels.data()) != bytes)
        return TRUE; // a copy that fails leaves no image
    m_snapshot = std::move(pixels);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
    return TRUE;
}

CRect CFadeWnd::DesktopRect()
{
    // Width and height from the desktop's corner, not a right and bottom edge.
    return CRect(CPoint(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)),
                 CSize(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));
}

BOOL CFadeWnd::Create(CWnd* cover, BOOL autoDelete)
{
    if (cover == nullptr || cover->GetSafeHwnd() == nullptr)
        return FALSE;
    CString text;
    cover->GetWindowText(text);
    const CRect desktop = DesktopRect();
    if (!CreateEx(0, nullptr, text, WS_POPUP | WS_VISIBLE, desktop, nullptr, 0)) {
        if (autoDelete)
            delete this;
        return FALSE;
    }
    if (cover->GetSafeHwnd() != ::GetDesktopWindow()) {
        m_cover = cover;
        cover->EnableWindow(FALSE);
    }
    m_autoDelete = autoDelete;
    if (m_snapshot.empty())
        return FALSE;
    DeleteToned();
    std::vector<uint32_t> toned = m_snapshot;
    Tone(toned, 100);
    m_toned = ::CreateBitmap(m_width, m_height, 1, 32, toned.data());
    Invalidate();
    UpdateWindow();
    return TRUE;
}

BOOL CFadeWnd::Close()
{
    DestroyWindow();
    return TRUE;
}

void CFadeWnd::DeleteToned()
{
    if (m_toned != nullptr)
        ::DeleteObject(m_toned);
    m_toned = nullptr;
}

void CFadeWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_toned == nullptr)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ old = ::SelectObject(memory.m_hDC, m_toned);
    CRect client;
    GetClientRect(&client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    ::SelectObject(memory.m_hDC, old);
}

void CFadeWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    if (m_autoDelete && CloseOnLButtonDown())
        DestroyWindow();
}

void CFadeWnd::OnRButtonDown(UINT flags, CPoint point)
{
    CWnd::OnRButtonDown(flags, point);
    if (m_autoDelete && CloseOnRButtonDown())
        DestroyWindow();
}

void CFadeWnd::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    SetFocus();
}

void CFadeWnd::PostNcDestroy()
{
    if (m_autoDelete)
        delete this;
}

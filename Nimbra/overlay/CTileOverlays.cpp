#include "Nimbra/overlay/CTileOverlays.h"

#include "Nimbra/app/Resource.h"
#include "TarselCommon/controls/CGuiProfiler.h"

#include <algorithm>

using namespace nimbra::res;

namespace {

constexpr DWORD kCompositedOverlay = 0x02000000;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr WORD kInactive = 0; // activation state of a window losing the activation

bool AlphaBlending() { return wq::CGuiProfiler::GetInstance()->isSupportAlphaBlending(); }

void Layer(CWnd& wnd, COLORREF key, BYTE alpha, DWORD flags, bool composited)
{
    wnd.ModifyStyleEx(0, WS_EX_LAYERED | (composited ? kCompositedOverlay : 0));
    wnd.SetLayeredWindowAttributes(key, alpha, flags);
}

// Dragging a caption-less window: the press is handed on as a press on a caption.
void StartDrag(CWnd& wnd, CPoint point)
{
    wnd.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

} // namespace

// ---- CDlgTimebarTooltip ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgTimebarTooltip, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgTimebarTooltip::CDlgTimebarTooltip(CWnd* parent) : CDialog(IDD_TIMEBAR_TOOLTIP, parent) {}

BOOL CDlgTimebarTooltip::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
    m_smallFont.DeleteObject();
    m_boldFont.DeleteObject();
    m_smallFont.CreatePointFont(100, face);
    m_boldFont.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_ROMAN, face);
    if (AlphaBlending())
        Layer(*this, RGB(255, 0, 0), 210, LWA_COLORKEY | LWA_ALPHA, true);
    return FALSE;
}

void CDlgTimebarTooltip::setHollowRect(CRect screenRect)
{
    if (GetSafeHwnd())
        ScreenToClient(&screenRect);
    m_hollowRect = screenRect;
}

void CDlgTimebarTooltip::ShowTip(const CString& centre, const CString& left, const CString& right)
{
    if (!GetSafeHwnd())
        return;
    m_leftText = CString(u"\u2193 ") + left;
    m_rightText = right + CString(u" \u2193");
    m_centreText = centre;
    Invalidate(FALSE);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNA);
}

COLORREF CDlgTimebarTooltip::BackgroundColour(int y, int h)
{
    if (h <= 0)
        return RGB(38, 38, 38);
    return RGB(38 + 51 * y / h, 38 + 69 * y / h, 38 + 82 * y / h);
}

void CDlgTimebarTooltip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    for (int y = 0; y < h; ++y)
        dc.FillSolidRect(client.left, client.top + y, client.Width(), 1, BackgroundColour(y, h));
    CBrush frame(kFrame);
    dc.FrameRect(&client, &frame);

    CRect band(client.left, client.top - 1, client.right, client.top + 17);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CFont* old = dc.SelectObject(&m_smallFont);
    dc.DrawText(m_leftText, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.DrawText(m_rightText, &band, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(&m_boldFont);
    dc.DrawText(m_centreText, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
}

LRESULT CDlgTimebarTooltip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool timebar = m_timebar && m_timebar->GetSafeHwnd();
    // The tool tip never keeps the activation nor the keys: both belong to the time bar.
    if (message == WM_ACTIVATE && LOWORD(wParam) != kInactive && timebar) {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        m_timebar->SetFocus();
        return result;
    }
    if (message == WM_KEYDOWN && timebar)
        return m_timebar->SendMessage(message, wParam, lParam);
    return CDialog::WindowProc(message, wParam, lParam);
}

void CDlgTimebarTooltip::OnDestroy()
{
    m_smallFont.DeleteObject();
    m_boldFont.DeleteObject();
    CDialog::OnDestroy();
}

// ---- CDlgKeyboardOSD ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgKeyboardOSD, CDialog)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgKeyboardOSD::CDlgKeyboardOSD(CWnd* owner) : CDialog(IDD_KEYBOARD_OSD, owner), m_owner(owner) {}

BOOL CDlgKeyboardOSD::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (AlphaBlending())
        Layer(*this, kSeeThrough, 210, LWA_COLORKEY | LWA_ALPHA, true);
    else
        Layer(*this, kSeeThrough, 210, LWA_COLORKEY, true);
    return TRUE;
}

void CDlgKeyboardOSD::showText(const CString& text, int milliseconds, COLORREF color)
{
    if (milliseconds <= 0) {
        Hide();
        return;
    }
    ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // to the top
    m_text = text;
    m_textColor = color;
    SetTimer(kHideTimer, static_cast<UINT>(milliseconds));
    Invalidate(FALSE);
}

void CDlgKeyboardOSD::Hide()
{
    KillTimer(kHideTimer);
    ShowWindow(SW_HIDE);
    if (m_owner && m_owner->GetSafeHwnd())
        m_owner->SetFocus();
}

void CDlgKeyboardOSD::OnTimer(UINT_PTR id)
{
    if (id != kHideTimer) {
        CDialog::OnTimer(id);
        return;
    }
    Hide();
}

void CDlgKeyboardOSD::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kSeeThrough);
    CFont font;
    font.CreatePointFont(getFontPointSizeBySize(client.Height()), u"Impact", &dc);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColor);
    dc.DrawText(m_text, &client, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
}

// ---- CDlgOnScreenPanel -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgOnScreenPanel, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgOnScreenPanel::CDlgOnScreenPanel(CWnd* parent) : CDialog(IDD_ONSCREEN_PANEL, parent) {}

BOOL CDlgOnScreenPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    Layer(*this, kBlack, 0, LWA_COLORKEY | LWA_ALPHA, false);
    return FALSE;
}

void CDlgOnScreenPanel::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show) {
        KillTimer(kFadeInTimer);
        KillTimer(kFadeOutTimer);
        SetTimer(kFadeInTimer, 10);
    } else {
        m_alpha = 0;
    }
}

void CDlgOnScreenPanel::OnTimer(UINT_PTR id)
{
    if (id == kFadeInTimer) {
        m_alpha = static_cast<BYTE>(std::min(255, m_alpha + 20));
        SetLayeredWindowAttributes(kBlack, m_alpha, LWA_COLORKEY | LWA_ALPHA);
        if (m_alpha >= 200)
            KillTimer(kFadeInTimer);
    } else if (id == kFadeOutTimer) {
        m_alpha = static_cast<BYTE>(std::max(0, m_alpha - 20));
        SetLayeredWindowAttributes(kBlack, m_alpha, LWA_COLORKEY | LWA_ALPHA);
        if (m_alpha == 0) {
            KillTimer(kFadeOutTimer);
            ShowWindow(SW_HIDE);
        }
    } else {
        CDialog::OnTimer(id);
    }
}

// ---- CMaskDlg ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMaskDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMaskDlg::CMaskDlg(CWnd* parent, CString text) : CDialog(IDD_MASK, parent), m_text(std::move(text)) {}

BOOL CMaskDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Layer(*this, kBlack, 250, LWA_COLORKEY | LWA_ALPHA, false);
    return FALSE;
}

bool CMaskDlg::TakeKey(UINT key)
{
    if (key == VK_BACK) {
        if (!m_text.IsEmpty())
            m_text = m_text.Left(m_text.GetLength() - 1);
    } else if ((key >= '0' && key <= '9') || key == 'C' || key == 'P' || key == 'V') {
        m_text += CString(static_cast<WCHAR>(key));
    } else {
        return false;
    }
    Invalidate(FALSE);
    return true;
}

LRESULT CMaskDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Virtual-key codes of letters are the upper-case letters whatever the shift state.
    if (message == WM_KEYDOWN && TakeKey(static_cast<UINT>(wParam)))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CMaskDlg::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_alarmFlicker)
        StartDrag(*this, point);
    CDialog::OnLButtonDown(flags, point);
}

void CMaskDlg::SetAlarmFlicker(bool on)
{
    m_alarmFlicker = on;
    if (on) {
        SetTimer(kFlickerTimer, 10);
    } else {
        KillTimer(kFlickerTimer);
        SetLayeredWindowAttributes(RGB(150, 240, 200), 255, LWA_COLORKEY);
    }
    Invalidate(FALSE);
}

void CMaskDlg::OnTimer(UINT_PTR id)
{
    if (id != kFlickerTimer) {
        CDialog::OnTimer(id);
        return;
    }
    if (m_fadingIn) {
        m_alpha += 5;
        if (m_alpha >= 200)
            m_fadingIn = false;
    } else {
        m_alpha -= 5;
        if (m_alpha <= 0)
            m_fadingIn = true;
    }
    SetLayeredWindowAttributes(kBlack, static_cast<BYTE>(std::clamp(m_alpha, 0, 255)), LWA_COLORKEY | LWA_ALPHA);
}

void CMaskDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_alarmFlicker) {
        dc.FillSolidRect(&client, RGB(255, 0, 0));
        dc.FillSolidRect(&m_hollowRect, kBlack);
        return;
    }
    dc.FillSolidRect(&client, kBlack);
    CFont font;
    font.CreatePointFont(300, u"Georgia", &dc);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(m_text, &client, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}

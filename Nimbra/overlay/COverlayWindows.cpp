#include "Nimbra/overlay/COverlayWindows.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "TarselCommon/controls/CGuiProfiler.h"

#include <cmath>

using namespace nimbra::res;

namespace {

void MakeTranslucent(CWnd& wnd, BYTE alpha)
{
    wnd.ModifyStyleEx(0, WS_EX_LAYERED);
    wnd.SetLayeredWindowAttributes(0, alpha, LWA_ALPHA);
}

// Painting through an off-screen copy of the client area, copied back in one block.
void FillBuffered(CWnd& wnd, COLORREF colour)
{
    CPaintDC paint(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CGdiObject* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, colour);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

int FloorHalf(int v) { return static_cast<int>(std::floor(v / 2.0)); }

} // namespace

// ---- CViewerTypeSelectorDlg --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CViewerTypeSelectorDlg, CWqdDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_LIVE, &CViewerTypeSelectorDlg::OnLive)
    ON_BN_CLICKED(IDC_PLAYBACK, &CViewerTypeSelectorDlg::OnPlayback)
END_MESSAGE_MAP()

CViewerTypeSelectorDlg::CViewerTypeSelectorDlg(CWnd* owner) : CWqdDialog(IDD_VIEWER_TYPE, owner), m_owner(owner) {}

std::unique_ptr<CViewerTypeSelectorDlg> CViewerTypeSelectorDlg::MakeOver(CWnd* owner)
{
    nimbra::ResourceBracket bracket;
    auto selector = std::make_unique<CViewerTypeSelectorDlg>(owner);
    if (!bracket.ok() || !selector->Create(IDD_VIEWER_TYPE, owner))
        return nullptr;
    return selector;
}

BOOL CViewerTypeSelectorDlg::Create(UINT templateId, CWnd* parent)
{
    if (!CWqdDialog::Create(templateId, parent))
        return FALSE;
    if (wq::CGuiProfiler::GetInstance()->isSupportAlphaBlending())
        MakeTranslucent(*this, 190);
    return TRUE;
}

void CViewerTypeSelectorDlg::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIVE, m_live);
    DDX_Control(dx, IDC_PLAYBACK, m_playback);
}

BOOL CViewerTypeSelectorDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    setMode(m_mode);
    ShowWindow(SW_HIDE);
    return FALSE;
}

void CViewerTypeSelectorDlg::setMode(bool live)
{
    m_mode = live;
    if (!m_live.GetSafeHwnd())
        return;
    nimbra::SetToggleColours(m_live, live);
    nimbra::SetToggleColours(m_playback, !live);
}

void CViewerTypeSelectorDlg::OnLive()
{
    setMode(true);
    nimbra::PostResult(m_owner, nimbra::ResultMessages().viewInLiveMode);
}

void CViewerTypeSelectorDlg::OnPlayback()
{
    setMode(false);
    nimbra::PostResult(m_owner, nimbra::ResultMessages().viewInPlayback);
}

void CViewerTypeSelectorDlg::OnShowWindow(BOOL show, UINT status)
{
    CWqdDialog::OnShowWindow(show, status);
    if (show)
        SetTimer(kCentreTimer, 100);
    else
        KillTimer(kCentreTimer);
}

void CViewerTypeSelectorDlg::OnTimer(UINT_PTR id)
{
    if (id != kCentreTimer) {
        CWqdDialog::OnTimer(id);
        return;
    }
    if (IsWindowVisible())
        CentreOnOwner();
}

void CViewerTypeSelectorDlg::CentreOnOwner()
{
    if (!GetSafeHwnd() || !m_owner || !m_owner->GetSafeHwnd())
        return;
    CRect owner, own;
    m_owner->GetWindowRect(&owner);
    GetWindowRect(&own);
    const int left = owner.left + FloorHalf(owner.Width() - own.Width());
    const int top = owner.top + FloorHalf(owner.Height() - own.Height());
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewerTypeSelectorDlg::OnPaint() { FillBuffered(*this, RGB(220, 220, 220)); }

// ---- CDlgAlarmPopupOption ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgAlarmPopupOption, CWqdDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgAlarmPopupOption::CDlgAlarmPopupOption(CWnd* parent) : CWqdDialog(IDD_ALARM_POPUP_OPTION, parent) {}

void CDlgAlarmPopupOption::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_hold);
    DDX_Control(dx, IDCANCEL, m_close);
}

BOOL CDlgAlarmPopupOption::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    if (wq::CGuiProfiler::GetInstance()->isSupportAlphaBlending())
        MakeTranslucent(*this, 170);
    nimbra::SetToggleColours(m_hold, false);
    nimbra::SetToggleColours(m_close, false);
    return TRUE;
}

void CDlgAlarmPopupOption::reset()
{
    if (m_hold.GetSafeHwnd())
        nimbra::SetToggleColours(m_hold, false);
}

void CDlgAlarmPopupOption::OnOK()
{
    nimbra::SetToggleColours(m_hold, true);
    nimbra::PostResult(m_patternWnd, nimbra::ResultMessages().holdAlarmPopup);
}

void CDlgAlarmPopupOption::OnCancel()
{
    nimbra::PostResult(m_patternWnd, nimbra::ResultMessages().closeAlarmPopup);
    EndDialog(IDCANCEL);
}

void CDlgAlarmPopupOption::OnLButtonDown(UINT flags, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    CWqdDialog::OnLButtonDown(flags, point);
}

void CDlgAlarmPopupOption::OnPaint() { FillBuffered(*this, RGB(250, 140, 180)); }

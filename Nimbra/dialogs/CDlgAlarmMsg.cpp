#include "Nimbra/dialogs/CDlgAlarmMsg.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"

using namespace nimbra::res;

// ---- CAlarmListDialog --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAlarmListDialog, CWqdDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAlarmListDialog::CAlarmListDialog(UINT templateId, CWnd* parent, const WCHAR* titleKey, int headingTwips, int textTwips)
    : CWqdDialog(templateId, parent), m_titleKey(titleKey), m_headingTwips(headingTwips), m_textTwips(textTwips)
{
}

void CAlarmListDialog::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ALARM_LIST, m_list);
}

BOOL CAlarmListDialog::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    m_list.SetParagraphFormat(10, 10);
    // The band's frame only marks a place; the window draws the band itself.
    if (CWnd* band = GetDlgItem(IDC_BOTTOM_BAND))
        band->ShowWindow(SW_HIDE);
    return TRUE;
}

bool CAlarmListDialog::HeadingColour(UINT kind, COLORREF& colour)
{
    switch (kind) {
    case kError: colour = RGB(255, 0, 0); return true;
    case kWarning: colour = RGB(0, 0, 255); return true;
    case kInformation: colour = RGB(0, 0, 0); return true;
    default: return false;
    }
}

void CAlarmListDialog::InsertAlarmMsg(UINT kind, CString heading, CString text)
{
    nimbra::detail::RunFormat headingFormat;
    headingFormat.bold = true;
    headingFormat.hasColour = HeadingColour(kind, headingFormat.colour);
    headingFormat.heightTwips = m_headingTwips;
    m_list.AppendRun(heading, headingFormat);

    nimbra::detail::RunFormat textFormat;
    textFormat.hasColour = true;
    textFormat.colour = RGB(0, 0, 0);
    textFormat.heightTwips = m_textTwips;
    m_list.AppendRun(u"\r\n\t", textFormat);
    m_list.AppendRun(text, textFormat);
    m_list.AppendRun(u"\r\n\r\n", textFormat);
    m_list.PostScrollToBottom();

    ++m_count;
    CString title;
    title.Format(u"%s - (%d)", nimbra::Trans(m_titleKey), m_count);
    SetWindowText(title);
}

void CAlarmListDialog::OnOK()
{
    m_list.Clear();
    m_count = 0;
    EndDialog(IDOK);
}

void CAlarmListDialog::OnCancel() {}

void CAlarmListDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const COLORREF line = nimbra::BlendColor(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), 750);
    CRect band;
    if (CWnd* bottom = GetDlgItem(IDC_BOTTOM_BAND)) {
        bottom->GetWindowRect(&band);
        ScreenToClient(&band);
        dc.FillSolidRect(client.left, client.top, client.Width(), band.top - client.top, GetSysColor(COLOR_WINDOW));
        if (band.Height() > 0)
            dc.FillSolidRect(client.left, band.top, client.Width(), 1, line);
    }
    if (m_list.GetSafeHwnd()) {
        CRect list;
        m_list.GetWindowRect(&list);
        ScreenToClient(&list);
        list.InflateRect(2, 2);
        CBrush frame(line);
        dc.FrameRect(&list, &frame);
    }
}

// ---- the two windows ---------------------------------------------------------------------------

CDlgAlarmMsg::CDlgAlarmMsg(CWnd* parent)
    : CAlarmListDialog(IDD_ALARM_MSG, parent, u"@#Alarm!@@1-Alarm pop-up Dialog-100621", 280, 240)
{
}

BEGIN_MESSAGE_MAP(CDlgPatternSpeedSlowDown, CAlarmListDialog)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_DONT_SHOW, &CDlgPatternSpeedSlowDown::OnDontShow)
END_MESSAGE_MAP()

CDlgPatternSpeedSlowDown::CDlgPatternSpeedSlowDown(CWnd* parent)
    : CAlarmListDialog(IDD_SPEED_SLOWDOWN, parent, u"@#Alarm!@@1-Pattern Speed Slow Dialog-100621", 0, 0)
{
}

void CDlgPatternSpeedSlowDown::OnShowWindow(BOOL show, UINT status)
{
    CAlarmListDialog::OnShowWindow(show, status);
    if (show)
        CheckDlgButton(IDC_DONT_SHOW, 0);
}

void CDlgPatternSpeedSlowDown::OnDontShow()
{
    const bool ticked = IsDlgButtonChecked(IDC_DONT_SHOW) != 0;
    nimbra::PostResult(m_dontShowListener, nimbra::ResultMessages().speedSlowDownShowUpdated, ticked ? 0 : 1);
}

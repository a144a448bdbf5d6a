#include "Nimbra/dialogs/CTimeDialogs.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/controls/DateTimeAccess.h"
#include "Nimbra/dialogs/CLoginDlg.h"

using namespace nimbra::res;

CGotoDlg::CGotoDlg(CWnd* parent) : CWqdDialog(IDD_GOTO, parent) {}

BOOL CGotoDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    nimbra::detail::DateTimeSetFormat(::GetDlgItem(m_hWnd, IDC_GOTO_TIME), nimbra::kGotoTimeFormat);
    return TRUE;
}

void CGotoDlg::OnOK()
{
    nimbra::detail::DateTimeGet(::GetDlgItem(m_hWnd, IDC_GOTO_TIME), m_seekTime);
    EndDialog(IDOK);
}

CManualRecDlg::CManualRecDlg(CWnd* parent) : CWqdDialog(IDD_MANUAL_REC, parent) {}

BOOL CManualRecDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    SetDlgItemText(IDC_DURATION, u"30");
    return TRUE;
}

void CManualRecDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_DURATION, text);
    m_duration = nimbra::TextToInt(text);
    EndDialog(IDOK);
}

CExportVideoDlg::CExportVideoDlg(CWnd* parent) : CDialog(IDD_EXPORT_VIDEO, parent) {}

BOOL CExportVideoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    return TRUE;
}

void CExportVideoDlg::preloadTime(SYSTEMTIME start, SYSTEMTIME end)
{
    const HWND startPicker = ::GetDlgItem(m_hWnd, IDC_EXPORT_START);
    const HWND endPicker = ::GetDlgItem(m_hWnd, IDC_EXPORT_END);
    nimbra::detail::DateTimeSetFormat(startPicker, nimbra::kExportTimeFormat);
    nimbra::detail::DateTimeSetFormat(endPicker, nimbra::kExportTimeFormat);
    nimbra::detail::DateTimeSet(startPicker, start);
    nimbra::detail::DateTimeSet(endPicker, end);
}

CDebugDlg::CDebugDlg(CWnd* parent) : CDialog(IDD_DEBUG, parent) {}

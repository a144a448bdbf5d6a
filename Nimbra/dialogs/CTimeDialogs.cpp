/*
 * Moves times and a duration between dialog controls and members. The OK handlers read the control
 * before EndDialog, and callers fetch the value from the dialog object afterwards. The pickers are
 * driven by messages to the control's window handle, so the dialog window must exist at that
 * point.
 */
#include "Nimbra/dialogs/CTimeDialogs.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "platform/mfc/Controls2.h"
#include "Nimbra/dialogs/CLoginDlg.h"

using namespace nimbra::res;

CGotoDlg::CGotoDlg(CWnd* parent) : CWqdDialog(IDD_GOTO, parent) {}

BOOL CGotoDlg::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    nimbra::TranslateDialog(this);
    ::SendMessageW(::GetDlgItem(m_hWnd, IDC_GOTO_TIME), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(nimbra::kGotoTimeFormat));
    return TRUE;
}

// The picker writes its date and time straight into m_seekTime, which stays all zero if the dialog
// is cancelled.
void CGotoDlg::OnOK()
{
    ::SendMessageW(::GetDlgItem(m_hWnd, IDC_GOTO_TIME), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&m_seekTime));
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
    // Whole numbers only: "2.5" gives 2 and an empty box gives 0.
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

// Call it once the window is created, since the pickers are looked up through m_hWnd. GDT_VALID
// marks the passed structure as holding a time to show.
void CExportVideoDlg::preloadTime(SYSTEMTIME start, SYSTEMTIME end)
{
    const HWND startPicker = ::GetDlgItem(m_hWnd, IDC_EXPORT_START);
    const HWND endPicker = ::GetDlgItem(m_hWnd, IDC_EXPORT_END);
    for (const HWND picker : {startPicker, endPicker})
        ::SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(nimbra::kExportTimeFormat));
    ::SendMessageW(startPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    ::SendMessageW(endPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
}

CDebugDlg::CDebugDlg(CWnd* parent) : CDialog(IDD_DEBUG, parent) {}

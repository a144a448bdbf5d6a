/*
 * Shows a text in a modal dialog; it is copied into the control once, in OnInitDialog, so m_text
 * must be set before DoModal.
 */
#include "Pelion/shell/popup/CDlgChannelInfo.h"

#include "Pelion/shell/resources/ShellResources.h"
#include "TarselKernel/util/TarselUtility.h"

CDlgChannelInfo::CDlgChannelInfo(CWnd* parent) : CDialog(IDD, parent) {}

INT_PTR CDlgChannelInfo::DoModal()
{
    wq::mfc::ResourceScope scope(pelion::shell::ShellModule());
    return CDialog::DoModal();
}

BOOL CDlgChannelInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetDlgItemText(IDC_TEXT, m_text);
    return TRUE;
}

/*
 * Runs the about box modally and fills in the title and version as it opens.
 */
#include "Pelion/app/windows/CAboutDlg.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/wq_init_guard.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(pelion::res::IDD_ABOUTBOX, parent) {}

INT_PTR CAboutDlg::DoModal()
{
    // Kept until the modal loop ends, so it covers everything the dialog loads while open.
    pelion::AppResources resources;
    return CDialog::DoModal();
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetDlgItemText(kVersionTextId, wq::CAppTitle::GetTitle() + u" " +
                                       CString(wq::ProductVersionToText(wq::GetProductVersion()).get()));
    return TRUE;
}

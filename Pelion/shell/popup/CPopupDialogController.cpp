/*
 * Opens the information dialog on a registered message, which carries no data: the text must have
 * been stored with SetText beforehand, and the handler returns only after the dialog closes.
 */
#include "Pelion/shell/popup/CPopupDialogController.h"

#include "Pelion/shell/popup/CDlgChannelInfo.h"

namespace {
// Windows gives the same number for the same string, so a sender needs only the name.
const UINT wm_POPUP_DIALOG_SHOW_CHANNEL_INFO_DLG = ::RegisterWindowMessageW(u"wm_POPUP_DIALOG_SHOW_CHANNEL_INFO_DLG");
const UINT wm_POPUP_DIALOG_SHOW_STORAGE_INFO_DLG = ::RegisterWindowMessageW(u"wm_POPUP_DIALOG_SHOW_STORAGE_INFO_DLG");
} // namespace

BEGIN_MESSAGE_MAP(CPopupDialogController, CWnd)
    ON_REGISTERED_MESSAGE(wm_POPUP_DIALOG_SHOW_CHANNEL_INFO_DLG, &CPopupDialogController::OnShowChannelInfo)
    ON_REGISTERED_MESSAGE(wm_POPUP_DIALOG_SHOW_STORAGE_INFO_DLG, &CPopupDialogController::OnShowStorageInfo)
END_MESSAGE_MAP()

void CPopupDialogController::RunDialog(CDlgChannelInfo& dialog) { dialog.DoModal(); }

LRESULT CPopupDialogController::OnShowChannelInfo(WPARAM, LPARAM)
{
    CDlgChannelInfo dialog; // no owner: it stands on its own like a message box
    dialog.m_text = m_text;
    RunDialog(dialog);
    return 0;
}

LRESULT CPopupDialogController::OnShowStorageInfo(WPARAM, LPARAM) { return 0; }

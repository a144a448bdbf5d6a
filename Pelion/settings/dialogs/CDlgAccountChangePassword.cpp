/*
 * Polls three password fields on a timer to keep the OK button in step with them, and leaves the
 * typed passwords in members for the caller once the dialog ends with IDOK. OnInitDialog starts
 * the timer and registers the window for connection notices, and OnDestroy undoes both. The right
 * to manage accounts is looked up again at each use and decides whether the old password takes
 * part. A matching notice about the dialog's own recorder ends it as cancelled.
 */
#include "Pelion/settings/dialogs/CDlgAccountChangePassword.h"

#include "Pelion/settings/dialogs/AccountDialogRules.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

BEGIN_MESSAGE_MAP(CDlgAccountChangePassword, CWqdDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgAccountChangePassword::OnConnectionInfo)
END_MESSAGE_MAP()

CDlgAccountChangePassword::CDlgAccountChangePassword(const CString& recorderAddress, CWnd* parent,
                                                     wq::TarselBackground* controller)
    : CWqdDialog(IDD_CHANGE_PASSWORD, parent), m_recorderAddress(recorderAddress),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
{
}

CDlgAccountChangePassword::~CDlgAccountChangePassword()
{
    // The accessors return references to these members, so the caller has to use the passwords
    // while the dialog object still exists.
    m_oldPassword.Empty();
    m_newPassword.Empty();
}

INT_PTR CDlgAccountChangePassword::DoModal()
{
    // The scope lasts for the whole modal run, so it also covers OnInitDialog and the creation of
    // the controls.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgAccountChangePassword::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::Create(templateId, parent);
}

CString CDlgAccountChangePassword::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

bool CDlgAccountChangePassword::MayManageAccounts() const
{
    return wq::CAuthManager::GetInstance().IsFunctionAuth(m_recorderAddress.GetString(),
                                                         account::kManageAccountsRight) != 0;
}

BOOL CDlgAccountChangePassword::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    // OK starts disabled and stays so until the first tick, about 200 ms later, judges the fields.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    if (MayManageAccounts()) {
        for (const int id : {IDC_PASSWORD_OLD_LABEL, IDC_PASSWORD_OLD})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
    }
    SetTimer(kFieldsTimer, kFieldsMs, nullptr);
    if (m_controller != nullptr)
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
    if (CWnd* old = GetDlgItem(MayManageAccounts() ? IDC_PASSWORD_NEW : IDC_PASSWORD_OLD))
        old->SetFocus();
    // FALSE tells the dialog manager to keep the focus set above; with TRUE it would move it to
    // the first control.
    return FALSE;
}

void CDlgAccountChangePassword::OnDestroy()
{
    KillTimer(kFieldsTimer);
    // The window handle is still valid here, which the removal needs, and the flag keeps an
    // unregistered window from being removed.
    if (m_registered && m_controller != nullptr)
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
    m_registered = false;
    CWqdDialog::OnDestroy();
}

void CDlgAccountChangePassword::OnTimer(UINT_PTR id)
{
    if (id == kFieldsTimer) {
        UpdateOkButton();
        return;
    }
    CWqdDialog::OnTimer(id);
}

void CDlgAccountChangePassword::UpdateOkButton()
{
    const bool ready =
        account::CanConfirmNewPassword(MayManageAccounts(), Text(IDC_PASSWORD_OLD), Text(IDC_PASSWORD_NEW),
                                       Text(IDC_PASSWORD_CONFIRM));
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(ready ? TRUE : FALSE);
}

void CDlgAccountChangePassword::OnOK()
{
    // The Enter key presses OK even while it is disabled: the rule is checked again.
    UpdateOkButton();
    const CWnd* ok = GetDlgItem(IDOK);
    // The button's state carries the verdict of UpdateOkButton, so a missing button refuses as
    // well.
    if (ok == nullptr || ok->IsWindowEnabled() == FALSE)
        return;
    // For an account manager the old password goes to the caller empty, whatever the disabled
    // field holds.
    m_oldPassword = MayManageAccounts() ? CString() : Text(IDC_PASSWORD_OLD);
    m_newPassword = Text(IDC_PASSWORD_CONFIRM);
    EndDialog(IDOK);
}

LRESULT CDlgAccountChangePassword::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 2)
        return 0;
    // Notices about other recorders are passed over; the addresses are compared without regard to
    // case.
    const auto* recorder = wq::NoticeObject<wq::CEleVantor>(lParam);
    if (recorder != nullptr && recorder->address.CompareNoCase(m_recorderAddress) == 0)
        EndDialog(IDCANCEL);
    return 0;
}

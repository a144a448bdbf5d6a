#pragma once

// Adds a user account to a recorder or edits one: user name, password (when adding), full name,
// department, position, e-mail, cell phone, logon schedule, group and a switch that disables the
// account. OK checks the fields in order, stores them into the dialog's copy of the account and
// sends the create or modify request; Change PWD asks for a new password and sends it. The
// built-in administrator keeps its group, schedule and use, and the signed-in account cannot
// disable itself; without the right to manage accounts the dialog only shows the account (and
// lets the user change its password). Stored passwords are never shown.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/dialogs/AccountDialogRules.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"

#include <functional>
#include <memory>

class CScheduleCombo;

namespace wq {
class CEleAccount;
class TarselBackground;
} // namespace wq

class CDlgAccountUser : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** `mode` 1 adds, 2 modifies; the account is cloned (the caller keeps its own). */
    CDlgAccountUser(wq::CEleAccount* account, int mode, CWnd* parent = nullptr,
                    wq::TarselBackground* controller = nullptr);
    ~CDlgAccountUser() override;

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const wq::CEleAccount& Account() const { return *m_account; }
    pelion::settings::account::AccountMode Mode() const { return m_mode; }
    CScheduleCombo& Schedules() const { return *m_schedules; }
    /** Runs a modal dialog the buttons open (the schedule container, the change-password
     *  dialog); tests replace it. Returns the dialog's result. */
    std::function<INT_PTR(CDialog&)> runModal;

protected:
    afx_msg void OnNewSchedule();
    afx_msg void OnEditSchedule();
    afx_msg void OnChangePassword();

private:
    CString Text(int id) const;
    void Enable(int id, bool enable);
    void FillGroups();
    bool MayManageAccounts() const;

    std::unique_ptr<wq::CEleAccount> m_account;
    pelion::settings::account::AccountMode m_mode;
    wq::TarselBackground* m_controller;
    std::unique_ptr<CScheduleCombo> m_schedules;
    CComboBox m_groups;
};

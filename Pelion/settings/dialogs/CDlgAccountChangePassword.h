#pragma once

// Asks for an account's old password, a new one and its confirmation. OK is enabled only while
// the new password is legal and confirmed exactly (and, for an account that may not manage the
// recorder's accounts, the old one is legal too: only a manager sets a password without it). The
// dialog closes as cancelled when its recorder's connection drops. The passwords stay in the
// dialog object for the caller and are never shown again.
//
// Thread: the user-interface thread only. Timer 1 (200 ms) follows the three fields.

#include "TarselCommon/controls/CWqdWnd.h"

namespace wq {
class TarselBackground;
} // namespace wq

class CDlgAccountChangePassword : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kFieldsTimer = 1;
    static constexpr UINT kFieldsMs = 200;

    /** The controller is the program's unless a test gives its own. */
    CDlgAccountChangePassword(const CString& recorderAddress, CWnd* parent = nullptr,
                              wq::TarselBackground* controller = nullptr);
    ~CDlgAccountChangePassword() override;

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    /** Timer 1's work: OK follows the fields (tests call it). */
    void UpdateOkButton();

    const CString& OldPassword() const { return m_oldPassword; }
    const CString& NewPassword() const { return m_newPassword; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

private:
    CString Text(int id) const;
    bool MayManageAccounts() const;

    CString m_recorderAddress;
    wq::TarselBackground* m_controller;
    CString m_oldPassword;
    CString m_newPassword;
    bool m_registered = false;
};

#pragma once

// The modal dialog in which the operator signs in to the recorders: user name and password, the
// automatic sign-in choice and the list of recorders (each enabled or not), with discovery, add,
// remove and reorder. Signing in hands the account to the kernel controller, rebuilds its
// recorder list from the rows and starts the connections; the dialog closes with IDOK at the
// first accepted log-on, retries five seconds after a failed connection, and stops on an
// authorization or server error. The password lives only in memory while the dialog does.

#include "Pelion/app/logon/LogonModel.h"
#include "TarselCommon/controls/CBkTextEdit.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CButtonST;
namespace wq {
class TarselBackground;
}

class CDlgLogon : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kCountdownTimer = 2;
    static constexpr UINT_PTR kImmediateTimer = 4;

    CDlgLogon(LPCTSTR userName, LPCTSTR password, CWnd* parent);
    ~CDlgLogon() override;

    /** The main frame: told when the dialog is cancelled. May be null. */
    CWnd* m_pOwnerWnd = nullptr;
    /** The kernel controller; null: the dialog signs in nowhere. */
    wq::TarselBackground* m_pBackground = nullptr;

    /** The account to remember for the next automatic sign-in (empty unless chosen). */
    bool GetAutoSignInAccount(CString& userName, CString& password) const;
    /** Seconds since 1970 (the wall clock by default), for the countdown. */
    void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
    /** The broker port of the recorders of the list (60003 unless a test says otherwise). */
    void SetBrokerPort(int port) { m_brokerPort = port; }

    const pelion::LogonModel& Model() const { return m_model; }
    bool IsSigningIn() const { return m_signingIn; }
    CString StatusText() const { return m_status; }
    CString ErrorText() const;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnLogon();
    afx_msg void OnAll();
    afx_msg void OnFind();
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnTimeoutKillFocus();
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnKernelLogon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelConnection(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelAuthFail(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelOtherFail(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProbeAnswer(WPARAM wParam, LPARAM lParam);

private:
    void StartSignIn(bool immediate);
    bool Validate();
    /** Empties the edit when asked, shows `hint` in it in the error colour and focuses it. */
    void RefuseEdit(CWqdEdit& edit, const WCHAR* hint, bool empty);
    void PerformSignIn();
    void RebuildControllerList();
    void Reset();
    void SetLines(const CString& status, const CString& error);
    void EnableInputs(bool enable);
    void FillList(int select);
    int SelectedRow() const;
    /** Ticks "All" when every row is ticked, and unticks it otherwise. */
    void ShowAllState();
    void MoveSelected(int delta);
    bool IsMarden() const;
    void HideRecorderList();
    void CreateListButtons();

    pelion::LogonModel m_model;
    bool m_signingIn = false;
    bool m_filling = false; //< the list is being filled from the model
    BOOL m_autoSignIn = FALSE;
    CString m_status;
    CString m_countdown;
    CString m_error;
    int64_t m_countdownStart = 0;
    CString m_userName;
    CString m_password;
    int m_brokerPort = pelion::LogonModel::kBrokerPort;
    std::function<int64_t()> m_clock;
    CWqdEdit m_userEdit;
    CWqdEdit m_passwordEdit;
    CListCtrl m_list;
    CEdit m_timeoutEdit;
    CSpinButtonCtrl m_spin;
    /** Find, add, remove, up and down beside the recorder list (made when the list is shown). */
    std::array<std::unique_ptr<CButtonST>, 5> m_listButtons;
};

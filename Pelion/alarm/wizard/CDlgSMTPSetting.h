#pragma once

// The recorder's outgoing-mail settings (sender, server, authentication, account, password,
// port, encryption), edited in place in the recorder element; Test asks the recorder to send a
// test mail, OK sends the settings. The stored password is never put back into the dialog: the
// masked field shows a stand-in, and the element keeps its password unless a new one is typed.
// User-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"

namespace wq {
class CEleVantor;
class TarselBackground;
} // namespace wq

class CDlgSMTPSetting : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kTestTimer = 1;
    static constexpr UINT kTestMs = 100;

    /** The controller is the program's unless a test gives its own. */
    CDlgSMTPSetting(wq::CEleVantor& recorder, CWnd* parent = nullptr, wq::TarselBackground* controller = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    /** Test's enabling, at once (tests). */
    void UpdateTestButton();

protected:
    afx_msg void OnAuthentication();
    afx_msg void OnTest();
    afx_msg void OnPasswordChange();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

private:
    /** The checks of Test and OK; the first failure names its label. */
    bool Check();
    void Store();
    void ApplyEnabling();
    CString Text(int id) const;

    wq::CEleVantor& m_recorder;
    wq::TarselBackground* m_controller;
    CComboBox m_encryption;
    bool m_filling = false;
    bool m_passwordTyped = false;
};

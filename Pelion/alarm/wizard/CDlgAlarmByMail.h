#pragma once

// The mail action of an alarm rule: the sender (the recorder's own, set in its SMTP settings),
// the receivers (the recorder's groups and accounts, or plain addresses), the sending limits and
// the subject and body, with buttons that insert the placeholders the recorder fills in. The
// element is changed only on OK, and only with protocol values ("Y"/"N", "enable"/"disable",
// receiver ids and types); names the recorder does not know are dropped.
// User-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"

#include <array>
#include <memory>

class CButtonToolTip;
class CDlgAddUserList;
class CDlgSMTPSetting;

namespace wq {
class CEleAlarmRuleMail;
class CVantorUnit;
class TarselBackground;
} // namespace wq

class CDlgAlarmByMail : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kSubjectLimit = 256;
    static constexpr int kBodyLimit = 1024;
    static constexpr int kMaxMailsPerDay = 100;
    static constexpr int kMaxInterval = 100;

    /** The controller is the program's unless a test gives its own. */
    CDlgAlarmByMail(wq::CVantorUnit* unit, wq::CEleAlarmRuleMail& mail, CWnd* parent = nullptr,
                    wq::TarselBackground* controller = nullptr);
    ~CDlgAlarmByMail() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    /** The receiver picker or the SMTP settings while one of them is open (tests). */
    CDlgAddUserList* OpenPicker() const { return m_picker; }
    CDlgSMTPSetting* OpenSmtpSetting() const { return m_smtp; }

protected:
    afx_msg void OnSetting();
    afx_msg void OnAdd();
    afx_msg void OnLimitKind();
    afx_msg void OnAttachImage();
    afx_msg void OnToken(UINT id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUserRemove(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGroupRemove(WPARAM, LPARAM lParam);

private:
    void ApplyEnabling();
    void ShowSender();
    CString Text(int id) const;
    /** Names the label's field as illegal; false. */
    bool Refuse(int label);

    wq::CVantorUnit* m_unit;
    wq::CEleAlarmRuleMail& m_mail;
    wq::TarselBackground* m_controller;
    CComboBox m_resolution, m_fileType, m_pictures;
    std::array<std::unique_ptr<CButtonToolTip>, 7> m_tokens;
    /** The receiver texts as the dialog started (and as OK last read them). */
    CString m_groupText, m_userText;
    bool m_registered = false;
    CDlgAddUserList* m_picker = nullptr;
    CDlgSMTPSetting* m_smtp = nullptr;
};

#pragma once

// How a recorder sends alarm mail: the SMTP sender (address, server, authentication with account,
// password, port and encryption) and the alarm-mail limits, with a button that asks the recorder
// to send a test mail. The page edits the recorder element; the catalogue sends the sender
// settings and the mail rule after storing. The stored SMTP password is never shown: its field
// holds a placeholder until the user types a new one, and it leaves only inside the sender
// settings and the test-mail request.

#include "Pelion/settings/kit/CBasicPage.h"

namespace wq {
class CEleVantor;
} // namespace wq

class CPageVantorMailSetting : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageVantorMailSetting(wq::TarselBackground* controller = nullptr);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;
    /** A sender or rule value differs between the two states of the recorder. */
    bool ShowsChangeBetween(const wq::CElementBase& loaded, const wq::CElementBase& now) override;

    /** Shows the recorder's settings (null: keeps the controls) and clears the modified flag. */
    void ShowRecorder(wq::CEleVantor* recorder);
    /** Writes every field into the recorder element. */
    void StoreToRecorder(wq::CEleVantor& recorder);
    /** The sender's settings pass (the Test button's check). */
    bool CheckSender();
    /** Timer 1: the Test button follows the sender address and server. */
    void UpdateTestButton();

protected:
    afx_msg void OnTest();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

private:
    wq::CEleVantor* m_recorder = nullptr;
};

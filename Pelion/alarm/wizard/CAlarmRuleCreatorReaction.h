#pragma once

// Step 3 of the alarm-rule wizard: the actions a rule can start, of the recorder itself and of
// each visible camera (recording, PTZ presets, digital outputs), as check rows like the
// conditions', written into the rule as its actions. At most one of Record, Start Recording and
// Stop Recording can be ticked per camera. Three notifications follow: an alarm pop-up window with
// its duration, a mail and a message dialog; the page keeps its own copies of them, so that an
// edited rule keeps its mail and pop-up whatever is ticked meanwhile. An alarm pop-up and a
// message dialog exclude each other.
// User-interface thread only.

#include "Pelion/alarm/wizard/CRuleGridPage.h"

class CAlarmRuleCreatorCondition;
class CDlgAlarmByMail;
class CDlgAlarmPopupConfig;
class CXTPPropertyGridItemBool;

namespace wq {
class CEleAlarmRuleDialogPopup;
class CEleAlarmRuleMail;
class CEleAlarmRuleVideoPopup;
} // namespace wq

class CAlarmRuleCreatorReaction : public CRuleGridPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kAlarmPopupRow = 510;
    static constexpr UINT kMailRow = 511;
    static constexpr int kDefaultPopupSeconds = 5;
    static constexpr int kMaxPopupSeconds = 300;

    /** `conditions` tells how many ticked conditions rule out indexing as an alarm. */
    CAlarmRuleCreatorReaction(std::shared_ptr<wq::CEleAlarmRule> rule, wq::TarselBackground* controller,
                              const CAlarmRuleCreatorCondition* conditions, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool ValidatePage(bool showMessages) override;
    /** The ticked actions into `rule` (while the page window exists). */
    void SaveToRule(wq::CEleAlarmRule& rule);

    CXTPPropertyGridItemBool* AlarmPopupRow() const { return m_popupRow; }
    CXTPPropertyGridItemBool* MailRow() const { return m_mailRow; }
    CXTPPropertyGridItemBool* DialogPopupRow() const { return m_dialogRow; }
    CXTPPropertyGridItem* DurationRow() const { return m_durationRow; }
    wq::CEleAlarmRuleVideoPopup& VideoPopup() { return *m_videoPopup; }
    wq::CEleAlarmRuleMail& Mail() { return *m_mail; }
    /** The mail or pop-up layout dialog while its "..." button has it open (tests). */
    CDlgAlarmByMail* OpenMailDialog() const { return m_mailDialog; }
    CDlgAlarmPopupConfig* OpenPopupDialog() const { return m_popupDialog; }

protected:
    void OnRowChanged(CXTPPropertyGridItem* row) override;
    bool OnRowButton(CXTPPropertyGridItem* row, UINT buttonId) override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUserRemove(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGroupRemove(WPARAM, LPARAM lParam);

private:
    /** Among the rows of one camera: one recording kind ticked makes the other two read-only. */
    static void ApplyRecordingRule(CXTPPropertyGridItem* camera);
    void AddNotificationRows(CXTPPropertyGridItem* category);
    /** Colours and read-only states of the notification rows after one of them changed. */
    void UpdateNotificationRows();

    const CAlarmRuleCreatorCondition* m_conditions;
    std::shared_ptr<wq::CEleAlarmRuleVideoPopup> m_videoPopup;
    std::shared_ptr<wq::CEleAlarmRuleDialogPopup> m_dialogPopup;
    std::shared_ptr<wq::CEleAlarmRuleMail> m_mail;
    CXTPPropertyGridItem* m_notifications = nullptr;
    CXTPPropertyGridItemBool* m_popupRow = nullptr;
    CXTPPropertyGridItem* m_durationRow = nullptr;
    CXTPPropertyGridItemBool* m_mailRow = nullptr;
    CXTPPropertyGridItemBool* m_dialogRow = nullptr;
    CDlgAlarmByMail* m_mailDialog = nullptr;
    CDlgAlarmPopupConfig* m_popupDialog = nullptr;
    bool m_registered = false;
};

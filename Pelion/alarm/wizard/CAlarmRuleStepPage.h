#pragma once

// A step of the alarm-rule wizard: a wizard page that draws the step banner down its left edge,
// the four steps listed with its own in bold red.
// User-interface thread only.

#include "Pelion/alarm/wizard/CWizBasePage.h"

class CAlarmRuleStepPage : public CWizBasePage {
    DECLARE_MESSAGE_MAP()

public:
    /** `step` 0 to 3: basic, condition, action, summary. */
    CAlarmRuleStepPage(UINT templateId, int step, CWnd* parent);

protected:
    afx_msg void OnPaint();

private:
    int m_step;
};

#pragma once

// One alarm rule of a recorder, read-only, in three categories: the basic fields, the logic and
// conditions, and the actions. It edits and sends nothing. The catalogue shows it for an
// alarm-rule element; the wizard's last step embeds one and fills it with the rule being made.
// A hardware condition is captioned with its sensor's alias from the hardware monitor; one whose
// sensor the recorder no longer has shows a warning in red.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"

#include <memory>

class CWqdPropertyGrid;

namespace wq {
class CEleAlarmRule;
} // namespace wq

class CPageAlarmRuleSummary : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageAlarmRuleSummary(wq::TarselBackground* controller = nullptr);
    ~CPageAlarmRuleSummary() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    /** Only kept: the grid is read-only either way. */
    void EnableControls(BOOL editable) override { m_enabledFlag = editable; }
    BOOL EnabledFlag() const { return m_enabledFlag; }

    /** Replaces the grid's content with the rule (needed only during the call; null: empty). */
    void ShowRule(const wq::CEleAlarmRule* rule);
    CWqdPropertyGrid& Grid() const { return *m_grid; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    /** The grid keeps its place but never runs past the page. */
    void FitGrid();

    std::unique_ptr<CWqdPropertyGrid> m_grid;
    CRect m_gridArea;
    BOOL m_enabledFlag = TRUE;
};

#pragma once

// What the condition and action steps of the alarm-rule wizard share: the rule, a selection grid
// of offered items with a read-only summary beside it, the page's copies of the offered items,
// and the walk of the recorder's camera tree that offers each visible camera's items.
// User-interface thread only.

#include "Pelion/alarm/wizard/CAlarmRuleStepPage.h"
#include "Pelion/alarm/wizard/RuleGrid.h"

#include <functional>
#include <memory>

class CWqdPropertyGrid;

namespace wq {
class CEleAlarmRule;
class CEleChannel;
class CEleWrapper;
class CVantorUnit;
class TarselBackground;
} // namespace wq

class CRuleGridPage : public CAlarmRuleStepPage {
    DECLARE_MESSAGE_MAP()

public:
    using RuleItems = pelion::alarm::wizard::RuleItems;

    CRuleGridPage(UINT templateId, int step, std::shared_ptr<wq::CEleAlarmRule> rule, wq::TarselBackground* controller,
                  CWnd* parent);
    ~CRuleGridPage() override;

    /** The step is complete once something is ticked (the summary holds a row). */
    bool IsPageComplete() override;

    CWqdPropertyGrid& SelectionGrid() { return *m_selection; }
    CWqdPropertyGrid& SummaryGrid() { return *m_summary; }
    const RuleItems& PageItems() const { return m_pageItems; }

protected:
    /** Makes both grids over their frames. */
    void SetupGrids(int selectionFrame, int summaryFrame);
    /** The recorder of the rule. */
    wq::CVantorUnit* Unit() const;
    /** Walks the recorder's camera tree under `category`: a row per visible camera with its
     *  items (`itemsOf`) under it; returns the camera rows. */
    std::vector<CXTPPropertyGridItem*> AddCameraRows(
        CXTPPropertyGridItem* category, const RuleItems& ruleItems,
        const std::function<const RuleItems&(wq::CEleChannel&)>& itemsOf);
    void RebuildSummary();
    /** The grid's notification: value changes and in-place buttons. */
    afx_msg LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
    /** A row's value changed (after the base has stored a parameter's value). */
    virtual void OnRowChanged(CXTPPropertyGridItem* row) {}
    /** An in-place button was pressed; true when handled. */
    virtual bool OnRowButton(CXTPPropertyGridItem* row, UINT buttonId) { return false; }

    std::shared_ptr<wq::CEleAlarmRule> m_rule;
    wq::TarselBackground* m_controller;
    RuleItems m_pageItems;
    std::unique_ptr<CWqdPropertyGrid> m_selection;
    std::unique_ptr<CWqdPropertyGrid> m_summary;

private:
    void WalkCameras(wq::CEleWrapper* node, CXTPPropertyGridItem* parent, const RuleItems& ruleItems,
                     const std::function<const RuleItems&(wq::CEleChannel&)>& itemsOf,
                     std::vector<CXTPPropertyGridItem*>& cameras, int depth);
};

#pragma once

// The alarm search conditions on the alarm side tab: one recorder or all, and the ticked
// conditions (status, priority range, trigger and completed time ranges, rule name). The tab's
// tool bar posts Search and Reset and hands over its Search button, which the form enables only
// while a condition it can search by is ticked and a recorder is listed. A search opens the
// query-waiting dialog with the recorders the signed-in user may search; the answers fill the
// alarm list's Search page.
//
// User-interface thread only.

#include "Pelion/alarm/resources/AlarmResources.h"
#include "Pelion/alarm/search/AlarmSearchCriteria.h"
#include "Pelion/event/dialogs/SearchRecorders.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/afx/Collections.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

namespace wq {
class TarselBackground;
}

class CAlarmAdvanceSearch : public pelion::alarm::AlarmDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** `kernel` null: the process's controller. */
    explicit CAlarmAdvanceSearch(CWnd* parent = nullptr, wq::TarselBackground* kernel = nullptr);

    /** Creates the form as a child of `parent`. */
    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;

    /** Keeps the tab's Search button and enables it when a recorder is listed. */
    void SetSearchButton(CWnd* button);
    /** Refills the recorders the signed-in user may search, keeping the selected position. */
    void RefreshRecorders();
    void Search();
    void Reset();

    /** Shows the query-waiting dialog of a search (modal); tests answer in its place. */
    using QueryRunner = pelion::event::SearchRecorders::QueryRunner;
    void SetQueryRunner(QueryRunner runner) { m_choice.SetQueryRunner(std::move(runner)); }

    /** The recorder addresses parallel to the recorder list (entry 0 is "All"). */
    const CStringArray& Addresses() const { return m_choice.Addresses(); }
    /** The conditions as the controls hold them. */
    pelion::alarm::AlarmSearchConditions ReadConditions();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override {}
    afx_msg void OnClose() {}
    afx_msg LRESULT OnSearchButton(WPARAM, LPARAM);
    afx_msg LRESULT OnResetButton(WPARAM, LPARAM);
    afx_msg void OnStatusCheck();
    afx_msg void OnConditionCheck();
    afx_msg void OnRecorderChanged();

private:
    /** The controls follow the conditions; the Search button too. */
    void ApplyStates(const pelion::alarm::AlarmSearchConditions& conditions);
    void WriteConditions(const pelion::alarm::AlarmSearchConditions& conditions);
    void Enable(int id, bool on);

    pelion::event::SearchRecorders m_choice;
    CComboBox m_recorders;
    CComboBox m_status;
    CComboBox m_priorityFrom;
    CComboBox m_priorityTo;
    CDateTimeCtrl m_triggerStart, m_triggerEnd, m_completedStart, m_completedEnd;
    CWnd* m_searchButton = nullptr;
    /** The end times the last Reset wrote: an end still showing one follows the clock. */
    COleDateTime m_resetTriggerEnd, m_resetCompletedEnd;
};

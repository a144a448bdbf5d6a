#pragma once

// The conditions of an event-log search, a child dialog on the event-log side tab: one recorder
// or all, a time range, and the event categories (system, user, camera). The tab's tool bar
// posts it Search and Reset and hands it its Search button, which the dialog enables only while a
// condition is chosen. A search opens the query-waiting dialog with one request per recorder the
// signed-in user may search; the answers fill the event-log view.
//
// Thread: the user-interface thread.

#include "Pelion/event/dialogs/EventResources.h"
#include "Pelion/event/dialogs/SearchRecorders.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/afx/Collections.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

namespace wq {
class TarselBackground;
}

class CEventLogSearch : public pelion::event::EventDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** Category codes sent to the recorder. */
    static constexpr const char16_t* kSystemEvents = u"19:0";
    static constexpr const char16_t* kCameraEvents = u"20:0";
    static constexpr const char16_t* kUserEvents = u"21:0";

    /** `kernel` null: the process's controller. */
    explicit CEventLogSearch(CWnd* parent = nullptr, wq::TarselBackground* kernel = nullptr);

    /** Creates the dialog as a child of `parent`. */
    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;

    /** Stores the tab's Search button and disables it. */
    void SetSearchButton(CWnd* button);
    /** Refills the recorders the signed-in user may search, keeping the selected position. */
    void RefreshRecorders();
    void Search();
    void Reset();

    /** Shows the query-waiting dialog of a search (modal); tests answer in its place. */
    using QueryRunner = pelion::event::SearchRecorders::QueryRunner;
    void SetQueryRunner(QueryRunner runner) { m_choice.SetQueryRunner(std::move(runner)); }

    /** The recorder addresses parallel to the combo box (entry 0 is "All"). */
    const CStringArray& Addresses() const { return m_choice.Addresses(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override {}
    afx_msg void OnClose() {}
    afx_msg LRESULT OnSearchButton(WPARAM, LPARAM);
    afx_msg LRESULT OnResetButton(WPARAM, LPARAM);
    afx_msg void OnSearchByTime();
    afx_msg void OnSearchByCategory();
    afx_msg void SyncCategoryCheck();
    afx_msg void OnRecorderChanged();

private:
    void UpdateSearchButton();

    pelion::event::SearchRecorders m_choice;
    CComboBox m_recorders;
    CDateTimeCtrl m_from;
    CDateTimeCtrl m_to;
    BOOL m_byTime = FALSE;
    BOOL m_byCategory = FALSE;
    BOOL m_system = FALSE;
    BOOL m_user = FALSE;
    BOOL m_camera = FALSE;
    CWnd* m_searchButton = nullptr;
};

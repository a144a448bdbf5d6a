#pragma once

// The modal dialog shown while one search goes to several recorders at once: it sends one request
// per connected recorder through the kernel controller, shows a row per recorder (waiting,
// disconnected, unknown, or the records it answered with), adds up the records received and
// says when nothing was found or the result exceeds 10000 records. The result lists subscribe
// to the same kernel messages and fill themselves while the dialog waits.
//
// Closing the dialog before every recorder has answered abandons the open requests: their late
// answers reach no list (SearchRequests). An answer of the other search kind than the one shown
// is ignored.
//
// Thread: the user-interface thread; the kernel's answers arrive as sent messages during the
// modal loop, their payload valid only during the call.

#include "Pelion/event/dialogs/EventResources.h"
#include "platform/afx/Collections.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/toolkit/controls/CXTResizeDialog.h"

#include <array>
#include <vector>

namespace wq {
class TarselBackground;
}

/** One recorder of the search. */
struct QueryTarget {
    CString address;
    GUID transaction{}; //< null until a request was sent
    bool responded = false;
};

class CDlgQueryWaiting : public pelion::event::EventDialog<CXTResizeDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** Records one search answer brings at most, and the total above which the operator is
     *  asked to narrow the search down. */
    static constexpr int kMaxRecords = 10000;

    /** `kernel` null: the process's controller. */
    explicit CDlgQueryWaiting(CWnd* parent = nullptr, wq::TarselBackground* kernel = nullptr);
    ~CDlgQueryWaiting() override;

    /** An event search: one target per address, in order; the texts go unchanged into each
     *  request (an empty text leaves its condition out). Called before the dialog is shown. */
    void SetEventQuery(const CStringArray& addresses, const CString& sourceTypes, const CString& beginTime,
                       const CString& endTime, const CString& userId, const CString& channelId);
    /** An alarm search: the ten criteria in the order QueryVantorAlarmSearchAlarms takes them. */
    void SetAlarmQuery(const CStringArray& addresses, const std::array<CString, 10>& criteria);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg LRESULT OnEventSearchResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAlarmSearchResult(WPARAM wParam, LPARAM lParam);

    const std::vector<QueryTarget>& EventTargets() const { return m_eventTargets; }
    const std::vector<QueryTarget>& AlarmTargets() const { return m_alarmTargets; }
    /** Source types, begin, end, user id, channel id of the event search. */
    const std::array<CString, 5>& EventCriteria() const { return m_eventCriteria; }
    int Total() const { return m_total; }
    CListCtrl& List() { return m_list; }

private:
    wq::TarselBackground& Kernel();
    void SendRequests(std::vector<QueryTarget>& targets, bool events);
    void Answered(std::vector<QueryTarget>& targets, const GUID& request, int received, int reported);
    /** Removes the subscriptions and abandons the requests still unanswered. */
    void Finish();

    wq::TarselBackground* m_kernel;
    CListCtrl m_list;
    std::vector<QueryTarget> m_eventTargets;
    std::array<CString, 5> m_eventCriteria; //< source types, begin, end, user id, channel id
    std::vector<QueryTarget> m_alarmTargets;
    std::array<CString, 10> m_alarmCriteria;
    int m_total = 0;
    bool m_finished = false;
};

/*
 * Runs one search against a list of recorder addresses and shows its progress, one list row per
 * address. A SetEventQuery or SetAlarmQuery call stores targets and criteria before the dialog
 * opens; OnInitDialog then subscribes to both answer messages and sends the requests. Each answer
 * passes through its message handler to Answered, which finds the target by request GUID, writes
 * the row and adds to the total. Finish is the common end of every way out. Row number and target
 * index are the same throughout, so neither the list nor the vector may be reordered.
 */
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/search/SearchRequests.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::event::res;
using pelion::event::SearchRequests;
using wq::wm_BK_MSG_ALARM_QUERY_ALARMS;
using wq::wm_BK_MSG_ALARM_QUERY_EVENTS;

BEGIN_MESSAGE_MAP(CDlgQueryWaiting, CXTResizeDialog)
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_EVENTS, &CDlgQueryWaiting::OnEventSearchResult)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_ALARMS, &CDlgQueryWaiting::OnAlarmSearchResult)
END_MESSAGE_MAP()

namespace {

// Keeps the order of the addresses and drops none, not even duplicates, because the index of a
// target later serves as its list row.
std::vector<QueryTarget> TargetsOf(const CStringArray& addresses)
{
    std::vector<QueryTarget> targets;
    for (int i = 0; i < addresses.GetSize(); ++i)
        targets.push_back(QueryTarget{addresses.GetAt(i), GUID{}, false});
    return targets;
}

} // namespace

CDlgQueryWaiting::CDlgQueryWaiting(CWnd* parent, wq::TarselBackground* kernel)
    : EventDialog(IDD_QUERY_WAITING, parent), m_kernel(kernel)
{
}

// Covers a dialog that goes away without OnOK or OnCancel. After either of them this call returns
// at once, because m_finished is already set.
CDlgQueryWaiting::~CDlgQueryWaiting() { Finish(); }

// Looks the controller up on first use when the constructor was given null. Finish reads m_kernel
// directly instead, so ending a dialog that never needed the controller does not fetch one.
wq::TarselBackground& CDlgQueryWaiting::Kernel()
{
    if (m_kernel == nullptr)
        m_kernel = wq::TarselBackground::GetInstance();
    return *m_kernel;
}

// Empties the alarm targets because OnInitDialog chooses the search by which vector has entries.
// With both filled, two searches would share the same list rows and the same total.
void CDlgQueryWaiting::SetEventQuery(const CStringArray& addresses, const CString& sourceTypes,
                                     const CString& beginTime, const CString& endTime, const CString& userId,
                                     const CString& channelId)
{
    m_alarmTargets.clear();
    m_eventTargets = TargetsOf(addresses);
    m_eventCriteria = {sourceTypes, beginTime, endTime, userId, channelId};
}

void CDlgQueryWaiting::SetAlarmQuery(const CStringArray& addresses, const std::array<CString, 10>& criteria)
{
    m_eventTargets.clear();
    m_alarmTargets = TargetsOf(addresses);
    m_alarmCriteria = criteria;
}

BOOL CDlgQueryWaiting::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    SetDlgItemText(IDC_QUERY_STATUS, u"");
    // Subscribing needs the window handle, so it happens here and not in the constructor, and it
    // comes before SendRequests so that no answer can precede the subscription.
    Kernel().RegMessage(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
    Kernel().RegMessage(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_ALARMS);
    // Must be reset before the first request goes out, since Answered ignores everything while the
    // flag is set.
    m_finished = false;

    // The list has to be attached and given its two columns before SendRequests, which writes the
    // name to column 0 and the state to column 1.
    m_list.SubclassDlgItem(IDC_QUERY_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, pelion::Trans(u"@#Orvalis@@1-37-090219"), LVCFMT_LEFT, 125);
    m_list.InsertColumn(1, pelion::Trans(u"@#Query Status@@1-37-090219"), LVCFMT_LEFT, 225);

    SetResize(IDC_QUERY_LIST, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    SetResize(IDC_QUERY_STATUS, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    SetResize(IDOK, SZ_BOTTOM_LEFT, SZ_BOTTOM_RIGHT);

    // The clear comes before the sending, when no answer to this search can exist yet. With an
    // empty address list neither branch runs and the dialog opens with an empty list.
    if (!m_eventTargets.empty()) {
        Kernel().ClearSearchEventList();
        SendRequests(m_eventTargets, true);
    }
    if (!m_alarmTargets.empty()) {
        Kernel().ClearSearchAlarmList();
        SendRequests(m_alarmTargets, false);
    }
    return TRUE;
}

// Inserts exactly one row on every path, also for unknown and disconnected recorders, so that row
// i stays target i for Answered. A recorder that cannot be asked is skipped with `continue` and
// does not hold up the others.
void CDlgQueryWaiting::SendRequests(std::vector<QueryTarget>& targets, bool events)
{
    SearchRequests& requests = events ? SearchRequests::Events() : SearchRequests::Alarms();
    requests.Begin();
    m_total = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        QueryTarget& target = targets[i];
        const int row = static_cast<int>(i);
        target.responded = false;
        wq::CVantorUnit* unit = Kernel().GetVantorUnit(target.address);
        if (unit == nullptr) {
            m_list.InsertItem(row, u"");
            m_list.SetItemText(row, 1, pelion::Trans(u"@#Unknown Orvalis@@1-37-090219"));
            continue;
        }
        m_list.InsertItem(row, CDisplayNameHelper::GetInstance().GetDisplayName(wq::TarselBackground::RecorderOf(*unit)));
        if (!unit->IsVantorConnected()) {
            m_list.SetItemText(row, 1, pelion::Trans(u"@#Disconnected@@1-37-090219"));
            continue;
        }
        m_list.SetItemText(row, 1, pelion::Trans(u"@#Waiting@@1-37-090219"));
        const std::array<CString, 10>& a = m_alarmCriteria;
        if (events)
            Kernel().QueryVantorAlarmSearchEvents(unit, m_eventCriteria[0], kMaxRecords, m_eventCriteria[1],
                                                  m_eventCriteria[2], m_eventCriteria[3], m_eventCriteria[4],
                                                  target.transaction);
        else
            Kernel().QueryVantorAlarmSearchAlarms(unit, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                                  target.transaction);
        // The query call fills in the transaction, so it can only be registered afterwards.
        requests.Add(target.transaction);
    }
}

// Passes on two counts: the records contained in this answer and the total the recorder reports.
// Their difference tells Answered whether the list was cut short.
LRESULT CDlgQueryWaiting::OnEventSearchResult(WPARAM, LPARAM lParam)
{
    // An answer of the other kind than the search shown (a late answer to an earlier search)
    // is not this dialog's.
    const auto* result = wq::NoticeObject<wq::CSearchEventLogObjContainer>(lParam);
    if (result != nullptr && !m_eventTargets.empty())
        Answered(m_eventTargets, result->request, result->results.GetCount(), result->total);
    return 0;
}

LRESULT CDlgQueryWaiting::OnAlarmSearchResult(WPARAM, LPARAM lParam)
{
    const auto* result = wq::NoticeObject<wq::CSearchAlarmObjContainer>(lParam);
    if (result != nullptr && !m_alarmTargets.empty())
        Answered(m_alarmTargets, result->request, result->results.GetCount(), result->total);
    return 0;
}

void CDlgQueryWaiting::Answered(std::vector<QueryTarget>& targets, const GUID& request, int received, int reported)
{
    // After Finish the window may be on its way out, so a late answer must change neither the list
    // nor the total.
    if (m_finished)
        return;
    for (size_t i = 0; i < targets.size(); ++i) {
        QueryTarget& target = targets[i];
        // A target that was sent nothing has the null GUID and answers nothing; a second answer
        // to one request counts once.
        if (target.responded || target.transaction == GUID{} || !(target.transaction == request))
            continue;
        target.responded = true;
        CString text;
        // Equal counts mean the answer is complete. With 10000 received and 12500 reported, the
        // row reads "(12500 records found, latest 10000 records listed)", hence the swapped
        // argument order.
        if (received == reported)
            text.Format(pelion::Trans(u"@#%d records Responded@@1-query waiting dialog-100622"), received);
        else
            text.Format(pelion::Trans(u"@#(%d records found, latest %d records listed) Please narrow down the "
                                      u"search@@1-query waiting dialog-100622"),
                        reported, received);
        m_list.SetItemText(static_cast<int>(i), 1, text);
        m_total += received;
    }
    for (const QueryTarget& target : targets)
        if (!target.responded)
            return;
    // The limit applies to the sum over the recorders: 6000 and 5000 records give 11000 and the
    // warning, although neither answer alone exceeds it. A total from 1 to exactly 10000 leaves
    // the status empty.
    CString status;
    if (m_total == 0)
        status = pelion::Trans(u"@#Can not find matched event@@1-37-090219");
    else if (m_total > kMaxRecords)
        status.Format(pelion::Trans(u"@#Search results(%d) exceeds the limitation(%d)@@1-query waiting dialog-100602"),
                      m_total, kMaxRecords);
    SetDlgItemText(IDC_QUERY_STATUS, status);
}

// Can be called repeatedly; only the first call after OnInitDialog has an effect. The flag is set
// before the clean-up, so an answer arriving during it is already ignored.
void CDlgQueryWaiting::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The subscriptions are keyed by window handle, so they can be removed only while the window
    // exists.
    if (m_kernel != nullptr && GetSafeHwnd() != nullptr) {
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_ALARMS);
    }
    // Targets that have responded are passed over, so closing after all answers are in abandons
    // nothing.
    for (const QueryTarget& target : m_eventTargets)
        if (!target.responded)
            SearchRequests::Events().Abandon(target.transaction);
    for (const QueryTarget& target : m_alarmTargets)
        if (!target.responded)
            SearchRequests::Alarms().Abandon(target.transaction);
}

// Finish runs before EndDialog, while the handle it needs for removing the subscriptions is still
// valid.
void CDlgQueryWaiting::OnOK()
{
    Finish();
    EndDialog(IDOK);
}

void CDlgQueryWaiting::OnCancel()
{
    Finish();
    EndDialog(IDCANCEL);
}

// The template has no Cancel button, so closing by the title bar is routed here to end with
// IDCANCEL.
void CDlgQueryWaiting::OnClose() { OnCancel(); }

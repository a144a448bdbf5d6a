#include "Pelion/alarm/list/AlarmListPage.h"

#include "Pelion/alarm/records/AlarmRows.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pelion::alarm {

namespace {

struct ColumnRow {
    int item;
    const WCHAR* title; //< a translation key, or a text used as it stands
    int width;
    bool visible;
};

/** A column of the Active and Search pages: one title, a width and visibility per page. */
struct AlarmColumnRow {
    int item;
    const WCHAR* title;
    int activeWidth;
    bool activeVisible;
    int searchWidth;
    bool searchVisible;
};

// The columns in display order; hidden ones keep the identifiers other parts read.
const AlarmColumnRow kAlarmColumns[] = {
    {CAlarmRecord::Index, u"@#idx@@1-4-090219", 100, false, 100, false},
    {CAlarmRecord::AlarmId, u"id", 300, false, 300, false},
    {CAlarmRecord::VolumeId, u"vol", 50, false, 50, false},
    {CAlarmRecord::KernelState, u"State", 50, false, 50, false},
    {CAlarmRecord::StateText, u"@#State@@1-4-090219", 50, true, 50, true},
    {CAlarmRecord::TriggerTime, u"@#Trigger Time@@1-4-090219", 100, true, 100, true},
    {CAlarmRecord::Priority, u"@#Priority@@1-4-090219", 30, true, 30, true},
    {CAlarmRecord::Name, u"@#Name@@1-4-090219", 250, true, 200, true},
    {CAlarmRecord::Reporter, u"@#Reporter@@1-4-090219", 90, false, 100, false},
    {CAlarmRecord::CompletedTime, u"@#Completed Time@@1-4-090219", 90, false, 90, true},
    {CAlarmRecord::Operator, u"@#Operator@@1-4-090219", 90, false, 70, true},
    {CAlarmRecord::IndexOne, u"", 70, false, 70, false},
    {CAlarmRecord::RecorderName, u"@#Orvalis@@1-4-090219", 80, true, 70, true},
    {CAlarmRecord::ChannelText, u"", 70, false, 70, false},
    {CAlarmRecord::Disabled, u"", 70, false, 70, false},
};
const ColumnRow kObjectColumns[] = {
    {CAlarmRecord::Index, u"@#idx@@1-4-090514", 100, false},
    {CAlarmRecord::AlarmId, u"id", 300, false},
    {CAlarmRecord::TriggerTime, u"@#Start Time@@1-4-090514", 100, true},
    {CAlarmRecord::CompletedTime, u"@#End Time@@1-4-090219", 90, true},
    {CAlarmRecord::Name, u"@#Channel Name@@1-4-090514", 200, true},
    {CAlarmRecord::RecorderName, u"@#Orvalis@@1-4-090514", 70, true},
    {CAlarmRecord::ChannelText, u"", 70, false},
};

std::vector<ColumnRow> ColumnsOf(AlarmPage page)
{
    if (page == AlarmPage::ObjectSearch)
        return std::vector<ColumnRow>(std::begin(kObjectColumns), std::end(kObjectColumns));
    const bool active = page == AlarmPage::Active;
    std::vector<ColumnRow> rows;
    for (const AlarmColumnRow& c : kAlarmColumns)
        rows.push_back({c.item, c.title, active ? c.activeWidth : c.searchWidth,
                        active ? c.activeVisible : c.searchVisible});
    return rows;
}

bool IsKey(const WCHAR* title) { return title[0] == u'@' && title[1] == u'#'; }

bool StateIs(const CString& state, std::initializer_list<const WCHAR*> states)
{
    for (const WCHAR* s : states)
        if (state.CompareNoCase(s) == 0)
            return true;
    return false;
}

} // namespace

AlarmListPage::AlarmListPage(AlarmPage page, CXTPReportControl& report)
    : m_page(page), m_report(report), m_limit(DefaultLimit(page))
{
}

int AlarmListPage::DefaultLimit(AlarmPage page)
{
    switch (page) {
    case AlarmPage::Search: return 30000;
    case AlarmPage::ObjectSearch: return 512;
    case AlarmPage::Active: break;
    }
    return 1000;
}

int AlarmListPage::Count() const { return m_report.GetRecords()->GetCount(); }

void AlarmListPage::SetupColumns()
{
    for (const ColumnRow& row : ColumnsOf(m_page)) {
        const CString title = IsKey(row.title) ? pelion::Trans(row.title) : CString(row.title);
        auto* column = new CXTPReportColumn(row.item, title, row.width, /*autoSize*/ TRUE, XTP_REPORT_NOICON,
                                            /*sortable*/ TRUE, row.visible ? TRUE : FALSE);
        column->SetAllowDrag(FALSE);
        m_report.AddColumn(column);
    }
    m_report.GetColumns()->SetSortColumn(m_report.GetColumns()->Find(CAlarmRecord::TriggerTime), FALSE);
}

bool AlarmListPage::AddAlarm(const wq::CAlarmObj& alarm)
{
    // In its place among the others, which keep theirs: no new sort of the page per alarm.
    CAlarmRecord* record = BuildAlarmRecord(alarm, Count());
    m_report.AddRecordInOrder(record);
    m_ids.Add(*record);
    m_bytes += record->Bytes();
    KeepWithinBytes();
    if (Count() != 1)
        return false;
    m_report.SetFocusedRow(m_report.GetRows()->GetAt(0));
    return true;
}

void AlarmListPage::RebuildActive(const std::vector<const wq::CAlarmObjContainer*>& units)
{
    // How many rows come is known only now: memory for those beyond what the present ones free
    // is made ready on a worker while they are built.
    std::size_t rows = 0;
    m_rebuild.clear();
    for (const wq::CAlarmObjContainer* unit : units) {
        rows += unit != nullptr ? static_cast<std::size_t>(unit->GetCount()) : 0;
        m_rebuild.push_back(unit != nullptr ? UnitCursor{unit->NextNumber(), unit->GetCount() - 1, false}
                                            : UnitCursor{0, 0, true});
    }
    rows = std::min(rows, m_maxBytes / CAlarmRecord::kBytes + 1);
    CXTPReportControl::PrepareForRecords(static_cast<int>(rows) - Count(), CAlarmRecord::kBytes);
    m_report.ResetContent(FALSE);
    m_bytes = 0;
    m_report.Populate();
    if (rows == 0)
        m_rebuild.clear();
}

bool AlarmListPage::BuildSlice(const std::vector<const wq::CAlarmObjContainer*>& units, std::chrono::milliseconds budget)
{
    if (m_rebuild.empty())
        return false;
    if (units.size() != m_rebuild.size()) {
        RebuildActive(units); // a unit came or went: its place in the turns is no longer known
        return !m_rebuild.empty();
    }
    // Rows are built a few alarms of each unit in turn, newest first, until the slice's time is
    // up; the page then shows what it has, sorted, so that an update finds its row.
    constexpr int kTurn = 32;
    const auto end = std::chrono::steady_clock::now() + budget;
    bool more = true;
    do { // one turn at least, whatever the budget
        more = false;
        for (size_t u = 0; u < units.size(); ++u) {
            UnitCursor& cursor = m_rebuild[u];
            if (cursor.done || units[u] == nullptr)
                continue;
            if (m_bytes >= m_maxBytes) {
                cursor.done = true; // the page is full: the older alarms are not listed
                continue;
            }
            int built = 0;
            const uint64_t last = units[u]->ForEachBefore(cursor.before, [&](const wq::CAlarmObj& alarm) {
                Add(BuildAlarmRecord(alarm, std::max(cursor.index--, 0)));
                return ++built < kTurn && m_bytes < m_maxBytes;
            });
            if (built == 0) {
                cursor.done = true;
                continue;
            }
            cursor.before = last;
            more = true;
        }
    } while (more && std::chrono::steady_clock::now() < end);
    m_report.Populate();
    const bool remaining = std::any_of(m_rebuild.begin(), m_rebuild.end(), [](const UnitCursor& c) { return !c.done; });
    if (!remaining)
        m_rebuild.clear();
    return remaining;
}

void AlarmListPage::Add(CAlarmRecord* record)
{
    m_report.AddRecord(record);
    m_ids.Add(*record);
    m_bytes += record->Bytes();
}

void AlarmListPage::KeepWithinBytes()
{
    if (m_page != AlarmPage::Active || m_bytes <= m_maxBytes)
        return;
    // By trigger time (an invalid one, no time, first), the record's place breaking ties.
    std::vector<std::pair<double, CAlarmRecord*>> oldest;
    CXTPReportRecords* records = m_report.GetRecords();
    oldest.reserve(static_cast<size_t>(records->GetCount()));
    for (int i = 0; i < records->GetCount(); ++i)
        if (auto* record = dynamic_cast<CAlarmRecord*>(records->GetAt(i))) {
            const COleDateTime trigger = record->GetTriggerTime();
            const double key = trigger.GetStatus() == COleDateTime::valid ? static_cast<double>(trigger) : -1e300;
            oldest.emplace_back(key, record);
        }
    std::stable_sort(oldest.begin(), oldest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A tenth of the bytes at a time: one pass over the page for many alarms, not one each.
    const std::size_t target = m_maxBytes - m_maxBytes / 10;
    std::vector<CXTPReportRecord*> doomed;
    for (const auto& [key, record] : oldest) {
        if (m_bytes <= target || doomed.size() + 1 >= oldest.size())
            break;
        m_bytes -= record->Bytes();
        doomed.push_back(record);
    }
    m_report.RemoveRecords(doomed);
}

bool AlarmListPage::SortsOnUpdatedItems() const
{
    const CXTPReportColumnOrder* order = m_report.GetColumns()->GetSortOrder();
    for (int i = 0; i < order->GetCount(); ++i)
        switch (order->GetAt(i)->GetItemIndex()) {
        case CAlarmRecord::KernelState:
        case CAlarmRecord::StateText:
        case CAlarmRecord::CompletedTime:
        case CAlarmRecord::Operator:
        case CAlarmRecord::Disabled:
            return true;
        default:
            break;
        }
    return false;
}

AlarmListPage::Update AlarmListPage::UpdateAlarm(const wq::CAlarmObj& alarm,
                                                 const std::function<void(CAlarmRecord&)>& beforeRemove)
{
    CAlarmRecord* record = m_ids.FirstShown(alarm.alarm_id);
    if (record == nullptr)
        return Update::NoRow;
    m_bytes -= record->Bytes();
    record->SetKernelState(alarm.state);
    record->SetStateText(alarm.display_state);
    record->SetOperator(alarm.acker);
    const bool active = m_page == AlarmPage::Active;
    if (active && StateIs(alarm.state, {u"HIDDEN", u"REMOVED", u"INCOMPLETED"})) {
        record->MarkDisabled();
    } else if (active && StateIs(alarm.state, {u"INACTIVE"})) {
        if (beforeRemove)
            beforeRemove(*record);
        // The row leaves at once and the others keep their order: nothing to sort again.
        m_report.RemoveRecordEx(record);
        return Update::Removed;
    } else {
        record->SetCompletedTime(RecorderTimeToLocal(alarm.ack_time));
    }
    m_bytes += record->Bytes();
    if (SortsOnUpdatedItems())
        m_report.Populate();
    else
        m_report.RedrawControl();
    return Update::Changed;
}

AlarmListPage::Added AlarmListPage::AddSearchResults(const wq::CSearchAlarmObjContainer& result)
{
    Added added;
    for (int i = 0; i < result.results.GetCount(); ++i) {
        if (Count() > m_limit) {
            added.overLimit = true;
            break;
        }
        Add(BuildAlarmRecord(result.results.Get(i), i));
        ++added.rows;
    }
    m_report.Populate();
    return added;
}

void AlarmListPage::PrepareForSearch() const
{
    CXTPReportControl::PrepareForRecords(m_limit + 1 - Count(), CAlarmRecord::kBytes);
}

AlarmListPage::HitAdded AlarmListPage::AddObjectHit(const ObjectHit& hit)
{
    HitAdded result;
    if (Count() >= m_limit) {
        result.warn = std::exchange(m_warn, false);
        return result;
    }
    m_warn = true;
    ++m_hits;
    // Times of a day or less are "no time" of the search: the epoch, which shows as empty.
    const auto local = [](int64_t seconds) { return COleDateTime(CTime(seconds <= 86400 ? 0 : seconds)); };
    CString number;
    number.Format(u"%d", m_hits);
    Add(new CAlarmRecord(m_hits, number, u"", u"", u"", local(hit.startSeconds), u"", hit.channelName,
                                        u"", local(hit.endSeconds), u"", u"", hit.address, hit.recorderName,
                                        hit.channel, u"false", u"Y"));
    m_report.Populate();
    result.added = true;
    if (Count() == 1) {
        m_report.SetFocusedRow(m_report.GetRows()->GetAt(0));
        result.only = true;
    }
    return result;
}

int AlarmListPage::RemoveVolume(const CString& address, const CString& volumeId)
{
    std::vector<CXTPReportRecord*> doomed;
    CXTPReportRecords* records = m_report.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
        if (auto* record = dynamic_cast<CAlarmRecord*>(records->GetAt(i));
            record != nullptr && record->IsOnVolume(address, volumeId)) {
            m_bytes -= std::min(m_bytes, record->Bytes());
            doomed.push_back(record);
        }
    // Their rows leave at once and the others keep their order: nothing to sort again.
    return m_report.RemoveRecords(doomed);
}

CString AlarmListPage::TotalText() const
{
    CString text;
    text.Format(u"%s:%d", pelion::Trans(u"@#Total@@1-4-090219").GetString(), Count());
    return text;
}

CString AlarmListPage::LimitMessage() const
{
    CString text;
    text.Format(u"%s (%d)", pelion::Trans(u"@#Total result exceeds the limitation@@2-4-090909").GetString(), m_limit);
    return text;
}

} // namespace pelion::alarm

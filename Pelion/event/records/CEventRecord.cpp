/*
 * Builds the report record for one log entry and reads its texts back. The constructor creates the
 * items in column order and keeps typed pointers to those the getters need, so the getters read
 * the items themselves and not a second copy.
 */
#include "Pelion/event/records/CEventRecord.h"

CEventRecordItemCheck::CEventRecordItemCheck(BOOL checked)
{
    HasCheckbox(TRUE);
    SetChecked(checked);
}

int CEventRecordItemCheck::Compare(CXTPReportColumn*, CXTPReportRecordItem* item)
{
    // A null item counts as unchecked: a checked box against null gives 1 - 0 = 1.
    const int other = item != nullptr && item->IsChecked() ? 1 : 0;
    return (IsChecked() ? 1 : 0) - other;
}

CEventRecordItemDate::CEventRecordItemDate(const COleDateTime& value) : CXTPReportRecordItemDateTime(value) {}

CString CEventRecordItemDate::GetCaption(CXTPReportColumn*)
{
    // The status is tested first, as the year of an invalid date means nothing.
    if (m_value.GetStatus() != COleDateTime::valid || m_value.GetYear() == 1970)
        return CString();
    return m_value.Format(u"%Y-%m-%d %H:%M:%S");
}

// Entries of one day share this text, so 08:15:02 and 23:10:00 on 2026-03-01 fall into one group.
CString CEventRecordItemDate::GetGroupCaption(CXTPReportColumn*) { return m_value.Format(u"%Y-%m-%d"); }

CEventRecord::CEventRecord() : CEventRecord(0, u"", u"", u"", COleDateTime::GetCurrentTime(), u"", u"") {}

CEventRecord::CEventRecord(int number, const CString& address, const CString& category, const CString& eventType,
                           const COleDateTime& logTime, const CString& detail, const CString& recorderName)
{
    // The order of these calls sets each item's index and must match the Item enum. The record
    // owns the items; the members only point at them.
    AddItem(new CXTPReportRecordItemNumber(number));
    AddItem(new CEventRecordItemCheck(FALSE));
    AddItem(new CXTPReportRecordItemText(address));
    m_logTime = static_cast<CEventRecordItemDate*>(AddItem(new CEventRecordItemDate(logTime)));
    m_category = static_cast<CXTPReportRecordItemText*>(AddItem(new CXTPReportRecordItemText(category)));
    m_eventType = static_cast<CXTPReportRecordItemText*>(AddItem(new CXTPReportRecordItemText(eventType)));
    m_detail = static_cast<CXTPReportRecordItemText*>(AddItem(new CXTPReportRecordItemText(detail)));
    m_recorderName = static_cast<CXTPReportRecordItemText*>(AddItem(new CXTPReportRecordItemText(recorderName)));
}

CString CEventRecord::GetCategory() const { return m_category->GetValue(); }
CString CEventRecord::GetEventType() const { return m_eventType->GetValue(); }
CString CEventRecord::GetDetail() const { return m_detail->GetValue(); }
CString CEventRecord::GetRecorderName() const { return m_recorderName->GetValue(); }
// GetCaption ignores its column, so null will do, and the 1970 rule applies here too.
CString CEventRecord::GetLogTimeText() const { return m_logTime->GetCaption(nullptr); }

#pragma once

// One entry of the event log as the event-log view lists it: a report record whose items are, in
// this order (a column refers to the index), 0 the running number, 1 a check box, 2 the
// recorder's address (no column shows it), 3 the log time, 4 the category name, 5 the event
// type's text, 6 the detail text, 7 the recorder's name. The check-box and date items sort and
// show themselves as the event list needs.
//
// Thread: the user-interface thread.

#include "platform/toolkit/report/CXTPReportRecord.h"

/** A check box that sorts unchecked before checked. */
class CEventRecordItemCheck : public CXTPReportRecordItem {
public:
    explicit CEventRecordItemCheck(BOOL checked = FALSE);
    /** This item's checked state minus the other's (checked counts 1). */
    int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
};

/** The log time: no text for a value that is not valid or lies in 1970 (no time). */
class CEventRecordItemDate : public CXTPReportRecordItemDateTime {
public:
    explicit CEventRecordItemDate(const COleDateTime& value = COleDateTime::GetCurrentTime());
    /** "%Y-%m-%d %H:%M:%S"; empty when not valid or in the year 1970. */
    CString GetCaption(CXTPReportColumn* column) override;
    /** "%Y-%m-%d", without the exceptions of the caption. */
    CString GetGroupCaption(CXTPReportColumn* column) override;
};

class CEventRecord : public CXTPReportRecord {
public:
    /** Empty texts, the current time and an unchecked box. */
    CEventRecord();
    CEventRecord(int number, const CString& address, const CString& category, const CString& eventType,
                 const COleDateTime& logTime, const CString& detail, const CString& recorderName);

    CString GetCategory() const;
    CString GetEventType() const;
    CString GetDetail() const;
    CString GetRecorderName() const;
    CString GetLogTimeText() const;

    enum Item { kNumber, kCheck, kAddress, kLogTime, kCategory, kEventType, kDetail, kRecorderName };

private:
    CXTPReportRecordItemText* m_category = nullptr;
    CXTPReportRecordItemText* m_eventType = nullptr;
    CXTPReportRecordItemText* m_detail = nullptr;
    CXTPReportRecordItemText* m_recorderName = nullptr;
    CEventRecordItemDate* m_logTime = nullptr;
};

#pragma once

// One row of the alarm lists: an alarm from a recorder, an alarm found by a search, or a hit of a
// video-object search. The record is the list's storage: acknowledgement, the alarm pattern, the
// detail dialog, dragging and the CSV export read an alarm's identifiers back from its items, so
// the item layout below is fixed (the list's columns name items by these indices).
//
// User-interface thread only, like the report control that owns the records.

#include "platform/toolkit/report/CXTPReportRecord.h"

#include <cstddef>
#include <string_view>

class CXTPReportRow;
namespace pelion::alarm {
class AlarmIdIndex;
}

/** A check-box item, created with the state given. */
class CAlarmRecordItemCheck : public CXTPReportRecordItem {
public:
    explicit CAlarmRecordItemCheck(BOOL checked = FALSE);
};

/** A date-time item shown as "%Y-%m-%d %H:%M:%S"; empty when the value is not valid or lies
 *  before 1972. Compares by value, so a date column sorts chronologically. */
class CAlarmRecordItemDate : public CXTPReportRecordItemDateTime {
public:
    explicit CAlarmRecordItemDate(const COleDateTime& value = COleDateTime());
    CString GetCaption(CXTPReportColumn* column) override;
};

class CAlarmRecord : public CXTPReportRecord {
public:
    /** The alarm record of a report row; null for no row or a row of another kind. */
    static CAlarmRecord* OfRow(CXTPReportRow* row);

    /** Item indices: the layout every alarm window relies on. */
    enum Item : int {
        Index = 0,
        AckCheck = 1,
        AlarmId = 2,
        VolumeId = 3,
        KernelState = 4,
        StateText = 5,
        TriggerTime = 6,
        Priority = 7,
        Name = 8,
        Reporter = 9,
        CompletedTime = 10,
        Operator = 11,
        IndexOne = 12,
        RecorderAddress = 13,
        RecorderName = 14,
        ChannelText = 15,
        Disabled = 16,
        VideoSearchHit = 17,
        ItemCount = 18,
    };

    /** Eighteen items with empty texts, the current time in both dates, an unchecked box. */
    CAlarmRecord();
    /** All values in item order; the check item is made unchecked and loses its box when
     *  `operatorName` is not empty. */
    CAlarmRecord(int index, const WCHAR* alarmId, const WCHAR* volumeId, const WCHAR* kernelState,
                 const WCHAR* stateText, const COleDateTime& triggerTime, const WCHAR* priority, const WCHAR* name,
                 const WCHAR* reporter, const COleDateTime& completedTime, const WCHAR* operatorName,
                 const WCHAR* indexOne, const WCHAR* recorderAddress, const WCHAR* recorderName,
                 const WCHAR* channelText, const WCHAR* disabled, const WCHAR* videoSearchHit);
    /** Leaves the alarm-id index it is in. */
    ~CAlarmRecord() override;

    CString GetAlarmId() const { return CString(Text(AlarmId)); }
    CString GetVolumeId() const { return CString(Text(VolumeId)); }
    CString GetKernelState() const { return CString(Text(KernelState)); }
    CString GetStateText() const { return CString(Text(StateText)); }
    CString GetPriority() const { return CString(Text(Priority)); }
    CString GetName() const { return CString(Text(Name)); }
    CString GetOperator() const { return CString(Text(Operator)); }
    CString GetIndexOne() const { return CString(Text(IndexOne)); }
    CString GetRecorderAddress() const { return CString(Text(RecorderAddress)); }
    CString GetRecorderName() const { return CString(Text(RecorderName)); }
    CString GetChannelText() const { return CString(Text(ChannelText)); }
    COleDateTime GetTriggerTime() const;
    COleDateTime GetCompletedTime() const;
    CString GetTriggerTimeCaption() const;
    CString GetCompletedTimeCaption() const;
    int GetIndex() const;

    void SetKernelState(const WCHAR* state) { SetText(KernelState, state); }
    void SetStateText(const WCHAR* text) { SetText(StateText, text); }
    void SetCompletedTime(const COleDateTime& time);
    /** Writes the operator; a name that is not empty also unchecks the check item and removes
     *  its box (an empty one leaves the box as it was). */
    void SetOperator(const WCHAR* name);
    /** Greys every item, marks the record disabled and takes its check box away. A disabled
     *  record stays listed but is never shown in the pattern, dragged or acknowledged. */
    void MarkDisabled();

    /** Read in place, without copies: a list of 100,000 rows is searched by these. */
    bool HasAlarmId(const CString& alarmId) const { return Text(AlarmId) == std::u16string_view(alarmId.str()); }
    /** The volume id exactly, the recorder address without regard to case. */
    bool IsOnVolume(const CString& address, const CString& volumeId) const
    {
        return Text(VolumeId) == std::u16string_view(volumeId.str()) && address.CompareNoCase(TextZ(RecorderAddress)) == 0;
    }

    bool IsDisabled() const;
    bool IsVideoSearchHit() const;
    bool IsChecked() const;

    /** About what a record takes with its items (the alarm list bench prints it): what a list
     *  makes ready for the rows it expects. */
    static constexpr std::size_t kBytes = 1800;
    /** What this record takes: kBytes with texts of a usual length, more with longer ones. */
    std::size_t Bytes() const;

    /** The grey of a disabled record's texts. */
    static constexpr COLORREF kDisabledColour = RGB(172, 172, 172);

private:
    friend class pelion::alarm::AlarmIdIndex;
    /** A text item's value in place (empty when the item is not there). */
    std::u16string_view Text(Item item) const;
    /** The same, ended by a zero. */
    const WCHAR* TextZ(Item item) const;
    void SetText(Item item, const WCHAR* text);
    CAlarmRecordItemDate* Date(Item item) const;

    pelion::alarm::AlarmIdIndex* m_idIndex = nullptr; //< the index that holds the record, if any
    std::size_t m_idHash = 0;                         //< its key there
};

/*
 * Stores one alarm as a row of typed report items and reads it back by item index. The constructor
 * adds the items in the order of the Item enum, and the accessors cast by index with no check at
 * run time, so order, enum and casts must agree. Setting an operator or disabling the record
 * removes its check box, and the destructor takes the record out of its alarm-id index.
 */
#include "Pelion/alarm/records/CAlarmRecord.h"

#include "Pelion/alarm/records/AlarmIdIndex.h"
#include "platform/toolkit/report/CXTPReportRow.h"

namespace {

constexpr const WCHAR* kDateFormat = u"%Y-%m-%d %H:%M:%S";
/** Dates before this year are placeholders of the recorder ("no time"), not times. */
constexpr int kFirstShownYear = 1972;

} // namespace

CAlarmRecordItemCheck::CAlarmRecordItemCheck(BOOL checked)
{
    HasCheckbox(TRUE);
    SetChecked(checked);
}

// The base's format is this one too; the caption below applies it with the year rule.
CAlarmRecordItemDate::CAlarmRecordItemDate(const COleDateTime& value) : CXTPReportRecordItemDateTime(value) {}

CString CAlarmRecordItemDate::GetCaption(CXTPReportColumn*)
{
    if (m_value.GetStatus() != COleDateTime::valid)
        return CString();
    // The year rule needs calendar fields, so a value that does not convert shows as empty too.
    // 1971-12-31 gives an empty cell, 1972-01-01 is shown.
    SYSTEMTIME calendar{};
    if (!m_value.GetAsSystemTime(calendar) || calendar.wYear < kFirstShownYear)
        return CString();
    return m_value.Format(kDateFormat);
}

std::size_t CAlarmRecord::Bytes() const
{
    // The texts kBytes allows for (a list of usual alarms); what a longer text adds comes on top.
    constexpr std::size_t kUsualChars = 160;
    std::size_t chars = 0;
    for (Item item : {AlarmId, VolumeId, KernelState, StateText, Priority, Name, Reporter, Operator, IndexOne,
                      RecorderAddress, RecorderName, ChannelText, Disabled, VideoSearchHit})
        chars += Text(item).size();
    // The comparison comes before the subtraction because the count is unsigned and would wrap
    // below 160. With 200 characters the 40 extra ones add 80 bytes, giving 1880; 160 or fewer
    // give 1800.
    return kBytes + (chars > kUsualChars ? (chars - kUsualChars) * sizeof(WCHAR) : 0);
}

CAlarmRecord* CAlarmRecord::OfRow(CXTPReportRow* row)
{
    // dynamic_cast passes null through, so a row without a record needs no test of its own.
    return row != nullptr ? dynamic_cast<CAlarmRecord*>(row->GetRecord()) : nullptr;
}

CAlarmRecord::CAlarmRecord()
    : CAlarmRecord(0, u"", u"", u"", u"", COleDateTime::GetCurrentTime(), u"", u"", u"", COleDateTime::GetCurrentTime(),
                   u"", u"", u"", u"", u"", u"", u"")
{
}

CAlarmRecord::CAlarmRecord(int index, const WCHAR* alarmId, const WCHAR* volumeId, const WCHAR* kernelState,
                           const WCHAR* stateText, const COleDateTime& triggerTime, const WCHAR* priority,
                           const WCHAR* name, const WCHAR* reporter, const COleDateTime& completedTime,
                           const WCHAR* operatorName, const WCHAR* indexOne, const WCHAR* recorderAddress,
                           const WCHAR* recorderName, const WCHAR* channelText, const WCHAR* disabled,
                           const WCHAR* videoSearchHit)
{
    // An item's index is its place in this sequence: number 0, check 1, texts 2 to 5, date 6,
    // texts 7 to 9, date 10, texts 11 to 17. A new item must go in at the same place here and in
    // Item.
    ReserveItems(ItemCount);
    AddItem(new CXTPReportRecordItemNumber(index, u"%g"));
    AddItem(new CAlarmRecordItemCheck(FALSE));
    for (const WCHAR* text : {alarmId, volumeId, kernelState, stateText})
        AddItem(new CXTPReportRecordItemText(text));
    AddItem(new CAlarmRecordItemDate(triggerTime));
    for (const WCHAR* text : {priority, name, reporter})
        AddItem(new CXTPReportRecordItemText(text));
    AddItem(new CAlarmRecordItemDate(completedTime));
    for (const WCHAR* text :
         {operatorName, indexOne, recorderAddress, recorderName, channelText, disabled, videoSearchHit})
        AddItem(new CXTPReportRecordItemText(text));
    // The same rule as in SetOperator; the item was just made unchecked, so only the box has to
    // go.
    if (operatorName != nullptr && operatorName[0] != 0)
        GetItem(AckCheck)->HasCheckbox(FALSE);
}

CAlarmRecord::~CAlarmRecord()
{
    // Without this the index would keep a pointer to a deleted record.
    if (m_idIndex != nullptr)
        m_idIndex->Forget(*this);
}

std::u16string_view CAlarmRecord::Text(Item item) const
{
    // Right for the text items only; the number, check and date items are of other types. The view
    // looks into the item, so it must not be kept past a SetText on it or the record's end.
    const auto* text = static_cast<const CXTPReportRecordItemText*>(GetItem(item));
    return text != nullptr ? text->Value() : std::u16string_view();
}

const WCHAR* CAlarmRecord::TextZ(Item item) const
{
    const auto* text = static_cast<const CXTPReportRecordItemText*>(GetItem(item));
    return text != nullptr ? text->ValueText() : u"";
}

void CAlarmRecord::SetText(Item item, const WCHAR* text)
{
    // Null is written as an empty text. The index key is not worked out again, so AlarmId must not
    // be changed this way while the record is indexed.
    if (auto* cell = static_cast<CXTPReportRecordItemText*>(GetItem(item)))
        cell->SetValue(text != nullptr ? text : u"");
}

// Only for TriggerTime and CompletedTime. The callers use the result without a null test, relying
// on the constructor having added both.
CAlarmRecordItemDate* CAlarmRecord::Date(Item item) const { return static_cast<CAlarmRecordItemDate*>(GetItem(item)); }

COleDateTime CAlarmRecord::GetTriggerTime() const { return Date(TriggerTime)->GetValue(); }
COleDateTime CAlarmRecord::GetCompletedTime() const { return Date(CompletedTime)->GetValue(); }
CString CAlarmRecord::GetTriggerTimeCaption() const { return Date(TriggerTime)->GetCaption(nullptr); }
CString CAlarmRecord::GetCompletedTimeCaption() const { return Date(CompletedTime)->GetCaption(nullptr); }
void CAlarmRecord::SetCompletedTime(const COleDateTime& time) { Date(CompletedTime)->SetValue(time); }

int CAlarmRecord::GetIndex() const
{
    return static_cast<int>(static_cast<const CXTPReportRecordItemNumber*>(GetItem(Index))->GetValue());
}

void CAlarmRecord::SetOperator(const WCHAR* name)
{
    SetText(Operator, name);
    if (name != nullptr && name[0] != 0) {
        CXTPReportRecordItem* check = GetItem(AckCheck);
        // The tick is cleared as well as the box, since IsChecked asks for the tick alone.
        check->SetChecked(FALSE);
        check->HasCheckbox(FALSE);
    }
}

void CAlarmRecord::MarkDisabled()
{
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->SetTextColor(kDisabledColour);
    // This text is the mark that IsDisabled reads; the colour is only for the eye.
    SetText(Disabled, u"true");
    CXTPReportRecordItem* check = GetItem(AckCheck);
    check->SetChecked(FALSE);
    check->HasCheckbox(FALSE);
}

// Flags are kept as texts and compared without regard to case; anything but "true", an empty text
// included, means not disabled.
bool CAlarmRecord::IsDisabled() const { return CString(u"true").CompareNoCase(TextZ(Disabled)) == 0; }
bool CAlarmRecord::IsVideoSearchHit() const { return CString(u"Y").CompareNoCase(TextZ(VideoSearchHit)) == 0; }
bool CAlarmRecord::IsChecked() const { return GetItem(AckCheck)->IsChecked() != FALSE; }

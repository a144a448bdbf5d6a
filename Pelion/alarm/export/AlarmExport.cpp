#include "Pelion/alarm/export/AlarmExport.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"

#include <vector>

namespace pelion::alarm {

namespace {

std::vector<CString> Titles(std::initializer_list<const WCHAR*> keys)
{
    std::vector<CString> titles;
    for (const WCHAR* key : keys)
        titles.push_back(pelion::Trans(key));
    return titles;
}

std::vector<CString> Header(AlarmPage page)
{
    switch (page) {
    case AlarmPage::Active:
        return Titles({u"@#Id@@1-4-090323", u"@#Alarm Status@@1-4-090323", u"@#Trigger Time@@1-4-090323",
                       u"@#Priority@@1-4-090323", u"@#Name@@1-4-090323", u"@#Orvalis@@1-4-090323"});
    case AlarmPage::Search:
        return Titles({u"@#Id@@1-4-090323", u"@#Alarm Status@@1-4-090323", u"@#Trigger Time@@1-4-090323",
                       u"@#Priority@@1-4-090323", u"@#Name@@1-4-090323", u"@#Acknowledged Time@@1-4-090323",
                       u"@#Operator@@1-4-090323", u"@#Orvalis@@1-4-090323"});
    case AlarmPage::ObjectSearch:
        return Titles({u"@#Trigger Time@@1-4-090323", u"@#Acknowledged Time@@1-4-090323", u"@#Name@@1-4-090323",
                       u"@#Orvalis@@1-4-090323"});
    }
    return {};
}

std::vector<CString> Row(AlarmPage page, const CAlarmRecord& r)
{
    switch (page) {
    case AlarmPage::Active:
        return {r.GetAlarmId(), r.GetStateText(), r.GetTriggerTimeCaption(), r.GetPriority(), r.GetName(),
                r.GetRecorderName()};
    case AlarmPage::Search:
        return {r.GetAlarmId(),   r.GetStateText(),           r.GetTriggerTimeCaption(), r.GetPriority(),
                r.GetName(),      r.GetCompletedTimeCaption(), r.GetOperator(),          r.GetRecorderName()};
    case AlarmPage::ObjectSearch:
        return {r.GetTriggerTimeCaption(), r.GetCompletedTimeCaption(), r.GetName(), r.GetRecorderName()};
    }
    return {};
}

} // namespace

CsvWriter PageCsv(AlarmPage page, const CXTPReportRecords& records)
{
    CsvWriter csv;
    csv.AddRow(Header(page));
    for (int i = 0; i < records.GetCount(); ++i)
        if (const auto* record = dynamic_cast<const CAlarmRecord*>(records.GetAt(i)))
            csv.AddRow(Row(page, *record));
    return csv;
}

} // namespace pelion::alarm

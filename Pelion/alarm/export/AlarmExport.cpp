#include "Pelion/alarm/export/AlarmExport.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"

#include <filesystem>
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

std::string ExportPath(const std::string& chosen)
{
    const std::filesystem::path path(chosen);
    return (path.parent_path() / path.stem()).string() + ".csv";
}

ExportOutcome ExportPage(AlarmPage page, const CXTPReportRecords& records, const ExportUi& ui)
{
    const CsvWriter csv = PageCsv(page, records);
    if (csv.Rows() <= 1) {
        ui.message(pelion::Trans(u"@#No alarm to export!@@2-4-090408"), CString(), MB_OK);
        return ExportOutcome::Empty;
    }
    std::string path;
    for (;;) {
        const std::optional<std::string> chosen = ui.chooseFile();
        if (!chosen)
            return ExportOutcome::Cancelled;
        path = ExportPath(*chosen);
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            break;
        CString question;
        question.Format(pelion::Trans(u"@#%s Exists. Do you want to replace it?@@2-4-100311"),
                        CString(wq::afx::FromUtf8(path)).GetString());
        if (ui.askReplace(question))
            break;
    }
    const CString shown(wq::afx::FromUtf8(path));
    if (!csv.WriteFile(path)) {
        ui.message(pelion::Trans(u"@#Failed to open the output file:@@2-4-100401") + u"\n" + shown,
                   pelion::Trans(u"@#Error@@2-4-090323"), MB_ICONERROR);
        return ExportOutcome::Failed;
    }
    ui.message(pelion::Trans(u"@#Completed to export to file:@@2-4-100401") + u"\n" + shown,
               pelion::Trans(u"@#Message@@2-4-090323"), MB_ICONINFORMATION);
    return ExportOutcome::Written;
}

} // namespace pelion::alarm

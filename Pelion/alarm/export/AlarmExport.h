#pragma once

// The CSV text of one page of the alarm list: a header of translated titles and one line per
// record, in the order the records were added (not the sorted display order). The page's rows
// are what the operator sees of each alarm: no hidden identifiers beyond the alarm id.
//
// User-interface thread only (it reads the report's records).

#include "Pelion/common/csv/CsvWriter.h"
#include "platform/mfc/MfcTypes.h"

#include <functional>
#include <optional>
#include <string>

class CXTPReportRecords;

namespace pelion::alarm {

/** The three pages of the alarm list, in tab order. */
enum class AlarmPage : int { Active = 0, Search = 1, ObjectSearch = 2 };

/** The page's CSV; records that are not alarm records are passed over. */
CsvWriter PageCsv(AlarmPage page, const CXTPReportRecords& records);

/** What the export asks of the window: a file to save to, whether to replace one, messages. */
struct ExportUi {
    /** The save dialog: the path chosen (UTF-8), none when cancelled. */
    std::function<std::optional<std::string>()> chooseFile;
    /** The question whether to replace an existing file: true for Yes. */
    std::function<bool(const CString& question)> askReplace;
    /** A message box: text, caption (empty: the program's), style. */
    std::function<void(const CString& text, const CString& caption, UINT style)> message;
};

enum class ExportOutcome { Empty = 1, Cancelled, Written, Failed };

/** The file an export writes for a chosen path: its folder, its title without extension, and
 *  ".csv", whatever extension was typed. */
std::string ExportPath(const std::string& chosen);

/** The Export button: refuses an empty page; asks for a file (again after a No to replacing
 *  one) and writes the page's CSV to it whole, telling the operator how it went. */
ExportOutcome ExportPage(AlarmPage page, const CXTPReportRecords& records, const ExportUi& ui);

} // namespace pelion::alarm

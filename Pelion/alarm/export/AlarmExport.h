#pragma once

// The CSV text of one page of the alarm list: a header of translated titles and one line per
// record, in the order the records were added (not the sorted display order). The page's rows
// are what the operator sees of each alarm: no hidden identifiers beyond the alarm id.
//
// User-interface thread only (it reads the report's records).

#include "Pelion/common/csv/CsvWriter.h"

class CXTPReportRecords;

namespace pelion::alarm {

/** The three pages of the alarm list, in tab order. */
enum class AlarmPage : int { Active = 0, Search = 1, ObjectSearch = 2 };

/** The page's CSV; records that are not alarm records are passed over. */
CsvWriter PageCsv(AlarmPage page, const CXTPReportRecords& records);

} // namespace pelion::alarm

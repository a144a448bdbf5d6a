#pragma once

// Inside the toolkit layer: the report control's sort. Each sort column turns its items into
// dense ranks once (typed keys where every item of the column has one of a kind, else one sort
// through Compare), then the records are ordered by the ranks with stable counting passes, last
// column first, so that a sort costs a few passes over the records and never compares a pair
// of items twice per column.

#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportRecord.h"

#include <vector>

namespace wq::toolkit::detail {

/** Orders `records` by `order` (a record without a column's item is the least in it; equal
 *  records keep their order). */
void SortRecords(std::vector<CXTPReportRecord*>& records, const CXTPReportColumnOrder& order);

} // namespace wq::toolkit::detail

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

/** How a sort ordered each column of its order: by the items' keys of one kind, or through
 *  Compare (None). */
struct SortedBy {
    struct Column {
        CXTPReportColumn* column;
        int item; //< the column's item index then
        bool increasing;
        XTPReportSortKey::Kind kind;
    };
    std::vector<Column> columns;
    bool known = false; //< false when nothing was sorted (fewer than two records)
};

/** Orders `records` by `order` (a record without a column's item is the least in it; equal
 *  records keep their order). Says in `sortedBy`, when given, how. May be called from inside an
 *  item's Compare (another sort of that thread is then under way). */
void SortRecords(PoolVector<CXTPReportRecord*>& records, const CXTPReportColumnOrder& order,
                 SortedBy* sortedBy = nullptr);

/** Where a record added after every one of `rows` goes among them, as SortRecords would put it
 *  (after the rows it does not sort before): the rows are in the order that `sortedBy` describes
 *  and `order` still is. -1 when that cannot be told without sorting again: the order changed,
 *  or the record's item in a column sorted by keys has none or one of another kind. */
std::ptrdiff_t SortedPosition(const PoolVector<CXTPReportRow*>& rows, CXTPReportRecord* record,
                              const CXTPReportColumnOrder& order, const SortedBy& sortedBy);

} // namespace wq::toolkit::detail

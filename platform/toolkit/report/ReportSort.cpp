#include "platform/toolkit/report/ReportSort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>

namespace wq::toolkit::detail {
namespace {

using Rank = uint32_t;

/** The buffers of a sort, kept by each thread from one sort to the next: a list of 100,000 rows
 *  needs a few megabytes of them, and memory taken anew each time would be cleared by the kernel
 *  page by page on every sort. They hold what the largest list sorted on the thread needed. */
struct Scratch {
    PoolVector<Rank> ranks;
    PoolVector<uint32_t> present;
    PoolVector<uint32_t> textOf;
    PoolVector<uint32_t> sequence;
    PoolVector<uint32_t> next;
    PoolVector<CXTPReportRecord*> sorted;
    struct Number {
        double value;
        uint32_t row;
    };
    PoolVector<Number> numbers;
};

/** The thread's scratch, or null while a sort of the thread is using it (a sort started from
 *  inside an item's Compare): that one takes buffers of its own. */
thread_local bool t_scratchInUse = false;
Scratch* ThreadScratch()
{
    thread_local Scratch scratch;
    return t_scratchInUse ? nullptr : &scratch;
}

/** Not-a-number is the least number (and equal to itself), so that the order stays whole. */
bool NumberLess(double a, double b)
{
    if (std::isnan(a))
        return !std::isnan(b);
    return !std::isnan(b) && a < b;
}

/** The item's key in the column into `key` (reused: its text keeps its memory); false when the
 *  item has none. */
bool TakeKey(CXTPReportRecordItem* item, CXTPReportColumn* column, XTPReportSortKey& key)
{
    key.kind = XTPReportSortKey::None;
    key.value = 0.0;
    key.text.clear();
    return item->GetSortKey(column, key) && key.kind != XTPReportSortKey::None;
}

/** The key of an item in a column sorted by keys of `kind` (not None); false when it has none of
 *  that kind. */
bool KeyOf(CXTPReportRecordItem* item, CXTPReportColumn* column, XTPReportSortKey::Kind kind, XTPReportSortKey& key)
{
    return TakeKey(item, column, key) && key.kind == kind;
}

/** Rank 1 for the least item of the column, equal items alike; 0 for records without it; into
 *  the scratch's ranks. */
XTPReportSortKey::Kind RankColumn(const PoolVector<CXTPReportRecord*>& records, CXTPReportColumn* column,
                                  Scratch& scratch)
{
    const size_t n = records.size();
    PoolVector<Rank>& ranks = scratch.ranks;
    ranks.assign(n, 0);
    // A number per row, or for texts the row's distinct text: equal texts (a column of a few
    // hundred camera names over 100,000 alarms) are kept and sorted once. One key object is
    // reused for every item, so taking the keys allocates nothing per row.
    using Number = Scratch::Number;
    PoolVector<Number>& numbers = scratch.numbers;
    numbers.clear();
    PoolVector<uint32_t>& textOf = scratch.textOf;
    textOf.clear();
    std::unordered_map<std::u16string, uint32_t> distinct;
    PoolVector<uint32_t>& present = scratch.present;
    present.clear();
    present.reserve(n);
    XTPReportSortKey key;
    XTPReportSortKey::Kind kind = XTPReportSortKey::None;
    bool typed = true;
    for (size_t i = 0; i < n; ++i) {
        CXTPReportRecordItem* item = records[i]->GetItem(column);
        if (!item)
            continue;
        present.push_back(static_cast<uint32_t>(i));
        if (!typed)
            continue;
        if (!TakeKey(item, column, key) || (kind != XTPReportSortKey::None && key.kind != kind)) {
            typed = false;
            continue;
        }
        if (kind == XTPReportSortKey::None) {
            kind = key.kind;
            if (kind == XTPReportSortKey::Text)
                textOf.resize(n);
            else
                numbers.reserve(n);
        }
        if (kind == XTPReportSortKey::Text) {
            auto found = distinct.find(key.text);
            if (found == distinct.end())
                found = distinct.emplace(key.text, static_cast<uint32_t>(distinct.size())).first;
            textOf[i] = found->second;
        } else {
            numbers.push_back({key.value, static_cast<uint32_t>(i)});
        }
    }

    // `present` in order, then one rank per run of equal neighbours.
    const auto assign = [&](auto equal) {
        Rank rank = 0;
        for (size_t i = 0; i < present.size(); ++i) {
            if (i == 0 || !equal(present[i - 1], present[i]))
                ++rank;
            ranks[present[i]] = rank;
        }
    };

    if (!typed) {
        // Items without keys, or of mixed kinds (which compare by their captions): ordered once
        // through Compare.
        const auto item = [&](uint32_t i) { return records[i]->GetItem(column); };
        std::stable_sort(present.begin(), present.end(),
                         [&](uint32_t a, uint32_t b) { return item(a)->Compare(column, item(b)) < 0; });
        assign([&](uint32_t a, uint32_t b) { return item(a)->Compare(column, item(b)) == 0; });
    } else if (kind == XTPReportSortKey::Text) {
        // The distinct texts in order give the ranks (all different, so one rank each).
        std::vector<const std::pair<const std::u16string, uint32_t>*> order;
        order.reserve(distinct.size());
        for (const auto& entry : distinct)
            order.push_back(&entry);
        std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        std::vector<Rank> rankOf(distinct.size());
        for (size_t i = 0; i < order.size(); ++i)
            rankOf[order[i]->second] = static_cast<Rank>(i + 1);
        for (uint32_t i : present)
            ranks[i] = rankOf[textOf[i]];
    } else {
        // Values beside their rows, so that sorting them reads memory in order.
        std::sort(numbers.begin(), numbers.end(),
                  [](const Number& a, const Number& b) { return NumberLess(a.value, b.value); });
        Rank rank = 0;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i == 0 || NumberLess(numbers[i - 1].value, numbers[i].value))
                ++rank;
            ranks[numbers[i].row] = rank;
        }
    }
    return typed ? kind : XTPReportSortKey::None;
}

} // namespace

void SortRecords(PoolVector<CXTPReportRecord*>& records, const CXTPReportColumnOrder& order, SortedBy* sortedBy)
{
    const size_t n = records.size();
    if (sortedBy) {
        sortedBy->columns.clear();
        sortedBy->known = false;
    }
    if (n < 2 || order.GetCount() == 0)
        return;
    // The thread's buffers, unless a sort of this thread is under way (this one was started from
    // inside an item's Compare): then buffers of its own, so that neither overwrites the other's.
    Scratch* shared = ThreadScratch();
    std::unique_ptr<Scratch> own;
    Scratch& scratch = shared ? *shared : *(own = std::make_unique<Scratch>());
    struct InUse {
        bool marked;
        explicit InUse(bool mark) : marked(mark) { if (marked) t_scratchInUse = true; }
        ~InUse() { if (marked) t_scratchInUse = false; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;
    } inUse(shared != nullptr);

    PoolVector<uint32_t>& sequence = scratch.sequence;
    sequence.resize(n);
    std::iota(sequence.begin(), sequence.end(), 0u);
    PoolVector<uint32_t>& next = scratch.next;
    next.resize(n);
    std::vector<size_t> start;
    std::vector<SortedBy::Column> kinds(static_cast<size_t>(order.GetCount()));
    // Stable passes from the last sort column to the first: each pass orders by its column and
    // keeps the order of the later columns among equals.
    for (int k = order.GetCount() - 1; k >= 0; --k) {
        CXTPReportColumn* column = order.GetAt(k);
        const bool increasing = order.IsIncreasing(k) != FALSE;
        kinds[static_cast<size_t>(k)] = {column, column ? column->GetItemIndex() : -1, increasing, XTPReportSortKey::None};
        if (!column)
            continue;
        kinds[static_cast<size_t>(k)].kind = RankColumn(records, column, scratch);
        const PoolVector<Rank>& ranks = scratch.ranks;
        const Rank top = *std::max_element(ranks.begin(), ranks.end());
        start.assign(static_cast<size_t>(top) + 1, 0);
        for (Rank r : ranks)
            ++start[r];
        if (std::count(start.begin(), start.end(), 0u) == static_cast<std::ptrdiff_t>(start.size()) - 1)
            continue; // one rank only: nothing moves
        // Counts into first positions, in the column's direction.
        size_t position = 0;
        for (size_t i = 0; i < start.size(); ++i) {
            size_t& slot = start[increasing ? i : start.size() - 1 - i];
            const size_t count = slot;
            slot = position;
            position += count;
        }
        for (uint32_t i : sequence)
            next[start[ranks[i]]++] = i;
        sequence.swap(next);
    }
    PoolVector<CXTPReportRecord*>& sorted = scratch.sorted;
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = records[sequence[i]];
    records.swap(sorted); // the caller's buffer becomes the next sort's
    if (sortedBy) {
        sortedBy->columns = std::move(kinds);
        sortedBy->known = true;
    }
}

std::ptrdiff_t SortedPosition(const PoolVector<CXTPReportRow*>& rows, CXTPReportRecord* record,
                              const CXTPReportColumnOrder& order, const SortedBy& sortedBy)
{
    if (!sortedBy.known || static_cast<size_t>(order.GetCount()) != sortedBy.columns.size())
        return -1;
    const size_t columns = sortedBy.columns.size();
    std::vector<XTPReportSortKey> keys(columns); // the record's keys, taken once
    for (size_t k = 0; k < columns; ++k) {
        const SortedBy::Column& c = sortedBy.columns[k];
        if (c.column != order.GetAt(static_cast<int>(k)) || c.increasing != (order.IsIncreasing(static_cast<int>(k)) != FALSE) ||
            (c.column && c.column->GetItemIndex() != c.item))
            return -1;
        CXTPReportRecordItem* item = c.column ? record->GetItem(c.column) : nullptr;
        if (item && c.kind != XTPReportSortKey::None && !KeyOf(item, c.column, c.kind, keys[k]))
            return -1; // the column would be sorted another way with this item
    }
    XTPReportSortKey other;
    // < 0 when the record sorts before the row's record, as the ranks of SortRecords order them.
    const auto compare = [&](CXTPReportRecord* row) {
        for (size_t k = 0; k < columns; ++k) {
            const SortedBy::Column& c = sortedBy.columns[k];
            if (!c.column)
                continue;
            CXTPReportRecordItem* a = record->GetItem(c.column);
            CXTPReportRecordItem* b = row->GetItem(c.column);
            int result = 0;
            if (!a || !b) {
                result = (a ? 1 : 0) - (b ? 1 : 0); // no item is the least
            } else if (c.kind == XTPReportSortKey::None) {
                const int order = a->Compare(c.column, b);
                result = order < 0 ? -1 : (order > 0 ? 1 : 0);
            } else {
                if (!KeyOf(b, c.column, c.kind, other))
                    return 0; // cannot be: the rows were sorted by keys of this kind
                const XTPReportSortKey& key = keys[k];
                if (c.kind == XTPReportSortKey::Text)
                    result = key.text < other.text ? -1 : (other.text < key.text ? 1 : 0);
                else
                    result = NumberLess(key.value, other.value) ? -1 : (NumberLess(other.value, key.value) ? 1 : 0);
            }
            if (result != 0)
                return c.increasing ? result : -result;
        }
        return 0;
    };
    // After every row it does not sort before: a stable sort keeps an added record after its
    // equals.
    const auto after = std::partition_point(rows.begin(), rows.end(),
                                            [&](CXTPReportRow* row) { return compare(row->GetRecord()) >= 0; });
    return after - rows.begin();
}

} // namespace wq::toolkit::detail

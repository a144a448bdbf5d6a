#include "platform/toolkit/report/ReportSort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    std::vector<Rank> ranks;
    std::vector<uint32_t> present;
    std::vector<uint32_t> textOf;
    std::vector<uint32_t> sequence;
    std::vector<uint32_t> next;
    std::vector<CXTPReportRecord*> sorted;
    struct Number {
        double value;
        uint32_t row;
    };
    std::vector<Number> numbers;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

/** Not-a-number is the least number (and equal to itself), so that the order stays whole. */
bool NumberLess(double a, double b)
{
    if (std::isnan(a))
        return !std::isnan(b);
    return !std::isnan(b) && a < b;
}

/** Rank 1 for the least item of the column, equal items alike; 0 for records without it; into
 *  the scratch's ranks. */
void RankColumn(const std::vector<CXTPReportRecord*>& records, CXTPReportColumn* column, Scratch& scratch)
{
    const size_t n = records.size();
    std::vector<Rank>& ranks = scratch.ranks;
    ranks.assign(n, 0);
    // A number per row, or for texts the row's distinct text: equal texts (a column of a few
    // hundred camera names over 100,000 alarms) are kept and sorted once. One key object is
    // reused for every item, so taking the keys allocates nothing per row.
    using Number = Scratch::Number;
    std::vector<Number>& numbers = scratch.numbers;
    numbers.clear();
    std::vector<uint32_t>& textOf = scratch.textOf;
    textOf.clear();
    std::unordered_map<std::u16string, uint32_t> distinct;
    std::vector<uint32_t>& present = scratch.present;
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
        key.kind = XTPReportSortKey::None;
        key.value = 0.0;
        key.text.clear();
        if (!item->GetSortKey(column, key) || key.kind == XTPReportSortKey::None ||
            (kind != XTPReportSortKey::None && key.kind != kind)) {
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
}

} // namespace

void SortRecords(std::vector<CXTPReportRecord*>& records, const CXTPReportColumnOrder& order)
{
    const size_t n = records.size();
    if (n < 2 || order.GetCount() == 0)
        return;
    Scratch& scratch = ThreadScratch();
    std::vector<uint32_t>& sequence = scratch.sequence;
    sequence.resize(n);
    std::iota(sequence.begin(), sequence.end(), 0u);
    std::vector<uint32_t>& next = scratch.next;
    next.resize(n);
    std::vector<size_t> start;
    // Stable passes from the last sort column to the first: each pass orders by its column and
    // keeps the order of the later columns among equals.
    for (int k = order.GetCount() - 1; k >= 0; --k) {
        CXTPReportColumn* column = order.GetAt(k);
        if (!column)
            continue;
        RankColumn(records, column, scratch);
        const std::vector<Rank>& ranks = scratch.ranks;
        const Rank top = *std::max_element(ranks.begin(), ranks.end());
        start.assign(static_cast<size_t>(top) + 1, 0);
        for (Rank r : ranks)
            ++start[r];
        if (std::count(start.begin(), start.end(), 0u) == static_cast<std::ptrdiff_t>(start.size()) - 1)
            continue; // one rank only: nothing moves
        // Counts into first positions, in the column's direction.
        size_t position = 0;
        const bool increasing = order.IsIncreasing(k) != FALSE;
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
    std::vector<CXTPReportRecord*>& sorted = scratch.sorted;
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = records[sequence[i]];
    records.swap(sorted); // the caller's buffer becomes the next sort's

}

} // namespace wq::toolkit::detail

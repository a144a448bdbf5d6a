#include "platform/toolkit/report/ReportSort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace wq::toolkit::detail {
namespace {

using Rank = uint32_t;

/** Not-a-number is the least number (and equal to itself), so that the order stays whole. */
bool NumberLess(double a, double b)
{
    if (std::isnan(a))
        return !std::isnan(b);
    return !std::isnan(b) && a < b;
}

/** The first four code units of a text key, packed so that they compare as the text does. */
uint64_t Prefix(std::u16string_view text)
{
    uint64_t prefix = 0;
    for (size_t i = 0; i < 4; ++i)
        prefix = prefix << 16 | (i < text.size() ? text[i] : 0);
    return prefix;
}

/** Rank 1 for the least item of the column, equal items alike; 0 for records without it. */
std::vector<Rank> RankColumn(const std::vector<CXTPReportRecord*>& records, CXTPReportColumn* column)
{
    const size_t n = records.size();
    std::vector<Rank> ranks(n, 0);
    std::vector<CXTPReportRecordItem*> items(n);
    std::vector<XTPReportSortKey> keys(n);
    std::vector<uint32_t> present;
    present.reserve(n);
    XTPReportSortKey::Kind kind = XTPReportSortKey::None;
    bool typed = true;
    for (size_t i = 0; i < n; ++i) {
        items[i] = records[i]->GetItem(column);
        if (!items[i])
            continue;
        present.push_back(static_cast<uint32_t>(i));
        if (!typed)
            continue;
        XTPReportSortKey& key = keys[i];
        if (!items[i]->GetSortKey(column, key) || key.kind == XTPReportSortKey::None ||
            (kind != XTPReportSortKey::None && key.kind != kind))
            typed = false;
        else
            kind = key.kind;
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
        keys.clear();
        std::stable_sort(present.begin(), present.end(),
                         [&](uint32_t a, uint32_t b) { return items[a]->Compare(column, items[b]) < 0; });
        assign([&](uint32_t a, uint32_t b) { return items[a]->Compare(column, items[b]) == 0; });
    } else if (kind == XTPReportSortKey::Text) {
        // Entries carry the start of their text, so most comparisons are one of integers.
        struct Entry {
            uint64_t prefix;
            std::u16string_view text;
            uint32_t index;
        };
        std::vector<Entry> entries;
        entries.reserve(present.size());
        for (uint32_t i : present)
            entries.push_back({Prefix(keys[i].text), keys[i].text, i});
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return a.text < b.text;
        });
        for (size_t i = 0; i < entries.size(); ++i)
            present[i] = entries[i].index;
        assign([&](uint32_t a, uint32_t b) { return keys[a].text == keys[b].text; });
    } else {
        std::sort(present.begin(), present.end(),
                  [&](uint32_t a, uint32_t b) { return NumberLess(keys[a].value, keys[b].value); });
        assign([&](uint32_t a, uint32_t b) {
            return !NumberLess(keys[a].value, keys[b].value) && !NumberLess(keys[b].value, keys[a].value);
        });
    }
    return ranks;
}

} // namespace

void SortRecords(std::vector<CXTPReportRecord*>& records, const CXTPReportColumnOrder& order)
{
    const size_t n = records.size();
    if (n < 2 || order.GetCount() == 0)
        return;
    std::vector<uint32_t> sequence(n);
    std::iota(sequence.begin(), sequence.end(), 0u);
    std::vector<uint32_t> next(n);
    std::vector<size_t> start;
    // Stable passes from the last sort column to the first: each pass orders by its column and
    // keeps the order of the later columns among equals.
    for (int k = order.GetCount() - 1; k >= 0; --k) {
        CXTPReportColumn* column = order.GetAt(k);
        if (!column)
            continue;
        const std::vector<Rank> ranks = RankColumn(records, column);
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
    std::vector<CXTPReportRecord*> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = records[sequence[i]];
    records.swap(sorted);
}

} // namespace wq::toolkit::detail

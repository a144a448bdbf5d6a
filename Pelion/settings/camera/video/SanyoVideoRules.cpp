/*
 * Reads two-level table texts and works out which scan modes, resolutions, frame rates and ranges
 * a stream may offer. Each call parses its tables anew and keeps no state. For two streams at
 * once, the resolution filter's hidden count and the combo position lead through the pointer table
 * to the other stream's map row, which the filters then apply.
 */
#include "Pelion/settings/camera/video/SanyoVideoRules.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"

#include <algorithm>
#include <cstdint>

namespace pelion::settings::video {

namespace {

/** The parts of a text at every separator, empty parts kept in their places. */
std::vector<CString> SanyoParts(const CString& text, WCHAR separator)
{
    // There is one part more than there are separators, so an empty text gives one empty part and
    // a trailing separator adds an empty last one.
    std::vector<CString> parts;
    int start = 0;
    while (true) {
        const int end = text.Find(separator, start);
        if (end < 0) {
            parts.push_back(text.Mid(start));
            return parts;
        }
        parts.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
}

/** A whole number of at most nine digits after optional blanks; 0 for anything else, as the
 *  camera's tables mean it. */
int SanyoNumber(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. A sign also gives 0.
    if (trimmed.IsEmpty() || trimmed.GetLength() > 9)
        return 0;
    int value = 0;
    for (int i = 0; i < trimmed.GetLength(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return 0;
        value = value * 10 + (trimmed[i] - u'0');
    }
    return value;
}

// The pointer reaches into the vector, so callers keep the parsed table in a local while they use
// it. Null stands for a negative index or one past the end.
template <class T>
const T* SanyoAt(const std::vector<T>& items, int index)
{
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)] : nullptr;
}

} // namespace

SanyoTable SanyoTableOf(const CString& text)
{
    SanyoTable table;
    // Without this an empty text would parse to one empty row, and SanyoFrameRatesAt would return
    // an empty list for row 0 instead of nothing.
    if (text.IsEmpty())
        return table;
    for (const CString& row : SanyoParts(text, u'/'))
        table.push_back(SplitList(row));
    return table;
}

std::optional<SanyoMode> SanyoDualModeOf(const CString& system, const CString& scanMode)
{
    struct Row {
        const char16_t* system;
        const char16_t* scan;
        const char16_t* ratio;
        const char16_t* dual;
    };
    static const Row rows[] = {
        {u"NTSC", u"1080p 30", u"169", u"169_1080p"}, {u"NTSC", u"1080i 60", u"169", u"169_1080i"},
        {u"NTSC", u"1200p 30", u"43", u"43_1200p"},   {u"PAL", u"1080p 25", u"169", u"169_1080p"},
        {u"PAL", u"1080i 50", u"169", u"169_1080i"},  {u"PAL", u"1200p 25", u"43", u"43_1200p"},
    };
    // The system must match exactly, the scan mode in any case: PAL with 1080I 50 gives 169 and
    // 169_1080i.
    for (const Row& row : rows)
        if (system == row.system && scanMode.CompareNoCase(row.scan) == 0)
            return SanyoMode{row.ratio, row.dual};
    return std::nullopt;
}

std::optional<SanyoMode> SanyoModeOf(const CString& system, const CString& scanMode, const CString& aspectRatio,
                                     bool scanModeLists)
{
    // The aspect ratio is no fallback here: an unknown pair gives nothing even at 16:9.
    if (scanModeLists)
        return SanyoDualModeOf(system, scanMode);
    if (aspectRatio == u"16:9")
        return SanyoMode{u"169", CString()};
    if (aspectRatio == u"4:3")
        return SanyoMode{u"43", CString()};
    return std::nullopt;
}

std::vector<CString> SanyoScanModes(const CString& interlaceTable, int row)
{
    const SanyoTable table = SanyoTableOf(interlaceTable);
    // A row that exists but is empty is returned as it is; only a missing row, -1 included, leads
    // to the joined list below.
    if (const auto* items = SanyoAt(table, row))
        return *items;
    std::vector<CString> all;
    for (const auto& items : table)
        all.insert(all.end(), items.begin(), items.end());
    return all;
}

std::vector<CString> SanyoResolutions(const CString& list, bool mjpeg43)
{
    std::vector<CString> items = SplitList(list);
    if (!mjpeg43)
        std::erase_if(items, [](const CString& item) { return item.CompareNoCase(kSanyoLargestSize) == 0; });
    return items;
}

std::optional<std::vector<CString>> SanyoFrameRatesAt(const CString& rangeTable, int row)
{
    const SanyoTable table = SanyoTableOf(rangeTable);
    if (const auto* items = SanyoAt(table, row))
        return *items;
    return std::nullopt;
}

std::optional<std::vector<CString>> SanyoDualRow(const CString& pointerTable, const CString& mapTable, int resolution,
                                                 int rate, int hidden)
{
    const SanyoTable pointers = SanyoTableOf(pointerTable);
    const SanyoTable maps = SanyoTableOf(mapTable);
    if (pointers.empty() || maps.empty())
        return std::nullopt;
    // With pointers 1,2/3, maps a/b/c and nothing hidden, resolution 1 at rate 0 reads 3 and gives
    // row c; resolution 0 at rate 5 takes the last entry, 2, and gives b. Entries count from 1,
    // hence the - 1 below; an entry of 0 becomes -1 and gets the first map row.
    const std::vector<CString>* pointer = SanyoAt(pointers, hidden + resolution);
    if (pointer == nullptr)
        pointer = &pointers.back();
    // Must come before back() below, which needs at least one entry.
    if (pointer->empty())
        return maps.front();
    const CString* entry = SanyoAt(*pointer, rate);
    const int row = SanyoNumber(entry != nullptr ? *entry : pointer->back()) - 1;
    const std::vector<CString>* map = SanyoAt(maps, row);
    return map != nullptr ? *map : maps.front();
}

std::pair<int, int> SanyoBaseAndOffset(bool mjpeg, const CString& dualMode)
{
    // The base cancels the hidden count of the three entries in front, and the offset moves
    // positions past them: row 0,0,0,0,1 ends with hidden 1 and offers the resolution at index 4 -
    // 3 = 1.
    if (mjpeg && (dualMode == u"169_1080p" || dualMode == u"169_1080i"))
        return {-3, 3};
    return {0, 0};
}

SanyoFiltered SanyoFilterResolutions(const std::vector<CString>& row, const std::vector<CString>& resolutions,
                                     int base, int offset)
{
    SanyoFiltered filtered;
    filtered.hidden = base;
    for (size_t x = 0; x < row.size(); ++x) {
        if (SanyoNumber(row[x]) == 0) {
            ++filtered.hidden;
            continue;
        }
        if (const CString* size = SanyoAt(resolutions, static_cast<int>(x) - offset))
            filtered.items.push_back(*size);
    }
    return filtered;
}

SanyoFiltered SanyoFilterFrameRates(const std::vector<CString>& row, const std::vector<CString>& rates, int base,
                                    int selected)
{
    SanyoFiltered filtered;
    filtered.hidden = base;
    if (row.empty())
        return filtered;
    int zeros = 0;
    while (zeros < static_cast<int>(row.size()) && SanyoNumber(row[static_cast<size_t>(zeros)]) == 0)
        ++zeros;
    filtered.hidden += zeros;
    // Row 0,0,5,3 with selected 1 gives position 3 and a count of 3, so the last three rates. No
    // selection is read as the first shown resolution, and the clamp keeps a too large one on the
    // last entry.
    const int at = std::min(std::max(selected, 0) + zeros, static_cast<int>(row.size()) - 1);
    const int count = SanyoNumber(row[static_cast<size_t>(at)]);
    // A row of zeros, or a count above the list's size, leaves no items.
    if (count > 0 && static_cast<size_t>(count) <= rates.size())
        filtered.items.assign(rates.end() - count, rates.end());
    return filtered;
}

std::optional<std::pair<CString, CString>> SanyoRange(const CString& minTable, const CString& maxTable, int resolution,
                                                      int rate)
{
    const SanyoTable lows = SanyoTableOf(minTable);
    const SanyoTable highs = SanyoTableOf(maxTable);
    const auto* lowRow = SanyoAt(lows, resolution);
    const auto* highRow = SanyoAt(highs, resolution);
    if (lowRow == nullptr || highRow == nullptr)
        return std::nullopt;
    const CString* low = SanyoAt(*lowRow, rate);
    const CString* high = SanyoAt(*highRow, rate);
    if (low == nullptr || high == nullptr || low->IsEmpty() || high->IsEmpty())
        return std::nullopt;
    return std::pair<CString, CString>{*low, *high};
}

bool SanyoInRange(const CString& value, const CString& range)
{
    const int tilde = range.Find(u'~');
    // Without a tilde both ends are 0, so only 0 or an empty edit passes.
    const int low = tilde >= 0 ? LeadingNumber(CString(range.Left(tilde)).Trim()) : 0;
    const int high = tilde >= 0 ? LeadingNumber(CString(range.Mid(tilde + 1)).Trim()) : 0;
    CString typed = value;
    typed.Trim();
    if (!typed.IsEmpty() && !DigitsInRange(typed, 0, 999999999))
        return false;
    const int number = typed.IsEmpty() ? 0 : LeadingNumber(typed);
    return number >= low && number <= high;
}

} // namespace pelion::settings::video

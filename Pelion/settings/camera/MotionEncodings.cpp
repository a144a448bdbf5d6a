/*
 * Translates motion grids between the stored text forms and a string of "1" and "0" cell bits, the
 * common form between each reader and its writer. The functions keep no state, so they can be
 * called in any order. The padded hexadecimal pair is built on the plain one and adds the rules
 * for grids whose cell count is no multiple of four. Readers given a cell count fit their result
 * to it; the block functions handle a rectangle instead of single cells.
 */
#include "Pelion/settings/camera/MotionEncodings.h"

#include <algorithm>
#include <string>

namespace pelion::settings::motion {

namespace {

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

CString HexToCellBits(const CString& hex, HexCellOrder order)
{
    const bool high = order == HexCellOrder::HighBitFirst;
    std::u16string bits;
    bits.reserve(size_t(hex.GetLength()) * 4);
    for (int i = 0; i < hex.GetLength(); ++i) {
        const int value = HexDigitValue(hex[i]);
        if (value < 0)
            continue;
        // The digit is already in value, so this i counts only the cells within it. "A" gives
        // "1010" with the high bit first and "0101" with the low bit first.
        for (int i = 0; i < 4; ++i)
            bits.push_back((value >> (high ? 3 - i : i)) & 1 ? u'1' : u'0');
    }
    return CString(bits.c_str());
}

CString CellBitsToHex(const CString& bits, HexCellOrder order)
{
    const bool high = order == HexCellOrder::HighBitFirst;
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string hex;
    const int groups = bits.GetLength() / 4;
    hex.reserve(size_t(groups));
    for (int g = 0; g < groups; ++g) {
        int value = 0;
        for (int i = 0; i < 4; ++i)
            if (bits[g * 4 + i] == u'1')
                value |= 1 << (high ? 3 - i : i);
        hex.push_back(kDigits[value]);
    }
    return CString(hex.c_str());
}

std::optional<CString> PaddedHexToCellBits(const CString& hex, size_t count, HexCellOrder order)
{
    const CString bits = HexToCellBits(hex, order);
    // The needed length is rounded up to whole digits: 10 cells take 3 digits, so 12 bits. Skipped
    // characters have left no bits by now and do not count.
    if (size_t(bits.GetLength()) != (count + 3) / 4 * 4)
        return std::nullopt;
    return bits.Left(int(count));
}

CString CellBitsToPaddedHex(const CString& bits, HexCellOrder order)
{
    CString padded = bits;
    // "10001" is padded to "10001000" and becomes "88" with the high bit first; without the
    // padding CellBitsToHex would drop the fifth cell.
    while (padded.GetLength() % 4 != 0)
        padded += u"0";
    return CellBitsToHex(padded, order);
}

CString RunsToCellBits(const CString& runs, size_t count)
{
    std::u16string bits;
    bits.reserve(count);
    const std::u16string text = runs.GetString();
    size_t start = 0;
    while (start < text.size() && bits.size() < count) {
        size_t end = text.find(u',', start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string run = text.substr(start, end - start);
        if (run.empty())
            break;
        // Moved on before the slash is looked for, so that skipping a run without one still
        // advances the loop.
        start = end + 1;
        const size_t slash = run.find(u'/');
        if (slash == std::u16string::npos)
            continue;
        // Digits only, and no more than the cells left: a count of billions builds the grid.
        size_t cells = 0;
        // The cap is applied after every digit, which keeps the multiplication small however long
        // the number is. With 100 cells left, "250" goes 2, 25, 100.
        const size_t left = count - bits.size();
        for (size_t i = 0; i < slash && run[i] >= u'0' && run[i] <= u'9'; ++i)
            cells = std::min(left, cells * 10 + size_t(run[i] - u'0'));
        const bool on = run.find(u"/0") == std::u16string::npos;
        bits.append(cells, on ? u'1' : u'0');
    }
    // The runs cannot have passed count, so this only adds off cells: "2/1,1/0" for 6 cells gives
    // "110000".
    bits.resize(count, u'0');
    return CString(bits.c_str());
}

CString CellBitsToRuns(const CString& bits)
{
    std::u16string runs;
    const int length = bits.GetLength();
    for (int first = 0; first < length;) {
        const bool on = bits[first] == u'1';
        int next = first + 1;
        // Compares on with off, not the characters themselves, so "1100x" becomes "2/1,3/0".
        while (next < length && (bits[next] == u'1') == on)
            ++next;
        if (!runs.empty())
            runs += u',';
        CString run;
        run.Format(u"%d/%d", next - first, on ? 1 : 0);
        runs += run.GetString();
        first = next;
    }
    return CString(runs.c_str());
}

std::vector<bool> CellsOfBits(const CString& bits, size_t count)
{
    std::vector<bool> cells(count, false);
    const size_t known = std::min(count, size_t(bits.GetLength()));
    for (size_t i = 0; i < known; ++i)
        cells[i] = bits[int(i)] == u'1';
    return cells;
}

CString InvertedMaskToCellBits(const CString& mask, size_t count)
{
    std::u16string bits(count, u'0');
    const size_t known = std::min(count, size_t(mask.GetLength()));
    for (size_t i = 0; i < known; ++i) {
        const char16_t c = mask[int(i)];
        // The mask "01a" for 5 cells gives "10100".
        bits[i] = c >= u'1' && c <= u'9' ? u'0' : u'1';
    }
    return CString(bits.c_str());
}

CString CellBitsToInvertedMask(const CString& bits)
{
    std::u16string mask(size_t(bits.GetLength()), u'1');
    for (int i = 0; i < bits.GetLength(); ++i)
        if (bits[i] == u'1')
            mask[size_t(i)] = u'0';
    return CString(mask.c_str());
}

std::optional<BlockArea> BlocksToArea(const CString& text, int columns, int rows)
{
    if (columns <= 0 || rows <= 0)
        return std::nullopt;
    // Four numbers, each an optional sign and digits (the camera's own texts have no spaces);
    // whatever follows the fourth is not read. Values are capped long before they could overflow.
    long long numbers[4] = {0, 0, 0, 0};
    int found = 0;
    int i = 0;
    const int length = text.GetLength();
    while (found < 4) {
        bool negative = false;
        if (i < length && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        const int first = i;
        long long value = 0;
        for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i)
            value = std::min<long long>(value * 10 + (text[i] - u'0'), 1000000);
        if (i == first)
            return std::nullopt;
        numbers[found++] = negative ? -value : value;
        if (found < 4) {
            if (i >= length || text[i] != u',')
                return std::nullopt;
            ++i;
        }
    }
    const auto clampTo = [](long long v, long long low, long long high) { return int(std::clamp(v, low, high)); };
    BlockArea area;
    // Top and left are settled first because they are the lower limits of bottom and right; as
    // they stop one short of the grid's end, each range given to std::clamp is valid. "5,9,2,30"
    // on 16 columns and 12 rows gives top 5, left 9, bottom 6, right 16.
    area.top = clampTo(numbers[0], 0, rows - 1);
    area.left = clampTo(numbers[1], 0, columns - 1);
    area.bottom = clampTo(numbers[2] + 1, area.top + 1, rows);
    area.right = clampTo(numbers[3] + 1, area.left + 1, columns);
    // Only an area short in both directions grows; a strip of one by five blocks stays.
    // "11,15,11,15" on 16 columns and 12 rows becomes rows 10 to 11 and columns 14 to 15. In a
    // grid one block wide the limits leave that single column.
    if (area.right - area.left < 2 && area.bottom - area.top < 2) {
        // A single block is too small to grab in the preview: two by two, inside the grid.
        area.left = std::max(0, std::min(area.left, columns - 2));
        area.top = std::max(0, std::min(area.top, rows - 2));
        area.right = std::min(columns, area.left + 2);
        area.bottom = std::min(rows, area.top + 2);
    }
    return area;
}

CString AreaToBlocks(const BlockArea& area)
{
    CString text;
    // Takes off the one that BlocksToArea added to the last row and column.
    text.Format(u"%d,%d,%d,%d", area.top, area.left, area.bottom - 1, area.right - 1);
    return text;
}

} // namespace pelion::settings::motion

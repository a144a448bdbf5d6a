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
    if (size_t(bits.GetLength()) != (count + 3) / 4 * 4)
        return std::nullopt;
    return bits.Left(int(count));
}

CString CellBitsToPaddedHex(const CString& bits, HexCellOrder order)
{
    CString padded = bits;
    while (padded.GetLength() % 4 != 0)
        padded += u"0";
    return CellBitsToHex(padded, order);
}

std::vector<bool> CellsOfBits(const CString& bits, size_t count)
{
    std::vector<bool> cells(count, false);
    const size_t known = std::min(count, size_t(bits.GetLength()));
    for (size_t i = 0; i < known; ++i)
        cells[i] = bits[int(i)] == u'1';
    return cells;
}

} // namespace pelion::settings::motion

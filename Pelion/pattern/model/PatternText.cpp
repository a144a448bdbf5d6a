/*
 * Converts speeds, flags, channels, region rectangles and numbers to and from the UTF-16 text of
 * the pattern formats. Numbers are narrowed to ASCII for std::from_chars, which works on char
 * ranges, and written text is widened back. Text that cannot be read gives 0 or leaves the
 * caller's value as it was, so no reader here reports an error.
 */
#include "Pelion/pattern/model/PatternText.h"

#include <charconv>
#include <cmath>

#include "Pelion/viewer/model/ViewerRoi.h"
#include "xutil/wq_unicode.h"

namespace wq::pattern {

namespace {

// Changes a to z only; other characters, accented letters included, are compared as they are.
char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

/** The ASCII part of a text (numbers never hold anything else). */
std::string Ascii(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The question mark ends a number at that point. Cutting the character down to one byte would
    // instead turn U+0131 into the digit 1.
    for (char16_t c : text)
        out.push_back(c < 128 ? char(c) : '?');
    return out;
}

/** The text of a number as the C library reads it: leading blanks and a plus sign dropped. */
std::string NumberPart(std::u16string_view text)
{
    std::string ascii = Ascii(text);
    size_t start = ascii.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::string();
    // std::from_chars skips no blanks and rejects a plus sign, so both have to go first.
    if (ascii[start] == '+')
        ++start;
    return ascii.substr(start);
}

// Widens char by char, which is right for ASCII only; the callers pass number text.
std::u16string Wide(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

struct SpeedRow {
    const char16_t* text;
    uint8_t code;
    double factor; //< 0: none
};

// A factor of 0 marks a code without one: X24 yields code 0x24, but SpeedFactorOfCode answers
// false for 0x24. No row has code 0, so 0 is free to mean an unknown text.
constexpr SpeedRow kSpeeds[] = {
    {u"X025", 0x71, 0.25}, {u"X05", 0x70, 0.5}, {u"X1", 0x01, 1},   {u"X2", 0x02, 2},   {u"X4", 0x04, 4},
    {u"X8", 0x08, 8},      {u"X16", 0x16, 16},  {u"X24", 0x24, 0},  {u"X32", 0x32, 32}, {u"X40", 0x40, 0},
    {u"X64", 0x60, 0},     {u"X128", 0x61, 0},  {u"X256", 0x62, 0}, {u"G1", 0x7D, 0},   {u"G2", 0x7A, 0},
    {u"G4", 0x7B, 0},      {u"G8", 0x7C, 0},
};

} // namespace

std::u16string SpeedLetter(int32_t speed)
{
    switch (speed) {
    case 0: return u"H";
    case 1: return u"M";
    case 2: return u"L";
    default: return u"";
    }
}

void ReadSpeedLetter(std::u16string_view text, int32_t& speed)
{
    if (text.size() != 1)
        return;
    switch (Upper(text[0])) {
    case u'H': speed = 0; break;
    case u'M': speed = 1; break;
    case u'L': speed = 2; break;
    default: break;
    }
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

bool ReadFlag(std::u16string_view text)
{
    return text.size() == 1 && Upper(text[0]) == u'Y';
}

std::u16string ChannelText(const ChannelId& channel)
{
    return IntText(int32_t(channel.number)) + u":" + IntText(channel.sub);
}

ChannelId ReadChannelText(std::u16string_view text)
{
    return ParseChannel(Ascii(text));
}

std::u16string RoiRectText(const ViewerRoi& roi)
{
    return FixedText(roi.paramLeft, 8) + u"," + FixedText(roi.paramTop, 8) + u"," + FixedText(roi.paramRight, 8) + u","
           + FixedText(roi.paramBottom, 8);
}

void ReadRoiRect(std::u16string_view text, ViewerRoi& roi)
{
    // Must stay in the order in which RoiRectText writes the fields.
    float* fields[] = {&roi.paramLeft, &roi.paramTop, &roi.paramRight, &roi.paramBottom};
    const std::string ascii = Ascii(text);
    const char* at = ascii.data();
    const char* end = at + ascii.size();
    for (float* field : fields) {
        float value = 0;
        const auto parsed = std::from_chars(at, end, value);
        if (parsed.ec != std::errc())
            return; // the rest keep their values, as a short scan leaves them
        *field = value;
        at = parsed.ptr;
        // The text "0.1,0.2" ends here after the second number: left and top are set, right and
        // bottom keep their values.
        if (at == end || *at != ',')
            return;
        ++at;
    }
}

int32_t ReadInt(std::u16string_view text)
{
    const std::string ascii = NumberPart(text);
    int64_t value = 0;
    // Parsing stops at the first non-digit, so "12abc" gives 12, and a text without a number
    // leaves 0. The wider type lets 3000000000 be read and then clamped to INT32_MAX.
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

double ReadDouble(std::u16string_view text)
{
    const std::string ascii = NumberPart(text);
    double value = 0;
    // std::from_chars accepts "inf" and "nan" as numbers, hence the separate test for a finite
    // value.
    if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

std::u16string FixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point, so sign, point and eight decimals still
    // fit. If the decimals asked for do not fit, the result is an empty text.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return Wide(std::string_view(buffer, written.ec == std::errc() ? size_t(written.ptr - buffer) : 0));
}

std::u16string IntText(int64_t value)
{
    return Wide(std::to_string(value));
}

uint8_t SpeedCodeFromText(std::u16string_view text)
{
    for (const SpeedRow& row : kSpeeds)
        if (text == row.text)
            return row.code;
    return 0;
}

bool SpeedFactorOfCode(uint8_t code, double& factor)
{
    // When no row matches, `factor` is left untouched.
    for (const SpeedRow& row : kSpeeds)
        if (row.code == code && row.factor != 0) {
            factor = row.factor;
            return true;
        }
    return false;
}

std::string ToUtf8(std::u16string_view text)
{
    return Utf16ToUtf8(text);
}

std::u16string FromUtf8(std::string_view text)
{
    return Utf8ToUtf16(text);
}

} // namespace wq::pattern

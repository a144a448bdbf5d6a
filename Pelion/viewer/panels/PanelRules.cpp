/*
 * Maps playback speeds to labels and factors through one table, and turns the viewer's state word
 * into a translated line of text. StateText settles which state wins and hands plain playback to
 * PlaybackText, which words the speed and direction. The functions keep no state of their own, and
 * an index outside the table yields a neutral answer.
 */
#include "Pelion/viewer/panels/PanelRules.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "xutil/wq_unicode.h"

#include <cstdio>

namespace panel_rules {
namespace {

struct SpeedRow {
    const char16_t* label;
    double factor;
};

// Row order is part of the contract: kNormalSpeedIndex is 2 and must stay on the 1x row.
constexpr SpeedRow kSpeeds[kSpeedCount] = {
    {u"1/4x", 0.25}, {u"1/2x", 0.5}, {u"1x", 1.0}, {u"2x", 2.0},
    {u"4x", 4.0},    {u"8x", 8.0},   {u"16x", 16.0}, {u"32x", 32.0},
};

std::u16string Trans(const char16_t* key)
{
    return wq::CMultiLanguage2::Trans(key);
}

std::u16string PlaybackText(double speed, bool forward)
{
    if (speed == 0)
        return Trans(forward ? u"@#>|@@1-206-090219" : u"@#|<@@1-206-090219");
    std::u16string text = forward ? u">>  " : u"<<  ";
    // The two fractions are caught before the whole-number format below, which would print 0.25 as
    // "0x".
    if (speed == 0.25)
        return text + u"1/4x";
    if (speed == 0.5)
        return text + u"1/2x";
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.0lfx", speed);
    return text + wq::Utf8ToUtf16(printed);
}

} // namespace

const char16_t* SpeedLabel(int index)
{
    return index >= 0 && index < kSpeedCount ? kSpeeds[index].label : u"";
}

double SpeedFactor(int index)
{
    return index >= 0 && index < kSpeedCount ? kSpeeds[index].factor : 1.0;
}

int SpeedIndexOf(double speed)
{
    if (speed == 0)
        speed = 1.0;
    // Exact comparison works because the factors are powers of two, which a double holds exactly;
    // 3.0 matches no row and gives -1.
    for (int i = 0; i < kSpeedCount; ++i)
        if (kSpeeds[i].factor == speed)
            return i;
    return -1;
}

std::u16string StateText(uint32_t s, double speed, bool forward, bool sync)
{
    std::u16string text;
    // 64 and 128 must be the whole word, while the rest are tested as bits in order of precedence:
    // 4|1|16 shows PAUSE, not LIVE, and 16|2 shows the playback text.
    if (s == 64)
        text = Trans(u"@#ROI@@1-206-090219");
    else if (s == 128)
        text = Trans(u"@#MAP@@1-206-090219");
    else if (s & 4)
        text = Trans(u"@#PAUSE@@1-206-090219");
    else if (s & 1)
        text = (s & 16) ? Trans(u"@#LIVE@@1-206-090219") : (s & 32) ? Trans(u"@#AVA@@1-206-090411") : u"";
    else if (s & 2)
        text = PlaybackText(speed, forward);
    if (sync)
        text += u"   " + Trans(u"@#[Sync]@@1-206-090508");
    return text;
}

} // namespace panel_rules

/*
 * Turns channels, packet types and times into text, and builds time values from 64-bit microsecond
 * counts.
 */
#include "avaf/values.h"

#include <cstdio>

namespace wq {

std::string ChannelText(const Channel::retval& c)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", static_cast<int>(ChannelNumber(c)),
                  static_cast<int>(ChannelSub(c)));
    return text;
}

std::string PacketTypeName(const PacketType& t)
{
    auto text = PacketTypeToText(t);
    return text ? std::string(text.get()) : std::string("UNKNOWN");
}

// Clamping before the division keeps the seconds within 32 bits: a larger count gives 2147483647 s
// 999999 µs. For 1500000 the result is 1 s 500000 µs.
TimeValue TimeFromMicros(int64_t micros)
{
    constexpr int64_t kMax = 2147483647LL * 1000000 + 999999;
    constexpr int64_t kMin = -2147483648LL * 1000000;
    if (micros > kMax)
        micros = kMax;
    if (micros < kMin)
        micros = kMin;
    TimeValue t;
    t.seconds = static_cast<int32_t>(micros / 1000000);
    t.microseconds = static_cast<int32_t>(micros % 1000000);
    return t;
}

std::string TimeText(const TimeValue& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%06d", t.seconds, t.microseconds);
    return text;
}

} // namespace wq

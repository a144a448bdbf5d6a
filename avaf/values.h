#pragma once
// Small helpers over the foundation's value types (channel, time, packet type) that the
// recording-file code uses everywhere: field access in one place, and time arithmetic in 64 bits.

#include "avaf/avaf_api.h"
#include "xutil/domain.h"
#include "xutil/packet_type.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wq {

/** A shared, reference-counted byte buffer: copies of elements share their media bytes. */
using SharedBytes = std::shared_ptr<char[]>;

/** A new buffer of `count` bytes, not initialised (one allocation). */
inline SharedBytes MakeBytes(size_t count)
{
    return std::make_shared_for_overwrite<char[]>(count == 0 ? 1 : count);
}

/** 'Y' or 'N': how event records and attributes write a flag. */
inline char FlagChar(bool on) { return on ? 'Y' : 'N'; }

// ---- channels -------------------------------------------------------------------------------
inline uint32_t ChannelNumber(const Channel::retval& c) { return c.number; }
inline uint8_t ChannelSub(const Channel::retval& c) { return c.sub; }
inline Channel::retval ChannelOf(uint32_t number, uint32_t sub) { return MakeChannel(number, sub); }
inline bool ChannelEqual(const Channel::retval& a, const Channel::retval& b)
{
    return ChannelNumber(a) == ChannelNumber(b) && ChannelSub(a) == ChannelSub(b);
}
/** A recorder channel that files and events accept: 1:0 to 100000:255. */
inline bool ChannelUsable(const Channel::retval& c)
{
    return ChannelNumber(c) >= 1 && ChannelNumber(c) <= 100000;
}
/** "%d:%d". */
WQ_AVAF_API std::string ChannelText(const Channel::retval& c);

// ---- packet types ---------------------------------------------------------------------------
inline uint8_t PacketClass(const PacketType& t) { return t.typeClass; }
inline uint32_t PacketSub(const PacketType& t) { return t.subType; }
inline PacketType PacketTypeOf(uint8_t cls, uint32_t sub) { return PacketType{cls, sub}; }
inline bool PacketTypeEqual(const PacketType& a, const PacketType& b)
{
    return PacketClass(a) == PacketClass(b) && PacketSub(a) == PacketSub(b);
}
/** The name text ("VIDEO:I", "unknown[0x01-0x8]"). */
WQ_AVAF_API std::string PacketTypeName(const PacketType& t);

constexpr uint32_t kPacketSubAll = 0x0FFFFFFF;
constexpr uint8_t kClassVideo = 1;
constexpr uint8_t kClassAudio = 2;
constexpr uint8_t kClassInternal = 0x0F;
constexpr uint8_t kClassEventFirst = 0x11;
constexpr uint8_t kClassEventLast = 0x4F;
constexpr uint32_t kVideoI = 1;
constexpr uint32_t kVideoMultipleI = 10;
constexpr uint32_t kVideoMultipleP = 11;

inline bool IsEventClass(uint8_t cls) { return cls >= kClassEventFirst && cls <= kClassEventLast; }
/** VIDEO:I and VIDEO:MULTIPLE_I. */
inline bool IsKeyFrameType(const PacketType& t)
{
    return PacketClass(t) == kClassVideo &&
           (PacketSub(t) == kVideoI || PacketSub(t) == kVideoMultipleI);
}
inline bool IsMultipleVideoType(const PacketType& t)
{
    return PacketClass(t) == kClassVideo &&
           (PacketSub(t) == kVideoMultipleI || PacketSub(t) == kVideoMultipleP);
}

// ---- time values ----------------------------------------------------------------------------
inline int64_t TimeToMicros(const TimeValue& t)
{
    return static_cast<int64_t>(t.seconds) * 1000000 + t.microseconds;
}
/** A normalised value from microseconds, clamped to the 32-bit seconds range. */
WQ_AVAF_API TimeValue TimeFromMicros(int64_t micros);
inline TimeValue TimeOf(int64_t seconds, int64_t micros) { return TimeFromMicros(seconds * 1000000 + micros); }
inline bool TimeIsZero(const TimeValue& t) { return t.seconds == 0 && t.microseconds == 0; }
inline int TimeCompare(const TimeValue& a, const TimeValue& b)
{
    const int64_t x = TimeToMicros(a), y = TimeToMicros(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
inline bool TimeEqual(const TimeValue& a, const TimeValue& b) { return TimeCompare(a, b) == 0; }
inline TimeValue TimeAddMicros(const TimeValue& t, int64_t micros) { return TimeFromMicros(TimeToMicros(t) + micros); }
/** The largest time value: 2147483647 s 999999 µs. */
inline TimeValue TimeMax() { TimeValue t; t.seconds = 2147483647; t.microseconds = 999999; return t; }
/** "%d.%06d". */
WQ_AVAF_API std::string TimeText(const TimeValue& t);
/** The current time of the system clock. */
inline TimeValue TimeNow() { return TimeValue::Now(); }

} // namespace wq

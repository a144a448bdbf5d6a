#pragma once

// The text forms every pattern format shares: speed letters, flags, channel text, the saved
// rectangle of a region, decimal numbers and the playback speed texts. Numbers are written and
// read without the locale (a decimal point whatever the user's language).

#include <cstdint>
#include <string>
#include <string_view>

#include "xutil/domain.h"

struct ViewerRoi;

namespace wq::pattern {

/** "H", "M", "L" for the speeds 0, 1, 2; empty for anything else. */
std::u16string SpeedLetter(int32_t speed);
/** One of the three letters, case-insensitively, sets `speed`; any other text leaves it. */
void ReadSpeedLetter(std::u16string_view text, int32_t& speed);
/** The two texts are equal when ASCII letters are compared without case. */
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
/** True for "Y" compared case-insensitively. */
bool ReadFlag(std::u16string_view text);
/** "%d:%d" of the channel's two components. */
std::u16string ChannelText(const ChannelId& channel);
/** Split at the colon, each part decimal; empty gives 0:0. */
ChannelId ReadChannelText(std::u16string_view text);
/** The region's saved rectangle (param left, top, right, bottom), each with eight decimals. */
std::u16string RoiRectText(const ViewerRoi& roi);
/** Reads up to four comma-separated numbers into the saved rectangle; missing ones at the end
 *  keep their values. */
void ReadRoiRect(std::u16string_view text, ViewerRoi& roi);
/** Decimal (leading sign and digits); 0 for an empty or non-numeric text. */
int32_t ReadInt(std::u16string_view text);
/** A decimal number with an optional fraction; 0 for an empty or non-numeric text. */
double ReadDouble(std::u16string_view text);
/** `value` with exactly `decimals` decimals. */
std::u16string FixedText(double value, int decimals);
/** Decimal text of an integer. */
std::u16string IntText(int64_t value);

/** The one-byte speed code of a playback speed text ("X025" 0x71 ... "G8" 0x7C); the whole
 *  text must match exactly, case-sensitively; anything else gives 0. */
uint8_t SpeedCodeFromText(std::u16string_view text);
/** The speed factor of eight of the codes (0x71 0.25, 0x70 0.5, 0x01 1, 0x02 2, 0x04 4, 0x08
 *  8, 0x16 16, 0x32 32); false for the others. */
bool SpeedFactorOfCode(uint8_t code, double& factor);

/** UTF-8 and UTF-16 without the caller spelling the conversions. */
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace wq::pattern

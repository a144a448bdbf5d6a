#pragma once

// What the speed panel and the indicator text show, apart from their windows.

#include <cstdint>
#include <string>

namespace panel_rules {

inline constexpr int kSpeedCount = 8;
inline constexpr int kNormalSpeedIndex = 2;
/** "1/4x" to "32x". */
const char16_t* SpeedLabel(int index);
double SpeedFactor(int index);
/** The index of a speed the source reports (0 counts as 1.0); -1 when it is none of the eight. */
int SpeedIndexOf(double speed);

/** The state line of the indicator text for the viewer's state word, speed and direction,
 *  translated; with `sync` the "[Sync]" marker follows after three spaces. */
std::u16string StateText(uint32_t stateWord, double speed, bool forward, bool sync);

} // namespace panel_rules

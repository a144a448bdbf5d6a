#pragma once

// The playback keys of one viewer, the same in a pattern's cell, in the player panels and in the
// stand-alone player: A / D one picture back / on, S / W play backward / forward at the current
// speed, Q or F12 back to live, E or F11 a snapshot, R a manual recording; F9 shows or hides the
// renderer's indicators.
//
// User-interface thread.

#include "platform/win/WinTypes.h"

#include <cstdint>

namespace wq {
class IPlaybackControl;
}

namespace wq::pattern {

/** The renderer's indicator bits F9 shows: all of them, or the time only with Shift. */
inline constexpr uint32_t kIndicatorBits = 0x1DE0;
inline constexpr uint32_t kTimeOnlyBits = 0x20;

/** Carries out a playback key on `control`; R records `recordSeconds` (0 or less: the viewer
 *  asks for the duration). False, doing nothing, for any other key. */
bool RunPlaybackKey(UINT key, IPlaybackControl& control, double recordSeconds);

/** The indicator bits F9 toggles at this moment: the time only while Shift is held. */
uint32_t IndicatorBitsOfF9();

} // namespace wq::pattern

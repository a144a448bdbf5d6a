/*
 * Maps a key to one call on the playback control, and picks the indicator bits from the state of
 * Shift.
 */
#include "Pelion/pattern/player/PlaybackKeys.h"

#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/IPlaybackControl.h"

namespace wq::pattern {

bool RunPlaybackKey(UINT key, IPlaybackControl& control, double recordSeconds)
{
    switch (key) {
    // Letter cases are virtual-key codes, so Shift and Caps Lock make no difference.
    case 'A': control.Step(false); return true;
    case 'D': control.Step(true); return true;
    case 'E':
    case VK_F11: control.OnSnapshot(); return true;
    case 'Q':
    case VK_F12: control.SwitchToLive(); return true;
    case 'R': control.ManualRecord(recordSeconds); return true;
    case 'S': control.SetSpeed(false, -1); return true;
    case 'W': control.SetSpeed(true, -1); return true;
    default: return false;
    }
}

uint32_t IndicatorBitsOfF9()
{
    // The high bit of GetKeyState means the key is held down; the low bit is only its toggle
    // state.
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? kTimeOnlyBits : kIndicatorBits;
}

} // namespace wq::pattern

#pragma once

// The shell's own dialog templates: the quick player (525) and the channel information pop-up
// (512). Dialogs of the shell create themselves within this module. It also holds the
// hardware-monitor pictures, drawn here rather than shipped as a file.

#include "platform/mfc/MfcTypes.h"

namespace pelion::shell {

/** The hardware-monitor pictures: sixteen 16 x 16 images side by side, white transparent: 0 a
 *  recorder, 1 a board's sensor chip, 2 a processor, 3 a display adapter, 4 a hard disk, 6
 *  voltages, 9 fans, 10 temperatures, 11 a battery, 13 memory, 14 a water cooler, 15 a sensor. */
constexpr unsigned IDB_HWM_IMAGES = 725;

/** The resource module of the shell's templates, registered at first use. */
HINSTANCE ShellModule();

} // namespace pelion::shell

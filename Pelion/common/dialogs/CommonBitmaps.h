#pragma once

// The small pictures of the common controls, drawn here rather than shipped as files: the
// notice's close button (three 13 x 13 states side by side) and its icon (black is their
// transparent colour), the storage dialogs' disk and the hardware-monitor tree's pictures.

#include "platform/mfc/MfcTypes.h"

namespace pelion {

constexpr unsigned IDB_NOTICE_CLOSE = 723;
constexpr unsigned IDB_NOTICE_ICON = 719;
/** The storage dialogs' pictures: 19 x 19 images side by side, white transparent; image 6 is a
 *  hard disk. */
constexpr unsigned IDB_STORAGE_IMAGES = 475;
/** The hardware-monitor pictures: sixteen 16 x 16 images side by side, white transparent: the
 *  recorder 0, the device kinds (1 chip, 2 processor, 3 display adapter, 4 hard disk, 11 battery,
 *  13 memory, 14 water cooler), the sensor groups (6 voltage, 9 fan, 10 temperature) and the
 *  sensor 15. */
constexpr unsigned IDB_HWM_IMAGES = 725;
/** The storage dialog's drag icon: a hard disk, 32 x 32. */
constexpr unsigned IDI_STORAGE_DRAG = 128;

/** Adds the pictures to the module as bitmap resources and the drag icon as an icon resource. */
void RegisterCommonBitmaps(HINSTANCE module);

} // namespace pelion

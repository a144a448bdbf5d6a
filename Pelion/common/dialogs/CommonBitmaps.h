#pragma once

// The small pictures of the common controls, drawn here rather than shipped as files: the
// notice's close button (three 13 x 13 states side by side) and its icon (black is their
// transparent colour), and the storage dialogs' disk.

#include "platform/mfc/MfcTypes.h"

namespace pelion {

constexpr unsigned IDB_NOTICE_CLOSE = 723;
constexpr unsigned IDB_NOTICE_ICON = 719;
/** The storage dialogs' pictures: 19 x 19 images side by side, white transparent; image 6 is a
 *  hard disk. */
constexpr unsigned IDB_STORAGE_IMAGES = 475;

/** Adds the pictures to the module as bitmap resources. */
void RegisterCommonBitmaps(HINSTANCE module);

} // namespace pelion

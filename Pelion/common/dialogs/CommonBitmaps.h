#pragma once

// The small pictures of the common controls, drawn here rather than shipped as files: the
// notice's close button (three 13 x 13 states side by side) and its icon. Black is their
// transparent colour.

#include "platform/mfc/MfcTypes.h"

namespace pelion {

constexpr unsigned IDB_NOTICE_CLOSE = 723;
constexpr unsigned IDB_NOTICE_ICON = 719;

/** Adds the pictures to the module as bitmap resources. */
void RegisterCommonBitmaps(HINSTANCE module);

} // namespace pelion

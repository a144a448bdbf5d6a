#pragma once

// Inside the toolkit layer: a companion window beside a control (the browse edit's button, the
// edit list box's header strip) that goes where the control goes: placed again whenever the
// control moves or changes size, shown, hidden, enabled and disabled with it.

#include "platform/mfc/MfcTypes.h"

#include <functional>

namespace wq::toolkit::detail {

/** From now on until either window goes; `place` puts the companion beside the control. */
void FollowControl(HWND control, HWND companion, std::function<void()> place);

} // namespace wq::toolkit::detail

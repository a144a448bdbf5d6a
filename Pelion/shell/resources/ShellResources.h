#pragma once

// The shell's own dialog templates: the quick player (525) and the channel information pop-up
// (512). Dialogs of the shell create themselves within this module.

#include "platform/mfc/MfcTypes.h"

namespace pelion::shell {

/** The resource module of the shell's templates, registered at first use. */
HINSTANCE ShellModule();

} // namespace pelion::shell

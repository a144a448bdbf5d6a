#pragma once

#include "Pelion/common/dialogs/ModuleResources.h"

namespace pelion {

/** The module of the main program's own dialogs (registers their templates on first use). */
HINSTANCE AppModule();

/** Selects the program's templates for its lifetime. */
using AppResources = ModuleResources<AppModule>;

} // namespace pelion

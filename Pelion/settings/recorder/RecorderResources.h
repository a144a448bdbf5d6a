#pragma once

// The module under which the recorder and workstation pages keep their templates.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The recorder pages' module (registers the templates on first use). */
HINSTANCE RecorderPagesModule();

/** The recorder and workstation pages' templates. */
std::vector<wq::mfc::DialogTemplate> RecorderPageTemplates();

} // namespace pelion::settings

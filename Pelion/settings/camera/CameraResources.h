#pragma once

// The module under which the camera settings pages keep their templates.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The camera pages' module (registers the templates on first use). */
HINSTANCE CameraPagesModule();

/** The camera pages' templates. */
std::vector<wq::mfc::DialogTemplate> CameraPageTemplates();

} // namespace pelion::settings

/*
 * Declares the function that returns the dialog templates by value.
 */
#pragma once

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::detail {

std::vector<wq::mfc::DialogTemplate> DialogTemplates();

} // namespace pelion::detail

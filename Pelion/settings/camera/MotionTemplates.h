#pragma once

// The module under which the motion pages keep their templates.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The motion pages' module (registers the templates on first use). */
HINSTANCE MotionPagesModule();

/** The motion pages' templates. */
std::vector<wq::mfc::DialogTemplate> MotionPageTemplates();
/** The second group's templates (MotionTemplatesB.cpp), registered with the first group's. */
std::vector<wq::mfc::DialogTemplate> MotionPageTemplatesB();
/** The Halden, Sanyo and DynaColor pages' templates (MotionTemplatesC.cpp). */
std::vector<wq::mfc::DialogTemplate> MotionPageTemplatesC();

} // namespace pelion::settings

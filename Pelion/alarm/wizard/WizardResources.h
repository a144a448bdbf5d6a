#pragma once

// The module under which the alarm-rule wizard and its dialogs keep their templates; their texts
// are translated as the common dialogs' are (pelion::Trans).

#include "Pelion/common/dialogs/CommonResources.h"

namespace pelion::alarm::wizard {

/** The wizard's module (registers the templates on first use). */
HINSTANCE WizardModule();

/** Selects the wizard's templates for its lifetime. */
using WizardResources = pelion::ModuleResources<WizardModule>;

using pelion::Trans;

} // namespace pelion::alarm::wizard

#pragma once

// The module under which the alarm-rule wizard and its dialogs keep their templates; their texts
// are translated as the common dialogs' are (pelion::Trans).

#include "Pelion/common/dialogs/CommonResources.h"

namespace pelion::alarm::wizard {

/** The wizard's module (registers the templates on first use). */
HINSTANCE WizardModule();

/** Selects the wizard's templates for its lifetime. */
class WizardResources {
public:
    WizardResources() : m_scope(WizardModule()) {}

private:
    wq::mfc::ResourceScope m_scope;
};

using pelion::Trans;

} // namespace pelion::alarm::wizard

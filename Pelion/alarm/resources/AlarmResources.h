#pragma once

// The module under which the alarm page keeps its dialog templates, and the dialog base that
// finds its template there.

#include "Pelion/common/dialogs/ModuleResources.h"

#include <vector>

namespace pelion::alarm {

/** The module of the alarm page (registers the templates on first use). */
HINSTANCE AlarmModule();
std::vector<wq::mfc::DialogTemplate> AlarmTemplates();

/** Selects the alarm templates for its lifetime. */
using AlarmResources = pelion::ModuleResources<AlarmModule>;

/** A dialog of the alarm page: creation finds its template in the page's module. */
template <class Base>
class AlarmDialog : public pelion::ModuleDialog<AlarmModule, Base> {
public:
    using pelion::ModuleDialog<AlarmModule, Base>::ModuleDialog;
};

} // namespace pelion::alarm

#pragma once

// The module under which the event-log searches keep their templates, and the dialog base that
// finds its template there.

#include "Pelion/common/dialogs/ModuleResources.h"

#include <vector>

namespace pelion::event {

/** The module of the event-log searches (registers the templates on first use). */
HINSTANCE EventModule();
std::vector<wq::mfc::DialogTemplate> EventTemplates();

/** Selects the event templates for its lifetime. */
using EventResources = pelion::ModuleResources<EventModule>;

/** A dialog of the event-log searches: creation finds its template in their module. */
template <class Base>
class EventDialog : public pelion::ModuleDialog<EventModule, Base> {
public:
    using pelion::ModuleDialog<EventModule, Base>::ModuleDialog;
};

} // namespace pelion::event

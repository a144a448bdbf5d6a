#pragma once

// The search forms of the alarm and event-log side tabs that the event library holds: the
// missing- and foreign-object search conditions and the event-log search conditions. The program
// hands the side tabs a maker that calls this one for those kinds.
//
// Thread: the user-interface thread.

#include "Pelion/shell/tabs/SearchForms.h"

#include <memory>

namespace wq {
class TarselBackground;
}

namespace pelion::event {

/** Makes the form of `kind` on the panel and wires the panel's bar to it; an empty window for the
 *  kinds made elsewhere. `kernel` null: the process's controller. */
pelion::shell::SearchFormWindow MakeSearchForm(pelion::shell::SearchForm kind, CAlarmTabPanel& panel,
                                               const std::shared_ptr<CConfirmChecker>& checker,
                                               wq::TarselBackground* kernel = nullptr);

} // namespace pelion::event

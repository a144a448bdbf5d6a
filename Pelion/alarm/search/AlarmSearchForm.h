#pragma once

// The alarm search conditions as the form of the alarm side tab: made on the tab's panel, with
// the panel's search group (Reset and Search) posting to it and its Search button handed over.
// The program registers it through the side tabs' form maker.
//
// User-interface thread only.

#include "Pelion/shell/tabs/SearchForms.h"

namespace pelion::alarm {

/** The form on `panel`; no form when its window cannot be made. */
pelion::shell::SearchFormWindow MakeAlarmSearchForm(CAlarmTabPanel& panel);

} // namespace pelion::alarm

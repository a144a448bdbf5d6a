/*
 * Makes the search form on the tab's panel and wires it to the panel's buttons; the form has to
 * exist before the buttons that are created for it.
 */
#include "Pelion/alarm/search/AlarmSearchForm.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/alarm/search/CAlarmAdvanceSearch.h"
#include "Pelion/shell/tabs/CAlarmTabPanel.h"
#include "Pelion/shell/tabs/CTabToolBar.h"

#include <memory>

namespace pelion::alarm {

pelion::shell::SearchFormWindow MakeAlarmSearchForm(CAlarmTabPanel& panel)
{
    auto form = std::make_unique<CAlarmAdvanceSearch>(&panel);
    if (!form->Create(&panel))
        return {};
    form->ShowWindow(SW_SHOW);
    panel.Bar().CreateSearchButtons(form.get(), FALSE);
    form->SetSearchButton(panel.Bar().GetSearchButton());
    // The unique_ptr gives up the form here; until then an early return destroys it.
    CAlarmAdvanceSearch* made = form.release();
    return pelion::shell::SearchFormWindow{made, [made] { made->RefreshRecorders(); }};
}

} // namespace pelion::alarm

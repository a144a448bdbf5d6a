/*
 * Builds one search form, creates it on the panel, has the panel's bar make its buttons, passes
 * those buttons to the form and only then shows it. The result carries the raw form pointer
 * together with a callback that refreshes its recorders. An unhandled kind falls through both
 * branches and yields the untouched, empty result.
 */
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"

#include "Pelion/event/objsearch/EventSearchForms.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/event/dialogs/CEventLogSearch.h"
#include "Pelion/event/objsearch/CMissingObjSearch.h"
#include "Pelion/shell/tabs/CAlarmTabPanel.h"
#include "Pelion/shell/tabs/CTabToolBar.h"

namespace pelion::event {

using pelion::shell::SearchForm;
using pelion::shell::SearchFormWindow;

SearchFormWindow MakeSearchForm(SearchForm kind, CAlarmTabPanel& panel, const std::shared_ptr<CConfirmChecker>& checker,
                                wq::TarselBackground* kernel)
{
    SearchFormWindow made;
    CTabToolBar& bar = panel.Bar();
    if (kind == SearchForm::kEventLog) {
        auto form = std::make_unique<CEventLogSearch>(&panel, kernel);
        // When creation fails, the unique_ptr deletes the form and the bar has not been touched
        // yet.
        if (!form->Create(&panel))
            return made;
        bar.CreateSearchButtons(form.get(), FALSE);
        form->SetSearchButton(bar.GetSearchButton());
        form->ShowWindow(SW_SHOW);
        // Ownership leaves the unique_ptr here. The callback holds the same raw pointer, so it
        // must not run once the form is gone.
        CEventLogSearch* shown = form.release();
        made.form = shown;
        made.refreshForShowing = [shown] { shown->RefreshRecorders(); };
    } else if (kind == SearchForm::kMissingObject || kind == SearchForm::kForeignObject) {
        const int mode = kind == SearchForm::kMissingObject ? CMissingObjSearch::kMissingObject
                                                            : CMissingObjSearch::kForeignObject;
        auto form = std::make_unique<CMissingObjSearch>(mode, &panel, kernel);
        if (!form->Create(&panel))
            return made;
        bar.CreateSearchButtons(form.get(), TRUE);
        // The buttons are fetched only after CreateSearchButtons has been called for this form.
        form->SetSearchButton(bar.GetSearchButton());
        form->SetNextButton(bar.GetNextButton());
        form->SetStopButton(bar.GetStopButton());
        form->SetResetButton(bar.GetResetButton());
        form->SetBusyNotice(checker);
        form->ShowWindow(SW_SHOW);
        CMissingObjSearch* shown = form.release();
        made.form = shown;
        made.refreshForShowing = [shown] { shown->RefreshRecorders(); };
    }
    return made;
}

} // namespace pelion::event

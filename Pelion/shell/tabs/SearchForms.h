#pragma once

// How the side tabs of the alarm and event-log modes get their search forms. The forms live in
// the alarm and event-log views' own libraries; the program hands the side tabs one maker for
// them before the main frame is built. Until it does, each tab is its bar over an empty page.
//
// Thread: the user-interface thread only.

#include <functional>
#include <memory>

class CAlarmTabPanel;
class CConfirmChecker;
class CWnd;

namespace pelion::shell {

/** The search forms the side tabs hold, in the order the alarm view shows them. */
enum class SearchForm {
    kAlarm = 1,      //< alarm search conditions
    kMissingObject,  //< missing-object search conditions
    kForeignObject,  //< foreign-object search conditions
    kEventLog,       //< event-log search conditions
};

/** A form made for a tab. */
struct SearchFormWindow {
    /** The form, a shown child of the panel, which deletes it; null: no form for that kind. */
    CWnd* form = nullptr;
    /** Run each time the form's view is shown, before its Reset is clicked; may be empty. */
    std::function<void()> refreshForShowing;
};

/**
 * Makes the form of a kind as a child of the panel and sets up the panel's bar for it (the
 * search group with the form as its receiver, Next and Stop for the object searches) and hands
 * the form the bar's buttons. `checker` is the alarm view's tab-change question, which the
 * object searches set while they run (null for the event log).
 */
using SearchFormMaker = std::function<SearchFormWindow(SearchForm kind, CAlarmTabPanel& panel,
                                                       const std::shared_ptr<CConfirmChecker>& checker)>;

/** The maker of the views made from now on; an empty maker gives empty pages. */
void SetSearchFormMaker(SearchFormMaker maker);
const SearchFormMaker& GetSearchFormMaker();

} // namespace pelion::shell

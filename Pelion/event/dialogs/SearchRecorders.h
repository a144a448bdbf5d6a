#pragma once

// The recorder choice of the alarm and event-log search forms: "All" and the recorders the form
// lists, the right the signed-in account needs on a recorder to search it, the refusal of a
// chosen recorder that is not connected, the targets of a search, and the query-waiting dialog
// that runs it in the program's look.
//
// Thread: the user-interface thread.

#include "platform/afx/Collections.h"
#include "platform/afx/CString.h"

#include <functional>

class CComboBox;
class CDlgQueryWaiting;
class CWnd;

namespace wq {
class CVantorUnit;
class TarselBackground;
} // namespace wq

namespace pelion::event {

class SearchRecorders {
public:
    struct Rules {
        /** The account's right on a recorder that lets it search there. */
        const char16_t* right;
        /** Whether a recorder unit is one the form lists and searches. */
        bool (*listed)(const wq::CVantorUnit& unit);
        /** The first entry's text key ("All") and the text key of the not-connected refusal. */
        const WCHAR* allKey;
        const WCHAR* notConnectedKey;
    };
    /** Shows the query-waiting dialog of a search (modal); tests answer in its place. */
    using QueryRunner = std::function<void(CDlgQueryWaiting&)>;

    /** `kernel` null: the process's controller, taken at first use. */
    SearchRecorders(Rules rules, wq::TarselBackground* kernel);

    wq::TarselBackground* Kernel();
    bool MaySearch(const CString& address);
    /** "All", then every listed recorder in the controller's order: by element name, or by
     *  display name and only those the account may search when `permittedOnly`. */
    void Fill(CComboBox& box, bool permittedOnly);
    /** Refills as `Fill(box, true)`, keeping the selected position where it still exists. */
    void Refresh(CComboBox& box);
    /** After the operator chose an entry: a recorder that is not connected is refused with a
     *  box over `owner` and "All" is chosen again. */
    void CheckChosen(CWnd* owner, CComboBox& box);
    /** The addresses a search goes to: every listed recorder the account may search for "All",
     *  else the chosen one when the account may search it. */
    CStringArray Targets(const CComboBox& box);
    /** The recorder addresses parallel to the list (entry 0 is "All"). */
    const CStringArray& Addresses() const { return m_addresses; }

    void SetQueryRunner(QueryRunner runner) { m_runQuery = std::move(runner); }
    /** Makes the query-waiting dialog, lets `ask` give it its search and runs it with new
     *  windows in the program's look. */
    void RunQuery(const std::function<void(CDlgQueryWaiting&)>& ask);

private:
    Rules m_rules;
    wq::TarselBackground* m_kernel;
    CStringArray m_addresses;
    QueryRunner m_runQuery;
};

} // namespace pelion::event

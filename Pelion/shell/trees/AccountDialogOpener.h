#pragma once

// How the system tree opens the user-account and account-group dialogs. The dialogs live in a
// library that is built on this one, so the program hands the tree one opener before the side
// tabs are made. Until it does, the tree shows accounts and groups in the settings dialog.
//
// Thread: the user-interface thread only.

#include <functional>

class CWnd;

namespace wq {
class CElementBase;
class TarselBackground;
} // namespace wq

namespace pelion::shell {

/**
 * Runs the dialog of the element's kind (an account or an account group) modally: `mode` 1 adds
 * from `element` as a starting point, 2 modifies a copy of it. The dialog sends its own requests.
 */
using AccountDialogOpener =
    std::function<void(wq::CElementBase& element, int mode, CWnd* parent, wq::TarselBackground* controller)>;

/** The opener of every system tree; an empty one leaves the settings dialog in its place. */
void SetAccountDialogOpener(AccountDialogOpener opener);
const AccountDialogOpener& GetAccountDialogOpener();

} // namespace pelion::shell

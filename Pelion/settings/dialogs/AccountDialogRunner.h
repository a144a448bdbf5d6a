#pragma once

// The system tree's way into the account dialogs: the program hands this to the tree's opener.

#include "platform/mfc/MfcTypes.h"

class CWnd;

namespace wq {
class CElementBase;
class TarselBackground;
} // namespace wq

namespace pelion::settings {

/** Runs the user-account dialog for an account, the account-group dialog for a group, modally in
 *  the program's look (`mode` 1 adds, 2 modifies); anything else opens nothing. */
INT_PTR RunAccountDialog(wq::CElementBase& element, int mode, CWnd* parent, wq::TarselBackground* controller);

} // namespace pelion::settings

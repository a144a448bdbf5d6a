#pragma once

// The questions that guard leaving the program and entering the configuration mode. With a
// close key set the operator types it into a confirmation dialog that says what the key is asked
// for; without one an OK/Cancel box asks. Each is opened inside a skin scope, as the program's
// other dialogs are.
//
// Thread: the user-interface thread.

#include "platform/mfc/MfcTypes.h"

class CWnd;
class CWqdOneEditDialog;

namespace pelion {

class CloseKey;

enum class KeyPrompt {
    CloseProgram = 1,   //< the main window closing
    CloseLogon,         //< the log-on dialog closing (which ends the program)
    EnterConfiguration, //< the configuration mode
};

/** Gives the confirmation dialog the instruction, content, caption, icon, hint and button text of
 *  that question (translated). */
void SetUpKeyPrompt(CWqdOneEditDialog& dialog, KeyPrompt prompt);

/** Asks the question over `owner`: the key's confirmation when `key` holds one, else the OK/Cancel
 *  box. True when the operator confirmed (typed the key, or chose OK). */
bool AskKeyPrompt(CWnd* owner, KeyPrompt prompt, const CloseKey* key);

} // namespace pelion

#pragma once

// The module under which the main program's common dialogs keep their templates, the scope that
// selects it while one of them is made, and the translation of their texts.

#include "Pelion/common/dialogs/ModuleResources.h"
#include "platform/mfc/Gdi.h"

namespace pelion {

/** The module of the common dialogs (registers the templates on first use). */
HINSTANCE CommonModule();

/** Selects the common dialogs' templates for its lifetime. */
using CommonResources = ModuleResources<CommonModule>;

/** The translation of a text key (a text that is no key stays as it is). */
CString Trans(const WCHAR* key);
/** Translates the dialog's caption and the texts of its controls. */
void TranslateDialog(CWnd* dialog);

/** The fonts of the task-dialog look: the body in the profile's face at normal weight, not
 *  italic, and the main instruction the same at 12 points. */
void MakeTaskDialogFonts(CFont& body, CFont& large);

/** A dialog of the common dialogs: creation finds its template in their module. */
template <class Base>
class CommonDialog : public ModuleDialog<CommonModule, Base> {
public:
    using ModuleDialog<CommonModule, Base>::ModuleDialog;
};

} // namespace pelion

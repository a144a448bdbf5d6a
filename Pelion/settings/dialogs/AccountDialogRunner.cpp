/*
 * Picks the dialog by the element's runtime type, runs it modally and hands its result back to the
 * caller.
 */
#include "Pelion/settings/dialogs/AccountDialogRunner.h"

#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/dialogs/CDlgAccountGroup.h"
#include "Pelion/settings/dialogs/CDlgAccountUser.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"

namespace pelion::settings {

INT_PTR RunAccountDialog(wq::CElementBase& element, int mode, CWnd* parent, wq::TarselBackground* controller)
{
    // Declared before either dialog, so it is still in force while DoModal runs and outlives the
    // dialog object.
    pelion::SkinAutoApplyScope skins;
    if (auto* account = dynamic_cast<wq::CEleAccount*>(&element)) {
        CDlgAccountUser dialog(account, mode, parent, controller);
        return dialog.DoModal();
    }
    if (auto* group = dynamic_cast<wq::CEleAccountGroup*>(&element)) {
        CDlgAccountGroup dialog(group, mode, parent, controller);
        return dialog.DoModal();
    }
    // To the caller an element of neither type looks like a cancelled dialog.
    return IDCANCEL;
}

} // namespace pelion::settings

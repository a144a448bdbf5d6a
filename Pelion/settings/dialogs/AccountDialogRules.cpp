/*
 * Decides from plain values what the account dialogs leave editable, which field is reported first
 * and when a new password is accepted. No state is kept between calls, so the dialog can ask again
 * after any change.
 */
#include "Pelion/settings/dialogs/AccountDialogRules.h"

#include "TarselKernel/util/TarselUtility.h"

namespace pelion::settings::account {

using wq::TarselUtility;

AccountControls AccountControlsFor(AccountMode mode, bool mayManageAccounts, bool administratorAccount,
                                   bool signedInAccount)
{
    AccountControls c;
    if (mode == AccountMode::Add)
        return c;
    c.userName = false;
    c.changePassword = true;
    if (mayManageAccounts) {
        c.passwords = false;
        c.maskedPasswords = true;
        // Tested before the signed-in account because it is the stricter case: an administrator
        // editing their own account loses the use switch here as well. `scheduleButtons` stays
        // true, only `newSchedule` goes.
        if (administratorAccount) {
            c.disableSwitch = false;
            c.schedule = false;
            c.group = false;
            c.newSchedule = false;
        } else if (signedInAccount) {
            c.disableSwitch = false;
        }
        return c;
    }
    c.passwords = false;
    c.profile = false;
    c.schedule = false;
    c.scheduleButtons = false;
    c.newSchedule = false;
    c.group = false;
    c.disableSwitch = false;
    return c;
}

int FirstIllegalAccountField(AccountMode mode, AccountInput in)
{
    if (!TarselUtility::IsLegalAccountString(in.userName))
        return kUserNameLabel;
    if (!TarselUtility::IsLegalString(in.fullName, true))
        return kFullNameLabel;
    if (!TarselUtility::IsLegalString(in.department, true))
        return kDepartmentLabel;
    if (!TarselUtility::IsLegalString(in.position, true))
        return kPositionLabel;
    // An empty e-mail passes; only a typed one is checked.
    if (!in.email.IsEmpty() && TarselUtility::IsLegalMailAddress(in.email) == 0)
        return kMailLabel;
    if (!in.scheduleSelected)
        return kScheduleLabel;
    if (!in.groupSelected)
        return kGroupLabel;
    // Checked last, so a bad user name is reported before a mismatch: "abc" confirmed as "Abc"
    // gives 1945 only when all else passes.
    if (mode == AccountMode::Add &&
        (!TarselUtility::IsLegalAccountPWDString(in.password) || in.password != in.confirmation))
        return kPasswordLabel;
    return 0;
}

bool CanConfirmNewPassword(bool mayManageAccounts, CString oldPassword, CString newPassword,
                           const CString& confirmation)
{
    if (!TarselUtility::IsLegalAccountPWDString(newPassword) || newPassword != confirmation)
        return false;
    // Only the old password's form is tested here, not whether it is the right one.
    return mayManageAccounts || TarselUtility::IsLegalAccountPWDString(oldPassword);
}

} // namespace pelion::settings::account

#pragma once

// The rules of the user-account and change-password dialogs that need no window: which controls
// a mode and the signed-in account's right leave editable, the order in which the fields are
// checked, and when a new password may be confirmed. Passwords and their confirmations are
// compared exactly: a confirmation that differs in letter case is another password.

#include "platform/afx/CString.h"

namespace pelion::settings::account {

enum class AccountMode { Add = 1, Modify = 2 };

/** The built-in administrator account, which keeps its group, schedule and use. */
inline constexpr WCHAR kAdministratorAccount[] = u"1";
/** The right to manage a recorder's accounts, as the account manager grants it. */
inline constexpr WCHAR kManageAccountsRight[] = u"CONFIG_USER_ACCOUNT";

struct AccountControls {
    bool userName = true;       //< user name edit
    bool passwords = true;      //< password and confirmation edits
    bool profile = true;        //< full name, department, position, e-mail, cell phone
    bool schedule = true;       //< logon schedule list
    bool scheduleButtons = true; //< Edit and New
    bool newSchedule = true;    //< New alone (the administrator account's schedule stays)
    bool group = true;
    bool disableSwitch = true;
    bool changePassword = false; //< shown and enabled
    bool maskedPasswords = false; //< the password edits show a stand-in
};

/** The controls of the dialog: adding, everything but Change PWD; modifying with the right, no
 *  password edits, and for the administrator account no use, schedule or group change, for the
 *  signed-in account no disabling; modifying without the right, a view with Change PWD only. */
AccountControls AccountControlsFor(AccountMode mode, bool mayManageAccounts, bool administratorAccount,
                                   bool signedInAccount);

/** What the user typed and chose. */
struct AccountInput {
    CString userName, fullName, department, position, email, password, confirmation;
    bool scheduleSelected = false;
    bool groupSelected = false;
};

/** The label of the first field that fails, in the dialog's order; 0 when all pass. The cell
 *  phone is not checked; the passwords only when adding. */
int FirstIllegalAccountField(AccountMode mode, AccountInput input);

/** OK of the change-password dialog: the new password is legal and its confirmation equal, and
 *  without the right to manage accounts the old password is legal too. */
bool CanConfirmNewPassword(bool mayManageAccounts, CString oldPassword, CString newPassword,
                           const CString& confirmation);

// Labels of the account dialog's fields (the illegal-value message names them).
inline constexpr int kUserNameLabel = 1944;
inline constexpr int kPasswordLabel = 1945;
inline constexpr int kFullNameLabel = 1948;
inline constexpr int kDepartmentLabel = 1950;
inline constexpr int kPositionLabel = 1952;
inline constexpr int kMailLabel = 1954;
inline constexpr int kScheduleLabel = 1958;
inline constexpr int kGroupLabel = 1960;

} // namespace pelion::settings::account

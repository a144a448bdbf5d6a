#pragma once

// One user account of a recorder, read-only: name, full name, department, position, e-mail,
// cell phone, log-on schedule and group (by name; left out when the recorder has no such
// schedule or group) and the enabled text. Editing happens in the account dialog.

#include "Pelion/settings/kit/CInfoGridPage.h"

namespace wq {
class CEleAccount;
} // namespace wq

class CPageAccount : public CInfoGridPage {
public:
    using CInfoGridPage::CInfoGridPage;
    /** Rebuilds the grid from the account (needed only during the call). */
    void ShowAccount(const wq::CEleAccount* account);
};

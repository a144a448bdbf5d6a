#pragma once

// One user group of a recorder, read-only: name, description, the granted system rights, the
// granted rights of each of the recorder's channels, and the members. Editing happens in the
// group dialog.

#include "Pelion/settings/kit/CInfoGridPage.h"

namespace wq {
class CEleAccountGroup;
} // namespace wq

class CPageAccountGroup : public CInfoGridPage {
public:
    using CInfoGridPage::CInfoGridPage;
    /** Rebuilds the grid from the group (needed only during the call). */
    void ShowGroup(const wq::CEleAccountGroup* group);
};

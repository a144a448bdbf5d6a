#pragma once

// The sortable list of the account and group dialogs: each row's user data is the dialog's
// CSortItemInfo; column 0 sorts by the first text, column 1 by the second, exactly (case counts);
// other columns and rows without a record compare equal. User-interface thread only.

#include "Pelion/common/controls/CXListCtrl.h"

class CSortListCtrl : public CXListCtrl {
public:
    CSortListCtrl() : CXListCtrl(TRUE) {}

    int CompareItemData(DWORD_PTR data1, DWORD_PTR data2) override;
};

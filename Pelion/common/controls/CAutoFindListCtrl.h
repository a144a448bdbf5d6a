#pragma once

// The sortable list of the camera discovery dialog: each row's user data is the dialog's
// CAutoFindItemInfo. Texts compare without regard to case; which text a column sorts by depends
// on whether the rows are recorder channels or cameras found directly (the first row's record
// says which). Other columns and rows without a record compare equal. User-interface thread only.

#include "Pelion/common/controls/CXListCtrl.h"

class CAutoFindListCtrl : public CXListCtrl {
public:
    CAutoFindListCtrl() : CXListCtrl(TRUE) {}

    int CompareItemData(DWORD_PTR data1, DWORD_PTR data2) override;
};

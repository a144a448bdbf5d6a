#pragma once

// The plain tree of the dialogs in which the operator ticks channels (clip export, copying
// settings): a click selects the clicked item before the tree handles it, so that ticking a box
// also makes its item the current one; a click that hits no item is dropped.
//
// Thread: the user-interface thread only.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/TreeCtrl.h"

class CCheckTreeCtrl : public CTreeCtrl {
    DECLARE_MESSAGE_MAP()

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
};

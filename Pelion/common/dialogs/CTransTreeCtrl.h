#pragma once

// The hardware-monitor page's tree: a plain tree whose background is the dialog face, so that it
// blends into the side tab it fills.

#include "platform/mfc/TreeCtrl.h"

class CTransTreeCtrl : public CTreeCtrl {
    DECLARE_MESSAGE_MAP()

public:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
};

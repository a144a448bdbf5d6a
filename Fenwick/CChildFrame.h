#pragma once

// The window of one recording file in the tool's main frame; it opens maximised.

#include "platform/mfc/MDIChildWnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
    DECLARE_MESSAGE_MAP()
public:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
};

#pragma once

// The toolkit's single-document frame: the window layer's frame with command bars, docking
// panes and a status bar around its view (CXTPFrameWndBase.h).

#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/frame/CXTPFrameWndBase.h"

class WQ_TOOLKIT_API CXTPFrameWnd : public CXTPFrameWndBase<CFrameWnd> {
public:
    CXTPFrameWnd();
    ~CXTPFrameWnd() override;
};

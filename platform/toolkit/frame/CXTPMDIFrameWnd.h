#pragma once

// The toolkit's multi-document frame: the window layer's multi-document frame with command
// bars, docking panes and a status bar around its client (CXTPFrameWndBase.h), and, once a tab
// client is attached, a strip of tabs over the client with one tab per child frame.

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/frame/CXTPFrameWndBase.h"

class CXTPTabClientWnd;

class WQ_TOOLKIT_API CXTPMDIFrameWnd : public CXTPFrameWndBase<CMDIFrameWnd> {
public:
    CXTPMDIFrameWnd();
    ~CXTPMDIFrameWnd() override;

    /** The area the bars leave, under the tab strip when there is one. */
    CRect GetPaneArea() const override;
    /** The client and the tab strip over it. */
    void RecalcLayout(BOOL notify = TRUE) override;
    /** The title, and the tabs follow the children. */
    void OnMDIChildrenChanged() override;

private:
    friend class CXTPTabClientWnd;
    CXTPTabClientWnd* m_tabClient = nullptr;
};

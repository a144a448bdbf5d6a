#pragma once

// A frame window of the toolkit: command bars, docking panes and a status bar around the frame's
// view (its child with the identifier AFX_IDW_PANE_FIRST), which RecalcLayout keeps in the area
// they leave. Until the window layer has its frame class this frame stands on CWnd; programs
// create it as a top-level window.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/frame/CXTPCommandBars.h"

#include <memory>

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class WQ_TOOLKIT_API CXTPFrameWnd : public CWnd {
public:
    CXTPFrameWnd();
    ~CXTPFrameWnd() override;

    /** Makes the frame's command bars; FALSE when the frame has no window. */
    virtual BOOL InitCommandBars();
    CXTPCommandBars* GetCommandBars() const;
    /** Puts the view in the area the bars and panes leave. */
    virtual void RecalcLayout(BOOL notify = TRUE);
    /** The view's area in client coordinates. */
    CRect GetViewArea() const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CXTPCommandBars> m_commandBars;
};

#pragma once

// What a toolkit frame adds to a window layer frame (single- or multi-document): command bars,
// docking panes and a status bar around the frame's pane (its view, splitter or multi-document
// client, the child AFX_IDW_PANE_FIRST), which RecalcLayout keeps in the area they leave. The
// pane follows by itself when a dock changes size, shows or hides. Frames are made with new and
// delete themselves when their windows are destroyed, as the layer's frames do.

#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/frame/CXTPCommandBars.h"

#include <memory>

namespace wq::toolkit::detail {
/** The frame's site (the bars and docks), made on first use; false without a window. */
WQ_TOOLKIT_API bool EnsureFrameSite(HWND frame);
/** Puts the site over the frame's client area again. */
WQ_TOOLKIT_API void RelayoutFrameSite(HWND frame);
/** The area the site leaves to the pane, in client coordinates; false when there is no site. */
WQ_TOOLKIT_API bool FrameSiteArea(HWND frame, CRect* area);
} // namespace wq::toolkit::detail

template <class TBase>
class CXTPFrameWndBase : public TBase {
public:
    /** Makes the frame's command bars; FALSE when the frame has no window. */
    virtual BOOL InitCommandBars()
    {
        if (!this->m_hWnd || !wq::toolkit::detail::EnsureFrameSite(this->m_hWnd))
            return FALSE;
        if (!m_commandBars)
            m_commandBars = std::make_unique<CXTPCommandBars>(this);
        return TRUE;
    }
    CXTPCommandBars* GetCommandBars() const { return m_commandBars.get(); }

    /** The site over the client area, then the pane in the area it leaves. */
    void RecalcLayout(BOOL notify = TRUE) override
    {
        if (this->m_hWnd)
            wq::toolkit::detail::RelayoutFrameSite(this->m_hWnd);
        TBase::RecalcLayout(notify);
    }
    CRect GetPaneArea() const override
    {
        CRect area;
        if (this->m_hWnd && wq::toolkit::detail::FrameSiteArea(this->m_hWnd, &area))
            return area;
        return TBase::GetPaneArea();
    }
    /** The pane's area in client coordinates. */
    CRect GetViewArea() const { return GetPaneArea(); }

private:
    std::unique_ptr<CXTPCommandBars> m_commandBars;
};

/*
 * Gives the CXTPFrameWndBase template access to FrameSite through plain functions on a window
 * handle, so its header needs no FrameSite definition. EnsureFrameSite must come first; the others
 * do nothing without a site.
 */
#include "platform/toolkit/frame/CXTPFrameWndBase.h"

#include "platform/toolkit/impl/FrameSite.h"

namespace wq::toolkit::detail {

bool EnsureFrameSite(HWND frame) { return FrameSite::Of(frame) != nullptr; }

void RelayoutFrameSite(HWND frame)
{
    if (FrameSite* site = FrameSite::Find(frame))
        site->Relayout();
}

bool FrameSiteArea(HWND frame, CRect* area)
{
    FrameSite* site = FrameSite::Find(frame);
    if (!site || !area)
        return false;
    *area = site->CentralRect();
    return true;
}

} // namespace wq::toolkit::detail

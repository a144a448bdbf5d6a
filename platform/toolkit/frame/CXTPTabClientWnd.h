#pragma once

// The tab client of a multi-document frame: a strip over the frame's client with one tab per
// child frame, in the order the children were made, captioned with their titles; the active
// child's tab is the current one and a click on a tab activates its child. The strip takes no
// room while the frame has no children. A member of the frame, attached once its window exists.
// Thread: the GUI thread.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

class CXTPMDIFrameWnd;

class WQ_TOOLKIT_API CXTPTabClientWnd : public CWnd {
public:
    CXTPTabClientWnd();
    ~CXTPTabClientWnd() override;
    CXTPTabClientWnd(const CXTPTabClientWnd&) = delete;
    CXTPTabClientWnd& operator=(const CXTPTabClientWnd&) = delete;

    /** Shows the frame's children as tabs; `enableGroups` (tab groups side by side) is not
     *  offered. FALSE when the frame has no window or a tab client already. */
    BOOL Attach(CXTPMDIFrameWnd* frame, BOOL enableGroups = FALSE);
    /** The strip goes; the frame's client takes its room again. */
    void Detach();
    /** The tabs again from the frame's children (titles, order, the active one). */
    void Refresh();

    int GetItemCount() const;
    /** The caption of tab `index`; empty when there is none. */
    CString GetItemCaption(int index) const;
    /** The index of the current tab, -1 without tabs. */
    int GetCurSel() const;

    /** The strip's height, 0 while there are no tabs (the frame's layout). */
    int GetStripHeight() const;
    /** Puts the strip at the top of `area` (the frame's client coordinates). */
    void PlaceStrip(const CRect& area);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

#pragma once

// The toolkit's tree control: the window layer's tree with walks over the whole outline (every
// item in the order a fully expanded tree shows them, collapsed branches included), as views
// that step through a tree item by item use them.

#include "platform/mfc/TreeCtrl.h"
#include "platform/toolkit/ToolkitApi.h"

class WQ_TOOLKIT_API CXTTreeCtrl : public CTreeCtrl {
public:
    using CTreeCtrl::GetNextItem;
    /** The item after `item` in outline order: its first child, else its next sibling, else the
     *  next sibling of its nearest ancestor that has one; null after the last item. */
    HTREEITEM GetNextItem(HTREEITEM item) const;
    /** The item before `item` in outline order: the last descendant of its previous sibling,
     *  else its parent; null before the first item. */
    HTREEITEM GetPrevItem(HTREEITEM item) const;
    /** The last item of the outline under `parent` (the whole tree for null); null when empty. */
    HTREEITEM GetLastItem(HTREEITEM parent = nullptr) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }

    /** A right click selects the item under the pointer before the click goes on (its
     *  notification and its context menu then belong to that item, not to the one selected
     *  before); a click beside the items leaves the selection. */
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

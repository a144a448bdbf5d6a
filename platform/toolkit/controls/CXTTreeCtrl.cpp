#include "platform/toolkit/controls/CXTTreeCtrl.h"

HTREEITEM CXTTreeCtrl::GetNextItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    if (HTREEITEM child = GetChildItem(item))
        return child;
    for (HTREEITEM at = item; at; at = GetParentItem(at))
        if (HTREEITEM next = GetNextSiblingItem(at))
            return next;
    return nullptr;
}

HTREEITEM CXTTreeCtrl::GetPrevItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    if (HTREEITEM previous = GetPrevSiblingItem(item))
        return GetLastItem(previous) ? GetLastItem(previous) : previous;
    return GetParentItem(item);
}

HTREEITEM CXTTreeCtrl::GetLastItem(HTREEITEM parent) const
{
    // Down the last child of each level; the walk is as deep as the tree, each level's last
    // child found along its siblings.
    HTREEITEM last = nullptr;
    HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem();
    while (child) {
        HTREEITEM next = GetNextSiblingItem(child);
        while (next) {
            child = next;
            next = GetNextSiblingItem(child);
        }
        last = child;
        child = GetChildItem(child);
    }
    return last;
}

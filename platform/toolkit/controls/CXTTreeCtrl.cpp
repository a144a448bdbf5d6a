#include "platform/toolkit/controls/CXTTreeCtrl.h"

LRESULT CXTTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RBUTTONDOWN) {
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        UINT flags = 0;
        const HTREEITEM item = HitTest(point, &flags);
        if (item != nullptr && (flags & TVHT_ONITEM) != 0 && item != GetSelectedItem())
            SelectItem(item);
        if (m_hWnd != nullptr && ::GetFocus() != m_hWnd)
            SetFocus();
        if (m_hWnd == nullptr)
            return 0;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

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

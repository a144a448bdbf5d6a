#pragma once

// The scrolling area of the snapshot window: its thumbnails in the order they were added, laid
// out newest first (SnapshotLayout), selected by a click or a rubber band drawn with the mouse.
// Clicks and rubber-band selections are reported to the notify window.
//
// Thread: the user-interface thread.

#include "platform/mfc/ScrollView.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSnapshotItem;

namespace wq {
class CObjectSearchResult;
}

class CSnapshotItemContainer : public CScrollView {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kBackground = RGB(180, 205, 231);

    CSnapshotItemContainer();
    ~CSnapshotItemContainer() override;

    BOOL Create(CWnd* parent);
    /** A thumbnail for the result, unless one holds that very result already. */
    void AddItem(intptr_t key, std::shared_ptr<wq::CObjectSearchResult> result);
    void Layout();
    /** Selects the thumbnails that the rectangle from the drag start to `point` touches (an
     *  empty rectangle deselects all); the 1-based position of the first selected, 0 for none. */
    int SelectInRect(CPoint point);
    void RemoveSelected();
    void SetNotifyWindow(CWnd* window) { m_notify = window; }

    const std::vector<std::shared_ptr<CSnapshotItem>>& Items() const { return m_items; }

protected:
    void PostNcDestroy() override {}
    void OnDraw(CDC*) override {}
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnItemClick(WPARAM wParam, LPARAM lParam);

private:
    std::vector<std::shared_ptr<CSnapshotItem>> m_items;
    bool m_rubberBand = false;
    CPoint m_dragStart;
    CWnd* m_notify = nullptr;
};

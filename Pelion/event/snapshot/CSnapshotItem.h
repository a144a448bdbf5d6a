#pragma once

// One thumbnail of the snapshot window: the picture of an object-search find with its camera
// name and time, selected or not. A left press reports the click to the container and starts a
// drag of the clip round the find's time in the spooler drag format. The container's shared
// pointers own the thumbnails: a thumbnail's window never deletes its object.
//
// Thread: the user-interface thread.

#include "Pelion/common/controls/CPicture.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/FormView.h"

#include <cstdint>
#include <memory>

namespace wq {
class CObjectSearchResult;
}

/** Sent to the notify window: wParam the clicked thumbnail's position in the order of addition. */
extern const UINT WQ_SNAPSHOT_ITEM_CLICK;
/** Sent to the notify window after a rubber-band selection (wParam and lParam 0). */
extern const UINT WQ_SNAPSHOT_SELECTED_ITEM_CHANGED;

class CSnapshotItem : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kSize = 130;
    static constexpr COLORREF kSelectedColour = RGB(0, 39, 63);
    static constexpr COLORREF kNormalColour = RGB(180, 205, 231);

    explicit CSnapshotItem(intptr_t key);

    /** Creates the window as a visible child of `container`, shows the result and sizes it to
     *  the thumbnail's size at (0, 0). */
    virtual BOOL CreateItem(CWnd* container, std::shared_ptr<wq::CObjectSearchResult> result);
    void OnInitialUpdate() override;

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    intptr_t GetKey() const { return m_key; }
    const std::shared_ptr<wq::CObjectSearchResult>& GetResult() const { return m_result; }
    CString GetTimeText() const;
    /** The text a drag of this thumbnail carries. */
    const CString& GetDragText() const { return m_dragText; }
    bool HasPicture() const { return m_hasPicture; }
    /** The tool tip shown over the thumbnail: the time, then the recorder and the camera; empty
     *  while tool tips are off in the GUI profile. */
    CString GetTipText() const;

protected:
    void PostNcDestroy() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);

private:
    void ReportPress(UINT flags, CPoint point);
    void SetUpTip();

    intptr_t m_key;
    bool m_selected = false;
    bool m_hasPicture = false;
    CPicture m_picture;
    std::shared_ptr<wq::CObjectSearchResult> m_result;
    CString m_dragText;
    CWnd* m_container = nullptr;
    UINT m_dragFormat = 0;
    CToolTipCtrl m_tip;
};

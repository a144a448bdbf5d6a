#pragma once

// The image area of the video adjustment: the camera's snapshot stretched over the area, the
// grid of cells and the red region-of-interest rectangle, which the mouse drags and resizes and
// the arrow keys step, snapped to whole cells (the rules live in VideoAdjustGrid).

#include "Pelion/common/controls/CPicture.h"
#include "Pelion/common/rules/VideoAdjustGrid.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

#include <memory>

class CVideoAdjustStatic : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CVideoAdjustStatic();
    ~CVideoAdjustStatic() override;

    /** The sensor, its cells, whether only moving is allowed, and the first rectangle (sensor
     *  pixels). */
    void Setup(int sensorWidth, int sensorHeight, int cellSize, bool fixedSize, const CRect& initial);
    CPicture& Picture() { return m_picture; }
    pelion::VideoAdjustGrid& Grid() { return *m_grid; }
    /** The rectangle chosen, in sensor pixels. */
    CRect ImageRect() const { return m_grid->ImageRect(); }
    /** Steps the rectangle by an arrow key; false when it did not move. */
    bool ArrowKey(UINT key);

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);

private:
    CPicture m_picture;
    std::unique_ptr<pelion::VideoAdjustGrid> m_grid;
};

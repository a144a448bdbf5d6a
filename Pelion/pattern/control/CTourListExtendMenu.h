#pragma once

// The tour-list strip's grid of pattern cells: 31 squares of 43 pixels, 12 to a row, each normal,
// hovered or pressed as the mouse goes over and presses it; it closes itself when it loses the
// focus. The strip holds one for its life; nothing opens its window.

#include "platform/mfc/Wnd.h"

#include <vector>

namespace wq {

/** User-interface thread only. */
class CTourListExtendMenu : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    enum CellState : int { kNormal = 0, kHovered = 1, kPressed = 2 };
    static constexpr int kCellCount = 31;
    static constexpr int kCellSize = 43;
    static constexpr COLORREF kBackground = RGB(10, 28, 57);
    static constexpr COLORREF kNormalFrame = RGB(20, 64, 200);
    static constexpr COLORREF kHoveredFrame = RGB(255, 255, 128);
    static constexpr COLORREF kPressedFrame = RGB(255, 128, 128);

    CTourListExtendMenu() = default;
    ~CTourListExtendMenu() override;

    const std::vector<int>& Cells() const { return m_cells; }
    int Columns() const { return m_columns; }
    /** The cell whose square holds the client point; -1 for none. */
    int CellAt(CPoint point) const;

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWindow);

private:
    int m_columns = 12;
    std::vector<int> m_cells;
};

} // namespace wq

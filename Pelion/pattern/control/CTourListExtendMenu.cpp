/*
 * Keeps one state per grid cell in m_cells and repaints the whole grid from it after every press
 * or mouse move. OnCreate fills the vector, the mouse handlers rewrite it with the index from
 * CellAt, and OnPaint reads it. Losing the focus empties it before the window closes, which
 * matters because OnCreate appends its cells.
 */
#include "Pelion/pattern/control/CTourListExtendMenu.h"

#include "platform/mfc/Gdi.h"
#include "platform/win/WinMessages.h"

namespace wq {

BEGIN_MESSAGE_MAP(CTourListExtendMenu, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTourListExtendMenu::~CTourListExtendMenu()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

int CTourListExtendMenu::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_cells.insert(m_cells.end(), kCellCount, kNormal);
    return 0;
}

int CTourListExtendMenu::CellAt(CPoint point) const
{
    // The width check keeps a point right of the last column from counting as the next row's first
    // cell. With 12 columns, (100, 90) gives 2 * 12 + 2 = 26; (320, 90) gives 31, past the last
    // cell, hence -1.
    if (point.x < 0 || point.y < 0 || point.x >= m_columns * kCellSize)
        return -1;
    const int index = (point.y / kCellSize) * m_columns + point.x / kCellSize;
    return index < int(m_cells.size()) ? index : -1;
}

void CTourListExtendMenu::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    CBrush normal(kNormalFrame), hovered(kHoveredFrame), pressed(kPressedFrame);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const int x = int(i % size_t(m_columns)) * kCellSize;
        const int y = int(i / size_t(m_columns)) * kCellSize;
        const CRect square(x, y, x + kCellSize, y + kCellSize);
        dc.FrameRect(&square, m_cells[i] == kPressed ? &pressed : m_cells[i] == kHovered ? &hovered : &normal);
    }
}

void CTourListExtendMenu::OnLButtonDown(UINT flags, CPoint point)
{
    const int under = CellAt(point);
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i] = int(i) == under ? kPressed : kNormal;
    Invalidate(FALSE);
    CWnd::OnLButtonDown(flags, point);
}

void CTourListExtendMenu::OnMouseMove(UINT flags, CPoint point)
{
    const int under = CellAt(point);
    // A pressed cell keeps its state under the mouse until the next press.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i] != kPressed)
            m_cells[i] = int(i) == under ? kHovered : kNormal;
    Invalidate(FALSE);
    CWnd::OnMouseMove(flags, point);
}

void CTourListExtendMenu::OnKillFocus(CWnd* newWindow)
{
    CWnd::OnKillFocus(newWindow);
    m_cells.clear();
    // Posted, not sent, so that the window is not destroyed inside its own focus handler.
    PostMessage(WM_CLOSE);
}

} // namespace wq

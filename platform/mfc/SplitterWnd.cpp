/*
 * Lays child windows out in a grid and lets the user drag the bars between them. The two Info
 * vectors are the shared state: Lay turns ideal and minimum sizes into current ones, RecalcLayout
 * moves the panes to match, and HitBar finds bars from the same current sizes. A drag runs from
 * OnLButtonDown through OnMouseMove, which rewrites one ideal size and lays out again, until the
 * button is released or the capture is lost. CreateStatic has to come before CreateView, since
 * panes need the grid's window as their parent.
 */
#include "platform/mfc/SplitterWnd.h"

#include "platform/mfc/Cursor.h"
#include "platform/mfc/View.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {
// Also the stride between rows in pane identifiers, so it must stay at least as large as the
// column count for them to be unique.
constexpr int kMaxPanes = 16;
} // namespace

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    if (!parent || rows < 1 || columns < 1 || rows > kMaxPanes || columns > kMaxPanes || m_hWnd)
        return FALSE;
    // Filled before CreateEx, so that a size message sent during creation already finds the rows
    // and columns.
    m_rows.assign(static_cast<size_t>(rows), Info{});
    m_columns.assign(static_cast<size_t>(columns), Info{});
    CRect area;
    parent->GetClientRect(&area);
    return CreateEx(0, u"AfxSplitter", u"", style | WS_CHILD | WS_CLIPCHILDREN, area, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context)
{
    if (!m_hWnd || row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount() || !viewClass || GetPane(row, column))
        return FALSE;
    // The sizes belong to the whole row and column: the pane made last in a row decides its ideal
    // height.
    m_rows[static_cast<size_t>(row)].ideal = initialSize.cy;
    m_columns[static_cast<size_t>(column)].ideal = initialSize.cx;
    CCreateContext local;
    if (context)
        local = *context;
    local.m_pNewViewClass = viewClass;
    CCmdTarget* object = viewClass->CreateObject();
    auto* pane = dynamic_cast<CWnd*>(object);
    // Null both when the class makes no object and when the object is not a window; deleting a
    // null pointer does nothing.
    if (!pane) {
        delete object;
        return FALSE;
    }
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(IdFromRowCol(row, column)), &local)) {
        if (!pane->m_hWnd)
            delete pane;
        return FALSE;
    }
    // the first view made becomes the frame's active one
    if (auto* view = dynamic_cast<CView*>(pane))
        if (CFrameWnd* frame = view->GetParentFrame(); frame && !frame->GetActiveView())
            frame->SetActiveView(view, FALSE);
    RecalcLayout();
    return TRUE;
}

// Row 1, column 2 gives AFX_IDW_PANE_FIRST + 18. GetPane finds panes by this number alone, so any
// child created with it counts as a pane.
int CSplitterWnd::IdFromRowCol(int row, int column) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * kMaxPanes + column; }

CWnd* CSplitterWnd::GetPane(int row, int column) const { return m_hWnd ? GetDlgItem(IdFromRowCol(row, column)) : nullptr; }

// Reverses IdFromRowCol: an offset of 18 gives row 1, column 2, and is refused in a grid of two
// columns. Either output pointer may be null, and both targets stay untouched on FALSE.
BOOL CSplitterWnd::IsChildPane(CWnd* wnd, int* row, int* column) const
{
    if (!wnd || wnd->GetParent() != this)
        return FALSE;
    const int index = wnd->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    if (index < 0 || index / kMaxPanes >= GetRowCount() || index % kMaxPanes >= GetColumnCount())
        return FALSE;
    if (row)
        *row = index / kMaxPanes;
    if (column)
        *column = index % kMaxPanes;
    return TRUE;
}

// Keeps the current size, so nothing moves on screen until RecalcLayout runs.
void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row >= 0 && row < GetRowCount())
        m_rows[static_cast<size_t>(row)] = Info{std::max(0, ideal), std::max(0, minimum), m_rows[static_cast<size_t>(row)].current};
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column >= 0 && column < GetColumnCount())
        m_columns[static_cast<size_t>(column)] = Info{std::max(0, ideal), std::max(0, minimum), m_columns[static_cast<size_t>(column)].current};
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = minimum = 0;
    if (row >= 0 && row < GetRowCount()) {
        current = m_rows[static_cast<size_t>(row)].current;
        minimum = m_rows[static_cast<size_t>(row)].minimum;
    }
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = minimum = 0;
    if (column >= 0 && column < GetColumnCount()) {
        current = m_columns[static_cast<size_t>(column)].current;
        minimum = m_columns[static_cast<size_t>(column)].minimum;
    }
}

// Bars are paid for first. With a length of 300 and three panes, 288 is left; ideals of 100 and
// 250 get 100 and 188, and the last pane gets 0.
void CSplitterWnd::Lay(std::vector<Info>& infos, int length)
{
    // each one its ideal size while there is room; the last one takes the rest
    int left = std::max(0, length - kBar * static_cast<int>(infos.size() - 1));
    for (size_t i = 0; i < infos.size(); ++i) {
        Info& info = infos[i];
        const bool last = i + 1 == infos.size();
        int size = last ? left : std::min(info.ideal, left);
        // A hidden pane takes nothing from the remaining room, so later ones can use it; its bar
        // keeps its width.
        if (size < info.minimum)
            size = 0; // too small to show
        info.current = size;
        left -= size;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    Lay(m_rows, client.Height());
    Lay(m_columns, client.Width());
    int y = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        const int h = m_rows[static_cast<size_t>(r)].current;
        int x = 0;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int w = m_columns[static_cast<size_t>(c)].current;
            // A cell without a pane yet is skipped but still takes up its room.
            if (CWnd* pane = GetPane(r, c)) {
                pane->MoveWindow(x, y, w, h);
                // SW_SHOWNA shows the pane without activating it, so a layout does not move the
                // activation.
                pane->ShowWindow(w > 0 && h > 0 ? SW_SHOWNA : SW_HIDE);
            }
            x += w + kBar;
        }
        y += h + kBar;
    }
    Invalidate();
}

// Columns are tested first, so where two bars cross the column bar wins. With a first column of
// 100, its bar covers x from 100 to 105.
int CSplitterWnd::HitBar(CPoint point) const
{
    int x = 0;
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        x += m_columns[static_cast<size_t>(c)].current;
        if (point.x >= x && point.x < x + kBar)
            return 1 + c;
        x += kBar;
    }
    int y = 0;
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        y += m_rows[static_cast<size_t>(r)].current;
        if (point.y >= y && point.y < y + kBar)
            return -(1 + r);
        y += kBar;
    }
    return 0;
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

// Reports the background as done, because OnPaint fills the whole client area itself; erasing
// first would only add flicker.
BOOL CSplitterWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // the panes cover their cells; what shows between them are the bars
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

BOOL CSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(&p);
    // During a drag the grabbed bar decides the cursor, even when the pointer has run past where
    // the bar can go.
    const int bar = m_tracking ? m_tracking : HitBar(CPoint(p));
    if (bar == 0)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    SetCursor(LoadCursorW(nullptr, bar > 0 ? IDC_SIZEWE : IDC_SIZENS));
    return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT flags, CPoint point)
{
    m_tracking = HitBar(point);
    if (!m_tracking)
        return CWnd::OnLButtonDown(flags, point);
    // Finds the grabbed bar's near edge: the panes before it plus the bars between them. With
    // columns of 100 and 80, the second bar starts at 186, and a press at 189 stores a grab of 3.
    int start = 0;
    if (m_tracking > 0)
        for (int c = 0; c < m_tracking; ++c)
            start += m_columns[static_cast<size_t>(c)].current + (c + 1 < m_tracking ? kBar : 0);
    else
        for (int r = 0; r < -m_tracking; ++r)
            start += m_rows[static_cast<size_t>(r)].current + (r + 1 < -m_tracking ? kBar : 0);
    m_grab = (m_tracking > 0 ? point.x : point.y) - start;
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_tracking)
        return CWnd::OnMouseMove(flags, point);
    // the pane before the bar gets the size the bar was dragged to
    const bool column = m_tracking > 0;
    const size_t index = static_cast<size_t>(column ? m_tracking - 1 : -m_tracking - 1);
    std::vector<Info>& infos = column ? m_columns : m_rows;
    // Where the resized pane begins. Continuing that example, a move to 200 gives 200 - 3 - 106 =
    // 91 as the second column's ideal. Subtracting the grab keeps the bar from jumping under the
    // pointer.
    int before = 0;
    for (size_t i = 0; i < index; ++i)
        before += infos[i].current + kBar;
    infos[index].ideal = std::max(0, (column ? point.x : point.y) - m_grab - before);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_tracking)
        return CWnd::OnLButtonUp(flags, point);
    m_tracking = 0;
    ReleaseCapture();
}

// Losing the capture in any way ends the drag; the size reached so far stays.
void CSplitterWnd::OnCaptureChanged(CWnd*) { m_tracking = 0; }

#include "Pelion/common/dialogs/CVideoAdjustStatic.h"

#include "Pelion/common/controls/CMemDC.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Gdi.h"

using pelion::VideoAdjustGrid;

BEGIN_MESSAGE_MAP(CVideoAdjustStatic, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGridLine = RGB(0xE1, 0xE1, 0xE1);

} // namespace

CVideoAdjustStatic::CVideoAdjustStatic() : m_grid(std::make_unique<VideoAdjustGrid>(0, 0, 1, false, CRect())) {}

CVideoAdjustStatic::~CVideoAdjustStatic() = default;

void CVideoAdjustStatic::Setup(int sensorWidth, int sensorHeight, int cellSize, bool fixedSize, const CRect& initial)
{
    m_grid = std::make_unique<VideoAdjustGrid>(sensorWidth, sensorHeight, cellSize, fixedSize, initial);
}

bool CVideoAdjustStatic::ArrowKey(UINT key)
{
    if (!m_grid->ArrowKey(key))
        return false;
    Invalidate(FALSE);
    return true;
}

BOOL CVideoAdjustStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CVideoAdjustStatic::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(&paint, &client, TRUE);
    if (!m_picture.HasPicture())
        return;
    const int margin = VideoAdjustGrid::kMargin;
    m_picture.Draw(&dc, client.left + margin, client.top + margin, client.right - margin, client.bottom - margin);
    if (m_grid->NeedsLayout()) {
        m_picture.UpdateSizeFromDC(&dc);
        m_grid->Layout(client.Width(), client.Height());
    }

    const CRect& moving = m_grid->MovingRect();
    CPen red(PS_SOLID, 3, kRed);
    CPen* oldPen = dc.SelectObject(&red);
    const POINT outline[] = {{moving.left + 3, moving.top + 3},
                             {moving.left + 3, moving.bottom - 3},
                             {moving.right - 3, moving.bottom - 3},
                             {moving.right - 3, moving.top + 3},
                             {moving.left + 3, moving.top + 3}};
    dc.Polyline(outline, 5);
    if (!moving.IsRectEmpty() && !m_grid->FixedSize()) {
        const CRect& grip = m_grid->Grip();
        dc.MoveTo(grip.right - 3, grip.top + 3);
        dc.LineTo(grip.left + 3, moving.bottom - 3);
    }
    const int rows = m_grid->Rows();
    const int columns = m_grid->Columns();
    if (rows > 0 && columns > 0) {
        CPen line(PS_SOLID, 1, kGridLine);
        dc.SelectObject(&line);
        const int top = m_grid->ClientCell(0, 0).top;
        const int bottom = m_grid->ClientCell(rows - 1, 0).bottom;
        const int left = m_grid->ClientCell(0, 0).left;
        const int right = m_grid->ClientCell(0, columns - 1).right;
        for (int j = 0; j < columns; ++j) {
            dc.MoveTo(m_grid->ClientCell(0, j).left, top);
            dc.LineTo(m_grid->ClientCell(0, j).left, bottom);
        }
        dc.MoveTo(right, top);
        dc.LineTo(right, bottom);
        for (int i = 1; i < rows; ++i) {
            dc.MoveTo(left, m_grid->ClientCell(i, 0).top);
            dc.LineTo(right, m_grid->ClientCell(i, 0).top);
        }
        dc.MoveTo(left, bottom);
        dc.LineTo(right, bottom);
        dc.SelectObject(&red);
    }
    dc.SelectObject(oldPen);

    const CRect& image = m_grid->ImageRect();
    CFont* font = GetParent() != nullptr ? GetParent()->GetFont() : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kRed);
    CString text;
    text.Format(u"(%d,%d)", image.left, image.top);
    dc.TextOut(moving.left + 10, moving.top + 10, text);
    text.Format(u"%d X %d", image.Width(), image.Height());
    dc.TextOut(moving.left + 10, moving.top + 30, text);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}

void CVideoAdjustStatic::OnLButtonDown(UINT, CPoint point)
{
    m_grid->ButtonDown(point);
    SetCapture();
}

void CVideoAdjustStatic::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    switch (m_grid->MouseMove(point, client.PtInRect(point) != FALSE)) {
    case VideoAdjustGrid::Cursor::Hand: ::SetCursor(::LoadCursorW(nullptr, IDC_HAND)); break;
    case VideoAdjustGrid::Cursor::SizeNwse: ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE)); break;
    case VideoAdjustGrid::Cursor::None: break;
    }
    Invalidate(FALSE);
}

void CVideoAdjustStatic::OnLButtonUp(UINT, CPoint)
{
    m_grid->ButtonUp();
    ::ReleaseCapture();
    Invalidate(FALSE);
}

void CVideoAdjustStatic::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_picture.HasPicture())
        return;
    m_grid->DoubleClick(point);
    Invalidate(FALSE);
}

/*
 * Lays out three rows of cells and marks the one under the mouse in each, without any click.
 * OnCreate builds the rows, OnMouseMove marks cells and shifts the lower rows to follow the choice
 * above, and OnPaint draws the result off screen. The areas used for hit testing must move
 * together with the cells they enclose.
 */
#include "TarselCommon/controls/CTimePicker.h"

BEGIN_MESSAGE_MAP(CTimePicker, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
CString TwoDigits(int n)
{
    CString s;
    s.Format(u"%02d", n);
    return s;
}
} // namespace

int CTimePicker::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_ampm = {{u"am", CRect(0, 0, kCell, kCell)}, {u"pm", CRect(kCell, 0, 2 * kCell, kCell)}};
    m_hours.clear();
    for (int i = 0; i < 12; ++i)
        m_hours.push_back({TwoDigits(i), CRect(i * kCell, kCell, (i + 1) * kCell, 2 * kCell)});
    m_quarters.clear();
    for (int i = 0; i < 4; ++i)
        m_quarters.push_back({TwoDigits(i * 15), CRect(i * kCell, 2 * kCell, (i + 1) * kCell, 3 * kCell)});
    m_ampmArea = CRect(0, 0, 2 * kCell, kCell);
    m_hourArea = CRect(0, kCell, 12 * kCell, 2 * kCell);
    m_quarterArea = CRect(0, 2 * kCell, 4 * kCell, 3 * kCell);
    // Fits the rightmost layout: hour 23 starts at 30 + 11 * 30 = 360, and the four quarters
    // beneath it end at 480. Three rows of 30 make the height.
    SetWindowPos(nullptr, 0, 0, 480, 90, SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

// Relabels the cells in place and keeps their marks, so a marked "03" becomes a marked "15" when
// pm is pointed at. The pm row starts one cell further right, beneath the pm cell.
void CTimePicker::LabelHours(bool pm)
{
    const int first = pm ? 12 : 0;
    const int shift = pm ? kCell : 0;
    for (int i = 0; i < static_cast<int>(m_hours.size()); ++i) {
        m_hours[i].text = TwoDigits(first + i);
        m_hours[i].rect = CRect(shift + i * kCell, kCell, shift + (i + 1) * kCell, 2 * kCell);
    }
    m_hourArea = CRect(shift, kCell, shift + 12 * kCell, 2 * kCell);
}

void CTimePicker::OffsetQuarters(int x)
{
    m_quarterArea = CRect(x, 2 * kCell, x + 4 * kCell, 3 * kCell);
    for (int i = 0; i < static_cast<int>(m_quarters.size()); ++i)
        m_quarters[i].rect = CRect(x + i * kCell, 2 * kCell, x + (i + 1) * kCell, 3 * kCell);
}

void CTimePicker::OnMouseMove(UINT flags, CPoint point)
{
    // Re-marks just the row it is given; the other rows keep their choice. PtInRect leaves out the
    // right and bottom edges, so two neighbours cannot both match. The result is null once
    // OnKillFocus has emptied the rows, because the areas stay set.
    auto mark = [&](std::vector<Cell>& row) {
        Cell* hit = nullptr;
        for (Cell& c : row) {
            c.marked = c.rect.PtInRect(point) != FALSE;
            if (c.marked)
                hit = &c;
        }
        return hit;
    };
    if (m_ampmArea.PtInRect(point)) {
        if (Cell* hit = mark(m_ampm)) {
            LabelHours(hit->text == u"pm");
            // A marked hour may just have moved, so the quarters are put back beneath it.
            for (const Cell& h : m_hours)
                if (h.marked)
                    OffsetQuarters(h.rect.left);
        }
    } else if (m_hourArea.PtInRect(point)) {
        if (Cell* hit = mark(m_hours))
            OffsetQuarters(hit->rect.left);
    } else if (m_quarterArea.PtInRect(point)) {
        mark(m_quarters);
    }
    Invalidate(FALSE);
    CWnd::OnMouseMove(flags, point);
}

void CTimePicker::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    if (!memory.CreateCompatibleDC(&paint))
        return;
    CBitmap bitmap;
    // Made from the paint DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    bitmap.CreateCompatibleBitmap(&paint, std::max<int>(1, client.Width()), std::max<int>(1, client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    myPaint(&memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap must not be deleted while it is selected, so it is swapped out before its
    // destructor runs.
    memory.SelectObject(old);
}

void CTimePicker::myPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(20, 30, 40));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 128));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush markedBrush(RGB(200, 230, 50));
    CBrush plainBrush(RGB(150, 150, 150));
    CFont* oldFont = dc->SelectObject(GetFont());
    dc->SetBkMode(TRANSPARENT);
    for (const std::vector<Cell>* row : {&m_ampm, &m_hours, &m_quarters}) {
        for (const Cell& c : *row) {
            CBrush* oldBrush = dc->SelectObject(c.marked ? &markedBrush : &plainBrush);
            dc->RoundRect(&c.rect, CPoint(9, 9));
            dc->SelectObject(oldBrush);
            dc->SetTextColor(c.marked ? RGB(50, 50, 255) : RGB(0, 0, 0));
            CRect r = c.rect;
            dc->DrawText(c.text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CTimePicker::OnKillFocus(CWnd* newWnd)
{
    m_ampm.clear();
    m_hours.clear();
    m_quarters.clear();
    CWnd::OnKillFocus(newWnd);
    // Posted, so the window closes after this handler has returned. The rows are already empty, so
    // a choice has to be read before the focus goes.
    PostMessage(WM_CLOSE);
}

#include "Pelion/settings/pages/CWeeklyScheduler.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"

#include <cstdio>

using namespace pelion::settings::schedules;

namespace {

constexpr COLORREF kGridBackground = RGB(180, 205, 231);
constexpr COLORREF kGridSelected = RGB(57, 79, 102);
constexpr COLORREF kGridLines = RGB(100, 137, 170);
constexpr COLORREF kGridText = RGB(0, 0, 0);
constexpr COLORREF kGridDisabledText = RGB(152, 152, 152);

const WCHAR* const kGridDayKeys[kDays] = {
    u"@#Sun@@1-20-090219", u"@#Mon@@1-20-090219", u"@#Tue@@1-20-090219", u"@#Wed@@1-20-090219",
    u"@#Thu@@1-20-091104", u"@#Fri@@1-20-090219", u"@#Sat@@1-20-090219",
};

CString GridHourLabel(int hour)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:00 ~ %02d:00", hour, hour + 1);
    return CString(text);
}

} // namespace

BEGIN_MESSAGE_MAP(CWeeklyScheduler, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CWeeklyScheduler::CreateIn(CWnd& placeholder)
{
    CWnd* parent = placeholder.GetParent();
    if (parent == nullptr || placeholder.GetSafeHwnd() == nullptr)
        return FALSE;
    // The client rectangle of the placeholder, where the placeholder stands in its parent.
    CRect client;
    placeholder.GetClientRect(&client);
    placeholder.ClientToScreen(&client);
    parent->ScreenToClient(&client);
    return CreateEx(0, u"CWqScheduler", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, parent, kControlId);
}

void CWeeklyScheduler::SetWeeklyEntries(const std::vector<wq::CEleSchedule_Weekly>& entries)
{
    m_pending.fill(false);
    m_selected = CellsOfEntries(entries);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CWeeklyScheduler::GetWeeklyEntries(std::vector<wq::CEleSchedule_Weekly>& entries) const
{
    entries = EntriesOfCells(m_selected);
}

int CWeeklyScheduler::CountRanges() const { return pelion::settings::schedules::CountRanges(m_selected); }

void CWeeklyScheduler::MarkModified()
{
    if (m_modified != nullptr)
        *m_modified = true;
}

// ---- mouse ------------------------------------------------------------------------------------

void CWeeklyScheduler::ShowCursorAt(CPoint point)
{
    ::SetCursor(::LoadCursorW(nullptr, GridArea().PtInRect(point) ? IDC_HAND : IDC_ARROW));
}

void CWeeklyScheduler::BeginDrag(CPoint point, bool erase)
{
    m_erase = erase;
    SetCapture();
    m_anchor = point;
    m_dragging = true;
    m_pending.fill(false);
    const int cell = CellAt(point);
    if (cell >= 0) {
        m_pending[size_t(cell)] = true;
        m_focus = cell;
    }
    ShowCursorAt(point);
    Invalidate(FALSE);
    MarkModified();
}

void CWeeklyScheduler::OnLButtonDown(UINT, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    BeginDrag(point, false);
}

void CWeeklyScheduler::OnRButtonDown(UINT, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    BeginDrag(point, true);
}

void CWeeklyScheduler::OnMouseMove(UINT, CPoint point)
{
    ShowCursorAt(point);
    if (!m_dragging)
        return;
    const CellSpan span = DragSpan(m_anchor, point);
    for (int day = 0; day < kDays; ++day)
        for (int hour = 0; hour < kHours; ++hour)
            m_pending[size_t(CellIndex(day, hour))] = span.Contains(day, hour);
    Invalidate(FALSE);
}

void CWeeklyScheduler::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i])
            m_selected[i] = !m_erase;
        m_pending[i] = false;
    }
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate(FALSE);
}

void CWeeklyScheduler::OnLButtonUp(UINT, CPoint) { EndDrag(); }

void CWeeklyScheduler::OnRButtonUp(UINT, CPoint) { EndDrag(); }

void CWeeklyScheduler::OnCaptureChanged(CWnd*)
{
    // The capture taken away (a dialog opened, the window disabled): the rectangle so far counts,
    // as if the button had come up.
    EndDrag();
}

// ---- keyboard ---------------------------------------------------------------------------------

UINT CWeeklyScheduler::OnGetDlgCode() { return static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTCHARS); }

void CWeeklyScheduler::OnKeyDown(UINT key, UINT, UINT)
{
    int day = m_focus / kHours;
    int hour = m_focus % kHours;
    switch (key) {
    case VK_LEFT:
        day = std::max(0, day - 1);
        break;
    case VK_RIGHT:
        day = std::min(kDays - 1, day + 1);
        break;
    case VK_UP:
        hour = std::max(0, hour - 1);
        break;
    case VK_DOWN:
        hour = std::min(kHours - 1, hour + 1);
        break;
    case VK_SPACE:
        if (m_dragging)
            return;
        MarkModified();
        m_selected[size_t(m_focus)] = !m_selected[size_t(m_focus)];
        Invalidate(FALSE);
        return;
    default:
        return;
    }
    m_focus = CellIndex(day, hour);
    Invalidate(FALSE);
}

void CWeeklyScheduler::OnSetFocus(CWnd*)
{
    m_hasFocus = true;
    Invalidate(FALSE);
}

void CWeeklyScheduler::OnKillFocus(CWnd*)
{
    m_hasFocus = false;
    Invalidate(FALSE);
}

// ---- painting ---------------------------------------------------------------------------------

BOOL CWeeklyScheduler::OnEraseBkgnd(CDC*) { return TRUE; }

void CWeeklyScheduler::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    CBitmap picture;
    if (!dc.CreateCompatibleDC(&paint) || !picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&picture);
    CFont* oldFont = GetParent() != nullptr && GetParent()->GetFont() != nullptr ? dc.SelectObject(GetParent()->GetFont())
                                                                                   : nullptr;

    dc.FillSolidRect(&client, kGridBackground);
    const COLORREF pendingColour = m_erase ? kGridBackground : kGridSelected;
    for (int day = 0; day < kDays; ++day)
        for (int hour = 0; hour < kHours; ++hour)
            if (m_selected[size_t(CellIndex(day, hour))]) {
                const CRect cell = CellRect(day, hour);
                dc.FillSolidRect(&cell, kGridSelected);
            }
    for (int day = 0; day < kDays; ++day)
        for (int hour = 0; hour < kHours; ++hour)
            if (m_pending[size_t(CellIndex(day, hour))]) {
                const CRect cell = CellRect(day, hour);
                dc.FillSolidRect(&cell, pendingColour);
            }
    CBrush frame(kGridLines);
    dc.FrameRect(&client, &frame);

    const COLORREF oldBack = dc.SetBkColor(kGridBackground);
    const COLORREF oldText = dc.SetTextColor(IsWindowEnabled() ? kGridText : kGridDisabledText);
    CPen lines(PS_SOLID, 1, kGridLines);
    CPen* oldPen = dc.SelectObject(&lines);
    for (int hour = 0; hour < kHours; ++hour) {
        CRect label = HourLabelRect(hour);
        dc.DrawText(GridHourLabel(hour), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int day = 0; day < kDays; ++day) {
        CRect header = DayHeaderRect(day);
        dc.DrawText(pelion::settings::Trans(kGridDayKeys[day]), &header, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int k = 0; k <= kHours; ++k) {
        dc.MoveTo(client.left, kGridTop + kCellHeight * k);
        dc.LineTo(client.right, kGridTop + kCellHeight * k);
    }
    for (int k = 0; k <= kDays; ++k) {
        dc.MoveTo(kGridLeft + kCellWidth * k, client.top);
        dc.LineTo(kGridLeft + kCellWidth * k, client.bottom);
    }
    if (m_hasFocus) {
        CRect focus = CellRect(m_focus / kHours, m_focus % kHours);
        focus.DeflateRect(2, 2);
        dc.DrawFocusRect(&focus);
    }
    dc.SelectObject(oldPen);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);

    paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(oldBitmap);
}

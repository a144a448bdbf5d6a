/*
 * Turns mouse, wheel and key input into an index from 0 to 7 and sends that cell's factor to the
 * playback control. Input goes through SelectSpeed, which sets m_selected at once; state messages
 * go through RefreshFromSource, which overwrites it with the speed the source reports. SelectSpeed
 * does not repaint, which is left to its callers. Draw and CellAt share the cell rectangles that
 * OnSize fills.
 */
#include "Pelion/viewer/panels/CSpeedCtrlPanel.h"

#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/PanelRules.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/IPlaybackControl.h"

namespace {

const UINT kUpdateState = viewer_msg::UpdateState();
const UINT kFullDecode = viewer_msg::FullDecode();
const UINT kReset = viewer_msg::Reset();

// Cell 0 spans x 29 to 52 and cell 7 spans 190 to 213.
constexpr int kCellLeft = 29;
constexpr int kCellWidth = 23;

} // namespace

BEGIN_MESSAGE_MAP(CSpeedCtrlPanel, CBaseCtrlPanel)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_ENABLE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETDLGCODE, &CSpeedCtrlPanel::OnGetDlgCode)
    ON_REGISTERED_MESSAGE(kUpdateState, &CSpeedCtrlPanel::OnUpdateState)
    ON_REGISTERED_MESSAGE(kFullDecode, &CSpeedCtrlPanel::OnRepaint)
    ON_REGISTERED_MESSAGE(kReset, &CSpeedCtrlPanel::OnRepaint)
END_MESSAGE_MAP()

CSpeedCtrlPanel::CSpeedCtrlPanel(int) {}

CSpeedCtrlPanel::~CSpeedCtrlPanel() = default;

int CSpeedCtrlPanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CBaseCtrlPanel::OnCreate(cs) == -1)
        return -1;
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, wq::CGuiProfiler::GetInstance()->GetFontName());
    m_background.Load(GetModuleFolder() + u"/speed/background.bmp");
    m_backgroundDisabled.Load(GetModuleFolder() + u"/speed/background-d.bmp");
    m_selected = panel_rules::kNormalSpeedIndex;
    // A control and source set before the window existed are told the starting speed here.
    if (m_control && m_source)
        m_control->SetSpeed(m_source->IsForward(), panel_rules::SpeedFactor(m_selected));
    return 0;
}

void CSpeedCtrlPanel::SetPlaybackSource(IPlaybackState* source)
{
    CBaseCtrlPanel::SetPlaybackSource(source);
    if (GetSafeHwnd())
        RefreshFromSource();
}

void CSpeedCtrlPanel::SelectSpeed(int index)
{
    if (index < 0 || index >= panel_rules::kSpeedCount)
        return;
    // Taken before the viewer answers; the next state message replaces it if the source reports
    // another speed that has a cell.
    m_selected = index;
    if (m_control && m_source)
        m_control->SetSpeed(m_source->IsForward(), panel_rules::SpeedFactor(index));
}

int CSpeedCtrlPanel::CellAt(CPoint point) const
{
    // Left and top edges belong to a cell, right and bottom do not, so x 52 is in cell 1 only.
    for (int i = 0; i < panel_rules::kSpeedCount; ++i)
        if (point.x >= m_cells[i].left && point.x < m_cells[i].right && point.y >= m_cells[i].top &&
            point.y < m_cells[i].bottom)
            return i;
    return -1;
}

void CSpeedCtrlPanel::OnSize(UINT type, int cx, int cy)
{
    CBaseCtrlPanel::OnSize(type, cx, cy);
    // Before the first size message the cells are empty rectangles and CellAt finds none.
    for (int i = 0; i < panel_rules::kSpeedCount; ++i)
        m_cells[i] = RECT{kCellLeft + kCellWidth * i, 0, kCellLeft + kCellWidth * (i + 1), cy};
}

void CSpeedCtrlPanel::OnMouseMove(UINT, CPoint point)
{
    // Windows drops a TME_LEAVE request once it has sent WM_MOUSELEAVE, so it is renewed on every
    // move; without it the hover would stay lit after the mouse has gone.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
    ::TrackMouseEvent(&track);
    const int cell = CellAt(point);
    if (cell >= 0 && cell != m_hover) {
        m_hover = cell;
        Invalidate(FALSE);
    }
    // During a drag each move sends the hovered speed. A hover of -1 is turned away by
    // SelectSpeed.
    if (m_pressed)
        SelectSpeed(m_hover);
}

void CSpeedCtrlPanel::OnLButtonDown(UINT, CPoint point)
{
    if (CellAt(point) >= 0)
        m_pressed = true;
    // The capture is taken even for a press beside the cells; m_pressed alone decides whether
    // moves select.
    SetCapture();
}

void CSpeedCtrlPanel::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_pressed) {
        // Replayed as a last move while m_pressed is still set, so a click without a drag selects
        // its cell. Clearing the flag first would lose the click.
        OnMouseMove(flags, point);
        Invalidate(FALSE);
        m_pressed = false;
    }
    ::ReleaseCapture();
}

void CSpeedCtrlPanel::OnMouseLeave()
{
    m_hover = -1;
    // With the press dropped, a later release selects nothing.
    m_pressed = false;
    Invalidate(FALSE);
}

BOOL CSpeedCtrlPanel::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CRect window;
    // Wheel points are in screen coordinates, hence the window rectangle and not the client cells.
    GetWindowRect(&window);
    if (!window.PtInRect(point))
        return CBaseCtrlPanel::OnMouseWheel(flags, delta, point);
    // One message moves one cell, however large delta is, and stops at either end.
    if (delta <= 0 && m_selected > 0)
        SelectSpeed(m_selected - 1);
    else if (delta > 0 && m_selected < panel_rules::kSpeedCount - 1)
        SelectSpeed(m_selected + 1);
    Invalidate(FALSE);
    return TRUE;
}

void CSpeedCtrlPanel::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The speeds from the keys, as from the wheel: Left and Down slower, Right and Up faster,
    // Home and End the slowest and the fastest.
    int index = -1;
    switch (key) {
    case VK_LEFT:
    case VK_DOWN: index = m_selected - 1; break;
    case VK_RIGHT:
    case VK_UP: index = m_selected + 1; break;
    case VK_HOME: index = 0; break;
    case VK_END: index = panel_rules::kSpeedCount - 1; break;
    default: CBaseCtrlPanel::OnKeyDown(key, repeat, flags); return;
    }
    // Arrows stop at the ends, and Home on cell 0 does not send the same speed again.
    if (index >= 0 && index < panel_rules::kSpeedCount && index != m_selected) {
        SelectSpeed(index);
        Invalidate(FALSE);
    }
}

void CSpeedCtrlPanel::OnSetFocus(CWnd* old)
{
    CBaseCtrlPanel::OnSetFocus(old);
    // Draw shows the focus frame, so gaining or losing the focus needs a repaint.
    Invalidate(FALSE);
}

void CSpeedCtrlPanel::OnKillFocus(CWnd* next)
{
    CBaseCtrlPanel::OnKillFocus(next);
    Invalidate(FALSE);
}

// Asks dialog key handling to leave the arrows to this window; otherwise they would move the focus
// between controls and not reach OnKeyDown.
LRESULT CSpeedCtrlPanel::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS; }

void CSpeedCtrlPanel::OnEnable(BOOL enable)
{
    CBaseCtrlPanel::OnEnable(enable);
    Invalidate(FALSE);
}

LRESULT CSpeedCtrlPanel::OnUpdateState(WPARAM, LPARAM)
{
    RefreshFromSource();
    return 0;
}

LRESULT CSpeedCtrlPanel::OnRepaint(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

void CSpeedCtrlPanel::RefreshFromSource()
{
    if (!m_source)
        return;
    const int index = panel_rules::SpeedIndexOf(m_source->GetSpeed());
    // A speed that matches no cell leaves the selection as it was.
    if (index < 0)
        return;
    m_selected = index;
    Invalidate(FALSE);
}

void CSpeedCtrlPanel::Draw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled();
    const CSkinBitmap& background = enabled ? m_background : m_backgroundDisabled;
    if (background.IsLoaded())
        background.Blit(dc, 0, 1, client.Width(), client.Height() - 1, 0, 1);
    else
        dc->FillSolidRect(&client, enabled ? RGB(14, 38, 64) : RGB(60, 66, 72));
    CSkinBitmap cursor;
    // Disabled is tested first, so the hover picture needs both an enabled panel and the mouse on
    // the selected cell.
    const char16_t* name = !enabled ? u"/speed/cursor-d.bmp" : m_hover == m_selected ? u"/speed/cursor-o.bmp" : u"/speed/cursor-n.bmp";
    // No range check here: SelectSpeed refuses indexes outside 0 to 7 and RefreshFromSource
    // refuses negative ones.
    const RECT& selected = m_cells[m_selected];
    if (cursor.Load(GetModuleFolder() + name))
        cursor.Blit(dc, selected.left, 7, 23, 11);
    else
        dc->FillSolidRect(selected.left + 2, 7, 19, 11, enabled ? RGB(167, 228, 255) : RGB(120, 130, 140));
    CFont* oldFont = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(167, 228, 255));
    for (int i = 0; i < panel_rules::kSpeedCount; ++i) {
        RECT label{m_cells[i].left, 18, m_cells[i].right, client.bottom};
        dc->DrawText(CString(panel_rules::SpeedLabel(i)), &label, DT_CENTER | DT_WORDBREAK);
    }
    // Read from the source at each paint, which is why the full decode message needs no more than
    // OnRepaint.
    if (m_source && m_source->IsFullDecode()) {
        dc->SetTextColor(RGB(255, 255, 0));
        RECT corner{0, 0, 20, 14};
        dc->DrawText(CString(u"F"), &corner, DT_LEFT | DT_TOP);
    }
    dc->SelectObject(oldFont);
    // With the keys, once the window shows where they are: a dotted frame round the speed chosen.
    if (::GetFocus() == GetSafeHwnd() && (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0) {
        RECT mark{selected.left, 1, selected.right, client.bottom - 1};
        // DrawFocusRect inverts pixels, so a second call on the same spot would erase the frame;
        // the background painted above gives it a fresh start.
        dc->DrawFocusRect(&mark);
    }
}

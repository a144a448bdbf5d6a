// The viewer window's mouse, wheel and keys: pan-tilt-zoom of the camera by dragging, the wheel
// and Ctrl clicks, the digital zoom's pan and level, dragging the viewer to another cell, and the
// keys that switch the modes.

#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/IViewerOperator.h"

namespace {

constexpr int kWheelZoomStep = 10;   //< the camera's zoom step for one wheel step
constexpr int kMinPtzDistance2 = 5;  //< a drag point must move further than this (squared)
constexpr UINT kStopAfterRelease = 33;
constexpr UINT kStopAfterWheel = 500;
constexpr UINT kWheelGather = 33;    //< wheel notches within this many ms make one step
constexpr UINT kSystemMinimum = 0;   //< the window layer's shortest interval
constexpr UINT kRegionViewerMove = 50;

// Modes with this bit outlast the release of the mouse button; OnLButtonUp returns the others to
// normal.
bool IsDeviceMode(char mode)
{
    return (mode & CViewerWnd::kDeviceModeBit) != 0;
}

} // namespace

// --- modes -------------------------------------------------------------------------------------

void CViewerWnd::SetMouseMode(int32_t kind)
{
    if (GetSafeHwnd() && IsWindowVisible())
        SetFocus();
    // Kind 0 leaves the current mode, 1 asks for camera control and 2 for the digital zoom. A
    // request whose conditions fail keeps the mode as it is, yet the listeners are notified all
    // the same.
    if (kind == 0) {
        LeaveMouseMode();
        return;
    }
    if (kind == 1 && m_mouseMode != kModePtz && HasPtz()) {
        m_mouseMode = kModePtz;
        if (m_operator)
            m_operator->enterMouseMode(wq::IViewerOperator::kOptical);
        SetModeCursor(nullptr);
        m_info->SetMouseMode(1);
    } else if (kind == 2 && m_mouseMode != kModeDigital && m_operator &&
               m_info->GetViewerType() != ViewerInfo::kTypeRoi && !m_operator->isMultiSensor()) {
        m_mouseMode = kModeDigital;
        m_operator->enterMouseMode(wq::IViewerOperator::kDigital);
        SetModeCursor(IDC_HAND);
        m_info->SetMouseMode(2);
    }
    NotifyListeners(viewer_msg::UpdatePtzState());
}

void CViewerWnd::LeaveMouseMode()
{
    // The operator is told which mode ends, so this has to come before m_mouseMode is reset.
    if (m_operator)
        m_operator->leaveMouseMode(m_mouseMode);
    m_mouseMode = kModeNormal;
    m_info->SetMouseMode(0);
    SetModeCursor(nullptr);
    NotifyListeners(viewer_msg::UpdatePtzState());
}

bool CViewerWnd::HasPtz()
{
    // A region viewer needs no operator or live picture for this: the shown region decides by
    // being adjustable.
    if (m_info->GetViewerType() == ViewerInfo::kTypeRoi)
        return m_shownRoi && m_shownRoi->adjustable;
    return m_operator && m_info->IsLive() && m_operator->hasPtzAuthority();
}

bool CViewerWnd::IsPtzAvailable()
{
    // Asks neither for a live picture nor for the authority, which HasPtz does for viewers other
    // than region viewers.
    return m_operator && m_info->GetViewerType() != ViewerInfo::kTypeRoi && !m_operator->isMultiSensor();
}

void CViewerWnd::MovePtz(int16_t pan, int16_t tilt, int16_t zoom)
{
    if (m_operator)
        m_operator->movePtz(pan, tilt, zoom);
}

void CViewerWnd::SetModeCursor(const WCHAR* cursor)
{
    // The same cursor again (a mode left at the window's making, or twice) changes nothing that
    // shows: the pointer's whereabouts are not asked of the display server then.
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    // Shown at once only while the pointer is over this window (or it holds the mouse).
    if (GetSafeHwnd() && (CWnd::GetCapture() == this || IsWindowVisible())) {
        POINT pointer{};
        ::GetCursorPos(&pointer);
        // The visible test alone is not enough: another window may lie over this one at the
        // pointer, and its cursor must not be changed.
        if (CWnd::GetCapture() == this || ::WindowFromPoint(pointer) == GetSafeHwnd())
            ::SetCursor(::LoadCursorW(nullptr, cursor ? cursor : IDC_ARROW));
    }
}

BOOL CViewerWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    ::SetCursor(::LoadCursorW(nullptr, m_cursor ? m_cursor : IDC_ARROW));
    // Answering TRUE ends the handling; otherwise the default processing could set the window
    // class's cursor over the mode's.
    return TRUE;
}

// --- buttons -----------------------------------------------------------------------------------

void CViewerWnd::OnLButtonDown(UINT flags, CPoint point)
{
    m_leftDown = true;
    m_dragStarted = false;
    SetFocus();
    // With the mouse captured, moves and the release arrive here even when the pointer leaves the
    // window.
    SetCapture();
    const uint32_t type = m_info->GetViewerType();
    if (type == ViewerInfo::kTypeNone || type == ViewerInfo::kTypeMap) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    m_downPoint = m_currentPoint = point;
    m_keyFlags = flags;
    if (m_mouseMode == kModeDigital) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    } else if (m_mouseMode == kModePtz) {
        m_ptzPoint = point;
        // A plain press starts a movement that lasts while the button is held; with Ctrl the press
        // only centres the camera on the point, through a timer that fires once.
        if (!(flags & MK_CONTROL)) {
            if (m_operator)
                m_operator->ptzMove(wq::IViewerOperator::kOptical, point.x, point.y, 0);
            const bool regionViewer = type == ViewerInfo::kTypeRoi;
            // A region viewer moves its region from the timer and does not use the sent point.
            if (!regionViewer)
                m_ptzSentPoint = point;
            SetTimer(kPtzMoveTimer, regionViewer ? kRegionViewerMove : kSystemMinimum);
            SetTimer(kPtzArrowTimer, kSystemMinimum);
        } else {
            SetTimer(kCenterTimer, kSystemMinimum);
        }
    } else if (!IsDeviceMode(m_mouseMode) && m_roiEdit && m_info->IsShowRoi() && m_operator &&
               type != ViewerInfo::kTypeRoi) {
        OnRoiClick(flags, point);
        // A region dragged to another cell is this press's drag.
        m_dragStarted = (flags & MK_CONTROL) && !(flags & MK_SHIFT);
    }
    m_lastPoint = point;
    CWnd::OnLButtonDown(flags, point);
}

void CViewerWnd::OnLButtonUp(UINT flags, CPoint point)
{
    // Without a pipeline there is nothing to finish, but the mouse is never left captured.
    ::ReleaseCapture();
    if (!m_operator) {
        m_leftDown = false;
        return;
    }
    // The arrow timer goes on until the stop timer kills it, but it tests m_leftDown, so it does
    // not put the arrow back after this reset.
    if (m_leftDown) {
        m_leftDown = false;
        m_operator->setPtzArrow(0, 0);
    }
    m_currentPoint = point;
    if (m_mouseMode == kModeNormal) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    if (m_mouseMode == kModeRoiMove || m_mouseMode == kModeRoiResize) {
        EndRoiEdit();
    } else if (m_mouseMode == kModeDigital) {
        // Sends the last step, from the latest mouse move to the point of release, which
        // OnMouseMove has not covered.
        m_operator->ptzMove(wq::IViewerOperator::kDigital, point.x - m_lastPoint.x, point.y - m_lastPoint.y, 0);
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    } else if (m_mouseMode == kModePtz && !(flags & MK_CONTROL)) {
        // The stop is left to a timer, so the move timer can still send the last position before
        // it is killed.
        StartPtzStop(kStopAfterRelease);
    }
    // Moving or resizing a region ends with the button, while camera control and the digital zoom
    // stay on until they are switched off.
    if (!IsDeviceMode(m_mouseMode))
        m_mouseMode = kModeNormal;
    CWnd::OnLButtonUp(flags, point);
}

void CViewerWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_eventHandler)
        m_eventHandler->OnViewerClicked();
    CWnd::OnLButtonDblClk(flags, point);
}

void CViewerWnd::OnRButtonDown(UINT flags, CPoint point)
{
    m_downPoint = m_currentPoint = point;
    m_keyFlags = flags;
    CWnd::OnRButtonDown(flags, point);
}

void CViewerWnd::OnRButtonUp(UINT flags, CPoint point)
{
    m_currentPoint = point;
    CWnd::OnRButtonUp(flags, point);
}

void CViewerWnd::OnMouseMove(UINT flags, CPoint point)
{
    // Saved before it is overwritten: the digital zoom pans by the difference between two moves,
    // not by the position.
    const CPoint previous = m_lastPoint;
    m_lastPoint = m_currentPoint = point;
    m_keyFlags = flags;
    if (m_leftDown && (flags & MK_LBUTTON)) {
        if (m_mouseMode == kModeNormal) {
            // The drag begins once per press, and only when the pointer has left the point where
            // it was pressed. A region drag has set m_dragStarted already and so does not start
            // this one.
            if (m_dragHandler && !m_dragStarted && point != m_downPoint) {
                m_dragStarted = true;
                m_dragHandler->StartDrag();
            }
        } else if (m_mouseMode == kModeDigital) {
            if (m_operator)
                m_operator->ptzMove(wq::IViewerOperator::kDigital, point.x - previous.x, point.y - previous.y, 0);
        } else if (m_mouseMode == kModePtz) {
            // Only noted here; kPtzMoveTimer sends it at its own pace, so a quick drag does not
            // flood the camera with commands.
            m_ptzPoint = point;
        }
    } else if (m_mouseMode == kModeNormal) {
        ::SetCursor(::LoadCursorW(nullptr, RoiCursorAt(point)));
    }
    CWnd::OnMouseMove(flags, point);
}

BOOL CViewerWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CRect screen;
    GetWindowRect(&screen);
    // Wheel messages carry screen coordinates, hence the comparison with the window's rectangle
    // and not its client area.
    if (!screen.PtInRect(point))
        return CWnd::OnMouseWheel(flags, delta, point);
    if (m_mouseMode == kModeDigital) {
        if (m_operator && m_info->GetViewerType() != ViewerInfo::kTypeRoi)
            m_operator->changeZoomLevel(wq::IViewerOperator::kDigital, delta / 120);
    } else if (m_mouseMode == kModePtz && delta != 0) {
        // Restarting the timer gathers the notches of one turn into a single step.
        SetTimer(delta > 0 ? kZoomInTimer : kZoomOutTimer, kWheelGather);
    }
    return TRUE;
}

// --- timers ------------------------------------------------------------------------------------

void CViewerWnd::StartPtzStop(UINT elapse)
{
    SetTimer(kPtzStopTimer, elapse);
}

// Notches at 0, 20 and 40 ms restart the 33 ms wait each time, so one tick comes at about 73 ms
// with a single step of 10. The stop follows half a second after the tick.
void CViewerWnd::OnWheelZoomTick(UINT_PTR id, int zoom)
{
    KillTimer(id);
    if (m_info->GetViewerType() == ViewerInfo::kTypeRoi)
        ZoomShownRoi(zoom);
    else if (m_operator)
        m_operator->ptzMove(wq::IViewerOperator::kOptical, 0, 0, zoom);
    StartPtzStop(kStopAfterWheel);
}

void CViewerWnd::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kPtzMoveTimer: {
        if (m_info->GetViewerType() == ViewerInfo::kTypeRoi) {
            // Called at every tick, also while the pointer rests, so the region keeps being handed
            // the held position.
            MoveShownRoi(m_ptzPoint);
            return;
        }
        // The point (0, 0) stands for no position and sends nothing.
        if (m_ptzPoint == CPoint(0, 0))
            return;
        const int dx = m_ptzPoint.x - m_ptzSentPoint.x;
        const int dy = m_ptzPoint.y - m_ptzSentPoint.y;
        // Compares squared distances against small jitters: a move by 2 and 1 gives 5 and is held
        // back, a move by 2 and 2 gives 8 and is sent. The sent point stays where it was, so slow
        // moves add up until they pass.
        if (dx * dx + dy * dy <= kMinPtzDistance2)
            return;
        m_ptzSentPoint = m_ptzPoint;
        if (m_operator)
            m_operator->ptzMove(wq::IViewerOperator::kOptical, m_ptzPoint.x, m_ptzPoint.y, 0);
        return;
    }
    case kPtzArrowTimer:
        if (m_leftDown && m_operator)
            m_operator->setPtzArrow(m_ptzPoint.x, m_ptzPoint.y);
        return;
    case kZoomInTimer: OnWheelZoomTick(id, kWheelZoomStep); return;
    case kZoomOutTimer: OnWheelZoomTick(id, -kWheelZoomStep); return;
    case kPtzStopTimer:
        // All three timers repeat, so each must be killed here; the zero movement that follows
        // ends the motion.
        KillTimer(kPtzMoveTimer);
        KillTimer(kPtzArrowTimer);
        KillTimer(kPtzStopTimer);
        m_ptzSentPoint = CPoint(0, 0);
        if (m_operator)
            m_operator->ptzMove(m_mouseMode, 0, 0, 0);
        return;
    case kRoiDragTimer: DragRoi(); return;
    case kCenterTimer:
        KillTimer(kCenterTimer);
        if (m_operator && m_ptzPoint.x != 0 && m_ptzPoint.y != 0)
            m_operator->ptzMoveToCenter(wq::IViewerOperator::kOptical, m_ptzPoint);
        return;
    default: CWnd::OnTimer(id); return;
    }
}

// --- keys --------------------------------------------------------------------------------------

BOOL CViewerWnd::PreTranslateMessage(MSG* msg)
{
    // Delete is consumed even while the regions are hidden, but it removes nothing then.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
        if (m_info->IsShowRoi())
            DeleteRoi(m_selectedRoi);
        return TRUE;
    }
    // Taken at the key's release, because a held key repeats its key-down and would switch the
    // mode back and forth.
    if (msg->message == WM_KEYUP && msg->wParam == 'O') {
        SetMouseMode(m_mouseMode != kModePtz ? 1 : 0);
        return TRUE;
    }
    if (msg->message == WM_KEYUP && msg->wParam == 'Z') {
        // Z returns to normal only from the digital zoom; from camera control it asks for the
        // digital zoom directly, as O does the other way round.
        SetMouseMode(m_mouseMode == kModeDigital ? 0 : 2);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

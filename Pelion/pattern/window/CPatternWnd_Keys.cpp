// The pattern window's keys: focus moves, maximise, full screen, the control strip, playback of
// the focused cell (or of every cell with Alt), quality, tours and keypad PTZ.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/player/PlaybackKeys.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"

#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/IPlaybackControl.h"
#include "sdrv/viewer/IViewerOperator.h"

namespace {

constexpr double kAltRecordSeconds = 30;
constexpr int32_t kPtzStep = 5;
constexpr UINT kNumpad1 = 0x61;

bool AltHeld(const MSG& msg)
{
    return (msg.lParam & (1 << 29)) != 0 || (::GetKeyState(VK_MENU) & 0x8000) != 0;
}

} // namespace

void CPatternWnd::SendPtzMove(int32_t pan, int32_t tilt, int32_t zoom)
{
    if (m_lastPtz[0] == pan && m_lastPtz[1] == tilt && m_lastPtz[2] == zoom)
        return;
    m_lastPtz = {pan, tilt, zoom};
    MovePtz(pan, tilt, zoom);
}

void CPatternWnd::ToggleOverlay()
{
    m_overlayShown = !m_overlayShown;
    m_overlayBits = wq::pattern::IndicatorBitsOfF9();
    ShowOverlayBits(m_overlayBits, m_overlayShown);
}

BOOL CPatternWnd::PreTranslateMessage(MSG* msg)
{
    const UINT message = msg->message;
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN)
        return CWnd::PreTranslateMessage(msg);
    const UINT key = UINT(msg->wParam);
    const bool restricted = m_display.kind == PatternInfo::kKindAlarmPopup;
    // Tab and Shift+Tab are no keys of the pattern: they take the keys on to the window's other
    // panes, with a focused cell or without.
    if (key == VK_TAB)
        return CWnd::PreTranslateMessage(msg);
    // The control strip's controls have their own keys (Return and Space press a button, the
    // arrows choose a speed); Escape there hides the strip and gives the keys back to the cell.
    if (m_vcp->GetSafeHwnd() && (msg->hwnd == m_vcp->GetSafeHwnd() || ::IsChild(m_vcp->GetSafeHwnd(), msg->hwnd))) {
        if (message == WM_KEYDOWN && key == VK_ESCAPE && m_controlBarShown) {
            ShowControlBar(false);
            if (m_focus < m_cells.size() && m_cells[m_focus]->GetSafeHwnd() && m_cells[m_focus]->IsWindowVisible())
                m_cells[m_focus]->FocusContent();
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }
    // Without a focused cell the keys are consumed, so that the host does not act on them either.
    if (!m_focusSet) {
        if (!restricted || message == WM_KEYDOWN)
            return TRUE;
        return CWnd::PreTranslateMessage(msg);
    }
    if (restricted) {
        if (message == WM_KEYDOWN && key == VK_ESCAPE && m_popupShown) {
            CloseAlarmPopup();
            return TRUE;
        }
        if (message == WM_KEYDOWN && key == VK_ESCAPE && m_fullScreen) {
            ToggleFullScreen(true);
            return TRUE;
        }
        if (message == WM_KEYDOWN && key == VK_F9) {
            ToggleOverlay();
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }
    if (message == WM_KEYUP) {
        if ((key >= kNumpad1 && key <= VK_NUMPAD9) || key == VK_ADD || key == VK_SUBTRACT) {
            SendPtzMove(0, 0, 0); // the camera stops
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }
    if (message == WM_SYSKEYDOWN)
        return OnSystemKey(*msg) ? TRUE : CWnd::PreTranslateMessage(msg);
    return OnKey(*msg) ? TRUE : CWnd::PreTranslateMessage(msg);
}

bool CPatternWnd::OnKey(const MSG& msg)
{
    const UINT key = UINT(msg.wParam);
    if (wq::pattern::RunPlaybackKey(key, *FocusedControl(), 0))
        return true;
    switch (key) {
    case VK_RETURN: ToggleMaximize(int32_t(m_focus) + 1); return true;
    case VK_ESCAPE:
        // Escape first leaves the alarm pop-up, then a maximised cell (back to the whole
        // pattern); otherwise it switches full screen.
        if (m_popupShown)
            CloseAlarmPopup();
        else if (m_maximised)
            ToggleMaximize(int32_t(m_focus) + 1);
        else
            ToggleFullScreen(true);
        return true;
    case VK_SPACE: ShowControlBar(!m_controlBarShown); return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: MoveFocusByArrow(int32_t(m_focus) + 1, key); return true;
    case 'I': SelectLayout(0); return true;
    case 'K':
        m_fullDecode = !m_fullDecode;
        FocusedControl()->SetFullDecode(m_fullDecode);
        // The control bar's speed panel marks full decoding: it is told at once.
        m_vcp->OnPlaybackMessage(viewer_msg::FullDecode());
        return true;
    case 'P': CycleQuality(); return true;
    case 'U':
        if (m_touring)
            StopTour();
        if (m_layoutMode)
            SetLayoutMode(false);
        else
            NextTourPattern();
        return true;
    case VK_NUMPAD0: GotoPreset(0); return true;
    case VK_ADD: MovePtz(0, 0, kPtzStep); return true;
    case VK_SUBTRACT: MovePtz(0, 0, -kPtzStep); return true;
    case VK_F9: ToggleOverlay(); return true;
    default: break;
    }
    if (key >= kNumpad1 && key <= VK_NUMPAD9) {
        // The keypad's layout: 1 is down-left, 9 up-right, 5 stops.
        const int32_t index = int32_t(key - kNumpad1);
        SendPtzMove((index % 3 - 1) * kPtzStep, (index / 3 - 1) * kPtzStep, 0);
        return true;
    }
    if ((key >= '0' && key <= '9') || key == VK_OEM_PLUS || key == VK_OEM_MINUS) {
        if (m_control)
            m_control->SelectByNumberKey(key);
        return true;
    }
    return false;
}

bool CPatternWnd::OnSystemKey(const MSG& msg)
{
    const UINT key = UINT(msg.wParam);
    if (!AltHeld(msg)) {
        if (key != VK_F10)
            return false;
        FocusedControl()->ManualRecord(kAltRecordSeconds);
        return true;
    }
    if (m_synchronised && key != VK_F10)
        return wq::pattern::RunPlaybackKey(key, *FocusedControl(), kAltRecordSeconds);
    // Every viewer of the layout, each on its own playback.
    const UINT asKey = key == VK_F10 ? UINT('R') : key;
    bool handled = false;
    const int32_t blocks = BlockCount();
    for (int32_t k = 0; k < blocks; ++k) {
        const int32_t v = m_display.viewerIds[size_t(k)];
        if (v >= 1 && uint32_t(v) <= m_max)
            handled = wq::pattern::RunPlaybackKey(asKey, *m_cells[size_t(v - 1)]->GetViewer()->GetPlaybackControl(),
                                     kAltRecordSeconds) || handled;
    }
    return handled;
}

void CPatternWnd::MoveFocusByArrow(int32_t viewerId, UINT key)
{
    if (m_maximised || viewerId <= 0 || uint32_t(viewerId) > m_max)
        return;
    const int32_t block = m_display.BlockOfViewer(viewerId);
    if (block == 0)
        return;
    const int32_t next = NeighbourBlock(block, key);
    if (next != block)
        OnViewerFocus(m_display.viewerIds[size_t(next - 1)]);
}

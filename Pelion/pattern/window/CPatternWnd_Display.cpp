// The pattern window's display: one cell maximised, full screen, the control bar, the decoding
// quality and synchronised playback.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/pattern/window/QualityRules.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/win/WinMessages.h"
#include "sdrv/renderer/RenderLock.h"
#include "sdrv/viewer/PatternSyncPlayback.h"

namespace {

// The system gives the same number to every RegisterWindowMessageW call with this string, so a
// receiver needs only the string to recognise the message.
const UINT kFullScreenMessage = RegisterWindowMessageW(u"wm_PATTERN_WND_FULL_SCREEN");

// Empty until SetStopSyncAsker fills it, so ConfirmStopSync tests it before calling. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::function<bool(CWnd*)>& StopSyncAsker()
{
    static std::function<bool(CWnd*)> asker;
    return asker;
}

/** Tells the main window of a full screen entered (0) or left (1) and of its window, which may
 *  not be the active one yet when the message arrives, and need not be the only one. */
void PostToMainWindow(WPARAM wParam, HWND fullScreenWindow)
{
    // Posted rather than sent: both callers hold the render lock here, and a sent message would
    // run the main window's handler under it.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(kFullScreenMessage, wParam, reinterpret_cast<LPARAM>(fullScreenWindow));
}

} // namespace

bool CPatternWnd::ToggleMaximize(int32_t viewerId)
{
    // Viewer ids run from 1 to m_max while cells count from 0, so id 3 becomes focus 2.
    if (viewerId <= 0 || uint32_t(viewerId) > m_max)
        return false;
    StopTour();
    m_focus = uint32_t(viewerId - 1);
    // The flag flips whichever cell was maximised: with viewer 2 maximised, a call for viewer 5
    // moves the focus to 5 and brings the grid back.
    m_maximised = !m_maximised;
    updateLayout();
    TrackState(&PatternState::is_1x1_display, m_maximised);
    return true;
}

bool CPatternWnd::IsMaximized(int32_t viewerId)
{
    return m_maximised && viewerId == int32_t(m_focus) + 1;
}

void CPatternWnd::ToggleFullScreen(bool save)
{
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen)
        EnterFullScreen();
    else
        LeaveFullScreen();
    updateLayout();
    if (m_cells[m_focus]->GetViewer()->GetSafeHwnd())
        m_cells[m_focus]->GetViewer()->SetFocus();
    if (m_fullScreen)
        if (auto engine = wq::RenderEngine::acquireShared())
            engine->requestDeviceReset();
    if (save)
        TrackState(&PatternState::is_full_screen, m_fullScreen);
}

// Leaves m_fullScreen alone, which lets the alarm pop-up use the same window while that flag stays
// false.
void CPatternWnd::EnterFullScreen()
{
    if (!m_container.GetSafeHwnd() || !GetSafeHwnd())
        return;
    {
        wq::RenderLock lock;
        RECT area{};
        if (WorkArea(area)) {
            m_workArea = area;
            // Restored and moved first because maximising fills the monitor the container is on;
            // this brings it to the pattern window's monitor. If WorkArea fails, it is maximised
            // where it stands.
            m_container.ShowWindow(SW_RESTORE);
            m_container.MoveWindow(&area);
        }
        m_container.ShowWindow(SW_SHOWMAXIMIZED);
        // Entering again while already inside the container must not record the container as the
        // previous parent, or LeaveFullScreen would have nowhere else to return to.
        if (GetParent() != &m_container) {
            m_previousParent = GetParent();
            SetParent(&m_container);
        }
        CRect client;
        m_container.GetClientRect(&client);
        MoveWindow(0, 0, client.Width(), client.Height());
        PostToMainWindow(0, m_container.GetSafeHwnd());
    }
    m_container.m_closeAllowed = false;
    SetTimer(kFullScreenFocusTimer, 300);
}

bool CPatternWnd::WorkArea(RECT& area) const
{
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    // A window that touches no monitor gives null here, so the function returns false and leaves
    // the area as it was.
    const HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONULL);
    if (!monitor || !::GetMonitorInfoW(monitor, &info))
        return false;
    area = info.rcWork;
    return true;
}

void CPatternWnd::LeaveFullScreen()
{
    // Set ahead of the handle test, so the container may be closed even when the pattern window no
    // longer exists.
    m_container.m_closeAllowed = true;
    if (!GetSafeHwnd())
        return;
    wq::RenderLock lock;
    PostToMainWindow(1, m_container.GetSafeHwnd());
    // Moved out before the container is hidden, since a child window disappears with its parent.
    if (m_previousParent)
        SetParent(m_previousParent);
    m_container.ShowWindow(SW_RESTORE);
    m_container.ShowWindow(SW_HIDE);
    if (m_previousParent && m_previousParent->GetSafeHwnd()) {
        CRect rect;
        m_previousParent->GetWindowRect(&rect);
        ScreenToClient(&rect);
        MoveWindow(&rect);
    }
}

void CPatternWnd::ShowControlBar(bool show)
{
    if (m_vcp->GetSafeHwnd())
        m_vcp->ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_controlBarShown = show;
    updateLayout();
    if (m_control)
        m_control->SetVcpCheck(show);
    TrackState(&PatternState::show_vcp, show);
}

// Quality 0 puts every cell on its focus stream, 1 only the focused cell, and 2 none. A refused
// value leaves the cells, the stored speed and the buttons unchanged.
void CPatternWnd::SetQuality(int32_t quality)
{
    if (quality < 0 || quality > 2)
        return;
    if (quality == 0 && !wq::pattern::HighQualityAllowed(m_display.BlockCount(), m_speedBound))
        return;
    m_display.speed = quality;
    for (size_t i = 0; i < m_cells.size(); ++i)
        SetFocusStream(i, quality == 0);
    // Has to follow the loop, which has just switched this cell off along with the rest.
    if (quality == 1 && m_max > 0)
        SetFocusStream(m_focus, true);
    if (m_control)
        m_control->SetQualityButtons(quality);
}

void CPatternWnd::CycleQuality()
{
    using wq::pattern::Quality;
    SetQuality(int32_t(wq::pattern::CycleQuality(Quality(m_display.speed), m_display.BlockCount(), m_speedBound)));
}

void CPatternWnd::SetQualityByLetter(const std::u16string& letter)
{
    using wq::pattern::Quality;
    SetQuality(int32_t(
        wq::pattern::QualityByLetter(letter, Quality(m_display.speed), m_display.BlockCount(), m_speedBound)));
}

void CPatternWnd::UpdateQualityLimit()
{
    const bool allowed = wq::pattern::HighQualityAllowed(m_display.BlockCount(), m_speedBound);
    // Only quality 0 is lowered; 1 and 2 stay. Nothing here raises it again once the limit allows
    // it.
    if (!allowed && m_display.speed == 0)
        SetQuality(1);
    if (m_control)
        m_control->EnableHighQuality(allowed);
    m_vcp->EnableSyncButton(allowed);
}

void CPatternWnd::SetSyncPlayback(bool on)
{
    m_synchronised = on;
    m_vcp->SetSync(on);
    // The block count and the id list can differ in length: 4 blocks with 3 ids visit 3 entries.
    const size_t blocks = std::min(m_display.BlockCount(), m_display.viewerIds.size());
    for (size_t k = 0; k < blocks; ++k) {
        const int32_t v = m_display.viewerIds[k];
        if (v >= 1 && uint32_t(v) <= m_max)
            m_cells[size_t(v - 1)]->SetSync(on);
    }
    // Attaches the strip to the focused cell's playback as it now stands.
    changeFocus(int32_t(m_focus) + 1);
    if (on) {
        // The others follow the focused cell: its live state or its place in the recordings.
        const ViewerInfo& info = m_cells[m_focus]->GetViewerInfo();
        wq::IPlaybackControl& sync = wq::PatternSyncPlayback::instance();
        if (info.IsLive()) {
            sync.SwitchToLive();
        } else {
            wq::TimeValue at;
            // A seek time that cannot be converted skips only the seek; speed and pause are still
            // passed on.
            if (ToTimeValue(info.GetSeekTime(), at))
                sync.SeekTo(at, -1);
            sync.SetSpeed(info.IsForward(), info.GetSpeed());
            if (info.IsPaused())
                sync.Pause();
        }
    }
}

bool CPatternWnd::ToTimeValue(double seconds, wq::TimeValue& out)
{
    try {
        out.SetSeconds(seconds);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CPatternWnd::SetStopSyncAsker(std::function<bool(CWnd*)> asker)
{
    // An empty function brings back the message box in ConfirmStopSync.
    StopSyncAsker() = std::move(asker);
}

// True means the caller may go on: either playback was not synchronised, or the user agreed and it
// has already been switched off.
bool CPatternWnd::ConfirmStopSync()
{
    if (!m_synchronised)
        return true;
    bool stop = false;
    if (StopSyncAsker()) {
        stop = StopSyncAsker()(this);
    } else {
        const std::u16string text = wq::CMultiLanguage2::Trans(u"@#This will stop sync-playback, are you sure?@@2-4-100315");
        // Any answer but OK, closing the box included, keeps synchronised playback running.
        stop = wq::_MessageBox::Show(this, text.c_str(), MB_OKCANCEL) == IDOK;
    }
    if (!stop)
        return false;
    SetSyncPlayback(false);
    return true;
}

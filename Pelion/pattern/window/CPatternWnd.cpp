#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/store/PatternStateWriter.h"

#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Nimbra/dialogs/CDlgDisplayOption.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Nimbra/overlay/CTileOverlays.h"
#include "Pelion/pattern/layout/CLayoutSource_.h"
#include "Pelion/pattern/network/CWQNPBridge.h"
#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/pattern/window/PatternPlacement.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/cell/CellRules.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"
#include "platform/win/WinMessages.h"
#include "sdrv/renderer/RenderLock.h"
#include "sdrv/viewer/AutoToLiveTimer.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "sdrv/viewer/PatternSyncPlayback.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <utility>

namespace {

log4cpp::Category& PatternLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

UINT Registered(const char16_t* name)
{
    return RegisterWindowMessageW(name);
}

const UINT kParentResize = Registered(u"wm_PATTERN_WND_PARENT_RESIZE");
const UINT kChangeLayout = Registered(u"PATTERN_WND_CHANGE_LAYOUT");
const UINT kAuthorizationChanged = Registered(u"MSG_AUTHORIZATION_CHANGED");
const UINT kAutoToLive = Registered(u"WQ_PATTERN_MSG_AUTO_TO_LIVE");
const UINT kHoldAlarmPopup = Registered(u"HOLD_ALARM_POPUP");
const UINT kCloseAlarmPopup = Registered(u"CLOSE_ALARM_POPUP");
const UINT kDisplayOptionOk = Registered(u"WQD_OSD_PATTERN_OK");
const UINT kDisplayOptionCancel = Registered(u"WQD_OSD_PATTERN_CANCEL");
const UINT kDisplayOptionApply = Registered(u"WQD_OSD_PATTERN_APPLY");
const UINT kCameraIdChange = Registered(u"wm_CAMERA_ID_CHANGE");
const UINT kTimeBarOptionChange = Registered(u"TIMEBAR_DISPLAY_OPTION_CHANGE");
const UINT kPatternSettingsNotSaved = Registered(u"WQ_PATTERN_SETTINGS_NOT_SAVED");
const UINT kPatternStartRead = Registered(u"WQ_PATTERN_START_READ");

/** An alarm pop-up's cell keeps its time bar hidden and offers no context menu; any other cell
 *  follows the display option. */
void FitCell(CViewerWndPanel& cell, bool restricted)
{
    if (restricted)
        cell.ShowControlPanel(false);
    else
        cell.OnDisplayOptionChanged();
    cell.GetViewer()->EnableContextMenu(!restricted);
}

} // namespace

BEGIN_MESSAGE_MAP(CContainerWnd, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

void CContainerWnd::OnClose()
{
    if (m_closeAllowed)
        CWnd::OnClose();
}

BEGIN_MESSAGE_MAP(CPatternWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_REGISTERED_MESSAGE(kParentResize, &CPatternWnd::OnParentResize)
    ON_REGISTERED_MESSAGE(kChangeLayout, &CPatternWnd::OnChangeLayoutMessage)
    ON_REGISTERED_MESSAGE(kAutoToLive, &CPatternWnd::OnAutoToLive)
    ON_REGISTERED_MESSAGE(kAuthorizationChanged, &CPatternWnd::OnAuthorizationChanged)
    ON_REGISTERED_MESSAGE(kHoldAlarmPopup, &CPatternWnd::OnHoldAlarmPopupMessage)
    ON_REGISTERED_MESSAGE(kCloseAlarmPopup, &CPatternWnd::OnCloseAlarmPopupMessage)
    ON_REGISTERED_MESSAGE(kDisplayOptionOk, &CPatternWnd::OnDisplayOptionOk)
    ON_REGISTERED_MESSAGE(kDisplayOptionCancel, &CPatternWnd::OnDisplayOptionCancel)
    ON_REGISTERED_MESSAGE(kDisplayOptionApply, &CPatternWnd::OnDisplayOptionApply)
    ON_REGISTERED_MESSAGE(kCameraIdChange, &CPatternWnd::OnCameraIdChange)
    ON_REGISTERED_MESSAGE(kTimeBarOptionChange, &CPatternWnd::OnTimeBarOptionChange)
    ON_REGISTERED_MESSAGE(kPatternSettingsNotSaved, &CPatternWnd::OnPatternSettingsNotSaved)
    ON_REGISTERED_MESSAGE(kPatternStartRead, &CPatternWnd::OnStartRead)
END_MESSAGE_MAP()

CPatternWnd::CPatternWnd(uint32_t maxViewerNumber, const std::u16string& layoutName, bool restricted)
    : m_free(u"MEGAPIXEL-2"), m_max(maxViewerNumber), m_restricted(restricted),
      m_vcp(std::make_shared<CVideoControlPanel>(0)),
      m_offered(std::make_shared<std::vector<std::u16string>>(CLayoutSource_::Instance().GetLayoutNames(maxViewerNumber)))
{
    m_free.viewerIds.clear();
    m_free.kind = PatternInfo::kKindPattern;
    m_cells.reserve(m_max);
    m_fullStream.assign(m_max, true);
    for (uint32_t i = 1; i <= m_max; ++i) {
        auto cell = std::make_shared<CViewerWndPanel>();
        cell->SetViewerId(int32_t(i));
        cell->SetEventHandler(this);
        FitCell(*cell, restricted);
        m_cells.push_back(std::move(cell));
        m_free.viewerIds.push_back(int32_t(i));
    }
    m_free.layout = layoutName;
    m_display = m_free;
    m_display.kind = restricted ? PatternInfo::kKindAlarmPopup : PatternInfo::kKindPattern;
    m_saved.pattern = m_display;
    m_vcp->SetPatternWnd(this);
    m_vcp->SetSyncControl(this);
}

CPatternWnd::~CPatternWnd()
{
    if (m_autoToLive)
        wq::PatternSyncPlayback::instance().setAutoToLiveTimer(nullptr);
    m_autoToLive.reset();
    if (m_container.GetSafeHwnd())
        m_container.DestroyWindow();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPatternWnd::CreatePattern(const RECT& rect, CWnd* parent, UINT id)
{
    // One tab stop: the keys then go to the focused cell; the control strip's controls follow it
    // while the strip shows.
    return CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, rect, parent, id);
}

int CPatternWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    EnsureCell(1).ShowWindow(SW_SHOW);
    m_vcp->CreatePanel(CRect(200, 0, 1476, m_controlBarHeight), this, 3, WS_CHILD);
    m_vcp->ModifyStyleEx(0, WS_EX_CONTROLPARENT); // its buttons are tab stops after the pattern's
    m_container.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, u"Pattern (full screen)", WS_POPUP,
                         CRect(0, 0, 1280, 960), nullptr, 0);
    CreateAlarmWindows();
    // The cells' commands follow the account's rights; the keyboard's camera and monitor
    // numbers follow its mapping; the time-bar legend's changes are kept with the pattern
    // settings.
    wq::CAuthManager::GetInstance().RegWindow(m_hWnd);
    wq::CKeyboardAssistant::GetInstance().Reg(m_hWnd);
    TimeBarDisplayOption::Instance().AddWindow(m_hWnd);
    SetTimer(kBlinkTimer, kBlinkPeriod);
    SetTimer(kMonitorTimer, 100);
    return 0;
}

void CPatternWnd::OnDestroy()
{
    KillTimer(kMonitorTimer);
    KillTimer(kTourTimer);
    KillTimer(kSyncRestoreTimer);
    KillTimer(kAlarmPopupTimer);
    KillTimer(kBlinkTimer);
    KillTimer(kOsdTimer);
    wq::CKeyboardAssistant::GetInstance().UnReg(m_hWnd);
    TimeBarDisplayOption::Instance().RemoveWindow(m_hWnd);
    if (m_bridge)
        m_bridge->Stop();
    // A start's reads still under way: what the operator changed meanwhile (his view, the entries
    // he added to the tour list) waits for them to be written with the stored rows. Bounded: a
    // store that never answers costs the close no more than the wait for a write.
    if (const std::shared_ptr<StartRead> read = std::exchange(m_startRead, nullptr))
        KeepOnClose(*read);
    // The last state reaches its file while the program is whole (the window goes with it); also
    // what an earlier start's tracking queued when a later start's reads are still under way.
    if (m_state)
        wq::pattern::PatternStateWriter::Instance().Flush();
    CWnd::OnDestroy();
}

CViewerWndPanel& CPatternWnd::EnsureCell(int32_t viewerId)
{
    CViewerWndPanel& cell = *m_cells.at(size_t(viewerId - 1));
    if (!cell.GetSafeHwnd() && GetSafeHwnd())
        cell.CreateEx(0, nullptr, u"", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 1, 1), this, 0);
    return cell;
}

void CPatternWnd::EnableDecodeRender(bool decode, bool render)
{
    ForEachCell([&](CViewerWndPanel& cell) {
        if (CViewerWnd* viewer = cell.GetViewer())
            viewer->EnableDecodeRender(decode, render);
    });
}

void CPatternWnd::ForEachCell(const std::function<void(CViewerWndPanel&)>& apply)
{
    for (auto& cell : m_cells)
        apply(*cell);
}

void CPatternWnd::HideCurrentCells()
{
    const size_t blocks = std::min(m_display.BlockCount(), m_display.viewerIds.size());
    wq::RenderLock lock;
    for (size_t k = 0; k < blocks; ++k) {
        const int32_t v = m_display.viewerIds[k];
        if (v >= 1 && uint32_t(v) <= m_max && m_cells[size_t(v - 1)]->GetSafeHwnd())
            m_cells[size_t(v - 1)]->ShowWindow(SW_HIDE);
    }
}

void CPatternWnd::SetPattern(const PatternInfo& pattern)
{
    if (&pattern == &m_display)
        return;
    m_maximised = false;
    HideCurrentCells();
    TakeDisplay(pattern);
    changeFocus(0);
    updateLayout();
    ReapplyDisplay();
    TrackState(&PatternState::is_1x1_display, false);
}

void CPatternWnd::TakeDisplay(const PatternInfo& pattern)
{
    m_deferred.clear(); // kept for the pattern that goes
    m_display = pattern;
    // Every number must stand once in the table, or a block would show nothing or two blocks one
    // cell: a stored table that misses numbers gets the missing ones appended.
    std::vector<bool> seen(m_max + 1, false);
    std::vector<int32_t> table;
    for (int32_t v : m_display.viewerIds)
        if (v >= 1 && uint32_t(v) <= m_max && !seen[size_t(v)]) {
            seen[size_t(v)] = true;
            table.push_back(v);
        }
    for (uint32_t v = 1; v <= m_max; ++v)
        if (!seen[v])
            table.push_back(int32_t(v));
    m_display.viewerIds = std::move(table);
}

bool CPatternWnd::ChangeLayout(const std::u16string& name)
{
    if (!ConfirmStopSync())
        return false;
    m_maximised = false;
    HideCurrentCells();
    m_display.layout = name;
    changeFocus(0);
    updateLayout();
    if (m_control)
        m_control->SelectLayoutName(name);
    return true;
}

void CPatternWnd::GetPattern(PatternInfo& out)
{
    PatternInfo result = m_display;
    const size_t blocks = std::min(m_display.BlockCount(), m_display.viewerIds.size());
    result.viewers.clear();
    for (size_t k = 0; k < blocks; ++k) {
        const int32_t v = m_display.viewerIds[k];
        if (v >= 1 && uint32_t(v) <= m_max)
            result.viewers.push_back(m_cells[size_t(v - 1)]->GetViewerInfo());
    }
    out = std::move(result);
}

PatternInfo CPatternWnd::CopyPattern()
{
    GetPattern(m_display);
    return m_display;
}

void CPatternWnd::updateLayout()
{
    if (std::find(m_offered->begin(), m_offered->end(), m_display.layout) == m_offered->end()) {
        PatternLog().error("[CPatternWnd] updateLayout: no such layout: %s", wq::Utf16ToUtf8(m_display.layout).c_str());
        return;
    }
    UpdateQualityLimit();
    updateLayout_i();
    RefreshOsd();
}

void CPatternWnd::updateLayout_i()
{
    const Layout layout = LAYOUT(m_display.layout);
    if (m_max < layout.block.size()) {
        PatternLog().info("[CPatternWnd] updateLayout_i: nMaxViewerNumber_ < LAYOUT(display_.layout).block.size()");
        return;
    }
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CellRect area{client.left, client.top, client.right, client.bottom};
    const bool bar = m_vcp->GetSafeHwnd() && m_controlBarShown;
    const PatternPlacement placement = PlaceCells(area, layout, m_display.viewerIds, bar ? m_controlBarHeight : 0);
    PlaceCellsUnderLock(placement, area, bar);
    // Viewers kept for cells that were off the layout open now that it shows them, outside the
    // render lock: opening a stream moves windows of its own.
    if (m_maximised)
        OpenDeferred(int32_t(m_focus) + 1);
    else
        for (const CellPlace& place : placement.cells)
            OpenDeferred(place.viewer);
}

void CPatternWnd::PlaceCellsUnderLock(const PatternPlacement& placement, const CellRect& area, bool bar)
{
    wq::RenderLock lock;
    if (bar && placement.controlBar.Height() > 0) {
        const CellRect& r = placement.controlBar;
        m_vcp->MoveWindow(r.left, r.top, r.Width(), r.Height());
        m_vcp->Invalidate(FALSE);
    }
    if (m_maximised) {
        for (const CellPlace& place : placement.cells)
            if (place.viewer >= 1 && m_cells[size_t(place.viewer - 1)]->GetSafeHwnd())
                m_cells[size_t(place.viewer - 1)]->ShowWindow(SW_HIDE);
        CRect whole(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
        if (bar && placement.controlBar.Height() > 0)
            whole.bottom = placement.controlBar.top;
        CViewerWndPanel& cell = EnsureCell(int32_t(m_focus) + 1);
        cell.SetWindowPos(nullptr, whole.left, whole.top, whole.Width(), whole.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        cell.ShowWindow(SW_SHOW);
        return;
    }
    const CellRect& right = placement.rightFiller;
    const CellRect& bottom = placement.bottomFiller;
    m_rightFiller = {right.left, right.top, right.right, right.bottom};
    m_bottomFiller = {bottom.left, bottom.top, bottom.right, bottom.bottom};
    for (const CellPlace& place : placement.cells) {
        if (place.viewer < 1 || uint32_t(place.viewer) > m_max)
            continue;
        CViewerWndPanel& cell = EnsureCell(place.viewer);
        if (!cell.GetSafeHwnd())
            continue;
        cell.SetWindowPos(nullptr, place.rect.left, place.rect.top, place.rect.Width(), place.rect.Height(),
                          SWP_NOACTIVATE | SWP_NOZORDER);
        cell.ShowWindow(SW_SHOW);
        cell.SetIdHint(int32_t(KeyboardMonitorNumber()), place.block, -1);
    }
    Invalidate(FALSE);
}

void CPatternWnd::GetFillers(RECT& right, RECT& bottom) const
{
    right = m_rightFiller;
    bottom = m_bottomFiller;
}

void CPatternWnd::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    if (m_cells.empty() || m_focus >= m_cells.size())
        return;
    // The window itself takes no keys: its focused cell does. Reached by the keys (Tab from the
    // frame's other panes), the focused cell becomes the operator's, as a click on it makes it,
    // so that the pattern's keys act on it from then on.
    if (!m_focusSet)
        changeFocus(int32_t(m_focus) + 1);
    else if (CViewerWndPanel& focused = *m_cells[m_focus]; focused.GetSafeHwnd() && focused.IsWindowVisible())
        focused.FocusContent();
}

bool CPatternWnd::changeFocus(int32_t viewerId)
{
    if (viewerId < 0 || uint32_t(viewerId) > m_max) {
        PatternLog().error("CPatternWnd::changeFocus: vid : %d > max_viewer_number_ : %d", viewerId, int(m_max));
        return false;
    }
    const uint32_t before = m_focus;
    if (m_display.speed == 1)
        SetFocusStream(m_focus, false);
    if (viewerId != 0) {
        StopTour();
        m_focus = uint32_t(viewerId - 1);
        m_focusSet = true;
    } else if (!m_display.viewerIds.empty() && m_display.viewerIds[0] >= 1 && uint32_t(m_display.viewerIds[0]) <= m_max) {
        m_focus = uint32_t(m_display.viewerIds[0] - 1);
    }
    for (auto& cell : m_cells)
        cell->SetSelected(false, m_focusSet);
    CViewerWndPanel& focused = *m_cells[m_focus];
    focused.SetSelected(true, m_focusSet);
    if (focused.GetSafeHwnd() && focused.IsWindowVisible())
        focused.FocusContent();
    if (m_focusSet && m_display.speed == 1)
        SetFocusStream(m_focus, true);
    AttachControlPanelToFocus();
    // A maximised window shows the focused cell: a new focus brings its cell forward.
    if (m_maximised && before != m_focus)
        updateLayout();
    return true;
}

bool CPatternWnd::ShowInChosenCell(const std::u16string& payload)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || m_focus >= m_cells.size())
        return false;
    CViewerWndPanel& cell = *m_cells[m_focus];
    if (cell.GetSafeHwnd() == nullptr || !cell.IsWindowVisible())
        return false;
    // The drop focuses its cell, as a drop with the mouse does; the keys go back to where the
    // operator chose the camera, to choose the next one.
    const HWND keys = ::GetFocus();
    cell.OnDropText(payload);
    if (keys != nullptr && ::IsWindow(keys) && ::GetFocus() != keys)
        ::SetFocus(keys);
    return true;
}

void CPatternWnd::OpenDeferred(int32_t viewerId)
{
    const auto kept = m_deferred.find(viewerId);
    if (kept == m_deferred.end())
        return;
    const ViewerInfo info = kept->second;
    m_deferred.erase(kept);
    const size_t i = size_t(viewerId - 1);
    m_cells[i]->LoadViewer(info, m_fullStream[i] ? 1 : 0);
}

void CPatternWnd::KeepOffLayoutViewers(PatternInfo& pattern)
{
    for (uint32_t v = 1; v <= m_max; ++v) {
        const int32_t id = int32_t(v);
        if (m_display.BlockOfViewer(id) != 0)
            continue; // GetPattern took it from its block
        CViewerWndPanel& cell = *m_cells[v - 1];
        ViewerInfo info = cell.GetViewerInfo();
        if (info.GetViewerType() == ViewerInfo::kTypeNone) {
            if (const auto kept = m_deferred.find(id); kept != m_deferred.end())
                pattern.viewers.push_back(kept->second);
            continue;
        }
        // A hidden cell paused its stream: what it shows again is what it showed before.
        if (cell.GetResumeState() == cell_rules::kResumeLive) {
            info.SetLive(true);
            info.SetPaused(false);
        } else if (cell.GetResumeState() == cell_rules::kResumePlayback) {
            info.SetPaused(false);
        }
        pattern.viewers.push_back(info);
    }
}

void CPatternWnd::AttachControlPanelToFocus()
{
    if (m_max == 0)
        return;
    CViewerWndPanel& cell = *m_cells[m_focus];
    cell.AttachControlPanel(m_vcp.get());
    if (m_synchronised)
        m_vcp->SetViewer(&wq::PatternSyncPlayback::instance());
}

wq::IPlaybackControl* CPatternWnd::FocusedControl() const
{
    if (m_synchronised)
        return &wq::PatternSyncPlayback::instance();
    return m_cells.at(m_focus)->GetViewer()->GetPlaybackControl();
}

void CPatternWnd::SetFocusStream(size_t index, bool full)
{
    m_fullStream.at(index) = full;
    if (wq::IViewerOperator* op = m_cells[index]->GetViewer()->GetOperator())
        op->setStreamOption(full ? 1 : 0);
}

void CPatternWnd::OnViewerFocus(int32_t viewerId)
{
    if (viewerId <= 0 || uint32_t(viewerId) > m_max)
        return;
    // An alarm pop-up is this workstation's own: its focus is not offered to the group.
    if (!m_bridge || !m_networkControl || m_popupShown) {
        changeFocus(viewerId);
        return;
    }
    const int32_t block = m_display.BlockOfViewer(viewerId);
    if (block == 0)
        return;
    // The focus is offered to the group; the cell takes it when the command comes back, or
    // locally when it cannot be sent or does not come back in time.
    m_bridge->OfferFocus(block);
}

bool CPatternWnd::SwapViewersChecked(int32_t a, int32_t b)
{
    if (a == b)
        return true;
    if (!SwapViewersInTable(m_display.viewerIds, a, b, int32_t(m_max)))
        return false;
    updateLayout();
    OnViewerFocus(b);
    return true;
}

void CPatternWnd::SwapViewers(int32_t viewerId, int32_t otherViewerId)
{
    SwapViewersChecked(viewerId, otherViewerId);
}

CViewerWndPanel* CPatternWnd::FindCell(int32_t viewerId)
{
    // Viewer number n is the n-th cell.
    return viewerId >= 1 && size_t(viewerId) <= m_cells.size() ? m_cells[size_t(viewerId - 1)].get() : nullptr;
}

bool CPatternWnd::MakeRoiViewer(int32_t targetViewerId, int32_t sourceViewerId, ViewerRoi* region)
{
    CViewerWndPanel* target = FindCell(targetViewerId);
    CViewerWndPanel* source = FindCell(sourceViewerId);
    return target && source && target != source && target->CopyRoiFrom(source, region);
}

void CPatternWnd::CloseAll()
{
    m_deferred.clear();
    for (auto& cell : m_cells)
        cell->Close();
    if (m_autoToLive)
        m_autoToLive->stop();
}

void CPatternWnd::ReapplyDisplay()
{
    CloseAll();
    const bool touring = m_touring;
    for (const ViewerInfo& info : m_display.viewers) {
        const int32_t id = info.GetViewerId();
        if (id < 1 || uint32_t(id) > m_max)
            continue;
        const size_t i = size_t(id - 1);
        const bool full = m_display.speed == 0 || (m_display.speed == 1 && i == m_focus && m_focusSet);
        m_fullStream[i] = full;
        // A cell the layout leaves out stays closed until a layout places it: hidden, it would
        // only hold a stream nobody sees.
        if (info.GetViewerType() != ViewerInfo::kTypeNone) {
            if (m_display.BlockOfViewer(id) != 0)
                m_cells[i]->LoadViewer(info, full ? 1 : 0);
            else
                m_deferred.insert_or_assign(id, info);
        }
    }
    // Every cell takes the presentation of the pattern on show, also one the pattern leaves empty:
    // a cell an alarm pop-up used would otherwise keep the pop-up's (no context menu, no time bar)
    // in the patterns that come after it.
    const bool restricted = m_display.kind == PatternInfo::kKindAlarmPopup;
    ForEachCell([restricted](CViewerWndPanel& cell) { FitCell(cell, restricted); });
    m_touring = touring;
    if (m_control) {
        m_control->SelectLayoutName(m_display.layout);
        m_control->SetTouring(m_touring);
        m_control->SetQualityButtons(m_display.speed);
    }
}

void CPatternWnd::RemoveCamera(const std::u16string& address, const std::u16string& channelText)
{
    const wq::ChannelId channel = wq::ParseChannel(wq::Utf16ToUtf8(channelText));
    for (auto& cell : m_cells) {
        const ConnectionInfo& connection = cell->GetViewerInfo().Connection();
        if (connection.address == address && connection.channel.number == channel.number)
            cell->Close();
    }
    std::erase_if(m_deferred, [&](const auto& kept) {
        const ConnectionInfo& connection = kept.second.Connection();
        return connection.address == address && connection.channel.number == channel.number;
    });
    m_free.ResetViewersOf(address, channel.number);
    m_display.ResetViewersOf(address, channel.number);
    m_tour.ResetViewersOf(address, channel.number);
}

void CPatternWnd::SetPatternCtrlWnd(IPatternCtrlView* control)
{
    m_control = control;
    if (!m_control)
        return;
    m_control->SetLayoutMode(m_layoutMode);
    m_control->SelectLayoutName(m_free.layout);
    m_control->SetQualityButtons(m_display.speed);
    m_control->SetVcpCheck(m_controlBarShown);
}

void CPatternWnd::SetTourListControl(ITourListView* control)
{
    m_tourControl = control;
    RefreshTourControl();
}

void CPatternWnd::RefreshTourControl()
{
    if (m_tourControl)
        m_tourControl->ScrollToCurrent();
}

void CPatternWnd::SetFullViewMode(bool on)
{
    ForEachCell([on](CViewerWndPanel& cell) { cell.GetViewer()->SetFullViewMode(on); });
}

void CPatternWnd::SetDefaultPtzMode(bool on)
{
    ForEachCell([on](CViewerWndPanel& cell) { cell.GetViewer()->SetDefaultPtzMode(on); });
}

void CPatternWnd::SetSnapshotHandler(wq::ISnapshotHandler* handler)
{
    ForEachCell([handler](CViewerWndPanel& cell) { cell.GetViewer()->SetSnapshotHandler(handler); });
}

void CPatternWnd::SetExportClipHandler(IExportClipHandler* handler)
{
    ForEachCell([handler](CViewerWndPanel& cell) { cell.GetViewer()->SetExportClipHandler(handler); });
}

void CPatternWnd::ShowOverlayBits(uint32_t bits, bool on)
{
    ForEachCell([bits, on](CViewerWndPanel& cell) { cell.GetViewer()->ShowOverlayBits(bits, on); });
}

void CPatternWnd::SetMapHost(CMapOperation* host)
{
    ForEachCell([host](CViewerWndPanel& cell) { cell.SetMapHost(host); });
}

void CPatternWnd::SetMapLinksActive(bool on)
{
    ForEachCell([on](CViewerWndPanel& cell) { cell.SetLinksActive(on); });
}

void CPatternWnd::EnableTypeSelector(bool on)
{
    ForEachCell([on](CViewerWndPanel& cell) { cell.EnableTypeSelector(on); });
}

void CPatternWnd::OnSize(UINT type, int cx, int cy)
{
    const bool wide = cx > kWideLimit;
    if (m_control)
        m_control->SetWide(wide);
    m_controlBarHeight = wide ? kWideControlBar : kNarrowControlBar;
    m_vcp->SetLayout(wide);
    updateLayout();
    CWnd::OnSize(type, cx, cy);
}

BOOL CPatternWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPatternWnd::OnShowWindow(BOOL, UINT)
{
    // Handled so that the default handling (which would show or hide the children) does not run.
}

void CPatternWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    for (const RECT& filler : {m_rightFiller, m_bottomFiller})
        if (filler.right > filler.left && filler.bottom > filler.top)
            dc.FillSolidRect(filler.left, filler.top, filler.right - filler.left, filler.bottom - filler.top, kFillerColour);
    if (client.Width() > 0 && client.Height() > 0) {
        dc.FillSolidRect(client.left, client.top, client.Width(), 1, RGB(0, 0, 0));
        dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, RGB(0, 0, 0));
        dc.FillSolidRect(client.left, client.top, 1, client.Height(), RGB(0, 0, 0));
        dc.FillSolidRect(client.right - 1, client.top, 1, client.Height(), RGB(0, 0, 0));
    }
}

BOOL CPatternWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_vcp->GetSafeHwnd()) {
        CRect bar;
        m_vcp->GetWindowRect(&bar);
        if (bar.PtInRect(point))
            return m_vcp->OnMouseWheel(flags, delta, point);
    }
    return CWnd::OnMouseWheel(flags, delta, point);
}

LRESULT CPatternWnd::OnParentResize(WPARAM, LPARAM)
{
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd() && parent != &m_container) {
        CRect rect;
        parent->GetWindowRect(&rect);
        ScreenToClient(&rect);
        MoveWindow(&rect);
    }
    return 0;
}

LRESULT CPatternWnd::OnChangeLayoutMessage(WPARAM index, LPARAM)
{
    if (index < m_offered->size())
        ChangeLayout((*m_offered)[index]);
    return 0;
}

LRESULT CPatternWnd::OnAuthorizationChanged(WPARAM, LPARAM)
{
    // The cells open again under the new rights as they are on the screen now: a camera or a map
    // dropped into a cell changed the cell, not the pattern held since the last one was set, and
    // reapplying that one (at a recorder's loss and the sign-in after it) put back what the cell
    // held before the operator's last change. A cell that holds nothing (it refused its viewer
    // under the old rights) takes what the pattern held for it.
    PatternInfo shown;
    GetPattern(shown);
    KeepOffLayoutViewers(shown);
    for (const ViewerInfo& held : m_display.viewers) {
        if (held.GetViewerType() == ViewerInfo::kTypeNone)
            continue;
        const auto cell = std::find_if(shown.viewers.begin(), shown.viewers.end(), [&](const ViewerInfo& v) {
            return v.GetViewerId() == held.GetViewerId();
        });
        if (cell == shown.viewers.end())
            shown.viewers.push_back(held);
        else if (cell->GetViewerType() == ViewerInfo::kTypeNone)
            *cell = held;
    }
    // Held as a pattern is: the viewers the cells show, not the empty cells.
    std::erase_if(shown.viewers, [](const ViewerInfo& v) { return v.GetViewerType() == ViewerInfo::kTypeNone; });
    m_display = std::move(shown);
    ReapplyDisplay();
    return 0;
}

LRESULT CPatternWnd::OnCameraIdChange(WPARAM, LPARAM)
{
    const int32_t monitor = int32_t(KeyboardMonitorNumber());
    ForEachCell([monitor](CViewerWndPanel& cell) {
        cell.SetIdHint(monitor, 0, -1);
        cell.UpdateCameraId();
    });
    return 0;
}

LRESULT CPatternWnd::OnTimeBarOptionChange(WPARAM, LPARAM)
{
    SavePatternSettings(GetPatternPath());
    return 0;
}

LRESULT CPatternWnd::OnAutoToLive(WPARAM, LPARAM)
{
    ForEachCell([](CViewerWndPanel& cell) { cell.ReturnToLive(); });
    return 0;
}

void CPatternWnd::OnTimer(UINT_PTR id)
{
    if (id == kTourTimer) {
        KillTimer(kTourTimer);
        NextTourPattern();
        if (m_touring)
            SetTimer(kTourTimer, UINT(m_tourInterval));
    } else if (id == kBlinkTimer) {
        OnBlink();
    } else if (id == kOsdTimer) {
        KillTimer(kOsdTimer);
        ShowOsd(m_osdKind, 0);
    } else if (id == kAlarmPopupTimer) {
        // A tick that was already on its way when the pop-up was held or closed changes nothing.
        KillTimer(kAlarmPopupTimer);
        if (m_popupShown && m_display.kind == PatternInfo::kKindAlarmPopup)
            CloseAlarmPopup();
    } else if (id == kSyncRestoreTimer) {
        KillTimer(kSyncRestoreTimer);
        if (std::exchange(m_syncRestorePending, false))
            SetSyncPlayback(true);
    } else if (id == kFullScreenFocusTimer) {
        KillTimer(kFullScreenFocusTimer);
        if (m_cells[m_focus]->GetViewer()->GetSafeHwnd())
            m_cells[m_focus]->GetViewer()->SetFocus();
    } else if (id == kMonitorTimer) {
        // The screen under a full-screen pattern changed (resolution, panels, another screen).
        RECT area{};
        if (m_fullScreen && WorkArea(area) &&
            (area.left != m_workArea.left || area.top != m_workArea.top || area.right != m_workArea.right ||
             area.bottom != m_workArea.bottom)) {
            EnterFullScreen();
            if (auto engine = wq::RenderEngine::acquireShared())
                engine->requestDeviceReset();
        }
    } else {
        CWnd::OnTimer(id);
    }
}

#include "Pelion/viewer/cell/CViewerWndPanel.h"

#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/viewer/cell/CellMapView.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "platform/mfc/Gdi.h"
#include "platform/win/WinMessages.h"
#include "sdrv/viewer/PatternSyncPlayback.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerProfilerHandler.h"
#include "xutil/wq_unicode.h"

#include <utility>

namespace {

const UINT kShowError = RegisterWindowMessageW(u"SHOW_ERROR_MESSAGE");
const UINT kDisplayOptionChanged = RegisterWindowMessageW(u"VIEWER_DISPLAY_OPTION_CHANGED");
// The viewer's overlay bits that stand for the display option's texts.
constexpr uint32_t kChannelNameBit = 0x8000;
constexpr uint32_t kTimestampBit = 0x200;
constexpr uint32_t kSubChannelBit = 0x10000;
// What the live/playback selector posts to its cell.
const UINT kViewInLive = RegisterWindowMessageW(u"WQ_VIEW_IN_LIVEMODE");
const UINT kViewInPlayback = RegisterWindowMessageW(u"WQ_VIEW_IN_PLAYBACK");

CellMapViewMaker& MapViewMaker()
{
    static CellMapViewMaker maker;
    return maker;
}

} // namespace

void SetCellMapViewMaker(CellMapViewMaker maker)
{
    MapViewMaker() = std::move(maker);
}

BEGIN_MESSAGE_MAP(CViewerWndPanel, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(kShowError, &CViewerWndPanel::OnShowErrorMessage)
    ON_REGISTERED_MESSAGE(kDisplayOptionChanged, &CViewerWndPanel::OnDisplayOptionMessage)
    ON_REGISTERED_MESSAGE(kViewInLive, &CViewerWndPanel::OnViewInLive)
    ON_REGISTERED_MESSAGE(kViewInPlayback, &CViewerWndPanel::OnViewInPlayback)
END_MESSAGE_MAP()

CViewerWndPanel::CViewerWndPanel()
    : m_viewer(std::make_unique<CViewerWnd>(&m_info)),
      m_timeBar(std::make_unique<CTimeBarCtrlGdiplus>(TimeBarModel::kCellBar))
{
    m_borderColour = wq::ViewerDisplayOption::instance().values().unselectedBorderColour;
    m_viewer->SetEventHandler(this);
    m_viewer->SetDragDropHandler(this);
    m_viewer->EnableSubWindowRegions(true);
    m_timeBar->SetViewer(m_viewer->GetPlaybackControl());
    m_timeBar->SetPlaybackSource(m_viewer->GetPlaybackState());
    m_timeBar->SetProfilerSource(m_viewer->GetProfilerHandler().get());
    m_viewer->GetPlaybackState()->AddListener(this);
}

CViewerWndPanel::~CViewerWndPanel()
{
    if (m_synchronised)
        wq::PatternSyncPlayback::instance().RemoveMember(m_viewer->GetPlaybackControl());
    m_viewer->GetPlaybackState()->RemoveListener(this);
    m_timeBar->SetPlaybackSource(nullptr);
    m_timeBar->SetProfilerSource(nullptr);
    m_map.reset(); //< the map's window and the selector go before the cell's
    if (m_selector && m_selector->GetSafeHwnd())
        m_selector->DestroyWindow();
    m_selector.reset();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CViewerWndPanel::CreateCell(const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CViewerWndPanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_viewer->CreateViewer(CRect(0, 0, 1, 1), this, 1);
    m_timeBar->CreatePanel(CRect(0, 0, 1, kTimeBarHeight), this, 2, WS_CHILD);
    // A cell told to show its control panel before it had a window shows it now; otherwise the
    // layout would keep the time bar's strip with nothing drawn in it.
    if (m_timeBarShown)
        m_timeBar->ShowWindow(SW_SHOW);
    wq::ViewerDisplayOption::instance().registerWindow(m_hWnd);
    ApplyDisplayOption();
    if (const std::optional<bool> live = std::exchange(m_selectorRequest, std::nullopt))
        ShowTypeSelector(*live);
    return 0;
}

void CViewerWndPanel::OnDestroy()
{
    wq::ViewerDisplayOption::instance().unregisterWindow(m_hWnd);
    CWnd::OnDestroy();
}

void CViewerWndPanel::OnDisplayOptionChanged()
{
    m_timeBarFollowsOption = true;
    ApplyDisplayOption();
}

LRESULT CViewerWndPanel::OnDisplayOptionMessage(WPARAM, LPARAM)
{
    ApplyDisplayOption();
    return 0;
}

void CViewerWndPanel::ApplyDisplayOption()
{
    const wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
    if (m_timeBarFollowsOption && !m_synchronised)
        ShowTimeBar(values.timeLineShown);
    m_viewer->ShowOverlayBits(kChannelNameBit, values.channelNameShown);
    m_viewer->ShowOverlayBits(kTimestampBit, values.timeStampShown);
    m_viewer->ShowOverlayBits(kSubChannelBit, values.subChannelShown);
    m_alarmBorderEnabled = values.alarmBorderShown;
    m_alarmBlink = false;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

CRect CViewerWndPanel::ContentRect(std::optional<CRect>* timeBar)
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(m_borderWidth, m_borderWidth);
    if (m_timeBarShown && client.Height() > kTimeBarHeight) {
        if (timeBar != nullptr)
            *timeBar = CRect(client.left, client.bottom - kTimeBarHeight, client.right, client.bottom);
        client.bottom -= kTimeBarHeight;
    }
    client.right = std::max(client.left, client.right);
    client.bottom = std::max(client.top, client.bottom);
    return client;
}

void CViewerWndPanel::Layout()
{
    if (!m_viewer->GetSafeHwnd())
        return;
    std::optional<CRect> bar;
    const CRect content = ContentRect(&bar);
    if (bar)
        m_timeBar->MoveWindow(bar->left, bar->top, bar->Width(), bar->Height());
    m_viewer->MoveWindow(content.left, content.top, content.Width(), content.Height());
    if (CWnd* map = GetMapWindow())
        map->MoveWindow(content.left, content.top, content.Width(), content.Height());
    PlaceTypeSelector();
    Invalidate(FALSE);
}

void CViewerWndPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

BOOL CViewerWndPanel::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CViewerWndPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect frame;
    GetClientRect(&frame);
    const COLORREF colour = m_alarmBlink ? wq::ViewerDisplayOption::instance().values().alarmBorderColour : m_borderColour;
    for (int i = 0; i < m_borderWidth && frame.Width() > 0 && frame.Height() > 0; ++i) {
        dc.FillSolidRect(frame.left, frame.top, frame.Width(), 1, colour);
        dc.FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, colour);
        dc.FillSolidRect(frame.left, frame.top, 1, frame.Height(), colour);
        dc.FillSolidRect(frame.right - 1, frame.top, 1, frame.Height(), colour);
        frame.DeflateRect(1, 1);
    }
    // The background is never erased: what the viewer and the time bar leave uncovered (an empty
    // cell's picture area while it is laid out) is black, not the toolkit's window colour.
    if (frame.Width() > 0 && frame.Height() > 0)
        dc.FillSolidRect(frame.left, frame.top, frame.Width(), frame.Height(), RGB(0, 0, 0));
    // The keyboard's focus in the cell's picture (or map): a dotted rectangle along the middle
    // of the border, once the window shows where the keys are.
    if (HasKeyboardFocus()) {
        CRect mark;
        GetClientRect(&mark);
        mark.DeflateRect(m_borderWidth / 2, m_borderWidth / 2);
        dc.DrawFocusRect(&mark);
    }
}

bool CViewerWndPanel::HasKeyboardFocus()
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr)
        return false;
    CWnd* map = GetMapWindow();
    const bool here = focus == m_viewer->GetSafeHwnd() || (map != nullptr && focus == map->GetSafeHwnd());
    return here && (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0;
}

void CViewerWndPanel::SetBlinkPhase(bool phase)
{
    if (!m_alarmHighlight || !m_alarmBorderEnabled)
        return;
    m_alarmBlink = phase;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CViewerWndPanel::ChooseBorderColour()
{
    const wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
    const cell_rules::BorderColours colours{values.selectedBorderColour, values.selectedBorderInactiveColour,
                                            values.unselectedBorderColour, values.roiBorderColour};
    m_borderColour = cell_rules::BorderColour(m_focused, m_active, m_synchronised, m_regionSelected, colours);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CViewerWndPanel::SetViewerId(int32_t id)
{
    m_info.SetViewerId(id);
    m_viewer->SetViewerId(id);
}

void CViewerWndPanel::SetSelected(bool focused, bool active)
{
    m_focused = focused;
    m_active = active;
    ChooseBorderColour();
    m_viewer->OnFocusChanged(focused);
}

void CViewerWndPanel::FocusContent()
{
    if (IsMapShown())
        GetMapWindow()->SetFocus();
    else if (m_viewer->GetSafeHwnd())
        m_viewer->SetFocus();
}

void CViewerWndPanel::SetMapHost(CMapOperation* host)
{
    m_mapHost = host;
    if (m_map)
        m_map->SetMapHost(host);
}

void CViewerWndPanel::SetLinksActive(bool active)
{
    m_mapLinksActive = active;
    if (m_map)
        m_map->SetLinksActive(active);
}

BOOL CViewerWndPanel::PreTranslateMessage(MSG* msg)
{
    // A map page takes its presses for itself (a drag out of the map begins with one): the cell
    // is focused when the button comes up.
    const bool map = m_info.GetViewerType() == ViewerInfo::kTypeMap;
    const UINT message = msg->message;
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    if (m_pattern && (map ? release : press))
        m_pattern->OnViewerFocus(m_info.GetViewerId());
    return CWnd::PreTranslateMessage(msg);
}

void CViewerWndPanel::MovePtz(int16_t pan, int16_t tilt, int16_t zoom)
{
    m_viewer->MovePtz(pan, tilt, zoom);
}

void CViewerWndPanel::GotoPreset(int32_t number)
{
    m_viewer->CallPreset(number);
}

void CViewerWndPanel::SavePreset(int32_t number, const std::u16string& name)
{
    m_viewer->SavePreset(number, wq::Utf16ToUtf8(name));
}

void CViewerWndPanel::SetFocusStream(uint8_t value)
{
    m_focusStream = value;
    m_viewer->SetFocusStream(value);
}

bool CViewerWndPanel::CopyRoiFrom(CViewerWndPanel* other, ViewerRoi* region)
{
    return other && m_viewer->MakeRoiViewerOf(other->GetViewer(), region);
}

bool CViewerWndPanel::MakeRoiViewerOf(int32_t sourceViewer, int32_t sourceRegion)
{
    CViewerWndPanel* source = m_pattern ? m_pattern->FindCell(sourceViewer) : nullptr;
    if (!source || source == this)
        return false;
    ViewerRoi* region = source->GetViewer()->RoiAt(sourceRegion);
    return region && CopyRoiFrom(source, region);
}

ViewerInfo& CViewerWndPanel::GetViewerInfo()
{
    m_viewer->SyncRoisToInfo();
    return m_info;
}

void CViewerWndPanel::SetSync(bool on)
{
    // In step, the pattern's playback commands (keys, control bar, the selector, any cell's
    // time bar) reach this viewer too.
    wq::PatternSyncPlayback& sync = wq::PatternSyncPlayback::instance();
    if (on)
        sync.AddMember(m_viewer->GetPlaybackControl());
    else
        sync.RemoveMember(m_viewer->GetPlaybackControl());
    m_synchronised = on;
    // In step the time bar is always there; out of step it is what it was asked to be.
    if (on)
        ShowTimeBar(true);
    else
        ShowTimeBar(m_timeBarFollowsOption ? wq::ViewerDisplayOption::instance().values().timeLineShown
                                           : m_controlPanelShown);
    m_viewer->SetSync(on);
    m_timeBar->SetSync(on);
    m_timeBar->SetViewer(CellControl());
    ChooseBorderColour();
}

void CViewerWndPanel::SetIdHint(int32_t monitor, int32_t viewer, int32_t cameraId)
{
    if (monitor > 0)
        m_monitor = monitor;
    if (viewer > 0)
        m_viewerNumber = viewer;
    if (cameraId >= 0)
        m_cameraId = cameraId;
    m_idHint = cell_rules::IdHint(m_monitor, m_viewerNumber, m_cameraId);
    m_viewer->SetIdHint(m_idHint);
}

void CViewerWndPanel::UpdateCameraId()
{
    const ConnectionInfo& connection = m_info.Connection();
    const unsigned number = wq::CKeyboardAssistant::GetInstance().GetCameraID(
        connection.address, connection.port, cell_rules::KeyboardChannelText(connection.channel));
    SetIdHint(0, 0, int32_t(number));
}

void CViewerWndPanel::ShowControlPanel(bool shown)
{
    m_timeBarFollowsOption = false;
    m_controlPanelShown = shown;
    ShowTimeBar(shown);
}

void CViewerWndPanel::ShowTimeBar(bool shown)
{
    m_timeBarShown = shown;
    if (m_timeBar->GetSafeHwnd())
        m_timeBar->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    Layout();
}

bool CViewerWndPanel::AttachControlPanel(CVideoControlPanel* panel)
{
    if (!panel)
        return false;
    panel->SetViewer(CellControl());
    panel->SetPtzControl(m_viewer->GetPtzControl());
    panel->SetPlaybackSource(m_viewer->GetPlaybackState());
    panel->SetProfilerSource(m_viewer->GetProfilerHandler().get());
    return true;
}

bool CViewerWndPanel::OnViewerClicked()
{
    if (!m_pattern)
        return false;
    m_pattern->ToggleMaximize();
    m_pattern->OnViewerFocus(m_info.GetViewerId());
    return true;
}

bool CViewerWndPanel::QueryHost()
{
    return m_pattern && m_pattern->IsMaximized(m_info.GetViewerId());
}

void CViewerWndPanel::SetSelected(bool selected)
{
    m_regionSelected = selected;
    ChooseBorderColour();
}

void CViewerWndPanel::SetHighlight(int32_t count)
{
    m_alarmHighlight = count != 0;
    if (!m_alarmHighlight)
        m_alarmBlink = false;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CViewerWndPanel::Close()
{
    m_viewer->Reset();
    SetIdHint(0, 0, 0);
    CloseMap();
    m_alarmHighlight = false;
    m_alarmBlink = false;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    if (m_selectorEnabled)
        HideTypeSelector();
}

void CViewerWndPanel::Refresh()
{
    wq::IPlaybackControl* control = m_viewer->GetPlaybackControl();
    if (m_resume == cell_rules::kResumeLive)
        control->SwitchToLive();
    else if (m_resume == cell_rules::kResumePlayback)
        control->SetSpeed(m_info.IsForward(), m_info.GetSpeed());
    m_resume = cell_rules::kResumeNothing;
}

void CViewerWndPanel::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (m_info.GetViewerType() & ViewerInfo::kTypeStream) {
        if (show) {
            Refresh();
        } else {
            m_resume = cell_rules::ResumeOnHide(m_info.IsPaused(), m_info.IsLive(), m_info.GetSpeed());
            if (m_resume != cell_rules::kResumeNothing)
                m_viewer->GetPlaybackControl()->Pause();
        }
    }
    // The selector floats over the cell as a window of its own: it goes and comes with the cell.
    if (m_selectorEnabled && m_selector && m_selector->GetSafeHwnd()) {
        if (show && m_selectorShown) {
            PlaceTypeSelector();
            m_selector->ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            m_selector->ShowWindow(SW_HIDE);
        }
    }
}

void CViewerWndPanel::OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, uint8_t focusStream,
                                 bool openNow)
{
    CloseMap();
    // A cell that plays in step opens paused until the pattern's playback moves it.
    m_viewer->OpenStream(address, port, channel, m_synchronised ? false : openNow);
    UpdateCameraId();
    m_focusStream = focusStream;
    ShowTypeSelector(openNow);
}

void CViewerWndPanel::LoadViewer(const ViewerInfo& info, uint8_t focusStream)
{
    SetFocusStream(focusStream);
    const ConnectionInfo& connection = info.Connection();
    if (info.GetViewerType() == ViewerInfo::kTypeStream && info.IsLive()) {
        OpenStream(connection.address, connection.port, connection.channel, focusStream, true);
    } else if (info.GetViewerType() == ViewerInfo::kTypeStream) {
        m_viewer->SetPlayRange(true, info.GetSeekTime(), -1, info.IsForward(), info.GetSpeed(), info.IsPaused());
        OpenStream(connection.address, connection.port, connection.channel, focusStream, false);
        // Until the pipeline reports, the record says what the cell was asked to play: a pattern
        // copied now keeps the stored position instead of an empty live viewer's.
        m_info.SetLive(false);
        m_info.SetSeekTime(info.GetSeekTime());
        m_info.SetForward(info.IsForward());
        m_info.SetSpeed(info.GetSpeed());
        m_info.SetPaused(info.IsPaused());
        double begin = 0, end = 0;
        if (info.GetLoop(begin, end))
            m_viewer->SetLooping(true, begin, end, 1);
        ShowTypeSelector(false);
    } else if (info.GetViewerType() == ViewerInfo::kTypeMap) {
        OpenMap(info.GetMapUrl());
    }
    if (info.GetViewerType() == ViewerInfo::kTypeStream && m_pattern) {
        // The saved regions come back; one that a region viewer showed is shown there again.
        for (const ViewerRoi& saved : info.Rois()) {
            ViewerRoi* added = m_viewer->AddRoiCopy(saved);
            added->linkedViewer = 0; //< set again when the pattern links it
            if (saved.linkedViewer != 0)
                m_pattern->MakeRoiViewer(saved.linkedViewer, m_info.GetViewerId(), added);
        }
    }
    m_info.SetFulfilled(info.IsFulfilled());
    m_viewer->SetShowRoi(info.IsShowRoi());
}

std::optional<int32_t> CViewerWndPanel::DisplayNumber()
{
    if (!m_pattern)
        return std::nullopt;
    return m_pattern->GetDisplayNumber();
}

void CViewerWndPanel::SetPlayRange(double start, bool forward, double speed, bool paused)
{
    m_viewer->SetPlayRange(true, start, -1, forward, speed, paused);
}

void CViewerWndPanel::OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel)
{
    OpenStream(address, port, channel, m_focusStream, true);
}

void CViewerWndPanel::FocusViewer()
{
    if (m_pattern)
        m_pattern->OnViewerFocus(m_info.GetViewerId());
}

void CViewerWndPanel::SwapViewers(int32_t sourceViewer)
{
    if (m_pattern)
        m_pattern->SwapViewers(m_info.GetViewerId(), sourceViewer);
}

CWnd* CViewerWndPanel::GetMapWindow() const
{
    return m_map ? m_map->Window() : nullptr;
}

bool CViewerWndPanel::IsMapShown() const
{
    CWnd* map = GetMapWindow();
    return map && map->GetSafeHwnd() && (map->GetStyle() & WS_VISIBLE);
}

void CViewerWndPanel::CloseMap()
{
    if (!m_map)
        return;
    const bool shown = IsMapShown();
    m_map->Stop();
    if (CWnd* map = GetMapWindow(); map && map->GetSafeHwnd())
        map->ShowWindow(SW_HIDE);
    if (m_info.GetViewerType() == ViewerInfo::kTypeMap)
        m_info.SetViewerType(0);
    if (shown && m_viewer->GetSafeHwnd()) {
        m_viewer->ShowWindow(SW_SHOW);
        m_viewer->SetFocus();
    }
}

void CViewerWndPanel::OpenMap(const std::u16string& url)
{
    m_viewer->Reset();
    // A map is neither live nor played back.
    if (m_selectorEnabled)
        HideTypeSelector();
    // The map view is made on first use and kept for the cell's life: a cell switched back to
    // video hides it, so that the next map opens without building a browser again.
    if (!m_map && GetSafeHwnd() && MapViewMaker()) {
        m_map = MapViewMaker()(this, ContentRect(), this, this);
        if (m_map) {
            m_map->SetMapHost(m_mapHost);
            m_map->SetLinksActive(m_mapLinksActive);
        }
    }
    // Without a map view (a program that shows no maps) the cell still keeps the map's address,
    // so that saving the pattern loses nothing.
    m_info.SetMapUrl(url);
    m_info.SetViewerType(ViewerInfo::kTypeMap);
    CWnd* map = GetMapWindow();
    if (!map || !map->GetSafeHwnd())
        return;
    m_map->Open(url);
    if (m_viewer->GetSafeHwnd())
        m_viewer->ShowWindow(SW_HIDE);
    map->ShowWindow(SW_SHOW);
    map->SetFocus();
}

void CViewerWndPanel::ShowError(const std::u16string& text)
{
    m_errorText = text;
    if (GetSafeHwnd())
        ::PostMessageW(GetSafeHwnd(), kShowError, 0, 0);
}

LRESULT CViewerWndPanel::OnShowErrorMessage(WPARAM, LPARAM)
{
    wq::_MessageBox::Show(this, m_errorText.c_str(), u"", 0x40030 /*exclamation icon, topmost*/);
    return 0;
}

wq::IPlaybackControl* CViewerWndPanel::CellControl()
{
    if (m_synchronised)
        return &wq::PatternSyncPlayback::instance();
    return m_viewer->GetPlaybackControl();
}

void CViewerWndPanel::ReturnToLive()
{
    const bool stream = (m_info.GetViewerType() & ViewerInfo::kTypeStream) != 0;
    if (GetSafeHwnd() && IsWindowVisible()) {
        // The pattern runs this on every cell: a cell in step switches its own viewer, since
        // going through the synchronised playback would switch every cell once for each cell.
        if (stream && (!m_info.IsLive() || m_info.IsPaused()))
            m_viewer->GetPlaybackControl()->SwitchToLive();
    } else if (m_resume == cell_rules::kResumePlayback) {
        m_resume = cell_rules::kResumeLive;
    } else if (stream && !m_info.IsLive()) {
        return; //< a hidden stream that stays paused in playback keeps its selector on playback
    }
    if (stream)
        ShowTypeSelector(true);
}

void CViewerWndPanel::EnableTypeSelector(bool on)
{
    m_selectorEnabled = on;
    if (!on) {
        m_selectorRequest.reset();
        if (m_selector && m_selector->GetSafeHwnd())
            m_selector->ShowWindow(SW_HIDE);
    }
}

void CViewerWndPanel::ShowTypeSelector(bool live)
{
    if (!m_selectorEnabled)
        return;
    if (!GetSafeHwnd()) {
        m_selectorRequest = live;
        return;
    }
    if (!m_selector) {
        m_selector = CViewerTypeSelectorDlg::MakeOver(this);
        if (!m_selector)
            return; //< without the dialogs library the cell works without its selector
    }
    m_selectorShown = true;
    m_selector->setMode(live);
    // The cell's own flag, not its ancestors': a pattern made inside a dialog that is not on
    // screen yet shows its selectors with the dialog.
    if (GetStyle() & WS_VISIBLE) {
        PlaceTypeSelector();
        m_selector->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CViewerWndPanel::HideTypeSelector()
{
    m_selectorShown = false;
    m_selectorRequest.reset();
    if (m_selector && m_selector->GetSafeHwnd())
        m_selector->ShowWindow(SW_HIDE);
}

void CViewerWndPanel::PlaceTypeSelector()
{
    if (m_selector)
        m_selector->CentreOnOwner();
}

// A choice is a request: the selector shows the viewer's mode again at once and the new mode
// once the viewer reports it, so it never claims a mode the viewer did not take (a recorder
// that cannot play back, a stream not connected yet). In step with other cells, the choice
// moves them all, as every other playback command of such a cell does, and each cell's
// selector follows its own viewer.
LRESULT CViewerWndPanel::OnViewInLive(WPARAM, LPARAM)
{
    CellControl()->SwitchToLive();
    ShowViewerMode();
    return 0;
}

LRESULT CViewerWndPanel::OnViewInPlayback(WPARAM, LPARAM)
{
    // Backward from the moment shown, at the speed the viewer has.
    CellControl()->SetSpeed(false, -1);
    ShowViewerMode();
    return 0;
}

void CViewerWndPanel::ShowViewerMode()
{
    if (m_selector && m_selectorShown && m_info.GetViewerType() == ViewerInfo::kTypeStream)
        m_selector->setMode(m_info.IsLive());
}

void CViewerWndPanel::OnPlaybackMessage(uint32_t message)
{
    if (message == viewer_msg::UpdateState())
        ShowViewerMode();
}

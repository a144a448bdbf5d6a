/*
 * Hosts twenty buttons and three child panels, and turns clicks into calls on the playback, mouse
 * mode and sync interfaces. Clicks arrive in OnCommand; results come back as registered messages,
 * whose handlers set check marks, enabling and visibility from the control and the source.
 * SetViewer and SetPlaybackSource pass their pointer on to the children, so all of them work with
 * the same pair. A button's number is its index in every table and in its command id, so the
 * tables must keep one order. Layout places the children for a wide or a two-row strip, and Draw
 * paints the matching background.
 */
#include "Pelion/viewer/panels/CVideoControlPanel.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/button/CButtonST.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Pelion/viewer/control/ISyncPlaybackCtrl.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CIndicatorText.h"
#include "Pelion/viewer/panels/CSpeedCtrlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "sdrv/viewer/IPlaybackControl.h"

#include <algorithm>
#include <ctime>

namespace {

const UINT kPanelUpdateState = viewer_msg::UpdateState();
const UINT kPanelReset = viewer_msg::Reset();
const UINT kUpdatePtzState = viewer_msg::UpdatePtzState();
const UINT kUpdateLooping = viewer_msg::UpdateLooping();
const UINT kPanelFullDecode = viewer_msg::FullDecode();

struct ButtonRow {
    const char16_t* tipKey;
    const char16_t* skin;
    bool check;
};

// Row i describes m_buttons[i], whose command id is kFirstButton + i. The rows of kPlaces, the
// numbers in kJumps and those in EnableByCapability count the same way, so a row added or moved
// here must be followed there.
constexpr ButtonRow kButtons[CVideoControlPanel::kButtonCount] = {
    {u"@#5 minutes ago@@1-206-090219", u"/seek/5min_ago", false},
    {u"@#1 minute ago@@1-206-090219", u"/seek/1min_ago", false},
    {u"@#30 seconds ago@@1-206-090219", u"/seek/30sec_ago", false},
    {u"@#play back@@1-206-090219", u"/player/play_back", false},
    {u"@#pause@@1-206-090219", u"/player/pause", false},
    {u"@#play forward@@1-206-090219", u"/player/play_forth", false},
    {u"@#previous frame@@1-206-090219", u"/player/step_back", false},
    {u"@#next frame@@1-206-090219", u"/player/step_forth", false},
    {u"@#30 seconds later@@1-206-090219", u"/seek/30sec_later", false},
    {u"@#1 minute later@@1-206-090219", u"/seek/1min_later", false},
    {u"@#5 minutes later@@1-206-090219", u"/seek/5min_later", false},
    {u"@#to live mode@@1-206-090219", u"/vcp/to_live", false},
    {u"@#go to ..@@1-206-090219", u"/vcp/go_to", false},
    {u"@#normal mode@@1-206-090219", u"/ptz/normal", true},
    {u"@#PTZ mode@@1-206-090219", u"/ptz/ptz", true},
    {u"@#digital zoom mode@@1-206-090219", u"/ptz/d_zoom", true},
    {u"@#snapshot@@1-206-090219", u"/vcp/snapshot", false},
    {u"@#export to spooler@@1-206-090219", u"/vcp/export", false},
    {u"@#sync playback@@1-206-090326", u"/vcp/syncplay", true},
    {u"@#looping@@1-206-090506", u"/vcp/looping", true},
};

// The jump buttons and their offsets (seconds).
constexpr struct {
    int button;
    // Added to the current time in Jump, so a negative value goes back.
    double seconds;
} kJumps[] = {{0, -300}, {1, -60}, {2, -30}, {8, 30}, {9, 60}, {10, 300}};

// Where each button goes: x and y in the wide layout, then in the two-row layout.
struct Place {
    int wideX, wideY, tallX, tallY, width, height;
};

// Rows follow kButtons. Buttons 0 to 12 keep their spacing in both layouts, the wide x being the
// two-row x plus 190 (216 and 26 for button 0). The last four form a block of two by two in the
// wide layout and one row at y 94 in the other, where button 19 (x 606) stands before button 18 (x
// 647).
constexpr Place kPlaces[CVideoControlPanel::kButtonCount] = {
    {216, 58, 26, 59, 32, 28},   {249, 58, 59, 59, 32, 28},   {281, 58, 91, 59, 32, 28},   {324, 58, 134, 59, 32, 28},
    {357, 58, 167, 59, 32, 28},  {389, 58, 199, 59, 32, 28},  {431, 58, 241, 59, 32, 28},  {464, 58, 274, 59, 32, 28},
    {506, 58, 316, 59, 32, 28},  {539, 58, 349, 59, 32, 28},  {571, 58, 381, 59, 32, 28},  {618, 58, 428, 59, 32, 28},
    {651, 58, 461, 59, 32, 28},  {967, 59, 781, 61, 57, 24},  {1026, 59, 840, 61, 57, 24}, {1084, 59, 898, 61, 57, 24},
    {1171, 8, 524, 94, 30, 32},  {1171, 52, 565, 94, 30, 32}, {1212, 8, 647, 94, 30, 32},  {1212, 52, 606, 94, 30, 32},
};

/** A two-row strip narrower than its layout (a pattern beside the side pane of a 1280-pixel
 *  screen) would cut the mode buttons at the end of its first row: they go to the second row,
 *  after the snapshot, export, sync and looping buttons, centred on that row's height. */
constexpr int kCompactModeX[] = {688, 747, 805};
// The second row's buttons start at y 94 and are 32 high, the mode buttons 24, so 94 + (32 - 24) /
// 2 = 98.
constexpr int kCompactModeY = 98;

/** The indicator text's and the speed panel's places (x, y, width, height) in each layout. */
struct ChildPlace {
    int x, y, width, height;
};
// These heights also choose the text layout in CIndicatorText::OnSize: 84 is over its limit of 80
// and stacks the lines, 28 puts them in one row.
constexpr ChildPlace kWideIndicator{14, 3, 184, 84}, kTallIndicator{21, 95, 488, 28};
constexpr ChildPlace kWideSpeed{716, 55, 230, 36}, kTallSpeed{534, 55, 230, 31};

// The values index m_skin and must keep the order of the skins array in OnCreate.
enum Skin { kBackground = 0, kBackground2, kBkLine, kSeparator, kBackgroundTc };

// The first line stands at 248, where button 0 ends (216 + 32), one pixel before button 1. The
// two-row values are these less 190, as with the buttons, so a moved button needs its separator
// moved too.
constexpr int kWideSeparators[] = {248, 280, 356, 388, 463, 538, 570, 650};
constexpr int kTallSeparators[] = {58, 90, 166, 198, 273, 348, 380, 460};

} // namespace

BEGIN_MESSAGE_MAP(CVideoControlPanel, CBaseCtrlPanel)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(kPanelUpdateState, &CVideoControlPanel::OnUpdateState)
    ON_REGISTERED_MESSAGE(kPanelReset, &CVideoControlPanel::OnReset)
    ON_REGISTERED_MESSAGE(kUpdatePtzState, &CVideoControlPanel::OnUpdatePtzState)
    ON_REGISTERED_MESSAGE(kUpdateLooping, &CVideoControlPanel::OnUpdateLooping)
    ON_REGISTERED_MESSAGE(kPanelFullDecode, &CVideoControlPanel::OnFullDecode)
END_MESSAGE_MAP()

CVideoControlPanel::CVideoControlPanel(int layout)
    : m_timeBar(std::make_shared<CTimeBarCtrlGdiplus>(TimeBarModel::kFullBar)),
      m_speedPanel(std::make_shared<CSpeedCtrlPanel>(0)),
      m_indicatorText(std::make_shared<CIndicatorText>(0)),
      m_wide(layout == 0)
{
    // Button and picture objects exist from here on, before any window does, so other methods test
    // GetSafeHwnd and not the pointer.
    for (auto& button : m_buttons)
        button = std::make_unique<CButtonST>();
    for (auto& skin : m_skin)
        skin = std::make_unique<CSkinBitmap>();
}

CVideoControlPanel::~CVideoControlPanel()
{
    // Destroyed here while the members are still alive, because OnDestroy walks m_buttons; in the
    // base destructor they would already be gone.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVideoControlPanel::SetViewer(wq::IPlaybackControl* control)
{
    CBaseCtrlPanel::SetViewer(control);
    m_indicatorText->SetViewer(control);
    m_speedPanel->SetViewer(control);
    m_timeBar->SetViewer(control);
    if (GetSafeHwnd())
        EnableWindow(m_control && m_source);
}

void CVideoControlPanel::SetPlaybackSource(IPlaybackState* source)
{
    CBaseCtrlPanel::SetPlaybackSource(source);
    m_indicatorText->SetPlaybackSource(source);
    m_speedPanel->SetPlaybackSource(source);
    m_timeBar->SetPlaybackSource(source);
    if (!GetSafeHwnd())
        return;
    EnableWindow(m_control && m_source);
    // The children already hold the new source. These direct calls bring the buttons into line
    // without waiting for posted messages. With a null source the mode marks stay as they are and
    // the looping mark is cleared.
    OnUpdateState(0, 0);
    OnUpdatePtzState(0, 0);
    OnUpdateLooping(0, 0);
}

void CVideoControlPanel::SetProfilerSource(wq::IProfilerSource* source)
{
    m_timeBar->SetProfilerSource(source);
}

void CVideoControlPanel::SetPtzControl(IPanTiltZoomControl* ptz)
{
    // Only stored: the mode buttons appear, hide or change at the next OnUpdateState.
    m_ptz = ptz;
}

void CVideoControlPanel::SetSyncControl(ISyncPlaybackCtrl* sync)
{
    // Stored in the same way; the sync button follows at the next OnUpdateState.
    m_sync = sync;
}

void CVideoControlPanel::SetLayout(bool wide)
{
    m_wide = wide;
    // Before the window exists this does nothing, and OnCreate lays out later with the m_wide kept
    // here.
    Layout();
}

void CVideoControlPanel::SetSync(bool on)
{
    // The button can be marked only once it has a window, while the indicator keeps the flag even
    // without one.
    if (m_buttons[kSyncPlay]->GetSafeHwnd())
        m_buttons[kSyncPlay]->SetCheck(on ? 1 : 0);
    m_indicatorText->SetSync(on);
    m_timeBar->SetSync(on);
}

void CVideoControlPanel::EnableSyncButton(bool on)
{
    if (m_buttons[kSyncPlay]->GetSafeHwnd())
        m_buttons[kSyncPlay]->EnableWindow(on);
}

int CVideoControlPanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CBaseCtrlPanel::OnCreate(cs) == -1)
        return -1;
    // The sizes given here and to the buttons are provisional; the Layout call at the end of
    // OnCreate puts everything in place.
    m_indicatorText->CreatePanel(CRect(0, 0, 50, 50), this, 0);
    m_speedPanel->CreatePanel(CRect(0, 0, 260, 45), this, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    m_timeBar->CreatePanel(CRect(0, 0, 700, 130), this, 0);
    const CString folder = GetModuleFolder();
    for (int i = 0; i < kButtonCount; ++i) {
        CButtonST& button = *m_buttons[i];
        // Rows marked check get BS_3STATE so they can show a mark; the others stay plain push
        // buttons.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (kButtons[i].check ? DWORD(BS_3STATE) : 0);
        button.Create(u"", style, CRect(0, 0, kPlaces[i].width, kPlaces[i].height), this, kFirstButton + i);
        // The four pictures of a button differ only in their suffix: row 0 loads 5min_ago-o.bmp,
        // -n, -c and -d from the seek folder.
        const CString base = folder + kButtons[i].skin;
        button.SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-d.bmp");
        button.SetTooltipText(wq::CMultiLanguage2::Trans(kButtons[i].tipKey).c_str());
    }
    // Tab goes along the strip as it shows: the jumps, play and steps, to live and go to, the
    // speeds, then the mouse modes, snapshot, export, sync and looping.
    m_speedPanel->SetWindowPos(m_buttons[kGoTo].get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const char16_t* skins[5] = {u"/vcp/background.bmp", u"/vcp/background-2.bmp", u"/vcp/bk_line.bmp",
                                u"/vcp/separate_line.bmp", u"/vcp/background_tc.bmp"};
    for (int i = 0; i < 5; ++i)
        m_skin[i]->Load(folder + skins[i]);
    // Normal mode counts as chosen until OnUpdatePtzState finds another mode in the source.
    m_buttons[kNormalMode]->SetCheck(1);
    EnableWindow(m_control != nullptr);
    Layout();
    return 0;
}

void CVideoControlPanel::OnDestroy()
{
    // A parent gets WM_DESTROY before its child windows are destroyed, so the button handles are
    // still valid here.
    for (auto& button : m_buttons)
        if (button->GetSafeHwnd())
            button->DestroyWindow();
    CBaseCtrlPanel::OnDestroy();
}

void CVideoControlPanel::OnSize(UINT type, int cx, int cy)
{
    Layout();
    CBaseCtrlPanel::OnSize(type, cx, cy);
}

void CVideoControlPanel::Layout()
{
    // A size message or SetLayout can come before the children are made; the time bar is the last
    // of the three panels to be created, so its window stands for all of them.
    if (!GetSafeHwnd() || !m_timeBar->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const ChildPlace& indicator = m_wide ? kWideIndicator : kTallIndicator;
    const ChildPlace& speed = m_wide ? kWideSpeed : kTallSpeed;
    m_indicatorText->MoveWindow(indicator.x, indicator.y, indicator.width, indicator.height);
    // The wide bar stops at 955 so that it ends at x 1156, short of the snapshot button at 1171; a
    // client 1000 wide gives it 799. Clamping at 0 keeps a client narrower than the left margin
    // from asking for a negative width.
    if (m_wide)
        m_timeBar->MoveWindow(201, 1, std::max(0, std::min(client.Width() - 201, 955)), 52);
    else
        m_timeBar->MoveWindow(17, 3, std::max(0, client.Width() - 17), 52);
    m_speedPanel->MoveWindow(speed.x, speed.y, speed.width, speed.height);
    // In two rows the limit is 955, so a client of 954 moves the mode buttons down and one of 955
    // leaves them in the first row.
    const bool compact = !m_wide && client.Width() < LayoutWidth();
    for (int i = 0; i < kButtonCount; ++i) {
        const Place& p = kPlaces[i];
        if (!m_buttons[i]->GetSafeHwnd())
            continue;
        // The subtraction relies on the three mode buttons having consecutive numbers.
        if (compact && i >= kNormalMode && i <= kZoomMode)
            m_buttons[i]->MoveWindow(kCompactModeX[i - kNormalMode], kCompactModeY, p.width, p.height);
        else
            m_buttons[i]->MoveWindow(m_wide ? p.wideX : p.tallX, m_wide ? p.wideY : p.tallY, p.width, p.height);
    }
    // Background and separators depend on the layout, so the strip itself is repainted as well as
    // the moved children.
    CWnd::Invalidate(FALSE);
}

// Finds the rightmost edge of the fixed children. The wide layout gives 1242 (1212 + 30, the sync
// and looping buttons), the two-row one 955 (898 + 57, the zoom button). Compact places are not
// counted, since Layout uses this width to decide whether they are needed.
int CVideoControlPanel::LayoutWidth() const
{
    // The time bar takes what width there is; the buttons and the two panels have their places.
    const ChildPlace& indicator = m_wide ? kWideIndicator : kTallIndicator;
    const ChildPlace& speed = m_wide ? kWideSpeed : kTallSpeed;
    int right = std::max(indicator.x + indicator.width, speed.x + speed.width);
    for (const Place& p : kPlaces)
        right = std::max(right, (m_wide ? p.wideX : p.tallX) + p.width);
    return right;
}

void CVideoControlPanel::Draw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Missing skin pictures leave a plain dark strip.
    dc->FillSolidRect(&client, RGB(10, 28, 48));
    const int height = client.Height();
    if (m_wide) {
        // The first picture covers x 0 to 1160, and one column of the second is repeated from
        // there to the right edge, however wide the client is.
        m_skin[kBackground]->Blit(dc, 0, 0, 1160, height);
        m_skin[kBackground2]->TileFirstColumn(dc, 1160, client.right, height);
        for (int x : kWideSeparators)
            m_skin[kSeparator]->Blit(dc, x, 58, 1, 28);
    } else {
        // The order matters: the tiled line starts at 900 and covers the last 81 columns of the
        // picture just drawn.
        m_skin[kBackgroundTc]->Blit(dc, 0, 0, 981, height);
        m_skin[kBkLine]->TileFirstColumn(dc, 900, client.right, height);
        for (int x : kTallSeparators)
            m_skin[kSeparator]->Blit(dc, x, 59, 1, 28);
    }
}

void CVideoControlPanel::OnShowWindow(BOOL show, UINT status)
{
    CBaseCtrlPanel::OnShowWindow(show, status);
    if (show)
        OnUpdateState(0, 0);
    for (CWnd* child : std::initializer_list<CWnd*>{m_timeBar.get(), m_indicatorText.get(), m_speedPanel.get()})
        if (child->GetSafeHwnd())
            child->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Posted and not called, so the indicator refreshes its texts after this handler has returned.
    if (m_indicatorText->GetSafeHwnd())
        ::PostMessageW(m_indicatorText->GetSafeHwnd(), kPanelUpdateState, 0, 0);
}

// Hands the wheel to the child under the mouse by a direct call, with the point still in screen
// coordinates as the child expects. A disabled child gets nothing, and the message counts as
// handled even when neither child is hit.
BOOL CVideoControlPanel::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CRect bar;
    m_timeBar->GetWindowRect(&bar);
    CRect speed;
    m_speedPanel->GetWindowRect(&speed);
    if (bar.PtInRect(point) && m_timeBar->IsWindowEnabled())
        m_timeBar->OnMouseWheel(flags, delta, point);
    else if (speed.PtInRect(point) && m_speedPanel->IsWindowEnabled())
        m_speedPanel->OnMouseWheel(flags, delta, point);
    return TRUE;
}

BOOL CVideoControlPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id < kFirstButton || id >= kFirstButton + kButtonCount)
        return CBaseCtrlPanel::OnCommand(wParam, lParam);
    // Undoes the numbering from OnCreate: id kFirstButton + 8 gives 8, which kJumps turns into 30
    // seconds forward.
    const int button = int(id - kFirstButton);
    for (const auto& jump : kJumps)
        if (jump.button == button) {
            Jump(jump.seconds);
            return TRUE;
        }
    switch (button) {
    case kPlayBack:
        if (m_control)
            m_control->SetSpeed(false, -1);
        break;
    case kPause:
        if (m_control)
            m_control->Pause();
        break;
    case kPlayForth:
        if (m_control)
            m_control->SetSpeed(true, -1);
        break;
    case kStepBack:
    case kStepForth:
        if (m_control)
            m_control->Step(button == kStepForth);
        break;
    case kToLive:
        if (m_control)
            m_control->SwitchToLive();
        break;
    case kGoTo: GoTo(); break;
    case kNormalMode:
    case kPtzMode:
    case kZoomMode:
        if (m_ptz) {
            // Modes are numbered 0 normal, 1 PTZ and 2 zoom, the same numbers OnUpdatePtzState
            // reads back.
            m_ptz->SetMouseMode(button - kNormalMode);
            // The check mark comes back when the viewer confirms the mode.
            m_buttons[button]->SetCheck(0);
        }
        break;
    case kSnapshot:
        if (m_control)
            m_control->OnSnapshot();
        break;
    case kExportButton: m_timeBar->RunExportCommand(); break;
    case kSyncPlay:
        // The new state is the opposite of what the source reports, not of the button's mark,
        // which SetSync sets at the next state update.
        if (m_sync && m_source)
            m_sync->SetSyncPlayback(!m_source->IsSynchronised());
        break;
    case kLooping:
        // The mark is cleared first and returns when OnUpdateLooping finds a loop range in the
        // source.
        m_buttons[kLooping]->SetCheck(0);
        m_timeBar->RunLoopCommand();
        break;
    default: break;
    }
    return TRUE;
}

void CVideoControlPanel::Jump(double seconds)
{
    if (!m_control || !m_source)
        return;
    // A jump moves the position and keeps the way the viewer plays: "1 minute ago" from live
    // plays forward from a minute ago (taking the jump's own direction played a backward jump
    // backward, away from what the operator went back to see).
    wq::TimeValue target;
    // With the source at 1000 seconds, button 1 seeks to 940 and button 8 to 1030.
    target.SetSeconds(m_source->GetCurrentTime() + seconds);
    m_control->Seek(m_source->IsForward(), m_source->GetSpeed(), target, -1);
}

void CVideoControlPanel::GoTo()
{
    if (!m_control)
        return;
    // Declared before the dialog so that it outlives it, as locals are destroyed in reverse order.
    nimbra::ResourceBracket resources;
    CGotoDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    const SYSTEMTIME chosen = dialog.GetSeekTime();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, SYSTEMTIME months from 1: March 2009
    // becomes 109 and 2.
    local.tm_year = chosen.wYear - 1900;
    local.tm_mon = chosen.wMonth - 1;
    local.tm_mday = chosen.wDay;
    local.tm_hour = chosen.wHour;
    local.tm_min = chosen.wMinute;
    local.tm_sec = chosen.wSecond;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0
    // would put summer times an hour off.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime returns -1 for a time it cannot represent, so a failure ends here without a seek.
    if (seconds <= 0)
        return;
    // Milliseconds times 1000 gives microseconds: 250 becomes 250000.
    m_control->SeekTo(wq::TimeValue(int32_t(seconds), chosen.wMilliseconds * 1000), -1);
}

LRESULT CVideoControlPanel::OnUpdateState(WPARAM, LPARAM)
{
    if (!GetSafeHwnd())
        return -1;
    // Also protects EnableByCapability, which uses m_control without a test of its own.
    if (!m_control)
        return 0;
    EnableByCapability();
    if (m_ptz) {
        m_buttons[kNormalMode]->EnableWindow(TRUE);
        m_buttons[kPtzMode]->EnableWindow(m_ptz->IsCapable(IPanTiltZoomControl::kHasPtz));
        m_buttons[kZoomMode]->EnableWindow(m_ptz->IsCapable(IPanTiltZoomControl::kPtzAvailable));
        for (int b : {kNormalMode, kPtzMode, kZoomMode})
            m_buttons[b]->ShowWindow(SW_SHOW);
    } else {
        for (int b : {kNormalMode, kPtzMode, kZoomMode})
            m_buttons[b]->ShowWindow(SW_HIDE);
    }
    if (m_sync && m_source) {
        m_buttons[kSyncPlay]->ShowWindow(SW_SHOW);
        // Goes through SetSync so the indicator and the time bar follow the source along with the
        // button.
        SetSync(m_source->IsSynchronised());
    } else {
        m_buttons[kSyncPlay]->ShowWindow(SW_HIDE);
    }
    return 0;
}

void CVideoControlPanel::EnableByCapability()
{
    using C = wq::IPlaybackControl;
    const bool c2 = m_control->IsCapable(C::kCanLeaveLive);
    const bool c3 = m_control->IsCapable(C::kCanStepBack);
    m_timeBar->EnableWindow(c3);
    // These are the three jumps back, play back, pause, go to and looping; they share one
    // capability with the time bar.
    for (int b : {0, 1, 2, 3, 4, 12, 19})
        m_buttons[b]->EnableWindow(c3);
    m_speedPanel->EnableWindow(m_control->IsCapable(C::kCanChangeSpeed));
    // Play forward, both frame steps and the three jumps ahead.
    for (int b : {5, 6, 7, 8, 9, 10})
        m_buttons[b]->EnableWindow(c2);
    m_buttons[kToLive]->EnableWindow(m_control->IsCapable(C::kCanResume));
    m_buttons[kSnapshot]->EnableWindow(m_control->IsCapable(C::kCanSnapshot));
    m_buttons[kExportButton]->EnableWindow(m_control->IsCapable(C::kCanExport));
}

LRESULT CVideoControlPanel::OnReset(WPARAM, LPARAM)
{
    // The marks return to normal mode without asking the source, and a later OnUpdatePtzState may
    // set them again.
    m_buttons[kNormalMode]->SetCheck(1);
    m_buttons[kPtzMode]->SetCheck(0);
    m_buttons[kZoomMode]->SetCheck(0);
    return OnUpdateState(0, 0);
}

LRESULT CVideoControlPanel::OnUpdatePtzState(WPARAM, LPARAM)
{
    if (!m_source)
        return 0;
    const int mode = m_source->GetMouseMode();
    // A mode outside 0 to 2 has no button, so the marks stay as they were.
    if (mode < 0 || mode > 2)
        return 0;
    for (int i = 0; i < 3; ++i)
        m_buttons[kNormalMode + i]->SetCheck(i == mode ? 1 : 0);
    return 0;
}

LRESULT CVideoControlPanel::OnUpdateLooping(WPARAM, LPARAM)
{
    double begin = 0, end = 0;
    // Only the result of GetLoopRange counts here; begin and end just satisfy the call. Without a
    // source the mark is cleared.
    m_buttons[kLooping]->SetCheck(m_source && m_source->GetLoopRange(begin, end) ? 1 : 0);
    return 0;
}

LRESULT CVideoControlPanel::OnFullDecode(WPARAM, LPARAM)
{
    // The speed panel draws the full decode mark, so the notice is passed on to its own message
    // queue.
    m_speedPanel->OnPlaybackMessage(kPanelFullDecode);
    return 0;
}

/*
 * Puts a time bar model into a real window. Mouse, timer, size and viewer messages become calls of
 * the model, and the model comes back through the host methods for timers, repaints, the clock,
 * seeking and looping. The viewer's messages carry no data: their handlers read the playback
 * source when the message arrives. Painting runs the other way round: `OnPaint` asks the profiler
 * to fill, and the profiler answers within that call through the `set...` methods, which pass the
 * data to the painter of the moment. The model lives before the window is created and after it is
 * destroyed, so host methods that need a handle check for one.
 */
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"
#include "Pelion/viewer/timebar/GdiplusTimeBarCanvas.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "Pelion/viewer/timebar/TimeBarPainter.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Gdi.h"
#include "sdrv/viewer/IPlaybackControl.h"
#include "xutil/logging.h"
#include "xutil/timestamp.h"

#include <log4cpp/Category.hh>

#include <cmath>

namespace {

// These numbers are obtained at start-up and are not compile-time constants, which is why the map
// below lists them as registered messages.
const UINT kTimestamp = viewer_msg::UpdateTimestamp();
const UINT kState = viewer_msg::UpdateState();
const UINT kLooping = viewer_msg::UpdateLooping();
const UINT kTimeBarReset = viewer_msg::Reset();
const UINT kSpecifySeek = viewer_msg::SpecifySeek();
const UINT kVideoLoss = viewer_msg::UpdateVideoLoss();
const UINT kRecording = viewer_msg::UpdateRecording();
const UINT kProfilerData = viewer_msg::UpdateProfilerData();
const UINT kDisplayOptionChange = TimeBarDisplayOption::ChangeMessage();
const UINT kLivePump = viewer_msg::LivePump();
const UINT kHideDisplayOption = viewer_msg::HideDisplayOption();

// `name` is the stem of the bitmap file names, `spanKey` the translation key for the tooltip, and
// `seconds` the span handed to the model.
struct ZoomButton {
    const char16_t* name;
    const char16_t* spanKey;
    double seconds;
};

// The position in this table is also the button's command offset and its place in the grid. Entry
// 4 has the command `kZoomFirst + 4`, zooms to 7200 seconds and sits in the second column, second
// row. Reordering the table moves the buttons.
constexpr ZoomButton kZoomButtons[6] = {
    {u"5min", u"@#5 minutes@@1-206-090219", 300},   {u"15min", u"@#15 minutes@@1-206-090219", 900},
    {u"30min", u"@#half hour@@1-206-090219", 1800}, {u"1hr", u"@#1 hour@@1-206-090219", 3600},
    {u"2hr", u"@#2 hours@@1-time slider-100602", 7200}, {u"3hr", u"@#3 hours@@1-time slider-100602", 10800},
};

log4cpp::Category& TimeBarLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

// A failure is logged and nothing more; the caller carries on.
void LogStatus(Gdiplus::Status status, const char* context)
{
    if (status != Gdiplus::Ok)
        WQ_LOG(TimeBarLog(), 300, 0x02010121, "%s : %s", context, Gdiplus::StatusName(status));
}

// Seconds that are not finite, not above zero, or at or beyond the 32-bit limit of 2147483647 give
// a default `TimeValue` instead of a converted one. Thus -5 and NaN both take that way, and
// 1700000000.5 is converted.
wq::TimeValue ToTimeValue(double t)
{
    wq::TimeValue value;
    if (std::isfinite(t) && t > 0 && t < 2147483647.0)
        value.SetSeconds(t);
    return value;
}

std::u16string Trans(const char16_t* key)
{
    return wq::CMultiLanguage2::Trans(key);
}

} // namespace

// Recording, profiler and display option changes share one handler, since each of them asks for no
// more than a repaint. What is not listed goes on to the base panel's map.
BEGIN_MESSAGE_MAP(CTimeBarCtrlGdiplus, CBaseCtrlPanel)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_REGISTERED_MESSAGE(kTimestamp, &CTimeBarCtrlGdiplus::OnTimestamp)
    ON_REGISTERED_MESSAGE(kState, &CTimeBarCtrlGdiplus::OnState)
    ON_REGISTERED_MESSAGE(kLooping, &CTimeBarCtrlGdiplus::OnLooping)
    ON_REGISTERED_MESSAGE(kTimeBarReset, &CTimeBarCtrlGdiplus::OnReset)
    ON_REGISTERED_MESSAGE(kSpecifySeek, &CTimeBarCtrlGdiplus::OnSpecifySeek)
    ON_REGISTERED_MESSAGE(kVideoLoss, &CTimeBarCtrlGdiplus::OnVideoLoss)
    ON_REGISTERED_MESSAGE(kRecording, &CTimeBarCtrlGdiplus::OnRedraw)
    ON_REGISTERED_MESSAGE(kProfilerData, &CTimeBarCtrlGdiplus::OnRedraw)
    ON_REGISTERED_MESSAGE(kDisplayOptionChange, &CTimeBarCtrlGdiplus::OnRedraw)
    ON_REGISTERED_MESSAGE(kLivePump, &CTimeBarCtrlGdiplus::OnLivePumpMessage)
    ON_REGISTERED_MESSAGE(kHideDisplayOption, &CTimeBarCtrlGdiplus::OnHideDisplayOption)
END_MESSAGE_MAP()

CTimeBarCtrlGdiplus::CTimeBarCtrlGdiplus(int kind)
{
    // GDI+ has to run before any of its objects is made, and it is shut down as the last act of
    // the destructor.
    Gdiplus::GdiplusStartupInput input;
    LogStatus(Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr), "CTimeBarCtrlGdiplus constructor");
    // The model gets its host while there is no window yet; the handle checks in the host methods
    // cover that time.
    m_model = std::make_unique<TimeBarModel>(kind, static_cast<ITimeBarHost&>(*this));
}

CTimeBarCtrlGdiplus::~CTimeBarCtrlGdiplus()
{
    // Detached first, so the profiler has no way back into an object that is going away. The
    // window goes next, while the model and the legend that `OnDestroy` and late messages use
    // still exist.
    detach();
    if (GetSafeHwnd())
        DestroyWindow();
    m_legend.reset();
    for (auto& button : m_zoomButtons)
        button.reset();
    m_model.reset();
    if (m_gdiplusToken)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

void CTimeBarCtrlGdiplus::SetClock(const wq::Clock* clock)
{
    // Not owned: the clock must outlive the bar or be replaced. Null goes back to the system time.
    m_clock = clock;
}

// --- viewer, profiler and sync ------------------------------------------------------------------

void CTimeBarCtrlGdiplus::SetViewer(wq::IPlaybackControl* control)
{
    CBaseCtrlPanel::SetViewer(control);
    // The indicator showed the former viewer's time, which says nothing about the new one.
    m_model->indicatorValid = false;
    // A full bar on its own is centred anew for the new viewer; a synced one is left at its
    // present range.
    if (m_model->IsFull() && !m_model->IsSynced())
        m_model->centreOnCursor();
    m_model->InvalidateShown();
}

void CTimeBarCtrlGdiplus::SetPlaybackSource(IPlaybackState* source)
{
    CBaseCtrlPanel::SetPlaybackSource(source);
    // The new source's state was reached before this bar listened, so it is read now instead of
    // waiting for a message. With a null source `OnState` leaves the model as it is, while
    // `OnLooping` switches the loop off.
    if (GetSafeHwnd()) {
        OnState(0, 0);
        OnLooping(0, 0);
    }
}

void CTimeBarCtrlGdiplus::SetProfilerSource(wq::IProfilerSource* source)
{
    // Kept besides being attached, because `OnPaint` and `RangeOfInterest` call it directly. Null
    // detaches and makes both skip it.
    m_profiler = source;
    if (source)
        attach(source);
    else
        detach();
}

void CTimeBarCtrlGdiplus::SetSync(bool on)
{
    m_model->SetSync(on);
}

// --- host ---------------------------------------------------------------------------------------

double CTimeBarCtrlGdiplus::Now()
{
    return (m_clock ? m_clock->Now() : wq::TimeValue::Now()).ToSeconds();
}

void CTimeBarCtrlGdiplus::StartTimer(uint32_t id, uint32_t ms)
{
    // Without a window the request is dropped, not kept for later.
    if (GetSafeHwnd())
        SetTimer(id, ms);
}

void CTimeBarCtrlGdiplus::StopTimer(uint32_t id)
{
    if (GetSafeHwnd())
        KillTimer(id);
}

void CTimeBarCtrlGdiplus::Invalidate()
{
    if (GetSafeHwnd())
        CWnd::Invalidate(FALSE);
}

bool CTimeBarCtrlGdiplus::IsShown()
{
    return GetSafeHwnd() && IsWindowVisible();
}

bool CTimeBarCtrlGdiplus::Exists()
{
    return GetSafeHwnd() != nullptr;
}

void CTimeBarCtrlGdiplus::RangeOfInterest(double begin, double end, bool force)
{
    // The bar passes itself so that the profiler can tell whose range this is.
    if (m_profiler)
        m_profiler->updateRangeOfInterest(this, begin, end, force);
}

void CTimeBarCtrlGdiplus::StartLivePump()
{
    // Setting a timer again under the same id restarts its wait. Without the flag, video loss
    // messages less than 500 ms apart could put off the tick again and again.
    if (m_pumpRunning || !GetSafeHwnd())
        return;
    m_pumpRunning = true;
    SetTimer(kTimerLivePump, 500);
}

void CTimeBarCtrlGdiplus::StopLivePump()
{
    if (!m_pumpRunning)
        return;
    // Cleared even when the window is gone, so a later start is not refused.
    m_pumpRunning = false;
    if (GetSafeHwnd())
        KillTimer(kTimerLivePump);
}

int CTimeBarCtrlGdiplus::PlayDirection()
{
    // 1 for forward, 0 for backward, and -1 when there is no source to ask.
    return CBaseCtrlPanel::m_source ? (CBaseCtrlPanel::m_source->IsForward() ? 1 : 0) : -1;
}

bool CTimeBarCtrlGdiplus::HasControl()
{
    return m_control != nullptr;
}

void CTimeBarCtrlGdiplus::SeekTo(double t)
{
    if (m_control)
        m_control->SeekTo(ToTimeValue(t), -1);
}

void CTimeBarCtrlGdiplus::SetLooping(bool on, double begin, double end)
{
    if (m_control)
        m_control->SetLooping(on, ToTimeValue(begin), ToTimeValue(end), 1);
}

void CTimeBarCtrlGdiplus::Capture(bool on)
{
    // Captured, the mouse keeps reporting here when a drag leaves the bar. The release is the
    // system call, which needs no window.
    if (on)
        SetCapture();
    else
        ::ReleaseCapture();
}

// --- window -------------------------------------------------------------------------------------

int CTimeBarCtrlGdiplus::OnCreate(LPCREATESTRUCT cs)
{
    if (CBaseCtrlPanel::OnCreate(cs) == -1)
        return -1;
    // Set back to null in `OnDestroy`, just as the registration on the next line is undone there.
    setWindow(GetSafeHwnd());
    TimeBarDisplayOption::Instance().AddWindow(GetSafeHwnd());
    // Other kinds of bar get neither zoom buttons nor legend, which is why the rest of the code
    // tests these pointers before using them.
    if (m_model->IsFull()) {
        const CString folder = GetModuleFolder() + u"/timebar/";
        for (int i = 0; i < 6; ++i) {
            auto button = std::make_unique<CButtonST>();
            button->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 25, 17), this, kZoomFirst + i);
            const CString base = folder + kZoomButtons[i].name;
            button->SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-d.bmp");
            const std::u16string tip = u"|\u2190 " + Trans(kZoomButtons[i].spanKey) + u" \u2192|";
            button->SetTooltipText(tip.c_str());
            m_zoomButtons[i] = std::move(button);
        }
        PlaceZoomButtons();
        m_legend = std::make_unique<CTimeBarIndicator>();
        m_legend->CreateLegend(this);
    }
    // Either kind starts with a span of 300 seconds, the same as the first zoom button. It comes
    // last, when the window and its buttons exist.
    m_model->Zoom(300);
    return 0;
}

void CTimeBarCtrlGdiplus::OnDestroy()
{
    // The handle is still valid here, and both the deregistration and the pump's `KillTimer` need
    // it, so they come before the base class finishes.
    TimeBarDisplayOption::Instance().RemoveWindow(GetSafeHwnd());
    StopLivePump();
    setWindow(nullptr);
    if (m_legend && m_legend->GetSafeHwnd())
        m_legend->DestroyWindow();
    CBaseCtrlPanel::OnDestroy();
}

void CTimeBarCtrlGdiplus::PlaceZoomButtons()
{
    for (int i = 0; i < 6; ++i)
        if (m_zoomButtons[i] && m_zoomButtons[i]->GetSafeHwnd())
            m_zoomButtons[i]->MoveWindow((i / 3) * 26, (i % 3) * 18, 25, 17);
}

void CTimeBarCtrlGdiplus::OnSize(UINT type, int cx, int cy)
{
    CBaseCtrlPanel::OnSize(type, cx, cy);
    // The model works in client pixels and must learn the new size before anything is drawn or
    // hit-tested.
    m_model->Layout(cx, cy);
    PlaceZoomButtons();
}

void CTimeBarCtrlGdiplus::OnPaint()
{
    // Made before the early return on purpose: it marks the area as painted. Without it Windows
    // would keep sending the paint message for an empty client.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    const std::u16string face = wq::CGuiProfiler::GetInstance()->GetFontName().GetString();
    const bool enabled = IsWindowEnabled();
    // The whole bar is drawn off screen and copied once, so it never flickers.
    Gdiplus::Bitmap picture(client.Width(), client.Height());
    {
        // The inner block ends this drawing object before the picture is copied to the window.
        Gdiplus::Graphics graphics(&picture);
        graphics.Clear(Gdiplus::Color(0xff00062a));
        GdiplusTimeBarCanvas canvas(graphics, face);
        TimeBarPainter painter(*m_model, TimeBarDisplayOption::Instance(), canvas, enabled);
        // The range is widened for this painting alone. The model's own values are put back below,
        // so its record of what is dirty is not changed by a paint.
        const double savedStart = m_model->dirtyStart, savedEnd = m_model->dirtyEnd;
        // The whole shown span, so that a partial invalidation never leaves stale segments.
        m_model->dirtyStart = m_model->IsFull() ? m_model->sliderStart : m_model->pivot().tMainStart;
        m_model->dirtyEnd = m_model->IsFull() ? m_model->sliderEnd : m_model->pivot().tMainEnd;
        if (painter.BeginDirty()) {
            // Valid just while `fill` runs. The painter is a local object, so the pointer must be
            // null again before this block ends.
            m_painter = &painter;
            if (m_profiler)
                m_profiler->fill(this);
            m_painter = nullptr;
            painter.EndDirty();
        }
        m_model->dirtyStart = savedStart;
        m_model->dirtyEnd = savedEnd;
        // Drawn after the profiler's data so that they lie on top, the cursor above the rest, and
        // also when `BeginDirty` found nothing to fill.
        painter.Overlays();
        painter.Cursor();
    }
    Gdiplus::Graphics window(dc.m_hDC);
    LogStatus(window.DrawImage(&picture, 0, 0), "[wq::CTimeBarCtrlGdiplus::OnPaint] DrawImage failed");
}

void CTimeBarCtrlGdiplus::setMotionActivity(const wq::ProfilerActivity& activity)
{
    // Data is taken during a paint and not stored: what arrives at another time is dropped here,
    // as in the four methods that follow, and has to be supplied again by the next `fill`.
    if (m_painter)
        m_painter->MotionLevels(activity);
}

void CTimeBarCtrlGdiplus::setStates(const wq::ProfilerStates& states)
{
    if (m_painter)
        m_painter->QuantizedRecords(states);
}

void CTimeBarCtrlGdiplus::setAlarmMarks(const wq::ProfilerAlarmMarks& marks)
{
    if (m_painter)
        m_painter->AlarmIndex(marks);
}

void CTimeBarCtrlGdiplus::setRecordingStarts(const wq::ProfilerRecordingStarts& starts)
{
    if (m_painter)
        m_painter->RecordedRanges(starts);
}

void CTimeBarCtrlGdiplus::setRanges(const wq::ProfilerRanges& ranges, int32_t typeBit)
{
    if (m_painter)
        m_painter->Records(ranges, typeBit);
}

void CTimeBarCtrlGdiplus::OnTimer(UINT_PTR id)
{
    if (id == kTimerLivePump) {
        // The same step that the pump message takes, here repeated by the 500 ms timer.
        m_model->OnLivePump();
        return;
    }
    if (id == TimeBarModel::kTimerDeferredNotice) {
        // Windows timers repeat, so this one is stopped at its first tick to act once. The notice
        // is posted to this window and ends in `OnRedraw`.
        KillTimer(id);
        ::PostMessageW(GetSafeHwnd(), kDisplayOptionChange, 0, 0);
        return;
    }
    m_model->OnTimer(uint32_t(id));
}

void CTimeBarCtrlGdiplus::OnEnable(BOOL enable)
{
    CBaseCtrlPanel::OnEnable(enable);
    // Disabling a window does not change the enabled state of its child windows, so the buttons
    // are told one by one. The repaint is needed because the painter is given the enabled state.
    for (auto& button : m_zoomButtons)
        if (button && button->GetSafeHwnd())
            button->EnableWindow(enable);
    m_model->InvalidateShown();
}

void CTimeBarCtrlGdiplus::OnShowWindow(BOOL show, UINT status)
{
    CBaseCtrlPanel::OnShowWindow(show, status);
    // The state is read afresh when the bar appears. The legend is hidden along with the bar but
    // is not brought back with it; the menu does that.
    if (show)
        OnState(0, 0);
    else if (m_legend && m_legend->GetSafeHwnd())
        m_legend->ShowWindow(SW_HIDE);
}

// --- mouse and commands -------------------------------------------------------------------------

void CTimeBarCtrlGdiplus::OnLButtonDown(UINT, CPoint point)
{
    m_model->Press(POINT{point.x, point.y});
}

void CTimeBarCtrlGdiplus::OnLButtonUp(UINT, CPoint point)
{
    // A release with no drag under way, such as one whose press fell on another window, is left
    // out. `OnMouseMove` uses the same test.
    if (m_model->dragMode != 0)
        m_model->Release(POINT{point.x, point.y});
}

void CTimeBarCtrlGdiplus::OnLButtonDblClk(UINT, CPoint point)
{
    m_model->DoubleClick(POINT{point.x, point.y});
}

void CTimeBarCtrlGdiplus::OnMouseMove(UINT, CPoint point)
{
    if (m_model->dragMode != 0)
        m_model->Move(POINT{point.x, point.y});
}

BOOL CTimeBarCtrlGdiplus::OnMouseWheel(UINT, short delta, CPoint point)
{
    // The wheel message gives screen coordinates, unlike the button and move messages, and the
    // model expects client ones.
    CPoint client = point;
    ScreenToClient(&client);
    m_model->Wheel(delta, POINT{client.x, client.y});
    return TRUE;
}

void CTimeBarCtrlGdiplus::BuildContextMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    const auto add = [&](UINT id, const char16_t* key, bool checked) {
        menu.AppendMenu(MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, CString(Trans(key).c_str()));
    };
    add(kToCursor, u"@#To Cursor@@1-206-090219", false);
    // The tick shows whether the legend is visible now, so the menu must be built anew each time
    // it opens.
    if (m_legend && m_legend->GetSafeHwnd())
        add(kDisplayOption, u"@#Display Option@@1-206-090219", m_legend->IsWindowVisible());
    menu.AppendMenu(MF_SEPARATOR);
    add(kShowRuler, u"@#Show Ruler@@1-206-090219", m_model->showRuler);
    menu.AppendMenu(MF_SEPARATOR);
    add(kShowNailBar, u"@#Show Nail Bar@@1-206-090219", m_model->showNailBar);
    // Export and loop act on the range between the nails, so they are offered while the nail bar
    // is shown and a viewer is there to carry them out. Export also needs the viewer's consent.
    if (m_model->showNailBar && m_control) {
        if (m_control->IsCapable(wq::IPlaybackControl::kCanExport))
            add(kExport, u"@#export to spooler@@1-206-090219", false);
        add(kLoop, u"@#loop@@1-206-090509", m_model->looping);
    }
}

void CTimeBarCtrlGdiplus::OnContextMenu(CWnd*, CPoint point)
{
    if (!m_model->IsFull())
        return;
    CMenu menu;
    BuildContextMenu(menu);
    // The choice comes back to this window as a command and is handled in `OnCommand`. The point
    // is already in screen coordinates, as the menu wants it.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CTimeBarCtrlGdiplus::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case kToCursor: m_model->centreOnCursor(); return TRUE;
    case kDisplayOption: ToggleLegend(); return TRUE;
    case kShowNailBar: m_model->SetNailBarShown(!m_model->showNailBar); return TRUE;
    case kShowRuler:
        m_model->showRuler = !m_model->showRuler;
        m_model->InvalidateShown();
        return TRUE;
    case kExport: RunExportCommand(); return TRUE;
    case kLoop: RunLoopCommand(); return TRUE;
    default: break;
    }
    if (id >= kZoomFirst && id <= kZoomLast) {
        // The command's distance from the first zoom id is the table index: `kZoomFirst + 3` gives
        // 3600 seconds.
        m_model->Zoom(kZoomButtons[id - kZoomFirst].seconds);
        return TRUE;
    }
    return CBaseCtrlPanel::OnCommand(wParam, lParam);
}

void CTimeBarCtrlGdiplus::RunLoopCommand()
{
    // The model decides; false means it did not accept the nail range, and the user is told why.
    if (!m_model->ToggleLoop())
        wq::_MessageBox::Show(this, Trans(u"@#The range is too small to start looping@@2-206-090814").c_str());
}

void CTimeBarCtrlGdiplus::RunExportCommand()
{
    // Fractions of a second are cut off at both ends, since the export takes whole seconds.
    if (m_control)
        m_control->ExportClip(int32_t(m_model->NailStart()), int32_t(m_model->NailEnd()));
}

void CTimeBarCtrlGdiplus::ToggleLegend()
{
    if (!m_legend || !m_legend->GetSafeHwnd())
        return;
    CRect bar;
    GetWindowRect(&bar);
    CRect legend;
    m_legend->GetWindowRect(&legend);
    const int height = bar.Height();
    // The legend goes above the bar if the screen has room there. A bar 92 high at top 400 puts it
    // at 400 - 92 - 50 = 258, shifted 50 to the right; with a top of 142 or less it is laid over
    // the bar's own corner.
    if (bar.top > height + 50)
        m_legend->MoveWindow(bar.left + 50, bar.top - height - 50, legend.Width(), legend.Height());
    else
        m_legend->MoveWindow(bar.left, bar.top, legend.Width(), legend.Height());
    // Shown without taking the focus from the window the user is working in.
    m_legend->ShowWindow(m_legend->IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
}

// --- what the viewer reports --------------------------------------------------------------------

LRESULT CTimeBarCtrlGdiplus::OnTimestamp(WPARAM, LPARAM)
{
    // With no source the model gets time 0 and false, so it can tell a missing viewer from a
    // viewer at time 0.
    return m_model->OnTimestamp(CBaseCtrlPanel::m_source ? CBaseCtrlPanel::m_source->GetCurrentTime() : 0, CBaseCtrlPanel::m_source != nullptr);
}

LRESULT CTimeBarCtrlGdiplus::OnState(WPARAM, LPARAM)
{
    if (CBaseCtrlPanel::m_source)
        m_model->OnState(CBaseCtrlPanel::m_source->GetStateFlags(), CBaseCtrlPanel::m_source->IsVideoLost());
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnLooping(WPARAM, LPARAM)
{
    // Zero bounds and no loop are what the model gets when there is no source, so a loop left by
    // the former viewer disappears.
    double begin = 0, end = 0;
    const bool looping = CBaseCtrlPanel::m_source && CBaseCtrlPanel::m_source->GetLoopRange(begin, end);
    m_model->OnLoop(looping, begin, end);
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnReset(WPARAM, LPARAM)
{
    m_model->OnReset();
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnSpecifySeek(WPARAM, LPARAM)
{
    m_model->OnSpecifySeek();
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnVideoLoss(WPARAM, LPARAM)
{
    // Starts the repeating pump and repaints nothing itself; a pump already running keeps its
    // rhythm.
    StartLivePump();
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnRedraw(WPARAM, LPARAM)
{
    // Marks the bar for painting and carries no data: the next `OnPaint` fetches the profiler's
    // data again.
    m_model->InvalidateShown();
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnLivePumpMessage(WPARAM, LPARAM)
{
    m_model->OnLivePump();
    return 0;
}

LRESULT CTimeBarCtrlGdiplus::OnHideDisplayOption(WPARAM, LPARAM)
{
    // Hides without toggling, so the message may come more than once, or to a bar without a
    // legend, with no effect.
    if (m_legend && m_legend->GetSafeHwnd())
        m_legend->ShowWindow(SW_HIDE);
    return 0;
}

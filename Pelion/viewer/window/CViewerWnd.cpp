/*
 * Shows one camera's live stream or a recorded file in a child window and links the video operator
 * to the cell around it. Commands come in through small adaptor objects handed out as interfaces,
 * and go on to the operator. Reports come back on pipeline threads: a slot stores the value,
 * mostly in m_info, and posts a registered message, whose handler then tells the listeners on the
 * window's thread. The operator is connected and started in OnCreate and let go in OnDestroy, and
 * may be null, so its uses are guarded. Opening something while the operator is not closed goes
 * through Reset first.
 */
#include "Pelion/viewer/window/CViewerWnd.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CLoginDlg.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/control/SpoolerHandlers.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ProbeItems.h"
#include "platform/win/WinMessages.h"
#include "sdrv/export/ISnapshotHandler.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/RenderLock.h"
#include "sdrv/viewer/AutoToLiveTimer.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "sdrv/viewer/PlaybackStatus.h"
#include "sdrv/viewer/ViewerProfilerHandler.h"
#include "sdrv/viewer/ViewerRoiList.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

namespace {

// Registered messages get their numbers at run time, so they are kept in variables and dispatched
// through ON_REGISTERED_MESSAGE entries, not as compile-time constants. Two places that register
// the same string get the same number.
const UINT kUpdateTimestamp = viewer_msg::UpdateTimestamp();
const UINT kUpdateState = viewer_msg::UpdateState();
const UINT kUpdateChannelName = viewer_msg::UpdateChannelName();
const UINT kUpdateProfilerData = viewer_msg::UpdateProfilerData();
const UINT kUpdateLooping = viewer_msg::UpdateLooping();
const UINT kAlarmNumber = viewer_msg::UpdateAlarmNumber();
const UINT kSpecifySeek = viewer_msg::SpecifySeek();
const UINT kSubWindows = ::RegisterWindowMessageW(u"WQ_VIEWERWND_SUBWINDOWS");
const UINT kLoginDlgOk = ::RegisterWindowMessageW(u"WQ_ACP_LOGINDLG_OK");
const UINT kProbeItems = wq::mfc::ProbeItemsMessage();

// A function-local static is built on first use, so the factory can be set from another source
// file's static initialiser whatever the start-up order.
std::mutex& FactoryLock()
{
    static std::mutex lock;
    return lock;
}

CViewerWnd::OperatorFactory& Factory()
{
    static CViewerWnd::OperatorFactory factory;
    return factory;
}

// The factory runs with FactoryLock held, and the mutex is not recursive: a factory must not call
// SetOperatorFactory or build another viewer through the one-argument constructor. With no factory
// set the viewer gets a null operator.
std::shared_ptr<wq::IViewerOperator> MakeOperator()
{
    std::scoped_lock guard(FactoryLock());
    return Factory() ? Factory()() : nullptr;
}

} // namespace

// --- the three interfaces ----------------------------------------------------------------------

class CViewerWnd::PlaybackControl final : public wq::IPlaybackControl {
public:
    explicit PlaybackControl(CViewerWnd& wnd) : m_wnd(wnd) {}

    void OpenFile(const std::wstring& path, const std::wstring& index) override
    {
        // Each wchar_t becomes one char16_t; the text is copied unit by unit and not re-encoded.
        m_wnd.OpenFile(std::u16string(path.begin(), path.end()), std::u16string(index.begin(), index.end()));
    }
    void OpenStream(const std::wstring& address, int32_t port, wq::ChannelId channel, bool openNow) override
    {
        m_wnd.OpenStream(std::u16string(address.begin(), address.end()), port, channel, openNow);
    }
    void Reset() override { m_wnd.Reset(); }
    // The playback commands here share one frame: LogPlayback, the command itself, then
    // RestartAutoToLive, so that a user's action starts the auto-to-live timer again. SetLooping,
    // SetFullDecode and OnSnapshot restart the timer without a log call; opening, Reset and
    // SwitchToLive do neither.
    void Seek(bool forward, double speed, wq::TimeValue time, double length) override
    {
        m_wnd.LogPlayback();
        m_wnd.Seek(forward, speed, time.ToSeconds(), length);
        m_wnd.RestartAutoToLive();
    }
    void SeekTo(wq::TimeValue time, double length) override
    {
        m_wnd.LogPlayback();
        m_wnd.SeekTo(time.ToSeconds(), length);
        m_wnd.RestartAutoToLive();
    }
    void SwitchToLive() override { m_wnd.SwitchToLive(); }
    void SetSpeed(bool forward, double speed) override
    {
        m_wnd.LogPlayback();
        m_wnd.SetSpeed(forward, speed);
        m_wnd.RestartAutoToLive();
    }
    void SetLooping(bool on, wq::TimeValue begin, wq::TimeValue end, int32_t value) override
    {
        m_wnd.SetLooping(on, begin.ToSeconds(), end.ToSeconds(), value);
        m_wnd.RestartAutoToLive();
    }
    void Step(bool forward) override
    {
        m_wnd.LogPlayback();
        m_wnd.Step(forward);
        m_wnd.RestartAutoToLive();
    }
    void Pause() override
    {
        m_wnd.LogPlayback();
        m_wnd.Pause();
        m_wnd.RestartAutoToLive();
    }
    void EnableReadingData() override
    {
        m_wnd.LogPlayback();
        m_wnd.EnableReadingData();
        m_wnd.RestartAutoToLive();
    }
    void SetFullDecode(bool on) override
    {
        m_wnd.SetFullDecode(on);
        m_wnd.RestartAutoToLive();
    }
    // Without a window the answer is false and the viewer is not asked.
    bool IsCapable(int32_t capability) override { return m_wnd.GetSafeHwnd() && m_wnd.IsCapable(capability); }
    void ManualRecord(double seconds) override { m_wnd.ManualRecord(seconds); }
    void ExportClip(int32_t begin, int32_t end) override { m_wnd.ExportClip(begin, end); }
    void OnSnapshot() override
    {
        m_wnd.OnSnapshot();
        m_wnd.RestartAutoToLive();
    }

private:
    CViewerWnd& m_wnd;
};

class CViewerWnd::PlaybackState final : public IPlaybackState {
public:
    explicit PlaybackState(CViewerWnd& wnd) : m_wnd(wnd) {}

    // Most answers come from m_info, which the pipeline slots fill, so they give the last state
    // reported and do not wait for the operator.
    int32_t GetMouseMode() override { return m_wnd.m_info->GetMouseMode(); }
    bool IsForward() override { return m_wnd.m_info->IsForward(); }
    double GetSpeed() override { return m_wnd.m_info->GetSpeed(); }
    bool IsFullDecode() override { return m_wnd.m_fullDecode; }
    bool IsSynchronised() override { return m_wnd.m_synchronised; }
    // Both ends are zeroed first, so a caller without an operator gets 0 and 0 with the false
    // result and not its own old values.
    bool GetLoopRange(double& begin, double& end) override
    {
        begin = end = 0;
        return m_wnd.m_operator && m_wnd.m_operator->getLoop(begin, end);
    }
    std::u16string GetChannelName() override { return m_wnd.m_info->GetChannelName(); }
    uint32_t GetStateFlags() override { return m_wnd.m_info->GetStateFlags(); }
    bool GetOperatorFlag() override { return m_wnd.m_info->GetOperatorFlag(); }
    bool IsVideoLost() override { return m_wnd.m_operator && m_wnd.m_operator->isVideoLost(); }
    double GetCurrentTime() override { return m_wnd.m_info->GetSeekTime(); }
    // The pointer is the map's key, so adding a listener twice still gets it one call for each
    // message. The window does not own it: a listener has to be removed before it is destroyed.
    bool AddListener(IPlaybackListener* listener) override
    {
        if (!listener)
            return false;
        m_wnd.m_listeners[listener] = true;
        return true;
    }
    // The entry is switched off and not erased. NotifyListeners looks at this flag just before
    // each call, so a removal takes effect even in the middle of a round, and AddListener can
    // switch the same entry on again.
    void RemoveListener(IPlaybackListener* listener) override
    {
        if (listener)
            m_wnd.m_listeners[listener] = false;
    }
    // The listeners are called directly, before this returns, on the caller's thread. The result
    // is true even when nobody listens.
    bool Notify(uint32_t message) override
    {
        m_wnd.NotifyListeners(message);
        return true;
    }

private:
    CViewerWnd& m_wnd;
};

class CViewerWnd::PtzControl final : public IPanTiltZoomControl {
public:
    explicit PtzControl(CViewerWnd& wnd) : m_wnd(wnd) {}
    void SetMouseMode(int32_t mode) override { m_wnd.SetMouseMode(mode); }
    // Two capabilities are known here, and any other number gives false.
    bool IsCapable(int32_t capability) override
    {
        if (capability == kPtzAvailable)
            return m_wnd.IsPtzAvailable();
        if (capability == kHasPtz)
            return m_wnd.HasPtz();
        return false;
    }

private:
    CViewerWnd& m_wnd;
};

// What the snapshot handler needs of the window: the channel's name and the picture written.
class CViewerWnd::SnapshotViewer final : public wq::ISnapshotViewer {
public:
    explicit SnapshotViewer(CViewerWnd& wnd) : m_wnd(wnd) {}
    CString GetChannelName() const override { return CString(m_wnd.m_info->GetChannelName()); }
    // Exactly 1 asks for JPEG; any other value, 2 for example, is passed on as 0. Without an
    // operator the result is false and `done` is dropped without being called, so a caller must
    // not wait for it then.
    bool TakeSnapshot(const CString& path, int isJpeg, wq::SnapshotDone done) override
    {
        return m_wnd.m_operator && m_wnd.m_operator->snapshot(path.str(), isJpeg == 1 ? 1 : 0, std::move(done));
    }

private:
    CViewerWnd& m_wnd;
};

// Drops on the window are the cell's.
class CViewerWnd::DropTarget final : public COleDropTarget {
public:
    explicit DropTarget(CViewerWnd& wnd) : m_wnd(wnd) {}
    // The handler is looked up again on each drag call, so it may be set or taken away after the
    // window was registered as a drop target. While there is none, drops are refused.
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        return m_wnd.m_dragHandler ? m_wnd.m_dragHandler->OnDragEnter(data, keys, point) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        return m_wnd.m_dragHandler ? m_wnd.m_dragHandler->OnDragOver(data, keys, point) : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        return m_wnd.m_dragHandler ? m_wnd.m_dragHandler->OnDrop(data, effect, point) : FALSE;
    }

private:
    CViewerWnd& m_wnd;
};

void CViewerWnd::OnSetFocus(CWnd* oldWnd)
{
    CVideoWnd::OnSetFocus(oldWnd);
    // The cell around the picture shows that the keys are here (the picture itself is the
    // renderer's).
    if (CWnd* holder = GetParent())
        holder->Invalidate(FALSE);
}

void CViewerWnd::OnKillFocus(CWnd* newWnd)
{
    CVideoWnd::OnKillFocus(newWnd);
    if (CWnd* holder = GetParent())
        holder->Invalidate(FALSE);
}

bool CViewerWnd::OnSnapshot()
{
    if (!CanSnapshot())
        return false;
    // What is logged is the request, with the last time the stream reported; the result of the
    // snapshot is not known yet.
    if (m_operator)
        m_operator->logSnapshot(m_info->GetSeekTime());
    return m_snapshotHandler->takeSnapshot(m_snapshotViewer.get());
}

// --- life ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CViewerWnd, CVideoWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_REGISTERED_MESSAGE(kUpdateTimestamp, &CViewerWnd::OnUpdateTimestamp)
    ON_REGISTERED_MESSAGE(kUpdateState, &CViewerWnd::OnUpdateState)
    ON_REGISTERED_MESSAGE(kUpdateChannelName, &CViewerWnd::OnChannelName)
    ON_REGISTERED_MESSAGE(kUpdateProfilerData, &CViewerWnd::OnProfilerData)
    ON_REGISTERED_MESSAGE(kUpdateLooping, &CViewerWnd::OnUpdateLooping)
    ON_REGISTERED_MESSAGE(kSpecifySeek, &CViewerWnd::OnSpecifySeek)
    ON_REGISTERED_MESSAGE(kAlarmNumber, &CViewerWnd::OnAlarmNumber)
    ON_REGISTERED_MESSAGE(kSubWindows, &CViewerWnd::OnSubWindowList)
    ON_REGISTERED_MESSAGE(kLoginDlgOk, &CViewerWnd::OnLoginDlgOk)
    ON_REGISTERED_MESSAGE(kProbeItems, &CViewerWnd::OnProbeItems)
END_MESSAGE_MAP()

LRESULT CViewerWnd::OnProbeItems(WPARAM sink, LPARAM)
{
    // The end-to-end tests' window probe sees what the viewer shows: the stream's recorder and
    // channel (as the drag payloads name them) and the channel's name, as one item.
    if (sink == 0 || !(m_info->GetViewerType() & ViewerInfo::kTypeStream))
        return 0;
    // The item's rectangle is in screen coordinates, as GetWindowRect gives it, and its text is
    // address, channel and name with single spaces between them. The result 1 says that one item
    // was added, 0 that there was none.
    const ConnectionInfo connection = m_info->Connection();
    CRect place;
    GetWindowRect(&place);
    reinterpret_cast<wq::mfc::ProbeItemSink*>(sink)->Add(
        0, false, place, connection.address + u" " + connection.GetChannelText() + u" " + m_info->GetChannelName());
    return 1;
}

UINT CViewerWnd::SubWindowMessage()
{
    return kSubWindows;
}

// Reaches only viewers built afterwards without an operator of their own, because the factory is
// asked once, in the constructor. An empty factory makes those viewers start with a null operator.
void CViewerWnd::SetOperatorFactory(OperatorFactory factory)
{
    std::scoped_lock guard(FactoryLock());
    Factory() = std::move(factory);
}

CViewerWnd::CViewerWnd(ViewerInfo* info) : m_operator(MakeOperator()), m_info(info)
{
    Construct();
}

CViewerWnd::CViewerWnd(ViewerInfo* info, std::shared_ptr<wq::IViewerOperator> viewerOperator)
    : m_operator(std::move(viewerOperator)), m_info(info)
{
    Construct();
}

// The shared part of both constructors; m_operator and m_info must be set already. The adaptors
// keep a reference to this window, so they live and die with it. No signal is connected yet: that
// waits for OnCreate, when there is a window to post to.
void CViewerWnd::Construct()
{
    m_sink = std::make_shared<SignalSink>();
    m_sink->owner = this;
    m_playbackControl = std::make_unique<PlaybackControl>(*this);
    m_playbackState = std::make_unique<PlaybackState>(*this);
    m_ptzControl = std::make_unique<PtzControl>(*this);
    m_snapshotViewer = std::make_unique<SnapshotViewer>(*this);
    m_dropTarget = std::make_unique<DropTarget>(*this);
    m_rendererRois = std::make_unique<wq::ViewerRoiList>();
    ApplyDefaultFulfilled();
    // The profiler handler gets the operator as a bare pointer, which may be null and which it
    // does not keep alive; the destructor therefore drops it before the operator.
    m_profiler = std::make_shared<wq::ViewerProfilerHandler>(m_operator.get());
    m_info->Reset();
}

CViewerWnd::~CViewerWnd()
{
    {
        // The slots reach the window through this sink, and the pipeline may still be running
        // here. The owner is cleared under the sink's lock before anything else is taken down.
        std::scoped_lock guard(m_sink->lock);
        m_sink->owner = nullptr;
    }
    // The window goes while the members are still whole, since OnDestroy uses the drop target, the
    // login dialog and the operator.
    if (GetSafeHwnd())
        DestroyWindow();
    DeleteAllRois();
    // The operator was given a bare pointer to m_rendererRois. It is shared and may outlive this
    // viewer through another owner, so the pointer is taken back before the list is freed.
    if (m_operator)
        m_operator->setRoiList(nullptr);
    // The operator's signals must not reach a window that is going: the pipeline is stopped
    // (its last owner joins its threads) before the members the slots use are freed.
    m_profiler.reset();
    m_operator.reset();
}

BOOL CViewerWnd::CreateViewer(const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CViewerWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CVideoWnd::OnCreate(cs) == -1)
        return -1;
    // The renderer's texts and snapshot stamps in the profile's face, as this layer maps it.
    wq::RenderEngine::setFontFace(
        wq::mfc::MapFontFace(wq::CGuiProfiler::GetInstance()->GetFontName()).GetString());
    {
        // PostToSelf reads this handle on pipeline threads, hence the lock. It is set before the
        // signals are connected, otherwise the first reports would find no window and their
        // messages would be dropped.
        std::scoped_lock guard(m_hwndLock);
        m_hwndForSignals = GetSafeHwnd();
    }
    m_windowThread = std::this_thread::get_id();
    m_dropTarget->Register(this);
    // Comes last because it starts the operator, whose slots may run at once and need the handle
    // stored above.
    ConnectOperatorSignals();
    return 0;
}

void CViewerWnd::OnDestroy()
{
    {
        // From here on PostToSelf drops its messages. This is done first because the pipeline
        // still runs until the disconnect below, and Windows may give a destroyed window's handle
        // to another window.
        std::scoped_lock guard(m_hwndLock);
        m_hwndForSignals = nullptr;
    }
    m_dropTarget->Revoke();
    // OK and Cancel only hide the dialog, so its window can still exist and has to be destroyed
    // here.
    if (m_loginDlg && m_loginDlg->GetSafeHwnd())
        m_loginDlg->DestroyWindow();
    DeleteAllRois();
    if (m_operator) {
        // The operator lets go of the window while the handle is still valid, and the connection
        // is closed after that.
        m_operator->setWindow(nullptr);
        m_operator->disconnect();
    }
    CVideoWnd::OnDestroy();
}

// Called from pipeline threads. The lock is held over the test and the post, so OnDestroy cannot
// clear the handle between the two. Posting does not wait for the window's thread, which a sent
// message would do. A message dropped for want of a window loses only the notice; values already
// stored in m_info stay there.
void CViewerWnd::PostToSelf(uint32_t message, WPARAM wParam)
{
    std::scoped_lock guard(m_hwndLock);
    if (m_hwndForSignals)
        ::PostMessageW(m_hwndForSignals, message, wParam, 0);
}

// The order matters: all slots are connected first, then the operator gets the region list and the
// window, and it is started last, so no report is made before its slot is there. Without an
// operator the window simply stays without video.
void CViewerWnd::ConnectOperatorSignals()
{
    if (!m_operator)
        return;
    wq::IViewerOperator& op = *m_operator;
    // Every slot runs on a pipeline thread: it reaches the window only through the sink, stores
    // under a lock and posts.
    const auto reach = [this](auto action) { return Reach<CViewerWnd>(action); };
    op.signal_timestamp.connect(reach([](CViewerWnd& wnd, double time) { wnd.OnTimestamp(time); }));
    op.signal_playbackState.connect(
        reach([](CViewerWnd& wnd, const wq::PlaybackStatus& status) { wnd.OnPlaybackState(status); }));
    op.signal_channelName.connect(reach([](CViewerWnd& wnd, const std::string& name) {
        if (name.empty())
            return;
        // Stored before the post, so the handler's listeners read the new name. An empty name is
        // ignored above and the last known one stays.
        wnd.m_info->SetChannelName(wq::Utf8ToUtf16(name));
        wnd.PostToSelf(kUpdateChannelName);
    }));
    op.signal_ptzPresets.connect(reach([](CViewerWnd& wnd, bool ok, const std::map<unsigned int, std::string>& presets) {
        if (!ok)
            return;
        // The new list replaces the old one as a whole, under the lock GetPresets takes, so no
        // reader sees it half filled. A failed query returns above and leaves the earlier presets.
        std::scoped_lock guard(wnd.m_presetLock);
        wnd.m_presets.clear();
        for (const auto& [number, name] : presets)
            wnd.m_presets[int32_t(number)] = wq::Utf8ToUtf16(name);
    }));
    op.signal_channelState.connect(reach([](CViewerWnd& wnd, const wq::ViewerChannelState& state) {
        wnd.m_channelCodecs = uint32_t(state.liveCodecs);
    }));
    op.signal_subWindowMoved.connect(reach([](CViewerWnd& wnd, const wq::EventSerializer::swindow_moved_t& moved) {
        // Every entry is copied, the disabled ones too, with its flag, so OnSubWindows gets the
        // full list and decides from that.
        std::vector<SubWindow> windows;
        for (const auto& entry : moved.swindows)
            windows.push_back(SubWindow{entry.channel.sub, entry.xpos, entry.ypos, entry.width, entry.height, entry.enabled});
        wnd.OnSubWindows(windows);
    }));
    // The signal's own values are ignored. OnUpdateLooping asks the operator for the range on the
    // window's thread, so after several quick changes it reads the latest one.
    op.signal_loop.connect(reach([](CViewerWnd& wnd, bool, double, double) { wnd.PostToSelf(kUpdateLooping); }));
    // The channel's active alarms light the cell's alarm border (the count travels in the message).
    op.signal_alarmSummary.connect(reach([](CViewerWnd& wnd, const wq::EventSerializer::active_alarm_summary_t& summary) {
        // The count fits in the message itself, so nothing needs storing: a total of 3 arrives in
        // OnAlarmNumber as 3 and goes to SetHighlight.
        wnd.PostToSelf(kAlarmNumber, WPARAM(uint32_t(summary.total)));
    }));
    op.signal_operatorFlag.connect(reach([](CViewerWnd& wnd, int32_t flag) { wnd.m_info->SetOperatorFlag(flag != 0); }));
    op.signal_profilerData.connect(reach([](CViewerWnd& wnd, bool changed) {
        if (changed)
            wnd.PostToSelf(kUpdateProfilerData);
    }));
    op.setRoiList(m_rendererRois.get());
    op.setWindow(GetSafeHwnd());
    op.start();
}

void CViewerWnd::OnTimestamp(double time)
{
    // The time is stored first and the message carries none. If 10.00 and 10.04 are reported
    // before the window's thread gets to its queue, both messages find 10.04, so a slow window
    // skips times and does not lag behind.
    m_info->SetSeekTime(time);
    PostToSelf(kUpdateTimestamp);
}

void CViewerWnd::OnPlaybackState(const wq::PlaybackStatus& status)
{
    // A closed tile has no mode: its record's live flag is the reset value, and a late report of
    // a closed pipeline must not overwrite the mode of what the viewer opened since (the viewer's
    // own reset already made it an empty live viewer).
    if (status.state == wq::PlaybackStatus::kClosed)
        return;
    // The report is gathered in one record and handed over in a single call before the post, so
    // OnUpdateState finds the new state in m_info.
    ViewerPlayState state;
    state.stateCode = status.state;
    state.live = status.live;
    state.forward = status.forward;
    state.speed = status.speed;
    state.paused = status.paused;
    m_info->SetPlayState(state);
    PostToSelf(kUpdateState);
}

void CViewerWnd::NotifyListeners(uint32_t message)
{
    // A listener may add or remove listeners while it is told.
    const std::map<IPlaybackListener*, bool> listeners = m_listeners;
    // The loop walks the copy but checks the live map again. If A's callback removes B, B is still
    // on in the copy but off in the map, and is skipped. A listener added during the round is not
    // in the copy and hears from the next message on.
    for (const auto& [listener, on] : listeners)
        if (on && m_listeners[listener])
            listener->OnPlaybackMessage(message);
}

LRESULT CViewerWnd::OnUpdateTimestamp(WPARAM, LPARAM)
{
    // A time of 0 counts as no time yet: the listeners are not told.
    if (m_info->GetSeekTime() == 0)
        return -1;
    NotifyListeners(kUpdateTimestamp);
    return 0;
}

LRESULT CViewerWnd::OnChannelName(WPARAM, LPARAM)
{
    NotifyListeners(kUpdateChannelName);
    return 0;
}

LRESULT CViewerWnd::OnProfilerData(WPARAM, LPARAM)
{
    NotifyListeners(kUpdateProfilerData);
    return 0;
}

LRESULT CViewerWnd::OnUpdateLooping(WPARAM, LPARAM)
{
    if (m_operator) {
        double begin = 0, end = 0;
        // The range is stored only while the loop is on; otherwise zeros are stored, whatever
        // getLoop left in the two variables.
        const bool looping = m_operator->getLoop(begin, end);
        m_info->SetLoop(looping, looping ? begin : 0, looping ? end : 0);
    }
    NotifyListeners(kUpdateLooping);
    return 0;
}

LRESULT CViewerWnd::OnSpecifySeek(WPARAM, LPARAM)
{
    NotifyListeners(kSpecifySeek);
    return 0;
}

LRESULT CViewerWnd::OnAlarmNumber(WPARAM count, LPARAM)
{
    // The cast back to a signed number undoes the one made for the post. A count of 0 has the same
    // effect as the call in Reset: the highlight goes out.
    if (m_eventHandler)
        m_eventHandler->SetHighlight(int32_t(uint32_t(count)));
    return 0;
}

LRESULT CViewerWnd::OnLoginDlgOk(WPARAM, LPARAM)
{
    if (!m_loginDlg)
        return 0;
    const CLoginDlg& dialog = *m_loginDlg;
    // These must be set before OpenStream, which falls back on them when the current account has
    // no complete user and password. A complete account wins over what was typed in the dialog.
    m_ownUser = dialog.m_userName.str();
    m_ownPassword = dialog.m_password.str();
    const wq::ChannelId channel{uint32_t(dialog.m_mainChannel), uint8_t(dialog.m_subChannel)};
    // A synchronised viewer is opened with openNow false; OpenStreamAs then has it join the
    // synchronisation.
    OpenStream(dialog.m_serverAddress.str(), dialog.m_serverPort, channel, !m_synchronised);
    return 0;
}

void CViewerWnd::OnOpenStreaming()
{
    nimbra::ResourceBracket resources;
    // The bracket stays in scope until the dialog has been created and shown; if it is not ok, no
    // dialog is opened.
    if (!resources.ok())
        return;
    // One dialog for the window's life: OK and Cancel only hide it, and a later command shows it
    // again with the entries of the last connection.
    if (!m_loginDlg)
        m_loginDlg = std::make_unique<CLoginDlg>(this);
    // The object and its window are checked apart: if Create failed earlier, the object remains
    // without a window, and the next command tries again.
    if (!m_loginDlg->GetSafeHwnd()) {
        m_loginDlg->SetParentWnd(this);
        if (!m_loginDlg->Create(nimbra::res::IDD_LOGIN, this))
            return;
    }
    m_loginDlg->ShowWindow(SW_SHOW);
}

LRESULT CViewerWnd::OnUpdateState(WPARAM, LPARAM)
{
    // The first rule that fits decides. A viewer in mouse mode 1 whose picture is not live goes
    // back to mode 0. With m_defaultPtzMode set, a region viewer goes to mode 1 if the region
    // shown is adjustable, and another viewer does if it is live and the operator reports PTZ
    // authority. The tests for mode 1 avoid setting it anew with every state report.
    const bool live = m_info->IsLive();
    if (!live && m_info->GetMouseMode() == 1)
        SetMouseMode(0);
    else if (m_info->GetViewerType() == ViewerInfo::kTypeRoi && m_defaultPtzMode) {
        if (m_shownRoi && m_shownRoi->adjustable && m_info->GetMouseMode() != 1)
            SetMouseMode(1);
    }
    else if (live && m_operator && m_operator->hasPtzAuthority() && m_defaultPtzMode && m_info->GetMouseMode() != 1)
        SetMouseMode(1);
    // Told last, so listeners that ask for the mouse mode get the one chosen above.
    NotifyListeners(kUpdateState);
    return 0;
}

// --- drawing and size --------------------------------------------------------------------------

void CViewerWnd::OnPaint()
{
    const std::shared_ptr<wq::RenderEngine> engine = wq::RenderEngine::acquireShared();
    if (engine && !engine->isActive()) {
        // Constructing the paint DC also validates the window; without it Windows would go on
        // sending WM_PAINT.
        CPaintDC dc(this); // the background says it
        return;
    }
    // The window shows the last frame the renderer presented into it; a window without one asks
    // for a draw (a presented frame repaints the window by itself, so no draw is asked for then).
    CVideoWnd::OnPaint();
    if (m_operator && PresentedFrames() == 0)
        m_operator->redraw();
}

BOOL CViewerWnd::OnEraseBkgnd(CDC* dc)
{
    const std::shared_ptr<wq::RenderEngine> engine = wq::RenderEngine::acquireShared();
    if (engine && !engine->isActive()) {
        // Without the render engine the window can show no video: its grey says why.
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(100, 100, 100));
        const std::u16string text = wq::CMultiLanguage2::Trans(u"@#Direct3D 9 is not supported!@@1-208-090219");
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(reinterpret_cast<const WCHAR*>(text.c_str()), int(text.size()), &client, DT_CENTER | DT_TOP);
    }
    // TRUE in every case tells Windows that the background is done, so it is not erased between
    // video frames, which would flicker.
    return TRUE;
}

void CViewerWnd::OnSize(UINT type, int cx, int cy)
{
    // The render thread never draws into a window that is being resized.
    wq::RenderLock guard;
    CVideoWnd::OnSize(type, cx, cy);
    // Still under the render lock, so the renderer's next draw already has the new size. The
    // rectangle is in client coordinates with right and bottom exclusive: 640 by 480 gives 0, 0,
    // 640, 480.
    if (m_operator)
        m_operator->setWindowRect(RECT{0, 0, cx, cy});
}

// --- opening and closing -----------------------------------------------------------------------

void CViewerWnd::OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, bool openNow)
{
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    std::u16string user = rights.GetCurrentAccountUser();
    std::u16string password = rights.GetCurrentAccountPassword();
    // User and password are taken as a pair and never mixed: if the account has a user but an
    // empty password, both come from the viewer's own last entries.
    if (user.empty() || password.empty()) {
        user = m_ownUser;
        password = m_ownPassword;
    }
    OpenStreamAs(address, port, channel, user, password, openNow);
}

void CViewerWnd::OpenStreamAs(const std::u16string& address, int32_t port, wq::ChannelId channel,
                              const std::u16string& user, const std::u16string& password, bool openNow)
{
    // Has to come before the connection is stored, because Reset also resets m_info and would wipe
    // the new type and address.
    if (m_operator && m_operator->getState() != wq::PlaybackStatus::kClosed)
        Reset();
    // Kept for the next OpenStream that finds no complete account, so a viewer can be opened again
    // without asking the user.
    m_ownUser = user;
    m_ownPassword = password;
    m_info->SetViewerType(ViewerInfo::kTypeStream);
    m_info->SetConnection(address, port, channel);
    if (m_operator) {
        m_operator->openStream(2, 2, wq::Utf16ToUtf8(address), port, 50000, 59999, wq::Utf16ToUtf8(user),
                               wq::Utf16ToUtf8(password), channel, openNow);
        // SetSync may have been called while the viewer was empty, when it only kept the flag; the
        // joining is made up for here, once there is a stream.
        if (m_synchronised)
            m_operator->joinSync();
    }
    NotifyListeners(viewer_msg::SpecifySeek());
}

void CViewerWnd::OpenFile(const std::u16string& path, const std::u16string& indexPath)
{
    if (m_operator && m_operator->getState() != wq::PlaybackStatus::kClosed)
        Reset();
    if (!m_openFileItem)
        return;
    if (m_operator)
        m_operator->openFile(path, indexPath);
    m_info->SetViewerType(ViewerInfo::kTypeFile);
}

int CViewerWnd::Reset()
{
    if (m_operator) {
        // Synchronisation is left while the operator is still connected. m_synchronised itself is
        // kept, so the next stream opened in this viewer joins again.
        if (m_synchronised)
            m_operator->leaveSync();
        m_operator->disconnect();
    }
    m_profiler->reset();
    LeaveMouseMode();
    DeleteAllRois();
    {
        std::unique_lock guard(m_presetLock, std::try_to_lock);
        if (!guard.owns_lock())
            return -1;
        m_presets.clear();
    }
    ApplyDefaultFulfilled();
    m_info->Reset();
    // The alarms belonged to the channel just closed, whose signals will not report a count of 0
    // any more, so the highlight is put out here.
    if (m_eventHandler)
        m_eventHandler->SetHighlight(0);
    NotifyListeners(viewer_msg::Reset());
    return 0;
}

void CViewerWnd::ApplyDefaultFulfilled()
{
    m_info->SetFulfilled(m_defaultFulfilled);
    const int32_t mode = m_defaultFulfilled ? 1 : 0;
    // The operator is called only when the mode really changes.
    if (m_operator && m_operator->getDisplayMode() != mode)
        m_operator->setDisplayMode(mode);
}

void CViewerWnd::SetPlayRange(bool enabled, double begin, double end, bool forward, double speed, bool paused)
{
    if (!m_operator)
        return;
    // The operator takes a length and not an end: begin 100 and end 160 give 60. Any negative end
    // means an open range and is passed as -1. A speed of 0 is treated as paused.
    m_operator->setPlayRange(enabled, begin, end < 0 ? -1 : end - begin, forward, speed, paused || speed == 0);
}

// --- settings ----------------------------------------------------------------------------------

void CViewerWnd::EnableDecodeRender(bool decode, bool render)
{
    if (m_operator)
        m_operator->enableDecodeRender(decode, render);
}

void CViewerWnd::SetViewerId(int32_t id)
{
    if (m_operator)
        m_operator->setViewerId(id);
    // The profiler handler gets the number even when there is no operator.
    m_profiler->setId(id);
}

void CViewerWnd::SetIdHint(const std::u16string& text)
{
    if (m_operator)
        m_operator->setIdHint(wq::Utf16ToUtf8(text));
}

// Only the bits given are switched; the others stay as they are. The result is the operator's, or
// 0 without one.
int32_t CViewerWnd::ShowOverlayBits(uint32_t bits, bool on)
{
    if (!m_operator)
        return 0;
    return on ? m_operator->setDisplayFlags(bits) : m_operator->clearDisplayFlags(bits);
}

void CViewerWnd::SetSync(bool on)
{
    // Stored before the type is tested, so an empty viewer remembers the wish and OpenStreamAs
    // acts on it later. Region and map viewers keep the flag too but do not join.
    m_synchronised = on;
    const uint32_t type = m_info->GetViewerType();
    if (type == 0 || type == ViewerInfo::kTypeRoi || type == ViewerInfo::kTypeMap)
        return;
    if (m_operator) {
        if (on)
            m_operator->joinSync();
        else
            m_operator->leaveSync();
    }
    NotifyListeners(kUpdateState);
}

// This interface and the two below belong to the window; callers must not delete them or use them
// after the viewer is gone.
wq::IPlaybackControl* CViewerWnd::GetPlaybackControl()
{
    return m_playbackControl.get();
}

IPlaybackState* CViewerWnd::GetPlaybackState()
{
    return m_playbackState.get();
}

IPanTiltZoomControl* CViewerWnd::GetPtzControl()
{
    return m_ptzControl.get();
}

std::map<int32_t, std::u16string> CViewerWnd::GetPresets()
{
    // Returns a copy made under the lock, so the caller can walk it freely while a pipeline thread
    // replaces the list.
    std::scoped_lock guard(m_presetLock);
    return m_presets;
}

void CViewerWnd::EnableReadingData()
{
    if (m_operator && m_info->GetViewerType() == ViewerInfo::kTypeStream)
        m_operator->enableReadingData();
}

// The timer is optional: a viewer without one just stays in playback.
void CViewerWnd::RestartAutoToLive()
{
    if (m_autoToLive)
        m_autoToLive->start();
}

#pragma once

// The pattern window: a grid of viewer cells laid out by the layout of the pattern on show, the
// shared control strip along its bottom edge and one focused cell. It shows either its free
// pattern (layout mode: the user picks layouts and drops cameras) or an entry of its tour list
// (tour-list mode, stepping through the entries while touring). It maximises one cell, goes full
// screen, sets the decoding quality, plays its cells in step, and is steered by the network
// pattern through IRemotePatternTarget.

#include "Pelion/pattern/model/PatternInfo.h"
#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/network/IRemotePatternTarget.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/control/ISyncPlaybackCtrl.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDlgAlarmMsg;
class CDlgAlarmPopupOption;
class CMapOperation;
class CDlgDisplayOption;
class CDlgKeyboardOSD;
class CViewerWndPanel;
struct CellRect;
struct PatternPlacement;
class CVideoControlPanel;
class CWQNPBridge;
class IPatternCtrlView;
class ITourListView;
class IExportClipHandler;
class ITourListLoader;
struct PatternState;
namespace wq {
class VmsConfigHandler;
class ISnapshotHandler;
class AutoToLiveTimer;
class IPlaybackControl;
struct TimeValue;
class WQNPClient;
struct WQNPSettings;
} // namespace wq

/** The pop-up that holds a pattern window in full screen; it refuses WM_CLOSE while full screen. */
class CContainerWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    bool m_closeAllowed = true;
    void OnClose();
};

/**
 * Threads: everything on the user-interface thread. The return-to-live timer's task runs on the
 * timer manager's thread and only posts to this window; the bridge's client thread only queues.
 */
class CPatternWnd : public CWnd, public IPatternEventHandler, public ISyncPlaybackCtrl, public IRemotePatternTarget {
    DECLARE_MESSAGE_MAP()
public:
    // Timers.
    static constexpr UINT_PTR kTourTimer = 20040;
    static constexpr UINT_PTR kAlarmPopupTimer = 20041;
    static constexpr UINT_PTR kBlinkTimer = 20043;
    static constexpr UINT kBlinkPeriod = 500;
    /** One shot: the end of an on-screen display. */
    static constexpr UINT_PTR kOsdTimer = 20045;
    static constexpr UINT_PTR kMonitorTimer = 20044;
    static constexpr UINT_PTR kFullScreenFocusTimer = 20046;
    /** One shot: synchronised playback comes back this long after a view is shown again. */
    static constexpr UINT_PTR kSyncRestoreTimer = 20047;
    static constexpr UINT kSyncRestoreDelay = 100;
    static constexpr int kWideControlBar = 90;
    static constexpr int kNarrowControlBar = 127;
    static constexpr int kWideLimit = 1250;
    static constexpr uint32_t kDefaultSpeedBound = 16;
    static constexpr COLORREF kFillerColour = RGB(21, 21, 21);

    /** `restricted`: the presentation of alarm pop-ups (no cell strips, no context menus). */
    CPatternWnd(uint32_t maxViewerNumber, const std::u16string& layoutName, bool restricted);
    ~CPatternWnd() override;

    BOOL CreatePattern(const RECT& rect, CWnd* parent, UINT id);

    // The pattern on show.
    void SetPattern(const PatternInfo& pattern);
    /** False when the user kept synchronised playback. */
    bool ChangeLayout(const std::u16string& name);
    /** The pattern on show with each block's viewer as its cell reports it. */
    void GetPattern(PatternInfo& out);
    PatternInfo CopyPattern();
    const PatternInfo& Display() const { return m_display; }
    const PatternInfo& FreePattern() const { return m_free; }
    void updateLayout();
    bool changeFocus(int32_t viewerId);
    /** Shows what the payload names (a camera or a map, as the trees drag them out) in the
     *  chosen cell (the focused one: the first block's until a click or the arrows choose
     *  another), as its drop there does; the keys stay where they are. False while the pattern
     *  is not on show. */
    bool ShowInChosenCell(const std::u16string& payload);
    void CloseAll();
    void ReapplyDisplay();
    /** A camera channel was deleted: its cells close, the patterns forget it. */
    void RemoveCamera(const std::u16string& address, const std::u16string& channelText);
    void SetPatternCtrlWnd(IPatternCtrlView* control);
    void SetTourListControl(ITourListView* control);
    const std::vector<std::u16string>& OfferedLayoutNames() const { return *m_offered; }
    std::shared_ptr<std::vector<std::u16string>> SharedLayoutNames() const { return m_offered; }
    uint32_t MaxViewerNumber() const { return m_max; }
    int32_t FocusIndex() const { return int32_t(m_focus); }
    bool IsFocusSet() const { return m_focusSet; }
    CViewerWndPanel* Cell(size_t index) const { return m_cells.at(index).get(); }
    CVideoControlPanel* ControlPanel() const { return m_vcp.get(); }
    void GetFillers(RECT& right, RECT& bottom) const;
    int ControlBarHeight() const { return m_controlBarHeight; }

    // Every cell.
    void SetFullViewMode(bool on);
    void SetDefaultPtzMode(bool on);
    void SetSnapshotHandler(wq::ISnapshotHandler* handler);
    void SetExportClipHandler(IExportClipHandler* handler);
    void ShowOverlayBits(uint32_t bits, bool on);
    /** What the cells' maps resolve and open their items with (the host's map handler). */
    void SetMapHost(CMapOperation* host);
    /** Whether items and links can be dragged out of the cells' maps and maps dropped on them. */
    void SetMapLinksActive(bool on);
    /** Lets every cell float its live/playback selector over the stream it opens; the pattern
     *  copied from the cells then says live or playback per viewer as chosen there. */
    void EnableTypeSelector(bool on);

    // Maximise, full screen, control bar, quality, synchronised playback.
    bool ToggleMaximize(int32_t viewerId);
    bool IsMaximizedNow() const { return m_maximised; }
    void ToggleFullScreen(bool save);
    bool IsFullScreen() const { return m_fullScreen; }
    CContainerWnd& FullScreenWindow() { return m_container; }
    void ShowControlBar(bool show);
    bool IsControlBarShown() const { return m_controlBarShown; }
    void SetQuality(int32_t quality);
    void CycleQuality();
    void UpdateQualityLimit();
    void SetViewerSpeedBound(uint32_t bound) { m_speedBound = bound; }
    bool IsSynchronised() const { return m_synchronised; }
    /** True when synchronised playback is off or the user agreed to stop it. */
    bool ConfirmStopSync();
    /** Replaces the question of ConfirmStopSync (tests); empty: the message box. */
    static void SetStopSyncAsker(std::function<bool(CWnd*)> asker);
    /** Whether a cell gets the full stream now. */
    bool HasFullStream(size_t index) const { return m_fullStream.at(index); }

    // Tours and the return to live.
    const PatternSet& TourList() const { return m_tour; }
    PatternSet& TourList() { return m_tour; }
    size_t GetTourIndex() const { return m_tourIndex; }
    size_t GetTourCount() const { return m_tour.patterns.size(); }
    int32_t GetTourInterval() const { return m_tourInterval; }
    void SetTourInterval(int32_t ms);
    bool IsTouring() const { return m_touring; }
    bool IsLayoutMode() const { return m_layoutMode; }
    void StartTour();
    bool StopTour();
    bool currentPosition(size_t index);
    void NextTourPattern();
    void SetLayoutMode(bool on);
    bool AddPatternToTour(const std::u16string& name);
    bool RenamePattern(const std::u16string& name);
    size_t SaveTourPattern();
    void deleteCurrentLayout();
    void MoveTourPattern(size_t position);
    /** Where the tour list is stored (the database loader by default). */
    void SetTourListLoader(std::unique_ptr<ITourListLoader> loader);
    void SetTourListKey(const std::u16string& key) { m_tourKey = key; }
    bool LoadTourList(const std::u16string& path);
    bool SaveTourList(const std::u16string& path);
    void CreateAutoToLiveTimer();
    /** Seconds; 0 or less: no return to live. */
    void SetAutoToLiveInterval(int32_t seconds);
    const wq::AutoToLiveTimer* AutoToLive() const { return m_autoToLive.get(); }

    // Start-up and view state, per account user and display.
    /** The main view's start-up: imports the older files, loads the pattern settings, the tour
     *  list and the last state and applies them. A display number of -1 keeps the current one.
     *  The reads run on the settings writer's thread and the window applies their result when it
     *  comes back (IsStarting until then); what the operator changed meanwhile stays: a view he
     *  changed is kept and written as the last state, entries he added to the tour list follow
     *  the stored ones. A window without a handle reads at once. */
    void InitDisplayMode(const std::u16string& localAddress, int32_t displayNumber);
    /** The reads of the last InitDisplayMode have not come back yet. */
    bool IsStarting() const { return m_startRead != nullptr; }
    /** Called on the user-interface thread when a start's result has been applied. */
    void SetStartedHandler(std::function<void()> handler) { m_started = std::move(handler); }
    /** Takes the record as the window's and shows what it says (full screen, tour entry,
     *  maximised, touring, control bar). */
    void ApplyLastState(const std::shared_ptr<PatternState>& state);
    /** Remembers the view (pattern with its viewers, tour, control bar, maximised,
     *  synchronised, focus) and closes every viewer; RestoreViewState reopens them. */
    void SaveViewState();
    void RestoreViewState();
    /** The main view hidden and shown again: the view state plus the network pattern. */
    void Suspend();
    void Resume();
    bool LoadPatternSettings(const std::u16string& path);
    /** Hands the options to the store's writer and returns at once (false when there is no
     *  store); a refusal is told later by a message box naming `path`, one at a time. */
    bool SavePatternSettings(const std::u16string& path);
    /** The configuration folder with a trailing separator, created when missing; empty when it
     *  cannot be. */
    std::u16string GetConfigFolder() const;
    std::u16string GetLastStatePath() const;
    std::u16string GetTourListPath() const;
    std::u16string GetPatternPath() const;
    /** The settings database of the tour list, the pattern settings and the speed bound (null:
     *  the process's). */
    void SetSettingsStore(std::shared_ptr<wq::VmsConfigHandler> store);
    /** Tells every viewer of the pattern whether to decode and whether to draw its pictures. */
    void EnableDecodeRender(bool decode, bool render);
    bool IsStateTracked() const { return m_stateTracking; }
    const PatternState* LastState() const { return m_state.get(); }
    const std::u16string& LocalAddress() const { return m_localAddress; }

    // Alarm messages and the alarm pop-up.
    /** Message levels: the message-box icon codes. */
    enum : UINT { kAlarmFatal = 16, kAlarmWarning = 48, kAlarmInformation = 64 };
    /** Adds a line to the alarm message list and shows the list; false without the list. */
    bool ShowAlarmMessage(UINT level, const std::u16string& title, const std::u16string& detail);
    /** Shows the alarm's pattern in the full-screen window for its duration, the view saved
     *  before; false (and nothing changes) while another pop-up shows. */
    bool ShowAlarmPopup(const std::u16string& address, int32_t port, const PatternInfo& pattern);
    /** Keeps the pop-up until it is closed. */
    void HoldAlarmPopup();
    /** Ends the pop-up and shows the saved view again. */
    void CloseAlarmPopup();
    bool IsAlarmPopupShown() const { return m_popupShown; }
    CDlgAlarmMsg* AlarmMessages() const { return m_alarmMsg.get(); }
    CDlgAlarmPopupOption* AlarmPopupOption() const { return m_popupOption.get(); }

    // On-screen numbers, the alarm blink and the display options.
    enum : int { kOsdNone = 0, kOsdMonitorNumber, kOsdViewerNumbers, kOsdCameraNumbers };
    /** 0 or less hides; a positive time shows the numbers that long (over the whole window for
     *  the keyboard monitor number, over each shown cell for the others). */
    void ShowMonitorNumber(int milliseconds);
    void ShowViewerNumbers(int milliseconds);
    void ShowCameraNumbers(int milliseconds);
    int OsdKind() const { return m_osdKind; }
    /** The on-screen dialog of a block; null until it was first needed. */
    CDlgKeyboardOSD* OsdDialogAt(size_t index) const;
    bool BlinkPhase() const { return m_blinkPhase; }
    /** Opens the display-option dialog when `on`; the control window's button follows `on`. */
    void ShowDisplayOptions(bool on);
    /** Replaces the dialog's modal run (tests); empty: the modal run. */
    static void SetDisplayOptionRunner(std::function<void(CDlgDisplayOption&)> runner);

    // Network control.
    void SetNetworkGroup(const std::u16string& group) { m_networkGroup = group; }
    /** The key and the workstation list a new network-pattern client takes (none: those of
     *  the settings database; unusable ones give a client without a key, which joins nothing). */
    void SetWQNPSettings(std::shared_ptr<const wq::WQNPSettings> settings) { m_wqnpSettings = std::move(settings); }
    /** `client`: the network-pattern client (a new one from the settings when null). */
    void enableWQNP(bool on, std::shared_ptr<wq::WQNPClient> client = nullptr);
    void setWQNPMonitorID(int32_t index);
    CWQNPBridge* Bridge() const { return m_bridge.get(); }
    /** Replaces the bridge (tests). */
    void SetBridge(std::shared_ptr<CWQNPBridge> bridge) { m_bridge = std::move(bridge); }
    void SetDisplayNumber(int32_t number) { m_displayNumber = number; }
    /** Decides whether a remote command may do what a local click would (tests and the program). */
    void SetRightCheck(std::function<bool(Right)> check) { m_rightCheck = std::move(check); }
    void SetRecorderCheck(std::function<bool(const std::u16string&, int32_t)> check) { m_recorderCheck = std::move(check); }

    // IPatternEventHandler
    int32_t GetDisplayNumber() override { return m_displayNumber; }
    void OnViewerFocus(int32_t viewerId) override;
    void SwapViewers(int32_t viewerId, int32_t otherViewerId) override;
    void ToggleMaximize() override { ToggleMaximize(int32_t(m_focus) + 1); }
    bool IsMaximized(int32_t viewerId) override;
    CViewerWndPanel* FindCell(int32_t viewerId) override;
    bool MakeRoiViewer(int32_t targetViewerId, int32_t sourceViewerId, ViewerRoi* region) override;
    bool SwapViewersChecked(int32_t a, int32_t b);

    // ISyncPlaybackCtrl
    void SetSyncPlayback(bool on) override;

    // IRemotePatternTarget
    void ShowHint(const std::u16string& subject) override;
    void SelectTourPattern(int32_t id) override;
    void SelectLayout(int32_t id) override;
    void ToggleTour() override;
    void ToggleMaximizeFocused() override { ToggleMaximize(int32_t(m_focus) + 1); }
    void MoveFocusByDirection(const std::u16string& direction) override;
    void SetQualityByLetter(const std::u16string& letter) override;
    void SetFocusSet(bool on, int32_t block) override;
    int32_t BlockCount() const override;
    void FocusBlock(int32_t block) override;
    int32_t Quality() const override { return m_display.speed; }
    void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, bool focusStream) override;
    void SwitchToLive() override;
    void SetSpeed(bool forward, double factor) override;
    bool IsForward() const override;
    double Speed() const override;
    void Step(bool forward) override;
    void Pause() override;
    void SeekTo(double time) override;
    void ManualRecord(int32_t seconds) override;
    void Snapshot() override;
    void GotoPreset(int32_t id) override;
    void SavePreset(int32_t id, const std::u16string& name) override;
    void MovePtz(int32_t pan, int32_t tilt, int32_t zoom) override;
    bool IsAllowed(Right right) const override;
    bool IsKnownRecorder(const std::u16string& address, int32_t port) const override;

    /** The block to the focused one's side by an arrow key (0x25 to 0x28); the focused block when
     *  none lies there. 1-based blocks. */
    int32_t NeighbourBlock(int32_t block, UINT key) const;

    /** The keys of the pattern: they act only on a focused cell and are consumed without one. */
    BOOL PreTranslateMessage(MSG* msg) override;
    /** Offers the focus to the block next to viewer `viewerId`'s in the arrow key's direction. */
    void MoveFocusByArrow(int32_t viewerId, UINT key);

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnShowWindow(BOOL show, UINT status);
    void OnSetFocus(CWnd* oldWnd);
    void OnTimer(UINT_PTR id);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnParentResize(WPARAM, LPARAM);
    LRESULT OnChangeLayoutMessage(WPARAM, LPARAM);
    LRESULT OnAutoToLive(WPARAM, LPARAM);
    LRESULT OnAuthorizationChanged(WPARAM, LPARAM);
    LRESULT OnHoldAlarmPopupMessage(WPARAM, LPARAM);
    /** The display-option dialog's results: -1 from Apply when there is no dialog. */
    LRESULT OnDisplayOptionApply(WPARAM, LPARAM);
    LRESULT OnDisplayOptionOk(WPARAM, LPARAM);
    LRESULT OnDisplayOptionCancel(WPARAM, LPARAM);
    LRESULT OnCloseAlarmPopupMessage(WPARAM, LPARAM);
    /** The keyboard mapping changed: every cell's hint takes the keyboard monitor number and
     *  its camera's number again. */
    LRESULT OnCameraIdChange(WPARAM, LPARAM);
    /** The time-bar legend changed: the pattern settings are saved. */
    LRESULT OnTimeBarOptionChange(WPARAM, LPARAM);
    /** The store's writer refused the pattern settings (posted from its thread). */
    LRESULT OnPatternSettingsNotSaved(WPARAM, LPARAM);
    static UINT PatternSettingsNotSavedMessage();
    /** Posted by the settings writer: the reads of a start are done. */
    LRESULT OnStartRead(WPARAM, LPARAM);
    static UINT StartReadMessage();
    struct StartRead;
    struct ViewMark;
    /** A start's reads, in the order a start makes them; each failure is noted and leaves its
     *  part with the defaults (`store` null: the parts of the store fail). */
    static void ReadStart(StartRead& read, wq::VmsConfigHandler* store);
    /** What the operator sees now, to tell at a start's end whether he changed it meanwhile. */
    ViewMark MarkView();
    /** Applies a start's result; `closing`: the window goes, only what must be written is. */
    void ApplyStart(StartRead& read, bool closing);
    /** The stored tour list with the entries the operator added meanwhile after it. */
    void KeepTourEdits(StartRead& read);
    /** The window goes before the reads came back: waits for them (bounded) and writes what the
     *  operator changed meanwhile with what they found. */
    void KeepOnClose(StartRead& read);

private:
    /** What a hidden view or an alarm pop-up remembers to show again. */
    struct SavedView {
        PatternInfo pattern;
        bool controlBar = false;
        bool touring = false;
        bool maximised = false;
        bool synchronised = false;
        int32_t focus = 0;
    };
    void SaveViewState(SavedView& saved);
    void RestoreViewState(const SavedView& saved);
    /** Appends to `pattern` what the cells outside its layout show (or were to show), so that a
     *  view shown again can give every cell back, not only those of the layout on show. */
    void KeepOffLayoutViewers(PatternInfo& pattern);
    /** Opens the viewer kept for a cell that a layout now places. */
    void OpenDeferred(int32_t viewerId);
    /** Writes a changed flag of the last state to its file (only while the state is tracked). */
    void TrackState(bool PatternState::*flag, bool value);
    /** The same for the tour index. */
    void TrackTourIndex();
    void WriteState();
    /** Makes `pattern` the one on show, every viewer number once in its table. */
    void TakeDisplay(const PatternInfo& pattern);
    void CreateAlarmWindows();
    CDlgKeyboardOSD* OsdDialog(size_t index);
    uint32_t KeyboardMonitorNumber() const;
    /** `text` of each shown cell of the layout over it; hidden cells' dialogs hide. */
    void ShowOverCells(int milliseconds, COLORREF colour, const std::function<CString(size_t, CViewerWndPanel&)>& text);
    void ShowOsd(int kind, int milliseconds);
    void RefreshOsd();
    void OnBlink();
    void ApplyDisplayOptions();
    CViewerWndPanel& EnsureCell(int32_t viewerId);
    void HideCurrentCells();
    void updateLayout_i();
    /** Moves, shows and hides the cells as placed, under the render lock. */
    void PlaceCellsUnderLock(const PatternPlacement& placement, const CellRect& area, bool bar);
    void SetFocusStream(size_t index, bool full);
    void AttachControlPanelToFocus();
    void EnterFullScreen();
    void LeaveFullScreen();
    /** The work area of the screen that shows the window; false when it lies on none. */
    bool WorkArea(RECT& area) const;
    void RefreshTourControl();
    void ForEachCell(const std::function<void(CViewerWndPanel&)>& apply);
    bool OnKey(const MSG& msg);
    bool OnSystemKey(const MSG& msg);
    /** The playback keys (step, snapshot, live, recording, both directions) on one control. */
    /** A keypad PTZ move, unless it repeats the last one sent. */
    void SendPtzMove(int32_t pan, int32_t tilt, int32_t zoom);
    void ToggleOverlay();
    /** The focused cell's playback control (the pattern's when synchronised). */
    wq::IPlaybackControl* FocusedControl() const;
    /** False for a time outside the range a recorder can seek to. */
    static bool ToTimeValue(double seconds, wq::TimeValue& out);

    std::vector<std::shared_ptr<CViewerWndPanel>> m_cells;
    std::vector<bool> m_fullStream;
    /** Viewers of cells that the layout on show leaves out, by viewer number: a pattern brought
     *  back after the view was hidden opens them only when a layout places their cells. */
    std::map<int32_t, ViewerInfo> m_deferred;
    PatternInfo m_free;
    PatternInfo m_display;
    bool m_focusSet = false;
    uint32_t m_max;
    uint32_t m_focus = 0;
    bool m_fullScreen = false;
    bool m_maximised = false;
    bool m_synchronised = false;
    bool m_controlBarShown = false;
    bool m_restricted;
    int32_t m_displayNumber = 0;
    std::u16string m_networkGroup;
    bool m_networkControl = false;
    int32_t m_monitorIndex = 0;
    bool m_layoutMode = true;
    RECT m_bottomFiller{};
    RECT m_rightFiller{};
    RECT m_workArea{};
    CContainerWnd m_container;
    CWnd* m_previousParent = nullptr;
    std::shared_ptr<CWQNPBridge> m_bridge;
    std::shared_ptr<CVideoControlPanel> m_vcp;
    IPatternCtrlView* m_control = nullptr;
    ITourListView* m_tourControl = nullptr;
    std::shared_ptr<std::vector<std::u16string>> m_offered;
    bool m_touring = false;
    int32_t m_tourInterval = 5000;
    int m_controlBarHeight = kWideControlBar;
    uint32_t m_speedBound = kDefaultSpeedBound;
    PatternSet m_tour;
    size_t m_tourIndex = 0;
    std::u16string m_tourKey;
    std::unique_ptr<ITourListLoader> m_tourLoader;
    bool m_settingsRefusalShown = false; //< a box tells of a refused save of the pattern settings
    std::u16string m_settingsPath;       //< what the last save of the pattern settings was for
    std::unique_ptr<wq::AutoToLiveTimer> m_autoToLive;
    std::shared_ptr<const wq::WQNPSettings> m_wqnpSettings;
    std::array<int32_t, 3> m_lastPtz{0, 0, 0};
    bool m_fullDecode = false;
    bool m_overlayShown = false;
    uint32_t m_overlayBits = 0;
    std::u16string m_localAddress;
    bool m_stateTracking = false;
    std::shared_ptr<PatternState> m_state;
    /** The reads of the start under way; null when none. */
    std::shared_ptr<StartRead> m_startRead;
    /** The tour list was edited while a start's reads were under way: its save waits for them. */
    bool m_tourEditedMeanwhile = false;
    /** The pattern settings were saved while a start's reads were under way: newer than theirs. */
    bool m_settingsSavedMeanwhile = false;
    std::function<void()> m_started;
    SavedView m_saved;
    std::shared_ptr<wq::VmsConfigHandler> m_store;
    std::shared_ptr<CDlgAlarmMsg> m_alarmMsg;
    std::shared_ptr<CDlgAlarmPopupOption> m_popupOption;
    bool m_popupShown = false;
    /** A restored view waits for its viewers before it plays them in step again. */
    bool m_syncRestorePending = false;
    std::vector<std::unique_ptr<CDlgKeyboardOSD>> m_osd;
    int m_osdKind = kOsdNone;
    bool m_blinkPhase = false;
    std::unique_ptr<CDlgDisplayOption> m_displayOption;
    SavedView m_popupSaved;
    std::function<bool(Right)> m_rightCheck;
    std::function<bool(const std::u16string&, int32_t)> m_recorderCheck;
};

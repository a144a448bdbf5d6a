#pragma once

// The window of one video tile. It owns the tile's pipeline controller, shows live video of a
// recorder channel, playback of recordings, a recording file or nothing, keeps the cell's
// ViewerInfo current, and hands the strips under it three small interfaces: its playback control,
// its playback state (with the listeners it notifies of every change) and its mouse modes.

#include "Pelion/viewer/control/IPlaybackState.h"
#include "Pelion/viewer/dnd/OfferedContent.h"
#include "Pelion/viewer/model/ViewerRoi.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/video/VideoWnd.h"
#include "sdrv/viewer/IPlaybackControl.h"
#include "xutil/domain.h"

#include <atomic>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CLoginDlg;
class CMenu;
class IDragDropHandler;
class IViewerEventHandler;
class ViewerInfo;
class IExportClipHandler;
class AutoToLiveTimerHandle;
namespace wq {
struct ViewerRoi;
struct ViewerRoiList;
class ISnapshotHandler;
class IViewerOperator;
class ViewerProfilerHandler;
class AutoToLiveTimer;
struct PlaybackStatus;
} // namespace wq

/**
 * Threads: everything on the user-interface thread, apart from the operator's signals, which
 * arrive on pipeline threads; their handlers (OnTimestamp, OnPlaybackState and the private ones)
 * only write the ViewerInfo fields through its locked setters (or the single seek time), the
 * codec words and the preset map under its lock, and post registered messages to the window.
 */
class CViewerWnd : public CVideoWnd {
    DECLARE_MESSAGE_MAP()
public:
    /** The context menu's commands. */
    enum Command : UINT {
        kOpenFile = 51115, kOpenStreaming = 51116, kToCenter = 51120, kToHome = 51121, kSaveAsHome = 51122,
        kSavePreset = 51124, kFirstPreset = 51140, kLastPreset = 51155, kOriginalRatio = 51110, kFitViewer = 51111,
        kAutoFit = 51106, kLayout1x4 = 51107, kLayout2x2 = 51108, kLayout4x1 = 51109, kOneByOne = 51103,
        kCodecAuto = 51135, kCodecH264 = 51136, kCodecMpeg4 = 51137, kCodecMjpeg = 51138, kRecord30s = 51126,
        kRecord10min = 51127, kRecord30min = 51128, kRecordMore = 51101, kSnapshot = 51102, kCreateRoi = 51131,
        kHideRoi = 51132, kDeleteRoi = 51133, kDisconnect = 51105, kFirstOffer = 51300, kLastOffer = 51555,
    };
    /** The mouse modes' characters; the device modes (pan-tilt-zoom, digital zoom) carry the bit
     *  kDeviceModeBit, the region edits do not. */
    static constexpr char kModeNormal = 0;
    static constexpr char kModePtz = 'O';
    static constexpr char kModeDigital = 'D';
    static constexpr char kModeRoiMove = '!';
    static constexpr char kModeRoiResize = '"';
    static constexpr char kDeviceModeBit = 0x40;
    /** The window's timers. */
    enum Timer : UINT_PTR {
        kPtzMoveTimer = 51181,  //< sends the drag point to the camera while it moves
        kPtzArrowTimer = 51182, //< keeps the renderer's direction marker on the drag point
        kZoomInTimer = 51183,   //< one zoom step for the wheel notches of 33 ms
        kZoomOutTimer = 51184,
        kPtzStopTimer = 51185,  //< stops the camera
        kCenterTimer = 51186,   //< centres the camera on a Ctrl click
        kRoiDragTimer = 51188,  //< a region follows the mouse
    };
    /** One entry of a stream's sub-window list: number 0 is the whole frame (pixels). */
    struct SubWindow {
        uint8_t number = 0;
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool enabled = false;
    };
    using OperatorFactory = std::function<std::shared_ptr<wq::IViewerOperator>()>;
    /** Asks the length of a manual recording (seconds); nothing when the user cancels. */
    using DurationAsker = std::function<std::optional<double>(CWnd* owner)>;
    /** Replaces the duration dialog (tests); empty: the dialog again. */
    static void SetDurationAsker(DurationAsker asker);
    using OfferedContent = viewer_dnd::OfferedContent;
    /** What the cells' menus offer now (asked when a menu opens); none: the menus offer nothing. */
    using ContentOffer = std::function<std::vector<OfferedContent>()>;
    /** The program's offer (its trees' cameras and maps); empty: none. */
    static void SetContentOffer(ContentOffer offer);
    /** The recording-file path and its index path of the open-file command (from a file dialog):
     *  the index is the file's own name with ".pmf" for ".ava", in the same folder. None when
     *  nothing was chosen. */
    static std::optional<std::pair<std::u16string, std::u16string>> AskRecordingFile(CWnd* owner);
    /** What makes the operator of each new viewer (the program installs the real controller;
     *  none: viewers without a pipeline, which only record what they are asked to show). */
    static void SetOperatorFactory(OperatorFactory factory);

    /** `info`: the cell's record; the caller keeps it alive longer than the window. */
    explicit CViewerWnd(ViewerInfo* info);
    CViewerWnd(ViewerInfo* info, std::shared_ptr<wq::IViewerOperator> viewerOperator);
    ~CViewerWnd() override;

    BOOL CreateViewer(const RECT& rect, CWnd* parent, UINT id);

    // Opening and closing.
    void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, bool openNow);
    void OpenStreamAs(const std::u16string& address, int32_t port, wq::ChannelId channel, const std::u16string& user,
                      const std::u16string& password, bool openNow);
    void OpenFile(const std::u16string& path, const std::u16string& indexPath);
    /** Closes what the viewer shows; -1 when the preset lock could not be taken. */
    int Reset();
    void SetPlayRange(bool enabled, double begin, double end, bool forward, double speed, bool paused);

    // Settings.
    /** Names the snapshot files; the window writes the picture (none: no snapshots). */
    void SetSnapshotHandler(wq::ISnapshotHandler* handler) { m_snapshotHandler = handler; }
    void SetExportClipHandler(IExportClipHandler* handler) { m_exportHandler = handler; }
    void EnableSubWindowRegions(bool on) { m_subWindowRegions = on; }
    void EnableContextMenu(bool on) { m_contextMenu = on; }
    void EnableRoiEdit(bool on) { m_roiEdit = on; }
    void SetDefaultPtzMode(bool on) { m_defaultPtzMode = on; }
    void SetFullViewMode(bool on) { m_defaultFulfilled = on; }
    void EnableOpenFileItem(bool on) { m_openFileItem = on; }
    void EnableOpenStreamingItem(bool on) { m_openStreamingItem = on; }
    void SetEventHandler(IViewerEventHandler* handler) { m_eventHandler = handler; }
    /** Who starts a drag of this viewer (the cell); none: the viewer cannot be dragged. */
    void SetDragDropHandler(IDragDropHandler* handler) { m_dragHandler = handler; }
    void SetViewerId(int32_t id);
    /** Whether the viewer's pipeline decodes and draws its pictures (the test pattern's
     *  "nodecode" and "norender"); both on unless switched off. */
    void EnableDecodeRender(bool decode, bool render);
    void SetIdHint(const std::u16string& text);
    int32_t ShowOverlayBits(uint32_t bits, bool on);
    void SetSync(bool on);
    void SetFullDecode(bool on) { m_fullDecode = on; }
    void SetAutoToLiveTimer(wq::AutoToLiveTimer* timer) { m_autoToLive = timer; }
    /** 0 normal, 1 pan-tilt-zoom (only with PTZ), 2 digital zoom (not for region viewers or
     *  multi-sensor streams); takes the focus when shown and tells the strips in every case. */
    void SetMouseMode(int32_t mode);
    /** 1 all pictures, 0 key pictures only: set on the viewer that reads the stream (for a region
     *  viewer, the first source up its chain that is no region viewer). */
    void SetFocusStream(uint8_t value);
    /** The current mouse mode's character (kModeNormal ... kModeRoiResize). */
    char GetMouseModeChar() const { return m_mouseMode; }
    /** Whether the camera (or, for a region viewer, its region) can be moved now. */
    bool HasPtz();
    /** An operator, not a region viewer, not a multi-sensor stream. */
    bool IsPtzAvailable();
    /** A continuous camera move in steps; all three zero stops (the cell's numeric keypad). */
    void MovePtz(int16_t pan, int16_t tilt, int16_t zoom);

    // The control interfaces and what they read.
    wq::IPlaybackControl* GetPlaybackControl();
    IPlaybackState* GetPlaybackState();
    IPanTiltZoomControl* GetPtzControl();
    std::shared_ptr<wq::ViewerProfilerHandler> GetProfilerHandler() const { return m_profiler; }
    wq::IViewerOperator* GetOperator() const { return m_operator.get(); }
    ViewerInfo* GetViewerInfo() const { return m_info; }
    bool IsSynchronised() const { return m_synchronised; }
    bool IsFullDecode() const { return m_fullDecode; }
    /** A copy of the preset names by number. */
    std::map<int32_t, std::u16string> GetPresets();
    uint32_t GetChannelCodecs() const { return m_channelCodecs; }

    // Playback operations behind the control interface.
    void Seek(bool forward, double speed, double time, double length);
    void SeekTo(double time, double length);
    void SetSpeed(bool forward, double speed);
    void Pause();
    void Step(bool forward);
    void SwitchToLive();
    /** A stream viewer lets its source read the stream again. */
    void EnableReadingData();
    void SetLooping(bool on, double begin, double end, int32_t value);
    bool IsCapable(int32_t capability);
    bool CanStep();
    bool CanChangeSpeed();
    bool CanSnapshot();
    bool CanExport();
    /** Has the snapshot handler save the picture; true when it was taken (the file is written
     *  afterwards, off this thread, and the handler hears the result). */
    bool OnSnapshot();
    void ExportClip(int32_t begin, int32_t end);
    /** Tells the recorder of the first playback of a live stream. */
    void LogPlayback();
    void ManualRecord(double seconds);
    void CallPreset(int32_t number);
    void SavePreset(int32_t number, const std::string& name);
    /** The context menu's open-streaming command: the modeless log-in dialog, made on first use
     *  and shown again on later commands; its OK opens the stream it names. */
    void OnOpenStreaming();
    /** The log-in dialog once it was first shown; null before. */
    CLoginDlg* LoginDialog() const { return m_loginDlg.get(); }

    // Regions of interest (the window owns the records; pointers stay valid until the record is
    // deleted, all are deleted or, for sub-windows, the next sub-window list).
    /** A region placed by a feature (fractions of the picture), selected; not deletable. */
    ViewerRoi* AddRoi(const std::u16string& name, float left, float top, float right, float bottom);
    /** Selects the record (null: none); returns the record selected before. */
    ViewerRoi* SelectRoi(ViewerRoi* roi);
    /** Selects the record when a region viewer shows it. */
    void SelectRoiOfViewer(ViewerRoi* roi);
    ViewerRoi* GetSelectedRoi() const { return m_selectedRoi; }
    /** A 60-pixel region drawn at the client point, selected; the point becomes its bottom-right
     *  corner. False for a region viewer or without a pipeline. */
    bool CreateRoiAt(CPoint& point);
    /** Deletes a deletable record, ending its region viewer. */
    void DeleteRoi(ViewerRoi* roi);
    /** Deletes every record and ends every region viewer link, both ways. */
    void DeleteAllRois();
    /** Appends a copy (a saved region of a loaded viewer). */
    ViewerRoi* AddRoiCopy(const ViewerRoi& roi);
    /** Copies the regions worth saving into the cell's record. */
    void SyncRoisToInfo();
    void SetShowRoi(bool on);
    /** The record's place in drawing order; -1 for none of this window's. */
    int32_t RoiIndex(const ViewerRoi* roi) const;
    /** The record at that place in drawing order; null outside the list. */
    ViewerRoi* RoiAt(int32_t index) const;
    /** Copies of the records in drawing order (the last on top). */
    std::vector<ViewerRoi> GetRois() const;
    /** Makes this viewer show the source's region; refused for its own regions, for a viewer with
     *  region viewers of its own and for null arguments. */
    bool MakeRoiViewerOf(CViewerWnd* source, ViewerRoi* roi);
    /** The source's side of a link: feeds the viewer with the region's pictures. */
    void AddRoiViewer(CViewerWnd* viewer, ViewerRoi* roi);
    void RemoveRoiViewer(CViewerWnd* viewer, ViewerRoi* roi);
    /** Ends this viewer's role as a region viewer. */
    void DetachFromSource();
    CViewerWnd* GetRoiSource() const { return m_roiSource; }
    const ViewerRoi* GetShownRoi() const { return m_shownRoi; }
    /** Keeps the selection and the region viewers' highlight with the cell's focus. */
    void OnFocusChanged(bool focused);
    /** The stream's sub-window list (a pipeline thread): applied on the window's thread. */
    void OnSubWindows(const std::vector<SubWindow>& windows);
    LRESULT OnSubWindowList(WPARAM, LPARAM);

    /** The context menu as it would be shown now (empty when there is none). */
    void BuildContextMenu(CMenu& menu);
    /** The program's offered cameras and maps (SetContentOffer) as sub-menus of a cell's menu. */
    void AddOfferedContent(CMenu& menu);

    // The operator's notices (pipeline threads).
    virtual void OnPlaybackState(const wq::PlaybackStatus& status);
    virtual void OnTimestamp(double time);
    virtual void ConnectOperatorSignals();

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    /** Delete, O and Z are the viewer's keys. */
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnTimer(UINT_PTR id);
    LRESULT OnUpdateTimestamp(WPARAM, LPARAM);
    LRESULT OnUpdateState(WPARAM, LPARAM);
    LRESULT OnChannelName(WPARAM, LPARAM);
    LRESULT OnProfilerData(WPARAM, LPARAM);
    LRESULT OnUpdateLooping(WPARAM, LPARAM);
    LRESULT OnSpecifySeek(WPARAM, LPARAM);
    LRESULT OnAlarmNumber(WPARAM, LPARAM);
    LRESULT OnLoginDlgOk(WPARAM, LPARAM);
    LRESULT OnProbeItems(WPARAM sink, LPARAM);

protected:
    /** Notifies every enabled playback listener. */
    void NotifyListeners(uint32_t message);
    /** Posts a registered message to the window from any thread; nothing once it is going. */
    void PostToSelf(uint32_t message, WPARAM wParam = 0);
    /** What the operator's slots reach this window through: the destructor clears the owner
     *  under the lock, so a slot running on a pipeline thread finishes first and later ones do
     *  nothing, even while the operator (shared with others) still emits. */
    struct SignalSink {
        std::mutex lock;
        CViewerWnd* owner = nullptr;
    };
    /** A slot for an operator signal that runs `action(window, args...)` while the window lives
     *  (`action` takes the window as the class that connects it). */
    template <class Window, class Action>
    auto Reach(Action action)
    {
        return [sink = m_sink, action](auto&&... args) {
            std::scoped_lock guard(sink->lock);
            if (sink->owner)
                action(static_cast<Window&>(*sink->owner), args...);
        };
    }

private:
    class PlaybackControl;
    class PlaybackState;
    class PtzControl;
    class SnapshotViewer;
    class DropTarget;

    void Construct();
    void ApplyDefaultFulfilled();
    void RestartAutoToLive();
    bool HasPtzSection();
    void SetFulfilledMode(bool fulfilled);
    void SwitchCodec(uint8_t sub);
    void OnOpenFile();
    /** The save-preset dialog over the known presets; its slot and name become preset number
     *  slot + 1 with that name. */
    void OnSavePresetDialog();
    /** Mode 0 without taking the focus; the strips are told. */
    void LeaveMouseMode();
    void SetModeCursor(const WCHAR* cursor);
    void StartPtzStop(UINT elapse);
    void OnWheelZoomTick(UINT_PTR id, int zoom);
    static UINT SubWindowMessage();
    // Regions.
    void PublishRois();
    ViewerRoi* Append(std::unique_ptr<ViewerRoi> roi);
    void Remove(ViewerRoi* roi);
    void TellRoiViewer(const ViewerRoi* roi, bool selected);
    void OnRoiClick(UINT flags, CPoint point);
    void DragRoi();
    void EndRoiEdit();
    const WCHAR* RoiCursorAt(CPoint point);
    void ApplySubWindows(const std::vector<SubWindow>& windows);
    void MoveShownRoi(CPoint dragPoint);
    void ZoomShownRoi(int zoom);
    bool SourceScale(float& zoomWidth, float& zoomHeight, float& pictureWidth, float& pictureHeight, float& videoWidth,
                     float& videoHeight);
    void ShiftRoi(ViewerRoi& roi, int a, int b);
    void ZoomRoi(ViewerRoi& roi, int step);

    std::shared_ptr<wq::IViewerOperator> m_operator;
    ViewerInfo* m_info;
    std::unique_ptr<PlaybackControl> m_playbackControl;
    std::unique_ptr<PlaybackState> m_playbackState;
    std::unique_ptr<PtzControl> m_ptzControl;
    std::unique_ptr<SnapshotViewer> m_snapshotViewer;
    std::unique_ptr<DropTarget> m_dropTarget; //< forwards to the drag handler
    std::shared_ptr<wq::ViewerProfilerHandler> m_profiler;
    std::mutex m_presetLock;
    std::map<int32_t, std::u16string> m_presets;
    std::atomic<uint32_t> m_channelCodecs{0}; //< written by a pipeline thread
    wq::ISnapshotHandler* m_snapshotHandler = nullptr;
    IExportClipHandler* m_exportHandler = nullptr;
    wq::AutoToLiveTimer* m_autoToLive = nullptr;
    std::map<IPlaybackListener*, bool> m_listeners;
    bool m_subWindowRegions = false;
    bool m_contextMenu = true;
    bool m_roiEdit = true;
    bool m_defaultFulfilled = false;
    bool m_fullDecode = false;
    bool m_synchronised = false;
    bool m_openFileItem = true;
    bool m_openStreamingItem = false;
    IViewerEventHandler* m_eventHandler = nullptr;
    IDragDropHandler* m_dragHandler = nullptr;
    // The mouse (client coordinates, user-interface thread).
    char m_mouseMode = kModeNormal;
    const WCHAR* m_cursor = nullptr; //< the mode's cursor (the arrow when null)
    bool m_leftDown = false;
    bool m_dragStarted = false; //< one viewer drag per press
    CPoint m_lastPoint;
    CPoint m_ptzPoint;     //< the drag point
    CPoint m_ptzSentPoint; //< the last point sent to the camera
    CPoint m_downPoint;
    CPoint m_currentPoint;
    UINT m_keyFlags = 0;
    // Regions (user-interface thread; the renderer reads its copy under the copy's lock).
    std::vector<std::unique_ptr<ViewerRoi>> m_rois; //< drawing order, the last on top
    ViewerRoi* m_selectedRoi = nullptr;
    std::unique_ptr<wq::ViewerRoiList> m_rendererRois;
    CPoint m_roiDragPoint;
    /** A region viewer fed with a region (the operator keeps a copy of the region). */
    struct RoiLink {
        CViewerWnd* viewer = nullptr;
    };
    std::map<ViewerRoi*, RoiLink> m_roiViewers;
    ViewerRoi* m_shownRoi = nullptr;  //< a region viewer's region (a record of its source)
    CViewerWnd* m_roiSource = nullptr; //< a region viewer's source
    std::mutex m_subWindowLock;
    std::optional<std::vector<SubWindow>> m_pendingSubWindows; //< guarded by m_subWindowLock
    CPoint m_menuPoint;
    /** The payloads of the content the menu last offered, by command from kFirstOffer. */
    std::vector<std::u16string> m_offered;
    bool m_defaultPtzMode = true;
    std::u16string m_ownUser;
    std::u16string m_ownPassword;
    std::unique_ptr<CLoginDlg> m_loginDlg;
    HWND m_hwndForSignals = nullptr; //< the handle the pipeline threads post to
    std::mutex m_hwndLock;
    /** The thread the window was made on (none before): the strips are told there. */
    std::atomic<std::thread::id> m_windowThread{};
    std::shared_ptr<SignalSink> m_sink;
};

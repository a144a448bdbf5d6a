#pragma once

// The last stage of one video tile: it queues every record the tile's video analysis hands on,
// presents each on its own thread when the presentation timing says it is due, and turns it into
// what the tile window shows through its per-window renderer (picture, status caption, play
// state, record mark, information texts and icons). It reports mode, play parameters, frame time,
// picture size, bitrate, events and every presented record through signals, and it tells the
// decoder to stop or resume feeding when its queue passes the high mark or falls below the low.
//
// Threads and locks:
// - the worker ("wq-renderer") runs `process`, the dispatch and the signals marked so below;
// - `pushData` runs on the decoder's thread (through the video analysis) and may emit
//   `feedControl(false)` there; `popData` runs on the worker and may emit `feedControl(true)`;
// - the viewer's commands, `onChannelStateChanged`, `onControlResult` and `showChannelName` run
//   on their callers' threads.
// Three locks, always in this order: the task lock (a whole cycle, `flush`), the render lock (the
// feed-control operations, `flush`, `attachWindow`, `setSourceStatus`, the control results and
// channel states, end of stream and boundary, the last header), the queue lock (innermost). The
// play-state setters take none: the timing and the window renderer lock their own state.

#include "sdrv/renderer/PlayState.h"
#include "sdrv/renderer/SnapshotDone.h"
#include "sdrv/viewer/MessagesProcessing.h"

#include "avaf/event_packet.h"

#include "platform/d3d9/D3D9.h"

#include <sigc++/signal.h>

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace wq {

class Clock;
class DxVideoRenderEx;
class EventData;
class HeaderData;
class ROIData;
class StreamData;
class TimingControl;
struct MotionCellList;
struct MotionWindowList;
struct ViewerRoi;
struct ViewerRoiList;

class RendererOperator : public MessagesProcessing {
public:
    static constexpr uint32_t kAllFlags = 0xFFFFFFFFu;

    /** `clock` times the feed-control signals and the presentation (the system's when null). */
    explicit RendererOperator(const Clock* clock = nullptr);
    ~RendererOperator() override;

    // Signals; emitted on the worker unless said otherwise.
    sigc::signal<void(int)> modeChanged;                          //< 1 live, 2 playback
    sigc::signal<void(int, double, double)> playParamsChanged;    //< direction, speed, position
    sigc::signal<void(double)> timeChanged;                       //< presented frame's time
    sigc::signal<void(int, int)> resolutionChanged;
    sigc::signal<void(std::shared_ptr<EventData>)> eventReceived;
    sigc::signal<void(int)> bitrateChanged;
    sigc::signal<void(std::shared_ptr<StreamData>)> dataPresented;
    /** false: above the high mark (on the pushing thread); true: below the low mark. */
    sigc::signal<void(bool)> feedControl;

    // Commands of the viewer (callers' threads).
    void setRects(RECT source, RECT destination);
    void setArrowTarget(int x, int y);
    void setZoomRect(RECT zoom);
    void redraw() { m_redraw = true; }
    void setSpeed(double speed, bool apply);
    void pause();
    void step();
    void popData();
    bool pushData(std::shared_ptr<StreamData> record);
    void flush();
    /** The window renderer's snapshot: returns at once, the result told to `done`. */
    bool snapshot(const std::u16string& path, int type, SnapshotDone done);
    void setFlags(uint32_t bits);
    void clearFlags(uint32_t bits);
    void showAll(bool on);
    void showInformation(bool on);
    void showBorder(bool on);
    void showHighlight(bool on);
    void setRoiVisible(bool on);
    /** The window's region list, drawn by the window renderer (under its lock); null removes it. */
    void setRoiList(ViewerRoiList* list);
    void showBit16(bool on);
    void setMotionGrid(std::shared_ptr<MotionCellList> grid);
    void showMotionGrid(bool on);
    void setMotionWindows(std::shared_ptr<MotionWindowList> windows);
    void showMotionWindows(bool on);

    bool attachWindow(HWND window);
    void setSensorLayout(int layout) { m_sensorLayout = layout; }
    bool isMultiPicture() const { return m_multiPicture; }
    void getPictureSize(int* width, int* height);
    void roiFromWindowRect(RECT* rect, ViewerRoi* roi);
    void showKeyboardAddress(const std::string& text);
    void showChannelName(const std::string& text);
    /** The tile's identification hint: shown, and drawn at once, as the keyboard address (text
     *  kind 10, which the display options show or hide); an empty hint removes it. */
    void setIdHint(const std::string& text);
    /** The tile's number; the presentation timing gets it too. */
    void setViewerId(int32_t id);
    int32_t viewerId() const { return m_viewerId.load(); }
    void setSourceStatus(int status);
    void setSearchMode(bool on) { m_searchMode = on; }
    /** Off: pictures are taken in their time and dropped without being drawn (the test pattern's
     *  "norender"); the tile's texts and states go on. */
    void setRenderEnabled(bool on) { m_renderEnabled = on; }
    bool isRenderEnabled() const { return m_renderEnabled; }
    std::shared_ptr<HeaderData> getHeader();
    /** A region of interest record (kind 11) from the region's ratios, then the frame. */
    bool pushRoi(std::shared_ptr<StreamData> frame, const ViewerRoi& roi);
    void onControlResult(const std::string& message, bool success);
    /** The channel state the viewer operator learnt (its describe side's signal). */
    void onChannelStateChanged(double time, const EventSerializer::ch_state_changed_t* state);
    void setSuccessText(const std::string& text) { m_successText = text; }
    void setFailureText(const std::string& text) { m_failureText = text; }

    PlayState& playState() { return m_playState; }
    TimingOptions& timingOptions() { return m_options; }
    TimingControl& timing() { return *m_timing; }
    /** The window renderer; null after attaching failed (tests, the viewer's direct setters). */
    DxVideoRenderEx* windowRenderer() const { return m_window.get(); }
    size_t queued() const;
    int lowMark() const { return m_lowMark; }
    int highMark() const { return m_highMark; }

protected:
    bool process() override;

private:
    void dispatch(const std::shared_ptr<StreamData>& record);
    void presentVideo(const std::shared_ptr<StreamData>& record);
    void presentSeek(const StreamData& record);
    void presentInformation(const StreamData& record);
    void handleEventData(const std::shared_ptr<EventData>& event);
    /** Shows a channel state (from an event or from the viewer operator); no attribute record
     *  counts as video arriving. */
    void showChannelState(const LiveRecordReadyAttrs* attributes);
    void applyChannelState();
    void setMarks(int low, int high);
    double now() const;
    /** Worker, each cycle: the request for more that a refused decoder waits for, when the gap
     *  between two requests held it back at the last pop (no later pop may come to send it). */
    void sendOwedRequest();
    /** Under the render lock: feedControl(true) when a refusal is owed its request for more and
     *  `count` is below the low mark, at most once in the gap. */
    void requestMoreBelowLowMark(size_t count);

    PlayState m_playState;
    TimingOptions m_options;
    std::unique_ptr<TimingControl> m_timing;
    std::shared_ptr<DxVideoRenderEx> m_window;
    const Clock& m_clock;

    mutable std::mutex m_queueLock;
    std::deque<std::shared_ptr<StreamData>> m_queue; //< guarded by m_queueLock
    std::mutex m_renderLock;

    std::atomic<bool> m_redraw{false};
    bool m_pictureShown = false;
    int m_bitrate = 0;
    int m_sourceFps = 0;
    int m_decodeFps = 0;
    int m_reportedWidth = 0;
    int m_reportedHeight = 0;
    std::shared_ptr<ROIData> m_roi;      //< the worker's (and flush's, under the task lock)
    std::atomic<bool> m_roiSet{false};   //< the same, for the viewer's threads
    std::atomic<int32_t> m_viewerId{0};
    std::atomic<int> m_sensorLayout{0};
    std::atomic<bool> m_multiPicture{false};
    std::atomic<bool> m_searchMode{false};
    std::atomic<bool> m_renderEnabled{true};
    std::array<int, 4> m_sensorIds{};
    std::atomic<bool> m_videoLoss{false}; //< the channel state last reported
    std::atomic<bool> m_motion{false};
    std::atomic<bool> m_recording{false};
    std::string m_successText;
    std::string m_failureText;
    std::atomic<int> m_lowMark{15};
    std::atomic<int> m_highMark{60};
    double m_lastResume = 0.0; //< guarded by m_renderLock
    double m_lastStop = 0.0;   //< guarded by m_renderLock
    bool m_moreOwed = false;   //< guarded by m_renderLock: a refusal not yet followed by a request for more
    std::shared_ptr<HeaderData> m_lastHeader; //< guarded by m_renderLock
    int32_t m_lastDecision = 0;
};

} // namespace wq

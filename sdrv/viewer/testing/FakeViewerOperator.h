#pragma once

// A stand-in for a tile's pipeline controller in viewer-window tests. It records every command
// the window calls (as text lines such as "seek(1,2,1300000000,-1,0)"), answers queries from
// fields the test sets, and emits its notifications from a worker thread of its own, as the real
// controller's pipeline threads do, so that a window's slots are exercised off the user-interface
// thread. It keeps a play state as a real controller would for the commands that change it
// (open live or at a play range, disconnect, seek, a change of direction or speed, switch to
// live, pause, loop) and announces each change but the disconnect's, as the real one does.
//
// Threads: commands and `answers` on the test's (user-interface) thread; every emission of the
// `emit...` helpers and of the commands' announcements on the worker ("wq-fake-viewer"), except
// signal_loop, which setLoop emits on the caller's thread as the real controller does.
// `waitIdle` blocks the caller until the worker has emitted everything posted so far.

#include "sdrv/viewer/IViewerOperator.h"
#include "sdrv/viewer/MessagesProcessing.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace wq::test {

class FakeViewerOperator : public IViewerOperator {
public:
    /** Values the queries answer; set them before the window asks. */
    struct Answers {
        bool ptzAuthority = false;
        bool manualRecordAuthority = false;
        bool playback = true;
        bool multiSensor = false;
        int32_t sensorLayout = 0;
        int32_t displayMode = 0;
        RECT pictureRect{0, 0, 1, 1};
        int32_t videoWidth = 720;
        int32_t videoHeight = 480;
        FloatRect zoomRect{};
        int sensorColumns = 0;
        int sensorRows = 0;
        bool snapshotResult = true;
        bool analyticsResult = true;
        bool exportResult = true;
        double exportProgress = -1.0;
        /** A change of direction or speed, or going on from a pause, seeks from the picture shown
         *  as the real controller does (live video becomes playback there); off, it only sets the
         *  direction and speed, for tests that step on without waiting for the announcement. */
        bool changeSeeks = false;
        bool videoLost = false;
    };

    FakeViewerOperator();
    /** Stops the worker (emissions still queued are dropped). */
    ~FakeViewerOperator() override;

    Answers answers;
    /** The result callback of the last snapshot accepted (snapshotResult): the test tells it. */
    SnapshotDone snapshotDone;
    /** The regions the window hands over for drawing (read under the list's lock); null until
     *  it sets them. */
    std::atomic<ViewerRoiList*> roiList{nullptr};

    /** The commands called so far, oldest first. */
    std::vector<std::string> calls() const;
    /** Whether a call line starting with `prefix` was recorded. */
    bool called(const std::string& prefix) const;
    void clearCalls();

    /** Runs `emission` on the worker thread. */
    void emitOnWorker(std::function<void()> emission);
    void emitTimestamp(double time);
    void emitPlaybackState(const PlaybackStatus& status);
    void emitChannelName(const std::string& name);
    void emitBitrate(int bitsPerSecond);
    void emitPresets(bool ok, const std::map<unsigned int, std::string>& presets);
    /** An active-alarm summary of the channel with `total` alarms. */
    void emitAlarmCount(int32_t total);
    void emitOperatorFlag(int32_t flag);
    void emitProfilerData(bool changed);
    /** Waits until the worker has emitted everything posted before; false after `bound`. */
    bool waitIdle(std::chrono::milliseconds bound = std::chrono::seconds(10));
    /** What a window factory returns when several windows share this fake, one after another:
     *  a new window connects its slots on the UI thread, and a signal's slot list must not
     *  change while the worker emits through it (an earlier window's last announcement, say),
     *  so the worker is settled first. This only covers what was posted before the window is
     *  made: a test whose windows call the fake between being made and being created (a dialog
     *  per case, say) gives each window a fake of its own, as a real operator serves one window
     *  and is connected before it starts. */
    static std::shared_ptr<FakeViewerOperator> settled(const std::shared_ptr<FakeViewerOperator>& fake);

    // IViewerOperator
    void start() override;
    void disconnect() override;
    void openStream(int32_t selector1, int32_t selector2, const std::string& address, int32_t port, int32_t rangeLow,
                    int32_t rangeHigh, const std::string& user, const std::string& password, Channel::retval channel,
                    bool live) override;
    void openFile(const std::u16string& path, const std::u16string& indexPath) override;
    int32_t getState() override;
    PlaybackStatus getPlaybackStatus() override;
    void setPlayRange(bool pending, double start, double duration, bool forward, double speed, bool pause) override;
    void switchToLive(double delay) override;
    void seek(bool forward, double speed, double time, double duration, bool gopMode) override;
    void seekTo(double time, double duration, bool gopMode) override;
    void changePlayback(bool forward, double speed, bool gopMode) override;
    void pause() override;
    void step(bool forward) override;
    void setStreamOption(uint8_t option) override;
    void setLoop(bool on, double begin, double end, bool repeat) override;
    bool getLoop(double& begin, double& end) override;
    int32_t setLiveAtEnd(int32_t mode) override;
    bool canPlayback() override;
    void joinSync() override;
    void leaveSync() override;
    bool queryProfilerData(double begin, double end, int32_t level) override;
    bool hasPtzAuthority() override;
    bool hasManualRecordAuthority() override;
    bool ptzMove(int kind, int x, int y, int zoom) override;
    bool ptzMoveToCenter(int kind, POINT point) override;
    void movePtz(int pan, int tilt, int zoom) override;
    void callPreset(int preset) override;
    void savePreset(int preset, const std::string& name) override;
    void manualRecord(double seconds) override;
    void logPlayback(double time) override;
    void logSnapshot(double time) override;
    void queryPtzPresets() override;
    bool startMissingObjectDetection() override;
    bool startForeignObjectDetection() override;
    void stopObjectDetection() override;
    bool prepareMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds, int32_t intervalMs,
                                    int32_t oneShot) override;
    bool prepareForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest,
                                    const ROIData& largest, int32_t sensitivity, int32_t minTimeSeconds,
                                    int32_t intervalMs, int32_t oneShot) override;
    void stopReading() override;
    void enableReadingData() override;
    void showNoPermission() override;
    bool isVideoLost() override;
    int addListener(IViewerOperator* listener, const ViewerRoi* region) override;
    void setListenerRegion(IViewerOperator* listener, const ViewerRoi& region) override;
    void removeListener(IViewerOperator* listener) override;
    void removeAllListeners() override;
    bool feedFromSource(std::shared_ptr<StreamData> record, const ViewerRoi* region) override;
    bool exportClip(const std::u16string& path, double startTime, double duration, int pictureIndex,
                    int newFile) override;
    void stopExport() override;
    double getExportProgress() override;
    double getExportLastPacketTime() override;

    void setWindow(HWND window) override;
    void setRoiList(ViewerRoiList* list) override;
    void setViewOption(bool showRoi) override;
    void setWindowRect(RECT client) override;
    void setDisplayMode(int32_t mode) override;
    int32_t getDisplayMode() override;
    void getPictureRect(RECT& rect) override;
    void getVideoSize(int32_t& width, int32_t& height) override;
    void getZoomRect(FloatRect& rect) override;
    void changeZoomLevel(int kind, int delta) override;
    void panZoom(int dx, int dy) override;
    void enterMouseMode(int kind) override;
    void leaveMouseMode(int kind) override;
    int32_t setDisplayFlags(uint32_t bits) override;
    int32_t clearDisplayFlags(uint32_t bits) override;
    void redraw() override;
    void setPtzArrow(int x, int y) override;
    void setSensorLayout(int32_t layout) override;
    int32_t getSensorLayout() override;
    bool isMultiSensor() override;
    void getSensorGrid(int& columns, int& rows) override;
    bool hitTestRegion(POINT point, int& regionId, float& x, float& y) override;
    void getRegionRect(int regionId, RECT& rect) override;
    void getRoiScreenRect(RECT& rect, const ViewerRoi& roi) override;
    void screenRectToRoi(ViewerRoi& roi, const RECT& rect) override;
    void setMotionGrid(std::shared_ptr<MotionCellList> grid) override;
    void enableMotionGrid(bool on) override;
    void setMotionWindows(std::shared_ptr<MotionWindowList> windows) override;
    void enableMotionWindows(bool on) override;
    bool snapshot(const std::u16string& path, int type, SnapshotDone done) override;
    void setViewerId(int32_t id) override;
    void setIdHint(const std::string& text) override;
    void setSearchMode(bool on) override;
    void enableDecodeRender(bool decode, bool render) override;

    /** The display flags set so far. */
    uint32_t displayFlags() const;
    /** The listener tiles added and not removed. */
    size_t listenerCount() const;

private:
    void record(std::string line);
    /** Changes the play state under the lock and announces the new record on the worker. */
    void changeStatus(const std::function<void(PlaybackStatus&)>& change);

    /** A play range set for the next opening. */
    struct Range {
        double start;
        bool forward;
        double speed;
        bool paused;
    };

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    PlaybackStatus m_status;
    std::optional<Range> m_range;
    bool m_loopOn = false;
    double m_loopBegin = -1.0;
    double m_loopEnd = -1.0;
    int32_t m_liveAtEnd = 1;
    uint32_t m_flags = 0;
    std::vector<IViewerOperator*> m_listeners;
    MessagesProcessing m_worker;
};

} // namespace wq::test

#pragma once

// The controller of one video tile. A viewer window makes one, keeps it in a shared pointer for
// its own lifetime, and drives everything the tile shows through it: the controller builds and
// wires the tile's pipeline (source, decoder, video analysis, renderer), registers the tile with
// the recorder's describe session, makes the stream once the user's authority for the channel has
// arrived, turns play commands into requests to the source and calls on the renderer, keeps the
// play state record and the tile's display geometry, and turns what the pipeline and the describe
// session report into its own signals (IViewerOperator).
//
// Threads: see IViewerOperator. The describe listener calls (OnAuthority, OnEvent, OnInformation,
// the query results) run on the describe operator's thread; the play-mode, speed, video-size,
// timestamp, event and rendered-data slots on the renderer's; the connected and reading-stopped
// slots and the preset answer on the source's.
//
// Locks: the state lock (recursive: a slot may run a command while holding it) guards the play
// state record, the open parameters, the loop and play-range fields, the geometry and the
// authority record; the listener lock (recursive) guards the listener map and the relay of
// rendered data. When both are taken, the listener lock comes first. Neither is held while the
// describe manager is called (it waits for the describe operator's listener calls, which take the
// state lock) nor while the renderer is flushed (it waits for the renderer's cycle, whose slots
// take the state lock). The password given to openStream is kept only as the stream protocol's
// digest and is never logged nor passed to windows or listener tiles.

#include "sdrv/describe_source/IDescribeListerner.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/viewer/IViewerOperator.h"

#include <sigc++/connection.h>

#include <map>
#include <memory>
#include <mutex>

namespace log4cpp {
class Category;
}

namespace wq {

class ViewerPipeline;

class ViewerOperator : public IDescribeListerner, public IViewerOperator {
public:
    /** Pan and tilt steps of a mechanical PTZ move: the picture is a grid of this many steps. */
    static constexpr int kPtzGrid = 22;
    static constexpr int kPtzLimit = 10;
    static constexpr int32_t kDefaultVideoWidth = 720;
    static constexpr int32_t kDefaultVideoHeight = 480;

    /** Builds and wires the real pipeline; no thread runs yet. */
    ViewerOperator();
    /** The same on a given pipeline (tests); null counts as a pipeline with every part absent. */
    explicit ViewerOperator(std::unique_ptr<ViewerPipeline> pipeline);
    /** Disconnects, stops the renderer, then the decoder and the source, and releases them. Not on
     *  a pipeline thread. */
    ~ViewerOperator() override;
    ViewerOperator(const ViewerOperator&) = delete;
    ViewerOperator& operator=(const ViewerOperator&) = delete;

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
    void enableDecodeRender(bool decode, bool render) override;
    void setSearchMode(bool on) override;

    // IDescribeListerner (describe operator's thread)
    void OnEvent(const std::shared_ptr<EventData>& event) override;
    void OnInformation(const std::shared_ptr<InformationData>& information) override;
    void OnQueryData(const std::shared_ptr<QueryData>& results) override;
    void OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>& results) override;
    void OnQueryIssued(const std::string& tid) override;
    void OnAuthority(const std::shared_ptr<AuthorityData>& authority) override;
    void OnQueryNotIssued(int32_t reserved) override;

    /** Event dispatch (describe operator's and renderer's threads). */
    void onEventData(std::shared_ptr<EventData> event);
    /** The mechanical PTZ move of a window point; false when nothing was sent. */
    bool doMechanicalPTZMove(int x, int y, int zoom);
    /** Whether playback commands are allowed; blocks the source and shows "No Permission" when
     *  not (after the source reports it stopped). */
    bool checkPlaybackAuthority();

private:
    // Slots of the pipeline's reports.
    void onSourceConnected();
    void onSourceStopped();
    void onPlayModeChanged(int mode);
    void onSpeedChanged(int direction, double speed, double position);
    void onVideoSize(int width, int height);
    void onTimestamp(double time);
    void onRenderedData(std::shared_ptr<StreamData> record);
    void onEndOfStream();
    void onMeetBoundary();

    void connectPipeline();
    /** Zoom level 1, play state reset, authority dropped, open kind 0, range pending and the
     *  channel flags cleared; under the state lock. */
    void resetState();
    /** The restart of a repeated loop: in the sync group once every tile is done, else alone. */
    void restartLoop();
    /** Nothing is open: a closed stream's late reports (connected, end, boundary) start nothing,
     *  and a listener tile, which opens nothing, does not act on the source tile's ends. */
    bool closed() const { return m_openKind == 0; }
    /** Emits signal_playbackState with a copy of the record; the caller holds the state lock. */
    void announce();
    /** The end time of a seek from its time and duration, limited by the loop. */
    double seekEnd(bool forward, double time, double duration) const;
    /** `seek`; true when the request went to the source (connected, with the playback right). */
    bool startSeek(bool forward, double speed, double time, double duration, bool gopMode);
    /** At the connection: the record takes the mode that the request just made starts, so that
     *  the connection's report does not carry the mode of before (the renderer confirms it once
     *  the first picture of the new stream passes). */
    void expectMode(bool live, bool forward, double speed);
    // Geometry, under the state lock.
    void updatePictureRect();
    void applyZoom();
    void applyDisplayMode();
    /** "channel n:s" text of the open channel. */
    std::string channelText() const;

    std::unique_ptr<ViewerPipeline> m_pipeline;
    log4cpp::Category& m_log;

    std::recursive_mutex m_stateLock;
    std::recursive_mutex m_listenerLock;
    /** A listener tile's feed: the region is this tile's copy, read by the feed's slot while the
     *  rendered-data signal is emitted under m_listenerLock and changed only under it. */
    struct ListenerFeed {
        sigc::connection connection;
        std::unique_ptr<ViewerRoi> region; //< null: the whole picture
    };
    std::map<IViewerOperator*, ListenerFeed> m_listeners; //< guarded by m_listenerLock

    // Guarded by m_stateLock.
    uint8_t m_streamOption = 1;
    bool m_openLive = false;
    double m_loopBegin = -1.0;
    double m_loopEnd = -1.0;
    bool m_loopOn = false;
    bool m_loopRepeat = true;
    bool m_rangePending = false;
    bool m_rangeForward = true;
    double m_rangeSpeed = 1.0;
    double m_rangeStart = 0.0;
    double m_rangeDuration = -1.0;
    bool m_rangePause = false;
    int32_t m_liveAtEnd = 1;
    int32_t m_openKind = 0;
    PlaybackStatus m_status;
    NetworkSourceInitData m_open; //< password as its digest
    int32_t m_videoWidth = 0;
    int32_t m_videoHeight = 0;
    int32_t m_windowWidth = 1;
    int32_t m_windowHeight = 1;
    RECT m_pictureRect{0, 0, 1, 1};
    FloatRect m_zoom;
    int32_t m_zoomLevel = 1;
    int32_t m_displayMode = kKeepAspectRatio;
    bool m_withPtz = false;
    bool m_videoLost = false;
    bool m_multiSensor = false;
    bool m_inSync = false;
    bool m_timestampSeen = false;
    int32_t m_viewerId = 0;
    std::string m_channelName; //< as the stream last reported it; an export's caption
    double m_foreignObjectStart = 0.0;
    std::shared_ptr<AuthorityData> m_authority;
    bool m_noPlaybackPending = false;
};

} // namespace wq

#pragma once

// What a viewer window (a video tile, the camera-configuration preview, the smart-search viewer)
// calls on the controller of its tile's pipeline, and the notifications it subscribes to. The
// real controller is ViewerOperator (sdrv/viewer/ViewerOperator.h); window tests use
// FakeViewerOperator (sdrv/viewer/testing/), which emits from a worker thread as the real one does.
//
// Threads:
// - every command is called on the window's (user-interface) thread and returns quickly: work for
//   the source is posted to its thread, work for the renderer takes the renderer's own lock;
// - the signals are emitted on the pipeline's threads, never on the user-interface thread:
//   signal_timestamp, signal_playbackState (from play-mode, speed and end-of-stream reports),
//   signal_bitrate, signal_renderedData on the renderer's; signal_playbackState also on the
//   source's (connected) and on the caller's thread for pause, step and setLoop's signal_loop;
//   the event, information, authority and query signals on the describe operator's;
//   signal_ptzPresets on the source's. A window's slot marshals to its own thread itself (it
//   posts a window message) and must not call disconnect or destroy the operator from a slot.
// - the destructor runs on the user-interface thread (it joins the pipeline's threads).

#include "sdrv/renderer/SnapshotDone.h"
#include "sdrv/viewer/FloatRect.h"
#include "sdrv/viewer/PlaybackStatus.h"
#include "sdrv/viewer/ProfilerOwner.h"

#include "platform/win/GdiTypes.h"

#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UMC {
class VideoData;
}

namespace wq {

class ROIData;
class StreamData;
struct MotionCellList;
struct MotionWindowList;
struct ViewerRoi;
struct ViewerRoiList;

/** What a channel-state event tells the window about the live stream. */
struct ViewerChannelState {
    int32_t liveCodecs = 0; //< codec bits of the live streams (2 Motion JPEG, 4 MPEG-4, 8 H.264)
    bool reserved = false;  //< always false
    bool withPtz = false;
};

class IViewerOperator : public ProfilerOwner, public sigc::trackable {
public:
    // Mouse and PTZ kinds of ptzMove, changeZoomLevel, enterMouseMode and leaveMouseMode.
    static constexpr int kDigital = 'D';
    static constexpr int kMotion = 'M';
    static constexpr int kOptical = 'O';

    // Display modes.
    static constexpr int32_t kKeepAspectRatio = 0;
    static constexpr int32_t kStretch = 1;

    // Display flags the operator itself sets.
    static constexpr uint32_t kPtzModeFlag = 0x20000;
    static constexpr uint32_t kDigitalZoomFlag = 0x40000;

    ~IViewerOperator() override = default;

    // ---- lifetime ----
    /** Starts the worker threads of the source, decoder and renderer. */
    virtual void start() = 0;
    /** Closes what the tile shows and leaves the pipeline ready for the next open; the play
     *  state becomes closed (5), the display mode stays. */
    virtual void disconnect() = 0;

    // ---- opening and play control ----
    /**
     * Opens a recorder channel: registers the tile with the recorder's describe session; the
     * stream itself is made when the user's authority for the channel arrives. `password` is the
     * clear password: the operator keeps only its digest and never logs or passes it on.
     * `live` false waits for the play range (setPlayRange) or a seek.
     */
    virtual void openStream(int32_t selector1, int32_t selector2, const std::string& address, int32_t port,
                            int32_t rangeLow, int32_t rangeHigh, const std::string& user,
                            const std::string& password, Channel::retval channel, bool live) = 0;
    /** Plays a recording file and its index. */
    virtual void openFile(const std::u16string& path, const std::u16string& indexPath) = 0;
    /** The play state (PlaybackStatus::kClosed ... ). */
    virtual int32_t getState() = 0;
    /** A copy of the whole play state record. */
    virtual PlaybackStatus getPlaybackStatus() = 0;
    /** Where the next connection starts: a positive `start` is an absolute time, otherwise an
     *  offset from the first picture's time (-30: half a minute before live); `duration` -1 none;
     *  `pause` (or speed 0) stops at the start. */
    virtual void setPlayRange(bool pending, double start, double duration, bool forward, double speed,
                              bool pause) = 0;
    virtual void switchToLive(double delay) = 0;
    /** Plays recordings from `time`; `duration` -1 is open-ended. */
    virtual void seek(bool forward, double speed, double time, double duration, bool gopMode) = 0;
    virtual void seekTo(double time, double duration, bool gopMode) = 0;
    virtual void changePlayback(bool forward, double speed, bool gopMode) = 0;
    virtual void pause() = 0;
    virtual void step(bool forward) = 0;
    /** 1 all pictures, 0 key pictures only; re-requests what plays. */
    virtual void setStreamOption(uint8_t option) = 0;
    /** On takes the range only when earliest < begin < end < latest; off clears it; both emit
     *  signal_loop. */
    virtual void setLoop(bool on, double begin, double end, bool repeat) = 0;
    /** True and the range when a loop is set. */
    virtual bool getLoop(double& begin, double& end) = 0;
    /** 1 (default): back to live when forward playback reaches the end; returns the old value. */
    virtual int32_t setLiveAtEnd(int32_t mode) = 0;
    /** True for a recording file, else the authority's playback right (false until it came). */
    virtual bool canPlayback() = 0;
    virtual void joinSync() = 0;
    virtual void leaveSync() = 0;

    // ---- authority, camera controls, analytics ----
    virtual bool hasPtzAuthority() = 0;
    virtual bool hasManualRecordAuthority() = 0;
    /** kDigital pans the digital zoom by (-x, -y); kOptical turns the window point into a camera
     *  move (a 22 x 22 grid over the picture, pan and tilt each -10..10). False when nothing was
     *  sent (other kinds; a picture too small for a grid step). */
    virtual bool ptzMove(int kind, int x, int y, int zoom) = 0;
    /** kOptical only: centres the camera on the window point; false when nothing was sent. */
    virtual bool ptzMoveToCenter(int kind, POINT point) = 0;
    /** Continuous camera move in steps; all zero stops. */
    virtual void movePtz(int pan, int tilt, int zoom) = 0;
    virtual void callPreset(int preset) = 0;
    virtual void savePreset(int preset, const std::string& name) = 0;
    virtual void manualRecord(double seconds) = 0;
    virtual void logPlayback(double time) = 0;
    virtual void logSnapshot(double time) = 0;
    /** The answer arrives on signal_ptzPresets. */
    virtual void queryPtzPresets() = 0;
    virtual bool startMissingObjectDetection() = 0;
    virtual bool startForeignObjectDetection() = 0;
    virtual void stopObjectDetection() = 0;
    virtual bool prepareMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds,
                                            int32_t intervalMs, int32_t oneShot) = 0;
    virtual bool prepareForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest,
                                            const ROIData& largest, int32_t sensitivity, int32_t minTimeSeconds,
                                            int32_t intervalMs, int32_t oneShot) = 0;
    virtual void stopReading() = 0;
    /** Lets a tile that gave its stream way read it again (posted to the source's thread). */
    virtual void enableReadingData() = 0;
    /** The tile shows "No Permission". */
    virtual void showNoPermission() = 0;
    /** The channel's last state said it receives neither audio nor video. */
    virtual bool isVideoLost() = 0;

    // ---- listener tiles (region viewers fed with this tile's pictures) ----
    /** Feeds `listener` with this tile's pictures cut to a copy of `region` (null: the whole
     *  picture); -1 when the listener lock cannot be taken. */
    virtual int addListener(IViewerOperator* listener, const ViewerRoi* region) = 0;
    /** The listener's region from now on: its copy changes under the listener lock, so that a
     *  picture being fed is cut to the old region or the new one, never to a mix of both. */
    virtual void setListenerRegion(IViewerOperator* listener, const ViewerRoi& region) = 0;
    /** Once it returns, the listener receives nothing more. */
    virtual void removeListener(IViewerOperator* listener) = 0;
    virtual void removeAllListeners() = 0;
    /** The listener side: shows `record` cut to `region`; the renderer's acceptance. */
    virtual bool feedFromSource(std::shared_ptr<StreamData> record, const ViewerRoi* region) = 0;

    // ---- clip export ----
    /**
     * Exports the open channel's recordings from `startTime` for `duration` seconds into `path`
     * (".avi": Motion JPEG of picture `pictureIndex` of each frame; ".ava": a recording file with
     * its ".pmf" index; any case), through the tile's export job, which opens a stream session of
     * its own and runs beside what the tile shows (also after disconnect, until stopExport or the
     * tile goes). `newFile` 0 continues the partial recording file of an interrupted export from
     * `startTime`. True when the export started; false, with nothing started, without an open
     * stream, without the playback right, for an empty path, a start or duration of 0 or less,
     * a path that is no clip file, or while the tile's previous export still runs.
     */
    virtual bool exportClip(const std::u16string& path, double startTime, double duration, int pictureIndex,
                            int newFile) = 0;
    /** Ends the export: the file is closed complete; returns when the job's thread has ended. */
    virtual void stopExport() = 0;
    /** The export's progress (0 to 1); -1 before the first export. */
    virtual double getExportProgress() = 0;
    /** Time of the last picture written; where an interrupted recording-file export resumes. */
    virtual double getExportLastPacketTime() = 0;

    // ---- display geometry and overlays ----
    virtual void setWindow(HWND window) = 0;
    /** The window's regions of interest (null: none); see ViewerRoiList. */
    virtual void setRoiList(ViewerRoiList* list) = 0;
    virtual void setViewOption(bool showRoi) = 0;
    /** The window's client rectangle (a zero size counts as 1). */
    virtual void setWindowRect(RECT client) = 0;
    virtual void setDisplayMode(int32_t mode) = 0;
    virtual int32_t getDisplayMode() = 0;
    virtual void getPictureRect(RECT& rect) = 0;
    virtual void getVideoSize(int32_t& width, int32_t& height) = 0;
    virtual void getZoomRect(FloatRect& rect) = 0;
    /** kDigital only: zoom level += delta, kept within 1..3. */
    virtual void changeZoomLevel(int kind, int delta) = 0;
    virtual void panZoom(int dx, int dy) = 0;
    virtual void enterMouseMode(int kind) = 0;
    virtual void leaveMouseMode(int kind) = 0;
    /** Renderer display flags; 0 without a renderer, else 1. */
    virtual int32_t setDisplayFlags(uint32_t bits) = 0;
    virtual int32_t clearDisplayFlags(uint32_t bits) = 0;
    virtual void redraw() = 0;
    /** The PTZ drag arrow to that window point; (0, 0) removes it. */
    virtual void setPtzArrow(int x, int y) = 0;
    virtual void setSensorLayout(int32_t layout) = 0;
    virtual int32_t getSensorLayout() = 0;
    virtual bool isMultiSensor() = 0;
    /** Columns and rows of the sensor regions drawn; 0, 0 when none. */
    virtual void getSensorGrid(int& columns, int& rows) = 0;
    /** The sensor region containing `point` (edges included) and the point's fractions in it. */
    virtual bool hitTestRegion(POINT point, int& regionId, float& x, float& y) = 0;
    /** The region's window rectangle; (0, 0, 1, 1) for an unknown id. */
    virtual void getRegionRect(int regionId, RECT& rect) = 0;
    virtual void getRoiScreenRect(RECT& rect, const ViewerRoi& roi) = 0;
    /** Fills `roi` with the fractions of the video (or sensor region) under `rect`. */
    virtual void screenRectToRoi(ViewerRoi& roi, const RECT& rect) = 0;
    virtual void setMotionGrid(std::shared_ptr<MotionCellList> grid) = 0;
    virtual void enableMotionGrid(bool on) = 0;
    virtual void setMotionWindows(std::shared_ptr<MotionWindowList> windows) = 0;
    virtual void enableMotionWindows(bool on) = 0;
    /** Hands the current picture to the render thread to be saved at `path` (type 1 JPEG, else
     *  BMP) and returns at once; false without a renderer or a picture, and `done` is not called
     *  then. Otherwise `done` is told once whether the file was saved, from the render thread
     *  (see SnapshotDone). */
    virtual bool snapshot(const std::u16string& path, int type, SnapshotDone done) = 0;
    virtual void setViewerId(int32_t id) = 0;
    virtual void setIdHint(const std::string& text) = 0;
    virtual void setSearchMode(bool on) = 0;
    /** Whether the tile decodes and whether it draws its pictures (the test pattern's switches);
     *  both on by default. */
    virtual void enableDecodeRender(bool decode, bool render) = 0;

    // ---- notifications (besides ProfilerOwner's new-alarm, motion-activity, channel-state,
    //      query and quantized-query signals) ----
    sigc::signal<void(int)> signal_bitrate;
    /** The channel state's motion-detection-happening flag. */
    sigc::signal<void(bool)> signal_motionDetecting;
    sigc::signal<void(const EventSerializer::active_alarm_summary_t&)> signal_alarmSummary;
    /** The time of the picture just presented. */
    sigc::signal<void(double)> signal_timestamp;
    sigc::signal<void(const std::string&)> signal_channelName;
    /** Every record that leaves the renderer; listener tiles are its slots. */
    sigc::signal<void(std::shared_ptr<StreamData>)> signal_renderedData;
    /** On, begin, end. */
    sigc::signal<void(bool, double, double)> signal_loop;
    sigc::signal<void(const PlaybackStatus&)> signal_playbackState;
    /** Ok, and the preset names by number. */
    sigc::signal<void(bool, const std::map<unsigned int, std::string>&)> signal_ptzPresets;
    sigc::signal<void(const ViewerChannelState&)> signal_channelState;
    sigc::signal<void(const EventSerializer::swindow_moved_t&)> signal_subWindowMoved;
    /** Time, the event and its 160 x 120 picture. */
    sigc::signal<void(double, const EventSerializer::ivs_missing_object_t&, std::shared_ptr<const UMC::VideoData>)>
        signal_missingObject;
    /** Start time (0 when no begin was seen), end time and the picture. */
    sigc::signal<void(double, double, std::shared_ptr<const UMC::VideoData>)> signal_foreignObject;
    /** The export job's progress (0 to 1), on the job's thread. */
    sigc::signal<void(double)> signal_exportProgress;
    /** 1 clip not found, 2 I/O error, 3 server error; on the job's thread. */
    sigc::signal<void(int)> signal_exportError;
    /** The clip file is complete; on the job's thread. */
    sigc::signal<void()> signal_exportFinished;
    /** A flag of the controller for the window's record, and whether the tile's time-line data
     *  changed. The window listens to both; this system's controller has nothing to report on
     *  them (its time-line news reaches the time bars through the tile's profiler). */
    sigc::signal<void(int32_t)> signal_operatorFlag;
    sigc::signal<void(bool)> signal_profilerData;
};

} // namespace wq

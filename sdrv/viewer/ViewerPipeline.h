#pragma once

// The operators of one video tile as its controller (ViewerOperator) drives them: the stream
// source, the decoder, the video analysis and the renderer, wired to each other, plus the
// process-wide describe manager and synchronised playback the tile registers with. The real
// pipeline (OperatorPipeline) owns and wires the four operators; controller tests put a recording
// fake in its place, so that every request the controller makes can be read back.
//
// Threads: the controller calls from the user-interface thread and from the pipeline's own
// threads (inside its slots). Source commands only post and return; renderer commands take the
// renderer's render lock at most, except flush, which waits for the renderer's current cycle (so
// the controller never calls it while holding a lock that a renderer slot takes). The signals
// below are emitted on the thread named beside each.

#include "sdrv/renderer/SnapshotDone.h"
#include "sdrv/viewer/ViewerRoi.h"

#include "avaf/event_packet.h"
#include "platform/win/GdiTypes.h"

#include <sigc++/signal.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wq {

class EventData;
class HeaderData;
class IDescribeListerner;
class ROIData;
class StreamData;
struct MotionCellList;
struct MotionWindowList;
struct NetworkSourceInitData;
struct ViewerRoiList;
class ViewerOperator;

class ViewerPipeline {
public:
    using PresetCallback = std::function<void(bool, const std::map<unsigned int, std::string>&)>;

    virtual ~ViewerPipeline() = default;

    // ---- threads ----
    /** Starts the source, decoder and renderer threads (the analysis runs on the decoder's). */
    virtual void start() = 0;
    /** Stops the renderer, then the decoder, then the source, each waiting for its thread. */
    virtual void stopRenderer() = 0;
    virtual void stopDecoderAndSource() = 0;

    // ---- what exists (a part whose creation failed is absent) ----
    virtual bool hasSource() const = 0;
    virtual bool hasRenderer() const = 0;
    virtual bool hasAnalysis() const = 0;

    // ---- source: posted to its thread ----
    virtual void createRemoteSource(const NetworkSourceInitData& params) = 0;
    virtual void createLocalSource(const std::u16string& path, const std::u16string& indexPath) = 0;
    virtual void live(uint8_t streamOption, double delay) = 0;
    virtual void seek(int32_t direction, double speed, double time, double end, uint8_t streamOption,
                      bool gopMode) = 0;
    /** Closes the source: nothing is read until a new source is made. */
    virtual void closeSource() = 0;
    /** Stops reading; the source then reports it on `readingStopped`. */
    virtual void stopReading() = 0;
    /** Lets the source read again after it was held back. */
    virtual void enableReadingData() = 0;
    /** Clears the play end time at once. */
    virtual void clearBoundary() = 0;
    virtual void manualRecord(double seconds) = 0;
    virtual void callPreset(int32_t preset) = 0;
    virtual void savePreset(int32_t preset, const std::string& name) = 0;
    virtual void movePtz(int16_t pan, int16_t tilt, int16_t zoom) = 0;
    virtual void moveCenterPtz(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void logPlayback(double time) = 0;
    virtual void logSnapshot(double time) = 0;
    /** `callback` runs on the source's thread. */
    virtual void queryPtzPresets(PresetCallback callback) = 0;

    // ---- decoder ----
    /** Drops the decoder's pending pictures and state. */
    virtual void resetDecoder() = 0;

    // ---- analysis ----
    virtual int32_t analysisMode() const = 0;
    virtual bool startMissingObjectDetection() = 0;
    virtual bool startForeignObjectDetection() = 0;
    virtual void stopDetection() = 0;
    virtual bool setupMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds,
                                          int32_t intervalMs, bool oneShot) = 0;
    virtual bool setupForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest,
                                          const ROIData& largest, int32_t sensitivity, int32_t minTimeSeconds,
                                          int32_t intervalMs, bool oneShot) = 0;

    // ---- renderer: direct calls ----
    virtual bool attachWindow(HWND window) = 0;
    virtual void setSourceStatus(int32_t status) = 0;
    /** While set, video and audio arriving at the renderer are dropped (until the next seek
     *  record clears it). */
    virtual void setDropAll(bool on) = 0;
    /** Present at the pictures' times (playback) or as they arrive (live). */
    virtual void setTimestampPacing(bool on) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void pause() = 0;
    virtual void step() = 0;
    /** Empties the picture queue, resets the clock and speed, clears the picture. */
    virtual void flush() = 0;
    virtual void setRects(RECT window, RECT picture) = 0;
    virtual void setZoomRect(RECT zoom) = 0;
    virtual void redraw() = 0;
    virtual void setFlags(uint32_t bits) = 0;
    virtual void clearFlags(uint32_t bits) = 0;
    virtual void setRoiVisible(bool on) = 0;
    /** The window's region list for the renderer to draw (null: none). */
    virtual void setRoiList(ViewerRoiList* list) = 0;
    virtual void setMotionGrid(std::shared_ptr<MotionCellList> grid) = 0;
    virtual void showMotionGrid(bool on) = 0;
    virtual void setMotionWindows(std::shared_ptr<MotionWindowList> windows) = 0;
    virtual void showMotionWindows(bool on) = 0;
    virtual void setArrowTarget(int x, int y) = 0;
    virtual void setSensorLayout(int32_t layout) = 0;
    virtual int32_t sensorLayout() const = 0;
    /** The fractions of the picture (or of the sensor picture) under a window rectangle; false
     *  when the renderer draws no sensor regions (the caller computes it from the zoom). */
    virtual bool sensorRoiFromWindowRect(const RECT& rect, ViewerRoi& roi) = 0;
    virtual void roiScreenRect(RECT& out, const ViewerRoi& roi) = 0;
    /** The sensor regions drawn (window rectangles by sensor index); empty for one picture. */
    virtual std::map<unsigned, RECT> sensorRegions() = 0;
    virtual void showChannelName(const std::string& name) = 0;
    virtual void showChannelState(double time, const EventSerializer::ch_state_changed_t& state) = 0;
    virtual void setSearchMode(bool on) = 0;
    /** The decoder decodes (off: its chips decode nothing from the next header on), the renderer
     *  draws pictures (off: they are dropped in their time). */
    virtual void setDecodeEnabled(bool on) = 0;
    virtual void setRenderEnabled(bool on) = 0;
    virtual void setIdHint(const std::string& text) = 0;
    /** The tile's number, to the renderer and its presentation timing. */
    virtual void setViewerId(int32_t id) = 0;
    /** The renderer's last stream header, or null. */
    virtual std::shared_ptr<HeaderData> currentHeader() = 0;
    /** A listener tile's input: the region record, then `record`; the acceptance of the record. */
    virtual bool pushWithRegion(std::shared_ptr<StreamData> record, const ViewerRoi& region) = 0;
    /** Any record into the renderer's queue (a listener's first header and seek marker). */
    virtual bool push(std::shared_ptr<StreamData> record) = 0;
    /** Hands the current picture to the render thread to be saved at `path`; false (`done` not
     *  called) when it cannot be, else `done` is told the result once, from another thread. */
    virtual bool snapshot(const std::u16string& path, int type, SnapshotDone done) = 0;

    // ---- export job (its own stream session; its signals come on its thread) ----
    /** Starts an export of `params.channel` (`params.extra`: the channel name); false when the
     *  pipeline has no job, the previous export still runs or `path` is no clip file. */
    virtual bool startExport(const NetworkSourceInitData& params, const std::u16string& path, double startTime,
                             double duration, int pictureIndex, int newFile) = 0;
    /** Ends the running export, its file closed complete; returns when the job has ended. */
    virtual void stopExport() = 0;
    virtual double exportProgress() = 0;
    virtual double exportLastPacketTime() = 0;

    // ---- describe manager ----
    virtual void describeConnect(IDescribeListerner* listener, const NetworkSourceInitData& params) = 0;
    virtual void describeDisconnect(IDescribeListerner* listener) = 0;
    virtual void describeOpenFile(IDescribeListerner* listener, const std::u16string& path,
                                  const std::u16string& indexPath) = 0;
    virtual void describeCloseFile(IDescribeListerner* listener) = 0;
    virtual void describeQuery(const std::string& host, int32_t port, IDescribeListerner* listener, double begin,
                               double end, int32_t level) = 0;

    // ---- synchronised playback ----
    virtual void joinSync() = 0;
    virtual void leaveSync() = 0;
    /** 1 live, 2 playback. */
    virtual int32_t syncMode() = 0;
    virtual int32_t syncDirection() = 0;
    virtual double syncSpeed() = 0;
    /** Where the group plays, for a tile that (re)connects. */
    virtual double syncTime(int32_t direction) = 0;
    virtual void markLooping(const ViewerOperator* tile) = 0;
    virtual void clearLooping(const ViewerOperator* tile) = 0;
    virtual bool noneLooping() = 0;
    /** Seeks every tile of the synchronised pattern. */
    virtual void seekAllTiles(bool forward, double time) = 0;

    // ---- what the parts report ----
    sigc::signal<void(int)> playModeChanged;                //< renderer: 1 live, 2 playback
    sigc::signal<void(int, double, double)> speedChanged;   //< renderer: direction, speed, position
    sigc::signal<void(int, int)> videoSize;                 //< renderer
    sigc::signal<void(int)> bitrate;                        //< renderer
    sigc::signal<void(double)> timestamp;                   //< renderer
    sigc::signal<void(std::shared_ptr<EventData>)> eventData;   //< renderer
    sigc::signal<void(std::shared_ptr<StreamData>)> renderedData; //< renderer
    sigc::signal<void()> connected;                         //< source
    sigc::signal<void()> readingStopped;                    //< source
    sigc::signal<void(double)> exportProgressed;            //< export job
    sigc::signal<void(int)> exportFailed;                   //< export job
    sigc::signal<void()> exportFinished;                    //< export job
};

} // namespace wq

/*
 * Stands in for the real pipeline in controller tests by turning most calls into lines of a shared
 * log and answering queries from public fields. A test sets those fields, drives the controller,
 * then compares the log. Arguments that text cannot carry, such as whole parameter sets, stream
 * records and the preset callback, are kept beside the log. Recording a command does not change
 * the answers: only the detection mode and the sensor layout follow the calls made. The log and
 * what is kept with it are guarded by one mutex, while the answer fields have no lock.
 */
#pragma once

// A tile pipeline that records every request the controller makes, as text lines, and whose
// reports a test emits itself (on the test's thread, standing in for the pipeline's threads).

#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/ViewerPipeline.h"
#include "sdrv/viewer/testing/CallLine.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace wq::test {

class RecordingPipeline : public ViewerPipeline {
public:
    // Everything after the lock is written while holding it, so a test reading while other threads
    // still call the pipeline must hold it too. The mutex is not recursive: calling a recording
    // method with it held on the same thread would deadlock.
    struct Shared {
        std::mutex lock;
        std::vector<std::string> calls;
        // The full parameters of the latest createRemoteSource, as its log line shows just host,
        // port, user and channel.
        NetworkSourceInitData lastRemote;
        NetworkSourceInitData lastExport;
        // Records in the order they were pushed. The shared pointers keep them alive for the test
        // to inspect.
        std::vector<std::shared_ptr<StreamData>> pushed;
        // Stored but not called here. A test invokes it to deliver the preset answer at a moment
        // of its choosing.
        PresetCallback presets;
    };

    // Fixed answers that stopRenderer, stopDecoderAndSource and closeSource leave as they are. A
    // test that wants the source gone after a close clears the field itself.
    bool source = true;
    bool renderer = true;
    bool analysis = true;
    // The current detection mode, 0 when none runs. Unlike its neighbours it is changed by the
    // start and stop calls, and a test may preset it to make a start fail.
    int32_t mode = 0;
    // Answers for the sync group. joinSync and leaveSync do not touch them, so a test picks the
    // group's state independently of membership.
    int32_t groupMode = 1;
    int32_t groupDirection = 1;
    double groupSpeed = 1.0;
    double groupTime = 0.0;
    bool allLoopsDone = true;
    std::shared_ptr<HeaderData> header;
    bool sensorRoi = false;
    std::map<unsigned, RECT> regions;
    bool exportAccepted = true;

    /** `shared` outlives the pipeline, so a test reads the calls after the controller is gone. */
    explicit RecordingPipeline(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    // Appends one line under the lock, so lines from several threads stay whole and in one order.
    // Without arguments the line is the bare name, and CallLine is used just when there is
    // something to format.
    template <class... Args>
    void rec(const char* name, const Args&... args)
    {
        std::lock_guard lock(m_shared->lock);
        if constexpr (sizeof...(Args) == 0)
            m_shared->calls.emplace_back(name);
        else
            m_shared->calls.push_back(CallLine(name, args...));
    }

    void start() override { rec("start"); }
    void stopRenderer() override { rec("stopRenderer"); }
    void stopDecoderAndSource() override { rec("stopDecoderAndSource"); }
    bool hasSource() const override { return source; }
    bool hasRenderer() const override { return renderer; }
    bool hasAnalysis() const override { return analysis; }

    void createRemoteSource(const NetworkSourceInitData& params) override
    {
        // rec takes and releases the lock itself, so it must run before the guard below. The line
        // can thus be visible just before lastRemote is updated.
        rec("createRemoteSource", params.host, params.port, params.user, params.channel);
        std::lock_guard lock(m_shared->lock);
        m_shared->lastRemote = params;
    }
    void createLocalSource(const std::u16string&, const std::u16string&) override { rec("createLocalSource"); }
    // uint8_t is a character type that streams print as a character, so the option is converted to
    // int to be logged as a number.
    void live(uint8_t option, double delay) override { rec("live", int(option), delay); }
    void seek(int32_t direction, double speed, double time, double end, uint8_t option, bool gopMode) override
    {
        rec("seek", direction, speed, time, end, int(option), gopMode);
    }
    void closeSource() override { rec("closeSource"); }
    void stopReading() override { rec("stopReading"); }
    void enableReadingData() override { rec("enableReadingData"); }
    void clearBoundary() override { rec("clearBoundary"); }
    void manualRecord(double seconds) override { rec("manualRecord", seconds); }
    void callPreset(int32_t preset) override { rec("callPreset", preset); }
    void savePreset(int32_t preset, const std::string& name) override { rec("savePreset", preset, name); }
    void movePtz(int16_t pan, int16_t tilt, int16_t zoom) override { rec("movePtz", int(pan), int(tilt), int(zoom)); }
    void moveCenterPtz(int32_t x, int32_t y, int32_t w, int32_t h) override { rec("moveCenterPtz", x, y, w, h); }
    void logPlayback(double time) override { rec("logPlayback", time); }
    void logSnapshot(double time) override { rec("logSnapshot", time); }
    // A second query replaces a callback that was not run yet, so a test should answer the first
    // one before the next is made.
    void queryPtzPresets(PresetCallback callback) override
    {
        rec("queryPtzPresets");
        std::lock_guard lock(m_shared->lock);
        m_shared->presets = std::move(callback);
    }
    void resetDecoder() override { rec("resetDecoder"); }

    int32_t analysisMode() const override { return mode; }
    bool startMissingObjectDetection() override { return startMode(1); }
    bool startForeignObjectDetection() override { return startMode(3); }
    // Leaves no line in the log. Tests see it through analysisMode, and a later start succeeds
    // again.
    void stopDetection() override { mode = 0; }
    bool setupMissingObjectSearch(const ROIData&, int32_t, int32_t, int32_t, bool) override { return true; }
    // Refuses an empty region list. The parameter hides the member of the same name, so the test's
    // sensor regions play no part.
    bool setupForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData&, const ROIData&, int32_t,
                                  int32_t, int32_t, bool) override
    {
        return !regions.empty();
    }

    bool attachWindow(HWND) override { return renderer; }
    void setSourceStatus(int32_t status) override { rec("status", status); }
    void setDropAll(bool on) override { rec("dropAll", on); }
    void setTimestampPacing(bool on) override { rec("pacing", on); }
    void setSpeed(double speed) override { rec("speed", speed); }
    void pause() override { rec("rendererPause"); }
    void step() override { rec("rendererStep"); }
    void flush() override { rec("flush"); }
    // Logs eight numbers: left, top, right and bottom of the first rectangle, then the same of the
    // second.
    void setRects(RECT w, RECT p) override
    {
        rec("rects", int(w.left), int(w.top), int(w.right), int(w.bottom), int(p.left), int(p.top), int(p.right),
            int(p.bottom));
    }
    void setZoomRect(RECT z) override { rec("zoom", int(z.left), int(z.top), int(z.right), int(z.bottom)); }
    void redraw() override { rec("redraw"); }
    void setFlags(uint32_t bits) override { rec("setFlags", unsigned(bits)); }
    void clearFlags(uint32_t bits) override { rec("clearFlags", unsigned(bits)); }
    void setRoiVisible(bool on) override { rec("roiVisible", on); }
    // Logs whether a list was given, because a pointer value would differ from run to run and
    // could not be compared as text.
    void setRoiList(ViewerRoiList* list) override { rec("roiList", list != nullptr); }
    // The four motion setters leave no trace, so a test cannot tell from the log whether they were
    // called.
    void setMotionGrid(std::shared_ptr<MotionCellList>) override {}
    void showMotionGrid(bool) override {}
    void setMotionWindows(std::shared_ptr<MotionWindowList>) override {}
    void showMotionWindows(bool) override {}
    void setArrowTarget(int x, int y) override { rec("arrow", x, y); }
    void setSensorLayout(int32_t layout) override { m_layout = layout; }
    int32_t sensorLayout() const override { return m_layout; }
    // On failure roi is left untouched. On success just its kind is set, and the rectangle passed
    // in has no influence.
    bool sensorRoiFromWindowRect(const RECT&, ViewerRoi& roi) override
    {
        if (!sensorRoi)
            return false;
        roi.kind = ViewerRoi::kRelativeToSensor;
        return true;
    }
    void roiScreenRect(RECT& out, const ViewerRoi&) override { out = {0, 0, 1, 1}; }
    std::map<unsigned, RECT> sensorRegions() override { return regions; }
    void showChannelName(const std::string& name) override { rec("channelName", name); }
    void showChannelState(double time, const EventSerializer::ch_state_changed_t&) override
    {
        rec("channelState", time);
    }
    void setSearchMode(bool on) override { rec("searchMode", on); }
    void setDecodeEnabled(bool on) override { rec("decode", on); }
    void setRenderEnabled(bool on) override { rec("render", on); }
    void setIdHint(const std::string& text) override { rec("idHint", text); }
    // The request is logged and its parameters kept even when exportAccepted is false, so a test
    // can check what a refused export asked for. The file path is not recorded.
    bool startExport(const NetworkSourceInitData& params, const std::u16string&, double startTime, double duration,
                     int pictureIndex, int newFile) override
    {
        rec("startExport", params.extra, startTime, duration, pictureIndex, newFile);
        {
            std::lock_guard lock(m_shared->lock);
            m_shared->lastExport = params;
        }
        return exportAccepted;
    }
    void stopExport() override { rec("stopExport"); }
    // Constants, so an export in this fake neither advances nor completes by itself.
    double exportProgress() override { return -1.0; }
    double exportLastPacketTime() override { return 0.0; }
    void setViewerId(int32_t id) override { rec("viewerId", id); }
    std::shared_ptr<HeaderData> currentHeader() override { return header; }
    // Keeps the record and drops the region. push comes through here as well, so both kinds share
    // one order in pushed, and neither adds a line to the log.
    bool pushWithRegion(std::shared_ptr<StreamData> record, const ViewerRoi&) override
    {
        std::lock_guard lock(m_shared->lock);
        m_shared->pushed.push_back(std::move(record));
        return true;
    }
    bool push(std::shared_ptr<StreamData> record) override { return pushWithRegion(std::move(record), {}); }
    // Reports success but does not call the completion callback, so code waiting for it gets no
    // answer from this fake.
    bool snapshot(const std::u16string&, int type, SnapshotDone) override
    {
        rec("snapshot", type);
        return true;
    }

    // The listener is neither stored nor called in any of the describe methods, so no reply
    // follows from them.
    void describeConnect(IDescribeListerner*, const NetworkSourceInitData& p) override
    {
        rec("describeConnect", p.host, p.port, p.channel);
    }
    void describeDisconnect(IDescribeListerner*) override { rec("describeDisconnect"); }
    void describeOpenFile(IDescribeListerner*, const std::u16string&, const std::u16string&) override
    {
        rec("describeOpenFile");
    }
    void describeCloseFile(IDescribeListerner*) override { rec("describeCloseFile"); }
    void describeQuery(const std::string& host, int32_t port, IDescribeListerner*, double begin, double end,
                       int32_t level) override
    {
        rec("describeQuery", host, port, begin, end, level);
    }

    void joinSync() override { rec("joinSync"); }
    void leaveSync() override { rec("leaveSync"); }
    int32_t syncMode() override { return groupMode; }
    int32_t syncDirection() override { return groupDirection; }
    double syncSpeed() override { return groupSpeed; }
    // The argument is ignored: whatever is passed, the answer is groupTime.
    double syncTime(int32_t) override { return groupTime; }
    // The operator is left out of the line, and noneLooping does not follow these marks. A test
    // sets allLoopsDone to false to act as if another tile were still looping.
    void markLooping(const ViewerOperator*) override { rec("markLooping"); }
    void clearLooping(const ViewerOperator*) override { rec("clearLooping"); }
    bool noneLooping() override { return allLoopsDone; }
    void seekAllTiles(bool forward, double time) override { rec("seekAllTiles", forward, time); }

private:
    // Allows one detection at a time. From mode 0, startMode(1) sets mode 1 and returns true.
    // startMode(3) then returns false and leaves mode 1 in place until stopDetection, and so does
    // asking for mode 1 again.
    bool startMode(int32_t wanted)
    {
        if (mode != 0)
            return false;
        mode = wanted;
        return true;
    }

    std::shared_ptr<Shared> m_shared;
    int32_t m_layout = 0;
};

} // namespace wq::test

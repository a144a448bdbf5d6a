#pragma once

// The real pipeline of a video tile: the stream source operator, the decoder operator, the video
// analysis and the renderer operator, made and wired in that order:
//   source data        -> decoder (posted into the decoder's queue)
//   decoder output     -> analysis (direct, on the decoder's thread)
//   analysis output    -> renderer's queue (false above its high mark)
//   renderer feed      -> decoder (false holds the source back, true lets it go on)
//   decoder reading    -> source (posted)
//   source preset save -> renderer's control result caption
// and the renderer's and source's reports relayed on the ViewerPipeline signals. Beside them the
// tile's export job writes clips of the channel through a stream session of its own; a finished
// job makes way for a new one at the next export. The describe manager and synchronised playback
// are the process-wide ones.

#include "sdrv/viewer/ViewerPipeline.h"

#include <memory>
#include <mutex>

namespace wq {

class Clock;
class DecoderOperator;
class ExporterSourceOperator2;
class IVSOperator;
class RendererOperator;
class StreamSourceOperator2;

class OperatorPipeline : public ViewerPipeline {
public:
    /** `clock` (null: the system's) paces the source's and the renderer's time rules. Texts are
     *  the translated captions: the preset-save caption, the success and the failure text. */
    explicit OperatorPipeline(const Clock* clock = nullptr);
    /** Stops whatever still runs (renderer, decoder, source) and releases the operators. */
    ~OperatorPipeline() override;

    void start() override;
    void stopRenderer() override;
    void stopDecoderAndSource() override;
    bool hasSource() const override;
    bool hasRenderer() const override;
    bool hasAnalysis() const override;

    void createRemoteSource(const NetworkSourceInitData& params) override;
    void createLocalSource(const std::u16string& path, const std::u16string& indexPath) override;
    void live(uint8_t streamOption, double delay) override;
    void seek(int32_t direction, double speed, double time, double end, uint8_t streamOption, bool gopMode) override;
    void closeSource() override;
    void stopReading() override;
    void enableReadingData() override;
    void clearBoundary() override;
    void manualRecord(double seconds) override;
    void callPreset(int32_t preset) override;
    void savePreset(int32_t preset, const std::string& name) override;
    void movePtz(int16_t pan, int16_t tilt, int16_t zoom) override;
    void moveCenterPtz(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void logPlayback(double time) override;
    void logSnapshot(double time) override;
    void queryPtzPresets(PresetCallback callback) override;

    void resetDecoder() override;

    int32_t analysisMode() const override;
    bool startMissingObjectDetection() override;
    bool startForeignObjectDetection() override;
    void stopDetection() override;
    bool setupMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds, int32_t intervalMs,
                                  bool oneShot) override;
    bool setupForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest, const ROIData& largest,
                                  int32_t sensitivity, int32_t minTimeSeconds, int32_t intervalMs,
                                  bool oneShot) override;

    bool attachWindow(HWND window) override;
    void setSourceStatus(int32_t status) override;
    void setDropAll(bool on) override;
    void setTimestampPacing(bool on) override;
    void setSpeed(double speed) override;
    void pause() override;
    void step() override;
    void flush() override;
    void setRects(RECT window, RECT picture) override;
    void setZoomRect(RECT zoom) override;
    void redraw() override;
    void setFlags(uint32_t bits) override;
    void clearFlags(uint32_t bits) override;
    void setRoiVisible(bool on) override;
    void setRoiList(ViewerRoiList* list) override;
    void setMotionGrid(std::shared_ptr<MotionCellList> grid) override;
    void showMotionGrid(bool on) override;
    void setMotionWindows(std::shared_ptr<MotionWindowList> windows) override;
    void showMotionWindows(bool on) override;
    void setArrowTarget(int x, int y) override;
    void setSensorLayout(int32_t layout) override;
    int32_t sensorLayout() const override;
    bool sensorRoiFromWindowRect(const RECT& rect, ViewerRoi& roi) override;
    void roiScreenRect(RECT& out, const ViewerRoi& roi) override;
    std::map<unsigned, RECT> sensorRegions() override;
    void showChannelName(const std::string& name) override;
    void showChannelState(double time, const EventSerializer::ch_state_changed_t& state) override;
    void setSearchMode(bool on) override;
    void setDecodeEnabled(bool on) override;
    void setRenderEnabled(bool on) override;
    void setIdHint(const std::string& text) override;
    void setViewerId(int32_t id) override;
    std::shared_ptr<HeaderData> currentHeader() override;
    bool pushWithRegion(std::shared_ptr<StreamData> record, const ViewerRoi& region) override;
    bool push(std::shared_ptr<StreamData> record) override;
    bool snapshot(const std::u16string& path, int type, SnapshotDone done) override;

    bool startExport(const NetworkSourceInitData& params, const std::u16string& path, double startTime,
                     double duration, int pictureIndex, int newFile) override;
    void stopExport() override;
    double exportProgress() override;
    double exportLastPacketTime() override;

    void describeConnect(IDescribeListerner* listener, const NetworkSourceInitData& params) override;
    void describeDisconnect(IDescribeListerner* listener) override;
    void describeOpenFile(IDescribeListerner* listener, const std::u16string& path,
                          const std::u16string& indexPath) override;
    void describeCloseFile(IDescribeListerner* listener) override;
    void describeQuery(const std::string& host, int32_t port, IDescribeListerner* listener, double begin, double end,
                       int32_t level) override;

    void joinSync() override;
    void leaveSync() override;
    int32_t syncMode() override;
    int32_t syncDirection() override;
    double syncSpeed() override;
    double syncTime(int32_t direction) override;
    void markLooping(const ViewerOperator* tile) override;
    void clearLooping(const ViewerOperator* tile) override;
    bool noneLooping() override;
    void seekAllTiles(bool forward, double time) override;

    /** The operators (tests, and the decoder's test-pattern switch). */
    StreamSourceOperator2* source() const { return m_source.get(); }
    DecoderOperator* decoder() const { return m_decoder.get(); }
    RendererOperator* renderer() const { return m_renderer.get(); }
    IVSOperator* analysis() const { return m_analysis.get(); }
    std::shared_ptr<ExporterSourceOperator2> exporter() const;

private:
    void wire();
    /** A new export job whose reports are relayed on the pipeline's export signals. */
    std::shared_ptr<ExporterSourceOperator2> makeExporter();

    std::shared_ptr<StreamSourceOperator2> m_source;
    std::shared_ptr<DecoderOperator> m_decoder;
    std::shared_ptr<RendererOperator> m_renderer;
    std::shared_ptr<IVSOperator> m_analysis;
    bool m_inSync = false;
    mutable std::mutex m_exportLock;
    std::shared_ptr<ExporterSourceOperator2> m_exporter; //< guarded by m_exportLock
    bool m_exportStarted = false;                        //< guarded by m_exportLock
};

} // namespace wq

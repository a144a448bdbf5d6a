/*
 * Builds the operators of one video tile, links them by signals and turns each call of the viewer
 * into a call on the operator that does the work. An operator whose creation failed stays null for
 * the pipeline's whole life, so the forwarding methods test their pointer and otherwise do nothing
 * or answer false, null or a fixed value. Data moves along the links made once at construction;
 * the methods only steer it. Shutdown goes from the renderer back to the source. The export job
 * alone is replaced at run time, which is why it sits behind a lock.
 */
#include "sdrv/viewer/OperatorPipeline.h"

#include "sdrv/decoder/DecoderOperator.h"
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/export/ExporterSourceOperator2.h"
#include "sdrv/ivs/IVSOperator.h"
#include "sdrv/renderer/DxVideoRenderEx.h"
#include "sdrv/renderer/RendererOperator.h"
#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/StreamSourceOperator2.h"
#include "sdrv/viewer/PatternSyncPlayback.h"
#include "sdrv/viewer/SyncControl.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

namespace wq {

namespace {

/** A caption in the current language, as UTF-8. */
std::string Caption(const char16_t* key) { return Utf16ToUtf8(CMultiLanguage2::Trans(key)); }

/** Makes one operator; a failed creation leaves the part absent. */
template <class Operator, class... Args>
std::shared_ptr<Operator> Make(Args&&... args)
{
    try {
        return std::make_shared<Operator>(std::forward<Args>(args)...);
    } catch (const std::exception&) {
        // Covers std::exception and what derives from it, std::bad_alloc included; anything else
        // thrown leaves the pipeline's constructor.
        return nullptr;
    }
}

} // namespace

// The members are built in the order the class declares them. makeExporter can run in the
// initialiser list because it touches only the export signals of the base class, which is complete
// by then; it must not come to depend on members of this class.
OperatorPipeline::OperatorPipeline(const Clock* clock)
    : m_source(Make<StreamSourceOperator2>(clock)), m_decoder(Make<DecoderOperator>()),
      m_renderer(Make<RendererOperator>(clock)), m_analysis(Make<IVSOperator>()), m_exporter(makeExporter())
{
    wire();
    // The captions are translated once, here; the operators keep these texts when the language is
    // switched later, unless someone sets them again.
    if (m_source)
        m_source->setPresetMessagePrefix(Caption(u"@#save preset@@1-208-090219"));
    if (m_renderer) {
        m_renderer->setSuccessText(Caption(u"@#xfgimjw@@4-055-584470"));
        m_renderer->setFailureText(Caption(u"@#failed@@1-208-090219"));
    }
}

// The order matters: leaveSync needs the renderer, whose timing object SyncControl knows by
// address, so it has to run before the members are released. The threads are stopped while all
// operators still exist, so a signal fired during the shutdown still finds its receiver.
OperatorPipeline::~OperatorPipeline()
{
    stopExport();
    leaveSync();
    stopRenderer();
    stopDecoderAndSource();
}

// A link is made only when both its ends exist. The renderer gets decoder output through the
// analysis alone, there being no direct link, so without an analysis decoded data stops at the
// decoder while push and pushWithRegion still reach the renderer.
void OperatorPipeline::wire()
{
    // Every slot is bound to its object's trackable part: a connection ends with either end.
    if (m_source && m_decoder)
        m_source->signal_data.connect(sigc::mem_fun(*m_decoder, &DecoderOperator::postStreamData));
    if (m_decoder && m_analysis)
        m_decoder->outputData.connect(sigc::mem_fun(*m_analysis, &IVSOperator::incomingStreamData));
    if (m_analysis && m_renderer)
        m_analysis->outputData.connect(sigc::mem_fun(*m_renderer, &RendererOperator::pushData));
    if (m_renderer) {
        // Connecting a signal's own slot chains the two: an emission of the operator is passed on
        // as one of the pipeline. sigc++ calls slots synchronously, so listeners of the pipeline's
        // signals run on whichever thread the operator emits from.
        m_renderer->dataPresented.connect(renderedData.make_slot());
        if (m_source)
            m_source->signal_presetSaved.connect(sigc::mem_fun(*m_renderer, &RendererOperator::onControlResult));
        m_renderer->modeChanged.connect(playModeChanged.make_slot());
        m_renderer->playParamsChanged.connect(speedChanged.make_slot());
        m_renderer->resolutionChanged.connect(videoSize.make_slot());
        m_renderer->bitrateChanged.connect(bitrate.make_slot());
        m_renderer->timeChanged.connect(timestamp.make_slot());
        m_renderer->eventReceived.connect(eventData.make_slot());
        if (m_decoder)
            m_renderer->feedControl.connect(sigc::mem_fun(*m_decoder, &DecoderOperator::onFeedControl));
    }
    if (m_decoder && m_source)
        m_decoder->readingControl.connect(sigc::mem_fun(*m_source, &StreamSourceOperator2::enableReadingData));
    if (m_source) {
        m_source->signal_connected.connect(connected.make_slot());
        m_source->signal_readingStopped.connect(readingStopped.make_slot());
    }
}

// The analysis is neither started nor stopped here, as it works inside the decoder's call. After
// stopRenderer and stopDecoderAndSource the same operators can be started again, since their links
// stay in place.
void OperatorPipeline::start()
{
    if (m_source)
        m_source->start();
    if (m_decoder)
        m_decoder->start();
    if (m_renderer)
        m_renderer->start();
}

// Separate from stopDecoderAndSource so that a caller can end the output first and do other work
// before the feeding side stops.
void OperatorPipeline::stopRenderer()
{
    if (m_renderer)
        m_renderer->stop();
}

void OperatorPipeline::stopDecoderAndSource()
{
    if (m_decoder)
        m_decoder->stop();
    // The source has a stop of its own that hides the base's. MessagesProcessing::stop is not
    // virtual, so the cast selects the one that ends the worker thread and waits for it up to the
    // default bound; without it this would be the same command as in stopReading.
    if (m_source)
        static_cast<MessagesProcessing&>(*m_source).stop(); // the thread, not the reading
}

bool OperatorPipeline::hasSource() const { return m_source != nullptr; }
bool OperatorPipeline::hasRenderer() const { return m_renderer != nullptr; }
bool OperatorPipeline::hasAnalysis() const { return m_analysis != nullptr; }

// ---- source ----

void OperatorPipeline::createRemoteSource(const NetworkSourceInitData& params)
{
    if (m_source)
        m_source->createRemoteSource(params);
}

void OperatorPipeline::createLocalSource(const std::u16string& path, const std::u16string& indexPath)
{
    if (m_source)
        m_source->createLocalSource(path, indexPath);
}

void OperatorPipeline::live(uint8_t streamOption, double delay)
{
    // The option byte becomes a plain flag: 0 gives false, while 1 and 2 alike give true. seek
    // treats it the same way.
    if (m_source)
        m_source->live(streamOption != 0, delay);
}

void OperatorPipeline::seek(int32_t direction, double speed, double time, double end, uint8_t streamOption,
                            bool gopMode)
{
    if (m_source)
        m_source->seek(direction, speed, time, end, streamOption != 0, gopMode);
}

void OperatorPipeline::closeSource()
{
    if (m_source)
        m_source->disconnect();
}

void OperatorPipeline::stopReading()
{
    if (m_source)
        m_source->stop(); // the command: stop reading and report it
}

// Only ever lets reading go on. The decoder's readingControl is connected to the same method of
// the source, so this call and the flow control act on one switch and the later one counts.
void OperatorPipeline::enableReadingData()
{
    if (m_source)
        m_source->enableReadingData(true);
}

void OperatorPipeline::clearBoundary()
{
    if (m_source)
        m_source->clearBoundary();
}

void OperatorPipeline::manualRecord(double seconds)
{
    if (m_source)
        m_source->controlManualRecord(seconds);
}

void OperatorPipeline::callPreset(int32_t preset)
{
    if (m_source)
        m_source->controlCallPreset(preset);
}

void OperatorPipeline::savePreset(int32_t preset, const std::string& name)
{
    if (m_source)
        m_source->controlSavePreset(preset, name);
}

void OperatorPipeline::movePtz(int16_t pan, int16_t tilt, int16_t zoom)
{
    if (m_source)
        m_source->controlMovePTZ(pan, tilt, zoom);
}

void OperatorPipeline::moveCenterPtz(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (m_source)
        m_source->controlMoveCenterPTZ(x, y, width, height);
}

void OperatorPipeline::logPlayback(double time)
{
    if (m_source)
        m_source->logPlayback(time);
}

void OperatorPipeline::logSnapshot(double time)
{
    if (m_source)
        m_source->logSnapshot(time);
}

// Without a source the callback is destroyed uncalled, so a caller that waits for an answer has to
// ask hasSource first.
void OperatorPipeline::queryPtzPresets(PresetCallback callback)
{
    if (m_source)
        m_source->queryPTZPreset(std::move(callback));
}

void OperatorPipeline::resetDecoder()
{
    if (m_decoder)
        m_decoder->reset();
}

// ---- analysis ----

int32_t OperatorPipeline::analysisMode() const { return m_analysis ? m_analysis->mode() : IVSOperator::kOff; }

// False stands both for a missing analysis and for a refusal by it; hasAnalysis tells the two
// apart. The other detection calls that return bool answer the same way.
bool OperatorPipeline::startMissingObjectDetection()
{
    return m_analysis && m_analysis->startMissingObjectDetection();
}

bool OperatorPipeline::startForeignObjectDetection()
{
    return m_analysis && m_analysis->startForeignObjectDetection();
}

void OperatorPipeline::stopDetection()
{
    if (m_analysis)
        m_analysis->stopDetection();
}

bool OperatorPipeline::setupMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds,
                                                int32_t intervalMs, bool oneShot)
{
    return m_analysis &&
           m_analysis->setupMissingObjectDetection(nullptr, area, sensitivity, minTimeSeconds, intervalMs, oneShot);
}

bool OperatorPipeline::setupForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest,
                                                const ROIData& largest, int32_t sensitivity, int32_t minTimeSeconds,
                                                int32_t intervalMs, bool oneShot)
{
    return m_analysis && m_analysis->setupForeignObjectDetection(nullptr, regions, smallest, largest, sensitivity,
                                                                  minTimeSeconds, intervalMs, oneShot);
}

// ---- renderer ----

bool OperatorPipeline::attachWindow(HWND window) { return m_renderer && m_renderer->attachWindow(window); }

void OperatorPipeline::setSourceStatus(int32_t status)
{
    if (m_renderer)
        m_renderer->setSourceStatus(status);
}

// Written straight into the renderer's timing options on the calling thread, not posted as a
// command.
void OperatorPipeline::setDropAll(bool on)
{
    if (m_renderer)
        m_renderer->timingOptions().dropAll = on ? 1 : 0;
}

void OperatorPipeline::setTimestampPacing(bool on)
{
    if (!m_renderer)
        return;
    m_renderer->timingOptions().pacing = on ? 1 : 0;
    // Cleared whether pacing goes on or off, so no earlier value survives the switch.
    m_renderer->timingOptions().reserved = 0;
}

void OperatorPipeline::setSpeed(double speed)
{
    if (m_renderer)
        m_renderer->setSpeed(speed, true);
}

void OperatorPipeline::pause()
{
    if (m_renderer)
        m_renderer->pause();
}

void OperatorPipeline::step()
{
    if (m_renderer)
        m_renderer->step();
}

void OperatorPipeline::flush()
{
    if (m_renderer)
        m_renderer->flush();
}

// The renderer places the picture, while the decoder learns only its size: a picture of left 10,
// top 20, right 650, bottom 380 is passed on as 640 by 360. Each half works without the other
// operator.
void OperatorPipeline::setRects(RECT window, RECT picture)
{
    if (m_renderer)
        m_renderer->setRects(window, picture);
    if (m_decoder)
        m_decoder->setShownSize(picture.right - picture.left, picture.bottom - picture.top);
}

void OperatorPipeline::setZoomRect(RECT zoom)
{
    if (m_renderer)
        m_renderer->setZoomRect(zoom);
    // An empty or inverted rectangle counts as size 0: left 300 and right 200 give -100, which is
    // raised to 0. The renderer still gets the rectangle as it came.
    if (m_decoder)
        m_decoder->setShownPart(std::max<LONG>(0, zoom.right - zoom.left), std::max<LONG>(0, zoom.bottom - zoom.top));
}

void OperatorPipeline::redraw()
{
    if (m_renderer)
        m_renderer->redraw();
}

void OperatorPipeline::setFlags(uint32_t bits)
{
    if (m_renderer)
        m_renderer->setFlags(bits);
}

void OperatorPipeline::clearFlags(uint32_t bits)
{
    if (m_renderer)
        m_renderer->clearFlags(bits);
}

void OperatorPipeline::setRoiVisible(bool on)
{
    if (m_renderer)
        m_renderer->setRoiVisible(on);
}

// The list is passed on as a raw pointer: the pipeline neither copies nor frees it. The motion
// grid and the motion windows differ, as they come with shared ownership.
void OperatorPipeline::setRoiList(ViewerRoiList* list)
{
    if (m_renderer)
        m_renderer->setRoiList(list);
}

void OperatorPipeline::setMotionGrid(std::shared_ptr<MotionCellList> grid)
{
    if (m_renderer)
        m_renderer->setMotionGrid(std::move(grid));
}

void OperatorPipeline::showMotionGrid(bool on)
{
    if (m_renderer)
        m_renderer->showMotionGrid(on);
}

void OperatorPipeline::setMotionWindows(std::shared_ptr<MotionWindowList> windows)
{
    if (m_renderer)
        m_renderer->setMotionWindows(std::move(windows));
}

void OperatorPipeline::showMotionWindows(bool on)
{
    if (m_renderer)
        m_renderer->showMotionWindows(on);
}

void OperatorPipeline::setArrowTarget(int x, int y)
{
    if (m_renderer)
        m_renderer->setArrowTarget(x, y);
}

void OperatorPipeline::setSensorLayout(int32_t layout)
{
    if (m_renderer)
        m_renderer->setSensorLayout(layout);
}

// 0 is also the answer when there is no renderer or it has no window renderer yet, so it does not
// prove that a layout was set.
int32_t OperatorPipeline::sensorLayout() const
{
    DxVideoRenderEx* window = m_renderer ? m_renderer->windowRenderer() : nullptr;
    return window ? window->layout() : 0;
}

// On false `roi` is left as it was. The renderer takes the rectangle by non-const pointer, hence
// the copy, which keeps the caller's unchanged.
bool OperatorPipeline::sensorRoiFromWindowRect(const RECT& rect, ViewerRoi& roi)
{
    if (!m_renderer || !m_renderer->isMultiPicture())
        return false;
    RECT copy = rect;
    m_renderer->roiFromWindowRect(&copy, &roi);
    // Set after the conversion, so this kind holds whatever the renderer wrote into the region.
    roi.kind = ViewerRoi::kRelativeToSensor;
    return true;
}

void OperatorPipeline::roiScreenRect(RECT& out, const ViewerRoi& roi)
{
    // The fallback when no window renderer exists: a rectangle one pixel wide and high at the
    // origin, not an empty one.
    out = {0, 0, 1, 1};
    DxVideoRenderEx* window = m_renderer ? m_renderer->windowRenderer() : nullptr;
    if (window)
        window->roiScreenRect(&out, &roi);
}

std::map<unsigned, RECT> OperatorPipeline::sensorRegions()
{
    DxVideoRenderEx* window = m_renderer ? m_renderer->windowRenderer() : nullptr;
    return window ? window->sensorRegions() : std::map<unsigned, RECT>{};
}

void OperatorPipeline::showChannelName(const std::string& name)
{
    if (m_renderer)
        m_renderer->showChannelName(name);
}

void OperatorPipeline::showChannelState(double time, const EventSerializer::ch_state_changed_t& state)
{
    if (m_renderer)
        m_renderer->onChannelStateChanged(time, &state);
}

void OperatorPipeline::setSearchMode(bool on)
{
    if (m_renderer)
        m_renderer->setSearchMode(on);
}

// Acts on the decoder alone; setRenderEnabled is a separate switch in the renderer, so either can
// be off while the other is on.
void OperatorPipeline::setDecodeEnabled(bool on)
{
    if (m_decoder)
        m_decoder->setDecodeEnabled(on);
}

void OperatorPipeline::setRenderEnabled(bool on)
{
    if (m_renderer)
        m_renderer->setRenderEnabled(on);
}

void OperatorPipeline::setIdHint(const std::string& text)
{
    if (m_renderer)
        m_renderer->setIdHint(text);
}

void OperatorPipeline::setViewerId(int32_t id)
{
    if (m_renderer)
        m_renderer->setViewerId(id);
}

std::shared_ptr<HeaderData> OperatorPipeline::currentHeader()
{
    return m_renderer ? m_renderer->getHeader() : nullptr;
}

bool OperatorPipeline::pushWithRegion(std::shared_ptr<StreamData> record, const ViewerRoi& region)
{
    return m_renderer && m_renderer->pushRoi(std::move(record), region);
}

// The record goes directly to the renderer, past source, decoder and analysis. False means it was
// not taken, either for want of a renderer or because the renderer refused it.
bool OperatorPipeline::push(std::shared_ptr<StreamData> record)
{
    return m_renderer && m_renderer->pushData(std::move(record));
}

bool OperatorPipeline::snapshot(const std::u16string& path, int type, SnapshotDone done)
{
    return m_renderer && m_renderer->snapshot(path, type, std::move(done));
}

// ---- export job ----

std::shared_ptr<ExporterSourceOperator2> OperatorPipeline::makeExporter()
{
    // startExport calls this with m_exportLock held, and the mutex is not recursive, so nothing
    // here may take that lock or call exporter. The connections belong to the new job and end with
    // it.
    auto job = Make<ExporterSourceOperator2>();
    if (job) {
        job->signalProgress.connect(exportProgressed.make_slot());
        job->signalError.connect(exportFailed.make_slot());
        job->signalFinished.connect(exportFinished.make_slot());
    }
    return job;
}

// Hands out a shared copy: the caller can use the job outside the lock, and it stays alive even if
// startExport swaps in another meanwhile.
std::shared_ptr<ExporterSourceOperator2> OperatorPipeline::exporter() const
{
    std::lock_guard lock(m_exportLock);
    return m_exporter;
}

// True means only that the request was handed to a job; how the export goes is told by the export
// signals. The first call uses the job made at construction. A second one is refused while that
// job is busy, and once it is idle or its thread has ended, gets a fresh job.
bool OperatorPipeline::startExport(const NetworkSourceInitData& params, const std::u16string& path, double startTime,
                                   double duration, int pictureIndex, int newFile)
{
    if (!ExporterSourceOperator2::hasClipExtension(path))
        return false;
    // Declared outside the locked block so that the old job is released after the lock on the
    // early returns too.
    std::shared_ptr<ExporterSourceOperator2> done;
    std::shared_ptr<ExporterSourceOperator2> job;
    {
        std::lock_guard lock(m_exportLock);
        if (!m_exporter)
            return false;
        if (m_exportStarted) {
            // A job that still runs an export is busy; one that finished, failed or was stopped
            // makes way for a fresh job (a refused request leaves its session behind).
            if (m_exporter->running() && m_exporter->state() != ExporterSourceOperator2::STATE_IDLE)
                return false;
            done = std::exchange(m_exporter, makeExporter());
            // A failed replacement leaves no job at all: later exports are refused at the null
            // test above and exportProgress answers -1.
            if (!m_exporter)
                return false;
        }
        m_exportStarted = true;
        job = m_exporter;
    }
    done.reset(); // its idle thread ends here, outside the lock
    job->exportRemoteClip(params, path, startTime, duration, pictureIndex, newFile);
    return true;
}

void OperatorPipeline::stopExport()
{
    if (auto job = exporter())
        job->stopExport();
}

// -1 marks a missing job, which a caller can tell from an export at 0. exportLastPacketTime
// answers 0 in that case.
double OperatorPipeline::exportProgress()
{
    auto job = exporter();
    return job ? job->getProgress() : -1.0;
}

double OperatorPipeline::exportLastPacketTime()
{
    auto job = exporter();
    return job ? job->getLastPacketTime() : 0.0;
}

// ---- describe manager ----

void OperatorPipeline::describeConnect(IDescribeListerner* listener, const NetworkSourceInitData& params)
{
    DescribeManager_::instance().connect(listener, params);
}

void OperatorPipeline::describeDisconnect(IDescribeListerner* listener)
{
    DescribeManager_::instance().disconnect(listener);
}

void OperatorPipeline::describeOpenFile(IDescribeListerner* listener, const std::u16string& path,
                                        const std::u16string& indexPath)
{
    DescribeManager_::instance().openPMF(listener, path, indexPath);
}

void OperatorPipeline::describeCloseFile(IDescribeListerner* listener)
{
    DescribeManager_::instance().closePMF(listener);
}

void OperatorPipeline::describeQuery(const std::string& host, int32_t port, IDescribeListerner* listener,
                                     double begin, double end, int32_t level)
{
    // The level is cast without a range check; the caller has to pass a value of QUAN_LEVEL.
    DescribeManager_::instance().queryProfilerData(host, port, listener, begin, end,
                                                   static_cast<DescribeOperator::QUAN_LEVEL>(level));
}

// ---- synchronised playback ----

void OperatorPipeline::joinSync()
{
    // The flag keeps adding and removing in pairs: a second join or a leave without a join does
    // nothing. It is a plain bool without a lock, so joinSync and leaveSync must not run at the
    // same time.
    if (m_inSync || !m_renderer)
        return;
    m_inSync = true;
    SyncControl::instance().addTiming(&m_renderer->timing());
}

void OperatorPipeline::leaveSync()
{
    if (!m_inSync || !m_renderer)
        return;
    m_inSync = false;
    SyncControl::instance().removeTiming(&m_renderer->timing());
}

// These answer for the process-wide synchronised playback, so each pipeline gives the same result
// whether or not it has joined.
int32_t OperatorPipeline::syncMode() { return SyncControl::instance().getPlayMode(); }
int32_t OperatorPipeline::syncDirection() { return SyncControl::instance().getDirection(); }
double OperatorPipeline::syncSpeed() { return SyncControl::instance().getSpeed(); }
double OperatorPipeline::syncTime(int32_t direction) { return SyncControl::instance().lastVideoExtreme(direction); }
void OperatorPipeline::markLooping(const ViewerOperator* tile) { SyncControl::instance().setLoopPlaying(tile); }
void OperatorPipeline::clearLooping(const ViewerOperator* tile) { SyncControl::instance().setLoopDone(tile); }
bool OperatorPipeline::noneLooping() { return SyncControl::instance().allLoopsDone(); }

void OperatorPipeline::seekAllTiles(bool, double time)
{
    // SeekTo takes a TimeValue, so the seconds are converted first. The seek goes to the shared
    // playback, not to this pipeline's source.
    TimeValue at;
    at.SetSeconds(time);
    PatternSyncPlayback::instance().SeekTo(at, -1);
}

} // namespace wq

/*
 * Plays a viewer operator for tests of its caller, with no stream, decoder or renderer. Commands
 * are recorded as text lines in the CallLine form, and several playback commands also change a
 * stored status and report a copy of it. Queries mostly return values the test puts into answers.
 * The emit methods raise their signals on a worker thread, so a test calls waitIdle before it
 * looks at their effect. Recorded calls, status, play range, loop, flags and listeners share
 * m_lock, while answers, roiList and snapshotDone are used without it.
 */
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "sdrv/viewer/testing/CallLine.h"

#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/ViewerRoi.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <future>

namespace wq::test {

namespace {
template <class... Args>
std::string Line(const char* name, const Args&... args)
{
    return CallLine(name, args...);
}
} // namespace

FakeViewerOperator::FakeViewerOperator() : m_worker("wq-fake-viewer") { m_worker.start(); }

// The destructor body runs before members are destroyed, so the worker is told to stop while the
// signals its queued emissions use still exist.
FakeViewerOperator::~FakeViewerOperator() { m_worker.stop(); }

std::vector<std::string> FakeViewerOperator::calls() const
{
    std::lock_guard lock(m_lock);
    return m_calls;
}

// Matches the start of a line, so "seek" also finds seekTo(...); pass "seek(" to mean that call
// alone. An empty prefix matches any recorded call.
bool FakeViewerOperator::called(const std::string& prefix) const
{
    std::lock_guard lock(m_lock);
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; });
}

void FakeViewerOperator::clearCalls()
{
    std::lock_guard lock(m_lock);
    m_calls.clear();
}

// Takes m_lock itself, so the commands call it before they lock for their own change.
void FakeViewerOperator::record(std::string line)
{
    std::lock_guard lock(m_lock);
    m_calls.push_back(std::move(line));
}

// Returns without waiting. The emissions capture their arguments by value, because the caller's
// references may be gone when the worker runs them.
void FakeViewerOperator::emitOnWorker(std::function<void()> emission) { m_worker.post(std::move(emission)); }

void FakeViewerOperator::emitTimestamp(double time)
{
    emitOnWorker([this, time] { signal_timestamp.emit(time); });
}

// Reports the given status without storing it: getPlaybackStatus goes on returning what the
// commands built up.
void FakeViewerOperator::emitPlaybackState(const PlaybackStatus& status)
{
    emitOnWorker([this, status] { signal_playbackState.emit(status); });
}

void FakeViewerOperator::emitChannelName(const std::string& name)
{
    emitOnWorker([this, name] { signal_channelName.emit(name); });
}

void FakeViewerOperator::emitBitrate(int bitsPerSecond)
{
    emitOnWorker([this, bitsPerSecond] { signal_bitrate.emit(bitsPerSecond); });
}

void FakeViewerOperator::emitPresets(bool ok, const std::map<unsigned int, std::string>& presets)
{
    emitOnWorker([this, ok, presets] { signal_ptzPresets.emit(ok, presets); });
}

void FakeViewerOperator::emitAlarmCount(int32_t total)
{
    EventSerializer::active_alarm_summary_t summary;
    summary.channel = {1, 0};
    summary.total = total;
    emitOnWorker([this, summary] { signal_alarmSummary.emit(summary); });
}

void FakeViewerOperator::emitOperatorFlag(int32_t flag)
{
    emitOnWorker([this, flag] { signal_operatorFlag.emit(flag); });
}

void FakeViewerOperator::emitProfilerData(bool changed)
{
    emitOnWorker([this, changed] { signal_profilerData.emit(changed); });
}

bool FakeViewerOperator::waitIdle(std::chrono::milliseconds bound)
{
    // Shared with the posted task, because after a timeout this method returns while the task may
    // still be queued and set the promise later.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    // The marker goes behind the emissions already posted, so its completion tells they have run,
    // provided the worker keeps the order of posts. A refused post gives false at once.
    if (!m_worker.post([done] { done->set_value(); }))
        return false;
    return future.wait_for(bound) == std::future_status::ready;
}

// Hands the same pointer back, null included, so the wait can sit inside an expression. A timeout
// is not reported.
std::shared_ptr<FakeViewerOperator> FakeViewerOperator::settled(const std::shared_ptr<FakeViewerOperator>& fake)
{
    if (fake)
        fake->waitIdle();
    return fake;
}

void FakeViewerOperator::changeStatus(const std::function<void(PlaybackStatus&)>& change)
{
    PlaybackStatus copy;
    {
        std::lock_guard lock(m_lock);
        // The change runs under m_lock and must not call a method that locks it again.
        change(m_status);
        copy = m_status;
    }
    // Emitted after the lock is released, as a copy: a slot sees the status as this command left
    // it, even if a later one has changed it since. A report goes out even when no field changed.
    emitPlaybackState(copy);
}

void FakeViewerOperator::start() { record(Line("start")); }

void FakeViewerOperator::disconnect()
{
    record(Line("disconnect"));
    // The real controller closes without a report: its reset record (live, closed) never
    // reaches the window, so neither does this one.
    std::lock_guard lock(m_lock);
    // Listeners and status go; the play range, loop, display flags and recorded calls stay.
    m_listeners.clear();
    m_status.reset();
}

void FakeViewerOperator::openStream(int32_t selector1, int32_t selector2, const std::string& address, int32_t port,
                                    int32_t rangeLow, int32_t rangeHigh, const std::string& user,
                                    const std::string& password, Channel::retval channel, bool live)
{
    // The password is not recorded: a test only learns whether one was given.
    record(Line("openStream", selector1, selector2, address, port, rangeLow, rangeHigh, user,
                password.empty() ? "" : "***", channel, live));
    // The state stays at opening until switchToLive or seek sets it to playing; no time or event
    // moves it on.
    changeStatus([&](PlaybackStatus& s) {
        s.reset();
        s.state = PlaybackStatus::kOpening;
        s.address = address;
        s.port = port;
        s.user = user;
        s.channel = channel;
        // Opened for playback: the play range set before says where, as the real controller
        // reports once its first seek took effect.
        s.live = live;
        // After setPlayRange(true, 5000, 60, true, 2.0, false) a playback open reports position
        // 5000 at speed 2, not paused. The duration is only recorded.
        if (!live && m_range) {
            s.forward = m_range->forward;
            s.speed = m_range->speed;
            s.paused = m_range->paused;
            s.position = m_range->start;
        }
        // Used up by a live open as well, so an old range cannot place a later playback open.
        // openFile leaves it alone.
        m_range.reset();
    });
}

void FakeViewerOperator::openFile(const std::u16string& path, const std::u16string& indexPath)
{
    record(Line("openFile", Utf16ToUtf8(path), Utf16ToUtf8(indexPath)));
    changeStatus([&](PlaybackStatus& s) {
        s.reset();
        s.state = PlaybackStatus::kOpening;
        s.filePath = path;
        s.indexPath = indexPath;
    });
}

int32_t FakeViewerOperator::getState()
{
    std::lock_guard lock(m_lock);
    return m_status.state;
}

PlaybackStatus FakeViewerOperator::getPlaybackStatus()
{
    std::lock_guard lock(m_lock);
    return m_status;
}

void FakeViewerOperator::setPlayRange(bool pending, double start, double duration, bool forward, double speed,
                                      bool pause)
{
    record(Line("setPlayRange", pending, start, duration, forward, speed, pause));
    std::lock_guard lock(m_lock);
    // Speed 0 counts as paused, whatever the pause argument says.
    if (pending)
        m_range = Range{start, forward, speed, pause || speed == 0.0};
    else
        m_range.reset();
}

void FakeViewerOperator::switchToLive(double delay)
{
    record(Line("switchToLive", delay));
    changeStatus([](PlaybackStatus& s) {
        s.state = PlaybackStatus::kPlaying;
        s.live = true;
        s.forward = true;
        s.speed = 1.0;
        s.paused = false;
    });
}

void FakeViewerOperator::seek(bool forward, double speed, double time, double duration, bool gopMode)
{
    record(Line("seek", forward, speed, time, duration, gopMode));
    // The time becomes the position at once; duration and gopMode appear only in the recorded
    // line.
    changeStatus([&](PlaybackStatus& s) {
        s.state = PlaybackStatus::kPlaying;
        s.live = false;
        s.forward = forward;
        s.speed = speed;
        s.paused = false;
        s.position = time;
    });
}

void FakeViewerOperator::seekTo(double time, double duration, bool gopMode)
{
    // Changes no status and reports nothing; a test that needs the new position sends it with
    // emitPlaybackState.
    record(Line("seekTo", time, duration, gopMode));
}

void FakeViewerOperator::changePlayback(bool forward, double speed, bool gopMode)
{
    record(Line("changePlayback", forward, speed, gopMode));
    const bool seeks = answers.changeSeeks;
    changeStatus([&](PlaybackStatus& s) {
        // Compared with the old values, so it must stay ahead of the assignments below. With
        // changeSeeks set, going from live at speed 1 to speed 2 leaves live; asking for the same
        // direction and speed while not paused keeps it.
        if (seeks && (forward != s.forward || speed != s.speed || s.paused))
            s.live = false;
        s.forward = forward;
        s.speed = speed;
        s.paused = false;
    });
}

void FakeViewerOperator::pause()
{
    record(Line("pause"));
    changeStatus([](PlaybackStatus& s) { s.paused = true; });
}

void FakeViewerOperator::step(bool forward) { record(Line("step", forward)); }

void FakeViewerOperator::setStreamOption(uint8_t option) { record(Line("setStreamOption", int(option))); }

void FakeViewerOperator::setLoop(bool on, double begin, double end, bool repeat)
{
    record(Line("setLoop", on, begin, end, repeat));
    bool loopOn;
    double loopBegin;
    double loopEnd;
    {
        std::lock_guard lock(m_lock);
        if (!on) {
            m_loopOn = false;
            // Both ends at -1 mark no loop, and getLoop hands them out along with false.
            m_loopBegin = m_loopEnd = -1.0;
        } else if (PlaybackStatus::IsLoopRange(begin, end)) {
            // A range that fails the check leaves the earlier loop in force.
            m_loopOn = true;
            m_loopBegin = begin;
            m_loopEnd = end;
        }
        loopOn = m_loopOn;
        loopBegin = m_loopBegin;
        loopEnd = m_loopEnd;
    }
    // Runs on the caller's thread, unlike the emit methods, and after the lock is released, so a
    // slot may call getLoop. The state in force is sent even when the range was refused.
    signal_loop.emit(loopOn, loopBegin, loopEnd);
}

bool FakeViewerOperator::getLoop(double& begin, double& end)
{
    std::lock_guard lock(m_lock);
    begin = m_loopBegin;
    end = m_loopEnd;
    return m_loopOn;
}

int32_t FakeViewerOperator::setLiveAtEnd(int32_t mode)
{
    record(Line("setLiveAtEnd", mode));
    std::lock_guard lock(m_lock);
    return std::exchange(m_liveAtEnd, mode);
}

// Plain queries like this one leave no recorded line; the test sets their answer beforehand.
bool FakeViewerOperator::canPlayback() { return answers.playback; }
void FakeViewerOperator::joinSync() { record(Line("joinSync")); }
void FakeViewerOperator::leaveSync() { record(Line("leaveSync")); }

bool FakeViewerOperator::queryProfilerData(double begin, double end, int32_t level)
{
    record(Line("queryProfilerData", begin, end, level));
    std::lock_guard lock(m_lock);
    // False for a recording file, which ViewerProfilerHandler takes as no query pending.
    return m_status.connected != PlaybackStatus::kRecordingFile;
}

bool FakeViewerOperator::hasPtzAuthority() { return answers.ptzAuthority; }
bool FakeViewerOperator::hasManualRecordAuthority() { return answers.manualRecordAuthority; }

bool FakeViewerOperator::ptzMove(int kind, int x, int y, int zoom)
{
    // The kind is written as the character with that code: ptzMove(65, 3, 4, 0) is recorded as
    // ptzMove(A,3,4,0).
    record(Line("ptzMove", std::string(1, char(kind)), x, y, zoom));
    return kind == kDigital || kind == kOptical;
}

bool FakeViewerOperator::ptzMoveToCenter(int kind, POINT point)
{
    record(Line("ptzMoveToCenter", std::string(1, char(kind)), int(point.x), int(point.y)));
    return kind == kOptical;
}

void FakeViewerOperator::movePtz(int pan, int tilt, int zoom) { record(Line("movePtz", pan, tilt, zoom)); }
void FakeViewerOperator::callPreset(int preset) { record(Line("callPreset", preset)); }
void FakeViewerOperator::savePreset(int preset, const std::string& name) { record(Line("savePreset", preset, name)); }
void FakeViewerOperator::manualRecord(double seconds) { record(Line("manualRecord", seconds)); }
void FakeViewerOperator::logPlayback(double time) { record(Line("logPlayback", time)); }
void FakeViewerOperator::logSnapshot(double time) { record(Line("logSnapshot", time)); }
void FakeViewerOperator::queryPtzPresets() { record(Line("queryPtzPresets")); }

bool FakeViewerOperator::startMissingObjectDetection()
{
    record(Line("startMissingObjectDetection"));
    return answers.analyticsResult;
}

bool FakeViewerOperator::startForeignObjectDetection()
{
    record(Line("startForeignObjectDetection"));
    return answers.analyticsResult;
}

void FakeViewerOperator::stopObjectDetection() { record(Line("stopObjectDetection")); }

bool FakeViewerOperator::prepareMissingObjectSearch(const ROIData&, int32_t sensitivity, int32_t minTimeSeconds,
                                                    int32_t intervalMs, int32_t oneShot)
{
    record(Line("prepareMissingObjectSearch", sensitivity, minTimeSeconds, intervalMs, oneShot));
    return answers.analyticsResult;
}

bool FakeViewerOperator::prepareForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData&,
                                                    const ROIData&, int32_t sensitivity, int32_t minTimeSeconds,
                                                    int32_t intervalMs, int32_t oneShot)
{
    // Only the number of regions is recorded, not their shapes. The cast picks one CallLine
    // overload, as a 64-bit size_t would match several equally.
    record(Line("prepareForeignObjectSearch", unsigned(regions.size()), sensitivity, minTimeSeconds, intervalMs,
                oneShot));
    return answers.analyticsResult;
}

void FakeViewerOperator::stopReading() { record(Line("stopReading")); }
void FakeViewerOperator::enableReadingData() { record(Line("enableReadingData")); }
void FakeViewerOperator::showNoPermission() { record(Line("showNoPermission")); }
bool FakeViewerOperator::isVideoLost() { return answers.videoLost; }

int FakeViewerOperator::addListener(IViewerOperator* listener, const ViewerRoi*)
{
    record(Line("addListener"));
    std::lock_guard lock(m_lock);
    // A listener added twice is recorded twice but kept once, so one removeListener takes it away.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
    return 0;
}

void FakeViewerOperator::setListenerRegion(IViewerOperator*, const ViewerRoi& region)
{
    // Values print with up to 17 digits, so 0.25 stays 0.25 but 0.1f becomes 0.10000000149011612;
    // fractions such as quarters are easier to match.
    record(Line("setListenerRegion", double(region.left), double(region.top), double(region.right),
                double(region.bottom)));
}

void FakeViewerOperator::removeListener(IViewerOperator* listener)
{
    record(Line("removeListener"));
    std::lock_guard lock(m_lock);
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void FakeViewerOperator::removeAllListeners()
{
    record(Line("removeAllListeners"));
    std::lock_guard lock(m_lock);
    m_listeners.clear();
}

// Accepts any record and drops it, with no line in the calls.
bool FakeViewerOperator::feedFromSource(std::shared_ptr<StreamData>, const ViewerRoi*) { return true; }

bool FakeViewerOperator::exportClip(const std::u16string& path, double startTime, double duration, int pictureIndex,
                                    int newFile)
{
    record(Line("exportClip", Utf16ToUtf8(path), startTime, duration, pictureIndex, newFile));
    return answers.exportResult;
}

void FakeViewerOperator::stopExport() { record(Line("stopExport")); }
double FakeViewerOperator::getExportProgress() { return answers.exportProgress; }
double FakeViewerOperator::getExportLastPacketTime() { return 0.0; }

void FakeViewerOperator::setWindow(HWND) { record(Line("setWindow")); }
void FakeViewerOperator::setRoiList(ViewerRoiList* list)
{
    // Only the pointer is kept, for the test to look at; null replaces it too.
    roiList = list;
    record(Line("setRoiList", list != nullptr));
}
void FakeViewerOperator::setViewOption(bool showRoi) { record(Line("setViewOption", showRoi)); }

void FakeViewerOperator::setWindowRect(RECT client)
{
    // The picture rectangle does not follow; a test that needs them to agree sets
    // answers.pictureRect too.
    record(Line("setWindowRect", int(client.left), int(client.top), int(client.right), int(client.bottom)));
}

void FakeViewerOperator::setDisplayMode(int32_t mode)
{
    record(Line("setDisplayMode", mode));
    // Overwrites the test's answer, so getDisplayMode returns what was set last. setSensorLayout
    // works the same way.
    answers.displayMode = mode;
}

int32_t FakeViewerOperator::getDisplayMode() { return answers.displayMode; }
void FakeViewerOperator::getPictureRect(RECT& rect) { rect = answers.pictureRect; }

void FakeViewerOperator::getVideoSize(int32_t& width, int32_t& height)
{
    width = answers.videoWidth;
    height = answers.videoHeight;
}

void FakeViewerOperator::getZoomRect(FloatRect& rect) { rect = answers.zoomRect; }

void FakeViewerOperator::changeZoomLevel(int kind, int delta)
{
    record(Line("changeZoomLevel", std::string(1, char(kind)), delta));
}

void FakeViewerOperator::panZoom(int dx, int dy) { record(Line("panZoom", dx, dy)); }

void FakeViewerOperator::enterMouseMode(int kind) { record(Line("enterMouseMode", std::string(1, char(kind)))); }
void FakeViewerOperator::leaveMouseMode(int kind) { record(Line("leaveMouseMode", std::string(1, char(kind)))); }

int32_t FakeViewerOperator::setDisplayFlags(uint32_t bits)
{
    record(Line("setDisplayFlags", unsigned(bits)));
    std::lock_guard lock(m_lock);
    // Bits add up over calls: setting 5 and then clearing 1 leaves 4, while the recorded lines
    // show only the bits of each call.
    m_flags |= bits;
    return 1;
}

int32_t FakeViewerOperator::clearDisplayFlags(uint32_t bits)
{
    record(Line("clearDisplayFlags", unsigned(bits)));
    std::lock_guard lock(m_lock);
    m_flags &= ~bits;
    return 1;
}

uint32_t FakeViewerOperator::displayFlags() const
{
    std::lock_guard lock(m_lock);
    return m_flags;
}

size_t FakeViewerOperator::listenerCount() const
{
    std::lock_guard lock(m_lock);
    return m_listeners.size();
}

void FakeViewerOperator::redraw() { record(Line("redraw")); }
void FakeViewerOperator::setPtzArrow(int x, int y) { record(Line("setPtzArrow", x, y)); }

void FakeViewerOperator::setSensorLayout(int32_t layout)
{
    record(Line("setSensorLayout", layout));
    answers.sensorLayout = layout;
}

int32_t FakeViewerOperator::getSensorLayout() { return answers.sensorLayout; }
bool FakeViewerOperator::isMultiSensor() { return answers.multiSensor; }

void FakeViewerOperator::getSensorGrid(int& columns, int& rows)
{
    columns = answers.sensorColumns;
    rows = answers.sensorRows;
}

// One sensor picture (0): the picture rectangle of the answers, standing for the whole video.
bool FakeViewerOperator::hitTestRegion(POINT point, int& regionId, float& x, float& y)
{
    const RECT& p = answers.pictureRect;
    // An empty picture is refused before the divisions below. The edges count as inside: with a
    // picture from 100 to 300, x 150 gives 0.25 and x 300 gives 1. On a miss the outputs are left
    // untouched.
    if (p.right <= p.left || p.bottom <= p.top || point.x < p.left || point.x > p.right || point.y < p.top ||
        point.y > p.bottom)
        return false;
    regionId = 0;
    x = float(point.x - p.left) / float(p.right - p.left);
    y = float(point.y - p.top) / float(p.bottom - p.top);
    return true;
}

void FakeViewerOperator::getRegionRect(int regionId, RECT& rect)
{
    // A region other than 0 gets a rectangle of one pixel, not an empty one.
    rect = regionId == 0 ? answers.pictureRect : RECT{0, 0, 1, 1};
}

void FakeViewerOperator::getRoiScreenRect(RECT& rect, const ViewerRoi& roi)
{
    const RECT& p = answers.pictureRect;
    const float w = float(p.right - p.left);
    const float h = float(p.bottom - p.top);
    // The cast cuts the fraction: left 10, width 101 and a region starting at 0.5 give 60.5,
    // stored as 60.
    rect = {LONG(float(p.left) + roi.left * w), LONG(float(p.top) + roi.top * h), LONG(float(p.left) + roi.right * w),
            LONG(float(p.top) + roi.bottom * h)};
}

void FakeViewerOperator::screenRectToRoi(ViewerRoi& roi, const RECT& rect)
{
    // The picture rectangle of the answers stands for the whole video.
    const RECT& p = answers.pictureRect;
    // At least 1, so an empty picture does not divide by zero.
    const float w = float(std::max<LONG>(1, p.right - p.left));
    const float h = float(std::max<LONG>(1, p.bottom - p.top));
    // Not clamped: with a picture from 100 to 300, a rectangle from 50 to 200 gives left -0.25 and
    // right 0.5. Only the four edges are written; sensor index, kind, colour and name stay.
    roi.left = float(rect.left - p.left) / w;
    roi.top = float(rect.top - p.top) / h;
    roi.right = float(rect.right - p.left) / w;
    roi.bottom = float(rect.bottom - p.top) / h;
}

void FakeViewerOperator::setMotionGrid(std::shared_ptr<MotionCellList> grid) { record(Line("setMotionGrid", grid != nullptr)); }
void FakeViewerOperator::enableMotionGrid(bool on) { record(Line("enableMotionGrid", on)); }

void FakeViewerOperator::setMotionWindows(std::shared_ptr<MotionWindowList> windows)
{
    record(Line("setMotionWindows", windows != nullptr));
}

void FakeViewerOperator::enableMotionWindows(bool on) { record(Line("enableMotionWindows", on)); }

bool FakeViewerOperator::snapshot(const std::u16string& path, int type, SnapshotDone done)
{
    record(Line("snapshot", Utf16ToUtf8(path), type));
    // Kept only when accepted, and not called here: the test calls snapshotDone to deliver the
    // result. A second accepted snapshot replaces the first callback.
    if (answers.snapshotResult)
        snapshotDone = std::move(done);
    return answers.snapshotResult;
}

void FakeViewerOperator::setViewerId(int32_t id) { record(Line("setViewerId", id)); }
void FakeViewerOperator::setIdHint(const std::string& text) { record(Line("setIdHint", text)); }
void FakeViewerOperator::setSearchMode(bool on) { record(Line("setSearchMode", on)); }
void FakeViewerOperator::enableDecodeRender(bool decode, bool render)
{
    record(Line("enableDecodeRender", decode, render));
}

} // namespace wq::test

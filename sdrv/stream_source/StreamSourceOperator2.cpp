#include "sdrv/stream_source/StreamSourceOperator2.h"

#include "sdrv/stream_source/AVAFSource.h"
#include "sdrv/stream_source/OperatorShutdown.h"
#include "sdrv/stream_source/RetryPacing.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/WQSP2Source.h"
#include "xutil/timestamp.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <filesystem>

namespace wq {

namespace {

constexpr int32_t kCycleWaitMs = 5;
constexpr int32_t kErrorPauseMs = 1000;     //< after a lost source or a storage error
constexpr int32_t kRestWaitMs = 500;        //< the longest cycle wait with nothing to read (the read wait)
constexpr double kReadSilenceSeconds = 10;  //< a source silent this long is reconnected
constexpr double kLiveHoldSeconds = 5;      //< a live stream held back this long is stopped
constexpr double kFrameCountingSeconds = 3;
constexpr int kStepsPerCycle = 64;          //< immediate steps of one cycle at most
constexpr int kReadBurst = 8;               //< records ready together that one wake-up reads at most

uint32_t Milliseconds(const Clock& clock)
{
    const TimeValue t = clock.Now();
    return static_cast<uint32_t>(static_cast<int64_t>(t.seconds) * 1000 + t.microseconds / 1000);
}

} // namespace

StreamSourceOperator2::StreamSourceOperator2(const Clock* clock)
    : MessagesProcessing("wq-source"), m_clock(clock ? *clock : SystemClock()),
      m_meter([this] { return Milliseconds(m_clock); }),
      m_readBudget(std::chrono::milliseconds(kCycleWaitMs), kReadBurst, ReadBudget::Clock::now()),
      m_log(StreamingLog()), m_waker(std::make_shared<ArrivalWaker>())
{
    m_waker->op = this;
    m_countingStart = now();
    setWaitTime(kCycleWaitMs);
}

StreamSourceOperator2::~StreamSourceOperator2()
{
    {
        // A session's reactor thread may call the arrival hook until it ends, after this.
        std::lock_guard<std::mutex> lock(m_waker->lock);
        m_waker->op = nullptr;
    }
    signal_data.clear();
    signal_presetSaved.clear();
    signal_connected.clear();
    signal_readingStopped.clear();
    StopOperatorThread(*this, m_log, "StreamSourceOperator2::~StreamSourceOperator2");
    m_network = nullptr;
    m_source.reset(); // the source's own destruction closes its connection or file
}

double StreamSourceOperator2::now() const
{
    return m_clock.Now().ToSeconds();
}

void StreamSourceOperator2::setState(int32_t state)
{
    m_state = state;
    m_publicState = state;
    if (state != kReading)
        m_liveHeldSince = -1;
}

void StreamSourceOperator2::waitBetweenCycles(int32_t milliseconds, bool resting)
{
    setWaitTime(milliseconds);
    m_resting = resting;
    m_readPaced = false;
}

void StreamSourceOperator2::paceReading()
{
    // Only the plain reading wait is replaced; a rest, a retry or an error pause stands.
    if (m_state != kReading || m_resting || period() != std::chrono::milliseconds(kCycleWaitMs))
        return;
    const auto now = ReadBudget::Clock::now();
    // Records left over wait until a whole burst may be read; with none, the next cycle comes when
    // one may be read (a recorder's stream then rests until the record arrives, see
    // onReadingState; a source without arrival hooks waits for it in its read).
    const ReadBudget::Duration wait =
        m_source->hasFrame() ? m_readBudget.untilFull(now) : m_readBudget.untilOne(now);
    setPeriod(std::chrono::ceil<std::chrono::milliseconds>(wait));
    m_readPaced = true;
}

bool StreamSourceOperator2::readsOn()
{
    // A batch gives way to posted calls, to any change the last record made, and to the cap.
    return !stopped() && pending() == 0 && m_state == kReading && !m_resting &&
           period() == std::chrono::milliseconds(kCycleWaitMs) && m_readBudget.available(ReadBudget::Clock::now()) &&
           m_source->hasFrame();
}

void StreamSourceOperator2::paceRetry(int32_t failures)
{
    waitBetweenCycles(RetryWaitMs(failures));
}

void StreamSourceOperator2::succeeded()
{
    waitBetweenCycles(kCycleWaitMs);
}

void StreamSourceOperator2::rest(double seconds)
{
    // Nothing changes here until a call is posted (which ends the wait at once) or, for a
    // delayed live request, its time comes: the cycle waits for that instead of polling, bounded.
    const double ms = std::clamp(seconds * 1000, double(kCycleWaitMs), double(kRestWaitMs));
    waitBetweenCycles(static_cast<int32_t>(ms), /*resting*/ true);
}

// ---- commands ----------------------------------------------------------------------------------

void StreamSourceOperator2::createRemoteSource(const NetworkSourceInitData& params)
{
    post([this, params] { createRemoteSource_i(params); });
}

void StreamSourceOperator2::createLocalSource(const std::u16string& dataPath, const std::u16string& indexPath)
{
    post([this, dataPath, indexPath] { createLocalSource_i(dataPath, indexPath); });
}

void StreamSourceOperator2::live(bool withSubFrame, double delay)
{
    post([this, withSubFrame, delay] { live_i(withSubFrame, delay); });
}

void StreamSourceOperator2::seek(int32_t direction, double speed, double time, double boundary, bool withSubFrame,
                                 bool gopMode)
{
    post([=, this] { seek_i(direction, speed, time, boundary, withSubFrame, gopMode); });
}

void StreamSourceOperator2::stop()
{
    post([this] { stop_i(true); });
}

void StreamSourceOperator2::disconnect()
{
    post([this] { disconnect_i(); });
}

void StreamSourceOperator2::enableReadingData(bool enable)
{
    post([this, enable] { enableReadingData_i(enable); });
}

void StreamSourceOperator2::controlManualRecord(double duration)
{
    post([this, duration] {
        control("controlManualRecord", [&](SourceInterface& s) { return s.controlManualRecord(duration); });
    });
}

void StreamSourceOperator2::controlCallPreset(int32_t preset)
{
    post([this, preset] { control("controlCallPreset", [&](SourceInterface& s) { return s.controlCallPreset(preset); }); });
}

void StreamSourceOperator2::controlMovePTZ(int16_t pan, int16_t tilt, int16_t zoom)
{
    post([this, pan, tilt, zoom] {
        SOURCE_WARN(m_log, "[StreamSourceOperator2] controlMovePTZ()");
        control("controlMovePTZ", [&](SourceInterface& s) { return s.controlMovePTZ(pan, tilt, zoom); });
    });
}

void StreamSourceOperator2::controlMoveCenterPTZ(int32_t x, int32_t y, int32_t width, int32_t height)
{
    post([=, this] {
        control("controlMoveCenterPTZ", [&](SourceInterface& s) { return s.controlMoveCenterPTZ(x, y, width, height); });
    });
}

void StreamSourceOperator2::controlSavePreset(int32_t preset, const std::string& name)
{
    post([this, preset, name] { controlSavePreset_i(preset, name); });
}

void StreamSourceOperator2::queryPTZPreset(PresetCallback callback)
{
    post([this, callback = std::move(callback)] { queryPTZPreset_i(callback); });
}

void StreamSourceOperator2::logPlayback(double time)
{
    post([this, time] {
        if (m_source)
            m_source->logPlayback(time);
    });
}

void StreamSourceOperator2::logSnapshot(double time)
{
    post([this, time] {
        if (m_source)
            m_source->logSnapshot(time);
    });
}

void StreamSourceOperator2::setPresetMessagePrefix(const std::string& prefix)
{
    post([this, prefix] { m_presetPrefix = prefix; });
}

// ---- the cycle ---------------------------------------------------------------------------------

bool StreamSourceOperator2::process()
{
    // A rest or a reading pace lasts one wait: whatever woke the operator may have given it work.
    if (m_resting || m_readPaced)
        succeeded();
    // One record per step; records that are ready together are read in one cycle (see readsOn).
    do {
        std::shared_ptr<StreamData> out;
        for (int step = 0; step < kStepsPerCycle && !stopped(); ++step)
            if (doSourceWork(out))
                break;
        if (out && !stopped()) {
            measure(out);
            signal_data.emit(out);
        }
    } while (readsOn());
    paceReading();
    if (m_cycleHook)
        m_cycleHook(m_state, m_resting);
    return true;
}

void StreamSourceOperator2::measure(const std::shared_ptr<StreamData>& record)
{
    if (record->type != StreamData::kVideo)
        return;
    StreamRateMeter::Figures figures;
    if (!m_meter.measure(static_cast<const VideoData*>(record.get()), static_cast<uint32_t>(m_statisticsWindowMs),
                         figures))
        return;
    const std::pair<int32_t, int32_t> statistics[] = {{4, static_cast<int32_t>(m_frameRate.load())},
                                                      {InformationData::kBitrate, figures.bitRate},
                                                      {2, figures.records},
                                                      {3, figures.meanIntervalMs}};
    for (const auto& [code, value] : statistics)
        signal_data.emit(std::make_shared<InformationData>(code, value, std::string()));
}

bool StreamSourceOperator2::doSourceWork(std::shared_ptr<StreamData>& out)
{
    switch (m_state) {
    case kNoSource:
        rest();
        return true;
    case kConnecting:
        return onConnectingState();
    case kIdle:
        return onIdleState(out);
    case kReading:
        return onReadingState(out);
    default:
        SOURCE_WARN(m_log, "[StreamSourceOperator::doSourceWork]illegal state : %d", m_state);
        return true;
    }
}

bool StreamSourceOperator2::onConnectingState()
{
    const int32_t result = m_source->connect();
    if (result == 0) {
        setState(kIdle);
        m_connectFailures = 0;
        succeeded();
        signal_connected.emit();
        return true;
    }
    SOURCE_WARN(m_log, "[StreamSourceOperator::onConnectingState] failed, ret:[%d], ch:[%s]", result, ch());
    paceRetry(++m_connectFailures);
    return true;
}

bool StreamSourceOperator2::onIdleState(std::shared_ptr<StreamData>& out)
{
    if (m_pending == kNone) {
        rest();
        return true;
    }
    if (const double t = now(); !(t > m_notBefore)) {
        rest(m_notBefore - t);
        return true;
    }
    // A playback whose pause went unanswered waits here until the decoder lets reading go on.
    if (m_pending == kPlayback && m_readingHeld) {
        rest();
        return true;
    }
    const bool live = m_pending == kLive;
    const int32_t result = live ? m_source->live(m_withSubFrame)
                                : m_source->seek(m_position, m_direction, m_speed == 0 ? 1.0 : m_speed,
                                                 m_withSubFrame, m_gopMode);
    if (result == 0) {
        // The marker carries the speed asked for, also 0, which the source was given as 1.
        out = live ? std::make_shared<SeekData>(0.0, 0, 1, 1.0, m_gopMode)
                   : std::make_shared<SeekData>(m_position, 0, m_direction, m_speed, m_gopMode);
        m_notBefore = 0;
        m_lastDataTime = now(); // the silence of a new stream counts from its start
        m_readingHeld = false;  // the decoder empties its queue at the new stream's marker
        setState(kReading);
        m_commandFailures = 0;
        succeeded();
        return true;
    }
    if (!live && result == 5) {
        // Nothing to play there: the seek's marker still goes first, so that the end is taken
        // for this seek's and not for the end of the stream it replaced, whose pictures and end
        // are dropped until the marker.
        signal_data.emit(std::make_shared<SeekData>(m_position, 0, m_direction, m_speed, m_gopMode));
        m_readingHeld = false; // the decoder empties its queue at the marker
        setState(kIdle);
        m_pending = kNone;
        out = std::make_shared<EndOfStreamData>();
        m_notBefore = 0;
        m_commandFailures = 0;
        SOURCE_INFO(m_log, "[StreamSourceOperator::onIdleState] seek returns EOS, ret: [%d], ch: [%s]", result, ch());
        return true;
    }
    // The pending command stays: it is issued again after the reconnection.
    m_source->disconnect();
    setState(kConnecting);
    if (live)
        SOURCE_WARN(m_log, "[StreamSourceOperator::onIdleState] playlive failed, ret: [%d], ch: [%s]", result, ch());
    else
        SOURCE_WARN(m_log, "[StreamSourceOperator::onIdleState] seek failed, ret: [%d], ch: [%s]", result, ch());
    paceRetry(++m_commandFailures);
    return true;
}

bool StreamSourceOperator2::onReadingState(std::shared_ptr<StreamData>& out)
{
    if (!m_source->isValid()) {
        SOURCE_ERROR(m_log, "[StreamSourceOperator2::onReadingState] not valid anymore, ch: [%s]", ch());
        m_source->disconnect();
        setState(kConnecting);
        waitBetweenCycles(kErrorPauseMs); // the pause before reconnecting; a post or a stop ends it early
        return true;
    }
    if (m_liveHeldSince >= 0 && now() - m_liveHeldSince > kLiveHoldSeconds) {
        m_liveHeldSince = -1;
        if (m_pending == kLive && m_network && m_network->sessionState() == 'L')
            stopHeldLive();
    }
    // A held-back stream (paused, or live stopped for the decoder) sends nothing until it is let
    // go: rather than a read that waits for data that cannot come, which would keep the decoder's
    // word waiting too, the cycle waits for a posted call (it ends the wait at once), bounded.
    // What arrived before the stream halted is still read first.
    if (m_source->getState() == SourceInterface::kHalted && !m_source->hasFrame()) {
        m_lastDataTime = now();
        rest();
        return true;
    }
    // Nothing has arrived from the recorder: the cycle waits in the operator's own wait, which an
    // arrival, a posted call or a stop ends at once, not in a read of its own that only an
    // arrival or its time-out ends (half a second, which a stop or a command would wait too).
    if (m_network && m_network->wakesOnArrival() && !m_source->hasFrame()) {
        if (silentTooLong(now()))
            return false;
        rest();
        return true;
    }
    if (!m_readBudget.take(ReadBudget::Clock::now()))
        return true; // the cycle waits for the budget (paceReading)
    const int32_t result = m_source->readFrame(out);
    const double t = now();
    switch (result) {
    case 0:
        if (!out)
            return true;
        m_lastDataTime = t;
        return onRecord(out);
    case 2:
        if (m_source->getState() == SourceInterface::kHalted) {
            m_lastDataTime = t;
            return true;
        }
        return !silentTooLong(t);
    case 3:
    case 6:
        SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, ret is RET_IOERROR, ch: [%s]", ch());
        m_source->disconnect();
        setState(kConnecting);
        return false;
    case 9:
        SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, ret is RET_UNKNOWN_PKT, ch: [%s]", ch());
        return true;
    case 10:
        m_source->disconnect();
        setState(kConnecting);
        SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, ret is RET_NETWORK_ERROR, ch: [%s]", ch());
        return false;
    case 11:
    case 12:
        setState(kIdle);
        m_pending = kNone;
        out = std::make_shared<EndOfStreamData>();
        m_notBefore = 0;
        m_commandFailures = 0;
        SOURCE_WARN(m_log,
                    "[StreamSourceOperator2], readFrame, ret is RET_STORAGE_ERROR or RET_VOLUME_UNAVAILABLE, ch: [%s]",
                    ch());
        waitBetweenCycles(kErrorPauseMs);
        return true;
    case 13:
        SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, ret is RET_CHANNEL_REMOVED, ch: [%s]", ch());
        m_source->disconnect();
        setState(kNoSource);
        out = std::make_shared<InformationData>(InformationData::kChannelRemoved, 0, std::string());
        return true;
    default:
        SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, ret is unknown : %d, ch: [%s]", result, ch());
        return false;
    }
}

bool StreamSourceOperator2::silentTooLong(double t)
{
    if (t - m_lastDataTime <= kReadSilenceSeconds)
        return false;
    m_lastDataTime = t;
    m_source->disconnect();
    setState(kConnecting);
    SOURCE_WARN(m_log, "[StreamSourceOperator2], readFrame, timeout and exceed MAX_RETRY_TIMES, ch: [%s]", ch());
    return true;
}

bool StreamSourceOperator2::onRecord(std::shared_ptr<StreamData>& out)
{
    switch (out->type) {
    case StreamData::kHeader: {
        auto header = std::static_pointer_cast<HeaderData>(out);
        SOURCE_INFO(m_log,
                    "[StreamSourceOperator2::onReadingState] received header, codec: [%d], fps: [%d], video_res: "
                    "[%dX%d], ch: [%s]",
                    header->codec, header->fps, header->width, header->height, ch());
        header->playMode = m_pending;
        return true;
    }
    case StreamData::kVideo: {
        countFrame();
        const double time = std::static_pointer_cast<VideoData>(out)->time;
        m_position = time;
        const double boundary = m_boundary.load();
        if (boundary != -1 && ((m_direction == 1 && boundary <= time) || (m_direction == -1 && boundary >= time))) {
            stopStream();
            m_pending = kNone;
            out = std::make_shared<MeetBoundaryData>();
            SOURCE_INFO(m_log, "[StreamSourceOperator2::onReadingState] meet boundary : %lf, ch: [%s]", boundary, ch());
        }
        return true;
    }
    case StreamData::kEvent:
        SOURCE_WARN(m_log, "[StreamSourceOperator2::onReadingState] receives an unexpected EVENT data, ch: [%s]", ch());
        return true;
    case StreamData::kInformation:
        if (std::static_pointer_cast<InformationData>(out)->code == InformationData::kDisconnected) {
            SOURCE_ERROR(m_log, "[StreamSourceOperator2::onReadingState] encounter network error, ch: [%s]", ch());
            m_source->disconnect();
            setState(kConnecting);
            return false;
        }
        return true;
    case StreamData::kEndOfStream:
        stopStream();
        m_pending = kNone;
        SOURCE_INFO(m_log, "[StreamSourceOperator2::onReadingState] end of stream, ch: [%s]", ch());
        return true;
    case StreamData::kQuery:
        SOURCE_WARN(m_log, "[StreamSourceOperator2::onReadingState] receives an unexpected QUERY data, ch: [%s]", ch());
        return true;
    default:
        stopStream();
        SOURCE_ERROR(m_log, "[StreamSourceOperator2::onReadingState] receives an unexpected data : %d, ch: [%s]",
                     out->type, ch());
        return true;
    }
}

void StreamSourceOperator2::countFrame()
{
    const double t = now();
    if (t - m_countingStart < kFrameCountingSeconds) {
        ++m_frameCount;
        return;
    }
    m_frameRate = static_cast<float>(m_frameCount) * 0.33333334f;
    m_frameCount = 0;
    m_countingStart = t;
}

void StreamSourceOperator2::stopStream()
{
    if (m_state != kReading)
        return;
    m_source->stop();
    setState(kIdle);
}

// ---- routines ----------------------------------------------------------------------------------

void StreamSourceOperator2::releaseSource()
{
    if (m_source) {
        if (m_state == kReading)
            m_source->stop();
        if (m_state == kIdle || m_state == kReading)
            m_source->disconnect();
        if (m_state != kNoSource) {
            m_source.reset();
            m_network = nullptr;
        }
    }
    m_readingHeld = false;
    setState(kNoSource);
}

void StreamSourceOperator2::createRemoteSource_i(const NetworkSourceInitData& params)
{
    SOURCE_INFO(m_log, "[StreamSourceOperator2::createRemoteSource_i]");
    releaseSource();
    m_speed = 1.0;
    m_direction = 1;
    auto network = std::make_shared<WQSP2Source>();
    network->setParameters(params);
    m_source = network;
    m_network = network.get();
    // What arrives on the stream ends the cycle's wait at once (from the session's reactor thread).
    network->setArrivalHook([waker = m_waker] {
        std::lock_guard<std::mutex> lock(waker->lock);
        if (waker->op)
            waker->op->continueAtOnce();
    });
    if (m_sourceSetup)
        m_sourceSetup(*m_source);
    m_channelText = ChannelIdToString(params.channel).get();
    m_connectFailures = 0;
    const int32_t result = m_source->connect();
    if (result == 0) {
        setState(kIdle);
        succeeded();
        signal_connected.emit();
        return;
    }
    SOURCE_WARN(m_log, "[StreamSourceOperator::createRemoteSource_i] Connect failed, ret:[%d], ch:[%s]", result, ch());
    ++m_connectFailures;
    setState(kConnecting);
    paceRetry(m_connectFailures);
}

void StreamSourceOperator2::createLocalSource_i(const std::u16string& dataPath, const std::u16string& indexPath)
{
    SOURCE_INFO(m_log, "[StreamSourceOperator2::createLocalSource_i]");
    releaseSource();
    m_speed = 1.0;
    m_direction = 1;
    const auto absolute = [](const std::u16string& path) {
        std::error_code ignored;
        const std::filesystem::path p(path);
        return p.is_relative() ? std::filesystem::absolute(p, ignored).u16string() : path;
    };
    m_position = 1.0;
    auto file = std::make_shared<AVAFSource>();
    file->setParameters(absolute(dataPath), absolute(indexPath));
    m_source = file;
    m_network = nullptr;
    if (m_sourceSetup)
        m_sourceSetup(*m_source);
    m_channelText = "0:0";
    setState(kConnecting);
    // Playback from the beginning once the file is open (the source clamps the time).
    seek(1, 1.0, 1.0, -1, false, false);
}

void StreamSourceOperator2::disconnect_i()
{
    releaseSource();
    m_speed = 1.0;
    m_direction = 1;
}

void StreamSourceOperator2::live_i(bool withSubFrame, double delay)
{
    m_withSubFrame = withSubFrame;
    m_notBefore = now() + delay;
    if (m_source && m_source->canPlayLive() && m_state != kNoSource) {
        stopStream();
        m_readingHeld = false; // a new stream: the decoder empties its queue at its marker
        m_direction = 1;
        m_boundary = -1;
        m_pending = kLive;
    }
    SOURCE_INFO(m_log, "[StreamSourceOperator2::live_i], with_sub_frame: [%s], ch: [%s]", withSubFrame ? "Yes" : "No",
                ch());
}

void StreamSourceOperator2::seek_i(int32_t direction, double speed, double time, double boundary, bool withSubFrame,
                                   bool gopMode)
{
    m_speed = speed;
    m_direction = direction;
    m_position = time;
    m_withSubFrame = withSubFrame;
    m_gopMode = gopMode;
    m_boundary = boundary;
    if (m_state == kNoSource)
        return;
    stopStream();
    m_readingHeld = false; // a new stream: the decoder empties its queue at its marker
    m_pending = kPlayback;
}

void StreamSourceOperator2::stop_i(bool notify)
{
    stopStream();
    if (notify) {
        m_pending = kNone;
        signal_readingStopped.emit();
    }
}

void StreamSourceOperator2::enableReadingData_i(bool enable)
{
    m_readingHeld = !enable;
    if (!m_source)
        return;
    const char session = m_network ? m_network->sessionState() : '\0';
    if (enable && m_pending == kPlayback && m_state == kReading) {
        if ((m_network && session == 'S') || !m_network) {
            // A playback that cannot resume is asked for again from where reading stopped.
            if (m_source->resume() == 6)
                stopStream();
        }
    } else if (enable && m_pending == kLive && m_state == kReading) {
        m_liveHeldSince = -1;
        if (m_network && session == 'C') {
            SOURCE_INFO(m_log, "[StreamSourceOperator2::enableReadingData_i] live");
            live_i(m_withSubFrame, 0);
        }
    } else if (!enable && m_pending == kPlayback && m_state == kReading) {
        if ((m_network && session == 'B') || !m_network) {
            if (m_source->pause() == 6) {
                // Unanswered or refused, the recorder may stream on or be paused: the stream is
                // stopped and the playback asked for again from the last picture read once the
                // decoder lets reading go on (ending it here left the tile frozen for good).
                stopStream();
                SOURCE_ERROR(m_log, "[StreamSourceOperator2::enableReadingData_i] fail to pause stream, ch: [%s]", ch());
            }
        }
    } else if (!enable && m_pending == kLive) {
        if (m_network && session == 'L') {
            // A live stream that delivers is not stopped for a hold-back: the decoder drops what
            // it cannot take by whole groups of pictures and shows the stream on once let go,
            // whereas stopping it and asking for live again (under load, again and again) reopened
            // the decoders and left the tile blank meanwhile. A hold that lasts (a paused live
            // tile) stops the stream.
            if (m_state != kReading)
                stopHeldLive();
            else if (m_liveHeldSince < 0)
                m_liveHeldSince = now();
        }
    }
}

void StreamSourceOperator2::stopHeldLive()
{
    SOURCE_INFO(m_log, "[StreamSourceOperator2::enableReadingData_i] stop");
    if (m_state == kReading)
        m_source->stop();
    // The stream stops while the operator keeps reading, so that the next enable finds the
    // session connected and asks for live again.
    setState(kReading);
    succeeded();
}

void StreamSourceOperator2::control(const char* name, const std::function<bool(SourceInterface&)>& request)
{
    if (m_source && !request(*m_source))
        SOURCE_WARN(m_log, "[StreamSourceOperator2] %s() return false!", name);
}

void StreamSourceOperator2::controlSavePreset_i(int32_t preset, const std::string& name)
{
    if (!m_source)
        return;
    const bool ok = m_source->controlSavePreset(preset, name);
    if (!ok)
        SOURCE_WARN(m_log, "[StreamSourceOperator2] controlSavePreset() return false!");
    signal_presetSaved.emit(m_presetPrefix + " " + std::to_string(preset), ok);
}

void StreamSourceOperator2::queryPTZPreset_i(const PresetCallback& callback)
{
    PtzPresetList presets;
    const bool ok = m_source && m_source->queryPTZPreset(presets);
    std::map<unsigned int, std::string> byNumber;
    if (ok)
        for (const PtzPreset& p : presets)
            byNumber[static_cast<unsigned int>(p.number)] = p.name;
    if (callback)
        callback(ok, byNumber);
}

} // namespace wq

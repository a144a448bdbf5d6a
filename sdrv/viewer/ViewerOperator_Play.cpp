// Opening and play control of the tile controller: open a recorder channel or a recording file,
// the play range applied at connection, live and playback, pause, steps, loops, the return to
// live at the end of the recordings, and the tile's part in synchronised playback.

#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/viewer/ViewerLog.h"
#include "sdrv/viewer/ViewerPipeline.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

// Takes a tile from the open request to live or recorded playback and keeps its reported status in
// step. Opening stores the request and registers with the pipeline; onSourceConnected then chooses
// live, a play range or the group's position. Later seeks, speed changes and loop restarts of the
// single tile meet in startSeek, which checks state and rights before it commands the pipeline.
// The callbacks for mode, speed, timestamps and stream end write the outcome to m_status and
// announce it. Methods call each other with m_stateLock held, so that lock has to be recursive.
constexpr double kLiveAtEndDelay = 0.5;

} // namespace

void ViewerOperator::openStream(int32_t selector1, int32_t selector2, const std::string& address, int32_t port,
                                int32_t rangeLow, int32_t rangeHigh, const std::string& user,
                                const std::string& password, Channel::retval channel, bool live)
{
    NetworkSourceInitData params;
    {
        std::lock_guard state(m_stateLock);
        m_status.address = address;
        m_status.port = port;
        m_status.user = user;
        m_status.channel = channel;
        m_open = NetworkSourceInitData{};
        m_open.selector1 = selector1;
        m_open.selector2 = selector2;
        m_open.host = address;
        m_open.port = port;
        m_open.rangeLow = rangeLow;
        m_open.rangeHigh = rangeHigh;
        m_open.user = user;
        m_open.setPassword(password); // only the digest is kept
        m_open.channel = channel;
        m_openLive = live;
        // A channel not opened live waits for a play range, which onSourceConnected or the first
        // timestamp applies.
        m_rangePending = !live;
        m_openKind = PlaybackStatus::kStream;
        if (m_pipeline)
            m_pipeline->setSourceStatus(5);
        // Copied under the lock, so the registration below can use the request after the lock is
        // released.
        params = m_open;
        m_status.state = PlaybackStatus::kOpening;
    }
    // Outside the state lock: registering may wait for the session's listener calls. The stream
    // is made when the channel's authority arrives (OnAuthority).
    if (m_pipeline)
        m_pipeline->describeConnect(this, params);
}

// Leaves m_openLive and the range fields as they are, so a range given earlier through
// setPlayRange still applies to the file.
void ViewerOperator::openFile(const std::u16string& path, const std::u16string& indexPath)
{
    {
        std::lock_guard state(m_stateLock);
        m_status.reset();
        // Set before the pipeline is called, because onSourceConnected copies it to
        // m_status.connected and canPlayback relies on it while the file is still opening.
        m_openKind = PlaybackStatus::kRecordingFile;
        m_status.filePath = path;
        m_status.indexPath = indexPath;
    }
    if (m_pipeline) {
        m_pipeline->createLocalSource(path, indexPath);
        m_pipeline->describeOpenFile(this, path, indexPath);
    }
    std::lock_guard state(m_stateLock);
    m_status.state = PlaybackStatus::kOpening;
}

int32_t ViewerOperator::getState()
{
    std::lock_guard state(m_stateLock);
    return m_status.state;
}

PlaybackStatus ViewerOperator::getPlaybackStatus()
{
    std::lock_guard state(m_stateLock);
    return m_status;
}

// Stores where playback is to begin once the source is connected. A start above 0 is an absolute
// time; 0 or less is an offset added to the first timestamp received. With pending false the other
// arguments are ignored and the stored values stay.
void ViewerOperator::setPlayRange(bool pending, double start, double duration, bool forward, double speed, bool pause)
{
    std::lock_guard state(m_stateLock);
    m_rangePending = pending;
    if (!pending)
        return;
    m_rangeSpeed = speed;
    m_rangeForward = forward;
    m_rangeStart = start;
    // Every negative duration becomes -1, which seekEnd takes as no duration given.
    m_rangeDuration = duration >= 0 ? duration : -1.0;
    // A speed of 0 counts as a request to pause.
    m_rangePause = pause || speed == 0.0;
    m_openLive = false;
}

// Picks the first play mode by priority: the synchronised group's position, then live, then the
// stored play range.
void ViewerOperator::onSourceConnected()
{
    std::lock_guard state(m_stateLock);
    if (closed())
        return;
    // Must come before the mode is chosen, because switchToLive and startSeek refuse to run while
    // the status says not connected.
    m_status.connected = m_openKind;
    if (m_pipeline)
        m_pipeline->setSourceStatus(m_videoLost ? 2 : 6);
    // The report below tells the window which mode the tile is going to be in: a playback
    // viewer's window must not see the reset record's live flag in the meantime.
    const auto live = [this] {
        switchToLive(0);
        expectMode(true, true, 1.0);
    };
    const auto playback = [this](bool forward, double speed, double time, double duration) {
        // The expected mode is recorded only if the seek was sent; a refusal for missing rights
        // leaves the status as it was.
        if (startSeek(forward, speed, time, duration, false))
            expectMode(false, forward, speed);
    };
    if (m_inSync && m_pipeline) {
        if (m_pipeline->syncMode() == 1) {
            live();
        } else {
            const int32_t direction = m_pipeline->syncDirection();
            playback(direction == 1, m_pipeline->syncSpeed(), m_pipeline->syncTime(direction), -1);
        }
        // The range itself is dealt with here. It stays pending only if a pause is wanted, which
        // onTimestamp carries out at the first picture.
        m_rangePending = m_rangePause;
    } else if (m_openLive) {
        live();
    } else if (m_rangePending) {
        if (m_rangeStart > 0) {
            playback(m_rangeForward, m_rangeSpeed, m_rangeStart, m_rangeDuration);
            m_rangePending = m_rangePause;
        } else {
            // An offset from the first picture's time: live first, the seek at the first timestamp.
            live();
        }
    }
    announce();
}

// Second half of a refused playback: checkPlaybackAuthority stops the reading and sets the flag,
// and the source status changes once the source has stopped. Other stops pass without effect.
void ViewerOperator::onSourceStopped()
{
    std::lock_guard state(m_stateLock);
    if (!m_noPlaybackPending)
        return;
    if (m_pipeline)
        m_pipeline->setSourceStatus(4);
    m_noPlaybackPending = false;
}

void ViewerOperator::onTimestamp(double time)
{
    std::lock_guard state(m_stateLock);
    m_status.position = time;
    signal_timestamp.emit(time);
    // Tells onMeetBoundary that the current pass of the loop has shown something.
    m_timestampSeen = true;
    if (!m_rangePending)
        return;
    // Cleared first: the pause and the seek below must not apply the range again.
    m_rangePending = false;
    // Without a pause, a start of -10 and a first timestamp of 1000 lead to a seek to 990. A start
    // above 0 was already sought in onSourceConnected.
    if (m_rangePause)
        pause();
    else if (m_rangeStart <= 0)
        seek(m_rangeForward, m_rangeSpeed, m_rangeStart + time, -1, false);
}

// Mode 1 is live; any other mode is playback and turns timestamp pacing on. Without a renderer the
// status is left untouched.
void ViewerOperator::onPlayModeChanged(int mode)
{
    std::lock_guard state(m_stateLock);
    if (!m_pipeline || !m_pipeline->hasRenderer()) {
        VIEWER_ERROR(m_log, "[ViewerOperator::onPlayModeChanged], pRender is NULL");
        return;
    }
    m_status.state = PlaybackStatus::kPlaying;
    m_status.live = mode == 1;
    m_status.paused = false;
    announce();
    m_pipeline->setTimestampPacing(mode != 1);
}

void ViewerOperator::onSpeedChanged(int direction, double speed, double)
{
    std::lock_guard state(m_stateLock);
    m_status.speed = speed;
    m_status.forward = direction == 1;
    announce();
}

// Recording files need no right. A refusal here has side effects: it stops the reading and drops
// what arrives. Use canPlayback to ask without disturbing the stream.
bool ViewerOperator::checkPlaybackAuthority()
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kRecordingFile)
        return true;
    if (m_authority && m_authority->playback)
        return true;
    if (m_pipeline) {
        m_pipeline->stopReading();
        m_pipeline->setDropAll(true);
    }
    m_noPlaybackPending = true;
    VIEWER_WARN(m_log, "[ViewerOperator (%d)::checkPlaybackAuthority], (%d:%d) no authority to playback", m_viewerId,
                int(m_status.channel.number), int(m_status.channel.sub));
    return false;
}

bool ViewerOperator::canPlayback()
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kRecordingFile || m_openKind == PlaybackStatus::kRecordingFile)
        return true;
    return m_authority && m_authority->playback;
}

// Works out where a seek has to stop. A negative duration gives the loop edge in the play
// direction, which is -1 when the loop is off. Otherwise the nearer of duration and loop edge
// wins: forward from 100 for 50 with a loop end of 120 stops at 120, and with a loop end of 200 at
// 150. Backward mirrors this with the loop begin.
double ViewerOperator::seekEnd(bool forward, double time, double duration) const
{
    if (duration < 0)
        return forward ? m_loopEnd : m_loopBegin;
    if (forward) {
        const double end = time + duration;
        return (m_loopEnd > 0 && m_loopEnd < end) ? m_loopEnd : end;
    }
    const double end = time - duration;
    return (m_loopBegin > 0 && m_loopBegin > end) ? m_loopBegin : end;
}

void ViewerOperator::seek(bool forward, double speed, double time, double duration, bool gopMode)
{
    startSeek(forward, speed, time, duration, gopMode);
}

// Returns true only if the seek went to the pipeline. The reported direction and speed are not
// changed here; they follow through onSpeedChanged or expectMode.
bool ViewerOperator::startSeek(bool forward, double speed, double time, double duration, bool gopMode)
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kNotConnected) {
        VIEWER_ERROR(m_log, "[ViewerOperator::seek], calling sequence error");
        return false;
    }
    if (!checkPlaybackAuthority())
        return false;
    const int32_t direction = forward ? 1 : -1;
    if (m_loopOn) {
        // A target outside the loop moves to the edge where the pass begins. With a loop from 100
        // to 200, a seek to 250 starts at 100 when playing forward and at 200 when playing
        // backward.
        if (time > m_loopEnd || time < m_loopBegin)
            time = forward ? m_loopBegin : m_loopEnd;
        // Counts this tile as busy with a pass, until restartLoop clears the mark.
        if (m_inSync && m_pipeline)
            m_pipeline->markLooping(this);
        m_timestampSeen = false;
    }
    // Once the tile has been sent to recordings, a later onSourceConnected no longer chooses live
    // on account of the original request.
    m_openLive = false;
    if (!m_pipeline)
        return false;
    m_pipeline->setDropAll(true);
    m_pipeline->setSpeed(speed);
    m_pipeline->seek(direction, speed, time, seekEnd(forward, time, duration), m_streamOption, gopMode);
    return true;
}

// Fills in the mode ahead of the callbacks, which overwrite it later. Takes no lock, so the caller
// must hold m_stateLock.
void ViewerOperator::expectMode(bool live, bool forward, double speed)
{
    m_status.live = live;
    m_status.forward = forward;
    m_status.speed = speed;
    m_status.paused = false;
}

// Keeps the current direction and speed and changes just the position.
void ViewerOperator::seekTo(double time, double duration, bool gopMode)
{
    bool forward;
    double speed;
    {
        std::lock_guard state(m_stateLock);
        forward = m_status.forward;
        speed = m_status.speed;
    }
    seek(forward, speed, time, duration, gopMode);
}

void ViewerOperator::changePlayback(bool forward, double speed, bool gopMode)
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kNotConnected) {
        VIEWER_ERROR(m_log, "[ViewerOperator::changePlayback], calling sequence error");
        return;
    }
    // Resuming is a seek too: a tile paused at forward 1.0 and asked for forward 1.0 again starts
    // anew from its last position. The same request while playing sends nothing.
    if (forward != m_status.forward || speed != m_status.speed || m_status.paused)
        seek(forward, speed, m_status.position, -1, gopMode);
    m_status.paused = false;
}

void ViewerOperator::pause()
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kNotConnected) {
        VIEWER_ERROR(m_log, "[ViewerOperator::pause], calling sequence error");
        return;
    }
    if (!checkPlaybackAuthority())
        return;
    m_status.paused = true;
    if (m_pipeline)
        m_pipeline->pause();
    announce();
}

// Moves one picture in the given direction. Live video and a missing renderer are passed over
// silently.
void ViewerOperator::step(bool forward)
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kNotConnected) {
        VIEWER_ERROR(m_log, "[ViewerOperator::step], calling sequence error");
        return;
    }
    if (!checkPlaybackAuthority() || m_status.live || !m_pipeline || !m_pipeline->hasRenderer())
        return;
    // Stepping needs a stream at speed 0 in the right direction. The first step sets it up with a
    // seek from the current position; further steps the same way skip this and only call the
    // pipeline.
    if (m_status.speed != 0.0 || m_status.forward != forward) {
        seek(forward, 0.0, m_status.position, -1, true);
        m_status.speed = 0.0;
        m_status.paused = false;
        announce();
    }
    m_pipeline->step();
}

// Needs no playback right, unlike the seeks. The live flag is not set here: onPlayModeChanged
// reports it, or expectMode during connection.
void ViewerOperator::switchToLive(double delay)
{
    std::lock_guard state(m_stateLock);
    if (m_status.connected == PlaybackStatus::kNotConnected) {
        VIEWER_ERROR(m_log, "[ViewerOperator::switchToLive], calling sequence error");
        return;
    }
    if (!m_pipeline)
        return;
    m_pipeline->setSpeed(1.0);
    m_pipeline->setDropAll(true);
    m_status.forward = true;
    if (m_pipeline->hasSource()) {
        // Live has no range to repeat, so the loop is dropped, its boundary cleared and the
        // listeners told before live is requested.
        setLoop(false, -1, -1, true);
        m_pipeline->live(m_streamOption, delay);
    }
}

// The option is stored in any case. A playing tile restarts at once to apply it, while a paused
// tile or one at speed 0 picks it up with its next seek or switch to live.
void ViewerOperator::setStreamOption(uint8_t option)
{
    std::lock_guard state(m_stateLock);
    m_streamOption = option;
    if (m_status.connected == PlaybackStatus::kNotConnected || m_status.paused)
        return;
    if (m_status.live)
        switchToLive(0);
    else if (m_status.speed != 0.0)
        seek(m_status.forward, m_status.speed, m_status.position, -1, false);
}

// Sets the range without seeking. An invalid range leaves the previous loop in force, and the
// signal is sent even then, so that listeners see the values that really apply.
void ViewerOperator::setLoop(bool on, double begin, double end, bool repeat)
{
    std::lock_guard state(m_stateLock);
    if (on) {
        if (PlaybackStatus::IsLoopRange(begin, end)) {
            m_loopBegin = begin;
            m_loopEnd = end;
            m_loopOn = true;
            m_loopRepeat = repeat;
        }
    } else {
        m_loopBegin = -1.0;
        m_loopEnd = -1.0;
        m_loopOn = false;
        if (m_pipeline)
            m_pipeline->clearBoundary();
    }
    signal_loop.emit(m_loopOn, m_loopBegin, m_loopEnd);
}

bool ViewerOperator::getLoop(double& begin, double& end)
{
    std::lock_guard state(m_stateLock);
    begin = m_loopBegin;
    end = m_loopEnd;
    return m_loopOn;
}

// Returns the previous mode so that a caller can restore it. Only the value 1 makes onEndOfStream
// go to live.
int32_t ViewerOperator::setLiveAtEnd(int32_t mode)
{
    std::lock_guard state(m_stateLock);
    return std::exchange(m_liveAtEnd, mode);
}

// Starts the next pass from the loop begin, or from the loop end when playing backward. Takes no
// lock; both callers hold it.
void ViewerOperator::restartLoop()
{
    const bool forward = m_status.forward;
    const double target = forward ? m_loopBegin : m_loopEnd;
    if (m_inSync && m_pipeline) {
        m_pipeline->clearLooping(this);
        // In a group, the last tile to finish moves them all. With three tiles looping, the first
        // two only clear their marks, and the third finds none left and seeks the whole group.
        if (m_pipeline->noneLooping())
            m_pipeline->seekAllTiles(forward, target);
    } else {
        seekTo(target, -1, false);
    }
}

void ViewerOperator::onEndOfStream()
{
    std::lock_guard state(m_stateLock);
    if (closed())
        return;
    if (!m_loopOn) {
        // Only a single tile playing forward returns to live; a synchronised one stays with its
        // group. The state below reads stopped until onPlayModeChanged reports playing again.
        if (!m_inSync && m_status.forward && m_liveAtEnd == 1)
            switchToLive(kLiveAtEndDelay);
        m_status.state = PlaybackStatus::kStoppedAtEnd;
        announce();
        return;
    }
    if (m_loopRepeat)
        restartLoop();
}

// Handles arrival at the end position given to the seek. Without a loop that is simply the end of
// playback; with one it finishes a pass, which is repeated only if asked for.
void ViewerOperator::onMeetBoundary()
{
    std::lock_guard state(m_stateLock);
    if (closed())
        return;
    if (!m_loopOn) {
        m_status.state = PlaybackStatus::kStoppedAtEnd;
        announce();
        return;
    }
    if (!m_timestampSeen && m_pipeline) {
        // Nothing of the loop range was shown: the tile says so. The status is set directly
        // rather than through an end-of-stream record, whose passage through the renderer would
        // restart the loop a second time.
        m_pipeline->setSourceStatus(3);
    }
    // Reports the exact edge of the loop, since the last picture shown may lie short of it.
    signal_timestamp.emit(m_status.forward ? m_loopEnd : m_loopBegin);
    if (!m_loopRepeat)
        return;
    restartLoop();
    m_status.state = PlaybackStatus::kStoppedAtEnd;
    announce();
}

void ViewerOperator::joinSync()
{
    std::lock_guard state(m_stateLock);
    if (m_inSync)
        return;
    // Together with the test above, this passes on a single join until leaveSync is called, so
    // joins and leaves stay paired however often they are requested.
    m_inSync = true;
    if (m_pipeline)
        m_pipeline->joinSync();
}

void ViewerOperator::leaveSync()
{
    std::lock_guard state(m_stateLock);
    if (!m_inSync)
        return;
    m_inSync = false;
    if (m_pipeline)
        m_pipeline->leaveSync();
}

// Returns false for recording files, opened or still opening, as they have no recorder address to
// ask.
bool ViewerOperator::queryProfilerData(double begin, double end, int32_t level)
{
    std::string host;
    int32_t port;
    {
        std::lock_guard state(m_stateLock);
        if (m_status.connected == PlaybackStatus::kRecordingFile || m_openKind == PlaybackStatus::kRecordingFile)
            return false;
        // Host and port are copied under the lock so that the pipeline is called without holding
        // it.
        host = m_status.address;
        port = m_status.port;
    }
    if (m_pipeline)
        m_pipeline->describeQuery(host, port, this, begin, end, level);
    return true;
}

} // namespace wq

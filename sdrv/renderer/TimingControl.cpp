#include "sdrv/renderer/TimingControl.h"

#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/SyncControl.h"
#include "xutil/timestamp.h"

#include <algorithm>
#include <cmath>

namespace wq {

namespace {

/** A frame this far (seconds) beyond the slowest joined tile pauses a stepping tile. */
constexpr double kStepLead = 0.1;
/** Live pictures looked at before the anchor may move: about a second at 25 pictures a second. */
constexpr int32_t kReanchorPictures = 25;
/** The least that every picture of such a window must have been early by (seconds) for the
 *  anchor to move: less is the stream's own jitter. */
constexpr double kReanchorEarliness = 0.005;

double Scale(double speed) { return speed == 0.0 ? 1.0 : speed; }

} // namespace

TimingControl::TimingControl(PlayState* state, TimingOptions* options, const Clock* clock, SyncControl* sync)
    : m_state(state), m_options(options), m_clock(clock ? *clock : SystemClock()),
      m_sync(sync ? *sync : SyncControl::instance())
{
    reset();
}

TimingControl::~TimingControl() { leave(); }

double TimingControl::now() const { return m_clock.Now().ToSeconds(); }

int32_t TimingControl::decide(const std::shared_ptr<StreamData>& record)
{
    if (!record)
        return kDiscard;
    const bool video = record->type == StreamData::kVideo;
    const bool audio = record->type == StreamData::kAudio;
    // The end of a stream the tile has already left (a seek or live asked for after the source
    // read to its end) goes with its pictures: presented, it paused the new stream's timing and
    // sent a playback that ends in live back to live, dropping the speed just chosen.
    const bool end = record->type == StreamData::kEndOfStream || record->type == StreamData::kMeetBoundary;
    if (m_options->dropAll && (video || audio || end)) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_count = 0;
        return kDiscardDropAll;
    }
    double time = 0;
    if (video) {
        time = static_cast<const VideoData&>(*record).time;
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastVideoTime = time;
    } else if (audio) {
        if (!(m_options->audioPacing && m_state->direction == 1 && m_state->speed == 1.0))
            return kDiscard;
        time = static_cast<const AudioData&>(*record).time;
    } else {
        applyControl(*record);
        return kPresent;
    }

    if (computeDelay(time, video) != 0)
        return kNotYet;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_count;
        m_lastStreamTime = time;
    }
    if (audio)
        return kPresent;
    switch (m_state->state.load()) {
    case PlayState::kPlaying: {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_stepCount > 0 && --m_stepCount == 0)
            m_state->state = PlayState::kPaused;
        return kPresent;
    }
    case PlayState::kPaused:
        return kNotYet;
    default:
        return kDiscard;
    }
}

void TimingControl::applyControl(const StreamData& record)
{
    switch (record.type) {
    case StreamData::kHeader: {
        const auto& header = static_cast<const HeaderData&>(record);
        std::lock_guard<std::mutex> lock(m_lock);
        if (header.playMode == PlayState::kModeLive) {
            m_state->speed = 1.0;
            m_state->mode = PlayState::kModeLive;
            m_state->direction = 1;
            m_state->state = PlayState::kPlaying;
        } else if (header.playMode == PlayState::kModePlayback) {
            m_state->mode = PlayState::kModePlayback;
            if (m_state->state != PlayState::kPaused)
                m_state->state = PlayState::kPlaying;
        }
        m_count = 0; // the next frame anchors
        break;
    }
    case StreamData::kSeek: {
        const auto& seek = static_cast<const SeekData&>(record);
        std::lock_guard<std::mutex> lock(m_lock);
        m_state->direction = seek.direction;
        m_state->speed = m_requestedSpeed;
        break;
    }
    case StreamData::kEndOfStream:
        m_state->state = PlayState::kPaused;
        break;
    default:
        break;
    }
}

uint32_t TimingControl::delayMs(const std::shared_ptr<StreamData>& record)
{
    if (!record)
        return 0;
    if (record->type == StreamData::kVideo)
        return static_cast<uint32_t>(computeDelay(static_cast<const VideoData&>(*record).time, true));
    if (record->type == StreamData::kAudio && m_options->audioPacing)
        return static_cast<uint32_t>(computeDelay(static_cast<const AudioData&>(*record).time, false));
    return 0;
}

int32_t TimingControl::computeDelay(double time, bool video)
{
    const bool paused = m_state->state == PlayState::kPaused;
    if (!m_options->pacing && !paused)
        return 0;
    const double wall = now();
    bool synchronised = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (paused) {
            // A paused tile holds its place: its clock stands at the last presented record, so the
            // next one never becomes due.
            m_baseWallTime = wall;
            m_baseStreamTime = m_lastStreamTime;
        }
        if (m_count == 0) {
            m_baseWallTime = wall;
            m_baseStreamTime = m_lastStreamTime = time;
            m_windowPictures = 0;
            m_windowEarliness = 0;
            m_lookedAt = time;
            if (!m_synchronised)
                return 0;
        }
        synchronised = m_synchronised;
    }

    const double direction = m_state->direction;
    const double speed = m_state->speed;
    double delay = 0;
    if (synchronised) {
        // SyncControl is called without this timing's lock held (it takes it through position).
        if (speed == 0.0) {
            if ((time - m_sync.lastVideoExtreme(m_state->direction)) * direction > kStepLead) {
                m_state->state = PlayState::kPaused;
                std::lock_guard<std::mutex> lock(m_lock);
                m_stepCount = 0;
            }
            return 0;
        }
        const double target = m_sync.position(m_state->direction, wall);
        if (!(target > 0))
            return 0;
        delay = (time / speed - target) * direction;
    } else {
        delay = (time / Scale(speed) - position(wall)) * direction;
        if (video)
            delay = reanchorLive(time, delay);
    }
    if (!(delay > 0))
        return 0;
    const double ms = std::trunc(delay * 1000.0);
    return ms > 2147483647.0 ? 2147483647 : static_cast<int32_t>(ms);
}

double TimingControl::reanchorLive(double time, double delay)
{
    // The anchor is the wall time of the first picture after a header: a picture that came late
    // (the tile was starting, the machine was busy) makes every later one wait as long. A live
    // stream's pictures come at the camera's pace, so when each picture of a window was first
    // looked at that much before it was due, they come that much earlier than the anchor says:
    // the anchor moves by the least of them. (A picture is first looked at once it has come, and
    // once the one before it went, never before it came: the window never moves it past a
    // picture's arrival.) A recording is read ahead and waits in the queue by design: only live.
    if (m_state->mode != PlayState::kModeLive || m_state->direction != 1 || m_state->speed != 1.0 ||
        !m_options->liveReanchor)
        return delay;
    std::lock_guard<std::mutex> lock(m_lock);
    if (time == m_lookedAt)
        return delay; // looked at again (each wait's end), not a new picture
    m_lookedAt = time;
    m_windowEarliness = m_windowPictures == 0 ? delay : std::min(m_windowEarliness, delay);
    if (++m_windowPictures < kReanchorPictures)
        return delay;
    const double earliness = m_windowEarliness;
    m_windowPictures = 0;
    if (!(earliness > kReanchorEarliness))
        return delay;
    m_baseWallTime -= earliness;
    return delay - earliness;
}

void TimingControl::setSpeed(double speed, bool apply)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requestedSpeed = speed;
    if (speed != 0.0)
        m_stepCount = 0;
    if (apply)
        m_state->speed = speed;
    if (m_state->state == PlayState::kPaused) {
        m_count = 0;
        m_state->state = PlayState::kPlaying;
    }
}

void TimingControl::pause()
{
    int32_t playing = PlayState::kPlaying;
    m_state->state.compare_exchange_strong(playing, PlayState::kPaused);
}

void TimingControl::step()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int32_t state = m_state->state;
    if (state != PlayState::kPaused && state != PlayState::kPlaying)
        return;
    ++m_stepCount;
    m_state->state = PlayState::kPlaying;
}

double TimingControl::position(double now) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_baseStreamTime == 0)
        return 0;
    return (now - m_baseWallTime) * m_state->direction + m_baseStreamTime / Scale(m_state->speed);
}

double TimingControl::lastVideoTime() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastVideoTime;
}

void TimingControl::reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_baseStreamTime = m_lastStreamTime = m_lastVideoTime = m_baseWallTime = 0;
    m_count = 0;
    m_stepCount = 0;
    m_windowPictures = 0;
    m_windowEarliness = 0;
    m_lookedAt = 0;
    m_requestedSpeed = 1.0;
    m_state->speed = 1.0;
    m_state->mode = PlayState::kModeNone;
    m_state->direction = 0;
    m_state->state = PlayState::kNotStarted;
}

void TimingControl::join()
{
    m_sync.addTiming(this);
    std::lock_guard<std::mutex> lock(m_lock);
    m_synchronised = true;
}

void TimingControl::leave()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_synchronised = false;
    }
    m_sync.removeTiming(this);
}

bool TimingControl::synchronised() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_synchronised;
}

int32_t TimingControl::stepCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stepCount;
}

} // namespace wq

/*
 * Reduces the state of many tiles to single answers: one direction and speed, one play mode, one
 * common position, and whether every marked loop has ended. Tiles report through the setters and
 * the joined timings, and the queries walk those collections afresh on each call. The two position
 * queries also store their result, which lastSyncPosition() returns without recomputing.
 */
#include "sdrv/viewer/SyncControl.h"

#include "sdrv/renderer/TimingControl.h"

#include <limits>
#include <mutex>

namespace wq {

SyncControl& SyncControl::instance()
{
    static SyncControl control; // made on first use, thread-safe; lives until process exit
    return control;
}

SyncControl::SyncControl() = default;

void SyncControl::setDirection(bool forward)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_direction = forward ? 1 : -1;
}

void SyncControl::setSpeed(double speed)
{
    // Only exactly -1 is skipped; 0 and other negative speeds are stored as given.
    if (speed == -1)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_speed = speed;
}

int32_t SyncControl::getDirection() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_direction;
}

double SyncControl::getSpeed() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_speed;
}

int32_t SyncControl::getPlayMode() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    for (const TimingControl* timing : m_timings)
        if (timing->playMode() == 2)
            return 2;
    return 1;
}

void SyncControl::addTiming(TimingControl* timing)
{
    if (!timing)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_timings.insert(timing);
}

void SyncControl::removeTiming(TimingControl* timing)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    // The reset needs a timing that was really removed: a call with an unknown pointer on an empty
    // set keeps the stored position.
    if (m_timings.erase(timing) != 0 && m_timings.empty())
        m_lastSyncPosition = 0;
}

bool SyncControl::hasTiming(const TimingControl* timing) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    // The cast only matches the set's key type; the pointer is compared and the timing is not
    // changed.
    return m_timings.count(const_cast<TimingControl*>(timing)) != 0;
}

void SyncControl::setLoopPlaying(const ViewerOperator* tile)
{
    if (!tile)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    // Marks are overwritten, not erased, so a tile left at true holds allLoopsDone() at false
    // until setLoopDone() is called for it.
    m_loops[tile] = true;
}

void SyncControl::setLoopDone(const ViewerOperator* tile)
{
    if (!tile)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_loops[tile] = false;
}

bool SyncControl::allLoopsDone() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    for (const auto& [tile, playing] : m_loops)
        if (playing)
            return false;
    return true;
}

double SyncControl::position(int32_t direction, double now)
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    double result = 0;
    // Needed because `result` starts at 0, which no positive position could undercut going
    // forward. With positions 100, 103 and 0, forward gives 100 and backward 103; the 0 is
    // skipped. A direction of 0 counts as backward.
    bool any = false;
    for (const TimingControl* timing : m_timings) {
        if (timing->dropAll())
            continue;
        const double p = timing->position(now);
        // Written as a negation so that NaN is rejected along with 0 and negative positions.
        if (!(p > 0))
            continue;
        // Forward, no tile runs ahead of the slowest; backward, none behind it.
        if (!any || (direction > 0 ? p < result : p > result))
            result = p;
        any = true;
    }
    m_lastSyncPosition = result;
    return result;
}

double SyncControl::lastVideoExtreme(int32_t direction)
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    // Each start value loses to the first usable time. Times 0, 50 and 40 give 40 forward and 50
    // backward. Unlike position(), this does not leave out timings that drop everything.
    double result = direction > 0 ? std::numeric_limits<double>::max() : 0;
    for (const TimingControl* timing : m_timings) {
        const double t = timing->lastVideoTime();
        if (direction > 0 ? (t > 0 && t < result) : t > result)
            result = t;
    }
    m_lastSyncPosition = result;
    return result;
}

// No lock is needed, as the value is atomic; with queries running at once, the last store wins.
double SyncControl::lastSyncPosition() const { return m_lastSyncPosition; }

} // namespace wq

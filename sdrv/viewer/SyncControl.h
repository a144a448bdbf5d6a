#pragma once

// The shared clock and barrier of a pattern's synchronised playback: the pattern-wide direction
// and speed, the presentation timings of every synchronised tile (from which a common play
// position is computed) and the loop bookkeeping that lets all tiles restart a loop together.

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <shared_mutex>

namespace wq {

class TimingControl;
class ViewerOperator;

/**
 * Threads: any. The presentation timings call `position` and `lastVideoExtreme` on their renderer
 * operators' threads; the tile controllers call the rest on theirs.
 *
 * Locks: one readers-writer lock guards everything here; queries take it shared, changes
 * exclusive. The position queries call the joined timings (which take their own locks) under the
 * shared lock, so a timing never calls in here while holding its own lock. Timings and tiles are
 * not owned: a timing leaves before it is destroyed.
 */
class SyncControl {
public:
    /** The process-wide object, made on first use. */
    static SyncControl& instance();

    /** Direction 0 (unset), speed 1.0, nothing joined. Tests make their own. */
    SyncControl();
    SyncControl(const SyncControl&) = delete;
    SyncControl& operator=(const SyncControl&) = delete;

    /** Direction 1 when forward, else -1. */
    void setDirection(bool forward);
    /** The shared speed, unless `speed` is -1 (then unchanged). */
    void setSpeed(double speed);
    int32_t getDirection() const;
    double getSpeed() const;
    /** 2 when some joined timing plays back, else 1 (also with none joined). */
    int32_t getPlayMode() const;

    void addTiming(TimingControl* timing);
    /** Removing the last timing resets the last sync position to 0. */
    void removeTiming(TimingControl* timing);
    bool hasTiming(const TimingControl* timing) const;

    /** The tile plays its loop range (true) or reached its end (false); null tiles are ignored. */
    void setLoopPlaying(const ViewerOperator* tile);
    void setLoopDone(const ViewerOperator* tile);
    /** True when no tile is still playing its loop range (none marked included). */
    bool allLoopsDone() const;

    /**
     * The common play position at wall time `now`: over the joined timings whose drop-all option
     * is off and whose position is above 0, the smallest when `direction` is above 0 (forward),
     * else the largest; 0 when none has one. Kept as the last sync position.
     */
    double position(int32_t direction, double now);
    /**
     * Over the joined timings' last video times: forward (direction above 0) the smallest one above
     * 0, the largest finite double when none; backward the largest, 0 when none. Kept as the last
     * sync position.
     */
    double lastVideoExtreme(int32_t direction);
    double lastSyncPosition() const;

private:
    mutable std::shared_mutex m_lock;
    std::set<TimingControl*> m_timings;
    std::map<const ViewerOperator*, bool> m_loops;
    std::atomic<double> m_lastSyncPosition{0}; //< also written by the queries under the shared lock
    int32_t m_direction = 0;
    double m_speed = 1.0;
};

} // namespace wq

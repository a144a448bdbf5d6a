#pragma once

// When each queued stream record of a tile is presented: now, later or never. An anchor ties
// stream time (the records' time stamps) to wall time; speed, direction, pause and frame steps
// scale and hold it, and a tile that plays in step with its pattern follows the common position
// of all joined tiles (SyncControl).

#include "sdrv/renderer/PlayState.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace wq {

class Clock;
class StreamData;
class SyncControl;

/**
 * Threads:
 * - `decide` and `delayMs` run on the renderer operator's thread;
 * - `setSpeed`, `pause`, `step`, `join` and `leave` on the viewer's thread;
 * - `position` and `lastVideoTime` also on any thread that asks SyncControl for the common
 *   position (SyncControl calls them under its read lock).
 *
 * Locks: SyncControl's lock is taken before this timing's lock, never the other way round: the
 * timing never holds its own lock while it calls SyncControl. The play state and the options are
 * atomics and are written without a lock.
 */
class TimingControl {
public:
    /** Decisions of `decide`. */
    static constexpr int32_t kPresent = 0;
    static constexpr int32_t kNotYet = 1;
    static constexpr int32_t kDiscard = 2;
    static constexpr int32_t kDiscardDropAll = 3;

    /**
     * `state` and `options` are the renderer operator's and must outlive the timing. `clock` gives
     * wall time; `sync` is the pattern's shared clock that `join` enters (the process-wide one
     * when null).
     */
    TimingControl(PlayState* state, TimingOptions* options, const Clock* clock = nullptr, SyncControl* sync = nullptr);
    /** Leaves the shared clock. */
    ~TimingControl();
    TimingControl(const TimingControl&) = delete;
    TimingControl& operator=(const TimingControl&) = delete;

    /** The decision for the record at the front of the renderer's queue (kPresent, kNotYet,
     *  kDiscard or kDiscardDropAll). Headers, seeks and ends of stream change the play state and
     *  are presented at once, but an end of stream or boundary goes with the pictures that
     *  dropAll discards. */
    int32_t decide(const std::shared_ptr<StreamData>& record);
    /** Milliseconds until the record is due; 0 when it is due or is not a timed record. Anchors
     *  as `decide` does. */
    uint32_t delayMs(const std::shared_ptr<StreamData>& record);

    /** The requested speed; a non-zero speed ends stepping; `apply` makes it the play speed at
     *  once; a paused tile plays again from a new anchor. */
    void setSpeed(double speed, bool apply);
    /** Playing becomes paused. */
    void pause();
    /** One more frame to present, then paused again. */
    void step();

    /** The stream position at wall time `now` (seconds since 1970), divided by the speed; 0
     *  before the first anchor. */
    double position(double now) const;
    /** Time of the last video record examined, in seconds; 0 before any. */
    double lastVideoTime() const;
    /** Back to the state after construction (play state included). */
    void reset();

    /** Enters or leaves the pattern's synchronised playback. */
    void join();
    void leave();
    bool synchronised() const;

    /** The play state's mode and the drop-all option, as SyncControl reads them. */
    int32_t playMode() const { return m_state->mode; }
    bool dropAll() const { return m_options->dropAll != 0; }

    /** The number of the tile whose frames this timing paces. */
    void setViewerId(int32_t id) { m_viewerId = id; }
    int32_t viewerId() const { return m_viewerId.load(); }

    /** Frames still to present before pausing again. */
    int32_t stepCount() const;

private:
    /** Milliseconds until a record of stream time `time` is due (0: due now); `video` for a
     *  picture (which may move a live anchor), else an audio record. */
    int32_t computeDelay(double time, bool video);
    /** A live picture's `delay` in seconds as computed from the anchor, first looked at: the
     *  anchor moves earlier when each picture of a window came early, and the delay with it. */
    double reanchorLive(double time, double delay);
    void applyControl(const StreamData& record);
    double now() const;

    PlayState* m_state;
    TimingOptions* m_options;
    const Clock& m_clock;
    SyncControl& m_sync;

    std::atomic<int32_t> m_viewerId{0};
    mutable std::mutex m_lock; //< guards the fields below, except where said
    double m_baseStreamTime = 0;
    double m_lastStreamTime = 0;
    double m_lastVideoTime = 0;
    double m_baseWallTime = 0;
    double m_requestedSpeed = 1.0;
    int32_t m_stepCount = 0;
    int32_t m_count = 0;         //< records presented since the anchor was last dropped
    int32_t m_windowPictures = 0;  //< live pictures looked at in the anchor's current window
    double m_windowEarliness = 0;  //< the least of their delays when first looked at (seconds)
    double m_lookedAt = 0;         //< stream time of the last picture looked at
    bool m_synchronised = false; //< written on the viewer's thread under m_lock
};

} // namespace wq

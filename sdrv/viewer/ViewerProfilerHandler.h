#pragma once

// The time-line profiler of one viewer window: decides when the span its time bars show needs a
// new time-line query, sends it through the tile, keeps the results and the channel's live news,
// and tells the time bars when something changed.

#include "sdrv/viewer/CProfilerData.h"
#include "sdrv/viewer/IProfilerSource.h"
#include "sdrv/viewer/ProfilerOwner.h"

#include <sigc++/connection.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * Threads: time bars call the IProfilerSource operations on the user-interface thread; query
 * results and live events arrive on the describe operator's thread through the owner's signals,
 * and `notify` runs there too.
 *
 * Locks: the listener map has its own lock, held by `Reg`, `UnReg` and `notify` (listeners are
 * called under it, and only post), so once `UnReg` returns the bar hears nothing more. The data
 * lock (CProfilerData) is never taken while the listener lock is held, nor the other way round.
 */
class ViewerProfilerHandler : public IProfilerSource {
public:
    static constexpr double kEmptyBegin = 2147483647;
    static constexpr double kEmptyEnd = 1000000000;

    /** The margin added on each side of a span of `length` seconds: length x (136800 - length) /
     *  342600, 0 when negative. */
    static double WideningMargin(double length);
    /** 0 to 3 by the span's length (above 30500 s, 100000 s, 150000 s). */
    static int32_t QueryLevel(double begin, double end);

    /** Registered window message ids of the three notifications. */
    static uint32_t ProfilerDataMessage();
    static uint32_t RecordingMessage();
    static uint32_t VideoLossMessage();

    /** Connects the owner's five signals; `owner` may be null (nothing is ever queried). */
    explicit ViewerProfilerHandler(ProfilerOwner* owner);
    /** Disconnects from the owner. */
    ~ViewerProfilerHandler() override;
    ViewerProfilerHandler(const ViewerProfilerHandler&) = delete;
    ViewerProfilerHandler& operator=(const ViewerProfilerHandler&) = delete;

    bool Reg(IProfilerListener* listener) override;
    void UnReg(IProfilerListener* listener) override;
    void notify(uint32_t messageId) override;
    void updateRangeOfInterest(IProfilerListener* listener, double begin, double end, bool force) override;
    void queryProfilerData(double begin, double end, bool clearStates) override;
    void fill(IProfilerListener* listener) override;

    /** The window closed what it shows: empty range of interest, no pending query, no data. */
    void reset();
    /** The viewer window's index, for the log line. */
    void setId(int32_t id) { m_id = id; }

    // The owner's news (describe operator's thread).
    void onNewAlarm(double time);
    void onMotionActivity(double time, int32_t activity);
    void onChannelStateChanged(double time, const EventSerializer::ch_state_changed_t& state);
    void onQueryResults(const std::shared_ptr<QueryData>& results);
    void onQuantizedResults(const std::shared_ptr<QuantizedQueryData>& results);

    const CProfilerData& data() const { return m_data; }
    double rangeBegin() const;
    double rangeEnd() const;
    int32_t queryLevel() const { return m_queryLevel; }

private:
    ProfilerOwner* m_owner;
    CProfilerData m_data;
    std::mutex m_listenerLock;
    std::map<IProfilerListener*, bool> m_listeners;
    mutable std::mutex m_rangeLock; //< guards the range of interest
    double m_rangeBegin = kEmptyBegin;
    double m_rangeEnd = kEmptyEnd;
    std::atomic<bool> m_recording{false};
    std::atomic<int32_t> m_id{0};
    std::atomic<int32_t> m_queryLevel{0};
    log4cpp::Category& m_log;
    std::vector<sigc::connection> m_connections;
};

} // namespace wq

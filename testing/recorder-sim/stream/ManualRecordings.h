#pragma once

// The manual recordings the simulated recorder was asked for with the manual-record control: for
// each channel, the periods from the request to its end. The time-range queries report them as
// manual clips beside the recorded ones, as a recorder marks the stretches it records by hand.
// Bounded: at most kMaxPerChannel periods a channel (the oldest go first) and kMaxChannels
// channels; a period lasts at most kMaxSeconds. Any thread (one mutex).

#include "xutil/timestamp.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace wq::sim {

class ManualRecordings {
public:
    static constexpr size_t kMaxPerChannel = 256;
    static constexpr size_t kMaxChannels = 1024;
    static constexpr int32_t kMaxSeconds = 24 * 3600;

    struct Period {
        TimeValue begin;
        TimeValue end;
    };

    /** A manual recording of `channel` from `from` for `seconds` (at least one, at most
     *  kMaxSeconds). False when it was not kept (no seconds, or a channel past the bound). */
    bool add(uint32_t channel, const TimeValue& from, int32_t seconds);
    /** The periods of `channel` that hold any of the seconds `from` to `to`, oldest first, each
     *  cut to end at `now` (a recording still under way ends at the newest picture). */
    std::vector<Period> overlapping(uint32_t channel, int32_t from, int32_t to, const TimeValue& now) const;
    /** Whether a manual recording of `channel` is under way at `now`. */
    bool active(uint32_t channel, const TimeValue& now) const;

private:
    mutable std::mutex m_mutex;
    std::map<uint32_t, std::deque<Period>> m_periods; //< guarded by m_mutex
};

} // namespace wq::sim

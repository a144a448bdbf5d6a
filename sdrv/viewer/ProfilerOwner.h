#pragma once

// What the time-line profiler needs of the tile that owns it (the tile's viewer operator): a way to
// send a time-line query, and the channel's news as signals.

#include "avaf/event_packet.h"

#include <sigc++/signal.h>

#include <cstdint>
#include <memory>

namespace wq {

class QueryData;
class QuantizedQueryData;

/**
 * The signals are emitted on the thread of the describe operator that serves the tile (its
 * listener calls); `queryProfilerData` is called on the user-interface thread.
 */
class ProfilerOwner {
public:
    virtual ~ProfilerOwner() = default;

    /** Sends a time-line query of [begin, end] (seconds since 1970) at `level` (0 clip and alarm
     *  records, 1 to 3 quantized); false, sending nothing, for a tile that plays a local
     *  recording file. */
    virtual bool queryProfilerData(double begin, double end, int32_t level) = 0;

    sigc::signal<void(double)> signal_newAlarm;
    /** Time and highest activity. */
    sigc::signal<void(double, int32_t)> signal_motionActivity;
    sigc::signal<void(double, const EventSerializer::ch_state_changed_t&)> signal_channelStateEvent;
    sigc::signal<void(std::shared_ptr<QueryData>)> signal_queryData;
    sigc::signal<void(std::shared_ptr<QuantizedQueryData>)> signal_quantizedQueryData;
};

} // namespace wq

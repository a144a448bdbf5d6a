#pragma once

// What a tile's source receives, measured over successive windows of time: the video bit rate,
// the number of video records and the mean time between them.

#include <cstdint>
#include <functional>
#include <memory>

namespace wq {

class VideoData;

/**
 * A plain value object without locking: the source operator's thread owns it. Times come from a
 * millisecond tick counter (32 bits, wrapping); the default counts a monotonic clock, tests pass
 * their own.
 */
class StreamRateMeter {
public:
    using Ticks = std::function<uint32_t()>;

    /** What a finished window measured. */
    struct Figures {
        int32_t bitRate;        //< bits per second
        int32_t records;        //< video records in the window
        int32_t meanIntervalMs; //< mean time between them; 0 with fewer than two
    };

    explicit StreamRateMeter(Ticks ticks = MonotonicMilliseconds());

    /** Counts and sums 0; the last record and the window start now. */
    void reset();

    /**
     * Counts `record` (may be null) and tells whether the window of `windowMs` (at least 1) has
     * just ended; when it has, `figures` gets the window's bit rate, record count and mean
     * interval and a new window starts now. The record that ends a window counts towards the
     * next one. Otherwise `figures` gets -1 in each field.
     */
    bool measure(const VideoData* record, uint32_t windowMs, Figures& figures);

    /** Milliseconds of a monotonic clock, as 32 bits. */
    static Ticks MonotonicMilliseconds();

private:
    Ticks m_ticks;
    uint64_t m_bits = 0;
    int32_t m_records = 0;
    uint32_t m_lastRecord = 0;
    int32_t m_gaps = 0;
    int32_t m_gapSumMs = 0;
    uint32_t m_windowStart = 0;
};

} // namespace wq

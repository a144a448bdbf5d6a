#pragma once

// The play state of one video tile as its window receives it on every change: open state,
// what is connected, live or playback, direction, speed, pause, the last time shown, and what
// was opened (a recorder channel or a recording file).

#include "xutil/domain.h"

#include <cstdint>
#include <string>

namespace wq {

struct PlaybackStatus {
    // States.
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kPlaying = 3;
    static constexpr int32_t kStoppedAtEnd = 4;
    static constexpr int32_t kClosed = 5;

    // Connected kinds.
    static constexpr int32_t kNotConnected = 0;
    static constexpr int32_t kStream = 1;
    static constexpr int32_t kRecordingFile = 2;

    /** Times are seconds since 1970; these bound every valid time. */
    static constexpr double kEarliestTime = 1000000000.0;
    static constexpr double kLatestTime = 2147483647.999999;

    int32_t state = kClosed;
    int32_t connected = kNotConnected;
    bool live = true;
    bool forward = true;
    double speed = 1.0;
    bool paused = false;
    /** The last time presented; the latest time minus one second after a reset. */
    double position = kLatestTime - 1.0;
    std::string address; //< recorder address, UTF-8
    int32_t port = -1;   //< stream port
    /** The account's name. Its password never travels in this record: the operator keeps only
     *  the digest the stream protocol authenticates with, and windows and listener tiles that
     *  receive this record have no use for it. */
    std::string user;
    Channel::retval channel{};
    std::u16string filePath;  //< recording file, when one is open
    std::u16string indexPath; //< its index

    /** Whether [begin, end] can be a loop range: strictly inside the valid times, begin first. */
    static constexpr bool IsLoopRange(double begin, double end)
    {
        return kEarliestTime < begin && begin < end && end < kLatestTime;
    }

    /** Back to the values above. */
    void reset() { *this = PlaybackStatus{}; }
};

} // namespace wq

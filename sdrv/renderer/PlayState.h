#pragma once

// What a tile's renderer operator shares with its presentation timing: the play state of the
// tile and the options that pace it. Both are owned by the renderer operator and read by its
// timing; the fields are atomics, so that the viewer's thread may write them while the renderer's
// thread reads them, and they read and assign like plain numbers.

#include <atomic>
#include <cstdint>

namespace wq {

struct PlayState {
    static constexpr int32_t kModeNone = 0;
    static constexpr int32_t kModeLive = 1;
    static constexpr int32_t kModePlayback = 2;

    static constexpr int32_t kNotStarted = 0;
    static constexpr int32_t kPaused = 2;
    static constexpr int32_t kPlaying = 3;

    /** 0 none, 1 live, 2 playback: written by the timing on a header and by the renderer
     *  operator on a seek. */
    std::atomic<int32_t> mode{kModeNone};
    /** 1 forward, -1 backward, 0 not yet set. */
    std::atomic<int32_t> direction{0};
    /** Play speed factor; 0 counts as 1.0 wherever a time is scaled (0 means stepping while
     *  synchronised). */
    std::atomic<double> speed{1.0};
    /** 0 not started, 2 paused, 3 playing. */
    std::atomic<int32_t> state{kNotStarted};
};

struct TimingOptions {
    /** Video and audio records, and the end of stream or boundary that ends them, are discarded
     *  while set: set by the viewer operator when it seeks, goes live or disconnects, cleared by
     *  the renderer operator when the seek record arrives. */
    std::atomic<int32_t> dropAll{0};
    /** Audio records are paced instead of discarded. */
    std::atomic<int32_t> audioPacing{0};
    /** 0 presents every record at once (unless paused). */
    std::atomic<int32_t> pacing{1};
    /** 0 keeps a live anchor where the first picture after the header put it, however early
     *  the later pictures come (benches compare the two). */
    std::atomic<int32_t> liveReanchor{1};
    /** Set by the viewer operator on a mode change; nothing depends on it. */
    std::atomic<int32_t> reserved{0};
};

} // namespace wq

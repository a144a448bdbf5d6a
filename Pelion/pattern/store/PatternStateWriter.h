#pragma once

// The pattern windows' last states, written on a thread of their own ("wq-state-file"): a
// maximise, a tour step or the control bar shown changes a window's state, and the window goes on
// while the file is written (a whole new copy, synced to the disk, which on a busy disk takes
// hundreds of milliseconds). Per file and window id only the newest state waits; states are
// written in the order they first waited, each file by this one thread.
//
// Threads: every member from any thread; the writes on the writer's own thread. The process's
// writer ends with the process, after writing what waits.

#include "Pelion/pattern/store/PatternState.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace wq::pattern {

class PatternStateWriter {
public:
    /** The process's writer. */
    static PatternStateWriter& Instance();

    PatternStateWriter();
    /** Writes what waits (at most the flush bound), then ends the thread. */
    ~PatternStateWriter();
    PatternStateWriter(const PatternStateWriter&) = delete;
    PatternStateWriter& operator=(const PatternStateWriter&) = delete;

    /** Queues `state` for the file at `path` (UTF-8); replaces a state of the same id (without
     *  case) that still waits for that file. */
    void Save(const std::string& path, const PatternState& state);
    /** The newest state of `id` still waiting for `path` or being written: what the file will
     *  hold (none: the file holds it). */
    std::optional<PatternState> Waiting(const std::string& path, const std::u16string& id) const;
    /** Waits up to `bound` until every state queued before has been written; true when so. */
    bool Flush(std::chrono::milliseconds bound = std::chrono::seconds(5));

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** LoadPatternState, with a state of the id still waiting in the process's writer taken first. */
bool LoadLatestPatternState(const std::string& path, PatternState& state);

} // namespace wq::pattern

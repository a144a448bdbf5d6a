#pragma once
// How the writes of a recording's index reach the disk.

namespace wq {

/** Whether a commit to a recording's index waits until the disk holds it. */
enum class IndexDurability {
    /** Each commit is synced to the disk: a recording or an export that is kept survives a
     *  power loss whole (the default). */
    Synced = 1,
    /** Commits are left to the system's cache and never synced: for scratch recordings that go
     *  when their program ends (a simulated recorder's). The index still survives the end of
     *  its program, killed or not; only a power loss or a system crash may lose its last
     *  commits. */
    Scratch,
};

} // namespace wq

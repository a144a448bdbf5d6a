#pragma once

// How a snapshot's result comes back. Saving a picture runs on the render thread, which may be
// busy drawing or writing another file: the caller hands the snapshot over and returns, and is
// told later whether the file was saved.

#include <functional>

namespace wq {

/** Told once whether a snapshot that was accepted has been saved (false: it failed, or the
 *  renderer stopped before it ran). Runs on the render thread (or on the thread that stops the
 *  renderer): it must not block, and must reach a window only through its handle (a posted
 *  message), since the window may be gone by then. May be empty. */
using SnapshotDone = std::function<void(bool saved)>;

} // namespace wq

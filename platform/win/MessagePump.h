#pragma once

// Running the calling thread's event loop for a while: for tests and for code that waits on the
// window layer without a loop of its own.

#include "platform/win/WinApi.h"
#include <cstdint>
#include <functional>

namespace wq::win {

/** Handles the calling thread's posted messages, sends and timers until `done` returns true or
 *  `timeoutMs` have passed, and returns the last answer of `done` (checked at least every few
 *  milliseconds, also when nothing arrives). Needs a QCoreApplication in the process. */
WQ_WIN_API bool PumpMessagesUntil(const std::function<bool()>& done, uint32_t timeoutMs);

/** Handles what is pending for the calling thread and returns at once. */
WQ_WIN_API void PumpMessages();

} // namespace wq::win

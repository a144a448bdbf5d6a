#pragma once

#include "platform/win/StallDetector.h"

// The frame of every data operation of a settings handler: the writes queued before it first
// (bounded), the handler's lock for the whole call (kHandlerLockFailed when a write holds it past
// the bound), CallingSequenceException before init, and this position added to an SQLite error
// that passes through. The handler has a std::recursive_timed_mutex m_mutex.
#define WQ_HANDLER_CALL(...)                                                                       \
    const wq::win::StallScope stallScope("a settings database operation");                         \
    const wq::win::StallScope operationScope(__func__); /* which one, in a stall's line */         \
    wait_for_queued_writes();                                                                      \
    std::unique_lock<std::recursive_timed_mutex> lock(m_mutex, std::defer_lock);                   \
    if (!lock_for_operation(lock))                                                                 \
        return kHandlerLockFailed;                                                                 \
    check_initialised();                                                                           \
    try {                                                                                          \
        __VA_ARGS__                                                                                \
    } catch (CppSQLite3Exception & e) {                                                            \
        WQ_RETHROW(e);                                                                             \
    }

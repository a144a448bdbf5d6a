#pragma once

// The frame of every data operation of a settings handler: the handler's lock for the whole
// call, CallingSequenceException before init, and this position added to an SQLite error that
// passes through. The handler has a std::recursive_mutex m_mutex.
#define WQ_HANDLER_CALL(...)                                                                       \
    std::lock_guard<std::recursive_mutex> lock(m_mutex);                                           \
    check_initialised();                                                                           \
    try {                                                                                          \
        __VA_ARGS__                                                                                \
    } catch (CppSQLite3Exception & e) {                                                            \
        WQ_RETHROW(e);                                                                             \
    }

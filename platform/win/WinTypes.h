#pragma once

// The plain Win32 value types that the system's interfaces are written with. Widths follow the
// original platform: DWORD and LONG are 32 bits whatever the width of the host's long.

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using BOOL = int32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using WCHAR = char16_t;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

/** A window handle: an opaque number, never dereferenced. Values are handed out once per process
 *  and never reused, so a handle kept after its window went away can only be refused. */
struct HWND__;
using HWND = HWND__*;

/** A kernel object handle (events, processes): an opaque number like HWND. */
using HANDLE = void*;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

/** Timeouts and wait results. */
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

/** A process that has not ended reports this as its exit code. */
constexpr DWORD STILL_ACTIVE = 259;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/** A calendar date and time, as the system's time calls exchange it. */
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;        //< 1-12
    WORD wDayOfWeek;    //< 0 = Sunday
    WORD wDay;          //< 1-31
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

/** A point in time in 100-nanosecond units since 1601-01-01 UTC, split in two halves; also used
 *  for durations (processor times). */
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

/** A 128-bit globally unique identifier, laid out as the original platform lays it out. */
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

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

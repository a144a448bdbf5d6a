#pragma once

// The plain value types that the string, collection and time classes (and the headless code
// written with them) use beside the Win32 core types: pointer-sized integers, text pointers and
// the word helpers. No window, GDI or control constants live here; those are the window layer's
// (platform/mfc/MfcTypes.h).

#include "platform/win/WinTypes.h"

#include <cstdint>

using SHORT = int16_t;
using USHORT = uint16_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using LPCTSTR = const WCHAR*;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }

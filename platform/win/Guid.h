#pragma once

// Creating GUIDs and writing/reading their text form.

#include "platform/win/WinApi.h"
#include "platform/win/WinError.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

/** The all-zero GUID. */
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

/** Fills *guid with a new random (version 4) GUID from the system's random source. S_OK, or
 *  E_FAIL when no random bytes could be had. */
WQ_WIN_API HRESULT CoCreateGuid(GUID* guid);

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

namespace wq::win {

/** "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx": 36 lower-case hexadecimal characters with hyphens and
 *  no braces, Data4 written byte by byte. */
WQ_WIN_API std::string GuidToString(const GUID& guid);

/** Reads the 36-character form (either case), optionally in braces. False, and guid unchanged,
 *  for any other text. */
WQ_WIN_API bool GuidFromString(std::string_view text, GUID& guid);

} // namespace wq::win

#pragma once

// String resources: each module (a library or the program, as registered for its dialog
// templates) carries a table of texts by number.

#include "platform/mfc/MfcApi.h"
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/MfcTypes.h"

namespace wq::mfc {

/** Adds texts to the string table of a module (a handle of RegisterResourceModule or
 *  ProgramModule); a number given again replaces its text. */
WQ_MFC_API void RegisterStringTable(HINSTANCE module, std::vector<std::pair<UINT, std::u16string>> strings);

/** The text of string `id` of the module (null: the current resource module); false when the
 *  module has no such string. */
WQ_MFC_API bool LoadResourceString(HINSTANCE module, UINT id, std::u16string& text);

} // namespace wq::mfc

/** Copies string `id` of the module (null: the current resource module) into the buffer, cut to
 *  maxCount - 1 characters and ended by a zero; returns the characters copied, 0 when the module
 *  has no such string or there is no room. */
WQ_MFC_API int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int maxCount);

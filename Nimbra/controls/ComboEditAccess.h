#pragma once

// The edit part of an editable combo box of a dialog template: selection, text, and the
// Backspace/Delete keys, which the completing dialogs watch to know when not to complete.

#include "platform/mfc/Wnd.h"

#include <functional>

namespace nimbra::detail {

/** Switches off the box's own completion, so that only the dialog completes. */
bool ComboPrepareEdit(HWND combo);
bool ComboGetEditSel(HWND combo, int& start, int& end);
bool ComboSetEditSel(HWND combo, int start, int end);
bool ComboSetEditText(HWND combo, const WCHAR* text);
/** Calls `onKey(true)` when Backspace or Delete goes down in the edit part, `onKey(false)` when
 *  either comes up. */
bool ComboWatchDeleteKeys(HWND combo, std::function<void(bool down)> onKey);

} // namespace nimbra::detail

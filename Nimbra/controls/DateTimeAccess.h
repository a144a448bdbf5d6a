#pragma once

// Reading and writing the date-time picker of a dialog template, and its display format given
// in the picker's own format language ('...' quotes literal text, yyy and yyyy the full year).

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Wnd.h"

namespace nimbra::detail {

/** The picker's time; false when `picker` is not a date-time picker. */
NIMBRA_API bool DateTimeGet(HWND picker, SYSTEMTIME& time);
NIMBRA_API bool DateTimeSet(HWND picker, const SYSTEMTIME& time);
NIMBRA_API bool DateTimeSetFormat(HWND picker, const WCHAR* format);
/** The picker's display format in the Qt pattern language (tests). */
NIMBRA_API CString DateTimeQtFormat(const WCHAR* format);
/** The picker's text as shown. */
NIMBRA_API CString DateTimeText(HWND picker);

} // namespace nimbra::detail

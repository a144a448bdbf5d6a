#pragma once

// The text pieces every body of the library is made of: an escaped value and the attribute text
// of a parameter map. Internal to the library.

#include "platform/afx/CString.h"

#include <map>

namespace wq::lensetup {

/** The value with the characters XML gives a meaning written as references. */
CString Escaped(const CString& text);

/** "key='value' " for each entry, in key order, both escaped. */
CString Attributes(const std::map<CString, CString>& params);

} // namespace wq::lensetup

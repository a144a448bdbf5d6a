#pragma once

// The name a user gives a hardware-monitor sensor: not empty, none of the characters the
// recorder's names refuse (\ / : * ? " < > | & '), and at most 30 characters (the edit field
// takes no more; a longer text set some other way is refused too).

#include "platform/afx/CString.h"

namespace pelion {

class AliasRules {
public:
    static constexpr int kMaxChars = 30;
    static bool IsValid(const CString& name);
};

} // namespace pelion

#pragma once

// The program configuration's keys that the hosts of a pattern window (the main view, the alarm
// pattern view) apply to it at their start and whenever the configuration changes.

#include <functional>
#include <string>

class CPatternWnd;

namespace wq::pattern {

/** The text of a configuration key; empty when it is not set. */
using ConfigLookup = std::function<std::u16string(const char16_t* key)>;

/**
 * "viewmode" ("full" in any case: the full view), "default_ptz_mode" ("Y" in any case),
 * "tourperiod" (seconds; only a set, positive value that differs from the current interval)
 * and "autotolive" (seconds; 0, empty or not a number: no return to live).
 */
void ApplyPatternConfig(CPatternWnd& wnd, const ConfigLookup& setting);

} // namespace wq::pattern

#pragma once

// The map view's script: it runs in the browser's own world of the frame page, connects to the
// documents shown in its frames, reports the elements the operator double-clicks, points at and
// drags, measures the map and changes its items' images and texts when the view asks.

#include <string>

namespace pelion::map {

/** The script (defines `wqMap`; reports "complete" whenever the page or a frame has loaded). */
const std::u16string& BridgeScript();
/** A text as a script's string literal. */
std::u16string ScriptString(const std::u16string& text);

} // namespace pelion::map

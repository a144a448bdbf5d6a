#pragma once

// The pattern an alarm rule pops up, stored with the rule as a bare `wq:video_pattern_popup`
// element. It holds no recorder address: the reader puts a placeholder into every viewer and the
// caller sets the alarm's recorder on all of them (PatternInfo::SetAddressForAll).
//
// A playback viewer keeps its exact speed text ("X025", "X05", ...), its position and its
// direction; a region keeps its type and sensor channel.

#include <cstddef>
#include <string>

#include "Pelion/pattern/model/PatternInfo.h"

/** The element text of a pattern. */
std::u16string VideoPopupPatternToXml(const PatternInfo& pattern);
/** A new pattern (kind alarm pop-up) read from the text, with a viewer-id table of
 *  `viewerCount` entries. A text without the element gives a pattern of no layout and no
 *  viewers. */
PatternInfo ParseVideoPopupPattern(const std::u16string& text, size_t viewerCount);

/** The address every read viewer has until the caller sets the alarm's recorder. */
inline constexpr char16_t kPopupPlaceholderAddress[] = u"127.0.0.1";
inline constexpr int32_t kPopupPlaceholderPort = 60002;

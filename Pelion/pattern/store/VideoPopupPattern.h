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
/**
 * The element text of a pattern that was read from `readFrom`: a channel or a pattern speed that
 * still has the value its text in `readFrom` gives is written as that text ("2" stays "2", not
 * "2:0"; "X1" stays "X1"), so that a layout saved again unchanged keeps what the rule held.
 */
std::u16string VideoPopupPatternToXml(const PatternInfo& pattern, const std::u16string& readFrom);
/** A new pattern (kind alarm pop-up) read from the text, with a viewer-id table of
 *  `viewerCount` entries. A text without the element gives a pattern of no layout and no
 *  viewers. */
PatternInfo ParseVideoPopupPattern(const std::u16string& text, size_t viewerCount);

/** The address every read viewer has until the caller sets the alarm's recorder. */
inline constexpr char16_t kPopupPlaceholderAddress[] = u"127.0.0.1";
inline constexpr int32_t kPopupPlaceholderPort = 60002;

#pragma once

#include <string>
#include <string_view>

#include "TarselCommon/TarselCommonApi.h"

namespace wq {

/** How the five special characters are written: the named entities ("&amp;", the recorders'
 *  request bodies and the local pipes) or character references ("&#38;", the element and
 *  channel texts). Both forms are read alike by every XML parser; each is kept where texts
 *  already compared or sent use it. */
enum class XmlEscapeForm { Named = 1, Numeric };

/** The text made safe as XML attribute value (in single or double quotes) or element text:
 *  & < > ' " become entity or character references, and the control characters that XML cannot
 *  carry at all (C0 other than tab, line feed and carriage return) become U+FFFD. The one
 *  escaping routine of the suite's XML writers. */
TARSELCOMMON_API std::u16string EscapeXml(std::u16string_view text, XmlEscapeForm form = XmlEscapeForm::Named);

} // namespace wq

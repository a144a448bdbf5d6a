#pragma once

#include <string>
#include <string_view>

namespace wq {

/** The text made safe as XML attribute value (in single or double quotes) or element text:
 *  & < > ' " become entity references. */
std::u16string EscapeXml(std::u16string_view text);

} // namespace wq

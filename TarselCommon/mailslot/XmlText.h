#pragma once

#include <string>
#include <string_view>

#include "TarselCommon/TarselCommonApi.h"

namespace wq {

/** The text made safe as XML attribute value (in single or double quotes) or element text:
 *  & < > ' " become entity references. */
TARSELCOMMON_API std::u16string EscapeXml(std::u16string_view text);

} // namespace wq

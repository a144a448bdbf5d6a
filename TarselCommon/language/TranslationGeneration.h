#pragma once

// A number that changes whenever the translation table changes, so that a caller may keep the
// texts it translated until it does (the table itself: CMultiLanguage2).

#include <cstdint>

#include "TarselCommon/TarselCommonApi.h"

namespace wq {

TARSELCOMMON_API uint64_t TranslationGeneration();

} // namespace wq

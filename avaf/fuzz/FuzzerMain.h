#pragma once

// The libFuzzer entry points of a fuzz program whose readers parse XML with Xerces-C: the XML
// library is initialised once before the seeds are written (see testing/fuzz/FuzzMain.h).

#include <xercesc/util/PlatformUtils.hpp>

#include "testing/fuzz/FuzzMain.h"

namespace wq::fuzz {

inline void InitialiseXerces()
{
    xercesc::XMLPlatformUtils::Initialize();
}

} // namespace wq::fuzz

/** Defines the two entry points over `entry(data, size)` with the seeds `seeds()` gives. */
#define WQ_FUZZ_PROGRAM(entry, seeds) WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::InitialiseXerces, entry, seeds)

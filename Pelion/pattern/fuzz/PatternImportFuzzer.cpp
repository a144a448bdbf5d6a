// libFuzzer program: see Pelion/pattern/fuzz/PatternImportFuzzTarget.h.

#include "Pelion/pattern/fuzz/PatternImportFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"
#include "xutil/xml_routine.h"

namespace {
// Handed to the fuzz program as its setup step, apart from the target that takes the inputs.
void SetUp() { wq::InitializeXmlLibrary(); }
} // namespace

WQ_FUZZ_PROGRAM_WITH_SETUP(SetUp, wq::fuzz::FuzzPatternFile, wq::fuzz::PatternFileSeeds)

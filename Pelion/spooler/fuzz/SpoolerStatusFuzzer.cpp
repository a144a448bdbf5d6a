// libFuzzer program: see Pelion/spooler/fuzz/SpoolerStatusFuzzTarget.h.

#include "Pelion/spooler/fuzz/SpoolerStatusFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"
#include "xutil/xml_routine.h"

namespace {
// Handed to the program macro as its set-up, so initialising the XML library stays out of the
// per-input function.
void SetUp() { wq::InitializeXmlLibrary(); }
} // namespace

WQ_FUZZ_PROGRAM_WITH_SETUP(SetUp, wq::fuzz::FuzzSpoolerStatusFile, wq::fuzz::SpoolerStatusSeeds)

// libFuzzer program: see TarselKernel/fuzz/ClientFuzzTargets.h.

#include "TarselKernel/fuzz/ClientFuzzTargets.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzPipeMessages, wq::fuzz::PipeSeeds)

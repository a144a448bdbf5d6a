// libFuzzer program: see avaf/fuzz/AvafFuzzTarget.h.

#include "avaf/fuzz/AvafFuzzTarget.h"
#include "avaf/fuzz/AvafSeeds.h"
#include "avaf/fuzz/FuzzerMain.h"

WQ_FUZZ_PROGRAM(wq::fuzz::FuzzFileElements, wq::fuzz::FileSeeds)

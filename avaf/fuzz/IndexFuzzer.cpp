// libFuzzer program: see avaf/fuzz/IndexFuzzTarget.h.

#include "avaf/fuzz/FuzzerMain.h"
#include "avaf/fuzz/IndexFuzzTarget.h"

WQ_FUZZ_PROGRAM(wq::fuzz::FuzzIndexFile, wq::fuzz::IndexSeeds)

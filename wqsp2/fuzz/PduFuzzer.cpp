// libFuzzer entry for every reader of stream-protocol peer bytes.

#include "avaf/fuzz/FuzzerMain.h"
#include "wqsp2/fuzz/PduFuzzTarget.h"
#include "wqsp2/fuzz/PduSeeds.h"

WQ_FUZZ_PROGRAM(wq::fuzz::FuzzPdu, wq::fuzz::PduSeedTexts)

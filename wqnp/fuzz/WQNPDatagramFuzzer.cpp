// libFuzzer program: see wqnp/fuzz/WQNPFuzzTarget.h.

#include "testing/fuzz/FuzzMain.h"
#include "wqnp/fuzz/WQNPFuzzTarget.h"

WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::SetUpWQNP, wq::fuzz::FuzzWQNPDatagram, wq::fuzz::WQNPSeeds)

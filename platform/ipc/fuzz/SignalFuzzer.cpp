// libFuzzer program: see platform/ipc/fuzz/SignalFuzzTarget.h.

#include "platform/ipc/fuzz/SignalFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Hands the macro the signal target's setup, input check and seeds.
WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::SetUpSignal, wq::fuzz::FuzzSignal, wq::fuzz::SignalSeeds)

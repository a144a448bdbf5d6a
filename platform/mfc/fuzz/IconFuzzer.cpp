// libFuzzer program: see platform/mfc/fuzz/ImageFuzzTargets.h.

#include "platform/mfc/fuzz/ImageFuzzTargets.h"
#include "platform/mfc/fuzz/MfcFuzzMain.h"

WQ_MFC_FUZZ_PROGRAM(wq::fuzz::FuzzIcon, wq::fuzz::IconSeeds)

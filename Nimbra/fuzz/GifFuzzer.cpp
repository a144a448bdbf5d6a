// libFuzzer program: see Nimbra/fuzz/GifFuzzTarget.h.

#include "Nimbra/fuzz/GifFuzzTarget.h"
#include "platform/mfc/fuzz/MfcFuzzMain.h"

WQ_MFC_FUZZ_PROGRAM(wq::fuzz::FuzzGif, wq::fuzz::GifSeeds)

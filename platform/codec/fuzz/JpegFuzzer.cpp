// libFuzzer program: see platform/codec/fuzz/JpegFuzzTarget.h.

#include "platform/codec/fuzz/JpegFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzJpeg, wq::fuzz::JpegSeeds)

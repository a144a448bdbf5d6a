// libFuzzer program: see sdrv/fuzz/ChipFuzzTarget.h.

#include "sdrv/fuzz/ChipFuzzTarget.h"
#include "sdrv/stream_source/StreamData.h"

WQ_CHIP_FUZZ_PROGRAM(wq::kCodecMpeg4)

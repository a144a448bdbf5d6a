// libFuzzer program: see sdrv/fuzz/ChipFuzzTarget.h.

#include "sdrv/fuzz/ChipFuzzTarget.h"

WQ_CHIP_FUZZ_PROGRAM(0)

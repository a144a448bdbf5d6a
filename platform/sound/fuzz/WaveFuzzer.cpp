// libFuzzer program: see platform/sound/fuzz/WaveFuzzTarget.h.

#include "platform/sound/fuzz/WaveFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzWaveFile, wq::fuzz::WaveSeeds)

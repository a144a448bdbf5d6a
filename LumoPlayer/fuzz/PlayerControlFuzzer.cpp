// libFuzzer program: see LumoPlayer/fuzz/PlayerControlFuzzTarget.h.

#include "LumoPlayer/fuzz/PlayerControlFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Builds a fuzzing program from the player's control entry and its seeds.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzPlayerControl, wq::fuzz::PlayerControlSeeds)

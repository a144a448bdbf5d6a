// libFuzzer program: see Pelion/map/fuzz/ScriptChannelFuzzTarget.h.

#include "Pelion/map/fuzz/ScriptChannelFuzzTarget.h"
#include "platform/mfc/fuzz/MfcFuzzMain.h"

WQ_MFC_FUZZ_PROGRAM(wq::fuzz::FuzzScriptChannel, wq::fuzz::ScriptChannelSeeds)

// libFuzzer program: see platform/registry/fuzz/HiveFuzzTarget.h.

#include "platform/registry/fuzz/HiveFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzHiveText, wq::fuzz::HiveSeeds)

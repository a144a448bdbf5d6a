// libFuzzer program: see discovery/fuzz/SSDPFuzzTarget.h.

#include "discovery/fuzz/SSDPFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzSSDPDatagram, wq::fuzz::SSDPSeeds)

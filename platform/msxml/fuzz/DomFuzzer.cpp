// libFuzzer program: see platform/msxml/fuzz/DomFuzzTarget.h.

#include "platform/msxml/fuzz/DomFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzDom, wq::fuzz::DomSeeds)

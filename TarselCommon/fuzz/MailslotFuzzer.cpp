// libFuzzer program: see TarselCommon/fuzz/MailslotFuzzTarget.h.

#include "TarselCommon/fuzz/MailslotFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Pairs the slot-message entry with seeds that each end in a zero byte.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzMailslotMessage, wq::fuzz::MailslotSeeds)

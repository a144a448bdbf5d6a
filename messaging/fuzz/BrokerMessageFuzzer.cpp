// libFuzzer program: see messaging/fuzz/BrokerMessageFuzzTarget.h.

#include "messaging/fuzz/BrokerMessageFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Passes the fuzz function and the seed builder by name, uncalled.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzBrokerMessage, wq::fuzz::BrokerMessageSeeds)

// libFuzzer program: see wqnp/fuzz/WQNPPacketFuzzTarget.h.

#include "testing/fuzz/FuzzMain.h"
#include "wqnp/fuzz/WQNPPacketFuzzTarget.h"

// Fuzzes series of length-framed packets, each input on a fresh receiver, with SetUpWQNP
// initialising the XML library.
WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::SetUpWQNP, wq::fuzz::FuzzWQNPPacket, wq::fuzz::WQNPPacketSeeds)

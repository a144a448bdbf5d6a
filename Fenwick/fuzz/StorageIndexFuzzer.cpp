// libFuzzer program: see Fenwick/fuzz/StorageIndexFuzzTarget.h.

#include "Fenwick/fuzz/StorageIndexFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Gives the shared fuzz macro the target function and its seeds.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzStorageIndex, wq::fuzz::StorageIndexSeeds)

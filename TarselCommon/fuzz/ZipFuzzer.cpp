// libFuzzer program: see TarselCommon/fuzz/ZipFuzzTarget.h.

#include "TarselCommon/fuzz/ZipFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzZipArchive, wq::fuzz::ZipSeeds)

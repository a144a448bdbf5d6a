// libFuzzer program: see TarselCommon/fuzz/LanguageFuzzTarget.h.

#include "TarselCommon/fuzz/LanguageFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Joins the language-file fuzz entry and its seed maker into one program.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzLanguageFile, wq::fuzz::LanguageSeeds)

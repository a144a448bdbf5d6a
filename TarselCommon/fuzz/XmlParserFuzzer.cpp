// libFuzzer program: see TarselCommon/fuzz/XmlParserFuzzTarget.h.

#include "TarselCommon/fuzz/XmlParserFuzzTarget.h"
#include "testing/fuzz/FuzzMain.h"

// Pairs the XML entry with seeds that hold each document twice, once per loading route.
WQ_FUZZ_PROGRAM_PLAIN(wq::fuzz::FuzzXmlParser, wq::fuzz::XmlParserSeeds)

# libFuzzer programs for the common library's readers of outside bytes (built only with WQ_FUZZ,
# see `make fuzz`): the ZIP reader with the language pack, current-language files, the mailslot
# control messages and the document wrappers. Their seeds, mutations and past findings run in
# the services suite.
wq_add_fuzzer(tarselcommon_zip_fuzzer SOURCES fuzz/ZipFuzzer.cpp fuzz/ZipFuzzTarget.h LIBS TarselCommon)
wq_add_fuzzer(tarselcommon_language_fuzzer SOURCES fuzz/LanguageFuzzer.cpp fuzz/LanguageFuzzTarget.h LIBS TarselCommon)
wq_add_fuzzer(tarselcommon_mailslot_fuzzer SOURCES fuzz/MailslotFuzzer.cpp fuzz/MailslotFuzzTarget.h LIBS TarselCommon)
wq_add_fuzzer(tarselcommon_xml_fuzzer SOURCES fuzz/XmlParserFuzzer.cpp fuzz/XmlParserFuzzTarget.h LIBS TarselCommon)

target_sources(tarselcommon_services_tests PRIVATE tests/FuzzRegressionTest.cpp)
wq_fuzz_regression(tarselcommon_services_tests)

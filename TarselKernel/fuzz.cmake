# libFuzzer programs for what the kernel reads from recorders and files (built only with WQ_FUZZ,
# see `make fuzz`): the named-pipe client's messages, the broker client's frames (multi-part,
# atomic, image blocks) and the XML language files. Their seeds, mutations and past findings run
# in the kernel suite.
wq_add_fuzzer(kernel_pipe_fuzzer SOURCES fuzz/PipeFuzzer.cpp fuzz/ClientFuzzTargets.h LIBS TarselKernel wq_messaging)
wq_add_fuzzer(kernel_broker_reply_fuzzer SOURCES fuzz/BrokerReplyFuzzer.cpp fuzz/ClientFuzzTargets.h
  LIBS TarselKernel wq_messaging)
wq_add_fuzzer(kernel_language_fuzzer SOURCES fuzz/LanguageFuzzer.cpp fuzz/ClientFuzzTargets.h
  LIBS TarselKernel wq_messaging)

target_sources(tarselkernel_tests PRIVATE tests/FuzzRegressionTest.cpp)
target_link_libraries(tarselkernel_tests PRIVATE wq_messaging)
wq_fuzz_regression(tarselkernel_tests)

# Initialisation guard, install layout, embedded log storage and logger configuration.
target_sources(wq_xutil PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wq_init_guard.cpp ${CMAKE_CURRENT_LIST_DIR}/wq_init_guard.h
  ${CMAKE_CURRENT_LIST_DIR}/install_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/install_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/embedded_storage.cpp ${CMAKE_CURRENT_LIST_DIR}/embedded_storage.h
  ${CMAKE_CURRENT_LIST_DIR}/logger_config.cpp ${CMAKE_CURRENT_LIST_DIR}/logger_config.h
  ${CMAKE_CURRENT_LIST_DIR}/logger_config_handler.h
)
target_link_libraries(wq_xutil PUBLIC
  wq_embedded wq_registry ACE::ACE OpenSSL::Crypto Boost::filesystem Boost::regex XercesC::XercesC
)

target_sources(xutil_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/InitGuardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/InstallLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/LoggerConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/EmbeddedStorageTest.cpp
)
target_compile_definitions(xutil_tests PRIVATE
  WQ_XUTIL_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data"
)

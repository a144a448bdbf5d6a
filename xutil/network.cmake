# Network utilities: embedded-system check, adapter list, name resolution, timed socket I/O.
target_sources(wq_xutil PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/network.cpp ${CMAKE_CURRENT_LIST_DIR}/network.h
)
target_link_libraries(wq_xutil PUBLIC wq_registry wq_net ACE::ACE)

target_sources(xutil_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/NetworkTest.cpp
)

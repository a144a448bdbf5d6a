# XML helpers, the generic SAX handler and text encoding conversion.
target_sources(wq_xutil PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/xml_routine.cpp ${CMAKE_CURRENT_LIST_DIR}/xml_routine.h
  ${CMAKE_CURRENT_LIST_DIR}/wq_unicode.cpp ${CMAKE_CURRENT_LIST_DIR}/wq_unicode.h
)
target_link_libraries(wq_xutil PUBLIC XercesC::XercesC wq_text)

target_sources(xutil_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/XercesEnvironment.h
  ${CMAKE_CURRENT_LIST_DIR}/tests/XmlRoutineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/UnicodeTest.cpp
)

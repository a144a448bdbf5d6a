# Shared compile options, ccache and the sanitizer switch.

option(WQ_WERROR "Treat warnings as errors" OFF)
set(SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with (address,undefined)")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(wq_options INTERFACE)
target_compile_options(wq_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(WQ_WERROR)
  target_compile_options(wq_options INTERFACE -Werror)
endif()
# Includes start from the repository root: "xutil/exception.h", "platform/registry/Registry.h".
target_include_directories(wq_options INTERFACE ${CMAKE_SOURCE_DIR})

if(SANITIZE)
  string(REPLACE "," ";" _sanitizers "${SANITIZE}")
  foreach(s IN LISTS _sanitizers)
    if(NOT s MATCHES "^(address|undefined|thread|leak)$")
      message(FATAL_ERROR "Unknown sanitizer '${s}'")
    endif()
  endforeach()
  set(_flag "-fsanitize=${SANITIZE}")
  add_compile_options(${_flag} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${_flag})
endif()

# wq_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable per module, registered
# with CTest test by test.
function(wq_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main wq_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

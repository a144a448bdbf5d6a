# Shared compile options, ccache and the sanitizer switch.

option(WQ_WERROR "Treat warnings as errors" OFF)
set(SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with (address,undefined)")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers: ccache hashes the header's text and the compiler's macros, and may take
  # the header's time stamps and __DATE__/__TIME__ (no source of the tree uses them) as given.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# Debug information. "line" (the default) keeps file and line for every instruction, which is
# what backtraces, sanitizer reports and profilers need, at a fraction of the compile time, link
# time and disk of full information; "full" adds variables and types for a debugger; "none" has
# neither.
set(WQ_DEBUG_INFO "line" CACHE STRING "Debug information: line, full or none")
set_property(CACHE WQ_DEBUG_INFO PROPERTY STRINGS line full none)
if(NOT WQ_DEBUG_INFO MATCHES "^(line|full|none)$")
  message(FATAL_ERROR "WQ_DEBUG_INFO must be line, full or none, not '${WQ_DEBUG_INFO}'")
endif()
if(NOT WQ_DEBUG_INFO STREQUAL "full")
  if(WQ_DEBUG_INFO STREQUAL "line")
    set(_g "-g1")
  else()
    set(_g "")
  endif()
  foreach(_config DEBUG RELWITHDEBINFO)
    foreach(_lang C CXX)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1${_g}\\2" CMAKE_${_lang}_FLAGS_${_config}
        "${CMAKE_${_lang}_FLAGS_${_config}}")
    endforeach()
  endforeach()
endif()

# Unity builds: each target's sources are compiled in batches, WQ_UNITY_BATCH_SIZE to a unit
# (WQ_UNITY_TEST_BATCH_SIZE for a test program). Every unit of this tree spends seconds on what
# all its sources share (loading the precompiled header, parsing the project's own headers,
# instantiating and emitting the templates and inline functions they use), which a batch does
# once: a library's unit of sixteen sources costs about three quarters of two units of eight, a
# test's unit about two thirds (at -O0 its code is mostly the inline functions of GoogleTest, Qt
# and the fixtures, emitted once a unit). Even two processors have units enough to keep both busy.
# Files of one target therefore share one scope: names local to a file (in an unnamed namespace or
# static) must differ between the files of a target. WQ_UNITY=OFF compiles file by file, for
# quicker rebuilds of a single file.
option(WQ_UNITY "Compile each target's sources in batches (unity build)" ON)
set(WQ_UNITY_BATCH_SIZE 16 CACHE STRING "Sources of a library or program compiled in one unit")
set(WQ_UNITY_TEST_BATCH_SIZE 24 CACHE STRING "Sources of a test program compiled in one unit")
set(CMAKE_UNITY_BUILD ${WQ_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${WQ_UNITY_BATCH_SIZE})
# In a batch every source is an included file, and GCC then takes a class of a source that holds
# a type of its unnamed namespace for one of a header: the header checks (never batched) keep the
# warning where it means something.
if(WQ_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# GCC collects its garbage each time its heap has grown by ggc-min-expand since the last
# collection, but not below ggc-min-heapsize (128 MB by default). A unit of this tree loads a
# precompiled header of 100 to 240 MB and keeps most of it live, so that every collection walks
# all of it again: a sixth of a test unit's compile time. From 512 MB on a unit collects seldom:
# a test unit compiles about a quarter quicker, a library unit an eighth, for a tenth more
# memory. The code and the warnings are the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-heapsize=524288>
                      $<$<COMPILE_LANG_AND_ID:C,GNU>:--param=ggc-min-heapsize=524288>)
endif()

# Linking: mold where it is installed, else lld, else the default linker. Both link the tree's
# large test programs several times faster than the default, and take the same options.
option(WQ_FAST_LINKER "Link with mold or lld where one is installed" ON)
if(WQ_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(_linker mold lld)
    check_linker_flag(CXX "-fuse-ld=${_linker}" WQ_HAVE_LINKER_${_linker})
    if(WQ_HAVE_LINKER_${_linker})
      add_link_options(-fuse-ld=${_linker})
      break()
    endif()
  endforeach()
endif()

add_library(wq_options INTERFACE)
target_compile_options(wq_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(WQ_WERROR)
  target_compile_options(wq_options INTERFACE -Werror)
endif()
# Qt's keywords (emit, signals, slots) are macros that break the pipeline's signal library
# (`signal.emit()`) wherever a Qt header was read before it, as in a unity batch: Qt code says
# Q_EMIT, Q_SIGNALS and Q_SLOTS.
target_compile_definitions(wq_options INTERFACE QT_NO_KEYWORDS)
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
  # third-party leaks the tests cannot mend are listed in one suppression file (by library: the
  # programs the end-to-end tests start inherit it)
  # Each test may take three times what `make test` gives it (300 s): the sanitizers slow every
  # program about that much, and the end-to-end kit's waits grow by as much (testing/e2e/Kit.h).
  set(WQ_TEST_SANITIZER_PROPERTIES
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/lsan.supp"
    TIMEOUT 900)
  # Every program of the build carries the sanitizers' default options and keeps its libraries
  # loaded to the end (cmake/sanitizers/sanitizer_options.cpp): an undefined-behaviour report
  # shows the calls that led to it, and the leak check sees what a library keeps and names its
  # frames, in the tests, in the programs they start and in a program run by hand.
  set(_wq_sanitizer_hooks ${CMAKE_SOURCE_DIR}/cmake/sanitizers/sanitizer_options.cpp)
  if(SANITIZE MATCHES "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's sanitizer runtime is a shared library, which these definitions come before (clang
    # links its runtime into each program, and builds no program that shows web pages here).
    # Qt WebEngine's own code frees some objects with a wrong size in sized delete, which the
    # address sanitizer reports as a new/delete type mismatch and ends the program for, and keeps
    # objects it never frees. No option or suppression file can exempt one library's calls from
    # those checks (a suppression by name also hides our leaks below its frames), so every
    # program links allocation and sized delete that leave out the calls made from inside
    # libQt6WebEngineCore alone and hand every other call to the sanitizer
    # (cmake/sanitizers/webengine_allocations.cpp).
    list(APPEND _wq_sanitizer_hooks ${CMAKE_SOURCE_DIR}/cmake/sanitizers/webengine_allocations.cpp)
  endif()
  add_library(wq_sanitizer_hooks OBJECT ${_wq_sanitizer_hooks})
  function(_wq_link_sanitizer_hooks directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:wq_sanitizer_hooks>)
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
      _wq_link_sanitizer_hooks(${subdirectory})
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _wq_link_sanitizer_hooks ${CMAKE_SOURCE_DIR})
else()
  set(WQ_TEST_SANITIZER_PROPERTIES "")
endif()

# Linking. A library that holds process-wide state (handle tables, hives, the window host, the
# initialisation guard...) is linked into the process exactly once: a shared library whose
# export macro marks its interface, everything else hidden (wq_shared_library). A static archive
# is only for stateless helpers, and is compiled hidden too (wq_private_archive), so that the
# shared libraries that link it keep their copy to themselves instead of exporting it.
function(wq_shared_library target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Sanitizer runtimes may only come with the program (clang's do), so only plain builds check.
  if(NOT SANITIZE AND NOT WQ_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
function(wq_private_archive target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# wq_compile_quickly(<target>): a test's own code is compiled for a quick build (wq_add_test does
# it; a test program with a main of its own says it): the assertion macros' code at -O0 takes
# about 40 % less time than at -Og and 60 % less than at -O2, and the libraries it tests keep
# their optimisation, so a test runs nearly as fast. Its precompiled header comes from a donor built at
# -O0 too (cmake/Precompiled.cmake), which GCC would otherwise refuse.
option(WQ_QUICK_TESTS "Compile the tests' own code with -O0 in optimised builds" ON)
function(wq_compile_quickly target)
  if(WQ_QUICK_TESTS AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -O0)
    set_property(TARGET ${target} PROPERTY WQ_QUICK_TEST ON)
  endif()
endfunction()

# wq_add_test(<name> SOURCES ... LIBS ... [COST <seconds>]): one GoogleTest executable per module,
# registered with CTest test by test. COST, what one of its tests takes about: CTest starts the
# costlier tests first, so that a run on few processors does not end with one long test going on
# alone while the others wait idle. Without it a test costs what CTest last measured of it (the
# build folder's Testing/Temporary/CTestCostData.txt), and nothing in a fresh build folder, where
# CTest goes by the order of registration.
function(wq_add_test name)
  cmake_parse_arguments(T "" "COST" "SOURCES;LIBS" ${ARGN})
  set(cost)
  if(T_COST)
    set(cost COST ${T_COST})
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${WQ_UNITY_TEST_BATCH_SIZE})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main wq_options)
  wq_compile_quickly(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A test that skips itself (no root, no display server, no audio output...) is reported as
  # skipped, with its reason in its output, not counted among those that passed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      ${WQ_TEST_SANITIZER_PROPERTIES} ${cost})
endfunction()

# Benchmarks: every benchmark program is named <something>_bench, is built only when Google
# Benchmark is found, lands in <build>/bench and belongs to the custom target `benchmarks`
# (`make bench` builds that target and runs each program). Benchmarks are never tests.
find_package(benchmark QUIET)
add_custom_target(benchmarks)

# wq_add_bench(<name>_bench SOURCES ... LIBS ...)
function(wq_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT name MATCHES "_bench$")
    message(FATAL_ERROR "Benchmark '${name}' must be named <something>_bench")
  endif()
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} wq_options benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()

# Fuzzing: with WQ_FUZZ on (clang only, `make fuzz` configures such a build) every object is
# instrumented for libFuzzer, and wq_add_fuzzer programs land in <build>/fuzzers as parts of the
# custom target `fuzzers`. In any other build wq_add_fuzzer does nothing.
option(WQ_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
if(WQ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WQ_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_custom_target(fuzzers)

# wq_add_fuzzer(<name> SOURCES ... LIBS ...): one libFuzzer program. Its sources live in the
# module's fuzz/ folder; the inputs it once found go to fuzz/findings/<name>/.
function(wq_add_fuzzer name)
  if(NOT WQ_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/testing/fuzz/FuzzMain.h)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS} wq_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()

# wq_fuzz_regression(<test target>): the module's regression test of its fuzz entries (their
# seeds, mutations of them and every past finding) reads the findings from WQ_FUZZ_FINDINGS.
function(wq_fuzz_regression target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/testing/fuzz/FuzzRegression.h)
  target_compile_definitions(${target} PRIVATE WQ_FUZZ_FINDINGS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/findings")
endfunction()

# Every header of every library compiles on its own: for each header listed among a library's
# sources, a translation unit that includes only that header (twice, so that a missing
# `#pragma once` shows too) is compiled with the library's own include path and definitions, as
# the object library <library>_headers, part of the normal build. Headers of tests, benchmarks
# and fuzz programs are not checked, nor generated ones, nor the private parts of an interface
# that only its own header includes (`*_impl.h`, `*Internal.h`, `impl/`, `detail/`).
#
# The checks only parse (-fsyntax-only, see cmake/syntax-only): code and debug information of a
# header alone are never used. WQ_HEADER_CHECK (on by default) turns them off for quick local
# builds.
#
# Parsing the C++20 standard library is two thirds of what a check costs, and the same for every
# header, so with precompiled headers on (WQ_PCH) the checks read the standard library's headers
# that most of the tree's headers use (WQ_HEADER_CHECK_STD) from one precompiled header of their
# own. Loading a precompiled header costs what its size costs, for every check: that of all of
# WQ_PCH_STD (95 MB) took a quarter of a second of the 0.35 a check took on
# average; this one (60 MB) leaves out what few headers read (threads, streams, files, clocks,
# atomics, sets...), which those parse themselves, and the 1,037 checks take a third less CPU
# time. What they find is unchanged for every header of the tree and of the other libraries (Qt,
# Boost, ACE, Xerces, libsigc++): a header that forgets one of those, or one of ours, still fails
# the build. Only a forgotten standard header of that list goes unseen, which libstdc++'s headers,
# including one another, mostly hid already. WQ_HEADER_CHECK_STRICT=ON checks without it.

option(WQ_HEADER_CHECK "Compile every public header on its own" ON)
option(WQ_HEADER_CHECK_STRICT "Check the headers without the standard library precompiled" OFF)
set(WQ_HEADER_CHECK_STD
  <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <exception> <functional> <limits>
  <list> <map> <memory> <mutex> <optional> <stdexcept> <string> <string_view> <system_error>
  <tuple> <unordered_map> <utility> <vector>)

# The donor of the checks' precompiled header: the standard library only, with the checks' own
# flags (-O0), so that GCC takes it for every check.
function(_wq_header_check_pch out)
  set(${out} "" PARENT_SCOPE)
  if(NOT WQ_PCH OR WQ_HEADER_CHECK_STRICT)
    return()
  endif()
  set(donor wq_pch_check)
  set(${out} ${donor} PARENT_SCOPE)
  if(TARGET ${donor})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/check.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The donor of the header checks' precompiled header.\n")
  add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${donor} PRIVATE wq_options)
  target_compile_options(${donor} PRIVATE -O0)
  target_precompile_headers(${donor} PRIVATE ${WQ_HEADER_CHECK_STD})
endfunction()

function(_wq_collect_targets directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirectories)
    _wq_collect_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

function(_wq_check_target_headers target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(units "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$" OR source MATCHES "\\$<")
      continue()
    endif()
    if(IS_ABSOLUTE "${source}")
      set(path "${source}")
    else()
      set(path "${source_dir}/${source}")
    endif()
    cmake_path(NORMAL_PATH path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside)
    if(NOT inside OR path MATCHES "/(tests|bench|fuzz|screenshots|impl|detail)/"
       OR path MATCHES "(_impl|Internal)\\.h$")
      continue()
    endif()
    file(RELATIVE_PATH header "${CMAKE_SOURCE_DIR}" "${path}")
    string(REGEX REPLACE "\\.h$" ".cpp" unit "${CMAKE_BINARY_DIR}/header_check/${header}")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND units "${unit}")
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${target}_headers OBJECT ${units})
  # Each header is checked alone: never batched with another.
  set_target_properties(${target}_headers PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  target_link_libraries(${target}_headers PRIVATE wq_options)
  add_dependencies(${target}_headers ${target}) # generated headers exist before the check
  # Only parsed: code and debug information of a header on its own are never used. Nothing is
  # optimised either, which parses about a tenth quicker.
  target_compile_options(${target}_headers PRIVATE -O0)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target}_headers PRIVATE -Wsubobject-linkage)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set_target_properties(${target}_headers PROPERTIES
      CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/syntax-only)
  endif()
  _wq_header_check_pch(donor)
  if(donor)
    set_target_properties(${target}_headers PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
    add_dependencies(${target}_headers ${donor})
  endif()
endfunction()

function(_wq_check_all_headers)
  if(NOT WQ_HEADER_CHECK)
    return()
  endif()
  _wq_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC|SHARED|OBJECT|MODULE)_LIBRARY$" OR target MATCHES "_headers$")
      continue()
    endif()
    _wq_check_target_headers(${target})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _wq_check_all_headers)

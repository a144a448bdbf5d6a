# Precompiled headers. Nearly every unit of the tree spends most of its compile time parsing the
# same third-party headers: the standard library (C++20's <functional> alone is 50,000 lines),
# Qt Widgets in the GUI layers and GoogleTest in the tests. Those headers are compiled once, by a
# handful of donor targets, and every other target reuses the donor whose flags match its own.
#
# GCC takes a precompiled header only when the flags that shape it agree (position-independent
# code or executable, sanitizers, optimisation, the macros the headers test). Where they do not,
# it reads the header text instead, so a mismatch costs time and never changes a result; the
# donors are built so that each consumer's flags match one of them:
#   core        the standard library                          a library, or a program on Qt
#   core_pie    the same                                      a program without Qt (-fPIE)
#   test        the standard library and GoogleTest           a test on Qt
#   test_pie    the same                                      a test without Qt (-fPIE)
#   gui         the standard library and Qt Widgets           a library or program on Qt Widgets
#   gui_test    the standard library, Qt Widgets, GoogleTest  a test on Qt Widgets
# and the test kinds once more at -O0 (`<kind>_quick`), for the test programs whose own code is
# compiled quickly (wq_compile_quickly).
# A target sees Qt Widgets through a donor only if it links Qt Widgets itself, so the headless
# layers stay headless. The header self-containment checks have a precompiled header of
# their own, of the standard library alone (cmake/HeaderCheck.cmake).
#
# WQ_PCH (on with GCC) turns it off; clang (the fuzz build) refuses mismatched headers outright.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_wq_pch_default ON)
else()
  set(_wq_pch_default OFF)
endif()
option(WQ_PCH "Compile the common third-party headers once and reuse them" ${_wq_pch_default})

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
pkg_check_modules(WQ_PCH_SIGCPP REQUIRED IMPORTED_TARGET sigc++-2.0)

set(WQ_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional>
  <iterator> <limits> <list> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept>
  <string> <string_view> <system_error> <thread> <tuple> <unordered_map> <unordered_set>
  <utility> <variant> <vector>)
# Qt's keywords are off in the whole tree (wq_options, which the donors link too), so that the
# GUI header may read libsigc++ and Qt in any order.
set(WQ_PCH_QT
  <sigc++/signal.h>
  <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDir> <QtCore/QEvent> <QtCore/QFile>
  <QtCore/QObject> <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer>
  <QtCore/QVariant>
  <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QMouseEvent>
  <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QScreen>
  <QtWidgets/QApplication> <QtWidgets/QComboBox> <QtWidgets/QHeaderView> <QtWidgets/QLineEdit>
  <QtWidgets/QMenu> <QtWidgets/QScrollBar> <QtWidgets/QStyle> <QtWidgets/QTreeWidget>
  <QtWidgets/QWidget>)
set(WQ_PCH_GTEST <gmock/gmock.h> <gtest/gtest.h>)

# _wq_pch_donor(<kind>): the donor target of <kind>, made the first time a consumer needs it.
function(_wq_pch_donor kind out)
  set(donor wq_pch_${kind})
  set(${out} ${donor} PARENT_SCOPE)
  if(TARGET ${donor})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(kind MATCHES "_pie(_quick)?$")
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${donor} EXCLUDE_FROM_ALL ${source})
  else()
    file(CONFIGURE OUTPUT ${source} CONTENT "// The donor of the ${kind} precompiled header.\n")
    add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
  endif()
  set(headers ${WQ_PCH_STD})
  set(libraries wq_options)
  if(kind MATCHES "^gui")
    list(APPEND headers ${WQ_PCH_QT})
    list(APPEND libraries Qt6::Widgets PkgConfig::WQ_PCH_SIGCPP)
  endif()
  if(kind MATCHES "test")
    list(APPEND headers ${WQ_PCH_GTEST})
    list(APPEND libraries GTest::gmock)
  endif()
  target_link_libraries(${donor} PRIVATE ${libraries})
  if(kind MATCHES "_quick$")
    target_compile_options(${donor} PRIVATE -O0)
  endif()
  target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

function(_wq_use_precompiled_headers)
  if(NOT WQ_PCH)
    return()
  endif()
  _wq_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$"
       OR target MATCHES "_headers$" OR target MATCHES "^wq_pch_")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(own OR reused OR NOT sources)
      continue()
    endif()
    _wq_walk_links(${target} usage USAGE)
    set(closure ${usage_names})
    set(kind core)
    if("Qt6::Widgets" IN_LIST closure OR "Qt::Widgets" IN_LIST closure)
      set(kind gui)
    endif()
    if("GTest::gtest" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
      if(kind STREQUAL "gui")
        set(kind gui_test)
      else()
        set(kind test)
      endif()
    endif()
    # Qt asks every user for -fPIC, which then overrides a program's -fPIE.
    if(type STREQUAL "EXECUTABLE" AND NOT kind MATCHES "^gui"
       AND NOT "Qt6::Core" IN_LIST closure AND NOT "Qt::Core" IN_LIST closure)
      string(APPEND kind _pie)
    endif()
    get_target_property(quick ${target} WQ_QUICK_TEST)
    if(quick)
      string(APPEND kind _quick)
    endif()
    _wq_pch_donor(${kind} donor)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
    add_dependencies(${target} ${donor})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _wq_use_precompiled_headers)

# TarselCommonGui: the library's application object, the common controls and dialogs on the
# window layer (message boxes and the application title, system dialogs, the GUI profile, the
# base windows and their edit and combo-box controls, the double buffer, the group line, side
# banner and group box, password strength and the time picker), the display monitors, and the
# window side of the common
# services (their calls that take window objects, window texts and the translation font, the
# dispatcher's alert as a message box).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

add_library(TarselCommonGui SHARED
  TarselCommonGuiApi.h
  gui/CTarselCommonApp.cpp gui/CTarselCommonApp.h
  gui/WindowObjectCalls.cpp
  gui/WindowTranslation.cpp
  monitor/CMonitors.cpp monitor/CMonitors.h
  monitor/CMonitorDC.cpp monitor/CMonitorDC.h
  controls/CMessageBox.cpp controls/CMessageBox.h
  controls/CSystemDialog.cpp controls/CSystemDialog.h
  controls/CGuiProfiler.cpp controls/CGuiProfiler.h
  controls/CWqdBufferDC.cpp controls/CWqdBufferDC.h
  controls/CWqdRect.h
  controls/CWqdWnd.cpp controls/CWqdWnd.h
  controls/CWqdComboBox.cpp controls/CWqdComboBox.h
  controls/CBkTextEdit.cpp controls/CBkTextEdit.h
  controls/CPasswordStrength.cpp controls/CPasswordStrength.h
  controls/CTimePicker.cpp controls/CTimePicker.h
  controls/CGroupLine.cpp controls/CGroupLine.h
  controls/CWndUtil.cpp controls/CWndUtil.h
  controls/CKCSideBannerWnd.cpp controls/CKCSideBannerWnd.h
  controls/CXGroupBox.cpp controls/CXGroupBox.h
)
wq_shared_library(TarselCommonGui)
target_link_libraries(TarselCommonGui PUBLIC TarselCommon wq_mfc wq_gdiplus PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)

wq_add_test(tarselcommon_controls_tests
  SOURCES
    tests/ControlsTest.cpp
    tests/BaseControlsTest.cpp
    tests/DecorationControlsTest.cpp
  LIBS TarselCommonGui wq_mfc wq_gdiplus wq_win Qt6::Widgets Qt6::Test
)

# `make screenshots` runs this: one PNG per control and dialog, drawn off-screen.
add_executable(controls_screenshots screenshots/ControlsScreenshots.cpp)
target_link_libraries(controls_screenshots PRIVATE TarselCommonGui wq_mfc wq_gdiplus wq_options Qt6::Widgets)

# The monitors need a GUI application with configured screens: an executable of their own.
add_executable(tarselcommon_monitor_tests tests/MonitorsTest.cpp)
wq_compile_quickly(tarselcommon_monitor_tests)
target_link_libraries(tarselcommon_monitor_tests PRIVATE TarselCommonGui wq_mfc Qt6::Widgets GTest::gtest wq_options)
set_target_properties(tarselcommon_monitor_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
gtest_discover_tests(tarselcommon_monitor_tests DISCOVERY_TIMEOUT 60)

# Window texts and window objects: a GUI application (offscreen platform).
wq_add_test(tarselcommon_window_services_tests
  SOURCES tests/WindowTranslationTest.cpp
  LIBS TarselCommonGui wq_mfc wq_win Qt6::Widgets
)

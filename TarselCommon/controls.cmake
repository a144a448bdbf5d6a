# The common controls and dialogs on the window layer: message boxes and the application title,
# system dialogs, the GUI profile, the base windows and their edit and combo-box controls, the
# double buffer, the group line, side banner and group box, password strength and the time picker.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

target_sources(TarselCommon PRIVATE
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
target_link_libraries(TarselCommon PUBLIC wq_mfc wq_gdiplus)

wq_add_test(tarselcommon_controls_tests
  SOURCES
    tests/ControlsTest.cpp
    tests/BaseControlsTest.cpp
    tests/DecorationControlsTest.cpp
  LIBS TarselCommon wq_mfc wq_gdiplus wq_win Qt6::Widgets Qt6::Test
)

# `make screenshots` runs this: one PNG per control and dialog, drawn off-screen.
add_executable(controls_screenshots screenshots/ControlsScreenshots.cpp)
target_link_libraries(controls_screenshots PRIVATE TarselCommon wq_mfc wq_gdiplus wq_options Qt6::Widgets)

# The tile controller of the viewer windows (viewer/ViewerOperator behind the window-facing
# interface viewer/IViewerOperator), and the fake controller that window tests drive
# (viewer/testing/). Headless like the rest of the pipeline.
add_library(wq_sdrv_operator INTERFACE)
target_sources(wq_sdrv_operator INTERFACE
  ${CMAKE_CURRENT_SOURCE_DIR}/viewer/IViewerOperator.h
  ${CMAKE_CURRENT_SOURCE_DIR}/viewer/PlaybackStatus.h
  ${CMAKE_CURRENT_SOURCE_DIR}/viewer/FloatRect.h
  ${CMAKE_CURRENT_SOURCE_DIR}/viewer/ViewerRoiList.h
)
target_link_libraries(wq_sdrv_operator INTERFACE wq_sdrv wq_win)

# A stand-in controller for viewer-window tests: records commands, emits from its own thread.
add_library(wq_sdrv_operator_testing STATIC
  viewer/testing/FakeViewerOperator.cpp viewer/testing/FakeViewerOperator.h
)
target_link_libraries(wq_sdrv_operator_testing PUBLIC wq_sdrv_operator)

wq_add_test(sdrv_operator_tests
  SOURCES
    tests/operator/FakeViewerOperatorTest.cpp
  LIBS wq_sdrv_operator_testing
)

wq_headless(wq_sdrv_operator_testing sdrv_operator_tests)

# The tile controller of the viewer windows (viewer/ViewerOperator behind the window-facing
# interface viewer/IViewerOperator) over the tile's pipeline (viewer/OperatorPipeline), and the
# fake controller that window tests drive (viewer/testing/). Headless like the rest of the
# pipeline.
add_library(wq_sdrv_operator STATIC
  viewer/IViewerOperator.h
  viewer/PlaybackStatus.h
  viewer/FloatRect.h
  viewer/ViewerRoiList.h
  viewer/ViewerLog.h
  viewer/ViewerGeometry.cpp viewer/ViewerGeometry.h
  viewer/ViewerPipeline.h
  viewer/OperatorPipeline.cpp viewer/OperatorPipeline.h
  viewer/ViewerOperator.cpp viewer/ViewerOperator_Play.cpp viewer/ViewerOperator_Display.cpp
  viewer/ViewerOperator_Export.cpp
  viewer/ViewerOperator.h
)
target_link_libraries(wq_sdrv_operator
  PUBLIC wq_sdrv wq_sdrv_sources wq_win
  PRIVATE wq_sdrv_renderer wq_sdrv_ivs wq_sdrv_viewer wq_sdrv_export)

# A stand-in controller for viewer-window tests: records commands, emits from its own thread.
add_library(wq_sdrv_operator_testing STATIC
  viewer/testing/CallLine.h
  viewer/testing/FakeViewerOperator.cpp viewer/testing/FakeViewerOperator.h
)
target_link_libraries(wq_sdrv_operator_testing PUBLIC wq_sdrv_operator)

wq_add_test(sdrv_operator_tests
  SOURCES
    tests/operator/FakeViewerOperatorTest.cpp
    tests/operator/RecordingPipeline.h
    tests/operator/ViewerOperatorTest.cpp
  LIBS wq_sdrv_operator_testing
)

# End to end against the recorder simulator: live, playback, speed, loop, end, PTZ, teardown.
wq_add_test(sdrv_operator_sim_tests
  SOURCES tests/operator/ViewerOperatorSimTest.cpp
  LIBS wq_sdrv_operator wq_recorder_sim_stream
)

wq_headless(wq_sdrv_operator wq_sdrv_operator_testing sdrv_operator_tests sdrv_operator_sim_tests)

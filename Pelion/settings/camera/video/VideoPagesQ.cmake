# The video page of IQEye cameras with sub-channels.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesQ.cpp camera/video/VideoPageRulesQ.h
  camera/video/VideoPageResourceQ.h camera/video/VideoTemplatesQ.cpp
  camera/video/CPageIQEyeVideoV2.cpp camera/video/CPageIQEyeVideoV2.h
  camera/video/VideoPageRowsQ.cpp camera/video/VideoPageRowsQ.h
)

wq_add_test(pelion_video_pages_q_tests
  SOURCES
    tests/camera/VideoPageRulesQTest.cpp
    tests/camera/VideoPagesQSimTest.cpp
    tests/camera/VideoCamerasQ.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_avaf wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_q_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# A picture of the page in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_q_screenshots screenshots/VideoPageScreenshotsQ.cpp)
target_link_libraries(pelion_video_pages_q_screenshots PRIVATE wq_camera_page_shots)

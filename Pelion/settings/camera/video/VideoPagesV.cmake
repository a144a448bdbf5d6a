# The video pages of ActiVS and Vivotek cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesV.cpp camera/video/VideoPageRulesV.h
  camera/video/VideoPageResourceV.h camera/video/VideoTemplatesV.cpp
  camera/video/CPageActiVSVideo.cpp camera/video/CPageActiVSVideo.h
  camera/video/CPageVivotekVideo.cpp camera/video/CPageVivotekVideo.h
  camera/video/VideoPageRowsV.cpp camera/video/VideoPageRowsV.h
)

wq_add_test(pelion_video_pages_v_tests
  SOURCES
    tests/camera/VideoPageRulesVTest.cpp
    tests/camera/VideoPagesVSimTest.cpp
    tests/camera/VideoCamerasV.h
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_v_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_v_screenshots screenshots/VideoPageScreenshotsV.cpp)
target_link_libraries(pelion_video_pages_v_screenshots PRIVATE wq_camera_page_shots)

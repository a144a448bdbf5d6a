# The video pages of Bosch, Infinova and second-generation Quiron cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesB.cpp camera/video/VideoPageRulesB.h
  camera/video/VideoPageResourceB.h camera/video/VideoTemplatesB.cpp
  camera/video/VideoTemplateParts.cpp camera/video/VideoTemplateParts.h
  camera/video/CPageBoschVideo.cpp camera/video/CPageBoschVideo.h
  camera/video/CPageInfinovaVideo.cpp camera/video/CPageInfinovaVideo.h
  camera/video/CPageQuiron2Video.cpp camera/video/CPageQuiron2Video.h
  camera/video/VideoPageRowsB.cpp camera/video/VideoPageRowsB.h
)

wq_add_test(pelion_video_pages_b_tests
  SOURCES
    tests/camera/VideoPageRulesBTest.cpp
    tests/camera/VideoPagesBSimTest.cpp
    tests/camera/VideoCamerasB.h
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_b_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_b_screenshots screenshots/VideoPageScreenshotsB.cpp)
target_link_libraries(pelion_video_pages_b_screenshots PRIVATE wq_camera_page_shots)

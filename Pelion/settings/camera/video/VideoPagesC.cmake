# The video pages of HikVision and second-generation Pelco, Halden and Samsung cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesC.cpp camera/video/VideoPageRulesC.h
  camera/video/VideoPageResourceC.h camera/video/VideoTemplatesC.cpp
  camera/video/CPageHikVisionVideo.cpp camera/video/CPageHikVisionVideo.h
  camera/video/CPageHikVisionVideoV2.cpp camera/video/CPageHikVisionVideoV2.h
  camera/video/CPagePelco2Video.cpp camera/video/CPagePelco2Video.h
  camera/video/CPageHalden2Video.cpp camera/video/CPageHalden2Video.h
  camera/video/CSamsung2VideoPage.cpp camera/video/CSamsung2VideoPage.h
  camera/video/CPageSamsung2Video33.cpp camera/video/CPageSamsung2Video33.h
  camera/video/CPageSamsung2Video.cpp camera/video/CPageSamsung2Video.h
  camera/video/VideoPageRowsC.cpp camera/video/VideoPageRowsC.h
)

wq_add_test(pelion_video_pages_c_tests
  SOURCES
    tests/camera/VideoPageRulesCTest.cpp
    tests/camera/VideoPagesCSimTest.cpp
    tests/camera/VideoCamerasC.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_c_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_c_screenshots screenshots/VideoPageScreenshotsC.cpp)
target_link_libraries(pelion_video_pages_c_screenshots PRIVATE wq_camera_page_shots)

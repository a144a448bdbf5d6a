# The video pages of Pelco, first-generation Samsung, Panasonic, Halden and Tessar cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/PelcoCapabilities.cpp camera/video/PelcoCapabilities.h
  camera/video/VideoPageRulesE.cpp camera/video/VideoPageRulesE.h
  camera/video/VideoPageResourceE.h camera/video/VideoTemplatesE.cpp
  camera/video/CCheckedCodecVideoPage.cpp camera/video/CCheckedCodecVideoPage.h
  camera/video/CPageHaldenVideo.cpp camera/video/CPageHaldenVideo.h
  camera/video/CPagePanasonicVideo.cpp camera/video/CPagePanasonicVideo.h
  camera/video/CPagePelcoVideo.cpp camera/video/CPagePelcoVideo.h
  camera/video/CPageSamsungVideo.cpp camera/video/CPageSamsungVideo.h
  camera/video/CPageTessarVideo.cpp camera/video/CPageTessarVideo.h
  camera/video/VideoPageRowsE.cpp camera/video/VideoPageRowsE.h
)

wq_add_test(pelion_video_pages_e_tests
  SOURCES
    tests/camera/VideoPageRulesETest.cpp
    tests/camera/VideoPagesESimTest.cpp
    tests/camera/VideoCamerasE.h
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_e_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies"
  WQ_PELCO_DUMP="${CMAKE_CURRENT_SOURCE_DIR}/tests/camera/data/pelco-capabilities.txt")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_e_screenshots screenshots/VideoPageScreenshotsE.cpp)
target_link_libraries(pelion_video_pages_e_screenshots PRIVATE wq_camera_page_shots)

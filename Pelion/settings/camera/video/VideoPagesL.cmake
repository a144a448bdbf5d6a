# The video pages of Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor, Sanyo and Toshiba cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesL.cpp camera/video/VideoPageRulesL.h
  camera/video/SanyoVideoRules.cpp camera/video/SanyoVideoRules.h
  camera/video/VideoPageResourceL.h camera/video/VideoTemplatesL.cpp
  camera/video/CPageLilinVideo.cpp camera/video/CPageLilinVideo.h
  camera/video/CPageFlexWATCHVideo.cpp camera/video/CPageFlexWATCHVideo.h
  camera/video/CPageMobotixVideo.cpp camera/video/CPageMobotixVideo.h
  camera/video/CPageiCanTekVideo.cpp camera/video/CPageiCanTekVideo.h
  camera/video/CPageDynaColorVideo.cpp camera/video/CPageDynaColorVideo.h
  camera/video/CPageSanyoVideo.cpp camera/video/CPageSanyoVideo.h
  camera/video/CPageToshibaVideo.cpp camera/video/CPageToshibaVideo.h
  camera/video/VideoPageRowsL.cpp camera/video/VideoPageRowsL.h
)

wq_add_test(pelion_video_pages_l_tests
  SOURCES
    tests/camera/VideoPageRulesLTest.cpp
    tests/camera/SanyoVideoRulesTest.cpp
    tests/camera/VideoPagesLSimTest.cpp
    tests/camera/VideoCamerasL.h
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_l_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_l_screenshots screenshots/VideoPageScreenshotsL.cpp)
target_link_libraries(pelion_video_pages_l_screenshots PRIVATE wq_camera_page_shots)

# The recording pages of the maker's virtual and generic devices, its simulated camera's basic and
# advanced pages, the video page of IQEye cameras without sub-channels and the per-stream dialog
# of second-generation IQEye cameras.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRulesD.cpp camera/video/VideoPageRulesD.h
  camera/video/VideoPageResourceD.h camera/video/VideoTemplatesD.cpp
  camera/video/CPageWQDVideo.cpp camera/video/CPageWQDVideo.h
  camera/video/CPageWqFakeBasic.cpp camera/video/CPageWqFakeBasic.h
  camera/video/CPageWqFakeAdvance.cpp camera/video/CPageWqFakeAdvance.h
  camera/video/CPageIQEyeVideo.cpp camera/video/CPageIQEyeVideo.h
  camera/video/CDlgIQEyeVideoSettings.cpp camera/video/CDlgIQEyeVideoSettings.h
  camera/video/VideoPageRowsD.cpp camera/video/VideoPageRowsD.h
)

wq_add_test(pelion_video_pages_d_tests
  SOURCES
    tests/camera/VideoPagesDTest.cpp
    tests/camera/IQEyeStreamDialogTest.cpp
    tests/camera/VideoCamerasD.h
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_avaf wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_d_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_d_screenshots screenshots/VideoPageScreenshotsD.cpp)
target_link_libraries(pelion_video_pages_d_screenshots PRIVATE wq_camera_page_shots)

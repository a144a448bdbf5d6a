# The video pages of Axis, Sony, Zavio and Quiron cameras and their family base.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoPageRules.cpp camera/video/VideoPageRules.h
  camera/video/CCameraVideoPage.cpp camera/video/CCameraVideoPage.h
  camera/video/CSubStreamVideoPage.h
  camera/video/VideoPageResourceA.h camera/video/VideoTemplatesA.cpp
  camera/video/CPageArecontVideoV2.cpp camera/video/CPageArecontVideoV2.h
  camera/video/CPageAxisVideoV2.cpp camera/video/CPageAxisVideoV2.h
  camera/video/CPageQuironVideoV2.cpp camera/video/CPageQuironVideoV2.h
  camera/video/CPageSonyVideoV2.cpp camera/video/CPageSonyVideoV2.h
  camera/video/CPageZavioVideo.cpp camera/video/CPageZavioVideo.h
  camera/video/VideoPageRowsA.cpp camera/video/VideoPageRowsA.h
)

wq_add_test(pelion_video_pages_a_tests
  SOURCES
    tests/camera/VideoPageRulesTest.cpp
    tests/camera/VideoPagesSimTest.cpp
    tests/camera/CameraFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_a_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# The runner every camera page screenshots program is a list of cameras and pages for: signed in
# to a simulated recorder, each camera's page drawn in the camera settings dialog.
add_library(wq_camera_page_shots STATIC screenshots/CameraPageShots.cpp screenshots/CameraPageShots.h)
target_link_libraries(wq_camera_page_shots PUBLIC
  wq_pelion_settings wq_recorder_sim wq_recorder_sim_cameras wq_pictures wq_options Qt6::Widgets)
target_compile_definitions(wq_camera_page_shots PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these video pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_video_pages_screenshots screenshots/VideoPageScreenshotsA.cpp)
target_link_libraries(pelion_video_pages_screenshots PRIVATE wq_camera_page_shots)

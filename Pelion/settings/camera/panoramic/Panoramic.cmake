# The four-lens panoramic cameras' pages: the image page with its per-lens exposure dialog, the
# motion and video pages, their rules and templates, and their catalogue rows.
target_sources(wq_pelion_settings PRIVATE
  camera/panoramic/PanoramicRules.cpp camera/panoramic/PanoramicRules.h
  camera/panoramic/PanoramicResource.h camera/panoramic/PanoramicTemplates.cpp
  camera/panoramic/CPageArecont360Image.cpp camera/panoramic/CPageArecont360Image.h
  camera/panoramic/CPageArecont360Motion.cpp camera/panoramic/CPageArecont360Motion.h
  camera/panoramic/CPageArecont360Video.cpp camera/panoramic/CPageArecont360Video.h
  camera/panoramic/CDlgArecont360AdvancedImageSettings.cpp camera/panoramic/CDlgArecont360AdvancedImageSettings.h
  catalog/PanoramicCatalogueRows.cpp
)

wq_add_test(pelion_panoramic_pages_tests
  SOURCES
    tests/camera/PanoramicPagesTest.cpp
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_panoramic_pages_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Pictures of these pages in the camera settings dialog (`make screenshots`).
add_executable(pelion_panoramic_screenshots screenshots/PanoramicScreenshots.cpp)
target_link_libraries(pelion_panoramic_screenshots PRIVATE wq_camera_page_shots)

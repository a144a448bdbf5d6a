# The answer to a video page's codec request: the codecs put back on a refusal.
target_sources(wq_pelion_settings PRIVATE
  camera/video/VideoCodecAnswerK.cpp
  kit/AnsweredChannelSend.h
)

wq_add_test(pelion_video_pages_k_tests
  SOURCES
    tests/camera/VideoCodecRefusalKSimTest.cpp
    tests/camera/VideoEditsKSimTest.cpp
    tests/camera/CameraPageSimFixture.h
    tests/KernelFixture.cpp tests/KernelFixture.h
  LIBS wq_pelion_settings TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Widgets Qt6::Test
)
target_compile_definitions(pelion_video_pages_k_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

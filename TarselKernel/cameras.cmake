# The kernel controller's camera and storage side: channels and their details, state and
# configuration writes, storage requests and replies, camera snapshots and auto-find; tested
# against the recorder simulator.
target_sources(TarselKernel PRIVATE
  controller/CameraFamily.h controller/CameraFamily.cpp
  controller/ChannelSendLedger.h controller/ChannelSendLedger.cpp
  controller/ChannelStorageLedger.h controller/ChannelStorageLedger.cpp
  controller/TarselBackground_Channels.cpp
  controller/TarselBackground_ChannelDetail.cpp
  controller/TarselBackground_CameraWrite.cpp
  controller/TarselBackground_Codec.cpp
  controller/TarselBackground_Storage.cpp
  controller/TarselBackground_StorageReplies.cpp
  controller/TarselBackground_Snapshots.cpp
)

wq_add_test(tarselkernel_cameras_tests
  SOURCES
    controller/tests/ControllerTestSupport.h
    controller/tests/ControllerTestSupport.cpp
    controller/tests/CameraTestSupport.h
    controller/tests/CameraTestSupport.cpp
    controller/tests/CameraChannelsTest.cpp
    controller/tests/CameraWriteTest.cpp
    controller/tests/CameraStorageTest.cpp
    controller/tests/CameraModelTest.cpp
  LIBS TarselKernel wq_recorder_sim wq_recorder_sim_cameras wq_messaging Qt6::Core
)
target_compile_definitions(tarselkernel_cameras_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

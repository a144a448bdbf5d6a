# Recorder connections: the unit with its transport clients and waiting list, the unit list and
# the kernel's text loggers; tested against the recorder simulator.
target_sources(TarselKernel PRIVATE
  units/BkLogger.cpp units/BkLogger.h
  units/ClientRecords.h units/ConfigCameraDevice.h
  units/CBaseClient.cpp units/CBaseClient.h
  units/CMsgBrokerClient.cpp units/CMsgBrokerClient.h
  units/CNamedPipeClient.cpp units/CNamedPipeClient.h
  units/CVantorUnit.cpp units/CVantorUnit.h
  units/CVantorUnitList.cpp units/CVantorUnitList.h
  units/UnitElementModel.h
)
target_link_libraries(TarselKernel PRIVATE wq_messaging wq_ipc)

# A test program of its own: these tests need a window-message loop and the simulator.
wq_add_test(tarselkernel_units_tests
  SOURCES
    units/tests/UnitsTestSupport.h
    units/tests/LoggerTest.cpp
    units/tests/ClientTest.cpp
    units/tests/UnitTest.cpp
    units/tests/ElementSideTest.cpp
    units/tests/ClientQueueTest.cpp
  LIBS TarselKernel wq_recorder_sim wq_messaging wq_ipc Qt6::Core
)
target_compile_definitions(tarselkernel_units_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

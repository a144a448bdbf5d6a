# The kernel controller: the controller object split by concern, its dispatch tables and the
# local settings it keeps; tested against the recorder simulator and a temporary settings store.
target_sources(TarselKernel PRIVATE
  controller/TarselBackground.h controller/TarselBackground.cpp
  controller/TarselBackgroundListener.h
  controller/KernelNotice.h
  controller/WndCtrlAction.h
  controller/ControllerUnitState.h
  controller/ControllerDispatch.h
  controller/ControllerXml.h
  controller/ControllerSettingsKeys.h
  controller/TarselBackground_Units.cpp
  controller/TarselBackground_Send.cpp
  controller/TarselBackground_Errors.cpp
  controller/TarselBackground_Dispatch.cpp
  controller/TarselBackground_DispatchTables.cpp
  controller/TarselBackground_Logon.cpp
  controller/TarselBackground_Tree.cpp
  controller/TarselBackground_WndCtrl.cpp
  controller/TarselBackground_Settings.cpp
  controller/TarselBackground_LoadDb.cpp
  controller/TarselBackground_Spooler.cpp
  controller/TarselBackground_Product.cpp
  controller/TarselBackground_Maps.cpp
  controller/ControllerAlarms.h
  controller/TarselBackground_Accounts.cpp
  controller/TarselBackground_Groups.cpp
  controller/TarselBackground_SystemSettings.cpp
  controller/TarselBackground_Alarms.cpp
  controller/TarselBackground_AlarmSearch.cpp
  controller/TarselBackground_AlarmRules.cpp
  controller/TarselBackground_Schedules.cpp
)

wq_add_test(tarselkernel_controller_tests
  SOURCES
    controller/tests/ControllerTestSupport.h
    controller/tests/ControllerTestSupport.cpp
    controller/tests/DispatchTest.cpp
    controller/tests/LogonTest.cpp
    controller/tests/ServiceTest.cpp
    controller/tests/TreeTest.cpp
    controller/tests/WndCtrlTest.cpp
    controller/tests/SettingsTest.cpp
    controller/tests/MapsTest.cpp
    controller/tests/SpoolerTest.cpp
    controller/tests/AdminTestSupport.h
    controller/tests/AccountsTest.cpp
    controller/tests/RecorderSettingsTest.cpp
    controller/tests/SchedulesTest.cpp
    controller/tests/AlarmsTest.cpp
  LIBS TarselKernel wq_recorder_sim wq_messaging Qt6::Core
)
target_compile_definitions(tarselkernel_controller_tests PRIVATE
  WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")

# Log-on to 64 simulated recorders through the controller beside bare broker clients.
wq_add_bench(controller_logon_bench SOURCES controller/bench/LogonBench.cpp
  LIBS TarselKernel wq_recorder_sim wq_messaging Qt6::Core)
if(TARGET controller_logon_bench)
  target_compile_definitions(controller_logon_bench PRIVATE
    WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")
endif()

# Alarms at 1,000 a second from 16 simulated recorders through the controller beside bare broker
# clients receiving the same notifications.
wq_add_bench(controller_alarm_bench SOURCES controller/bench/AlarmBench.cpp
  LIBS TarselKernel wq_recorder_sim wq_messaging Qt6::Core)
if(TARGET controller_alarm_bench)
  target_compile_definitions(controller_alarm_bench PRIVATE
    WQ_SIM_REPLIES="${CMAKE_SOURCE_DIR}/testing/recorder-sim/replies")
endif()

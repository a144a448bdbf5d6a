# The common services that need no window of their own: dispatcher, rights, translation and the
# language pack, ZIP, files, mailslot messages, the player process, multicast, monitors, the
# keyboard assistant, the timer manager and the resource monitor.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SIGCPP REQUIRED IMPORTED_TARGET sigc++-2.0)

target_sources(TarselCommon PRIVATE
  dispatcher/CWinMsgDispatcher.cpp dispatcher/CWinMsgDispatcher.h
  auth/CAuthManager.cpp auth/CAuthManager.h
  mailslot/XmlText.cpp mailslot/XmlText.h
  mailslot/CLumoViewControlHelper.cpp mailslot/CLumoViewControlHelper.h
  mailslot/WqdPlayerMailslotHanlder.cpp mailslot/WqdPlayerMailslotHanlder.h
  utility/TarselCommonUtility.cpp utility/TarselCommonUtility.h
  language/CMultiLanguage2.cpp language/CMultiLanguage2.h language/TranslationGeneration.h language/WindowTranslation.cpp
  services/TimerManager.cpp services/TimerManager.h
  services/ResourceMonitor.cpp services/ResourceMonitor.h
  keyboard/CKeyboardAssistant.cpp keyboard/CKeyboardAssistant.h
  monitor/CMonitors.cpp monitor/CMonitors.h
  monitor/CMonitorDC.cpp monitor/CMonitorDC.h
  monitor/MonitorSurface.cpp monitor/MonitorSurface.h
  net/CMulticastSocket.cpp net/CMulticastSocket.h
  zip/Zip.h zip/ZipInternal.h zip/ZipRead.cpp zip/ZipWrite.cpp
)
target_link_libraries(TarselCommon PUBLIC wq_win PkgConfig::SIGCPP PRIVATE wq_ipc Qt6::Core Qt6::Gui ZLIB::ZLIB)

wq_add_test(tarselcommon_services_tests
  SOURCES
    tests/ServicesTestMain.cpp
    tests/DispatcherTest.cpp
    tests/AuthManagerTest.cpp
    tests/ZipTest.cpp
    tests/LanguageTest.cpp
    tests/MailslotMessagesTest.cpp
    tests/TimerManagerTest.cpp
    tests/ResourceMonitorTest.cpp
    tests/KeyboardAssistantTest.cpp
    tests/SettingsStoreServicesTest.cpp
  LIBS TarselCommon wq_win wq_ipc Qt6::Core
)

# The monitors need a GUI application with configured screens: an executable of their own.
add_executable(tarselcommon_monitor_tests tests/MonitorsTest.cpp)
target_link_libraries(tarselcommon_monitor_tests PRIVATE TarselCommon wq_mfc Qt6::Widgets GTest::gtest wq_options)
set_target_properties(tarselcommon_monitor_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
gtest_discover_tests(tarselcommon_monitor_tests DISCOVERY_TIMEOUT 60)

# Multicast needs a private network namespace, which the test process enters for good: an
# executable of its own.
wq_add_test(tarselcommon_multicast_tests
  SOURCES
    tests/MulticastSocketTest.cpp
    ${CMAKE_SOURCE_DIR}/discovery/tests/PrivateNetwork.cpp
  LIBS TarselCommon wq_win Qt6::Core
)

# Window texts and window objects: a GUI application (offscreen platform).
wq_add_test(tarselcommon_window_services_tests
  SOURCES tests/WindowTranslationTest.cpp
  LIBS TarselCommon wq_mfc wq_win Qt6::Widgets
)

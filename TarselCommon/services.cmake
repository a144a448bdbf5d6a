# The common services that need no window of their own: dispatcher, rights, translation and the
# language pack, ZIP, files, mailslot messages, the player process, multicast, the keyboard
# assistant, the timer manager and the resource monitor. Their calls that take window objects
# are TarselCommonGui's (gui/WindowObjectCalls.cpp).
find_package(Qt6 REQUIRED COMPONENTS Core)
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
  language/CMultiLanguage2.cpp language/CMultiLanguage2.h language/TranslationGeneration.h
  services/TimerManager.cpp services/TimerManager.h
  services/ResourceMonitor.cpp services/ResourceMonitor.h
  keyboard/CKeyboardAssistant.cpp keyboard/CKeyboardAssistant.h
  net/CMulticastSocket.cpp net/CMulticastSocket.h
  zip/Zip.h zip/ZipInternal.h zip/ZipRead.cpp zip/ZipWrite.cpp
)
target_link_libraries(TarselCommon PUBLIC wq_win PkgConfig::SIGCPP PRIVATE wq_ipc Qt6::Core ZLIB::ZLIB)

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
  LIBS TarselCommon wq_win wq_ipc Qt6::Core ZLIB::ZLIB
)

# Multicast needs a private network namespace, which the test process enters for good: an
# executable of its own.
wq_add_test(tarselcommon_multicast_tests
  SOURCES
    tests/MulticastSocketTest.cpp
    ${CMAKE_SOURCE_DIR}/discovery/tests/PrivateNetwork.cpp
  LIBS TarselCommon wq_win Qt6::Core
)

# The settings tables of vms.db and their tests (included by CMakeLists.txt after the targets).
target_sources(TarselCommon PRIVATE
  config/VmsConfigHandlerOps.cpp config/VmsConfigHandlerSaves.cpp
  config/tables/AccountTables.cpp config/tables/AccountTables.h
  config/tables/PatternTables.cpp config/tables/PatternTables.h
  config/tables/ProfileTables.cpp config/tables/ProfileTables.h
  config/tables/RecordAccess.h
  config/tables/RecorderTables.cpp config/tables/RecorderTables.h
  config/tables/SpoolerTables.cpp config/tables/SpoolerTables.h
  config/tables/TableFamily.cpp config/tables/TableFamily.h
  config/tables/ViewerTables.cpp config/tables/ViewerTables.h
  config/tables/WorkstationTables.cpp config/tables/WorkstationTables.h
)
target_sources(tarselcommon_tests PRIVATE
  tests/SettingsTablesTest.cpp
  tests/VmsConfigHandlerTest.cpp
  tests/VmsStore.h
)
wq_add_bench(settings_store_bench SOURCES bench/SettingsStoreBench.cpp LIBS TarselCommon)

# The element model (recorders, schedules, volumes, accounts, maps, digital I/O points, alarm
# rules with their items and offers, alarm and event-log objects, the GUI's tags) and the
# channel base it looks into. Headless: string, collection and time classes only.
target_sources(TarselKernel PRIVATE
  elements/EleXml.cpp elements/EleXml.h
  elements/ElementDirectory.cpp elements/ElementDirectory.h
  elements/KernelTags.h
  elements/CElementBase.cpp elements/CElementBase.h
  elements/CElementContainer.cpp elements/CElementContainerLookups.cpp elements/CElementContainer.h
  elements/CEleInfo.h
  elements/CEleWrapper.cpp elements/CEleWrapper.h
  elements/CEleTarsel.cpp elements/CEleTarsel.h
  elements/CEleMap.cpp elements/CEleMap.h
  elements/CEleMapHierarchy.cpp elements/CEleMapHierarchy.h
  elements/CEleVantor.cpp elements/CEleVantor.h
  elements/CEleDIO.cpp elements/CEleDIO.h
  elements/CEleVolume.cpp elements/CEleVolume.h
  elements/CEleSchedule.cpp elements/CEleSchedule.h
  elements/CEleAccount.cpp elements/CEleAccount.h
  elements/CEleAccountGroup.cpp elements/CEleAccountGroup.h
  elements/CAlarmObj.cpp elements/CAlarmObj.h
  elements/CEventLogObj.cpp elements/CEventLogObj.h
  elements/CObjectSearchResult.cpp elements/CObjectSearchResult.h
  elements/CEleAlarmRuleItem.cpp elements/CEleAlarmRuleItem.h
  elements/CEleAlarmRuleHWM.cpp elements/CEleAlarmRuleHWM.h
  elements/CEleAlarmRuleMail.cpp elements/CEleAlarmRuleMail.h
  elements/CEleAlarmRuleDialogPopup.cpp elements/CEleAlarmRuleDialogPopup.h
  elements/CEleAlarmRuleVideoPopup.cpp elements/CEleAlarmRuleVideoPopup.h
  elements/CEleAlarmRule.cpp elements/CEleAlarmRuleOffers.cpp elements/CEleAlarmRule.h
  elements/CEleChannelSimpleAlarmRule.cpp elements/CEleChannelSimpleAlarmRule.h
  elements/CUnitElementModel.cpp elements/CUnitElementModel.h
  channels/CEleChannel.cpp channels/CEleChannel.h
)

wq_add_test(tarselkernel_elements_tests
  SOURCES
    elements/tests/ElementTestSupport.h
    elements/tests/TestChannel.h
    elements/tests/ContainerTest.cpp
    elements/tests/WrapperTest.cpp
    elements/tests/VantorTest.cpp
    elements/tests/VolumeScheduleTest.cpp
    elements/tests/AccountTest.cpp
    elements/tests/AlarmEventTest.cpp
    elements/tests/AlarmRuleTest.cpp
    elements/tests/SimpleRuleOffersTest.cpp
  LIBS TarselKernel
)

# Loading a recorder of 256 channels, 1,000 schedules and 10,000 alarms beside the DOM parse alone.
wq_add_bench(element_load_bench SOURCES elements/bench/ElementLoadBench.cpp LIBS TarselKernel)

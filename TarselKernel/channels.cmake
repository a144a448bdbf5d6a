# The camera channel model: the channel base's reading and points (its fields live beside the
# element model), the profile tag, the vendor section engine with its records and templates, the
# channels of the maker's own devices, the vendor channels and the factory. Headless.
target_sources(TarselKernel PRIVATE
  channels/CEleChannelDetail.cpp
  channels/CCameraProfileTag.cpp channels/CCameraProfileTag.h
  channels/ChannelRecord.h channels/ChannelRecordMacros.h
  channels/SectionXml.cpp channels/SectionXml.h
  channels/CEleChannelVendor.cpp channels/CEleChannelVendor.h
  channels/CEleChannelAxis.cpp channels/CEleChannelAxis.h
  channels/CEleChannelActi.cpp channels/CEleChannelActi.h
  channels/CEleChannelTessar.cpp channels/CEleChannelTessar.h
  channels/CEleChannelBosch.cpp channels/CEleChannelBosch.h
  channels/CEleChannelHikVision.cpp channels/CEleChannelHikVision.h
  channels/CEleChannelDynaColor.cpp channels/CEleChannelDynaColor.h
  channels/CEleChannelWqFake.cpp channels/CEleChannelWqFake.h
  channels/CEleChannelWqVirtual.cpp channels/CEleChannelWqVirtual.h
  channels/CEleChannelFactory.cpp
)

wq_add_test(tarselkernel_channels_tests
  SOURCES
    channels/tests/ChannelTestSupport.h
    channels/tests/ChannelBaseTest.cpp
    channels/tests/AxisChannelTest.cpp
    channels/tests/VendorChannelTest.cpp
    channels/tests/VendorGoldenTest.cpp
    channels/tests/DeviceChannelTest.cpp
    channels/tests/ChannelFactoryTest.cpp
  LIBS TarselKernel
)

# Reading and writing back the configuration of 1,000 channels beside the DOM parse alone.
wq_add_bench(channel_config_bench SOURCES channels/bench/ChannelConfigBench.cpp LIBS TarselKernel)

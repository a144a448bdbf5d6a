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
  channels/CEleChannelFlexWATCH.cpp channels/CEleChannelFlexWATCH.h
  channels/CEleChannelIQEye.cpp channels/CEleChannelIQEye.h
  channels/CEleChanneliCanTek.cpp channels/CEleChanneliCanTek.h
  channels/CEleChannelInfinova.cpp channels/CEleChannelInfinova.h
  channels/CEleChannelLilin.cpp channels/CEleChannelLilin.h
  channels/CEleChannelPelco.cpp channels/CEleChannelPelco.h
  channels/CEleChannelQuiron.cpp channels/CEleChannelQuiron.h
  channels/CEleChannelQuiron2.cpp channels/CEleChannelQuiron2.h
  channels/CEleChannelPanasonic.cpp channels/CEleChannelPanasonic.h
  channels/CEleChannelHalden.cpp channels/CEleChannelHalden.h
  channels/CEleChannelHalden2.cpp channels/CEleChannelHalden2.h
  channels/CEleChannelSamsung.cpp channels/CEleChannelSamsung.h
  channels/CEleChannelToshiba.cpp channels/CEleChannelToshiba.h
  channels/CEleChannelVivotek.cpp channels/CEleChannelVivotek.h
  channels/CEleChannelZavio.cpp channels/CEleChannelZavio.h
  channels/CEleChannelSony.cpp channels/CEleChannelSony.h
  channels/CEleChannelMobotix.cpp channels/CEleChannelMobotix.h
  channels/CEleChannelArecont.cpp channels/CEleChannelArecont.h
  channels/CEleChannelSanyo.cpp channels/CEleChannelSanyo.h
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
    channels/tests/MapVendorGoldenTest.cpp
    channels/tests/WindowVendorGoldenTest.cpp
    channels/tests/ListVendorGoldenTest.cpp
    channels/tests/ArecontChannelTest.cpp
    channels/tests/SanyoChannelTest.cpp
    channels/tests/DeviceChannelTest.cpp
    channels/tests/ChannelFactoryTest.cpp
  LIBS TarselKernel
)

# Reading and writing back the configuration of 1,000 channels beside the DOM parse alone.
wq_add_bench(channel_config_bench SOURCES channels/bench/ChannelConfigBench.cpp LIBS TarselKernel)

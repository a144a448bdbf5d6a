# Value types and code tables: channels, camera models, time values, packet types.
target_sources(wq_xutil PRIVATE
  domain.cpp domain.h
  timestamp.cpp timestamp.h
  packet_type.cpp packet_type.h
  value_text.cpp value_text.h
  string_format.cpp string_format.h
)
target_link_libraries(wq_xutil PUBLIC ACE::ACE)

target_sources(xutil_tests PRIVATE
  tests/ChannelTest.cpp
  tests/TimeValueTest.cpp
  tests/PacketTypeTest.cpp
  tests/StringFormatTest.cpp
)

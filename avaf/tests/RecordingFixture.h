#pragma once
// Builds packets and whole recordings for the tests of the writer, index and reader.

#include "avaf/element.h"
#include "avaf/indexer.h"
#include "avaf/writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace wq::test {

inline AVAFPacketPtr MakePacket(const PacketType& type, int32_t seconds, int32_t micros,
                                uint32_t payloadBytes, char fill = 'v')
{
    std::shared_ptr<AVAFPacket> packet;
    if (IsEventClass(PacketClass(type)))
        packet = std::make_shared<AVAFEventPacket>();
    else if (PacketClass(type) == kClassAudio)
        packet = std::make_shared<AVAFAudioPacket>();
    else
        packet = std::make_shared<AVAFVideoPacket>();
    packet->setPacketType(type);
    packet->pkt_time = TimeValue(seconds, micros);
    SharedBytes bytes = MakeBytes(payloadBytes);
    std::memset(bytes.get(), fill, payloadBytes);
    packet->setPayload(bytes, payloadBytes);
    return packet;
}

inline AVAFGOPHeader GopFormat(uint32_t width = 640, uint32_t height = 480, char codec = 'H')
{
    AVAFGOPHeader g;
    g.codec = codec;
    g.fps = 30;
    g.width = width;
    g.height = height;
    return g;
}

/** One second of video: a key frame and `pFrames` P frames spread over the second. */
inline void AppendSecond(AVAFWriter& writer, int32_t second, int pFrames, uint32_t bytes = 200)
{
    ASSERT_NE(writer.appendPacket(MakePacket(kPacketVideoI, second, 0, bytes, 'I')), '0');
    for (int i = 1; i <= pFrames; ++i)
        ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, second, i * (1000000 / (pFrames + 1)),
                                                 bytes / 2, 'P')),
                  'p');
}

} // namespace wq::test

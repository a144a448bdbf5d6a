/*
 * Exercises the messages that carry stream data: video header, media packet, stream code and
 * snapshot response. Each section compares a PDU built by hand with what the message reads and
 * writes, then feeds attribute blocks at and beyond the limits. MessageParse goes through the
 * whole PDU, while Attrs hands over the attribute block alone. Throughout, a block whose size
 * cannot fit the fixed layout throws InvalidArgumentException, and one with unacceptable values
 * returns false.
 */
#include "wqsp2/wqsp2_stream_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "avaf/element.h"
#include "wqsp2/tests/PduBuilder.h"
#include "wqsp2/wqcp2_snapshot_resp.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

template <typename M>
bool MessageParse(M& m, const Bytes& pdu)
{
    return m.parse(pdu.data(), static_cast<uint32_t>(pdu.size()));
}
// Stands in for the header step by setting tid and status by hand, so that a refusal is due to the
// attribute block under test.
template <typename M>
bool Attrs(M& m, const Bytes& attrs)
{
    m.tid = testing::kTid;
    m.status_code = 200;
    return m.demarshal_attrs(attrs.data(), static_cast<uint32_t>(attrs.size()));
}

// ---- video header ------------------------------------------------------------------------------

TEST(VideoHeaderMessageTest, GoldenBytesBothWaysAndTheGopHeader)
{
    // The ten bytes are codec 0x48 'H', fps 0x19 = 25, width 0x00000780 = 1920 and height
    // 0x00000438 = 1080, the numbers with their low byte first.
    const Bytes golden = PduBuilder().respHeader(193, 200, 10).hex("48 19 80 07 00 00 38 04 00 00");
    WQRP2VHeaderMessage m;
    ASSERT_TRUE(MessageParse(m, golden));
    EXPECT_EQ(m.codec, 'H');
    EXPECT_EQ(m.fps, 25u);
    EXPECT_EQ(m.width, 1920u);
    EXPECT_EQ(m.height, 1080u);
    EXPECT_EQ(ToBytes(m.marshal()), golden);
    // The text names height before width, the reverse of their order in the bytes.
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("codec[H], fps[25], height[1080], width[1920]"));

    const AVAFGOPHeader gop = m.toGOPHeader();
    EXPECT_EQ(gop.codec, 'H');
    EXPECT_EQ(gop.width, 1920u);
    EXPECT_EQ(gop.height, 1080u);
    EXPECT_EQ(gop.fps, 25u);
    EXPECT_EQ(gop.tid, testing::kTid);
}

TEST(VideoHeaderMessageTest, BoundsOfTheFormat)
{
    struct Case {
        char codec;
        uint8_t fps;
        uint32_t width, height;
        bool valid;
    };
    // The upper limits are inclusive: 30 fps, 4000 wide and 5000 high pass together. Each refused
    // case breaks a single rule, so a failure points to the rule that changed.
    for (const Case& c : {Case{'M', 30, 4000, 5000, true}, Case{'M', 31, 4000, 5000, false},
                          Case{'M', 30, 4001, 5000, false}, Case{'M', 30, 4000, 5001, false},
                          Case{'?', 30, 4000, 5000, false}, Case{'J', 0, 1, 1, false},
                          Case{'J', 1, 0, 1, false}, Case{'J', 1, 1, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.codec << " " << int(c.fps) << " " << c.width << "x" << c.height);
        WQRP2VHeaderMessage m;
        EXPECT_EQ(Attrs(m, PduBuilder().u8(c.codec).u8(c.fps).u32(c.width).u32(c.height)), c.valid);
    }
    WQRP2VHeaderMessage m;
    // The block has one legal size, 10 bytes; 9 and 11 sit on either side of it.
    EXPECT_THROW(Attrs(m, Bytes(9, 1)), InvalidArgumentException);
    EXPECT_THROW(Attrs(m, Bytes(11, 1)), InvalidArgumentException);
}

// ---- media packet ------------------------------------------------------------------------------

Bytes PlainAttrs(uint8_t cls, uint32_t sub, int32_t s, int32_t us, uint32_t number, uint8_t sub_index,
                 const std::string& payload)
{
    // The plain fixed part is 22 bytes: class 1, sub 4, seconds 4, microseconds 4, channel 5 and
    // payload length 4. The length field therefore starts at offset 18, which the oversized
    // payload case below relies on when it cuts the block there.
    return PduBuilder().u8(cls).u32(sub).u32(s).u32(us).channel(number, sub_index).u32(
        static_cast<uint32_t>(payload.size())).text(payload);
}

TEST(PacketMessageTest, PlainPacketGoldenBytesBothWays)
{
    // Three payload bytes make a block of 22 + 3 = 25 bytes. Sub index 255 is the largest value
    // its single byte can hold.
    const Bytes attrs = PlainAttrs(1, 1, 1262304000, 250000, 3, 255, "abc");
    const Bytes golden = PduBuilder().respHeader(194, 200, static_cast<uint32_t>(attrs.size())).raw(attrs);
    WQRP2PacketMessage m;
    ASSERT_TRUE(MessageParse(m, golden));
    ASSERT_TRUE(m.packet);
    EXPECT_EQ(m.packet->typeId(), typeid(AVAFVideoPacket));
    EXPECT_EQ(m.packet->packetType(), kPacketVideoI);
    EXPECT_EQ(m.packet->channel, (Channel::retval{3, 255}));
    EXPECT_EQ(m.packet->tid, testing::kTid);
    EXPECT_EQ(m.packet->pkt_time, TimeValue(1262304000, 250000));
    EXPECT_EQ(std::string(m.packet->payload.get(), m.packet->payload_len), "abc");
    EXPECT_EQ(ToBytes(m.marshal()), golden);
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("type[VIDEO:I], packet_time[1262304000.250000], payload[3]"));
}

TEST(PacketMessageTest, TimeIsNormalisedAndClassesChooseTheKind)
{
    WQRP2PacketMessage m;
    // 1,500,000 microseconds hold one whole second, so 5 s becomes 6 s and 500,000 microseconds
    // remain.
    ASSERT_TRUE(Attrs(m, PlainAttrs(1, 2, 5, 1500000, 1, 0, "x")));
    EXPECT_EQ(m.packet->pkt_time, TimeValue(6, 500000));

    struct Case {
        uint8_t cls;
        const std::type_info* kind; // null: refused
    };
    // 0x11 and 0x4F are accepted as events while their neighbours 0x10 and 0x50 are refused, which
    // pins both ends of the range. Class 15, used by most notifications in the stream code test,
    // is refused as a media packet.
    for (const Case& c : {Case{2, &typeid(AVAFAudioPacket)}, Case{0x11, &typeid(AVAFEventPacket)},
                          Case{0x4F, &typeid(AVAFEventPacket)}, Case{0x10, nullptr}, Case{0x50, nullptr},
                          Case{15, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.cls));
        WQRP2PacketMessage p;
        EXPECT_EQ(Attrs(p, PlainAttrs(c.cls, 1, 1262304000, 0, 1, 0, "<e/>")), c.kind != nullptr);
        if (c.kind) {
            ASSERT_TRUE(p.packet);
            EXPECT_EQ(p.packet->typeId(), *c.kind);
        } else {
            // A refused block must not leave a half-built packet behind for the caller to find.
            EXPECT_FALSE(p.packet);
        }
    }
}

Bytes ExtendedAttrs(uint32_t e, uint32_t n, const Bytes& rest)
{
    // Class 1 with sub 10 selects the extended form. It has two lengths, e for the extension and n
    // for the payload, so its fixed part is 26 bytes instead of 22. The lengths are passed apart
    // from the data so that a case can make them disagree.
    return PduBuilder().u8(1).u32(10).u32(1262304000).u32(0).channel(2, 0).u32(e).u32(n).raw(rest);
}

TEST(PacketMessageTest, MalformedMediaBlocks)
{
    const Bytes threeBytes = PlainAttrs(1, 1, 1262304000, 0, 1, 0, "abc");
    Bytes oneMore = threeBytes;
    oneMore.push_back(0);
    // The table takes 17 bytes: 1 leading byte, a count of 4 bytes and 12 bytes for the one image.
    // That is the extension length of 17 used in the cases below.
    const Bytes frameTable = PduBuilder().u8(1).u32(1).u32(0).u32(0).u32(4); // one image of 4 bytes
    struct Case {
        const char* name;
        Bytes attrs;
        bool throws;
    };
    // Only blocks below the fixed part of their form throw: 21 bytes against 22, and 5 + 20 = 25
    // against 26. The wrapping case is built so that its 32-bit sum, 28, equals the real block
    // size of 26 + 2 and a plain comparison of sizes would pass. The count 0x40000000 is similar:
    // times 12 bytes per image it is 0 in 32 bits, so the table would seem to fit in its 17 bytes.
    const std::vector<Case> cases = {
        {"under the plain fixed part", Bytes(21, 1), true},
        {"plain with no payload", PlainAttrs(1, 1, 1262304000, 0, 1, 0, ""), false},
        {"plain block one byte longer than declared", oneMore, false},
        {"payload above 5,000,000", PduBuilder().raw(Bytes(threeBytes.begin(), threeBytes.begin() + 18)).u32(5000001).text("abc"), false},
        {"extended under its fixed part", PduBuilder().u8(1).u32(10).raw(Bytes(20, 0)), true},
        {"extended without extension", ExtendedAttrs(0, 4, Bytes{1, 2, 3, 4}), false},
        // 26 + e + n wraps to 28 in 32 bits; read in 64 bits it is refused before any copy.
        {"extended lengths that wrap around", ExtendedAttrs(0xFFFFFFFFu - 26u - 5000000u + 29u, 5000000, Bytes{0, 0}), false},
        {"frame list longer than the payload", ExtendedAttrs(17, 3, PduBuilder().raw(frameTable).hex("01 02 03")), false},
        {"frame count beyond the extension", ExtendedAttrs(17, 4, PduBuilder().u8(1).u32(0x40000000).u32(0).u32(0).u32(4).hex("01020304")), false},
        {"frame count of zero", ExtendedAttrs(5, 4, PduBuilder().u8(1).u32(0).hex("01020304")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WQRP2PacketMessage m;
        if (c.throws) {
            EXPECT_THROW(Attrs(m, c.attrs), InvalidArgumentException);
        } else {
            EXPECT_FALSE(Attrs(m, c.attrs));
            EXPECT_FALSE(m.packet);
        }
    }
}

TEST(PacketMessageTest, MultipleVideoTravelsInTheExtendedForm)
{
    // The two pictures differ in tag, length and content, so swapping them or mixing up their
    // lengths would be noticed.
    AVAFImageMap images;
    SharedBytes a = MakeBytes(3), b = MakeBytes(2);
    std::memcpy(a.get(), "abc", 3);
    std::memcpy(b.get(), "de", 2);
    images[0] = AVAFImage{7, 3, a};
    images[1] = AVAFImage{8, 2, b};
    std::shared_ptr<AVAFPacket> packet = makeMultipleVideoPacket(images);
    ASSERT_TRUE(packet);
    packet->setPacketType(kPacketVideoMultipleI);
    packet->pkt_time = TimeValue(1262304000, 1);
    packet->channel = {4, 0};

    WQRP2PacketMessage m;
    m.tid = testing::kTid;
    m.packet = packet;
    const Bytes pdu = ToBytes(m.marshal());
    const uint32_t e = packet->eph_len;
    // The last 5 are the picture bytes, 3 + 2. The extension length is taken from the packet, so
    // the test does not fix the size of the table.
    ASSERT_EQ(pdu.size(), 44u + 26u + e + 5u);
    EXPECT_EQ(m.attrs_len, 26u + e + 5u);

    WQRP2PacketMessage read;
    ASSERT_TRUE(MessageParse(read, pdu));
    // The reader has to choose the class from the type in the block; an ordinary video packet
    // would fail this cast.
    auto* multi = dynamic_cast<AVAFMultipleVideoPacket*>(read.packet.get());
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->images.size(), 2u);
    EXPECT_EQ(std::string(multi->images[1].bytes.get(), 2), "de");
    EXPECT_EQ(multi->images[0].tag, 7);
    // Writing the parsed message again must give the same bytes, so nothing needed for sending is
    // lost in reading.
    EXPECT_EQ(ToBytes(read.marshal()), pdu);
}

TEST(PacketMessageTest, APlainPacketWithAnExtensionIsSentWithoutIt)
{
    auto packet = std::make_shared<AVAFVideoPacket>();
    packet->setPacketType(kPacketVideoI);
    packet->pkt_time = TimeValue(1262304000);
    packet->channel = {1, 0};
    SharedBytes payload = MakeBytes(2), ext = MakeBytes(4);
    std::memcpy(payload.get(), "hi", 2);
    packet->setPayload(payload, 2);
    packet->setExtension(ext, 4);
    WQRP2PacketMessage m;
    m.tid = testing::kTid;
    m.packet = packet;
    const Bytes pdu = ToBytes(m.marshal());
    // The plain form has no field for an extension length, so the four extension bytes are left
    // out: 44 + 22 + 2 = 68 bytes.
    EXPECT_EQ(pdu.size(), 44u + 22u + 2u);
    WQRP2PacketMessage read;
    ASSERT_TRUE(MessageParse(read, pdu));
    EXPECT_EQ(read.packet->eph_len, 0u);
    EXPECT_EQ(std::string(read.packet->payload.get(), 2), "hi");
}

// ---- stream code -------------------------------------------------------------------------------

TEST(StreamCodeMessageTest, CodesNameTheirNotifications)
{
    struct Case {
        uint8_t code;
        const char* name;
        PacketType type;
    };
    // Each code maps to one notification type, a pair of class and sub. Code 4 is the one whose
    // class is 20 and not 15, so the class cannot be assumed.
    for (const Case& c : {Case{1, "EOS", {15, 7}}, Case{2, "CROSS_GOP", {15, 6}}, Case{3, "RENEW_GOP", {15, 5}},
                          Case{4, "VIDEO_BACK", {20, 2}}, Case{5, "CHANNEL_REMOVED", {15, 13}},
                          Case{6, "STORAGE_UNAVAILABLE", {15, 12}}, Case{161, "S_ERR", {15, 9}},
                          Case{162, "N_ERR", {15, 8}}}) {
        SCOPED_TRACE(c.name);
        const Bytes golden = PduBuilder().respHeader(196, 200, 1).u8(c.code);
        WQSP2StreamCodeMessage m;
        ASSERT_TRUE(MessageParse(m, golden));
        EXPECT_EQ(ToBytes(m.marshal()), golden);
        EXPECT_THAT(m.dump(true), ::testing::EndsWith(std::string("code[") + c.name + "]"));
        auto n = m.toNotificationPacket();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->packetType(), c.type);
    }
    // A non-zero code without a name is still a valid message. It has no notification, so callers
    // must check the pointer from toNotificationPacket() before using it.
    WQSP2StreamCodeMessage unknown;
    EXPECT_TRUE(Attrs(unknown, Bytes{7}));
    EXPECT_THAT(unknown.dump(true), ::testing::EndsWith("code[UNKNOWN]"));
    EXPECT_FALSE(unknown.toNotificationPacket());
    WQSP2StreamCodeMessage zero;
    // Zero is the value refused as content. No byte at all, or two bytes, is a wrong size and
    // throws.
    EXPECT_FALSE(Attrs(zero, Bytes{0}));
    EXPECT_THROW(Attrs(zero, Bytes{}), InvalidArgumentException);
    EXPECT_THROW(Attrs(zero, Bytes(2, 1)), InvalidArgumentException);
}

// ---- snapshot response -------------------------------------------------------------------------

TEST(SnapshotRespTest, GoldenBytesAndTheValidityOfThePicture)
{
    // The length 16 is a fixed part of 13 bytes, codec 1 and three numbers of 4, plus 3 picture
    // bytes.
    const Bytes golden = PduBuilder().respHeader(143, 200, 16).u8('J').u32(1262304000).u32(7).u32(3).text("jpg");
    WQCP2SnapshotRespMessage m;
    ASSERT_TRUE(MessageParse(m, golden));
    EXPECT_EQ(m.codec, 'J');
    EXPECT_EQ(m.picture->pkt_time, TimeValue(1262304000, 7));
    EXPECT_EQ(ToBytes(m.marshal()), golden);
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("codec[MJPEG], pkt_time[1262304000.000007], pkt_len[3]."));

    struct Case {
        const char* name;
        Bytes attrs;
        bool valid;
    };
    // The earliest time is exclusive: 1000000000 s with 0 microseconds is refused and with 1
    // microsecond accepted, so the comparison has to include the microseconds. The last case
    // declares 2 picture bytes but holds 1.
    const std::vector<Case> cases = {
        {"no picture bytes", PduBuilder().u8('J').u32(1262304000).u32(0).u32(0), false},
        {"exactly the earliest time", PduBuilder().u8('J').u32(1000000000).u32(0).u32(1).text("x"), false},
        {"one microsecond later", PduBuilder().u8('J').u32(1000000000).u32(1).u32(1).text("x"), true},
        {"picture longer than the block", PduBuilder().u8('J').u32(1262304000).u32(0).u32(2).text("x"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WQCP2SnapshotRespMessage s;
        EXPECT_EQ(Attrs(s, c.attrs), c.valid);
    }
    WQCP2SnapshotRespMessage s;
    // 12 bytes is one short of the fixed part.
    EXPECT_THROW(Attrs(s, Bytes(12, 0)), InvalidArgumentException);
    WQCP2SnapshotRespMessage empty;
    empty.tid = testing::kTid;
    empty.status_code = 200;
    // Without a picture there is nothing to send and marshal() throws, yet dump() must still work
    // and report length 0.
    EXPECT_THROW(empty.marshal(), CallingSequenceException);
    EXPECT_THAT(empty.dump(true), ::testing::EndsWith("pkt_len[0]."));
}

} // namespace
} // namespace wq

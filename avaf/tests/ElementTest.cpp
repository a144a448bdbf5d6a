/*
 * Pins the stored byte layout of file headers, GOP headers and packets, and the limits within
 * which they are accepted. Helpers build one good element each; a test marshals it, checks fields
 * at fixed little-endian offsets and demarshals it again, or spoils one value and expects a
 * refusal. Tests of the read functions put such bytes into a temporary file and compare the result
 * letter: 'p' for a packet that was read, '2' for a format error, '0' for an I/O error. Because
 * offsets and lengths are literal numbers here, a layout change shows up even if marshal and
 * demarshal still agree with each other.
 */
#include "avaf/element.h"

#include "avaf/file_accessor.h"
#include "avaf/le_bytes.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wq {
namespace {

// Matches by substring, so a test can name the telling part of a message and ignore whatever the
// logger puts around it.
bool Logged(const testing::LogCapture& log, const std::string& text)
{
    for (const auto& r : log.records())
        if (r.message.find(text) != std::string::npos)
            return true;
    return false;
}

// The last_gop value needs more than 32 bits, so a layout that stored it in four bytes would lose
// its top byte and fail the tests.
AVAFFileHeader Header(uint8_t ver, uint32_t channel, uint8_t sub = 0)
{
    AVAFFileHeader h;
    h.ver = ver;
    h.mac = {1, 2, 3, 4, 5, 6};
    h.channel = ChannelOf(channel, sub);
    h.state = 'U';
    h.first_gop = 1057;
    h.last_gop = 0x123456789A;
    return h;
}

// Version 1 stores the channel in a single byte: 300 is 0x12C, so 0x2C = 44 is kept and the reader
// gets 44 back. The sub channel follows at 8, the state at 9 and last_gop at 18.
TEST(FileHeaderTest, VersionOneKeepsTheLowByteOfTheChannel)
{
    const Marshalled m = Header(1, 300, 7).marshal();
    ASSERT_EQ(m.length, 30u);
    EXPECT_EQ(static_cast<uint8_t>(m.bytes[7]), 44);
    EXPECT_EQ(static_cast<uint8_t>(m.bytes[8]), 7);
    EXPECT_EQ(m.bytes[9], 'U');
    EXPECT_EQ(le::Get64(m.bytes.get() + 18), 0x123456789Au);
    AVAFFileHeader back;
    ASSERT_TRUE(back.demarshal(m.bytes.get(), m.length));
    EXPECT_EQ(ChannelNumber(back.channel), 44u);
    EXPECT_EQ(back.length(), 30u);
}

// Version 2 widens the channel to four bytes, which moves the state from offset 9 to 12. The
// extension length sits at 29 and its bytes start at 33. The area is padded to 1024 bytes, so the
// stored size is 33 + 1024 = 1057 whatever efh_len says.
TEST(FileHeaderTest, VersionTwoIsExactlyTheLayoutWithAZeroExtensionArea)
{
    AVAFFileHeader h = Header(2, 70000, 3);
    h.efh = MakeBytes(3);
    std::memcpy(h.efh.get(), "abc", 3);
    h.efh_len = 3;
    const Marshalled m = h.marshal();
    ASSERT_EQ(m.length, 1057u);
    EXPECT_EQ(le::Get32(m.bytes.get() + 7), 70000u);
    EXPECT_EQ(m.bytes[12], 'U');
    EXPECT_EQ(le::Get64(m.bytes.get() + 13), 1057u);
    EXPECT_EQ(le::Get32(m.bytes.get() + 29), 3u);
    EXPECT_EQ(std::string(m.bytes.get() + 33, 3), "abc");
    for (uint32_t i = 36; i < 1057; ++i)
        ASSERT_EQ(m.bytes[i], 0) << i;
    // length() follows efh_len (3 + 30) and not the 1057 bytes that marshal() produced, so the two
    // must not be used in place of each other.
    EXPECT_EQ(h.length(), 33u); // efh_len + 30, as stored files expect

    AVAFFileHeader back;
    // One byte less than the fixed size is refused, although the three extension bytes in use lie
    // well inside it.
    EXPECT_FALSE(back.demarshal(m.bytes.get(), 1056));
    ASSERT_TRUE(back.demarshal(m.bytes.get(), 1057));
    EXPECT_TRUE(AVAFFileHeaderEqual(back, h));
    EXPECT_EQ(back.dump(true), "ver[0x02], mac[01:02:03:04:05:06], channel[70000:3], state[0x55], "
                               "first_gop[0x421], last_gop[0x123456789a], efh_len[3].");
}

// The channel must lie in 1 to 100000, while the sub channel may go up to 255. marshal() answers a
// bad header with an empty result, so a caller has to test for that before using the bytes.
TEST(FileHeaderTest, MarshalAndValidityRefuseBadChannelsAndMac)
{
    struct Case {
        uint32_t channel;
        uint8_t sub;
        bool emptyMac;
        bool marshals;
    } cases[] = {
        {0, 0, false, false}, {100001, 0, false, false}, {1, 0, true, false},
        {100000, 255, false, true}, {1, 0, false, true},
    };
    for (const auto& c : cases) {
        AVAFFileHeader h = Header(2, c.channel, c.sub);
        if (c.emptyMac)
            h.mac.clear();
        EXPECT_EQ(!h.marshal().empty(), c.marshals) << c.channel;
        if (!c.emptyMac) {
            EXPECT_EQ(h.isValid(), c.marshals) << c.channel;
        }
    }
    // The channel is good here, so it is the zero first_gop that makes the header invalid.
    AVAFFileHeader fresh = Header(2, 1);
    fresh.first_gop = 0;
    EXPECT_FALSE(fresh.isValid());
    // Forty bytes are enough for the 30-byte version 1 layout, but the leading 3 is neither
    // version 1 nor version 2.
    const uint8_t garbage[40] = {3};
    EXPECT_FALSE(fresh.demarshal(reinterpret_cast<const char*>(garbage), sizeof garbage));
}

// The positions fit together: a 30-byte version 1 file header puts the GOP at 30, and its own 46
// bytes put the first packet at 76.
AVAFGOPHeader Gop()
{
    AVAFGOPHeader g;
    g.codec = 'H';
    g.fps = 30;
    g.height = 480;
    g.width = 640;
    g.first_pkt = 76;
    g.last_pkt = 500;
    g.prev_gop = 0;
    g.pos = 30;
    return g;
}

TEST(GopHeaderTest, LayoutAndValidity)
{
    AVAFGOPHeader g = Gop();
    g.next_gop = 0x1000;
    const Marshalled m = g.marshal();
    ASSERT_EQ(m.length, 46u);
    EXPECT_EQ(m.bytes[0], 'H');
    EXPECT_EQ(le::Get32(m.bytes.get() + 2), 480u); // height before width
    EXPECT_EQ(le::Get32(m.bytes.get() + 6), 640u);
    EXPECT_EQ(le::Get64(m.bytes.get() + 34), 0x1000u);
    AVAFGOPHeader back;
    ASSERT_TRUE(back.demarshal(m.bytes.get(), m.length));
    EXPECT_TRUE(AVAFGOPHeaderEqual(back, g));
    EXPECT_EQ(g.dump(true), "codec[H], fps[30], wxh[640 x 480], first_pkt[0x4c], last_pkt[0x1f4], "
                            "prev_gop[0x0], next_gop[0x1000], egh_len[0], pos[0x1e], "
                            "tid[00000000-0000-0000-0000-000000000000].");

    EXPECT_TRUE(g.isValid());
    // The first packet cannot start inside the GOP header: 30 + 46 = 76 is the lowest position
    // accepted, so 75 fails.
    g.first_pkt = 75;
    EXPECT_FALSE(g.isValid());
    g.first_pkt = 76;
    // With prev_gop 0 this is the first GOP, and 29 would place it inside the smallest file
    // header. Once prev_gop is set to 30, the same pos passes.
    g.pos = 29;
    EXPECT_FALSE(g.isValid());
    g.prev_gop = 30;
    EXPECT_TRUE(g.isValid());
    g.fps = 31;
    EXPECT_FALSE(g.isValidFormat());
    EXPECT_FALSE(DefaultGOPHeader().isValid());
    EXPECT_FALSE(AVAFGOPHeaderEqual(DefaultGOPHeader(), Gop()));
}

// Builds a packet by hand, without marshal(), so that lengths marshal() might refuse can still
// reach the reader. The 29-byte head holds the payload length at 21 and the extension length at
// 25. Passing announcedPayload makes the head disagree with the bytes that follow; its default
// 0xFFFFFFFF means "announce the real length" and so cannot itself be announced.
std::string StoredPacket(uint8_t cls, uint32_t sub, uint32_t payloadLength, uint32_t extensionLength,
                         uint32_t announcedPayload = 0xFFFFFFFF)
{
    std::string bytes(29 + extensionLength + payloadLength, 'x');
    le::Put8(bytes.data(), cls);
    le::Put32(bytes.data() + 1, sub);
    le::Put32(bytes.data() + 5, 1500000000);
    le::Put32(bytes.data() + 9, 5);
    le::Put64(bytes.data() + 13, 0);
    le::Put32(bytes.data() + 21, announcedPayload == 0xFFFFFFFF ? payloadLength : announcedPayload);
    le::Put32(bytes.data() + 25, extensionLength);
    return bytes;
}

// A null logged means that the log is not checked, and a null kind marks a row that must not yield
// a packet.
struct ReadCase {
    const char* name;
    uint8_t cls;
    uint32_t sub;
    uint32_t payload;
    uint32_t extension;
    AVAFResult result;
    const char* logged;
    const std::type_info* kind;
};

// Each limit is tried on both sides: a payload of 5000000 and an extension of 512 pass, and one
// more byte of either fails. Event classes run from 0x11 to 0x4F, with 0x10 and 0x50 as the
// refused neighbours.
TEST(ReadPacketTest, LengthsAndClassesFromTheFileAreChecked)
{
    const ReadCase cases[] = {
        {"largest payload", 1, 1, 5000000, 0, 'p', nullptr, &typeid(AVAFVideoPacket)},
        {"payload too long", 1, 1, 5000001, 0, '2', "illegal length of packet, 5000001.", nullptr},
        {"empty payload", 1, 1, 0, 4, '2', "illegal length of packet, 0.", nullptr},
        {"largest extension", 2, 1, 10, 512, 'p', nullptr, &typeid(AVAFAudioPacket)},
        {"extension too long", 1, 2, 10, 513, '2', "illegal length of EPH, 513.", nullptr},
        {"class below events", 0x10, 1, 10, 0, '2', "illegal packet format.", nullptr},
        {"class above events", 0x50, 1, 10, 0, '2', "illegal packet format.", nullptr},
        {"first event class", 0x11, 1, 10, 0, 'p', nullptr, &typeid(AVAFEventPacket)},
        {"last event class", 0x4F, 1, 10, 0, 'p', nullptr, &typeid(AVAFEventPacket)},
        {"internal class", 0x0F, 7, 10, 0, '2', "illegal packet format.", nullptr},
    };
    testing::TempDir dir{"avaf"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path("p");
        // The 40 filler bytes keep the packet away from the start of the file, so holder->pos
        // shows that the reader recorded the offset it was given.
        testing::WriteFile(path, std::string(40, '\0') + StoredPacket(c.cls, c.sub, c.payload, c.extension));
        LargeFileAccessor file(path, "rb");
        testing::LogCapture log("wq.common.avaf.reader");
        AVAFPacketHolder holder;
        EXPECT_EQ(readPacket(file, 40, holder), c.result);
        if (c.logged) {
            EXPECT_TRUE(Logged(log, c.logged));
        }
        if (c.kind) {
            ASSERT_TRUE(holder);
            EXPECT_EQ(holder->typeId(), *c.kind);
            EXPECT_EQ(holder->pos, 40);
            EXPECT_EQ(holder->payload_len, c.payload);
            EXPECT_EQ(holder->length(), 29 + c.payload + c.extension);
        }
    }
}

TEST(ReadPacketTest, TruncatedPacketIsAnIoErrorAndNeverOverReads)
{
    testing::TempDir dir{"avaf"};
    std::string bytes = StoredPacket(1, 2, 1000, 0);
    // The head still announces 1000 payload bytes but 999 are there, which is an I/O error and not
    // a format error. A start beyond the end of the file gives the same letter.
    bytes.resize(bytes.size() - 1);
    testing::WriteFile(dir.path("t"), bytes);
    LargeFileAccessor file(dir.path("t"), "rb");
    AVAFPacketHolder holder;
    EXPECT_EQ(readPacket(file, 0, holder), '0');
    EXPECT_EQ(readPacket(file, 5000, holder), '0');
}

TEST(ReadPacketTest, DemarshalRefusesShortOrInconsistentBytes)
{
    // demarshal() refuses a bare 29-byte head, since an empty payload is not allowed, and a head
    // that announces 11 bytes when 10 follow. Good bytes must come out of marshal() unchanged.
    AVAFVideoPacket p;
    const std::string headerOnly = StoredPacket(1, 1, 0, 0);
    EXPECT_FALSE(p.demarshal(headerOnly.data(), 29));
    const std::string lying = StoredPacket(1, 1, 10, 0, 11); // announces one byte more than given
    EXPECT_FALSE(p.demarshal(lying.data(), static_cast<uint32_t>(lying.size())));
    const std::string ok = StoredPacket(1, 1, 10, 0);
    ASSERT_TRUE(p.demarshal(ok.data(), static_cast<uint32_t>(ok.size())));
    EXPECT_TRUE(PacketTypeEqual(p.packetType(), PacketTypeOf(1, 1)));
    const Marshalled again = p.marshal();
    EXPECT_EQ(std::string(again.bytes.get(), again.length), ok);
}

TEST(GopHeaderReadTest, OversizedExtensionIsAFormatErrorWithoutALogLine)
{
    testing::TempDir dir{"avaf"};
    AVAFGOPHeader g = Gop();
    Marshalled m = g.marshal();
    // Offset 42 holds the extension length, here 3 MiB plus one. The file ends right after the
    // header, so getting '2' and not '0' shows that the length is judged before any extension byte
    // is read.
    le::Put32(m.bytes.get() + 42, 3145729);
    testing::WriteFile(dir.path("g"), std::string(m.bytes.get(), m.length));
    LargeFileAccessor file(dir.path("g"), "rb");
    testing::LogCapture log("wq.common.avaf.reader");
    AVAFGOPHeader out;
    EXPECT_EQ(readGOPHeader(file, 0, out), '2');
    EXPECT_TRUE(log.records().empty());
}

// Tags count up from 100 in list order, not in the order of the image numbers, so a test can tell
// whether a tag stayed with its image. If a number is listed twice, the later entry replaces the
// earlier.
AVAFImageMap Images(std::initializer_list<std::pair<int32_t, std::string>> list)
{
    AVAFImageMap images;
    int32_t tag = 100;
    for (const auto& [number, bytes] : list) {
        AVAFImage image;
        image.tag = tag++;
        image.length = static_cast<uint32_t>(bytes.size());
        image.bytes = MakeBytes(bytes.size());
        std::memcpy(image.bytes.get(), bytes.data(), bytes.size());
        images[number] = image;
    }
    return images;
}

TEST(MultipleVideoTest, BuildsAndParsesTheImageTable)
{
    // The extension is 5 bytes plus 12 for each image: 5 + 3 * 12 = 41. The images are given as 3,
    // 1, 2 but are stored by ascending number, hence the payload "abbccc".
    auto packet = makeMultipleVideoPacket(Images({{3, "ccc"}, {1, "a"}, {2, "bb"}}));
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->eph_len, 41u);
    EXPECT_EQ(packet->payload_len, 6u);
    EXPECT_EQ(packet->length(), 29u + 41 + 6);
    EXPECT_EQ(std::string(packet->payload.get(), 6), "abbccc");
    EXPECT_EQ(packet->eph[0], 1);

    auto parsed = parseMultipleVideoPacket(packet->eph, packet->eph_len, packet->payload, 6);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->images.size(), 3u);
    EXPECT_EQ(std::string(parsed->images[3].bytes.get(), 3), "ccc");
    EXPECT_EQ(parsed->images[2].tag, 102);

    packet->setPacketType(PacketTypeOf(1, 10));
    packet->pkt_time = TimeOf(1500000000, 0);
    const Marshalled m = packet->marshal();
    AVAFMultipleVideoPacket back;
    ASSERT_TRUE(back.demarshal(m.bytes.get(), m.length));
    EXPECT_EQ(back.images.size(), 3u);
    EXPECT_TRUE(back.isValid());
    // Each entry reads number, tag, length. Image 3 was listed first and so carries tag 100.
    EXPECT_NE(back.dump(true).find(" image[1:101:1], image[2:102:2], image[3:100:3]"),
              std::string::npos);

    // No images at all is a caller error and throws, while a single image without bytes gives a
    // null packet, so callers have to handle both.
    EXPECT_THROW(makeMultipleVideoPacket({}), InvalidArgumentException);
    EXPECT_FALSE(makeMultipleVideoPacket(Images({{1, ""}})));
}

// The good table is 5 + 2 * 12 = 29 bytes over an 8-byte payload, and each row breaks one number
// of it. Three images would need 41 bytes. Lengths 4 + 5 exceed 8, and 4 + 0xFFFFFFFF wraps to 3
// in 32 bits, which would look as if it fitted.
TEST(MultipleVideoTest, CraftedCountsAndLengthsAreRefused)
{
    auto good = makeMultipleVideoPacket(Images({{1, "aaaa"}, {2, "bbbb"}}));
    ASSERT_TRUE(good);
    struct Case {
        const char* name;
        uint32_t count;
        uint32_t secondLength;
        uint32_t extensionLength;
    } cases[] = {
        {"zero images", 0, 4, 29},
        {"count beyond the extension", 3, 4, 29},
        {"huge count", 0x7FFFFFFF, 4, 29},
        {"image beyond the payload", 2, 5, 29},
        {"length wrapping around", 2, 0xFFFFFFFF, 29},
        {"extension shorter than its table", 2, 4, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedBytes ext = MakeBytes(29);
        std::memcpy(ext.get(), good->eph.get(), 29);
        le::Put32(ext.get() + 1, c.count);
        // Skips the 5-byte head and the first 12-byte entry; the length is at offset 8 within an
        // entry.
        le::Put32(ext.get() + 5 + 12 + 8, c.secondLength);
        EXPECT_FALSE(parseMultipleVideoPacket(ext, c.extensionLength, good->payload, 8));

        // The same table must also be refused when it arrives inside a whole packet, where
        // demarshal() has to parse it.
        AVAFMultipleVideoPacket p;
        p.setPacketType(PacketTypeOf(1, 10));
        p.pkt_time = TimeOf(1500000000, 0);
        p.setExtension(ext, c.extensionLength);
        p.setPayload(good->payload, 8);
        const Marshalled m = p.marshal();
        AVAFMultipleVideoPacket back;
        EXPECT_FALSE(back.demarshal(m.bytes.get(), m.length));
    }
}

TEST(PacketTest, ValidityAndNotificationTypes)
{
    AVAFVideoPacket v;
    EXPECT_FALSE(v.isValid());
    v.pkt_time = TimeOf(1, 0);
    v.setPayload(MakeBytes(1), 1);
    EXPECT_TRUE(v.isValid());
    // Just the count changes, not the one-byte buffer: isValid() applies the same 5000000 limit as
    // the reader.
    v.payload_len = 5000001;
    EXPECT_FALSE(v.isValid());

    // A notification is valid for certain sub types of class 0x0F; sub type 7 under class 0x01
    // fails.
    for (uint32_t sub : {5u, 6u, 7u, 8u, 9u, 12u, 13u})
        EXPECT_TRUE(AVAFNotificationPacket(PacketTypeOf(0x0F, sub)).isValid()) << sub;
    for (uint32_t sub : {1u, 4u, 10u, 11u})
        EXPECT_FALSE(AVAFNotificationPacket(PacketTypeOf(0x0F, sub)).isValid()) << sub;
    EXPECT_FALSE(AVAFNotificationPacket(PacketTypeOf(0x01, 7)).isValid());
    EXPECT_EQ(AVAFNotificationPacket().length(), 0u);

    AVAFRawPacket raw;
    EXPECT_EQ(raw.attribute2(), -1);
    EXPECT_FALSE(raw.isValid());
    EXPECT_TRUE(raw.marshal().empty());
    EXPECT_EQ(raw.length(), 28u);
}

} // namespace
} // namespace wq

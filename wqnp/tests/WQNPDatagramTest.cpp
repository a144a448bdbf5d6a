/*
 * Follows a command from packing into a fixed-size datagram with a keyed MAC, through opening it
 * with the same key, to the receive guard, which adds the sender list, the clock window and the
 * replay rule. The guard remembers stamps it has accepted, so the order of check calls within a
 * test matters. Times are plain numbers placed around kNow, which keeps the results independent of
 * the machine's clock. The sender's stamp counter and the IPv4 text conversion are tested on their
 * own at the end.
 */
#include "wqnp/wqnp_datagram.h"
#include "wqnp/wqnp_receive_guard.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>
#include <vector>

namespace wq {
namespace {

const std::vector<uint8_t> kKey = {'s', 'i', 't', 'e', '-', 'k', 'e', 'y', '-', '0', '1'};
constexpr uint32_t kStation = 0x0A000005; // 10.0.0.5
// In microseconds, the unit senders stamp in, so an offset of 61'000'000 is 61 seconds.
constexpr uint64_t kNow = 1'800'000'000'000'000ULL;

std::vector<uint8_t> Pack(const std::string& name, const std::string& body, uint64_t stamp = kNow,
                          uint32_t sender = kStation, const std::vector<uint8_t>& key = kKey)
{
    std::vector<uint8_t> out;
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(PackWQNPDatagram(name, body, sender, stamp, key, out));
    return out;
}

// One key and one workstation: a datagram with another key or from another sender has to be
// refused.
WQNPSettings Settings()
{
    WQNPSettings settings;
    settings.key = kKey;
    settings.workstations = {kStation};
    return settings;
}

TEST(WQNPDatagram, BodyOf511BytesGoesOutAnd512IsRefused)
{
    std::vector<uint8_t> out;
    // The longest body that fits: 511 bytes and a terminating zero fill the 512-byte field. The
    // name follows the same rule, so 127 bytes is its limit and 128 is refused below.
    EXPECT_TRUE(PackWQNPDatagram(kWQNPViewerChannel, std::string(511, 'a'), kStation, kNow, kKey, out));
    EXPECT_EQ(out.size(), kWQNPDatagramSize);
    // Emptied so that the last check can show that none of the refused calls wrote any output.
    out.clear();
    EXPECT_FALSE(PackWQNPDatagram(kWQNPViewerChannel, std::string(512, 'a'), kStation, kNow, kKey, out));
    EXPECT_FALSE(PackWQNPDatagram(std::string(128, 'n'), "x", kStation, kNow, kKey, out));
    EXPECT_FALSE(PackWQNPDatagram(kWQNPViewerChannel, "x", kStation, kNow, {}, out));
    EXPECT_TRUE(out.empty());
}

TEST(WQNPDatagram, RoundTripKeepsTheFieldsAndLayout)
{
    const auto datagram = Pack(kWQNPPatternChannel, "<x/>", kNow + 7);
    // Building the string from a bare pointer reads up to the first zero, so this also relies on
    // the packed field being terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&datagram[kWQNPNameOffset])), kWQNPPatternChannel);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&datagram[kWQNPBodyOffset])), "<x/>");
    for (size_t i = 0; i < kWQNPNameOffset; ++i)
        EXPECT_EQ(datagram[i], 0);
    WQNPMessage message;
    ASSERT_EQ(OpenWQNPDatagram(datagram.data(), datagram.size(), kKey, message), WQNPCheck::Accepted);
    EXPECT_EQ(message.name, kWQNPPatternChannel);
    EXPECT_EQ(message.body, "<x/>");
    EXPECT_EQ(message.senderAddress, kStation);
    EXPECT_EQ(message.stamp, kNow + 7);
}

TEST(WQNPDatagram, UnterminatedFieldsAreCut)
{
    // A sender whose fields fill their whole width: the receiver reads 127 and 511 bytes.
    auto datagram = Pack("n", "b");
    std::fill(&datagram[kWQNPNameOffset], &datagram[kWQNPBodyOffset], 'n');
    std::fill(&datagram[kWQNPBodyOffset], &datagram[kWQNPFrameSize], 'b');
    unsigned int length = 0;
    // The MAC covers every byte before its own offset, so it has to be computed again after the
    // fields were overwritten; otherwise the datagram would be refused as WrongMac before the cut
    // could be seen.
    HMAC(EVP_sha256(), kKey.data(), static_cast<int>(kKey.size()), datagram.data(), kWQNPMacOffset,
         &datagram[kWQNPMacOffset], &length);
    WQNPMessage message;
    ASSERT_EQ(OpenWQNPDatagram(datagram.data(), datagram.size(), kKey, message), WQNPCheck::Accepted);
    EXPECT_EQ(message.name, std::string(127, 'n'));
    EXPECT_EQ(message.body, std::string(511, 'b'));
}

struct GuardCase {
    const char* what;
    // A plain function pointer, which a lambda without captures converts to; the datagram is built
    // when its case runs.
    std::vector<uint8_t> (*make)();
    uint64_t now;
    WQNPCheck expected;
};

TEST(WQNPReceiveGuard, RefusesWhatIsNotFromAConfiguredKeyHolder)
{
    // The two zero-filled buffers carry no valid MAC either, yet the expected verdict is
    // WrongSize: the length is judged first.
    const GuardCase cases[] = {
        {"good", [] { return Pack(kWQNPViewerChannel, "<a/>"); }, kNow, WQNPCheck::Accepted},
        {"wrong key", [] { return Pack(kWQNPViewerChannel, "<a/>", kNow, kStation, {'o', 't', 'h', 'e', 'r'}); },
         kNow, WQNPCheck::WrongMac},
        {"tampered body",
         [] {
             auto d = Pack(kWQNPViewerChannel, "<a/>");
             // Turns <a/> into <b/>, still well-formed XML, so only the MAC can tell.
             d[kWQNPBodyOffset + 1] = 'b';
             return d;
         },
         kNow, WQNPCheck::WrongMac},
        {"tampered sender",
         [] {
             auto d = Pack(kWQNPViewerChannel, "<a/>");
             // The changed address is no longer the configured one either. Expecting WrongMac
             // rather than UnknownSender fixes the order: the MAC is checked before the sender
             // list.
             d[kWQNPAddressOffset + 3] ^= 1;
             return d;
         },
         kNow, WQNPCheck::WrongMac},
        {"unknown workstation", [] { return Pack(kWQNPViewerChannel, "<a/>", kNow, 0x0A000009); }, kNow,
         WQNPCheck::UnknownSender},
        {"short", [] { return std::vector<uint8_t>(kWQNPFrameSize, 0); }, kNow, WQNPCheck::WrongSize},
        {"600 bytes", [] { return std::vector<uint8_t>(600, 0); }, kNow, WQNPCheck::WrongSize},
        {"old", [] { return Pack(kWQNPViewerChannel, "<a/>", kNow - 61'000'000); }, kNow, WQNPCheck::Stale},
        {"from the future", [] { return Pack(kWQNPViewerChannel, "<a/>", kNow + 61'000'000); }, kNow,
         WQNPCheck::Stale},
    };
    for (const auto& c : cases) {
        // A guard of its own for each case: after the good one, a shared guard would hold kNow as
        // an accepted stamp, and the old datagram would lie behind that as well as outside the
        // window.
        WQNPReceiveGuard guard(Settings());
        const auto datagram = c.make();
        WQNPMessage message;
        EXPECT_EQ(guard.check(datagram.data(), datagram.size(), c.now, message), c.expected) << c.what;
    }
}

TEST(WQNPReceiveGuard, ARepeatedOrOlderStampIsAReplay)
{
    WQNPReceiveGuard guard(Settings());
    WQNPMessage message;
    const auto first = Pack(kWQNPViewerChannel, "<a/>", kNow);
    const auto older = Pack(kWQNPViewerChannel, "<b/>", kNow - 1);
    const auto newer = Pack(kWQNPViewerChannel, "<c/>", kNow + 1);
    EXPECT_EQ(guard.check(first.data(), first.size(), kNow, message), WQNPCheck::Accepted);
    // An equal stamp is refused, not just a lower one. With kNow accepted, kNow - 1 fails too and
    // kNow + 1 is the first to pass.
    EXPECT_EQ(guard.check(first.data(), first.size(), kNow, message), WQNPCheck::Replayed);
    EXPECT_EQ(guard.check(older.data(), older.size(), kNow, message), WQNPCheck::Replayed);
    EXPECT_EQ(guard.check(newer.data(), newer.size(), kNow, message), WQNPCheck::Accepted);
    EXPECT_EQ(message.body, "<c/>");
}

TEST(WQNPReceiveGuard, ADatagramStampedBeforeTheReceiverStartedIsAReplay)
{
    // Recorded off the group and sent again after the receiver restarted (a new guard that has
    // seen no stamp), within the clock window.
    const auto recorded = Pack(kWQNPViewerChannel, "<a/>", kNow - 1'000'000);
    WQNPReceiveGuard restarted(Settings());
    // The guard starts at half a second before kNow and the recording is a full second old, so it
    // falls before the start though it is well within the clock window. The fresh one, at kNow,
    // falls after it.
    restarted.begin(kNow - 500'000);
    WQNPMessage message;
    EXPECT_EQ(restarted.check(recorded.data(), recorded.size(), kNow, message), WQNPCheck::Replayed);
    const auto fresh = Pack(kWQNPViewerChannel, "<b/>", kNow);
    EXPECT_EQ(restarted.check(fresh.data(), fresh.size(), kNow, message), WQNPCheck::Accepted);
}

TEST(WQNPStamp, StaysIncreasingWhenTheClockStandsOrGoesBack)
{
    WQNPStamp stamp;
    EXPECT_EQ(stamp.next(100), 100u);
    // Each stamp is the larger of the clock and the last stamp plus one: a clock at 100 again
    // gives 101, one back at 50 gives 102, and 500 is taken as it is. Two commands in the same
    // microsecond would otherwise share a stamp, and the receiver would refuse the second as a
    // replay.
    EXPECT_EQ(stamp.next(100), 101u);
    EXPECT_EQ(stamp.next(50), 102u);
    EXPECT_EQ(stamp.next(500), 500u);
}

TEST(WQNPAddress, ParsesDottedTextOnly)
{
    uint32_t address = 0;
    EXPECT_TRUE(ParseIPv4("239.1.2.3", address));
    // The first number is the most significant byte: 239 is 0xEF, followed by 01, 02 and 03.
    EXPECT_EQ(address, 0xEF010203u);
    EXPECT_EQ(IPv4Text(address), "239.1.2.3");
    // All four parts are required, and a host name is refused rather than looked up.
    EXPECT_FALSE(ParseIPv4("239.1.2", address));
    EXPECT_FALSE(ParseIPv4("host.example", address));
}

} // namespace
} // namespace wq

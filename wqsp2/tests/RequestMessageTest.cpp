/*
 * Every request kind in the table is marshalled and compared byte for byte with a layout spelled
 * out by PduBuilder, then parsed back and marshalled again. The table from GoldenRequests() serves
 * both the layout test and the dump test, which finds its rows by name. The remaining tests cover
 * validity limits, setters, authentication and refused input. A request is a 42-byte header
 * followed by an attribute block, and several tests index straight into those bytes.
 */
#include "wqsp2/wqcp2_req_message.h"

#include <functional>
#include <map>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

constexpr int32_t kT0 = 1262304000; // 2010-01-01 00:00:00 UTC

// The tid is set before fill runs, so a row only has to set its own fields. Marshalling refuses a
// tid of the wrong length, so a request built without this step could not be written.
template <typename T>
std::unique_ptr<T> Make(std::function<void(T&)> fill)
{
    auto m = std::make_unique<T>();
    m->tid = testing::kTid;
    fill(*m);
    return m;
}

// One request kind with its expected attribute bytes. Both members that make a request return a
// new object on each call, so tests cannot affect each other through the table. The blank one has
// no tid or fields set, which means that whatever it holds after parsing came from the bytes.
struct GoldenRequest {
    const char* name;
    std::function<std::unique_ptr<WQCP2ReqMessage>()> filled;
    std::function<std::unique_ptr<WQCP2ReqMessage>()> blank;
    uint8_t type;
    Bytes attrs;
};

// T has to be named by the caller, since it cannot be deduced from a lambda; once it is fixed, the
// auto& lambdas convert to std::function. The inner lambda copies fill because the parameter is
// gone by the time the row is used.
template <typename T>
GoldenRequest Golden(const char* name, uint8_t type, std::function<void(T&)> fill, Bytes attrs)
{
    return {name, [fill] { return std::unique_ptr<WQCP2ReqMessage>(Make<T>(fill)); },
            [] { return std::unique_ptr<WQCP2ReqMessage>(std::make_unique<T>()); }, type, attrs};
}

std::vector<GoldenRequest> GoldenRequests()
{
    // Integers are little-endian. In the play-live row, 03 00 00 00 and 00 are channel 3:0, 1E is
    // 30 frames per second, and six flag bytes follow, making 12. A pan of -10 is written as F6 FF
    // and a zoom of 10 as 0A 00. Control requests share message type 11 and are told apart by
    // their first attribute byte. Describe joins channels with a space, play-event and quantized
    // query with a comma. An empty play-event list is sent as length 0 and stands for all
    // channels.
    return {
        Golden<WQCP2PlayliveReqMessage>("playlive", 4,
            [](auto& m) { m.channel = {3, 0}; m.expected_fps = 30; m.with_video_keyframe = true; },
            PduBuilder().hex("03 00 00 00 00 1E 00 00 01 00 00 00")),
        Golden<WQCP2PlaybackReqMessage>("playback", 5,
            [](auto& m) {
                // The block is 21 bytes: channel 5, seek time 8, then direction, speed and frame
                // rate with one byte each, and five flags. The flags run audio, key frame,
                // sub-frame, alarm, event, so audio and alarm give 01 00 00 01 00. stop_tv has no
                // place in these bytes.
                m.channel = {5, 1}; m.seek_tv = TimeValue(kT0, 500); m.direction = 'B';
                m.speed = play_speed::kG2; m.expected_fps = 15; m.with_audio_packet = true;
                m.with_alarm_packet = true;
            },
            PduBuilder().channel(5, 1).u32(kT0).u32(500).u8('B').u8(0x7A).u8(15).hex("01 00 00 01 00")),
        Golden<WQCP2ExportReqMessage>("export", 14,
            [](auto& m) {
                // Times are sent as seconds followed by microseconds, so both halves of the end
                // time are set to show their order.
                m.channel = {7, 0}; m.begin_time = TimeValue(kT0); m.end_time = TimeValue(kT0 + 3600, 250000);
                m.with_video_keyframe = true; m.with_event_packet = true;
            },
            PduBuilder().channel(7, 0).u32(kT0).u32(0).u32(kT0 + 3600).u32(250000).hex("00 01 00 00 01")),
        Golden<WQCP2LogPlaybackReqMessage>("log playback", 17,
            [](auto& m) { m.channel = {2, 0}; m.time = TimeValue(kT0, 500000); },
            PduBuilder().channel(2, 0).u32(kT0).u32(500000)),
        Golden<WQCP2LogSnapshotReqMessage>("log snapshot", 18,
            [](auto& m) { m.channel = {100000, 255}; m.time = TimeValue(kT0); },
            PduBuilder().channel(100000, 255).u32(kT0).u32(0)),
        Golden<WQCP2DescribeReqMessage>("describe", 10,
            [](auto& m) { m.add_channels({{1, 0}, {2, 1}}); },
            PduBuilder().u32(7).text("1:0 2:1")),
        Golden<WQCP2QueryPTZPresetReqMessage>("ptz preset list", 16,
            [](auto& m) { m.add_channel({4, 0}); },
            PduBuilder().u32(3).text("4:0")),
        Golden<WQCP2PlayeventReqMessage>("playevent, all channels", 20, [](auto&) {},
            PduBuilder().hex("00 00 00 00")),
        Golden<WQCP2PlayeventReqMessage>("playevent, two channels", 20,
            [](auto& m) { m.channels = {{1, 0}, {3, 2}}; },
            PduBuilder().u32(7).text("1:0,3:2")),
        Golden<WQCP2QueryReqMessage>("query", 12,
            [](auto& m) {
                // Unlike export, this request sends its times as seconds only. An order of false
                // becomes the letter D, while the quantized row below leaves order at its default
                // and gets A.
                m.set_qtype(2); m.channel = {6, 0}; m.begin_tv = TimeValue(kT0);
                m.end_tv = TimeValue(kT0 + 86400); m.order = false;
            },
            PduBuilder().u32(2).channel(6, 0).u32(kT0).u32(kT0 + 86400).u8('D')),
        Golden<WQCP2QueryQuantizedReqMessage>("quantized query", 19,
            [](auto& m) {
                // The fixed part is 17 bytes: four 32-bit numbers and the order letter. The
                // channel text follows with its own length, 7 for "1:0,2:0".
                m.set_qtype(8); m.set_qlevel(3); m.channels = {{1, 0}, {2, 0}};
                m.begin_time = TimeValue(kT0); m.end_time = TimeValue(kT0 + 60);
            },
            PduBuilder().u32(8).u32(3).u32(kT0).u32(kT0 + 60).u8('A').u32(7).text("1:0,2:0")),
        Golden<WQCP2ControlSavePresetReqMessage>("save preset", 11,
            [](auto& m) { m.channel = {1, 0}; m.point = 5; m.name = "gate"; },
            PduBuilder().u8(1).channel(1, 0).u32(5).u32(4).text("gate")),
        Golden<WQCP2ControlCallPresetReqMessage>("call preset", 11,
            [](auto& m) { m.channel = {1, 2}; m.point = -1; },
            PduBuilder().u8(2).channel(1, 2).u32(0xFFFFFFFF)),
        Golden<WQCP2ControlMovePTZReqMessage>("move ptz", 11,
            [](auto& m) { m.channel = {9, 0}; m.pan = -10; m.tilt = 0; m.zoom = 10; },
            PduBuilder().u8(3).channel(9, 0).hex("F6 FF 00 00 0A 00")),
        Golden<WQCP2ControlMoveCenterPTZReqMessage>("move centre", 11,
            [](auto& m) { m.channel = {9, 0}; m.x = 320; m.y = 240; m.width = 640; m.height = 480; },
            PduBuilder().u8(4).channel(9, 0).u32(320).u32(240).u32(640).u32(480)),
        Golden<WQCP2ControlManualRecordReqMessage>("manual record", 11,
            [](auto& m) { m.channel = {9, 0}; m.duration = TimeValue(60); },
            PduBuilder().u8(0xB1).channel(9, 0).u32(60)),
        Golden<WQCP2ControlChangeSWindowReqMessage>("change sub-window", 11,
            [](auto& m) { m.channel = {9, 1}; m.xpos = 8000; m.ypos = 5000; m.width = 1; m.height = 2; },
            PduBuilder().u8(0xB2).channel(9, 1).u32(8000).u32(5000).u32(1).u32(2)),
        Golden<WQCP2PauseReqMessage>("pause", 7, [](auto&) {}, {}),
        Golden<WQCP2ResumeReqMessage>("resume", 8, [](auto&) {}, {}),
        Golden<WQCP2StopReqMessage>("stop", 9, [](auto&) {}, {}),
        Golden<WQCP2QueryAuthReqMessage>("query auth", 21, [](auto&) {}, {}),
    };
}

TEST(RequestMessageTest, EachKindMarshalsToItsLayoutAndReadsBackTheSameBytes)
{
    for (const auto& g : GoldenRequests()) {
        SCOPED_TRACE(g.name);
        // The header's length is taken from the attribute bytes, so changing a row needs no second
        // edit here.
        const Bytes expected =
            PduBuilder().reqHeader(g.type, static_cast<uint32_t>(g.attrs.size())).raw(g.attrs);
        auto filled = g.filled();
        EXPECT_EQ(ToBytes(filled->marshal()), expected);
        // marshal() stores the length it wrote, so this check has to come after it.
        EXPECT_EQ(filled->attrs_len, g.attrs.size());

        auto blank = g.blank();
        // Asserted, because the comparisons that follow mean nothing if parsing failed.
        ASSERT_TRUE(blank->parse(expected.data(), static_cast<uint32_t>(expected.size())));
        EXPECT_EQ(blank->tid, testing::kTid);
        EXPECT_EQ(ToBytes(blank->marshal()), expected);
        // Both objects have been marshalled by now, so fields that marshalling fills in, such as
        // attrs_len, agree as well. The dump also compares values that are not in the bytes, such
        // as playback's stop_tv.
        EXPECT_EQ(blank->dump(true), filled->dump(true));
    }
}

TEST(RequestMessageTest, DumpsNameEachFieldAfterThePrefix)
{
    const std::string t0 = std::to_string(kT0);
    // Keys must match the row names in GoldenRequests() exactly. Playback's 500 microseconds print
    // as .000500, padded to six digits. Control rows stop at "typeid[", so what follows it is not
    // compared.
    const std::map<std::string, std::string> expected = {
        {"playlive", ", channel[3:0], expected_fps[30], with_cached_keyframe[F], with_audio_packet[F], "
                     "with_video_keyframe[T], with_video_subframe[F], with_alarm_packet[F], with_event_packet[F]"},
        {"playback", ", channel[5:1], seek_tv[" + t0 + ".000500], stop_tv[1000000000.000000], direction[B], "
                     "speed[G2], expected_fps[15], with_audio_packet[T], with_video_keyframe[F], "
                     "with_video_subframe[F], with_alarm_packet[T], with_event_packet[F]"},
        {"export", ", channel[7:0], begin_time[" + t0 + ".000000], end_time[" + std::to_string(kT0 + 3600) +
                       ".250000], with_audio_packet[F], with_video_keyframe[T], with_video_subframe[F], "
                       "with_alarm_packet[F], with_event_packet[T]"},
        {"log playback", ", channel[2:0], begin_time[" + t0 + ".500000]."},
        {"query", ", qtype[2], channel[6:0], begin_tv[" + t0 + "], end_tv[" + std::to_string(kT0 + 86400) + "], order[D]"},
        {"quantized query", ", qtype[8], qlevel[3], channels[1:0,2:0], begin_time[" + t0 + "], end_time[" +
                                std::to_string(kT0 + 60) + "], order[A]"},
        {"save preset", ", type[0x01], channel[1:0], point[5], name[gate], typeid["},
        {"call preset", ", type[0x02], channel[1:2], point[-1], typeid["},
        {"move ptz", ", type[0x03], channel[9:0], pan[-10], tilt[0], zoom[10], typeid["},
        {"move centre", ", type[0x04], channel[9:0], position[320,240], image[640 x 480], typeid["},
        {"manual record", ", type[0xb1], channel[9:0], duration[60], typeid["},
        {"change sub-window", ", type[0xb2], channel[9:1], xpos[8000], ypos[5000], width[1], height[2], typeid["},
    };
    // Guards against a key that matches no row. Such an entry would otherwise be skipped silently,
    // and its dump would go unchecked.
    size_t checked = 0;
    for (const auto& g : GoldenRequests()) {
        const auto found = expected.find(g.name);
        if (found == expected.end())
            continue;
        SCOPED_TRACE(g.name);
        auto m = g.filled();
        // Marshalling comes first because the expected text includes attrs_len.
        m->marshal();
        EXPECT_THAT(m->dump(true), ::testing::HasSubstr("attrs_len[" + std::to_string(g.attrs.size()) + "]" + found->second));
        ++checked;
    }
    EXPECT_EQ(checked, expected.size());
}

TEST(RequestMessageTest, PlayliveHeaderBytesFollowTheLayout)
{
    WQCP2PlayliveReqMessage m;
    m.tid = testing::kTid;
    m.channel = {3, 0};
    m.expected_fps = 30;
    const Bytes pdu = ToBytes(m.marshal());
    // 42 header bytes plus 12 attribute bytes. The size is asserted before the iterator ranges
    // below are used.
    ASSERT_EQ(pdu.size(), 54u);
    EXPECT_EQ(pdu[0], 2);
    EXPECT_EQ(pdu[1], 4);
    // After version and type, the 36 characters of the tid fill bytes 2 to 37, and the
    // little-endian attribute length takes bytes 38 to 41.
    EXPECT_EQ(std::string(pdu.begin() + 2, pdu.begin() + 38), testing::kTid);
    EXPECT_EQ(Bytes(pdu.begin() + 38, pdu.begin() + 42), (Bytes{12, 0, 0, 0}));
}

TEST(RequestMessageTest, MarshallingIsRefusedWithALogLineForAnInvalidRequestOrAShortTid)
{
    testing::LogCapture log("wq.common.wqsp2.pdu");
    WQCP2PlayliveReqMessage m;
    m.tid = testing::kTid;
    // Missing fields and a bad tid raise different exceptions. The fields are completed before the
    // tid is shortened to 35 characters, so the second failure can only come from the tid.
    EXPECT_THROW(m.marshal(), CallingSequenceException); // no channel, no frame rate
    m.channel = {1, 0};
    m.expected_fps = 5;
    m.tid.pop_back();
    EXPECT_THROW(m.marshal(), InvalidArgumentException);
    // One line for each refusal, and both name the concrete class rather than the base.
    ASSERT_EQ(log.records().size(), 2u);
    for (const auto& r : log.records())
        EXPECT_THAT(r.message, ::testing::HasSubstr("invalid object[wq::WQCP2PlayliveReqMessage]."));
}

TEST(RequestMessageTest, ValidityRulesAtTheirBounds)
{
    WQCP2PlaybackReqMessage playback;
    playback.tid = testing::kTid;
    playback.channel = {1, 0};
    playback.expected_fps = 30;
    playback.direction = 'B';
    // stop_tv is read back after marshalling and follows the direction: backward playback gets the
    // earliest time, 1000000000, and forward playback the latest, 2147483647.999999. Changing the
    // direction and marshalling again replaces the earlier value.
    playback.marshal();
    EXPECT_EQ(playback.stop_tv, TimeValue(1000000000, 0));
    playback.direction = 'F';
    playback.marshal();
    EXPECT_EQ(playback.stop_tv, TimeValue(2147483647, 999999));
    playback.direction = 'X';
    EXPECT_FALSE(playback.is_valid());

    WQCP2ControlSavePresetReqMessage save;
    save.tid = testing::kTid;
    // The channel is the one thing missing: once it is set the request is valid, with the preset
    // name left at its default.
    EXPECT_FALSE(save.is_valid());
    save.channel = {2, 0};
    EXPECT_TRUE(save.is_valid());
    EXPECT_EQ(save.name, "untitled");

    WQCP2ControlMovePTZReqMessage move;
    move.tid = testing::kTid;
    move.channel = {2, 0};
    // Pan and zoom may reach 10 in either direction: 11 is refused, while -10 and 10 pass
    // together.
    move.pan = 11;
    EXPECT_FALSE(move.is_valid());
    move.pan = -10;
    move.zoom = 10;
    EXPECT_TRUE(move.is_valid());

    WQCP2ControlChangeSWindowReqMessage sw;
    sw.tid = testing::kTid;
    sw.channel = {2, 0};
    // The size is not held to the limit that applies to the position: 99999 passes as width and
    // height, but an xpos of 8001 fails. The table's row shows 8000 being accepted.
    sw.width = sw.height = 99999;
    EXPECT_TRUE(sw.is_valid());
    sw.xpos = 8001;
    EXPECT_FALSE(sw.is_valid());

    WQCP2ExportReqMessage ex;
    ex.tid = testing::kTid;
    ex.channel = {100001, 0};
    // An empty span, with begin equal to end, is allowed, so the first refusal is down to channel
    // number 100001.
    ex.begin_time = ex.end_time = TimeValue(kT0);
    EXPECT_FALSE(ex.is_valid());
    ex.channel = {100000, 255};
    EXPECT_TRUE(ex.is_valid());
    // One microsecond below 1000000000, the lowest time accepted. Begin still lies before end, so
    // it is the bound and not the order that fails.
    ex.begin_time = TimeValue(999999999, 999999);
    EXPECT_FALSE(ex.is_valid());
}

TEST(RequestMessageTest, SettersKeepTheirSets)
{
    WQCP2PlaybackReqMessage playback;
    // The setter turns the second number 25 into 0 but leaves 31 alone. Direct assignment, shown
    // on the play-live request below, keeps 25.
    playback.SetSingleChannel({5, 25});
    EXPECT_EQ(playback.channel, (Channel::retval{5, 0}));
    playback.SetSingleChannel({5, 31});
    EXPECT_EQ(playback.channel, (Channel::retval{5, 31}));
    WQCP2PlayliveReqMessage live;
    live.channel = {5, 25};
    EXPECT_EQ(live.channel, (Channel::retval{5, 25}));

    WQCP2QueryReqMessage q;
    // These setters throw at once instead of leaving a bad value for is_valid() to find. The table
    // uses 2 for the plain query and 8 with level 3 for the quantized one, all of which are
    // accepted.
    EXPECT_THROW(q.set_qtype(3), InvalidArgumentException);
    WQCP2QueryQuantizedReqMessage qq;
    EXPECT_THROW(qq.set_qtype(4), InvalidArgumentException);
    EXPECT_THROW(qq.set_qlevel(9), InvalidArgumentException);
    EXPECT_THROW(qq.set_qlevel(0), InvalidArgumentException);
    WQCP2DescribeReqMessage d;
    EXPECT_THROW(d.add_channel({0, 0}), InvalidArgumentException);
    // An empty list is an error for describe, whereas for play-event it means all channels.
    EXPECT_THROW(d.add_channels({}), InvalidArgumentException);
    WQCP2QueryPTZPresetReqMessage p;
    // Adding 7:22 stores 7:0, so the list does not always hold the pair that was passed in.
    p.add_channel({7, 22});
    EXPECT_EQ(p.channels.back(), (Channel::retval{7, 0}));
}

TEST(RequestMessageTest, PlayeventDumpsAllChannelsWhenTheListIsEmpty)
{
    WQCP2PlayeventReqMessage m;
    m.tid = testing::kTid;
    // No fields are set and nothing is marshalled first, so dumping does not depend on either.
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("channels[<all>]."));
}

TEST(RequestMessageTest, AuthenticationSendsTheProofAndNeverTheSecrets)
{
    const uint8_t nonce[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    WQCP2AuthReqMessage m;
    m.tid = testing::kTid;
    m.user = "admin";
    m.password = "secret";
    // The nonce must be exactly 20 bytes. The refused call does not prevent the correct one that
    // follows.
    EXPECT_THROW(m.set_nonce(nonce, 19), InvalidArgumentException);
    m.set_nonce(nonce, 20);
    // The attribute length of 29 is made up of 4 bytes for the name length, 5 for "admin" and 20
    // for the digest. The digest depends on the password and nonce above, so changing either means
    // replacing the hex text.
    const Bytes expected = PduBuilder()
                               .reqHeader(13, 29)
                               .u32(5)
                               .text("admin")
                               .hex("47b7980244e85dcc2aec31d2fa5ca6f7c458606d");
    EXPECT_EQ(ToBytes(m.marshal()), expected);

    const std::string dump = m.dump(true);
    EXPECT_THAT(dump, ::testing::EndsWith("user[admin], password[******], nonce_len[20]"));
    EXPECT_THAT(dump, ::testing::Not(::testing::HasSubstr("secret")));
    // 47 is the first byte of the digest in hex. The check covers the whole dump, so a tid or
    // length containing 47 would make it fail too.
    EXPECT_THAT(dump, ::testing::Not(::testing::HasSubstr("47")));

    WQCP2AuthReqMessage read;
    // parse() refuses this kind even with correct bytes, so reading is done in two steps: the
    // 42-byte header first, then the attribute block with its own length.
    EXPECT_FALSE(read.parse(expected.data(), static_cast<uint32_t>(expected.size())));
    ASSERT_TRUE(read.demarshal_header(expected.data(), 42));
    EXPECT_TRUE(read.demarshal_attrs(expected.data() + 42, 29));
    EXPECT_EQ(read.user, "admin");
    // The digest starts at byte 51: 42 for the header, 4 for the name length and 5 for the name.
    EXPECT_EQ(Bytes(read.digest.get(), read.digest.get() + 20), Bytes(expected.begin() + 51, expected.end()));

    // Without a password, marshal() returns an empty result instead of throwing, and the digest
    // from the earlier call is gone.
    m.password.clear();
    EXPECT_TRUE(m.marshal().empty());
    EXPECT_FALSE(m.digest);
}

/** One malformed attribute block and what reading it gives. */
struct MalformedCase {
    const char* name;
    std::function<std::unique_ptr<WQCP2ReqMessage>()> make;
    Bytes attrs;
    // kThrows stands for InvalidArgumentException and kFalse for a plain false return.
    enum { kThrows, kFalse } outcome;
};

TEST(RequestMessageTest, MalformedAttributeBlocksAreRefused)
{
    // The return type is written out because the factories are stored as functions returning a
    // pointer to the base class.
    auto playlive = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2PlayliveReqMessage); };
    auto describe = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2DescribeReqMessage); };
    auto playevent = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2PlayeventReqMessage); };
    auto quantized = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2QueryQuantizedReqMessage); };
    auto save = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2ControlSavePresetReqMessage); };
    auto auth = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2AuthReqMessage); };
    auto call = [] { return std::unique_ptr<WQCP2ReqMessage>(new WQCP2ControlCallPresetReqMessage); };
    // These 17 bytes are valid on their own. Adding a zero length gives 21 bytes, which is under
    // the minimum and throws; adding length 9 and three characters gives 24, which passes the size
    // check and then fails on the length.
    const Bytes quantizedFixed = PduBuilder().u32(8).u32(1).u32(kT0).u32(kT0).u8('A');
    // A block of impossible size throws, while one of acceptable size with bad content returns
    // false. Save preset shows the border: 13 bytes throw, but 14 bytes with a name length of 0
    // return false. For authentication, a name length of 5 with three characters would leave only
    // 18 bytes for the 20-byte digest.
    const std::vector<MalformedCase> cases = {
        {"fixed size, one byte short", playlive, Bytes(11, 0), MalformedCase::kThrows},
        {"fixed size, one byte long", playlive, Bytes(13, 0), MalformedCase::kThrows},
        {"channel list under four bytes", describe, Bytes(3, 0), MalformedCase::kThrows},
        {"channel list of length 0", describe, PduBuilder().u32(0), MalformedCase::kFalse},
        {"channel list longer than its block", describe, PduBuilder().u32(8).text("1:0"), MalformedCase::kFalse},
        {"play-event text above 1024", playevent, PduBuilder().u32(1025).raw(Bytes(1025, '1')), MalformedCase::kFalse},
        {"play-event text beyond the block", playevent, PduBuilder().u32(4).text("1:0"), MalformedCase::kFalse},
        {"quantized query of 21 bytes", quantized, PduBuilder().raw(quantizedFixed).u32(0), MalformedCase::kThrows},
        {"quantized list beyond the block", quantized, PduBuilder().raw(quantizedFixed).u32(9).text("1:0"), MalformedCase::kFalse},
        {"save preset under 14 bytes", save, Bytes(13, 0), MalformedCase::kThrows},
        {"save preset without a name", save, PduBuilder().u8(1).channel(1, 0).u32(0).u32(0), MalformedCase::kFalse},
        {"save preset name beyond the block", save, PduBuilder().u8(1).channel(1, 0).u32(0).u32(5).text("gate"), MalformedCase::kFalse},
        {"control type of another class", call, PduBuilder().u8(3).channel(1, 0).u32(0), MalformedCase::kFalse},
        {"auth under 24 bytes", auth, Bytes(23, 0), MalformedCase::kThrows},
        {"auth without a user", auth, PduBuilder().u32(0).raw(Bytes(20, 0)), MalformedCase::kFalse},
        {"auth user beyond the block", auth, PduBuilder().u32(5).text("adm").raw(Bytes(20, 0)), MalformedCase::kFalse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        // Set by hand because only the attribute block is read here, and the tid normally comes
        // from the header.
        m->tid = testing::kTid;
        if (c.outcome == MalformedCase::kThrows)
            EXPECT_THROW(m->demarshal_attrs(c.attrs.data(), static_cast<uint32_t>(c.attrs.size())),
                         InvalidArgumentException);
        else
            EXPECT_FALSE(m->demarshal_attrs(c.attrs.data(), static_cast<uint32_t>(c.attrs.size())));
    }
}

TEST(RequestMessageTest, MalformedHeadersAreRefused)
{
    // Pause has no attributes, so the header is the whole PDU.
    const Bytes good = PduBuilder().reqHeader(7, 0);
    WQCP2PauseReqMessage m;
    EXPECT_TRUE(m.parse(good.data(), 42));
    EXPECT_THROW(m.parse(good.data(), 41), InvalidArgumentException);
    // demarshal_header() wants exactly 42 bytes; a longer length throws just as a shorter one does
    // in parse().
    EXPECT_THROW(m.demarshal_header(good.data(), 43), InvalidArgumentException);

    Bytes wrongVersion = good;
    wrongVersion[0] = 1;
    EXPECT_FALSE(m.parse(wrongVersion.data(), 42));
    Bytes zeroInTid = good;
    // Byte 20 of the PDU is character 18 of the tid, which starts at byte 2. Reading stops at the
    // zero, so 18 characters are left in the tid even though the parse is refused.
    zeroInTid[20] = 0;
    EXPECT_FALSE(m.parse(zeroInTid.data(), 42));
    EXPECT_EQ(m.tid.size(), 18u);
    // One above the limit. The header alone is enough for the refusal, with no attribute bytes
    // behind it.
    const Bytes huge = PduBuilder().reqHeader(7, wqsp2::kMaxAttrsLength + 1);
    EXPECT_FALSE(m.demarshal_header(huge.data(), 42));
}

} // namespace
} // namespace wq

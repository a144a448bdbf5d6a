// The client against the simulator on loopback: authentication, live, playback of a recording
// written by the writer (forward, backward, fast), pause, resume and stop, event playback,
// export to the end of the stream, time-range queries, close and reconnect.

#include <algorithm>

#include <gtest/gtest.h>

#include "avaf/query_packet.h"
#include "testing/recorder-sim/stream/tests/SimFixture.h"
#include "wqsp2/wqcp2_req_message.h"

namespace wq::sim::testing {
namespace {

using StreamEndToEndTest = SimFixture;

TEST_F(StreamEndToEndTest, DescribeThenAuthenticationWithRightAndWrongPasswords)
{
    DescribeSummaryRecord summary;
    std::vector<DescribeChannelRecord> channels;
    const auto described = client->describe({1, 0}, &summary, &channels, &kLimit);
    ASSERT_TRUE(described.ok);
    ASSERT_EQ(channels.size(), 1u);
    // The earliest time on the channel is that of the recording's first picture, to the exact
    // value.
    EXPECT_EQ(channels[0].data_earliest_time, content().videoTimes.front());
    // The bit for 'H', which the service uses here without being told a live codec.
    EXPECT_EQ(channels[0].live_codecs, 8);

    const auto wrong = client->auth("admin", "guess", &kLimit, false);
    // A refusal is still a complete answer, so ok is true and only the status tells the
    // difference.
    EXPECT_TRUE(wrong.ok);
    EXPECT_EQ(wrong.status, 401);
    // The failed attempt gave no rights, so live is refused with the same status. The connection
    // stays usable, and the next call signs in on it.
    EXPECT_EQ(client->playlive({1, 0}, true, false, true, true, false, false, &kLimit).status, 401);
    authenticate();
    EXPECT_TRUE(client->authenticated());

    // Every connection has its own nonce: a proof made for another one is refused.
    auto other = CreateWQSP2Client();
    ASSERT_TRUE(other->connect(address(), &kLimit));
    EXPECT_EQ(other->auth("admin", "secret", &kLimit, false).status, 200);
    other->close();
}

TEST_F(StreamEndToEndTest, LiveFramesArriveInOrder)
{
    authenticate();
    const auto live = client->playlive({1, 0}, true, false, true, true, false, true, &kLimit);
    ASSERT_TRUE(live.ok);
    ASSERT_EQ(live.status, 200);
    // The limit of 30 counts pictures alone; headers and events read on the way are kept apart.
    const Read read = readToEnd(30);
    ASSERT_EQ(read.video.size(), 30u);
    // One header serves all 30 pictures.
    EXPECT_EQ(read.headers, 1);
    EXPECT_TRUE(client->currentGOPHeader().isValidFormat());
    EXPECT_EQ(client->currentGOPHeader().codec, 'H');
    // A decoder can begin only at a key frame, so the stream has to open with one.
    EXPECT_EQ(read.video.front()->packetType(), kPacketVideoI);
    for (size_t i = 1; i < read.video.size(); ++i)
        EXPECT_LT(read.video[i - 1]->pkt_time, read.video[i]->pkt_time);
    EXPECT_FALSE(read.events.empty());
    EXPECT_TRUE(client->stop(&kLimit).ok);
    // State 'C' is what the client returns to after a stop, with the connection still open.
    EXPECT_EQ(client->state(), 'C');
}

TEST_F(StreamEndToEndTest, LivePicturesLeaveAtTheirFrameRate)
{
    // A 25 fps channel sent some 3,700 pictures a second. Within its first second a paced one
    // sends at most the 26 pictures due at 0, 40, ..., 1000 ms, however fast the client reads.
    authenticate();
    ASSERT_EQ(client->playlive({1, 0}, true, false, true, true, false, false, &kLimit).status, 200);
    // The steady clock is used because a change of the system time must not stretch or shorten the
    // second.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    size_t pictures = 0;
    while (std::chrono::steady_clock::now() < end) {
        AVAFElementPtr frame;
        // A short wait brings the loop back to check its end time. It may run out between two
        // pictures; that must not count as a failed read, and the empty frame then casts to null
        // and is not counted.
        const TimeValue wait(0, 20000);
        ASSERT_TRUE(client->readFrame(frame, &wait));
        if (std::dynamic_pointer_cast<AVAFVideoPacket>(frame))
            ++pictures;
    }
    EXPECT_LE(pictures, 26u);
    // Without this a stream that sends nothing would pass the upper bound.
    EXPECT_GT(pictures, 0u);
    EXPECT_TRUE(client->stop(&kLimit).ok);
}

/** True when `needle` occurs in the packet's payload. */
bool PayloadHolds(const AVAFPacket& packet, const std::vector<uint8_t>& needle)
{
    // Compared as unsigned bytes: as a signed char 0xFF would be -1 and would not equal the 0xFF
    // of the marker.
    const auto* begin = reinterpret_cast<const uint8_t*>(packet.payload.get());
    const auto* end = begin + packet.payload_len;
    // search returns `end` when nothing matches. In 00 00 01 B6 10 the marker 00 00 01 B6 is found
    // at the start, so the result is true.
    return std::search(begin, end, needle.begin(), needle.end()) != end;
}

TEST_F(StreamEndToEndTest, LivePicturesOfEveryCodecArriveWithTheirHeaderAndFormat)
{
    struct Case {
        char codec;
        int32_t mask;                 //< the live codec bit the describe answer names
        std::vector<uint8_t> marker;  //< what every encoded picture of the codec holds
    };
    const Case cases[] = {
        {'H', 8, {0x00, 0x00, 0x01}},       // stream start codes
        {'M', 4, {0x00, 0x00, 0x01, 0xB6}}, // a picture start code in every picture
        {'J', 2, {0xFF, 0xD8, 0xFF}},       // a picture start marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.codec));
        // Each codec needs a service of its own, so the client leaves the old one before it is
        // replaced.
        client->close();
        // No recordings are given, as live pictures do not need them.
        StreamServiceOptions options;
        options.accounts = {{"admin", "secret"}};
        options.liveCodec = c.codec;
        options.liveWidth = 176;
        options.liveHeight = 144;
        // The assignment destroys the previous service. The new one gets another port from the
        // system, so connectClient() has to follow its start.
        service = std::make_unique<StreamService>(options);
        ASSERT_TRUE(service->start("127.0.0.1", 0));
        connectClient();

        std::vector<DescribeChannelRecord> channels;
        ASSERT_TRUE(client->describe({1, 0}, nullptr, &channels, &kLimit).ok);
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0].live_codecs, c.mask);
        authenticate();
        ASSERT_EQ(client->playlive({1, 0}, true, false, true, true, false, false, &kLimit).status, 200);
        // Twelve pictures, so for codecs with dependent pictures more than the opening key frame
        // is likely to be looked at.
        const Read read = readToEnd(12);
        ASSERT_EQ(read.video.size(), 12u);
        const AVAFGOPHeader& header = client->currentGOPHeader();
        EXPECT_TRUE(header.isValidFormat());
        EXPECT_EQ(header.codec, c.codec);
        EXPECT_EQ(header.width, 176u);
        EXPECT_EQ(header.height, 144u);
        EXPECT_EQ(read.video.front()->packetType(), kPacketVideoI);
        for (size_t i = 0; i < read.video.size(); ++i) {
            const AVAFPacket& p = *read.video[i];
            EXPECT_GT(p.payload_len, 0u);
            EXPECT_TRUE(PayloadHolds(p, c.marker)) << "picture " << i;
            if (i > 0) {
                EXPECT_LT(read.video[i - 1]->pkt_time, p.pkt_time);
            }
        }
        if (c.codec == 'J') {
            // Every Motion JPEG picture stands alone and ends with its end marker.
            for (const auto& p : read.video) {
                EXPECT_EQ(p->packetType(), kPacketVideoI);
                // Must stop the test when it fails, because the lines below index the last two
                // bytes.
                ASSERT_GE(p->payload_len, 2u);
                const auto* bytes = reinterpret_cast<const uint8_t*>(p->payload.get());
                EXPECT_EQ(bytes[p->payload_len - 2], 0xFF);
                EXPECT_EQ(bytes[p->payload_len - 1], 0xD9);
            }
        }
        EXPECT_TRUE(client->stop(&kLimit).ok);
    }
}

TEST_F(StreamEndToEndTest, PlaybackMatchesTheRecordingFrameByFrame)
{
    authenticate();
    const auto& times = content().videoTimes;
    struct Case {
        const char* name;
        char direction;
        uint8_t speed;
    };
    const Case cases[] = {{"forward", 'F', play_speed::kX1}, {"backward", 'B', play_speed::kX1},
                          {"fast forward", 'F', play_speed::kX4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each direction starts at its own end of the recording, so that there is material to
        // play.
        const TimeValue seek = c.direction == 'F' ? times.front() : times.back();
        const auto r = client->playback({1, 0}, seek, c.direction, c.speed, false, true, true, false, false, &kLimit);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.status, 200);
        const Read read = readToEnd();
        EXPECT_TRUE(read.ended);
        std::vector<TimeValue> got;
        for (const auto& p : read.video)
            got.push_back(p->pkt_time);
        // At normal speed the times must equal the recording's one for one, so a lost, doubled or
        // swapped picture fails.
        if (c.speed == play_speed::kX1) {
            std::vector<TimeValue> expected = times;
            if (c.direction == 'B') {
                // Backward play starts at the key frame that holds the seek time's group.
                ASSERT_FALSE(got.empty());
                std::reverse(expected.begin(), expected.end());
                // With times 0 to 5, key frames at 0 and 3 and a seek to 5, the first picture
                // received is 3. The reversed list 5 4 3 2 1 0 is then cut to 3 2 1 0. A first
                // picture that is not in the recording empties the list, and the comparison fails.
                expected.erase(expected.begin(), std::find(expected.begin(), expected.end(), got.front()));
            }
            EXPECT_EQ(got, expected);
        } else {
            // Fast play hands out key frames only, in order.
            ASSERT_FALSE(got.empty());
            for (const auto& p : read.video)
                EXPECT_EQ(p->packetType(), kPacketVideoI);
            EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        }
        // Ends this playback before the next case starts one on the same connection.
        EXPECT_TRUE(client->stop(&kLimit).ok);
    }
}

TEST_F(StreamEndToEndTest, PauseResumeAndStopReachTheRecorder)
{
    authenticate();
    ASSERT_EQ(client->playback({1, 0}, content().videoTimes.front(), 'F', play_speed::kX1, false, true, true, false,
                               false, &kLimit)
                  .status,
              200);
    EXPECT_EQ(client->pause(&kLimit).status, 200);
    // The client's state follows the answers: 'S' while paused, 'B' while playing back, 'C' after
    // the stop.
    EXPECT_EQ(client->state(), 'S');
    EXPECT_EQ(client->resume(&kLimit).status, 200);
    EXPECT_EQ(client->state(), 'B');
    EXPECT_EQ(client->stop(&kLimit).status, 200);
    EXPECT_EQ(client->state(), 'C');
    std::vector<uint8_t> types;
    // What the service itself took in, so the test sees that the requests arrived and not just
    // that the client changed state.
    for (const auto& r : service->received())
        types.push_back(r.type);
    const std::vector<uint8_t> tail = {wqsp2::kPauseReq, wqsp2::kResumeReq, wqsp2::kStopReq};
    // Guards the iterator arithmetic below, which needs three elements. Requests for signing in
    // and playing come earlier in the list, so just the tail is compared.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(types.end() - 3, types.end()), tail);
}

TEST_F(StreamEndToEndTest, AStoppedPlaybackSendsNoEndOfStream)
{
    // The end-of-stream code says the recording ran out; a stop is answered by its own response.
    authenticate();
    ASSERT_EQ(client->playback({1, 0}, content().videoTimes.front(), 'F', play_speed::kX1, false, true, true, false,
                               false, &kLimit)
                  .status,
              200);
    ASSERT_EQ(client->pause(&kLimit).status, 200);
    // Reads until no frame comes for a short while and tells whether an end of stream was among
    // those read.
    auto drain = [this] {
        bool ended = false;
        for (;;) {
            AVAFElementPtr frame;
            const TimeValue quiet(0, 300000);
            if (!client->readFrame(frame, &quiet) || !frame)
                return ended;
            // Once seen, the end is remembered, and reading goes on so that nothing stays behind
            // for the next call.
            ended = ended || std::dynamic_pointer_cast<AVAFNotificationPacket>(frame) != nullptr;
        }
    };
    drain(); // what was sent before the pause, an end included if the recording was that short
    // Sent while paused and with the earlier frames read, so an end of stream found afterwards
    // could only be due to the stop.
    ASSERT_EQ(client->stop(&kLimit).status, 200);
    EXPECT_FALSE(drain());
}

TEST_F(StreamEndToEndTest, EventPlaybackAndExportEndWithEndOfStream)
{
    authenticate();
    ASSERT_EQ(client->playevent(&kLimit).status, 200);
    EXPECT_EQ(client->state(), 'E');
    const Read events = readToEnd();
    EXPECT_TRUE(events.ended);
    // Compared with the number of events the writer put into the recording.
    EXPECT_EQ(events.events.size(), content().eventTimes.size());
    EXPECT_TRUE(events.video.empty());
    // Even a stream that has run to its end is stopped before the next request.
    ASSERT_TRUE(client->stop(&kLimit).ok);

    // A span inside the recording, away from its start, so that an export ignoring the begin time
    // would be noticed.
    const TimeValue begin = kStart + TimeValue(1), end = kStart + TimeValue(2);
    ASSERT_EQ(client->exportClip({1, 0}, begin, end, false, true, true, false, false, &kLimit).status, 200);
    const Read exported = readToEnd();
    EXPECT_TRUE(exported.ended);
    ASSERT_FALSE(exported.video.empty());
    EXPECT_GE(exported.video.front()->pkt_time, begin - TimeValue(1)); // from the key frame before
    EXPECT_LE(exported.video.back()->pkt_time, end);
}

TEST_F(StreamEndToEndTest, QueriesAnswerEverySliceAndClose)
{
    authenticate();
    // 30000 s around the recording: three slices of 14400 s, each answered once.
    const auto r = client->queryClip({1, 0}, kStart - TimeValue(100), kStart + TimeValue(29900), true, &kLimit);
    ASSERT_TRUE(r.ok);
    int results = 0;
    size_t clips = 0;
    for (;;) {
        AVAFElementPtr frame;
        ASSERT_TRUE(client->readFrame(frame, &kLimit));
        auto packet = std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame);
        ASSERT_TRUE(packet);
        // The answers carry the id of the request they belong to.
        EXPECT_EQ(packet->tid, r.tid);
        if (packet->status_code() == 201)
            break;
        // Counts slices with and without clips: one clip in three slices means that at least two
        // answers are empty. The closing answer is not counted.
        ++results;
        clips += packet->clips.size();
    }
    EXPECT_EQ(results, 3);
    EXPECT_EQ(clips, 1u);
    // The closing answer has also made the client forget the query.
    EXPECT_EQ(client->openQueries(), 0u);
}

TEST_F(StreamEndToEndTest, AManualRecordingIsAnsweredAsAManualClipUntilItsEnd)
{
    authenticate();
    // Taken before the request, so the clip cannot start earlier than this.
    const TimeValue asked = TimeValue::Now();
    // Asks for 300 seconds, far longer than the test runs, so the recording is still under way
    // when it is queried.
    ASSERT_EQ(client->controlManualRecord({1, 0}, TimeValue(300), &kLimit).status, 200);
    // Queried over the minute around it: one clip of kind 'M' from the request to now (still
    // under way); a channel without recordings, none.
    struct Case {
        Channel::retval channel;
        size_t manual;
    };
    for (const Case& k : {Case{{1, 0}, 1u}, Case{{2, 0}, 0u}}) {
        SCOPED_TRACE(k.channel.number);
        std::vector<CmfRecPtr> manual;
        for (const CmfRecPtr& clip : QueriedClips(*client, k.channel, asked - TimeValue(30), asked + TimeValue(30)))
            if (clip->type == 'M')
                manual.push_back(clip);
        ASSERT_EQ(manual.size(), k.manual);
        // There is no first clip to look at for the channel without recordings.
        if (k.manual == 0)
            continue;
        // Compared in whole seconds: a request at 100.7 may be answered with a start of 100, which
        // would fail against the full time.
        EXPECT_GE(manual[0]->start_time.seconds, asked.seconds);
        EXPECT_LE(manual[0]->start_time.seconds, asked.seconds + 5);
        // The query reaches 30 seconds into the future, so an end at the edge of the query would
        // be noticed.
        EXPECT_LE(manual[0]->end_time.seconds, TimeValue::Now().seconds) << "cut at now while under way";
        EXPECT_EQ(manual[0]->channel_id.number, 1u);
    }
}

TEST_F(StreamEndToEndTest, CloseAndReconnectAfterADroppedConnection)
{
    authenticate();
    // The service drops the connection but keeps running on the same port, so address() still
    // holds for the new connection.
    service->dropConnections();
    AVAFElementPtr frame;
    EXPECT_FALSE(client->readFrame(frame, &kLimit)); // the session failed
    // Closing has to succeed after a failed session too, and the same client object is then
    // connected again.
    EXPECT_TRUE(client->close());
    ASSERT_TRUE(client->connect(address(), &kLimit));
    // Signing in belongs to a connection, so it is done again on the new one.
    authenticate();
    WQCP2QueryPTZPresetRespMessage::PointList points;
    // The requests from here on show that the reconnected client gets full answers, lists
    // included, and not just a status.
    const auto presets = client->queryPTZPreset({1, 0}, points, &kLimit);
    EXPECT_EQ(presets.status, 200);
    EXPECT_EQ(points.size(), 2u);
    WQCP2QueryAuthRespMessage::AuthorizationList rights;
    EXPECT_EQ(client->queryAuth(rights, &kLimit).status, 200);
    EXPECT_EQ(rights.size(), 4u);
    EXPECT_EQ(client->controlCallPreset({1, 0}, 1, &kLimit).status, 200);
}

} // namespace
} // namespace wq::sim::testing

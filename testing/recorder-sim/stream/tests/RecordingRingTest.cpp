// The recording ring: it records the cameras' loop at their frame rate into segments that begin
// at key pictures, keeps what its bounds allow (age and bytes, the generated recordings among
// them, never the given ones), and the stream port plays, exports and queries across segments
// and follows the segment still being written. The ring is advanced by hand: no test waits for
// the clock.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "avaf/element.h"
#include "avaf/query_packet.h"
#include "avaf/reader.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "testing/recorder-sim/stream/RecordingRing.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "testing/recorder-sim/stream/tests/SimFixture.h"
#include "testing/support/PollFor.h"
#include "wqsp2/wqcp2_req_message.h"

namespace wq::sim::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 10;

/** A loop of two seconds at 10 pictures a second, a key picture every second. */
std::shared_ptr<const std::vector<EncodedPicture>> Loop()
{
    static const auto loop = [] {
        TestPictureEncoder encoder('H', 160, 120, kFps, kFps);
        auto pictures = std::make_shared<std::vector<EncodedPicture>>();
        for (int i = 0; i < 2 * kFps; ++i)
            pictures->push_back(encoder.next());
        return pictures;
    }();
    return loop;
}

class RecordingRingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    static void TearDownTestSuite() { wq::TerminateXmlLibrary(); }

    RecordingRingOptions Options(int maxSeconds, int segmentSeconds, uint32_t channels = 1)
    {
        RecordingRingOptions o;
        o.folder = dir.root().string();
        o.maxSeconds = maxSeconds;
        o.segmentSeconds = segmentSeconds;
        o.channelCount = channels;
        o.pictures = Loop();
        o.fps = kFps;
        return o;
    }
    /** The ring's files in its folder (each segment a recording and its index). */
    size_t FilesOnDisk() const
    {
        size_t n = 0;
        for (const auto& item : fs::directory_iterator(dir.root()))
            n += item.path().extension() == ".ava" ? 1 : 0;
        return n;
    }

    wq::testing::TempDir dir{"wq-ring"};
};

TEST_F(RecordingRingTest, RecordsEveryPictureIntoSegmentsThatBeginAtKeyPictures)
{
    RecordingRing ring(Options(600, 5));
    ring.startManual(kStart);
    ring.advanceTo(kStart + TimeValue(12, 50000));
    ring.stop();
    const std::vector<RecordedSegment> segments = ring.segments(1);
    // 0-5, 5-10, 10-12.9 s: a segment closes at the first key picture 5 s after it began.
    ASSERT_EQ(segments.size(), 3u);
    std::vector<TimeValue> times;
    for (const RecordedSegment& segment : segments) {
        EXPECT_TRUE(segment.owned);
        EXPECT_FALSE(segment.index) << "closed by the stop";
        EXPECT_EQ(segment.begin.microseconds, 0) << "a key picture, once a second";
        AVAFReader reader;
        ASSERT_EQ(reader.Open(segment.recording.avaPath, segment.recording.pmfPath, nullptr), avaf_result::kSuccess);
        ASSERT_EQ(reader.Seek(segment.begin, 'F', PacketFilter::AllPackets()), avaf_result::kSuccess);
        std::unique_ptr<AVAFPacket> packet;
        bool first = true;
        while (reader.ReadPacket(packet) != avaf_result::kNoMore && packet) {
            if (first) {
                EXPECT_EQ(packet->packetType(), kPacketVideoI);
            }
            first = false;
            times.push_back(packet->pkt_time);
        }
        EXPECT_EQ(times.back(), segment.end);
    }
    // Every picture due from the start to 12.05 s, one every 100 ms, none twice.
    ASSERT_EQ(times.size(), 121u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i], kStart + TimeValue(0, static_cast<int32_t>(i) * 100000));
}

TEST_F(RecordingRingTest, DropsWhatItsBoundsPassButNeverAGivenRecording)
{
    // A generated recording before the start, a given one of the user's, and the ring after.
    TestRecordingSpec generated;
    generated.avaPath = (dir.root() / "ch1.ava").string();
    generated.pmfPath = (dir.root() / "ch1.pmf").string();
    generated.start = kStart - TimeValue(20);
    generated.seconds = 20;
    WriteTestRecording(generated);
    wq::testing::TempDir own("wq-own");
    TestRecordingSpec given = generated;
    given.avaPath = (own.root() / "ch1.ava").string();
    given.pmfPath = (own.root() / "ch1.pmf").string();
    given.start = kStart - TimeValue(100);
    WriteTestRecording(given);
    const int64_t generatedBytes = int64_t(fs::file_size(generated.avaPath) + fs::file_size(generated.pmfPath));
    struct Case {
        const char* name;
        int maxSeconds;
        int64_t maxBytes;
        int later; //< seconds after the start at which the bound has been passed
    };
    for (const Case& c : {Case{"by age", 30, int64_t(1) << 40, 60}, Case{"by bytes", 3600, 4 * generatedBytes, 120}}) {
        SCOPED_TRACE(c.name);
        for (const auto& item : fs::directory_iterator(dir.root()))
            fs::remove(item.path());
        WriteTestRecording(generated);
        RecordingRingOptions options = Options(c.maxSeconds, 5);
        options.maxBytes = c.maxBytes;
        RecordingRing ring(options);
        ring.addFixed({{1, 0}, given.avaPath, given.pmfPath});
        std::string error;
        ASSERT_TRUE(ring.adopt({{1, 0}, generated.avaPath, generated.pmfPath}, error)) << error;
        ring.startManual(kStart);
        ring.advanceTo(kStart + TimeValue(4));
        ASSERT_EQ(ring.segments(1).size(), 3u) << "the generated recording stays until the ring passes it";
        ring.advanceTo(kStart + TimeValue(c.later));
        const std::vector<RecordedSegment> kept = ring.segments(1);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front().recording.avaPath, given.avaPath) << "a given recording is never dropped";
        EXPECT_TRUE(fs::exists(given.avaPath));
        EXPECT_FALSE(fs::exists(generated.avaPath)) << "the generated one went first";
        for (size_t i = 1; i < kept.size(); ++i)
            EXPECT_TRUE(fs::exists(kept[i].recording.avaPath));
        EXPECT_EQ(FilesOnDisk(), kept.size() - 1) << "what the index dropped is off the disk";
        if (c.maxSeconds == 30) {
            // What ends within the last 30 s is kept, and one segment before it at most.
            EXPECT_GE(kept[1].end, kStart + TimeValue(c.later - 30 - 5));
            EXPECT_LE(kept[1].begin, kStart + TimeValue(c.later - 30));
        } else {
            // The closed segments fit the bytes; the one being written comes on top. Without
            // the bound all 24 segments of the two minutes would be kept.
            EXPECT_LE(ring.ownedBytes() - kept.back().bytes, c.maxBytes);
            EXPECT_LT(kept.size(), 24u);
        }
        TimeValue begin, end;
        ASSERT_TRUE(ring.span(1, begin, end));
        EXPECT_EQ(begin, given.start) << "the span begins with the given recording";
        EXPECT_EQ(end, kStart + TimeValue(c.later));
        ring.stop();
    }
}

TEST_F(RecordingRingTest, AReaderOfARecordingStillBeingGeneratedWaitsForIt)
{
    // The recorder answers while its generated recordings are written: a client that asks for
    // a channel's recordings meanwhile gets them once they are there, not an empty answer (the
    // time bar and playback of a recorder seemingly without a past). A channel whose recording
    // is there already, and any channel once the making ended (failed or stopped), answer at
    // once.
    TestRecordingSpec generated;
    generated.start = kStart - TimeValue(20);
    generated.seconds = 20;
    for (uint32_t n : {1u, 2u}) {
        generated.channel = {n, 0};
        generated.avaPath = (dir.root() / ("ch" + std::to_string(n) + ".ava")).string();
        generated.pmfPath = (dir.root() / ("ch" + std::to_string(n) + ".pmf")).string();
        WriteTestRecording(generated);
    }
    RecordingRing ring(Options(600, 5, 3));
    ring.expectAdoption(3);
    ring.startManual(kStart);
    std::string error;
    ASSERT_TRUE(ring.adopt({{2, 0}, (dir.root() / "ch2.ava").string(), (dir.root() / "ch2.pmf").string()}, error));
    EXPECT_EQ(ring.segments(2).size(), 1u) << "adopted already";

    auto segments = std::async(std::launch::async, [&] { return ring.segments(1); });
    auto span = std::async(std::launch::async, [&] {
        TimeValue begin, end;
        ring.span(1, begin, end);
        return begin;
    });
    auto third = std::async(std::launch::async, [&] { return ring.bytesOf(3); });
    // Nothing can answer before the adoption but the bound of half a minute.
    EXPECT_EQ(segments.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ASSERT_TRUE(ring.adopt({{1, 0}, (dir.root() / "ch1.ava").string(), (dir.root() / "ch1.pmf").string()}, error));
    const std::vector<RecordedSegment> first = segments.get();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().begin, generated.start);
    EXPECT_EQ(span.get(), generated.start);
    // Channel 3's recording never comes: the end of the making lets its reader go.
    EXPECT_EQ(third.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ring.endAdoption();
    EXPECT_EQ(third.get(), 0);
    EXPECT_TRUE(ring.segments(3).empty());
    ring.stop();
}

TEST_F(RecordingRingTest, AGapLongerThanTheRingIsNotMadeUp)
{
    RecordingRing ring(Options(20, 5));
    ring.startManual(kStart);
    ring.advanceTo(kStart + TimeValue(3));
    // The machine slept for an hour: the ring goes on from 20 s back, not from where it stopped.
    ring.advanceTo(kStart + TimeValue(3600));
    ring.stop();
    const std::vector<RecordedSegment> segments = ring.segments(1);
    ASSERT_FALSE(segments.empty());
    EXPECT_GE(segments.front().begin, kStart + TimeValue(3600 - 20 - 5));
    EXPECT_EQ(segments.back().end, kStart + TimeValue(3600));
    EXPECT_LE(segments.size(), 6u);
}

TEST_F(RecordingRingTest, EventsAreRecordedWithThePicturesAndAlarmsListedInTheIndex)
{
    RecordingRing ring(Options(600, 5));
    ring.startManual(kStart);
    ring.advanceTo(kStart + TimeValue(1));
    const TimeValue at = kStart + TimeValue(2, 350000);
    ring.recordEvent(MakeEventPacket(kPacketCamMotionAct, {1, 0}, at, MotionActivityXml(1, 80)), "Motion", 7);
    ring.recordEvent(MakeEventPacket(kPacketCamMotionAct, {9, 0}, at, MotionActivityXml(1, 80)), "Motion", 8);
    ring.advanceTo(kStart + TimeValue(8));
    ring.stop();
    const RecordedSegment first = ring.segments(1).front();
    AVAFReader reader;
    ASSERT_EQ(reader.Open(first.recording.avaPath, first.recording.pmfPath, nullptr), avaf_result::kSuccess);
    ASSERT_EQ(reader.Seek(first.begin, 'F', PacketFilter::AllPackets()), avaf_result::kSuccess);
    std::vector<TimeValue> events;
    std::unique_ptr<AVAFPacket> packet;
    while (reader.ReadPacket(packet) != avaf_result::kNoMore && packet)
        if (IsEventClass(packet->packetType().typeClass))
            events.push_back(packet->pkt_time);
    EXPECT_EQ(events, std::vector<TimeValue>{at});
    const auto alarms = reader.QueryEvents(kStart.seconds, kStart.seconds + 10);
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms.front()->name, "Motion");
    EXPECT_EQ(alarms.front()->id, 7);
    const auto clips = reader.QueryClips(kStart.seconds, kStart.seconds + 10);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.front()->start_time, first.begin);
}

TEST_F(RecordingRingTest, WhenASegmentClosesTheNextOneIsListedWithIt)
{
    // Playback that follows the recording goes on in the next segment when the one it plays
    // closes. However a reader's look at the list falls between the writer's steps, while the
    // ring records the newest segment is one being written that holds a picture already.
    RecordingRing ring(Options(600, 1));
    ring.startManual(kStart);
    ring.advanceTo(kStart + TimeValue(0, 500000));
    std::atomic<bool> done{false};
    std::atomic<bool> missed{false};
    std::atomic<size_t> looks{0};
    std::string what; // written by the reader before `missed`, read after the join
    std::thread reader([&] {
        while (!done && !missed) {
            const std::vector<RecordedSegment> segments = ring.segments(1);
            ++looks;
            if (segments.empty() || !segments.back().index || segments.back().end == TimeValue()) {
                what = segments.empty()              ? "no segment"
                       : !segments.back().index      ? "every segment closed"
                                                     : "the newest segment listed without a picture";
                what += " after " + std::to_string(segments.size()) + " segments";
                missed = true;
            }
        }
    });
    // Thirty segment changes, a picture at a time; each waits until the reader has looked.
    for (int i = 6; i <= 305 && !missed; ++i) {
        const size_t seen = looks.load();
        ring.advanceTo(kStart + TimeValue(i / kFps, (i % kFps) * (1000000 / kFps)));
        if (!wq::test::PollFor([&] { return looks.load() > seen + 1 || missed; }, 30)) {
            ADD_FAILURE() << "the reader stopped looking";
            break;
        }
    }
    done = true;
    reader.join();
    EXPECT_FALSE(missed) << what;
    EXPECT_GE(ring.segments(1).size(), 30u);
    ring.stop();
    for (const RecordedSegment& segment : ring.segments(1))
        EXPECT_FALSE(segment.index);
}

/** The stream port over a ring advanced by the test. */
class RingStreamTest : public RecordingRingTest {
protected:
    void SetUp() override
    {
        ring = std::make_shared<RecordingRing>(Options(600, 5));
        ring->startManual(kStart);
        ring->advanceTo(kStart + TimeValue(17));
        StreamServiceOptions options;
        options.accounts = {{"admin", "secret"}};
        options.channelCount = 1;
        options.ring = ring;
        service = std::make_unique<StreamService>(options);
        ASSERT_TRUE(service->start("127.0.0.1", 0));
        client = CreateWQSP2Client();
        ASSERT_TRUE(client->connect(ACE_INET_Addr(service->port(), "127.0.0.1"), &kLimit));
        ASSERT_EQ(client->auth("admin", "secret", &kLimit, false).status, 200);
    }
    void TearDown() override
    {
        client->close();
        service.reset();
        ring->stop();
    }
    /** Video packet times until the end of the stream or `most` of them. */
    std::vector<TimeValue> Pictures(size_t most, bool* ended = nullptr)
    {
        std::vector<TimeValue> times;
        for (int i = 0; i < 100000 && times.size() < most; ++i) {
            AVAFElementPtr frame;
            if (!client->readFrame(frame, &kLimit) || !frame)
                break;
            if (std::dynamic_pointer_cast<AVAFNotificationPacket>(frame)) {
                if (ended)
                    *ended = true;
                break;
            }
            if (auto video = std::dynamic_pointer_cast<AVAFVideoPacket>(frame))
                times.push_back(video->pkt_time);
        }
        return times;
    }

    std::shared_ptr<RecordingRing> ring;
    std::unique_ptr<StreamService> service;
    WQSP2ClientPtr client;
};

TEST_F(RingStreamTest, PlaybackAndExportRunOnAcrossSegments)
{
    ASSERT_EQ(ring->segments(1).size(), 4u);
    struct Case {
        const char* name;
        char direction;
        TimeValue from;
        size_t pictures;
        TimeValue firstExpected;
    };
    const Case cases[] = {
        {"forward from the first segment into the fourth", 'F', kStart + TimeValue(3), 130, kStart + TimeValue(3)},
        {"backward from the third segment into the first", 'B', kStart + TimeValue(12, 500000), 110,
         kStart + TimeValue(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(client->playback({1, 0}, c.from, c.direction, play_speed::kX1, false, true, true, false, false, &kLimit)
                      .status,
                  200);
        const std::vector<TimeValue> times = Pictures(c.pictures);
        std::string seen;
        for (const TimeValue& t : times)
            seen += std::to_string(t.ToSeconds() - kStart.seconds).substr(0, 4) + " ";
        ASSERT_EQ(times.size(), c.pictures) << seen;
        if (c.direction == 'F')
            EXPECT_EQ(times.front(), c.firstExpected);
        else // from within the group of pictures that holds the seek time
            EXPECT_TRUE(times.front() >= c.firstExpected && times.front() < c.firstExpected + TimeValue(1));
        // Every picture one after the other, over the segments' seams: none lost, none twice.
        for (size_t i = 1; i < times.size(); ++i) {
            const TimeValue step = c.direction == 'F' ? times[i] - times[i - 1] : times[i - 1] - times[i];
            ASSERT_TRUE(step == TimeValue(0, 100000) || (c.direction == 'B' && step < TimeValue(1)))
                << i << ": " << times[i - 1].ToSeconds() << " then " << times[i].ToSeconds();
        }
        EXPECT_TRUE(client->stop(&kLimit).ok);
    }

    const TimeValue begin = kStart + TimeValue(4), end = kStart + TimeValue(11);
    ASSERT_EQ(client->exportClip({1, 0}, begin, end, false, true, true, false, false, &kLimit).status, 200);
    bool ended = false;
    const std::vector<TimeValue> exported = Pictures(100000, &ended);
    EXPECT_TRUE(ended);
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported.front(), begin);
    EXPECT_EQ(exported.back(), end);
    EXPECT_EQ(exported.size(), 71u);
}

TEST_F(RingStreamTest, PlaybackFollowsTheRecordingAsItIsWritten)
{
    ASSERT_EQ(client->playback({1, 0}, kStart + TimeValue(15), 'F', play_speed::kX1, false, true, true, false, false,
                               &kLimit)
                  .status,
              200);
    // Up to the newest picture (17 s), then what the ring writes after: a recorder's playback
    // runs on into what it records while it plays.
    auto more = std::async(std::launch::async, [this] { return Pictures(41); });
    for (int i = 1; i <= 60 && more.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i)
        ring->advanceTo(kStart + TimeValue(17) + TimeValue(0, i * 100000));
    const std::vector<TimeValue> times = more.get();
    std::string seen;
    for (const TimeValue& t : times)
        seen += std::to_string(t.ToSeconds() - kStart.seconds).substr(0, 4) + " ";
    ASSERT_EQ(times.size(), 41u) << seen;
    SCOPED_TRACE(seen);
    EXPECT_EQ(times.front(), kStart + TimeValue(15));
    EXPECT_EQ(times.back(), kStart + TimeValue(19));
    EXPECT_TRUE(client->stop(&kLimit).ok);
}

TEST_F(RingStreamTest, EverySpeedStartsAtTheFirstKeyPictureFromBeforeTheRecording)
{
    for (const uint8_t speed : {play_speed::kX1, play_speed::kX2, play_speed::kX8, play_speed::kX32}) {
        SCOPED_TRACE(PlaySpeedToText(speed));
        ASSERT_EQ(client->playback({1, 0}, kStart - TimeValue(30), 'F', speed, false, true, true, false, false, &kLimit)
                      .status,
                  200);
        const std::vector<TimeValue> times = Pictures(2);
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(times.front(), kStart) << "the first segment is played, from its first picture";
        EXPECT_TRUE(client->stop(&kLimit).ok);
    }
}

TEST_F(RingStreamTest, DescribeAndQueriesSeeEverySegment)
{
    DescribeSummaryRecord summary;
    std::vector<DescribeChannelRecord> channels;
    ASSERT_TRUE(client->describe({1, 0}, &summary, &channels, &kLimit).ok);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].data_earliest_time, kStart);
    EXPECT_EQ(channels[0].data_latest_time, kStart + TimeValue(17));

    TimeValue earliest = TimeValue::latest, latest;
    for (const auto& clip : QueriedClips(*client, {1, 0}, kStart - TimeValue(10), kStart + TimeValue(100))) {
        earliest = std::min(earliest, clip->start_time);
        latest = std::max(latest, clip->end_time);
    }
    // The closed segments' clips and the one being written: the whole recording.
    EXPECT_EQ(earliest, kStart);
    EXPECT_GE(latest, kStart + TimeValue(16));
}

} // namespace
} // namespace wq::sim::testing

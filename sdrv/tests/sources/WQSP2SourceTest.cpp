// The network source against the simulator: connection, describe and authentication codes,
// speed codes, session states, reading, notifications, events, queries and controls, and a
// recorder that goes away in the middle of each request.

#include "sdrv/stream_source/WQSP2Source.h"

#include "avaf/element.h"
#include "avaf/event_packet.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "wqsp2/wqcp2_describe_resp.h"

namespace wq::testing {
namespace {

using ES = EventSerializer;

class WQSP2SourceTest : public SimulatorTest {
protected:
    void SetUp() override { startSimulator(); }

    std::unique_ptr<WQSP2Source> connected(Channel::retval channel = {1, 0})
    {
        auto source = std::make_unique<WQSP2Source>();
        source->setParameters(params(channel));
        EXPECT_EQ(source->connect(), SourceInterface::RET_OK);
        return source;
    }

    /** Reads until `stop` accepts a result and record (at most `reads` reads). */
    static bool readUntil(WQSP2Source& source, const std::function<bool(int32_t, const std::shared_ptr<StreamData>&)>& stop,
                          int reads = 2000)
    {
        for (int i = 0; i < reads; ++i) {
            std::shared_ptr<StreamData> record;
            const int32_t result = source.readFrame(record);
            if (stop(result, record))
                return true;
        }
        return false;
    }
    /** The next event record or dropped event (9) after an injection. */
    static int32_t nextEvent(WQSP2Source& source, std::shared_ptr<EventData>& event)
    {
        int32_t seen = -1;
        readUntil(source, [&](int32_t result, const std::shared_ptr<StreamData>& record) {
            event = StreamDataCast<EventData>(record);
            if (result == SourceInterface::RET_UNKNOWN_PKT || event)
                seen = result;
            return seen >= 0;
        });
        return seen;
    }
};

TEST_F(WQSP2SourceTest, ConnectAnswersWithTheCodeOfWhatTheRecorderSaid)
{
    LockedLogCapture log({"wq.vms.lumoplayer.streaming.wqsp", "wq.common.wqsp2.client"});
    {
        auto source = connected();
        EXPECT_EQ(source->getState(), SourceInterface::kOpen);
        EXPECT_EQ(source->sessionState(), 'C');
        EXPECT_TRUE(source->isValid());
    }
    {
        WQSP2Source source;
        NetworkSourceInitData p = params();
        p.setPassword("guess");
        source.setParameters(p);
        EXPECT_EQ(source.connect(), SourceInterface::RET_AUTH_FAILED);
        EXPECT_TRUE(log.contains("[WQSP2Source::connect] wqsp auth() failed, ch: [1:0], ret: 401"));
    }
    {
        const size_t authBefore = requests(wqsp2::kAuthReq).size();
        service->setFault({sim::StreamFault::Status, wqsp2::kDescribeReq, true, 0, 0, 454});
        WQSP2Source source;
        source.setParameters(params());
        EXPECT_EQ(source.connect(), SourceInterface::RET_FAILED);
        EXPECT_EQ(requests(wqsp2::kAuthReq).size(), authBefore) << "no authentication after a refused describe";
    }
    {
        sim::StreamService closed(options());
        ASSERT_TRUE(closed.start("127.0.0.1", 0));
        NetworkSourceInitData p = params();
        p.port = closed.port();
        closed.stop();
        WQSP2Source source;
        source.setParameters(p);
        EXPECT_EQ(source.connect(), SourceInterface::RET_IOERROR);
        EXPECT_TRUE(log.contains("connect failed, host:[127.0.0.1:"));
        // A session that never connected stays in place: requests say so and send nothing.
        EXPECT_FALSE(source.queryClip(1300000000, 1300000100, 1));
        EXPECT_TRUE(log.contains("[WQSP2Source::queryClip] state is INIT"));
    }
    const std::string digest = DigestPassword(kPassword);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(digest), std::string::npos) << line;
    }
    // The recorder saw the digest-based proof, never the password.
    for (const auto& r : service->received()) {
        const std::string attrs(r.attrs.begin(), r.attrs.end());
        EXPECT_EQ(attrs.find(kPassword), std::string::npos);
    }
}

TEST_F(WQSP2SourceTest, SpeedCodesFollowTheExactSpeed)
{
    struct Case {
        double speed;
        int32_t direction;
        bool gopMode;
        uint8_t code;
    };
    const Case cases[] = {{0.25, 1, false, 113}, {0.5, 1, false, 112}, {1, 1, false, 1},   {1, -1, false, 125},
                          {2, 1, false, 2},      {2, 1, true, 122},    {4, 1, true, 123},  {8, -1, true, 124},
                          {16, 1, false, 22},    {32, 1, true, 50},    {64, 1, false, 96}, {128, 1, false, 97},
                          {256, 1, false, 98},   {3, 1, false, 1},     {0, 1, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(WQSP2Source::SpeedCode(c.speed, c.direction, c.gopMode), c.code) << c.speed << " " << c.direction;

    // The request as the recorder receives it.
    auto source = connected();
    const double at = kRecordingStart.ToSeconds() + 2.25;
    ASSERT_EQ(source->seek(at, -1, 1, true, false), SourceInterface::RET_OK);
    const auto backward = lastRequest<WQCP2PlaybackReqMessage>(wqsp2::kPlaybackReq);
    EXPECT_EQ(backward.speed, 125);
    EXPECT_EQ(backward.direction, 'B');
    EXPECT_EQ(backward.seek_tv, TimeValue(1300000002, 250000));
    EXPECT_TRUE(backward.with_video_subframe);
    EXPECT_TRUE(backward.with_audio_packet);
    EXPECT_FALSE(backward.with_event_packet);
    ASSERT_EQ(source->seek(at, 1, 4, false, true), SourceInterface::RET_OK);
    const auto fast = lastRequest<WQCP2PlaybackReqMessage>(wqsp2::kPlaybackReq);
    EXPECT_EQ(fast.speed, 123);
    EXPECT_EQ(fast.direction, 'F');
}

TEST_F(WQSP2SourceTest, SessionStatesFollowTheStreamAndRequestsGoOnlyWhenNeeded)
{
    auto source = connected();
    EXPECT_EQ(source->stop(), SourceInterface::RET_OK) << "nothing to stop";
    EXPECT_TRUE(requests(wqsp2::kStopReq).empty());
    EXPECT_EQ(source->pause(), SourceInterface::RET_FAILED) << "connected, not streaming";

    ASSERT_EQ(source->live(false), SourceInterface::RET_OK);
    EXPECT_EQ(source->sessionState(), 'L');
    EXPECT_EQ(source->getState(), SourceInterface::kPlaying);
    // Live again: the running stream is stopped first.
    ASSERT_EQ(source->live(true), SourceInterface::RET_OK);
    EXPECT_EQ(requests(wqsp2::kStopReq).size(), 1u);
    EXPECT_EQ(requests(wqsp2::kPlayliveReq).size(), 2u);
    EXPECT_TRUE(lastRequest<WQCP2PlayliveReqMessage>(wqsp2::kPlayliveReq).with_cached_keyframe);

    ASSERT_EQ(source->seek(kRecordingStart.ToSeconds(), 1, 1, false, false), SourceInterface::RET_OK);
    EXPECT_EQ(source->sessionState(), 'B');
    EXPECT_EQ(source->resume(), SourceInterface::RET_OK) << "already playing back";
    EXPECT_TRUE(requests(wqsp2::kResumeReq).empty());
    ASSERT_EQ(source->pause(), SourceInterface::RET_OK);
    EXPECT_EQ(source->sessionState(), 'S');
    EXPECT_EQ(source->getState(), SourceInterface::kHalted);
    EXPECT_EQ(source->pause(), SourceInterface::RET_OK) << "already paused";
    EXPECT_EQ(requests(wqsp2::kPauseReq).size(), 1u);
    ASSERT_EQ(source->resume(), SourceInterface::RET_OK);
    EXPECT_EQ(source->getState(), SourceInterface::kPlaying);
    ASSERT_EQ(source->stop(), SourceInterface::RET_OK);
    EXPECT_EQ(source->sessionState(), 'C');
    EXPECT_EQ(source->getState(), SourceInterface::kHalted);

    ASSERT_EQ(source->disconnect(), SourceInterface::RET_OK);
    EXPECT_EQ(source->sessionState(), 'I');
    EXPECT_EQ(source->getState(), SourceInterface::kClosed);
    EXPECT_FALSE(source->isValid());
    EXPECT_EQ(source->live(false), SourceInterface::RET_FAILED);
    std::shared_ptr<StreamData> record;
    EXPECT_EQ(source->readFrame(record), SourceInterface::RET_FAILED);
}

TEST_F(WQSP2SourceTest, ConnectWindsAPausedSessionDownBeforeANewOne)
{
    auto source = connected();
    ASSERT_EQ(source->seek(kRecordingStart.ToSeconds(), 1, 1, false, false), SourceInterface::RET_OK);
    ASSERT_EQ(source->pause(), SourceInterface::RET_OK);
    ASSERT_EQ(source->connect(), SourceInterface::RET_OK);
    EXPECT_EQ(requests(wqsp2::kResumeReq).size(), 1u);
    EXPECT_EQ(requests(wqsp2::kStopReq).size(), 1u);
    EXPECT_EQ(source->sessionState(), 'C');
    EXPECT_EQ(requests(wqsp2::kAuthReq).size(), 2u);
}

TEST_F(WQSP2SourceTest, SeekWithNothingToPlayAnswersNoDataAndKeepsTheState)
{
    auto source = connected();
    service->setFault({sim::StreamFault::Status, wqsp2::kPlaybackReq, true, 0, 0, 404});
    EXPECT_EQ(source->seek(kRecordingStart.ToSeconds(), 1, 1, false, false), SourceInterface::RET_NO_DATA);
    EXPECT_EQ(source->getState(), SourceInterface::kOpen);
    EXPECT_EQ(source->sessionState(), 'C');
}

TEST_F(WQSP2SourceTest, LiveGivesTheHeaderThenPicturesOfTheChannel)
{
    auto source = connected();
    std::shared_ptr<StreamData> header;
    EXPECT_EQ(source->readHeader(header), SourceInterface::RET_TIMEOUT) << "no stream header yet";
    ASSERT_EQ(source->live(false), SourceInterface::RET_OK);
    std::vector<std::shared_ptr<StreamData>> records;
    ASSERT_TRUE(readUntil(*source, [&](int32_t result, const std::shared_ptr<StreamData>& record) {
        EXPECT_TRUE(result == SourceInterface::RET_OK || result == SourceInterface::RET_TIMEOUT) << result;
        if (record)
            records.push_back(record);
        return records.size() == 6;
    }));
    auto first = StreamDataCast<HeaderData>(records.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->codec, kCodecH264);
    EXPECT_EQ(first->width, 160);
    EXPECT_EQ(first->height, 120);
    EXPECT_EQ(first->fps, 25);
    EXPECT_EQ(first->playMode, 0);
    auto video = StreamDataCast<VideoData>(records[1]);
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->isKeyFrame());
    EXPECT_EQ(video->channel, (Channel::retval{1, 0}));
    ASSERT_TRUE(video->picture(0));
    EXPECT_GT(video->picture(0)->GetDataSize(), 0u);
    EXPECT_FALSE(video->picture(1));
    EXPECT_EQ(source->readHeader(header), SourceInterface::RET_OK);
}

TEST_F(WQSP2SourceTest, PlaybackDeliversEveryPictureThenTheEnd)
{
    auto source = connected();
    ASSERT_EQ(source->seek(kRecordingStart.ToSeconds(), 1, 1, false, false), SourceInterface::RET_OK);
    size_t pictures = 0;
    bool ended = false;
    ASSERT_TRUE(readUntil(*source, [&](int32_t, const std::shared_ptr<StreamData>& record) {
        pictures += StreamDataCast<VideoData>(record) ? 1 : 0;
        ended = StreamDataCast<EndOfStreamData>(record) != nullptr;
        return ended;
    }));
    EXPECT_EQ(pictures, Recordings::Get().plainContent.videoTimes.size());
}

TEST_F(WQSP2SourceTest, MultiSensorPacketsFillTheirSlots)
{
    auto source = connected({3, 0});
    ASSERT_EQ(source->seek(kRecordingStart.ToSeconds(), 1, 1, false, false), SourceInterface::RET_OK);
    std::shared_ptr<VideoData> video;
    ASSERT_TRUE(readUntil(*source, [&](int32_t, const std::shared_ptr<StreamData>& record) {
        video = StreamDataCast<VideoData>(record);
        return video != nullptr;
    }));
    EXPECT_EQ(video->packetType, kPacketVideoMultipleI);
    EXPECT_TRUE(video->picture(0) && video->picture(1));
    EXPECT_FALSE(video->picture(2));
    EXPECT_EQ(video->lensWords[0], 101u);
    EXPECT_EQ(video->lensWords[1], 102u);
}

TEST_F(WQSP2SourceTest, EveryNotificationOfTheRecorderBecomesItsResult)
{
    struct Case {
        uint8_t code;
        int32_t result;
        const char* line;
    };
    const Case cases[] = {
        {162, SourceInterface::RET_NETWORK_ERROR, "INTERNAL_N_ERR"},
        {161, SourceInterface::RET_STORAGE_ERROR, "INTERNAL_S_ERR"},
        {6, SourceInterface::RET_VOLUME_UNAVAILABLE, nullptr},
        {5, SourceInterface::RET_CHANNEL_REMOVED, nullptr},
        {4, SourceInterface::RET_UNKNOWN_PKT, nullptr}, // video back: no notification of this source
    };
    LockedLogCapture log({"wq.vms.lumoplayer.streaming.wqsp"});
    auto source = connected();
    ASSERT_EQ(source->live(false), SourceInterface::RET_OK);
    for (const Case& c : cases) {
        ASSERT_EQ(service->injectStreamCode(c.code), 1u);
        EXPECT_TRUE(readUntil(*source, [&](int32_t result, const std::shared_ptr<StreamData>&) {
            return result == c.result;
        })) << int(c.code);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
    }
    // A GOP crossing yields nothing and is only logged; the end of the stream is a record.
    ASSERT_EQ(service->injectStreamCode(2), 1u);
    ASSERT_EQ(service->injectStreamCode(1), 1u);
    bool ended = false;
    EXPECT_TRUE(readUntil(*source, [&](int32_t result, const std::shared_ptr<StreamData>& record) {
        EXPECT_TRUE(result == SourceInterface::RET_OK || result == SourceInterface::RET_TIMEOUT) << result;
        ended = StreamDataCast<EndOfStreamData>(record) != nullptr;
        return ended;
    }));
    EXPECT_TRUE(log.contains("[WQSP2Source::handleNotificationPacket] INTERNAL_CROSS_GOP, ch: [1:0]"));
}

TEST_F(WQSP2SourceTest, EventsAboutThisChannelPassAndOthersAreDropped)
{
    struct Case {
        int32_t liveCodecs;
        PacketType type;
        std::string xml;
        bool passes;
    };
    const Channel::retval own{3, 0}, sub{3, 1}, other{4, 0};
    const Case cases[] = {
        {0, kPacketCamStateChanged, sim::ChannelStateXml(own, true, false, true), true},
        {8, kPacketCamStateChanged, sim::ChannelStateXml(sub, true, false, true), false},
        {12, kPacketCamStateChanged, sim::ChannelStateXml(sub, true, false, true), true},
        {12, kPacketCamStateChanged, sim::ChannelStateXml(other, true, false, true), false},
        {12, kPacketCamSwinChanged, sim::SubWindowMovedXml(sub, "door", {3, 2}), false},
        {0, kPacketCamSwinChanged, sim::SubWindowMovedXml(own, "door", {3, 2}), true},
        {0, kPacketCamMotionAct, sim::MotionActivityXml(1, 40), true},
        {0, kPacketCamVloss, sim::VideoLostXml(own), true},
        {0, kPacketCamVloss, sim::VideoLostXml(other), false},
        {0, kPacketSysWqspAlarmNotify, sim::NewAlarmXml(other, 7, "door", kRecordingStart), false},
        {0, kPacketCamVloss, "<not xml", false},
    };
    for (const Case& c : cases) {
        sim::StreamServiceOptions o = options();
        o.describeChannel = [codecs = c.liveCodecs](DescribeChannelRecord& d) { d.live_codecs = codecs; };
        service.reset();
        startSimulator(o);
        auto source = connected(own);
        TimeFields clock;
        DescribeChannelRecord record;
        ASSERT_TRUE(source->queryStatus(clock, record));
        ASSERT_EQ(source->live(false), SourceInterface::RET_OK);
        ASSERT_EQ(service->injectPacket(sim::MakeEventPacket(c.type, own, kRecordingStart, c.xml)), 1u);
        std::shared_ptr<EventData> event;
        const int32_t result = nextEvent(*source, event);
        EXPECT_EQ(result, c.passes ? SourceInterface::RET_OK : SourceInterface::RET_UNKNOWN_PKT) << c.xml;
        if (c.passes && event) {
            EXPECT_EQ(event->packetType, c.type);
            EXPECT_EQ(event->channel, (Channel::retval{0, 0}));
            EXPECT_DOUBLE_EQ(event->time, kRecordingStart.ToSeconds());
        }
    }
}

TEST_F(WQSP2SourceTest, OnlyEventClassesAreParsed)
{
    LockedLogCapture log({"wq.vms.lumoplayer.streaming.wqsp"});
    WQSP2Source source;
    source.setParameters(params({5, 0}));
    const std::string xml = sim::VideoLostXml({5, 0});
    for (uint8_t typeClass : {16, 17, 79, 80}) {
        auto packet = sim::MakeEventPacket({typeClass, 1}, {5, 0}, kRecordingStart, xml);
        std::shared_ptr<StreamData> record;
        // Inside the range the parser decides; no event of classes 17 and 79 is known.
        EXPECT_EQ(source.handleEventPacket(record, packet), SourceInterface::RET_UNKNOWN_PKT) << int(typeClass);
    }
    EXPECT_EQ(log.count("packet is NOT event type"), 2u) << "classes 16 and 80";
    EXPECT_EQ(log.count("failed to demarshalled event packet"), 2u) << "classes 17 and 79 reached the parser";
    std::shared_ptr<StreamData> record;
    EXPECT_EQ(source.handleEventPacket(record, sim::MakeEventPacket(kPacketCamVloss, {5, 0}, kRecordingStart, xml)),
              SourceInterface::RET_OK);
    EXPECT_EQ(source.handleEventPacket(record, nullptr), SourceInterface::RET_UNKNOWN_PKT);
}

TEST_F(WQSP2SourceTest, QueryStatusGivesTheClockAndTheChannelsCodecs)
{
    sim::StreamServiceOptions o = options();
    o.describeChannel = [](DescribeChannelRecord& d) {
        d.live_codecs = 10;
        d.name = "gate & <yard>";
    };
    service.reset();
    startSimulator(o);
    auto source = connected({2, 0});
    TimeFields clock;
    DescribeChannelRecord record;
    ASSERT_TRUE(source->queryStatus(clock, record));
    EXPECT_GE(clock.year, 2020);
    EXPECT_EQ(record.name, "gate & <yard>");
    EXPECT_EQ(source->liveCodecs(), 10);
}

TEST_F(WQSP2SourceTest, ClickToCentreGoesToTheChannelOfItsStream)
{
    struct Case {
        Channel::retval channel;
        int32_t codecs;
        uint8_t sub; //< as the recorder receives it
    };
    // A main channel that streams Motion JPEG or MPEG-4 beside H.264 is addressed through its
    // sub-stream (21 or 22), which the protocol carries as the channel itself; a sub-window keeps
    // its own index.
    const Case cases[] = {{{3, 0}, 10, 0}, {{3, 0}, 12, 0}, {{3, 0}, 8, 0}, {{3, 1}, 10, 1}};
    for (const Case& c : cases) {
        sim::StreamServiceOptions o = options();
        o.describeChannel = [codecs = c.codecs](DescribeChannelRecord& d) { d.live_codecs = codecs; };
        service.reset();
        startSimulator(o);
        auto source = connected(c.channel);
        TimeFields clock;
        DescribeChannelRecord record;
        ASSERT_TRUE(source->queryStatus(clock, record));
        ASSERT_TRUE(source->controlMoveCenterPTZ(100, 50, 320, 240));
        const auto request = lastRequest<WQCP2ControlMoveCenterPTZReqMessage>(wqsp2::kControlReq);
        EXPECT_EQ(request.channel, (Channel::retval{3, c.sub})) << c.codecs;
        EXPECT_EQ(request.x, 100);
        EXPECT_EQ(request.height, 240);
    }
}

TEST_F(WQSP2SourceTest, ControlsPresetsExportAndLogsReachTheRecorder)
{
    auto source = connected();
    PtzPresetList presets;
    ASSERT_TRUE(source->queryPTZPreset(presets));
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].number, 2);
    EXPECT_EQ(presets[1].name, "preset 2");
    EXPECT_TRUE(source->controlSavePreset(3, "hall"));
    EXPECT_EQ(lastRequest<WQCP2ControlSavePresetReqMessage>(wqsp2::kControlReq).name, "hall");
    EXPECT_TRUE(source->controlCallPreset(3));
    EXPECT_TRUE(source->controlMovePTZ(5, -5, 1));
    const auto move = lastRequest<WQCP2ControlMovePTZReqMessage>(wqsp2::kControlReq);
    EXPECT_EQ(move.pan, 5);
    EXPECT_EQ(move.tilt, -5);
    EXPECT_TRUE(source->controlManualRecord(30));
    EXPECT_TRUE(source->controlChangeSWindow(1, 2, 3, 4));
    EXPECT_TRUE(source->logPlayback(kRecordingStart.ToSeconds()));
    EXPECT_TRUE(source->logSnapshot(kRecordingStart.ToSeconds()));
    EXPECT_EQ(requests(wqsp2::kLogPlaybackReq).size(), 1u);
    EXPECT_EQ(requests(wqsp2::kLogSnapshotReq).size(), 1u);

    // An export that the recorder refuses still counts as answered.
    service->setFault({sim::StreamFault::Status, wqsp2::kExportReq, true, 0, 0, 404});
    EXPECT_TRUE(source->exportClip(kRecordingStart, kRecordingStart + TimeValue(2)));
    EXPECT_EQ(source->sessionState(), 'C');
    EXPECT_TRUE(source->exportClip(kRecordingStart, kRecordingStart + TimeValue(2)));
    EXPECT_EQ(source->sessionState(), 'B');
}

TEST_F(WQSP2SourceTest, SearchResultsArriveAsRecordsAndTheLastIsDone)
{
    auto source = connected();
    ASSERT_TRUE(source->queryClip(kRecordingStart.ToSeconds() - 60, kRecordingStart.ToSeconds() + 60, 1));
    std::vector<std::shared_ptr<QueryData>> results;
    ASSERT_TRUE(readUntil(*source, [&](int32_t, const std::shared_ptr<StreamData>& record) {
        if (auto q = StreamDataCast<QueryData>(record))
            results.push_back(q);
        return !results.empty() && results.back()->done;
    }));
    size_t clips = 0;
    for (const auto& q : results) {
        EXPECT_EQ(q->tid, results.front()->tid);
        clips += q->clips.size();
    }
    EXPECT_EQ(clips, 1u);
    EXPECT_FALSE(source->queryAlarm(kRecordingStart.ToSeconds(), kRecordingStart.ToSeconds(), 1))
        << "an empty range is refused";
}

TEST_F(WQSP2SourceTest, ARecorderThatGoesAwayEndsEveryRequestAtOnce)
{
    struct Case {
        const char* name;
        uint8_t requestType;
        std::function<void(WQSP2Source&)> before;
        std::function<int32_t(WQSP2Source&)> call;
        int32_t expected;
    };
    const auto playback = [](WQSP2Source& s) { ASSERT_EQ(s.seek(kRecordingStart.ToSeconds(), 1, 1, false, false), 0); };
    const auto none = [](WQSP2Source&) {};
    const Case cases[] = {
        {"connect", wqsp2::kDescribeReq, none, [](WQSP2Source& s) { return s.connect(); }, SourceInterface::RET_FAILED},
        {"live", wqsp2::kPlayliveReq, none, [](WQSP2Source& s) { return s.live(false); }, SourceInterface::RET_FAILED},
        {"seek", wqsp2::kPlaybackReq, none,
         [](WQSP2Source& s) { return s.seek(kRecordingStart.ToSeconds(), 1, 1, false, false); },
         SourceInterface::RET_FAILED},
        {"pause", wqsp2::kPauseReq, playback, [](WQSP2Source& s) { return s.pause(); }, SourceInterface::RET_FAILED},
        {"stop", wqsp2::kStopReq, playback, [](WQSP2Source& s) { return s.stop(); }, SourceInterface::RET_FAILED},
        {"queryStatus", wqsp2::kDescribeReq, none,
         [](WQSP2Source& s) {
             TimeFields clock;
             DescribeChannelRecord record;
             return int32_t(s.queryStatus(clock, record));
         },
         0},
        {"queryPTZPreset", wqsp2::kQueryPtzPresetReq, none,
         [](WQSP2Source& s) {
             PtzPresetList presets;
             return int32_t(s.queryPTZPreset(presets));
         },
         0},
        {"controlCallPreset", wqsp2::kControlReq, none, [](WQSP2Source& s) { return int32_t(s.controlCallPreset(1)); },
         0},
        {"exportClip", wqsp2::kExportReq, none,
         [](WQSP2Source& s) { return int32_t(s.exportClip(kRecordingStart, kRecordingStart + TimeValue(1))); }, 0},
        {"logPlayback", wqsp2::kLogPlaybackReq, none,
         [](WQSP2Source& s) { return int32_t(s.logPlayback(kRecordingStart.ToSeconds())); }, 0},
    };
    for (const Case& c : cases) {
        service.reset();
        startSimulator();
        auto source = connected();
        source->setTimeouts(TimeValue(60), TimeValue(60)); // only the recorder's going away ends the waits
        c.before(*source);
        EXPECT_EQ(whenTheRecorderGoesAway(c.requestType, [&] { return c.call(*source); }), c.expected) << c.name;
        EXPECT_FALSE(source->isValid()) << c.name;
        // What had arrived before may still be read; then reading fails.
        int32_t read = SourceInterface::RET_OK;
        readUntil(*source, [&](int32_t result, const std::shared_ptr<StreamData>&) {
            read = result;
            return result != SourceInterface::RET_OK && result != SourceInterface::RET_TIMEOUT;
        });
        EXPECT_TRUE(read == SourceInterface::RET_IOERROR || read == SourceInterface::RET_FAILED) << c.name << read;
    }
}

TEST_F(WQSP2SourceTest, AfterTheRecorderWentAwayItsDeadSessionIsAskedNothing)
{
    // A recorder lost under a live tile: the tile's audit log and its close asked the session for
    // requests it could no longer carry, and the stream client logged each refusal.
    auto source = connected();
    ASSERT_EQ(source->live(false), SourceInterface::RET_OK);
    service->dropConnections();
    readUntil(*source, [&](int32_t result, const std::shared_ptr<StreamData>&) {
        return result != SourceInterface::RET_OK && result != SourceInterface::RET_TIMEOUT;
    });
    LockedLogCapture log({"wq.vms.lumoplayer.streaming.wqsp", "wq.common.wqsp2.client"});
    EXPECT_FALSE(source->hasFrame());
    EXPECT_FALSE(source->logPlayback(kRecordingStart.ToSeconds()));
    EXPECT_FALSE(source->controlCallPreset(1));
    EXPECT_EQ(source->disconnect(), SourceInterface::RET_OK);
    EXPECT_FALSE(source->isValid());
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find("not sent: the connection has ended"), std::string::npos) << "logged: " << line;
    EXPECT_EQ(log.count("not sent"), 2u);
}

} // namespace
} // namespace wq::testing

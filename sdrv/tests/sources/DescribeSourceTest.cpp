// The describe side's session against the simulator: connection codes, the event stream, the
// authority list, channel descriptions, time-line queries and their records, and closing.

#include "sdrv/describe_source/DescribeSource.h"

#include "avaf/event_packet.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "wqsp2/wqcp2_describe_resp.h"

namespace wq::testing {
namespace {

class DescribeSourceTest : public SimulatorTest {
protected:
    void SetUp() override { startSimulator(); }

    std::unique_ptr<DescribeSource> connected()
    {
        auto source = std::make_unique<DescribeSource>();
        source->init(params());
        EXPECT_EQ(source->connect(), DescribeSource::RET_OK);
        return source;
    }
    /** Reads (bounded) until a record arrives; its result. */
    static int32_t nextRecord(DescribeSource& source, std::shared_ptr<StreamData>& record)
    {
        for (int i = 0; i < 400; ++i) {
            record.reset();
            if (!source.hasFrame()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const int32_t result = source.readFrame(record);
            if (result != DescribeSource::RET_OK || record)
                return result;
        }
        return -1;
    }
};

TEST_F(DescribeSourceTest, ConnectCodesAndNoPasswordInAnyLine)
{
    LockedLogCapture log({"wq.vms.lumoplayer.describe", "wq.common.wqsp2.client"});
    connected();
    EXPECT_TRUE(log.contains("[DescribeSource::connect] auth() successfully by username: [operator]"));
    EXPECT_TRUE(log.contains("[DescribeSource::init] init with host: [127.0.0.1], port: ["));
    {
        DescribeSource source;
        NetworkSourceInitData p = params();
        p.setPassword("guess");
        source.init(p);
        EXPECT_EQ(source.connect(), DescribeSource::RET_AUTH_FAILED);
    }
    {
        const size_t authBefore = requests(wqsp2::kAuthReq).size();
        service->setFault({sim::StreamFault::Status, wqsp2::kDescribeReq, true, 0, 0, 503});
        DescribeSource source;
        source.init(params());
        EXPECT_EQ(source.connect(), DescribeSource::RET_FAILED);
        EXPECT_EQ(requests(wqsp2::kAuthReq).size(), authBefore);
        EXPECT_EQ(lastRequest<WQCP2DescribeReqMessage>(wqsp2::kDescribeReq).channels.front(),
                  (Channel::retval{100000, 255}));
    }
    {
        DescribeSource source;
        NetworkSourceInitData p = params();
        service->stop();
        source.init(p);
        EXPECT_EQ(source.connect(), DescribeSource::RET_IOERROR);
    }
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(DigestPassword(kPassword)), std::string::npos) << line;
    }
}

TEST_F(DescribeSourceTest, EventStreamEventsCarryTheirChannel)
{
    LockedLogCapture log({"wq.vms.lumoplayer.describe"});
    auto source = connected();
    EXPECT_EQ(source->stop(), DescribeSource::RET_OK) << "nothing streams yet";
    EXPECT_TRUE(log.contains("[DescribeSource::stop] unexpected state : 67"));
    ASSERT_EQ(source->playevent(), DescribeSource::RET_OK);
    EXPECT_EQ(source->sessionState(), 'E');
    EXPECT_TRUE(lastRequest<WQCP2PlayeventReqMessage>(wqsp2::kPlayeventReq).channels.empty()) << "every channel";

    ASSERT_EQ(service->injectPacket(sim::MakeEventPacket(kPacketAccKickOutUser, {2, 0}, kRecordingStart,
                                                         sim::KickedOutXml(7, "o'p\"<&>", "maintenance")),
                                    sim::kEventStream),
              1u);
    std::shared_ptr<StreamData> record;
    ASSERT_EQ(nextRecord(*source, record), DescribeSource::RET_OK);
    auto event = StreamDataCast<EventData>(record);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->channel, (Channel::retval{2, 0}));
    ASSERT_TRUE(event->eventAs<EventSerializer::user_kicked_out_t>());
    EXPECT_EQ(event->eventAs<EventSerializer::user_kicked_out_t>()->name, "o'p\"<&>") << "escaped on the way";

    // A notification is no record of the describe side.
    ASSERT_EQ(service->injectStreamCode(162, sim::kEventStream), 1u);
    EXPECT_EQ(nextRecord(*source, record), DescribeSource::RET_UNKNOWN_PKT);
    EXPECT_TRUE(log.contains("INTERNAL_N_ERR or INTERNAL_S_ERR"));
    EXPECT_TRUE(log.contains("[DescribeSource::readFrame] createStreamData failed due to unknown packet"));

    // The event stream is closed without a stop request.
    const size_t stops = requests(wqsp2::kStopReq).size();
    ASSERT_EQ(source->disconnect(), DescribeSource::RET_OK);
    EXPECT_EQ(requests(wqsp2::kStopReq).size(), stops);
    EXPECT_EQ(source->disconnect(), DescribeSource::RET_FAILED) << "the client is gone";
}

TEST_F(DescribeSourceTest, AuthorityListAndDescriptionsOfSeveralChannels)
{
    sim::StreamServiceOptions o = options();
    sim::ChannelAuthority noLive;
    noLive.live = false;
    sim::ChannelAuthority ptz;
    ptz.ptz = true;
    o.authorities = {{{1, 0}, ptz}, {{2, 0}, noLive}};
    o.describeChannel = [](DescribeChannelRecord& d) { d.total_lenses = static_cast<int32_t>(d.id.number); };
    service.reset();
    startSimulator(o);
    auto source = connected();
    DescribeSource::AuthorizationList list;
    ASSERT_TRUE(source->queryAuth(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->control_ptz);
    EXPECT_FALSE(list[1]->playlive);

    TimeFields serverTime;
    std::vector<DescribeChannelRecord> records;
    ASSERT_TRUE(source->queryStatus({{1, 0}, {3, 0}, {9, 0}}, serverTime, records));
    EXPECT_GE(serverTime.year, 2020);
    ASSERT_EQ(records.size(), 2u) << "channel 9 is unknown to the recorder";
    EXPECT_EQ(records[1].total_lenses, 3);
}

TEST_F(DescribeSourceTest, QueriesGiveTransactionsAndTheirResultRecords)
{
    auto source = connected();
    ASSERT_EQ(source->playevent(), DescribeSource::RET_OK);
    const double begin = kRecordingStart.ToSeconds() - 60;
    const double end = kRecordingStart.ToSeconds() + 60;
    const std::string clips = source->queryClip({1, 0}, begin, end, true);
    ASSERT_FALSE(clips.empty());
    int32_t level = 2;
    const std::string counts = source->queryQuantizedAlarm({1, 0}, begin, end, false, level);
    ASSERT_FALSE(counts.empty());
    EXPECT_NE(clips, counts);
    EXPECT_TRUE(source->queryAlarm({1, 0}, end, end, true).empty()) << "an empty range is refused";

    bool clipsDone = false, countsDone = false;
    size_t clipRecords = 0, alarmSlots = 0;
    for (int i = 0; i < 100 && !(clipsDone && countsDone); ++i) {
        std::shared_ptr<StreamData> record;
        const int32_t result = nextRecord(*source, record);
        ASSERT_TRUE(result == DescribeSource::RET_OK || result == DescribeSource::RET_UNKNOWN_PKT) << result;
        if (auto q = StreamDataCast<QueryData>(record)) {
            EXPECT_EQ(q->tid, clips);
            clipRecords += q->clips.size();
            clipsDone = clipsDone || q->done;
        } else if (auto c = StreamDataCast<QuantizedQueryData>(record)) {
            EXPECT_EQ(c->tid, counts);
            alarmSlots += c->alarms.size();
            countsDone = countsDone || c->done;
        }
    }
    EXPECT_TRUE(clipsDone && countsDone);
    EXPECT_EQ(clipRecords, 1u);
    EXPECT_GE(alarmSlots, 1u);
}

TEST_F(DescribeSourceTest, ARecorderThatGoesAwayEndsEveryRequestAtOnce)
{
    struct Case {
        const char* name;
        uint8_t requestType;
        bool playEvents;
        std::function<int32_t(DescribeSource&)> call;
        int32_t expected;
    };
    const Case cases[] = {
        {"connect", wqsp2::kDescribeReq, false, [](DescribeSource& s) { return s.connect(); }, DescribeSource::RET_FAILED},
        {"playevent", wqsp2::kPlayeventReq, false, [](DescribeSource& s) { return s.playevent(); },
         DescribeSource::RET_FAILED},
        {"queryAuth", wqsp2::kQueryAuthReq, false,
         [](DescribeSource& s) {
             DescribeSource::AuthorizationList list;
             return int32_t(s.queryAuth(list));
         },
         0},
        {"queryStatus", wqsp2::kDescribeReq, false,
         [](DescribeSource& s) {
             TimeFields time;
             std::vector<DescribeChannelRecord> records;
             return int32_t(s.queryStatus({{1, 0}}, time, records));
         },
         0},
        {"stop", wqsp2::kStopReq, true, [](DescribeSource& s) { return s.stop(); }, DescribeSource::RET_FAILED},
    };
    for (const Case& c : cases) {
        service.reset();
        startSimulator();
        auto source = connected();
        source->setTimeouts(TimeValue(60), TimeValue(60)); // only the recorder's going away ends the waits
        if (c.playEvents) {
            ASSERT_EQ(source->playevent(), DescribeSource::RET_OK);
        }
        EXPECT_EQ(whenTheRecorderGoesAway(c.requestType, [&] { return c.call(*source); }), c.expected) << c.name;
        EXPECT_FALSE(source->isConnected()) << c.name;
    }
}

TEST_F(DescribeSourceTest, WithoutAClientEveryOperationSaysSo)
{
    LockedLogCapture log({"wq.vms.lumoplayer.describe"});
    auto source = connected();
    ASSERT_EQ(source->disconnect(), DescribeSource::RET_OK);
    DescribeSource::AuthorizationList list;
    EXPECT_FALSE(source->queryAuth(list));
    EXPECT_TRUE(source->queryClip({1, 0}, 1300000000, 1300000100, true).empty());
    EXPECT_EQ(source->playevent(), DescribeSource::RET_FAILED);
    std::shared_ptr<StreamData> record;
    EXPECT_EQ(source->readFrame(record), DescribeSource::RET_FAILED);
    EXPECT_FALSE(source->hasFrame());
    EXPECT_FALSE(source->isConnected());
    EXPECT_EQ(source->pendingPackets(), 0u);
    EXPECT_TRUE(log.contains("[DescribeSource::queryAuth] sclient is null"));
    EXPECT_TRUE(log.contains("[DescribeSource::queryClip] sclient is null"));
}

} // namespace
} // namespace wq::testing

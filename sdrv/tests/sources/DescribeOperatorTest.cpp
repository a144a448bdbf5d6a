// The describe side against the simulator: a tile's road (authority, then the description of
// its channel), channel rules, event routing, the kick-out of the session's own user, reconnection
// after a stall, time-line requests cut into slices and their results routed by transaction id,
// queries failing with their session, the pool of sessions, and recording files.

#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/describe_source/DescribeOperator.h"
#include "sdrv/describe_source/DescribeSource.h"
#include "sdrv/tests/sources/RecordingListener.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "xutil/wq_unicode.h"

#include <future>
#include <memory>

namespace wq::testing {
namespace {

using namespace std::chrono_literals;
using ES = EventSerializer;

// A tile's listener, which leaves its session before it is destroyed, as the tile's pipeline does:
// a session that reconnects after a drop describes the channel again, and that must not reach a
// listener already gone (the test's end, or an assertion's early return, comes first).
class Tile : public RecordingListener {
public:
    explicit Tile(DescribeManager_& manager) : m_manager(manager) {}
    ~Tile() override { m_manager.disconnect(this); }

private:
    DescribeManager_& m_manager;
};

class DescribeOperatorTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        sim::StreamServiceOptions o = options();
        sim::ChannelAuthority full;
        full.ptz = true;
        sim::ChannelAuthority watchOnly;
        watchOnly.ptz = false;
        o.authorities = {{{1, 0}, full}, {{2, 0}, watchOnly}, {{3, 0}, watchOnly}, {{5, 0}, full}};
        o.channelCount = 8;
        o.describeChannel = [](DescribeChannelRecord& d) {
            d.total_lenses = d.id.number == 5 ? 4 : 1;
            d.with_ptz = d.id.number == 1;
            d.active_alarm_summary = 2;
            if (d.id == Channel::retval{5, 0}) {
                DescribeSWindowRecord w;
                w.id = {5, 2};
                w.name = "door";
                w.width = 320;
                w.enabled = true;
                d.swindows.push_back(w);
                d.day_sensor_width = 1920;
            }
        };
        startSimulator(o);
        manager.setOperatorSetup([](DescribeOperator& op) {
            op.setSourceSetup([](DescribeSource& s) { s.setTimeouts(TimeValue(1), TimeValue(1)); });
        });
    }
    void TearDown() override { manager.closeAll(); }

    void inject(const PacketType& type, const Channel::retval& channel, const std::string& xml)
    {
        ASSERT_EQ(service->injectPacket(sim::MakeEventPacket(type, channel, kRecordingStart, xml), sim::kEventStream), 1u);
    }
    std::string key() const { return "127.0.0.1:" + std::to_string(service->port()); }

    DescribeManager_ manager;
};

TEST_F(DescribeOperatorTest, ATileGetsItsAuthorityThenTheDescriptionOfItsChannel)
{
    Tile tile{manager};
    manager.connect(&tile, params({1, 0}));
    ASSERT_TRUE(tile.waitFor("info 6 0 camera 1"));
    const std::vector<std::string> expected = {
        "authority live 1 ptz 1",
        "event 20:9",  // sub-windows reset
        "event 20:4",  // motion end
        "info 6 0 ",   // name reset
        "info 9 1 ",   // lenses
        "event 20:0",  // channel state
        "event 20:16", // device settings, for a PTZ channel
        "event 19:12", // alarm summary
        "info 6 0 camera 1",
    };
    EXPECT_EQ(tile.calls(), expected);
    std::lock_guard<std::mutex> lock(tile.mutex);
    const auto* state = tile.events[2]->eventAs<ES::ch_state_changed_t>();
    ASSERT_TRUE(state && state->attrs);
    EXPECT_EQ(state->channel, (Channel::retval{1, 0}));
    EXPECT_TRUE(state->attrs->av_receiving);
    EXPECT_EQ(state->attrs->live_codecs, 8);
    EXPECT_EQ(tile.events[4]->eventAs<ES::active_alarm_summary_t>()->total, 2);
    EXPECT_EQ(tile.events[2]->channel, (Channel::retval{0, 0}));
}

TEST_F(DescribeOperatorTest, ChannelsAreNormalisedAndSubWindowsShareTheirCamerasAuthority)
{
    Tile wide{manager}, window{manager}, missing{manager};
    manager.connect(&wide, params({3, 25}));
    manager.connect(&window, params({5, 2}));
    ASSERT_TRUE(wide.waitFor("info 6 0 camera 3")) << "3:25 is registered as 3:0";
    ASSERT_TRUE(window.waitFor("authority live 1 ptz 1")) << "5:2 has the authority of 5:0";
    manager.connect(&missing, params({7, 0}));
    ASSERT_TRUE(missing.waitFor("authority none")) << "registered after the list: at once, null without an entry";

    // Motion activity reaches every sub-window of the channel; a channel state only its own.
    inject(kPacketCamMotionAct, {5, 0}, sim::MotionActivityXml(1, 30));
    inject(kPacketCamStateChanged, {5, 0}, sim::ChannelStateXml({5, 0}, true, false, false));
    inject(kPacketCamStateChanged, {5, 2}, sim::ChannelStateXml({5, 2}, true, false, true));
    ASSERT_TRUE(window.waitFor("event 20:10"));
    EXPECT_EQ(window.count("event 20:5"), 1u);
    std::lock_guard<std::mutex> lock(window.mutex);
    EXPECT_EQ(window.events.back()->eventAs<ES::ch_state_changed_t>()->channel, (Channel::retval{5, 2}));
}

TEST_F(DescribeOperatorTest, TheDescriptionOfAMainChannelListsItsSubWindows)
{
    Tile camera{manager};
    manager.connect(&camera, params({5, 0}));
    ASSERT_TRUE(camera.waitFor("info 6 0 camera 5"));
    std::lock_guard<std::mutex> lock(camera.mutex);
    const ES::swindow_moved_t* windows = nullptr;
    for (const auto& e : camera.events)
        if (const auto* w = e->eventAs<ES::swindow_moved_t>(); w && !w->swindows.empty())
            windows = w;
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->swindows.size(), 2u);
    EXPECT_EQ(windows->swindows[0].channel, (Channel::retval{5, 0}));
    EXPECT_EQ(windows->swindows[1].name, "door");
    EXPECT_EQ(windows->swindows[1].sensor_width, 1920) << "the day sensor in day mode";
}

TEST_F(DescribeOperatorTest, EventsGoToTheirChannelsAndSettingsChangesDescribeAgain)
{
    Tile one{manager}, two{manager};
    manager.connect(&one, params({1, 0}));
    manager.connect(&two, params({2, 0}));
    ASSERT_TRUE(one.waitFor("info 6 0 camera 1"));
    ASSERT_TRUE(two.waitFor("info 6 0 camera 2"));
    inject(kPacketSysActiveAlarmSummary, {0, 0}, sim::AlarmSummaryXml({2, 0}, 9));
    inject(kPacketAccChangedDeviceSetting, {1, 0}, sim::DeviceSettingChangedXml(4, "Update.Camera.Install", {1, 0}));
    inject(kPacketAccChangedDeviceSetting, {2, 0}, sim::DeviceSettingChangedXml(4, "x", {2, 0}));
    ASSERT_TRUE(one.waitFor("info 6 0 camera 1", 2)) << "an installed camera is described again";
    ASSERT_TRUE(two.waitFor("event 21:1")) << "another change goes on, matched by the packet's channel";
    ASSERT_TRUE(two.waitFor("info 6 0 camera 2", 2));
    EXPECT_EQ(one.count("event 21:1"), 0u) << "an installation is not passed on";
    EXPECT_EQ(one.count("event 19:12"), 2u) << "only the two descriptions' summaries";
    EXPECT_EQ(two.count("event 19:12"), 3u);
}

TEST_F(DescribeOperatorTest, AChangedAuthorityIsReadAgainAndAKickedOutUserNeedsANewLogOn)
{
    Tile tile{manager};
    manager.connect(&tile, params({1, 0}));
    ASSERT_TRUE(tile.waitFor("info 6 0 camera 1"));
    inject(kPacketAccChangedUserAuthority, {0, 0}, sim::AuthorityChangedXml(3, "Update.Account"));
    ASSERT_TRUE(tile.waitFor("authority", 2));

    inject(kPacketAccKickOutUser, {0, 0}, sim::KickedOutXml(3, "somebody else", "idle"));
    inject(kPacketAccKickOutUser, {0, 0}, sim::KickedOutXml(3, kUser, "maintenance"));
    auto session = manager.session(key());
    ASSERT_TRUE(session);
    ASSERT_TRUE(PollUntil([&] { return session->state() == DescribeOperator::kIdle; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(requests(wqsp2::kAuthReq).size(), 1u) << "no log-on of its own";
    EXPECT_EQ(tile.count("event 21:21"), 0u);
    manager.connect(&tile, params({1, 0})); // the user logs on again
    ASSERT_TRUE(tile.waitFor("info 6 0 camera 1", 2));
    EXPECT_EQ(requests(wqsp2::kAuthReq).size(), 2u);
}

TEST_F(DescribeOperatorTest, AStalledRecorderIsLeftAndConnectedAgain)
{
    Tile tile{manager}, later{manager};
    manager.connect(&tile, params({1, 0}));
    ASSERT_TRUE(tile.waitFor("info 6 0 camera 1"));
    service->setStalled(true);
    manager.connect(&later, params({2, 0})); // its description times out
    ASSERT_TRUE(waitForRequests(wqsp2::kDescribeReq, 3)) << "connect, first description, the one that stalls";
    ASSERT_TRUE(PollUntil([&] { return manager.session(key())->state() == DescribeOperator::kConnecting; }));
    service->setStalled(false);
    ASSERT_TRUE(later.waitFor("info 6 0 camera 2"));
    EXPECT_GE(requests(wqsp2::kAuthReq).size(), 2u);
}

TEST_F(DescribeOperatorTest, AnIdleSessionWaitsForItsRecorderInsteadOfPolling)
{
    // The rest is made far longer than the test's waits: whatever the operator does in time
    // below, a packet's arrival or the session's end woke it.
    // The counts are shared with the hook: the operator's thread goes on calling it after the
    // test's body, until the fixture closes the session.
    struct Cycles {
        std::mutex lock;
        int reading = 0;
        int polls = 0;
    };
    const auto shared = std::make_shared<Cycles>();
    manager.setOperatorSetup([shared](DescribeOperator& op) {
        op.setSourceSetup([](DescribeSource& s) { s.setTimeouts(TimeValue(1), TimeValue(1)); });
        op.setRestBound(std::chrono::minutes(1));
        op.setCycleHook([shared](int32_t state, bool polling) {
            std::lock_guard<std::mutex> guard(shared->lock);
            if (state == DescribeOperator::kReading) {
                ++shared->reading;
                shared->polls += polling;
            }
        });
    });
    Tile tile{manager};
    manager.connect(&tile, params({1, 0}));
    ASSERT_TRUE(tile.waitFor("info 6 0 camera 1"));
    inject(kPacketCamStateChanged, {1, 0}, sim::ChannelStateXml({1, 0}, true, false, true));
    ASSERT_TRUE(tile.waitFor("event 20:10")) << "the packet's arrival woke the operator";
    service->dropConnections();
    ASSERT_TRUE(waitForRequests(wqsp2::kAuthReq, 2)) << "the session's end woke it: it logs on again";
    std::lock_guard<std::mutex> guard(shared->lock);
    EXPECT_GT(shared->reading, 0);
    EXPECT_EQ(shared->polls, 0) << "a reading session never polls";
}

TEST(DescribeSlicingTest, LongRangesAreCutNewestFirst)
{
    const double w = DescribeOperator::kSliceSeconds;
    const double begin = 1300000000;
    auto slices = DescribeOperator::SliceRange(nullptr, begin, begin + 2 * w, 0);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].begin, begin + w);
    EXPECT_EQ(slices[0].end, begin + 2 * w);
    EXPECT_EQ(slices[1].begin, begin);
    EXPECT_EQ(slices[1].end, begin + w);
    EXPECT_EQ(slices[2].begin, begin) << "a slice of no width at the begin";
    EXPECT_EQ(slices[2].end, begin);
    EXPECT_TRUE(slices[2].lastOfRange);
    EXPECT_FALSE(slices[0].lastOfRange);
    slices = DescribeOperator::SliceRange(nullptr, begin, begin + w / 2, 2);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].level, 2);
    EXPECT_TRUE(DescribeOperator::SliceRange(nullptr, begin + 1, begin, 0).empty());
}

TEST_F(DescribeOperatorTest, ALongRangeIsQueriedSliceBySliceAndResultsFindTheirListener)
{
    Tile a{manager}, b{manager};
    manager.connect(&a, params({1, 0}));
    manager.connect(&b, params({2, 0}));
    ASSERT_TRUE(a.waitFor("info 6 0 camera 1"));
    ASSERT_TRUE(b.waitFor("info 6 0 camera 2"));
    const double end = kRecordingStart.ToSeconds() + 60;
    manager.queryProfilerData("127.0.0.1", service->port(), &a, end - 2 * DescribeOperator::kSliceSeconds, end, 0);
    manager.queryProfilerData("127.0.0.1", service->port(), &b, end - 600, end, 2);
    ASSERT_TRUE(a.waitFor("range issued"));
    ASSERT_TRUE(b.waitFor("range issued"));
    ASSERT_TRUE(a.waitUntil([&] { return a.open.empty(); })) << "every issued query of a completes";
    ASSERT_TRUE(b.waitUntil([&] { return b.open.empty(); }));
    std::lock_guard<std::mutex> la(a.mutex);
    std::lock_guard<std::mutex> lb(b.mutex);
    EXPECT_EQ(a.issued.size(), 4u) << "alarms and clips of the two full slices";
    EXPECT_EQ(std::count(a.log.begin(), a.log.end(), "not issued 0"), 1) << "the slice of no width";
    size_t clips = 0;
    for (const auto& q : a.queries) {
        EXPECT_NE(std::find(a.issued.begin(), a.issued.end(), q->tid), a.issued.end());
        clips += q->clips.size();
    }
    EXPECT_EQ(clips, 1u) << "channel 1's one clip, found by the newest slice";
    EXPECT_TRUE(a.quantized.empty());
    EXPECT_FALSE(b.quantized.empty());
    EXPECT_TRUE(b.queries.empty());
    for (const auto& q : b.quantized)
        EXPECT_NE(std::find(b.issued.begin(), b.issued.end(), q->tid), b.issued.end());
}

// A recorder whose data goes back further than the test recording, so that a range before the
// recording is not cut at its first picture.
class DescribeSliceTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        sim::StreamServiceOptions o = options();
        o.describeChannel = [](DescribeChannelRecord& d) { d.data_earliest_time = kRecordingStart - TimeValue(86400); };
        startSimulator(o);
        manager.setOperatorSetup([](DescribeOperator& op) {
            op.setSourceSetup([](DescribeSource& s) { s.setTimeouts(TimeValue(1), TimeValue(1)); });
        });
    }
    void TearDown() override { manager.closeAll(); }

    DescribeManager_ manager;
};

// The recorder counts whole seconds with both ends included: a time-line range of exactly whole
// request slices keeps its last second (records, newest last) and its first (counts, newest
// first), and so the time bar the alarm that begins there.
TEST_F(DescribeSliceTest, ARangeOfWholeSlicesKeepsItsEndSeconds)
{
    Tile a{manager};
    manager.connect(&a, params({1, 0}));
    ASSERT_TRUE(a.waitFor("info 6 0 camera 1"));
    const double alarm = kRecordingStart.ToSeconds() + 1; // the recording's alarm begins here
    const int port = service->port();

    manager.queryProfilerData("127.0.0.1", port, &a, alarm - 1800, alarm, 0);
    ASSERT_TRUE(a.waitFor("range issued"));
    ASSERT_TRUE(a.waitUntil([&] { return a.open.empty(); }));
    {
        std::lock_guard<std::mutex> lock(a.mutex);
        size_t alarms = 0;
        for (const auto& q : a.queries)
            alarms += q->alarms.size();
        EXPECT_EQ(alarms, 1u) << "the alarm in the range's last second";
    }

    manager.queryProfilerData("127.0.0.1", port, &a, alarm, alarm + 1800, 1);
    ASSERT_TRUE(a.waitFor("range issued", 2));
    ASSERT_TRUE(a.waitUntil([&] { return a.open.empty(); }));
    std::lock_guard<std::mutex> lock(a.mutex);
    int32_t counted = 0;
    for (const auto& q : a.quantized)
        for (const auto& slot : q->alarms)
            counted += slot->total;
    EXPECT_EQ(counted, 1) << "the alarm in the range's first second";
}

TEST_F(DescribeOperatorTest, QueriesOfALostSessionFailAndResultsOfALeftListenerAreDropped)
{
    LockedLogCapture log({"wq.vms.lumoplayer.describe"});
    Tile a{manager}, b{manager};
    manager.connect(&a, params({1, 0}));
    manager.connect(&b, params({1, 0}));
    ASSERT_TRUE(a.waitFor("info 6 0 camera 1"));
    ASSERT_TRUE(b.waitFor("info 6 0 camera 1"));
    service->setStalled(true); // the queries go out; their results wait
    const double t = kRecordingStart.ToSeconds();
    manager.queryProfilerData("127.0.0.1", service->port(), &a, t - 10, t + 10, 0);
    manager.queryProfilerData("127.0.0.1", service->port(), &b, t - 10, t + 10, 0);
    ASSERT_TRUE(a.waitFor("range issued"));
    ASSERT_TRUE(b.waitFor("range issued"));
    ASSERT_EQ(a.count("issued"), 2u);
    manager.disconnect(&b);
    service->setStalled(false);
    ASSERT_TRUE(a.waitUntil([&] { return a.open.empty(); }));
    ASSERT_TRUE(waitForRequests(wqsp2::kQueryReq, 4));
    EXPECT_TRUE(PollUntil([&] { return log.contains("is NOT recognized"); })) << "b's results are dropped";
    EXPECT_EQ(b.count("query"), 0u);

    manager.queryProfilerData("127.0.0.1", service->port(), &a, t - 10, t + 10, 0);
    service->setStalled(true);
    ASSERT_TRUE(a.waitFor("range issued", 2));
    ASSERT_TRUE(a.waitUntil([&] { return !a.open.empty(); }));
    service->dropConnections();
    ASSERT_TRUE(a.waitFor("failed", 2)) << "both open queries fail with their session";
    EXPECT_TRUE(a.waitUntil([&] { return a.open.empty(); }));
    service->setStalled(false);
}

TEST_F(DescribeOperatorTest, ListenersLeaveWithoutWaitingForTheRecorderToAnswerAQuery)
{
    // A query of a channel the session did not describe last waits for its description first.
    // Tiles leave on the interface thread (a mode switch closes a whole wall of them): neither
    // the tile whose query is out nor another one may wait for the recorder's reply. The
    // description's limit is made far longer than the test's waits, so only a removal that does
    // not wait for the reply passes.
    manager.setOperatorSetup([](DescribeOperator& op) {
        op.setSourceSetup([](DescribeSource& s) { s.setTimeouts(TimeValue(300), TimeValue(1)); });
    });
    LockedLogCapture log({"wq.vms.lumoplayer.describe"});
    Tile a{manager}, b{manager};
    manager.connect(&a, params({1, 0}));
    ASSERT_TRUE(a.waitFor("info 6 0 camera 1"));
    manager.connect(&b, params({2, 0}));
    ASSERT_TRUE(b.waitFor("info 6 0 camera 2")) << "channel 2 described last";
    const size_t described = requests(wqsp2::kDescribeReq).size();
    service->setStalled(true);
    const double t = kRecordingStart.ToSeconds();
    manager.queryProfilerData("127.0.0.1", service->port(), &a, t - 10, t + 10, 0);
    ASSERT_TRUE(waitForRequests(wqsp2::kDescribeReq, described + 1)) << "a's query asks for channel 1's description";
    std::future<void> left = std::async(std::launch::async, [&] {
        manager.disconnect(&b);
        manager.disconnect(&a);
    });
    const bool returned = PollUntil([&] { return left.wait_for(0s) == std::future_status::ready; });
    service->setStalled(false);
    left.wait();
    EXPECT_TRUE(returned) << "the removals waited for the recorder's reply";
    // The query goes out once the description comes; it reaches nobody.
    EXPECT_TRUE(PollUntil([&] { return log.contains("the listener left while it was sent"); }));
    EXPECT_EQ(a.count("issued"), 0u);
    EXPECT_EQ(a.count("range issued"), 0u);
    EXPECT_EQ(a.count("not issued"), 0u);
}

TEST_F(DescribeOperatorTest, OneSessionPerRecorderSharedAndKept)
{
    LockedLogCapture log({"wq.vms.lumoplayer.describe"});
    Tile one{manager}, two{manager}, elsewhere{manager}, never{manager};
    manager.connect(&one, params({1, 0}));
    manager.connect(&two, params({2, 0}));
    ASSERT_TRUE(one.waitFor("info 6 0 camera 1"));
    ASSERT_TRUE(two.waitFor("info 6 0 camera 2"));
    EXPECT_EQ(manager.sessionCount(), 1u);
    EXPECT_EQ(requests(wqsp2::kAuthReq).size(), 1u) << "one connection for both tiles";

    sim::StreamService other(options());
    ASSERT_TRUE(other.start("127.0.0.1", 0));
    NetworkSourceInitData p = params({1, 0});
    p.port = other.port();
    manager.connect(&elsewhere, p);
    ASSERT_TRUE(elsewhere.waitFor("info 6 0 camera 1"));
    EXPECT_EQ(manager.sessionCount(), 2u);

    manager.connect(&two, params({3, 0})); // without leaving first
    EXPECT_TRUE(log.contains("without close"));
    ASSERT_TRUE(two.waitFor("info 6 0 camera 3"));
    const size_t before = log.lines().size();
    manager.disconnect(&never);
    EXPECT_EQ(log.lines().size(), before) << "a listener that never connected: nothing, not even a line";
    manager.disconnect(&one);
    manager.disconnect(&two);
    manager.disconnect(&elsewhere);
    auto kept = manager.session(key());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->state(), DescribeOperator::kReading) << "the session stays connected without listeners";
    manager.queryProfilerData("10.255.255.1", 1, &one, 0, 1, 0);
    EXPECT_TRUE(log.contains("10.255.255.1 does NOT exist in session pool"));
    manager.closeAll();
    EXPECT_EQ(manager.sessionCount(), 0u);
}

TEST_F(DescribeOperatorTest, TheSessionOfAPortTheRecorderLeftGoesOnceItIsFoundOnItsNewOne)
{
    Tile before{manager}, after{manager};
    stream_ports::SetCurrent("127.0.0.1", service->port());
    manager.connect(&before, params({1, 0}));
    ASSERT_TRUE(before.waitFor("info 6 0 camera 1"));
    manager.disconnect(&before); // kept, connected, for the recorder's next tile
    const std::string former = key();
    ASSERT_TRUE(manager.session(former));

    // The recorder restarts with another stream port; a tile that names the former one follows
    // it there, and the session of the port it left goes (it would try that port for ever).
    sim::StreamService moved(options());
    ASSERT_TRUE(moved.start("127.0.0.1", 0));
    stream_ports::SetCurrent("127.0.0.1", moved.port());
    manager.connect(&after, params({1, 0}));
    ASSERT_TRUE(after.waitFor("info 6 0 camera 1"));
    EXPECT_FALSE(manager.session(former));
    EXPECT_TRUE(manager.session("127.0.0.1:" + std::to_string(moved.port())));
    EXPECT_EQ(manager.sessionCount(), 1u);
    // The time line asked for under the former port reaches the session of the new one.
    manager.queryProfilerData("127.0.0.1", service->port(), &after, 0, 1, 0);
    manager.disconnect(&after);
    manager.closeAll();
    stream_ports::Reset();
}

TEST_F(DescribeOperatorTest, RecordingFilesHaveTheirOwnSessions)
{
    const Recordings& r = Recordings::Get();
    RecordingListener plain, grouped, second;
    manager.openPMF(&plain, Utf8ToUtf16(r.plain.avaPath), Utf8ToUtf16(r.plain.pmfPath));
    manager.openPMF(&grouped, Utf8ToUtf16(r.unindexed.avaPath), Utf8ToUtf16(r.unindexed.pmfPath));
    ASSERT_TRUE(plain.waitFor("query"));
    ASSERT_TRUE(grouped.waitFor("query"));
    {
        std::lock_guard<std::mutex> lock(plain.mutex);
        ASSERT_EQ(plain.queries[0]->clips.size(), 1u);
        EXPECT_EQ(plain.queries[0]->clips[0]->type, 'M');
        EXPECT_EQ(plain.queries[0]->alarms.size(), 1u);
        std::lock_guard<std::mutex> lock2(grouped.mutex);
        ASSERT_FALSE(grouped.queries[0]->clips.empty());
        EXPECT_EQ(grouped.queries[0]->clips[0]->type, 'S');
    }
    EXPECT_EQ(manager.sessionCount(), 2u);
    manager.openPMF(&second, Utf8ToUtf16(r.plain.avaPath), Utf8ToUtf16(r.plain.pmfPath));
    ASSERT_TRUE(second.waitFor("query"));
    EXPECT_EQ(manager.sessionCount(), 2u) << "one session per file";
    manager.closePMF(&plain);
    EXPECT_EQ(manager.sessionCount(), 1u) << "closing one tile ends the file's session";
    manager.closePMF(&second); // finds no session: nothing
    manager.closePMF(&grouped);
    EXPECT_EQ(manager.sessionCount(), 0u);
}

} // namespace
} // namespace wq::testing

// The stream source operator driving real sources: live video and playback from the simulator
// with their markers, boundaries, the end of the stream, hold-back, reconnection after drops,
// silence and notifications, statistics, presets, and a recording file from start to end.

#include "sdrv/stream_source/StreamSourceOperator2.h"

#include "sdrv/stream_source/ReadBudget.h"
#include "sdrv/stream_source/RetryPacing.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/WQSP2Source.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/support/ManualClock.h"
#include "xutil/wq_unicode.h"

#include <condition_variable>

namespace wq::testing {
namespace {

using namespace std::chrono_literals;

/** What an operator's signals delivered, kept for the test thread. */
class Collector {
public:
    /** With a `clock`, also notes the operator's time of the last record it read. */
    explicit Collector(StreamSourceOperator2& op, const Clock* clock = nullptr)
    {
        op.signal_data.connect([this, clock](std::shared_ptr<StreamData> r) {
            add([&] {
                records.push_back(std::move(r));
                if (clock)
                    lastReadAt = clock->Now();
            });
            return true;
        });
        op.signal_connected.connect([this] { add([&] { ++connected; }); });
        op.signal_presetSaved.connect([this](std::string text, bool ok) { add([&] { presets.emplace_back(text, ok); }); });
    }
    bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = 20s)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, ready);
    }
    size_t countLocked(int32_t type) const
    {
        size_t n = 0;
        for (const auto& r : records)
            n += r->type == type ? 1 : 0;
        return n;
    }
    bool waitFor(int32_t type, size_t count = 1)
    {
        return waitUntil([&] { return countLocked(type) >= count; });
    }
    std::vector<std::shared_ptr<StreamData>> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records;
    }
    /** How many records came, and when the last of them was read. */
    std::pair<size_t, TimeValue> lastRead()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return {records.size(), lastReadAt};
    }
    /** Waits until no record has come for a while (at most 20 s). */
    void waitQuiet()
    {
        for (int i = 0; i < 100; ++i) {
            const size_t before = lastRead().first;
            std::this_thread::sleep_for(200ms);
            if (lastRead().first == before)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<StreamData>> records;
    std::vector<std::pair<std::string, bool>> presets;
    int connected = 0;
    TimeValue lastReadAt;

private:
    template <typename Change>
    void add(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

class StreamSourceOperatorTest : public SimulatorTest {
protected:
    void SetUp() override { startSimulator(); }

    /** A started operator on channel 1 of the simulator, connected. */
    std::unique_ptr<StreamSourceOperator2> remote(Collector*& collector, const Clock* clock = nullptr,
                                                  std::function<void(SourceInterface&)> setup = {})
    {
        auto op = std::make_unique<StreamSourceOperator2>(clock);
        if (setup)
            op->setSourceSetup(std::move(setup));
        m_collectors.push_back(std::make_unique<Collector>(*op, clock));
        collector = m_collectors.back().get();
        op->start();
        op->createRemoteSource(params());
        EXPECT_TRUE(collector->waitUntil([c = collector] { return c->connected > 0; }));
        return op;
    }

    std::vector<std::unique_ptr<Collector>> m_collectors;
};

/** Asks for live video while the operator's clock stands still: the request waits for a later
 *  time than its own, so the clock moves on a millisecond at a time until pictures come. */
bool LiveOnManualClock(StreamSourceOperator2& op, ManualClock& clock, Collector& c)
{
    op.live(false, 0);
    for (int i = 0; i < 2000; ++i) {
        clock.Advance(TimeValue(0, 1000));
        if (c.waitUntil([&] { return c.countLocked(StreamData::kVideo) > 0; }, 10ms))
            return true;
    }
    return false;
}

/** The records after the last one of `type` (all when none). */
std::vector<std::shared_ptr<StreamData>> After(const std::vector<std::shared_ptr<StreamData>>& records, int32_t type)
{
    size_t from = 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->type == type)
            from = i + 1;
    return {records.begin() + static_cast<long>(from), records.end()};
}

TEST(RetryPacingTest, WaitsGrowWithTheFailuresInARow)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 300}, {9, 300}, {10, 1500}, {29, 1500}, {30, 3000}, {500, 3000}};
    for (const auto& [failures, ms] : cases)
        EXPECT_EQ(RetryWaitMs(failures), ms) << failures;
}

TEST(ReadBudgetTest, ReadsReadyTogetherGoTogetherWhileTheAverageStaysOneAPeriod)
{
    using ms = std::chrono::milliseconds;
    const ReadBudget::Clock::time_point t0{};
    ReadBudget budget(ms(5), 4, t0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(budget.take(t0)) << "a whole burst at once: " << i;
    EXPECT_FALSE(budget.take(t0));
    EXPECT_FALSE(budget.available(t0 + ms(4)));
    EXPECT_EQ(budget.untilOne(t0 + ms(4)), ms(1));
    EXPECT_EQ(budget.untilFull(t0 + ms(4)), ms(16));
    EXPECT_TRUE(budget.take(t0 + ms(5)));
    EXPECT_FALSE(budget.take(t0 + ms(9)));
    // A long quiet time fills the burst, not more.
    const auto later = t0 + ms(1000);
    EXPECT_EQ(budget.untilFull(later), ms(0));
    int taken = 0;
    while (budget.take(later))
        ++taken;
    EXPECT_EQ(taken, 4);
    EXPECT_FALSE(budget.take(t0 + ms(500))) << "a clock that goes back gives nothing";
}

TEST_F(StreamSourceOperatorTest, LiveStartsWithItsMarkerAndAHeaderOfLiveMode)
{
    Collector* c = nullptr;
    auto op = remote(c);
    op->live(false, 0);
    ASSERT_TRUE(c->waitFor(StreamData::kVideo, 3));
    const auto records = c->all();
    auto seek = StreamDataCast<SeekData>(records[0]);
    ASSERT_TRUE(seek);
    EXPECT_EQ(seek->time, 0.0);
    EXPECT_EQ(seek->direction, 1);
    EXPECT_EQ(seek->speed, 1.0);
    auto header = StreamDataCast<HeaderData>(records[1]);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->playMode, StreamSourceOperator2::kLive);
    EXPECT_EQ(StreamDataCast<VideoData>(records[2])->channel, (Channel::retval{1, 0}));
    EXPECT_EQ(op->currentState(), StreamSourceOperator2::kReading);
}

TEST_F(StreamSourceOperatorTest, PlaybackEndsAtTheBoundaryOnAFramesOwnTime)
{
    Collector* c = nullptr;
    auto op = remote(c);
    const double start = kRecordingStart.ToSeconds();
    op->seek(1, 0, start, start + 1.0, false, false);
    ASSERT_TRUE(c->waitFor(StreamData::kMeetBoundary));
    const auto records = c->all();
    auto seek = StreamDataCast<SeekData>(records[0]);
    ASSERT_TRUE(seek);
    EXPECT_EQ(seek->time, start);
    EXPECT_EQ(seek->speed, 0.0) << "the marker carries the speed asked for";
    EXPECT_EQ(lastRequest<WQCP2PlaybackReqMessage>(wqsp2::kPlaybackReq).speed, 1) << "the recorder is asked for 1x";
    EXPECT_EQ(StreamDataCast<HeaderData>(records[1])->playMode, StreamSourceOperator2::kPlayback);
    size_t pictures = 0;
    for (const auto& r : records)
        if (auto v = StreamDataCast<VideoData>(r)) {
            ++pictures;
            EXPECT_LT(v->time, start + 1.0);
        }
    EXPECT_EQ(pictures, 10u) << "ten pictures a second; the eleventh is at the boundary";
    EXPECT_TRUE(waitForRequests(wqsp2::kStopReq, 1)) << "the stream is stopped at the boundary";
    EXPECT_EQ(op->currentState(), StreamSourceOperator2::kIdle);
}

TEST_F(StreamSourceOperatorTest, ASeekWithNothingToPlayEndsAfterItsOwnMarker)
{
    // The tile drops what comes before the marker of its latest seek, an earlier stream's end
    // included: an end without a marker would be taken for that earlier one.
    service->setFault({sim::StreamFault::Status, wqsp2::kPlaybackReq, true, 0, 0, 404});
    Collector* c = nullptr;
    auto op = remote(c);
    const double at = kRecordingStart.ToSeconds() + 3600;
    op->seek(1, 2, at, -1, false, false);
    ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream));
    const auto records = c->all();
    ASSERT_EQ(records.size(), 2u);
    auto seek = StreamDataCast<SeekData>(records[0]);
    ASSERT_TRUE(seek);
    EXPECT_EQ(seek->time, at);
    EXPECT_EQ(seek->speed, 2.0);
    EXPECT_TRUE(PollUntil([&] { return op->currentState() == StreamSourceOperator2::kIdle; }));
}

TEST_F(StreamSourceOperatorTest, BackwardPlaybackRunsToTheEndOfTheStream)
{
    Collector* c = nullptr;
    auto op = remote(c);
    const auto& times = Recordings::Get().plainContent.videoTimes;
    op->seek(-1, 1, times.back().ToSeconds(), -1, false, false);
    ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream));
    EXPECT_EQ(lastRequest<WQCP2PlaybackReqMessage>(wqsp2::kPlaybackReq).speed, 125);
    double previous = 1e12;
    for (const auto& r : c->all())
        if (auto v = StreamDataCast<VideoData>(r)) {
            EXPECT_LE(v->time, previous);
            previous = v->time;
        }
    EXPECT_TRUE(PollUntil([&] { return op->currentState() == StreamSourceOperator2::kIdle; }));
}

TEST_F(StreamSourceOperatorTest, HoldingBackLiveKeepsADeliveringStreamAndStopsItOnlyWhenTheHoldLasts)
{
    // The decoder holds a live tile back whenever the renderer falls behind, which under load
    // happens every few seconds: stopping the stream each time and asking for live again reopened
    // the decoders and left the tile blank. A short hold keeps the stream and its pictures coming;
    // a hold of more than five seconds (a paused live tile) stops it, and letting go then asks for
    // live anew.
    ManualClock clock(TimeValue::Now());
    Collector* c = nullptr;
    auto op = remote(c, &clock);
    // Held back at the 2nd picture, let go at the 19th, held again at the 30th: posted from the
    // operator's own thread as the decoder does, so that the pictures after each were read after it.
    op->signal_data.connect([&op, n = 0](std::shared_ptr<StreamData> r) mutable {
        if (r->type == StreamData::kVideo && (++n == 2 || n == 19 || n == 30))
            op->enableReadingData(n == 19);
        return true;
    });
    ASSERT_TRUE(LiveOnManualClock(*op, clock, *c));
    ASSERT_TRUE(c->waitFor(StreamData::kVideo, 36)) << "held or not, the stream goes on delivering";
    EXPECT_EQ(requests(wqsp2::kStopReq).size(), 0u);
    EXPECT_EQ(requests(wqsp2::kPlayliveReq).size(), 1u);
    EXPECT_EQ(c->countLocked(StreamData::kSeek), 1u) << "no new stream for a hold";

    clock.Advance(TimeValue(5, 100000));
    ASSERT_TRUE(waitForRequests(wqsp2::kStopReq, 1)) << "stopped once held for more than five seconds";
    EXPECT_EQ(op->currentState(), StreamSourceOperator2::kReading) << "reading on with the stream stopped";
    op->enableReadingData(true);
    // Live is asked for at a later time than the let-go's own: the clock moves on until it is.
    for (int i = 0; i < 2000 && !c->waitUntil([&] { return c->countLocked(StreamData::kSeek) >= 2; }, 10ms); ++i)
        clock.Advance(TimeValue(0, 1000));
    EXPECT_EQ(c->countLocked(StreamData::kSeek), 2u);
    EXPECT_EQ(requests(wqsp2::kPlayliveReq).size(), 2u);
}

/** Asks the operator to hold back from inside its data signal at the first picture, as the
 *  decoder does when its queue fills: the request runs while the stream certainly plays. */
void HoldBackAtTheFirstPicture(StreamSourceOperator2& op)
{
    op.signal_data.connect([&op, held = false](std::shared_ptr<StreamData> r) mutable {
        if (!held && r->type == StreamData::kVideo) {
            held = true;
            op.enableReadingData(false);
        }
        return true;
    });
}

TEST_F(StreamSourceOperatorTest, HoldingBackPlaybackPausesAndLettingGoResumes)
{
    // The answers may come late on a loaded machine: a pause or resume taken for unanswered
    // would stop the stream instead, which another test covers.
    Collector* c = nullptr;
    auto op = remote(c, nullptr, [](SourceInterface& source) {
        static_cast<WQSP2Source&>(source).setTimeouts(TimeValue(30, 0), TimeValue(30, 0));
    });
    HoldBackAtTheFirstPicture(*op);
    op->seek(1, 0.25, kRecordingStart.ToSeconds(), -1, false, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPauseReq, 1));
    op->enableReadingData(true);
    ASSERT_TRUE(waitForRequests(wqsp2::kResumeReq, 1));
    ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream)) << "the playback goes on to its end";
}

TEST_F(StreamSourceOperatorTest, LettingGoWhileThePauseAwaitsItsAnswerResumesOnceItCame)
{
    sim::StreamFaultSwitch late;
    late.fault = sim::StreamFault::Delay;
    late.requestType = wqsp2::kPauseReq;
    late.delayMs = 300;
    service->setFault(late);
    Collector* c = nullptr;
    auto op = remote(c);
    HoldBackAtTheFirstPicture(*op);
    op->seek(1, 0.25, kRecordingStart.ToSeconds(), -1, false, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPauseReq, 1));
    op->enableReadingData(true); // the pause's answer is still on its way
    ASSERT_TRUE(waitForRequests(wqsp2::kResumeReq, 1));
    ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream)) << "the playback goes on to its end";
}

TEST_F(StreamSourceOperatorTest, AHeldBackStreamTakesTheLetGoAtOnceRatherThanAfterAReadWait)
{
    // A paused stream sends nothing: a read waiting for it (here up to a minute) would keep the
    // decoder's let-go waiting as long, and the decoder would run dry meanwhile. The recorder
    // sends at the pace of the recording, so that little is on its way when the pause lands.
    service.reset();
    sim::StreamServiceOptions paced = options();
    paced.paceRecordings = true;
    startSimulator(paced);
    Collector* c = nullptr;
    auto op = remote(c, nullptr, [](SourceInterface& source) { source.setReadTimeout(TimeValue(60, 0)); });
    HoldBackAtTheFirstPicture(*op);
    op->seek(1, 1, kRecordingStart.ToSeconds(), -1, false, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPauseReq, 1));
    op->enableReadingData(true);
    ASSERT_TRUE(waitForRequests(wqsp2::kResumeReq, 1)) << "within the test's bound, far below the read wait";
    const size_t pictures = c->all().size();
    ASSERT_TRUE(c->waitUntil([&] { return c->records.size() > pictures + 2; })) << "the playback goes on";
}

TEST_F(StreamSourceOperatorTest, ALiveStreamWaitsForItsPicturesInTheOperatorsWaitNotInARead)
{
    // The reads are given a minute: a cycle that waited in one while the recorder sends nothing
    // would hold the operator's thread, and every command and stop, that long. It rests in its
    // own wait instead, which each arrival ends.
    std::mutex lock;
    std::condition_variable changed;
    int readingRests = 0;
    StreamSourceOperator2 op;
    Collector c(op);
    op.setSourceSetup([](SourceInterface& source) { source.setReadTimeout(TimeValue(60, 0)); });
    op.setCycleHook([&](int32_t state, bool resting) {
        {
            std::lock_guard<std::mutex> guard(lock);
            readingRests += state == StreamSourceOperator2::kReading && resting;
        }
        changed.notify_all();
    });
    op.start();
    op.createRemoteSource(params());
    op.live(false, 0);
    ASSERT_TRUE(c.waitFor(StreamData::kVideo, 5));
    service->setStalled(true);
    c.waitQuiet();
    const auto restsFrom = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return readingRests;
    };
    const int before = restsFrom();
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, 20s, [&] { return readingRests >= before + 2; }))
            << "the cycles go on while nothing arrives";
    }
    service->setStalled(false);
    const size_t pictures = c.countLocked(StreamData::kVideo);
    EXPECT_TRUE(c.waitFor(StreamData::kVideo, pictures + 5)) << "an arrival ends the rest";
}

TEST_F(StreamSourceOperatorTest, ACommandAStopAndTheDestructionOfAnOperatorOnASilentLiveStreamRunAtOnce)
{
    // The reads are given a minute, the requests (unanswered by a stalled recorder) a second:
    // each step below must end far below the read wait, which a read of its own would hold.
    Collector* c = nullptr;
    auto op = remote(c, nullptr, [](SourceInterface& source) {
        auto& network = static_cast<WQSP2Source&>(source);
        network.setReadTimeout(TimeValue(60, 0));
        network.setTimeouts(TimeValue(1, 0), TimeValue(1, 0));
    });
    op->live(false, 0);
    ASSERT_TRUE(c->waitFor(StreamData::kVideo, 2));
    service->setStalled(true);
    c->waitQuiet();

    // A camera control is sent at once.
    const size_t controls = requests(wqsp2::kControlReq).size();
    op->controlCallPreset(3);
    EXPECT_TRUE(waitForRequests(wqsp2::kControlReq, controls + 1)) << "the control waited for a read";

    // A stop of the thread returns within its bound (and the operator starts again).
    MessagesProcessing& worker = *op;
    EXPECT_TRUE(worker.stop(std::chrono::seconds(20)));
    EXPECT_TRUE(worker.start());

    auto destroyed = std::async(std::launch::async, [&] { op.reset(); });
    EXPECT_TRUE(EndsWithin(destroyed, 20)) << "far below the read wait";
}

TEST_F(StreamSourceOperatorTest, AHeldBackStreamRestsEvenWithALateAnswerHeldForNobody)
{
    // An answer that comes after its request gave up is kept for nobody. A held-back stream
    // must not take it for a packet: each cycle would sit in a whole read wait instead of
    // resting until the decoder's word.
    service.reset();
    sim::StreamServiceOptions paced = options();
    paced.paceRecordings = true;
    startSimulator(paced);
    sim::StreamFaultSwitch late;
    late.fault = sim::StreamFault::Delay;
    late.requestType = wqsp2::kControlReq;
    late.delayMs = 1500;
    service->setFault(late);
    std::mutex lock;
    std::condition_variable changed;
    bool answered = false; //< the late answer has reached the client
    int rests = 0;
    int polls = 0;
    StreamSourceOperator2 op;
    Collector c(op);
    op.setSourceSetup([](SourceInterface& source) {
        static_cast<WQSP2Source&>(source).setTimeouts(TimeValue(1, 0), TimeValue(5, 0));
    });
    op.setCycleHook([&](int32_t state, bool resting) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!answered || state != StreamSourceOperator2::kReading)
                return;
            ++(resting ? rests : polls);
        }
        changed.notify_all();
    });
    HoldBackAtTheFirstPicture(op);
    op.start();
    op.createRemoteSource(params());
    op.seek(1, 1, kRecordingStart.ToSeconds(), -1, false, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPauseReq, 1));
    op.controlMovePTZ(1, 0, 0); // its answer comes after the request gave up
    // The recorder answers in order: once the next request is answered, the late one is in.
    op.queryPTZPreset([&](bool, const std::map<unsigned int, std::string>&) {
        std::lock_guard<std::mutex> guard(lock);
        answered = true;
    });
    std::unique_lock<std::mutex> guard(lock);
    ASSERT_TRUE(changed.wait_for(guard, 20s, [&] { return rests >= 3; })) << polls << " cycles without a rest";
    EXPECT_EQ(polls, 0);
}

TEST_F(StreamSourceOperatorTest, APauseLeftUnansweredStopsTheStreamAndLettingGoPlaysOnFromTheLastPictureRead)
{
    // A recorder that never answers the pause may stream on or be paused: the stream is stopped,
    // and once the decoder lets reading go on the playback is asked for again where reading
    // stopped, rather than the tile staying frozen.
    sim::StreamFaultSwitch mute;
    mute.fault = sim::StreamFault::Withhold;
    mute.requestType = wqsp2::kPauseReq;
    service->setFault(mute);
    Collector* c = nullptr;
    auto op = remote(c, nullptr, [](SourceInterface& source) {
        static_cast<WQSP2Source&>(source).setTimeouts(TimeValue(2, 0), TimeValue(5, 0));
    });
    HoldBackAtTheFirstPicture(*op);
    const double start = kRecordingStart.ToSeconds();
    op->seek(1, 0.25, start, -1, false, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kStopReq, 1));
    ASSERT_TRUE(PollUntil([&] { return op->currentState() == StreamSourceOperator2::kIdle; }));
    EXPECT_EQ(requests(wqsp2::kPlaybackReq).size(), 1u) << "nothing asked for while held back";
    double lastRead = 0;
    for (const auto& r : c->all())
        if (auto v = StreamDataCast<VideoData>(r))
            lastRead = v->time;
    ASSERT_GT(lastRead, 0);

    op->enableReadingData(true);
    ASSERT_TRUE(waitForRequests(wqsp2::kPlaybackReq, 2));
    TimeValue at;
    at.SetSeconds(lastRead);
    EXPECT_EQ(lastRequest<WQCP2PlaybackReqMessage>(wqsp2::kPlaybackReq).seek_tv, at);
    ASSERT_TRUE(c->waitFor(StreamData::kSeek, 2));
    ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream)) << "the playback goes on to its end";
}

TEST_F(StreamSourceOperatorTest, ARecorderThatDropsTheConnectionIsReconnectedAndLiveComesBack)
{
    Collector* c = nullptr;
    auto op = remote(c);
    op->live(false, 0);
    ASSERT_TRUE(c->waitFor(StreamData::kVideo));
    service->dropConnections();
    ASSERT_TRUE(waitForRequests(wqsp2::kAuthReq, 2));
    ASSERT_TRUE(waitForRequests(wqsp2::kPlayliveReq, 2));
    ASSERT_TRUE(c->waitFor(StreamData::kSeek, 2));
    EXPECT_EQ(c->connected, 2);
}

TEST_F(StreamSourceOperatorTest, NotificationsEndReconnectOrRetireTheStream)
{
    {
        Collector* c = nullptr;
        auto op = remote(c);
        op->live(false, 0);
        ASSERT_TRUE(c->waitFor(StreamData::kVideo));
        ASSERT_EQ(service->injectStreamCode(162), 1u) << "network error";
        ASSERT_TRUE(waitForRequests(wqsp2::kPlayliveReq, 2)) << "reconnected and live again";
    }
    {
        Collector* c = nullptr;
        auto op = remote(c);
        op->seek(1, 1, kRecordingStart.ToSeconds(), -1, false, false);
        ASSERT_TRUE(c->waitFor(StreamData::kVideo));
        ASSERT_EQ(service->injectStreamCode(161), 1u) << "storage error";
        ASSERT_TRUE(c->waitFor(StreamData::kEndOfStream));
        EXPECT_TRUE(PollUntil([&] { return op->currentState() == StreamSourceOperator2::kIdle; }));
    }
    {
        Collector* c = nullptr;
        auto op = remote(c);
        op->live(false, 0);
        ASSERT_TRUE(c->waitFor(StreamData::kVideo));
        const size_t auths = requests(wqsp2::kAuthReq).size();
        ASSERT_EQ(service->injectStreamCode(5), 1u) << "channel removed";
        ASSERT_TRUE(c->waitUntil([&] {
            for (const auto& r : c->records)
                if (auto info = StreamDataCast<InformationData>(r); info && info->code == InformationData::kChannelRemoved)
                    return true;
            return false;
        }));
        EXPECT_TRUE(PollUntil([&] { return op->currentState() == StreamSourceOperator2::kNoSource; }));
        op->live(false, 0); // stays retired until a new source
        op->seek(1, 1, kRecordingStart.ToSeconds(), -1, false, false);
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(requests(wqsp2::kAuthReq).size(), auths);
    }
}

TEST_F(StreamSourceOperatorTest, ASilentRecorderIsReconnectedAfterMoreThanTenSeconds)
{
    ManualClock clock(TimeValue::Now());
    Collector* c = nullptr;
    auto op = remote(c, &clock, [](SourceInterface& s) {
        auto& network = static_cast<WQSP2Source&>(s);
        network.setTimeouts(TimeValue(0, 300000), TimeValue(0, 300000));
        network.setReadTimeout(TimeValue(0, 20000));
    });
    ASSERT_TRUE(LiveOnManualClock(*op, clock, *c));
    service->setStalled(true);
    // What was on its way is still read, however late: the silence counts from the last record
    // read, so the clock is set from there, and again when a late record comes.
    const auto silentFor = [&](TimeValue silence) {
        const auto [reads, last] = c->lastRead();
        if (clock.Now() < last + silence)
            clock.Set(last + silence);
        return reads;
    };
    c->waitQuiet();
    // 9.9 s after the last record the recorder has not been silent for ten seconds yet: no new
    // connection (its first request would be a describe).
    for (int round = 0;; ++round) {
        ASSERT_LT(round, 50) << "records keep coming from a stalled recorder";
        const size_t reads = silentFor(TimeValue(9, 900000));
        std::this_thread::sleep_for(200ms); // reads time out meanwhile
        if (c->lastRead().first != reads)
            continue;
        EXPECT_EQ(requests(wqsp2::kDescribeReq).size(), 1u);
        break;
    }
    // 0.2 s more and it has.
    ASSERT_TRUE(PollUntil([&] {
        silentFor(TimeValue(10, 100000));
        return requests(wqsp2::kDescribeReq).size() >= 2;
    })) << "a new connection after the silence";
    service->setStalled(false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPlayliveReq, 2));
}

TEST_F(StreamSourceOperatorTest, StatisticsPrecedeTheFirstPictureOfEachFiveSecondWindow)
{
    ManualClock clock(TimeValue::Now());
    Collector* c = nullptr;
    auto op = remote(c, &clock);
    ASSERT_TRUE(LiveOnManualClock(*op, clock, *c));
    ASSERT_TRUE(c->waitFor(StreamData::kVideo, 2));
    EXPECT_EQ(c->countLocked(StreamData::kInformation), 0u);
    clock.Advance(TimeValue(5, 0));
    ASSERT_TRUE(c->waitFor(StreamData::kInformation, 4));
    ASSERT_TRUE(c->waitUntil([&] { return After(c->records, StreamData::kInformation).size() >= 1; }));
    const auto records = c->all();
    size_t first = 0;
    while (records[first]->type != StreamData::kInformation)
        ++first;
    const int32_t codes[] = {4, 1, 2, 3};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(StreamDataCast<InformationData>(records[first + i])->code, codes[i]);
    EXPECT_GT(StreamDataCast<InformationData>(records[first + 1])->value, 0) << "bits per second";
    EXPECT_EQ(records[first + 4]->type, StreamData::kVideo);
}

TEST_F(StreamSourceOperatorTest, PresetsAndControlsGoToTheSource)
{
    Collector* c = nullptr;
    auto op = remote(c);
    op->setPresetMessagePrefix("Saved");
    op->controlSavePreset(3, "hall");
    ASSERT_TRUE(c->waitUntil([&] { return !c->presets.empty(); }));
    EXPECT_EQ(c->presets[0], std::make_pair(std::string("Saved 3"), true));
    std::promise<std::pair<bool, size_t>> answered;
    op->queryPTZPreset([&](bool ok, const std::map<unsigned int, std::string>& presets) {
        answered.set_value({ok, presets.size()});
    });
    auto answer = answered.get_future();
    ASSERT_EQ(answer.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(answer.get(), std::make_pair(true, size_t(2)));
    op->controlCallPreset(2);
    op->controlMovePTZ(1, 0, 0);
    op->logPlayback(kRecordingStart.ToSeconds());
    ASSERT_TRUE(waitForRequests(wqsp2::kLogPlaybackReq, 1));
    EXPECT_EQ(requests(wqsp2::kControlReq).size(), 3u);

    StreamSourceOperator2 sourceless;
    sourceless.start();
    std::promise<std::pair<bool, size_t>> refused;
    sourceless.queryPTZPreset([&](bool ok, const std::map<unsigned int, std::string>& presets) {
        refused.set_value({ok, presets.size()});
    });
    auto none = refused.get_future();
    ASSERT_EQ(none.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(none.get(), std::make_pair(false, size_t(0)));
}

TEST_F(StreamSourceOperatorTest, ARecordingFilePlaysFromItsStartToItsEnd)
{
    const Recordings& r = Recordings::Get();
    StreamSourceOperator2 op;
    Collector c(op);
    op.start();
    op.live(false, 0); // nothing to do without a source
    op.createLocalSource(Utf8ToUtf16(r.plain.avaPath), Utf8ToUtf16(r.plain.pmfPath));
    ASSERT_TRUE(c.waitFor(StreamData::kEndOfStream));
    const auto records = c.all();
    EXPECT_EQ(c.connected, 1);
    auto seek = StreamDataCast<SeekData>(records[0]);
    ASSERT_TRUE(seek);
    EXPECT_EQ(seek->time, 1.0) << "from the start: the file source clamps the time";
    EXPECT_EQ(StreamDataCast<HeaderData>(records[1])->playMode, StreamSourceOperator2::kPlayback);
    auto name = StreamDataCast<InformationData>(records[2]);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, r.plain.channelName);
    EXPECT_EQ(c.countLocked(StreamData::kVideo), r.plainContent.videoTimes.size());
    EXPECT_TRUE(PollUntil([&] { return op.currentState() == StreamSourceOperator2::kIdle; }));
    op.live(false, 0); // a file never goes live
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(c.all().size(), records.size());
}

/** The operator's work cycles as its cycle hook reports them, counted from its last change of
 *  state: once it rests (waits for a posted call) in a state, every later cycle there must rest
 *  too, not poll. */
class CycleCounter {
public:
    explicit CycleCounter(StreamSourceOperator2& op)
    {
        op.setCycleHook([this](int32_t state, bool resting) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (state != m_state)
                    m_rests = m_pollsAfterRest = 0;
                m_state = state;
                if (resting)
                    ++m_rests;
                else if (m_rests > 0)
                    ++m_pollsAfterRest;
            }
            m_changed.notify_all();
        });
    }
    /** Waits for `rests` rests in `state`; the cycles there that did not rest after the first. */
    int restsInState(int32_t state, int rests)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        EXPECT_TRUE(m_changed.wait_for(lock, 20s, [&] { return m_state == state && m_rests >= rests; }));
        return m_pollsAfterRest;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_rests = 0;
    int m_pollsAfterRest = 0;
    int32_t m_state = -1;
};

TEST_F(StreamSourceOperatorTest, APausedOrEndedFilePlaybackWaitsForTheNextCommandInsteadOfPolling)
{
    const Recordings& r = Recordings::Get();
    StreamSourceOperator2 op;
    Collector c(op);
    CycleCounter cycles(op);
    HoldBackAtTheFirstPicture(op);
    op.start();
    op.createLocalSource(Utf8ToUtf16(r.plain.avaPath), Utf8ToUtf16(r.plain.pmfPath));
    ASSERT_TRUE(c.waitFor(StreamData::kVideo));
    // Held back by the decoder: the file is paused and the operator rests until let go.
    EXPECT_EQ(cycles.restsInState(StreamSourceOperator2::kReading, 3), 0);
    const size_t read = c.countLocked(StreamData::kVideo);
    EXPECT_LT(read, r.plainContent.videoTimes.size());

    op.enableReadingData(true);
    ASSERT_TRUE(c.waitFor(StreamData::kEndOfStream)) << "let go, the playback goes on to its end";
    EXPECT_EQ(c.countLocked(StreamData::kVideo), r.plainContent.videoTimes.size());
    EXPECT_EQ(cycles.restsInState(StreamSourceOperator2::kIdle, 2), 0) << "nothing to do after the end";

    op.disconnect();
    EXPECT_EQ(cycles.restsInState(StreamSourceOperator2::kNoSource, 2), 0) << "nothing to do without a source";
}

TEST_F(StreamSourceOperatorTest, RecordsReadyTogetherAreReadInOneCycleWithinTheReadingCap)
{
    // A recording file always has its next record ready: the operator reads them in bursts of
    // eight per wake-up, and still not faster than one per 5 ms on average.
    const Recordings& r = Recordings::Get();
    StreamSourceOperator2 op;
    Collector c(op);
    std::atomic<int> readingCycles{0};
    op.setCycleHook([&](int32_t state, bool) { readingCycles += state == StreamSourceOperator2::kReading; });
    op.start();
    const auto start = std::chrono::steady_clock::now();
    op.createLocalSource(Utf8ToUtf16(r.plain.avaPath), Utf8ToUtf16(r.plain.pmfPath));
    ASSERT_TRUE(c.waitFor(StreamData::kEndOfStream));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int reads = static_cast<int>(c.all().size()) - 1; // all but the marker of the playback's start
    ASSERT_GT(reads, 40);
    EXPECT_LE(readingCycles.load(), reads / 8 + 3);
    EXPECT_GE(elapsed, (reads - 8) * 5ms);
}

TEST_F(StreamSourceOperatorTest, AnOperatorWaitingForAGoneRecorderEndsAtOnce)
{
    service->setStalled(true);
    auto op = std::make_unique<StreamSourceOperator2>();
    op->setSourceSetup([](SourceInterface& s) {
        static_cast<WQSP2Source&>(s).setTimeouts(TimeValue(60), TimeValue(60)); // only the recorder's end frees it
    });
    op->start();
    op->createRemoteSource(params());
    ASSERT_TRUE(waitForRequests(wqsp2::kDescribeReq, 1));
    service->stop();
    auto destroyed = std::async(std::launch::async, [&] { op.reset(); });
    EXPECT_TRUE(EndsWithin(destroyed, 20));
}

} // namespace
} // namespace wq::testing

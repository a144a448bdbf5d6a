/*
 * Checks how ViewerProfilerHandler widens a requested time span, decides when to query, and hands
 * results to time bars. The tests play both ends: they emit the signals of a fake owner as if
 * results or channel events had arrived, and read what a fake bar was told. Data reach a bar in
 * two steps, first a notification id through onNotify, then the content when the test calls fill.
 * A fake bar keeps its records across fills, so tests clear or index them to tell one fill from
 * the next.
 */
#include "sdrv/viewer/ViewerProfilerHandler.h"

#include "avaf/live_ready_attrs.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/viewer/ProfilerOwner.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace wq {
namespace {

/** The tile: writes down the queries it is asked to send. */
class FakeOwner : public ProfilerOwner {
public:
    // The return value says whether results will follow. With localFile set it is false, and the
    // handler must not stay pending.
    bool queryProfilerData(double begin, double end, int32_t level) override
    {
        // The level is stored as a double so that one row holds begin, end and level, read back as
        // queries[n][0..2].
        queries.push_back({begin, end, static_cast<double>(level)});
        return !localFile;
    }
    std::vector<std::vector<double>> queries;
    bool localFile = false;
};

/** A time bar that writes down what it is told and given. */
class FakeBar : public IProfilerListener {
public:
    void onNotify(uint32_t id) override { notes.push_back(id); }
    void onRangeShown(double, double) override {}
    void onQueryPending() override { calls.push_back("pending"); }
    void setMotionActivity(const ProfilerActivity& a) override
    {
        calls.push_back("activity");
        activity = a;
    }
    // Appends instead of overwriting, because one fill calls this twice: first with the recording
    // states, then with the video loss states. A second fill therefore lands at indexes 2 and 3.
    void setStates(const ProfilerStates& s) override
    {
        calls.push_back("states");
        states.push_back(s);
    }
    void setAlarmMarks(const ProfilerAlarmMarks& m) override
    {
        calls.push_back("alarms");
        alarms = m;
    }
    void setRecordingStarts(const ProfilerRecordingStarts& s) override
    {
        calls.push_back("starts");
        starts = s;
    }
    // The bit goes into the call text so that the order of the range sets can be checked. A later
    // fill replaces the set held for the same bit.
    void setRanges(const ProfilerRanges& r, int32_t bit) override
    {
        calls.push_back("ranges " + std::to_string(bit));
        ranges[bit] = r;
    }
    std::vector<uint32_t> notes;
    std::vector<std::string> calls;
    ProfilerActivity activity;
    std::vector<ProfilerStates> states;
    ProfilerAlarmMarks alarms;
    ProfilerRecordingStarts starts;
    std::map<int32_t, ProfilerRanges> ranges;
};

// Builds a result set from clips of {letter, begin, end} in whole seconds. Alarm times are
// doubles, so a fraction such as 1500.25 can be tested.
std::shared_ptr<QueryData> Results(std::initializer_list<std::tuple<char, int32_t, int32_t>> clips,
                                   std::initializer_list<double> alarms = {})
{
    auto results = std::make_shared<QueryData>();
    for (const auto& [letter, begin, end] : clips) {
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->type = letter;
        clip->start_time = TimeValue(begin, 0);
        clip->end_time = TimeValue(end, 0);
        results->clips.push_back(clip);
    }
    for (const double t : alarms) {
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->begin_time.SetSeconds(t);
        results->alarms.push_back(alarm);
    }
    return results;
}

EventSerializer::ch_state_changed_t State(bool video, std::vector<char> kinds, int32_t overdue)
{
    EventSerializer::ch_state_changed_t state;
    state.attrs = boost::make_shared<LiveRecordReadyAttrs>();
    state.attrs->av_receiving = video;
    state.attrs->rec_types = std::move(kinds);
    state.attrs->overdue_time = TimeValue(overdue, 0);
    return state;
}

// The handler is given the owner's address, so owner is declared first and outlives it. The
// constructor body runs once all members exist, which is why it can register bar although bar is
// declared last.
class ViewerProfilerHandlerTest : public ::testing::Test {
protected:
    ViewerProfilerHandlerTest() { handler.Reg(&bar); }
    FakeOwner owner;
    ViewerProfilerHandler handler{&owner};
    FakeBar bar;
};

TEST(ViewerProfilerWideningTest, MarginsAndLevels)
{
    struct Case {
        double length;
        double margin; //< about
        int32_t level; //< of the widened span
    };
    // The level is that of the span after widening, not of the request. For example 18000 s grows
    // by 2 * 6241.7 to about 30483 s and stays at level 0, while 21600 s grows by 2 * 7263 to
    // 36126 s and gets level 1. From 136800 s on, the cases expect no margin.
    for (const Case c : {Case{3600, 1400, 0}, Case{18000, 6241.7, 0}, Case{21600, 7263, 1}, Case{136800, 0, 2},
                         Case{200000, 0, 3}, Case{50000, 12667.8, 1}, Case{160000, 0, 3}}) {
        const double margin = ViewerProfilerHandler::WideningMargin(c.length);
        EXPECT_NEAR(margin, c.margin, 1) << c.length;
        EXPECT_EQ(ViewerProfilerHandler::QueryLevel(0, c.length + 2 * margin), c.level) << c.length;
    }
}

TEST_F(ViewerProfilerHandlerTest, QueriesOnlyWhenTheSpanLeavesWhatIsHeldOrChangesLevel)
{
    const double t = 1300000000;
    handler.updateRangeOfInterest(&bar, t, t + 3600, false);
    ASSERT_EQ(owner.queries.size(), 1u) << "the first request always queries";
    // A 3600 s request gets a margin of about 1400 s on both sides, so the query runs from t -
    // 1400 to t + 3600 + 1400 = t + 5000.
    EXPECT_NEAR(owner.queries[0][0], t - 1400, 1);
    EXPECT_NEAR(owner.queries[0][1], t + 5000, 1);
    EXPECT_EQ(owner.queries[0][2], 0);
    EXPECT_TRUE(handler.data().pending());

    handler.updateRangeOfInterest(&bar, t + 600, t + 3000, false);
    EXPECT_EQ(owner.queries.size(), 1u) << "inside, same level";
    handler.updateRangeOfInterest(&bar, t + 600, t + 3000, true);
    EXPECT_EQ(owner.queries.size(), 2u) << "forced";

    handler.updateRangeOfInterest(&bar, t - 20000, t + 16000, false); // 10 hours: level 2
    handler.updateRangeOfInterest(&bar, t - 2000, t + 16000, false);  // 5 hours inside: level 0
    ASSERT_EQ(owner.queries.size(), 4u) << "a new level queries even inside the stored span";
    EXPECT_EQ(owner.queries[3][2], 0);
    // This request lies inside the widened span of the previous query, about t - 8242 to t +
    // 22242, so the change from level 0 to level 1 is what makes it query.
    handler.updateRangeOfInterest(&bar, t - 2000, t + 19600, false); // 6 hours: level 1
    EXPECT_EQ(owner.queries.size(), 5u);
    EXPECT_EQ(handler.queryLevel(), 1);

    // All three calls pass the force flag, which shows that forcing does not get past the check
    // for an active bar.
    FakeBar stranger;
    handler.updateRangeOfInterest(&stranger, t, t + 1, true);
    handler.updateRangeOfInterest(nullptr, t, t + 1, true);
    handler.UnReg(&bar);
    handler.updateRangeOfInterest(&bar, t, t + 1, true);
    EXPECT_EQ(owner.queries.size(), 5u) << "unknown, null and inactive bars query nothing";
}

TEST_F(ViewerProfilerHandlerTest, ResultsFillTheBarInItsOrderAndNotifyOnlyActiveBars)
{
    // While the query is pending, fill makes the single call onQueryPending and hands over no
    // data.
    handler.queryProfilerData(1000, 2000, false);
    handler.fill(&bar);
    EXPECT_EQ(bar.calls, std::vector<std::string>{"pending"});

    FakeBar gone;
    handler.Reg(&gone);
    handler.UnReg(&gone);
    owner.signal_queryData.emit(nullptr);
    EXPECT_TRUE(handler.data().pending()) << "null results leave the query pending";
    // The letter picks the bit of the range set: N goes to 1 and M to 4. X belongs to neither, and
    // its clip must not turn up in the sets compared below.
    owner.signal_queryData.emit(Results({{'N', 1100, 1200}, {'M', 1300, 1400}, {'X', 1, 2}}, {1500.25}));
    EXPECT_FALSE(handler.data().pending());
    EXPECT_EQ(bar.notes, std::vector<uint32_t>{ViewerProfilerHandler::ProfilerDataMessage()});
    EXPECT_TRUE(gone.notes.empty()) << "a deactivated bar hears nothing";
    EXPECT_NE(ViewerProfilerHandler::ProfilerDataMessage(), 0u);

    bar.calls.clear();
    handler.fill(&bar);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"starts", "ranges 1", "ranges 2", "ranges 4", "ranges 8",
                                                   "ranges 64", "ranges 32", "states", "states", "activity",
                                                   "alarms"}));
    EXPECT_EQ(bar.ranges[1], (ProfilerRanges{{1100, {1200, 0}}}));
    EXPECT_EQ(bar.ranges[4], (ProfilerRanges{{1300, {1400, 0}}}));
    EXPECT_EQ(bar.alarms, (ProfilerAlarmMarks{{1500.25, true}}));

    // A quantized bucket carries a count per letter instead of single clips. S with 3 gives one
    // range under bit 2, and A with 0 gives none under bit 8. Alarm buckets become ranges under
    // bit 64 with the total as the second value, and their begin is not moved.
    auto quantized = std::make_shared<QuantizedQueryData>();
    auto bucket = boost::make_shared<cmf_quantized_rec_t>();
    bucket->begin = TimeValue(1600, 0);
    bucket->end = TimeValue(1700, 0);
    bucket->totals = {{'S', 3}, {'A', 0}};
    quantized->clips.push_back(bucket);
    auto alarms = boost::make_shared<amf_quantized_rec_t>();
    alarms->begin = TimeValue(1600, 0);
    alarms->end = TimeValue(1700, 0);
    alarms->total = 7;
    quantized->alarms.push_back(alarms);
    handler.queryProfilerData(1000, 200000, false);
    owner.signal_quantizedQueryData.emit(quantized);
    handler.fill(&bar);
    EXPECT_EQ(bar.ranges[2], (ProfilerRanges{{1599, {1700, 0}}})) << "a bucket begins a second early";
    EXPECT_TRUE(bar.ranges[8].empty()) << "zero counts add nothing";
    EXPECT_EQ(bar.ranges[64], (ProfilerRanges{{1600, {1700, 7}}}));
}

TEST_F(ViewerProfilerHandlerTest, ChannelStatesRecordVideoLossRecordingStartsAndTrimOverdueData)
{
    // Gives the handler data from 1000 on, so that the overdue times sent below have something to
    // trim.
    handler.queryProfilerData(1000, 5000, false);
    owner.signal_queryData.emit(Results({{'N', 1000, 1500}, {'N', 1900, 2500}, {'S', 3000, 3100}}, {1200}));
    bar.notes.clear();

    owner.signal_channelStateEvent.emit(3000.5, State(false, {}, 1000));
    EXPECT_EQ(bar.notes, std::vector<uint32_t>{ViewerProfilerHandler::VideoLossMessage()})
        << "the first overdue time equals the data's start: nothing dropped";
    bar.notes.clear();
    // Two things change at once. The overdue time moves from 1000 to 2000, which trims held data,
    // and the record kinds go from none to some, which counts as a recording start. The data
    // message comes first.
    owner.signal_channelStateEvent.emit(3001, State(true, {1, 8}, 2000)); // 1000 s later
    EXPECT_EQ(bar.notes, (std::vector<uint32_t>{ViewerProfilerHandler::ProfilerDataMessage(),
                                                ViewerProfilerHandler::RecordingMessage()}));
    owner.signal_channelStateEvent.emit(3002, State(true, {2}, 2000));
    EXPECT_EQ(bar.notes.size(), 2u) << "still recording: no second start";

    handler.fill(&bar);
    // With the overdue time at 2000, the clip 1000 to 1500 and the alarm at 1200 are dropped, and
    // 1900 to 2500 becomes 2000 to 2500.
    EXPECT_EQ(bar.ranges[1], (ProfilerRanges{{2000, {2500, 0}}}))
        << "gone before the overdue time; a range reaching past it is cut there";
    EXPECT_EQ(bar.ranges[2], (ProfilerRanges{{3000, {3100, 0}}}));
    EXPECT_TRUE(bar.alarms.empty());
    // The value is the time of the event that started the recording, and the key lies 29 below it.
    EXPECT_EQ(bar.starts, (ProfilerRecordingStarts{{2972, 3001.0}}));
    ASSERT_EQ(bar.states.size(), 2u);
    // Keys are whole seconds, so the event at 3000.5 is filed under 3000. Kinds 1 and 8 together
    // give 4 | 16, and kind 2 gives 2.
    EXPECT_EQ(bar.states[0], (ProfilerStates{{3000, 0}, {3001, 4 | 16}, {3002, 2}}));
    // Bit 32 is set while no video is received, here just for the first event.
    EXPECT_EQ(bar.states[1], (ProfilerStates{{3000, 32}, {3001, 0}, {3002, 0}}));

    // Results that arrive after the overdue time moved are trimmed too.
    handler.queryProfilerData(1000, 5000, false);
    owner.signal_queryData.emit(Results({{'V', 1000, 1100}, {'V', 2100, 2200}}));
    handler.fill(&bar);
    EXPECT_EQ(bar.ranges[32], (ProfilerRanges{{2100, {2200, 0}}}));
    // The new query drops the states of 3000 and 3001 but carries over the one of 3002, so the bar
    // still knows the current state.
    EXPECT_EQ(bar.states[2], (ProfilerStates{{3002, 2}})) << "the last states survive a query";
    EXPECT_EQ(bar.states[3], (ProfilerStates{{3002, 0}}));
}

TEST_F(ViewerProfilerHandlerTest, MotionActivityIsBoundedAndALocalFileNeverPends)
{
    // 1100 samples at seconds 1000 to 2099 exceed the bound of 1024, so the 76 oldest go and the
    // first key left is 1076.
    for (int i = 0; i < 1100; ++i)
        owner.signal_motionActivity.emit(1000 + i, 5);
    // If this sample were kept, the size would still be 1024 but the first key would move to 1077,
    // so the check on the first key covers it.
    owner.signal_motionActivity.emit(5000, 0); // no activity: not kept
    handler.fill(&bar);
    ASSERT_EQ(bar.activity.size(), 1024u);
    EXPECT_EQ(bar.activity.begin()->first, 1000 + 1100 - 1024) << "the oldest went first";

    owner.localFile = true;
    // An alarm can arrive without any query. The forced request that follows is refused by the
    // owner, and this mark must survive it.
    owner.signal_newAlarm.emit(1234.5);
    handler.updateRangeOfInterest(&bar, 0, 100, true);
    EXPECT_FALSE(handler.data().pending());
    handler.fill(&bar);
    EXPECT_EQ(bar.alarms, (ProfilerAlarmMarks{{1234.5, true}})) << "the data keep what they had";

    handler.reset();
    EXPECT_EQ(handler.rangeBegin(), ViewerProfilerHandler::kEmptyBegin);
    // The bar still holds the mark from the previous fill, so an empty set proves that fill passed
    // on the cleared data.
    handler.fill(&bar);
    EXPECT_TRUE(bar.alarms.empty());
}

} // namespace
} // namespace wq

// The renderer operator driven cycle by cycle on the test thread: feed control, what presented
// records show in the tile window, and the play-state texts.

#include "sdrv/renderer/RendererOperator.h"

#include "sdrv/renderer/DxVideoRenderEx.h"
#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/renderer/RenderFixture.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/ViewerRoi.h"

#include "testing/support/ManualClock.h"

namespace wq::test {
namespace {

class CycledRendererOperator : public RendererOperator {
public:
    using RendererOperator::RendererOperator;
    bool cycle() { return process(); }
};

class RendererOperatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        op.attachWindow(TestWindow(31));
        op.timingOptions().pacing = 0; // present at once: these tests are about what is shown
        op.feedControl.connect([this](bool on) { feeds.push_back(on); });
        op.modeChanged.connect([this](int mode) { modes.push_back(mode); });
        op.eventReceived.connect([this](std::shared_ptr<EventData>) { ++events; });
        op.bitrateChanged.connect([this](int value) { bitrates.push_back(value); });
        op.resolutionChanged.connect([this](int w, int h) { sizes.push_back({w, h}); });
        op.dataPresented.connect([this](std::shared_ptr<StreamData>) { ++presented; });
    }

    void Present(std::shared_ptr<StreamData> record)
    {
        op.pushData(std::move(record));
        while (op.queued() > 0)
            op.cycle();
    }

    std::u16string Text(int kind) { return op.windowRenderer()->text(kind); }

    static std::shared_ptr<StreamData> ChannelState(bool receiving, bool motion, bool recording)
    {
        EventSerializer::ch_state_changed_t state;
        state.attrs = boost::shared_ptr<LiveRecordReadyAttrs>(new LiveRecordReadyAttrs());
        state.attrs->av_receiving = receiving;
        state.attrs->md_happening = motion;
        if (recording)
            state.attrs->rec_types = {'M'};
        state.attrs->rec_codec = 8;
        return std::make_shared<EventData>(PacketType{20, 10}, Channel::retval{}, 1.0, state);
    }

    testing::ManualClock clock;
    CycledRendererOperator op{&clock};
    std::vector<bool> feeds;
    std::vector<int> modes;
    std::vector<int> bitrates;
    std::vector<std::pair<int, int>> sizes;
    int events = 0;
    int presented = 0;
};

TEST_F(RendererOperatorTest, ViewerIdReachesThePresentationTiming)
{
    op.setViewerId(7);
    EXPECT_EQ(op.viewerId(), 7);
    EXPECT_EQ(op.timing().viewerId(), 7);
}

TEST_F(RendererOperatorTest, IdHintIsTheKeyboardAddressTextAndAnEmptyHintRemovesIt)
{
    op.setIdHint("M02-V05-C012");
    EXPECT_EQ(Text(10), u"M02-V05-C012");
    op.setIdHint("");
    EXPECT_EQ(Text(10), u"");
}

TEST_F(RendererOperatorTest, FeedControlAtTheMarksAtMostOncePerTenthOfASecond)
{
    Present(std::make_shared<SeekData>(5000.0, 0, 1, 1.0, 0));
    EXPECT_EQ(op.highMark(), 60);
    feeds.clear();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(op.pushData(std::make_shared<InformationData>(9, 0)));
    EXPECT_FALSE(op.pushData(std::make_shared<InformationData>(9, 0))) << "the 61st";
    EXPECT_FALSE(op.pushData(std::make_shared<InformationData>(9, 0)));
    EXPECT_EQ(feeds, (std::vector<bool>{false})) << "a second refusal within 0.1 s says nothing";
    EXPECT_EQ(op.queued(), 62u) << "refused records stay queued";
    clock.AdvanceMs(150);
    while (op.queued() > 0)
        op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true})) << "resumed once below the low mark";

    // The wall clock set back an hour: the marks still stop and resume the feed.
    clock.Set(clock.Now() - TimeValue(3600, 0));
    for (int i = 0; i < 61; ++i)
        op.pushData(std::make_shared<InformationData>(9, 0));
    while (op.queued() > 0)
        op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RendererOperatorTest, ARequestForMoreHeldBackByTheGapIsSentByALaterCycleWhenTheQueueRanDry)
{
    Present(std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0)); // live: marks 10 and 30
    ASSERT_EQ(op.highMark(), 30);
    clock.AdvanceMs(150);
    op.cycle(); // an empty cycle asks for nothing: nothing was refused
    feeds.clear();
    for (int i = 0; i < 30; ++i)
        op.pushData(std::make_shared<InformationData>(9, 0));
    while (op.queued() > 0)
        op.cycle();
    EXPECT_TRUE(feeds.empty()) << "below the low mark with nothing refused, the feed reads on unasked";
    for (int i = 0; i < 31; ++i)
        op.pushData(std::make_shared<InformationData>(9, 0));
    clock.AdvanceMs(150);
    while (op.queued() > 5) // below the low mark: the request for more the refusal is owed
        op.cycle();
    ASSERT_EQ(feeds, (std::vector<bool>{false, true}));
    int refused = 0;
    for (int i = 0; i < 30; ++i) // a burst past the high mark at once
        refused += !op.pushData(std::make_shared<InformationData>(9, 0));
    EXPECT_EQ(refused, 5);
    while (op.queued() > 0) // drained within 0.1 s of the last request: the gap holds it back
        op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true, false}));
    op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true, false})) << "still within the gap";
    clock.AdvanceMs(150);
    op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true, false, true})) << "the refused decoder is not left to its bound";
    clock.AdvanceMs(150);
    op.cycle();
    EXPECT_EQ(feeds, (std::vector<bool>{false, true, false, true})) << "once";
}

TEST_F(RendererOperatorTest, ADueRecordIsPresentedAndTheNextCycleDoesNotWait)
{
    op.pushData(std::make_shared<InformationData>(9, 0));
    op.pushData(std::make_shared<InformationData>(9, 0));
    op.cycle();
    EXPECT_EQ(op.queued(), 1u);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(op.period().count(), 0);
    op.cycle();
    EXPECT_EQ(op.period().count(), 0);
    op.cycle();
    EXPECT_GT(op.period().count(), 0) << "an empty queue waits for the next record";
}

TEST_F(RendererOperatorTest, APausedTilesNextPictureIsPolledNotSpunOn)
{
    Present(std::make_shared<SeekData>(1000.0, 0, 1, 1.0, 0));
    Present(std::make_shared<HeaderData>(kCodecH264, 2, 25, 704, 480));
    auto picture = SolidPicture(64, 48, 16, 128, 128);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}));
    op.pause();
    op.pushData(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}));
    op.cycle();
    ASSERT_EQ(op.queued(), 1u) << "held back while paused";
    EXPECT_EQ(op.period().count(), 1) << "a wait of 0 would run the next cycle at once, over and over";
}

// A gap in a recording: the next picture is due long after the last. The cycle waits for it in
// bounded steps, each ending in a new decision, instead of waking every millisecond.
TEST_F(RendererOperatorTest, APictureDueMuchLaterIsWaitedForInBoundedSteps)
{
    op.timingOptions().pacing = 1;
    Present(std::make_shared<SeekData>(1000.0, 0, 1, 1.0, 0));
    Present(std::make_shared<HeaderData>(kCodecH264, 2, 25, 704, 480));
    auto picture = SolidPicture(64, 48, 16, 128, 128);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}));
    op.pushData(std::make_shared<VideoData>(PacketType{1, 1}, 1010.0, Channel::retval{}, VideoData::Pictures{picture}));
    op.cycle();
    ASSERT_EQ(op.queued(), 1u) << "due in 10 s";
    // The cycle's own run time comes off the wait: a wait near the bound, not the bound exactly.
    EXPECT_GT(op.period().count(), 1000);
    EXPECT_LE(op.period().count(), 3000);
    clock.AdvanceMs(3000);
    op.cycle();
    EXPECT_GT(op.period().count(), 1000) << "7 s left: the bound again";
    clock.AdvanceMs(6000);
    op.cycle();
    EXPECT_LE(op.period().count(), 1000) << "1 s left";
    EXPECT_EQ(op.queued(), 1u);
    clock.AdvanceMs(1000);
    op.cycle();
    EXPECT_EQ(op.queued(), 0u) << "presented when due";
}

TEST_F(RendererOperatorTest, BitrateAndFrameRateTexts)
{
    Present(std::make_shared<InformationData>(1, 999));
    EXPECT_EQ(Text(9), u"Bitrate = 999 bit/s");
    Present(std::make_shared<InformationData>(1, 2048));
    EXPECT_EQ(Text(9), u"Bitrate = 2 kbit/s");
    EXPECT_EQ(bitrates, (std::vector<int>{999, 2048}));
    Present(std::make_shared<InformationData>(4, 25));
    EXPECT_EQ(Text(2), u"");
    Present(std::make_shared<InformationData>(5, 24));
    EXPECT_EQ(Text(2), u"Source FPS = 25\nDecode FPS = 24");
    op.windowRenderer()->removeText(2);
    Present(std::make_shared<InformationData>(5, 30));
    EXPECT_EQ(Text(2), u"") << "both counters restarted";
    Present(std::make_shared<InformationData>(7, 0));
    EXPECT_EQ(Text(0), u"DISCONNECTED");
    Present(std::make_shared<InformationData>(8, 0));
    EXPECT_EQ(Text(0), u"");
}

TEST_F(RendererOperatorTest, SeeksChooseModeMarksAndPlayStateText)
{
    Present(std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0));
    EXPECT_EQ(modes, (std::vector<int>{1}));
    EXPECT_EQ(op.highMark(), 30);
    EXPECT_EQ(op.lowMark(), 10);
    EXPECT_EQ(Text(4), u"");

    Present(std::make_shared<SeekData>(5000.0, 0, -1, 2.0, 0));
    EXPECT_EQ(modes.back(), 2);
    EXPECT_EQ(op.highMark(), 120);
    EXPECT_EQ(op.lowMark(), 90);
    op.setSpeed(2.0, true);
    EXPECT_EQ(Text(4), u"  << 2x");
    op.playState().direction = 1;
    op.setSpeed(0.5, true);
    EXPECT_EQ(Text(4), u"  >> 1/2x");
    op.setSpeed(0.25, true);
    EXPECT_EQ(Text(4), u"  >> 1/4x");
    op.pause();
    EXPECT_EQ(Text(4), u"||");
    op.step();
    EXPECT_EQ(Text(4), u"  >|");
}

TEST_F(RendererOperatorTest, SearchModeShowsSearchStates)
{
    op.setSearchMode(true);
    Present(std::make_shared<SeekData>(5000.0, 0, 1, 8.0, 0));
    op.pause();
    EXPECT_EQ(Text(4), u"") << "no || in search mode";
    Present(std::make_shared<EndOfStreamData>());
    EXPECT_NE(op.windowRenderer()->status(), DxVideoRenderEx::kStatusNoRecordedData);
    op.setSearchMode(false);
    Present(std::make_shared<EndOfStreamData>());
    EXPECT_EQ(op.windowRenderer()->status(), DxVideoRenderEx::kStatusNoRecordedData);
}

TEST_F(RendererOperatorTest, ChannelStatesShowOnlyLive)
{
    Present(std::make_shared<SeekData>(5000.0, 0, 1, 1.0, 0));
    op.windowRenderer()->setText(5, "REC");
    Present(ChannelState(false, false, false));
    EXPECT_EQ(Text(0), u"") << "playback: nothing changes";
    EXPECT_EQ(Text(5), u"REC");
    EXPECT_EQ(events, 1);

    Present(std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0));
    Present(ChannelState(true, true, true));
    EXPECT_EQ(Text(5), u"REC.[h264]");
    EXPECT_TRUE(op.windowRenderer()->flags() & DxVideoRenderEx::kMotionIcon);
    Present(ChannelState(false, false, false));
    EXPECT_EQ(Text(0), u"VIDEO LOSS");
    EXPECT_EQ(Text(5), u"");
    EXPECT_FALSE(op.windowRenderer()->flags() & DxVideoRenderEx::kMotionIcon);
}

TEST_F(RendererOperatorTest, PicturesReportTheirSizeAndDescribeThemselves)
{
    Present(std::make_shared<HeaderData>(kCodecH264, 1, 25, 704, 480));
    auto picture = SolidPicture(64, 48, 16, 128, 128);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}));
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{64, 48}}));
    EXPECT_EQ(Text(8), u"Resolution = 64X48, H( 704 , 480 )\nCodec = h264");
    int w = 0, h = 0;
    op.getPictureSize(&w, &h);
    EXPECT_EQ(w, 64);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.04, Channel::retval{}, VideoData::Pictures{picture}));
    EXPECT_EQ(sizes.size(), 1u) << "reported only when it changes";
}

TEST_F(RendererOperatorTest, WithRenderingOffPicturesAreTakenInTheirTimeAndNotDrawn)
{
    op.setRenderEnabled(false);
    Present(std::make_shared<HeaderData>(kCodecH264, 1, 25, 704, 480));
    auto picture = SolidPicture(64, 48, 16, 128, 128);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}));
    EXPECT_EQ(op.queued(), 0u) << "not held back";
    EXPECT_TRUE(sizes.empty()) << "no picture reached the window";
    op.setRenderEnabled(true);
    Present(std::make_shared<VideoData>(PacketType{1, 1}, 1000.04, Channel::retval{}, VideoData::Pictures{picture}));
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{64, 48}}));
}

TEST_F(RendererOperatorTest, ARegionOfInterestHoldsBackEventsAndTexts)
{
    Present(std::make_shared<HeaderData>(kCodecH264, 1, 25, 64, 48));
    ViewerRoi roi;
    roi.left = 0.25f;
    roi.right = 0.75f;
    auto picture = SolidPicture(64, 48, 16, 128, 128);
    op.pushRoi(std::make_shared<VideoData>(PacketType{1, 1}, 1000.0, Channel::retval{}, VideoData::Pictures{picture}),
               roi);
    while (op.queued() > 0)
        op.cycle();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), (std::pair<int, int>{32, 48}));
    Present(ChannelState(true, true, true));
    EXPECT_EQ(events, 0);
    Present(std::make_shared<InformationData>(1, 999));
    EXPECT_EQ(Text(9), u"");
    op.flush();
    Present(ChannelState(true, false, false));
    EXPECT_EQ(events, 1) << "flush drops the region of interest";
}

} // namespace
} // namespace wq::test

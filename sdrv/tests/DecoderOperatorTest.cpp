/*
 * Drives DecoderOperator through its queue, its direct and reverse conveyers and its chips, mostly
 * without a thread: TestDecoder puts records in and runs cycles by hand, while outputData and
 * readingControl record what leaves the decoder and when the source is held back. Chips that just
 * note times serve the tests of flow; encoded streams serve those that compare pixels or order.
 * TestDecoder's clock is moved by hand, so a wait ends only when a test says so. Two tests start
 * the real thread and wait on condition variables instead.
 */
#include "sdrv/decoder/DecoderOperator.h"

#include "platform/codec/tests/EncodedStream.h"
#include "platform/codec/VideoDecoder.h"
#include "sdrv/decoder/Conveyer.h"
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/decoder/VideoDecodeChip.h"
#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/stream_source/StreamData.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace wq {
namespace {

using Kind = DecoderOperator::ConveyerKind;

/** A chip that writes down the time of every picture it decodes and answers with a picture. */
class RecordingChip : public VideoDecodeChip {
public:
    // The list belongs to the test decoder and is shared by all the chips made for it, so the
    // decodes of every slot land in one list, in the order they happened.
    RecordingChip(std::vector<double>& decoded, bool initOk) : m_decoded(decoded), m_initOk(initOk) {}
    bool init(int32_t codec, int32_t, int32_t, int32_t) override
    {
        m_codec = codec;
        return m_initOk;
    }
    void close() override {}
    std::shared_ptr<UMC::VideoData> decode(const VideoData& record, size_t) override
    {
        // One entry is written per decoded slot, not per record: a record with four filled slots
        // leaves its time here four times.
        m_decoded.push_back(record.time);
        return std::make_shared<UMC::VideoData>();
    }
    float frameRate() const override { return 25.0f; }
    int32_t codecId() const override { return m_codec; }

private:
    std::vector<double>& m_decoded;
    bool m_initOk;
    int32_t m_codec = 0;
};

/** The clock of a test decoder, made before the decoder that reads it. */
struct HasClock {
    testing::ManualClock clock;
};

/** The decoder without its thread: the test runs the receive and cycle steps itself. Its clock
 *  stands still until the test moves it. */
class TestDecoder : private HasClock, public DecoderOperator {
public:
    // Base classes are built in the order they are listed, so the clock exists when
    // DecoderOperator receives it. As an ordinary member of TestDecoder it would be built too
    // late, and swapping the two bases would have the same effect.
    TestDecoder() : DecoderOperator("wq-decoder", HasClock::clock)
    {
        // The record is stored before the answer is given, so a refused record also appears in out
        // and in kinds. Returning false is what the decoder sees as a full downstream.
        outputData.connect([this](std::shared_ptr<StreamData> record) {
            out.push_back(record);
            return accept;
        });
        // False asks the source to hold back, true lets it go on; the order of the entries matters
        // to the tests.
        readingControl.connect([this](bool on) { reading.push_back(on); });
    }
    using DecoderOperator::process;
    using HasClock::clock;

    /** Receives every record, then runs `cycles` cycles. */
    void feed(std::initializer_list<std::shared_ptr<StreamData>> records, int cycles = 0)
    {
        // Calls the receive step directly on the test's thread, where postStreamData is what the
        // tests with a running thread use. All records enter before the first cycle runs, so the
        // queue can fill up.
        for (const auto& record : records)
            incomingStreamData(record);
        for (int i = 0; i < cycles; ++i)
            process();
    }
    /** The kinds given out so far, as letters: H header, V video, I information, S seek, E end,
     *  A audio, e event. */
    std::string kinds() const
    {
        std::string letters;
        // A met boundary gives B, and a type without a letter of its own gives e.
        for (const auto& r : out)
            letters += r->type == StreamData::kHeader          ? 'H'
                       : r->type == StreamData::kVideo         ? 'V'
                       : r->type == StreamData::kInformation   ? 'I'
                       : r->type == StreamData::kSeek          ? 'S'
                       : r->type == StreamData::kEndOfStream   ? 'E'
                       : r->type == StreamData::kAudio         ? 'A'
                       : r->type == StreamData::kMeetBoundary ? 'B'
                                                               : 'e';
        return letters;
    }
    /** Times of the video records given out. */
    std::vector<double> videoTimes() const
    {
        std::vector<double> times;
        for (const auto& r : out)
            if (auto video = StreamDataCast<VideoData>(r))
                times.push_back(video->time);
        return times;
    }

    std::vector<std::shared_ptr<StreamData>> out;
    std::vector<bool> reading;
    std::vector<double> decoded;
    bool accept = true;
    // This switch and chipInitOk are read when a chip is made, so they have to be set before the
    // header that builds the chips; chips already there are not affected.
    bool recordingChips = true;
    bool chipInitOk = true;

protected:
    // With recordingChips on, the decode switch has no influence on the kind of chip. Tests of
    // that switch turn recordingChips off to get the decoder's own choice.
    std::shared_ptr<VideoDecodeChip> makeVideoChip(bool decode) override
    {
        if (!recordingChips)
            return DecoderOperator::makeVideoChip(decode);
        return std::make_shared<RecordingChip>(decoded, chipInitOk);
    }
};

// The content is all zeros, which is enough for chips that do not read it; tests with real
// pictures build their own bytes.
std::shared_ptr<UMC::VideoData> Bytes(size_t size = 100)
{
    auto bytes = std::make_shared<UMC::VideoData>();
    std::vector<uint8_t> data(size, 0);
    bytes->CopyFrom(data.data(), data.size());
    return bytes;
}

// Fills the first slots of the record and leaves the others empty. The default of 1 is a plain
// picture, more than one a record made of several pictures; the number must stay within
// VideoData::kSlots.
std::shared_ptr<StreamData> Video(PacketType type, double time, size_t slots = 1)
{
    VideoData::Pictures pictures;
    for (size_t i = 0; i < slots; ++i)
        pictures[i] = Bytes();
    return std::make_shared<VideoData>(type, time, MakeChannel(1, 0), pictures);
}
std::shared_ptr<StreamData> I(double time) { return Video(kPacketVideoI, time); }
std::shared_ptr<StreamData> P(double time) { return Video(kPacketVideoP, time); }
// Play mode 1 is a live stream and 2 a recording in the tests below. The choice matters: a full
// queue drops pictures in live mode but holds the source back in playback.
std::shared_ptr<StreamData> Header(int32_t codec, int32_t playMode, int32_t audio = 0)
{
    return std::make_shared<HeaderData>(codec, playMode, 25, 1280, 720, audio);
}
// Direction -1 plays backward and 1 forward. The decoder keeps direction and speed for the header
// that follows.
std::shared_ptr<StreamData> SeekRecord(int32_t direction, double speed)
{
    return std::make_shared<SeekData>(100.0, 0, direction, speed, 0);
}
std::shared_ptr<StreamData> End() { return std::make_shared<EndOfStreamData>(); }
// Any record that is neither a picture nor a header would do; this one shows as I, the same letter
// as the decode rate.
std::shared_ptr<StreamData> Event() { return std::make_shared<InformationData>(InformationData::kBitrate, 1000); }

struct ChoiceCase {
    int32_t direction;
    double speed;
    int32_t playMode;
    int32_t codec;
    Kind kind;
};
// Printed by its values: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << "direction " << c.direction << ", speed " << c.speed << ", mode " << c.playMode << ", codec " << c.codec
        << ", conveyer " << static_cast<int>(c.kind);
}

class ConveyerChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The seek has to come before the header, because the conveyer is chosen when the header arrives,
// from the direction and speed known by then. No cycle is run, so the choice is made on receiving
// and not on conveying.
TEST_P(ConveyerChoiceTest, HeaderChoosesTheConveyerFromModeDirectionSpeedAndCodec)
{
    const ChoiceCase c = GetParam();
    TestDecoder decoder;
    EXPECT_EQ(decoder.conveyerKind(), Kind::None);
    decoder.feed({SeekRecord(c.direction, c.speed), Header(c.codec, c.playMode)});
    EXPECT_EQ(decoder.conveyerKind(), c.kind);
    const bool reverse = c.kind == Kind::Reverse;
    // Going backward, the queue must hold whole groups before anything can be shown, hence 60
    // places instead of 10, and the cycles follow each other after 1 ms instead of 10.
    EXPECT_EQ(decoder.period().count(), reverse ? 1 : 10);
    EXPECT_EQ(decoder.queueLimit(), reverse ? 60 : 10);
}

// The first two rows give the reverse conveyer: a recording, backward, at a speed of at most 1, in
// MPEG-4 or H.264. The next rows each change one of these conditions, by speed 2.0, Motion JPEG,
// live mode or forward play, and get the direct one.
INSTANTIATE_TEST_SUITE_P(Table, ConveyerChoiceTest,
                         ::testing::Values(ChoiceCase{-1, 0.5, 2, kCodecMpeg4, Kind::Reverse},
                                           ChoiceCase{-1, 1.0, 2, kCodecH264, Kind::Reverse},
                                           ChoiceCase{-1, 2.0, 2, kCodecMpeg4, Kind::Direct},
                                           ChoiceCase{-1, 0.5, 2, kCodecMjpeg, Kind::Direct},
                                           ChoiceCase{-1, 0.5, 1, kCodecH264, Kind::Direct}, // live
                                           ChoiceCase{1, 0.25, 2, kCodecH264, Kind::Direct}));

TEST(DecoderOperatorTest, FullQueueDropsOnlyNonKeyPictures)
{
    TestDecoder decoder;
    // The header takes one place and P(1) to P(9) the other nine, which makes the limit of 10. No
    // cycle runs in this test, so the size changes only by what is received.
    decoder.feed({Header(kCodecH264, 1)});
    for (int i = 1; i < 10; ++i)
        decoder.feed({P(i)});
    ASSERT_EQ(decoder.queueSize(), 10u);
    decoder.feed({P(10)});
    EXPECT_EQ(decoder.queueSize(), 10u) << "a P picture is dropped";
    decoder.feed({I(11)});
    EXPECT_EQ(decoder.queueSize(), 11u) << "a key picture enters the full queue";
    decoder.feed({Event()});
    EXPECT_EQ(decoder.queueSize(), 12u) << "so does every other record";
}

TEST(DecoderOperatorTest, PicturesAfterALostOneGoUntilTheNextKeyPicture)
{
    TestDecoder decoder;
    // The header, I(0) and P(1) to P(8) fill the ten places, so P(9) is the first picture lost and
    // P(10) goes the same way. Five cycles then take five records out, leaving 10 - 5 = 5.
    decoder.feed({Header(kCodecH264, 1), I(0)});
    for (int i = 1; i < 10; ++i)
        decoder.feed({P(i)});
    decoder.feed({P(10)}, 5); // lost; five records conveyed after it
    ASSERT_EQ(decoder.queueSize(), 5u);
    // There is room again, so it is not the queue's size that turns this picture away but the gap
    // before it: decoding it without its predecessor would show a damaged image.
    decoder.feed({P(11)});
    EXPECT_EQ(decoder.queueSize(), 5u) << "depends on the lost picture";
    // Both enter, 5 + 2 = 7: the key picture needs no earlier one, and P(13) builds on it.
    decoder.feed({I(12), P(13)});
    EXPECT_EQ(decoder.queueSize(), 7u) << "a key picture ends the loss";
    EXPECT_TRUE(decoder.reading.empty()) << "a live stream is never held back for the decoder";
}

TEST(DecoderOperatorTest, InPlaybackAFullQueueHoldsTheSourceBackUntilItDrainsToHalf)
{
    TestDecoder decoder;
    // The seek, the header and I(0) take three places and P(1) to P(6) six more. At nine the
    // source is still free; P(7) is the tenth record and triggers the hold.
    decoder.feed({SeekRecord(1, 1.0), Header(kCodecH264, 2), I(0)});
    for (int i = 1; i < 7; ++i)
        decoder.feed({P(i)});
    EXPECT_TRUE(decoder.reading.empty());
    decoder.feed({P(7)});
    EXPECT_EQ(decoder.queueSize(), 10u);
    EXPECT_EQ(decoder.reading, std::vector<bool>{false}) << "full: held back once";
    // Pictures sent before the source noticed the hold still arrive, so in playback the limit of
    // 10 may be passed. Dropping them would leave gaps in a recording.
    decoder.feed({P(8), P(9)});
    EXPECT_EQ(decoder.queueSize(), 12u) << "what was on its way is kept: a recording loses nothing";
    EXPECT_EQ(decoder.droppedPictures(), 0u);
    // A cycle conveys one record: six cycles bring 12 down to 6, still above half of the limit,
    // and the seventh reaches 5. The distance between 10 and 5 keeps the source from being stopped
    // and started for every record.
    for (int i = 0; i < 6; ++i)
        decoder.process();
    EXPECT_EQ(decoder.queueSize(), 6u);
    EXPECT_EQ(decoder.reading, std::vector<bool>{false});
    decoder.process();
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, true})) << "half drained: let go";
}

TEST(DecoderOperatorTest, ARefusalStopsConveyingUntilTheDownstreamAsksForMoreOrTheWaitRunsOut)
{
    TestDecoder decoder;
    decoder.feed({SeekRecord(1, 1.0), Header(kCodecH264, 2), I(0), P(1), P(2)});
    decoder.accept = false;
    // The seek is taken off the queue although it was refused, 5 - 1 = 4, and it is not offered a
    // second time: after the request for more the letters go on with the header.
    decoder.process();
    EXPECT_EQ(decoder.kinds(), "S");
    EXPECT_EQ(decoder.reading, std::vector<bool>{false}) << "once for the refused record";
    decoder.accept = true;
    for (int i = 0; i < 10; ++i)
        decoder.process();
    EXPECT_EQ(decoder.kinds(), "S") << "nothing more is given to a full downstream, however often it wakes";
    EXPECT_EQ(decoder.queueSize(), 4u);

    // The request for more ends the refusal at once, without the clock having moved, and is passed
    // on to the source.
    decoder.resumeReading(); // the downstream asks for more
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, true}));
    decoder.process();
    EXPECT_EQ(decoder.kinds(), "SH");

    // No request for more: after the wait, one record is offered again; taken, it shows there
    // is room, and the source may go on (a paused recording would otherwise stay paused).
    decoder.accept = false;
    decoder.process(); // the key picture and its rate: refused
    decoder.accept = true;
    // One millisecond short of the wait nothing may be conveyed, and the period shrinks to that
    // last millisecond so that the decoder wakes on time.
    decoder.clock.AdvanceMs(DecoderOperator::kRefusedWaitMs - 1);
    decoder.process();
    EXPECT_EQ(decoder.queueSize(), 2u) << "waits until the wait has run out";
    EXPECT_EQ(decoder.period().count(), 1) << "sleeping what is left of it";
    decoder.clock.AdvanceMs(1);
    decoder.process();
    EXPECT_EQ(decoder.queueSize(), 1u) << "then tries again";
    // One refusal for the seek, then the request for more, then two refusals from a single cycle,
    // which gave out the picture and its rate. The last true comes from P(1) being taken after the
    // wait.
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, true, false, false, true})) << "the picture and its rate refused";

    // The wall clock set back an hour after a refusal: the wait still ends a wait later, not an
    // hour later.
    decoder.accept = false;
    decoder.process();
    decoder.feed({P(3)});
    // Measured against the old end, the wait would now last more than an hour. The cycle after the
    // change starts a full wait from the new time instead, and P(3) stays queued until that has
    // passed.
    decoder.clock.Set(decoder.clock.Now() - TimeValue(3600, 0));
    decoder.process();
    EXPECT_EQ(decoder.period().count(), DecoderOperator::kRefusedWaitMs);
    EXPECT_EQ(decoder.queueSize(), 1u);
    decoder.clock.AdvanceMs(DecoderOperator::kRefusedWaitMs);
    decoder.process();
    EXPECT_EQ(decoder.queueSize(), 0u) << "offered again once the wait has passed on the clock as set";
}

TEST(DecoderOperatorTest, AfterTheWaitNothingLeftToOfferLeavesTheSourceHeldUntilTheDownstreamAsks)
{
    // A paused tile's renderer keeps its queue: were the source let go with nothing taken, it
    // would be handed another record every wait, without end.
    TestDecoder decoder;
    // Two cycles convey the seek and the header while the downstream still accepts, so the
    // refusals below come from the key picture alone.
    decoder.feed({SeekRecord(1, 1.0), Header(kCodecH264, 2)}, 2);
    decoder.accept = false;
    decoder.feed({I(0)}, 1); // the key picture and its rate: refused
    ASSERT_EQ(decoder.kinds(), "SHVI");
    ASSERT_EQ(decoder.queueSize(), 0u);
    decoder.clock.AdvanceMs(DecoderOperator::kRefusedWaitMs);
    // The wait is over but the queue is empty, so no record can prove that there is room. The
    // source stays held, and the request for more is what frees it.
    decoder.process();
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, false})) << "nothing offered, nothing taken";
    decoder.resumeReading(); // the downstream asks for more
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, false, true}));
}

TEST(DecoderOperatorTest, AnIdleForwardDecoderSleepsUntilTheNextRecordAndARefusedOneUntilItsNotice)
{
    TestDecoder decoder;
    decoder.feed({SeekRecord(1, 1.0), Header(kCodecH264, 2), I(0)}, 1);
    EXPECT_EQ(decoder.period().count(), DecoderOperator::kDirectWaitMs) << "records left: the next cycle";
    // No record is added; the two cycles convey the header and the picture that were left, and the
    // decoder then has an empty queue.
    decoder.feed({}, 2);
    EXPECT_EQ(decoder.queueSize(), 0u);
    EXPECT_EQ(decoder.period().count(), DecoderOperator::kIdleWaitMs) << "nothing to do until a post";
    decoder.accept = false;
    // The queue is empty again after this cycle, yet the refusal decides the sleep: the shorter
    // wait wins over the idle one, so the offer can be repeated.
    decoder.feed({P(1)}, 1);
    EXPECT_EQ(decoder.period().count(), DecoderOperator::kRefusedWaitMs) << "until the request for more";
}

TEST(DecoderOperatorTest, ARefusalInsideABackwardGroupSleepsUntilItsNoticeNotSpunThrough)
{
    TestDecoder decoder;
    decoder.feed({SeekRecord(-1, 1.0), Header(kCodecH264, 2), P(3), P(2), P(1), I(0)});
    ASSERT_EQ(decoder.conveyerKind(), Kind::Reverse);
    decoder.accept = false;
    // The number of cycles before the first output is left open, with 20 as a bound. The loop ends
    // right at the refusal, because period must be read before another cycle can change it.
    for (int i = 0; i < 20 && decoder.out.empty(); ++i)
        decoder.process();
    ASSERT_FALSE(decoder.out.empty()) << "the group's first record was offered";
    EXPECT_EQ(decoder.period().count(), DecoderOperator::kRefusedWaitMs)
        << "a wait of 0 would run the refused cycles back to back";
}

/** On its own thread: a refused decoder sleeps through until the downstream's request for more
 *  wakes it, and then gives the next picture at once (its clock never reaches the wait's end). */
TEST(DecoderOperatorTest, ARefusedDecoderSleepsUntilTheRequestForMoreAndThenDeliversAtOnce)
{
    class SleepCountingDecoder : private HasClock, public DecoderOperator {
    public:
        SleepCountingDecoder() : DecoderOperator("wq-decoder", HasClock::clock) {}
        // The thread must end here, while the lock and the lists still exist: it calls
        // aboutToSleep and makeVideoChip of this class, and the base destructor would run only
        // after these members are gone.
        ~SleepCountingDecoder() override { stop(); }
        // Guards sleeps, given, refusedAt and accept, which the decoder's thread and the test both
        // use once the thread has started; changed is signalled after an update by the decoder.
        std::mutex lock;
        std::condition_variable changed;
        std::vector<int64_t> sleeps; //< the wait of every sleep, in order
        std::vector<double> given;   //< times of the video records offered downstream
        size_t refusedAt = 0;        //< sleeps before the refusal
        bool accept = false;

    protected:
        std::shared_ptr<VideoDecodeChip> makeVideoChip(bool) override
        {
            return std::make_shared<RecordingChip>(m_decoded, true);
        }
        // Called on the decoder's thread before it sleeps, which lets the test see the length of a
        // wait without measuring time.
        void aboutToSleep(std::chrono::milliseconds wait) override
        {
            std::lock_guard<std::mutex> guard(lock);
            sleeps.push_back(wait.count());
            changed.notify_all();
        }

    private:
        std::vector<double> m_decoded;
    } decoder;
    size_t& refusedAt = decoder.refusedAt;
    decoder.outputData.connect([&](std::shared_ptr<StreamData> record) {
        std::lock_guard<std::mutex> guard(decoder.lock);
        const bool video = record->type == StreamData::kVideo;
        if (video)
            decoder.given.push_back(static_cast<const VideoData&>(*record).time);
        // The number of sleeps so far is also the index of the next one. After three sleeps this
        // is 3, and sleeps[3] is the sleep that follows the refusal.
        if (video && !decoder.accept)
            refusedAt = decoder.sleeps.size();
        decoder.changed.notify_all();
        // Only pictures are refused. The seek, the header and the rate pass, so the refusal under
        // test is surely that of the first picture.
        return decoder.accept || !video;
    });
    const auto waitUntil = [&](const std::function<bool()>& ready) {
        std::unique_lock<std::mutex> guard(decoder.lock);
        return decoder.changed.wait_for(guard, std::chrono::seconds(30), ready);
    };
    ASSERT_TRUE(decoder.start());
    for (const auto& record : {SeekRecord(1, 1.0), Header(kCodecH264, 1), I(0), P(1)})
        decoder.postStreamData(record);
    // Waits for both the refused picture and the sleep after it. Checking the picture alone could
    // read sleeps[refusedAt] before that entry exists.
    ASSERT_TRUE(waitUntil([&] { return !decoder.given.empty() && decoder.sleeps.size() > refusedAt; }))
        << "the first picture refused, the decoder asleep";
    {
        std::lock_guard<std::mutex> guard(decoder.lock);
        // P(1) is still queued and must not have been offered while the refusal stands.
        EXPECT_EQ(decoder.given, std::vector<double>{0.0});
        EXPECT_EQ(decoder.sleeps[refusedAt], DecoderOperator::kRefusedWaitMs) << "not a cycle wait: no polling";
        // Set under the lock and before the request for more, so the woken decoder finds the
        // downstream willing when it offers P(1).
        decoder.accept = true;
    }
    decoder.onFeedControl(true); // room: the renderer's request for more
    ASSERT_TRUE(waitUntil([&] { return decoder.given.size() == 2; })) << "the next picture follows the request";
    std::lock_guard<std::mutex> guard(decoder.lock);
    EXPECT_EQ(decoder.given, (std::vector<double>{0.0, 1.0}));
    // Woken only by the request (or, on a machine too slow to post it within the bound, by the
    // bound itself): every sleep from the refusal on was a long one.
    for (size_t i = refusedAt; i < decoder.sleeps.size(); ++i)
        EXPECT_GE(decoder.sleeps[i], DecoderOperator::kRefusedWaitMs) << "sleep " << i;
}

TEST(DecoderOperatorTest, SeekEmptiesTheQueueAndTravelsDownstream)
{
    TestDecoder decoder;
    // The header, I(1) and P(2) to P(8) make nine records. The seek makes them all worthless, as
    // they belong to the position left behind.
    decoder.feed({Header(kCodecH264, 2), I(1)});
    for (int i = 2; i < 9; ++i)
        decoder.feed({P(i)});
    ASSERT_EQ(decoder.queueSize(), 9u);
    decoder.feed({SeekRecord(1, 1.0)});
    EXPECT_EQ(decoder.queueSize(), 1u) << "only the seek is left";
    decoder.process();
    EXPECT_EQ(decoder.kinds(), "S");
}

TEST(DecoderOperatorTest, RecordsWaitForAConveyerWhichAnEndOfStreamOrSeekInstalls)
{
    TestDecoder first;
    // Three cycles pass without a conveyer, and the header is neither given out nor dropped.
    first.feed({Header(kCodecNoVideo, 2)}, 3);
    EXPECT_EQ(first.conveyerKind(), Kind::None) << "no video: no conveyer, no chips";
    EXPECT_EQ(first.queueSize(), 1u) << "the header waits";
    // The seek installs a conveyer and also removes the waiting header, so the output is S and not
    // HS.
    first.feed({SeekRecord(1, 1.0)}, 1);
    EXPECT_EQ(first.kinds(), "S") << "the seek cleared the queue first";

    TestDecoder second;
    // An end of stream has to reach the downstream even if no header ever came, so it brings a
    // conveyer with it.
    second.feed({End()}, 1);
    EXPECT_EQ(second.conveyerKind(), Kind::Direct);
    EXPECT_EQ(second.kinds(), "E");
}

TEST(DecoderOperatorTest, ChipsFollowTheHeaderCodecAndTheDecodeSwitch)
{
    TestDecoder decoder;
    decoder.feed({Header(3, 1)}); // no such codec
    for (const auto& chip : decoder.videoChips())
        EXPECT_EQ(chip, nullptr);
    // Applies to the chips the next header makes: they are created, their init returns false, and
    // the slots must stay empty instead of holding chips that cannot decode.
    decoder.chipInitOk = false;
    decoder.feed({Header(kCodecH264, 1)});
    for (const auto& chip : decoder.videoChips())
        EXPECT_EQ(chip, nullptr) << "a chip whose init fails leaves its slot empty";

    TestDecoder mock;
    mock.recordingChips = false;
    // With decoding off, the decoder's own chips give out a blank picture of the header's size,
    // without needing valid bytes.
    mock.setDecodeEnabled(false);
    mock.feed({Header(kCodecH264, 1), I(1), P(2)}, 3);
    for (const auto& chip : mock.videoChips())
        EXPECT_NE(chip, nullptr);
    const std::vector<double> times = mock.videoTimes();
    ASSERT_EQ(times.size(), 2u);
    // The output is header, picture, rate, picture, so the two pictures stand at 1 and 3.
    const auto a = StreamDataCast<VideoData>(mock.out[1]);
    const auto b = StreamDataCast<VideoData>(mock.out[3]);
    ASSERT_TRUE(a && b && a->frames[0]);
    // Comparing the pointers shows that the memory is shared and not allocated again for the
    // second picture.
    EXPECT_EQ(a->frames[0], b->frames[0]) << "one picture, allocated once";
    EXPECT_EQ(a->frames[0]->GetWidth(), 1280);
    EXPECT_EQ(a->frames[0]->GetHeight(), 720);
}

TEST(DecoderOperatorTest, AHeaderLikeTheLastKeepsTheChipsAndAnythingChangedBuildsThemAnew)
{
    // A recorder sends a header with every group of pictures; the chips (with their opened
    // decoders) go on for the same stream and are made anew for another.
    const auto like = [](int32_t codec, int32_t width, int32_t height, int32_t audio = 0) {
        return std::make_shared<HeaderData>(codec, 1, 25, width, height, audio);
    };
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<StreamData>> between; //< after the first header, before the second
        std::shared_ptr<StreamData> second;
        bool kept;
    };
    // Only the first two cases keep the chips: the frame rate is not a reason to open new
    // decoders, while size, video codec, audio codec or a seek in between are.
    const Case cases[] = {
        {"the same header", {I(1), P(2)}, like(kCodecH264, 1280, 720), true},
        {"another frame rate only", {}, std::make_shared<HeaderData>(kCodecH264, 1, 30, 1280, 720, 0), true},
        {"another width", {}, like(kCodecH264, 1920, 720), false},
        {"another height", {}, like(kCodecH264, 1280, 1080), false},
        {"another codec", {}, like(kCodecMpeg4, 1280, 720), false},
        {"another audio codec", {}, like(kCodecH264, 1280, 720, kCodecAac), false},
        {"a seek before it", {SeekRecord(1, 1.0)}, like(kCodecH264, 1280, 720), false},
    };
    for (const Case& c : cases) {
        TestDecoder decoder;
        decoder.feed({like(kCodecH264, 1280, 720)});
        // This copy keeps the first chips alive. New ones can therefore not be created at the same
        // addresses, and comparing the pointers below is reliable.
        const DecoderOperator::VideoChips before = decoder.videoChips();
        ASSERT_NE(before[0], nullptr);
        for (const auto& record : c.between)
            decoder.feed({record}, 1);
        decoder.feed({c.second});
        for (size_t slot = 0; slot < before.size(); ++slot) {
            ASSERT_NE(decoder.videoChips()[slot], nullptr) << c.what;
            // Checked for every slot, so a header that renewed some chips and kept others would
            // fail.
            EXPECT_EQ(decoder.videoChips()[slot] == before[slot], c.kept) << c.what << ", slot " << slot;
        }
    }

    TestDecoder switched;
    switched.feed({like(kCodecH264, 1280, 720)});
    const auto first = switched.videoChips()[0];
    // The switch alone changes nothing yet; the second header is equal to the first, but the
    // changed switch makes the decoder build its chips again.
    switched.setDecodeEnabled(false);
    switched.feed({like(kCodecH264, 1280, 720)});
    EXPECT_NE(switched.videoChips()[0], first) << "the decode switch takes effect at the next header";

    TestDecoder failed;
    failed.chipInitOk = false;
    failed.feed({like(kCodecH264, 1280, 720)});
    failed.chipInitOk = true;
    // The header equals the last one, yet there are no working chips to keep. Skipping the rebuild
    // here would leave the stream without a picture for good.
    failed.feed({like(kCodecH264, 1280, 720)});
    EXPECT_NE(failed.videoChips()[0], nullptr) << "chips that could not start are tried again";
}

TEST(DecoderOperatorTest, APictureShownSmallLeavesWithAReducedCopy)
{
    TestDecoder decoder;
    decoder.recordingChips = false;
    decoder.setDecodeEnabled(false); // the mock chip's picture of the header's 1280 x 720
    // The output is never cleared in this test, so the last picture found is the one from the
    // latest feed.
    auto lastVideo = [&] {
        std::shared_ptr<VideoData> video;
        for (const auto& record : decoder.out)
            if (auto v = StreamDataCast<VideoData>(record))
                video = v;
        return video;
    };
    struct Case {
        int32_t shownWidth, shownHeight, partWidth, partHeight;
        int32_t reduction, width, height;
    };
    // The factor follows from the part of the picture that fills the window: 1280 / 320 = 4 for
    // the whole picture, 640 / 320 = 2 for a part 640 wide. A part of 0 x 0 stands for the whole
    // picture, and a factor of 1 means no copy is made.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, 0},         // the shown size not known yet
        {320, 180, 0, 0, 4, 320, 180},  // the whole picture in a quarter of its size
        {320, 180, 640, 360, 2, 320, 180}, // zoomed in: a part of twice the window's size
        {1280, 720, 0, 0, 1, 0, 0},    // shown at its own size
    };
    double time = 1;
    decoder.feed({Header(kCodecH264, 1)});
    for (const Case& c : cases) {
        decoder.setShownSize(c.shownWidth, c.shownHeight);
        decoder.setShownPart(c.partWidth, c.partHeight);
        // The first time, the two cycles take the waiting header and the picture; later the second
        // cycle finds nothing left to do.
        decoder.feed({Video(kPacketVideoI, time++)}, 2);
        const auto video = lastVideo();
        ASSERT_TRUE(video && video->frames[0]);
        EXPECT_EQ(video->reduction, c.reduction) << c.shownWidth << " " << c.partWidth;
        if (c.reduction == 1) {
            EXPECT_FALSE(video->reduced[0]);
            continue;
        }
        ASSERT_TRUE(video->reduced[0]);
        EXPECT_EQ(video->reduced[0]->GetWidth(), 1280 / c.reduction);
        EXPECT_EQ(video->reduced[0]->GetHeight(), 720 / c.reduction);
    }
    decoder.setShownSize(320, 180);
    decoder.setShownPart(0, 0);
    // Two filled slots make this a record of several pictures. The size of 320 x 180 would ask for
    // a quarter if it were a single one.
    decoder.feed({Video(kPacketVideoI, time++, 2)}, 2);
    EXPECT_FALSE(lastVideo()->reduced[0]) << "sensor pictures are reduced for their regions by the renderer";
    EXPECT_EQ(lastVideo()->reduction, 1);
}

/** A decoding chip that counts the bands its decoder hands out. */
class BandCountingChip : public IPPVideoDecodeChip {
public:
    explicit BandCountingChip(int& bands) : m_bands(bands) {}
    void setBandHandler(std::function<void(const UMC::DecodedBand&)> handler) override
    {
        // Passes every call on and counts those that bring rows; a call with no rows announces a
        // picture and is not a band. The decoder's handler must still be called, or no reduced
        // copy would be made.
        IPPVideoDecodeChip::setBandHandler([this, handler](const UMC::DecodedBand& band) {
            m_bands += band.rows > 0;
            handler(band);
        });
    }

private:
    int& m_bands;
};

TEST(DecoderOperatorTest, TheReducedCopyIsMadeBandByBandWhileDecodingAndEqualsTheWholePicturesReduction)
{
    const auto stream = codec::testing::EncodeStream({'H', 352, 288, 6, 3, false, 400000});
    int bands = 0;
    struct BandDecoder : TestDecoder {
        int* bands = nullptr;
        std::shared_ptr<VideoDecodeChip> makeVideoChip(bool) override
        {
            return std::make_shared<BandCountingChip>(*bands);
        }
    } decoder;
    // Must be set before the header is fed, since makeVideoChip dereferences the pointer when the
    // chips are built.
    decoder.bands = &bands;
    // 352 / 88 and 288 / 72 both give the factor 4.
    decoder.setShownSize(88, 72);
    decoder.feed({std::make_shared<HeaderData>(kCodecH264, 0, 25, 352, 288)});
    PictureReducer whole;
    for (size_t i = 0; i < stream.size(); ++i) {
        SCOPED_TRACE(i);
        auto bytes = std::make_shared<UMC::VideoData>();
        bytes->CopyFrom(stream[i].bytes.data(), stream[i].bytes.size());
        const int before = bands;
        // Cleared for each picture, so the search below cannot find the one before.
        decoder.out.clear();
        decoder.feed({std::make_shared<VideoData>(stream[i].key ? kPacketVideoI : kPacketVideoP, double(i) * 0.04,
                                                  MakeChannel(1, 0), VideoData::Pictures{bytes})},
                     2);
        std::shared_ptr<VideoData> video;
        for (const auto& record : decoder.out)
            if (auto v = StreamDataCast<VideoData>(record))
                video = v;
        ASSERT_TRUE(video && video->frames[0] && video->reduced[0]);
        // 288 rows in blocks of 16 make 18 rows of blocks; at least 17 bands are required. A
        // decoder that handed out the finished picture in one piece would fail here.
        EXPECT_GE(bands - before, 288 / 16 - 1) << "a band a row of blocks";
        EXPECT_EQ(video->reduction, 4);
        // The same picture reduced in one go is the reference. The copy made in bands must match
        // it byte for byte, also where two bands meet.
        const auto expected = whole.reduce(*video->frames[0], 4);
        ASSERT_TRUE(expected);
        const UMC::VideoData& reduced = *video->reduced[0];
        ASSERT_EQ(reduced.GetWidth(), 88);
        ASSERT_EQ(reduced.GetHeight(), 72);
        // Compared row by row over the used bytes, because the two pictures may have different
        // pitches and the padding behind a row has no defined content.
        for (int plane = 0; plane < 3; ++plane)
            for (int row = 0; row < reduced.GetPlaneHeight(plane); ++row)
                ASSERT_EQ(std::memcmp(reduced.GetPlanePointer(plane) + size_t(row) * reduced.GetPlanePitch(plane),
                                      expected->GetPlanePointer(plane) + size_t(row) * expected->GetPlanePitch(plane),
                                      reduced.GetPlaneRowBytes(plane)),
                          0)
                    << "plane " << plane << " row " << row;
    }
}

/** A decoding chip that writes each picture into the one memory it owns, as a decoder reusing
 *  its picture memory does, handing out its bands; a picture the decoder keeps is not given out. */
class SameMemoryChip : public VideoDecodeChip {
public:
    // Takes no notice of the header's size: the picture is always 64 x 64, and its memory is
    // allocated here once and then reused for every decode.
    bool init(int32_t, int32_t, int32_t, int32_t) override
    {
        return m_picture->Init(64, 64, UMC::YV12) == UMC::UMC_OK && m_picture->Alloc() == UMC::UMC_OK;
    }
    void close() override {}
    // Must be called before the first decode, which calls the handler without testing it.
    void setBandHandler(std::function<void(const UMC::DecodedBand&)> handler) override { m_bands = std::move(handler); }
    std::shared_ptr<UMC::VideoData> decode(const VideoData& record, size_t) override
    {
        // The record's time becomes the value of every byte, so a test can tell by one pixel which
        // picture it sees. Times must be whole numbers from 0 to 255 for that.
        for (int plane = 0; plane < 3; ++plane)
            std::memset(m_picture->GetPlanePointer(plane), uint8_t(record.time),
                        m_picture->GetPlanePitch(plane) * size_t(m_picture->GetPlaneHeight(plane)));
        UMC::DecodedBand band;
        // In YV12 the V plane comes before the U plane, hence plane 1 for v and plane 2 for u.
        band.y = m_picture->GetPlanePointer(0);
        band.v = m_picture->GetPlanePointer(1);
        band.u = m_picture->GetPlanePointer(2);
        band.pitchY = m_picture->GetPlanePitch(0);
        band.pitchUV = m_picture->GetPlanePitch(1);
        band.width = band.height = 64;
        m_bands(band); // the picture's memory is new to it
        band.rows = 64;
        m_bands(band);
        // Runs after the bands are out and before the picture is returned, the moment at which a
        // change of the shown size is hardest to handle.
        if (afterBands)
            afterBands();
        return record.isKeyFrame() ? nullptr : m_picture; // the key picture stays in the decoder
    }
    float frameRate() const override { return 25.0f; }
    int32_t codecId() const override { return kCodecH264; }

    std::function<void()> afterBands;

private:
    std::shared_ptr<UMC::VideoData> m_picture = std::make_shared<UMC::VideoData>();
    std::function<void(const UMC::DecodedBand&)> m_bands;
};

TEST(DecoderOperatorTest, APictureDecodedWhileShownLargeNeverTakesTheReductionOfAnEarlierOneInItsMemory)
{
    struct SameMemoryDecoder : TestDecoder {
        std::shared_ptr<SameMemoryChip> chip;
        std::shared_ptr<VideoDecodeChip> makeVideoChip(bool) override
        {
            auto made = std::make_shared<SameMemoryChip>();
            // Keeps the first chip made, the one whose hook the test sets below.
            if (!chip)
                chip = made;
            return made;
        }
    } decoder;
    decoder.feed({Header(kCodecH264, 1)});
    ASSERT_TRUE(decoder.chip);
    decoder.setShownSize(16, 16);
    // Leaves a reduced copy with the value 10 that belongs to the chip's memory, though the
    // picture itself stays in the decoder.
    decoder.feed({Video(kPacketVideoI, 10)}, 2); // reduced band by band, never given out
    decoder.setShownSize(64, 64);
    // The tile turns small again while the next picture, in the same memory, is decoded.
    decoder.chip->afterBands = [&] { decoder.setShownSize(16, 16); };
    // When its bands arrive the tile is 64 x 64 and no copy is made; when it is given out the tile
    // is 16 x 16 and a copy by 4 is wanted. The address of the memory is the same as before, so
    // recognising the picture by its address alone would pick up the old copy.
    decoder.feed({Video(kPacketVideoP, 200)}, 2);
    std::shared_ptr<VideoData> video;
    for (const auto& record : decoder.out)
        if (auto v = StreamDataCast<VideoData>(record))
            video = v;
    ASSERT_TRUE(video && video->reduced[0]);
    EXPECT_EQ(video->reduction, 4);
    // 10 here would mean the copy of the key picture; 200 shows that the picture given out was
    // itself reduced.
    EXPECT_EQ(video->reduced[0]->GetPlanePointer(0)[0], 200) << "the reduction of the picture given out";
}

TEST(DecoderOperatorTest, DirectConveyerDecodesEachSlotAndReportsTheRate)
{
    TestDecoder decoder;
    // Four records, four cycles: the header gives H, the picture V and its rate I, the audio
    // nothing, and the event the last I.
    decoder.feed({Header(kCodecH264, 1), I(1), std::make_shared<AudioData>(1.0, nullptr), Event()}, 4);
    EXPECT_EQ(decoder.kinds(), "HVII") << "audio without an audio chip is not given out";
    const auto video = StreamDataCast<VideoData>(decoder.out[1]);
    ASSERT_TRUE(video);
    EXPECT_NE(video->frames[0], nullptr);
    // Empty slots of the record must stay empty in the output, and their chips are not asked to
    // decode.
    for (size_t slot = 1; slot < VideoData::kSlots; ++slot)
        EXPECT_EQ(video->frames[slot], nullptr);
    const auto rate = StreamDataCast<InformationData>(decoder.out[2]);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->code, InformationData::kDecodeFrameRate);
    EXPECT_EQ(rate->value, 25);
}

TEST(DecoderOperatorTest, TheFlowControlRelaysNeedAConveyer)
{
    TestDecoder decoder;
    // Without a conveyer both calls go nowhere, not even to the source; the header below installs
    // one and the same calls then arrive.
    decoder.pauseReading();
    decoder.resumeReading();
    EXPECT_TRUE(decoder.reading.empty()) << "no conveyer yet";
    decoder.feed({Header(kCodecH264, 1)}, 1);
    decoder.pauseReading();
    decoder.resumeReading();
    EXPECT_EQ(decoder.reading, (std::vector<bool>{false, true}));
}

TEST(DecoderOperatorTest, ReverseConveyerDecodesAGroupForwardAndGivesItOutBackward)
{
    TestDecoder decoder;
    // The conveyer is tested by itself here, without a header or the decoder's queue, so the chips
    // have to be made by hand.
    decoder.createVideoChip(kCodecH264, 640, 480);
    ReverseConveyer conveyer(decoder);
    // Backward, a group arrives newest first, and its key picture comes last and closes it.
    // Nothing can be decoded before that.
    for (const auto& record : {P(3), P(2), P(1), I(0)})
        conveyer.convey(record);
    ASSERT_EQ(conveyer.closedGroups(), 1u);
    for (int cycle = 1; cycle <= 4; ++cycle) {
        conveyer.tick();
        // The first three cycles decode one picture each and give out its rate alone. The fourth
        // decodes the last picture and also gives out the whole group, so it is checked after the
        // loop.
        if (cycle < 4) {
            EXPECT_EQ(decoder.kinds(), std::string(static_cast<size_t>(cycle), 'I')) << "cycle " << cycle;
            EXPECT_EQ(decoder.period().count(), 0) << "no wait inside a group";
        }
    }
    EXPECT_EQ(decoder.decoded, (std::vector<double>{0, 1, 2, 3})) << "from the key picture forward";
    EXPECT_EQ(decoder.kinds(), "IIIIVVVV");
    EXPECT_EQ(decoder.videoTimes(), (std::vector<double>{3, 2, 1, 0})) << "newest first";
    EXPECT_EQ(decoder.period().count(), 1);

    decoder.out.clear();
    conveyer.convey(End());
    // Comes without a key picture and so opens a group that stays open; no cycle may touch it.
    conveyer.convey(P(9));
    for (int cycle = 0; cycle < 3; ++cycle)
        conveyer.tick();
    EXPECT_EQ(decoder.kinds(), "E") << "an end of stream is a group of its own";
    EXPECT_EQ(decoder.decoded.size(), 4u) << "P(9) waits in the open group for its key picture";
    EXPECT_EQ(conveyer.currentGroupSize(), 1u);
    EXPECT_FALSE(conveyer.isEmpty());
}

TEST(DecoderOperatorTest, ReverseConveyerShowsOnlyKeyPicturesOfMultiPictureStreamsButAllOfMotionJpeg)
{
    for (const int32_t codec : {kCodecH264, kCodecMjpeg}) {
        TestDecoder decoder;
        decoder.createVideoChip(codec, 640, 480);
        ReverseConveyer conveyer(decoder);
        // The key picture is sent second, as in backward play, and closes a group of two records
        // with four pictures each.
        conveyer.convey(Video(kPacketVideoMultipleP, 2, 4));
        conveyer.convey(Video(kPacketVideoMultipleI, 1, 4));
        ASSERT_EQ(conveyer.closedGroups(), 1u);
        for (int i = 0; i < 3; ++i)
            conveyer.tick();
        // H.264 shows the key record alone, 1 x 4 = 4 decodes; in Motion JPEG both are shown, 2 x
        // 4 = 8 decodes. Three cycles are enough for either.
        const size_t pictures = codec == kCodecMjpeg ? 2 : 1;
        EXPECT_EQ(decoder.videoTimes().size(), pictures) << "codec " << codec;
        EXPECT_EQ(decoder.decoded.size(), pictures * 4) << "four slots each";
    }
}

/** Real pictures through the decoder's own thread: forward in stream order, backward newest
 *  first, every picture decoded. */
TEST(DecoderOperatorTest, DecodesRealPicturesOnItsThreadInBothDirections)
{
    const auto stream = codec::testing::EncodeStream({'H', 160, 120, 10, 5, false, 200000});
    struct Sink {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<double> times;
        int pictures = 0;
    } sink;

    for (const int32_t direction : {1, -1}) {
        DecoderOperator decoder;
        sink.times.clear();
        sink.pictures = 0;
        decoder.outputData.connect([&](std::shared_ptr<StreamData> record) {
            if (auto video = StreamDataCast<VideoData>(record)) {
                std::lock_guard<std::mutex> lock(sink.lock);
                sink.times.push_back(video->time);
                // Adds 1 only for a record whose first slot holds a decoded picture of the right
                // width, so a record passed on without a picture shows up as a lower count.
                sink.pictures += video->frames[0] && video->frames[0]->GetWidth() == 160;
                sink.changed.notify_all();
            }
            return true;
        });
        ASSERT_TRUE(decoder.start());
        decoder.postStreamData(std::make_shared<SeekData>(0.0, 0, direction, 1.0, 0));
        decoder.postStreamData(std::make_shared<HeaderData>(kCodecH264, 2, 25, 160, 120));
        std::vector<double> expected;
        // Backward, the source sends each group newest first, its key picture last.
        const std::vector<int> order = direction == 1 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                                                      : std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        // The count is tested under the lock before waiting, so a picture that arrived earlier is
        // not missed. The 30 seconds are a bound for failure, not a delay.
        const auto waitFor = [&](size_t count) {
            std::unique_lock<std::mutex> lock(sink.lock);
            return sink.changed.wait_for(lock, std::chrono::seconds(30), [&] { return sink.times.size() >= count; });
        };
        for (const int i : order) {
            auto bytes = std::make_shared<UMC::VideoData>();
            bytes->CopyFrom(stream[i].bytes.data(), stream[i].bytes.size());
            decoder.postStreamData(std::make_shared<VideoData>(stream[i].key ? kPacketVideoI : kPacketVideoP, i * 0.04,
                                                               MakeChannel(1, 0), VideoData::Pictures{bytes}));
            // The times are expected in the order of posting for both directions, and they are
            // computed by the same expression, so they can be compared exactly.
            expected.push_back(i * 0.04);
            // Forward, one picture at a time: the direct queue's limit of 10 would drop pictures
            // posted faster than they are decoded. Backward, the reverse queue holds 60.
            if (direction == 1) {
                ASSERT_TRUE(waitFor(expected.size())) << "picture " << i;
            }
        }
        ASSERT_TRUE(waitFor(10)) << "direction " << direction;
        std::unique_lock<std::mutex> lock(sink.lock);
        EXPECT_EQ(sink.times, expected);
        EXPECT_EQ(sink.pictures, 10);
        // The lock is released before stop, since the decoder's thread may still need it in the
        // output function while stop waits for that thread.
        lock.unlock();
        EXPECT_TRUE(decoder.stop());
    }
}

} // namespace
} // namespace wq

/*
 * Runs real encoded streams through the decoding chips and compares the pictures with those FFmpeg
 * gives for the same input. A chip is set up with init() for a codec, an output format and an
 * announced size, and then takes one record at a time; a null picture means there is nothing to
 * show. The tests cover joining a stream between key pictures, refusing oversized pictures,
 * recovery after a decoder failure, reuse of output pictures and the measured rate. Captured log
 * lines show that each trouble is reported once and that normal skipping is silent.
 */
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/decoder/MockVideoDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"

#include "platform/codec/VideoDecoder.h"
#include "platform/codec/tests/EncodedStream.h"
#include "xutil/tests/LogCapture.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wq {
namespace {

using codec::testing::DecodeWithFfmpeg;
using codec::testing::EncodedPicture;
using codec::testing::EncodeStream;
using codec::testing::PlainPicture;
using codec::testing::StreamSpec;

int32_t CodecOf(char letter) { return CodecFromLetter(letter); }

/** The record a source makes of one encoded picture. */
VideoData RecordOf(const EncodedPicture& picture, double time = 100.0)
{
    auto bytes = std::make_shared<UMC::VideoData>();
    bytes->CopyFrom(picture.bytes.data(), picture.bytes.size());
    // The packet type carries the key flag on to the chip, which needs it to know where decoding
    // can begin.
    return VideoData(picture.key ? kPacketVideoI : kPacketVideoP, time, MakeChannel(5, 0), {bytes});
}

bool SamePlane(const UMC::VideoData& picture, int i, const std::vector<uint8_t>& plain, int width, int rows)
{
    if (picture.GetPlaneHeight(i) != rows || picture.GetPlaneRowBytes(i) != static_cast<size_t>(width))
        return false;
    // Compared row by row, since the pitch of a decoded plane may be larger than its width and the
    // bytes between rows mean nothing. The sizes were checked first, so no row is read beyond its
    // end.
    for (int y = 0; y < rows; ++y)
        if (std::memcmp(picture.GetPlanePointer(i) + y * picture.GetPlanePitch(i), plain.data() + y * width, width))
            return false;
    return true;
}

class VideoDecodeChipCodecTest : public ::testing::TestWithParam<char> {};

// Leaving out the first two of 12 pictures leaves 10, with the key picture 6 now at index 4. H and
// M therefore show nothing for indices 0 to 3 and then six pictures, while J shows all ten, as
// every JPEG picture stands alone.
TEST_P(VideoDecodeChipCodecTest, DecodesToYv12AsFfmpegDecodesFromTheFirstKeyPicture)
{
    const char letter = GetParam();
    // Key pictures at 0 and 6; the chip is handed the stream from picture 2 on, as when a live
    // stream is joined in the middle of a group of pictures.
    const std::vector<EncodedPicture> stream = EncodeStream({letter, 176, 144, 12, 6});
    const std::vector<EncodedPicture> joined(stream.begin() + 2, stream.end());
    // FFmpeg may give fewer pictures than it was handed, so the two lists are matched from their
    // ends. With six expected pictures, index 4 of the ten maps to 6 - (10 - 4) = 0.
    const std::vector<PlainPicture> expected = DecodeWithFfmpeg(letter, joined);

    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    IPPVideoDecodeChip chip;
    ASSERT_TRUE(chip.init(CodecOf(letter), 4, 176, 144));
    EXPECT_EQ(chip.codecId(), CodecOf(letter));
    size_t shown = 0;
    for (size_t i = 0; i < joined.size(); ++i) {
        const std::shared_ptr<UMC::VideoData> picture = chip.decode(RecordOf(joined[i]), 0);
        const bool beforeFirstKey = letter != 'J' && i < 4;
        if (beforeFirstKey) {
            EXPECT_FALSE(picture) << i;
            continue;
        }
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->GetColorFormat(), UMC::YV12);
        EXPECT_TRUE(picture->HoldsFrame()) << "handed on without a copy";
        // FFmpeg's own decoder, given the same pictures, shows the same pictures from here on.
        const PlainPicture& p = expected[expected.size() - (joined.size() - i)];
        EXPECT_TRUE(SamePlane(*picture, 0, p.y, p.width, p.height)) << i;
        // YV12 stores V before U, so plane 1 is compared with v and plane 2 with u.
        EXPECT_TRUE(SamePlane(*picture, 1, p.v, p.chromaWidth, p.chromaHeight)) << i;
        EXPECT_TRUE(SamePlane(*picture, 2, p.u, p.chromaWidth, p.chromaHeight)) << i;
        ++shown;
    }
    EXPECT_EQ(shown, letter == 'J' ? joined.size() : joined.size() - 4);
    EXPECT_TRUE(log.records().empty()) << "skipping pictures before the first key picture logs nothing";
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoDecodeChipCodecTest, ::testing::Values('H', 'M', 'J'));

// Twice 640 x 480 is 614400 pixels, less than the lower bound of 2088960, so the bound applies;
// 2560 x 1440 is 3686400 and goes over it. The limit depends on the announced size, not on that of
// the pictures shown before.
TEST_P(VideoDecodeChipCodecTest, PicturesFarLargerThanAnnouncedAreRefusedOncePerEpisode)
{
    // The camera announced 640 x 480; a tile takes up to twice its pixels, at least Full HD:
    // 2560 x 1440 is refused, each time it comes back with one line, and the tile goes on.
    const char letter = GetParam();
    const std::vector<EncodedPicture> large = EncodeStream({letter, 2560, 1440, 4, 2});
    const std::vector<EncodedPicture> announced = EncodeStream({letter, 640, 480, 3, 3});
    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    IPPVideoDecodeChip chip;
    ASSERT_TRUE(chip.init(CodecOf(letter), 4, 640, 480));
    auto refusedLines = [&] { return log.count("pictures of 2560x1440 refused, larger than the 2088960 pixels"); };
    for (int episode = 1; episode <= 2; ++episode) {
        // Four pictures are refused but only one line is written. A picture shown at the announced
        // size ends the episode, which is why the second round logs once more.
        for (const EncodedPicture& picture : large)
            EXPECT_FALSE(chip.decode(RecordOf(picture), 0));
        EXPECT_EQ(refusedLines(), static_cast<size_t>(episode));
        EXPECT_EQ(log.records().size(), static_cast<size_t>(episode)) << "nothing else is said of them";
        size_t shown = 0;
        for (const EncodedPicture& picture : announced)
            shown += chip.decode(RecordOf(picture), 0) != nullptr;
        // One of the three may be lost in the change back from the large stream.
        EXPECT_GE(shown, 2u) << "the stream at its size is shown again";
    }
    EXPECT_EQ(TilePixelLimit(0, 0), UMC::kMaxVideoPixels) << "nothing announced: the layer's limit";
    // Twice this size would be 24 million pixels, so the layer's own limit caps it.
    EXPECT_EQ(TilePixelLimit(4000, 3000), UMC::kMaxVideoPixels);
    EXPECT_EQ(TilePixelLimit(1920, 1080), 2 * 1920 * 1080);
}

TEST(VideoDecodeChipTest, OtherFormatsAreConvertedIntoRingPictures)
{
    const std::vector<EncodedPicture> stream = EncodeStream({'J', 64, 48, 1, 1});
    const struct {
        int32_t code;
        UMC::ColorFormat format;
    } cases[] = {{0, UMC::RGB32}, {1, UMC::RGB24}, {5, UMC::YUV420}, {6, UMC::YUY2}};
    for (const auto& c : cases) {
        IPPVideoDecodeChip chip;
        ASSERT_TRUE(chip.init(kCodecMjpeg, c.code, 64, 48));
        const auto picture = chip.decode(RecordOf(stream[0]), 0);
        ASSERT_TRUE(picture) << c.code;
        EXPECT_EQ(picture->GetColorFormat(), c.format);
        EXPECT_EQ(picture->GetWidth(), 64);
        // Rows of the converted pictures start at multiples of 8 bytes, so readers must step by
        // the pitch and not by the width.
        EXPECT_EQ(picture->GetPlanePitch(0) % 8, 0u);
    }
}

/** A chip whose decoder fails inside at the pictures the test names. */
class FailingChip : public IPPVideoDecodeChip {
public:
    using IPPVideoDecodeChip::IPPVideoDecodeChip;
    // Counted from 0, so 1 fails the second picture, and -1 is never reached.
    int failAtCall = -1;
    int calls = 0;

protected:
    UMC::Status runDecoder(const UMC::MediaData* input, UMC::VideoData* output) override
    {
        // Only calls with input are counted, so the number refers to pictures even if the decoder
        // is also called without any. The count goes on past the chosen call, so the failure
        // happens once.
        if (input && calls++ == failAtCall)
            return UMC::UMC_ERR_FAILED;
        return IPPVideoDecodeChip::runDecoder(input, output);
    }
};

// Pictures 2 and 3 build on the lost picture 1 and are skipped without a line in the log. Picture
// 4 is a key picture, needs no earlier one, and brings the decoder back without the caller calling
// init() again.
TEST(VideoDecodeChipTest, AFailedDecoderIsOpenedAgainAtTheNextKeyPicture)
{
    const std::vector<EncodedPicture> stream = EncodeStream({'H', 96, 64, 8, 4}); // keys at 0 and 4
    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    FailingChip chip;
    chip.failAtCall = 1;
    ASSERT_TRUE(chip.init(kCodecH264, 4, 96, 64));
    EXPECT_TRUE(chip.decode(RecordOf(stream[0]), 0));
    // The time differs from the default of 100.0, so the log line checked below can only be about
    // this picture.
    EXPECT_FALSE(chip.decode(RecordOf(stream[1], 123.25), 0)) << "the failing picture";
    EXPECT_TRUE(chip.needsInit());
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].priority, 300);
    EXPECT_NE(log.records()[0].message.find("decoding failed due to crash frame, ch: [5:0], type: [VIDEO:P], "
                                            "time: [123.250000], ret: [-999]"),
              std::string::npos)
        << log.records()[0].message;
    EXPECT_FALSE(chip.decode(RecordOf(stream[2]), 0));
    EXPECT_FALSE(chip.decode(RecordOf(stream[3]), 0));
    EXPECT_TRUE(chip.decode(RecordOf(stream[4]), 0)) << "the next key picture";
    EXPECT_TRUE(chip.decode(RecordOf(stream[5]), 0));
    EXPECT_EQ(log.records().size(), 1u);
}

TEST(VideoDecodeChipTest, RingIsReusedUntilEveryPictureIsHeldAndRemadeForANewSize)
{
    const std::vector<EncodedPicture> small = EncodeStream({'J', 64, 48, 1, 1});
    const std::vector<EncodedPicture> large = EncodeStream({'J', 128, 96, 1, 1});
    IPPVideoDecodeChip chip;
    ASSERT_TRUE(chip.init(kCodecMjpeg, 4, 64, 48));
    // The returned pointer is dropped at the end of each statement, so the same ring picture is
    // free again for the next call.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(chip.decode(RecordOf(small[0]), 0));
    EXPECT_EQ(chip.ringAllocations(), 1u) << "released pictures are reused";

    std::vector<std::shared_ptr<UMC::VideoData>> held;
    // The first of the ten takes the free picture that is already there and the other nine are
    // new, which gives 10 allocations in all.
    for (int i = 0; i < 10; ++i)
        held.push_back(chip.decode(RecordOf(small[0]), 0));
    EXPECT_EQ(chip.ringAllocations(), 10u);
    // A held picture must never be written over, so with the whole ring in use the chip allocates
    // another instead of waiting or failing.
    const auto eleventh = chip.decode(RecordOf(small[0]), 0);
    EXPECT_EQ(chip.ringAllocations(), 11u) << "all ten held: a new picture";
    for (const auto& picture : held)
        EXPECT_NE(picture, eleventh);

    // None of the pictures made so far fits 128 x 96, so this is the twelfth allocation, even
    // though the ring was already full size.
    const auto bigger = chip.decode(RecordOf(large[0]), 0);
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->GetWidth(), 128);
    EXPECT_EQ(chip.ringAllocations(), 12u);
}

// 75 pictures at 40 ms take exactly 3 s. The call at 3 s closes the window and gives 75 / 3 = 25;
// counting that picture too would give 25.33. Until the first window has closed, 0 means that no
// rate is known yet.
TEST(VideoDecodeChipTest, RateIsZeroUntilThreeSecondsThenAMultipleOfAThird)
{
    const std::vector<EncodedPicture> stream = EncodeStream({'J', 64, 48, 1, 1});
    testing::ManualClock clock;
    IPPVideoDecodeChip chip(clock);
    ASSERT_TRUE(chip.init(kCodecMjpeg, 4, 64, 48));
    for (int i = 0; i < 75; ++i) {
        ASSERT_TRUE(chip.decode(RecordOf(stream[0]), 0));
        EXPECT_EQ(chip.frameRate(), 0.0f);
        clock.Advance(TimeValue(0, 40000));
    }
    // The picture at 3 s ends the window; it is not counted.
    ASSERT_TRUE(chip.decode(RecordOf(stream[0]), 0));
    EXPECT_FLOAT_EQ(chip.frameRate(), 25.0f);
}

TEST(VideoDecodeChipTest, UnknownCodecsAndEmptyPicturesGiveNothing)
{
    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    IPPVideoDecodeChip chip;
    // 64 is what CodecFromLetter gives for 'N', so a code can be known to the stream layer and
    // still be refused here. The chip stays usable: the init() below with another codec succeeds.
    EXPECT_FALSE(chip.init(64, 4, 10, 10));
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("[IPPVideoDecodeChip] Unkown codec ID : 64"), std::string::npos);
    EXPECT_EQ(chip.codecId(), 0);
    ASSERT_TRUE(chip.init(kCodecMjpeg, 4, 10, 10));
    // Slot 0 holds a picture without any bytes and slot 1 holds none at all; both must end in a
    // null result and not in a call to the decoder with nothing to read.
    const VideoData empty(kPacketVideoI, 0.0, {}, {std::make_shared<UMC::VideoData>()});
    EXPECT_FALSE(chip.decode(empty, 0));
    EXPECT_FALSE(chip.decode(empty, 1)) << "no picture in that slot";
}

TEST(MockVideoDecodeChipTest, AnswersEveryPictureWithOneBlackPicture)
{
    MockVideoDecodeChip chip;
    ASSERT_TRUE(chip.init(kCodecH264, 4, 320, 240));
    // The record has no pictures, so the answer cannot depend on its contents.
    const VideoData record(kPacketVideoP, 0.0, {}, {});
    const auto first = chip.decode(record, 0);
    ASSERT_TRUE(first);
    // The same pointer comes back for another slot too, so whoever receives the picture shares it
    // with all other receivers.
    EXPECT_EQ(first, chip.decode(record, 3));
    EXPECT_EQ(first->GetWidth(), 320);
    // 16 is the luma value of black in video range.
    EXPECT_EQ(first->GetPlanePointer(0)[0], 16);
    EXPECT_EQ(chip.frameRate(), 1.0f);
    EXPECT_EQ(chip.codecId(), kCodecH264);
    // init() succeeds for a format it cannot make pictures of, and only decode() shows it, by
    // returning null. Callers must test the picture as well as the result of init().
    EXPECT_TRUE(chip.init(kCodecH264, 99, 320, 240)) << "a format without pictures";
    EXPECT_FALSE(chip.decode(record, 0));
}

} // namespace
} // namespace wq

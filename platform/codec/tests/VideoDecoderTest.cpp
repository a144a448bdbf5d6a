/*
 * Compares VideoDecoder with plain FFmpeg decoding of the same generated streams, for H.264,
 * MPEG-4 and Motion JPEG. Encoded bytes go through a MediaData view into GetFrame, and the
 * resulting VideoData is compared plane by plane, moved to YV12 or converted. Further tests cover
 * pixel limits, damaged input and the band handler, which sees rows before GetFrame returns the
 * picture. The pixel limit and band handler are set on the decoder itself and stay in force when
 * Init is called again.
 */
#include "platform/codec/MediaData.h"
#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "platform/codec/tests/EncodedStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace UMC {
namespace {

using wq::codec::testing::DecodeWithFfmpeg;
using wq::codec::testing::EncodedPicture;
using wq::codec::testing::EncodeStream;
using wq::codec::testing::PlainPicture;
using wq::codec::testing::StreamSpec;

// Letters other than H and M fall through to Motion JPEG, so a new codec letter needs its own case
// here.
VideoStreamType TypeOf(char codec)
{
    return codec == 'H' ? H264_VIDEO : codec == 'M' ? MPEG4_VIDEO : MJPEG_VIDEO;
}

/** Whether plane `i` of the picture equals the packed plane. */
bool SamePlane(const VideoData& picture, int i, const std::vector<uint8_t>& plain, int width, int rows)
{
    // The size check comes first because the comparison below trusts `width` and `rows` for both
    // buffers.
    if (picture.GetPlaneHeight(i) != rows || picture.GetPlaneRowBytes(i) != static_cast<size_t>(width))
        return false;
    // Rows are compared one at a time because the picture may have padding after each row, while
    // the plain plane is packed.
    for (int y = 0; y < rows; ++y)
        if (std::memcmp(picture.GetPlanePointer(i) + y * picture.GetPlanePitch(i), plain.data() + y * width, width) != 0)
            return false;
    return true;
}

// The parameter is the codec letter that StreamSpec takes.
class VideoDecoderCodecTest : public ::testing::TestWithParam<char> {};

TEST_P(VideoDecoderCodecTest, PicturesEqualFfmpegsOwnDecodingAndComeWithoutACopy)
{
    const char codec = GetParam();
    // Twelve pictures with a key picture every 6 cover key pictures and, for H.264 and MPEG-4,
    // pictures predicted from earlier ones.
    const StreamSpec spec{codec, 176, 144, 12, 6};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    const std::vector<PlainPicture> expected = DecodeWithFfmpeg(codec, stream);
    // The loop pairs input i with output i, so the reference decoding must give exactly one
    // picture per input.
    ASSERT_EQ(expected.size(), stream.size());

    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(TypeOf(codec)), UMC_OK);
    MediaData input;
    VideoData decoded;
    VideoData yv12;
    for (size_t i = 0; i < stream.size(); ++i) {
        SCOPED_TRACE(i);
        input.SetBufferPointer(stream[i].bytes.data(), stream[i].bytes.size());
        ASSERT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
        EXPECT_TRUE(decoded.HoldsFrame());
        ASSERT_EQ(decoded.GetColorFormat(), YUV420);
        // The frame changes hands instead of being copied, so `decoded` ends up without planes.
        // Only the plane order differs between the two formats.
        ASSERT_EQ(yv12.MoveFrameFrom(decoded, YV12), UMC_OK);
        EXPECT_FALSE(decoded.HasPlanes());
        const PlainPicture& p = expected[i];
        EXPECT_TRUE(SamePlane(yv12, 0, p.y, p.width, p.height));
        EXPECT_TRUE(SamePlane(yv12, 1, p.v, p.chromaWidth, p.chromaHeight)) << "V comes second in YV12";
        EXPECT_TRUE(SamePlane(yv12, 2, p.u, p.chromaWidth, p.chromaHeight));
    }
    // Each input has already given its picture, so asking without input finds nothing waiting and
    // the flush reports the end at once.
    EXPECT_EQ(decoder.GetFrame(nullptr, &decoded), UMC_ERR_NOT_ENOUGH_DATA);
    EXPECT_EQ(decoder.Flush(&decoded), UMC_ERR_END_OF_STREAM);
    // After the flush the decoder starts a new stream.
    input.SetBufferPointer(stream[0].bytes.data(), stream[0].bytes.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
}

// Both TEST_P bodies in this file run for each of the three letters, including the one defined
// further down.
INSTANTIATE_TEST_SUITE_P(Codecs, VideoDecoderCodecTest, ::testing::Values('H', 'M', 'J'));

TEST(VideoDecoderTest, MotionJpegAt422IsConvertedTo420)
{
    // The last value asks for 4:2:2, which has full-height chroma: 32 x 48 for this 64 x 48
    // picture.
    const StreamSpec spec{'J', 64, 48, 1, 1, true};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    const std::vector<PlainPicture> expected = DecodeWithFfmpeg('J', stream);
    ASSERT_EQ(expected.size(), 1u);
    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(MJPEG_VIDEO), UMC_OK);
    MediaData input;
    input.SetBufferPointer(stream[0].bytes.data(), stream[0].bytes.size());
    VideoData decoded;
    ASSERT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
    ASSERT_EQ(decoded.GetColorFormat(), YUV422);
    VideoData yv12;
    ASSERT_EQ(yv12.Init(64, 48, YV12), UMC_OK);
    ASSERT_EQ(yv12.Alloc(), UMC_OK);
    PictureConverter converter;
    ASSERT_EQ(converter.Convert(decoded, yv12), UMC_OK);
    const PlainPicture& p = expected[0];
    EXPECT_TRUE(SamePlane(yv12, 0, p.y, 64, 48));
    // Chroma rows are halved: each 4:2:0 row lies near the mean of two 4:2:2 rows.
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            // The reference U plane is 32 bytes wide, so row y of the result is compared with
            // reference rows 2y and 2y + 1; adding 1 rounds the mean. Plane 2 of the result is U
            // because YV12 stores V first.
            const int mean = (p.u[(2 * y) * 32 + x] + p.u[(2 * y + 1) * 32 + x] + 1) / 2;
            worst = std::max(worst, std::abs(yv12.GetPlanePointer(2)[y * yv12.GetPlanePitch(2) + x] - mean));
        }
    // The converter's filter and rounding need not match this simple mean exactly, so a small
    // difference is allowed.
    EXPECT_LE(worst, 3);
}

TEST_P(VideoDecoderCodecTest, PicturesOverTheLimitAreRefusedAndTheDecoderGoesOn)
{
    const char codec = GetParam();
    const std::vector<EncodedPicture> large = EncodeStream({codec, 640, 480, 2, 1});
    const std::vector<EncodedPicture> small = EncodeStream({codec, 320, 240, 2, 1});
    VideoDecoder decoder;
    // The limit is a pixel count and includes its own value: 320 x 240 is 76800 and passes, 640 x
    // 480 is 307200 and is refused.
    decoder.SetPixelLimit(320 * 240);
    ASSERT_EQ(decoder.Init(TypeOf(codec)), UMC_OK);
    MediaData input;
    VideoData decoded;
    for (const EncodedPicture& picture : large) {
        input.SetBufferPointer(picture.bytes.data(), picture.bytes.size());
        EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_ERR_UNSUPPORTED);
        EXPECT_EQ(decoder.RefusedWidth(), 640);
        EXPECT_EQ(decoder.RefusedHeight(), 480);
        EXPECT_FALSE(decoded.HasPlanes());
    }
    ASSERT_EQ(decoder.Init(TypeOf(codec)), UMC_OK); // the limit holds from one opening to the next
    input.SetBufferPointer(small[0].bytes.data(), small[0].bytes.size());
    Status status = decoder.GetFrame(&input, &decoded);
    // A decoder may ask for more input before it gives its first picture, so the second small
    // picture is offered too.
    if (status == UMC_ERR_NOT_ENOUGH_DATA) {
        input.SetBufferPointer(small[1].bytes.data(), small[1].bytes.size());
        status = decoder.GetFrame(&input, &decoded);
    }
    EXPECT_EQ(status, UMC_OK);
    EXPECT_EQ(decoded.GetWidth(), 320);
    // The size of the earlier refusal must not linger once a picture has been accepted.
    EXPECT_EQ(decoder.RefusedWidth(), 0);
}

TEST(VideoDecoderTest, AStreamClaimingHugePicturesCostsNothing)
{
    // A key picture of 176 x 144 whose parameter set claims more: the decoder takes the claim
    // (a few bytes that ask for 8192 x 8192 pictures, over 100 MB each, and a full core to fill
    // them), unless the size is over its limit; then it refuses before it made any frame.
    const std::vector<uint8_t> key = EncodeStream({'H', 176, 144, 1, 1})[0].bytes;
    // Twice the width and height: the claim is 22 x 18 = 396 macroblocks, while the slices were
    // made for 11 x 9 = 99. This size is under the default limit and shows that the rewritten
    // parameter set really takes effect.
    const std::vector<uint8_t> larger = wq::codec::testing::WithClaimedH264Size(key, 352, 288);
    const std::vector<uint8_t> huge = wq::codec::testing::WithClaimedH264Size(key, 8192, 8192);
    VideoDecoder decoder;
    MediaData input;
    VideoData decoded;
    ASSERT_EQ(decoder.Init(H264_VIDEO), UMC_OK);
    input.SetBufferPointer(larger.data(), larger.size());
    Status status = decoder.GetFrame(&input, &decoded);
    // The stream has only this one picture, so a call without input draws out a picture the
    // decoder may be holding back.
    if (status == UMC_ERR_NOT_ENOUGH_DATA)
        status = decoder.GetFrame(nullptr, &decoded);
    ASSERT_EQ(status, UMC_OK) << "the claim alone makes the picture";
    EXPECT_EQ(decoded.GetWidth(), 352);
    EXPECT_EQ(decoded.GetHeight(), 288);

    input.SetBufferPointer(huge.data(), huge.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_ERR_UNSUPPORTED);
    EXPECT_EQ(decoder.RefusedWidth(), 8192);
    EXPECT_EQ(decoder.RefusedHeight(), 8192);
    // 8192 x 8192 is 2^26 pixels, far below 2^40, so the refusal that follows must come from the
    // layer's own ceiling and not from the caller's setting.
    decoder.SetPixelLimit(int64_t{1} << 40);
    ASSERT_EQ(decoder.Init(H264_VIDEO), UMC_OK);
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_ERR_UNSUPPORTED) << "no limit above the layer's";
}

TEST(VideoDecoderTest, DamagedInputIsAnErrorResultAndTheDecoderGoesOn)
{
    const StreamSpec spec{'H', 176, 144, 2, 1};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(H264_VIDEO), UMC_OK);
    // The bytes 0, 0, 1 written below form an Annex B start code, so the decoder takes the rest as
    // a NAL unit instead of finding nothing to parse.
    std::vector<uint8_t> garbage(300, 0x5A);
    garbage[0] = 0;
    garbage[1] = 0;
    garbage[2] = 1;
    garbage[3] = 0x65; // an IDR slice without parameter sets
    MediaData input;
    VideoData decoded;
    input.SetBufferPointer(garbage.data(), garbage.size());
    const Status status = decoder.GetFrame(&input, &decoded);
    EXPECT_NE(status, UMC_OK);
    // With a key picture at every position, the second picture can be decoded without the first,
    // so success here depends only on recovery from the garbage.
    input.SetBufferPointer(stream[1].bytes.data(), stream[1].bytes.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
}

/** What the bands of each picture (by its plane 0) showed when they came: packed planes. */
struct BandCopies {
    struct Picture {
        int width = 0, height = 0;
        int covered = 0; //< rows from the top the bands covered without a gap
        bool ordered = true;
        std::vector<uint8_t> y, u, v;
    };
    // Keyed by the address of the luma plane, which is also how the finished picture is looked up
    // through GetPlanePointer(0).
    std::map<const uint8_t*, Picture> pictures;

    void take(const DecodedBand& band)
    {
        Picture& p = pictures[band.y];
        // A band at the top starts the picture afresh. This drops the rows of an earlier picture
        // in the same memory, or of a first attempt that the decoder began again.
        if (band.top == 0)
            p = Picture{band.width, band.height, 0, true, {}, {}, {}};
        // Bands may overlap but not leave a gap: with 32 rows covered, a band starting at 16 or 32
        // is fine, one starting at 48 is not.
        p.ordered = p.ordered && band.top <= p.covered && band.rows >= 0;
        p.covered = std::max(p.covered, band.top + band.rows);
        const int cw = (band.width + 1) / 2;
        // Bands of one picture share its size, so after the first band these calls keep the rows
        // already copied.
        p.y.resize(size_t(band.width) * size_t(band.height));
        p.u.resize(size_t(cw) * size_t((band.height + 1) / 2));
        p.v.resize(p.u.size());
        // The band's plane pointers refer to the top of the whole picture, so rows are counted
        // from there and not from the band's start.
        for (int row = band.top; row < band.top + band.rows; ++row)
            std::memcpy(&p.y[size_t(row) * size_t(band.width)], band.y + size_t(row) * band.pitchY, size_t(band.width));
        // One chroma row serves two luma rows, and the end rounds up so that an odd last row keeps
        // its chroma: top 16 with 15 rows copies chroma rows 8 to 15.
        for (int row = band.top / 2; row < (band.top + band.rows + 1) / 2; ++row) {
            std::memcpy(&p.u[size_t(row) * size_t(cw)], band.u + size_t(row) * band.pitchUV, size_t(cw));
            std::memcpy(&p.v[size_t(row) * size_t(cw)], band.v + size_t(row) * band.pitchUV, size_t(cw));
        }
    }
};

TEST(VideoDecoderTest, BandsShowEachPictureAsItIsGivenOutWhileItIsDecoded)
{
    // 200 x 120 is cropped from 208 x 128; the stream has a damaged picture, whose hidden damage
    // changes rows after their bands: such a picture starts over before it is given out.
    const StreamSpec spec{'H', 200, 120, 12, 6};
    std::vector<EncodedPicture> stream = EncodeStream(spec);
    // Picture 8 lies between the key pictures at 0 and 6 and the end of the stream, so the
    // pictures after it are predicted from damaged content, and their bands must still match what
    // is given out.
    stream[8].bytes.resize(stream[8].bytes.size() / 2);
    BandCopies copies;
    VideoDecoder decoder;
    decoder.SetBandHandler([&](const DecodedBand& band) { copies.take(band); });
    ASSERT_EQ(decoder.Init(H264_VIDEO, 1), UMC_OK);
    MediaData input;
    VideoData decoded;
    int whole = 0;
    for (size_t i = 0; i < stream.size(); ++i) {
        SCOPED_TRACE(i);
        input.SetBufferPointer(stream[i].bytes.data(), stream[i].bytes.size());
        // A failed call is skipped here; the count after the loop keeps the test from passing with
        // too few pictures.
        if (decoder.GetFrame(&input, &decoded) != UMC_OK)
            continue;
        ASSERT_TRUE(copies.pictures.count(decoded.GetPlanePointer(0))) << "every picture brings bands";
        const BandCopies::Picture& bands = copies.pictures[decoded.GetPlanePointer(0)];
        EXPECT_TRUE(bands.ordered);
        EXPECT_EQ(bands.width, 200);
        EXPECT_EQ(bands.height, 120);
        if (bands.covered < bands.height) {
            EXPECT_EQ(i, 8u) << "only the damaged picture falls short";
            continue;
        }
        ++whole;
        const int cw = 100, ch = 60;
        EXPECT_TRUE(SamePlane(decoded, 0, bands.y, 200, 120));
        // The frame is still in its decoded YUV420 order, so U is plane 1 here, unlike in the YV12
        // comparisons.
        EXPECT_TRUE(SamePlane(decoded, 1, bands.u, cw, ch));
        EXPECT_TRUE(SamePlane(decoded, 2, bands.v, cw, ch));
    }
    // Of twelve pictures, the damaged one and one more may be missing or incomplete.
    EXPECT_GE(whole, 10);

    // More than one thread: no bands (they would come from several threads at once).
    copies.pictures.clear();
    // The handler is still set, so the empty map shows that the thread count alone turns bands
    // off.
    ASSERT_EQ(decoder.Init(H264_VIDEO, 2), UMC_OK);
    input.SetBufferPointer(stream[0].bytes.data(), stream[0].bytes.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
    EXPECT_TRUE(copies.pictures.empty());
}

TEST(VideoDecoderTest, UnknownTypesAndUseBeforeInitAreRefused)
{
    VideoDecoder decoder;
    VideoData out;
    // Before Init the missing decoder is reported first; the same call on an opened decoder gives
    // UMC_ERR_NOT_ENOUGH_DATA.
    EXPECT_EQ(decoder.GetFrame(nullptr, &out), UMC_ERR_NOT_INITIALIZED);
    EXPECT_EQ(decoder.Init(static_cast<VideoStreamType>(7)), UMC_ERR_UNSUPPORTED);
    EXPECT_FALSE(decoder.IsInitialized());
}

TEST(PictureConverterTest, ScalesAndConvertsToRgb)
{
    VideoData source;
    ASSERT_EQ(source.Init(64, 48, YV12), UMC_OK);
    ASSERT_EQ(source.Alloc(), UMC_OK);
    // Fills whole rows including their padding. Chroma 128 is neutral, so the picture is pure grey
    // at video white.
    for (int i = 0; i < 3; ++i)
        std::memset(source.GetPlanePointer(i), i == 0 ? 235 : 128, source.GetPlanePitch(i) * source.GetPlaneHeight(i));
    VideoData target;
    ASSERT_EQ(target.Init(160, 120, RGB24), UMC_OK);
    ASSERT_EQ(target.Alloc(), UMC_OK);
    PictureConverter converter;
    ASSERT_EQ(converter.Convert(source, target), UMC_OK);
    // Row 60, column 80 is the middle of the 160 x 120 target, away from scaling effects at the
    // edges; RGB24 takes 3 bytes per pixel.
    const uint8_t* pixel = target.GetPlanePointer(0) + 60 * target.GetPlanePitch(0) + 80 * 3;
    EXPECT_GE(pixel[0], 250) << "video white (235) is full white in RGB";
    EXPECT_GE(pixel[1], 250);
    EXPECT_GE(pixel[2], 250);
    VideoData empty;
    // A picture without a layout or planes is refused, even when the converter has just been used
    // successfully with the same target.
    EXPECT_EQ(converter.Convert(empty, target), UMC_ERR_INVALID_PARAMS);
}

} // namespace
} // namespace UMC

// Pictures averaged down to a tile's size before they reach the render thread, and what reaches
// the window's pixels when a tile shows a picture texel for pixel.

#include "sdrv/tests/renderer/RenderFixture.h"

#include "sdrv/renderer/PictureReducer.h"

#include "platform/codec/VideoDecoder.h"

#include <random>

namespace wq::test {
namespace {

TEST(PictureReducerTest, FactorKeepsTheShownPartAtLeastAsLargeAsTheWindow)
{
    struct Case {
        int cropWidth, cropHeight, shownWidth, shownHeight, factor;
    };
    // The factor is the largest of 1, 2 and 4 that fits both directions. 1920 / 479 is just over 4
    // and gives 4, while 1920 / 481 is just under and gives 2. 1920 x 1080 in 480 x 540 allows 4
    // across but 2 down, so 2. 3840 / 480 = 8 still gives 4, and an empty or negative size gives
    // 1.
    const Case cases[] = {
        {1920, 1080, 480, 270, 4}, {1920, 1080, 479, 270, 4}, {1920, 1080, 481, 270, 2},
        {1920, 1080, 960, 540, 2}, {1920, 1080, 961, 540, 1}, {3840, 2160, 480, 270, 4},
        {1920, 1080, 480, 540, 2}, {704, 576, 704, 576, 1},   {704, 576, 100, 0, 1},
        {0, 0, 100, 100, 1},       {-1, -1, 100, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureReducer::factorFor(c.cropWidth, c.cropHeight, c.shownWidth, c.shownHeight), c.factor)
            << c.cropWidth << "x" << c.cropHeight << " in " << c.shownWidth << "x" << c.shownHeight;
}

TEST(PictureReducerTest, EachOutputByteIsTheRoundedAverageOfItsBlock)
{
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    // Each kind of vectors the processor has (the widest one is what the reducers use), and the
    // plain loop.
    using Vectors = PictureReducer::Vectors;
    // Asking for the widest kind returns the one really in use on this processor. It serves as the
    // upper limit for the loop and as the value to restore at the end.
    const Vectors best = PictureReducer::setVectors(Vectors::Avx512);
    for (const Vectors vectors : {Vectors::Plain, Vectors::Avx2, Vectors::Avx512}) {
        // Relies on the enumerators being ordered from narrow to wide.
        if (vectors > best)
            continue;
        PictureReducer::setVectors(vectors);
        SCOPED_TRACE("vectors " + std::to_string(int(vectors)));
        // Widths that leave columns after the vector steps (32 and 16 outputs) to the plain loop.
        for (const int factor : {2, 4}) {
            for (const int columns : {1, 15, 16, 31, 32, 37, 70, 129}) {
                const int rows = 3;
                // Five extra bytes per row make the pitch differ from the row length, so code that
                // steps by the width instead reads wrong bytes.
                const size_t pitch = size_t(columns * factor + 5);
                std::vector<uint8_t> source(pitch * size_t(rows * factor));
                for (uint8_t& byte : source)
                    byte = uint8_t(random());
                // Target rows are one byte longer than the output. That byte keeps 0xEE unless a
                // vector store runs over the end of the row.
                std::vector<uint8_t> target(size_t(columns + 1) * size_t(rows), 0xEE);
                PictureReducer::reducePlane(source.data(), pitch, target.data(), size_t(columns + 1), columns, rows,
                                            factor);
                for (int r = 0; r < rows; ++r) {
                    for (int c = 0; c < columns; ++c) {
                        int sum = 0;
                        for (int y = 0; y < factor; ++y)
                            for (int x = 0; x < factor; ++x)
                                sum += source[size_t(r * factor + y) * pitch + size_t(c * factor + x)];
                        const int area = factor * factor;
                        // Adding half the area before dividing rounds halves up: with factor 2 a
                        // sum of 10 gives (10 + 2) / 4 = 3, and a sum of 9 gives 11 / 4 = 2.
                        ASSERT_EQ(target[size_t(r) * size_t(columns + 1) + size_t(c)], (sum + area / 2) / area)
                            << "factor " << factor << ", " << columns << " columns, at " << c << "," << r;
                    }
                    EXPECT_EQ(target[size_t(r) * size_t(columns + 1) + size_t(columns)], 0xEE) << "nothing past the row";
                }
            }
        }
    }
    // The choice is static and applies to every reducer, so the tests that follow need the best
    // kind back.
    PictureReducer::setVectors(best);
}

TEST(PictureReducerTest, ReducedPicturesHaveEvenSizesAndAreReusedOnceLetGo)
{
    PictureReducer reducer;
    auto full = SolidPicture(1920, 1080, 100, 110, 120);
    auto small = reducer.reduce(*full, 4);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetWidth(), 480);
    EXPECT_EQ(small->GetHeight(), 270);
    EXPECT_EQ(small->GetColorFormat(), UMC::YV12);
    EXPECT_EQ(small->GetPlanePointer(0)[479], 100);
    // The picture was made with U 110 and V 120, and YV12 stores V before U. Index 239 is the last
    // of 240 chroma columns, and row 134 below is the last of 135.
    EXPECT_EQ(small->GetPlanePointer(1)[239], 120) << "V stays the second plane";
    EXPECT_EQ(small->GetPlanePointer(2)[size_t(134) * small->GetPlanePitch(2)], 110);

    // Sizes are divided and then lowered to an even number, so that chroma is exactly half: 705 /
    // 2 gives 352, and 483 / 2 gives 241, which becomes 240.
    auto odd = reducer.reduce(*SolidPicture(705, 483, 1, 2, 3), 2);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->GetWidth(), 352);
    EXPECT_EQ(odd->GetHeight(), 240);

    EXPECT_FALSE(reducer.reduce(*full, 3)) << "only blocks of 2 and 4";
    // 7 / 4 leaves a single column, too few for a chroma sample.
    EXPECT_FALSE(reducer.reduce(*SolidPicture(7, 64, 1, 2, 3), 4)) << "narrower than 2 pixels after reduction";
    auto rgb = std::make_shared<UMC::VideoData>();
    ASSERT_EQ(rgb->Init(64, 64, UMC::RGB32), UMC::UMC_OK);
    ASSERT_EQ(rgb->Alloc(), UMC::UMC_OK);
    EXPECT_FALSE(reducer.reduce(*rgb, 2));

    const uint64_t made = reducer.allocations();
    // A plain address does not count as a holder, so after the reset below the reducer alone has
    // the picture.
    const UMC::VideoData* address = small.get();
    small.reset();
    auto again = reducer.reduce(*full, 4);
    EXPECT_EQ(again.get(), address) << "a picture nobody holds is written again";
    // The first reduced picture is still held by `again`, so this call needs a new one. It is the
    // only allocation since `made` was read.
    auto held = reducer.reduce(*full, 4);
    EXPECT_NE(held.get(), again.get()) << "a held picture never is";
    EXPECT_EQ(reducer.allocations(), made + 1);
}

/** A YV12 picture of random bytes. */
std::shared_ptr<UMC::VideoData> NoisePicture(int width, int height, std::mt19937& random)
{
    auto picture = SolidPicture(width, height, 0, 0, 0);
    // Only the visible bytes of each row are random; padding up to the pitch is left alone.
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < picture->GetPlaneHeight(plane); ++row)
            for (size_t x = 0; x < picture->GetPlaneRowBytes(plane); ++x)
                picture->GetPlanePointer(plane)[size_t(row) * picture->GetPlanePitch(plane) + x] = uint8_t(random());
    return picture;
}

/** Rows [top, top + rows) of a YV12 picture as a decoder hands them out. */
UMC::DecodedBand BandOf(const UMC::VideoData& picture, int top, int rows)
{
    UMC::DecodedBand band;
    // The plane addresses are those of the whole picture, not of row `top`; the band says through
    // top and rows which part is ready. Plane 1 is V, as YV12 orders them.
    band.y = picture.GetPlanePointer(0);
    band.v = picture.GetPlanePointer(1);
    band.u = picture.GetPlanePointer(2);
    band.pitchY = picture.GetPlanePitch(0);
    band.pitchUV = picture.GetPlanePitch(1);
    band.width = picture.GetWidth();
    band.height = picture.GetHeight();
    band.top = top;
    band.rows = rows;
    return band;
}

bool SamePictures(const UMC::VideoData& a, const UMC::VideoData& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    // Rows are compared one at a time and without their padding, because the two pictures may have
    // different pitches and the padding bytes mean nothing.
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < a.GetPlaneHeight(plane); ++row)
            if (std::memcmp(a.GetPlanePointer(plane) + size_t(row) * a.GetPlanePitch(plane),
                            b.GetPlanePointer(plane) + size_t(row) * b.GetPlanePitch(plane), a.GetPlaneRowBytes(plane)))
                return false;
    return true;
}

TEST(PictureReducerTest, BandByBandGivesWhatTheWholePictureGives)
{
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    // Bands as a decoder with deblocking hands them out: 12 rows, then 16 at a time, the last
    // longer; sizes that leave odd rows and columns out of the reduction.
    struct Case {
        int width, height, factor;
    };
    for (const Case c : {Case{352, 288, 4}, Case{200, 120, 2}, Case{705, 483, 4}, Case{706, 483, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " by " << c.factor);
        const auto picture = NoisePicture(c.width, c.height, random);
        // Two reducers, so the result from bands cannot come from anything the whole-picture call
        // left behind.
        PictureReducer banded, whole;
        for (int top = 0; top < c.height;) {
            // For 288 rows the tops are 0, 12, 28 and so on to 252, where the last band takes the
            // remaining 36. The first 12 luma rows hold only 6 chroma rows, one and a half blocks
            // at factor 4, so a block begun in one band has to be finished by the next.
            const int rows = top == 0 ? 12 : std::min(16 + (top + 36 >= c.height ? 20 : 0), c.height - top);
            banded.reduceBand(BandOf(*picture, top, rows), c.factor);
            top += rows;
        }
        const auto expected = whole.reduce(*picture, c.factor);
        const auto fromBands = banded.takeBands(*picture, c.factor);
        ASSERT_TRUE(expected && fromBands);
        EXPECT_TRUE(SamePictures(*fromBands, *expected));
        EXPECT_FALSE(banded.takeBands(*picture, c.factor)) << "taken once";
    }
}

TEST(PictureReducerTest, BandsThatDoNotCoverThePictureGiveNothing)
{
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    const auto picture = NoisePicture(320, 240, random);
    const auto other = NoisePicture(320, 240, random);
    PictureReducer reducer;
    // Hands over bands as pairs of top and row count, without ever taking the result, so each case
    // below starts on top of what the previous one left.
    auto feed = [&](const UMC::VideoData& p, std::initializer_list<std::pair<int, int>> bands, int factor = 4) {
        for (const auto& [top, rows] : bands)
            reducer.reduceBand(BandOf(p, top, rows), factor);
    };
    // Rows 100 to 119 are never delivered, although the last band reaches the bottom.
    feed(*picture, {{0, 100}, {120, 120}});
    EXPECT_FALSE(reducer.takeBands(*picture, 4)) << "a gap";
    feed(*picture, {{0, 100}});
    EXPECT_FALSE(reducer.takeBands(*picture, 4)) << "short of the bottom";
    feed(*picture, {{0, 100}, {100, 140}});
    EXPECT_FALSE(reducer.takeBands(*picture, 2)) << "another factor asked for";
    // All 240 rows arrive, but the first 200 were reduced by 2 and the rest by 4, so neither size
    // is complete.
    feed(*picture, {{0, 100}, {100, 100}}, 2);
    feed(*picture, {{200, 40}}, 4);
    EXPECT_FALSE(reducer.takeBands(*picture, 4)) << "the factor changed on the way";
    // A band at row 0 begins the picture anew, even one with no rows, and discards the complete
    // result before it.
    feed(*picture, {{0, 240}, {0, 0}});
    EXPECT_FALSE(reducer.takeBands(*picture, 4)) << "the picture started over (the decoder changed it)";
    feed(*picture, {{0, 240}});
    // Bands belong to the picture they came from, so asking for another one fails without using
    // them up, and the next line still gets them.
    EXPECT_FALSE(reducer.takeBands(*other, 4)) << "another picture";
    EXPECT_TRUE(reducer.takeBands(*picture, 4)) << "its own bands are still there";
    feed(*picture, {{0, 240}});
    reducer.forgetBands();
    EXPECT_FALSE(reducer.takeBands(*picture, 4)) << "forgotten with its decoder";
    // Pictures begun and never given out are dropped, oldest first: memory stays bounded.
    std::vector<std::shared_ptr<UMC::VideoData>> pictures;
    // All 40 pictures stay alive in the vector, so no two share an address and none can be
    // mistaken for an earlier one.
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(SolidPicture(64, 64, uint8_t(i), 0, 0));
        feed(*pictures.back(), {{0, 64}});
    }
    EXPECT_FALSE(reducer.takeBands(*pictures.front(), 4));
    const auto last = reducer.takeBands(*pictures.back(), 4);
    ASSERT_TRUE(last);
    // The last picture has luma 39 throughout, and averaging equal bytes leaves them unchanged, so
    // this shows that the right picture came back.
    EXPECT_EQ(last->GetPlanePointer(0)[0], 39);
}

/** A picture of `block` x `block` squares, each of one luma value, chroma neutral. */
std::shared_ptr<UMC::VideoData> BlockPicture(int width, int height, int block)
{
    auto picture = SolidPicture(width, height, 0, 128, 128);
    // Values stay within 16 to 235, the limited luma range. Block (5, 1) gets 16 + (185 + 71) %
    // 220 = 52. Neighbours differ by at least 37 across and 71 down, also where the remainder
    // wraps, so blending shows clearly.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->GetPlanePointer(0)[size_t(y) * picture->GetPlanePitch(0) + size_t(x)] =
                uint8_t(16 + ((x / block) * 37 + (y / block) * 71) % 220);
    return picture;
}

/** The luma a pixel of a grey picture shows (the inverse of the limited-range formula). */
int LumaOf(uint32_t pixel) { return int(std::lround((pixel >> 8 & 0xFF) / 1.164 + 16)); }

TEST_F(SharedRendererTest, APictureOfTheWindowsSizeIsDrawnTexelForPixel)
{
    // Columns and rows of alternating luma: any blend with a neighbour would show.
    auto picture = BlockPicture(160, 120, 1);
    auto image = Draw(tile, PictureFrame(160, 120, picture, {0, 0, 160, 120}));
    // One level of difference is allowed for rounding on the way to RGB and back; it is far below
    // the step of 37 between neighbouring columns.
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            wrong += std::abs(LumaOf(Pixel(image, x, y)) - picture->GetPlanePointer(0)[size_t(y) * picture->GetPlanePitch(0) + size_t(x)]) > 1;
    EXPECT_EQ(wrong, 0);
}

TEST_F(SharedRendererTest, AReducedPictureShowsEachBlockAsOnePixel)
{
    // A 640 x 480 picture of 4 x 4 blocks reduced by 4 into the 160 x 120 window: one block, one pixel.
    auto picture = BlockPicture(640, 480, 4);
    PictureReducer reducer;
    auto frame = PictureFrame(160, 120, picture, {0, 0, 160, 120});
    // The reduced picture and its factor are set together, since the frame still carries the full
    // picture beside them.
    frame->videos[0].shown = reducer.reduce(*picture, 4);
    frame->videos[0].reduction = 4;
    auto image = Draw(tile, frame);
    // Window pixel (x, y) is compared with the block's top left sample at (4x, 4y). Any sample of
    // the block would do, because all 16 are equal and so is their average.
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            wrong += std::abs(LumaOf(Pixel(image, x, y)) - picture->GetPlanePointer(0)[size_t(4 * y) * picture->GetPlanePitch(0) + size_t(4 * x)]) > 1;
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace wq::test

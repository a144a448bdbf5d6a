/*
 * Checks both detectors on small synthetic pictures by comparing a repainted copy of a grey scene
 * with the scene itself as reference. The tests pin down the edges of the rules: half the region,
 * inclusive area bounds, the threshold, and a duration counted from the first hit. Where a test
 * sets no duration it stays 0, so a single process call can report. Sensitivity 20 means threshold
 * 96, so a paint of 200 on grey 50 differs by 150 and counts.
 */
#include "ivs/CvForeignObjectDetector.h"
#include "ivs/CvMissingObjectDetector.h"

#include <gtest/gtest.h>

#include <vector>

namespace wq {
namespace {

/** A grey picture of its own memory, with rectangles painted into it. */
struct Picture {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    Picture(int width, int height, uint8_t value = 50) : width(width), height(height), pixels(width * height, value) {}
    // Returns the picture itself so that paints can be chained; r must lie inside the picture, as
    // the indexes are not checked.
    Picture& paint(const IvsRect& r, uint8_t value)
    {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                pixels[y * width + x] = value;
        return *this;
    }
    // The view points into pixels, so the Picture has to outlive it.
    IvsImage image() const { return {pixels.data(), width, height, static_cast<size_t>(width)}; }
};

const Picture kScene(64, 48);

struct MissingCase {
    const char* name;
    int sensitivity;
    IvsRect changed;
    uint8_t value;
    bool reports;
};

TEST(MissingObjectDetectorTest, ReportsWhenHalfTheRegionChanged)
{
    const IvsRect roi{8, 8, 32, 16};
    // The region has 32 x 16 = 512 pixels: 16 x 16 = 256 changed ones give exactly 0.5 and report,
    // 15 x 16 = 240 give about 0.47 and do not. A paint of 150 differs by 100, above threshold 96,
    // while 140 differs by 90 and is zeroed.
    const MissingCase cases[] = {
        {"half the region changed", 20, {8, 8, 16, 16}, 150, true},
        {"less than half", 20, {8, 8, 15, 16}, 150, false},
        {"sensitivity 0 lets nothing through", 0, {8, 8, 32, 16}, 250, false},
        {"a difference of 255 is not counted", 32, {8, 8, 32, 16}, 255 + 50 - 50, false},
        {"a difference below the threshold", 20, {8, 8, 32, 16}, 50 + 90, false},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CvMissingObjectDetector detector;
        // Only a black reference under a paint of 255 gives a difference of 255. Sensitivity 32
        // makes the threshold 0, so that value survives Difference, but CountChanged stops at 254.
        Picture reference(64, 48, c.value == 255 ? 0 : 50);
        detector.setReference(reference.image());
        detector.setSensitivity(c.sensitivity);
        detector.setROI(roi);
        Picture current = reference;
        current.paint(c.changed, c.value);
        EXPECT_EQ(detector.process(current.image(), 10), c.reports);
    }
}

TEST(MissingObjectDetectorTest, DurationCountsFromTheFirstHitIncludingTimeZero)
{
    CvMissingObjectDetector detector;
    detector.setReference(kScene.image());
    detector.setSensitivity(20);
    detector.setDuration(2);
    detector.setROI({0, 0, 64, 48});
    Picture changed = kScene;
    changed.paint({0, 0, 64, 48}, 200);
    EXPECT_FALSE(detector.firstHit());
    EXPECT_FALSE(detector.process(changed.image(), 0));
    EXPECT_EQ(detector.firstHit(), 0) << "time 0 is a time like any other";
    EXPECT_FALSE(detector.process(changed.image(), 1));
    EXPECT_TRUE(detector.process(changed.image(), 2));
    EXPECT_TRUE(detector.process(changed.image(), 3)) << "it keeps reporting while the condition holds";
    // The condition fails once: the next hit waits the whole duration again.
    EXPECT_FALSE(detector.process(kScene.image(), 4));
    EXPECT_FALSE(detector.firstHit());
    // A new run starts at 5, so 7 - 5 = 2 is enough again.
    EXPECT_FALSE(detector.process(changed.image(), 5));
    EXPECT_TRUE(detector.process(changed.image(), 7));
    // Any setter restarts the count.
    detector.setSensitivity(20);
    // The setter cleared the hit although the value is the same; otherwise 8 - 5 = 3 would report.
    EXPECT_FALSE(detector.process(changed.image(), 8));
}

TEST(MissingObjectDetectorTest, EmptyOrOutsideRegionsAndOtherSizesFailTheCall)
{
    Picture changed = kScene;
    changed.paint({0, 0, 64, 48}, 200);
    // Zero width, zero height, a right edge at 70 in a picture 64 wide, and a negative x.
    const IvsRect regions[] = {{0, 0, 0, 10}, {10, 10, 10, 0}, {60, 0, 10, 10}, {-1, 0, 10, 10}};
    for (const IvsRect& region : regions) {
        CvMissingObjectDetector detector;
        detector.setReference(kScene.image());
        detector.setSensitivity(20);
        detector.setROI(region);
        EXPECT_FALSE(detector.process(changed.image(), 0));
    }
    CvMissingObjectDetector detector;
    detector.setSensitivity(20);
    detector.setROI({0, 0, 10, 10});
    EXPECT_FALSE(detector.process(changed.image(), 0)) << "no reference";
    detector.setReference(kScene.image());
    // The region fits this picture too, so only the width of 32 makes the call fail.
    const Picture other(32, 48, 200);
    EXPECT_FALSE(detector.process(other.image(), 0)) << "another size";
    EXPECT_FALSE(detector.process(IvsImage{}, 0));
}

TEST(ForeignObjectDetectorTest, AreaBoundsAreInclusive)
{
    Picture current = kScene;
    current.paint({4, 4, 10, 10}, 200);   // 100 pixels in the first region
    current.paint({40, 20, 5, 4}, 200);   // 20 pixels in the second
    // Each pair meets the areas 20 and 100 exactly or misses one by a single pixel: 21 drops the
    // small one, 99 the large one.
    struct {
        int32_t min;
        int32_t max;
        size_t objects;
    } const cases[] = {{20, 100, 2}, {21, 100, 1}, {20, 99, 1}, {101, 200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        CvForeignObjectDetector detector;
        detector.setReference(kScene.image());
        detector.setSensitivity(20);
        detector.setROIs({{0, 0, 32, 48}, {32, 0, 32, 48}});
        detector.setAreaBounds(c.min, c.max);
        EXPECT_EQ(detector.process(current.image(), 5), c.objects > 0);
        EXPECT_EQ(detector.objects().size(), c.objects);
    }
    CvForeignObjectDetector detector;
    detector.setReference(kScene.image());
    detector.setSensitivity(20);
    detector.setROIs({{32, 0, 32, 48}});
    detector.setAreaBounds(1, 1000);
    // The box lies at (8, 20) inside the region, whose x of 32 is added.
    ASSERT_TRUE(detector.process(current.image(), 5));
    EXPECT_EQ(detector.objects().front(), (IvsRect{40, 20, 5, 4})) << "in whole-picture coordinates";
}

TEST(ForeignObjectDetectorTest, AHoleIsNotAnObjectOfItsOwn)
{
    Picture current = kScene;
    // The 8 x 8 hole is too wide for the 3 x 3 closing to fill, so findContours lists it with a
    // parent and the detector skips it; the area bounds alone would let it pass.
    current.paint({4, 4, 20, 20}, 200).paint({10, 10, 8, 8}, 50);
    CvForeignObjectDetector detector;
    detector.setReference(kScene.image());
    detector.setSensitivity(20);
    detector.setROIs({{0, 0, 32, 48}});
    detector.setAreaBounds(1, 10000);
    ASSERT_TRUE(detector.process(current.image(), 0));
    ASSERT_EQ(detector.objects().size(), 1u);
    EXPECT_EQ(detector.objects().front(), (IvsRect{4, 4, 20, 20}));
}

TEST(ForeignObjectDetectorTest, DurationAndFailingRegions)
{
    Picture current = kScene;
    current.paint({4, 4, 10, 10}, 200);
    CvForeignObjectDetector detector;
    detector.setReference(kScene.image());
    detector.setSensitivity(20);
    detector.setDuration(2);
    detector.setROIs({{0, 0, 32, 48}});
    detector.setAreaBounds(1, 10000);
    // The run starts at 100, and 102 - 100 = 2 completes it. The plain scene at 103 yields no box
    // and clears the hit.
    EXPECT_FALSE(detector.process(current.image(), 100));
    EXPECT_TRUE(detector.process(current.image(), 102));
    EXPECT_FALSE(detector.process(kScene.image(), 103));
    EXPECT_FALSE(detector.firstHit());
    detector.setSensitivity(0);
    EXPECT_FALSE(detector.process(current.image(), 104)) << "sensitivity 0 lets nothing through";
    detector.setSensitivity(20);
    // The second region has no width, so process returns before it differences the first, where
    // the change still is.
    detector.setROIs({{0, 0, 32, 48}, {40, 0, 0, 10}});
    EXPECT_FALSE(detector.process(current.image(), 105)) << "an empty region fails the call";
}

} // namespace
} // namespace wq

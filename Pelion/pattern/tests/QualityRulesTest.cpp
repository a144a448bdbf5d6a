/*
 * Checks the quality rules as plain function calls, where High is granted up to and including a
 * bound (16 of 16) and gives way to Medium above it (18 of 16).
 */
#include "Pelion/pattern/window/QualityRules.h"

#include <gtest/gtest.h>

namespace {

using namespace wq::pattern;

TEST(QualityRules, HighOnlyUpToTheSpeedBound)
{
    EXPECT_EQ(RequestQuality(Quality::Medium, Quality::High, 16, 16), Quality::High);
    EXPECT_EQ(RequestQuality(Quality::Medium, Quality::High, 18, 16), Quality::Medium);
    EXPECT_EQ(LimitQuality(Quality::High, 18, 16), Quality::Medium); // "3x6" after "STANDARD-4"
    EXPECT_EQ(LimitQuality(Quality::Low, 18, 16), Quality::Low);
    // The cycle runs Low, High, Medium and back to Low. Above the bound High is left out, so Low
    // goes straight to Medium.
    EXPECT_EQ(CycleQuality(Quality::Low, 9, 16), Quality::High);
    EXPECT_EQ(CycleQuality(Quality::Low, 18, 16), Quality::Medium);
    EXPECT_EQ(CycleQuality(Quality::High, 9, 16), Quality::Medium);
    EXPECT_EQ(QualityByLetter(u"L", Quality::High, 4, 16), Quality::Low);
    EXPECT_EQ(QualityByLetter(u"h", Quality::Medium, 4, 16), Quality::Low); // case-sensitive: cycles
    EXPECT_EQ(QualityByLetter(u"H", Quality::Medium, 36, 16), Quality::Medium);
    EXPECT_TRUE(FullStream(Quality::High, false));
    EXPECT_TRUE(FullStream(Quality::Medium, true));
    EXPECT_FALSE(FullStream(Quality::Medium, false));
    EXPECT_FALSE(FullStream(Quality::Low, true));
}

} // namespace

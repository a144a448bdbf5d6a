/*
 * Tests the functions that edit a list of patterns together with the index of the current one.
 * Adding, deleting and moving take the index by reference and adjust it along with the list. Lists
 * are built from short names and read back as one joined string, so the order can be compared at
 * once.
 */
#include "Pelion/pattern/window/TourListOps.h"

#include <gtest/gtest.h>

namespace {

using namespace wq::pattern;

PatternSet Tour(std::initializer_list<const char16_t*> names)
{
    PatternSet tour;
    for (const char16_t* name : names) {
        PatternInfo p(u"STANDARD-1");
        p.name = name;
        tour.patterns.push_back(p);
    }
    return tour;
}

std::u16string TourNames(const PatternSet& tour)
{
    std::u16string all;
    for (const auto& p : tour.patterns)
        all += p.name;
    return all;
}

TEST(TourListOps, IndexArithmetic)
{
    // The last index wraps to the first, and an empty list gives 0.
    EXPECT_EQ(NextTourIndex(2, 3), 0u);
    EXPECT_EQ(NextTourIndex(0, 0), 0u);

    PatternSet tour;
    size_t index = 0;
    PatternInfo a(u"STANDARD-1");
    a.name = u"a";
    ASSERT_TRUE(AddToTour(tour, index, a));
    EXPECT_EQ(index, 0u);
    tour = Tour({u"a", u"b", u"c"});
    index = 1;
    PatternInfo d(u"STANDARD-1");
    d.name = u"d";
    ASSERT_TRUE(AddToTour(tour, index, d));
    // A new entry goes in right after the current one and becomes current: from index 1, d lands
    // at 2.
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(TourNames(tour), u"abdc");
    PatternInfo twin(u"STANDARD-1");
    twin.name = u"B";
    EXPECT_FALSE(AddToTour(tour, index, twin)); // a second "b" would not be told apart
    EXPECT_EQ(TourNames(tour), u"abdc");

    tour = Tour({u"a", u"b"});
    index = 0;
    ASSERT_TRUE(DeleteTourEntry(tour, index));
    // The index stays at 0, where the following entry, b, has moved up.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(TourNames(tour), u"b");
    ASSERT_TRUE(DeleteTourEntry(tour, index));
    EXPECT_TRUE(tour.patterns.empty());
    EXPECT_FALSE(DeleteTourEntry(tour, index));

    tour = Tour({u"a", u"b", u"c", u"d"});
    index = 1;
    ASSERT_TRUE(MoveTourEntry(tour, index, 3));
    // The target is a gap counted before the entry is taken out. Moving b from 1 to gap 3, in
    // front of d, leaves it at index 2.
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(TourNames(tour), u"acbd");
    ASSERT_TRUE(MoveTourEntry(tour, index, 99)); // beyond the end: last
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(TourNames(tour), u"acdb");
    ASSERT_TRUE(MoveTourEntry(tour, index, 3)); // its own place: unchanged
    EXPECT_EQ(TourNames(tour), u"acdb");
}

TEST(TourListOps, RenamingRefusesTakenAndEmptyNames)
{
    PatternSet tour = Tour({u"Gate", u"Yard"});
    EXPECT_FALSE(RenameTourEntry(tour, 1, u"gate"));
    EXPECT_FALSE(RenameTourEntry(tour, 1, u""));
    EXPECT_FALSE(RenameTourEntry(tour, 5, u"x"));
    EXPECT_TRUE(RenameTourEntry(tour, 0, u"GATE")); // its own name in other letters
    EXPECT_TRUE(RenameTourEntry(tour, 1, u"Hall"));
    EXPECT_EQ(TourNames(tour), u"GATEHall");
}

} // namespace

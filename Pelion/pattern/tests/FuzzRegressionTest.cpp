// The pattern-file fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "Pelion/pattern/fuzz/PatternImportFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"
#include "xutil/xml_routine.h"

#include <gtest/gtest.h>

namespace {

TEST(PatternFileFuzzRegressionTest, SeedsMutationsAndFindingsReadBackAsSaved)
{
    wq::InitializeXmlLibrary();
    const wq::fuzz::FuzzEntry entry{"pelion_pattern_file_fuzzer", &wq::fuzz::FuzzPatternFile,
                                    &wq::fuzz::PatternFileSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 4u);
}

TEST(PatternFileFuzzRegressionTest, SeedsHoldWhatTheReadersLookFor)
{
    wq::InitializeXmlLibrary();
    const std::vector<std::string> seeds = wq::fuzz::PatternFileSeeds();
    ASSERT_EQ(seeds.size(), 4u);
    const std::string& path = wq::fuzz::pattern_detail::FilePath();
    ASSERT_TRUE(wq::pattern::WriteTextFile(path, seeds[0].substr(1)));
    PatternSet set;
    set.profile = wq::fuzz::pattern_detail::kProfile;
    ASSERT_TRUE(TourlistXmlLoader(&set).Load(wq::pattern::FromUtf8(path)));
    EXPECT_EQ(set.patterns.size(), 2u);
    ASSERT_TRUE(wq::pattern::WriteTextFile(path, seeds[3].substr(1)));
    PatternState state;
    state.id = wq::fuzz::pattern_detail::kStateId;
    ASSERT_TRUE(LoadPatternState(path, state));
    EXPECT_EQ(state.active_viewer, 3);
}

} // namespace

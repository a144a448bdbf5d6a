// The script-channel fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "Pelion/map/fuzz/ScriptChannelFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptChannelFuzzRegressionTest, SeedsMutationsAndFindingsAreHandledOrRefused)
{
    const wq::fuzz::FuzzEntry entry{"pelion_map_channel_fuzzer", &wq::fuzz::FuzzScriptChannel,
                                    &wq::fuzz::ScriptChannelSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 2000), 6u);
}

TEST(ScriptChannelFuzzRegressionTest, TheSeedsCallTheView)
{
    // The seeds reach the view's calls: each double click on the known camera opens it.
    wq::fuzz::map_detail::Map& map = wq::fuzz::map_detail::TheMap();
    const size_t before = map.operation.opened;
    const int refused = map.view->Browser().RefusedCalls();
    for (const std::string& seed : wq::fuzz::ScriptChannelSeeds())
        wq::fuzz::FuzzScriptChannel(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    EXPECT_EQ(map.operation.opened, before + 2);
    EXPECT_EQ(map.view->Browser().RefusedCalls(), refused);
    const std::string unknown = wq::fuzz::map_detail::Call("open", {"x"}, 9);
    wq::fuzz::FuzzScriptChannel(reinterpret_cast<const uint8_t*>(unknown.data()), unknown.size());
    EXPECT_EQ(map.view->Browser().RefusedCalls(), refused + 1);
    EXPECT_FALSE(map.view->Browser().ReceiveScriptMessage("not json"));
}

} // namespace

// The player's mailslot fuzz entry in the ordinary test build: its seeds, seeded random mutations
// of them and every input a fuzz run once found.

#include "LumoPlayer/fuzz/PlayerControlFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerControlFuzzRegressionTest, SeedsMutationsAndFindingsAreReadCleanly)
{
    const wq::fuzz::FuzzEntry entry{"lumoplayer_control_fuzzer", &wq::fuzz::FuzzPlayerControl,
                                    &wq::fuzz::PlayerControlSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 6u);
}

TEST(PlayerControlFuzzRegressionTest, SeedsReachEveryKindOfCommand)
{
    size_t accounts = 0, live = 0, clips = 0;
    for (const std::string& seed : wq::fuzz::PlayerControlSeeds())
        for (const lumo::PlayerCommand& command : lumo::ReadPlayerControl(seed))
            switch (command.kind) {
            case lumo::PlayerCommand::Kind::SetAccount: ++accounts; break;
            case lumo::PlayerCommand::Kind::PlayLive: ++live; break;
            case lumo::PlayerCommand::Kind::PlayClip: ++clips; break;
            }
    EXPECT_EQ(accounts, 2u);
    EXPECT_EQ(live, 1u);
    EXPECT_EQ(clips, 2u);
}

} // namespace

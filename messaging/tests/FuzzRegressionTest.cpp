// The broker message fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "messaging/fuzz/BrokerMessageFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(BrokerFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const std::vector<std::string> seeds = fuzz::BrokerMessageSeeds();
    for (const std::string& seed : seeds) // the seeds themselves are valid messages
        EXPECT_NE(demarshal(reinterpret_cast<const uint8_t*>(seed.data()),
                            reinterpret_cast<const uint8_t*>(seed.data()) + WQMBHeader::kSize,
                            seed.size() - WQMBHeader::kSize),
                  nullptr);
    const fuzz::FuzzEntry entry{"broker_message_fuzzer", &fuzz::FuzzBrokerMessage, &fuzz::BrokerMessageSeeds};
    fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000);
}

} // namespace
} // namespace wq

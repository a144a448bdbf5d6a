// Where a recorder's streams are reached after it restarted on another stream port.

#include "sdrv/stream_source/StreamPorts.h"

#include <gtest/gtest.h>

namespace wq::stream_ports {
namespace {

class StreamPortsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

TEST_F(StreamPortsTest, FormerPortsLeadToTheCurrentOneOfTheirRecorderOnly)
{
    EXPECT_EQ(Follow("10.0.0.5", 7000), 7000) << "a recorder nobody told of stands as named";
    SetCurrent("10.0.0.5", 7000);
    SetCurrent("10.0.0.5", 7100);
    SetCurrent("10.0.0.5", 7200);
    SetCurrent("10.0.0.6", 8000);
    SetCurrent("10.0.0.6", 0); // no port: nothing learnt
    const struct {
        const char* host;
        int32_t named;
        int32_t reached;
    } cases[] = {
        {"10.0.0.5", 7000, 7200}, {"10.0.0.5", 7100, 7200}, {"10.0.0.5", 7200, 7200},
        {"10.0.0.5", 9999, 9999}, // never its port: another service on that host
        {"10.0.0.6", 8000, 8000}, {"10.0.0.6", 7000, 7000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Follow(c.host, c.named), c.reached) << c.host << ":" << c.named;

    // Back on a port it had before: that port is its own again, the others lead there.
    SetCurrent("10.0.0.5", 7000);
    EXPECT_EQ(Follow("10.0.0.5", 7000), 7000);
    EXPECT_EQ(Follow("10.0.0.5", 7200), 7000);
    Reset();
    EXPECT_EQ(Follow("10.0.0.5", 7200), 7200);
}

TEST_F(StreamPortsTest, ARecorderRestartingForeverNamesABoundedNumberOfFormerPorts)
{
    for (int32_t port = 1; port <= 10000; ++port)
        SetCurrent("10.0.0.7", port);
    EXPECT_EQ(Follow("10.0.0.7", 9999), 10000);
    EXPECT_EQ(Follow("10.0.0.7", 1), 1) << "the oldest were let go";
}

} // namespace
} // namespace wq::stream_ports

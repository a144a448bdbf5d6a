#include "platform/embedded/WriteFilter.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using wq::embedded::SetWriteFilterOverride;
using wq::embedded::WriteFilterState;

class WriteFilterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetWriteFilterOverride(std::nullopt);
        wq::embedded::SetEmbeddedRootFolder(std::nullopt);
        unsetenv("WQ_WRITE_FILTER");
        unsetenv("WQ_EMBEDDED_ROOT");
    }
};

TEST_F(WriteFilterTest, EnvironmentSettingDecidesTheState)
{
    struct Case {
        const char* value; // null: unset
        ULONG expected;
    };
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"off", 0}, {"ON", 0}, {"1", 0}, {"on", 1}};
    for (const Case& c : cases) {
        if (c.value != nullptr)
            setenv("WQ_WRITE_FILTER", c.value, 1);
        else
            unsetenv("WQ_WRITE_FILTER");
        ULONG current = 7, next = 7;
        EXPECT_EQ(0u, FbwfIsFilterEnabled(&current, &next)) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(c.expected, current) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(c.expected, next) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(WriteFilterTest, OverrideReplacesTheSettingAndCanFail)
{
    setenv("WQ_WRITE_FILTER", "on", 1);
    SetWriteFilterOverride(WriteFilterState{0, false, true});
    ULONG current = 7, next = 7;
    EXPECT_EQ(0u, FbwfIsFilterEnabled(&current, &next));
    EXPECT_EQ(0u, current);
    EXPECT_EQ(1u, next);

    SetWriteFilterOverride(WriteFilterState{5, true, true});
    current = 7;
    next = 7;
    EXPECT_EQ(5u, FbwfIsFilterEnabled(&current, &next));
    EXPECT_EQ(7u, current) << "a failed query fills nothing";
    EXPECT_EQ(5u, FbwfIsFilterEnabled(nullptr, nullptr)) << "null flags are allowed";
}

TEST_F(WriteFilterTest, EmbeddedRootFolderFromSettingOrDefault)
{
    EXPECT_EQ("/opt/WQD", wq::embedded::EmbeddedRootFolder());
    setenv("WQ_EMBEDDED_ROOT", "/srv/wqd", 1);
    EXPECT_EQ("/srv/wqd", wq::embedded::EmbeddedRootFolder());
    wq::embedded::SetEmbeddedRootFolder(std::string("/tmp/x"));
    EXPECT_EQ("/tmp/x", wq::embedded::EmbeddedRootFolder());
}

} // namespace

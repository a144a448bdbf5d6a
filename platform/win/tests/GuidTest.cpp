#include "platform/win/Guid.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

TEST(GuidTest, TextFormRoundTripsInLowerCase)
{
    GUID guid{0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    EXPECT_EQ(wq::win::GuidToString(guid), "0123abcd-4567-89ef-fedc-ba9876543210");
    GUID back{};
    ASSERT_TRUE(wq::win::GuidFromString("0123ABCD-4567-89ef-FEDC-ba9876543210", back));
    EXPECT_EQ(back, guid);
    ASSERT_TRUE(wq::win::GuidFromString("{0123abcd-4567-89ef-fedc-ba9876543210}", back));
    EXPECT_EQ(back, guid);
}

TEST(GuidTest, MalformedTextIsRefusedAndLeavesTheGuid)
{
    const char* cases[] = {
        "",
        "0123abcd-4567-89ef-fedc-ba987654321",   // one digit short
        "0123abcd-4567-89ef-fedc-ba98765432100", // one digit long
        "0123abcd_4567-89ef-fedc-ba9876543210",  // wrong separator
        "0123abcg-4567-89ef-fedc-ba9876543210",  // not hexadecimal
        "{0123abcd-4567-89ef-fedc-ba9876543210",  // one brace
        "Query.Vantor.Global.SystemBasic",
    };
    for (const char* text : cases) {
        GUID guid = GUID_NULL;
        guid.Data1 = 77;
        EXPECT_FALSE(wq::win::GuidFromString(text, guid)) << text;
        EXPECT_EQ(guid.Data1, 77u) << text;
    }
}

TEST(GuidTest, NewGuidsAreRandomVersion4)
{
    GUID a{}, b{};
    ASSERT_EQ(CoCreateGuid(&a), S_OK);
    ASSERT_EQ(CoCreateGuid(&b), S_OK);
    EXPECT_NE(a, b);
    EXPECT_NE(a, GUID_NULL);
    EXPECT_EQ(a.Data3 >> 12, 4);
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
    EXPECT_FALSE(IsEqualGUID(a, b));
}

TEST(GuidTest, AForkedChildDoesNotRepeatItsParentsGuids)
{
    GUID warm{};
    ASSERT_EQ(CoCreateGuid(&warm), S_OK); // the parent holds random bytes not handed out yet
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GUID next{};
        const bool made = CoCreateGuid(&next) == S_OK;
        const bool written = made && ::write(pipeEnds[1], &next, sizeof next) == static_cast<ssize_t>(sizeof next);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    GUID fromChild{};
    const ssize_t read = ::read(pipeEnds[0], &fromChild, sizeof fromChild);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(read, static_cast<ssize_t>(sizeof fromChild));
    GUID mine{};
    ASSERT_EQ(CoCreateGuid(&mine), S_OK);
    EXPECT_NE(fromChild, mine);
}

TEST(GuidTest, ManyGuidsAreAllDifferent)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        GUID guid{};
        ASSERT_EQ(CoCreateGuid(&guid), S_OK);
        EXPECT_TRUE(seen.insert(wq::win::GuidToString(guid)).second);
    }
}

} // namespace

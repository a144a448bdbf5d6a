#include "Pelion/common/rules/CloseKey.h"

#include <gtest/gtest.h>

using pelion::CloseKey;

namespace {
constexpr int kFast = CloseKey::kMinIterations; // the format is the same; tests need no cost
}

TEST(CloseKey, NoKeyIsAStateOfItsOwn)
{
    const CloseKey none;
    EXPECT_FALSE(none.HasKey());
    EXPECT_FALSE(none.Matches(u""));
    EXPECT_FALSE(none.Matches(u"anything"));
    EXPECT_EQ("", none.Stored());
    const auto read = CloseKey::FromStored("");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->HasKey());
}

TEST(CloseKey, AnEmptyNewKeyIsRefused)
{
    EXPECT_FALSE(CloseKey::Create(u"", kFast));
    EXPECT_FALSE(CloseKey::Create(u"k", 10)); // too few iterations to be a key at all
}

TEST(CloseKey, TheKeyIsKeptAsASaltedDigestAndMatchedExactly)
{
    const auto key = CloseKey::Create(u"Exit-2024", kFast);
    ASSERT_TRUE(key);
    const std::string stored = key->Stored();
    EXPECT_EQ(0u, stored.rfind("pbkdf2-sha256$1000$", 0)) << stored;
    EXPECT_EQ(std::string::npos, stored.find("Exit-2024"));
    EXPECT_TRUE(key->Matches(u"Exit-2024"));
    EXPECT_FALSE(key->Matches(u"exit-2024"));
    EXPECT_FALSE(key->Matches(u"Exit-202"));
    EXPECT_FALSE(key->Matches(u""));
    // Salted: the same key gives another digest.
    EXPECT_NE(stored, CloseKey::Create(u"Exit-2024", kFast)->Stored());

    const auto read = CloseKey::FromStored(stored);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->NeedsSave());
    EXPECT_TRUE(read->Matches(u"Exit-2024"));
    EXPECT_EQ(stored, read->Stored());
}

TEST(CloseKey, AClearKeyOfAnEarlierVersionIsDigestedAndAsksForASave)
{
    const auto read = CloseKey::FromStored("1234");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->NeedsSave());
    EXPECT_TRUE(read->Matches(u"1234"));
    EXPECT_EQ(std::string::npos, read->Stored().find("1234$"));
}

TEST(CloseKey, MalformedDigestsAreRefused)
{
    const std::string good = CloseKey::Create(u"k", kFast)->Stored();
    const std::string salt = good.substr(good.find('$', 14) + 1, good.rfind('$') - good.find('$', 14) - 1);
    const std::string digest = good.substr(good.rfind('$') + 1);
    const std::string bad[] = {
        "pbkdf2-sha256$",
        "pbkdf2-sha256$1000$" + salt,
        "pbkdf2-sha256$1000$" + salt + "$" + digest + "$x",
        "pbkdf2-sha256$999$" + salt + "$" + digest,        // too cheap
        "pbkdf2-sha256$99999999$" + salt + "$" + digest,   // unbounded cost
        "pbkdf2-sha256$1e3$" + salt + "$" + digest,
        "pbkdf2-sha256$1000$!!$" + digest,
        "pbkdf2-sha256$1000$" + salt + "$QUJD",            // digest of the wrong length
        "pbkdf2-sha256$1000$QUJD$" + digest,               // salt too short
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(CloseKey::FromStored(text)) << text;
}

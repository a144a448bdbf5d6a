#include "platform/text/Base64.h"

#include <random>

#include <gtest/gtest.h>

namespace platform::text {
namespace {

std::string Encode(std::string_view bytes)
{
    return EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(Base64Test, EncodesWithPadding)
{
    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Encode("f"), "Zg==");
    EXPECT_EQ(Encode("fo"), "Zm8=");
    EXPECT_EQ(Encode("foo"), "Zm9v");
    EXPECT_EQ(Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Encode(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST(Base64Test, DecodeRules)
{
    struct Case {
        const char* text;
        Base64Input rule;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"Zm9vYmFy", Base64Input::Strict, "foobar"},
        {"Zg==", Base64Input::Strict, "f"},
        {"Zg", Base64Input::Strict, std::nullopt},        // not whole groups
        {"Zg", Base64Input::Lenient, "f"},                // padding optional
        {"Zm9v\nYmFy", Base64Input::Strict, std::nullopt}, // no white space
        {"Zm9v\r\n YmFy", Base64Input::Lenient, "foobar"},
        {"Zg=A", Base64Input::Lenient, std::nullopt},     // data after padding
        {"Z===", Base64Input::Strict, std::nullopt},
        {"Z", Base64Input::Lenient, std::nullopt},        // no whole byte
        {"Zm9*", Base64Input::Lenient, std::nullopt},
        {"", Base64Input::Strict, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBase64(c.text, c.rule), c.bytes) << c.text;
}

TEST(Base64Test, RandomBytesRoundTripUnderBothRules)
{
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    for (size_t size = 0; size < 70; ++size) {
        std::string bytes(size, '\0');
        for (char& b : bytes)
            b = char(random() & 0xFF);
        const std::string text = Encode(bytes);
        EXPECT_EQ(DecodeBase64(text, Base64Input::Strict), bytes);
        EXPECT_EQ(DecodeBase64(text, Base64Input::Lenient), bytes);
    }
}

} // namespace
} // namespace platform::text

/*
 * Pins how channels, channel lists and camera models are turned into text and read back, what the
 * lenient readers make of odd input, and how channels sort. The tests share no state. Most walk a
 * table of cases, and SCOPED_TRACE adds the input text to a failure message, so a failing row can
 * be told from its neighbours.
 */
#include "xutil/domain.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "xutil/exception.h"

namespace wq {
namespace {

TEST(ChannelTest, MakeChannelKeepsLowByteOfSubIndex)
{
    EXPECT_EQ(MakeChannel(12, 1), (Channel::retval{12, 1}));
    // 0x1FF is 511, or 256 + 255, so dropping the upper bits leaves 255.
    EXPECT_EQ(MakeChannel(7, 0x1FF), (Channel::retval{7, 0xFF}));
}

TEST(ChannelTest, TextFormRoundTrips)
{
    struct Case {
        Channel::retval channel;
        const char* text;
    };
    // The last row shows that the number is printed as signed: 0xFFFFFFFF becomes -1, and reading
    // -1 gives the same 32 bits back.
    const Case cases[] = {
        {{1, 0}, "1:0"}, {{12, 1}, "12:1"}, {{100000, 255}, "100000:255"}, {{0xFFFFFFFFu, 7}, "-1:7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = ChannelIdToString(c.channel);
        EXPECT_STREQ(text.get(), c.text);
        // The array must end in a zero byte however short the text in it is.
        EXPECT_EQ(text.get()[Channel::kTextSize - 1], '\0');
        EXPECT_EQ(ParseChannel(c.text), c.channel);
    }
}

TEST(ChannelTest, ParseChannelReadsLikeAtoiAndNeverThrows)
{
    struct Case {
        const char* text;
        uint32_t number;
        uint8_t sub;
    };
    // Empty parts are skipped, so ":7" has 7 as its number, and of three parts the last one gives
    // the sub index. Values wrap to their field: 257 leaves 1 in eight bits, 4294967297 leaves 1
    // in thirty-two.
    const Case cases[] = {
        {"12:1", 12, 1}, {"12", 12, 0},       {"12::3", 12, 3},  {"", 0, 0},       {":", 0, 0},
        {"abc", 0, 0},   {"5:1:2", 5, 2},     {":7", 7, 0},      {"3:256", 3, 0},  {"3:257", 3, 1},
        {" 8x:2y", 8, 2}, {"-1:0", 0xFFFFFFFFu, 0}, {"4294967295:0", 0xFFFFFFFFu, 0}, {"4294967297:1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseChannel(c.text), (Channel::retval{c.number, c.sub}));
        EXPECT_EQ(ParseChannel(std::string(c.text)), (Channel::retval{c.number, c.sub}));
    }
    EXPECT_EQ(ParseChannel(static_cast<const char*>(nullptr)), Channel::retval{});
}

TEST(ChannelTest, ChannelListsRoundTripAndRefuseEmptyInput)
{
    const std::vector<Channel::retval> two{{1, 0}, {2, 1}};
    EXPECT_EQ(ChannelListToText(two), "1:0,2:1");
    EXPECT_EQ(ParseChannelList(",1:0,,2:1,"), two);
    // Unlike an empty part, an unreadable one keeps its place in the list, as 0:0.
    EXPECT_EQ(ParseChannelList("1:0,x,3"), (std::vector<Channel::retval>{{1, 0}, {0, 0}, {3, 0}}));
    EXPECT_THROW(ParseChannelList(""), InvalidArgumentException);
    EXPECT_THROW(ChannelListToText({}), InvalidArgumentException);
}

TEST(ChannelTest, OrderedByNumberThenSubIndex)
{
    EXPECT_LT(MakeChannel(1, 200), MakeChannel(2, 0));
    EXPECT_LT(MakeChannel(2, 0), MakeChannel(2, 1));
    std::map<ChannelId, int> byChannel{{MakeChannel(2, 1), 3}, {MakeChannel(2, 0), 2}, {MakeChannel(1, 9), 1}};
    // The values are numbered in the expected key order, so walking the map proves the ordering.
    int expected = 1;
    for (const auto& [channel, value] : byChannel)
        EXPECT_EQ(value, expected++);
}

TEST(CameraModelTest, ParseCameraModel)
{
    struct Case {
        const char* text;
        const char* vendor;
        const char* model;
    };
    // A missing model becomes "*", but with no vendor either both turn "unknown". A third part is
    // ignored.
    const Case cases[] = {
        {"Axis:241Q", "Axis", "241Q"},   {"Axis", "Axis", "*"},           {"Axis:", "Axis", "*"},
        {"", "unknown", "unknown"},      {":", "unknown", "unknown"},     {"WQD:virtual:*", "WQD", "virtual"},
        {"Axis:*", "Axis", "*"},         {"::Axis::Q1", "Axis", "Q1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CameraModel::retval model = ParseCameraModel(c.text);
        EXPECT_EQ(model.vendor, c.vendor);
        EXPECT_EQ(model.model, c.model);
    }
}

TEST(CameraModelTest, TextFormAndEquality)
{
    const CameraModel::retval generic{"WQD", "generic"};
    EXPECT_EQ(generic.ToText(), "WQD:generic");
    EXPECT_EQ(ParseCameraModel(generic.ToText()), generic);
    EXPECT_NE(ParseCameraModel("WQD:Generic"), generic);
    EXPECT_EQ(CameraModel::retval{}.vendor, "");
}

} // namespace
} // namespace wq

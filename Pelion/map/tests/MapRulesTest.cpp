#include "Pelion/map/MapBridge.h"
#include "Pelion/map/MapRules.h"
#include "xutil/wq_unicode.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/ScrollBars.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace pelion::map;

namespace {

std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

TEST(MapRules, ItemImagesFollowTheirState)
{
    const std::pair<int, std::u16string> channels[] = {
        {0, u"src-n"}, {1, u"src-r"}, {2, u"src-vl"}, {3, u"src-a"}, {4, u"src-ar"}, {5, u"src-avl"}, {6, u"src-n"}, {-1, u"src-n"}};
    for (const auto& [state, attribute] : channels)
        EXPECT_EQ(ChannelImageAttribute(state), attribute) << state;

    struct Case {
        bool input, enabled, active, alarm;
        std::u16string attribute;
    } const points[] = {
        {true, false, true, true, u"src-di-disabled"},
        {true, true, true, true, u"src-di-active-alarm"},
        {true, true, false, true, u"src-di-inactive-alarm"},
        {true, true, true, false, u"src-di-active"},
        {true, true, false, false, u"src-di-inactive"},
        {false, false, true, false, u"src-do-disabled"},
        {false, true, true, true, u"src-do-active"},
        {false, true, false, true, u"src-do-inactive"},
    };
    for (const Case& c : points)
        EXPECT_EQ(IoImageAttribute(c.input, c.enabled, c.active, c.alarm), c.attribute);

    EXPECT_TRUE(IsMapItemType(u"Channel-DI"));
    EXPECT_FALSE(IsMapItemType(u"channel-dio"));
    EXPECT_FALSE(IsMapItemType(u""));
}

TEST(MapRules, ZoomStaysWithinItsRangeAndFits)
{
    for (const auto& [asked, kept] : {std::pair{5, 10}, {0, 10}, {-10, 10}, {10, 10}, {200, 200}, {250, 200}, {73, 73}})
        EXPECT_EQ(ClampZoom(asked), kept) << asked;

    struct Case {
        int clientWidth, clientHeight, contentWidth, contentHeight, zoom;
    } const fits[] = {
        {500, 400, 1000, 400, 50},  // the width limits
        {800, 300, 400, 600, 50},   // the height limits
        {800, 600, 0, 300, 200},    // no width: only the height counts (and the range caps it)
        {800, 600, 400, 0, 200},
        {800, 600, 0, 0, 10},       // no content at all
        {333, 1000, 1000, 100, 33}, // truncated toward zero
        {100, 100, 5000, 5000, 10},
    };
    for (const Case& c : fits)
        EXPECT_EQ(FitZoom(c.clientWidth, c.clientHeight, c.contentWidth, c.contentHeight), c.zoom) << c.clientWidth;

    EXPECT_EQ(Scaled(1017, 33), 335);
    EXPECT_EQ(Scaled(1017, 100), 1017);
}

TEST(MapRules, ScrollBarsAndScrollCommands)
{
    const BarPlan shown = PlanBar(300, 500, 40);
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.range, 500);
    EXPECT_EQ(shown.page, 300);
    EXPECT_EQ(shown.position, 40);
    const BarPlan hidden = PlanBar(500, 500, 40);
    EXPECT_FALSE(hidden.shown);
    EXPECT_EQ(hidden.position, 0);

    struct Scroll {
        unsigned code;
        std::optional<int> target;
    } const scrolls[] = {
        {SB_LINEUP, 49}, {SB_LINEDOWN, 51}, {SB_PAGEUP, 40}, {SB_PAGEDOWN, 60}, {SB_THUMBPOSITION, 7},
        {SB_THUMBTRACK, 7}, {SB_TOP, 0}, {SB_BOTTOM, 900}, {SB_ENDSCROLL, std::nullopt},
    };
    for (const Scroll& s : scrolls)
        EXPECT_EQ(ScrollTarget(s.code, 50, 7, 900), s.target) << s.code;
    EXPECT_EQ(ScrollTarget(SB_LINEUP, 0, 0, 900), -1); //< the bar keeps itself in range

    EXPECT_EQ(WheelNotches(-240), -2);
    EXPECT_EQ(WheelNotches(119), 0);
    EXPECT_EQ(WheelNotches(-130), -1);

    struct Key {
        unsigned key;
        bool vertical;
        int position;
        std::optional<int> target;
    } const keys[] = {
        {VK_PRIOR, true, 50, 30}, {VK_NEXT, true, 50, 70}, {VK_UP, true, 3, 0}, {VK_DOWN, true, 98, 100},
        {VK_HOME, true, 50, 0}, {VK_END, true, 50, 100}, {VK_LEFT, true, 50, std::nullopt},
        {VK_LEFT, false, 2, 0}, {VK_RIGHT, false, 50, 55}, {VK_UP, false, 50, std::nullopt},
        {VK_SPACE, true, 50, std::nullopt},
    };
    for (const Key& k : keys)
        EXPECT_EQ(KeyScrollTarget(k.key, k.vertical, k.position, 100), k.target) << k.key << " " << k.vertical;
}

TEST(MapRules, FramePages)
{
    EXPECT_EQ(FramePagePath(u"/tmp/maps/", 0), u"/tmp/maps/temp0.htm");
    EXPECT_EQ(FramePagePath(u"/tmp/maps", 127), u"/tmp/maps/temp127.htm");
    EXPECT_EQ(FramePagePath(u"/tmp/maps/", 128), u"/tmp/maps/temp0.htm"); //< the 129th page
    EXPECT_EQ(FramePageText(u"file:///m/a.htm", 1920, 1080),
        "<html><body><iframe src=\"file:///m/a.htm\" FRAMEBORDER=\"0\" SCROLLING=\"NO\" width = \"1920\" height = \"1080\">"
        "</iframe></body></html>");
    // An address cannot end the attribute and add markup of its own.
    EXPECT_EQ(FramePageText(u"x\"><script>a&b</script>", 1, 2),
        "<html><body><iframe src=\"x&quot;&gt;&lt;script&gt;a&amp;b&lt;/script&gt;\" FRAMEBORDER=\"0\" SCROLLING=\"NO\" "
        "width = \"1\" height = \"2\"></iframe></body></html>");
}

TEST(MapRules, AddressesAreLoggedWithoutTheirAccount)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"http://operator:s3cret@10.0.0.7:8080/maps/floor.htm", u"http://10.0.0.7:8080/maps/floor.htm"},
        {u"https://operator@maps.example/a.htm?x=1", u"https://maps.example/a.htm?x=1"},
        {u"http://a:b@c@host/p", u"http://host/p"},      //< an unescaped '@' in the password
        {u"http://host/p?mail=a@b", u"http://host/p?mail=a@b"}, //< after the host it is no account
        {u"http://u:p@host", u"http://host"},
        {u"/maps/floor.htm", u"/maps/floor.htm"},
        {u"file:///maps/a@b.htm", u"file:///maps/a@b.htm"},
    };
    for (const auto& [url, logged] : cases)
        EXPECT_EQ(AddressForLog(url), logged) << wq::Utf16ToUtf8(url);
}

TEST(MapRules, MapLinksDraggedOutOfAMap)
{
    wq::testing::TempDir dir("wq-maplinks");
    std::ofstream(dir / "floor.htm") << "<html></html>";
    const std::u16string local = U16(dir / "floor.htm");
    struct Case {
        std::u16string href, map, target;
    } const cases[] = {
        {u"https://maps.example/b.htm", local, u"https://maps.example/b.htm"},
        {u"http://maps.example/b.htm", local, u"http://maps.example/b.htm"},
        {u"second.htm", local, U16(dir.path()) + u"/second.htm"},
        {u"second.htm", u"http://maps.example/a.htm", u"second.htm"},
        {u"second.htm", U16(dir / "missing.htm"), u"second.htm"},
        {u"Http-notes.htm", local, U16(dir.path()) + u"/Http-notes.htm"}, //< "http" is case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapLinkTarget(c.href, c.map), c.target);

    const std::u16string text = MapLinkDragText(u"/maps/a'b.htm");
    EXPECT_EQ(text.rfind(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='", 0), 0u);
    EXPECT_NE(text.find(u"<wq:map url='/maps/a&apos;b.htm'/></wq:msgbody>"), std::u16string::npos);
}

TEST(MapRules, DragTextsAreArchivedWideStrings)
{
    EXPECT_EQ(wq::mfc::ArchiveString(u"ab"), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0}));
    EXPECT_EQ(wq::mfc::ArchiveString(u""), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0}));
    const auto medium = wq::mfc::ArchiveString(std::u16string(300, u'\u20ac'));
    EXPECT_EQ(std::vector<uint8_t>(medium.begin(), medium.begin() + 8), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01, 0xAC, 0x20}));
    EXPECT_EQ(medium.size(), 6u + 600u);
    const auto large = wq::mfc::ArchiveString(std::u16string(70000, u'x'));
    EXPECT_EQ(std::vector<uint8_t>(large.begin(), large.begin() + 10),
        (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
}

TEST(MapRules, ScriptStringsCannotLeaveTheirLiteral)
{
    EXPECT_EQ(ScriptString(u"Gate 1"), u"'Gate 1'");
    EXPECT_EQ(ScriptString(u"a'b\\c\n</script>\u2028"), u"'a\\'b\\\\c\\u000a\\u003c/script\\u003e\\u2028'");
}

} // namespace

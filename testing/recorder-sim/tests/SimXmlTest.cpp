// The simulator's reader of request bodies: elements by local name, nested ones of the same name,
// empty elements, end tags with blanks, entities and bodies that end early.

#include <gtest/gtest.h>

#include "testing/recorder-sim/SimXml.h"

namespace wq::sim {
namespace {

TEST(SimXmlTest, ElementsAreFoundWithTheirAttributesAndInnerText)
{
    const std::string body =
        "<wq:msgbody><wq:group id ='7' name='a &amp; b &#39;c&#39;'><wq:description>x&lt;y</wq:description>"
        "\t<wq:device_authority channel_id='1' >\r\n<wq:authority channel_function='LIVE'/></wq:device_authority >"
        "<wq:member><wq:account id='2' /></wq:member></wq:group><wq:group id='8'/></wq:msgbody>";
    const std::vector<SimElement> groups = ElementsOf(body, "group");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].attribute("id"), "7");
    EXPECT_EQ(groups[0].attribute("name"), "a & b 'c'");
    EXPECT_EQ(UnescapeXml(FirstOf(groups[0].inner, "description").inner), "x<y");
    EXPECT_EQ(FirstOf(FirstOf(groups[0].inner, "device_authority").inner, "authority").attribute("channel_function"),
              "LIVE");
    EXPECT_EQ(FirstOf(groups[0].inner, "account").attribute("id"), "2");
    EXPECT_TRUE(groups[1].inner.empty());
    EXPECT_EQ(groups[1].whole, "<wq:group id='8'/>");

    // Nested elements of one name pair their own end tags; an empty one among them has none.
    const std::vector<SimElement> nested = ElementsOf("<a:x k='1'><a:x/><a:x k='3'>t</a:x></a:x>", "x");
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0].inner, "<a:x/><a:x k='3'>t</a:x>");
    EXPECT_EQ(nested[2].inner, "t");

    // A body that ends early is read as far as it goes.
    EXPECT_EQ(ElementsOf("<wq:rule id='1'><wq:rule id='2'/>", "rule").size(), 0u);
    bool found = true;
    EXPECT_TRUE(FirstOf("<wq:rule id='1", "rule", &found).attributes.empty());
    EXPECT_FALSE(found);
}

} // namespace
} // namespace wq::sim

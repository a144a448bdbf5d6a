/*
 * Feeds XML text to the pattern and viewer control messages and checks which target, commands and
 * attributes come out, then composes messages and reads them back. Most inputs are an inner
 * fragment wrapped by the fixture's Body, which supplies the root element and the namespace. The
 * malformed and foreign-prefix texts are written out whole, because they must not get that
 * wrapping. The composing tests compare exact text, so attribute order and whitespace are part of
 * what they pin down.
 */
#include "wqnp/wqnp_control.h"

#include <gtest/gtest.h>

#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

class WQNPControlTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, so the XML library is ready before anything is
    // parsed.
    static void SetUpTestSuite() { InitializeXmlLibrary(); }

    // The fragment is inserted as it stands, without escaping: it must be well-formed and use the
    // wq prefix, which is bound here.
    static std::string Body(const std::string& inner)
    {
        return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + kMessageNamespaceUri
               + "'>" + inner + "</wq:msgbody>";
    }
};

TEST_F(WQNPControlTest, PatternControlReadsTargetAndCommandsInOrder)
{
    PatternControlMessage message(Body("<wq:pattern_control ip='10.0.0.5' monitor='2'>"
                                       "<wq:layout id='3' extra=''/><wq:tour/><wq:unknown a='1'/>"
                                       "<wq:viewer_control_like/></wq:pattern_control>"));
    EXPECT_TRUE(message.valid());
    EXPECT_EQ(message.ip(), "10.0.0.5");
    EXPECT_EQ(message.monitor(), 2);
    // Four child elements go in and two commands come out: names the message does not know are
    // skipped without making it invalid.
    ASSERT_EQ(message.commands().size(), 2u);
    EXPECT_EQ(message.commands()[0]->name(), "layout");
    EXPECT_EQ(message.commands()[0]->attributes().size(), 1u); // the empty one is not kept
    EXPECT_EQ(message.commands()[0]->attribute("id"), "3");
    EXPECT_EQ(message.commands()[0]->attribute("missing"), "");
    EXPECT_EQ(message.commands()[1]->name(), "tour");
    EXPECT_TRUE(message.commands()[1]->attributes().empty());
}

TEST_F(WQNPControlTest, OnlyThePrefixWqIsRecognised)
{
    PatternControlMessage other("<?xml version='1.0'?><x:msgbody xmlns:x='urn:x'><x:pattern_control ip='1.2.3.4' "
                                "monitor='1'><x:tour/></x:pattern_control></x:msgbody>");
    // The document is well-formed, so it counts as valid although nothing in it was recognised. A
    // valid message can therefore have an empty ip, monitor -1 and no commands.
    EXPECT_TRUE(other.valid());
    EXPECT_EQ(other.ip(), "");
    EXPECT_EQ(other.monitor(), -1);
    EXPECT_TRUE(other.commands().empty());
}

TEST_F(WQNPControlTest, ARepeatedControlElementStartsAfresh)
{
    // The second element leaves out monitor on purpose: -1 rather than 1 shows that the first
    // element's target is dropped, not merged. Its tour command goes too, leaving one command. The
    // leading underscore in _1x1 is needed because an XML name cannot begin with a digit.
    PatternControlMessage message(Body("<wq:pattern_control ip='1.1.1.1' monitor='1'><wq:tour/></wq:pattern_control>"
                                       "<wq:pattern_control ip='2.2.2.2'><wq:_1x1/></wq:pattern_control>"));
    EXPECT_EQ(message.ip(), "2.2.2.2");
    EXPECT_EQ(message.monitor(), -1);
    ASSERT_EQ(message.commands().size(), 1u);
    EXPECT_EQ(message.commands()[0]->name(), "_1x1");
}

TEST_F(WQNPControlTest, ABodyThatIsNotXmlIsInvalidAndCarriesNothing)
{
    // Empty text, a tag cut short, plain words and crossed tags: each has to give an invalid
    // message from a constructor that returns normally.
    for (const char* text : {"", "<wq:msgbody", "not xml at all", "<a><b></a>"}) {
        PatternControlMessage pattern(text);
        EXPECT_FALSE(pattern.valid()) << text;
        EXPECT_TRUE(pattern.commands().empty()) << text;
        ViewerControlMessage viewer(text);
        EXPECT_FALSE(viewer.valid()) << text;
    }
}

TEST_F(WQNPControlTest, ViewerControlReadsItsViewerAndCommands)
{
    ViewerControlMessage message(Body("<wq:viewer_control ip='10.0.0.5' monitor='1' viewer='7'>"
                                      "<wq:connect ip='192.168.0.9' port='60002' channel='3:0' cam_id='12'/>"
                                      "<wq:ptz pan='-5' tilt='0' zoom='0'/><wq:layout id='1'/></wq:viewer_control>"));
    EXPECT_EQ(message.viewer(), 7); // the tile named by the sender, whatever it is
    // Three elements, two commands: layout is accepted in a pattern control but not here, so each
    // kind of message has its own set of commands.
    ASSERT_EQ(message.commands().size(), 2u);
    EXPECT_EQ(message.commands()[0]->attribute("channel"), "3:0");
    EXPECT_EQ(message.commands()[1]->attribute("pan"), "-5");
    // A value of "0" is kept; only an empty value is left out.
    EXPECT_EQ(message.commands()[1]->attribute("tilt"), "0");
}

TEST_F(WQNPControlTest, CommandTextListsAttributesInNameOrderAndEscapes)
{
    WQNPControl seek("seek");
    seek.setAttribute("timestamp", "12.5");
    EXPECT_EQ(seek.toText(), "<wq:seek timestamp='12.5' />");
    WQNPControl ptz("ptz");
    // Set as zoom, then pan, yet written as pan, then zoom: the text does not depend on the order
    // of the calls.
    ptz.setAttribute("zoom", "1");
    ptz.setAttribute("pan", "2");
    EXPECT_EQ(ptz.toText(), "<wq:ptz pan='2' zoom='1' />");
    EXPECT_EQ(WQNPControl("focus").toText(), "<wq:focus />");
    WQNPControl hostile("connect");
    // Written raw, this value would close the attribute and the element and add a ptz command of
    // its own.
    hostile.setAttribute("ip", "a'/><wq:ptz pan='9");
    EXPECT_EQ(hostile.toText().find("'/><"), std::string::npos);
}

TEST_F(WQNPControlTest, ComposedViewerControlReadsBack)
{
    ViewerControlMessage composed("10.0.0.5", 1, 3, std::make_shared<WQNPControl>("live"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // on a match, npos otherwise.
    EXPECT_EQ(composed.xml().rfind("<?xml version='1.0' encoding='UTF-8'?>\t<wq:msgbody xmlns:wq='", 0), 0u);
    EXPECT_NE(composed.xml().find("\t\t<wq:viewer_control ip='10.0.0.5' monitor='1' viewer='3'><wq:live />\t\t"
                                  "</wq:viewer_control></wq:msgbody>"),
              std::string::npos);
    ViewerControlMessage read(composed.xml());
    EXPECT_EQ(read.ip(), "10.0.0.5");
    EXPECT_EQ(read.monitor(), 1);
    EXPECT_EQ(read.viewer(), 3);
    ASSERT_EQ(read.commands().size(), 1u);
    EXPECT_EQ(read.commands()[0]->name(), "live");

    // Without escaping, the quote in the address would end the attribute and leave two monitor
    // attributes, which is not well-formed XML. Reading back 1 and the whole address shows the
    // quote survived as data.
    ViewerControlMessage hostile("10.0.0.5' monitor='9", 1, 3, std::make_shared<WQNPControl>("focus"));
    ViewerControlMessage back(hostile.xml());
    EXPECT_EQ(back.ip(), "10.0.0.5' monitor='9");
    EXPECT_EQ(back.monitor(), 1);
}

} // namespace
} // namespace wq

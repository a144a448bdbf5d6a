#include "xutil/xml_routine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/TransService.hpp>

#include "testing/support/ManualClock.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

/** Writes down every hook call with the path it saw, text and attributes as UTF-8. */
class RecordingHandler : public GenericXMLHandler {
public:
    explicit RecordingHandler(const char* separator = "/") : GenericXMLHandler(separator) {}

    std::vector<std::string> events;
    std::string text;           //< all characters, joined
    std::vector<std::string> textPaths; //< the path of each characters call
    std::string attributes;     //< "name=value;" of every element

protected:
    void onStartDocument() override { events.push_back("startDocument " + GetCurrentPath()); }
    void onEndDocument() override { events.push_back("endDocument " + GetCurrentPath()); }
    void onStartElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        events.push_back(std::string("start ") + XmlToUtf8(localname).c_str() + " " +
                         GetCurrentPath());
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
            attributes += std::string(XmlToUtf8(attrs.getQName(i)).c_str()) + "=" +
                          XmlToUtf8(attrs.getValue(i)).c_str() + ";";
    }
    void onCharacters(const XMLCh* const chars, const XMLSize_t length) override
    {
        text += XmlToUtf8(std::u16string(chars, length).c_str()).c_str();
        textPaths.push_back(GetCurrentPath());
    }
    void onEndElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) override
    {
        events.push_back(std::string("end ") + XmlToUtf8(localname).c_str() + " " +
                         GetCurrentPath());
    }
};

void ParseFromMemory(const std::string& document, RecordingHandler& handler)
{
    auto reader = CreateSAX2Reader();
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()),
                                            document.size(), u"memory");
    reader->parse(source);
}

TEST(XmlRoutineTest, PathFollowsTheOpenElements)
{
    RecordingHandler handler;
    EXPECT_EQ(handler.GetCurrentPath(), "");
    ParseFromMemory("<a><b/></a>", handler);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"startDocument ", "start a /a",
                                                        "start b /a/b", "end b /a/b", "end a /a",
                                                        "endDocument /"}));
    EXPECT_EQ(handler.GetCurrentPath(), "/");
}

TEST(XmlRoutineTest, PathUsesTheGivenSeparator)
{
    RecordingHandler handler("::");
    ParseFromMemory("<a><b><c/></b></a>", handler);
    EXPECT_EQ(handler.events[3], "start c ::a::b::c");
    EXPECT_EQ(handler.GetCurrentPath(), "::");
}

TEST(XmlRoutineTest, TextBetweenChildrenHasTheParentPathAndMayArriveInPieces)
{
    RecordingHandler handler;
    ParseFromMemory("<a><b>in b</b>one&amp;<![CDATA[two<]]>three<c/></a>", handler);
    EXPECT_EQ(handler.text, "in bone&two<three");
    ASSERT_GE(handler.textPaths.size(), 3u); // the CDATA section at least splits the text
    EXPECT_EQ(handler.textPaths.front(), "/a/b");
    for (size_t i = 1; i < handler.textPaths.size(); ++i)
        EXPECT_EQ(handler.textPaths[i], "/a");
}

TEST(XmlRoutineTest, PathKeepsPrefixesAsWrittenAndNamesInUtf8)
{
    RecordingHandler handler;
    ParseFromMemory("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<p:r xmlns:p=\"urn:x\" xmlns:q=\"urn:x\"><p:e/><q:e/>"
                    "<\xC3\xBC><\xE5\x90\x8D\xE5\x89\x8D/></\xC3\xBC></p:r>",
                    handler);
    EXPECT_EQ(handler.events[2], "start e /p:r/p:e");
    EXPECT_EQ(handler.events[4], "start e /p:r/q:e");
    EXPECT_EQ(handler.events[7], "start \xE5\x90\x8D\xE5\x89\x8D /p:r/\xC3\xBC/\xE5\x90\x8D\xE5\x89\x8D");
}

TEST(XmlRoutineTest, MalformedDocumentThrowsAndLeavesTheOpenNames)
{
    RecordingHandler handler;
    EXPECT_THROW(ParseFromMemory("<a><b></a>", handler), xercesc::SAXParseException);
    EXPECT_EQ(handler.GetCurrentPath(), "/a/b");
}

std::string Nested(size_t depth)
{
    std::string document;
    for (size_t i = 0; i < depth; ++i)
        document += "<e>";
    for (size_t i = 0; i < depth; ++i)
        document += "</e>";
    return document;
}

TEST(XmlRoutineTest, NestingIsBoundedAndADeepDocumentFailsAtOnce)
{
    // At the limit the path is still right; one level more stops the parse as malformed.
    RecordingHandler atLimit;
    ParseFromMemory(Nested(GenericXMLHandler::kMaxDepth), atLimit);
    const std::string& deepest = atLimit.events[GenericXMLHandler::kMaxDepth];
    EXPECT_EQ(deepest.size(), std::string("start e ").size() + 2 * GenericXMLHandler::kMaxDepth);
    EXPECT_EQ(atLimit.GetCurrentPath(), "/");

    RecordingHandler beyond;
    EXPECT_THROW(ParseFromMemory(Nested(GenericXMLHandler::kMaxDepth + 1), beyond), xercesc::SAXParseException);
    EXPECT_EQ(beyond.events.size(), 1 + GenericXMLHandler::kMaxDepth);
    // A peer's 200,000 levels (1.4 MB) end the same way, at the first level too many: this
    // took minutes while the path was rebuilt for every tag.
    RecordingHandler hostile;
    EXPECT_THROW(ParseFromMemory(Nested(200000), hostile), xercesc::SAXParseException);
}

TEST(XmlRoutineTest, ParseDeadlineStopsALongDocumentAndScopesNest)
{
    std::string flat = "<r>";
    for (int i = 0; i < 20000; ++i)
        flat += "<e/>";
    flat += "</r>";
    testing::ManualClock clock;
    clock.SetStepPerRead(TimeValue(0, 1000)); // every look at the clock costs 1 ms

    {
        // 20,000 elements look at the clock some 300 times: past a deadline 100 ms away.
        XmlParseDeadline deadline(clock, clock.Now() + TimeValue(0, 100000));
        RecordingHandler handler;
        EXPECT_THROW(ParseFromMemory(flat, handler), xercesc::SAXParseException);
        {
            XmlParseDeadline generous(clock, clock.Now() + TimeValue(60, 0));
            RecordingHandler inner;
            EXPECT_NO_THROW(ParseFromMemory(flat, inner));
        }
        RecordingHandler again; // the outer deadline holds again
        EXPECT_THROW(ParseFromMemory(flat, again), xercesc::SAXParseException);
    }
    RecordingHandler unlimited;
    EXPECT_NO_THROW(ParseFromMemory(flat, unlimited));
    EXPECT_EQ(unlimited.events.size(), 2u + 2 * 20001);
}

TEST(XmlRoutineTest, LibraryEndsOnlyWhenNoThreadMayStillParse)
{
    InitializeXmlLibrary();
    {
        const XmlLibraryUse use;
        EXPECT_EQ(XmlLibraryUse::Count(), 1u);
        // A holder that stays keeps the library running: parsing still works afterwards.
        EXPECT_FALSE(TerminateXmlLibrary(std::chrono::milliseconds(0)));
        RecordingHandler handler;
        EXPECT_NO_THROW(ParseFromMemory("<a/>", handler));
    }
    EXPECT_EQ(XmlLibraryUse::Count(), 0u);
    EXPECT_TRUE(TerminateXmlLibrary(std::chrono::milliseconds(0)));
}

struct HolderCase {
    const char* name;
    std::u16string xml;
    std::string utf8;
    bool valid; //< both directions give each other
};

const std::vector<HolderCase> kHolderCases = {
    {"empty", u"", "", true},
    {"ascii", u"wq:product", "wq:product", true},
    {"two and three bytes", u"\u00FC\u540D\u20AC", "\xC3\xBC\xE5\x90\x8D\xE2\x82\xAC", true},
    {"surrogate pair", u"x\U0001F600y", "x\xF0\x9F\x98\x80y", true},
    {"unpaired surrogate", u"a\xDC00" "b", "a\xEF\xBF\xBD" "b", false},
};

TEST(XmlRoutineTest, HoldersConvertBothWays)
{
    for (const HolderCase& c : kHolderCases) {
        SCOPED_TRACE(c.name);
        const XmlToUtf8 utf8(c.xml.c_str());
        EXPECT_EQ(std::string(utf8.c_str()), c.utf8);
        EXPECT_EQ(utf8.size(), c.utf8.size());
        if (c.valid) {
            const Utf8ToXml xml(c.utf8.c_str());
            EXPECT_EQ(std::u16string(xml.c_str()), c.xml);
            EXPECT_EQ(xml.size(), c.xml.size());
        }
    }
    EXPECT_STREQ(XmlToUtf8(nullptr).c_str(), "");
    EXPECT_EQ(std::u16string(Utf8ToXml(nullptr).c_str()), u"");
    EXPECT_EQ(std::u16string(Utf8ToXml("a\xFF" "b\xE2\x82").c_str()), u"a\uFFFDb\uFFFD");
}

TEST(XmlRoutineTest, HoldersAgreeWithTheParserTranscoderOnValidText)
{
    xercesc::XMLTransService::Codes code;
    std::unique_ptr<xercesc::XMLTranscoder> transcoder(
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            xercesc::XMLRecognizer::UTF_8, code, 16384));
    ASSERT_TRUE(transcoder);
    for (const HolderCase& c : kHolderCases) {
        if (!c.valid || c.xml.empty())
            continue;
        SCOPED_TRACE(c.name);
        std::string bytes(4 * c.xml.size(), '\0');
        XMLSize_t eaten = 0;
        const XMLSize_t written = transcoder->transcodeTo(
            c.xml.data(), c.xml.size(), reinterpret_cast<XMLByte*>(bytes.data()), bytes.size(),
            eaten, xercesc::XMLTranscoder::UnRep_RepChar);
        bytes.resize(written);
        EXPECT_EQ(XmlToUtf8(c.xml.c_str()).c_str(), bytes);

        std::u16string units(c.utf8.size() + 1, u'\0');
        std::vector<unsigned char> sizes(c.utf8.size() + 1);
        const XMLSize_t made = transcoder->transcodeFrom(
            reinterpret_cast<const XMLByte*>(c.utf8.data()), c.utf8.size(), units.data(),
            units.size(), eaten, sizes.data());
        units.resize(made);
        EXPECT_EQ(Utf8ToXml(c.utf8.c_str()).c_str(), units);
    }
}

/** Writes a file into the folder and gives its path. */
std::string Write(const testing::TempDir& folder, const std::string& name, const std::string& content)
{
    testing::WriteFile(folder.path(name), content);
    return folder.path(name);
}

TEST(XmlRoutineTest, ReaderLoadsNoExternalEntityOrDtd)
{
    testing::TempDir folder{"xmlroutine"};
    const std::string secret = Write(folder, "secret.txt", "TOPSECRET");
    const std::string dtd = Write(folder, 
        "outside.dtd", "<!ATTLIST root leak CDATA \"FROMDTD\">\n<!ENTITY inner \"FROMDTD\">\n");
    const std::string document = Write(folder, 
        "document.xml", "<?xml version=\"1.0\"?>\n"
                        "<!DOCTYPE root SYSTEM \"file://" + dtd + "\" [\n"
                        "  <!ENTITY secret SYSTEM \"file://" + secret + "\">\n"
                        "  <!ENTITY relative SYSTEM \"secret.txt\">\n"
                        "  <!ENTITY remote SYSTEM \"http://127.0.0.1:9/entity\">\n"
                        "]>\n"
                        "<root own=\"1\">[&secret;][&relative;][&remote;]</root>\n");
    RecordingHandler handler;
    auto reader = CreateSAX2Reader();
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->parse(document.c_str());

    EXPECT_EQ(handler.text, "[][][]");
    EXPECT_EQ(handler.attributes, "own=1;");
    EXPECT_EQ(handler.GetCurrentPath(), "/");
}

TEST(XmlRoutineTest, HandlerAsEntityResolverRefusesToo)
{
    testing::TempDir folder{"xmlroutine"};
    const std::string secret = Write(folder, "secret.txt", "TOPSECRET");
    const std::string document =
        "<!DOCTYPE root [<!ENTITY secret SYSTEM \"file://" + secret + "\">]><root>&secret;</root>";
    RecordingHandler handler;
    auto reader = CreateSAX2Reader();
    reader->setEntityResolver(&handler);
    reader->setContentHandler(&handler);
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()),
                                            document.size(), u"memory");
    reader->parse(source);
    EXPECT_EQ(handler.text, "");
}

TEST(XmlRoutineTest, ReaderStopsAnEntityExpansionBomb)
{
    // Some hundred thousand expansions: well past the limit, yet quick to expand should the
    // limit ever be lost, so that the test fails instead of hanging.
    std::string document = "<!DOCTYPE root [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int i = 1; i <= 5; ++i) {
        document += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            document += "&e" + std::to_string(i - 1) + ";";
        document += "\">";
    }
    document += "]><root>&e5;</root>";
    RecordingHandler handler;
    EXPECT_THROW(ParseFromMemory(document, handler), xercesc::SAXParseException);
    EXPECT_LT(handler.text.size(), 1000000u);
}

} // namespace
} // namespace wq

/*
 * Runs the text conversion, DOM parser and generic document wrappers over short literal documents
 * and small files, and checks results as well as refusals. Each test builds its own objects, and
 * the files it writes go into the folder that Path() names. Paths pass through ToUtf16 first,
 * since the wrappers take UTF-16 names. The conversion and parser calls report success as a bool,
 * the Generic classes as 1 or 0, and nodes that are not there come back as empty text or null
 * nodes. Several checks depend on an earlier step in the same test, such as a default value that
 * is written back and later saved.
 */
#include <cstring>
#include <fstream>
#include <filesystem>

#include <sys/stat.h>

#include "TarselCommon/tests/TestFolder.h"
#include "TarselCommon/xml/CStrConverter.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselCommon/xml/GenericXml.h"
#include "platform/text/TextConversion.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using XmlWrappersTest = testing::TestFolder;

TEST_F(XmlWrappersTest, FixedBufferConversionAlwaysLeavesRoomForTheTerminator)
{
    // A case is ok when the UTF-8 bytes plus one terminator fit into size. The second text needs 2
    // + 1 + 1 = 4 bytes, so 4 passes and 3 is refused.
    struct Case {
        const char16_t* text;
        int size;
        bool ok;
    } cases[] = {
        {u"abc", 4, true},          // three bytes and the terminator
        {u"abc", 3, false},         // would leave no terminator
        {u"\u00E4b", 4, true},      // two bytes for the first letter
        {u"\u00E4b", 3, false},
        {u"", 1, true},
        {u"a", 0, false},
    };
    for (const Case& c : cases) {
        char buffer[8];
        // The 'x' filling and the -7 below are marks: a terminator found later must have been
        // written by the call, and a changed length would show that a refused call touched it.
        std::memset(buffer, 'x', sizeof buffer);
        int length = -7;
        EXPECT_EQ(CStrConverter::WideCharToMultiByte(65001, c.text, &length, buffer, c.size), c.ok);
        if (c.ok) {
            EXPECT_EQ(length, int(std::strlen(buffer)));
            // In every accepted case size is exactly the length plus one, so this is the
            // terminator's place: index 3 for "abc" with size 4.
            EXPECT_EQ(buffer[c.size - 1], '\0');
        } else {
            EXPECT_EQ(length, -7);
        }
    }
    char unused[4];
    // A null target is refused even though the size claims four bytes, and the length pointer may
    // be null as well.
    EXPECT_FALSE(CStrConverter::WideCharToMultiByte(65001, u"a", nullptr, nullptr, 4));
    EXPECT_FALSE(CStrConverter::WideCharToMultiByte(949, u"a", nullptr, unused, 4)) << "no such code page here";
}

TEST_F(XmlWrappersTest, StringConversions)
{
    EXPECT_EQ(CStrConverter::MultiByteToWideChar(65001, "ab\0cd", 5), u"ab") << "ends at the first NUL";
    // The three bytes carry the bits 1101, 010101 and 011100, which join to 0xD55C.
    EXPECT_EQ(CStrConverter::ToCString("\xED\x95\x9C", 65001), u"\uD55C");
    EXPECT_EQ(CStrConverter::ToStdString(u"\uD55C", 65001), "\xED\x95\x9C");
    EXPECT_EQ(CStrConverter::ToStdString(u"", 65001), "");
    int length = 0;
    // The caller owns the array this overload returns, so it goes straight into a unique_ptr that
    // releases it with delete[].
    std::unique_ptr<char[]> owned(CStrConverter::WideCharToMultiByte(65001, std::u16string(u"h\u00E9"), &length));
    // Here the length counts the terminator: one byte for h, two for the accented letter and one
    // for the end make 4. The fixed buffer overload reports the length without it.
    EXPECT_EQ(length, 4);
    EXPECT_STREQ(owned.get(), "h\xC3\xA9");
    std::shared_ptr<char[]> shared;
    EXPECT_TRUE(CStrConverter::WideCharToMultiByte(65001, u"xy", shared, length));
    EXPECT_EQ(length, 3);
    EXPECT_STREQ(shared.get(), "xy");
}

TEST_F(XmlWrappersTest, ParserQueriesFragmentsByQualifiedName)
{
    CXMLParser parser;
    // The prefix wq is declared nowhere in this text, yet it must load, and the queries below use
    // the prefixed names just as they are written.
    ASSERT_TRUE(parser.LoadXML(u"<wq:pelion>\n  <wq:pattern name='a'>t</wq:pattern>\n  <wq:pattern/>\n</wq:pelion>"));
    auto patterns = parser.GetXMLNodes(u"wq:pattern");
    EXPECT_EQ(CXMLParser::GetXMLNodeListCount(patterns), 2);
    auto missing = parser.GetXMLNodes(u"wq:none");
    EXPECT_EQ(CXMLParser::GetXMLNodeListCount(missing), 0);
    // Counting accepts a null list and gives 0, so callers need no check of their own before it.
    CComPtr<IXMLDOMNodeList> null;
    EXPECT_EQ(CXMLParser::GetXMLNodeListCount(null), 0);
    CComPtr<IXMLDOMNode> first = patterns->Item(0);
    EXPECT_EQ(CXMLParser::GetNodeName(first), u"wq:pattern");
    EXPECT_EQ(CXMLParser::GetAttrValue(first, u"name"), u"a");
    EXPECT_EQ(CXMLParser::GetAttrValue(first, u"missing"), u"");
    // The text t belongs to a child node of the element, so reading an element's text takes the
    // step through GetFirstChild.
    EXPECT_EQ(CXMLParser::GetNodeValue(CXMLParser::GetFirstChild(first)), u"t");
    EXPECT_EQ(CXMLParser::GetNodeValue(first), u"") << "an element has no value";
    EXPECT_EQ(CXMLParser::GetNodeName(CXMLParser::GetFirstChild(parser.GetRoot())), u"wq:pattern")
        << "white space between elements is no child";
    // XPath positions start at 1, so [2] is the second pattern, while Item(0) above counts from 0.
    EXPECT_EQ(CXMLParser::GetNodeName(parser.GetXMLNode(u"wq:pelion/wq:pattern[2]")), u"wq:pattern");
    EXPECT_FALSE(CXMLParser::Convert(CXMLParser::GetFirstChild(first)));
}

TEST_F(XmlWrappersTest, FailedLoadsLogOnlyARedactedPrefix)
{
    // The capture has to exist before the load, or the record of the failure would not be in it.
    wq::testing::LogCapture log("wq.vms.tarselcommon");
    CXMLParser parser;
    const char16_t* text = u"<wq:login user='admin' digest='5F:4D:CC:3B'>secret-text<broken>";
    EXPECT_FALSE(parser.LoadXML(text));
    // A failed load still keeps the text it was given; only the document is absent, as the null
    // root shows.
    EXPECT_EQ(parser.GetXML(), text);
    EXPECT_FALSE(parser.GetRoot());
    ASSERT_FALSE(log.records().empty());
    const std::string& line = log.records().back().message;
    // 63 is the length of the whole text, not of the logged part. The user value is masked, and
    // the loop below makes sure that neither the digest nor the element text follows.
    EXPECT_NE(line.find("load xml [length 63, begins '<wq:login user='*****' digest='"), std::string::npos) << line;
    for (const char* secret : {"admin", "5F:4D", "secret-text"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret;
}

TEST_F(XmlWrappersTest, LoadFromFile)
{
    std::string file = Path("a.xml");
    // The first three bytes are the UTF-8 byte order mark, which must not disturb the parsing. The
    // stream is a temporary, so the file is flushed and closed before the load reads it.
    std::ofstream(file) << "\xEF\xBB\xBF<r><n>\xED\x95\x9C\xEA\xB8\x80</n></r>";
    CXMLParser parser;
    std::u16string path = platform::text::ToUtf16(file);
    ASSERT_TRUE(parser.LoadFromFile(path.c_str()));
    EXPECT_EQ(CXMLParser::GetNodeValue(CXMLParser::GetFirstChild(parser.GetXMLNode(u"r/n"))), u"\uD55C\uAE00");

    wq::testing::LogCapture log("wq.vms.tarselcommon");
    std::ofstream(Path("empty.xml")).close();
    std::u16string empty = platform::text::ToUtf16(Path("empty.xml"));
    EXPECT_FALSE(parser.LoadFromFile(empty.c_str()));
    ASSERT_GE(log.records().size(), 2u);
    // The count of bytes read is the last record but one, because the failed load logs once more
    // after it.
    EXPECT_NE(log.records()[log.records().size() - 2].message.find("read 0 byte from file"), std::string::npos);
    std::u16string none = platform::text::ToUtf16(Path("none.xml"));
    EXPECT_FALSE(parser.LoadFromFile(none.c_str()));

    // Only what the parser would take is read: not a device that never ends, not a file above
    // the document bound (here one without blocks on the disk).
    EXPECT_FALSE(parser.LoadFromFile(u"/dev/zero"));
    const std::string large = Path("large.xml");
    std::ofstream(large) << "<r/>";
    std::filesystem::resize_file(large, wq::msxml::kMaxDocumentBytes + 1);
    EXPECT_FALSE(parser.LoadFromFile(platform::text::ToUtf16(large).c_str()));
    // The message shows that the size check refused the file, and not the parser stumbling over
    // the zero bytes behind the element.
    EXPECT_NE(log.records().back().message.find("is no regular file of at most"), std::string::npos);
}

TEST_F(XmlWrappersTest, GenericDocumentBuildSelectAndSave)
{
    Generic::CXml xml;
    ASSERT_EQ(xml.Create(u"root"), 1);
    EXPECT_EQ(xml.GetRoot()->GetOuterXml(), u"<root/>");
    EXPECT_EQ(xml.GetRoot()->GetInnerXml(), u"<root/>") << "a self-closing tag is returned whole";
    EXPECT_EQ(xml.CreateNode(u"camera", u"wq")->GetName(), u"wq:camera");
    EXPECT_EQ(xml.CreateNode(u"camera")->GetName(), u"camera");

    auto root = xml.GetRoot();
    // With 0 a missing child is only looked up, with 1 it is created, as for size below. An
    // apostrophe is not allowed in an element name, so both calls give a null node.
    EXPECT_TRUE(root->GetChild(u"it's", 0)->IsNull());
    auto child = root->GetChild(u"it's", 1);
    EXPECT_TRUE(child->IsNull()) << "not a valid element name";
    auto size = root->GetChild(u"size", 1);
    ASSERT_FALSE(size->IsNull());
    // Reading an empty element with a default has a side effect: 5 is returned and also stored as
    // the element's text.
    EXPECT_EQ(size->GetValue(5), 5);
    EXPECT_EQ(size->GetOuterXml(), u"<size>5</size>") << "the default is written back";
    auto flag = root->NewChild(u"flag");
    flag->SetValue(u"yes");
    // Reading as a bool rewrites the text too: afterwards the element holds 1 instead of yes.
    EXPECT_TRUE(flag->GetValue(true));
    EXPECT_EQ(flag->GetValue(), u"1");
    EXPECT_EQ(flag->GetAttribute(u"n", 7), 7);
    EXPECT_EQ(flag->SetAttribute(u"n", 3), 1);
    EXPECT_EQ(flag->GetAttribute(u"n", 7), 3);
    EXPECT_TRUE(root->HasChildren());
    // The two children are size and flag; the refused name left nothing behind.
    EXPECT_EQ(root->GetChildren()->GetCount(), 2);
    EXPECT_EQ(root->GetChildren()->GetItem(u"flag")->GetName(), u"flag");
    // An index out of range gives a null node object, not a null pointer, so the result can be
    // used without a check.
    EXPECT_TRUE(root->GetChildren()->GetItem(9)->IsNull());

    std::u16string file = platform::text::ToUtf16(Path("out.xml"));
    EXPECT_EQ(xml.Save(file.c_str()), 1);
    EXPECT_EQ(xml.GetXmlFile(), file);
    EXPECT_EQ(xml.Save(u"/nonexistent-folder/x.xml"), 0);
    Generic::CXml reread;
    ASSERT_EQ(reread.Open(file), 1);
    // The default passed here is 0, so the 5 can only come from the saved file.
    EXPECT_EQ(reread.SelectSingleNode(u"size")->GetValue(0), 5);

    Generic::CXml empty;
    // A count of -1 tells that there is no document at all, and GetItem on such a list still
    // returns a usable null node.
    EXPECT_EQ(empty.SelectNodes(u"//x")->GetCount(), -1);
    EXPECT_TRUE(empty.SelectNodes(u"//x")->GetItem(0)->IsNull());
    EXPECT_EQ(empty.Save(file.c_str()), 0);
}

TEST_F(XmlWrappersTest, GenericSelectsCamerasOfAReplyAndDecodesBase64)
{
    Generic::CXml xml;
    ASSERT_EQ(xml.LoadXml(u"<wq:reply><wq:camera/><x><wq:camera/></x><wq:camera/></wq:reply>"), 1);
    // contains() compares the name as plain text, which finds the elements at any depth without a
    // declared prefix: two below the reply and one inside x.
    auto cameras = xml.SelectNodes(u"//*[contains(name(),'wq:camera')]");
    ASSERT_EQ(cameras->GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(cameras->GetItem(i)->GetName(), u"wq:camera");

    EXPECT_EQ(xml.Base64Encode(reinterpret_cast<const uint8_t*>("abcd"), 4), u"YWJjZA==");
    int32_t length = 0;
    // Decoding takes two calls: with a null buffer only the length is set, here to 4, and the
    // second call fills a buffer of that size.
    EXPECT_EQ(xml.Base64Decode(u"YWJjZA==", nullptr, length), 1);
    EXPECT_EQ(length, 4);
    uint8_t buffer[4];
    EXPECT_EQ(xml.Base64Decode(u"YWJjZA==", buffer, length), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abcd");
    EXPECT_EQ(xml.Base64Decode(u"**", nullptr, length), 0);
    EXPECT_EQ(Generic::CXml().Base64Decode(u"YQ==", nullptr, length), 0) << "no document";
}

TEST_F(XmlWrappersTest, DocumentsAndStylesheetsAreReadFromFilesOnlyUpToTheDocumentBound)
{
    // The stylesheet is also a well-formed document, so one file can serve both CXsl and CXml in
    // the loop below.
    const std::string stylesheet = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                   "<xsl:template match='/'/></xsl:stylesheet>";
    const std::string large = Path("large.xsl");
    std::ofstream(large) << stylesheet;
    std::filesystem::resize_file(large, wq::msxml::kMaxDocumentBytes + 1); // no blocks on the disk
    const std::string fits = Path("fits.xsl");
    std::ofstream(fits) << stylesheet;
    const std::string pipe = Path("pipe.xsl");
    // Opening a pipe for reading normally blocks until a writer comes, so a wrapper that simply
    // opened it would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int opens;
    } cases[] = {
        {fits, 1},
        {large, 0},
        {"/dev/zero", 0}, // a device that never ends
        {pipe, 0},        // a pipe without a writer: never waited for
        {Path("none.xsl"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Generic::CXsl xsl;
        EXPECT_EQ(xsl.Open(platform::text::ToUtf16(c.path)), c.opens);
        Generic::CXml xml;
        EXPECT_EQ(xml.Open(platform::text::ToUtf16(c.path)), c.opens);
        // The root is present exactly when Open succeeded: a refused file must not leave a
        // document behind.
        EXPECT_EQ(!xml.GetRoot()->IsNull(), c.opens == 1);
    }
}

TEST_F(XmlWrappersTest, TransformToFileEndsWithAZeroByte)
{
    // The stylesheet writes the number of c elements as plain text, so the document with two of
    // them gives the single character 2.
    std::ofstream(Path("t.xsl")) << "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                    "<xsl:output method='text'/><xsl:template match='/'>"
                                    "<xsl:value-of select='count(//c)'/></xsl:template></xsl:stylesheet>";
    Generic::CXsl xsl;
    ASSERT_EQ(xsl.Open(platform::text::ToUtf16(Path("t.xsl"))), 1);
    Generic::CXml xml;
    xml.LoadXml(u"<r><c/><c/></r>");
    ASSERT_EQ(xsl.TransformToFile(xml, platform::text::ToUtf16(Path("out.txt"))), 1);
    std::ifstream in(Path("out.txt"), std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The explicit length 2 is needed because a string built from the literal alone would stop
    // before the zero byte.
    EXPECT_EQ(out, std::string("2\0", 2));
    EXPECT_EQ(Generic::CXsl().TransformToFile(xml, u"x"), 0);
}

} // namespace
} // namespace wq

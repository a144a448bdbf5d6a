#include "platform/msxml/XmlDom.h"
#include "platform/text/TextConversion.h"

#include <gtest/gtest.h>

namespace {

CComPtr<IXMLDOMDocument> Load(std::u16string_view text)
{
    auto doc = IXMLDOMDocument::Create();
    EXPECT_TRUE(doc->LoadXml(text)) << doc->LastError();
    return doc;
}

std::u16string NameOf(const CComPtr<IXMLDOMNode>& node)
{
    return node ? node->NodeName() : u"<null>";
}

TEST(XmlDomTest, QualifiedNamesSelectAsWrittenWithOrWithoutDeclaration)
{
    const std::u16string texts[] = {
        u"<wq:reply><wq:camera id='1'><wq:name>one</wq:name></wq:camera><wq:camera id='2'/></wq:reply>",
        u"<wq:reply xmlns:wq='urn:vantor'><wq:camera id='1'><wq:name>one</wq:name></wq:camera>"
        u"<wq:camera id='2'/></wq:reply>",
    };
    for (const std::u16string& text : texts) {
        auto doc = Load(text);
        auto cameras = doc->SelectNodes(u"wq:reply/wq:camera");
        ASSERT_TRUE(cameras);
        EXPECT_EQ(cameras->Length(), 2);
        EXPECT_EQ(NameOf(cameras->Item(0)), u"wq:camera");
        EXPECT_EQ(cameras->Item(0)->LocalName(), u"camera");
        EXPECT_EQ(doc->GetElementsByTagName(u"wq:camera")->Length(), 2);
        EXPECT_EQ(doc->GetElementsByTagName(u"camera")->Length(), 0);
        EXPECT_EQ(doc->SelectNodes(u"//*[contains(name(),'wq:camera')]")->Length(), 2);
        EXPECT_EQ(doc->SelectNodes(u"//*[local-name()='camera']")->Length(), 2);
        EXPECT_EQ(doc->SelectNodes(u"//wq:*")->Length(), 4);
        auto name = doc->SelectSingleNode(u"//wq:camera[@id='1']/wq:name");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->Text(), u"one");
        EXPECT_EQ(doc->SelectSingleNode(u"//wq:camera[2]/@id")->NodeValue(), u"2");

        // An element cut out of the reply and parsed on its own still selects by prefix.
        auto part = Load(cameras->Item(0)->Xml());
        EXPECT_EQ(NameOf(part->SelectSingleNode(u"wq:camera/wq:name")), u"wq:name");
    }
}

TEST(XmlDomTest, UndeclaredPrefixesAreWrittenBackAsTheyCame)
{
    auto doc = Load(u"<wq:a wq:x='1'><b>t</b></wq:a>");
    EXPECT_EQ(doc->DocumentElement()->Xml(), u"<wq:a wq:x=\"1\"><b>t</b></wq:a>");
    EXPECT_EQ(doc->DocumentElement()->GetAttribute(u"wq:x"), u"1");
    EXPECT_EQ(NameOf(doc->SelectSingleNode(u"wq:a/@wq:x")), u"wq:x");
}

TEST(XmlDomTest, SelectionNamespacesSelectByUri)
{
    auto doc = Load(u"<p:a xmlns:p='urn:one'><p:b/></p:a>");
    EXPECT_FALSE(doc->SelectSingleNode(u"q:a/q:b"));
    doc->SetSelectionNamespace(u"q", u"urn:one");
    EXPECT_EQ(NameOf(doc->SelectSingleNode(u"q:a/q:b")), u"p:b");
    doc->SetSelectionNamespace(u"q", u"urn:other");
    EXPECT_FALSE(doc->SelectSingleNode(u"q:a/q:b"));
}

TEST(XmlDomTest, WhitespaceOnlyTextIsNoChild)
{
    auto doc = Load(u"<a>\n  <b/>\n\t<c> x </c>\r\n<d xml:space='preserve'> </d></a>");
    auto root = doc->DocumentElement();
    EXPECT_EQ(root->ChildNodes()->Length(), 3);
    EXPECT_EQ(NameOf(root->FirstChild()), u"b");
    EXPECT_EQ(doc->SelectSingleNode(u"a/c")->FirstChild()->NodeValue(), u" x ");
    EXPECT_EQ(doc->SelectSingleNode(u"a/d")->ChildNodes()->Length(), 1);
}

TEST(XmlDomTest, RefusesDocumentTypesAndExternalEntities)
{
    const std::u16string texts[] = {
        u"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
        u"<!DOCTYPE a SYSTEM 'file:///etc/passwd'><a/>",
        u"<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>",
        u"<!DOCTYPE a [<!ENTITY % p SYSTEM 'http://127.0.0.1:1/x.dtd'> %p;]><a/>",
        u"<!DOCTYPE a [<!ENTITY l0 'ha'><!ENTITY l1 '&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;'>"
        u"<!ENTITY l2 '&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;'>]><a>&l2;</a>",
    };
    for (const std::u16string& text : texts) {
        auto doc = IXMLDOMDocument::Create();
        EXPECT_FALSE(doc->LoadXml(text));
        EXPECT_EQ(doc->LastError(), "document type declarations are not accepted");
        EXPECT_FALSE(doc->DocumentElement());
    }
    // An entity reference without declaration is an error, not a file read.
    auto doc = IXMLDOMDocument::Create();
    EXPECT_FALSE(doc->LoadXml(u"<a>&passwd;</a>"));
}

TEST(XmlDomTest, MalformedTextFailsAndLeavesAnEmptyDocument)
{
    const std::u16string texts[] = {u"", u"<a>", u"<a></b>", u"text", u"<a x='1' x='2'/>"};
    for (const std::u16string& text : texts) {
        auto doc = Load(u"<old/>");
        EXPECT_FALSE(doc->LoadXml(text));
        EXPECT_FALSE(doc->LastError().empty());
        EXPECT_FALSE(doc->DocumentElement());
        EXPECT_EQ(doc->GetElementsByTagName(u"old")->Length(), 0);
    }
}

TEST(XmlDomTest, XPathFunctionsAndFailures)
{
    auto doc = Load(u"<r><item n='a'>1</item><item n='b'>2</item><other/></r>");
    EXPECT_EQ(doc->SelectNodes(u"//item[contains(@n,'b')]")->Item(0)->Text(), u"2");
    EXPECT_EQ(doc->SelectNodes(u"/r/*[name()='other']")->Length(), 1);
    EXPECT_EQ(doc->SelectNodes(u"//item[position() mod 2 = 1]")->Length(), 1);
    EXPECT_EQ(doc->SelectNodes(u"//item[. * 2 > 3]")->Length(), 1);
    EXPECT_FALSE(doc->SelectNodes(u"//item[")) << "syntax error";
    EXPECT_FALSE(doc->SelectNodes(u"count(//item)")) << "not a node set";
    EXPECT_EQ(doc->SelectNodes(u"//missing")->Length(), 0);
    EXPECT_FALSE(doc->SelectSingleNode(u"//missing"));
}

TEST(XmlDomTest, RewritesOnlyNameTestsWithUnboundPrefixes)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"wq:a/wq:b", "*[name()='wq:a']/*[name()='wq:b']"},
        {"//wq:a[@wq:x='wq:y']", "//*[name()='wq:a'][@*[name()='wq:x']='wq:y']"},
        {"child::wq:a", "child::*[name()='wq:a']"},
        {"wq:*", "*[starts-with(name(),'wq:')]"},
        {"//*[contains(name(),'wq:camera')]", "//*[contains(name(),'wq:camera')]"},
        {"q:a | a and b", "q:a | a and b"},
        {"a * 2 div b", "a * 2 div b"},
        {"@xml:lang", "@xml:lang"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wq::msxml::RewriteXPathForTest(c.in, {"q"}), c.out) << c.in;
}

TEST(XmlDomTest, BuildsEditsAndKeepsRemovedNodesUsable)
{
    auto doc = IXMLDOMDocument::Create();
    doc->CreateProcessingInstruction(u"xml", u"version=\"1.0\" encoding=\"UTF-8\"");
    auto root = doc->CreateElement(u"wq:root", u"urn:vantor");
    ASSERT_TRUE(root);
    EXPECT_TRUE(doc->AppendChild(root));
    EXPECT_FALSE(doc->AppendChild(doc->CreateElement(u"second"))) << "one document element";
    auto child = doc->CreateElement(u"camera");
    root->AppendChild(child);
    EXPECT_TRUE(child->SetAttribute(u"name", u"a<b&\"c\""));
    EXPECT_TRUE(child->SetAttribute(u"name", u"front"));
    auto attr = doc->CreateAttribute(u"p:id", u"urn:p");
    attr->SetText(u"7");
    EXPECT_TRUE(child->SetAttributeNode(attr));
    EXPECT_TRUE(child->SetText(u"x & y"));
    EXPECT_EQ(doc->Xml(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wq:root xmlns:wq=\"urn:vantor\">"
                          u"<camera xmlns:p=\"urn:p\" name=\"front\" p:id=\"7\">x &amp; y</camera></wq:root>\n");
    EXPECT_FALSE(child->AppendChild(root)) << "an ancestor cannot become a child";
    EXPECT_FALSE(child->AppendChild(IXMLDOMDocument::Create()->CreateElement(u"foreign")));

    auto removed = root->RemoveChild(child);
    ASSERT_TRUE(removed);
    EXPECT_EQ(root->ChildNodes()->Length(), 0);
    EXPECT_EQ(removed->Text(), u"x & y");
    EXPECT_FALSE(removed->ParentNode());
    root->AppendChild(removed);
    EXPECT_EQ(NameOf(root->FirstChild()), u"camera");
    EXPECT_TRUE(child->RemoveAttribute(u"name"));
    EXPECT_FALSE(child->GetAttribute(u"name"));
}

TEST(XmlDomTest, NodesOutliveTheirDocumentHandleAndReloads)
{
    CComPtr<IXMLDOMNode> kept;
    {
        auto doc = Load(u"<a><b>kept</b></a>");
        kept = doc->SelectSingleNode(u"a/b");
        doc->LoadXml(u"<c/>");
        EXPECT_EQ(NameOf(doc->DocumentElement()), u"c");
    }
    EXPECT_EQ(kept->Text(), u"kept");
    EXPECT_EQ(NameOf(kept->ParentNode()), u"a");
}

TEST(XmlDomTest, TextRoundTripsBeyondAscii)
{
    auto doc = Load(u"<a t='\u00E4\u4E2D'>\u041F\U0001F600</a>");
    EXPECT_EQ(doc->DocumentElement()->Text(), u"\u041F\U0001F600");
    EXPECT_EQ(doc->DocumentElement()->GetAttribute(u"t"), u"\u00E4\u4E2D");
    // LoadXml ignores a declared encoding: the text is already decoded.
    EXPECT_TRUE(doc->LoadXml(u"<?xml version='1.0' encoding='ISO-8859-1'?><a>\u00E4</a>"));
    EXPECT_EQ(doc->DocumentElement()->Text(), u"\u00E4");
    // Bytes follow their declaration.
    EXPECT_TRUE(doc->LoadBytes("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4</a>"));
    EXPECT_EQ(doc->DocumentElement()->Text(), u"\u00E4");
}

/** Text as UTF-16 little-endian bytes behind their byte-order mark. */
std::string Utf16LeFile(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text)
        bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

/** How a document saved in `encoding` begins: its declaration, in that encoding. */
std::string SavedDeclaration(const std::string& encoding)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    return encoding == "UTF-16" ? Utf16LeFile(platform::text::ToUtf16(declaration)) : declaration;
}

/** The document saved begins with the declaration of `encoding`, and loads again the same. */
void ExpectSavedInAndReadBack(const IXMLDOMDocument& doc, const std::string& encoding)
{
    const std::string saved = doc.SaveToBytes();
    EXPECT_EQ(saved.substr(0, SavedDeclaration(encoding).size()), SavedDeclaration(encoding));
    auto again = IXMLDOMDocument::Create();
    ASSERT_TRUE(again->LoadBytes(saved)) << again->LastError();
    EXPECT_EQ(again->DocumentElement()->Xml(), doc.DocumentElement()->Xml());
}

TEST(XmlDomTest, ADocumentIsSavedInItsDeclaredEncodingOnlyWhenItReadsBackFromIt)
{
    // Files as stored, each declaring its encoding. Some encodings encode the markup itself (UTF-7
    // writes "<" as "+ADw-", HZ opens with "~}"): saved in them, no reader would find the
    // declaration again, so those documents are saved in UTF-8.
    struct Case {
        const char* declared;
        std::string bytes;
        std::string savedIn;
    } cases[] = {
        {"UTF-8", "<?xml version='1.0' encoding='UTF-8'?><a b='\xC3\xA4'>\xE4\xB8\xAD</a>", "UTF-8"},
        {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?><a b='\xE4'>\xE4</a>", "ISO-8859-1"},
        {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?><a b='\x80'>x</a>", "windows-1252"},
        {"US-ASCII", "<?xml version='1.0' encoding='US-ASCII'?><a b='c'>x</a>", "US-ASCII"},
        {"Shift_JIS", "<?xml version='1.0' encoding='Shift_JIS'?><a b='c'>\x93\xfa</a>", "Shift_JIS"},
        {"UTF-16", Utf16LeFile(u"<?xml version='1.0' encoding='UTF-16'?><a b='\u00E4'>\u4E2D</a>"), "UTF-16"},
        {"UTF-7", "<?xml version='1.0' encoding='UTF-7'?><a b='c'>x</a>", "UTF-8"},
        {"utf-7", "<?xml version='1.0' encoding='utf-7'?><a b='c'>x</a>", "UTF-8"},
        {"HZ-GB-2312", "<?xml version='1.0' encoding='HZ-GB-2312'?><a b='c'>x</a>", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        auto doc = IXMLDOMDocument::Create();
        ASSERT_TRUE(doc->LoadBytes(c.bytes)) << doc->LastError();
        ExpectSavedInAndReadBack(*doc, c.savedIn);
    }
}

TEST(XmlDomTest, ADocumentItsDeclaredEncodingCannotHoldIsSavedInUtf8)
{
    // A legacy code page writes a character outside it in text as a reference, but a name, a
    // comment or a CDATA section cannot hold one.
    struct Case {
        const char* declared;
        std::u16string text;
        std::string savedIn;
    } cases[] = {
        {"ISO-8859-1", u"<a b='\u00E4\u4E2D'>\u00E4\u4E2D</a>", "ISO-8859-1"},
        {"ISO-8859-1", u"<\u4E2D/>", "UTF-8"},
        {"ISO-8859-1", u"<a><!--\u4E2D--></a>", "UTF-8"},
        {"ISO-8859-1", u"<a><![CDATA[\u4E2D]]></a>", "UTF-8"},
        {"Shift_JIS", u"<\u4E2D/>", "Shift_JIS"},
        {"UTF-16", u"<\u4E2D><!--\U0001F600--></\u4E2D>", "UTF-16"},
        {"UTF-7", u"<a/>", "UTF-8"},
        {"no-such-encoding", u"<a/>", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.declared) + " " + platform::text::ToUtf8(c.text));
        auto doc = Load(c.text);
        doc->CreateProcessingInstruction(u"xml", u"version=\"1.0\" encoding=\"" +
                                                     platform::text::ToUtf16(c.declared) + u"\"");
        ExpectSavedInAndReadBack(*doc, c.savedIn);
    }
}

TEST(XmlDomTest, Base64)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {{"", u""}, {"f", u"Zg=="}, {"fo", u"Zm8="}, {"foo", u"Zm9v"}, {std::string("\0\xFF", 2), u"AP8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(wq::msxml::EncodeBase64(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.text);
        EXPECT_EQ(wq::msxml::DecodeBase64(c.text), c.bytes);
    }
    EXPECT_EQ(wq::msxml::DecodeBase64(u"Zm9v\r\nYmFy"), "foobar");
    EXPECT_FALSE(wq::msxml::DecodeBase64(u"Zm9*"));
    EXPECT_FALSE(wq::msxml::DecodeBase64(u"Zg==Zg=="));
}

TEST(XmlDomTest, NamespaceValuesWithMarkupCharactersAreSavedEscapedAndReadBackTheSame)
{
    // The values as read: '<', '&', both quotes, '>' and white space that an attribute folds.
    const std::u16string text = u"<a xmlns='x&lt;y&amp;z' xmlns:p=\"q&quot;'&gt;&#9;&#10;\"><p:b/></a>";
    auto doc = Load(text);
    const std::u16string element = doc->DocumentElement()->Xml();
    const std::u16string whole = doc->Xml();
    const std::string bytes = doc->SaveToBytes();
    for (const std::u16string& saved : {element, whole, platform::text::ToUtf16(bytes)}) {
        auto again = IXMLDOMDocument::Create();
        ASSERT_TRUE(again->LoadXml(saved)) << again->LastError();
        EXPECT_EQ(again->DocumentElement()->Xml(), element);
    }
    EXPECT_NE(element.find(u"xmlns=\"x&lt;y"), std::u16string::npos);
    // The document itself keeps the values it read.
    EXPECT_EQ(doc->DocumentElement()->Xml(), element);
}

} // namespace

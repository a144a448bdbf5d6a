#include "platform/msxml/XmlDom.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Sheet(const std::string& body)
{
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:output method='text'/>"
        + body + "</xsl:stylesheet>";
}

TEST(XslStylesheetTest, TransformsADocument)
{
    wq::msxml::XslStylesheet xsl;
    ASSERT_TRUE(xsl.LoadBytes(Sheet("<xsl:template match='/'>"
                                    "<xsl:for-each select='//item'><xsl:value-of select='@n'/>"
                                    "<xsl:text> </xsl:text></xsl:for-each></xsl:template>")));
    auto doc = IXMLDOMDocument::Create();
    ASSERT_TRUE(doc->LoadXml(u"<r><item n='a'/><item n='b'/></r>"));
    EXPECT_EQ(xsl.Transform(*doc), "a b ");
}

TEST(XslStylesheetTest, RefusesFileAndNetworkAccess)
{
    const wq::testing::TempDir folder("wq-xsl");
    const fs::path& dir = folder.root();
    fs::path secret = dir / "secret.xml";
    std::ofstream(secret) << "<s>secret-content</s>";
    fs::path written = dir / "written.txt";

    auto doc = IXMLDOMDocument::Create();
    ASSERT_TRUE(doc->LoadXml(u"<r/>"));

    // document() of a file or a URL gives nothing.
    for (std::string uri : {secret.string(), "file://" + secret.string(), std::string("http://127.0.0.1:1/x")}) {
        wq::msxml::XslStylesheet xsl;
        ASSERT_TRUE(xsl.LoadBytes(Sheet("<xsl:template match='/'><xsl:value-of select=\"document('" + uri
                                        + "')\"/></xsl:template>")));
        auto out = xsl.Transform(*doc);
        EXPECT_TRUE(!out || out->find("secret-content") == std::string::npos) << uri;
    }

    // Importing a stylesheet file is refused.
    std::ofstream(dir / "inc.xsl") << Sheet("<xsl:template match='/'>included</xsl:template>");
    wq::msxml::XslStylesheet importing;
    EXPECT_FALSE(importing.LoadBytes(Sheet("<xsl:import href='" + (dir / "inc.xsl").string() + "'/>")));

    // Writing another output document is refused.
    wq::msxml::XslStylesheet writer;
    if (writer.LoadBytes("<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                         "<xsl:template match='/'><xsl:document href='" + written.string()
                         + "'>x</xsl:document></xsl:template></xsl:stylesheet>"))
        writer.Transform(*doc);
    EXPECT_FALSE(fs::exists(written));

    // A stylesheet with a DTD is refused like any document.
    wq::msxml::XslStylesheet withDtd;
    EXPECT_FALSE(withDtd.LoadBytes("<!DOCTYPE x [<!ENTITY e SYSTEM '" + secret.string() + "'>]>" + Sheet("")));
}

} // namespace

// The document model's fuzz entry in the ordinary test build (its seeds, seeded random mutations
// of them and every input a fuzz run once found), and the caps that bound what a document can
// make a load spend.

#include "platform/msxml/fuzz/DomFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(DomFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const std::vector<std::string> seeds = wq::fuzz::DomSeeds();
    for (const std::string& seed : seeds) { // every seed is a document the model loads
        CComPtr<IXMLDOMDocument> document = IXMLDOMDocument::Create();
        const std::string_view bytes = std::string_view(seed).substr(1);
        EXPECT_TRUE(seed[0] ? document->LoadBytes(bytes) : document->LoadXml(platform::text::ToUtf16(bytes)))
            << document->LastError() << " in " << seed;
    }
    const wq::fuzz::FuzzEntry entry{"msxml_dom_fuzzer", &wq::fuzz::FuzzDom, &wq::fuzz::DomSeeds};
    wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 2000);
}

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(DomFuzzRegressionTest, NestingAndSizeAreCapped)
{
    CComPtr<IXMLDOMDocument> document = IXMLDOMDocument::Create();
    EXPECT_TRUE(document->LoadBytes(Nested(256))) << document->LastError();
    EXPECT_FALSE(document->LoadBytes(Nested(100000)));
    EXPECT_NE(document->LastError().find("depth"), std::string::npos) << document->LastError();
    EXPECT_FALSE(document->DocumentElement());

    // One byte over the cap is refused before the parser reads anything.
    std::string large = "<a>";
    large.resize(wq::msxml::kMaxDocumentBytes - 3, ' ');
    large += "</a>";
    EXPECT_FALSE(document->LoadBytes(large));
    EXPECT_EQ(document->LastError(), "document too large");
}

} // namespace

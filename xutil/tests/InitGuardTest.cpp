/*
 * Tests the guard that reads a product descriptor at start-up and fills the process-wide product
 * name, version, brand, branch and internet flag. The guard takes one init until the matching
 * fini, and a failed read counts as an init too, so the fixture closes it before and after its
 * tests, and loops close it after each case. The other tests need no descriptor: they cover the
 * version's text and order, and the digest texts. The printed messages are compared because they
 * tell apart failures that all return false.
 */
#include "xutil/wq_init_guard.h"

#include <climits>
#include <cstring>
#include <map>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "xutil/exception.h"
#include "xutil/tests/InitTestSupport.h"

namespace {

using ::testing::HasSubstr;
using wq::GetBrandCode;
using wq::GetProductName;
using wq::GetProductVersion;
using wq::ProductVersion;
using wq::WQInitGuard;
using wq::testing::ProductDescriptor;
using wq::testing::TempDir;
using wq::testing::WriteFile;

/** Leaves the guard uninitialised whatever a test did. */
void FiniQuietly()
{
    // fini throws when the guard is not open, which is the normal state after a test that closed
    // it. Capturing ends after the handler, so it stops on both paths; GoogleTest allows one
    // capture of standard output at a time.
    try {
        ::testing::internal::CaptureStdout();
        WQInitGuard::fini();
    } catch (const wq::CallingSequenceException&) {
    }
    ::testing::internal::GetCapturedStdout();
}

// Closing the guard on both sides keeps a test independent of what ran before it, also when an
// assertion left a test early with the guard still open.
class InitGuardTest : public ::testing::Test {
protected:
    void SetUp() override { FiniQuietly(); }
    void TearDown() override { FiniQuietly(); }

    /** init on a descriptor with the attributes; returns the result and the printed text. */
    std::pair<bool, std::string> InitWith(const std::string& attributes)
    {
        // Calls share one file name, so a later call replaces the descriptor. The guard must be
        // closed in between, or init refuses without reading it.
        const std::string file = m_temp / "product_version.xml";
        WriteFile(file, ProductDescriptor(attributes));
        ::testing::internal::CaptureStdout();
        const bool ok = WQInitGuard::init(file);
        return {ok, ::testing::internal::GetCapturedStdout()};
    }

    TempDir m_temp{"wq-init"};
};

TEST_F(InitGuardTest, DescriptorValidity)
{
    struct Case {
        const char* attributes;
        bool valid;
    };
    // A descriptor needs a name other than None and at least one of major, minor and revision
    // above zero: 0.0.7 passes, 0.0.0 does not. Text that is no number counts as zero.
    const Case cases[] = {
        {R"(name="Orvalis" major_version="1" minor_version="0" revision="0")", true},
        {R"(name="Marden" major_version="0" minor_version="0" revision="7")", true},
        {R"(major_version="3" minor_version="2" revision="1")", false},             // no name
        {R"(name="None" major_version="3" minor_version="2" revision="1")", false}, // name None
        {R"(name="Orvalis" major_version="0" minor_version="0" revision="0")", false},
        {R"(name="Orvalis" build_number="350")", false}, // build alone is no version
        {R"(name="" major_version="3")", false},          // an empty value is skipped
        {R"(name="Orvalis" major_version="abc" minor_version="x" revision="")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto [ok, printed] = InitWith(c.attributes);
        EXPECT_EQ(c.valid, ok);
        // The read and init each report an invalid descriptor.
        EXPECT_EQ(c.valid ? "" : "invalid version.\ninvalid version.\n", printed);
        // Cases run one after another, so values kept from a valid descriptor would show up here.
        if (!c.valid) {
            EXPECT_EQ("None", GetProductName()) << "a failed read leaves the identity reset";
            EXPECT_EQ(0, GetProductVersion().major);
        }
        // Closing here also lets the next case call init again.
        EXPECT_TRUE(WQInitGuard::fini()) << "the guard is initialised even after a bad read";
    }
}

TEST_F(InitGuardTest, ReadsEveryAttributeOfTheProductElementOnly)
{
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(WQInitGuard::init(WQ_XUTIL_TEST_DATA "/product_version.xml"));
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ("Orvalis", GetProductName());
    const ProductVersion::retval v = GetProductVersion();
    EXPECT_EQ(3, v.major);
    EXPECT_EQ(2, v.minor);
    EXPECT_EQ(1, v.revision);
    EXPECT_EQ(4711, v.build);
    EXPECT_EQ(3, GetBrandCode());
    EXPECT_EQ("release-3.2", wq::GetBranchName());
    EXPECT_TRUE(wq::IsSupportInternet());

    ASSERT_TRUE(WQInitGuard::fini());
    EXPECT_EQ("None", GetProductName()) << "fini resets name and version";
    EXPECT_EQ(0, GetProductVersion().build);
    // Only the name and the version are reset, so these three must be read before fini as well as
    // after it to show the difference.
    EXPECT_EQ(3, GetBrandCode()) << "brand, branch and internet flag survive fini";
    EXPECT_EQ("release-3.2", wq::GetBranchName());
    EXPECT_TRUE(wq::IsSupportInternet());
}

TEST_F(InitGuardTest, VendorTextsAndInternetFlag)
{
    struct Case {
        const char* vendor;
        const char* internet;
        uint8_t brand;
        bool supportInternet;
    };
    // Both attributes are matched exactly: "y" and "Yes" do not switch the internet flag on, and
    // "wqd" is as unknown as "Acme", which gives brand 255.
    const Case cases[] = {
        {"WQD", "Y", 0, true},          {"TESSAR", "N", 1, false},  {"QUIRON", "y", 2, false},
        {"HALDEN", "Yes", 3, false},    {"DORVO_HK", "Y", 4, true}, {"DORVO_CHINA", "Y", 5, true},
        {"wqd", "Y", 255, true},        {"Acme", "Y", 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        const std::string attributes = std::string("name=\"Orvalis\" major_version=\"1\" vendor=\"") +
                                       c.vendor + "\" support_internet=\"" + c.internet + "\"";
        ASSERT_TRUE(InitWith(attributes).first);
        EXPECT_EQ(c.brand, GetBrandCode());
        EXPECT_EQ(c.supportInternet, wq::IsSupportInternet());
        WQInitGuard::fini();
    }
}

TEST_F(InitGuardTest, ASecondProductElementOverwritesWhatItCarries)
{
    const std::string file = m_temp / "two.xml";
    // The second element has no major version, so 2 stays from the first, while the name and the
    // minor version are replaced: the result is Marden 2.7.
    WriteFile(file, "<wq:products xmlns:wq=\"urn:x\">"
                    "<wq:product name=\"Orvalis\" major_version=\"2\" minor_version=\"5\"/>"
                    "<wq:product name=\"Marden\" minor_version=\"7\"/></wq:products>");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(WQInitGuard::init(file));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("Marden", GetProductName());
    EXPECT_EQ(2, GetProductVersion().major);
    EXPECT_EQ(7, GetProductVersion().minor);
}

TEST_F(InitGuardTest, InitFiniSequence)
{
    // A failed read still initialises: a second init is refused, fini works once.
    ::testing::internal::CaptureStdout();
    // The missing file makes init return false, yet the guard is open from here on.
    EXPECT_FALSE(WQInitGuard::init(m_temp / "missing.xml"));
    EXPECT_EQ("invalid version.\ninvalid version.\n", ::testing::internal::GetCapturedStdout());

    WriteFile(m_temp / "good.xml", ProductDescriptor(R"(name="Orvalis" major_version="1")"));
    ::testing::internal::CaptureStdout();
    // This descriptor is valid, so the false result comes from the guard's state alone. No
    // "invalid version" is printed, as nothing is read.
    EXPECT_FALSE(WQInitGuard::init(m_temp / "good.xml"));
    EXPECT_EQ("re-init is not allowed.\n", ::testing::internal::GetCapturedStdout());

    // The one fini belongs to the failed init above, because the refused second one opened
    // nothing.
    EXPECT_TRUE(WQInitGuard::fini());
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(WQInitGuard::fini(), wq::CallingSequenceException);
    EXPECT_EQ("fini failed due to not init\n", ::testing::internal::GetCapturedStdout());

    // After fini the guard can start again.
    EXPECT_TRUE(InitWith(R"(name="Orvalis" major_version="1")").first);
}

TEST_F(InitGuardTest, MalformedAndEmptyDescriptors)
{
    const std::string broken = m_temp / "broken.xml";
    // The text stops inside a tag, so the parser raises an error instead of delivering the product
    // element.
    WriteFile(broken, "<wq:products xmlns:wq=\"urn:x\"><wq:product name=\"Orvalis\"");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(WQInitGuard::init(broken));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // The parser's exception is caught within init and printed; the caller sees just a false
    // result.
    EXPECT_THAT(printed, HasSubstr("WQInitGuard::init(), catch SAXParseException exception and "
                                   "error_msg: ["));
    EXPECT_THAT(printed, HasSubstr("invalid version.\n"));
    // The failed init left the guard open, so without this the next init would be refused as a
    // repeat and print another message.
    WQInitGuard::fini();

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(WQInitGuard::init(""));
    EXPECT_EQ("invalid version.\ninvalid version.\n", ::testing::internal::GetCapturedStdout());
}

TEST_F(InitGuardTest, ExternalEntitiesAreNotRead)
{
    const std::string secret = m_temp / "secret.txt";
    WriteFile(secret, "Stolen");
    const std::string file = m_temp / "entity.xml";
    // The entity refers to a second local file, and the name attribute uses the entity. Were it
    // expanded, the product name would be that file's content.
    WriteFile(file, "<?xml version=\"1.0\"?>\n<!DOCTYPE wq:products [<!ENTITY e SYSTEM \"file://" +
                        secret + "\">]>\n<wq:products xmlns:wq=\"urn:x\"><wq:product name=\"&e;\" "
                                 "major_version=\"1\"/></wq:products>");
    ::testing::internal::CaptureStdout();
    // The result is not checked, since the test accepts a refused descriptor as well as a name
    // left without the file's content.
    WQInitGuard::init(file);
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE("Stolen", GetProductName());
}

TEST(ProductVersionText, ValidRangesAndBoundedText)
{
    struct Case {
        ProductVersion::retval version;
        const char* text;
    };
    const Case cases[] = {
        {{2, 4, 1, 350}, "2.4.1.350"},
        {{1, 999999, 0, 0}, "1.999999.0.0"},
        {{100, 0, 0, 0}, "100.0.0.0"},
        {{0, 4, 1, 350}, "0.0.0.0"},
        {{101, 4, 1, 350}, "0.0.0.0"},
        {{2, 1000000, 1, 1}, "0.0.0.0"},
        {{2, -1, 1, 1}, "0.0.0.0"},
        // Longer than the 19 characters of the array: cut, never overflowed.
        {{100, 999999, INT_MAX, INT_MAX}, "100.999999.21474836"},
    };
    for (const Case& c : cases) {
        const wq::SharedText text = wq::VersionToText(c.version);
        // The pointer is checked first so that a missing text is reported as such and not as a
        // differing one.
        ASSERT_NE(nullptr, text.get());
        EXPECT_STREQ(c.text, text.get());
    }
}

TEST(ProductVersionText, MakeAndOrder)
{
    const ProductVersion::retval made = wq::MakeProductVersion(3, 2, 1);
    EXPECT_EQ(3, made.major);
    EXPECT_EQ(2, made.minor);
    EXPECT_EQ(1, made.revision);
    EXPECT_EQ(0, made.build);
    // One part out of range clears all of them: the revision of 1 is valid in each of these calls
    // and still comes back as 0.
    for (auto bad : {wq::MakeProductVersion(0, 1, 1), wq::MakeProductVersion(101, 1, 1),
                     wq::MakeProductVersion(1, 1000000, 1)}) {
        EXPECT_EQ(0, bad.major);
        EXPECT_EQ(0, bad.minor);
        EXPECT_EQ(0, bad.revision);
    }

    // Ordered by major, then minor, then revision; the build takes no part.
    std::map<ProductVersion::retval, std::string> byVersion;
    byVersion[{2, 0, 5, 0}] = "b";
    byVersion[{1, 9, 9, 0}] = "a";
    byVersion[{2, 1, 0, 0}] = "c";
    // The map finds the existing key and assigns to it, so "b" is replaced and three entries
    // remain.
    byVersion[{2, 0, 5, 99}] = "b2"; // same key as {2,0,5,0}
    ASSERT_EQ(3u, byVersion.size());
    auto it = byVersion.begin();
    EXPECT_EQ("a", (it++)->second);
    EXPECT_EQ("b2", (it++)->second);
    EXPECT_EQ("c", it->second);
    EXPECT_LT((ProductVersion::retval{2, 0, 5, 0}), (ProductVersion::retval{2, 0, 6, 0}));
}

TEST(DigestText, HexColonTextAndSha1)
{
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00};
    // Two upper-case digits stand for a byte, with colons between bytes and none at the end.
    EXPECT_STREQ("0A:FF", wq::HexColonText(bytes, 2).get());
    EXPECT_STREQ("00", wq::HexColonText(bytes + 2, 1).get());
    // No bytes or no input gives a null pointer, not an empty text, so a caller has to check
    // before using the result.
    EXPECT_EQ(nullptr, wq::HexColonText(bytes, 0).get());
    EXPECT_EQ(nullptr, wq::HexColonText(nullptr, 3).get());

    EXPECT_STREQ("A9:99:3E:36:47:06:81:6A:BA:3E:25:71:78:50:C2:6C:9C:D0:D8:9D",
                 wq::Sha1HexDigest("abc").get());
    // Empty input still has a digest, unlike the empty byte range above.
    EXPECT_STREQ("DA:39:A3:EE:5E:6B:4B:0D:32:55:BF:EF:95:60:18:90:AF:D8:07:09",
                 wq::Sha1HexDigest("").get());
    // Every byte counts, an embedded NUL too.
    EXPECT_STRNE(wq::Sha1HexDigest(std::string("a\0b", 3)).get(), wq::Sha1HexDigest("a").get());
    // A SHA-1 digest has 20 bytes, so the text has 40 digits and 19 colons, whatever the input's
    // length.
    EXPECT_EQ(59u, std::strlen(wq::Sha1HexDigest("password").get()));
}

TEST_F(InitGuardTest, UuidTextIsATimeBasedUuid)
{
    ASSERT_TRUE(InitWith(R"(name="Orvalis" major_version="1")").first);
    // The 1 that opens the third group is the UUID version for time-based ones; the fourth group
    // starts with 8, 9, a or b because its top two bits hold the variant.
    const std::regex form("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-1[0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-"
                          "[0-9a-fA-F]{12}");
    const std::string first = wq::GenerateUuidText();
    const std::string second = wq::GenerateUuidText();
    // 32 digits and 4 hyphens make 36 characters. The size is asserted before the loop below
    // indexes into the text.
    ASSERT_EQ(36u, first.size());
    for (size_t hyphen : {8u, 13u, 18u, 23u})
        EXPECT_EQ('-', first[hyphen]);
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    // Two calls in quick succession must still differ, so the clock reading alone may not decide
    // the text.
    EXPECT_NE(first, second);
}

} // namespace

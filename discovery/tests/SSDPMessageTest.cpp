/*
 * Checks the SSDP texts in both directions: what SSDPMessage writes for announcements and
 * searches, and what parse and the receipt rules accept. Whole messages are compared where
 * possible, so header order, spacing and line ends are part of the contract. The writer tests use
 * fixed versions, addresses and dates, while the generated uuid is taken from the context itself.
 * Refusals are told apart by their result, their log text or the exception thrown.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "discovery/ssdp_message.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/wq_namespace.h"

using namespace wq;
using wq::testing::LogCapture;

namespace {

// Searches all records captured so far, so a match may stem from an earlier call in the same test.
bool Logged(const LogCapture& log, const std::string& text)
{
    return std::any_of(log.records().begin(), log.records().end(),
                       [&](const LogCapture::Record& r) { return r.message.find(text) != std::string::npos; });
}

// The inputs are fixed but the uuid is not: it is new for each context, so expectations must be
// built from c.uuid.
SSDPContext FixedContext()
{
    ProductVersion::retval version;
    version.major = 2;
    version.minor = 5;
    version.revision = 1;
    version.build = 7;
    SSDPContext c = MakeDeviceContext(version, "10.1.2.3", 80, "239.1.1.1", 2000);
    return c;
}

} // namespace

TEST(SSDPMessageTest, DeviceContextNamesItsThreeServices)
{
    SSDPContext c = FixedContext();
    // A uuid in text form has 32 hex digits and 4 hyphens.
    ASSERT_EQ(c.uuid.size(), 36u);
    EXPECT_EQ(c.location, "http://10.1.2.3:80/bin/devicedesc.dll");
    EXPECT_EQ(c.device_type, "urn:schemas-orvalis-example:device:k-series:1.0");
    ASSERT_EQ(c.usn_map.size(), 3u);
    // The checks walk the map in key order: "urn:...:device" comes before "urn:...:service", and
    // both before "uuid:".
    auto it = c.usn_map.begin();
    EXPECT_EQ(it->first, c.device_type);
    EXPECT_EQ(it->second, "uuid:" + c.uuid + "::urn:schemas-orvalis-example:device:k-series:1.0");
    ++it;
    EXPECT_EQ(it->first, "urn:schemas-orvalis-example:service:marden:1.0");
    ++it;
    // The bare uuid entry is its own USN, whereas the typed entries join uuid and type with "::".
    EXPECT_EQ(it->first, "uuid:" + c.uuid);
    EXPECT_EQ(it->second, "uuid:" + c.uuid);
    EXPECT_EQ(c.headers.at("PRODUCTNAME.ORVALIS.EXAMPLE"), "Marden");
    EXPECT_EQ(c.headers.at("PRODUCTVERSION.ORVALIS.EXAMPLE"), "2.5.1.7");
    EXPECT_EQ(c.headers.at("WQNP.ORVALIS.EXAMPLE"), "239.1.1.1:2000");
    EXPECT_NE(MakeDeviceContext({}, "a", 1, "b", 2).uuid, c.uuid);
}

TEST(SSDPMessageTest, AliveTextsAreExact)
{
    SSDPUsnMap usns{{"urn:x:device:d:1", "uuid:u::urn:x:device:d:1"}, {"uuid:u", "uuid:u"}};
    SSDPHeaders own{{"PRODUCTVERSION.ORVALIS.EXAMPLE", "1.2.3.4"}, {"PRODUCTNAME.ORVALIS.EXAMPLE", "Marden"},
                    {"WQNP.ORVALIS.EXAMPLE", "239.1.1.1:2000"}};
    SSDPMessage writer(usns);
    // One text is made per USN entry, in map order, so front() is the device and back() the bare
    // uuid. The product headers were given unsorted but are written sorted by name, after the
    // fixed ones.
    SSDPTexts texts = writer.makeAlive(600, "http://h/", 1234, 1, own);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.front(),
              "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=600\r\n"
              "LOCATION: http://h/\r\nNT: urn:x:device:d:1\r\nNTS: ssdp:alive\r\n"
              "SERVER: Microsoft-Windows-NT/5.1 UPnP/1.1 Marden/1.2.3.4\r\nUSN: uuid:u::urn:x:device:d:1\r\n"
              "BOOTID.UPNP.ORG: 1234\r\nCONFIGID.UPNP.ORG: 1\r\nPRODUCTNAME.ORVALIS.EXAMPLE: Marden\r\n"
              "PRODUCTVERSION.ORVALIS.EXAMPLE: 1.2.3.4\r\nWQNP.ORVALIS.EXAMPLE: 239.1.1.1:2000\r\n\r\n");

    // Without a product name the SERVER line says "unknown", and the product name line is left out
    // instead of being sent empty.
    own.erase("PRODUCTNAME.ORVALIS.EXAMPLE");
    const std::string missing = writer.makeAlive(600, "http://h/", 1, 1, own).back();
    EXPECT_NE(missing.find("UPnP/1.1 unknown/1.2.3.4\r\n"), std::string::npos);
    EXPECT_EQ(missing.find("PRODUCTNAME"), std::string::npos);

    EXPECT_EQ(writer.makeByebye(7, 1).back(), "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nNT: uuid:u\r\n"
                                              "NTS: ssdp:byebye\r\nUSN: uuid:u\r\nBOOTID.UPNP.ORG: 7\r\n"
                                              "CONFIGID.UPNP.ORG: 1\r\n\r\n");
    EXPECT_NE(writer.makeUpdate("http://h/", 7, 1, 8).front().find("NTS: ssdp:update\r\n"), std::string::npos);

    // Both responses repeat the searched target "ssdp:all" in ST, not the type of the entry they
    // answer for.
    SSDPTexts responses = writer.makeSearchResponses("http://h/", 600, "ssdp:all", 7, 1, own,
                                                     "Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_EQ(responses.size(), 2u);
    for (const std::string& r : responses) {
        // rfind with position 0 can match only at the start, so this tests the prefix; the rest of
        // each response is left open.
        EXPECT_EQ(r.rfind("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=600\r\nDATE: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
                          "EXT: \r\nLOCATION: http://h/\r\nST: ssdp:all\r\n",
                          0),
                  0u);
    }
    // No date is passed here, so the writer must supply one itself; nothing else in the text ends
    // in " GMT".
    EXPECT_NE(writer.makeSearchResponses("l", 1, "st", 1, 1, own).front().find(" GMT\r\n"), std::string::npos);
}

TEST(SSDPMessageTest, SearchWritersCheckTheirArguments)
{
    SSDPMessage writer;
    // MX must lie between 1 and 5: both neighbours, 0 and 6, are refused, and 5 is accepted below.
    EXPECT_THROW(writer.makeMulticastSearch(0, "ssdp:all"), InvalidArgumentException);
    EXPECT_THROW(writer.makeMulticastSearch(6, "ssdp:all"), InvalidArgumentException);
    EXPECT_THROW(writer.makeMulticastSearch(5, ""), InvalidArgumentException);
    EXPECT_EQ(writer.makeMulticastSearch(5, "ssdp:all"),
              "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: ssdp:discover\r\nMX: 5\r\nST: ssdp:all\r\n\r\n");
    EXPECT_THROW(writer.makeUnicastSearch("1.", 1900, "ssdp:all"), InvalidArgumentException);
    EXPECT_THROW(writer.makeUnicastSearch("10.0.0.5", 0, "ssdp:all"), InvalidArgumentException);
    EXPECT_THROW(writer.makeUnicastSearch("10.0.0.5", 1900, ""), InvalidArgumentException);
    // A unicast search names the device in HOST and carries no MX line.
    EXPECT_EQ(writer.makeUnicastSearch("10.0.0.5", 1900, "ssdp:all"),
              "M-SEARCH * HTTP/1.1\r\nHOST: 10.0.0.5:1900\r\nMAN: ssdp:discover\r\nST: ssdp:all\r\n\r\n");
}

TEST(SSDPMessageTest, ParseSplitsLinesAndKeepsTheFirstHeader)
{
    struct Case {
        const char* text;
        int count;
        const char* name;
        const char* value;
    } cases[] = {
        {"NOTIFY * HTTP/1.1\r\nnts:  ssdp:alive \r\n\r\n", 1, "NTS", "ssdp:alive"},
        {"NOTIFY * HTTP/1.1\r\nHOST : x\r\n", 1, "HOST ", "x"},
        {"NOTIFY * HTTP/1.1\nUSN: first\rUSN: second\r\n", 1, "USN", "first"},
        {"NOTIFY * HTTP/1.1\r\n:novalue\r\nnocolon\r\nEMPTY:  \r\nA:b:c\r\n", 1, "A", "b:c"},
        {"NOTIFY * HTTP/1.1\r\n\r\n", 0, nullptr, nullptr},
    };
    // The cases show these rules in turn: names become upper case and values are trimmed; a space
    // before the colon stays in the name; a lone CR or LF ends a line, and the first of two equal
    // names wins; lines with no name, colon or value are dropped, and "A:b:c" splits at its first
    // colon. The start line is not counted.
    for (const Case& c : cases) {
        SSDPHeaders headers;
        std::string startLine;
        EXPECT_EQ(SSDPMessage::parse(c.text, headers, startLine), c.count) << c.text;
        EXPECT_EQ(startLine, "NOTIFY * HTTP/1.1");
        // The last case has no header to look up, and a null name must not be used as a key.
        if (c.name) {
            EXPECT_EQ(headers[c.name], c.value) << c.text;
        }
    }
    SSDPHeaders headers;
    std::string startLine;
    EXPECT_THROW(SSDPMessage::parse("", headers, startLine), InvalidArgumentException);
}

TEST(SSDPMessageTest, ReceiptRulesLogTheFirstMissingHeader)
{
    LogCapture log("wq.common.all");
    const std::string full = "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=600\r\nLOCATION: l\r\nSERVER: s\r\nST: ssdp:all\r\n"
                             "USN: uuid:u\r\nBOOTID.UPNP.ORG: 1\r\n\r\n";
    SSDPHeaders headers;
    EXPECT_TRUE(IsSearchResponse(full, headers, log.category()));
    EXPECT_EQ(headers.size(), 6u);

    std::string noBoot = full;
    // Exactly one line goes, its CRLF included, so the rest of the message stays well formed.
    noBoot.erase(noBoot.find("BOOTID"), std::string("BOOTID.UPNP.ORG: 1\r\n").size());
    // The map still comes from the accepted message, which had a BOOTID. The refusal shows that
    // this old entry does not stand in for the missing one.
    EXPECT_FALSE(IsSearchResponse(noBoot, headers, log.category()));
    EXPECT_TRUE(Logged(log, "missed BOOTID.UPNP.ORG header, illegal message."));

    const size_t before = log.records().size();
    EXPECT_FALSE(IsSearchResponse("NOTIFY * HTTP/1.1\r\nNTS: ssdp:alive\r\n", headers, log.category()));
    EXPECT_EQ(log.records().size(), before) << "another start line is dropped silently";
    // With the right start line but no headers, the message is reported in the log, unlike the
    // foreign start line above. The bare "HTTP/1.1" below has no line end and throws instead.
    EXPECT_FALSE(IsSearchResponse("HTTP/1.1 200 OK\r\n\r\n", headers, log.category()));
    EXPECT_TRUE(Logged(log, "received illegal SSDP message."));
    EXPECT_THROW(IsSearchResponse("HTTP/1.1", headers, log.category()), InvalidArgumentException);

    SSDPHeaders search{{"HOST", "239.255.255.250:1900"}, {"MX", "1"}, {"ST", "ssdp:all"}};
    EXPECT_FALSE(IsAcceptableSearch(search, log.category()));
    EXPECT_TRUE(Logged(log, "missed MAN header, illegal message."));
    // The quoted form of the MAN value is accepted, and it was the only header still lacking.
    search["MAN"] = "\"ssdp:discover\"";
    EXPECT_TRUE(IsAcceptableSearch(search, log.category()));
}

/*
 * Checks the PTZ preset and the authorization responses, which both carry a payload length and XML
 * without a nonce. PayloadPdu builds the bytes and Parse feeds them to either message type. The
 * reading tests show which elements are kept, dropped or defaulted, and the marshal tests write a
 * message and parse it into a second one. Broken XML reaches the caller as an exception, while a
 * wrong payload length gives false.
 */
#include "wqsp2/wqcp2_ptz_auth_resp.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xercesc/sax/SAXParseException.hpp>

#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

// The attributes are just the 4-byte length and the text, so the XML starts at byte 48, after the
// 44-byte header.
Bytes PayloadPdu(uint8_t type, const std::string& xml)
{
    return PduBuilder().respHeader(type, 200, static_cast<uint32_t>(4 + xml.size())).u32(static_cast<uint32_t>(xml.size())).text(xml);
}

template <typename M>
bool Parse(M& m, const Bytes& pdu)
{
    return m.parse(pdu.data(), static_cast<uint32_t>(pdu.size()));
}

TEST(PtzPresetRespTest, KeepsOnlyNamedPointsBelow100UnderChannelsInBounds)
{
    // Of the five points in the first element, 99 and 0 survive: 100 and -1 are out of range and 5
    // has no name. The second element repeats channel 7:0 and the third names no channel.
    const std::string xml = R"(<?xml version="1.0"?>
<wq:wqsp xmlns:wq="urn:x" method="query-ptz-preset">
 <wq:points channel="7:0">
  <wq:point id="99" name="a"/><wq:point id="100" name="b"/><wq:point id="5"/>
  <wq:point id="-1" name="c"/><wq:point id="0" name="home"/>
 </wq:points>
 <wq:points channel="7:0"><wq:point id="1" name="second"/></wq:points>
 <wq:points><wq:point id="2" name="lost"/></wq:points>
 <wq:points channel="8:1"><wq:point id="3" name="dock"/></wq:points>
</wq:wqsp>)";
    WQCP2QueryPTZPresetRespMessage m;
    ASSERT_TRUE(Parse(m, PayloadPdu(144, xml)));
    WQCP2QueryPTZPresetRespMessage::PointList points;
    // Two, not three: the first element for a channel wins and the later point "second" is not
    // added. Points keep document order, so 99 comes before 0.
    ASSERT_EQ(m.get_points({7, 0}, points), 2u);
    EXPECT_EQ(points[0]->id, 99);
    EXPECT_EQ(points[1]->name, "home");
    ASSERT_EQ(m.get_points({8, 1}, points), 1u);
    EXPECT_EQ(points[0]->name, "dock"); // the points of the channel-less element were dropped
    // The list still holds the point of channel 8:1 here; an unknown channel returns 0 and must
    // also clear it.
    EXPECT_EQ(m.get_points({7, 1}, points), 0u);
    EXPECT_TRUE(points.empty());
    // Channel numbers out of bounds throw, unlike a valid channel that merely has no presets.
    EXPECT_THROW(m.get_points({0, 0}, points), InvalidArgumentException);
    EXPECT_THROW(m.get_points({100001, 0}, points), InvalidArgumentException);
    EXPECT_EQ(m.presets.size(), 2u);

    // Only the end is compared, so the header part of the dump may change without breaking this
    // test.
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("channel[7:0]\n  id[99], name[a]\n  id[0], name[home]\n"
                                                  "channel[8:1]\n  id[3], name[dock]\n"));
}

TEST(PtzPresetRespTest, MarshalReadsBack)
{
    WQCP2QueryPTZPresetRespMessage m;
    m.tid = testing::kTid;
    m.status_code = 200;
    auto p = boost::make_shared<WQCP2QueryPTZPresetRespMessage::ptz_preset_point_t>();
    p->id = 4;
    // The quotes must be escaped inside the name attribute for the text to read back the same.
    p->name = "gate \"north\"";
    m.presets[{2, 0}] = {p};
    const Bytes pdu = ToBytes(m.marshal());
    ASSERT_FALSE(pdu.empty());
    // Marshal fills in both lengths: the attributes follow the 44-byte header, and the payload
    // follows the 4-byte length field as well.
    EXPECT_EQ(m.attrs_len, pdu.size() - 44);
    EXPECT_EQ(m.payload_len, pdu.size() - 48);

    WQCP2QueryPTZPresetRespMessage read;
    ASSERT_TRUE(Parse(read, pdu));
    WQCP2QueryPTZPresetRespMessage::PointList points;
    ASSERT_EQ(read.get_points({2, 0}, points), 1u);
    EXPECT_EQ(points[0]->name, p->name);
}

TEST(PtzPresetRespTest, SyntaxErrorsReachTheCaller)
{
    WQCP2QueryPTZPresetRespMessage m;
    // Here the Xerces exception itself comes out, so code that catches only XMLParseException, as
    // the describe response throws, may not see it.
    EXPECT_THROW(Parse(m, PayloadPdu(144, "<wq:wqsp xmlns:wq=\"urn:x\"><wq:points>")), xercesc::SAXParseException);
    // The attributes take 8 bytes, 4 of length and 4 of text. Declaring 8 forgets that the length
    // field is part of them, so the payload would run 4 bytes too far.
    const Bytes exact = PduBuilder().respHeader(144, 200, 8).u32(8).text("<a/>");
    EXPECT_FALSE(Parse(m, exact)); // payload length equal to the attribute bytes
}

TEST(QueryAuthRespTest, ReadsTheUserAndTheChannelRights)
{
    const std::string xml = R"(<wq:wqsp xmlns:wq="urn:x" method="query-authorization">
 <wq:authorization uid="12" gid="3">
  <wq:acl channel="1:0" playlive="T" control_ptz="F" manual_rec="T" export="T" playback="F"/>
  <wq:acl channel="2:0" playlive="Y" control_ptz="T"/>
  <wq:acl channel="0:0" playlive="T"/>
 </wq:authorization>
</wq:wqsp>)";
    WQCP2QueryAuthRespMessage m;
    ASSERT_TRUE(Parse(m, PayloadPdu(149, xml)));
    EXPECT_EQ(m.uid, 12);
    EXPECT_EQ(m.gid, 3);
    const auto list = m.get_authorizations();
    // The third entry names channel 0:0, which is out of bounds, and is dropped without failing
    // the parse.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->playlive);
    EXPECT_TRUE(list[0]->export_);
    EXPECT_FALSE(list[0]->playback);
    EXPECT_FALSE(list[1]->playlive); // only "T" is true
    EXPECT_TRUE(list[1]->control_ptz);
    // The dump shows three of the five rights. The second letter is control_ptz, the only one that
    // is F for channel 1:0 and T for 2:0.
    EXPECT_THAT(m.dump(true), ::testing::EndsWith("  channel[1:0], authorization[T, F, T]\n"
                                                  "  channel[2:0], authorization[F, T, F]\n"));

    WQCP2QueryAuthRespMessage bare;
    // An authorization element without attributes is still a valid response; both ids are then 0.
    ASSERT_TRUE(Parse(bare, PayloadPdu(149, "<wq:wqsp xmlns:wq=\"urn:x\"><wq:authorization/></wq:wqsp>")));
    EXPECT_EQ(bare.uid, 0);
    EXPECT_EQ(bare.gid, 0);
}

TEST(QueryAuthRespTest, MarshalReadsBack)
{
    WQCP2QueryAuthRespMessage m;
    m.tid = testing::kTid;
    m.status_code = 200;
    m.uid = 7;
    // A negative id checks that the sign survives being written as text and read again.
    m.gid = -1;
    auto a = boost::make_shared<WQCP2QueryAuthRespMessage::authorization_t>();
    a->channel = {5, 0};
    a->playback = true;
    a->manual_rec = true;
    m.authorizations = {a};
    const Bytes pdu = ToBytes(m.marshal());
    WQCP2QueryAuthRespMessage read;
    ASSERT_TRUE(Parse(read, pdu));
    EXPECT_EQ(read.uid, 7);
    EXPECT_EQ(read.gid, -1);
    ASSERT_EQ(read.authorizations.size(), 1u);
    EXPECT_TRUE(read.authorizations[0]->playback);
    EXPECT_TRUE(read.authorizations[0]->manual_rec);
    // This right was not set above, so it also shows that a new record starts without it.
    EXPECT_FALSE(read.authorizations[0]->playlive);
}

TEST(PayloadRespTest, AnotherPrefixGivesAValidResponseWithNoRecords)
{
    // Elements are matched by their literal "wq:" names and not by namespace. The URI equals the
    // one used in the other tests, but with the prefix x nothing matches: uid 4 and the acl are
    // skipped, and the parse still succeeds.
    WQCP2QueryAuthRespMessage m;
    ASSERT_TRUE(Parse(m, PayloadPdu(149, R"(<x:wqsp xmlns:x="urn:x"><x:authorization uid="4">)"
                                         R"(<x:acl channel="1:0" playlive="T"/></x:authorization></x:wqsp>)")));
    EXPECT_TRUE(m.authorizations.empty());
    EXPECT_EQ(m.uid, 0);
}

} // namespace
} // namespace wq

/*
 * Hand-built response PDUs are fed to the two query answer types, and the fields, dump text,
 * derived packets and log lines that result are checked. Most tests go from XML text through
 * QueryPayloadPdu and QueryParse to the message, then on to to_packet(), which hands out the same
 * record objects. The marshal tests run the other way and parse their own output again. Byte
 * offsets assume a 44-byte response header followed by a four-byte payload length, so XML starts
 * at byte 48.
 */
#include "wqsp2/wqcp2_query_resp.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xercesc/sax/SAXParseException.hpp>

#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

// The attribute length covers the four-byte payload length as well as the text: 100 bytes of XML
// give an attribute length of 104, then a payload length of 100, then the text. The two numbers
// therefore agree here, and a test that needs them to disagree has to build its PDU by hand.
Bytes QueryPayloadPdu(uint8_t type, const std::string& xml, int16_t status = 200)
{
    return PduBuilder().respHeader(type, status, static_cast<uint32_t>(4 + xml.size()))
        .u32(static_cast<uint32_t>(xml.size())).text(xml);
}

// Works for both answer types, as each offers the same parse(). Exceptions pass straight through,
// which the truncated payload test relies on.
template <typename M>
bool QueryParse(M& m, const Bytes& pdu)
{
    return m.parse(pdu.data(), static_cast<uint32_t>(pdu.size()));
}

// Declares the wq prefix on the root, without which the prefixed elements in the body would not be
// namespace-well-formed. The root's time is fixed, so tests that use this helper expect 1262304000
// as the message time.
std::string Wrap(const std::string& body, const char* method = "query")
{
    return std::string("<wq:wqsp xmlns:wq=\"urn:x\" method=\"") + method + "\" time=\"1262304000\">" + body +
           "</wq:wqsp>";
}

TEST(QueryRespDataTest, ReadsRecordsFromAHandWrittenAnswer)
{
    // Each irregularity in this text has a matching check below: an acknowledge element under an
    // alarm with ackable N, an event with an unknown state and two indexes elements, a clip
    // without an id and a clip with the type letter Q.
    const std::string xml = Wrap(R"(
 <wq:alarms>
  <wq:alarm id="4" type="19:1,20:3" time="1262304010" priority="2" ackable="Y" state="ACTIVE">
   <wq:acknowledge time="1262304020" acker="ann" message="seen"/>
   <wq:indexes attr1="door" attr3="hall"/>
  </wq:alarm>
  <wq:alarm id="5" type="20:1" time="7" ackable="N">
   <wq:acknowledge time="99" acker="bob" message="ignored"/>
  </wq:alarm>
 </wq:alarms>
 <wq:events>
  <wq:event id="9" type="21:2" time="1262304030" priority="1" state="NOPE" ackable="Y">
   <wq:indexes attr1="first" attr2="b"/>
   <wq:indexes attr1="second" attr5="e"/>
  </wq:event>
 </wq:events>
 <wq:clips>
  <wq:clip id="3" channel="7:1" begin="100" end="200" type="M"/>
  <wq:clip channel="8:0" begin="1" end="2" type="Q"/>
 </wq:clips>)");
    WQCP2QueryRespData m;
    ASSERT_TRUE(QueryParse(m, QueryPayloadPdu(197, xml)));
    EXPECT_EQ(m.time, TimeValue(1262304000, 0));
    EXPECT_EQ(m.payload_len, xml.size());
    // The size is asserted before indexing, so a wrong count ends the test instead of reading past
    // the vector.
    ASSERT_EQ(m.alarms.size(), 2u);
    const amf_rec_t& a = *m.alarms[0];
    EXPECT_EQ(a.id, 4);
    // The comma separates types and the colon the two halves of each, so "19:1,20:3" gives two
    // pairs in the order written.
    EXPECT_EQ(a.type, (std::vector<PacketType>{{19, 1}, {20, 3}}));
    EXPECT_EQ(a.begin_time, TimeValue(1262304010, 0));
    EXPECT_TRUE(a.ackable);
    EXPECT_EQ(a.ack_time, TimeValue(1262304020, 0));
    EXPECT_EQ(a.acker, "ann");
    EXPECT_EQ(a.ack_message, "seen");
    // The attribute number becomes the key, and attr2, absent from the element, leaves no entry.
    // The dump below still prints index2[] for it.
    EXPECT_EQ(a.indexes, (std::map<int32_t, std::string>{{1, "door"}, {3, "hall"}}));
    // Not ackable: the acknowledge element's values are dropped; no state reads as ACTIVE.
    const amf_rec_t& b = *m.alarms[1];
    EXPECT_FALSE(b.ackable);
    EXPECT_EQ(b.ack_time, TimeValue());
    EXPECT_TRUE(b.acker.empty());
    EXPECT_TRUE(b.ack_message.empty());
    EXPECT_EQ(b.state, 1);
    ASSERT_EQ(m.events.size(), 1u);
    const amf_rec_t& e = *m.events[0];
    EXPECT_EQ(e.state, 0);       // unknown state text
    EXPECT_FALSE(e.ackable);     // not read for events
    EXPECT_EQ(e.indexes.at(1), "first"); // the first value of a number wins
    EXPECT_EQ(e.indexes.at(5), "e");
    ASSERT_EQ(m.clips.size(), 2u);
    EXPECT_EQ(m.clips[0]->clip_id, 3);
    EXPECT_EQ(m.clips[0]->channel_id, (Channel::retval{7, 1}));
    EXPECT_EQ(m.clips[0]->end_time, TimeValue(200, 0));
    EXPECT_EQ(m.clips[1]->clip_id, 63); // no id keeps the default
    // The letter Q is not kept: the clip is still appended, with '?' in place of its type.
    EXPECT_EQ(m.clips[1]->type, '?');

    // One header line is followed by a line per record: alarms, then events, then clips, each
    // group in document order. Alarm and event lines show all five indexes, with empty brackets
    // for missing ones, and event lines leave out the acknowledge fields. The lengths are computed
    // from the XML so that editing the text above does not break them.
    EXPECT_EQ(m.dump(true),
              "version[0x02], msg_type[QUERY_RESP_DATA], tid[0f8fad5b-d9cb-469f-a165-70867728950e], scode[OK], "
              "attrs_len[" + std::to_string(xml.size() + 4) + "], payload_len[" + std::to_string(xml.size()) + "]\n"
              "alarm> id[4], type[19:1,20:3], state[ACTIVE], time[1262304010], priority[2], ackable[Y], "
              "ack_time[1262304020], acker[ann], ack_msg[seen], index1[door], index2[], index3[hall], index4[], index5[].\n"
              "alarm> id[5], type[20:1], state[ACTIVE], time[7], priority[0], ackable[N], ack_time[0], acker[], "
              "ack_msg[], index1[], index2[], index3[], index4[], index5[].\n"
              "event> id[9], type[21:2], state[UNKNOWN], time[1262304030], priority[1], index1[first], index2[b], "
              "index3[], index4[], index5[e].\n"
              "clip> clip_id[3], channel[7:1], begin[100], end[200], type[M]\n"
              "clip> clip_id[63], channel[8:0], begin[1], end[2], type[?]\n");

    // The packet shares the records and carries the answer's status, tid and time.
    const auto packet = m.to_packet();
    EXPECT_TRUE(packet->isValid());
    EXPECT_EQ(packet->packetType(), (PacketType{15, 10}));
    EXPECT_EQ(packet->status_code(), 200);
    EXPECT_EQ(packet->tid, testing::kTid);
    EXPECT_EQ(packet->pkt_time, TimeValue(1262304000, 0));
    EXPECT_EQ(packet->length(), 0u);
    // Comparing raw pointers proves that the record is shared, not copied, so a change made
    // through the message would also show in the packet.
    EXPECT_EQ(packet->alarms[0].get(), m.alarms[0].get());
    EXPECT_EQ(packet->clips.size(), 2u);
    EXPECT_THAT(packet->dump(true), HasSubstr("tid[0f8fad5b-d9cb-469f-a165-70867728950e], alarms[2], events[1], "
                                              "clips[2], scode[OK], channel[0:0]."));
    // status_code() gives access to the stored value, so it can stand on the left of an
    // assignment.
    packet->status_code() = 201;
    EXPECT_EQ(packet->status_code(), 201);
}

TEST(QueryRespDataTest, MarshalReadsBack)
{
    WQCP2QueryRespData m;
    m.tid = testing::kTid;
    m.status_code = 200;
    // The 123 microseconds are there to be lost, since the time is written in whole seconds.
    m.time = TimeValue(1262304000, 123);
    auto a = boost::make_shared<amf_rec_t>();
    a->id = 1;
    a->type = {{19, 1}};
    a->begin_time = TimeValue(50, 0);
    a->ackable = true;
    a->ack_time = TimeValue(60, 0);
    // The ampersand, angle brackets and, below, the double quotes would break the XML if written
    // raw, so equality after reading back shows that they are escaped.
    a->acker = "op & <co>";
    a->indexes = {{2, "x"}, {5, "\"y\""}};
    a->state = 3;
    // Copies the record itself rather than the pointer, so the new id and ackable flag do not
    // reach the alarm.
    auto e = boost::make_shared<amf_rec_t>(*a);
    e->id = 2;
    e->ackable = false;
    auto c = boost::make_shared<cmf_rec_t>();
    c->clip_id = 11;
    c->channel_id = {100000, 255};
    c->type = 'E';
    m.alarms = {a};
    m.events = {e};
    m.clips = {c};
    const Bytes pdu = ToBytes(m.marshal());
    ASSERT_FALSE(pdu.empty());
    // The header takes 44 bytes and the payload length four more, so attrs_len is always 4 above
    // payload_len. Both fields are filled in by marshal().
    EXPECT_EQ(m.attrs_len, pdu.size() - 44);
    EXPECT_EQ(m.payload_len, pdu.size() - 48);

    WQCP2QueryRespData read;
    ASSERT_TRUE(QueryParse(read, pdu));
    EXPECT_EQ(read.time, TimeValue(1262304000, 0)); // whole seconds on the wire
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(read.alarms[0]->acker, a->acker);
    EXPECT_EQ(read.alarms[0]->ack_time, a->ack_time);
    EXPECT_EQ(read.alarms[0]->indexes, a->indexes); // empty index texts are not read back
    EXPECT_EQ(read.alarms[0]->state, 3);
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0]->ack_time, TimeValue()); // events carry no acknowledge
    EXPECT_EQ(read.events[0]->type, a->type);
    ASSERT_EQ(read.clips.size(), 1u);
    EXPECT_EQ(read.clips[0]->channel_id, c->channel_id);
    EXPECT_EQ(read.clips[0]->type, 'E');

    // Empty containers are still written; a record without types cannot be.
    WQCP2QueryRespData empty(201);
    empty.tid = testing::kTid;
    const Bytes bare = ToBytes(empty.marshal());
    // Skips the header and the length field, leaving just the XML text.
    const std::string payload(bare.begin() + 48, bare.end());
    EXPECT_THAT(payload, HasSubstr("<wq:alarms/>"));
    EXPECT_THAT(payload, HasSubstr("<wq:clips/>"));
    // A new record has an empty type list, and that alone makes marshal() throw, as the same
    // message was written without trouble above.
    m.events[0] = boost::make_shared<amf_rec_t>();
    EXPECT_THROW(m.marshal(), InvalidArgumentException);
}

TEST(QueryRespDataTest, MalformedAnswers)
{
    const std::string good = R"(<wq:alarm id="1" type="19:1"/>)";
    // Expected result of one broken or unusual answer. The counts matter even when parsing fails,
    // because records read before the failure stay in the message.
    struct Case {
        const char* name;
        Bytes pdu;
        bool parsed;
        size_t alarms;
        size_t events;
        int warnings; // lines naming a skipped record
    };
    // A missing or empty type costs one record and one warning, and parsing goes on. The type "ab"
    // ends the parse with false: the alarm before it is kept, the one after it is never reached,
    // and no skip warning appears. In the length case, 8 attribute bytes leave 4 for text, so a
    // payload length of 5 is refused.
    const Case cases[] = {
        {"alarm without a type is skipped",
         QueryPayloadPdu(197, Wrap("<wq:alarms><wq:alarm id=\"7\"/>" + good + "</wq:alarms>")), true, 1, 0, 1},
        {"event with an empty type is skipped",
         QueryPayloadPdu(197, Wrap("<wq:events><wq:event id=\"8\" type=\"\"/><wq:event type=\"20:1\"/></wq:events>")),
         true, 0, 1, 1},
        {"unreadable type stops the parse, earlier records stay",
         QueryPayloadPdu(197, Wrap("<wq:alarms>" + good + "<wq:alarm type=\"ab\"/>" + good + "</wq:alarms>")), false, 1,
         0, 0},
        {"payload length 0", PduBuilder().respHeader(197, 200, 4).u32(0), false, 0, 0, 0},
        {"payload length past the attributes", PduBuilder().respHeader(197, 200, 8).u32(5).text("<a/>"), false, 0,
         0, 0},
        {"another root gives no records", QueryPayloadPdu(197, "<other xmlns:wq=\"urn:x\" time=\"5\"><wq:alarms>" + good + "</wq:alarms></other>"),
         true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so warnings from one case are not counted in the next.
        testing::LogCapture log("wq.common.wqsp2.pdu");
        WQCP2QueryRespData m;
        EXPECT_EQ(QueryParse(m, c.pdu), c.parsed);
        EXPECT_EQ(m.alarms.size(), c.alarms);
        EXPECT_EQ(m.events.size(), c.events);
        int warnings = 0;
        // Adds one for each record whose message holds the phrase, so other log lines do not
        // disturb the count.
        for (const auto& r : log.records())
            warnings += r.message.find("without a type skipped") != std::string::npos;
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST(QueryRespDataTest, TruncatedPayloadIsASyntaxErrorAndAppendsNothingOpen)
{
    WQCP2QueryRespData m;
    // The text ends while the second alarm is still open. The PDU lengths match the shortened
    // text, so it is the XML parser that reports the error. The first alarm was complete and
    // stays, while the open one is not in the list.
    const std::string xml = "<wq:wqsp xmlns:wq=\"urn:x\"><wq:alarms><wq:alarm id=\"1\" type=\"19:1\"/>"
                            "<wq:alarm id=\"2\" type=\"19:1\">";
    EXPECT_THROW(QueryParse(m, QueryPayloadPdu(197, xml)), xercesc::SAXParseException);
    ASSERT_EQ(m.alarms.size(), 1u);
    EXPECT_EQ(m.alarms[0]->id, 1);
    EXPECT_EQ(m.time, TimeValue()); // no time on the root: zero, not the time it was made
}

TEST(QueryRespDataTest, ClosingPacketIsEmptyAndDone)
{
    WQCP2QueryRespData done(201);
    EXPECT_EQ(done.msg_type, 197);
    const auto packet = done.to_packet();
    EXPECT_THAT(packet->dump(true), HasSubstr("alarms[0], events[0], clips[0], scode[QUERY_DONE]"));
    EXPECT_THAT(packet->dump(true), ::testing::StartsWith("pkt_type[INTERNAL:QUERY_DATA]"));
    // 15:11 is the type of the quantized packet, so a plain query packet that carries it is no
    // longer valid.
    packet->setPacketType({15, 11});
    EXPECT_FALSE(packet->isValid());
}

TEST(QueryQuantizedRespDataTest, ReadsStatistics)
{
    // The clip totals cover four cases: the letter X is dropped, M without a total counts as 0,
    // and the second A is ignored, so 2 stays and 9 is lost. The last type element stands outside
    // any statistic and leaves no trace. A total of "x" likewise reads as 0 without losing the
    // record.
    const std::string xml = Wrap(R"(
 <wq:alarms_statistic><wq:statistic channel="1:0" begin="10" end="20" total="3"/></wq:alarms_statistic>
 <wq:events_statistic>
  <wq:statistic channel="2:1" begin="10" end="20" total="4"/><wq:statistic channel="3:0" total="x"/>
 </wq:events_statistic>
 <wq:clips_statistic>
  <wq:statistic channels="1:0,2:0" begin="10" end="20">
   <wq:type type="X" total="5"/><wq:type type="M"/><wq:type type="A" total="2"/><wq:type type="A" total="9"/>
  </wq:statistic>
 </wq:clips_statistic>
 <wq:type type="E" total="1"/>)",
                                 "query-quantized");
    WQCP2QueryQuantizedRespData m;
    ASSERT_TRUE(QueryParse(m, QueryPayloadPdu(198, xml)));
    EXPECT_EQ(m.time, TimeValue(1262304000, 0));
    ASSERT_EQ(m.alarms.size(), 1u);
    EXPECT_EQ(m.alarms[0]->total, 3);
    ASSERT_EQ(m.events.size(), 2u);
    EXPECT_EQ(m.events[0]->channel, (Channel::retval{2, 1}));
    EXPECT_EQ(m.events[1]->total, 0);
    ASSERT_EQ(m.clips.size(), 1u);
    EXPECT_EQ(m.clips[0]->channels, (std::vector<Channel::retval>{{1, 0}, {2, 0}}));
    EXPECT_EQ(m.clips[0]->totals, (std::map<char, int32_t>{{'A', 2}, {'M', 0}}));
    EXPECT_EQ(m.clips[0]->end, TimeValue(20, 0));
    // Only counts are dumped here, unlike the plain query answer, which lists its records.
    EXPECT_THAT(m.dump(true), EndsWith(", alarms[1], events[2], clips[1]"));

    const auto packet = m.to_packet();
    EXPECT_TRUE(packet->isValid());
    EXPECT_EQ(packet->packetType(), (PacketType{15, 11}));
    EXPECT_EQ(packet->clips[0].get(), m.clips[0].get());
    EXPECT_THAT(packet->dump(true), ::testing::StartsWith("pkt_type[INTERNAL:QUERY_QUANTIZED_DATA]"));
}

TEST(QueryQuantizedRespDataTest, MarshalReadsBackAndLeavesOutEmptyContainers)
{
    WQCP2QueryQuantizedRespData m(200);
    m.tid = testing::kTid;
    m.time = TimeValue(99, 0);
    auto c = boost::make_shared<cmf_quantized_rec_t>();
    c->channels = {{4, 0}};
    c->begin = TimeValue(1, 0);
    c->totals = {{'M', 7}, {'S', 1}};
    m.clips = {c};
    const Bytes pdu = ToBytes(m.marshal());
    const std::string payload(pdu.begin() + 48, pdu.end());
    // The plain query answer writes empty containers, while this one omits the alarm container
    // when it has no records.
    EXPECT_THAT(payload, ::testing::Not(HasSubstr("alarms_statistic")));
    WQCP2QueryQuantizedRespData read;
    ASSERT_TRUE(QueryParse(read, pdu));
    EXPECT_EQ(read.time, TimeValue(99, 0));
    EXPECT_TRUE(read.alarms.empty());
    ASSERT_EQ(read.clips.size(), 1u);
    EXPECT_EQ(read.clips[0]->totals, c->totals);
    EXPECT_EQ(read.clips[0]->channels, c->channels);

    // The message holds the same object as c, so clearing its channels changes what is marshalled.
    // A statistic without channels cannot be written and throws.
    c->channels.clear();
    EXPECT_THROW(m.marshal(), InvalidArgumentException);
}

} // namespace
} // namespace wq

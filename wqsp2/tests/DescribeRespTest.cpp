/*
 * Checks how a describe response turns bytes into channel and summary records and back again.
 * DescribePdu puts XML behind a response header, a 20-byte nonce and a payload length, and
 * Demarshal hands the bytes to parse. The reading tests cover a full payload, defaults and dropped
 * elements, then bad lengths, times and XML, where some failures throw and others return false.
 * The last test goes the other way: it marshals a filled message, checks byte offsets, and parses
 * the result into a second message.
 */
#include "wqsp2/wqcp2_describe_resp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

// Twenty different values, so a shifted, reversed or partly copied nonce fails the comparison.
const Bytes kNonce = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The attribute length is 24 plus the text: 20 nonce bytes and 4 bytes of payload length. It
// follows the real text size, while declared is written unchanged, so a caller can make the two
// disagree.
Bytes DescribePdu(const std::string& xml, uint32_t declared)
{
    return PduBuilder()
        .respHeader(138, 200, static_cast<uint32_t>(24 + xml.size()))
        .raw(kNonce)
        .u32(declared)
        .text(xml);
}
Bytes DescribePdu(const std::string& xml) { return DescribePdu(xml, static_cast<uint32_t>(xml.size())); }

bool Demarshal(WQCP2DescribeRespMessage& m, const Bytes& pdu)
{
    return m.parse(pdu.data(), static_cast<uint32_t>(pdu.size()));
}

// Neighbouring attributes carry different numbers, so a reader that swaps width and height, or two
// of the recording times, is caught. Channel 4:1 leaves out nearly everything to expose the
// defaults, and streaming 4:0 sits directly under wq:channels instead of inside a channel.
const std::string kPayload = R"(<?xml version="1.0" encoding="UTF-8"?>
<wq:wqsp xmlns:wq="urn:wq:wqsp" method="describe">
 <wq:channels>
  <wq:channel id="3:0" name="Gate" camera_model="acme:x1" total_lenses="2" xpos="10" ypos="20"
      width="1920" height="1080" with_audio_in="Y" with_audio_out="N" with_ptz="Y"
      av_receiving="Y" recording="MANUAL" md_happening="Y" day_mode="N" live_codecs="h264-jpeg"
      rec_codec="h264" rsession="1" wsession="2" lsession="3" active_alarm_summary="4"
      ava_overdue_time="86400" data_earliest_time="1262304000" data_latest_time="1262390400"
      pre_rec_lfr="5" pre_rec_ffr="6" post_rec="7" day_sensor_width="1280" day_sensor_height="720"
      night_sensor_width="640" night_sensor_height="480">
   <wq:swindow id="3:2" name="door" xpos="1" ypos="2" width="3" height="4" codec="jpeg"
       enabled="Y" pre_rec_lfr="8" pre_rec_ffr="9" post_rec="10"/>
   <wq:swindow id="5:1" name="orphan"/>
   <wq:streaming id="3:1" codec="mpeg4" width="704" height="480" fps="15"/>
  </wq:channel>
  <wq:channel id="4:1" name="Yard" width="abc"/>
  <wq:streaming id="4:0"/>
 </wq:channels>
 <wq:authentication enable="Y"/>
 <wq:server time="2010-03-04 05:06:07.000123" earliest_data_time="1000000001" latest_data_time="1262390400"/>
</wq:wqsp>
)";

TEST(DescribeRespTest, ReadsTheRecorderAndItsChannels)
{
    WQCP2DescribeRespMessage m;
    ASSERT_TRUE(Demarshal(m, DescribePdu(kPayload)));
    uint32_t nonceLength = 0;
    auto nonce = m.get_nonce(nonceLength);
    // Must stop the test on failure, because the next line reads exactly 20 bytes through the
    // pointer.
    ASSERT_EQ(nonceLength, 20u);
    EXPECT_EQ(Bytes(nonce.get(), nonce.get() + 20), kNonce);

    const auto summary = m.get_summary();
    EXPECT_TRUE(summary.authentication);
    EXPECT_EQ(summary.time.year, 2010);
    EXPECT_EQ(summary.time.second, 7);
    // The fraction has six digits, so "000123" is 123 microseconds; read as milliseconds it would
    // give 123000.
    EXPECT_EQ(summary.time.microsecond, 123);
    EXPECT_EQ(summary.earliest_data_time, TimeValue(1000000001));

    const auto channels = m.get_channels();
    ASSERT_EQ(channels.size(), 2u);
    const auto& c = channels[0];
    EXPECT_EQ(c.id, (Channel::retval{3, 0}));
    EXPECT_EQ(c.name, "Gate");
    EXPECT_EQ(c.camera_model.ToText(), "acme:x1");
    EXPECT_EQ(c.width, 1920);
    EXPECT_EQ(c.height, 1080);
    EXPECT_TRUE(c.with_ptz);
    EXPECT_FALSE(c.with_audio_out);
    EXPECT_FALSE(c.day_mode);
    // The recording text becomes a list of codes; "MANUAL" alone gives the single code 1.
    EXPECT_EQ(c.recording, (std::vector<uint8_t>{1}));
    // Codec texts map to fixed numbers: "h264" is 8 and "jpeg" is 2, yet the pair "h264-jpeg" is
    // 26, not the sum 10.
    EXPECT_EQ(c.live_codecs, 26);
    EXPECT_EQ(c.rec_codec, 8);
    EXPECT_EQ(c.data_latest_time, TimeValue(1262390400));
    EXPECT_EQ(c.night_sensor_height, 480);
    ASSERT_EQ(c.swindows.size(), 1u); // 5:1 has no channel 5:0 and is dropped
    EXPECT_EQ(c.swindows[0].id, (Channel::retval{3, 2}));
    EXPECT_EQ(c.swindows[0].codec, 2);
    EXPECT_EQ(c.swindows[0].post_rec, TimeValue(10));
    ASSERT_EQ(c.streamings.size(), 1u);
    EXPECT_EQ(c.streamings[0].fps, 15);

    const auto& yard = channels[1];
    // The attribute is absent here, so this is the default; the "N" of the first channel shows
    // that it can be cleared.
    EXPECT_TRUE(yard.day_mode);
    EXPECT_EQ(yard.camera_model.ToText(), "unknown:unknown");
    EXPECT_EQ(yard.width, 0); // not a number
    EXPECT_TRUE(yard.streamings.empty()); // "wq:streaming" outside a channel is another path
}

TEST(DescribeRespTest, ServerTimeTextsByLength)
{
    struct Case {
        const char* text;
        int32_t microsecond;
    };
    // The length of the text decides how the fraction is read. 19 characters have none, 23 carry
    // milliseconds (123 becomes 123000) and 26 carry microseconds. The last case has 24
    // characters: it is accepted, but its fraction counts as 0.
    for (const Case& c : {Case{"2010-03-04 05:06:07", 0}, Case{"2010-03-04 05:06:07.123", 123000},
                          Case{"2010-03-04 05:06:07.123456", 123456}, Case{"2010-03-04 05:06:07.1234", 0}}) {
        SCOPED_TRACE(c.text);
        const TimeFields f = ParseTimeFields(c.text);
        EXPECT_EQ(f.microsecond, c.microsecond);
        EXPECT_EQ(f.minute, 6);
    }
    // These two lie just outside the accepted lengths, at 18 and 27 characters, and throw instead
    // of giving partial fields.
    EXPECT_THROW(ParseTimeFields("2010-03-04 05:06:0"), InvalidArgumentException);
    EXPECT_THROW(ParseTimeFields("2010-03-04 05:06:07.1234567"), InvalidArgumentException);

    // Inside the payload a bad server time stops the parse; the channels read before stay.
    WQCP2DescribeRespMessage m;
    // The channel has to come before the server element, since the test relies on records being
    // stored in document order until the bad time is met.
    const std::string xml = R"(<wq:wqsp xmlns:wq="urn:x"><wq:channels><wq:channel id="1:0"/></wq:channels>)"
                            R"(<wq:server time="2010-03-04 05:06:0"/></wq:wqsp>)";
    // Called directly, ParseTimeFields throws for this text; through parse the same error arrives
    // as false.
    EXPECT_FALSE(Demarshal(m, DescribePdu(xml)));
    EXPECT_EQ(m.get_channels().size(), 1u);
}

TEST(DescribeRespTest, ServerWithoutAttributesKeepsTheDefaults)
{
    WQCP2DescribeRespMessage m;
    // Taken before parsing, so the test compares with whatever the constructor set and needs no
    // fixed default time.
    const TimeFields before = m.summary.time;
    // A missing time attribute is no error, unlike a time of the wrong length, so the parse still
    // succeeds.
    ASSERT_TRUE(Demarshal(m, DescribePdu(R"(<wq:wqsp xmlns:wq="urn:x"><wq:server/></wq:wqsp>)")));
    EXPECT_EQ(m.summary.time, before);
    EXPECT_EQ(m.summary.latest_data_time, TimeValue(1000000000));
}

TEST(DescribeRespTest, MalformedAttributeBlocks)
{
    testing::LogCapture log("wq.common.wqsp2.pdu");
    WQCP2DescribeRespMessage m;
    // One byte less than the 24 that the nonce and the payload length need together. This throws,
    // whereas a complete block with a wrong length value returns false.
    const Bytes shortBlock(23, 0);
    EXPECT_THROW(m.demarshal_attrs(shortBlock.data(), 23), InvalidArgumentException);

    const Bytes zeroLength = PduBuilder().raw(kNonce).u32(0);
    EXPECT_FALSE(m.demarshal_attrs(zeroLength.data(), static_cast<uint32_t>(zeroLength.size())));
    EXPECT_FALSE(m.is_valid());
    // The text has 4 bytes but 5 are declared, so the length reaches one byte past the block.
    const Bytes tooLong = PduBuilder().raw(kNonce).u32(5).text("<a/>");
    EXPECT_FALSE(m.demarshal_attrs(tooLong.data(), static_cast<uint32_t>(tooLong.size())));
    // Three calls were made but only two records exist: the block that was too short throws
    // without logging here.
    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_THAT(log.records()[0].message, ::testing::HasSubstr("invalid payload length, 0."));
    EXPECT_THAT(log.records()[1].message, ::testing::HasSubstr("invalid payload length, 5."));

    WQCP2DescribeRespMessage bad;
    // The lengths are right and only the XML is unfinished. Syntax errors leave parse as an
    // exception, so callers must handle both this and a false result.
    EXPECT_THROW(Demarshal(bad, DescribePdu("<wq:wqsp xmlns:wq=\"urn:x\"><wq:channels>")), XMLParseException);
}

TEST(DescribeRespTest, ExternalEntitiesAreNeverLoaded)
{
    WQCP2DescribeRespMessage m;
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE wq:wqsp [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>\n"
                            "<wq:wqsp xmlns:wq=\"urn:x\"><wq:channels><wq:channel id=\"1:0\" name=\"&x;\"/>"
                            "</wq:channels></wq:wqsp>";
    try {
        // The result is ignored on purpose, because the parser may either refuse the document or
        // accept it. What counts is that no file content ends up in the channel name; an exception
        // of another type would fail the test.
        Demarshal(m, DescribePdu(xml));
    } catch (const XMLParseException&) {
        return; // refusing the document is as good as ignoring the entity
    }
    ASSERT_EQ(m.channels.size(), 1u);
    EXPECT_EQ(m.channels[0].name, "");
}

TEST(DescribeRespTest, MarshalWritesTheLayoutAndReadsBackEveryField)
{
    WQCP2DescribeRespMessage m;
    m.tid = testing::kTid;
    m.status_code = 200;
    // Has to run before the nonce is set below. Tid and status are already filled in, so the
    // missing nonce is what marshal objects to.
    EXPECT_THROW(m.marshal(), CallingSequenceException); // no nonce
    m.nonce = wqsp2::NewBytes(20);
    std::copy(kNonce.begin(), kNonce.end(), m.nonce.get());
    m.summary.authentication = true;
    m.summary.time = ParseTimeFields("2011-02-03 04:05:06.000007");
    m.summary.earliest_data_time = TimeValue(1100000000);
    m.summary.latest_data_time = TimeValue(1200000000);
    DescribeChannelRecord c;
    c.id = {3, 0};
    // The ampersand and angle brackets must be escaped when written, or the text could not be
    // parsed again with the same name.
    c.name = "Gate & <yard>";
    c.camera_model = {"acme", "x1"};
    c.width = 1920;
    c.height = 1080;
    c.with_audio_in = true;
    c.recording = {1, 2};
    c.day_mode = false;
    c.live_codecs = 12;
    c.rec_codec = 26; // written "h264-mjpeg", which reads back as 0
    // The 999 microseconds are lost on the way, because this field is written in whole seconds;
    // the value read back is 1262304000 exactly.
    c.data_earliest_time = TimeValue(1262304000, 999);
    c.night_sensor_width = 640;
    c.total_lenses = 3;
    m.channels.push_back(c);

    const Bytes pdu = ToBytes(m.marshal());
    // Guards the fixed offsets used below: 44 header bytes, 20 nonce bytes and 4 length bytes make
    // 68, so the payload starts at index 68.
    ASSERT_GT(pdu.size(), 68u);
    // Put together byte by byte, lowest first, so the check does not depend on the byte order of
    // the machine.
    const uint32_t payloadLen = pdu[64] | (pdu[65] << 8) | (pdu[66] << 16) | (pdu[67] << 24);
    EXPECT_EQ(payloadLen, pdu.size() - 68);
    // Marshal also stores the attribute length in the message itself: everything after the 44-byte
    // header.
    EXPECT_EQ(m.attrs_len, pdu.size() - 44);
    EXPECT_EQ(Bytes(pdu.begin() + 44, pdu.begin() + 64), kNonce);
    EXPECT_THAT(std::string(pdu.begin() + 68, pdu.end()), ::testing::StartsWith("<?xml"));

    WQCP2DescribeRespMessage read;
    ASSERT_TRUE(read.parse(pdu.data(), static_cast<uint32_t>(pdu.size())));
    ASSERT_EQ(read.channels.size(), 1u);
    const auto& r = read.channels[0];
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.camera_model, c.camera_model);
    EXPECT_EQ(r.width, 1920);
    EXPECT_EQ(r.height, 1080);
    EXPECT_TRUE(r.with_audio_in);
    EXPECT_EQ(r.recording, c.recording);
    EXPECT_FALSE(r.day_mode);
    EXPECT_EQ(r.live_codecs, 12);
    EXPECT_EQ(r.rec_codec, 0);
    EXPECT_EQ(r.data_earliest_time, TimeValue(1262304000));
    EXPECT_EQ(r.night_sensor_width, 640);
    EXPECT_EQ(r.total_lenses, 3);
    EXPECT_TRUE(read.summary.authentication);
    // Compares all time fields at once, including the 7 microseconds, so the writer must keep the
    // leading zeros of "000007".
    EXPECT_EQ(read.summary.time, m.summary.time);
    EXPECT_EQ(read.summary.latest_data_time, TimeValue(1200000000));
}

} // namespace
} // namespace wq

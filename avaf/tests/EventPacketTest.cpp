/*
 * Checks how event XML becomes typed records and how these records print, validate and compare.
 * Parse wraps a body in the event root and hands it to ParseEventPacket, which returns a success
 * flag and the record in a boost::any; Element then gives access to it through the common base.
 * Exceptions are expected for bad arguments, a false flag for content that cannot be accepted. The
 * XML library has to be running before the first parse, which the global environment takes care
 * of.
 */
#include "avaf/event_packet.h"

#include "xutil/exception.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/xml_routine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wq {
namespace {

// Brings the XML library up once before the first test and down after the last, so the tests do
// not have to do it themselves.
class XmlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { wq::InitializeXmlLibrary(); }
    void TearDown() override { wq::TerminateXmlLibrary(); }
};
// Registering during static initialisation gets the environment in before the tests are run.
// GoogleTest owns the object from here on, so it must not be deleted.
const auto* const kXml = ::testing::AddGlobalTestEnvironment(new XmlEnvironment);

// Copies the terminating zero as well, though the length that Parse passes on does not count it.
boost::shared_array<char> Bytes(const std::string& text)
{
    boost::shared_array<char> bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.data(), text.size() + 1);
    return bytes;
}

// The bodies use the wq prefix without declaring it, so the root has to bind it to urn:wq or they
// would not be namespace-correct.
std::pair<bool, boost::any> Parse(uint8_t cls, uint32_t sub, const std::string& body)
{
    const std::string xml = "<wq:event xmlns:wq=\"urn:wq\">" + body + "</wq:event>";
    return ParseEventPacket(PacketType{cls, sub}, Bytes(xml), static_cast<uint32_t>(xml.size()));
}

// The pointer form of any_cast gives null unless the stored type is exactly T, so a new record
// type has to be added to the list or it ends in bad_cast. The returned reference points into the
// any, which must outlive it.
const EventElement& Element(const boost::any& any)
{
    // Every record type derives from EventElement; try them by exact type as consumers do.
#define TRY(T)                                                                                     \
    if (const auto* p = boost::any_cast<EventSerializer::T>(&any))                                 \
        return *p;
    TRY(new_alarm_created_t) TRY(active_alarm_summary_t) TRY(camera_video_lost_t)
    TRY(camera_motion_begin_t) TRY(camera_motion_end_t) TRY(motion_activity_t)
    TRY(swindow_moved_t) TRY(ch_state_changed_t) TRY(channel_pre_recording_done_t)
    TRY(user_changed_device_setting_t) TRY(user_changed_account_authority_t)
    TRY(user_kicked_out_t)
#undef TRY
    throw std::bad_cast();
}

// One row is an event type, the XML inside the root and the exact text the parsed record has to
// print.
struct KindCase {
    uint8_t cls;
    uint32_t sub;
    const char* body;
    const char* dump;
};

TEST(EventPacketTest, EveryKindParsesAndDumps)
{
    // Some rows pin more than the plain mapping. An alarm type may mix names and numbers, so
    // "20:1" prints as EVENT:CAM_VLOSS. In motion activity the first entry for a window wins
    // (window 3 keeps 20, not 90) and the output is sorted by window. Flags need a capital Y:
    // "yes" and "y" both print as N. Absent numbers print as 0.
    const KindCase cases[] = {
        {19, 7, "<wq:new_alarm channel=\"3:0\" volume_id=\"2\" alarm_id=\"7\" name=\"door\" "
                "type=\"EVENT:CAM_MOTION_BEGIN,20:1\" reporter=\"DEVICE_EVENT_RECORD\" state=\"ACTIVE\" "
                "time=\"1500000000\" priority=\"4\"/>",
         "EVENT:SYS_WQSP_ALARM_NOTIFY> channel[3:0], volume[2], id[7], name[door], "
         "type[EVENT:CAM_MOTION_BEGIN,EVENT:CAM_VLOSS], reporter[DEVICE_EVENT_RECORD], state[ACTIVE], "
         "time[1500000000], priority[4]"},
        {19, 12, "<wq:active_alarm_summary channel=\"1:0\" total=\"5\"/>",
         "EVENT:SYS_ACTIVE_ALARM_SUMMARY> channel[1:0], total[5]"},
        {20, 1, "<wq:channel id=\"0:1\"/>", "EVENT:CAM_VLOSS> channel[0:1]"},
        {20, 3, "<wq:mwindow channel=\"2:0\" id=\"1\" xpos=\"3\" ypos=\"4\" width=\"5\" height=\"6\" percentage=\"70\"/>",
         "EVENT:CAM_MOTION_BEGIN> channel[2:0], mwindow[1], pos[3, 4], wxh[5 x 6], percentage[70]"},
        {20, 4, "<wq:mwindow channel=\"2:0\" id=\"9\"/>", "EVENT:CAM_MOTION_END> channel[2:0], mwindow[9]"},
        {20, 5, "<wq:mwindow id=\"3\" percentage=\"20\"/><wq:mwindow id=\"3\" percentage=\"90\"/><wq:mwindow id=\"1\" percentage=\"5\"/>",
         "EVENT:CAM_MOTION_ACT> mwindow[1, 5], mwindow[3, 20]"},
        {20, 9, "<wq:channel id=\"4:0\" name=\"yard\"><wq:swindow id=\"4:1\" name=\"gate\" xpos=\"1\" ypos=\"2\" "
                "width=\"3\" height=\"4\" sensor_width=\"5\" sensor_height=\"6\" enabled=\"Y\"/>"
                "<wq:swindow id=\"4:2\" enabled=\"yes\"/></wq:channel>",
         "EVENT:CAM_SWIN_CHANGED> main-ch[4:0], main-cname[yard], swindow[2]\n"
         "  sub-ch[4:1], name[gate], position[1, 2], window[3 x 4], sensor[5 x 6], enabled[Y]\n"
         "  sub-ch[4:2], name[], position[0, 0], window[0 x 0], sensor[0 x 0], enabled[N]\n"},
        {20, 10, "<wq:channel id=\"5:0\" state=\"LR-READY\"><wq:attribute key=\"live.codecs\" value=\"h264-jpeg\"/>"
                 "<wq:attribute key=\"storage.ava.recycle\" value=\"1600000000\"/>"
                 "<wq:attribute key=\"av.receiving\" value=\"Y\"/>"
                 "<wq:attribute key=\"recording.request\" value=\"MANUAL,EVENT_END\"/></wq:channel>",
         "EVENT:CAM_STATE_CHANGED> channel[5:0], state[LR-READY], av-receiving[Y], with-ptz[N], "
         "ptz-locked[N], md-happening[N], is_day_mode[Y], live_codecs[h264-mjpeg], "
         "recording[MANUAL,EVENT_END], rec-codec[unknown], overdue_time[1600000000.000000]."},
        {20, 17, "<wq:channel id=\"6:0\" lfr_begin_time=\"1\" lfr_end_time=\"2\" ffr_begin_time=\"3\" ffr_end_time=\"4\"/>",
         "EVENT:CAM_PRERECORDING_DONE> channel[6:0], lfr[1, 2], ffr[3, 4]"},
        {21, 21, "<wq:account id=\"8\" name=\"ann\" force=\"y\" reason=\"admin\"/>",
         "EVENT:ACC_KICK_OUT_USER> uid[8], name[ann], force[N], reason[admin]"},
        {21, 9, "<wq:account id=\"8\" msg_id=\"m1\"/>", "EVENT:ACC_CHANGED_USER_AUTHORITY> user[8], msg_id[m1]"},
        {21, 1, "<wq:account id=\"8\" msg_id=\"m2\" channel=\"7:0\"/>",
         "EVENT:ACC_CHANGED_DEVICE_SETTING> user[8], msg_id[m2], channel[7:0], vmodel[unknown:unknown]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump);
        const auto result = Parse(c.cls, c.sub, c.body);
        // Has to stop the test on failure, because Element would throw on a result that holds no
        // record.
        ASSERT_TRUE(result.first);
        const EventElement& e = Element(result.second);
        // Element accepts whichever record type it finds, so this check ties the record to the
        // event type that was asked for.
        EXPECT_EQ(e.packetType(), (PacketType{c.cls, c.sub}));
        EXPECT_EQ(e.dump(true), c.dump);
    }
}

// Separates the two ways of refusing. Classes outside 17 to 79, a zero length and a null buffer
// throw; an unknown type within the range, bad XML and unusable values return false.
TEST(EventPacketTest, RefusalsAndDefaults)
{
    const std::string xml = "<wq:event xmlns:wq=\"urn:wq\"/>";
    EXPECT_THROW(ParseEventPacket(PacketType{16, 1}, Bytes(xml), 5), InvalidArgumentException);
    EXPECT_THROW(ParseEventPacket(PacketType{80, 1}, Bytes(xml), 5), InvalidArgumentException);
    EXPECT_THROW(ParseEventPacket(PacketType{20, 3}, Bytes(xml), 0), InvalidArgumentException);
    EXPECT_THROW(ParseEventPacket(PacketType{20, 3}, boost::shared_array<char>(), 5), InvalidArgumentException);

    testing::LogCapture log("wq.common.avaf");
    // Class 79 is the last one in range, so the call gets past the argument check and is then
    // logged as unhandled.
    EXPECT_FALSE(Parse(79, 5, "").first);
    EXPECT_NE(log.records().at(0).message.find("unhandled event type:"), std::string::npos);
    // No channel: the record keeps 0:0 and is not valid.
    EXPECT_FALSE(Parse(20, 3, "<wq:mwindow id=\"1\"/>").first);
    // Two windows: the second decides every field it can carry.
    const auto two = Parse(20, 3, "<wq:mwindow channel=\"1:0\" id=\"4\" xpos=\"9\"/><wq:mwindow channel=\"2:0\"/>");
    ASSERT_TRUE(two.first);
    // The second window names neither id nor xpos, so both fall back to their defaults, 1000 and
    // 0, and do not keep the 4 and 9 of the first window.
    const auto& begin = boost::any_cast<const EventSerializer::camera_motion_begin_t&>(two.second);
    EXPECT_EQ(begin.mwindow, 1000);
    EXPECT_EQ(begin.xpos, 0);
    // Motion activity without attributes still makes one entry.
    EXPECT_TRUE(Parse(20, 5, "<wq:mwindow/>").first);
    // Not well formed.
    const size_t before = log.records().size();
    // The channel element is not closed, so the document is malformed. The record count is
    // compared because earlier cases have already logged to the same capture.
    EXPECT_FALSE(Parse(20, 1, "<wq:channel id=\"1:0\">").first);
    EXPECT_GT(log.records().size(), before);
    // A type that is neither a name nor a numeric text fails the packet, it is not read as 0:0.
    const char* alarm = "<wq:new_alarm channel=\"3:0\" volume_id=\"2\" alarm_id=\"7\" name=\"d\" type=\"%s\" "
                        "reporter=\"USER_ALARM_RECORD\" state=\"ACTIVE\" time=\"%s\"/>";
    // The filled template has to fit: snprintf would cut a longer text, and the broken XML would
    // then be refused for the wrong reason.
    char body[512];
    // An unknown name, a bare word, a number without a sub type and a number with too many parts.
    for (const char* type : {"EVENT:NOPE", "motion", "20", "1:2:3"}) {
        std::snprintf(body, sizeof body, alarm, type, "1500000000");
        EXPECT_FALSE(Parse(19, 7, body).first) << type;
    }
    // The bad type surfaces as an exception that is caught and logged during parsing, so the
    // caller sees a false flag and no throw.
    EXPECT_NE(log.records().back().message.find("Caught <Unknown> exception."), std::string::npos);
    // The type is good from here on, so the time decides: nine digits are refused, while
    // 2147483647, the largest signed 32-bit value, passes. The template has no priority, which is
    // therefore optional.
    std::snprintf(body, sizeof body, alarm, "20:3", "999999999");
    EXPECT_FALSE(Parse(19, 7, body).first);
    std::snprintf(body, sizeof body, alarm, "20:3", "2147483647");
    EXPECT_TRUE(Parse(19, 7, body).first);
    // External entities are never fetched.
    EXPECT_FALSE(Parse(20, 1, "<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><wq:channel id=\"&x;\"/>").first);
}

// Channel 0:1 is enough for a lost video signal, but an alarm summary needs a main channel from 1
// to 100000.
TEST(EventRecordTest, ValiditySamenessAndSharedAttributes)
{
    EventSerializer::camera_video_lost_t lost;
    lost.channel = MakeChannel(0, 1);
    EXPECT_TRUE(lost.isValid());
    EventSerializer::active_alarm_summary_t summary;
    summary.channel = MakeChannel(0, 1);
    EXPECT_FALSE(summary.isValid());
    summary.channel = MakeChannel(100000, 255);
    EXPECT_TRUE(summary.isValid());
    summary.channel = MakeChannel(100001, 0);
    EXPECT_FALSE(summary.isValid());

    EventSerializer::camera_motion_begin_t a;
    EXPECT_FALSE(a.isValid());
    // An invalid record can still be dumped; it shows the defaults, including window 1000.
    EXPECT_EQ(a.dump(true), "EVENT:CAM_MOTION_BEGIN> channel[0:0], mwindow[1000], pos[0, 0], wxh[0 x 0], percentage[0]");
    a.channel = MakeChannel(1, 0);
    auto b = boost::shared_ptr<EventElement>(new EventSerializer::camera_motion_begin_t(a));
    // The copies now differ in their window and still count as the same, so isSame is not full
    // equality. A motion end on the same channel is not the same, because the kind differs.
    static_cast<EventSerializer::camera_motion_begin_t&>(*b).mwindow = 5;
    EXPECT_TRUE(a.isSame(b));
    EventSerializer::camera_motion_end_t end;
    end.channel = a.channel;
    EXPECT_FALSE(a.isSame(boost::shared_ptr<EventElement>(new EventSerializer::camera_motion_end_t(end))));

    auto state = boost::shared_ptr<EventElement>(new EventSerializer::ch_state_changed_t);
    // A fresh state change is not even the same as itself, so isSame cannot be relied on to be
    // reflexive.
    EXPECT_FALSE(state->isSame(state));
    EventSerializer::ch_state_changed_t one;
    EXPECT_NE(one.dump(true).find("av-receiving[-]"), std::string::npos); // no attributes: placeholders
    one.attrs.reset(new LiveRecordReadyAttrs);
    // Copying the record copies the pointer to its attributes, not the attributes. Both records
    // share one object, and a change made through the copy shows in the original.
    EventSerializer::ch_state_changed_t copy = one;
    copy.attrs->md_happening = true;
    EXPECT_TRUE(one.attrs->md_happening);

    EventSerializer::new_alarm_created_t alarm;
    // Unlike the motion record above, a default alarm cannot be dumped: it throws, so fill it in
    // before logging it.
    EXPECT_THROW(alarm.dump(true), InvalidArgumentException);
    EXPECT_STREQ(IntToText(-42).get(), "-42");
}

TEST(LiveReadyAttrsTest, CodecTextsAndDump)
{
    // Reading and printing are not inverse: "h264-jpeg" reads as 26, 26 prints as "h264-mjpeg",
    // and that text reads as 0. Printed text must not be fed back in.
    EXPECT_EQ(CodecSetFromText("h264-jpeg"), 26);
    EXPECT_EQ(CodecSetToText(26), "h264-mjpeg");
    EXPECT_EQ(CodecSetFromText("h264-mjpeg"), 0);
    for (int set : {0, 14, 16})
        EXPECT_EQ(CodecSetToText(set), "unknown");
    EXPECT_EQ(LiveRecordReadyAttrs().dump(true),
              "av-receiving[N], with-ptz[N], ptz-locked[N], md-happening[N], is_day_mode[Y], "
              "live_codecs[unknown], rec_types[], rec-codec[unknown], overdue_time[1000000000.000000], "
              "total_active_alarm[0]. connect_status[NONE]");
    EXPECT_EQ(LiveReadyAttrs().dump(true),
              "av-receiving[N], with-ptz[N], ptz-locked[N], md-happening[N], is_day_mode[Y], live_codecs[unknown].");
}

} // namespace
} // namespace wq

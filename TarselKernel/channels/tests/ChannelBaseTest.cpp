// The channel base: display status, vendor, tooltip, profile queries, sub-channels, the reading
// of channel and detail texts, the digital-I/O points, clones and copies of the base half.

#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/tests/ChannelTestSupport.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/tests/TestChannel.h"

namespace wq::test {

// After the name comes a part chosen by the state, compared without regard to case. In the two
// ready states a missing av.receiving counts as receiving, and N gives VL and drops Rec: row two
// records with one alarm and yields "VL - A". Init and Unknow end the text, so the three alarms of
// the INIT row add no A.
TEST(ChannelBase, DisplayStatus)
{
    struct Case {
        const char16_t* state;
        const char16_t* receiving; //< null: no attribute
        const char16_t* recording;
        int alarms;
        const char* expected;
    } cases[] = {
        {u"LR-READY", nullptr, u"y", 2, "Cam - N - Rec - A"},
        {u"l-ready", u"N", u"Y", 1, "Cam - VL - A"},
        {u"L-READY", u"Y", u"N", 0, "Cam - N"},
        {u"INIT", nullptr, u"Y", 3, "Cam - Init"},
        {u"", nullptr, nullptr, 1, "Cam - Unknow"},
        {u"RUNNING", u"N", nullptr, 0, "Cam - Unknow"},
    };
    for (const Case& c : cases) {
        TestChannel channel(nullptr, u"1:0", u"Cam");
        channel.state = c.state;
        // A null entry leaves the attribute out altogether, which is a case of its own: the first
        // row has no av.receiving and still shows N.
        if (c.receiving)
            channel.state_attributes[u"av.receiving"] = c.receiving;
        if (c.recording)
            channel.state_attributes[u"is.recording"] = c.recording;
        channel.alarm_count = c.alarms;
        EXPECT_EQ(U8(channel.GetDisplayStatus()), c.expected) << c.expected;
        // The alarm state follows the count alone. The INIT row is in alarm although its status
        // text does not say so.
        EXPECT_EQ(channel.IsAlarmState(), c.alarms > 0);
    }
}

TEST(ChannelBase, VendorAndTooltip)
{
    TestChannel channel(nullptr, u"1:0", u"<b>Gate & Yard</b>");
    // The vendor is the text before the first colon. Without a colon, or with the colon in front,
    // it is empty: "NoColon" and ":x:y" both give an empty string, while "Axis:" still gives Axis.
    for (const auto& [vmodel, vendor] : std::initializer_list<std::pair<const char16_t*, const char*>>{
             {u"Axis:P1344", "Axis"}, {u"Axis:", "Axis"}, {u"NoColon", ""}, {u"", ""}, {u":x:y", ""}}) {
        channel.vmodel = vmodel;
        EXPECT_EQ(U8(channel.GetVendor()), vendor);
    }
    // The name goes into HTML, so its markup characters have to be escaped, or the b tags would
    // format the tooltip instead of showing as text.
    EXPECT_EQ(U8(channel.GetToolTip()),
              "<table cellpadding=4 cellspacing=0 border=1 bordercolor=#808080><tr><td bgColor=#E0E0E0>Channel Name:"
              "</td><td>&#60;b&#62;Gate &#38; Yard&#60;/b&#62;</td></tr>");
}

TEST(ChannelBase, ProfileQueries)
{
    CEleChannelBosch channel(nullptr);
    EXPECT_FALSE(channel.IsSupportPTZ()) << "no profile";
    auto top = std::make_shared<CCameraProfileTag>(u"Axis:P1344");
    auto other = std::make_shared<CCameraProfileTag>(u"wq:other");
    auto camera = std::make_shared<CCameraProfileTag>(u"wq:camera");
    // The upper-case child stands first and has no attributes. A search that ignored case would
    // stop there and miss the HD, PTZ and video_server values set on the second child.
    top->children = {std::make_shared<CCameraProfileTag>(u"WQ:OTHER"), other, camera};
    channel.profile = top;
    other->attributes[u"HD"] = u"y";
    camera->attributes[u"auto_iris"] = u"Y";
    // HD is already set to y, so this false comes from the ready flag alone. Until SetReady is
    // called the profile's contents do not count.
    EXPECT_FALSE(channel.IsSupportHD()) << "not ready";
    top->SetReady(true);
    EXPECT_TRUE(channel.IsSupportHD());
    // PTZ is the exception among these queries: a missing attribute means yes here, while
    // day/night without one means no. It takes an explicit n to switch PTZ off, as done below, or
    // a channel without a profile, as checked at the start.
    EXPECT_TRUE(channel.IsSupportPTZ()) << "no PTZ attribute means supported";
    EXPECT_TRUE(channel.IsSupportAutoIris());
    EXPECT_FALSE(channel.IsSupportDayNight());
    EXPECT_FALSE(channel.IsVideoServer());
    other->attributes[u"PTZ"] = u"n";
    other->attributes[u"video_server"] = u"1";
    EXPECT_FALSE(channel.IsSupportPTZ());
    EXPECT_TRUE(channel.IsVideoServer());
    EXPECT_EQ(U8(channel.GetOtherParameter(u"video_server")), "1");

    std::shared_ptr<CCameraProfileTag> found;
    EXPECT_FALSE(top->GetSubTag(u"wq:Other", found)) << "names compare exactly";
    other->children = {std::make_shared<CCameraProfileTag>(u"wq:range")};
    EXPECT_TRUE(top->GetSub2Tag(u"wq:other", u"wq:range", found));
    EXPECT_EQ(U8(found->GetName()), "wq:range");
    // The out parameter changes even when the call fails, so callers must go by the returned bool
    // and not by whether found is set.
    EXPECT_FALSE(top->GetSub2Tag(u"wq:camera", u"wq:range", found));
    EXPECT_EQ(found, camera) << "after a missing grandchild the child is held";
}

TEST(ChannelBase, SubChannels)
{
    TestChannel parent(nullptr, u"2:0");
    auto sub = std::make_unique<TestChannel>(nullptr, u"2:1");
    // Taken before the move, because afterwards the parent owns the sub-channel and the local
    // pointer is null. It stays valid as long as the parent keeps the sub-channel.
    TestChannel* raw = sub.get();
    parent.AddSubChannel(std::move(sub));
    EXPECT_EQ(parent.GetSubChannel(0), raw);
    EXPECT_EQ(parent.GetSubChannel(-1), nullptr);
    EXPECT_EQ(parent.GetSubChannel(1), nullptr);
    EXPECT_EQ(parent.FindSubChannel(u"2:1"), raw);
    // Searching the parent by guid also reaches its sub-channels.
    EXPECT_EQ(parent.Find(raw->GetGuid()), raw);
}

TEST(ChannelBase, DetailAttributesWinOverTheChannelElement)
{
    CEleChannelBosch channel(nullptr);
    // Both elements set the name and the detail's value is kept, while vmodel comes from the
    // channel element because the detail has none. An empty channel_id counts as missing, so id
    // supplies 4:0.
    channel.SetXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel channel_id='' id='4:0' channel_name='List' "
                   u"vmodel='Bosch:A'/><wq:channel_detail channel_name='Detail' uc_id='11'><wq:common a='1'/>"
                   u"</wq:channel_detail></wq:msgbody>");
    EXPECT_EQ(U8(channel.channel_id), "4:0") << "id when channel_id is empty";
    EXPECT_EQ(U8(channel.GetName()), "Detail");
    EXPECT_EQ(U8(channel.vmodel), "Bosch:A");
    EXPECT_EQ(U8(channel.uc_id), "11");
    EXPECT_TRUE(channel.has_detail);
    EXPECT_EQ(U8(channel.common[u"a"]), "1");

    // SetXML starts the ids afresh and UpdatePartialXML does not: the same bare channel element
    // empties 4:0 here but leaves 5:0 alone below. The common values survive both calls.
    channel.SetXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel/></wq:msgbody>");
    EXPECT_EQ(U8(channel.channel_id), "") << "SetXML empties the ids";
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel channel_id='5:0'/></wq:msgbody>");
    channel.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel/></wq:msgbody>");
    EXPECT_EQ(U8(channel.channel_id), "5:0") << "missing attributes keep the old values";
    EXPECT_EQ(U8(channel.common[u"a"]), "1") << "SetXML keeps common";
}

TEST(ChannelBase, DioPointsMergeWithoutRegardToCase)
{
    CEleChannelBosch channel(nullptr);
    // A point is identified by its direction and its id, both without regard to case. P1 therefore
    // merges into the input p1, which keeps its first spelling but takes over the new settings as
    // a whole: name becomes Gate, and enabled, absent from the second element, is emptied. The
    // relay element is no point and is passed over.
    channel.SetXML(Detail(u"<wq:dio><wq:sensor_in point='p1' name='Door' enabled='Y' mode='NO'/>"
                          u"<wq:SENSOR_IN point='P1' name='Gate'/><wq:alarm_out point='p1' name='Siren'/>"
                          u"<wq:relay point='9'/></wq:dio>")
                       .c_str());
    ASSERT_EQ(channel.dio_points.size(), 2u) << "an input and an output with one point id stay two";
    EXPECT_EQ(U8(channel.dio_points[0]->GetName()), "Gate");
    EXPECT_EQ(U8(channel.dio_points[0]->GetSetting(u"enabled")), "") << "the merged point takes the new values";
    EXPECT_EQ(channel.dio_points[1]->GetDIOType(), CEleDIO::DIO_OUTPUT);
    EXPECT_EQ(U8(channel.dio_points[1]->GetChannelId()), "3:0");
    EXPECT_FALSE(channel.alarm_actions.empty()) << "the offers are rebuilt";
    // Points are written in stored order with a fixed set of attributes, empty where nothing is
    // known.
    EXPECT_EQ(U8(channel.GetDIOXML()),
              "<wq:sensor_in point='p1' name='Gate' enabled='' mode=''  initial='' pulse='' />"
              "<wq:alarm_out point='p1' name='Siren' enabled='' mode=''  initial='' pulse='' />");

    channel.dio_points[1]->m_attributes[u"name"] = u"A'B";
    EXPECT_NE(U8(channel.GetDIOXML()).find("name='A&#39;B'"), std::string::npos);
    channel.SetXML(Detail(u"").c_str());
    EXPECT_EQ(U8(channel.GetDIOXML()), "");
}

TEST(ChannelBase, CloneAndCopyOfTheBaseHalf)
{
    TestChannel channel(nullptr, u"6:0", u"Six");
    channel.vmodel = u"Axis:1";
    channel.common[u"rec_schedule"] = u"1";
    channel.AddPoint(CEleDIO::DIO_INPUT, u"1", {{u"name", u"Door"}});
    channel.AddSubChannel(std::make_unique<TestChannel>(nullptr, u"6:1"));
    channel.profile = std::make_shared<CCameraProfileTag>(u"Axis:1");
    channel.ptz_presets.push_back({u"1", u"Home"});
    channel.assigned_volume = u"v";
    // What a clone owns is separate from the original: points, sub-channels and the simple alarm
    // rule are new objects, so editing the clone leaves the original alone. The guid is kept, so
    // the two can be matched, and the profile is shared. The assigned volume is not carried over.
    const std::unique_ptr<TestChannel> clone = CElementBase::CloneAs(channel);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetGuid(), channel.GetGuid());
    EXPECT_EQ(clone->profile, channel.profile) << "the profile tree is shared";
    EXPECT_NE(clone->dio_points[0].get(), channel.dio_points[0].get());
    EXPECT_NE(clone->GetSubChannel(0), channel.GetSubChannel(0));
    EXPECT_EQ(clone->GetSubChannel(0)->GetGuid(), channel.GetSubChannel(0)->GetGuid());
    EXPECT_EQ(U8(clone->assigned_volume), "");
    ASSERT_NE(clone->simple_alarm_rule, nullptr);
    EXPECT_NE(clone->simple_alarm_rule, channel.simple_alarm_rule);

    // The source has a pre_recording_id but no post_recording_id, so the second stays empty in the
    // target. The differing channel names show whether more than the buffer values was copied.
    CEleChannelBosch from(nullptr), to(nullptr);
    from.SetXML(Detail(u"<wq:common channel_name='F' pre_recording_id='2'/>").c_str());
    to.SetXML(Detail(u"<wq:common channel_name='T'/>").c_str());
    to.CopyRecordingBuffer(&from);
    EXPECT_EQ(U8(to.common[u"pre_recording_id"]), "2");
    EXPECT_EQ(U8(to.common[u"post_recording_id"]), "");
    // A section mask of 0 selects nothing. The name is still T after both copies, so neither of
    // them touched it.
    to.CopyChannelValues(&from, 0);
    EXPECT_EQ(U8(to.common[u"channel_name"]), "T");
}

} // namespace wq::test

// A channel's simple alarm rules (the three rule texts and reading them back), the items the
// rule editor offers, and what a translated offer sends.

#include <filesystem>
#include <fstream>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::TestChannel;
using test::U8;

// Exact string comparison pins every space and line break of the rule texts, since the writer's
// output is checked byte for byte. The quotes in the channel name show that names are escaped: 'A'
// must come out as &#39;A&#39;.
TEST(SimpleAlarmRule, WritesTheThreeRules)
{
    TestChannel channel(nullptr, u"3:0", u"Gate 'A'");
    CEleChannelSimpleAlarmRule& rule = *channel.simple_alarm_rule;
    // The channel owns its simple rule and the rule points back to it; that pointer is where the
    // id and name in the texts come from.
    EXPECT_EQ(rule.channel, &channel);
    // With no rule id set, the id attribute is left out altogether, and with every choice at 0 the
    // actions element holds no entries.
    EXPECT_EQ(U8(rule.GetMotionOnXML()),
              "<wq:rule name='3:0_Gate &#39;A&#39; MOTION ON ALARM' priority='5' schedule='1' enabled='Y' type='simple'>\r\n"
              "<wq:description></wq:description>\r\n<wq:instruction></wq:instruction>\r\n"
              "<wq:conditions logic='OR' >\r\n<wq:motion_on channel_id='3:0'  />\r\n"
              "</wq:conditions>\r\n<wq:actions>\r\n</wq:actions>\r\n</wq:rule>\r\n");

    // One recording choice feeds two texts: motionRecord puts start_recording into the motion-on
    // rule and stop_recording into the motion-off rule. The alarm choices each add
    // index_as_user_alarm.
    rule.motionRecord = rule.motionAlarm = rule.videoRecord = rule.videoAlarm = 1;
    rule.motionOnRuleId = u"11";
    rule.motionOffRuleId = u"12";
    rule.videoRuleId = u"13";
    // Once an id is set, the opening tag of the two motion texts ends in a blank before the line
    // break. The text without an id and the video text have no such blank.
    EXPECT_EQ(U8(rule.GetMotionOnXML()),
              "<wq:rule id='11' name='3:0_Gate &#39;A&#39; MOTION ON ALARM' priority='5' schedule='1' enabled='Y' "
              "type='simple'> \r\n"
              "<wq:description></wq:description>\r\n<wq:instruction></wq:instruction>\r\n"
              "<wq:conditions logic='OR' >\r\n<wq:motion_on channel_id='3:0'  />\r\n"
              "</wq:conditions>\r\n<wq:actions>\r\n<wq:index_as_user_alarm  />\r\n"
              "<wq:start_recording channel_id='3:0' setting='standard'  />\r\n</wq:actions>\r\n</wq:rule>\r\n");
    // Motion being disabled counts like motion ending, so the recording stops in both cases.
    // motionAlarm is 1 here too, yet this text carries no alarm action.
    EXPECT_EQ(U8(rule.GetMotionOffXML()),
              "<wq:rule id='12' name='3:0_Gate &#39;A&#39; MOTION OFF ALARM' priority='5' schedule='1' enabled='Y' "
              "type='simple'> \r\n"
              "<wq:description></wq:description>\r\n<wq:instruction></wq:instruction>\r\n"
              "<wq:conditions logic='OR' >\r\n<wq:motion_off channel_id='3:0'  />\r\n"
              "<wq:motion_disable channel_id='3:0'  />\r\n"
              "</wq:conditions>\r\n<wq:actions>\r\n<wq:stop_recording channel_id='3:0' />\r\n</wq:actions>\r\n"
              "</wq:rule>\r\n");
    // Video loss has no counterpart rule to stop its recording, so it uses one recording action
    // with a duration instead of a start and stop pair.
    EXPECT_EQ(U8(rule.GetVideoXML()),
              "<wq:rule id='13' name='3:0_Gate &#39;A&#39; VIDEO LOSS ALARM' priority='5' schedule='1' enabled='Y' "
              "type='simple'>\r\n"
              "<wq:description></wq:description>\r\n<wq:instruction></wq:instruction>\r\n"
              "<wq:conditions logic='OR' >\r\n<wq:video_lost channel_id='3:0'  />\r\n"
              "</wq:conditions>\r\n<wq:actions>\r\n<wq:index_as_user_alarm  />\r\n"
              "<wq:recording channel_id='3:0' duration='1' setting='standard' />\r\n</wq:actions>\r\n</wq:rule>\r\n");

    // The name read back up to the first underscore is the channel id again.
    const std::string name = U8(rule.GetMotionOnXML());
    // The 6 skips the characters of name=' so that start lands on the id. For 3:0_Gate the
    // underscore is three characters further on, which gives 3:0.
    const size_t start = name.find("name='") + 6;
    EXPECT_EQ(name.substr(start, name.find('_', start) - start), "3:0");
}

// Reads into the rule without resetting it first, so successive calls in a test build on the
// values left by earlier ones. The parsed document lives until UpdateXML has returned.
void ReadRule(CEleChannelSimpleAlarmRule& rule, const char16_t* xml)
{
    test::ParsedNode parsed(xml, u"wq:rule");
    rule.UpdateXML(parsed.node);
}

TEST(SimpleAlarmRule, ReadsTheKindFromTheConditionsAndTheChoicesFromTheActions)
{
    TestChannel channel(nullptr, u"3:0");
    CEleChannelSimpleAlarmRule& rule = *channel.simple_alarm_rule;
    // Set before reading so that the check below can tell an untouched value from one that was
    // cleared.
    rule.motionAlarm = 1;
    ReadRule(rule, u"<wq:rule id='21'><wq:conditions><wq:motion_off channel_id='3:0'/></wq:conditions>"
                   u"<wq:actions><wq:stop_recording channel_id='3:0'/></wq:actions></wq:rule>");
    EXPECT_EQ(rule.motionOffRuleId, u"21");
    EXPECT_EQ(rule.motionRecord, 1);
    EXPECT_EQ(rule.motionAlarm, 1); // not the motion-off rule's business

    // Both choices start at 1 so that clearing becomes visible. The sums below check two 0-or-1
    // choices at once: 2 means both are set, 0 means neither is.
    rule.videoRecord = rule.videoAlarm = 1;
    ReadRule(rule, u"<wq:rule id='22'><wq:actions/><wq:conditions><wq:video_lost/></wq:conditions></wq:rule>");
    EXPECT_EQ(rule.videoRuleId, u"22");
    EXPECT_EQ(rule.videoRecord + rule.videoAlarm, 2); // actions before the conditions change nothing
    // Same content with the conditions first: the kind is now known when the empty actions element
    // is reached, and an action that is not listed turns its choice off.
    ReadRule(rule, u"<wq:rule id='22'><wq:conditions><wq:video_lost/></wq:conditions><wq:actions/></wq:rule>");
    EXPECT_EQ(rule.videoRecord + rule.videoAlarm, 0);

    // A rule with two conditions counts for both kinds: its id and its actions go to motion and
    // video alike. motionRecord, still 1 from rule 21, drops to 0 because no recording action is
    // listed.
    ReadRule(rule, u"<wq:rule id='23'><wq:conditions><wq:motion_on/><wq:video_lost/></wq:conditions>"
                   u"<wq:actions><wq:index_as_user_alarm/></wq:actions></wq:rule>");
    EXPECT_EQ(rule.motionOnRuleId, u"23");
    EXPECT_EQ(rule.videoRuleId, u"23");
    EXPECT_EQ(rule.motionAlarm + rule.videoAlarm, 2);
    EXPECT_EQ(rule.motionRecord + rule.videoRecord, 0);

    // A clone takes the ids and pending change flags along but belongs to the channel passed in.
    // The literal 0x80 below also pins the numeric value of the flag.
    rule.changeFlags = CEleChannelSimpleAlarmRule::kModifyMotionOff;
    TestChannel other(nullptr, u"4:0", u"Yard");
    const auto copy = rule.Clone(&other);
    EXPECT_EQ(copy->channel, &other);
    EXPECT_EQ(copy->changeFlags, 0x80u);
    EXPECT_EQ(copy->videoRuleId, u"23");
    // Reset empties ids and flags but must keep the link to the owning channel.
    rule.Reset();
    EXPECT_EQ(rule.channel, &channel);
    EXPECT_TRUE(rule.videoRuleId.IsEmpty());
    EXPECT_EQ(rule.changeFlags, 0u);
}

// Keeps the order of the items, so comparisons also check the order of the offers. Each pointer is
// dereferenced, so a leftover null entry is not allowed.
std::vector<std::string> Tags(const std::vector<std::shared_ptr<CEleAlarmRuleItem>>& items)
{
    std::vector<std::string> tags;
    for (const auto& item : items)
        tags.push_back(U8(item->xmlTag));
    return tags;
}

TEST(AlarmRuleOffers, TheRecordersOwnLists)
{
    // The account has to be set before the lists are built, because the user condition takes its
    // user_id from the current account.
    CAuthManager::GetInstance().SetCurrentAccount(u"jo", u"pw", u"", u"");
    // The null entries stand for old content: the builders must replace what a list holds, not
    // append to it.
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> system{nullptr}, user, actions{nullptr, nullptr};
    CEleAlarmRule::InitialAlarmRuleConditions(system, user);
    CEleAlarmRule::InitialAlarmRuleAction(actions);
    EXPECT_EQ(Tags(system), (std::vector<std::string>{"wq:repository_failure", "wq:repository_warning"}));
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]->SubItemValue(u"key"), u"F6");
    EXPECT_EQ(user[0]->subItems[0].choices, (std::vector<CString>{u"F6", u"F7", u"F8"}));
    EXPECT_EQ(user[0]->SubItemValue(u"user_id"), u"jo");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->GetDisplayName(), u"Index as Alarm");
    CAuthManager::GetInstance().ResetAll();
}

// Of the four points only number 1 yields an event. A lower-case y counts as enabled, while N, a
// missing enabled attribute and an output are all passed over.
TEST(AlarmRuleOffers, ChannelEventsFollowTheChannelsAbilities)
{
    TestChannel channel(nullptr, u"3:0");
    channel.AddPoint(CEleDIO::DIO_INPUT, u"1", {{u"name", u"Door"}, {u"enabled", u"y"}});
    channel.AddPoint(CEleDIO::DIO_INPUT, u"2", {{u"name", u"Off"}, {u"enabled", u"N"}});
    channel.AddPoint(CEleDIO::DIO_INPUT, u"3", {{u"name", u"Unset"}});
    channel.AddPoint(CEleDIO::DIO_OUTPUT, u"4", {{u"name", u"Siren"}, {u"enabled", u"Y"}});
    CEleAlarmRule::ResetAlarmRuleChannelEvents(&channel);
    EXPECT_EQ(Tags(channel.alarm_events), (std::vector<std::string>{"wq:video_lost", "wq:video_back", "wq:motion_on",
                                                                     "wq:motion_off", "wq:camera_di_"}));
    // The tag is only a stem; the chosen state completes it when the rule is written, as in
    // wq:camera_di_active.
    const CEleAlarmRuleItem& input = *channel.alarm_events.back();
    EXPECT_EQ(input.GetDisplayName(), u"DI(Door)");
    EXPECT_EQ(input.SubItemValue(u"point"), u"1");
    EXPECT_EQ(input.subItems[2].choices, (std::vector<CString>{u"D-Active", u"D-Inactive"}));

    channel.channel_id = u"3:1"; // a sub-channel offers no motion
    channel.channelClass = ChannelClass::Axis;
    channel.tampering = 1;
    CEleAlarmRule::ResetAlarmRuleChannelEvents(&channel);
    EXPECT_EQ(Tags(channel.alarm_events), (std::vector<std::string>{"wq:video_lost", "wq:video_back",
                                                                     "wq:camera_tampering", "wq:camera_di_"}));
    // The id goes back to 3:0 so that the model alone withholds motion. Tampering is still on,
    // which leaves two video events, tampering and one input; motion would make it six.
    channel.vmodel = u"Toshiba:IK-WB11A"; // a camera whose motion the client cannot configure
    channel.channel_id = u"3:0";
    CEleAlarmRule::ResetAlarmRuleChannelEvents(&channel);
    EXPECT_EQ(channel.alarm_events.size(), 4u);
}

// The mode of an output selects its action: NO gives wq:camera_do, ncp gives wq:camera_do_pulse
// with the pulse attribute as its duration. Disabled outputs and inputs add nothing.
TEST(AlarmRuleOffers, ChannelActionsFollowPresetsAndOutputs)
{
    TestChannel channel(nullptr, u"3:0");
    channel.AddPoint(CEleDIO::DIO_OUTPUT, u"1", {{u"name", u"Siren"}, {u"enabled", u"Y"}, {u"mode", u"NO"}});
    channel.AddPoint(CEleDIO::DIO_OUTPUT, u"2", {{u"name", u"Buzzer"}, {u"enabled", u"Y"}, {u"mode", u"ncp"},
                                                 {u"pulse", u"750"}});
    channel.AddPoint(CEleDIO::DIO_OUTPUT, u"3", {{u"name", u"Off"}, {u"enabled", u"N"}});
    channel.AddPoint(CEleDIO::DIO_INPUT, u"4", {{u"name", u"In"}, {u"enabled", u"Y"}});
    CEleAlarmRule::ResetAlarmRuleChannelActions(&channel);
    EXPECT_EQ(Tags(channel.alarm_actions), (std::vector<std::string>{"wq:recording", "wq:start_recording",
                                                                      "wq:stop_recording", "wq:camera_do",
                                                                      "wq:camera_do_pulse"}));
    const CEleAlarmRuleItem& pulse = *channel.alarm_actions[4];
    EXPECT_EQ(pulse.GetDisplayName(), u"DO Buzzer");
    EXPECT_EQ(pulse.SubItemValue(u"duration"), u"750");
    EXPECT_TRUE(pulse.subItems[2].choices.empty());
    EXPECT_EQ(channel.alarm_actions[0]->SubItemValue(u"duration"), u"30");

    // The presets add a single item, placed between the recording actions and the outputs at index
    // 3, which makes 5 + 1 = 6. Its choices are Home followed by id:name for each preset.
    channel.ptz_presets = {{u"1", u"Gate"}, {u"2", u"Yard"}};
    CEleAlarmRule::ResetAlarmRuleChannelActions(&channel);
    ASSERT_EQ(channel.alarm_actions.size(), 6u);
    const CEleAlarmRuleItem& ptz = *channel.alarm_actions[3];
    EXPECT_EQ(ptz.xmlTag, u"wq:ptz_");
    EXPECT_EQ(ptz.subItems[1].choices, (std::vector<CString>{u"Home", u"1:Gate", u"2:Yard"}));
    channel.ptz_presets.clear();
    CEleAlarmRule::ResetAlarmRuleChannelActions(&channel);
    EXPECT_EQ(channel.alarm_actions.size(), 5u); // nothing of the old PTZ item left
}

/** A language whose texts differ from the English ones, loaded for one test. */
class Translated : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time from sharing
        // one file.
        m_file = std::filesystem::temp_directory_path() / ("wq-elements-lang-" + std::to_string(::getpid()) + ".ml2");
        std::ofstream out(m_file, std::ios::binary);
        out << "\xEF\xBB\xBF";
        // Each pair becomes one line of English text and translation. The last pair deliberately
        // swaps %s for %d to provide a translation whose format does not match.
        for (const auto& [english, translation] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"standard", "normal-de"}, {"boost", "schnell"}, {"D-Active", "aktiv"}, {"D-Inactive", "inaktiv"},
                 {"Home", "Grundstellung"}, {"WARNING", "WARNUNG"}, {"INFO", "INFO-DE"}, {"FATAL", "FATAL-DE"},
                 {"DI(%s)", "Eingang %d"}})
            out << "@#" << english << "#@,@#" << translation << "#@\r\n";
        // Closing flushes the buffered text; the loader opens the file by path and could otherwise
        // find it incomplete.
        out.close();
        CMultiLanguage2::GetInstance()->InitialLanguageSupport(m_file.u16string().c_str());
    }
    void TearDown() override
    {
        // The language object is shared by the whole process, so translations left in it would
        // change the texts later tests see.
        CMultiLanguage2::GetInstance()->ClearTranslations();
        std::filesystem::remove(m_file);
    }

private:
    std::filesystem::path m_file;
};

TEST_F(Translated, OffersShowTranslationsAndSendProtocolValues)
{
    TestChannel channel(nullptr, u"3:0");
    channel.ptz_presets = {{u"1", u"Gate"}};
    channel.AddPoint(CEleDIO::DIO_OUTPUT, u"1", {{u"name", u"Siren"}, {u"enabled", u"Y"}, {u"mode", u"NO"}});
    channel.AddPoint(CEleDIO::DIO_INPUT, u"2", {{u"name", u"Door"}, {u"enabled", u"Y"}});
    // Items take their texts from the language loaded at this moment, so both lists are built
    // after SetUp has loaded the file.
    CEleAlarmRule::ResetAlarmRuleChannelActions(&channel);
    CEleAlarmRule::ResetAlarmRuleChannelEvents(&channel);
    // A translated format whose places differ from the English one is not used.
    EXPECT_EQ(channel.alarm_events.back()->GetDisplayName(), u"DI(Door)");

    CEleAlarmRule rule(nullptr);
    // Cloning gives the rule its own items, so the change to actions[1] below does not reach the
    // channel's offers.
    for (const auto& item : channel.alarm_actions)
        rule.actions.push_back(item->Clone());
    rule.conditions.push_back(channel.alarm_events.back()->Clone());
    ASSERT_EQ(rule.actions[0]->SubItemValue(u"setting"), u"normal-de");
    // Stands for a user picking a translated choice; the written rule must carry boost again.
    rule.actions[1]->subItems[1].value = u"schnell";
    const std::string xml = U8(rule.GetXML());
    EXPECT_NE(xml.find("<wq:recording channel_id='3:0' setting='standard' duration='30'  />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<wq:start_recording channel_id='3:0' setting='boost'  />"), std::string::npos) << xml;
    // Home was shown translated, yet it is still recognised and completes the wq:ptz_ stem as
    // go_home, without a preset attribute.
    EXPECT_NE(xml.find("<wq:ptz_go_home channel_id='3:0' />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<wq:camera_do channel_id='3:0' point='1' state='A'  />"), std::string::npos) << xml;
    // The state aktiv ends up in the tag name rather than in an attribute of its own.
    EXPECT_NE(xml.find("<wq:camera_di_active channel_id='3:0' point='2' />"), std::string::npos) << xml;

    // An item made while the language was English still sends the protocol value.
    EXPECT_EQ(CEleAlarmRuleItem::ToWireForm(u"severity", u"Warning"), u"WARNING");
    EXPECT_EQ(CEleAlarmRuleItem::ToWireForm(u"severity", u"WARNUNG"), u"WARNING");
    // A text that matches no known value passes through unchanged.
    EXPECT_EQ(CEleAlarmRuleItem::ToWireForm(u"severity", u"loud"), u"loud");
    // The key decides whether a value is mapped back: aktiv has a translation entry, but under
    // this key it stays as it is.
    EXPECT_EQ(CEleAlarmRuleItem::ToWireForm(u"other", u"aktiv"), u"aktiv");
}

} // namespace
} // namespace wq

// Advanced alarm rules and their items: reading a recorder's wq:rule, writing it back as golden
// text, round trips that must not change what the operator did not edit, and the queries.

#include "TarselKernel/elements/CEleAlarmRule.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CEleAlarmRuleDialogPopup.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleAlarmRuleVideoPopup.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace wq {
namespace {

using test::U8;

/** A unit at 10.0.0.9 with the real element model, the operator signed in there as id 5, and
 *  the recorder's accounts 5 (jo) and 6 (ann). */
class AlarmRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit.SetIp(u"10.0.0.9");
        unit.SetElementModel(std::make_unique<CUnitElementModel>());
        CAuthManager::GetInstance().SetCurrentAccount(u"jo", u"pw", u"10.0.0.9", u"5");
        names.users[u"10.0.0.9|5"] = u"jo";
        names.users[u"10.0.0.9|6"] = u"ann";
    }
    // The authentication manager is one instance for the whole process, so the sign-in outlives
    // the fixture. Resetting it keeps jo's account out of the next test.
    void TearDown() override { CAuthManager::GetInstance().ResetAll(); }

    // Dereferences the look-up's result directly, so it relies on SetUp having installed the
    // element model in the unit.
    CElementContainer& Container() { return *CElementContainer::Of(&unit); }

    /** A rule of the unit read from the text of one wq:rule element. */
    std::unique_ptr<CEleAlarmRule> Read(const char16_t* ruleXml)
    {
        // The rule gets a pointer to the fixture's unit. Rules are locals of the test bodies, so
        // they are gone before the unit is.
        auto rule = std::make_unique<CEleAlarmRule>(&unit);
        Reread(*rule, ruleXml);
        return rule;
    }
    static void Reread(CEleAlarmRule& rule, const CString& ruleXml)
    {
        // The rule texts use the wq prefix without declaring it, so the envelope binds it to a
        // namespace. An empty rule text leaves an envelope with no rule inside, which the round
        // trips use to get a blank rule to fill in a second step.
        const CString document = u"<wq:msgbody xmlns:wq='urn:x'>" + ruleXml + u"</wq:msgbody>";
        test::ParsedNode parsed(document, u"wq:rule");
        rule.UpdateXML(parsed.node);
    }

    CVantorUnit unit;
    // Holds the user names and the Fahrenheit switch. As a fixture member it is new for each test,
    // so a switch left on does not carry over.
    test::TableDirectory names;
};

// The sample mixes lower and upper case, an entity, a bare line feed, an unknown condition, a
// receiver without a type and a point that must be ignored. Several tests address its items by
// position: conditions count 0 to 4 after the unknown one is dropped, actions 0 to 7. Insert new
// items at the end of a list, or those indexes shift.
constexpr char16_t kRule[] =
    u"<wq:rule id='r1' name='Door &amp; gate' priority='3' schedule='1' enabled='n' type='advance'>"
    u"<wq:description>first\nsecond</wq:description><wq:instruction>call</wq:instruction>"
    u"<wq:conditions logic='and'>"
    u"<wq:repository_warning/>"
    u"<wq:user_logon user_id='6'/>"
    u"<wq:camera_di_active channel_id='1:0' point='3'/>"
    u"<wq:video_lost channel_id='2:0'/>"
    u"<wq:unknown_condition channel_id='1:0'/>"
    u"<wq:hardware hardware_id='h1' hw_name='Board' hw_fun='VOLTAGE' sensor_id='s1' sensor_name='12V' "
    u"min_value='11.5' max_value='12'/>"
    u"</wq:conditions><wq:actions>"
    u"<wq:recording channel_id='2:0' setting='standard' duration='30'/>"
    u"<wq:camera_do channel_id='1:0' point='1' state='a'/>"
    u"<wq:camera_do_pulse channel_id='1:0' point='2' state='I' duration='500'/>"
    u"<wq:ptz_go_to_preset channel_id='2:0' point='4'/>"
    u"<wq:ptz_go_home channel_id='2:0' point='ignored'/>"
    u"<wq:dialog_popup title='Note' severity='WARNING'>Check the door</wq:dialog_popup>"
    u"<wq:index_as_user_alarm/>"
    u"<wq:send_alarm_mail><wq:mail_content subject='Door'><wq:body>Hello</wq:body>"
    u"<wq:receiver type='G' content='g2'/><wq:receiver type='U' content='6'/><wq:receiver type='' content='7'/>"
    u"</wq:mail_content></wq:send_alarm_mail>"
    u"</wq:actions></wq:rule>";

TEST_F(AlarmRuleTest, ReadsEveryKindOfItem)
{
    auto rule = Read(kRule);
    EXPECT_EQ(rule->name, u"Door & gate");
    EXPECT_EQ(rule->GetName(), u"Door & gate");
    EXPECT_EQ(rule->GetToolTip(), u"Door & gate");
    EXPECT_TRUE(rule->id.IsEmpty()); // the controller sets it
    // The sample says enabled='n', so the flag is read without regard to letter case.
    EXPECT_FALSE(rule->enabled);
    // A bare line feed from the recorder becomes a carriage return and line feed in memory, and
    // the golden text below writes it in that form.
    EXPECT_EQ(rule->description, u"first\r\nsecond");
    ASSERT_EQ(rule->conditions.size(), 5u); // the unknown condition is dropped
    EXPECT_EQ(rule->conditions[1]->subItems[0].value, u"ann"); // a user id shows as the name
    // The tag wq:camera_di_active is split on reading: the stem stays as the item's tag and the
    // ending becomes the di_type sub-item, shown as D-Active. Writing joins the two again, so both
    // halves must stay in step.
    EXPECT_EQ(rule->conditions[2]->xmlTag, u"wq:camera_di_");
    EXPECT_EQ(rule->conditions[2]->SubItemValue(u"di_type"), u"D-Active");
    ASSERT_EQ(rule->actions.size(), 8u);
    // The XML carries one letter and the sub-item a word: 'a' reads as D-Active and 'I' as
    // D-Inactive, in either letter case.
    EXPECT_EQ(rule->actions[1]->SubItemValue(u"state"), u"D-Active");
    EXPECT_EQ(rule->actions[2]->SubItemValue(u"state"), u"D-Inactive");
    EXPECT_EQ(rule->actions[2]->SubItemValue(u"duration"), u"500");
    // The home action shows the fixed word Home; the point='ignored' attribute in the sample has
    // no influence.
    EXPECT_EQ(rule->actions[4]->SubItemValue(u"point"), u"Home");
    const auto* mail = dynamic_cast<const CEleAlarmRuleMail*>(rule->actions[7].get());
    ASSERT_NE(mail, nullptr);
    // This mail has no wq:protect element and reads as Y. The mail test further down has one and
    // expects N.
    EXPECT_EQ(mail->defaultContent, u"Y");
    // Of the three receivers, type G goes to the group list and type U to the user list.
    EXPECT_EQ(mail->groupReceivers.GetCount(), 1);
    EXPECT_EQ(mail->userReceivers.GetCount(), 1); // the receiver without a type is dropped

    Reread(*rule, kRule); // reading again replaces, never duplicates
    EXPECT_EQ(rule->conditions.size(), 5u);
    EXPECT_EQ(rule->actions.size(), 8u);

    EXPECT_TRUE(rule->IsContainedChannel(u"2:0")); // only through an action's channel
    EXPECT_FALSE(rule->IsContainedChannel(u"9:0"));
    // The query takes the recorder's id, although the condition's sub-item shows the name ann.
    // Group ids are kept apart: g2 is a mail receiver too, but only the group query finds it.
    EXPECT_TRUE(rule->IsContainedUser(u"6"));
    EXPECT_FALSE(rule->IsContainedUser(u"g2"));
    EXPECT_TRUE(rule->IsContainedGroup(u"g2"));
    EXPECT_EQ(rule->AsAlarmRule(), rule.get());
}

TEST_F(AlarmRuleTest, WritesTheRuleBackAsTheRecorderExpects)
{
    auto rule = Read(kRule);
    // Reading leaves the id empty, and a rule with an empty id is written without the attribute,
    // so it has to be set before the comparison.
    rule->id = u"r1";
    // The whole string is compared, down to the blanks before each closing bracket, which differ
    // between kinds of item. Expected changes from the input: 'n' becomes 'N', 'and' becomes
    // 'AND', state 'a' becomes 'A', the ampersand becomes a numeric reference, and the voltage
    // 11.5 becomes 11.50 while the whole number 12 stays. The name ann goes back as user id 6, the
    // home action loses its point, and the unknown condition and the receiver without a type are
    // absent.
    EXPECT_EQ(U8(rule->GetXML()),
              "<wq:rule id='r1' name='Door &#38; gate' priority='3' schedule='1' enabled='N' type='advance'>"
              "<wq:description>first\r\nsecond</wq:description><wq:instruction>call</wq:instruction>"
              "<wq:conditions logic='AND' >"
              "<wq:repository_warning  />"
              "<wq:user_logon user_id='6'  />"
              "<wq:camera_di_active channel_id='1:0' point='3' />"
              "<wq:video_lost channel_id='2:0'  />"
              "<wq:hardware hardware_id='h1' hw_name='Board' hw_fun='VOLTAGE' sensor_id='s1' sensor_name='12V' "
              "min_value='11.50' max_value='12' />"
              "</wq:conditions><wq:actions>"
              "<wq:recording channel_id='2:0' setting='standard' duration='30'  />"
              "<wq:camera_do channel_id='1:0' point='1' state='A'  />"
              "<wq:camera_do_pulse channel_id='1:0' point='2' state='I' duration='500'  />"
              "<wq:ptz_go_to_preset channel_id='2:0' point='4' />"
              "<wq:ptz_go_home channel_id='2:0' />"
              "<wq:dialog_popup title='Note' severity='WARNING' >Check the door</wq:dialog_popup>"
              "<wq:index_as_user_alarm  />"
              "<wq:send_alarm_mail >\r\n"
              "\t<wq:mail_content subject='Door' >\r\n"
              "\t\t<wq:body> Hello </wq:body>\r\n"
              "\t\t<wq:receiver type='G' content='g2'/>\r\n"
              "\t\t<wq:receiver type='U' content='6'/>\r\n"
              "\t</wq:mail_content>\r\n"
              "</wq:send_alarm_mail>"
              "</wq:actions></wq:rule>");

    // Without an id, OR for anything but AND, enabled written as Y.
    for (const WCHAR* logic : {u"", u"OR", u"xor"}) {
        // The id is emptied so that the expected start of the text, which has no id attribute, can
        // match.
        rule->id.Empty();
        rule->logic = logic;
        rule->enabled = true;
        const std::string xml = U8(rule->GetXML());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with check that does not scan the text.
        EXPECT_EQ(xml.rfind("<wq:rule name='Door &#38; gate' priority='3' schedule='1' enabled='Y' type='advance'>", 0),
                  0u);
        EXPECT_NE(xml.find("<wq:conditions logic='OR' >"), std::string::npos) << U8(logic);
    }
}

TEST_F(AlarmRuleTest, ARoundTripChangesOnlyWhatWasEdited)
{
    auto rule = Read(kRule);
    rule->id = u"r1";
    const CString first = rule->GetXML();

    // What the recorder stores and sends back reads the same and writes the same, however often.
    CString xml = first;
    // Each round reads what the previous one wrote, so a small drift, such as one more blank or
    // one more level of escaping, would add up and show in the final comparison.
    for (int round = 0; round < 3; ++round) {
        auto again = Read(u"");
        Reread(*again, xml);
        // Reading does not take over the id from the text, so without this line the second output
        // would lack the attribute and differ from the first.
        again->id = u"r1";
        xml = again->GetXML();
    }
    EXPECT_EQ(U8(xml), U8(first));

    // An edited user changes to the signed-in account; the untouched one keeps its own id.
    rule->conditions[1]->subItems[0].value = u"someone else";
    EXPECT_NE(U8(rule->GetXML()).find("<wq:user_logon user_id='5'  />"), std::string::npos);
}

TEST_F(AlarmRuleTest, MailSubjectAndBodyAreEscapedOnceAndKeepTheirBlanks)
{
    // The subject is in double quotes because it contains an apostrophe. The receiver's lower-case
    // 'u' counts as a user and is written back in lower case.
    auto rule = Read(u"<wq:rule name='m'><wq:actions><wq:send_alarm_mail>"
                     u"<wq:protect max_num='3' interval='60'/>"
                     u"<wq:mail_content subject=\"It's &lt;on&gt;\"><wq:body> one\ntwo's </wq:body>"
                     u"<wq:receiver type='u' content='6'/></wq:mail_content></wq:send_alarm_mail></wq:actions></wq:rule>");
    // Using at() makes a mail that was not read fail with an exception instead of undefined
    // behaviour. The rule keeps ownership, so this pointer is valid as long as the rule holds the
    // action.
    auto* mail = dynamic_cast<CEleAlarmRuleMail*>(rule->actions.at(0).get());
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->defaultContent, u"N");
    EXPECT_EQ(mail->subject, u"It's <on>");
    // The blanks around the body are dropped on reading, while those inside it stay.
    EXPECT_EQ(mail->body, u"one\r\ntwo's");
    // The writer puts one blank on each side of the body, which the reader takes off again; the
    // two have to match for the body to stay stable. The image attachment is written with empty
    // attributes although the input had none.
    EXPECT_EQ(U8(mail->GetXmlTag(u"10.0.0.9")),
              "<wq:send_alarm_mail >\r\n"
              "\t<wq:protect max_num='3' interval='60'/>\r\n"
              "\t<wq:image_attachment attach_image='' resolution='' format='' image_num='' />\r\n"
              "\t<wq:mail_content subject='It&#39;s &#60;on&#62;' >\r\n"
              "\t\t<wq:body> one\r\ntwo&#39;s </wq:body>\r\n"
              "\t\t<wq:receiver type='u' content='6'/>\r\n"
              "\t</wq:mail_content>\r\n"
              "</wq:send_alarm_mail>");
    // Ten trips through the recorder leave subject and body as they were.
    CString xml = rule->GetXML();
    // Escaping twice would turn the apostrophe's &#39; into &#38;#39; and grow with each trip, and
    // untrimmed blanks would add two characters a round. The assertions stop at the first bad
    // round and print its number.
    for (int round = 0; round < 10; ++round) {
        auto again = Read(u"");
        Reread(*again, xml);
        xml = again->GetXML();
        const auto* m = dynamic_cast<CEleAlarmRuleMail*>(again->actions.at(0).get());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->subject, u"It's <on>") << round;
        ASSERT_EQ(m->body, u"one\r\ntwo's") << round;
    }

    // A mail with no receivers left writes nothing at all. The item stays in the rule's list, but
    // the rule's text then has an empty actions element.
    mail->groupReceivers.RemoveAll();
    mail->userReceivers.RemoveAll();
    EXPECT_TRUE(mail->GetXmlTag(u"10.0.0.9").IsEmpty());
    // This also shows the defaults for attributes that were absent from the input: priority and
    // schedule are empty, enabled is Y and the logic is OR.
    EXPECT_EQ(U8(rule->GetXML()), "<wq:rule name='m' priority='' schedule='' enabled='Y' type='advance'>"
                                  "<wq:description></wq:description><wq:instruction></wq:instruction>"
                                  "<wq:conditions logic='OR' ></wq:conditions><wq:actions></wq:actions></wq:rule>");
}

TEST_F(AlarmRuleTest, HardwareConditionsWriteWhatTheyReadAndWhatTheEditorSet)
{
    auto rule = Read(u"<wq:rule name='hw'><wq:conditions>"
                     u"<wq:hardware hardware_id='h' hw_name='Board' hw_fun='TEMPERTURE' sensor_id='t' "
                     u"sensor_name='CPU' min_value='20.25' max_value='85'/>"
                     u"<wq:harddisk_detect hw_fun='SMART' min_value='1' max_value='5'/>"
                     u"<wq:harddisk_detect hw_fun='temperture' min_value='10' max_value='50'/>"
                     u"</wq:conditions></wq:rule>");
    ASSERT_EQ(rule->conditions.size(), 3u);
    // A cast to a reference throws when the item has another class, so a wrongly read condition
    // ends the test here.
    auto& temperature = dynamic_cast<CEleAlarmRuleHWM&>(*rule->conditions[0]);
    auto& smart = dynamic_cast<CEleAlarmRuleHWM&>(*rule->conditions[1]);
    auto& diskTemperature = dynamic_cast<CEleAlarmRuleHWM&>(*rule->conditions[2]);
    // The integer is a shortened view for the editor: 20.25 reads as 20. The exact value must be
    // kept beside it, since the next check expects 20.25 in the text.
    EXPECT_EQ(temperature.minValue, 20); // the editor works on whole numbers
    EXPECT_EQ(U8(temperature.GetXmlTag(u"")),
              "<wq:hardware hardware_id='h' hw_name='Board' hw_fun='TEMPERTURE' sensor_id='t' sensor_name='CPU' "
              "min_value='20.25' max_value='85.00' />");
    // SMART bounds are written as whole numbers, whereas temperature bounds get two decimals. The
    // lower-case 'temperture' below is still treated as a temperature and keeps its letter case.
    // The spelling is part of the compared text.
    EXPECT_EQ(U8(smart.GetXmlTag(u"")), "<wq:harddisk_detect hw_fun='SMART' min_value='1' max_value='5' />");
    EXPECT_EQ(U8(diskTemperature.GetXmlTag(u"")),
              "<wq:harddisk_detect hw_fun='temperture' min_value='10.00' max_value='50.00' />");

    // The editor's integer bounds, shown in Fahrenheit, go to the recorder in Celsius.
    names.fahrenheit = true;
    // Once an integer differs from what was read, it replaces the exact value. 50 °F gives (50 -
    // 32) * 5 / 9 = 10.00 °C and 68 °F gives 20.00 °C.
    temperature.minValue = 50;
    temperature.maxValue = 68;
    EXPECT_EQ(U8(temperature.GetXmlTag(u"")),
              "<wq:hardware hardware_id='h' hw_name='Board' hw_fun='TEMPERTURE' sensor_id='t' sensor_name='CPU' "
              "min_value='10.00' max_value='20.00' />");
    EXPECT_FLOAT_EQ(temperature.minFahrenheit, 50.0f);
    names.fahrenheit = false;
    // Only the lower bound is edited; the upper one must still be written as read.
    smart.minValue = 2;
    EXPECT_EQ(U8(smart.GetXmlTag(u"")), "<wq:harddisk_detect hw_fun='SMART' min_value='2' max_value='5' />");

    // Read in a Fahrenheit display, an untouched temperature goes back exactly.
    names.fahrenheit = true;
    auto again = Read(u"<wq:rule><wq:conditions><wq:hardware hw_fun='TEMPERTURE' min_value='20.25' max_value='30'/>"
                      u"</wq:conditions></wq:rule>");
    auto& f = dynamic_cast<CEleAlarmRuleHWM&>(*again->conditions.at(0));
    EXPECT_EQ(f.minValue, 68);
    // Converting the shown 68 back would give 20.00, so the text 20.25 proves that the untouched
    // bound is written from the kept value.
    EXPECT_NE(U8(f.GetXmlTag(u"")).find("min_value='20.25' max_value='30.00'"), std::string::npos);
    // The description uses the displayed integers, here in Fahrenheit, and shows absent attributes
    // as empty. This kind of item needs no unit for it.
    EXPECT_EQ(U8(f.GetDescription(nullptr)), "Hardware Name='' Hardware Function='TEMPERTURE' Sensor Name='' "
                                             "Lower Bound='68' Upper Bound='86'");
    // The copy has to carry the exact bounds as well as the integers; with the integers alone it
    // would write 20.00.
    auto copy = f.Clone();
    EXPECT_EQ(copy->GetXmlTag(u""), f.GetXmlTag(u""));
}

TEST_F(AlarmRuleTest, PtzPointsAndPresetNames)
{
    // The channel goes into the unit's own container, where the rule can look up its presets and
    // name. The container owns it and the returned pointer is only borrowed.
    auto* channel = Container().Add(std::make_unique<test::TestChannel>(&unit, u"2:0", u"Yard"));
    channel->ptz_presets = {{u"3", u"Gate"}, {u"4", u"Car park"}};
    auto rule = Read(u"<wq:rule name='p'><wq:actions><wq:ptz_go_to_preset channel_id='2:0' point='4'/>"
                     u"<wq:ptz_go_to_preset channel_id='9:0' point='4'/></wq:actions></wq:rule>");
    // Joins the preset's name to the bare number that was read, so 4 becomes 4:Car park. Where the
    // channel is not in the container the number stays alone.
    rule->ResearchPresetName();
    EXPECT_EQ(rule->actions[0]->SubItemValue(u"point"), u"4:Car park");
    EXPECT_EQ(rule->actions[1]->SubItemValue(u"point"), u"4"); // unknown channel
    EXPECT_EQ(U8(rule->actions[0]->GetDescription(&unit)), "channel='Yard' point='4:Car park' ");
    // A second run must not join the name again to a point that already has it.
    rule->ResearchPresetName(); // the joined form stays as it is
    EXPECT_EQ(rule->actions[0]->SubItemValue(u"point"), u"4:Car park");

    // Only the part before the colon is written, so 4:Car park gives 4. With nothing before the
    // colon the text is written whole. The word home, in any letter case, changes the tag to
    // wq:ptz_go_home and drops the point. Other text is escaped.
    const struct {
        const WCHAR* point;
        const char* xml;
    } cases[] = {
        {u"4:Car park", "<wq:ptz_go_to_preset channel_id='2:0' point='4' />"},
        {u":odd", "<wq:ptz_go_to_preset channel_id='2:0' point=':odd' />"},
        {u"HOME", "<wq:ptz_go_home channel_id='2:0' />"},
        {u"a<b", "<wq:ptz_go_to_preset channel_id='2:0' point='a&#60;b' />"},
    };
    for (const auto& k : cases) {
        // Sub-item 0 is the channel and 1 the point. The rule's other action has channel 9:0, so
        // it cannot satisfy the search for 2:0.
        rule->actions[0]->subItems[1].value = k.point;
        const std::string xml = U8(rule->GetXML());
        EXPECT_NE(xml.find(k.xml), std::string::npos) << U8(k.point) << "\n" << xml;
    }
}

TEST_F(AlarmRuleTest, DefaultsRemovalAndClones)
{
    CEleAlarmRule rule(&unit);
    // A new rule starts enabled, on schedule 1, with a single action that files the event as an
    // alarm.
    rule.SetToDefualtValue();
    EXPECT_TRUE(rule.enabled);
    EXPECT_EQ(rule.schedule, u"1");
    ASSERT_EQ(rule.actions.size(), 1u);
    EXPECT_EQ(rule.actions[0]->GetDisplayName(), u"Index As Alarm");
    rule.RemoveIndexAsAlarm();
    EXPECT_TRUE(rule.actions.empty());
    // Removing it again from the now empty list must do nothing.
    rule.RemoveIndexAsAlarm();

    auto read = Read(kRule);
    // The clone keeps the GUID, so it stands for the same rule, but it must own its items: the
    // loop compares addresses, and the edit of the copy below must not reach the original.
    auto copy = CElementBase::CloneAs(*read);
    EXPECT_EQ(copy->GetGuid(), read->GetGuid());
    EXPECT_EQ(copy->GetXML(), read->GetXML());
    ASSERT_EQ(copy->actions.size(), read->actions.size());
    for (size_t i = 0; i < copy->actions.size(); ++i)
        EXPECT_NE(copy->actions[i], read->actions[i]);
    copy->conditions[1]->subItems[0].value = u"changed";
    EXPECT_EQ(read->conditions[1]->subItems[0].value, u"ann");

    read->SetXML(u"anything"); // a rule is read with UpdateXML only: this resets it
    // After the reset the rule is disabled. That differs from a rule read without an enabled
    // attribute, which is enabled.
    EXPECT_TRUE(read->actions.empty() && read->name.IsEmpty() && !read->enabled);
}

TEST_F(AlarmRuleTest, ItemSelectionAndDescriptions)
{
    // Gives channel 1:0 a name, which the description then shows in place of the id.
    auto* channel = Container().Add(std::make_unique<test::TestChannel>(&unit, u"1:0", u"Gate"));
    (void)channel;
    auto rule = Read(kRule);
    const CEleAlarmRuleItem& doAction = *rule->actions[1];
    EXPECT_EQ(U8(doAction.GetDescription(&unit)), "channel='Gate' point='1' state='D-Active' ");
    // Items that do not list their fields, such as this warning and the mail, describe themselves
    // with the word TRUE.
    EXPECT_EQ(U8(rule->conditions[0]->GetDescription(&unit)), "TRUE");
    EXPECT_EQ(U8(rule->actions[7]->GetDescription(&unit)), "TRUE");

    // The sub-items are channel, point and state, in this order. Selection compares the keys, so a
    // changed state still means the same item but a changed point does not.
    auto other = doAction.Clone();
    other->subItems[2].value = u"D-Inactive"; // not a key
    EXPECT_TRUE(doAction.IsSelectedItem(other.get()));
    other->subItems[1].value = u"2"; // a key
    EXPECT_FALSE(doAction.IsSelectedItem(other.get()));
    // The lists now differ in length as well, and the comparison must still answer no.
    other->subItems.pop_back();
    EXPECT_FALSE(doAction.IsSelectedItem(other.get()));
    // Items of the same kind without differing keys match; another kind of condition does not.
    EXPECT_TRUE(rule->conditions[0]->IsSelectedItem(rule->conditions[0].get()));
    EXPECT_FALSE(rule->conditions[0]->IsSelectedItem(rule->conditions[3].get()));
    EXPECT_FALSE(doAction.IsSelectedItem(nullptr));

    // The dialog pop-up takes its fields from the editor's sub-items.
    auto& popup = dynamic_cast<CEleAlarmRuleDialogPopup&>(*rule->actions[5]);
    EXPECT_EQ(popup.severity, u"WARNING");
    // The order is title, severity, text. Edits arrive in the sub-items, so writing has to take
    // the values from there and not from what was read.
    popup.subItems[1].value = u"FATAL";
    popup.subItems[2].value = u"a & b";
    EXPECT_EQ(U8(popup.GetXmlTag(u"")), "<wq:dialog_popup title='Note' severity='FATAL' >a &#38; b</wq:dialog_popup>");
    // A pop-up made in the editor, not read from XML, must offer its three fields at once, with
    // INFO as the severity until another is chosen.
    CEleAlarmRuleDialogPopup fresh(u"Dialog", u"wq:dialog_popup");
    ASSERT_EQ(fresh.subItems.size(), 3u);
    EXPECT_EQ(fresh.subItems[1].choices, (std::vector<CString>{u"INFO", u"WARNING", u"FATAL"}));
    EXPECT_EQ(U8(fresh.GetXmlTag(u"")), "<wq:dialog_popup title='' severity='INFO' ></wq:dialog_popup>");
}

TEST_F(AlarmRuleTest, VideoPopupKeepsItsElementAndSetsOnlyTheDuration)
{
    // The layout and the tiles are what must survive: the item keeps the element as text and
    // replaces just the duration.
    auto rule = Read(u"<wq:rule name='v'><wq:actions>"
                     u"<wq:video_pattern_popup duration='10' layout='4'><wq:tile channel='1:0' pos='0'/>"
                     u"<wq:tile channel='2:0' pos='1'/></wq:video_pattern_popup></wq:actions></wq:rule>");
    auto& popup = dynamic_cast<CEleAlarmRuleVideoPopup&>(*rule->actions.at(0));
    EXPECT_EQ(popup.duration, u"10");
    popup.duration = u"30";
    // Attribute order carries no meaning in XML; everything but the duration is as it came.
    const std::string xml = U8(popup.GetXmlTag(u""));
    EXPECT_EQ(xml.rfind("<wq:video_pattern_popup ", 0), 0u) << xml;
    // The leading blank makes the match start at a whole attribute name. The quotes are double
    // here, unlike the single ones the other items write.
    EXPECT_NE(xml.find(" duration=\"30\""), std::string::npos) << xml;
    EXPECT_NE(xml.find(" layout=\"4\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("><wq:tile channel=\"1:0\" pos=\"0\"/><wq:tile channel=\"2:0\" pos=\"1\"/>"
                       "</wq:video_pattern_popup>"),
              std::string::npos)
        << xml;
    // Writing also stores the result in the item, so the kept element already has the new
    // duration.
    EXPECT_EQ(U8(popup.elementXml), xml);
    EXPECT_EQ(popup.GetDescription(nullptr), u"TRUE");
    // Kept text whose element is not the pop-up's own yields no output.
    popup.elementXml = u"<wq:other/>";
    EXPECT_TRUE(popup.GetXmlTag(u"").IsEmpty());
}

} // namespace
} // namespace wq

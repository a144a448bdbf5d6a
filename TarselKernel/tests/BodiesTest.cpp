/*
 * Exercises CVantorMsgFactory by comparing the request bodies it builds, character by character,
 * with literal XML. Test doubles for accounts, groups, channels, DIO points and volumes supply the
 * input, the factory call returns a string, and a table of cases pairs that string with the
 * expected inner XML. A shared helper puts the common declaration and root element round the inner
 * part, so a table row holds only what is special to its request. Refused input is expected to
 * give an empty string, apart from a null password, which must throw. Further tests cover
 * escaping, digests, disk sizing and the masking of passwords before logging. The tests share only
 * constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/tests/ElementDoubles.h"
#include "xutil/exception.h"
#include "xutil/wq_namespace.h"

using namespace wq;
using namespace wq::test;
using F = CVantorMsgFactory;

namespace {

// The first literal stops inside the xmlns attribute and the last one closes both the quote and
// the tag, so the namespace URI comes from the same constant in every expected body. The element
// is left open here; whoever uses this head has to add the closing tag.
const CString kHead = CString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + CString(kMessageNamespaceUri) + u"'>";
// Shared by the digest test and by the logon and create-account cases, which pass an empty
// password. An empty password is therefore still hashed and sent as 59 characters, not as an empty
// attribute.
const CString kEmptyDigest = u"DA:39:A3:EE:5E:6B:4B:0D:32:55:BF:EF:95:60:18:90:AF:D8:07:09";

// Always writes an opening and a closing tag. Body(u"") therefore ends in "></wq:msgbody>" and is
// not the same text as the self-closed root of CreateBasicXml, although XML treats the two alike.
CString Body(const CString& inner)
{
    return kHead + inner + u"</wq:msgbody>";
}

// The factory result is stored in the row, so all calls of a table have run before the first
// comparison. An exception from one call ends the test with none of its rows compared. The inner
// text leaves out the root element, which ExpectBodies adds.
struct BodyCase {
    const char* what;
    CString actual;
    CString inner;
};

void ExpectBodies(const std::vector<BodyCase>& cases)
{
    // EXPECT_EQ does not stop the loop, so one run reports each row that differs, with its label.
    // The comparison is on exact text: a change of attribute order, or of a blank before an equals
    // sign, fails here even where an XML parser would see no difference.
    for (const BodyCase& c : cases)
        EXPECT_EQ(c.actual.ToUtf8(), Body(c.inner).ToUtf8()) << c.what;
}

} // namespace

// The digest is the form in which several requests carry a password, so its text layout is part of
// the message and not a detail of display.
TEST(RequestBodies, DigestIsTheColonFormOfTheUtf8Sha1)
{
    EXPECT_EQ(F::PasswordDigest(u""), kEmptyDigest);
    // One character that takes two bytes in UTF-8, C3 A9. Hashing UTF-16 units or a single-byte
    // code page would give another digest, which a plain ASCII password might not reveal.
    EXPECT_EQ(F::PasswordDigest(u"\u00e9"), CString(u"BF:15:BE:71:7A:C1:B0:80:B4:F1:C4:56:69:28:25:89:1F:F5:07:3D"));
    // SHA-1 yields 20 bytes: 40 hex digits plus 19 colons between them make 59, with no colon at
    // the end.
    EXPECT_EQ(F::PasswordDigest(u"secret").GetLength(), 59);
    // A null password is an error of the caller and must not be taken for an empty one. The logon
    // case in AccountBodies passes u"" and gets a normal body.
    EXPECT_THROW(F::ControlVantorAccountLogonSystem(u"admin", nullptr), InvalidArgumentException);
}

TEST(RequestBodies, EveryValueIsEscaped)
{
    // All five characters that XML predefines entities for are covered. The apostrophe matters
    // most here, since the bodies put their attribute values in single quotes.
    EXPECT_EQ(F::EscapeXmlText(u"a&b<c>d'e\"f"), CString(u"a&amp;b&lt;c&gt;d&apos;e&quot;f"));
    EXPECT_EQ(F::EscapeXmlText(u"plain"), CString(u"plain"));
    // Both forms come from one routine: a control character XML cannot carry never goes out.
    EXPECT_EQ(F::EscapeXmlText(u"a\x01" u"b\tc"), CString(u"a\uFFFD" u"b\tc"));
    // The two routines differ in how they write an ampersand, &#38; here and &amp; in the factory,
    // but agree on U+FFFD for the control character. The input above is split into two literals
    // because a hex escape takes every hex digit that follows: \x01b would be read as the single
    // character 0x1B. Here the next character is an ampersand, which ends the escape by itself.
    EXPECT_EQ(ele::EscapeText(u"a\x01&"), CString(u"a\uFFFD&#38;"));
    // A hostile value cannot close the attribute and add one of its own.
    const CString body = F::CreateUpdateVantorAlarmRemoveRule(u"1' admin='Y");
    EXPECT_EQ(body, Body(u"<wq:alarm_system><wq:remove_rule><wq:rule id='1&apos; admin=&apos;Y' /></wq:remove_rule></wq:alarm_system>"));
}

TEST(RequestBodies, BasicAndEmptyBodiesDiffer)
{
    // Spelled out by hand because Body cannot produce the self-closed root.
    const CString basic = CString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + CString(kMessageNamespaceUri) + u"'/>";
    EXPECT_EQ(F::CreateBasicXml(), basic);
    // Two calls in a row must give the same text, so nothing may be left over from the first one,
    // as would happen if a shared buffer were appended to.
    EXPECT_EQ(F::CreateBasicXml(), F::CreateBasicXml());
    EXPECT_EQ(F::CreateQueryVantorRecordRecycleDetails(), basic);
    // These requests have no content either, but go out with an opening and a closing tag. Moving
    // them to CreateBasicXml would change the text that is sent.
    EXPECT_EQ(F::CreateControlVantorGlobalGetHardwareStatus(), Body(u""));
    // The name differs by one letter from QueryVantorAccountQueryFunctionProfile, and so does the
    // result: this one gives an empty root, the other sends a wq:query_function_profile element,
    // as AccountBodies expects. They cannot be swapped for each other.
    EXPECT_EQ(F::QueryVantorAccountQueryFinctionProfile(), Body(u""));
}

TEST(RequestBodies, AccountBodies)
{
    // The name and department hold an apostrophe and an ampersand, so the account rows also show
    // that fields read from an object are escaped, not only values passed as arguments.
    FakeAccount full;
    full.id = u"7";
    full.name = u"jo";
    full.fullName = u"Jo O'Neil";
    full.department = u"R&D";
    full.position = u"ops";
    full.groupId = u"2";
    full.schedId = u"1";
    full.enabled = u"Y";
    full.email = u"jo@x.example";
    full.cellphone = u"555";
    full.password = u"";
    // Copied once all fields are set, so the two accounts differ only in email and cellphone. A
    // field set on the first account below this line would not reach the copy.
    FakeAccount bare = full;
    bare.email = u"";
    bare.cellphone = u"";
    FakeGroup group;
    group.id = u"4";
    group.name = u"a<b";
    group.description = u"d";
    group.xml = u"<wq:group id='4'/>";
    // Only the xml changes; the id stays 4. The authorization row expects id='5' for this group,
    // which shows that the body takes the group's own XML as it is and does not build the element
    // from the id.
    FakeGroup other = group;
    other.xml = u"<wq:group id='5'/>";

    // Create and modify treat the same account differently. Create sends no id, includes the
    // password digest and drops email and cellphone when they are empty. Modify sends the id, no
    // password, and writes both elements with empty values. The three-argument password change
    // puts the old digest before the new one. Empty id lists still give their enclosing element,
    // as in the modify group and account detail rows. The blank after </wq:group> and the one in
    // "password ='" belong to the expected text.
    ExpectBodies({
        {"logon", F::ControlVantorAccountLogonSystem(u"admin", u""),
            CString(u"<wq:account_system><wq:logon_system name='admin' passphrase='") + kEmptyDigest
                + u"' query_detail='Y'/></wq:account_system>"},
        {"logout", F::ControlVantorAccountLogoutSystem(u"9"), u"<wq:account_system><wq:logout_system id='9' /></wq:account_system>"},
        {"password 2", F::UpdateVantorAccountModifyAccountPassword(u"7", u"new"),
            u"<wq:account_system><wq:modify_account_password id='7' new_passphrase='C2:A6:B0:3F:19:0D:FB:2B:4A:A9:1F:8A:F8:D4:77:A9:BC:34:01:DC' /></wq:account_system>"},
        {"password 3", F::UpdateVantorAccountModifyAccountPassword(u"7", u"new", u"old"),
            u"<wq:account_system><wq:modify_account_password id='7' old_passphrase='C0:0D:BB:C9:DA:DF:BE:1E:23:2E:93:A7:29:DD:47:52:FA:DE:0A:BF' new_passphrase='C2:A6:B0:3F:19:0D:FB:2B:4A:A9:1F:8A:F8:D4:77:A9:BC:34:01:DC'/></wq:account_system>"},
        {"create full", F::CreateUpdateVantorAccountCreateUser(&full),
            CString(u"<wq:account_system><wq:create_account><wq:account name='jo' full_name='Jo O&apos;Neil' department='R&amp;D' position='ops' group_id='2' sched_template_id='1' enabled='Y' password ='")
                + kEmptyDigest + u"'><wq:email address='jo@x.example'/><wq:cellphone number='555'/></wq:account></wq:create_account></wq:account_system>"},
        {"create bare", F::CreateUpdateVantorAccountCreateUser(&bare),
            CString(u"<wq:account_system><wq:create_account><wq:account name='jo' full_name='Jo O&apos;Neil' department='R&amp;D' position='ops' group_id='2' sched_template_id='1' enabled='Y' password ='")
                + kEmptyDigest + u"'></wq:account></wq:create_account></wq:account_system>"},
        {"modify bare", F::CreateUpdateVantorAccountModifyUser(&bare),
            u"<wq:account_system><wq:modify_account_profile><wq:account id='7' name='jo' full_name='Jo O&apos;Neil' department='R&amp;D' position='ops' group_id='2' sched_template_id='1' enabled='Y'><wq:email address =''/><wq:cellphone number=''/></wq:account></wq:modify_account_profile></wq:account_system>"},
        {"remove user", F::UpdateVantorAccountRemoveUser(&full),
            u"<wq:account_system><wq:remove_account><wq:account id='7' /></wq:remove_account></wq:account_system>"},
        {"create group", F::CreateUpdateVantorAccountGroupCreateGroup(&group, {u"7"}),
            u"<wq:account_system><wq:create_group><wq:group name='a&lt;b'><wq:description>d</wq:description><wq:members><wq:account id='7'/></wq:members></wq:group> </wq:create_group></wq:account_system>"},
        {"modify group", F::CreateUpdateVantorAccountGroupModifyGroup(&group, {}),
            u"<wq:account_system><wq:modify_group_profile><wq:group id='4' name='a&lt;b'><wq:description>d</wq:description><wq:members></wq:members></wq:group> </wq:modify_group_profile></wq:account_system>"},
        {"remove group", F::UpdateVantorAccountGroupRemoveGroup(&group),
            u"<wq:account_system><wq:remove_group><wq:group id='4' ></wq:group></wq:remove_group></wq:account_system>"},
        {"query accounts", F::QueryVantorAccountQueryAccount({u"1", u"2", u"3"}),
            u"<wq:account_system><wq:query_account><wq:account id='1'/><wq:account id='2'/><wq:account id='3'/></wq:query_account></wq:account_system>"},
        {"query account detail", F::QueryVantorAccountQueryAccountDetail({}), u"<wq:account_system><wq:query_account></wq:query_account></wq:account_system>"},
        {"query groups", F::QueryVantorAccountQueryGroupDetail({u"4"}), u"<wq:account_system><wq:query_group><wq:group id='4'/></wq:query_group></wq:account_system>"},
        {"authorization", F::QueryVantorAccountGroupAuthorizationTable({u"4"}),
            u"<wq:account_system><wq:query_authorization><wq:group id='4'/></wq:query_authorization></wq:account_system>"},
        {"set authorization", F::UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel({&group, &other}),
            u"<wq:account_system><wq:set_authorization><wq:group id='4'/><wq:group id='5'/></wq:set_authorization></wq:account_system>"},
        {"function profile", F::QueryVantorAccountQueryFunctionProfile(),
            u"<wq:account_system><wq:query_function_profile></wq:query_function_profile></wq:account_system>"},
    });
}

TEST(RequestBodies, AlarmAndMailBodies)
{
    FakeVantor v;
    // These pairs feed three updates: the mail rule reads the limits and image settings, while the
    // SMTP and test mail requests read the sender fields. The apostrophe in the password has to
    // come out as &apos; in the sender element.
    v.f = {{u"mail_addr", u"a@b.example"}, {u"server", u"smtp"}, {u"port", u"25"}, {u"with_auth", u"Y"}, {u"account", u"u"},
        {u"passwd", u"p'w"}, {u"authtype", u"LOGIN"}, {u"subject", u"S"}, {u"body", u"hi"}, {u"max_num", u"5"},
        {u"interval", u"60"}, {u"attach_image", u"Y"}, {u"resolution", u"CIF"}, {u"format", u"jpg"}, {u"image_num", u"3"}};
    FakeSimpleRule simple;
    // Expected in both the SMTP update and the test mail, so a test mail describes its sender
    // exactly as the stored settings would. The SMTP query uses another element,
    // wq:smtp_sender_info, and carries no values.
    const CString sender = u"<wq:sender mail_addr='a@b.example' server='smtp' port='25' with_auth='Y' account='u' passwd='p&apos;w' authtype='LOGIN' />";
    // Search conditions that are empty are left out, but the rule for pairs varies. An alarm
    // priority with only a lower bound is still written, with highest=''. An event time with only
    // a begin, as in the half time row, is dropped, and both ends are needed for
    // wq:cond_event_time. For the simple rule, 32 adds <video/> on create, 64 adds nothing, and
    // 128 adds <off/> on modify. The test mail text gets a blank on each side.
    ExpectBodies({
        {"user key", F::CreateControlVantorAlarmUserKeyTriggerEvent(u"F1"), u"<wq:alarm_system><wq:user_key_trigger key='F1' /></wq:alarm_system>"},
        {"search alarms state only", F::CreateQueryVantorAlarmSearchAlarms(u"active", u"", u"", u"", u"", u"", u"", u"", u"", u""),
            u"<wq:alarm_system><wq:search_alarm offset='0' sort_field='begin_time' sort_order='DESC'><wq:cond_status alarm_state='active' /></wq:search_alarm></wq:alarm_system>"},
        {"search alarms all", F::CreateQueryVantorAlarmSearchAlarms(u"", u"1", u"", u"a", u"b", u"c", u"d", u"n", u"t", u"k"),
            u"<wq:alarm_system><wq:search_alarm offset='0' sort_field='begin_time' sort_order='DESC'><wq:cond_priority lowest='1' highest='' /><wq:cond_ack_time  begin='a' end='b' /><wq:cond_alarm_time begin='c' end='d' /><wq:cond_name user_alarm_name='n' /><wq:cond_source type='t' /><wq:cond_description keyword='k' /></wq:search_alarm></wq:alarm_system>"},
        {"search events half time", F::CreateQueryVantorAlarmSearchEvents(u"sys", 100, u"2020", u"", u"", u"1:0"),
            u"<wq:alarm_system><wq:search_event offset='0' limit='100' sort_field='begin_time' sort_order='DESC'><wq:cond_event_source type='sys' /><wq:cond_device_event channel_id='1:0' /></wq:search_event></wq:alarm_system>"},
        {"search events time", F::CreateQueryVantorAlarmSearchEvents(u"", 5, u"a", u"b", u"u1", u""),
            u"<wq:alarm_system><wq:search_event offset='0' limit='5' sort_field='begin_time' sort_order='DESC'><wq:cond_event_time begin='a' end='b' /><wq:cond_user_event uid='u1' /></wq:search_event></wq:alarm_system>"},
        {"snapshot", F::CreateQueryVantorAlarmSearchAlarmSnapshot(u"1", u"2"),
            u"<wq:alarm_system><wq:search_alarm_snapshot><wq:search_by_id alarm_id='1' volume_id='2' /></wq:search_alarm_snapshot></wq:alarm_system>"},
        {"view info", F::CreateQueryViewAlarmInfo(u"1", u"2"), u"<wq:alarm_system><wq:query_alarm_info alarm_id='1' volume_id='2' /></wq:alarm_system>"},
        {"ack", F::CreateUpdateVantorAlarmAcknowledgeAlarm(u"1", u"2", u"3", u"ok <done>"),
            u"<wq:alarm_system><wq:acknowledge_alarm alarm_id='1' volume_id='2' acker='3'><wq:comment>ok &lt;done&gt;</wq:comment></wq:acknowledge_alarm></wq:alarm_system>"},
        {"active", F::CreateQueryVantorActiveAlarmList(), u"<wq:alarm_system><wq:query_active_alarm_summary /></wq:alarm_system>"},
        {"auto ack query", F::CreateQueryVantorAlarmAutoAck(), u"<wq:alarm_system><wq:auto_ack /></wq:alarm_system>"},
        {"auto ack", F::CreateUpdateVantorAlarmAutoAck(u"10", u"20"), u"<wq:alarm_system><wq:auto_ack ack_by_time='10' ack_by_number='20'/></wq:alarm_system>"},
        {"rule list", F::CreateQueryVantorAlarmRuleList(), u"<wq:alarm_system><wq:search_all_rule/></wq:alarm_system>"},
        {"rule", F::CreateQueryVantorAlarmRule(u"3"), u"<wq:alarm_system><wq:search_rule><wq:rule id='3' /></wq:search_rule></wq:alarm_system>"},
        {"simple create video", F::CreateUpdateVantorAlarmCreateRule(&simple, 32), u"<wq:alarm_system><wq:create_rule><video/></wq:create_rule></wq:alarm_system>"},
        {"simple create other", F::CreateUpdateVantorAlarmCreateRule(&simple, 64), u"<wq:alarm_system><wq:create_rule></wq:create_rule></wq:alarm_system>"},
        {"simple modify off", F::CreateUpdateVantorAlarmModifyRule(&simple, 128), u"<wq:alarm_system><wq:modify_rule><off/></wq:modify_rule></wq:alarm_system>"},
        {"confirm device", F::CreateControlVantorAlarmConfirmUserEvent_ModifyDevice(u"Update.Vantor.Camera-Axis.DIO", u"1:0"),
            u"<wq:alarm_system><wq:confirm_user_event msg_id='Update.Vantor.Camera-Axis.DIO'><wq:param key='type' value='changed.device.setting'/><wq:param key='channel' value='1:0' /></wq:confirm_user_event></wq:alarm_system>"},
        {"confirm codec", F::CreateControlVantorAlarmConfirmUserEvent_VideoCodec(u"m", u"h264", u"1:0"),
            u"<wq:alarm_system><wq:confirm_user_event msg_id='m'><wq:param key='type' value='changed.video.codec.setting'/><wq:param key='channel' value='1:0'/><wq:param key='codec' value='h264'/></wq:confirm_user_event></wq:alarm_system>"},
        {"confirm recording", F::CreateControlVantorAlarmConfirmUserEvent_DeviceRecording(u"m", u"tpl", u"1:0"),
            u"<wq:alarm_system><wq:confirm_user_event msg_id='m'><wq:param key='type' value='changed.schedule.recording.setting'/><wq:param key='channel' value='1:0'/><wq:param key='schedule.template.name' value='tpl'/></wq:confirm_user_event></wq:alarm_system>"},
        {"mail rule query", F::QueryVantorAlarmSystemMailRule(), u"<wq:alarm_system><wq:mail_rule><wq:protect/><wq:image_attachment/></wq:mail_rule></wq:alarm_system>"},
        {"mail rule", F::UpdateVantorAlarmSystemMailRule(v),
            u"<wq:alarm_system><wq:mail_rule><wq:protect max_num='5' interval='60'/><wq:image_attachment attach_image='Y' resolution='CIF' format='jpg' image_num='3'/></wq:mail_rule></wq:alarm_system>"},
        {"smtp query", F::QueryVantorMailSMTPSender(), u"<wq:mail_handler><wq:smtp_sender_info /></wq:mail_handler>"},
        {"smtp", F::UpdateVantorMailSMTPSender(v), CString(u"<wq:mail_handler><wq:smtp_sender>") + sender + u"</wq:smtp_sender></wq:mail_handler>"},
        {"test mail", F::ControlVantorMailTestMail(v),
            CString(u"<wq:mail_handler><wq:testmail>") + sender
                + u"<wq:mail_content subject='S'><wq:body> hi </wq:body></wq:mail_content></wq:testmail></wq:mail_handler>"},
    });
}

TEST(RequestBodies, BatchAcknowledgementConsumesOnlyThisRecordersTags)
{
    // The third key differs from the first only in case. Both must match recorder A, while B has
    // to stay behind.
    std::vector<AckAlarmTag> tags = {{u"A", u"1", u"v1"}, {u"B", u"2", u"v2"}, {u"a", u"3", u"v3"}};
    // The list goes in by pointer because the call removes the tags it has used. A caller with
    // several recorders can call once per key and see the list shrink; one that needs the tags
    // later must copy them first. The records keep their order in the list, 1 and then 3.
    const CString body = F::CreateUpdateVantorAlarmAcknowledgeBatchAlarm(&tags, u"A", u"5", u"c");
    EXPECT_EQ(body, Body(u"<wq:alarm_system><wq:acknowledge_alarms acker='5'><wq:comment>c</wq:comment><wq:alarm_record alarm_id='1' volume_id='v1' /><wq:alarm_record alarm_id='3' volume_id='v3' /></wq:acknowledge_alarms></wq:alarm_system>"));
    // ASSERT and not EXPECT: the next line reads tags[0], which would be out of range if the list
    // had been emptied.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].recorderKey, CString(u"B"));
    // With no list at all, or an empty one below, the result is an empty string and not an
    // acknowledgement without records. Callers have to test for that before sending.
    EXPECT_TRUE(F::CreateUpdateVantorAlarmAcknowledgeBatchAlarm(nullptr, u"A", u"5", u"c").IsEmpty());
    std::vector<AckAlarmTag> none;
    EXPECT_TRUE(F::CreateUpdateVantorAlarmAcknowledgeBatchAlarm(&none, u"A", u"5", u"c").IsEmpty());
}

TEST(RequestBodies, StorageAndSystemBodies)
{
    // One double serves two kinds of request. Destroying a volume reads the id, and changing a
    // template passes the xml through unchanged, so the two fields need not describe the same
    // thing.
    FakeXml vol;
    vol.id = u"v1";
    vol.xml = u"<wq:template id='1'/>";
    FakeVantor v;
    // Six of the values go into the remote control body as separate attributes next to config_id.
    // The xml entry is used whole as the system basic body, with no element added round it.
    v.f = {{u"config_id", u"1"}, {u"rs_once", u"a"}, {u"rs_sched", u"b"}, {u"rb_once", u"c"}, {u"rb_sched", u"d"},
        {u"off_once", u"e"}, {u"off_sched", u"f"}, {u"xml", u"<wq:system name='x'/>"}};
    // The alias query and removal have two forms: with arguments they name one sensor, and without
    // any they give a bare self-closed element. Repository ids arrive as numbers and are written
    // in decimal, one element each. In the rpc row the flags combine to 0x221, and the body holds
    // two schedules in a fixed order, the single restart before the monthly reboot, which begins
    // and ends at 03:00:00 on day 23. Some elements carry doubled blanks or a blank before the
    // equals sign, which must stay.
    ExpectBodies({
        {"setting detail", F::CreateQueryVantorVolumeSettingDetail(u"v1"), u"<wq:storage_system ><wq:volume volume_id='v1'/></wq:storage_system>"},
        {"usage", F::CreateQueryVantorVolumeUsageDetail(u"N", u"v1"), u"<wq:storage_system precise='N'><wq:volume volume_id='v1' /></wq:storage_system>"},
        {"enable", F::CreateUpdateStorageEnableVolume(u"v1"), u"<wq:storage_system><wq:enable_volume volume_id='v1'/></wq:storage_system>"},
        {"recorded size", F::CreateQueryStorageRecordedSizeByChannel(u"1:0", u"b", u"e"),
            u"<wq:storage_system><wq:query_recorded_size><wq:channel id='1:0' begin_time='b' end_time='e' /></wq:query_recorded_size></wq:storage_system>"},
        {"destroy", F::CreateUpdateVantorStorageDestroyVolume(vol), u"<wq:storage_system><wq:destroy_volume volume_id='v1'/></wq:storage_system>"},
        {"detach channel", F::CreateUpdateVantorStorageDetachChannel(u"v1", u"1:0"),
            u"<wq:storage_system><wq:detach_channel  volume_id='v1'><wq:channel id='1:0'/></wq:detach_channel></wq:storage_system>"},
        {"state", F::CreateUpdateVantorStorageVolumeState(u"v1", false), u"<wq:storage_system><wq:change_state volume_id='v1' state='disable'/></wq:storage_system>"},
        {"flush", F::CreateUpdateVantorStorageFlush(), u"<wq:storage_system><wq:flush /></wq:storage_system>"},
        {"detach repos", F::CreateUpdateVantorStorageDetachRepository(u"v1", {3, 12}),
            u"<wq:storage_system><wq:detach_repos volume_id='v1'><wq:repos id='3' /><wq:repos id='12' /></wq:detach_repos></wq:storage_system>"},
        {"attach repos3", F::CreateUpdateVantorStorageAttachRepository3(u"v1", {{10, u"/d1", false}}, {}),
            u"<wq:storage_system><wq:attach_repos volume_id='v1'><wq:repos3 base='/d1' type='secondary' /></wq:attach_repos></wq:storage_system>"},
        {"templates", F::CreateQueryVantorScheduleTemplateList(),
            u"<wq:schedule_system><wq:query_templates with_system='Y' with_user='Y' with_internal='N' /></wq:schedule_system>"},
        {"change template", F::CreateUpdateVantorScheduleChangeTemplateItem(vol),
            u"<wq:schedule_system><wq:change_templates><wq:template id='1'/></wq:change_templates></wq:schedule_system>"},
        {"remove template", F::CreateUpdateVantorScheduleRemoveTemplateItem(u"9"),
            u"<wq:schedule_system><wq:remove_templates><wq:template id='9'/></wq:remove_templates></wq:schedule_system>"},
        {"recycle", F::CreateUpdateVantorRecordRecycleDetails(u"Y", u"30"),
            u"<wq:recording_server><wq:recycle  enable='Y' max_reserving_time ='30'/></wq:recording_server>"},
        {"rpc 0x21", F::CreateUpdateVantorScheduleCreateTemplateItemRPC(0x21 | 0x200),
            u"<wq:schedule_system><wq:create_templates><wq:once_sched name='restart_service_once_schedule_template' creator='U' begin='2020-01-01 00:00:00'/><wq:monthly_sched name='reboot_orvalis_monthly_schedule_template' type ='MONTHLYONCE' creator='U' ><wq:monthly begin='03:00:00' end='03:00:00' day='23'/></wq:monthly_sched></wq:create_templates></wq:schedule_system>"},
        {"channel state", F::CreateQueryVantorChannelState(u"1:0"), u"<wq:vantor_system><wq:query_ch_state><wq:channel id='1:0'/></wq:query_ch_state></wq:vantor_system>"},
        {"sync time", F::CreateControlVantorGloblaSyncTime(u"ntp.example"), u"<wq:ntp_server address='ntp.example'/>"},
        {"system basic", F::CreateUpdateVantorGlobalSystemBasic(v), u"<wq:system name='x'/>"},
        {"remote control", F::CreateUpdateVantorGlobalRemoteControl(v),
            u"<wq:remote_control config_id='1' restart_service_once_id='a' restart_service_sched_id='b' reboot_once_id='c' reboot_sched_id='d' turn_off_once_id='e' turn_off_sched_id='f'/>"},
        {"query remote control", F::CreateQueryVantorGlobalRemoteControl(u"1"), u"<wq:query_remote_control config_id ='1'/>"},
        {"service", F::CreateControlVantorGlobalSystemService(u"restart"), u"<wq:service_control cmd='restart' />"},
        {"set alias", F::CreateUpdateVantorGlobalSetHardwareItemAlias(u"h", u"f", u"s", u"a"),
            u"<wq:update_hardware_alias><wq:sensor_item hardware_id='h' fun_name='f' sensor_id ='s' alias='a'/></wq:update_hardware_alias>"},
        {"query alias", F::CreateQueryVantorGlobalHardwareItemAlias(u"h", u"f", u"s"),
            u"<wq:query_hardware_alias><wq:sensor_item  hardware_id ='h' fun_name='f' sensor_id ='s' /></wq:query_hardware_alias>"},
        {"query alias all", F::CreateQueryVantorGlobalHardwareItemAlias(), u"<wq:query_hardware_alias/>"},
        {"remove alias", F::CreateUpdateVantorGlobalRemoveHardwareItemAlias(u"h", u"f", u"s"),
            u"<wq:remove_hardware_alias><wq:sensor_item hardware_id ='h' fun_name='f' sensor_id ='s' /></wq:remove_hardware_alias>"},
        {"remove alias all", F::CreateUpdateVantorGlobalRemoveHardwareItemAlias(), u"<wq:remove_hardware_alias />"},
    });
}

TEST(RequestBodies, RepositoryNumbersArePickedPerDisk)
{
    // Each row is a size limit followed by four texts. The texts within a row are equal, so a
    // result of 1 or 2 tells at once which row was picked; it would not show two columns being
    // swapped.
    const std::vector<Storage_HD_Param> table = {{500, u"1", u"1", u"1", u"1"}, {1000, u"2", u"2", u"2", u"2"}};
    // The one number fills all three counts, since they are equal both in the table rows and in
    // the defaults. Only the size is given separately, because the defaults use 3 for the counts
    // and 10 for the size.
    const auto repos = [](const char16_t* base, const char16_t* type, const char16_t* n, const char16_t* size) {
        return CString(u"<wq:repos2 base='") + base + u"' type='" + type + u"' preallocate='Y' amf_num='" + n + u"' cmf_num='" + n
            + u"' avaf_num='" + n + u"' avaf_size='" + size + u"' />";
    };
    // Attach: the last row whose limit is not below the disk wins.
    EXPECT_EQ(F::CreateUpdateVantorStorageAttachRepository(u"v", {{500, u"/a", false}, {1000, u"/b", false}}, table),
        Body(CString(u"<wq:storage_system><wq:attach_repos volume_id='v'>") + repos(u"/a", u"secondary", u"2", u"2")
            + repos(u"/b", u"secondary", u"2", u"2") + u"</wq:attach_repos></wq:storage_system>"));
    // Create: limits are strict; a disk that no row fits gets the defaults, not the values of
    // the disk before it.
    EXPECT_EQ(F::CreateUpdateVantorStorageCreateVolume(u"vol", {{500, u"/a", false}, {1000, u"/b", false}, {2, u"/c", false}}, table),
        Body(CString(u"<wq:storage_system><wq:create_volume name='vol'>") + repos(u"/a", u"primary", u"2", u"2")
            + repos(u"/b", u"secondary", u"3", u"10") + repos(u"/c", u"secondary", u"2", u"2") + u"</wq:create_volume></wq:storage_system>"));
    // A row with an empty value makes the disk fall back to the defaults.
    EXPECT_EQ(F::CreateUpdateVantorStorageAttachRepository(u"v", {{10, u"/a", false}}, {{100, u"1", u"1", u"1", u""}}),
        Body(CString(u"<wq:storage_system><wq:attach_repos volume_id='v'>") + repos(u"/a", u"secondary", u"3", u"10")
            + u"</wq:attach_repos></wq:storage_system>"));
}

TEST(RequestBodies, FlagBasedVolumeCreationTakesOnePrimaryDisk)
{
    // The flagged disk is moved to the front, so /a, /b, /c goes out as /b, /a, /c; the secondary
    // disks keep their order. Here the flag decides, unlike in
    // CreateUpdateVantorStorageCreateVolume, where the first disk was primary with no flag set.
    EXPECT_EQ(F::CreateUpdateVantorStorageCreateVolume2(u"vol", {{1, u"/a", false}, {1, u"/b", true}, {1, u"/c", false}}),
        Body(u"<wq:storage_system><wq:create_volume name='vol'><wq:repos3 base='/b' type='primary' /><wq:repos3 base='/a' type='secondary' /><wq:repos3 base='/c' type='secondary' /></wq:create_volume></wq:storage_system>"));
    // Two primary disks are refused rather than one of them silently left out.
    EXPECT_TRUE(F::CreateUpdateVantorStorageCreateVolume2(u"vol", {{1, u"/a", false}, {1, u"/b", true}, {1, u"/c", true}}).IsEmpty());
}

TEST(RequestBodies, SubscriptionListsTwentyFourSubjects)
{
    const CString body = F::CreateRegisterVantorMessageSubscribeNotification();
    int count = 0;
    // Find gives a negative value when nothing is left. Searching on from at + 1 is needed to get
    // past the match just counted; starting at the same position would loop for ever.
    for (int at = body.Find(u"<wq:subscribe subject='"); at >= 0; at = body.Find(u"<wq:subscribe subject='", at + 1))
        ++count;
    EXPECT_EQ(count, 24);
    // The AccountKicked entry is expected twice in a row, and both count towards the 24. Dropping
    // the repeat would break this check and the count.
    EXPECT_GE(body.Find(u"<wq:subscribe subject='Notification.Vantor.Global.AccountKicked' priority='5' /><wq:subscribe subject='Notification.Vantor.Global.AccountKicked' priority='5' />"), 0);
    // Position 0 means that the body begins with this text, so the check fixes the root element
    // and the first subscription together.
    EXPECT_EQ(body.Find(kHead + u"<wq:subscribe subject='Notification.Vantor.Global.AdvancedChannelStateChanged' priority='5' />"), 0);
}

TEST(RequestBodies, CameraConfigurationBodies)
{
    // Only the class is set. The channel id 3:0 and the a='1' content in the expected bodies come
    // from the double's own defaults, so a change there shows up in this table.
    FakeChannel axis;
    axis.cls = ChannelClass::Axis;
    FakeChannel quiron2;
    quiron2.cls = ChannelClass::Quiron2;
    FakeChannel halden2;
    halden2.cls = ChannelClass::Halden2;
    FakeChannel arecont;
    arecont.cls = ChannelClass::Arecont;
    // Four of the six motion settings are left unset on purpose of the row below: they are still
    // written, as empty attributes, and not dropped.
    arecont.motion = {{u"grid_data", u"ff"}, {u"threshold", u"5"}};
    FakeDio in;
    in.settings = {{u"name", u"door"}, {u"enabled", u"Y"}, {u"mode", u"NO"}};
    // Copied before pulse is set, so the input point has no pulse and its row expects pulse=''.
    // The output flag alone turns wq:sensor_in into wq:alarm_out.
    FakeDio out = in;
    out.output = true;
    out.settings[u"pulse"] = u"5";

    // The second-generation classes share the wrapper of their family: Quiron2 goes into
    // wq:camera_quiron and Halden2 into wq:camera_halden. The kind wqd gets no wrapper at all,
    // while wqdv does. An empty pulse leaves its attribute out of the DO request, although the DIO
    // rows write it empty. Asking for the models of "all" sends the profile element with no query
    // inside.
    ExpectBodies({
        {"axis", F::CreateUpdateVantorLensetupForAxis(axis, 8, u"update"), u"<wq:camera_axis><wq:update_video a='1'/></wq:camera_axis>"},
        {"quiron2", F::CreateUpdateVantorLensetupForQuiron2(quiron2, 1, u"update"), u"<wq:camera_quiron><wq:update_video a='1'/></wq:camera_quiron>"},
        {"halden2", F::CreateUpdateVantorLensetupForHalden2(halden2, 1, u"update"), u"<wq:camera_halden><wq:update_video a='1'/></wq:camera_halden>"},
        {"fake device", F::CreateUpdateVantorLensetup(axis, 1), u"<wq:fake_config/>"},
        {"set motion", F::CreateUpdateVantorCameraAxisSetMotion(axis, 16),
            u"<wq:camera_axis><wq:set_motion channel_id='3:0'><wq:window id='1'/></wq:set_motion></wq:camera_axis>"},
        {"arecont motion", F::CreateUpdateVantorCameraAreconMotion(arecont),
            u"<wq:camera_arecont><wq:update_motion channel_id='3:0' enable='Y' grid_data ='ff' grid_height='' grid_width='' obj_size_h='' obj_size_w='' threshold='5'/></wq:camera_arecont>"},
        {"one dio in", F::CreateUpdateVantorCameraOneDIO(in, u"wq:camera_axis"),
            u"<wq:camera_axis><wq:update_dio channel_id='2:0'><wq:sensor_in point='1' name='door' enabled='Y' mode='NO'  initial='' pulse='' /></wq:update_dio></wq:camera_axis>"},
        {"one dio out", F::CreateUpdateVantorCameraOneDIO(out, u"wq:camera_axis"),
            u"<wq:camera_axis><wq:update_dio channel_id='2:0'><wq:alarm_out point='1' name='door' enabled='Y' mode='NO'  initial='' pulse='5' /></wq:update_dio></wq:camera_axis>"},
        {"all dio", F::CreateUpdateVantorLensetupForDIO(axis, u"wq:camera_sony"),
            u"<wq:camera_sony><wq:update_dio channel_id='3:0'><wq:sensor_in point='1'/></wq:update_dio></wq:camera_sony>"},
        {"detail wqd", F::CreateQueryVantorChannelDetail(u"wqd", u"1:0"), u"<wq:channel channel_id='1:0'/>"},
        {"detail wqdv", F::CreateQueryVantorChannelDetail(u"wqdv", u"1:0"),
            u"<wq:camera_wqdv><wq:query_channel_detail channel_id='1:0'/></wq:camera_wqdv>"},
        {"remove wqd", F::CreateUpdateVantorCameraRemove(u"wqd", u"1:0"), u"<wq:remove channel_id='1:0'/>"},
        {"remove sony", F::CreateUpdateVantorCameraRemove(u"sony", u"1:0"), u"<wq:camera_sony><wq:remove channel_id='1:0'/></wq:camera_sony>"},
        {"default", F::CreateQueryVantorCameraDefault(u"1:0", u"arecont", u"camera"),
            u"<wq:camera_arecont><wq:query_camera_default channel_id='1:0'/></wq:camera_arecont>"},
        {"reset", F::CreateUpdateVantorCameraFactoryDefault(u"1:0", u"axis"), u"<wq:camera_axis><wq:reset channel_id='1:0'/></wq:camera_axis>"},
        {"flash", F::CreateUpdateVantorCameraSaveToFlash(u"1:0", u"axis"), u"<wq:camera_axis><wq:save_to_flash channel_id='1:0'/></wq:camera_axis>"},
        {"preset", F::CreateQueryVantorGlobalPtzPreset(u"1:0"), u"<wq:camera_server><wq:query_preset_list channel_id='1:0' /></wq:camera_server>"},
        {"do no pulse", F::CreateControlVantorCameraChannelDOControl(u"1:0", u"1", u"m", u"on", u""),
            u"<wq:camera_server><wq:control_do channel_id='1:0' point='1' mode='m' action='on' /></wq:camera_server>"},
        {"do pulse", F::CreateControlVantorCameraChannelDOControl(u"1:0", u"1", u"m", u"on", u"5"),
            u"<wq:camera_server><wq:control_do channel_id='1:0' point='1' mode='m' action='on' pulse='5'/></wq:camera_server>"},
        {"model detail", F::CreateQueryVantorCameraProfileModelDetail(u"Axis:241Q"),
            u"<wq:camera_profile><wq:query_vmodel vmodel='Axis:241Q'/></wq:camera_profile>"},
        {"support all", F::CreateQueryVantorCameraProfileSupportModel(u"all"), u"<wq:camera_profile></wq:camera_profile>"},
        {"support vendor", F::CreateQueryVantorCameraProfileSupportModel(u"Sony"),
            u"<wq:camera_profile><wq:query_support_model vendor='Sony'/></wq:camera_profile>"},
    });
    // The first row passed 8 and "update" for this channel, and both must arrive at the channel
    // unchanged. Later rows use the same channel with 1 and 16, so this also requires that those
    // calls leave the recorded values alone.
    EXPECT_EQ(axis.lastSections, 8u);
    EXPECT_EQ(axis.lastMode, CString(u"update"));
}

// A body never goes out with a channel of another class, and kind words, section words and
// wrapper names from outside are checked against their fixed lists before they become element
// names.
TEST(RequestBodies, CameraBodiesRefuseWhatDoesNotFit)
{
    // Keeps the double's default configuration, so in the Axis and Quiron rows the class is the
    // only reason for a refusal.
    FakeChannel sony;
    sony.cls = ChannelClass::Sony;
    FakeChannel arecont;
    arecont.cls = ChannelClass::Arecont;
    // The class fits here and only the configuration is empty, which tests the other reason for
    // refusing apart from the class check.
    arecont.configXml = u"";
    // A separate copy, because emptying the configuration of the first Sony channel would hide
    // whether its rows are refused for their class.
    FakeChannel refusedSony = sony;
    refusedSony.configXml = u"";
    FakeDio dio;
    // Kind words are compared with case: WQD and Axis are refused, while wqd and axis are accepted
    // in the test before. Values with markup in them are refused as a whole and not escaped, since
    // escaping does not make a text usable as an element name. The section word "network" is
    // refused for axis, where "camera" was accepted for arecont.
    const CString refused[] = {
        F::CreateUpdateVantorLensetupForAxis(sony, 1, u"update"),
        F::CreateUpdateVantorLensetupForQuiron(sony, 1, u"update"),
        F::CreateUpdateVantorLensetupForArecont(arecont, 1, u"update"),
        // A section the channel refused (or an empty map) is no request: nothing to wrap.
        F::CreateUpdateVantorLensetupForSony(refusedSony, 0x8, u"update"),
        F::CreateUpdateVantorCameraAxisSetMotion(sony, 16),
        F::CreateQueryVantorChannelDetail(u"WQD", u"1:0"),
        F::CreateQueryVantorChannelDetail(u"axis><wq:x", u"1:0"),
        F::CreateUpdateVantorCameraRemove(u"Axis", u"1:0"),
        F::CreateQueryVantorCameraDefault(u"1:0", u"axis", u"network"),
        F::CreateUpdateVantorCameraFactoryDefault(u"1:0", u"evil'/>"),
        F::CreateUpdateVantorCameraOneDIO(dio, u"wq:camera_axis><x"),
        F::CreateUpdateVantorLensetupForDIO(sony, u"wq:other"),
    };
    // The rows have no labels, so the index, counted from zero, tells which call returned a body.
    for (size_t i = 0; i < std::size(refused); ++i)
        EXPECT_TRUE(refused[i].IsEmpty()) << i;
}

TEST(RequestBodies, ImageGrabAndCodecBodies)
{
    // Argument order and attribute order are not the same. For wqdg and wqdv the last argument
    // becomes id, written right after the address, and the fourth is the message port. For
    // HikVision the port argument goes to connection_port while http_port stays at 80. Of the grab
    // requests, only wqdv sends its password as a digest; the others that take one send the
    // escaped text, so p&w becomes p&amp;w. Most codec arguments are single letters or digits, so
    // that a swapped pair shows.
    ExpectBodies({
        {"sony grab", F::CreateControlVantorCameraSonyGetImage(u"10.0.0.2", u"root", u"p&w", u"80"),
            u"<wq:camera_sony><wq:get_image ip_addr='10.0.0.2' login_id='root' login_passwd='p&amp;w' http_port='80'/></wq:camera_sony>"},
        {"quiron2 grab", F::CreateControlVantorCameraQuiron2GetImage(u"a", u"b", u"c", u"d"),
            u"<wq:camera_quiron><wq:get_image ip_addr='a' login_id='b' login_passwd='c' http_port='d'/></wq:camera_quiron>"},
        {"axis grab", F::CreateControlVantorCameraAxisGetImage(u"a", u"b", u"c", u"d", u"e", u"f"),
            u"<wq:camera_axis><wq:get_image ip_addr='a' login_id='b' login_passwd='c' http_port='d' cam_id='e' vmodel='f'/></wq:camera_axis>"},
        {"pelco grab", F::CreateControlVantorCameraPelcoGetImage(u"a", u"b", u"c", u"d", u"e"),
            u"<wq:camera_pelco><wq:get_image ip_addr='a' login_id='b' login_passwd='c' http_port='d' vmodel='e'/></wq:camera_pelco>"},
        {"arecont grab", F::CreateControlVantorCameraArecontGetImage(u"a", u"b", u"c", u"d", u"rtsp"),
            u"<wq:camera_arecont><wq:get_image ip_addr='a' login_id='b' login_passwd='c' http_port='d' streaming_protocol='rtsp'/></wq:camera_arecont>"},
        {"infinova grab", F::CreateControlVantorCameraInfinovaGetImage(u"a", u"81"), u"<wq:camera_infinova><wq:get_image ip_addr='a' http_port='81'/></wq:camera_infinova>"},
        {"hikvision grab", F::CreateControlVantorCameraHikVisionGetImage(u"a", u"b", u"c", u"8000"),
            u"<wq:camera_hikvision><wq:get_image ip_addr='a' login_id='b' login_passwd='c' http_port='80' connection_port='8000'/></wq:camera_hikvision>"},
        {"wqdg grab", F::CreateControlVantorCameraWQDGGetImage(u"a", u"id", u"pw", u"port", u"dev"),
            u"<wq:camera_wqdg><wq:get_image ip_addr='a' id='dev' message_port='port' login_id='id' login_passwd='pw'/></wq:camera_wqdg>"},
        {"wqdv grab", F::CreateControlVantorCameraWQDVGetImage(u"a", u"id", u"pw", u"port", u"dev"),
            u"<wq:camera_wqdv><wq:get_image svr_ip_addr='a' id='dev' svr_message_port='port' svr_login_id='id' svr_login_passwd='1A:91:D6:2F:7C:A6:73:99:62:5A:43:68:A6:AB:5D:4A:3B:AA:60:73'/></wq:camera_wqdv>"},
        {"zavio codec", F::CreateUpdateVantorCameraZavioChangeCodec(u"1:0", u"h264", u"h264,mjpeg"),
            u"<wq:camera_zavio><wq:update_video channel_id='1:0' record_codec='h264' video_codecs='h264,mjpeg'/></wq:camera_zavio>"},
        {"axis codec", F::CreateUpdateVantorCameraAxisChangeCodec(u"1:0", u"30", u"h264", u"x"),
            u"<wq:camera_axis><wq:update_video channel_id='1:0' compression='30' record_codec='h264' video_codecs='x'/></wq:camera_axis>"},
        {"halden2 codec", F::CreateUpdateVantorCameraHalden2ChangeCodec(u"1:0", u"r", u"v", u"pal", u"Y"),
            u"<wq:camera_halden><wq:update_video channel_id='1:0' record_codec='r' video_codecs='v' tv_standard='pal' interlace='Y'/></wq:camera_halden>"},
        {"iqeye codec", F::CreateUpdateVantorCameraIQEyeChangeCodec(u"1:0", u"r", u"v", u"1", u"2", u"3", u"4"),
            u"<wq:camera_iqeye><wq:update_video enabled ='Y' channel_id='1:0' record_codec='r' video_codecs='v' xpos='1' ypos='2' width='3' height='4'/></wq:camera_iqeye>"},
        {"arecont codec", F::CreateUpdateVantorCameraArecontChangeCodec(u"1:0", u"1", u"2", u"3", u"4", u"r", u"v", u"5", u"6", u"7", u"8", u"N"),
            u"<wq:camera_arecont><wq:update_video enabled ='Y' channel_id='1:0' sensor_x='1' sensor_y='2' sensor_width='3' sensor_height='4' record_codec='r' video_codecs='v' xpos='5' ypos='6' width='7' height='8' flip='N'/></wq:camera_arecont>"},
        {"tessar codec", F::CreateUpdateVantorCameraTessarChangeCodec(u"1:0", u"m", u"q", u"r", u"v"),
            u"<wq:camera_tessar><wq:update_video channel_id='1:0' video_mode='m' quadmuxmode='q' record_codec='r' video_codecs='v'/></wq:camera_tessar>"},
    });
}

// A body is logged only with its password values and texts masked, whatever the case of the
// name; other values stay readable.
TEST(RequestBodies, LoggedBodiesHidePasswords)
{
    // Each masked character becomes one asterisk, so the length stays visible: secret gives six,
    // ab gives two. The rows cover both quote styles, a blank before the equals sign, a name with
    // a prefix and element text. In the last row the quote is never closed, and the value is
    // masked up to the end of the input.
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"<a login_passwd='secret' login_id='root'/>", u"<a login_passwd='******' login_id='root'/>"},
        {u"<a PassPhrase=\"ab\" x='1'/>", u"<a PassPhrase=\"**\" x='1'/>"},
        {u"<a password ='xy'/>", u"<a password ='**'/>"},
        {u"<wq:Password>abc</wq:Password><b>v</b>", u"<wq:Password>***</wq:Password><b>v</b>"},
        {u"<?xml version='1.0'?><r/>", u"<?xml version='1.0'?><r/>"},
        {u"<a passwd='open", u"<a passwd='****"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskPasswordsForLog(c.in), CString(c.out)) << CString(c.in).ToUtf8();
    // Runs the mask over a real factory body, so that a renamed password attribute in the logon
    // request would be noticed here and not only in the hand-written rows.
    const CString logon = MaskPasswordsForLog(F::ControlVantorAccountLogonSystem(u"admin", u"pw"));
    // These are the first two bytes of the digest for pw, as written out in the wqdv grab case.
    // The digest has to be hidden as well as a plain password; a negative result means it was not
    // found.
    EXPECT_LT(logon.Find(u"1A:91"), 0);
    // Guards against a mask that hides too much: the account name has to stay readable in the log.
    EXPECT_GE(logon.Find(u"name='admin'"), 0);
}

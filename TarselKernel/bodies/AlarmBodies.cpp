#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include "xutil/exception.h"

namespace wq {

using bodies::Esc;
using bodies::Fill;
using bodies::Frame;
using bodies::S;

namespace {

CString ConfirmUserEvent(const WCHAR* msgId, const WCHAR* type, const WCHAR* channelId, const WCHAR* key, const WCHAR* value)
{
    return Frame(Fill(u"<wq:alarm_system><wq:confirm_user_event msg_id='%s'><wq:param key='type' value='%s'/><wq:param "
                      u"key='channel' value='%s'/><wq:param key='%s' value='%s'/></wq:confirm_user_event></wq:alarm_system>",
        {Esc(S(msgId)), CString(type), Esc(S(channelId)), CString(key), Esc(S(value))}));
}

CString SenderAttributes(const IVantorView& v)
{
    return Fill(u"<wq:sender mail_addr='%s' server='%s' port='%s' with_auth='%s' account='%s' passwd='%s' authtype='%s' />",
        {Esc(v.GetMailAddress()), Esc(v.GetMailServer()), Esc(v.GetMailPort()), Esc(v.GetMailWithAuth()),
            Esc(v.GetMailAccount()), Esc(v.GetMailPassword()), Esc(v.GetMailAuthType())});
}

CString SimpleRulePart(const ISimpleAlarmRuleView* rule, int part, int motionOn)
{
    if (!rule)
        WQ_THROW(InvalidArgumentException);
    if (part == motionOn)
        return rule->GetMotionOnXML();
    if (part == motionOn * 2)
        return rule->GetMotionOffXML();
    if (part == motionOn * 4)
        return rule->GetVideoXML();
    return CString();
}

} // namespace

CString CVantorMsgFactory::CreateControlVantorAlarmUserKeyTriggerEvent(const WCHAR* key)
{
    return Frame(Fill(u"<wq:alarm_system><wq:user_key_trigger key='%s' /></wq:alarm_system>", {Esc(S(key))}));
}

CString CVantorMsgFactory::CreateQueryVantorAlarmSearchAlarms(const WCHAR* state, const WCHAR* lowest, const WCHAR* highest,
    const WCHAR* ackBegin, const WCHAR* ackEnd, const WCHAR* alarmBegin, const WCHAR* alarmEnd, const WCHAR* userAlarmName,
    const WCHAR* sourceType, const WCHAR* keyword)
{
    CString inner(u"<wq:alarm_system><wq:search_alarm offset='0' sort_field='begin_time' sort_order='DESC'>");
    if (!S(state).IsEmpty())
        inner += Fill(u"<wq:cond_status alarm_state='%s' />", {Esc(S(state))});
    if (!S(lowest).IsEmpty())
        inner += Fill(u"<wq:cond_priority lowest='%s' highest='%s' />", {Esc(S(lowest)), Esc(S(highest))});
    if (!S(ackBegin).IsEmpty())
        inner += Fill(u"<wq:cond_ack_time  begin='%s' end='%s' />", {Esc(S(ackBegin)), Esc(S(ackEnd))});
    if (!S(alarmBegin).IsEmpty())
        inner += Fill(u"<wq:cond_alarm_time begin='%s' end='%s' />", {Esc(S(alarmBegin)), Esc(S(alarmEnd))});
    if (!S(userAlarmName).IsEmpty())
        inner += Fill(u"<wq:cond_name user_alarm_name='%s' />", {Esc(S(userAlarmName))});
    if (!S(sourceType).IsEmpty())
        inner += Fill(u"<wq:cond_source type='%s' />", {Esc(S(sourceType))});
    if (!S(keyword).IsEmpty())
        inner += Fill(u"<wq:cond_description keyword='%s' />", {Esc(S(keyword))});
    inner += u"</wq:search_alarm></wq:alarm_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateQueryVantorAlarmSearchEvents(const WCHAR* eventType, int limit, const WCHAR* begin,
    const WCHAR* end, const WCHAR* userId, const WCHAR* channelId)
{
    CString limitText;
    limitText.Format(u"%d", limit);
    CString inner = Fill(u"<wq:alarm_system><wq:search_event offset='0' limit='%s' sort_field='begin_time' sort_order='DESC'>",
        {limitText});
    if (!S(eventType).IsEmpty())
        inner += Fill(u"<wq:cond_event_source type='%s' />", {Esc(S(eventType))});
    if (!S(begin).IsEmpty() && !S(end).IsEmpty())
        inner += Fill(u"<wq:cond_event_time begin='%s' end='%s' />", {Esc(S(begin)), Esc(S(end))});
    if (!S(userId).IsEmpty())
        inner += Fill(u"<wq:cond_user_event uid='%s' />", {Esc(S(userId))});
    if (!S(channelId).IsEmpty())
        inner += Fill(u"<wq:cond_device_event channel_id='%s' />", {Esc(S(channelId))});
    inner += u"</wq:search_event></wq:alarm_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateQueryVantorAlarmSearchAlarmSnapshot(const WCHAR* alarmId, const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:alarm_system><wq:search_alarm_snapshot><wq:search_by_id alarm_id='%s' volume_id='%s' />"
                      u"</wq:search_alarm_snapshot></wq:alarm_system>",
        {Esc(S(alarmId)), Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateQueryViewAlarmInfo(const WCHAR* alarmId, const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:alarm_system><wq:query_alarm_info alarm_id='%s' volume_id='%s' /></wq:alarm_system>",
        {Esc(S(alarmId)), Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmAcknowledgeAlarm(const WCHAR* alarmId, const WCHAR* volumeId, const WCHAR* acker, const WCHAR* comment)
{
    return Frame(Fill(u"<wq:alarm_system><wq:acknowledge_alarm alarm_id='%s' volume_id='%s' acker='%s'><wq:comment>%s"
                      u"</wq:comment></wq:acknowledge_alarm></wq:alarm_system>",
        {Esc(S(alarmId)), Esc(S(volumeId)), Esc(S(acker)), Esc(S(comment))}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmAcknowledgeBatchAlarm(std::vector<AckAlarmTag>* tags, const WCHAR* recorderKey, const WCHAR* acker, const WCHAR* comment)
{
    if (!tags || tags->empty())
        return CString();
    CString inner = Fill(u"<wq:alarm_system><wq:acknowledge_alarms acker='%s'><wq:comment>%s</wq:comment>",
        {Esc(S(acker)), Esc(S(comment))});
    const CString key = S(recorderKey);
    for (auto it = tags->begin(); it != tags->end();) {
        if (it->recorderKey.CompareNoCase(key) == 0) {
            inner += Fill(u"<wq:alarm_record alarm_id='%s' volume_id='%s' />", {Esc(it->alarmId), Esc(it->volumeId)});
            it = tags->erase(it);
        } else {
            ++it;
        }
    }
    inner += u"</wq:acknowledge_alarms></wq:alarm_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateQueryVantorActiveAlarmList()
{
    return Frame(u"<wq:alarm_system><wq:query_active_alarm_summary /></wq:alarm_system>");
}

CString CVantorMsgFactory::CreateQueryVantorAlarmAutoAck()
{
    return Frame(u"<wq:alarm_system><wq:auto_ack /></wq:alarm_system>");
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmAutoAck(CString byTime, CString byNumber)
{
    return Frame(Fill(u"<wq:alarm_system><wq:auto_ack ack_by_time='%s' ack_by_number='%s'/></wq:alarm_system>",
        {Esc(byTime), Esc(byNumber)}));
}

CString CVantorMsgFactory::CreateQueryVantorAlarmRuleList()
{
    return Frame(u"<wq:alarm_system><wq:search_all_rule/></wq:alarm_system>");
}

CString CVantorMsgFactory::CreateQueryVantorAlarmRule(const WCHAR* id)
{
    return Frame(Fill(u"<wq:alarm_system><wq:search_rule><wq:rule id='%s' /></wq:search_rule></wq:alarm_system>", {Esc(S(id))}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmRemoveRule(const WCHAR* id)
{
    return Frame(Fill(u"<wq:alarm_system><wq:remove_rule><wq:rule id='%s' /></wq:remove_rule></wq:alarm_system>", {Esc(S(id))}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmCreateRule(const IXmlElementView* rule)
{
    if (!rule)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:alarm_system><wq:create_rule>%s</wq:create_rule></wq:alarm_system>", {rule->GetXML()}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(const IXmlElementView* rule)
{
    if (!rule)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:alarm_system><wq:modify_rule>%s</wq:modify_rule></wq:alarm_system>", {rule->GetXML()}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmCreateRule(const ISimpleAlarmRuleView* rule, int part)
{
    return Frame(Fill(u"<wq:alarm_system><wq:create_rule>%s</wq:create_rule></wq:alarm_system>", {SimpleRulePart(rule, part, 8)}));
}

CString CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(const ISimpleAlarmRuleView* rule, int part)
{
    return Frame(Fill(u"<wq:alarm_system><wq:modify_rule>%s</wq:modify_rule></wq:alarm_system>", {SimpleRulePart(rule, part, 64)}));
}

CString CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_ModifyDevice(const WCHAR* msgId, const WCHAR* channelId)
{
    return Frame(Fill(u"<wq:alarm_system><wq:confirm_user_event msg_id='%s'><wq:param key='type' "
                      u"value='changed.device.setting'/><wq:param key='channel' value='%s' /></wq:confirm_user_event></wq:alarm_system>",
        {Esc(S(msgId)), Esc(S(channelId))}));
}

CString CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_SubChannel(const WCHAR* msgId, const WCHAR* action, const WCHAR* channelId)
{
    return ConfirmUserEvent(msgId, u"changed.subwindow.setting", channelId, u"action", action);
}

CString CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_VideoCodec(const WCHAR* msgId, const WCHAR* codec, const WCHAR* channelId)
{
    return ConfirmUserEvent(msgId, u"changed.video.codec.setting", channelId, u"codec", codec);
}

CString CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_MotionDection(const WCHAR* msgId, const WCHAR* action, const WCHAR* channelId)
{
    return ConfirmUserEvent(msgId, u"changed.motion.detection.setting", channelId, u"action", action);
}

CString CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_DeviceRecording(const WCHAR* msgId, const WCHAR* templateName, const WCHAR* channelId)
{
    return ConfirmUserEvent(msgId, u"changed.schedule.recording.setting", channelId, u"schedule.template.name", templateName);
}

CString CVantorMsgFactory::QueryVantorAlarmSystemMailRule()
{
    return Frame(u"<wq:alarm_system><wq:mail_rule><wq:protect/><wq:image_attachment/></wq:mail_rule></wq:alarm_system>");
}

CString CVantorMsgFactory::UpdateVantorAlarmSystemMailRule(const IVantorView& v)
{
    return Frame(Fill(u"<wq:alarm_system><wq:mail_rule><wq:protect max_num='%s' interval='%s'/><wq:image_attachment "
                      u"attach_image='%s' resolution='%s' format='%s' image_num='%s'/></wq:mail_rule></wq:alarm_system>",
        {Esc(v.GetMailRuleMaxNum()), Esc(v.GetMailRuleInterval()), Esc(v.GetMailRuleAttachImage()),
            Esc(v.GetMailRuleResolution()), Esc(v.GetMailRuleFormat()), Esc(v.GetMailRuleImageNum())}));
}

CString CVantorMsgFactory::QueryVantorMailSMTPSender()
{
    return Frame(u"<wq:mail_handler><wq:smtp_sender_info /></wq:mail_handler>");
}

CString CVantorMsgFactory::UpdateVantorMailSMTPSender(const IVantorView& v)
{
    return Frame(CString(u"<wq:mail_handler><wq:smtp_sender>") + SenderAttributes(v) + u"</wq:smtp_sender></wq:mail_handler>");
}

CString CVantorMsgFactory::ControlVantorMailTestMail(const IVantorView& v)
{
    return Frame(CString(u"<wq:mail_handler><wq:testmail>") + SenderAttributes(v)
        + Fill(u"<wq:mail_content subject='%s'><wq:body> %s </wq:body></wq:mail_content></wq:testmail></wq:mail_handler>",
            {Esc(v.GetTestMailSubject()), Esc(v.GetTestMailBody())}));
}

} // namespace wq

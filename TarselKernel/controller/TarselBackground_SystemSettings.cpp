// A recorder's own settings: basic settings, remote-control schedules, recycling, automatic
// acknowledgement, time synchronisation, services, hardware queries, the PTZ preset list; its
// mail sender and alarm mail rule; and the recorder-wide notifications that ask for them again
// or carry pop-ups for the operator.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

namespace {

/** One attribute of an element that fills one text field of the recorder element. */
struct FieldRow {
    const WCHAR* attribute;
    CString CEleVantor::*field;
};

constexpr FieldRow kSenderFields[] = {
    {u"mail_addr", &CEleVantor::mail_addr}, {u"server", &CEleVantor::server},   {u"port", &CEleVantor::port},
    {u"with_auth", &CEleVantor::with_auth}, {u"account", &CEleVantor::account}, {u"passwd", &CEleVantor::passwd},
    {u"authtype", &CEleVantor::authtype},
};
constexpr FieldRow kRemoteControlFields[] = {
    {u"config_id", &CEleVantor::rc_config_id},
    {u"restart_service_once_id", &CEleVantor::restart_service_once_id},
    {u"restart_service_sched_id", &CEleVantor::restart_service_sched_id},
    {u"reboot_once_id", &CEleVantor::reboot_once_id},
    {u"reboot_sched_id", &CEleVantor::reboot_sched_id},
    {u"turn_off_once_id", &CEleVantor::turn_off_once_id},
    {u"turn_off_sched_id", &CEleVantor::turn_off_sched_id},
};
constexpr FieldRow kRecycleFields[] = {{u"enable", &CEleVantor::enable},
                                       {u"max_reserving_time", &CEleVantor::max_reserving_time}};
constexpr FieldRow kProtectFields[] = {{u"max_num", &CEleVantor::max_num}, {u"interval", &CEleVantor::mail_interval}};
constexpr FieldRow kAttachmentFields[] = {{u"attach_image", &CEleVantor::attach_image},
                                          {u"resolution", &CEleVantor::resolution},
                                          {u"format", &CEleVantor::format},
                                          {u"image_num", &CEleVantor::image_num}};
constexpr FieldRow kAutoAckFields[] = {{u"ack_by_time", &CEleVantor::ack_by_time},
                                       {u"ack_by_number", &CEleVantor::ack_by_number}};

/** Copies the attributes of the first element of that name (a missing attribute gives the
 *  empty text); false when there is no such element. */
template <size_t N>
bool ReadFields(CXMLParser& parser, const WCHAR* tag, const FieldRow (&rows)[N], CEleVantor& recorder)
{
    CComPtr<IXMLDOMNode> node = ctl::FirstElement(parser, tag);
    if (node == nullptr)
        return false;
    for (const FieldRow& row : rows)
        recorder.*row.field = ele::Attr(node, row.attribute);
    return true;
}

bool ReplySucceeded(const CString& result)
{
    return result.CompareNoCase(u"success") == 0;
}

} // namespace

// ---- requests -------------------------------------------------------------------------------

void TarselBackground::UpdateVantorSystemBasic(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Update_Vantor_Global_SystemBasic,
                   CVantorMsgFactory::CreateUpdateVantorGlobalSystemBasic(element), true, false);
}

void TarselBackground::UpdateVantorGlobalRemoteControl(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Update_Vantor_Global_RemoteControl,
                   CVantorMsgFactory::CreateUpdateVantorGlobalRemoteControl(element), true, false);
}

void TarselBackground::ControlVantorGlobalGetHardwareStatus(CVantorUnit& unit)
{
    SendQuery(unit, Control_Vantor_Global_GetHardwareStatus, CVantorMsgFactory::CreateControlVantorGlobalGetHardwareStatus(),
              false);
}

void TarselBackground::QueryVantorGlobalHardwareItemAlias(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Global_HardwareItemAlias, CVantorMsgFactory::CreateQueryVantorGlobalHardwareItemAlias(),
              false);
}

void TarselBackground::UpdateVantorGlobalSetHardwareItemAlias(CVantorUnit& unit, const CString& body)
{
    SendQuery(unit, Update_Vantor_Global_SetHardwareItemAlias, body, false);
}

void TarselBackground::UpdateVantorGlobalRemoveHardwareItemAlias(CVantorUnit& unit, const CString& body)
{
    SendQuery(unit, Update_Vantor_Global_RemoveHardwareItemAlias, body, false);
}

void TarselBackground::ControlVantorSyncTime(GUID unitGuid, const WCHAR* ntpServer)
{
    if (CVantorUnit* unit = m_units.FindByGuid(unitGuid))
        SendQuery(*unit, Control_Vantor_Global_SyncTime, CVantorMsgFactory::CreateControlVantorGloblaSyncTime(ntpServer),
                  false);
}

void TarselBackground::ControlVantorGlobalSystemService(GUID unitGuid, CString command)
{
    ControlVantorGlobalSystemService(m_units.FindByGuid(unitGuid), std::move(command));
}

void TarselBackground::ControlVantorGlobalSystemService(CVantorUnit* unit, CString command)
{
    BkSendToVantor(unit, Control_Vantor_Global_SystemService, CVantorMsgFactory::CreateControlVantorGlobalSystemService(command),
                   true, false);
}

void TarselBackground::UpdateRecycleDetails(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Update_Vantor_Record_Recycle,
                   CVantorMsgFactory::CreateUpdateVantorRecordRecycleDetails(element.enable, element.max_reserving_time),
                   true, false);
}

void TarselBackground::UpdateAutoAck(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Update_Vantor_Alarm_AutoACK,
                   CVantorMsgFactory::CreateUpdateVantorAlarmAutoAck(element.ack_by_time, element.ack_by_number), true,
                   false);
}

void TarselBackground::UpdateVantorMailSMTPSender(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Update_Vantor_Mail_SMTPSender,
                   CVantorMsgFactory::UpdateVantorMailSMTPSender(element), false, false);
}

void TarselBackground::ControlVantorMailTestMail(CEleVantor& element)
{
    BkSendToVantor(element.GetVantorUnit(), Control_Vantor_Mail_TestMail, CVantorMsgFactory::ControlVantorMailTestMail(element),
                   true, true);
}

void TarselBackground::UpdateVantorAlarmSystemMailRule(CEleVantor& recorder)
{
    BkSendToVantor(recorder.GetVantorUnit(), Update_Vantor_Alarm_SystemMailRule,
                   CVantorMsgFactory::UpdateVantorAlarmSystemMailRule(recorder), false, false);
}

// ---- replies --------------------------------------------------------------------------------

void TarselBackground::ResponseQueryVantorGlobalSystemBasic(CVantorUnit& unit, CXMLParser& reply)
{
    CEleVantor* recorder = RecorderOf(unit);
    if (recorder == nullptr)
        return;
    recorder->UpdatePartialXML(reply.GetXML().c_str());
    unit.m_name = recorder->GetName();
    SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
    if (m_listener != nullptr)
        m_listener->OnSystemBasic(recorder);
}

void TarselBackground::ResponseQueryVantorGlobalSystemBasicRow(DispatchContext& c)
{
    ResponseQueryVantorGlobalSystemBasic(c.unit, c.parser);
}

void TarselBackground::ResponseQueryVantorGlobalRemoteControl(CVantorUnit& unit, CXMLParser& reply)
{
    if (CEleVantor* recorder = RecorderOf(unit))
        ReadFields(reply, u"wq:remote_control", kRemoteControlFields, *recorder);
}

void TarselBackground::ResponseQueryVantorGlobalRemoteControlRow(DispatchContext& c)
{
    ResponseQueryVantorGlobalRemoteControl(c.unit, c.parser);
}

// The update replies carry no settings: on success the element takes what was sent.
void TarselBackground::ResponseUpdateVantorGlobalSystemBasic(DispatchContext& c)
{
    if (!ReplySucceeded(c.result))
        return;
    CXMLParser sent;
    if (sent.LoadXML(c.requestBody))
        ResponseQueryVantorGlobalSystemBasic(c.unit, sent);
}

void TarselBackground::ResponseUpdateVantorGlobalRemoteControl(DispatchContext& c)
{
    if (!ReplySucceeded(c.result))
        return;
    CXMLParser sent;
    if (sent.LoadXML(c.requestBody))
        ResponseQueryVantorGlobalRemoteControl(c.unit, sent);
}

void TarselBackground::ResponseControlVantorGlobalSyncTime(DispatchContext& c)
{
    CString text = ReplySucceeded(c.result) ? CString(u"The time has been successfully synchronized with the server.")
                                       : CString(c.parser.GetXML());
    SendNotice(wm_BK_MSG_Vantor_SYNC_TIME_MSG, &text);
}

void TarselBackground::ResponseQueryVantorRecordRecycleDetails(DispatchContext& c)
{
    CEleVantor* recorder = RecorderOf(c.unit);
    if (recorder != nullptr && ReadFields(c.parser, u"wq:recycle", kRecycleFields, *recorder))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
}

void TarselBackground::ResponseQueryVantorGlobalPtzPreset(DispatchContext& c)
{
    CComPtr<IXMLDOMNode> list = ctl::FirstElement(c.parser, u"wq:preset_list");
    const CElementContainer* container = CElementContainer::Of(&c.unit);
    const CString channelId = ele::Attr(list, u"channel_id");
    CEleChannel* channel = list != nullptr && !channelId.IsEmpty() && container != nullptr
                               ? container->FindChannelById(channelId)
                               : nullptr;
    if (channel == nullptr)
        return;
    channel->ptz_presets.clear();
    ctl::ForEachElement(c.parser, u"wq:point", [&](const CComPtr<IXMLDOMNode>& point) {
        PresetPointTag preset{ele::Attr(point, u"id"), ele::Attr(point, u"name")};
        if (preset.id.IsEmpty())
            return;
        if (preset.name == u"?")
            preset.name.Format(u"%s-%02d", ele::Tr(u"@#PRESET@@1-51-090219"), ele::ToInt32(preset.id));
        channel->ptz_presets.push_back(std::move(preset));
    });
    CEleAlarmRule::ResetAlarmRuleChannelActions(channel);
}

void TarselBackground::ResponseUpdateVantorMailSMTPSender(DispatchContext& c)
{
    CEleVantor* recorder = RecorderOf(c.unit);
    if (recorder != nullptr && ReadFields(c.parser, u"wq:sender", kSenderFields, *recorder))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
}

void TarselBackground::ResponseControlVantorMailTestMail(DispatchContext& c)
{
    CComPtr<IXMLDOMNode> test = ctl::FirstElement(c.parser, u"wq:testmail");
    if (test == nullptr)
        return;
    if (ReplySucceeded(ele::Attr(test, u"result")))
        MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Sending E-Mail Test Successfully!@@2-19-090423"));
    else
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Sending E-Mail Test Failed!@@2-19-090423"));
}

void TarselBackground::ResponseUpdateVantorAlarmSystemMailRule(DispatchContext& c)
{
    CEleVantor* recorder = RecorderOf(c.unit);
    if (recorder == nullptr || !ReadFields(c.parser, u"wq:protect", kProtectFields, *recorder))
        return;
    if (ReadFields(c.parser, u"wq:image_attachment", kAttachmentFields, *recorder))
        ElementUpdatedNotification(recorder);
}

void TarselBackground::ResponseQueryVantorAlarmAutoAck(DispatchContext& c)
{
    CEleVantor* recorder = RecorderOf(c.unit);
    if (recorder != nullptr && ReadFields(c.parser, u"wq:auto_ack", kAutoAckFields, *recorder))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
}

void TarselBackground::ResponseUpdateVantorAlarmAutoAck(DispatchContext& c)
{
    // What the recorder accepted is read back.
    SendQuery(c.unit, Query_Vantor_Alarm_AutoACK, CVantorMsgFactory::CreateQueryVantorAlarmAutoAck(), true);
}

// ---- recorder-wide notifications ------------------------------------------------------------

void TarselBackground::NotificationVantorGlobalAdvancedSystemStateChanged(DispatchContext& c)
{
    if (ctl::CountElements(c.parser, u"wq:vantor_state_changed") != 1)
        return;
    CComPtr<IXMLDOMNode> changed = ctl::FirstElement(c.parser, u"wq:vantor_state_changed");
    RPCNotifyTag tag{c.unit.m_address, c.unit.m_name, ele::Attr(changed, u"state"), 10};
    SendNotice(wm_BK_MSG_CONTROL_SYSTEM_SERVICE, &tag);
}

void TarselBackground::NotificationVantorGlobalRecordServerSettingChanged(DispatchContext& c)
{
    SendQuery(c.unit, Query_Vantor_Record_RecycleDetails, CVantorMsgFactory::CreateQueryVantorRecordRecycleDetails(), true);
}

void TarselBackground::NotificationVantorGlobalAlarmServerSettingChanged(DispatchContext& c)
{
    SendQuery(c.unit, Query_Vantor_Alarm_AutoACK, CVantorMsgFactory::CreateQueryVantorAlarmAutoAck(), true);
}

void TarselBackground::NotificationVantorGlobalMessageDialogPopup(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:message_dialog_popup", [&](const CComPtr<IXMLDOMNode>& node) {
        AlarmMessagePopupItem item{ele::Attr(node, u"title"), ele::Attr(node, u"severity"), CString(node->Text())};
        SendNotice(wm_BK_MSG_ALARM_MSG_DIALOG_POPUP, &item);
    });
}

void TarselBackground::NotificationVantorGlobalVideoPatternPopup(DispatchContext& c)
{
    const CEleVantor* recorder = RecorderOf(c.unit);
    const int32_t port = recorder != nullptr ? recorder->wqsp2_port : 0;
    ctl::ForEachElement(c.parser, u"wq:video_pattern_popup", [&](const CComPtr<IXMLDOMNode>& node) {
        AlarmPopupItemTag item{c.unit.m_address, port, ele::NodeXml(node)};
        SendNotice(wm_BK_MSG_ALARM_PATTERN_POPUP, &item);
    });
}

void TarselBackground::NotificationVantorGlobalStorageRescanResult(DispatchContext& c)
{
    // The receiver reads the rescan result from the document during the call.
    SendRegWndMessage(wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT, reinterpret_cast<WPARAM>(&c.name),
                      reinterpret_cast<LPARAM>(&c.parser));
}

} // namespace wq

// The dispatch tables: for each subject, the ordered rows that pick a received message's handler
// by its name. Rows keep the order in which the names must be tested; a subject's later handlers
// go in as rows at their place. Names of whole-name rows compare without regard to case.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

namespace {

using TB = TarselBackground;

DispatchRow Exact(const WCHAR* name, DispatchHandler handler, const char* handlerName)
{
    return DispatchRow{NameTest::Exact, name, nullptr, 0, handler, handlerName};
}

DispatchRow Contains(const WCHAR* part, DispatchHandler handler, const char* handlerName)
{
    return DispatchRow{NameTest::Contains, part, nullptr, 0, handler, handlerName};
}

DispatchRow PrefixSuffix(const WCHAR* prefix, const WCHAR* suffix, DispatchHandler handler, const char* handlerName)
{
    return DispatchRow{NameTest::PrefixSuffix, prefix, suffix, 0, handler, handlerName};
}

} // namespace

// The subject of a message is the first of these parts its name holds; a notification of any
// subject goes to the notification table because that row comes first.
const std::vector<DispatchRow>& TarselBackground::SubjectRows()
{
    static const std::vector<DispatchRow> rows = {
        Contains(u"Register.Vantor.", &TB::ProcessVantorSubscribeNotification, "ProcessVantorSubscribeNotification"),
        Contains(u"Notification.Vantor.", &TB::ProcessNotificationVantor, "ProcessNotificationVantor"),
        Contains(u".Vantor.Camera", &TB::ProcessVantorCameraXml, "ProcessVantorCameraXml"),
        Contains(u".Vantor.Global.", &TB::ProcessVantorGlobalXml, "ProcessVantorGlobalXml"),
        Contains(u".Vantor.Storage.", &TB::ProcessVantorStorageXml, "ProcessVantorStorageXml"),
        Contains(u".Vantor.Schedule.", &TB::ProcessVantorScheduleXml, "ProcessVantorScheduleXml"),
        Contains(u".Vantor.Alarm.", &TB::ProcessVantorAlarmXml, "ProcessVantorAlarmXml"),
        Contains(u".Vantor.Account.", &TB::ProcessVantorAccountXml, "ProcessVantorAccountXml"),
        Contains(u".Vantor.Record.", &TB::ProcessVantorRecordXml, "ProcessVantorRecordXml"),
        Contains(u".Vantor.Message.", nullptr, "ProcessVantorMessageXml"),
        Contains(u".Vantor.Mail.", &TB::ProcessVantorMailXml, "ProcessVantorMailXml"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::SubscribeRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Register_Vantor_Message_SubscribeNotification, nullptr, "ProcessVantorSubscribeNotification"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::NotificationRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(u"Notification.Vantor.Message.FixedHeartbeatChecking", &TB::NotificationVantorMessageFixedHeartbeatChecking,
              "NotificationVantorMessageFixedHeartbeatChecking"),
        Exact(Notification_Vantor_Global_SysConfigChanged, &TB::NotificationVantorGlobalSysConfigChanged,
              "RequestVantorSetting"),
        Exact(Notification_Vantor_Global_RemoteControlSettingChanged,
              &TB::NotificationVantorGlobalRemoteControlSettingChanged, "QueryVantorGlobalRemoteControl"),
        Exact(Notification_Vantor_Global_MailSmtpSettingChanged, &TB::NotificationVantorGlobalMailSmtpSettingChanged,
              "QueryVantorMailSMTPSender"),
        Exact(Notification_Vantor_Global_AlarmMailRuleSettingChanged,
              &TB::NotificationVantorGlobalAlarmMailRuleSettingChanged, "QueryVantorAlarmSystemMailRule"),
        Exact(Notification_Vantor_Global_AccountKicked, &TB::NotificationVantorGlobalAccountKicked,
              "NotificationVantorGlobalAccountKicked"),
        // Cameras.
        Exact(u"Notification.Vantor.Global.AdvancedChannelStateChanged",
              &TB::NotificationVantorGlobalAdvancedChannelStateChanged,
              "NotificationVantorGlobalAdvancedChannelStateChanged"),
        Exact(u"Notification.Vantor.Global.CameraDIOStateChanged", &TB::NotificationVantorGlobalChannelDIOStateChanged,
              "NotificationVantorGlobalChannelDIOStateChanged"),
        Exact(u"Notification.Vantor.Global.CameraInstalled", &TB::NotificationVantorGlobalCameraInstalled,
              "NotificationVantorGlobalCameraInstalled"),
        Exact(u"Notification.Vantor.Global.CameraRemoved", &TB::NotificationVantorGlobalCameraRemoved,
              "NotificationVantorGlobalCameraRemoved"),
        Exact(u"Notification.Vantor.Global.CameraSettingChanged", &TB::NotificationVantorGlobalCameraSettingChanged,
              "NotificationVantorGlobalCameraSettingChanged"),
        Exact(u"Notification.Vantor.Global.CameraConnectionStatus",
              &TB::NotificationVantorGlobalCameraConnectionStatus, "NotificationVantorGlobalCameraConnectionStatus"),
        // Administration and alarms.
        Exact(Notification_Vantor_Global_AdvancedSystemStateChanged,
              &TB::NotificationVantorGlobalAdvancedSystemStateChanged, "NotificationVantorGlobalAdvancedSystemStateChanged"),
        Exact(Notification_Vantor_Global_RecordServerSettingChanged,
              &TB::NotificationVantorGlobalRecordServerSettingChanged, "NotificationVantorGlobalRecordServerSettingChanged"),
        Exact(Notification_Vantor_Global_AlarmServerSettingChanged, &TB::NotificationVantorGlobalAlarmServerSettingChanged,
              "NotificationVantorGlobalAlarmServerSettingChanged"),
        Exact(Notification_Vantor_Global_MessageDialogPopup, &TB::NotificationVantorGlobalMessageDialogPopup,
              "NotificationVantorGlobalMessageDialogPopup"),
        Exact(Notification_Vantor_Global_VideoPatternPopup, &TB::NotificationVantorGlobalVideoPatternPopup,
              "NotificationVantorGlobalVideoPatternPopup"),
        Exact(Notification_Vantor_Global_StorageRescanDone, &TB::NotificationVantorGlobalStorageRescanResult,
              "NotificationVantorGlobalStorageRescanResult"),
        Exact(Notification_Vantor_Global_AccountSettingChanged, &TB::NotificationVantorAccountSettingChanged,
              "NotificationVantorAccountSettingChanged"),
        Exact(Notification_Vantor_Global_StorageSettingChanged, &TB::NotificationVantorGlobalStorageSettingChanged,
              "NotificationVantorGlobalStorageSettingChanged"),
        Exact(Notification_Vantor_Global_NewAlarmCreated, &TB::NotificationVantorGlobalNewAlarmCreated,
              "NotificationVantorGlobalNewAlarmCreated"),
        Exact(Notification_Vantor_Global_AlarmStateChanged, &TB::NotificationVantorGlobalAlarmStateChanged,
              "NotificationVantorGlobalAlarmStateChanged"),
        Exact(Notification_Vantor_Global_AlarmRuleSettingChanged, &TB::NotificationVantorGlobalAlarmRuleSettingChanged,
              "NotificationVantorGlobalAlarmRuleSettingChanged"),
        Exact(Notification_Vantor_Global_ScheduleSettingChanged, &TB::NotificationVantorGlobalScheduleSettingChanged,
              "NotificationVantorGlobalScheduleSettingChanged"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::GlobalRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Control_Vantor_Global_GetHardwareStatus, &TB::ListenerGetHardwareStatus, "OnGetHardwareStatus"),
        Exact(Query_Vantor_Global_HardwareItemAlias, &TB::ListenerQueryHardwareItemAlias,
              "OnQueryHardwareItemAlias"),
        Exact(Update_Vantor_Global_SetHardwareItemAlias, &TB::ListenerSetHardwareItemAlias,
              "OnSetHardwareItemAlias"),
        Exact(Update_Vantor_Global_RemoveHardwareItemAlias, &TB::ListenerRemoveHardwareItemAlias,
              "OnRemoveHardwareItemAlias"),
        // Cameras.
        Exact(Query_Vantor_Global_ChannelList, &TB::ResponseQueryVantorChannelList, "ResponseQueryVantorChannelList"),
        Exact(Query_Vantor_Global_ChannelState, &TB::ResponseQueryVantorChannelState,
              "ResponseQueryVantorChannelState"),
        // Recorder settings.
        Exact(Query_Vantor_Global_SystemBasic, &TB::ResponseQueryVantorGlobalSystemBasicRow,
              "ResponseQueryVantorGlobalSystemBasic"),
        Exact(Update_Vantor_Global_SystemBasic, &TB::ResponseUpdateVantorGlobalSystemBasic,
              "ResponseUpdateVantorGlobalSystemBasic"),
        Exact(Query_Vantor_Global_RemoteControl, &TB::ResponseQueryVantorGlobalRemoteControlRow,
              "ResponseQueryVantorGlobalRemoteControl"),
        Exact(Update_Vantor_Global_RemoteControl, &TB::ResponseUpdateVantorGlobalRemoteControl,
              "ResponseUpdateVantorGlobalRemoteControl"),
        Exact(Control_Vantor_Global_SyncTime, &TB::ResponseControlVantorGlobalSyncTime,
              "ResponseControlVantorGlobalSyncTime"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::CameraRows()
{
    static const std::vector<DispatchRow> rows = [] {
        std::vector<DispatchRow> r = {
            PrefixSuffix(u"Update.Vantor.Camera-", u".Remove", &TB::ResponseUpdateVantorCameraRemove,
                         "ResponseUpdateVantorCameraRemove"),
            PrefixSuffix(u"Update.Vantor.Camera-", u".Install", &TB::ResponseUpdateVantorCameraInstall,
                         "ResponseUpdateVantorCameraInstall"),
            // Every other camera update needs no handling (a failure of one was reported before
            // dispatch).
            Exact(u"Update.Vantor.Camera-Sony.ChangeCodec", nullptr, "CameraUpdateReply"),
            PrefixSuffix(u"Update.Vantor.Camera-", u"", nullptr, "CameraUpdateReply"),
            PrefixSuffix(u"Query.Vantor.Camera-", u".ChannelDetail", &TB::ResponseQueryVantorChannelDetail,
                         "ResponseQueryVantorChannelDetail"),
            PrefixSuffix(u"Control.Vantor.Camera-", u".GetImage", &TB::ResponseGetImageFailed, "ResponseGetImageFailed"),
        };
        const std::vector<DispatchRow>& autoFind = AutoFindRows();
        r.insert(r.end(), autoFind.begin(), autoFind.end());
        r.push_back(Exact(u"Control.Vantor.Camera.ChannelDOControl", nullptr, "ChannelDOControlReply"));
        r.push_back(DispatchRow{NameTest::HoldsFrom, u"Default", nullptr, 21,
                                &TB::ResponseQueryVantorChannelDefaultValues, "ResponseQueryVantorChannelDefaultValues"});
        r.push_back(Exact(Query_Vantor_CameraProfile_ModelDetail, &TB::ResponseQueryVantorCameraCameraModelProfile,
                          "ResponseQueryVantorCameraCameraModelProfile"));
        r.push_back(Exact(Query_Vantor_CameraProfile_SupportModel,
                          &TB::ResponseQueryVantorCameraCameraProfileSupportList,
                          "ResponseQueryVantorCameraCameraProfileSupportList"));
        // Recorder settings: the PTZ preset list.
        r.push_back(Exact(Query_Vantor_Camera_PTZPreset, &TB::ResponseQueryVantorGlobalPtzPreset,
                          "ResponseQueryVantorGlobalPtzPreset"));
        return r;
    }();
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::StorageRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Query_Vantor_Storage_VolumeList, &TB::ResponseQueryVantorStorageVolumeList,
              "ResponseQueryVantorStorageVolumeList"),
        Exact(Query_Vantor_Storage_AttachablePartition, &TB::ResponseQueryVantorStorageAttachablePartition,
              "ResponseQueryVantorStorageAttachablePartition"),
        Exact(Query_Vantor_Storage_VolumeSettingDetail, &TB::ResponseQueryVantorStorageVolumeSettingDetail,
              "ResponseQueryVantorStorageVolumeSettingDetail"),
        Exact(Query_Vantor_Storage_VolumeUsageDetail, &TB::ResponseQueryVantorStorageVolumeUsageDetail,
              "ResponseQueryVantorStorageVolumeUsageDetail"),
        Exact(Update_Vantor_Storage_CreateVolume, &TB::ResponseUpdateVantorStorageCreateVolume,
              "ResponseUpdateVantorStorageCreateVolume"),
        Exact(Update_Vantor_Storage_AssignPrimaryRepos, nullptr, "StorageReplyWithoutHandler"),
        Exact(Query_Vantor_Storage_RecordedSizeByChannel, &TB::ResponseQueryVantorStorageRecordedSizeByChannel,
              "ResponseQueryVantorStorageRecordedSizeByChannel"),
        Exact(Update_Vantor_Storage_DestroyVolume, &TB::ResponseUpdateVantorStorageDestroyVolume,
              "ResponseUpdateVantorStorageDestroyVolume"),
        Exact(Update_Vantor_Storage_EnableVolume, &TB::ResponseUpdateVantorStorageEnableVolume,
              "ResponseUpdateVantorStorageEnableVolume"),
        Exact(Update_Vantor_Storage_DisableVolume, &TB::ResponseUpdateVantorStorageDisableVolume,
              "ResponseUpdateVantorStorageDisableVolume"),
        Exact(Update_Vantor_Storage_AttachChannel, &TB::ResponseUpdateVantorStorageAttachDetachChannel,
              "ResponseUpdateVantorStorageAttachDetachChannel"),
        Exact(Update_Vantor_Storage_DetachChannel, &TB::ResponseUpdateVantorStorageAttachDetachChannel,
              "ResponseUpdateVantorStorageAttachDetachChannel"),
        Exact(Update_Vantor_Storage_AttachRepository, &TB::ResponseUpdateVantorStorageAttachRepository,
              "ResponseUpdateVantorStorageAttachRepository"),
        Exact(Update_Vantor_Storage_DetachRepository, &TB::ResponseUpdateVantorStorageDetachRepository,
              "ResponseUpdateVantorStorageDetachRepository"),
        Exact(Update_Vantor_Storage_VolumeState, &TB::ResponseUpdateVantorStorageVolumeState,
              "ResponseUpdateVantorStorageVolumeState"),
        Exact(Update_Vantor_Storage_VolumeBasicInfo, &TB::ResponseUpdateVantorStorageVolumeBasicInfo,
              "ResponseUpdateVantorStorageVolumeBasicInfo"),
        Exact(Update_Vantor_Storage_Flush, &TB::ResponseUpdateVantorStorageFlush, "ResponseUpdateVantorStorageFlush"),
        Contains(u"RescanVolume", &TB::ResponseUpdateVantorStorageRescan, "ResponseUpdateVantorStorageRescan"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::ScheduleRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Query_Vantor_Schedule_TemplateList, &TB::ResponseQueryVantorScheduleTemplateList,
              "ResponseQueryVantorScheduleTemplateList"),
        Exact(Update_Vantor_Schedule_CreateTemplateItem, &TB::ResponseUpdateVantorScheduleTemplateItem,
              "RequestScheduleTemplateList"),
        Exact(Update_Vantor_Schedule_RemoveTemplateItem, &TB::ResponseUpdateVantorScheduleTemplateItem,
              "RequestScheduleTemplateList"),
        Exact(Update_Vantor_Schedule_ChangeTemplateItem, &TB::ResponseUpdateVantorScheduleTemplateItem,
              "RequestScheduleTemplateList"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::AlarmRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Query_Vantor_Alarm_SearchAlarms, &TB::ResponseQueryVantorAlarmSearchAlarmsRow,
              "ResponseQueryVantorAlarmSearchAlarms"),
        Exact(Query_Vantor_Alarm_ActiveAlarmSummary, &TB::ResponseQueryVantorActiveAlarmSummary,
              "ResponseQueryVantorActiveAlarmSummary"),
        Exact(Query_Vantor_Alarm_SearchEvents, &TB::ResponseQueryVantorAlarmSearchEvents,
              "ResponseQueryVantorAlarmSearchEvents"),
        Exact(Query_Vantor_Alarm_ViewAlarmInfo, &TB::ResponseQueryAlarmsViewAlarmInfo, "ResponseQueryAlarmsViewAlarmInfo"),
        // The recorder's state-change notification follows an acknowledgement.
        Exact(Update_Vantor_Alarm_AcknowledgeAlarm, nullptr, "AcknowledgeReply"),
        Exact(Update_Vantor_Alarm_AcknowledgeBatchOfAlarm, nullptr, "AcknowledgeReply"),
        // Nothing in the kernel asks for alarm snapshots yet.
        Exact(Query_Vantor_Alarm_SearchAlarmSnapshot, nullptr, "ResponseQueryVantorAlarmSearchAlarmSnapshot"),
        Exact(Control_Vantor_Alarm_UserKeyTriggerEvent, nullptr, "UserEventReply"),
        Exact(Control_Vantor_Alarm_ConfirmUserEvent, nullptr, "UserEventReply"),
        Exact(Query_Vantor_Alarm_SearchAllRule, &TB::ResponseQueryVantorAlarmSearchRuleList,
              "ResponseQueryVantorAlarmSearchRuleList"),
        Exact(Query_Vantor_Alarm_SearchRule, &TB::ResponseQueryVantorAlarmSearchRule, "ResponseQueryVantorAlarmSearchRule"),
        Exact(Update_Vantor_Alarm_CreateRule, &TB::ResponseUpdateVantorAlarmCreateRule, "ResponseUpdateVantorAlarmCreateRule"),
        Exact(Update_Vantor_Alarm_ModifyRule, &TB::ResponseUpdateVantorAlarmCreateRule, "ResponseUpdateVantorAlarmCreateRule"),
        Exact(Update_Vantor_Alarm_RemoveRule, &TB::ResponseUpdateVantorAlarmRemoveRule, "ResponseUpdateVantorAlarmRemoveRule"),
        Exact(Query_Vantor_Alarm_AutoACK, &TB::ResponseQueryVantorAlarmAutoAck, "ResponseQueryVantorAlarmAutoAck"),
        Exact(Update_Vantor_Alarm_AutoACK, &TB::ResponseUpdateVantorAlarmAutoAck, "ResponseUpdateVantorAlarmAutoAck"),
        Exact(Query_Vantor_Alarm_SystemMailRule, &TB::ResponseUpdateVantorAlarmSystemMailRule,
              "ResponseUpdateVantorAlarmSystemMailRule"),
        Exact(Update_Vantor_Alarm_SystemMailRule, &TB::ResponseUpdateVantorAlarmSystemMailRule,
              "ResponseUpdateVantorAlarmSystemMailRule"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::AccountRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Control_Vantor_Account_LogonSystem, &TB::ResponseControlVantorAccountLogonSystem,
              "ResponseControlVantorAccountLogonSystem"),
        Exact(u"Control.Vantor.Account.LogoutSystem", &TB::ResponseControlVantorAccountLogoutSystem,
              "ResponseControlVantorAccountLogoutSystem"),
        Exact(u"Query.Vantor.Account.GroupAuthorizationTable", nullptr, "AccountReplyWithoutHandler"),
        Exact(u"Query.Vantor.Account.QueryAccountDetail", nullptr, "AccountReplyWithoutHandler"),
        Exact(u"Control.Vantor.Account.CheckAuthorization", nullptr, "AccountReplyWithoutHandler"),
        Exact(u"Query.Vantor.Account.AuthorizationTable", nullptr, "AccountReplyWithoutHandler"),
        Exact(u"Query.Vantor.Account.QueryGroup", nullptr, "AccountReplyWithoutHandler"),
        // Accounts and groups.
        Exact(Query_Vantor_Account_QueryAccount, &TB::ResponseQueryVantorAccountQueryAccount,
              "ResponseQueryVantorAccountQueryAccount"),
        Exact(Query_Vantor_Account_QueryGroupDetail, &TB::ResponseQueryVantorAccountQueryGroupDetailRow,
              "ResponseQueryVantorAccountQueryGroupDetail"),
        Exact(Update_Vantor_Account_ModifyAccountPassword, &TB::ResponseUpdateVantorAccountModifyAccountPassword,
              "ResponseUpdateVantorAccountModifyAccountPassword"),
        Exact(Update_Vantor_Account_CreateAccount, &TB::ResponseUpdateVantorAccountCreateAccount,
              "ResponseUpdateVantorAccountCreateAccount"),
        Exact(Update_Vantor_Account_ModifyAccountProfile, &TB::ResponseUpdateVantorAccountModifyAccountProfile,
              "ResponseUpdateVantorAccountModifyAccountProfile"),
        Exact(Update_Vantor_Account_CreateGroup, &TB::ResponseUpdateVantorAccountCreateAccountGroup,
              "ResponseUpdateVantorAccountCreateAccountGroup"),
        Exact(Update_Vantor_Account_SetGroupAuthorizationTable, &TB::ResponseUpdateVantorAccountCreateAccountGroup,
              "ResponseUpdateVantorAccountCreateAccountGroup"),
        Exact(Update_Vantor_Account_ModifyGroupProfile, &TB::ResponseUpdateVantorAccountModifyAccountGroupProfile,
              "ResponseUpdateVantorAccountModifyAccountGroupProfile"),
        Exact(Update_Vantor_Account_RemoveGroup, &TB::ResponseUpdateVantorAccountRemoveAccountGroup,
              "ResponseUpdateVantorAccountRemoveAccountGroup"),
        Exact(Update_Vantor_Account_RemoveAccount, &TB::ResponseUpdateVantorAccountRemoveAccountRow,
              "ResponseUpdateVantorAccountRemoveAccount"),
        Exact(Query_Vantor_Account_QueryFunctionProfile, &TB::ResponseQueryVantorAccountQueryFunctionProfile,
              "ResponseQueryVantorAccountQueryFunctionProfile"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::RecordRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(u"Update.Vantor.Record.Recycle", &TB::ResponseUpdateVantorRecordRecycle,
              "ResponseUpdateVantorRecordRecycle"),
        // Recorder settings.
        Exact(Query_Vantor_Record_RecycleDetails, &TB::ResponseQueryVantorRecordRecycleDetails,
              "ResponseQueryVantorRecordRecycleDetails"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::MailRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(Query_Vantor_Mail_SMTPSender, &TB::ResponseUpdateVantorMailSMTPSender, "ResponseUpdateVantorMailSMTPSender"),
        Exact(Update_Vantor_Mail_SMTPSender, &TB::ResponseUpdateVantorMailSMTPSender, "ResponseUpdateVantorMailSMTPSender"),
        Exact(Control_Vantor_Mail_TestMail, &TB::ResponseControlVantorMailTestMail, "ResponseControlVantorMailTestMail"),
    };
    return rows;
}

// Handlers that only ask again or hand the reply on.

void TarselBackground::NotificationVantorMessageFixedHeartbeatChecking(DispatchContext& c)
{
    c.unit.m_lastHeartbeatTick = static_cast<int32_t>(NowTicks());
}

void TarselBackground::NotificationVantorGlobalSysConfigChanged(DispatchContext& c)
{
    RequestVantorSetting(c.unit);
}

void TarselBackground::NotificationVantorGlobalRemoteControlSettingChanged(DispatchContext& c)
{
    QueryVantorGlobalRemoteControl(c.unit);
}

void TarselBackground::NotificationVantorGlobalMailSmtpSettingChanged(DispatchContext& c)
{
    QueryVantorMailSMTPSender(c.unit);
}

void TarselBackground::NotificationVantorGlobalAlarmMailRuleSettingChanged(DispatchContext& c)
{
    QueryVantorAlarmSystemMailRule(c.unit);
}

void TarselBackground::ResponseUpdateVantorRecordRecycle(DispatchContext& c)
{
    // The new state is read back from the recorder.
    SendQuery(c.unit, Query_Vantor_Record_RecycleDetails, CVantorMsgFactory::CreateQueryVantorRecordRecycleDetails(),
              true);
}

void TarselBackground::ListenerGetHardwareStatus(DispatchContext& c)
{
    if (m_listener != nullptr)
        m_listener->OnGetHardwareStatus(c.unit, c.parser);
}

void TarselBackground::ListenerQueryHardwareItemAlias(DispatchContext& c)
{
    if (m_listener != nullptr)
        m_listener->OnQueryHardwareItemAlias(c.unit, c.parser);
}

void TarselBackground::ListenerSetHardwareItemAlias(DispatchContext& c)
{
    if (m_listener != nullptr)
        m_listener->OnSetHardwareItemAlias(c.unit, c.parser);
}

void TarselBackground::ListenerRemoveHardwareItemAlias(DispatchContext& c)
{
    if (m_listener != nullptr)
        m_listener->OnRemoveHardwareItemAlias(c.unit, c.parser);
}

} // namespace wq

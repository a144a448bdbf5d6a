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
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::GlobalRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(u"Control.Vantor.Global.GetHardwareStatus", &TB::ListenerGetHardwareStatus, "OnGetHardwareStatus"),
        Exact(u"Query.Vantor.Global.HardwareItemAlias", &TB::ListenerQueryHardwareItemAlias,
              "OnQueryHardwareItemAlias"),
        Exact(u"Update.Vantor.Global.SetHardwareItemAlias", &TB::ListenerSetHardwareItemAlias,
              "OnSetHardwareItemAlias"),
        Exact(u"Update.Vantor.Global.RemoveHardwareItemAlias", &TB::ListenerRemoveHardwareItemAlias,
              "OnRemoveHardwareItemAlias"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::CameraRows()
{
    static const std::vector<DispatchRow> rows = {
        // The removal and install replies come first; every other camera update needs no
        // handling (a failure of one was reported before dispatch).
        Exact(u"Update.Vantor.Camera-Sony.ChangeCodec", nullptr, "CameraUpdateReply"),
        PrefixSuffix(u"Update.Vantor.Camera-", u"", nullptr, "CameraUpdateReply"),
        Exact(u"Control.Vantor.Camera.ChannelDOControl", nullptr, "ChannelDOControlReply"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::StorageRows()
{
    static const std::vector<DispatchRow> rows = {};
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::ScheduleRows()
{
    static const std::vector<DispatchRow> rows = {};
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::AlarmRows()
{
    static const std::vector<DispatchRow> rows = {};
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
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::RecordRows()
{
    static const std::vector<DispatchRow> rows = {
        Exact(u"Update.Vantor.Record.Recycle", &TB::ResponseUpdateVantorRecordRecycle,
              "ResponseUpdateVantorRecordRecycle"),
    };
    return rows;
}

const std::vector<DispatchRow>& TarselBackground::MailRows()
{
    static const std::vector<DispatchRow> rows = {};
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

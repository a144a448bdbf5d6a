// Log-on, log-out and kick-out: the log-on request a unit sends as soon as it connects, the reply
// with its outcomes and the queries that follow a success, the log-out, and the reaction to a
// recorder that kicked the signed-in account out.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"
#include "xutil/exception.h"

namespace wq {

void TarselBackground::SetLogonUser(const WCHAR* user, const WCHAR* password)
{
    CAuthManager::GetInstance().SetCurrentAccount(user, password, u"", u"");
}

void TarselBackground::ControlVantorAccountLogonSystem(CVantorUnit& unit)
{
    const CAuthManager& auth = CAuthManager::GetInstance();
    const CString body = CVantorMsgFactory::ControlVantorAccountLogonSystem(
        CString(auth.GetCurrentAccountUser()), CString(auth.GetCurrentAccountPassword()));
    BkSendToVantor(&unit, Control_Vantor_Account_LogonSystem, body, false, false);
}

void TarselBackground::ControlVantorAccountLogoutSystem(CVantorUnit& unit)
{
    const CString id(CAuthManager::GetInstance().GetCurrentAccountId(unit.m_address.GetString()));
    BkSendToVantor(&unit, u"Control.Vantor.Account.LogoutSystem", CVantorMsgFactory::ControlVantorAccountLogoutSystem(id),
                   false, false);
}

void TarselBackground::ResponseControlVantorAccountLogoutSystem(DispatchContext& c)
{
    // Read for completeness: nothing changes on a log-out reply.
    (void)ctl::FirstElement(c.parser, u"wq:logout_system");
}

bool TarselBackground::EnsureLocalUserAccount()
{
    const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
    CString line;
    try {
        std::shared_ptr<VmsConfigHandler> handler = ConfigManager::instance()->getVmsConfigHandler();
        CMsgVmsUserAccount account;
        if (handler->queryUserAccount(account, user) == 1) {
            line.Format(u"user account [%s] existed in local db", CString(user.c_str()));
            LogLine(600, line, false);
            return true;
        }
        line.Format(u"user account [%s] NOT existed in local db", CString(user.c_str()));
        LogLine(600, line, false);
        // Numbering and insert in one transaction: two programs sharing the file never give
        // two names one id.
        if (handler->queryOrAddUserAccount(account, user) == 1)
            return true;
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    line.Format(u"add user account [%s] failed", CString(user.c_str()));
    LogLine(300, line, false);
    return false;
}

void TarselBackground::LogonFailed(CVantorUnit& unit, const CString& errorType)
{
    // The unit keeps the log-on-failed flag in its log-on-pending field; the posted message
    // stops it once this reply has been handled.
    unit.m_logonPending = true;
    PostMessageW(GetSafeHwnd(), wm_CLOSE_LAST_LOGON_FAILER, 0, 0);
    if (CEleVantor* recorder = RecorderOf(unit))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
    SendRegWndMessage(errorType.CompareNoCase(u"AUTH") == 0 ? wm_BK_MSG_LOGON_AUTH_FAIL : wm_BK_MSG_LOGON_OTHER_FAIL, 0,
                      0);
}

void TarselBackground::ResponseControlVantorAccountLogonSystem(DispatchContext& c)
{
    CVantorUnit& unit = c.unit;
    CComPtr<IXMLDOMNode> body = ctl::FirstElement(c.parser, u"wq:msgbody");
    const CString result = ele::Attr(body, u"result");
    if (result.CompareNoCase(u"success") != 0) {
        CComPtr<IXMLDOMNode> error = ctl::FirstElement(c.parser, u"wq:error");
        LogonFailed(unit, ele::Attr(error, u"type"));
        return;
    }
    // Without its local row the account has no maps, patterns or export queue: the log-on ends
    // as a failure the operator sees, not as a recorder that never finishes logging on.
    if (!EnsureLocalUserAccount()) {
        LogonFailed(unit, CString());
        return;
    }
    if (m_toolMode) {
        bool mayConfigureStorage = false;
        ctl::ForEachElement(c.parser, u"wq:authority", [&](const CComPtr<IXMLDOMNode>& node) {
            if (ele::Attr(node, u"function").CompareNoCase(u"CONFIG_STORAGE") == 0)
                mayConfigureStorage = true;
        });
        if (!mayConfigureStorage) {
            unit.m_logonPending = true;
            PostMessageW(GetSafeHwnd(), wm_CLOSE_LAST_LOGON_FAILER, 0, 0);
            if (CEleVantor* recorder = RecorderOf(unit))
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
            return;
        }
    }

    unit.CreateSystemSubWrapper();
    if (!IsMarden() && m_maps != nullptr && m_maps->root != nullptr && SystemNode(unit) != nullptr)
        SystemNode(unit)->Add(m_maps->root);
    unit.m_loggedOn = true;
    unit.m_logonPending = false;
    SendRegWndMessage(wm_BK_MSG_LOGON, 1, 0);

    if (ctl::CountElements(c.parser, u"wq:logon_system") != 1)
        return;
    CComPtr<IXMLDOMNode> logon = ctl::FirstElement(c.parser, u"wq:logon_system");
    CAuthManager& auth = CAuthManager::GetInstance();
    const std::u16string password = auth.GetCurrentAccountPassword();
    auth.SetCurrentAccount(ele::Attr(logon, u"name").GetString(), password.c_str(), unit.m_address.GetString(),
                           ele::Attr(logon, u"id").GetString());

    SendLogonFollowUpQueries(unit);

    unit.m_detailsPending = true; //< the start-up alarm search is due once every channel has its detail
    StateOf(unit).ResetAlarms();
    unit.m_activeAlarmCount = 0;
    SendNotice(wm_BK_MSG_Vantor_CONNECTION_INFO, RecorderOf(unit), 1);
    if (m_listener != nullptr)
        m_listener->OnVantorLogon(unit);
}

void TarselBackground::SendLogonFollowUpQueries(CVantorUnit& unit)
{
    const std::vector<CString> none;
    QueryVantorAccountQueryAccount(unit, none);
    QueryVantorAccountQueryGroupDetail(unit, none);
    QueryVantorGlobalRemoteControl(unit);
    RequestVantorSetting(unit);
    RequestCameraProfileList(unit);
    RequestChannelList(unit);
    if (!m_toolMode) {
        QueryVantorMailSMTPSender(unit);
        QueryVantorAlarmSystemMailRule(unit);
    }
    RequestStorageVolumeList(unit);
    RequestAttachablePartition(unit);
    if (!m_toolMode) {
        RequestScheduleTemplateList(unit);
        RequestAlarmRuleList(unit);
        SendQuery(unit, Query_Vantor_Alarm_AutoACK, CVantorMsgFactory::CreateQueryVantorAlarmAutoAck(), true);
        SendQuery(unit, Query_Vantor_Record_RecycleDetails, CVantorMsgFactory::CreateQueryVantorRecordRecycleDetails(),
                  true);
    }
}

void TarselBackground::NotificationVantorGlobalAccountKicked(DispatchContext& c)
{
    const CString current(CAuthManager::GetInstance().GetCurrentAccountId(c.unit.m_address.GetString()));
    if (current.IsEmpty())
        return; // not logged on to this recorder: nobody of ours can be meant
    bool kicked = false;
    ctl::ForEachElement(c.parser, u"wq:account", [&](const CComPtr<IXMLDOMNode>& node) {
        if (!kicked && ele::Attr(node, u"id").CompareNoCase(current) == 0)
            kicked = true;
    });
    if (!kicked)
        return;
    m_kicked = true;
    StopService();
}

} // namespace wq

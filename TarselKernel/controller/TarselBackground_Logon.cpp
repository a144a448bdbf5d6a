// Log-on, log-out and kick-out: the log-on request a unit sends as soon as it connects, the reply
// with its outcomes and the queries that follow a success, the log-out, and the reaction to a
// recorder that kicked the signed-in account out.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <mutex>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/StoreWrites.h"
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

bool TarselBackground::KnowsLocalUser(const std::string& user)
{
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException&) {
        return false;
    }
    return !user.empty() && store != nullptr && m_spoolerUser.store.lock() == store && user == m_spoolerUser.name &&
           m_spoolerUser.id >= 0;
}

void TarselBackground::EnsureLocalUserAccount()
{
    const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    if (store == nullptr) {
        PostMessageW(GetSafeHwnd(), wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kUserAccount), PackOutcome(-1, 0));
        return;
    }
    // On the settings writer's thread, after what was handed to it before: the row is looked up
    // and, when missing, added with the next free id (numbering and insert in one transaction,
    // so that two programs sharing the file never give two names one id). Its id comes back to
    // this thread, where the log-ons that wait for it go on.
    VmsConfigHandler* handler = store.get();
    log4cpp::Category* log = &m_log;
    const HWND window = GetSafeHwnd();
    const std::shared_ptr<StoreOutcomes> outcomes = m_storeOutcomes;
    store->postWrite(
        UserAccountWriteKey(user),
        [handler, user, log, outcomes] {
            CMsgVmsUserAccount account;
            CString line;
            int result = -1;
            try {
                if (handler->queryUserAccount(account, user) == 1) {
                    line.Format(u"user account [%s] existed in local db", CString(user.c_str()));
                    LogLineTo(*log, 600, line);
                    result = 1;
                } else {
                    line.Format(u"user account [%s] NOT existed in local db", CString(user.c_str()));
                    LogLineTo(*log, 600, line);
                    result = handler->queryOrAddUserAccount(account, user);
                }
            } catch (BaseException& e) {
                e.Report(__FILE__, __LINE__, log);
                result = -1;
            }
            if (result >= 1) {
                std::lock_guard<std::mutex> guard(outcomes->userLock);
                outcomes->userName = user;
                outcomes->userId = account.user_id;
            }
            return result;
        },
        [window](int result) {
            PostMessageW(window, wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kUserAccount),
                         PackOutcome(result, 0));
        },
        VmsConfigHandler::Replaced::kForgotten);
}

void TarselBackground::OnLocalUserAccount(int result)
{
    const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
    std::string stored;
    int id = -1;
    {
        std::lock_guard<std::mutex> guard(m_storeOutcomes->userLock);
        stored = m_storeOutcomes->userName;
        id = m_storeOutcomes->userId;
    }
    // The answer of an earlier user (the operator changed) decides nothing: that user's log-ons
    // are no longer waited for, and the current one's row is asked for again.
    if (result >= 1 && stored != user) {
        if (!m_pendingLogons.empty())
            EnsureLocalUserAccount();
        return;
    }
    if (result >= 1) {
        try {
            m_spoolerUser = {user, ConfigManager::instance()->getVmsConfigHandler(), id};
        } catch (BaseException&) {
            m_spoolerUser = {};
        }
    } else {
        CString line;
        line.Format(u"add user account [%s] failed", CString(user.c_str()));
        LogLine(300, line, false);
    }
    std::vector<std::pair<GUID, LogonAnswer>> waiting;
    waiting.swap(m_pendingLogons);
    for (const auto& [guid, answer] : waiting) {
        CVantorUnit* unit = m_units.FindByGuid(guid);
        if (unit == nullptr || !unit->IsVantorConnected())
            continue; // gone, or lost meanwhile: its next connection logs on again
        if (result >= 1)
            ContinueLogon(*unit, answer);
        else
            // Without its local row the account has no maps, patterns or export queue: the
            // log-on ends as a failure the operator sees, not as a recorder that never finishes.
            LogonFailed(*unit, CString());
    }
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
    // What the rest of the log-on reads of the reply, kept for when it goes on.
    LogonAnswer answer;
    ctl::ForEachElement(c.parser, u"wq:authority", [&](const CComPtr<IXMLDOMNode>& node) {
        if (ele::Attr(node, u"function").CompareNoCase(u"CONFIG_STORAGE") == 0)
            answer.mayConfigureStorage = true;
    });
    answer.logons = ctl::CountElements(c.parser, u"wq:logon_system");
    if (answer.logons == 1) {
        CComPtr<IXMLDOMNode> logon = ctl::FirstElement(c.parser, u"wq:logon_system");
        answer.name = ele::Attr(logon, u"name");
        answer.id = ele::Attr(logon, u"id");
    }
    // The account's local row, known from an earlier log-on of this program, or made sure of on
    // the settings writer's thread: the store is not read here, where a busy disk would hold
    // the whole program at every sign-in.
    if (KnowsLocalUser(CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8())) {
        ContinueLogon(unit, answer);
        return;
    }
    const bool asked = !m_pendingLogons.empty();
    std::erase_if(m_pendingLogons, [&](const auto& pending) { return pending.first == unit.m_vantorGuid; });
    m_pendingLogons.emplace_back(unit.m_vantorGuid, answer);
    if (!asked)
        EnsureLocalUserAccount();
}

void TarselBackground::ContinueLogon(CVantorUnit& unit, const LogonAnswer& answer)
{
    if (m_toolMode && !answer.mayConfigureStorage) {
        unit.m_logonPending = true;
        PostMessageW(GetSafeHwnd(), wm_CLOSE_LAST_LOGON_FAILER, 0, 0);
        if (CEleVantor* recorder = RecorderOf(unit))
            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
        return;
    }

    unit.CreateSystemSubWrapper();
    if (!IsMarden() && m_maps != nullptr && m_maps->root != nullptr && SystemNode(unit) != nullptr)
        SystemNode(unit)->Add(m_maps->root);
    unit.m_loggedOn = true;
    unit.m_logonPending = false;
    SendRegWndMessage(wm_BK_MSG_LOGON, 1, 0);

    if (answer.logons != 1)
        return;
    CAuthManager& auth = CAuthManager::GetInstance();
    const std::u16string password = auth.GetCurrentAccountPassword();
    auth.SetCurrentAccount(answer.name.GetString(), password.c_str(), unit.m_address.GetString(), answer.id.GetString());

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

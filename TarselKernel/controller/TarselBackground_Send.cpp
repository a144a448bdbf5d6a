// Sending requests and keeping their bookkeeping: the two send operations, the waiting lists of
// the units, the texts and error reports posted to the main window, the registered messages, the
// subscription and the queries that follow a log-on.

#include "TarselKernel/controller/TarselBackground.h"

#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"
#include "xutil/wq_init_guard.h"

namespace wq {

bool TarselBackground::BkSendToVantor(CVantorUnit* unit, const WCHAR* name, const WCHAR* body, GUID& transaction,
                                      bool wait, bool longWait)
{
    if (unit == nullptr || !unit->SendToVantor(name, body, transaction))
        return false;
    // Sent; the result tells whether the request waits for its reply.
    if (!wait)
        return false;
    unit->PushToWaiting(name, transaction, longWait);
    return true;
}

bool TarselBackground::BkSendToVantor(CVantorUnit* unit, const WCHAR* name, const WCHAR* body, bool wait, bool longWait)
{
    GUID transaction = GUID_NULL;
    return BkSendToVantor(unit, name, body, transaction, wait, longWait);
}

CVantorUnit* TarselBackground::GuiRequestUnit(GUID unitGuid, const CString& name, const CString& body) const
{
    CVantorUnit* unit = m_units.FindByGuid(unitGuid);
    if (unit == nullptr)
        LogLine(300, u"vantor unit is null", false);
    else if (name.IsEmpty())
        LogLine(300, u"message header is empty", false);
    else if (body.IsEmpty())
        LogLine(300, u"xml body is empty", false);
    else
        return unit;
    return nullptr;
}

bool TarselBackground::sendXMLtoNVR(GUID unitGuid, GUID& transaction, const CString& name, const CString& body)
{
    CVantorUnit* unit = GuiRequestUnit(unitGuid, name, body);
    // The result says whether the request left: a caller waiting for a reply that was never
    // asked for would wait in vain.
    if (unit == nullptr || !unit->SendToVantor(name, body, transaction))
        return false;
    unit->PushToWaiting(name, transaction, true);
    return true;
}

bool TarselBackground::sendXMLtoNVR(GUID unitGuid, const CString& name, const CString& body)
{
    GUID transaction = GUID_NULL;
    return sendXMLtoNVRUnwaited(unitGuid, transaction, name, body);
}

bool TarselBackground::sendXMLtoNVRUnwaited(GUID unitGuid, GUID& transaction, const CString& name, const CString& body)
{
    CVantorUnit* unit = GuiRequestUnit(unitGuid, name, body);
    return unit != nullptr && unit->SendToVantor(name, body, transaction);
}

bool TarselBackground::IsAllVantorNoWating() const
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (!m_units.GetAt(i)->IsNoMoreWating())
            return false;
    return true;
}

void TarselBackground::ClearWaiting()
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        m_units.GetAt(i)->ClearWaiting();
}

bool TarselBackground::GetMsgString(CString& out) const
{
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CString text;
        if (m_units.GetAt(i)->GetMsgString(text))
            out += text;
    }
    return !out.IsEmpty();
}

void TarselBackground::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_mainWindow != nullptr)
        PostMessageW(m_mainWindow, message, wParam, lParam);
}

void TarselBackground::MainWndShowMessage(UINT message, const WCHAR* text)
{
    const uint32_t id = m_nextMessageId;
    m_messageCache[id] = CString(text != nullptr ? text : u"");
    PostToMainWindow(message, id, 0);
    m_nextMessageId = id > kCacheIdWrap - 1 ? 0 : id + 1;
}

void TarselBackground::ShowErrorReportMessage(UINT message, const ErrorReportTag& report)
{
    const uint32_t id = m_nextErrorId;
    m_errorCache[id] = report;
    PostToMainWindow(message, id, 0);
    m_nextErrorId = id > kCacheIdWrap - 1 ? 0 : id + 1;
}

CString TarselBackground::GetVantorMessage(unsigned long id) const
{
    const auto it = m_messageCache.find(static_cast<uint32_t>(id));
    return it != m_messageCache.end() ? it->second : CString();
}

void TarselBackground::DeleteVantorMessage(unsigned long id)
{
    m_messageCache.erase(static_cast<uint32_t>(id));
}

ErrorReportTag TarselBackground::GetVantorErrMessage(unsigned long id) const
{
    const auto it = m_errorCache.find(static_cast<uint32_t>(id));
    return it != m_errorCache.end() ? it->second : ErrorReportTag();
}

void TarselBackground::DeleteVantorErrMessage(unsigned long id)
{
    m_errorCache.erase(static_cast<uint32_t>(id));
}

bool TarselBackground::RegMessage(HWND window, UINT message)
{
    return m_dispatcher != nullptr && m_dispatcher->Reg(window, message);
}

void TarselBackground::RemoveReg(HWND window, UINT message)
{
    if (m_dispatcher != nullptr)
        m_dispatcher->UnReg(window, message);
}

void TarselBackground::SendRegWndMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_dispatcher != nullptr)
        m_dispatcher->SendMessageW(message, wParam, lParam);
}

void TarselBackground::ElementUpdatedNotification(CElementBase* element)
{
    if (element != nullptr)
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, element);
}

void TarselBackground::NotifyMultiMonitorConfigChanged()
{
    SendRegWndMessage(wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED, 0, 0);
}

void TarselBackground::NotifyHWMConfigChanged()
{
    SendRegWndMessage(wm_BK_HWM_CONFIG_CHANGED, 0, 0);
}

void TarselBackground::NotifyCustomSettingConfigChanged()
{
    SendRegWndMessage(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, 0, 0);
}

void TarselBackground::NotifyAlarmTabChange(WPARAM wParam, LPARAM lParam)
{
    SendRegWndMessage(wm_BK_MSG_ALARM_TAB_CHANGE, wParam, lParam);
}

void TarselBackground::NotifyObjectSearchResult(CObjectSearchResult* result)
{
    if (result != nullptr)
        SendNotice(wm_BK_MSG_OBJECT_SEARCH_RESULT, result);
}

bool TarselBackground::SendQuery(CVantorUnit& unit, const WCHAR* name, const CString& body, bool wait)
{
    return BkSendToVantor(&unit, name, body, wait, false);
}

void TarselBackground::RegisteVantorMessageSubscribeNotification(CVantorUnit& unit)
{
    SendQuery(unit, Register_Vantor_Message_SubscribeNotification,
              CVantorMsgFactory::CreateRegisterVantorMessageSubscribeNotification(), true);
}

void TarselBackground::SubscribeNvr(const WCHAR* address)
{
    if (CVantorUnit* unit = m_units.FindByAddress(address))
        RegisteVantorMessageSubscribeNotification(*unit);
}

void TarselBackground::RequestVantorSetting(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Global_SystemBasic, CVantorMsgFactory::CreateBasicXml(), true);
}

void TarselBackground::RequestChannelList(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Global_ChannelList, CVantorMsgFactory::CreateBasicXml(), true);
}

void TarselBackground::QueryVantorAccountQueryAccount(CVantorUnit& unit, const std::vector<CString>& ids)
{
    SendQuery(unit, Query_Vantor_Account_QueryAccount, CVantorMsgFactory::QueryVantorAccountQueryAccount(ids), false);
}

void TarselBackground::QueryVantorAccountQueryGroupDetail(CVantorUnit& unit, const std::vector<CString>& ids)
{
    SendQuery(unit, Query_Vantor_Account_QueryGroupDetail, CVantorMsgFactory::QueryVantorAccountQueryGroupDetail(ids),
              false);
}

void TarselBackground::QueryVantorGlobalRemoteControl(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Global_RemoteControl, CVantorMsgFactory::CreateQueryVantorGlobalRemoteControl(u"1"),
              false);
}

void TarselBackground::RequestCameraProfileList(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_CameraProfile_SupportModel,
              CVantorMsgFactory::CreateQueryVantorCameraProfileSupportModel(u"All"), true);
}

void TarselBackground::QueryVantorMailSMTPSender(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Mail_SMTPSender, CVantorMsgFactory::QueryVantorMailSMTPSender(), false);
}

void TarselBackground::QueryVantorAlarmSystemMailRule(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Alarm_SystemMailRule, CVantorMsgFactory::QueryVantorAlarmSystemMailRule(), false);
}

void TarselBackground::RequestStorageVolumeList(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Storage_VolumeList, CVantorMsgFactory::CreateBasicXml(), true);
}

void TarselBackground::RequestAttachablePartition(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Storage_AttachablePartition, CVantorMsgFactory::CreateBasicXml(), true);
}

void TarselBackground::RequestScheduleTemplateList(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Schedule_TemplateList, CVantorMsgFactory::CreateQueryVantorScheduleTemplateList(),
              true);
}

void TarselBackground::RequestAlarmRuleList(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Alarm_SearchAllRule, CVantorMsgFactory::CreateQueryVantorAlarmRuleList(), true);
}

void TarselBackground::SendStartupAlarmQueriesWhenDue(CVantorUnit& unit)
{
    // The unit keeps "the start-up alarm search is due" in its details-pending field.
    if (!unit.m_detailsPending || !unit.IsAllChannelHasDetail() || IsSupportInternet())
        return;
    unit.m_detailsPending = false;
    GUID search = GUID_NULL;
    const CString body =
        CVantorMsgFactory::CreateQueryVantorAlarmSearchAlarms(u"UNINACTIVE", u"", u"", u"", u"", u"", u"", u"", u"", u"");
    if (BkSendToVantor(&unit, Query_Vantor_Alarm_SearchAlarms, body, search, true, false))
        m_startupAlarmSearches.push_back(search);
    SendQuery(unit, Query_Vantor_Alarm_ActiveAlarmSummary, CVantorMsgFactory::CreateQueryVantorActiveAlarmList(), true);
}

} // namespace wq

// Accounts and groups of a recorder: the create, change and remove requests, the password change,
// the authorization table of all groups, and the replies that bring the kernel's copy (account
// and group elements under the unit's system node) up to date. The group-detail reply and the
// account notifications are in TarselBackground_Groups.cpp.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/WriteKeys.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/exception.h"

namespace wq {

namespace {

CString CurrentAccountId(const CVantorUnit& unit)
{
    return CString(CAuthManager::GetInstance().GetCurrentAccountId(unit.m_address.GetString()));
}

/** Only an explicit success is a success: a recorder that answers "error", "denied" or nothing
 *  at all has not made the change. */
bool Succeeded(const CString& result)
{
    return result.CompareNoCase(u"success") == 0;
}

std::vector<CString> IdsOf(CXMLParser& parser, const WCHAR* tag)
{
    std::vector<CString> ids;
    ctl::ForEachElement(parser, tag, [&](const CComPtr<IXMLDOMNode>& node) { ids.push_back(ele::Attr(node, u"id")); });
    return ids;
}

} // namespace

CEleWrapper* TarselBackground::HeadingNode(const CVantorUnit& unit, GUID guid)
{
    CEleWrapper* system = SystemNode(unit);
    return system != nullptr && guid != GUID_NULL ? system->FindWrapper(guid) : nullptr;
}

// ---- requests -------------------------------------------------------------------------------

void TarselBackground::UpdateVantorAccountCreateUser(GUID unitGuid, CEleAccount* account)
{
    CVantorUnit* unit = m_units.FindByGuid(unitGuid);
    if (unit == nullptr || account == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_CreateAccount, CVantorMsgFactory::CreateUpdateVantorAccountCreateUser(account),
                   true, false);
}

void TarselBackground::UpdateVantorAccountRemoveUser(CEleAccount* account)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(account);
    if (unit == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_RemoveAccount, CVantorMsgFactory::UpdateVantorAccountRemoveUser(account),
                   true, false);
}

void TarselBackground::UpdateVantorAccountModifyUser(CEleAccount* edited)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(edited);
    const CElementContainer* container = CElementContainer::Of(unit);
    const CEleAccount* stored = container != nullptr ? container->FindUserById(edited->id) : nullptr;
    if (stored == nullptr)
        return;
    const CString before = CVantorMsgFactory::CreateUpdateVantorAccountModifyUser(stored);
    const CString after = CVantorMsgFactory::CreateUpdateVantorAccountModifyUser(edited);
    if (before == after)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_ModifyAccountProfile, after, true, false);
}

void TarselBackground::UpdateVantorAccountModifyAccountPassword(CVantorUnit& unit, const WCHAR* accountId,
                                                                const WCHAR* newPassword, const WCHAR* oldPassword)
{
    if (accountId == nullptr || newPassword == nullptr)
        return;
    m_pendingNewPassword = newPassword;
    // An account administrator sets a password without knowing the old one.
    const bool administrator =
        CAuthManager::GetInstance().IsFunctionAuth(unit.m_address.GetString(), u"CONFIG_USER_ACCOUNT") != 0;
    const CString body = administrator || oldPassword == nullptr
                             ? CVantorMsgFactory::UpdateVantorAccountModifyAccountPassword(accountId, newPassword)
                             : CVantorMsgFactory::UpdateVantorAccountModifyAccountPassword(accountId, newPassword,
                                                                                           oldPassword);
    BkSendToVantor(&unit, Update_Vantor_Account_ModifyAccountPassword, body, false, false);
}

void TarselBackground::UpdateVantorAccountGroupCreateGroup(GUID unitGuid, CEleAccountGroup* group,
                                                           std::vector<CString>& memberIds)
{
    CVantorUnit* unit = m_units.FindByGuid(unitGuid);
    if (unit == nullptr || group == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_CreateGroup,
                   CVantorMsgFactory::CreateUpdateVantorAccountGroupCreateGroup(group, memberIds), true, false);
}

void TarselBackground::UpdateVantorAccountGroupRemoveGroup(CEleAccountGroup* group)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(group);
    if (unit == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_RemoveGroup, CVantorMsgFactory::UpdateVantorAccountGroupRemoveGroup(group),
                   true, false);
}

void TarselBackground::UpdateVantorAccountGroupModifyGroup(CEleAccountGroup* group, std::vector<CString>& memberIds)
{
    CVantorUnit* unit = CElementBase::GetVantorUnit(group);
    if (unit == nullptr)
        return;
    BkSendToVantor(unit, Update_Vantor_Account_ModifyGroupProfile,
                   CVantorMsgFactory::CreateUpdateVantorAccountGroupModifyGroup(group, memberIds), true, false);
}

void TarselBackground::UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(std::vector<GUID>& channelGuids)
{
    if (channelGuids.empty())
        return;
    CEleChannel* first = GetEleChannel(channelGuids.front());
    CVantorUnit* unit = CElementBase::GetVantorUnit(first);
    const CElementContainer* container = CElementContainer::Of(unit);
    std::vector<CEleAccountGroup*> groups;
    if (container == nullptr || container->GetAllGroup(groups) == 0)
        return;
    for (CEleAccountGroup* group : groups)
        for (const GUID& guid : channelGuids)
            if (const CEleChannel* channel = GetEleChannel(guid))
                group->AddDefaultChannelPermission(channel->channel_id);
    std::vector<const IAccountGroupView*> views(groups.begin(), groups.end());
    BkSendToVantor(unit, Update_Vantor_Account_SetGroupAuthorizationTable,
                   CVantorMsgFactory::UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(views), false,
                   false);
}

void TarselBackground::QueryVantorAccountQueryFunctionProfile(CVantorUnit& unit)
{
    SendQuery(unit, Query_Vantor_Account_QueryFunctionProfile, CVantorMsgFactory::QueryVantorAccountQueryFunctionProfile(),
              false);
}

// ---- model updates --------------------------------------------------------------------------

void TarselBackground::RemoveGroup(CVantorUnit& unit, CEleAccountGroup* group)
{
    CEleWrapper* system = SystemNode(unit);
    CEleWrapper* node = group != nullptr && system != nullptr ? system->FindWrapperByElementGuid(group->GetGuid()) : nullptr;
    if (node == nullptr)
        return;
    SendNotice(wm_BK_MSG_GROUP_REMOVE, group); // while it still exists
    unit.RemoveWrapper(system, node);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, system);
}

void TarselBackground::RemoveAccount(CVantorUnit& unit, CEleAccount* account)
{
    CEleWrapper* system = SystemNode(unit);
    CEleWrapper* node =
        account != nullptr && system != nullptr ? system->FindWrapperByElementGuid(account->GetGuid()) : nullptr;
    if (node == nullptr)
        return;
    const CString name = account->GetName();
    // The local store keeps maps and export queues by user name, for whichever recorder that
    // name signs in to. They go only when no other recorder still holds an account of the name.
    bool heldElsewhere = false;
    for (int i = 0; i < m_units.GetCount() && !heldElsewhere; ++i) {
        const CVantorUnit* other = m_units.GetAt(i);
        const CElementContainer* container = other != &unit ? CElementContainer::Of(other) : nullptr;
        heldElsewhere = container != nullptr && container->FindUserByName(name) != nullptr;
    }
    if (!heldElsewhere) {
        // On the settings writer's thread, after what was handed to it before: the user's row
        // is looked up there, and the export queue and map tree of that user go with it.
        try {
            std::shared_ptr<VmsConfigHandler> store = ConfigManager::instance()->getVmsConfigHandler();
            VmsConfigHandler* handler = store.get();
            log4cpp::Category* log = &m_log;
            const std::string user = name.ToUtf8();
            const std::string folder = SpoolerFolder();
            store->postWrite(AccountRemovalWriteKey(user), [handler, user, folder, log] {
                CMsgVmsUserAccount row;
                CString line;
                if (handler->queryUserAccount(row, user) != 1) {
                    line.Format(u"user account [%s] is NOT existed in db", CString(user.c_str()));
                    LogLineTo(*log, 400, line);
                    return 1;
                }
                if (RemoveSpoolerRows(*handler, row.user_id, folder, *log) < 1) {
                    line.Format(u"remove spooler data from db failed, user name: [%s]", CString(user.c_str()));
                    LogLineTo(*log, 400, line);
                }
                if (handler->removeMapTreeRecordByUserID(row.user_id) == 0) {
                    line.Format(u"remove map tree data failed, user name: [%s]", CString(user.c_str()));
                    LogLineTo(*log, 400, line);
                }
                return 1;
            });
        } catch (BaseException& e) {
            e.Report(__FILE__, __LINE__, &m_log);
        }
        RemoveMapXml(name);
    }
    const bool own = account->id.CompareNoCase(CurrentAccountId(unit)) == 0;
    unit.RemoveWrapper(system, node);
    if (!own) {
        SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, system);
        return;
    }
    m_kicked = true; // the operator's own account is gone
    StopService();
}

// ---- replies --------------------------------------------------------------------------------

void TarselBackground::ResponseQueryVantorAccountQueryAccount(DispatchContext& c)
{
    CVantorUnit& unit = c.unit;
    CElementContainer* container = CElementContainer::Of(&unit);
    if (container == nullptr)
        return;
    const CString own = CurrentAccountId(unit);
    CComPtr<IXMLDOMNodeList> list = c.parser.GetXMLNodes(u"wq:account");
    const int32_t count = list != nullptr ? list->Length() : 0;
    for (int32_t i = 0; i < count; ++i) {
        CComPtr<IXMLDOMNode> node = list->Item(i);
        if (node == nullptr)
            break;
        const CString id = ele::Attr(node, u"id");
        CEleAccount* account = container->FindUserById(id);
        const bool isNew = account == nullptr;
        std::unique_ptr<CEleAccount> created;
        if (isNew) {
            created = std::make_unique<CEleAccount>(&unit);
            account = created.get();
        }
        account->id = id;
        account->SetName(ele::Attr(node, u"name"));
        account->group_id = ele::Attr(node, u"group_id");
        account->enabled = ele::Attr(node, u"enabled");
        account->full_name = ele::Attr(node, u"full_name");
        account->department = ele::Attr(node, u"department");
        account->position = ele::Attr(node, u"position");
        account->sched_template_id = ele::Attr(node, u"sched_template_id");
        account->email.Empty();
        account->cellphone.Empty();
        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
            if (ele::NameIs(child, u"wq:email"))
                account->email = ele::Attr(child, u"address");
            else if (ele::NameIs(child, u"wq:cellphone"))
                account->cellphone = ele::Attr(child, u"number");
        });
        if (!isNew) {
            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, account);
        } else {
            container->Add(std::move(created));
            if (CEleWrapper* accounts = HeadingNode(unit, unit.m_accountWrapperGuid))
                accounts->AddElement(account, true);
        }
        if (!own.IsEmpty() && id.CompareNoCase(own) == 0 && account->enabled.CompareNoCase(u"N") == 0) {
            m_kicked = true; // the operator's own account was disabled
            StopService();
            return;
        }
        SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, SystemNode(unit));
    }
}

void TarselBackground::ResponseUpdateVantorAccountModifyAccountPassword(DispatchContext& c)
{
    if (!Succeeded(c.result)) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Update Password Failed@@2-51-090219"));
        return;
    }
    CComPtr<IXMLDOMNode> changed = ctl::FirstElement(c.parser, u"wq:modify_account_password");
    const CString own = CurrentAccountId(c.unit);
    if (changed != nullptr && !own.IsEmpty() && ele::Attr(changed, u"id").CompareNoCase(own) == 0) {
        CAuthManager& auth = CAuthManager::GetInstance();
        const std::u16string user = auth.GetCurrentAccountUser();
        auth.SetCurrentAccount(user.c_str(), m_pendingNewPassword.GetString(), c.unit.m_address.GetString(),
                               ele::Attr(changed, u"id").GetString());
        m_pendingNewPassword.Empty();
        auth.NotificationAuthUpdated();
    }
    MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Update Password Successfully@@2-51-090219"));
}

void TarselBackground::ResponseUpdateVantorAccountCreateAccount(DispatchContext& c)
{
    if (!Succeeded(c.result)) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Create Account Failed@@2-51-090430"));
        return;
    }
    if (CComPtr<IXMLDOMNode> account = ctl::FirstElement(c.parser, u"wq:account"))
        QueryVantorAccountQueryAccount(c.unit, {ele::Attr(account, u"id")});
}

void TarselBackground::ResponseUpdateVantorAccountModifyAccountProfile(DispatchContext& c)
{
    if (!Succeeded(c.result)) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Modify User Failed@@2-51-090430"));
        return;
    }
    ResponseUpdateVantorAccountCreateAccount(c);
}

void TarselBackground::ResponseUpdateVantorAccountCreateAccountGroup(DispatchContext& c)
{
    if (!Succeeded(c.result)) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Create Group Failed@@2-51-090430"));
        return;
    }
    const std::vector<CString> ids = IdsOf(c.parser, u"wq:group");
    if (!ids.empty())
        QueryVantorAccountQueryGroupDetail(c.unit, ids);
}

void TarselBackground::ResponseUpdateVantorAccountModifyAccountGroupProfile(DispatchContext& c)
{
    if (!Succeeded(c.result)) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Modify Group Failed@@2-51-090430"));
        return;
    }
    ResponseUpdateVantorAccountCreateAccountGroup(c);
}

void TarselBackground::ResponseUpdateVantorAccountRemoveAccountGroup(DispatchContext& c)
{
    CComPtr<IXMLDOMNode> group = ctl::FirstElement(c.parser, u"wq:group");
    const CElementContainer* container = CElementContainer::Of(&c.unit);
    if (group != nullptr && container != nullptr)
        RemoveGroup(c.unit, container->FindGroupById(ele::Attr(group, u"id")));
}

void TarselBackground::ResponseQueryVantorAccountQueryFunctionProfile(DispatchContext& c)
{
    // The recorder's function catalogue: read, nothing kept (the rights come with the groups).
    ctl::ForEachElement(c.parser, u"wq:fun_group", [](const CComPtr<IXMLDOMNode>& group) {
        ele::ForEachChildElement(group, [](const CComPtr<IXMLDOMNode>& function) { (void)ele::Attr(function, u"id"); });
    });
}

void TarselBackground::ResponseUpdateVantorAccountRemoveAccount(CVantorUnit& unit, CXMLParser& reply)
{
    CComPtr<IXMLDOMNode> account = ctl::FirstElement(reply, u"wq:account");
    const CElementContainer* container = CElementContainer::Of(&unit);
    if (account != nullptr && container != nullptr)
        RemoveAccount(unit, container->FindUserById(ele::Attr(account, u"id")));
}

void TarselBackground::ResponseUpdateVantorAccountRemoveAccountRow(DispatchContext& c)
{
    ResponseUpdateVantorAccountRemoveAccount(c.unit, c.parser);
}

} // namespace wq

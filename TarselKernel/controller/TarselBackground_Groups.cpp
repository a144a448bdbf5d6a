// Group rights and account notifications: the group-detail reply that keeps the groups and the
// signed-in account's rights in step, a new channel's place in every group, the recorder's
// account-change notification, and its storage-setting notification.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <cstdio>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/network.h"

namespace wq {

namespace {

constexpr const WCHAR* kSystemKey = u"System";
constexpr const WCHAR* kDefaultDeviceKey = u"DefaultDevice";
constexpr const WCHAR* kAdminGroupId = u"1";

/** The ids of the children of every element of that name, in document order. */
std::vector<CString> ChildIds(CXMLParser& parser, const WCHAR* list)
{
    std::vector<CString> ids;
    ctl::ForEachElement(parser, list, [&](const CComPtr<IXMLDOMNode>& node) {
        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) { ids.push_back(ele::Attr(child, u"id")); });
    });
    return ids;
}

/** The group's entry for a channel, made from its default rights when missing. */
CEleAccountGroup::Rights& ChannelEntry(CEleAccountGroup& group, const CString& channelId)
{
    auto it = group.permissions.find(channelId);
    if (it == group.permissions.end())
        it = group.permissions.emplace(channelId, group.permissions[kDefaultDeviceKey]).first;
    return it->second;
}

} // namespace

void TarselBackground::ResponseQueryVantorAccountQueryGroupDetail(CVantorUnit& unit, CXMLParser& reply)
{
    CElementContainer* container = CElementContainer::Of(&unit);
    if (container == nullptr || ctl::CountElements(reply, u"wq:group") == 0)
        return;
    CAuthManager& auth = CAuthManager::GetInstance();
    const std::u16string address = unit.m_address.str();
    const CEleAccount* own = container->FindUserById(CString(auth.GetCurrentAccountId(address.c_str())));
    if (own == nullptr)
        return; // the signed-in account is not known yet: its rights cannot be judged

    ctl::ForEachElement(reply, u"wq:group", [&](const CComPtr<IXMLDOMNode>& node) {
        const CString id = ele::Attr(node, u"id");
        CEleAccountGroup* group = container->FindGroupById(id);
        std::unique_ptr<CEleAccountGroup> created;
        if (group == nullptr) {
            created = std::make_unique<CEleAccountGroup>(&unit);
            created->InitData();
            if (id != kAdminGroupId)
                if (const CEleAccountGroup* admin = container->FindGroupById(kAdminGroupId))
                    created->CopyAllChannelPermissionFromAdmin(admin);
            group = created.get();
        }
        group->id = id;
        group->SetName(ele::Attr(node, u"name"));
        group->ResetData();
        const bool ownGroup = own->group_id == id;
        if (ownGroup)
            auth.ResetCurrUserAuth(address);

        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
            const CString channelId = ele::Attr(child, u"channel_id");
            if (channelId.IsEmpty() && ele::NameIs(child, u"wq:authority")) {
                const CString function = ele::Attr(child, u"function");
                CEleAccountGroup::Rights& system = group->permissions[kSystemKey];
                const auto right = system.find(function);
                if (right != system.end())
                    right->second.allowed = 1;
                if (ownGroup)
                    auth.AddUserAuth(address.c_str(), function.GetString(), right != system.end() ? 1 : 0);
            } else if (ele::NameIs(child, u"wq:member")) {
                ele::ForEachChildElement(child, [&](const CComPtr<IXMLDOMNode>& member) {
                    if (CEleAccount* account = container->FindUserById(ele::Attr(member, u"id")))
                        account->group_id = id;
                });
            } else if (ele::NameIs(child, u"wq:description")) {
                group->description = ele::TextWithCrLf(child);
            } else if (!channelId.IsEmpty()) {
                CEleAccountGroup::Rights& rights = ChannelEntry(*group, channelId);
                ele::ForEachChildElement(child, [&](const CComPtr<IXMLDOMNode>& grant) {
                    const CString function = ele::Attr(grant, u"channel_function");
                    if (function.IsEmpty())
                        return;
                    const auto right = rights.find(function);
                    if (right != rights.end())
                        right->second.allowed = 1;
                    if (ownGroup)
                        auth.AddUserAuth(address.c_str(), channelId.GetString(), function.GetString(),
                                         right != rights.end() ? 1 : 0);
                });
            }
        });

        if (created == nullptr) {
            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, group);
            return;
        }
        container->Add(std::move(created));
        if (CEleWrapper* groups = HeadingNode(unit, unit.m_groupWrapperGuid))
            groups->AddElement(group, true);
    });
    SetEleVisible(unit);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, SystemNode(unit));
}

void TarselBackground::ResponseQueryVantorAccountQueryGroupDetailRow(DispatchContext& c)
{
    ResponseQueryVantorAccountQueryGroupDetail(c.unit, c.parser);
}

void TarselBackground::CheckChannelInGroupPermission(CVantorUnit& unit, const CString& channelId)
{
    const CElementContainer* container = CElementContainer::Of(&unit);
    std::vector<CEleAccountGroup*> groups;
    if (container == nullptr || channelId.IsEmpty() || container->GetAllGroup(groups) == 0)
        return;
    CAuthManager& auth = CAuthManager::GetInstance();
    const std::u16string address = unit.m_address.str();
    const bool adminSignedIn = auth.GetCurrentAccountId(address.c_str()) == u"1";
    for (CEleAccountGroup* group : groups) {
        if (group->permissions.count(channelId) != 0)
            continue;
        ChannelEntry(*group, channelId);
        if (group->id == kAdminGroupId && adminSignedIn) {
            auth.AddUserAuth(address.c_str(), channelId.GetString(), u"CAMERA_VIEW_LIVE", 1);
            auth.AddUserAuth(address.c_str(), channelId.GetString(), u"CAMERA_MANUAL_RECORD", 1);
        }
    }
}

void TarselBackground::NotificationVantorAccountSettingChanged(DispatchContext& c)
{
    std::vector<CString> accounts = ChildIds(c.parser, u"wq:account_created");
    for (const CString& id : ChildIds(c.parser, u"wq:account_profile_changed"))
        accounts.push_back(id);
    if (!accounts.empty())
        QueryVantorAccountQueryAccount(c.unit, accounts);

    std::vector<CString> groups = ChildIds(c.parser, u"wq:group_created");
    for (const CString& id : ChildIds(c.parser, u"wq:group_profile_changed"))
        groups.push_back(id);
    if (!groups.empty())
        QueryVantorAccountQueryGroupDetail(c.unit, groups);

    const CElementContainer* container = CElementContainer::Of(&c.unit);
    if (container == nullptr)
        return;
    for (const CString& id : ChildIds(c.parser, u"wq:group_removed"))
        RemoveGroup(c.unit, container->FindGroupById(id));
    for (const CString& id : ChildIds(c.parser, u"wq:account_removed"))
        RemoveAccount(c.unit, container->FindUserById(id));
}

void TarselBackground::NotificationVantorGlobalStorageSettingChanged(DispatchContext& c)
{
    if (IsEmbeddedPlatform() && !ReloadLogger())
        std::printf("Reload logger fail when TarselBK::NotificationVantorGlobalStorageSettingChanged()...... [%s:%d]\n",
                    __FILE__, __LINE__);
    CVantorUnit& unit = c.unit;
    RequestStorageVolumeList(unit);
    RequestAttachablePartition(unit);

    auto sendSummary = [&] {
        GUID summary = GUID_NULL;
        if (unit.SendToVantor(Query_Vantor_Alarm_ActiveAlarmSummary, CVantorMsgFactory::CreateQueryVantorActiveAlarmList(),
                              summary))
            unit.PushToWaiting(Query_Vantor_Alarm_ActiveAlarmSummary, summary, false);
    };
    ctl::ForEachElement(c.parser, u"wq:action_history", [&](const CComPtr<IXMLDOMNode>& action) {
        const CString message = ele::Attr(action, u"message_id");
        if (message.CompareNoCase(Update_Vantor_Storage_EnableVolume) == 0) {
            GUID search = GUID_NULL;
            const CString body = CVantorMsgFactory::CreateQueryVantorAlarmSearchAlarms(u"UNINACTIVE", u"", u"", u"", u"",
                                                                                       u"", u"", u"", u"", u"");
            if (unit.SendToVantor(Query_Vantor_Alarm_SearchAlarms, body, search)) {
                unit.PushToWaiting(Query_Vantor_Alarm_SearchAlarms, search, false);
                m_startupAlarmSearches.push_back(search);
            }
            sendSummary();
        } else if (message.CompareNoCase(Update_Vantor_Storage_DisableVolume) == 0 ||
                   message.CompareNoCase(Update_Vantor_Storage_DestroyVolume) == 0) {
            ele::ForEachChildElement(action, [&](const CComPtr<IXMLDOMNode>& attribute) {
                if (!ele::NameIs(attribute, u"wq:attribute") || ele::Attr(attribute, u"key").CompareNoCase(u"volume_id") != 0)
                    return;
                VolumeDisableTag tag{unit.m_address, ele::Attr(attribute, u"value")};
                SendNotice(wm_BK_MSG_VOLUME_DISABLED, &tag);
            });
            sendSummary();
        }
    });
}

} // namespace wq

// Element and tree access: look-ups of nodes and elements across the station, the map tree and
// the units, names for display, channels put into the trees, the re-sorting of a recorder's
// device tree, and the visibility of a recorder's nodes by the signed-in account's rights.

#include "TarselKernel/controller/TarselBackground.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleInfo.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

namespace {

constexpr const WCHAR* kInfoCaptions[] = {
    u"@#Cameras@@1-51-090219", u"@#IO@@1-51-090219",       u"@#HTML Maps@@1-51-090219",
    u"@#User Account@@1-51-090409", u"@#Alarm Rule@@1-51-090219", u"@#Schedule@@1-51-090219",
    u"@#Recipient@@1-51-090219", u"@#Log@@1-51-090219",
};

/** Calls `visit` for every node below `node`, depth first. */
template <class Visit>
void ForEachDescendant(CEleWrapper* node, Visit&& visit)
{
    if (node == nullptr)
        return;
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i) {
        CEleWrapper* child = node->GetChildWrapper(i);
        visit(child);
        ForEachDescendant(child, visit);
    }
}

} // namespace

CEleWrapper* TarselBackground::GetEleWrapper(GUID guid) const
{
    if (m_stationNode != nullptr && m_stationNode->GetGuid() == guid)
        return m_stationNode.get();
    if (m_maps != nullptr && m_maps->root != nullptr)
        if (CEleWrapper* found = m_maps->root->FindWrapper(guid))
            return found;
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (IEleWrapper* found = m_units.GetAt(i)->GetEleWrapper(guid))
            return static_cast<CEleWrapper*>(found);
    return nullptr;
}

CElementBase* TarselBackground::GetElementBase(GUID guid)
{
    if (m_station != nullptr && m_station->GetGuid() == guid)
        return m_station.get();
    if (m_maps != nullptr)
        if (CElementBase* found = m_maps->Find(guid))
            return found;
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (const CElementContainer* container = CElementContainer::Of(m_units.GetAt(i)))
            if (CElementBase* found = container->Find(guid))
                return found;
    return nullptr;
}

CElementBase* TarselBackground::GetElementBaseFromWrapperGuid(GUID guid)
{
    CEleWrapper* node = GetEleWrapper(guid);
    return node != nullptr ? GetElementBase(node->GetElementBaseGuid()) : nullptr;
}

CEleVantor* TarselBackground::GetEleVantor(GUID guid) const
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (const CElementContainer* container = CElementContainer::Of(m_units.GetAt(i)))
            if (CElementBase* found = container->Find(guid))
                return dynamic_cast<CEleVantor*>(found);
    return nullptr;
}

CEleChannel* TarselBackground::GetEleChannel(GUID guid) const
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (const CElementContainer* container = CElementContainer::Of(m_units.GetAt(i)))
            if (CElementBase* found = container->Find(guid))
                return dynamic_cast<CEleChannel*>(found);
    return nullptr;
}

std::unique_ptr<CEleInfo> TarselBackground::GetEleInfo(const CString& key) const
{
    for (const WCHAR* caption : kInfoCaptions)
        if (key.CompareNoCase(caption) == 0)
            return std::make_unique<CEleInfo>(key);
    return nullptr;
}

CString TarselBackground::GetChannelName(const WCHAR* address, const WCHAR* channelId)
{
    const CString id(channelId != nullptr ? channelId : u"");
    const CElementContainer* container = CElementContainer::Of(m_units.FindByAddress(address));
    const CEleChannel* channel = container != nullptr ? container->FindChannelById(id) : nullptr;
    return channel != nullptr ? channel->GetName() : id;
}

namespace {

CString PointName(const CElementContainer* container, const CString& channelId, const WCHAR* point, bool output)
{
    const CEleChannel* channel = container != nullptr ? container->FindChannelById(channelId) : nullptr;
    if (channel == nullptr)
        return channelId;
    const CString wanted(point != nullptr ? point : u"");
    for (const auto& dio : channel->dio_points)
        if (dio != nullptr && dio->IsOutput() == output && dio->GetPoint() == wanted)
            return dio->GetName();
    return channelId;
}

} // namespace

CString TarselBackground::GetChannelDIName(const WCHAR* address, const WCHAR* channelId, const WCHAR* point)
{
    return PointName(CElementContainer::Of(m_units.FindByAddress(address)), CString(channelId != nullptr ? channelId : u""),
                     point, false);
}

CString TarselBackground::GetChannelDOName(const WCHAR* address, const WCHAR* channelId, const WCHAR* point)
{
    return PointName(CElementContainer::Of(m_units.FindByAddress(address)), CString(channelId != nullptr ? channelId : u""),
                     point, true);
}

CString TarselBackground::GetUserNameW(const WCHAR* address, const WCHAR* accountId)
{
    const CString wanted(address != nullptr ? address : u"");
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        if (unit->m_address.CompareNoCase(wanted) != 0)
            continue;
        if (const CElementContainer* container = CElementContainer::Of(unit))
            if (const CEleAccount* account = container->FindUserById(accountId))
                return account->GetName();
    }
    return CString();
}

bool TarselBackground::IsFahrenheitDisplay()
{
    return m_config != nullptr && m_config->hwmTemperatureFormat != 0;
}

void TarselBackground::PushChannelToTree(CVantorUnit&, CEleWrapper* node, CEleChannel* parentChannel,
                                         CEleChannel* channel)
{
    if (channel == nullptr || node == nullptr)
        return;
    CEleWrapper* parent = node;
    if (parentChannel != nullptr) {
        parent = node->FindWrapperByElementGuid(parentChannel->GetGuid());
        if (parent == nullptr)
            return;
    }
    parent->AddElement(channel, channel->visible && channel->has_detail);
}

void TarselBackground::UpdateVantorDeviceHierarchy(GUID unitGuid)
{
    CVantorUnit* unit = m_units.FindByGuid(unitGuid);
    if (unit == nullptr || ChannelNode(*unit) == nullptr || DeviceNode(*unit) == nullptr)
        return;
    ChannelNode(*unit)->SortByChannelSeq();
    DeviceNode(*unit)->SortByChannelSeq();
    SavePELIONConfigToDB(false);
    if (CEleVantor* recorder = RecorderOf(*unit))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, ChannelNode(*unit), 1);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, DeviceNode(*unit), 1);
}

void TarselBackground::SetEleVisible(CVantorUnit& unit)
{
    CAuthManager& auth = CAuthManager::GetInstance();
    const WCHAR* address = unit.m_address.GetString();
    auto allowed = [&](const WCHAR* function) { return auth.IsFunctionAuth(address, function) != 0; };
    auth.NotificationAuthUpdated();

    // Channels: shown when enabled, described, and either a sub-channel or one the account may
    // watch live. Nodes of other elements keep their flag.
    const CElementContainer* container = CElementContainer::Of(&unit);
    auto showChannels = [&](CEleWrapper* root) {
        ForEachDescendant(root, [&](CEleWrapper* node) {
            CElementBase* element = container != nullptr ? container->Find(node->GetElementBaseGuid()) : nullptr;
            const auto* channel = dynamic_cast<const CEleChannel*>(element);
            if (channel == nullptr)
                return;
            const bool mayView = channel->is_sub_channel ||
                                 auth.IsFunctionAuth_Channel(address, channel->channel_id, u"CAMERA_VIEW_LIVE") != 0;
            node->SetVisible(mayView && channel->visible && channel->has_detail);
        });
    };
    showChannels(ChannelNode(unit));
    showChannels(DeviceNode(unit));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, ChannelNode(unit));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, DeviceNode(unit));

    auto heading = [&](GUID guid) { return static_cast<CEleWrapper*>(unit.GetEleWrapper(guid)); };
    const bool accounts = allowed(u"CONFIG_USER_ACCOUNT");
    if (CEleWrapper* groups = heading(unit.m_groupWrapperGuid))
        groups->SetVisible(accounts);
    const CString ownId(auth.GetCurrentAccountId(address));
    const CEleAccount* own = container != nullptr ? container->FindUserById(ownId) : nullptr;
    if (CEleWrapper* users = heading(unit.m_accountWrapperGuid); users != nullptr && own != nullptr) {
        for (unsigned i = 0; i < users->GetChildWrapperCount(); ++i) {
            CEleWrapper* child = users->GetChildWrapper(i);
            child->SetVisible(accounts || child->GetElementBaseGuid() == own->GetGuid());
        }
    }
    if (CEleWrapper* rules = heading(unit.m_alarmRuleWrapperGuid))
        rules->SetVisible(allowed(u"CONFIG_ALARM_RULE"));
    if (CEleWrapper* schedules = heading(unit.m_scheduleWrapperGuid))
        schedules->SetVisible(allowed(u"CONFIG_SCHEDULE"));
    if (CEleWrapper* storage = StorageNode(unit)) {
        const bool volumes = allowed(u"CONFIG_STORAGE");
        for (unsigned i = 0; i < storage->GetChildWrapperCount(); ++i)
            storage->GetChildWrapper(i)->SetVisible(volumes);
        if (storage->HasChildWrapper())
            SendNotice(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, storage);
    }

    // The maps of the signed-in user. A reply handler must not throw: a failed load is logged
    // and the map tree stays as it was.
    // A tree just taken in from the old file is the user's stored one: nothing to read back.
    if (!ConvertMapXmltoDB() && !LoadMapFromDB())
        LogLine(300, u"load map setting from db failed", false);
    if (m_maps != nullptr && m_maps->root != nullptr)
        m_maps->root->SetVisible(true);
    NotifyMapUpdate();
}

void TarselBackground::KeyboardDeivceIDChanged()
{
    for (int i = 0; i < m_units.GetCount(); ++i) {
        const CElementContainer* container = CElementContainer::Of(m_units.GetAt(i));
        if (container == nullptr)
            continue;
        for (const auto& element : *container)
            if (auto* channel = dynamic_cast<CEleChannel*>(element.get()))
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, channel);
    }
}

LRESULT TarselBackground::OnKeyboardDeivceIDChanged(WPARAM, LPARAM)
{
    KeyboardDeivceIDChanged();
    return 0;
}

} // namespace wq

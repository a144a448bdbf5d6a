// The element container's look-ups by the recorder's identifiers and by name, and its
// summaries. "Exactly" a class means the element's run-time class is that class itself.

#include "TarselKernel/elements/CElementContainer.h"

#include <iterator>
#include <typeinfo>

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

namespace {

bool IsEmptyKey(const WCHAR* key)
{
    return key == nullptr || *key == 0;
}

bool Same(const CString& a, const WCHAR* b)
{
    return a.CompareNoCase(b) == 0;
}

template <typename T>
T* Exactly(CElementBase* element)
{
    return typeid(*element) == typeid(T) ? static_cast<T*>(element) : nullptr;
}

/** The first element that is a T (exactly, or also a derived class) and matches. */
template <typename T, bool exact, typename Match>
T* FindFirst(const CElementContainer& container, Match match)
{
    for (const auto& element : container) {
        T* typed = exact ? Exactly<T>(element.get()) : dynamic_cast<T*>(element.get());
        if (typed != nullptr && match(*typed))
            return typed;
    }
    return nullptr;
}

/** The nine remote-command templates in bit order. */
constexpr const WCHAR* kRpcTemplates[] = {
    RESTART_SERVICE_ONCE_SCHEDULE_TEMPLATE, RESTART_SERVICE_WEEKLY_SCHEDULE_TEMPLATE,
    RESTART_SERVICE_MONTHLY_SCHEDULE_TEMPLATE, REBOOT_ORVALIS_ONCE_SCHEDULE_TEMPLATE,
    REBOOT_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE, REBOOT_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE,
    SHUTDOWN_ORVALIS_ONCE_SCHEDULE_TEMPLATE, SHUTDOWN_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE,
    SHUTDOWN_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE,
};

} // namespace

CEleSchedule* CElementContainer::FindScheduleById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    return FindFirst<CEleSchedule, true>(*this, [&](const CEleSchedule& s) { return Same(s.id, id); });
}

CEleVolume* CElementContainer::FindVolumeById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    return FindFirst<CEleVolume, true>(*this, [&](const CEleVolume& v) { return Same(v.volume_id, id); });
}

CEleVolume* CElementContainer::FindVolumeByGuid(GUID guid) const
{
    for (const auto& element : m_elements)
        if (element->GetGuid() == guid)
            if (CEleVolume* volume = Exactly<CEleVolume>(element.get()))
                return volume;
    return nullptr;
}

CEleAccount* CElementContainer::FindUserById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    return FindFirst<CEleAccount, false>(*this, [&](const CEleAccount& a) { return Same(a.id, id); });
}

CEleAccountGroup* CElementContainer::FindGroupById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    return FindFirst<CEleAccountGroup, false>(*this, [&](const CEleAccountGroup& g) { return Same(g.id, id); });
}

CEleAccount* CElementContainer::FindUserByName(const WCHAR* name) const
{
    if (IsEmptyKey(name))
        return nullptr;
    return FindFirst<CEleAccount, false>(*this, [&](const CEleAccount& a) { return Same(a.GetName(), name); });
}

CEleAccountGroup* CElementContainer::FindGroupByName(const WCHAR* name) const
{
    if (IsEmptyKey(name))
        return nullptr;
    return FindFirst<CEleAccountGroup, false>(*this,
                                              [&](const CEleAccountGroup& g) { return Same(g.GetName(), name); });
}

CEleChannel* CElementContainer::FindChannelById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    for (const auto& element : m_elements) {
        auto* channel = dynamic_cast<CEleChannel*>(element.get());
        if (channel == nullptr)
            continue;
        if (Same(channel->channel_id, id))
            return channel;
        if (CEleChannel* sub = channel->FindSubChannel(id))
            return sub;
    }
    return nullptr;
}

CEleChannel* CElementContainer::FindChannelByRuleId(const WCHAR* ruleId) const
{
    if (IsEmptyKey(ruleId))
        return nullptr;
    for (const auto& element : m_elements) {
        auto* channel = dynamic_cast<CEleChannel*>(element.get());
        CEleChannelSimpleAlarmRule* rule = channel != nullptr ? channel->simple_alarm_rule.get() : nullptr;
        if (rule == nullptr)
            continue;
        if (Same(rule->motionOnRuleId, ruleId) || Same(rule->motionOffRuleId, ruleId)) {
            rule->motionRecord = rule->motionAlarm = 0;
            return channel;
        }
        if (Same(rule->videoRuleId, ruleId)) {
            rule->videoRecord = rule->videoAlarm = 0;
            return channel;
        }
    }
    return nullptr;
}

CEleDIO* CElementContainer::FindPoint(const WCHAR* channelId, const WCHAR* pointId, bool output) const
{
    if (IsEmptyKey(channelId) || IsEmptyKey(pointId))
        return nullptr;
    for (const auto& element : m_elements) {
        const auto* channel = dynamic_cast<const CEleChannel*>(element.get());
        if (channel == nullptr || !Same(channel->channel_id, channelId))
            continue;
        for (const auto& point : channel->dio_points)
            if (point->IsOutput() == output && Same(point->m_point, pointId))
                return point.get();
    }
    return nullptr;
}

CEleDIO* CElementContainer::FindPointDOById(const WCHAR* channelId, const WCHAR* pointId) const
{
    return FindPoint(channelId, pointId, true);
}

CEleDIO* CElementContainer::FindPointDIById(const WCHAR* channelId, const WCHAR* pointId) const
{
    return FindPoint(channelId, pointId, false);
}

CEleAlarmRule* CElementContainer::FindAlarmRuleById(const WCHAR* id) const
{
    if (IsEmptyKey(id))
        return nullptr;
    return FindFirst<CEleAlarmRule, false>(*this, [&](const CEleAlarmRule& r) { return Same(r.id, id); });
}

bool CElementContainer::IsDuplicateScheduleName(const WCHAR* name, const WCHAR* id) const
{
    if (IsEmptyKey(name))
        return true;
    const CString own(id != nullptr ? id : u"");
    return FindFirst<CEleSchedule, true>(*this, [&](const CEleSchedule& s) {
               return Same(s.GetName(), name) && s.id.CompareNoCase(own) != 0;
           }) != nullptr;
}

bool CElementContainer::IsDuplicateAlarmRuleName(const WCHAR* name, const WCHAR* id) const
{
    if (IsEmptyKey(name))
        return true;
    const CString own(id != nullptr ? id : u"");
    return FindFirst<CEleAlarmRule, true>(*this, [&](const CEleAlarmRule& r) {
               return Same(r.GetName(), name) && r.id.CompareNoCase(own) != 0;
           }) != nullptr;
}

unsigned long CElementContainer::GetCreatedRPCScheduleType() const
{
    unsigned long missing = 0x1FF;
    for (const auto& element : m_elements) {
        const CEleSchedule* schedule = Exactly<CEleSchedule>(element.get());
        if (schedule == nullptr || schedule->GetGuiType() != GUI_TYPE_RPC)
            continue;
        for (unsigned bit = 0; bit < std::size(kRpcTemplates); ++bit) {
            if (Same(schedule->GetName(), kRpcTemplates[bit])) {
                // Present on the recorder: cleared, so a second schedule of that name keeps it
                // cleared instead of asking for the template again.
                missing &= ~(1ul << bit);
                break;
            }
        }
    }
    return missing;
}

int CElementContainer::GetAllGroup(std::vector<CEleAccountGroup*>& out) const
{
    out.clear();
    for (const auto& element : m_elements)
        if (CEleAccountGroup* group = Exactly<CEleAccountGroup>(element.get()))
            out.push_back(group);
    return out.empty() ? 0 : 1;
}

int CElementContainer::GetAllGroupName(std::vector<AccountInfo>& out) const
{
    out.clear();
    for (const auto& element : m_elements)
        if (const CEleAccountGroup* group = Exactly<CEleAccountGroup>(element.get()))
            out.push_back(AccountInfo{group->id, group->GetName(), {}, {}, {}});
    return out.empty() ? 0 : 1;
}

int CElementContainer::GetAllAccounts(std::vector<AccountInfo>& out) const
{
    out.clear();
    for (const auto& element : m_elements) {
        const CEleAccount* account = Exactly<CEleAccount>(element.get());
        const CEleAccountGroup* group = account != nullptr ? FindGroupById(account->group_id) : nullptr;
        if (group != nullptr)
            out.push_back(AccountInfo{group->id, group->GetName(), account->id, account->GetName(), account->email});
    }
    return out.empty() ? 0 : 1;
}

int CElementContainer::FindMembersByGroupId(const WCHAR* groupId, std::vector<CString>& names) const
{
    names.clear();
    const CString group(groupId != nullptr ? groupId : u"");
    for (const auto& element : m_elements)
        if (const CEleAccount* account = Exactly<CEleAccount>(element.get()))
            if (account->group_id.CompareNoCase(group) == 0)
                names.push_back(account->GetName());
    return names.empty() ? 0 : 1;
}

bool CElementContainer::GetAllClonedSchedule(std::vector<std::shared_ptr<CEleSchedule>>& out) const
{
    out.clear();
    for (const auto& element : m_elements)
        if (const CEleSchedule* schedule = Exactly<CEleSchedule>(element.get()))
            out.push_back(CElementBase::CloneAs(*schedule));
    return true;
}

} // namespace wq

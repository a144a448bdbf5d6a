#include "Pelion/settings/dialogs/GroupDialogModel.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/KernelTags.h"
#include "xutil/domain.h"

#include <algorithm>

namespace pelion::settings::group {

namespace {

constexpr WCHAR kGroupLive[] = u"CAMERA_VIEW_LIVE";
constexpr WCHAR kGroupPlayback[] = u"CAMERA_VIEW_PLAYBACK";
constexpr WCHAR kGroupExport[] = u"CAMERA_EXPORT";
constexpr WCHAR kGroupManualRecord[] = u"CAMERA_MANUAL_RECORD";
constexpr WCHAR kGroupPtz[] = u"CAMERA_PTZ_CONTROL";

void GroupSet(RightsRow& row, int column, int state)
{
    if (column >= 0 && column < static_cast<int>(row.boxes.size()) && row.boxes[size_t(column)] >= 0)
        row.boxes[size_t(column)] = state;
}

bool GroupTicked(const RightsRow& row, int column)
{
    return column >= 0 && column < static_cast<int>(row.boxes.size()) && row.boxes[size_t(column)] == 1;
}

RightsRow GroupRow(const CString& name, const RightsTable& table, const wq::CEleAccountGroup::Rights* rights,
                   bool adding, bool locked)
{
    RightsRow row;
    row.name = name;
    for (const RightsColumn& column : table.columns) {
        int box = -1;
        if (rights != nullptr)
            if (auto found = rights->find(column.function); found != rights->end())
                box = adding ? 0 : (found->second.allowed != 0 ? 1 : 0);
        row.boxes.push_back(box);
        row.enabled.push_back(!locked && box >= 0);
    }
    return row;
}

} // namespace

int RightsTable::Column(const WCHAR* function) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].function == function)
            return static_cast<int>(i);
    return -1;
}

RightsTables BuildRightsTables(const wq::CEleAccountGroup& group, const wq::CElementContainer* container,
                               const CString& recorderName, bool adding)
{
    RightsTables tables;
    const bool locked = group.id == kAdministratorGroup;
    const auto system = group.permissions.find(u"System");
    if (system != group.permissions.end())
        for (const auto& [function, permission] : system->second)
            if (permission.kind >= 0 && permission.kind < 4)
                tables[size_t(permission.kind)].columns.push_back({function, permission.label});
    for (RightsTable& table : tables)
        table.locked = locked;

    for (const auto& [key, rights] : group.permissions) {
        if (key.CompareNoCase(u"System") == 0 || key.CompareNoCase(u"DefaultDevice") == 0 || container == nullptr)
            continue;
        const wq::CEleChannel* channel = container->FindChannelById(key.GetString());
        if (channel == nullptr)
            continue;
        const auto parsed = wq::ParseChannel(key.ToUtf8());
        const uint32_t number = parsed.number;
        const uint32_t sub = parsed.sub;
        if (sub >= 1 && sub <= 20 && number != 0)
            continue; // sub-streams share their channel's rights
        RightsRow row = GroupRow(channel->GetName(), tables[kCameraTable], &rights, adding, locked);
        row.channel = static_cast<int>(number);
        CString ptz;
        channel->state_attributes.Lookup(u"with.ptz", ptz);
        if (ptz == u"N")
            if (const int column = tables[kCameraTable].Column(kGroupPtz); column >= 0 && row.boxes[size_t(column)] >= 0) {
                row.boxes[size_t(column)] = 0;
                row.enabled[size_t(column)] = false;
            }
        tables[kCameraTable].rows.push_back(std::move(row));
    }
    const wq::CEleAccountGroup::Rights* systemRights = system != group.permissions.end() ? &system->second : nullptr;
    for (const Table kind : {kAlarmTable, kConfigurationTable, kOtherTable})
        tables[kind].rows.push_back(GroupRow(recorderName, tables[kind], systemRights, adding, locked));
    return tables;
}

void ToggleRow(RightsTable& table, int row)
{
    if (table.locked || row < 0 || row >= static_cast<int>(table.rows.size()))
        return;
    RightsRow& r = table.rows[size_t(row)];
    const int state = GroupTicked(r, 0) ? 0 : 1;
    for (size_t c = 0; c < r.boxes.size(); ++c)
        if (r.enabled[c] && r.boxes[c] >= 0)
            r.boxes[c] = state;
}

void CameraBoxChanged(RightsTable& table, int row, int column)
{
    if (table.locked || row < 0 || row >= static_cast<int>(table.rows.size()) || column < 0 ||
        column >= static_cast<int>(table.columns.size()))
        return;
    RightsRow& r = table.rows[size_t(row)];
    const CString& function = table.columns[size_t(column)].function;
    const bool ticked = GroupTicked(r, column);
    if (function == kGroupLive && !ticked) {
        for (size_t c = 0; c < r.boxes.size(); ++c)
            GroupSet(r, static_cast<int>(c), 0);
    } else if (function == kGroupPlayback && !ticked) {
        GroupSet(r, table.Column(kGroupExport), 0);
    } else if (function == kGroupExport && ticked) {
        GroupSet(r, table.Column(kGroupLive), 1);
        GroupSet(r, table.Column(kGroupPlayback), 1);
    } else if ((function == kGroupPlayback || function == kGroupManualRecord || function == kGroupPtz) && ticked) {
        GroupSet(r, table.Column(kGroupLive), 1);
    }
}

void ToggleCameraColumn(RightsTable& table, int column)
{
    if (table.locked || table.rows.empty() || column < 0 || column >= static_cast<int>(table.columns.size()))
        return;
    const int state = GroupTicked(table.rows[0], column) ? 0 : 1;
    const bool live = table.columns[size_t(column)].function == kGroupLive;
    const int liveColumn = table.Column(kGroupLive);
    for (RightsRow& r : table.rows) {
        if (live) {
            GroupSet(r, column, state);
            if (state == 0)
                for (size_t c = 0; c < r.boxes.size(); ++c)
                    GroupSet(r, static_cast<int>(c), 0);
            continue;
        }
        if (r.enabled[size_t(column)])
            GroupSet(r, column, state);
        if (state == 1)
            GroupSet(r, liveColumn, 1);
    }
}

void StoreRights(const RightsTables& tables, wq::CEleAccountGroup& group)
{
    const auto write = [](wq::CEleAccountGroup::Rights& rights, const RightsTable& table, const RightsRow& row) {
        for (size_t c = 0; c < table.columns.size() && c < row.boxes.size(); ++c) {
            if (row.boxes[c] < 0)
                continue;
            if (auto found = rights.find(table.columns[c].function); found != rights.end())
                found->second.allowed = row.boxes[c] == 1 ? 1 : 0;
        }
    };
    if (auto system = group.permissions.find(u"System"); system != group.permissions.end())
        for (const Table kind : {kAlarmTable, kConfigurationTable, kOtherTable})
            for (const RightsRow& row : tables[kind].rows)
                write(system->second, tables[kind], row);
    for (const RightsRow& row : tables[kCameraTable].rows) {
        CString key;
        key.Format(u"%d:0", row.channel);
        if (auto rights = group.permissions.find(key); rights != group.permissions.end())
            write(rights->second, tables[kCameraTable], row);
    }
}

MemberLists BuildMemberLists(const wq::CEleAccountGroup& group, const wq::CElementContainer* container)
{
    MemberLists lists;
    if (container == nullptr)
        return lists;
    container->FindMembersByGroupId(group.id.GetString(), lists.original);
    for (const CString& name : lists.original)
        lists.members.push_back(MemberEntry{name, std::nullopt});
    std::sort(lists.members.begin(), lists.members.end(),
              [](const MemberEntry& a, const MemberEntry& b) { return a.name.CompareNoCase(b.name) < 0; });
    std::vector<wq::AccountInfo> accounts;
    container->GetAllAccounts(accounts);
    for (const wq::AccountInfo& account : accounts) {
        if (account.accountId == kAdministratorAccount)
            continue;
        const bool member = std::any_of(lists.members.begin(), lists.members.end(),
                                        [&](const MemberEntry& m) { return m.name == account.accountName; });
        if (!member)
            lists.accounts.push_back({account.accountName, account.groupName, account.accountId, account.groupId});
    }
    return lists;
}

bool MoveIn(MemberLists& lists, int accountRow)
{
    if (accountRow < 0 || accountRow >= static_cast<int>(lists.accounts.size()))
        return false;
    const AccountRecord record = lists.accounts[size_t(accountRow)];
    if (std::any_of(lists.members.begin(), lists.members.end(), [&](const MemberEntry& m) { return m.name == record.name; }))
        return false;
    MemberEntry entry{record.name, record};
    lists.members.insert(std::upper_bound(lists.members.begin(), lists.members.end(), entry,
                                          [](const MemberEntry& a, const MemberEntry& b) {
                                              return a.name.CompareNoCase(b.name) < 0;
                                          }),
                         entry);
    lists.accounts.erase(lists.accounts.begin() + accountRow);
    return true;
}

bool MoveOut(MemberLists& lists, int memberRow, const wq::CElementContainer* container)
{
    if (memberRow < 0 || memberRow >= static_cast<int>(lists.members.size()))
        return false;
    const MemberEntry entry = lists.members[size_t(memberRow)];
    if (entry.moved.has_value()) {
        lists.accounts.push_back(*entry.moved);
    } else {
        if (container == nullptr)
            return false;
        const wq::CEleAccountGroup* fallback = container->FindGroupById(kDefaultGroup);
        std::vector<wq::AccountInfo> accounts;
        container->GetAllAccounts(accounts);
        const wq::AccountInfo* account = nullptr;
        for (const wq::AccountInfo& candidate : accounts)
            if (candidate.accountName == entry.name)
                account = &candidate;
        if (account == nullptr || account->accountId == kAdministratorAccount || fallback == nullptr)
            return false;
        lists.accounts.push_back({entry.name, fallback->GetName(), account->accountId, kDefaultGroup});
    }
    lists.members.erase(lists.members.begin() + memberRow);
    return true;
}

std::vector<CString> NewMemberIds(const MemberLists& lists)
{
    std::vector<CString> ids;
    for (const MemberEntry& member : lists.members)
        if (member.moved.has_value() &&
            std::find(lists.original.begin(), lists.original.end(), member.name) == lists.original.end())
            ids.push_back(member.moved->accountId);
    return ids;
}

std::map<CString, std::vector<CString>> AccountsByGroup(const MemberLists& lists)
{
    std::map<CString, std::vector<CString>> byGroup;
    for (const AccountRecord& record : lists.accounts)
        byGroup[record.groupId].push_back(record.accountId);
    return byGroup;
}

} // namespace pelion::settings::group

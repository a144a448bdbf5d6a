/*
 * Builds, edits and writes a group's two-level table of rights. InitData sets up the two fixed
 * keys, and the two channel methods then add only keys the table lacks, so rights already edited
 * survive. GetXMLDetail turns the granted rights into XML, which GetXML and GetXMLWithMember wrap.
 * A denied right is never written, so absence from the XML is what stands for denial.
 */
#include "TarselKernel/elements/CEleAccountGroup.h"

#include "TarselKernel/elements/EleXml.h"

namespace wq {

using ele::EscapeText;
using ele::Fill;

namespace {

constexpr WCHAR kSystem[] = u"System";
constexpr WCHAR kDefaultDevice[] = u"DefaultDevice";

// One row of the fixed list of rights. `kind` uses the numbers of CPermission::kind, and
// `inDefaultDevice` marks the rows that InitData also puts into the channel template.
struct RightRow {
    const WCHAR* name;
    int32_t kind;
    bool inDefaultDevice;
    const WCHAR* labelKey;
};
const RightRow kRights[] = {
    {u"CAMERA_VIEW_LIVE", 0, true, u"@#CAMERA_VIEW_LIVE@@1-73-090326"},
    {u"CAMERA_VIEW_PLAYBACK", 0, true, u"@#CAMERA_VIEW_PLAYBACK@@1-73-090326"},
    {u"CAMERA_EXPORT", 0, true, u"@#CAMERA_EXPORT@@1-73-090326"},
    {u"CAMERA_MANUAL_RECORD", 0, true, u"@#CAMERA_MANUAL_RECORD@@1-73-090326"},
    {u"CAMERA_PTZ_CONTROL", 0, true, u"@#CAMERA_PTZ_CONTROL@@1-73-090326"},
    {u"ALARM_ACK_COMMENT", 1, false, u"@#ALARM_ACK_COMMENT@@1-73-090326"},
    {u"ALARM_SEARCH", 1, false, u"@#ALARM_SEARCH@@1-73-090326"},
    {u"CONFIG_ALARM_RULE", 2, false, u"@#CONFIG_ALARM_RULE@@1-73-090326"},
    {u"CONFIG_CAMERA", 2, false, u"@#CONFIG_CAMERA@@1-73-090326"},
    {u"CONFIG_NVR", 2, false, u"@#CONFIG_NVR@@1-73-090326"},
    {u"CONFIG_SCHEDULE", 2, false, u"@#CONFIG_SCHEDULE@@1-73-090326"},
    {u"CONFIG_STORAGE", 2, false, u"@#CONFIG_STORAGE@@1-73-090326"},
    {u"CONFIG_USER_ACCOUNT", 2, false, u"@#CONFIG_USER_ACCOUNT@@1-73-090326"},
    {u"OTHERS_EVENT_SEARCH", 3, false, u"@#OTHERS_EVENT_SEARCH@@1-73-090326"},
    {u"OTHERS_SDK", 3, false, u"@#OTHERS_SDK@@1-73-090326"},
    {u"OTHERS_SYSTEM_CONTROL", 3, false, u"@#OTHERS_SYSTEM_CONTROL@@1-73-100325"},
};

} // namespace

CEleAccountGroup::CEleAccountGroup(CVantorUnit* unit) : CElementBase(unit) {}

CEleAccountGroup::~CEleAccountGroup() = default;

std::unique_ptr<CElementBase> CEleAccountGroup::Clone() const
{
    // The copy keeps the GUID its constructor made.
    auto copy = std::make_unique<CEleAccountGroup>(GetVantorUnit());
    copy->id = id;
    copy->SetName(GetName());
    copy->description = description;
    copy->permissions = permissions;
    return copy;
}

void CEleAccountGroup::InitData()
{
    permissions.clear();
    Rights system, defaults;
    for (const RightRow& row : kRights) {
        // Translated once for each row and stored as text, so labels in an existing table stay as
        // they are until InitData runs again.
        const CString label = ele::Tr(row.labelKey);
        system[row.name] = CPermission{row.kind, 0, label};
        if (row.inDefaultDevice)
            defaults[row.name] = CPermission{row.kind, 1, label};
    }
    permissions[kSystem] = std::move(system);
    permissions[kDefaultDevice] = std::move(defaults);
}

void CEleAccountGroup::CopyAllChannelPermissionFromAdmin(const CEleAccountGroup* admin)
{
    // Besides null and a group that is not the administrator's, the group itself is refused, as
    // the loop below adds to `permissions` while it walks the administrator's table.
    if (admin == nullptr || admin == this || admin->id.CompareNoCase(u"1") != 0)
        return;
    for (const auto& [key, rights] : admin->permissions) {
        if (ele::IsOneOf(key, kSystem, kDefaultDevice) || permissions.count(key) != 0)
            continue;
        // Kinds and labels come along with the copy; only the grants are cleared. With
        // administrator keys "System", "7" and "8" and a group that has "7", just "8" is added,
        // fully denied.
        Rights denied = rights;
        for (auto& [right, permission] : denied)
            permission.allowed = 0;
        permissions.emplace(key, std::move(denied));
    }
}

void CEleAccountGroup::AddDefaultChannelPermission(const WCHAR* channelId)
{
    if (channelId == nullptr || permissions.count(channelId) != 0)
        return;
    // A table without "DefaultDevice" gains an empty one here, and the channel an empty map.
    Rights defaults = permissions[kDefaultDevice];
    permissions.emplace(channelId, std::move(defaults));
}

void CEleAccountGroup::ResetData()
{
    for (auto& [key, rights] : permissions) {
        if (key.CompareNoCase(kDefaultDevice) == 0)
            continue;
        for (auto& [right, permission] : rights)
            permission.allowed = 0;
    }
}

CString CEleAccountGroup::GetXMLDetail() const
{
    CString detail;
    for (const auto& [key, rights] : permissions) {
        if (key.CompareNoCase(kDefaultDevice) == 0)
            continue;
        if (key.CompareNoCase(kSystem) == 0) {
            // Camera rights (kind 0) sit under "System" too, but are skipped even when granted, as
            // they are written per channel. A granted ALARM_SEARCH gives a line here, a granted
            // CAMERA_EXPORT does not.
            for (const auto& [right, permission] : rights)
                if (permission.kind != 0 && permission.allowed != 0)
                    detail += Fill(u"\t\t<wq:authority function='%s'/>\r\n", {EscapeText(right)});
            continue;
        }
        // Collected before the enclosing element is written, so a channel without a granted right
        // leaves no empty wq:device_authority behind.
        CString lines;
        for (const auto& [right, permission] : rights)
            if (right.CompareNoCase(kSystem) != 0 && permission.allowed != 0)
                lines += Fill(u"\t\t<wq:authority channel_function='%s'/>\r\n", {EscapeText(right)});
        if (!lines.IsEmpty())
            detail += Fill(u"\t<wq:device_authority channel_id='%s' >\r\n", {EscapeText(key)}) + lines +
                      u"\t</wq:device_authority >\r\n";
    }
    return detail;
}

CString CEleAccountGroup::GetMemberXML(const std::vector<CString>& memberIds)
{
    // An empty list gives no wq:member element at all, rather than an empty one.
    if (memberIds.empty())
        return CString();
    CString xml = u"\r\n<wq:member >\r\n";
    for (const CString& member : memberIds)
        xml += Fill(u"<wq:account id='%s' /> \r\n", {EscapeText(member)});
    return xml + u"</wq:member>\r\n";
}

CString CEleAccountGroup::GetXML() const
{
    // The detail is finished markup whose ids and names were escaped when it was built; escaping
    // it again here would break its tags.
    return Fill(u"\r\n<wq:group id ='%s'> \r\n %s \r\n", {EscapeText(id), GetXMLDetail()}) + u"</wq:group>\r\n";
}

CString CEleAccountGroup::GetXMLWithMember(const std::vector<CString>& memberIds) const
{
    return Fill(u"\r\n %s ", {GetXMLDetail()}) + GetMemberXML(memberIds) + u"</wq:group>\r\n";
}

} // namespace wq

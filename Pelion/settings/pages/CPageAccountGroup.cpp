#include "Pelion/settings/pages/CPageAccountGroup.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"

using pelion::settings::Trans;

namespace {

/** The display texts of the granted rights, each followed by a line break. */
CString Granted(const wq::CEleAccountGroup::Rights& rights)
{
    CString text;
    for (const auto& [function, permission] : rights)
        if (permission.allowed != 0)
            text += permission.label + u"\r\n";
    return text;
}

} // namespace

void CPageAccountGroup::ShowGroup(const wq::CEleAccountGroup* group)
{
    CXTPPropertyGridItem* category = Begin(u"@#Information@@1-74-090418");
    if (group != nullptr) {
        AddRow(category, Trans(u"@#Name@@1-74-090418"), group->GetName());
        AddRow(category, Trans(u"@#Description@@1-74-090418"), group->description);
        const wq::CElementContainer* container = wq::CElementContainer::Of(group->GetVantorUnit());
        for (const auto& [key, rights] : group->permissions) {
            if (key.CompareNoCase(u"System") != 0)
                continue;
            if (const CString granted = Granted(rights); !granted.IsEmpty())
                AddRow(category, Trans(u"@#System Permission@@1-74-090418"), granted);
        }
        for (const auto& [key, rights] : group->permissions) {
            if (key.CompareNoCase(u"System") == 0 || key.CompareNoCase(u"DefaultDevice") == 0 || container == nullptr)
                continue;
            const wq::CEleChannel* channel = container->FindChannelById(key.GetString());
            const CString granted = Granted(rights);
            if (channel == nullptr || granted.IsEmpty())
                continue;
            CString caption;
            caption.Format(Trans(u"@#Channel:%s Permission@@1-74-090418").GetString(), channel->GetName().GetString());
            AddRow(category, caption, granted);
        }
        std::vector<CString> members;
        if (container != nullptr)
            container->FindMembersByGroupId(group->id.GetString(), members);
        CString names;
        for (const CString& member : members)
            names += member + u"\r\n";
        if (!names.IsEmpty())
            AddRow(category, Trans(u"@#Member@@1-74-090418"), names);
    }
    Finish(category);
}

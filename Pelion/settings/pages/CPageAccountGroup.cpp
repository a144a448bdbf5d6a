#include "Pelion/settings/pages/CPageAccountGroup.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/util/TarselUtility.h"

using pelion::settings::Trans;

namespace {

/** The display texts of the granted rights, each followed by a line break; `lines` counts them. */
CString Granted(const wq::CEleAccountGroup::Rights& rights, int* lines = nullptr)
{
    CString text;
    int count = 0;
    for (const auto& [function, permission] : rights)
        if (permission.allowed != 0) {
            text += permission.label + u"\r\n";
            ++count;
        }
    if (lines != nullptr)
        *lines = count;
    return text;
}

} // namespace

void CPageAccountGroup::ShowGroup(const wq::CEleAccountGroup* group)
{
    CXTPPropertyGridItem* category = Begin(u"@#Information@@1-74-090418");
    if (group != nullptr) {
        AddRow(category, Trans(u"@#Name@@1-74-090418"), group->GetName());
        CString description = group->description;
        AddRow(category, Trans(u"@#Description@@1-74-090418"), group->description,
               wq::TarselUtility::ConntLines(description));
        const wq::CElementContainer* container = wq::CElementContainer::Of(group->GetVantorUnit());
        for (const auto& [key, rights] : group->permissions) {
            if (key.CompareNoCase(u"System") != 0)
                continue;
            int lines = 0;
            if (const CString granted = Granted(rights, &lines); !granted.IsEmpty())
                AddRow(category, Trans(u"@#System Permission@@1-74-090418"), granted, lines);
        }
        for (const auto& [key, rights] : group->permissions) {
            if (key.CompareNoCase(u"System") == 0 || key.CompareNoCase(u"DefaultDevice") == 0 || container == nullptr)
                continue;
            const wq::CEleChannel* channel = container->FindChannelById(key.GetString());
            int lines = 0;
            const CString granted = Granted(rights, &lines);
            if (channel == nullptr || granted.IsEmpty())
                continue;
            CString caption;
            caption.Format(Trans(u"@#Channel:%s Permission@@1-74-090418").GetString(), channel->GetName().GetString());
            AddRow(category, caption, granted, lines);
        }
        std::vector<CString> members;
        if (container != nullptr)
            container->FindMembersByGroupId(group->id.GetString(), members);
        CString names;
        for (const CString& member : members)
            names += member + u"\r\n";
        if (!names.IsEmpty())
            AddRow(category, Trans(u"@#Member@@1-74-090418"), names, static_cast<int>(members.size()));
    }
    Finish(category);
}

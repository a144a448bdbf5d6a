/*
 * Decides which channels may receive copied settings and translates a copy mode into sections and
 * a question, with CopiedSections as the common basis.
 */
#include "Pelion/common/rules/CopySettingsRules.h"

namespace pelion {

bool CopySettingsRules::IsTarget(const ChannelFacts& source, const ChannelFacts& candidate)
{
    return candidate.vendorModel.CompareNoCase(source.vendorModel) == 0 && candidate.usable && !candidate.subChannel
        && candidate.id.CompareNoCase(source.id) != 0;
}

uint32_t CopySettingsRules::CopiedSections(uint32_t mode)
{
    // Mode 0x0C yields 0x08, since video wins; mode 0x100 alone yields the full 0x104.
    if (mode & kVideo)
        return kVideo;
    if (mode & kImage)
        return kImage;
    return 0;
}

uint32_t CopySettingsRules::UpdateSections(uint32_t mode)
{
    const uint32_t copied = CopiedSections(mode);
    // Video goes from 0x08 to 0x09; 0x104 and 0 stay unchanged.
    return copied == kVideo ? kVideoUpdate : copied;
}

const WCHAR* CopySettingsRules::QuestionKey(uint32_t mode)
{
    switch (CopiedSections(mode)) {
    case kVideo: return u"@#Would you like to copy video setting to other cameras?@@2-33-090219";
    case kImage: return u"@#Would you like to copy image setting to other cameras?@@2-33-090219";
    default: return u"";
    }
}

} // namespace pelion

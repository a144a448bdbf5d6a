/*
 * Builds profile nodes and searches their children by exact name, one or two levels down; a hit
 * shares the node of the tree itself.
 */
#include "TarselKernel/channels/CCameraProfileTag.h"

namespace wq {

CCameraProfileTag::CCameraProfileTag(const WCHAR* name) : name(name != nullptr ? name : u"") {}

CCameraProfileTag::~CCameraProfileTag() = default;

bool CCameraProfileTag::GetSubTag(const WCHAR* childName, std::shared_ptr<CCameraProfileTag>& out) const
{
    if (childName == nullptr)
        return false;
    for (const auto& child : children) {
        if (child && child->name == childName) {
            out = child;
            return true;
        }
    }
    return false;
}

bool CCameraProfileTag::GetSub2Tag(const WCHAR* childName, const WCHAR* grandChildName,
                                   std::shared_ptr<CCameraProfileTag>& out) const
{
    // Searched into a local first, so `out` is untouched when the child itself is missing.
    std::shared_ptr<CCameraProfileTag> child;
    if (!GetSubTag(childName, child))
        return false;
    out = child;
    return child->GetSubTag(grandChildName, out);
}

} // namespace wq

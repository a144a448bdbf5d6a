#include "TarselKernel/elements/CEleMapHierarchy.h"

namespace wq {

CEleMapHierarchy::CEleMapHierarchy(CVantorUnit* unit) : CElementBase(unit) {}

CEleMapHierarchy::~CEleMapHierarchy() = default;

CElementBase* CEleMapHierarchy::Find(GUID guid)
{
    return guid == GetGuid() ? this : maps.Find(guid);
}

std::unique_ptr<CElementBase> CEleMapHierarchy::Clone() const
{
    auto copy = std::make_unique<CEleMapHierarchy>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    if (root != nullptr) {
        copy->root = std::make_shared<CEleWrapper>();
        copy->root->CopyHierarchy(root.get());
        copy->root->SetName(root->GetName());
    }
    for (const auto& map : maps)
        copy->maps.Add(map->Clone());
    return copy;
}

} // namespace wq

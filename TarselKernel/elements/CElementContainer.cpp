#include "TarselKernel/elements/CElementContainer.h"

#include <algorithm>

#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

CElementContainer::CElementContainer() = default;

CElementContainer::~CElementContainer()
{
    RemoveAll();
}

CElementContainer* CElementContainer::Of(const CVantorUnit* unit)
{
    return unit != nullptr ? dynamic_cast<CElementContainer*>(unit->GetElementContainer()) : nullptr;
}

void CElementContainer::AddElement(std::unique_ptr<CElementBase> element)
{
    if (element != nullptr)
        m_elements.push_back(std::move(element));
}

void CElementContainer::Add(std::unique_ptr<IUnitElementView> element)
{
    if (auto* base = dynamic_cast<CElementBase*>(element.get())) {
        element.release();
        AddElement(std::unique_ptr<CElementBase>(base));
    }
}

CElementBase* CElementContainer::Get(int index) const
{
    return index >= 0 && index < GetCount() ? m_elements[static_cast<size_t>(index)].get() : nullptr;
}

CElementBase* CElementContainer::Find(GUID guid) const
{
    for (const auto& element : m_elements)
        if (CElementBase* found = element->Find(guid))
            return found;
    return nullptr;
}

void CElementContainer::Remove(GUID guid)
{
    // Taken out of the sequence before they are deleted: a destructor never sees a half-removed
    // container.
    std::vector<std::unique_ptr<CElementBase>> removed;
    auto keep = std::stable_partition(m_elements.begin(), m_elements.end(),
                                      [&](const auto& element) { return element->GetGuid() != guid; });
    std::move(keep, m_elements.end(), std::back_inserter(removed));
    m_elements.erase(keep, m_elements.end());
}

void CElementContainer::RemoveAll()
{
    std::vector<std::unique_ptr<CElementBase>> removed;
    removed.swap(m_elements);
}

} // namespace wq

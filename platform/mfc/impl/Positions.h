#pragma once

// Inside the window layer: the POSITION walks of the lists kept in vectors (a document's views,
// a template's documents, the application's templates) and objects made by run-time class.

#include "platform/afx/Collections.h"
#include "platform/mfc/RuntimeClass.h"

#include <cstdint>
#include <vector>

namespace wq::mfc::detail {

// a position is the index of the element plus one, so that the end is null
template <class T>
POSITION FirstPosition(const std::vector<T*>& list)
{
    return list.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t{1});
}

/** The element at `position`; moves `position` on (null after the last). */
template <class T>
T* NextAt(const std::vector<T*>& list, POSITION& position)
{
    const auto index = reinterpret_cast<uintptr_t>(position);
    if (index == 0 || index > list.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index < list.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return list[index - 1];
}

/** A new object of the class if it is a T (the caller owns it); null otherwise. */
template <class T>
T* MakeObject(const CRuntimeClass* cls)
{
    CCmdTarget* object = cls ? cls->CreateObject() : nullptr;
    auto* made = dynamic_cast<T*>(object);
    if (!made)
        delete object;
    return made;
}

} // namespace wq::mfc::detail

#pragma once

// The payload of a registered kernel message that carries an object: lParam points to a notice
// {the run-time type of the object's most derived class, the object}, built on the sender's
// stack. Notice and object are valid only during the synchronous send through the dispatcher
// "Msg-Dispatcher-PELION"; receivers check the type before they use the object:
//
//     if (auto* channel = wq::NoticeObject<wq::CEleChannel>(lParam)) ...
//
// A notice of an element also carries it as an element, so that a receiver can ask for a base
// class (every vendor's channel as a channel):
//
//     if (auto* channel = wq::NoticeElementAs<wq::CEleChannel>(lParam)) ...

#include <type_traits>
#include <typeinfo>

#include "platform/win/WinTypes.h"

namespace wq {

class CElementBase;

struct KernelNotice {
    const std::type_info* type = nullptr;
    void* object = nullptr;
    CElementBase* element = nullptr; //< the object as an element, when it is one
    /** The transaction of the request the notice answers (null when it answers none): a
     *  receiver waiting for one reply tells it from a late one to an earlier request. */
    GUID transaction{};
};

/** The notice for an object, typed by its most derived class (null object: null type). */
template <class T>
KernelNotice MakeNotice(T* object)
{
    if (object == nullptr)
        return KernelNotice{};
    // The address of the most derived object, so that a receiver casting to that class gets
    // the right address also under multiple inheritance.
    const void* whole = nullptr;
    if constexpr (std::is_polymorphic_v<T>)
        whole = dynamic_cast<const void*>(object);
    else
        whole = static_cast<const void*>(object);
    KernelNotice notice{&typeid(*object), const_cast<void*>(whole)};
    if constexpr (std::is_base_of_v<CElementBase, std::remove_cv_t<T>>)
        notice.element = const_cast<CElementBase*>(static_cast<const CElementBase*>(object));
    return notice;
}

/** The object of a notice when its most derived class is exactly T; null otherwise. Works for
 *  classes whose objects are of exactly that class (elements are looked up by their class). */
template <class T>
T* NoticeObject(LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const KernelNotice*>(lParam);
    if (notice == nullptr || notice->type == nullptr || *notice->type != typeid(T))
        return nullptr;
    return static_cast<T*>(notice->object);
}

/** The element of a notice as T, of whatever class derived from T it is; null when the notice
 *  carries no element or one of another kind. */
template <class T>
T* NoticeElementAs(LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const KernelNotice*>(lParam);
    return notice != nullptr && notice->element != nullptr ? dynamic_cast<T*>(notice->element) : nullptr;
}

} // namespace wq

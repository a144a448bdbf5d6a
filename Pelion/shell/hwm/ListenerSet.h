#pragma once

// The listeners of one notifier: each at most once, told in the set's order (by address). The
// set does not own them; a listener leaves before it goes.

#include <set>

namespace wq::vms::apl {

template <class Listener>
class ListenerSet {
public:
    void Add(Listener* listener) { m_listeners.insert(listener); }
    void Remove(Listener* listener) { m_listeners.erase(listener); }
    /** Calls `call(listener)` for each; listeners are not added or removed meanwhile. */
    template <class Call>
    void Tell(Call call) const
    {
        for (Listener* listener : m_listeners)
            call(*listener);
    }

private:
    std::set<Listener*> m_listeners;
};

} // namespace wq::vms::apl

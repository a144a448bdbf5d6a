/*
 * Keeps two separate lists, each a function-local static made on first use, so beginning an event
 * search leaves the alarm requests alone.
 */
#include "Pelion/event/search/SearchRequests.h"

#include <algorithm>

namespace pelion::event {

SearchRequests& SearchRequests::Events()
{
    static SearchRequests requests;
    return requests;
}

SearchRequests& SearchRequests::Alarms()
{
    static SearchRequests requests;
    return requests;
}

void SearchRequests::Add(const GUID& request)
{
    // A repeated request is stored once.
    if (!(request == GUID{}) && !IsWanted(request))
        m_wanted.push_back(request);
}

// Abandoning a request that is not listed changes nothing.
void SearchRequests::Abandon(const GUID& request) { std::erase(m_wanted, request); }

bool SearchRequests::IsWanted(const GUID& request) const
{
    return !(request == GUID{}) && std::find(m_wanted.begin(), m_wanted.end(), request) != m_wanted.end();
}

} // namespace pelion::event

#pragma once

// The requests of the current multi-recorder search whose answers are still wanted. The
// query-waiting dialog starts a search (which forgets the requests of the one before), adds each
// request it sends and, when the operator closes it before every recorder has answered, abandons
// the requests still open. The result lists take an answer only while its request is wanted, so
// a late answer to an abandoned or earlier search changes nothing.
//
// Thread: the user-interface thread.

#include "platform/win/WinTypes.h"

#include <vector>

namespace pelion::event {

class SearchRequests {
public:
    /** The event searches' requests and the alarm searches' requests, one record each. */
    static SearchRequests& Events();
    static SearchRequests& Alarms();

    /** A new search: no request of an earlier one is wanted any more. */
    void Begin() { m_wanted.clear(); }
    /** A request of the current search; the null GUID (nothing was sent) is never wanted. */
    void Add(const GUID& request);
    void Abandon(const GUID& request);
    bool IsWanted(const GUID& request) const;

private:
    std::vector<GUID> m_wanted;
};

} // namespace pelion::event

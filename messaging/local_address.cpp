#include "messaging/local_address.h"

#include <chrono>
#include <mutex>
#include <string>

#include "platform/net/NetAdapters.h"

namespace wq {

ACE_INET_Addr GetLocalHostAddress()
{
    // Reading the adapter list costs more than a request's round trip on loopback; an address
    // change is picked up within a second.
    static std::mutex mutex;
    static ACE_INET_Addr address;
    static std::chrono::steady_clock::time_point readAt;
    static bool read = false;
    std::lock_guard<std::mutex> lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!read || now - readAt >= std::chrono::seconds(1)) {
        address = ACE_INET_Addr(static_cast<u_short>(0), platform::net::LocalIPv4Address().c_str());
        readAt = now;
        read = true;
    }
    return address;
}

} // namespace wq

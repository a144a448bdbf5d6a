#include "messaging/local_address.h"

#include "platform/net/NetAdapters.h"

namespace wq {

ACE_INET_Addr GetLocalHostAddress()
{
    ACE_INET_Addr address(static_cast<u_short>(0), platform::net::LocalIPv4Address().c_str());
    return address;
}

} // namespace wq

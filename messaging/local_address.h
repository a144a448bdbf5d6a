#pragma once

#include "messaging/messaging_api.h"
#include <ace/INET_Addr.h>

namespace wq {

/** This computer's IPv4 address with port 0, for broker headers and discovery sockets: the
 *  first adapter that is up and not a loopback, else 127.0.0.1. Never taken from the host name
 *  (which may resolve to a loopback alias). Read again when the last read is a second old. */
WQ_MESSAGING_API ACE_INET_Addr GetLocalHostAddress();

} // namespace wq

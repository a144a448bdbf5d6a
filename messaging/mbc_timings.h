#pragma once

#include "messaging/messaging_api.h"
#include "xutil/timestamp.h"

namespace wq {

/** The time limits of a broker connection, and the bounds of its queues; tests shorten them. */
struct WQ_MESSAGING_API WQMBTimings {
    /** Sending one whole message. */
    TimeValue sendLimit{0, 500000};
    /** Receiving one message, header and rest together. */
    TimeValue receiveLimit{2, 500000};
    /** Waiting for the reactor threads in disconnect. */
    TimeValue joinLimit{3, 0};
    /** Received messages not yet retrieved. When full, the connection is not read until the
     *  caller retrieves some: TCP then holds the broker back. A message larger than the bytes
     *  bound (up to 16 MiB) is taken when the queue is empty. */
    size_t inboundCount = 4096;
    uint64_t inboundBytes = 32ull * 1024 * 1024;
    /** Requests queued and not yet written; a full queue refuses further requests. */
    size_t outboundCount = 4096;
    uint64_t outboundBytes = 32ull * 1024 * 1024;
};

} // namespace wq

#pragma once

#include "xutil/timestamp.h"

namespace wq {

/** The time limits of a broker connection; tests shorten them. */
struct WQMBTimings {
    /** Sending one whole message. */
    TimeValue sendLimit{0, 500000};
    /** Receiving one message, header and rest together. */
    TimeValue receiveLimit{2, 500000};
    /** Waiting for the reactor threads in disconnect. */
    TimeValue joinLimit{3, 0};
};

} // namespace wq

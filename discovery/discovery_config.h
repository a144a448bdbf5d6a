#pragma once

#include <cstdint>
#include <string>

#include "xutil/timestamp.h"

namespace wq {

/** Times and addresses of the discovery handlers; tests shorten the times and replace the
 *  clock. The defaults are the protocol's. */
struct DiscoveryConfig {
    std::string groupAddress = "239.255.255.250";
    uint16_t groupPort = 1900;
    /** First timer event after opening. */
    TimeValue firstTick{2, 0};
    /** Timer interval: 10 s for the control point, 150 s for the device. */
    TimeValue tickInterval{10, 0};
    /** Control point: a multicast search at most this often. */
    TimeValue searchPeriod{300, 0};
    /** Control point: MX of its multicast search, and how long it collects the responses
     *  (zero: MX + 1 s). */
    int searchMx = 2;
    TimeValue searchWait{0, 0};
    /** Control point: how long a probe of an expired device waits for its answer. */
    TimeValue probeWait{1, 0};
    /** Device: max-age of its announcements and responses, spacing of its announcements and
     *  the upper bound of its random answer delay in milliseconds. */
    int maxAge = 600;
    TimeValue announceSpacing{300, 0};
    int answerDelayCapMs = 3000;
    /** Device: pause after each sent message, base plus a random part below `pauseSpreadUs`. */
    int pauseBaseUs = 20000;
    int pauseSpreadUs = 50000;
    /** Null: the system clock. */
    const Clock* clock = nullptr;

    const Clock& now() const { return clock ? *clock : SystemClock(); }

    static DiscoveryConfig ControlPointDefaults() { return DiscoveryConfig(); }
    static DiscoveryConfig DeviceDefaults()
    {
        DiscoveryConfig c;
        c.tickInterval = TimeValue(150, 0);
        return c;
    }
};

} // namespace wq

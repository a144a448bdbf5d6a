#pragma once

// The channels a copy of settings is offered to, walked from the recorder's channel node: every
// visible channel node that passes the copy filter, in tree order. Nodes that are not channels
// are passed through (their children count); a hidden node, or a channel that fails the filter,
// is skipped with everything below it. The node given is the root and is not itself a target.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/WinTypes.h"

namespace wq {
class CElementBase;
class CEleChannel;
class CEleWrapper;
} // namespace wq

namespace pelion {

class CopyTargetTree {
public:
    using Lookup = std::function<wq::CElementBase*(GUID element)>;
    struct Target {
        GUID node;
        wq::CEleChannel* channel;
    };
    static std::vector<Target> Collect(const wq::CEleWrapper* root, const wq::CEleChannel& source, const Lookup& lookup);

    /** Sends a channel's settings to its recorder (the kernel's update with these sections). */
    using Update = std::function<void(wq::CEleChannel& channel, uint32_t sections)>;
    /**
     * Copies the mode's sections from `source` to `target` and has each changed channel sent:
     * video also takes the recording buffer and goes on to the sub-channels pairwise (first to
     * first, second to second, where both exist); image copies the channel alone. Returns the
     * number of updates asked for.
     */
    static int Copy(wq::CEleChannel& source, wq::CEleChannel& target, uint32_t mode, const Update& update);
};

} // namespace pelion

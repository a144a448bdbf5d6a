#pragma once

// The disk write filter of an embedded workstation (writes go to a memory cache, the disk stays
// as it was): whether it is on, and how full its cache is. The main frame checks both every
// three minutes on an embedded system and warns the operator.

#include <cstdint>
#include <memory>
#include <optional>

namespace pelion {

class WriteFilter {
public:
    struct Usage {
        uint64_t thresholdBytes = 0; //< the cache's size
        uint64_t directoryBytes = 0; //< taken by directory structures
        uint64_t fileBytes = 0;      //< taken by file data
    };

    virtual ~WriteFilter() = default;
    /** Whether the filter protects the disk now; nothing when it cannot be asked. */
    virtual std::optional<bool> IsEnabled() = 0;
    /** The cache's use; nothing when it cannot be asked. */
    virtual std::optional<Usage> MemoryUsage() = 0;

    /** This system's filter, through the embedded platform layer: its state is a setting of
     *  the installation; its cache's use cannot be asked (no warning follows from it). */
    static std::unique_ptr<WriteFilter> System();
};

} // namespace pelion

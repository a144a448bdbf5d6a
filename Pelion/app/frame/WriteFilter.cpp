#include "Pelion/app/frame/WriteFilter.h"

#include "platform/embedded/WriteFilter.h"

namespace pelion {

namespace {

/** The embedded layer's filter: its state can be asked; its cache has no figures to give. */
class SystemWriteFilter final : public WriteFilter {
public:
    std::optional<bool> IsEnabled() override
    {
        ULONG current = 0;
        ULONG next = 0;
        if (FbwfIsFilterEnabled(&current, &next) != 0)
            return std::nullopt;
        return current != 0;
    }
    std::optional<Usage> MemoryUsage() override { return std::nullopt; }
};

} // namespace

std::unique_ptr<WriteFilter> WriteFilter::System()
{
    return std::make_unique<SystemWriteFilter>();
}

} // namespace pelion

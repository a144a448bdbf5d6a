#include "sdrv/stream_source/SourceInterface.h"

namespace wq {

SourceInterface::~SourceInterface() = default;

bool SourceInterface::queryStatus(TimeFields&, DescribeChannelRecord&)
{
    return false;
}

bool SourceInterface::queryPTZPreset(PtzPresetList&)
{
    return false;
}

void SourceInterface::setReadTimeout(const TimeValue&) {}

} // namespace wq

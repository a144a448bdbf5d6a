#pragma once
// The priority and codes that every part of the recording-file library logs with.

#include <cstdint>

namespace wq::avaf_log {

constexpr int32_t kWarning = 400;
constexpr uint32_t kAvafCode = 0x040100A0;
constexpr uint32_t kQueryCode = 0x040200A0;

} // namespace wq::avaf_log

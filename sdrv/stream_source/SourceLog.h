#pragma once

// The log categories and codes of the stream sources and the describe side.

#include "xutil/logging.h"

#include <cstdint>

namespace log4cpp {
class Category;
}

namespace wq {

inline constexpr uint32_t kSourceError = 0x020100FF;   //< priority 300
inline constexpr uint32_t kSourceWarning = 0x020100A0; //< priority 400
inline constexpr uint32_t kSourceInfo = 0x020100B0;    //< priority 600

/** "wq.vms.lumoplayer.streaming": the stream source operator. */
log4cpp::Category& StreamingLog();
/** "wq.vms.lumoplayer.streaming.wqsp": the network source. */
log4cpp::Category& NetworkSourceLog();
/** "wq.vms.lumoplayer.streaming.avaf": the recording-file source. */
log4cpp::Category& FileSourceLog();
/** "wq.vms.lumoplayer.describe": the describe manager, operators and sources. */
log4cpp::Category& DescribeLog();

} // namespace wq

#define SOURCE_ERROR(category, ...) WQ_LOG(category, 300, ::wq::kSourceError, __VA_ARGS__)
#define SOURCE_WARN(category, ...) WQ_LOG(category, 400, ::wq::kSourceWarning, __VA_ARGS__)
#define SOURCE_INFO(category, ...) WQ_LOG(category, 600, ::wq::kSourceInfo, __VA_ARGS__)

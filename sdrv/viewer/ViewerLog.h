#pragma once

// The log category and codes of the tile controller.

#include "xutil/logging.h"

#include <cstdint>

namespace log4cpp {
class Category;
}

namespace wq {

inline constexpr uint32_t kViewerError = 0x020100FF;   //< priority 300
inline constexpr uint32_t kViewerWarning = 0x020100A0; //< priority 400
inline constexpr uint32_t kViewerInfo = 0x020100B0;    //< priority 600

/** "wq.vms.lumoplayer.viewer". */
log4cpp::Category& ViewerLog();

} // namespace wq

#define VIEWER_ERROR(category, ...) WQ_LOG(category, 300, ::wq::kViewerError, __VA_ARGS__)
#define VIEWER_WARN(category, ...) WQ_LOG(category, 400, ::wq::kViewerWarning, __VA_ARGS__)
#define VIEWER_INFO(category, ...) WQ_LOG(category, 600, ::wq::kViewerInfo, __VA_ARGS__)

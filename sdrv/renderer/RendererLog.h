#pragma once

// The render side's log category and codes.

#include <cstdint>

namespace log4cpp {
class Category;
}

namespace wq {

inline constexpr uint32_t kRendererDebug = 0x02010000;   //< priority 700
inline constexpr uint32_t kRendererError = 0x020100FF;   //< priority 300
inline constexpr uint32_t kRendererWarning = 0x020100A0; //< priority 400
inline constexpr uint32_t kRendererInfo = 0x020100B0;    //< priority 600

/** "wq.vms.lumoplayer.renderer". */
log4cpp::Category& RendererLog();

/** Writes `text` verbatim as an error line (priority 300, code 0x020100FF) of `source`. */
void LogRendererError(const char* text, const char* source, int line);

} // namespace wq

#pragma once

// The decoding stage's log category and codes.

#include <cstdint>

namespace log4cpp {
class Category;
}

namespace wq {

inline constexpr uint32_t kDecoderError = 0x020100FF;   //< priority 300
inline constexpr uint32_t kDecoderWarning = 0x020100A0; //< priority 400
inline constexpr uint32_t kDecoderInfo = 0x020100B0;    //< priority 600

/** "wq.vms.lumoplayer.decoder". */
log4cpp::Category& DecoderLog();

} // namespace wq

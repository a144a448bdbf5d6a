#pragma once

// Texts of a channel's codec set (2 JPEG, 4 MPEG-4, 8 H.264, summed for two streams, 16 added
// for the reversed order) as the describe payload writes and reads them. Kept here until the
// recording-file library offers the live-ready attributes that own these texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace wq::wqsp2 {

/** The written text; "unknown" for a value not listed. */
std::string CodecSetText(int32_t set);
/** The value of a text read (exact, case-sensitive); 0 for any other text. */
int32_t CodecSetValue(std::string_view text);

} // namespace wq::wqsp2

#pragma once

// A still picture fetched from a recording (one compressed key picture: Motion JPEG, MPEG-4 or
// H.264) written as a JPEG file: decoded through the codec kit and encoded with TurboJPEG.

#include <cstdint>
#include <string>
#include <vector>

namespace wq {

/** Writes `picture` of codec id `codec` (2, 4 or 8) as a JPEG file of its own size at `path`
 *  (UTF-8) at `quality`; false when it cannot be decoded, encoded or written. */
bool WriteStillPictureJpeg(const std::vector<uint8_t>& picture, int32_t codec, const std::string& path,
                           int quality = 85);

} // namespace wq

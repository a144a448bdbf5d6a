#pragma once

// One compressed video frame, as a recorder returns it for a camera image request, turned into a
// complete bitmap file image in memory (32 bits per pixel, rows bottom-up), ready to be shown or
// saved: a JPEG picture (a camera's snapshot) by its start-of-image marker, else MPEG-4 part 2
// first and H.264 second.

#include <cstdint>
#include <memory>

namespace UMC {
class VideoData;
class VideoDecoder;
enum VideoStreamType : int32_t;
} // namespace UMC

namespace pelion {

/** The bitmap file header (14 bytes) and information header (40 bytes) before the pixels. */
inline constexpr int kBitmapFileHeaderBytes = 14;
inline constexpr int kBitmapInfoHeaderBytes = 40;
/** The largest bitmap file image made; a larger picture is refused (a peer chooses the size). */
inline constexpr int64_t kMaxBitmapFileBytes = int64_t(256) << 20;

/** The frame decoded by `decoder` opened for `type`, as 32-bit RGB (B, G, R, A bytes); empty
 *  when the decoder refuses it. A decoder that holds the picture back is flushed once. */
std::shared_ptr<UMC::VideoData> DecodeOneFrame(UMC::VideoDecoder& decoder, UMC::VideoStreamType type,
                                               const uint8_t* frame, int length);

/** A JPEG picture as JPEG; else MPEG-4 part 2 first, then H.264; empty when nothing decodes
 *  the frame. */
std::shared_ptr<UMC::VideoData> DecodeCompressedFrame(const uint8_t* frame, int length);

/** The bitmap file image of a 32-bit RGB picture; false (outputs untouched) for another
 *  format or a picture above kMaxBitmapFileBytes. */
bool PictureToBitmapFile(const UMC::VideoData& picture, std::shared_ptr<uint8_t[]>& bitmapFile, int& bitmapLength);

/** True with the bitmap file image and its length when the frame decodes; false otherwise, with
 *  the outputs untouched. */
bool DecodeFrameToBitmap(const uint8_t* frame, int length, std::shared_ptr<uint8_t[]>& bitmapFile, int& bitmapLength);

} // namespace pelion

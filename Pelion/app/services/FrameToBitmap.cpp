/*
 * Decodes one compressed frame and wraps its pixels as a bitmap file in memory.
 * DecodeFrameToBitmap runs the whole path: DecodeCompressedFrame picks the formats to try,
 * DecodeOneFrame decodes and converts to 32-bit RGB, and PictureToBitmapFile writes headers and
 * rows. A failure at any stage ends in an empty picture or false, and the caller's outputs are
 * assigned only after everything has succeeded.
 */
#include "Pelion/app/services/FrameToBitmap.h"

#include "platform/codec/MediaData.h"
#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"

#include <cstring>

namespace pelion {

namespace {

// Writes the low byte first, as bitmap headers require on any processor, and moves the caller's
// pointer on. 0x4D42 becomes the bytes 42 4D, the letters "BM".
void Put16(uint8_t*& at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at += 2;
}

// Low byte first as well: 0x12345678 is written as 78 56 34 12.
void Put32(uint8_t*& at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    at += 4;
}

} // namespace

std::shared_ptr<UMC::VideoData> DecodeOneFrame(UMC::VideoDecoder& decoder, UMC::VideoStreamType type,
                                               const uint8_t* frame, int length)
{
    if (frame == nullptr || length <= 0 || decoder.Init(type) != UMC::UMC_OK)
        return nullptr;
    UMC::MediaData input;
    input.SetBufferPointer(frame, static_cast<size_t>(length));
    UMC::VideoData decoded;
    UMC::Status status = decoder.GetFrame(&input, &decoded);
    // A decoder that waits for more data still holds the frame: end the stream to get it.
    if (status == UMC::UMC_ERR_NOT_ENOUGH_DATA)
        status = decoder.Flush(&decoded);
    if (status != UMC::UMC_OK || !decoded.HasPlanes())
        return nullptr;

    // The conversion goes into a picture with storage of its own, because the caller's decoder may
    // end before the result is used, as the local one in DecodeCompressedFrame does.
    auto rgb = std::make_shared<UMC::VideoData>();
    if (rgb->Init(decoded.GetWidth(), decoded.GetHeight(), UMC::RGB32, 16) != UMC::UMC_OK ||
        rgb->Alloc() != UMC::UMC_OK)
        return nullptr;
    UMC::PictureConverter converter;
    if (converter.Convert(decoded, *rgb) != UMC::UMC_OK)
        return nullptr;
    return rgb;
}

std::shared_ptr<UMC::VideoData> DecodeCompressedFrame(const uint8_t* frame, int length)
{
    UMC::VideoDecoder decoder;
    // A camera snapshot is a JPEG picture: its start-of-image marker says so.
    if (frame != nullptr && length >= 2 && frame[0] == 0xFF && frame[1] == 0xD8)
        return DecodeOneFrame(decoder, UMC::MJPEG_VIDEO, frame, length);
    // The stream type is not known here, so a failed attempt is the signal to try the next one.
    // The same decoder serves both, since DecodeOneFrame calls Init for each type.
    if (auto picture = DecodeOneFrame(decoder, UMC::MPEG4_VIDEO, frame, length))
        return picture;
    return DecodeOneFrame(decoder, UMC::H264_VIDEO, frame, length);
}

bool PictureToBitmapFile(const UMC::VideoData& picture, std::shared_ptr<uint8_t[]>& bitmapFile, int& bitmapLength)
{
    if (picture.GetColorFormat() != UMC::RGB32 || !picture.HasPlanes())
        return false;
    const int64_t width = picture.GetWidth();
    const int64_t height = picture.GetHeight();
    // Four bytes per pixel keep each row a multiple of four, so the format's row padding is never
    // needed. A 2 by 2 picture has 8-byte rows, 16 image bytes and 14 + 40 + 16 = 70 bytes in all.
    const int64_t rowBytes = width * 4;
    const int64_t imageBytes = rowBytes * height;
    const int64_t total = kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes + imageBytes;
    // The sizes are compared in 64 bits before anything is allocated. The limit of 268435456 also
    // fits an int, so the narrowing casts below lose nothing.
    if (width <= 0 || height <= 0 || total > kMaxBitmapFileBytes)
        return false;

    std::shared_ptr<uint8_t[]> file(new uint8_t[static_cast<size_t>(total)]);
    uint8_t* at = file.get();
    // File header.
    Put16(at, 0x4D42);
    Put32(at, static_cast<uint32_t>(total));
    Put16(at, 0);
    Put16(at, 0);
    Put32(at, kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes); // no colour table at 32 bits
    // Information header: positive height, so the rows run bottom-up.
    Put32(at, kBitmapInfoHeaderBytes);
    Put32(at, static_cast<uint32_t>(width));
    Put32(at, static_cast<uint32_t>(height));
    Put16(at, 1);
    Put16(at, 32);
    Put32(at, 0); // uncompressed
    Put32(at, static_cast<uint32_t>(imageBytes));
    Put32(at, 0);
    Put32(at, 0);
    Put32(at, 0);
    Put32(at, 0);
    const uint8_t* pixels = picture.GetPlanePointer(0);
    const size_t pitch = picture.GetPlanePitch(0);
    // Copies from the last source row to the first, to match the positive height. The source
    // advances by its pitch, which may be wider than a row, while the output rows are packed.
    for (int64_t y = height - 1; y >= 0; --y) {
        std::memcpy(at, pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(rowBytes));
        at += rowBytes;
    }
    bitmapFile = std::move(file);
    bitmapLength = static_cast<int>(total);
    return true;
}

bool DecodeFrameToBitmap(const uint8_t* frame, int length, std::shared_ptr<uint8_t[]>& bitmapFile, int& bitmapLength)
{
    const auto picture = DecodeCompressedFrame(frame, length);
    return picture && PictureToBitmapFile(*picture, bitmapFile, bitmapLength);
}

} // namespace pelion

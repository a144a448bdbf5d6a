/*
 * Builds the starting inputs for FuzzJpeg: each seed is one selector byte followed by a JPEG
 * picture. Four pictures go through Gradient and the codec's own encoder, three more come from
 * TurboJpeg, and the last is a Motion JPEG frame from the test encoder. A picture the codec fails
 * to encode adds no seed, while a failed TurboJpeg leaves the selector byte alone, which FuzzJpeg
 * turns away as shorter than two bytes.
 */
#include "platform/codec/fuzz/JpegFuzzTarget.h"
#include "platform/codec/tests/EncodedStream.h"

#include <turbojpeg.h>

namespace wq::fuzz {

namespace {

void Gradient(UMC::VideoData& picture, int width, int height, UMC::ColorFormat format)
{
    picture.Init(width, height, format);
    picture.Alloc();
    // Plane 0 stays within 16 to 215: x 10, y 5 gives 16 + 85 = 101. For packed RGB x counts
    // bytes, not pixels.
    for (int i = 0; i < picture.GetNumPlanes(); ++i)
        for (int y = 0; y < picture.GetPlaneHeight(i); ++y)
            for (size_t x = 0; x < picture.GetPlaneRowBytes(i); ++x)
                picture.GetPlanePointer(i)[y * picture.GetPlanePitch(i) + x] =
                    static_cast<uint8_t>(i == 0 ? 16 + (x * 7 + y * 3) % 200 : 100 + i * 20 + x % 9);
}

/** A picture TurboJPEG writes itself, with a subsampling or a coding the codec does not write. */
std::string TurboJpeg(int width, int height, int subsampling, int flags)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((i * 13) % 251);
    tjhandle handle = tjInitCompress();
    // A null buffer makes tjCompress2 allocate the output itself, so it has to go back through
    // tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    std::string out;
    if (handle && tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, subsampling, 80,
                              flags) == 0)
        out.assign(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

} // namespace

std::vector<std::string> JpegSeeds()
{
    std::vector<std::string> seeds;
    UMC::JpegCodec codec;
    // FuzzJpeg takes the selector modulo 5 as the format and its fifth as the alignment: 8 asks
    // for RGB32 (8 % 5 = 3) with rows aligned to 32.
    const struct {
        UMC::ColorFormat source;
        int width, height;
        char selector; // the format asked for when decoding
    } own[] = {{UMC::YV12, 33, 17, 0}, {UMC::RGB24, 16, 16, 2}, {UMC::GRAY, 24, 9, 4}, {UMC::RGB32, 8, 40, 8}};
    for (const auto& o : own) {
        UMC::VideoData picture;
        Gradient(picture, o.width, o.height, o.source);
        std::vector<uint8_t> jpeg;
        if (codec.Encode(picture, 80, jpeg) == UMC::UMC_OK)
            seeds.push_back(o.selector + std::string(jpeg.begin(), jpeg.end()));
    }
    seeds.push_back('\1' + TurboJpeg(20, 12, TJSAMP_422, 0));
    seeds.push_back('\6' + TurboJpeg(12, 12, TJSAMP_444, TJFLAG_PROGRESSIVE));
    seeds.push_back('\3' + TurboJpeg(40, 8, TJSAMP_411, 0));
    const auto frames = codec::testing::EncodeStream({'J', 32, 16, 1, 1, true});
    if (!frames.empty())
        seeds.push_back('\0' + std::string(frames[0].bytes.begin(), frames[0].bytes.end()));
    return seeds;
}

} // namespace wq::fuzz

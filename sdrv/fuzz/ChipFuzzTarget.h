#pragma once

// The fuzz entries of the decode chips, used by one libFuzzer program per chip and by the
// regression test of the normal suite.
//  - Video: a mutated compressed picture is fed to the codec's chip as a key picture and as the
//    picture after it, and then a valid stream must decode again. One chip per codec serves the
//    whole run, as a tile's chip serves its whole stream, and the pictures are small, so that a
//    run searches rather than opens decoders.
//  - Audio: the first byte picks AAC or MPEG layer 3, the rest is cut into audio records, fed
//    to a chip of that codec, and then a valid stream must decode again into PCM of its own
//    format.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wq::fuzz {

/** The size of the chips' valid pictures. */
inline constexpr int kChipPictureWidth = 32;
inline constexpr int kChipPictureHeight = 32;

/** Feeds `data` to the chip of `codec` (8 H.264, 4 MPEG-4, 2 Motion JPEG). Aborts when the valid
 *  stream after it does not decode again, so that a chip left broken is a finding. */
void FuzzVideoChip(int32_t codec, const uint8_t* data, size_t size);

/** The pictures of a small generated stream of the codec: valid inputs to start from. */
std::vector<std::string> VideoChipSeeds(int32_t codec);

/** Feeds `data` to an audio chip: the first byte picks the codec (even AAC, odd MPEG layer 3),
 *  then records follow, each a length byte and that many bytes (cut at the end of the input).
 *  Aborts when the valid stream after them gives no PCM, or PCM of no possible shape. */
void FuzzAudioChip(const uint8_t* data, size_t size);

/** Records of a generated tone of each codec, laid out as FuzzAudioChip reads them. */
std::vector<std::string> AudioChipSeeds();

/** Writes the seeds of `codec` (0: the audio chips') into the folder WQ_FUZZ_SEEDS names, when
 *  it names one. */
void WriteChipSeeds(int32_t codec);

} // namespace wq::fuzz

/** The two libFuzzer entry points for the video chip of `codec`, or for the audio chips when
 *  `codec` is 0. */
#define WQ_CHIP_FUZZ_PROGRAM(codec)                                                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        wq::fuzz::WriteChipSeeds(codec);                                                           \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        if ((codec) == 0)                                                                          \
            wq::fuzz::FuzzAudioChip(data, size);                                                   \
        else                                                                                       \
            wq::fuzz::FuzzVideoChip(codec, data, size);                                            \
        return 0;                                                                                  \
    }

#pragma once

// The fuzz entry of the video decode chips: a mutated compressed picture is fed to a fresh chip
// as a key picture and as the picture after it, and then a valid stream must decode again.
// Used by one libFuzzer program per chip and by the regression test of the normal suite.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wq::fuzz {

/** Feeds `data` to a chip of `codec` (8 H.264, 4 MPEG-4, 2 Motion JPEG). Aborts when the valid
 *  stream after it does not decode again, so that a chip left broken is a finding. */
void FuzzVideoChip(int32_t codec, const uint8_t* data, size_t size);

/** The pictures of a small generated stream of the codec: valid inputs to start from. */
std::vector<std::string> VideoChipSeeds(int32_t codec);

/** Writes the seeds into the folder WQ_FUZZ_SEEDS names, when it names one. */
void WriteChipSeeds(int32_t codec);

} // namespace wq::fuzz

/** The two libFuzzer entry points for the chip of `codec`. */
#define WQ_CHIP_FUZZ_PROGRAM(codec)                                                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        wq::fuzz::WriteChipSeeds(codec);                                                           \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        wq::fuzz::FuzzVideoChip(codec, data, size);                                                \
        return 0;                                                                                  \
    }

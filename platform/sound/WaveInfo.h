#pragma once

// What the sound layer needs to know of a wave file before it hands it to the audio system:
// whether it is one (RIFF "WAVE" with a "fmt " and a "data" chunk) and how long it plays, so that
// a synchronous play can wait with a limit that fits the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace wq::sound {

struct WaveInfo {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;     //< frames per second
    uint32_t byteRate = 0;       //< bytes per second
    uint32_t dataBytes = 0;      //< the "data" chunk's size, cut to what the file holds
    int64_t durationMs = 0;      //< dataBytes / byteRate
};

/** Reads the header of `bytes` (the file's first `size` bytes, or all of it). Nothing when it is
 *  not a wave file, names no channels, rate or byte rate, or has no data chunk within `size`.
 *  Chunks are walked at most 64 deep; odd chunk sizes are padded as the format says. */
std::optional<WaveInfo> ParseWaveHeader(const unsigned char* bytes, size_t size, uint64_t fileSize);

/** Reads the first 64 KiB of the file at `path` and parses them; nothing when it cannot be read. */
std::optional<WaveInfo> ReadWaveInfo(const std::string& path);

} // namespace wq::sound

#pragma once

// Fuzz entry for the alarm sound's wave check: the bytes as the whole file, read from memory and
// through the file, and as the first part of a file four times as long. A refusal (nothing) is an
// expected outcome; a crash, a sanitizer report, the two reads disagreeing, or a data chunk or
// length beyond what the file holds is a finding. The seeds are wave files of the shapes the
// layer's tests build (mono, stereo, a chunk before the format, a data length past the end).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound/WaveInfo.h"
#include "platform/sound/tests/WaveFiles.h"
#include "testing/fuzz/FuzzFile.h"

namespace wq::fuzz {

namespace wave_detail {

inline void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "wave header: %s\n", what);
        std::abort();
    }
}

inline void CheckBounds(const std::optional<sound::WaveInfo>& info, uint64_t fileSize)
{
    if (!info)
        return;
    Check(info->channels > 0 && info->sampleRate > 0 && info->byteRate > 0, "a format without rates is taken");
    Check(info->dataBytes <= fileSize, "more data than the file holds");
    Check(info->durationMs >= 0 && info->durationMs == int64_t(info->dataBytes) * 1000 / info->byteRate,
          "the length is not the data's");
}

} // namespace wave_detail

inline void FuzzWaveFile(const uint8_t* data, size_t size)
{
    using namespace wave_detail;
    const auto whole = sound::ParseWaveHeader(data, size, size);
    CheckBounds(whole, size);
    CheckBounds(sound::ParseWaveHeader(data, size, uint64_t(size) * 4), uint64_t(size) * 4);
    // The file is read up to its first 64 KiB.
    const auto head = sound::ParseWaveHeader(data, std::min<size_t>(size, 64 * 1024), size);
    const auto read = sound::ReadWaveInfo(MemoryFile("wq-fuzz-wave", data, size));
    Check(bool(read) == bool(head) &&
              (!read || (read->dataBytes == head->dataBytes && read->durationMs == head->durationMs)),
          "the file and its bytes read differently");
}

inline std::vector<std::string> WaveSeeds()
{
    using sound::test::MakeWave;
    std::vector<std::string> seeds;
    for (const auto& wave : {MakeWave(1, 8000, 160), MakeWave(2, 44100, 400, 7), MakeWave(1, 8000, 64, 0, 0xFFFFFFF0u),
                             MakeWave(2, 22050, 33, 2)})
        seeds.emplace_back(wave.begin(), wave.end());
    return seeds;
}

} // namespace wq::fuzz

#pragma once

// Wave files built in memory for the sound tests.

#include <cstdint>
#include <string>
#include <vector>

namespace wq::sound::test {

inline void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

/** A 16-bit PCM wave: `extraChunk` (a "LIST" of that many bytes) before the format when not 0,
 *  `dataBytes` of silence, the data chunk's length field saying `claimedDataBytes` when not 0. */
inline std::vector<unsigned char> MakeWave(uint16_t channels, uint32_t rate, uint32_t dataBytes,
                                           uint32_t extraChunk = 0, uint32_t claimedDataBytes = 0)
{
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    PutLe(out, 0, 4); // the RIFF length is not read
    PutTag(out, "WAVE");
    if (extraChunk != 0) {
        PutTag(out, "LIST");
        PutLe(out, extraChunk, 4);
        out.resize(out.size() + extraChunk + (extraChunk & 1u), 0);
    }
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * 2, 4);
    PutLe(out, channels * 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, claimedDataBytes != 0 ? claimedDataBytes : dataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

} // namespace wq::sound::test

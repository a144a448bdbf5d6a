/*
 * Works out the format and playing time of a RIFF WAVE file from its first bytes. ReadWaveInfo
 * passes up to 64 KiB and the full file size to ParseWaveHeader, which walks the chunks up to
 * "data". Only the header of that chunk has to lie within the buffer, not the sound itself.
 */
#include "platform/sound/WaveInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace wq::sound {

namespace {

constexpr size_t kHeaderBytes = 64 * 1024;
constexpr int kMaxChunks = 64;

// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100.
uint32_t Le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::optional<WaveInfo> ParseWaveHeader(const unsigned char* bytes, size_t size, uint64_t fileSize)
{
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveInfo info;
    bool haveFormat = false;
    size_t at = 12;
    for (int chunk = 0; chunk < kMaxChunks && at + 8 <= size; ++chunk) {
        const unsigned char* header = bytes + at;
        const uint32_t length = Le32(header + 4);
        const size_t body = at + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (length < 16 || body + 16 > size)
                return std::nullopt;
            info.channels = Le16(bytes + body + 2);
            info.sampleRate = Le32(bytes + body + 4);
            info.byteRate = Le32(bytes + body + 8);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The "fmt " chunk must come first, and a zero byte rate would divide by zero below.
            if (!haveFormat || info.channels == 0 || info.sampleRate == 0 || info.byteRate == 0)
                return std::nullopt;
            // The stated length may exceed the file: with fileSize 1044, body 44 and length 5000,
            // dataBytes becomes 1000.
            const uint64_t held = fileSize > body ? fileSize - body : 0;
            info.dataBytes = static_cast<uint32_t>(std::min<uint64_t>(length, held));
            info.durationMs = int64_t(info.dataBytes) * 1000 / info.byteRate;
            return info;
        }
        // Padded to an even size; computed in 64 bits so that a huge length cannot wrap around.
        const uint64_t next = uint64_t(body) + length + (length & 1u);
        // For body 20 and length 5, next is 20 + 5 + 1 = 26. Past the buffer no further header can
        // be read.
        if (next > size)
            break;
        at = static_cast<size_t>(next);
    }
    return std::nullopt;
}

std::optional<WaveInfo> ReadWaveInfo(const std::string& path)
{
    // Opened at the end, so that tellg gives the file size; seekg then goes back for the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const auto end = in.tellg();
    if (end <= 0)
        return std::nullopt;
    const uint64_t fileSize = static_cast<uint64_t>(end);
    std::vector<unsigned char> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kHeaderBytes)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return std::nullopt;
    return ParseWaveHeader(head.data(), head.size(), fileSize);
}

} // namespace wq::sound

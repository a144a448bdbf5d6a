#pragma once
// Little-endian field access for the packed recording-file layouts.

#include <cstdint>
#include <cstring>

namespace wq::le {

inline void Put8(char* p, uint8_t v) { p[0] = static_cast<char>(v); }
inline void Put32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}
inline void Put64(char* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}
inline uint8_t Get8(const char* p) { return static_cast<uint8_t>(p[0]); }
inline uint32_t Get32(const char* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return v;
}
inline uint64_t Get64(const char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return v;
}

} // namespace wq::le

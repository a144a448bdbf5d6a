#pragma once

// What the reading and writing sides of the ZIP library share.

#include "TarselCommon/zip/Zip.h"

#include <cstdint>
#include <ctime>
#include <string>

struct HZIP__ {
    enum class Kind { kReader, kWriter } kind;
    explicit HZIP__(Kind k) : kind(k) {}
    virtual ~HZIP__() = default;
};

namespace wq::zip {

extern unsigned long g_lastUnzip;
extern unsigned long g_lastZip;

unsigned int FormatMessageText(unsigned long code, char* buf, unsigned int len);

inline void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline uint32_t Get16(const unsigned char* p) { return p[0] | (uint32_t(p[1]) << 8); }
inline uint32_t Get32(const unsigned char* p) { return Get16(p) | (Get16(p + 2) << 16); }

/** Seconds since 1970 as an MS-DOS date (high 16 bits) and time (low 16 bits), local time. */
uint32_t UnixToDosLocal(time_t t);

} // namespace wq::zip

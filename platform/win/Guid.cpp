/*
 * Makes random version 4 GUIDs and converts GUIDs to and from text. CoCreateGuid draws 16 bytes
 * through TakeRandom, which serves them from a block held per thread, and packs them high byte
 * first, so GuidToString prints them in the order drawn. GuidFromString reads that same order
 * back.
 */
#include "platform/win/Guid.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sys/random.h>

namespace {

// Random bytes come from the kernel in blocks, one system call for 16 identifiers instead of one
// each: elements get fresh identifiers whenever a recorder's reply is read again. A forked child
// throws its block away (the generation changes in the child), so that it never hands out its
// parent's identifiers.
constexpr size_t kPoolBytes = 256;

std::atomic<unsigned> g_forkGeneration{0};

struct RandomPool {
    uint8_t bytes[kPoolBytes];
    // Starts as fully used, so a thread's first call fills the block.
    size_t used = kPoolBytes;
    unsigned generation = 0;
};

// Count must not exceed kPoolBytes: the size is not checked again after a refill.
bool TakeRandom(uint8_t* out, size_t count)
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, [] { ++g_forkGeneration; }); });
    thread_local RandomPool pool;
    const unsigned generation = g_forkGeneration.load(std::memory_order_relaxed);
    // With 16-byte requests the sixteenth call takes bytes 240 to 255, and the seventeenth (256 +
    // 16 > 256) refills.
    if (pool.generation != generation || pool.used + count > kPoolBytes) {
        size_t got = 0;
        while (got < kPoolBytes) {
            const ssize_t n = getrandom(pool.bytes + got, kPoolBytes - got, 0);
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        // Set only once the whole block is read, so after a failed read the next call tries the
        // refill again.
        pool.used = 0;
        pool.generation = generation;
    }
    std::memcpy(out, pool.bytes + pool.used, count);
    // Bytes handed out are not kept.
    std::memset(pool.bytes + pool.used, 0, count);
    pool.used += count;
    return true;
}

} // namespace

HRESULT CoCreateGuid(GUID* guid)
{
    uint8_t bytes[16];
    if (!TakeRandom(bytes, sizeof bytes))
        return E_FAIL;
    // The masks keep the random low bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1
    guid->Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                  static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    guid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid->Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = bytes[8 + i];
    return S_OK;
}

namespace wq::win {

std::string GuidToString(const GUID& guid)
{
    // 32 hex digits, 4 dashes and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                  guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

bool GuidFromString(std::string_view text, GUID& guid)
{
    // Braces are dropped only as a pair; a lone one fails the length check below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return false;
    // 36 characters less the 4 required dashes fill this exactly.
    uint8_t nibbles[32];
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
            continue;
        }
        if (c >= '0' && c <= '9')
            nibbles[count++] = static_cast<uint8_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            nibbles[count++] = static_cast<uint8_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            nibbles[count++] = static_cast<uint8_t>(c - 'A' + 10);
        else
            return false;
    }
    auto value = [&](size_t first, size_t digits) {
        uint32_t v = 0;
        for (size_t i = 0; i < digits; ++i)
            v = v << 4 | nibbles[first + i];
        return v;
    };
    // Written only after every character has passed, so a refused text leaves guid unchanged.
    guid.Data1 = value(0, 8);
    guid.Data2 = static_cast<uint16_t>(value(8, 4));
    guid.Data3 = static_cast<uint16_t>(value(12, 4));
    for (size_t i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<uint8_t>(value(16 + 2 * i, 2));
    return true;
}

} // namespace wq::win

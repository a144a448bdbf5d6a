/*
 * Writer and Reader are cursors over memory that the caller owns and must keep alive. They mirror
 * each other: fields have to be read in the order and width in which they were written, because
 * the bytes carry no tags. All access goes through put() and take(), so the bounds check and the
 * move of the position each happen in one place.
 */
#pragma once

// Little-endian packing helpers for the stream protocol's binary layouts. The writer appends to
// a preallocated buffer; the reader never reads past the end it was given (callers check the
// length first, the reader asserts it again).

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "xutil/domain.h"

namespace wq::wire {

class Writer {
public:
    Writer(uint8_t* out, size_t size) : m_out(out), m_size(size) {}

    void u8(uint8_t v) { put(&v, 1); }
    void u16(uint16_t v)
    {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        put(b, 2);
    }
    void u32(uint32_t v)
    {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        put(b, 4);
    }
    // The bit pattern is kept, so -1 is written as FF FF FF FF and i32() in the reader gives -1
    // again.
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Takes five bytes, the number first and then the sub index.
    void channel(const Channel::retval& c)
    {
        u32(c.number);
        u8(c.sub);
    }
    void bytes(const void* data, size_t count) { put(data, count); }
    // Writes neither a length nor a terminator; the caller has to write the length itself if the
    // reader needs it.
    void text(std::string_view s) { put(s.data(), s.size()); }
    size_t written() const { return m_pos; }

private:
    void put(const void* data, size_t count)
    {
        // An empty field may come with a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (count == 0)
            return;
        // Checked before copying, so a refused write leaves both buffer and position as they were.
        if (m_pos + count > m_size)
            throw std::length_error("wire writer overflow"); // a layout bug, never peer input
        std::memcpy(m_out + m_pos, data, count);
        m_pos += count;
    }

    uint8_t* m_out;
    size_t m_size;
    size_t m_pos = 0;
};

class Reader {
public:
    Reader(const uint8_t* in, size_t size) : m_in(in), m_size(size) {}

    // m_pos never exceeds m_size, so the subtraction cannot wrap, whereas m_pos + count could for
    // a huge count.
    bool has(size_t count) const { return count <= m_size - m_pos; }
    size_t remaining() const { return m_size - m_pos; }
    uint8_t u8() { return take(1)[0]; }
    uint16_t u16()
    {
        const uint8_t* p = take(2);
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t u32()
    {
        const uint8_t* p = take(4);
        // Each byte is widened before the shift; as an int, a top byte of 0x80 or more would be
        // shifted into the sign bit.
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    Channel::retval channel()
    {
        Channel::retval c;
        c.number = u32();
        c.sub = u8();
        return c;
    }
    /** Only the byte 1 reads as true. */
    bool flag() { return u8() == 1; }
    std::string text(size_t count)
    {
        const uint8_t* p = take(count);
        return std::string(reinterpret_cast<const char*>(p), count);
    }
    // Returns a pointer into the input, not a copy, so it is valid only as long as that buffer. A
    // failed call does not move the position.
    const uint8_t* take(size_t count)
    {
        if (!has(count))
            throw std::out_of_range("wire reader past the end"); // callers check lengths first
        const uint8_t* p = m_in + m_pos;
        m_pos += count;
        return p;
    }

private:
    const uint8_t* m_in;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace wq::wire

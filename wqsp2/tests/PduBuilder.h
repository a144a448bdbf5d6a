/*
 * Assembles PDUs field by field for the tests and converts finished ones to plain vectors for
 * comparison. Each append method returns the builder, so a PDU is one chained expression that
 * turns into Bytes at its end. Nothing checks or fills in lengths: callers pass them, which also
 * lets them build malformed input.
 */
#pragma once

// Builds protocol bytes by hand for the tests: headers, little-endian fields and hex texts, so
// that expected PDUs are written from the layouts rather than by the code under test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wqsp2/wqsp2_message.h"

namespace wq::testing {

// Has 36 characters, which puts the end of a request header at byte 42 and of a response header at
// 44. A tid of another length shifts everything after it.
inline constexpr const char* kTid = "0f8fad5b-d9cb-469f-a165-70867728950e";

using Bytes = std::vector<uint8_t>;

/** Appends fields little-endian. */
class PduBuilder {
public:
    PduBuilder& u8(uint8_t v) { m_bytes.push_back(v); return *this; }
    PduBuilder& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    // Low half first: 0x01020304 is stored as 04 03 02 01.
    PduBuilder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    PduBuilder& text(std::string_view s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); return *this; }
    PduBuilder& raw(const Bytes& b) { m_bytes.insert(m_bytes.end(), b.begin(), b.end()); return *this; }
    /** Hex digits, spaces ignored: "03 00 00 00". */
    PduBuilder& hex(std::string_view h)
    {
        // Holds the first digit of a pair, or -1 when none is pending; a byte is written only once
        // its second digit arrives.
        int hi = -1;
        for (char c : h) {
            if (c == ' ')
                continue;
            // Setting bit 0x20 turns upper case into lower case, so 'F' and 'f' both give 15 and
            // "3F" becomes 63.
            const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            if (hi < 0) {
                hi = v;
            } else {
                m_bytes.push_back(static_cast<uint8_t>(hi * 16 + v));
                hi = -1;
            }
        }
        return *this;
    }
    PduBuilder& channel(uint32_t number, uint8_t sub) { return u32(number).u8(sub); }
    PduBuilder& reqHeader(uint8_t type, uint32_t attrsLen, std::string_view tid = kTid)
    {
        return u8(2).u8(type).text(tid).u32(attrsLen);
    }
    PduBuilder& respHeader(uint8_t type, int16_t status, uint32_t attrsLen, std::string_view tid = kTid)
    {
        // The cast keeps the bit pattern, so a negative status such as -1 is written as FF FF.
        return u8(2).u8(type).text(tid).u16(static_cast<uint16_t>(status)).u32(attrsLen);
    }
    const Bytes& bytes() const { return m_bytes; }
    operator Bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

inline Bytes ToBytes(const PduBytes& pdu)
{
    // An empty PDU is answered before its pointer is used.
    return pdu.empty() ? Bytes{} : Bytes(pdu.bytes.get(), pdu.bytes.get() + pdu.length);
}

inline Bytes Attrs(const Bytes& pdu, size_t headerSize)
{
    // Requires headerSize to be no larger than the PDU.
    return Bytes(pdu.begin() + static_cast<long>(headerSize), pdu.end());
}

} // namespace wq::testing

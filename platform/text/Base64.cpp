/*
 * Encodes bytes three at a time into four digits, and decodes by shifting six bits per digit into
 * an accumulator that gives up a byte whenever eight are there. Both directions work on local
 * state only. The decoder takes one character at a time, so white space may fall anywhere in
 * lenient text, even inside a group.
 */
#include "platform/text/Base64.h"

namespace platform::text {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string EncodeBase64(const uint8_t* data, size_t size)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t v = uint32_t(data[i]) << 16;
        if (i + 1 < size)
            v |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size)
            v |= data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // A missing second or third byte left zero bits in v; '=' replaces the digits made of
        // nothing else. One byte 'M' becomes "TQ==".
        out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text, Base64Input rule)
{
    if (rule == Base64Input::Strict && text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        if (IsSpace(c)) {
            if (rule == Base64Input::Strict)
                return std::nullopt;
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0)
            return std::nullopt; // data after padding
        const int v = DigitValue(c);
        if (v < 0)
            return std::nullopt;
        // Bits already written out stay above the low `bits` and fall off the top, so the
        // accumulator needs no clearing.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    // A lone digit in the last group carries no whole byte; more than two '=' pad nothing.
    if (padding > 2 || bits >= 6)
        return std::nullopt;
    return out;
}

} // namespace platform::text

/*
 * Builds and opens the fixed-size datagram, with one MAC helper serving both directions. Packing
 * fills a zeroed buffer with the texts, address and stamp, then computes the MAC over everything
 * before it. Opening goes the other way: size, then MAC, and only then are the fields read out.
 * Both sides write the caller's output only on success.
 */
#include "wqnp/wqnp_datagram.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

namespace wq {

namespace {

bool Mac(const std::vector<uint8_t>& key, const uint8_t* data, size_t size, uint8_t* out)
{
    unsigned int length = 0;
    // An empty key fails here before OpenSSL is called, so nothing can be packed or opened without
    // one.
    return !key.empty()
           && HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data, size, out, &length)
                  != nullptr
           && length == kWQNPMacSize;
}

std::string FieldText(const uint8_t* field, size_t size)
{
    // A field without a zero byte yields all `size` bytes, so callers pass one less than the
    // field's width.
    const void* end = std::memchr(field, 0, size);
    return std::string(reinterpret_cast<const char*>(field),
                       end ? static_cast<const uint8_t*>(end) - field : size);
}

} // namespace

const char* WQNPCheckText(WQNPCheck check)
{
    switch (check) {
    case WQNPCheck::Accepted: return "accepted";
    case WQNPCheck::WrongSize: return "wrong size";
    case WQNPCheck::WrongMac: return "wrong MAC";
    case WQNPCheck::UnknownSender: return "sender is not a configured workstation";
    case WQNPCheck::Replayed: return "replayed";
    case WQNPCheck::Stale: return "stamp outside the allowed window";
    }
    return "?";
}

bool PackWQNPDatagram(std::string_view name, std::string_view body, uint32_t senderAddress,
                      uint64_t stamp, const std::vector<uint8_t>& key, std::vector<uint8_t>& out)
{
    // Rejecting a length equal to the field size leaves at least one byte of the zeroed buffer as
    // terminator.
    if (key.empty() || name.size() >= kWQNPNameSize || body.size() >= MAX_PAYLOAD_SIZE)
        return false;
    std::vector<uint8_t> datagram(kWQNPDatagramSize, 0);
    std::memcpy(&datagram[kWQNPNameOffset], name.data(), name.size());
    std::memcpy(&datagram[kWQNPBodyOffset], body.data(), body.size());
    // Highest byte first: 0x0A000001 is written as 10, 0, 0, 1.
    for (int i = 0; i < 4; ++i)
        datagram[kWQNPAddressOffset + i] = static_cast<uint8_t>(senderAddress >> (24 - 8 * i));
    for (int i = 0; i < 8; ++i)
        datagram[kWQNPStampOffset + i] = static_cast<uint8_t>(stamp >> (8 * i));
    // This must come after the address and stamp are written, because the MAC covers both.
    if (!Mac(key, datagram.data(), kWQNPMacOffset, &datagram[kWQNPMacOffset]))
        return false;
    out = std::move(datagram);
    return true;
}

WQNPCheck OpenWQNPDatagram(const uint8_t* data, size_t size, const std::vector<uint8_t>& key,
                           WQNPMessage& out)
{
    if (data == nullptr || size != kWQNPDatagramSize)
        return WQNPCheck::WrongSize;
    uint8_t mac[kWQNPMacSize];
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how
    // much of a MAC matched.
    if (!Mac(key, data, kWQNPMacOffset, mac) || CRYPTO_memcmp(mac, data + kWQNPMacOffset, kWQNPMacSize) != 0)
        return WQNPCheck::WrongMac;
    WQNPMessage message;
    message.name = FieldText(data + kWQNPNameOffset, kWQNPNameSize - 1);
    message.body = FieldText(data + kWQNPBodyOffset, MAX_PAYLOAD_SIZE - 1);
    message.senderAddress = ClaimedWQNPSender(data);
    message.stamp = ClaimedWQNPStamp(data);
    out = std::move(message);
    return WQNPCheck::Accepted;
}

uint32_t ClaimedWQNPSender(const uint8_t* datagram)
{
    uint32_t address = 0;
    for (size_t i = 0; i < 4; ++i)
        address = (address << 8) | datagram[kWQNPAddressOffset + i];
    return address;
}

uint64_t ClaimedWQNPStamp(const uint8_t* datagram)
{
    uint64_t stamp = 0;
    // The cast widens the byte before the shift; as a plain int, shifts of 32 and more would be
    // undefined.
    for (size_t i = 0; i < 8; ++i)
        stamp |= static_cast<uint64_t>(datagram[kWQNPStampOffset + i]) << (8 * i);
    return stamp;
}

} // namespace wq

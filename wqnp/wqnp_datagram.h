#pragma once

// The network-pattern datagram: a fixed 648-byte frame (reserved bytes, a channel name, an XML
// body) followed by an authentication trailer that binds the frame to the sending workstation's
// address and a per-sender increasing stamp under a keyed MAC (HMAC-SHA256 with the site's
// shared key). Packing and checking do no I/O.
//
//   offset  width  content
//   0       8      reserved, zero when sent, ignored on receipt
//   8       128    channel name, zero-terminated (at most 127 bytes)
//   136     512    body, the control message's XML text, zero-terminated (at most 511 bytes)
//   648     4      the sender's IPv4 address, network byte order
//   652     8      the sender's stamp: microseconds since 1970, strictly increasing per sender,
//                  little-endian
//   660     32     HMAC-SHA256 over bytes 0 to 659 with the shared key

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

inline constexpr size_t kWQNPFrameSize = 648;
inline constexpr size_t kWQNPNameOffset = 8;
inline constexpr size_t kWQNPNameSize = 128;
inline constexpr size_t kWQNPBodyOffset = 136;
/** The size of the body field; a body must be shorter (one byte stays for its terminator). */
inline constexpr size_t MAX_PAYLOAD_SIZE = 512;
inline constexpr size_t kWQNPAddressOffset = 648;
inline constexpr size_t kWQNPStampOffset = 652;
inline constexpr size_t kWQNPMacOffset = 660;
inline constexpr size_t kWQNPMacSize = 32;
/** The whole datagram as it travels. */
inline constexpr size_t kWQNPDatagramSize = kWQNPMacOffset + kWQNPMacSize;

inline constexpr char kWQNPPatternChannel[] = "wqnp.pattern.control";
inline constexpr char kWQNPViewerChannel[] = "wqnp.viewer.control";

/** One received or composed datagram, its texts read out. */
struct WQNPMessage {
    std::string name;          //< the channel name
    std::string body;          //< the XML text of the control message
    uint32_t senderAddress = 0; //< IPv4, host byte order
    uint64_t stamp = 0;        //< the sender's stamp (microseconds since 1970)
};

/** Why a datagram was not taken. */
enum class WQNPCheck {
    Accepted = 1,
    WrongSize,      //< not exactly kWQNPDatagramSize bytes
    WrongMac,       //< the MAC does not match the shared key (or there is no key)
    UnknownSender,  //< the sender's address is not a configured workstation
    Replayed,       //< the stamp is not newer than the last one taken from that sender
    Stale,          //< the stamp is further from the local clock than the allowed window
};

/** The text of a check result for log lines. */
const char* WQNPCheckText(WQNPCheck check);

/**
 * Builds a datagram. False (and `out` untouched) when the key is empty, the name is 128 bytes or
 * longer, or the body is MAX_PAYLOAD_SIZE bytes or longer.
 */
bool PackWQNPDatagram(std::string_view name, std::string_view body, uint32_t senderAddress,
                      uint64_t stamp, const std::vector<uint8_t>& key, std::vector<uint8_t>& out);

/**
 * Reads a datagram after checking its size and MAC. The last byte of the name and of the body
 * fields are forced to zero first, so an unterminated field is cut to 127 and 511 bytes. The
 * sender and stamp checks belong to the caller (WQNPReceiveGuard), which knows the
 * configuration and the senders seen.
 */
WQNPCheck OpenWQNPDatagram(const uint8_t* data, size_t size, const std::vector<uint8_t>& key,
                           WQNPMessage& out);

/** The sender's address (host byte order) and stamp that a datagram claims, unchecked: for log
 *  lines, and for a datagram that passed the checks. The datagram's bytes must reach as far. */
uint32_t ClaimedWQNPSender(const uint8_t* datagram);
uint64_t ClaimedWQNPStamp(const uint8_t* datagram);

} // namespace wq

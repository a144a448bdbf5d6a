#include "wqnp/wqnp_session_gate.h"

#include <algorithm>

namespace wq {

namespace {

/** Offsets in what a UDP socket's filter sees: the UDP header, then the transport header. */
constexpr uint32_t kTransport = 8;
constexpr uint32_t kSourcePortAt = kTransport + 0;
constexpr uint32_t kTypeAt = kTransport + 4;
constexpr uint32_t kGsiAt = kTransport + 8;

constexpr size_t kHeaderBytes = 16;
constexpr size_t kDataHeaderBytes = 8; //< sequence number and trailing edge
constexpr uint8_t kOptionsPresent = 0x01;
constexpr uint8_t kOptionLength = 0x00;

constexpr uint32_t kKeepAll = 0xffffffff;
/** The library's records of one sender besides the packets its window holds: the peer record,
 *  the window's slot table, its hash and list entries, allocator overhead. */
constexpr size_t kSessionRecordBytes = 4096;
/** A held packet's buffer header and allocator overhead beyond its bytes. */
constexpr size_t kPacketOverheadBytes = 256;
/** The session blocks one filter program holds at most: some 8 kB as the kernel charges it to
 *  the socket, well within the 20 kB it allows by default. */
constexpr size_t kMaxFilterSessions = 128;

uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

sock_filter Statement(uint16_t code, uint32_t k) { return sock_filter{code, 0, 0, k}; }
sock_filter Jump(uint16_t code, uint32_t k, uint8_t jumpIfTrue, uint8_t jumpIfFalse)
{
    return sock_filter{code, jumpIfTrue, jumpIfFalse, k};
}

constexpr uint16_t kLoadByte = BPF_LD | BPF_B | BPF_ABS;
constexpr uint16_t kLoadHalf = BPF_LD | BPF_H | BPF_ABS;
constexpr uint16_t kLoadWord = BPF_LD | BPF_W | BPF_ABS;
constexpr uint16_t kLoadScratch = BPF_LD | BPF_MEM;
constexpr uint16_t kStore = BPF_ST;
constexpr uint16_t kIfEqual = BPF_JMP | BPF_JEQ | BPF_K;
constexpr uint16_t kReturn = BPF_RET | BPF_K;

uint8_t TypeCode(WQNPPacketType type) { return static_cast<uint8_t>(type); }

} // namespace

bool ReadWQNPPacket(const uint8_t* data, size_t size, WQNPPacket& out)
{
    if (data == nullptr || size < kHeaderBytes)
        return false;
    WQNPPacket packet;
    packet.type = data[4];
    packet.session.sourcePort = BigEndian16(data);
    std::copy(data + 8, data + 14, packet.session.gsi.begin());
    if (packet.isData()) {
        size_t at = kHeaderBytes + kDataHeaderBytes;
        if (size < at)
            return false;
        packet.sequence = static_cast<uint32_t>(BigEndian16(data + kHeaderBytes)) << 16 | BigEndian16(data + kHeaderBytes + 2);
        if (data[5] & kOptionsPresent) {
            // The options start with their total length, which the payload follows.
            if (size < at + 4 || (data[at] & 0x7f) != kOptionLength || data[at + 1] != 4)
                return false;
            const size_t total = BigEndian16(data + at + 2);
            if (total < 4 || size - at < total)
                return false;
            at += total;
        }
        const size_t length = BigEndian16(data + 14);
        if (size - at < length)
            return false;
        packet.payload = data + at;
        packet.payloadSize = length;
    }
    out = packet;
    return true;
}

size_t WQNPSessionGate::SessionBytes(size_t windowPackets, size_t packetBytes)
{
    return kSessionRecordBytes + windowPackets * (packetBytes + kPacketOverheadBytes);
}

WQNPSessionGate::WQNPSessionGate(size_t budgetBytes, size_t sessionBytes, int64_t idleNs)
    : m_capacity(std::clamp<size_t>(budgetBytes / std::max<size_t>(sessionBytes, 1), 1, kMaxFilterSessions)),
      m_idleNs(idleNs)
{
    m_sessions.reserve(m_capacity);
}

bool WQNPSessionGate::admitted(const WQNPSession& session) const
{
    return std::any_of(m_sessions.begin(), m_sessions.end(), [&](const Entry& e) { return e.session == session; });
}

bool WQNPSessionGate::admit(const WQNPSession& session, int64_t nowNs, bool pinned)
{
    for (Entry& entry : m_sessions) {
        if (entry.session == session) {
            entry.heardNs = nowNs;
            entry.pinned = entry.pinned || pinned;
            return false;
        }
    }
    if (m_sessions.size() < m_capacity) {
        m_sessions.push_back({session, nowNs, pinned});
        return true;
    }
    // Full: the session heard longest ago makes room. Its state in the library ages out there.
    auto oldest = m_sessions.end();
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (!it->pinned && (oldest == m_sessions.end() || it->heardNs < oldest->heardNs))
            oldest = it;
    if (oldest == m_sessions.end())
        return false;
    *oldest = {session, nowNs, pinned};
    return true;
}

void WQNPSessionGate::heard(const WQNPSession& session, int64_t nowNs)
{
    for (Entry& entry : m_sessions)
        if (entry.session == session)
            entry.heardNs = nowNs;
}

bool WQNPSessionGate::expire(int64_t nowNs)
{
    const auto before = m_sessions.size();
    m_sessions.erase(std::remove_if(m_sessions.begin(), m_sessions.end(),
                                    [&](const Entry& e) { return !e.pinned && nowNs - e.heardNs > m_idleNs; }),
                     m_sessions.end());
    return m_sessions.size() != before;
}

std::vector<sock_filter> WQNPSessionGate::transportFilter() const
{
    // The packet's session is read once into the scratch words: a load from the packet costs
    // the kernel a dozen instructions, one from a scratch word a single one, and the kernel
    // charges the filter to the socket by its size. Every jump stays within its block, so the
    // program grows without the 255-instruction reach of a conditional jump ever mattering.
    std::vector<sock_filter> program = {
        Statement(kLoadByte, kTypeAt),
        Jump(kIfEqual, TypeCode(WQNPPacketType::SourcePath), 5, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::Poll), 4, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::OriginalData), 3, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::RepairData), 2, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::NakConfirm), 1, 0),
        Statement(kReturn, kKeepAll),
        Statement(kLoadWord, kGsiAt),
        Statement(kStore, 0),
        Statement(kLoadHalf, kGsiAt + 4),
        Statement(kStore, 1),
        Statement(kLoadHalf, kSourcePortAt),
        Statement(kStore, 2),
    };
    for (const Entry& entry : m_sessions) {
        const auto& g = entry.session.gsi;
        const uint32_t high = static_cast<uint32_t>(g[0]) << 24 | g[1] << 16 | g[2] << 8 | g[3];
        const uint32_t low = static_cast<uint32_t>(g[4]) << 8 | g[5];
        const sock_filter block[] = {
            Statement(kLoadScratch, 0), Jump(kIfEqual, high, 0, 5),
            Statement(kLoadScratch, 1), Jump(kIfEqual, low, 0, 3),
            Statement(kLoadScratch, 2), Jump(kIfEqual, entry.session.sourcePort, 0, 1),
            Statement(kReturn, kKeepAll),
        };
        program.insert(program.end(), std::begin(block), std::end(block));
    }
    program.push_back(Statement(kReturn, 0));
    return program;
}

std::vector<sock_filter> WQNPSessionGate::admissionFilter()
{
    return {
        Statement(kLoadByte, kTypeAt),
        Jump(kIfEqual, TypeCode(WQNPPacketType::SourcePath), 3, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::OriginalData), 2, 0),
        Jump(kIfEqual, TypeCode(WQNPPacketType::RepairData), 1, 0),
        Statement(kReturn, 0),
        Statement(kReturn, kKeepAll),
    };
}

} // namespace wq

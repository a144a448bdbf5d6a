#include "wqnp/wqnp_session_gate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "wqnp/tests/WQNPTransportPacket.h"

namespace wq {
namespace {

using testing::TransportPacket;

constexpr uint8_t kSpm = 0x00, kPoll = 0x01, kOdata = 0x04, kRdata = 0x05, kNak = 0x08, kNcf = 0x0a, kSpmr = 0x0c;

WQNPSession Session(uint8_t first, uint16_t port)
{
    return WQNPSession{{first, 2, 3, 4, 5, 6}, port};
}

TEST(WQNPPacket, ReadsTheSessionAndTheDataBytes)
{
    const std::vector<uint8_t> bytes = {'a', 'b', 'c', 'd'};
    std::vector<uint8_t> odata = TransportPacket(kOdata, Session(9, 0x1234), 0x01020307, bytes);
    WQNPPacket packet;
    ASSERT_TRUE(ReadWQNPPacket(odata.data(), odata.size(), packet));
    EXPECT_EQ(packet.session, Session(9, 0x1234));
    EXPECT_TRUE(packet.isData());
    EXPECT_EQ(packet.sequence, 0x01020307u);
    ASSERT_EQ(packet.payloadSize, 4u);
    EXPECT_EQ(std::string(packet.payload, packet.payload + 4), "abcd");

    // Options lie between the data header and the bytes; their first one gives their length.
    std::vector<uint8_t> withOptions = odata;
    withOptions[5] |= 0x01;
    const uint8_t options[] = {0x00, 4, 0, 8, 0x81, 4, 0, 0};
    withOptions.insert(withOptions.begin() + 24, std::begin(options), std::end(options));
    ASSERT_TRUE(ReadWQNPPacket(withOptions.data(), withOptions.size(), packet));
    EXPECT_EQ(std::string(packet.payload, packet.payload + packet.payloadSize), "abcd");

    std::vector<uint8_t> spm = TransportPacket(kSpm, Session(1, 80), 0, {});
    ASSERT_TRUE(ReadWQNPPacket(spm.data(), spm.size(), packet));
    EXPECT_FALSE(packet.isData());
    EXPECT_EQ(packet.payload, nullptr);
}

TEST(WQNPPacket, RefusesWhatItsHeadersDoNotCover)
{
    const std::vector<uint8_t> odata = TransportPacket(kOdata, Session(9, 1), 7, std::vector<uint8_t>(20, 'x'));
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = odata;
        change(bytes);
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        std::vector<uint8_t>(odata.begin(), odata.begin() + 15),                     // no whole header
        std::vector<uint8_t>(odata.begin(), odata.begin() + 23),                     // no data header
        std::vector<uint8_t>(odata.begin(), odata.end() - 1),                        // fewer bytes than claimed
        changed([](auto& b) { b[5] |= 0x01; }),                                      // options, none there
        changed([](auto& b) { b[5] |= 0x01, b[24] = 0x00, b[25] = 4, b[26] = 0xff; }), // options past the end
        changed([](auto& b) { b[5] |= 0x01, b[24] = 0x00, b[25] = 4, b[26] = 0, b[27] = 2; }), // shorter than itself
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        WQNPPacket packet;
        EXPECT_FALSE(ReadWQNPPacket(refused[i].data(), refused[i].size(), packet)) << "case " << i;
    }
}

TEST(WQNPSessionGate, HoldsWhatItsBudgetPaysForAndTheLeastRecentlyHeardMakesRoom)
{
    const size_t perSession = WQNPSessionGate::SessionBytes(128, 1500);
    EXPECT_GT(perSession, 128u * 1500u);
    EXPECT_EQ(WQNPSessionGate(3 * perSession + perSession / 2, perSession, 1000).capacity(), 3u);
    EXPECT_EQ(WQNPSessionGate(10, perSession, 1000).capacity(), 1u);
    EXPECT_EQ(WQNPSessionGate(size_t{1} << 40, perSession, 1000).capacity(), 128u); // one filter's room

    WQNPSessionGate gate(3 * perSession, perSession, 1000);
    EXPECT_TRUE(gate.admit(Session(0, 1), 0, true)); // this workstation's own
    EXPECT_TRUE(gate.admit(Session(1, 1), 10));
    EXPECT_TRUE(gate.admit(Session(2, 1), 20));
    EXPECT_FALSE(gate.admit(Session(2, 1), 30)); // known: heard again, nothing to attach
    gate.heard(Session(1, 1), 40);
    EXPECT_TRUE(gate.admit(Session(3, 1), 50)); // full: session 2, heard at 30, goes
    EXPECT_EQ(gate.size(), 3u);
    EXPECT_TRUE(gate.admitted(Session(0, 1)));
    EXPECT_TRUE(gate.admitted(Session(1, 1)));
    EXPECT_FALSE(gate.admitted(Session(2, 1)));
    EXPECT_TRUE(gate.admitted(Session(3, 1)));
    EXPECT_FALSE(gate.admitted(Session(3, 2))); // another port is another session

    // Silent sessions leave; the own one stays however long it is quiet.
    EXPECT_FALSE(gate.expire(1040));
    EXPECT_TRUE(gate.expire(1041));
    EXPECT_EQ(gate.size(), 2u);
    EXPECT_TRUE(gate.expire(5000));
    EXPECT_EQ(gate.size(), 1u);
    EXPECT_TRUE(gate.admitted(Session(0, 1)));

    WQNPSessionGate pinnedOnly(perSession, perSession, 1000);
    EXPECT_TRUE(pinnedOnly.admit(Session(0, 1), 0, true));
    EXPECT_FALSE(pinnedOnly.admit(Session(1, 1), 10)); // nothing may make room
    EXPECT_FALSE(pinnedOnly.admitted(Session(1, 1)));
}

/** A loopback UDP socket with a filter, and what of a series of packets sent to it comes out. */
class FilterProbe {
public:
    explicit FilterProbe(const std::vector<sock_filter>& program)
    {
        m_receiver = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        sock_fprog filter{static_cast<unsigned short>(program.size()), const_cast<sock_filter*>(program.data())};
        m_ready = m_receiver >= 0 && m_sender >= 0
            && ::setsockopt(m_receiver, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0
            && ::bind(m_receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::getsockname(m_receiver, reinterpret_cast<sockaddr*>(&address), &size) == 0
            && ::connect(m_sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~FilterProbe()
    {
        ::close(m_receiver);
        ::close(m_sender);
    }
    bool ready() const { return m_ready; }

    /** Sends each packet (its tag is the index), then one that every filter here passes, and
     *  gives the tags of those that came through before it. */
    std::string through(const std::vector<std::vector<uint8_t>>& packets, const std::vector<uint8_t>& marker)
    {
        for (size_t i = 0; i < packets.size(); ++i) {
            std::vector<uint8_t> tagged = packets[i];
            tagged.push_back(static_cast<uint8_t>('a' + i));
            EXPECT_EQ(::send(m_sender, tagged.data(), tagged.size(), 0), static_cast<ssize_t>(tagged.size()));
        }
        std::vector<uint8_t> last = marker;
        last.push_back('.');
        ::send(m_sender, last.data(), last.size(), 0);
        std::string tags;
        uint8_t buffer[2048];
        for (;;) {
            pollfd fd{m_receiver, POLLIN, 0};
            if (::poll(&fd, 1, 10000) != 1)
                return tags + "(timeout)";
            const ssize_t size = ::recv(m_receiver, buffer, sizeof buffer, 0);
            if (size <= 0 || buffer[size - 1] == '.')
                return tags;
            tags += static_cast<char>(buffer[size - 1]);
        }
    }
    uint32_t drops() const
    {
        uint32_t memory[SK_MEMINFO_VARS]{};
        socklen_t size = sizeof memory;
        ::getsockopt(m_receiver, SOL_SOCKET, SO_MEMINFO, memory, &size);
        return memory[SK_MEMINFO_DROPS];
    }

private:
    int m_receiver = -1;
    int m_sender = -1;
    bool m_ready = false;
};

TEST(WQNPSessionGate, TheKernelLetsThroughOnlyTheListedSessionsPackets)
{
    WQNPSessionGate gate(1 << 20, WQNPSessionGate::SessionBytes(16, 1500), 1000);
    const WQNPSession known = Session(7, 0x4321), sameIdOtherPort = Session(7, 0x4322), stranger = Session(8, 0x4321);
    gate.admit(Session(1, 1), 0, true);
    gate.admit(known, 0);
    const std::vector<uint8_t> data(40, 'd');
    FilterProbe probe(gate.transportFilter());
    ASSERT_TRUE(probe.ready());
    const std::string through = probe.through(
        {
            TransportPacket(kOdata, known, 1, data),            // a: listed
            TransportPacket(kSpm, known, 0, {}),                // b: listed
            TransportPacket(kOdata, sameIdOtherPort, 1, data),  // c
            TransportPacket(kSpm, stranger, 0, {}),             // d
            TransportPacket(kRdata, stranger, 1, data),         // e
            TransportPacket(kPoll, stranger, 0, {}),            // f
            TransportPacket(kNcf, stranger, 0, {}),             // g
            TransportPacket(kNak, stranger, 0, {}),             // h: makes no session
            TransportPacket(kSpmr, stranger, 0, {}),            // i: makes no session
            std::vector<uint8_t>{1, 2, 3},                      // j: too short to tell
            TransportPacket(kRdata, Session(1, 1), 2, data),    // k: the own session
        },
        TransportPacket(kNak, stranger, 0, {}));
    EXPECT_EQ(through, "abhik");
    EXPECT_EQ(probe.drops(), 6u); // what the transport's socket counts as dropped

    FilterProbe admission(WQNPSessionGate::admissionFilter());
    ASSERT_TRUE(admission.ready());
    EXPECT_EQ(admission.through(
                  {
                      TransportPacket(kOdata, stranger, 1, data), // a
                      TransportPacket(kRdata, stranger, 1, data), // b
                      TransportPacket(kSpm, stranger, 0, {}),     // c: tells that the session lives
                      TransportPacket(kNak, stranger, 0, {}),     // d
                      TransportPacket(kNcf, stranger, 0, {}),     // e
                      std::vector<uint8_t>{1, 2},                 // f
                  },
                  TransportPacket(kSpm, stranger, 0, {})),
              "abc");
}

TEST(WQNPSessionGate, AFullListStillFitsOneFilterProgram)
{
    WQNPSessionGate gate(size_t{1} << 40, 1, 1000);
    for (size_t i = 0; i < gate.capacity(); ++i)
        gate.admit(WQNPSession{{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0, 0, 0, 0}, 9}, 0);
    ASSERT_EQ(gate.size(), gate.capacity());
    const std::vector<sock_filter> program = gate.transportFilter();
    EXPECT_LE(program.size(), size_t{BPF_MAXINSNS});
    FilterProbe probe(program); // the kernel checks the program when it is attached
    ASSERT_TRUE(probe.ready());
    const WQNPSession last{{static_cast<uint8_t>(gate.capacity() - 1), static_cast<uint8_t>((gate.capacity() - 1) >> 8),
                            0, 0, 0, 0},
                           9};
    EXPECT_EQ(probe.through({TransportPacket(kSpm, last, 0, {}), TransportPacket(kSpm, Session(0, 10), 0, {})},
                            TransportPacket(kNak, last, 0, {})),
              "a");
}

} // namespace
} // namespace wq

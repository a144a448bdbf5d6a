#include "wqnp/wqnp_session_gate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "wqnp/tests/ClassicFilter.h"
#include "wqnp/tests/WQNPTransportPacket.h"

namespace wq {
namespace {

using testing::TransportPacket;

constexpr uint8_t kSpm = 0x00, kPoll = 0x01, kOdata = 0x04, kRdata = 0x05, kNak = 0x08, kNcf = 0x0a, kSpmr = 0x0c;
/** The lead of a session that has sent nothing yet: its first packet carries sequence 0. */
constexpr uint32_t kBeforeFirst = 0xffffffff;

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

TEST(WQNPSessionGate, HoldsWhatItsBudgetPaysForAndTakesNoNewcomerWhenFull)
{
    const size_t perSession = WQNPSessionGate::SessionBytes(128, 1500);
    EXPECT_GT(perSession, 128u * 1500u);
    EXPECT_EQ(WQNPSessionGate(3 * perSession + perSession / 2, perSession, 1000).capacity(), 3u);
    EXPECT_EQ(WQNPSessionGate(10, perSession, 1000).capacity(), 1u);
    EXPECT_EQ(WQNPSessionGate(size_t{1} << 40, perSession, 1000).capacity(), 112u); // one filter's room

    WQNPSessionGate gate(3 * perSession, perSession, 1000);
    EXPECT_TRUE(gate.admit(Session(0, 1), 0, kBeforeFirst, true)); // this workstation's own
    EXPECT_TRUE(gate.admit(Session(1, 1), 10, 7));
    EXPECT_TRUE(gate.admit(Session(2, 1), 20, 7));
    EXPECT_FALSE(gate.admit(Session(2, 1), 30, 7)); // known: heard again, nothing to attach
    gate.heard(Session(1, 1), 40);
    // Full: the sessions listed are what the transport may hold; a newcomer waits for room.
    EXPECT_FALSE(gate.admit(Session(3, 1), 50, 7));
    EXPECT_FALSE(gate.admitted(Session(3, 1)));
    EXPECT_FALSE(gate.admitted(Session(2, 2))); // another port is another session

    // Silent sessions leave; the own one stays however long it is quiet.
    EXPECT_FALSE(gate.expire(1030));
    EXPECT_TRUE(gate.expire(1031)); // session 2, heard at 30
    EXPECT_EQ(gate.size(), 2u);
    EXPECT_TRUE(gate.admit(Session(3, 1), 1040, 7));
    EXPECT_TRUE(gate.expire(5000));
    EXPECT_EQ(gate.size(), 1u);
    EXPECT_TRUE(gate.admitted(Session(0, 1)));

    WQNPSessionGate pinnedOnly(perSession, perSession, 1000);
    EXPECT_TRUE(pinnedOnly.admit(Session(0, 1), 0, kBeforeFirst, true));
    EXPECT_FALSE(pinnedOnly.admit(Session(1, 1), 10, 7)); // nothing may make room
    EXPECT_FALSE(pinnedOnly.admitted(Session(1, 1)));
}

TEST(WQNPSessionGate, ASessionThatDepartedComesBackOnlyOnceTheTransportHasForgottenIt)
{
    const size_t perSession = WQNPSessionGate::SessionBytes(128, 1500);
    WQNPSessionGate gate(2 * perSession, perSession, 1000);
    ASSERT_TRUE(gate.admit(Session(0, 1), 0, kBeforeFirst, true));
    ASSERT_TRUE(gate.admit(Session(1, 1), 0, 7));
    EXPECT_TRUE(gate.depart(Session(1, 1), 100));
    EXPECT_FALSE(gate.depart(Session(1, 1), 200)); // gone already
    EXPECT_FALSE(gate.admitted(Session(1, 1)));
    EXPECT_TRUE(gate.departed(Session(1, 1)));
    // The transport may still hold its disturbed window: it counts against the budget, and a
    // datagram of it that passes the checks does not let it through again.
    EXPECT_EQ(gate.size(), 2u);
    EXPECT_FALSE(gate.admit(Session(1, 1), 500, 9));
    EXPECT_FALSE(gate.admit(Session(2, 1), 500, 9));
    gate.heard(Session(1, 1), 1099); // its packets keep coming: nothing of that reaches the transport
    EXPECT_FALSE(gate.expire(1099));
    // Forgotten: its place is free, for itself or another.
    EXPECT_TRUE(gate.admit(Session(2, 1), 1100, 9));
    EXPECT_FALSE(gate.departed(Session(1, 1)));
    EXPECT_FALSE(gate.admit(Session(1, 1), 1100, 9)); // full again

    // The own session departs too, but stays listed: the transport answers requests about it.
    EXPECT_TRUE(gate.depart(Session(0, 1), 2000));
    gate.heard(Session(2, 1), 100000);
    EXPECT_FALSE(gate.expire(100000));
    EXPECT_TRUE(gate.departed(Session(0, 1)));
    EXPECT_TRUE(gate.admit(Session(0, 1), 100000, 40));
    EXPECT_TRUE(gate.expire(10000000)); // the other one, silent; the own one is still pinned
    EXPECT_EQ(gate.size(), 1u);
    EXPECT_TRUE(gate.admitted(Session(0, 1)));
}

constexpr uint32_t kLead = 1000; //< the highest sequence the listed session has shown
const WQNPSession kListed = Session(7, 0x4321);
const WQNPSession kOwn = Session(1, 0x1111);
constexpr uint32_t kGroup = 0xEFC00A01;
constexpr uint32_t kNla = 0x7F000001;
const std::vector<uint8_t> kPayload(40, 'd');

struct Case {
    const char* name;
    std::vector<uint8_t> packet;
    WQNPVerdict verdict;
};

std::vector<uint8_t> Cut(std::vector<uint8_t> packet, size_t size)
{
    packet.resize(size);
    return packet;
}

std::vector<uint8_t> WithOptions(std::vector<uint8_t> packet, uint8_t flags)
{
    packet[5] |= flags;
    return packet;
}

/** A gate holding this workstation's own session (nothing sent yet) and one other, whose lead is
 *  kLead, whose path counter 100 and whose packets come from kNla. */
WQNPSessionGate ListedGate()
{
    WQNPSessionGate gate(1 << 24, WQNPSessionGate::SessionBytes(16, 1500), 1000);
    gate.admit(kOwn, 0, kBeforeFirst, true);
    gate.admit(kListed, 0, kLead);
    gate.comesFrom(kListed, kNla);
    gate.showedPath(kListed, 100);
    gate.follow();
    return gate;
}

std::vector<Case> PlausibilityCases()
{
    using testing::DataPacket;
    using testing::PathPacket;
    using testing::RepairRequestPacket;
    constexpr uint32_t kBehind = WQNPSessionGate::kBehind, kAhead = WQNPSessionGate::kAhead;
    constexpr uint32_t kHalf = 0x7fffffff;
    const WQNPSession stranger = Session(8, 0x4321);
    return {
        {"the next data packet", DataPacket(kOdata, kListed, kLead + 1, kLead - 10, kPayload), WQNPVerdict::Passes},
        {"a repair at the window's end", DataPacket(kRdata, kListed, kLead - kBehind, kLead - kBehind, kPayload),
         WQNPVerdict::Passes},
        {"a repair behind it", DataPacket(kRdata, kListed, kLead - kBehind - 1, kLead - kBehind - 1, kPayload),
         WQNPVerdict::Implausible},
        {"data as far ahead as may be", DataPacket(kOdata, kListed, kLead + kAhead, kLead, kPayload),
         WQNPVerdict::Passes},
        {"data one further", DataPacket(kOdata, kListed, kLead + kAhead + 1, kLead, kPayload), WQNPVerdict::Implausible},
        {"data 1,000 ahead", DataPacket(kOdata, kListed, kLead + 1001, kLead, kPayload), WQNPVerdict::Implausible},
        {"data half the sequence space ahead", DataPacket(kOdata, kListed, kLead + 1 + kHalf, kLead + 1 + kHalf, kPayload),
         WQNPVerdict::Implausible},
        {"a trailing edge 10,000 ahead", DataPacket(kOdata, kListed, kLead + 1, kLead + 10001, kPayload),
         WQNPVerdict::Implausible},
        {"a trailing edge far behind", DataPacket(kOdata, kListed, kLead + 1, kLead - 100000, kPayload),
         WQNPVerdict::Implausible},
        {"parity data", WithOptions(DataPacket(kOdata, kListed, kLead + 1, kLead, kPayload), 0x80),
         WQNPVerdict::Refused},
        {"data of a session not listed", DataPacket(kOdata, stranger, kLead + 1, kLead, kPayload), WQNPVerdict::Unlisted},
        {"data of the listed id on another port", DataPacket(kOdata, Session(7, 0x4322), kLead + 1, kLead, kPayload),
         WQNPVerdict::Unlisted},
        {"a path message", PathPacket(kListed, 101, kLead - 200, kLead + 1, kNla), WQNPVerdict::Passes},
        {"a path message leading half the space ahead", PathPacket(kListed, 101, kLead, kLead + kHalf, kNla),
         WQNPVerdict::Implausible},
        {"a path message trailing 10,000 ahead", PathPacket(kListed, 101, kLead + 10000, kLead + 10000, kNla),
         WQNPVerdict::Implausible},
        {"a path counter as far ahead as may be",
         PathPacket(kListed, 100 + WQNPSessionGate::kPathAhead, kLead, kLead, kNla), WQNPVerdict::Passes},
        {"a path counter one further", PathPacket(kListed, 101 + WQNPSessionGate::kPathAhead, kLead, kLead, kNla),
         WQNPVerdict::Implausible},
        {"a path counter half the space ahead", PathPacket(kListed, 100 + kHalf, kLead, kLead, kNla),
         WQNPVerdict::Implausible},
        {"a path counter behind", PathPacket(kListed, 100 - WQNPSessionGate::kPathBehind - 1, kLead, kLead, kNla),
         WQNPVerdict::Implausible},
        {"a path message sending requests elsewhere", PathPacket(kListed, 101, kLead, kLead, 0x7F000009),
         WQNPVerdict::Implausible},
        {"a path message with an address of another family",
         [] {
             std::vector<uint8_t> packet = PathPacket(kListed, 101, kLead, kLead, kNla);
             packet[29] = 2;
             return packet;
         }(),
         WQNPVerdict::Implausible},
        {"a path message cut before its address", Cut(PathPacket(kListed, 101, kLead, kLead, kNla), 30),
         WQNPVerdict::Refused},
        {"the own session's first path message (no counter, no address shown yet)",
         PathPacket(kOwn, 12345, 0, kBeforeFirst, 0x7F000009), WQNPVerdict::Passes},
        {"the own session's first data packet", DataPacket(kOdata, kOwn, 0, 0, kPayload), WQNPVerdict::Passes},
        {"a repair confirmation", RepairRequestPacket(kNcf, kListed, kLead - 3, kNla, kGroup), WQNPVerdict::Passes},
        {"a repair confirmation half the space ahead", RepairRequestPacket(kNcf, kListed, kLead + kHalf, kNla, kGroup),
         WQNPVerdict::Implausible},
        {"a repair confirmation with a list", WithOptions(RepairRequestPacket(kNcf, kListed, kLead, kNla, kGroup), 0x01),
         WQNPVerdict::Refused},
        {"a poll", testing::TransportPacket(kPoll, kListed, 0, std::vector<uint8_t>(16)), WQNPVerdict::Passes},
        {"a request for a repair of the own session", RepairRequestPacket(kNak, kOwn, 3, kNla, kGroup),
         WQNPVerdict::Passes},
        {"a request for a repair of another session", RepairRequestPacket(kNak, kListed, kLead, kNla, kGroup),
         WQNPVerdict::Refused},
        {"a request for the own session's path", testing::PathRequestPacket(kOwn), WQNPVerdict::Passes},
        {"a request for another session's path", testing::PathRequestPacket(kListed), WQNPVerdict::Refused},
        {"a poll response", testing::TransportPacket(0x02, kListed, 0, {}), WQNPVerdict::Refused},
        {"an unknown type", testing::TransportPacket(0x33, kListed, 0, {}), WQNPVerdict::Refused},
        {"three bytes", {1, 2, 3}, WQNPVerdict::Refused},
        {"a data header cut short", Cut(DataPacket(kOdata, kListed, kLead, kLead, {}), 20), WQNPVerdict::Refused},
    };
}

TEST(WQNPSessionGate, BoundsEverySequenceNumberBySessionAndTheProgramSaysTheSame)
{
    const WQNPSessionGate gate = ListedGate();
    const std::vector<sock_filter> program = gate.transportFilter();
    for (const Case& c : PlausibilityCases()) {
        EXPECT_EQ(gate.classify(c.packet.data(), c.packet.size()), c.verdict) << c.name;
        const std::optional<uint32_t> kept =
            testing::RunClassicFilter(program, testing::AsFiltered(c.packet.data(), c.packet.size()));
        ASSERT_TRUE(kept.has_value()) << c.name;
        EXPECT_EQ(*kept != 0, c.verdict == WQNPVerdict::Passes) << c.name;
    }
}

TEST(WQNPSessionGate, BoundsWrapAroundTheSequenceSpace)
{
    // A session whose sequence numbers wrap from 2^32-1 to 0.
    WQNPSessionGate gate(1 << 24, WQNPSessionGate::SessionBytes(16, 1500), 1000);
    gate.admit(kListed, 0, 0xfffffff0u);
    const std::vector<sock_filter> program = gate.transportFilter();
    const std::pair<uint32_t, WQNPVerdict> cases[] = {
        {0xfffffff1u, WQNPVerdict::Passes},
        {0x00000005u, WQNPVerdict::Passes},
        {0xfffffff0u + WQNPSessionGate::kAhead, WQNPVerdict::Passes},
        {0xfffffff0u + WQNPSessionGate::kAhead + 1, WQNPVerdict::Implausible},
        {0xfffffff0u - WQNPSessionGate::kBehind, WQNPVerdict::Passes},
        {0xfffffff0u - WQNPSessionGate::kBehind - 1, WQNPVerdict::Implausible},
        {0x7ffffff0u, WQNPVerdict::Implausible},
    };
    for (const auto& [sequence, verdict] : cases) {
        const std::vector<uint8_t> packet = testing::DataPacket(kOdata, kListed, sequence, sequence, kPayload);
        EXPECT_EQ(gate.classify(packet.data(), packet.size()), verdict) << std::hex << sequence;
        EXPECT_EQ(*testing::RunClassicFilter(program, testing::AsFiltered(packet.data(), packet.size())) != 0,
                  verdict == WQNPVerdict::Passes)
            << std::hex << sequence;
    }
}

TEST(WQNPSessionGate, FollowsWhatTheSessionShowsAndNothingElse)
{
    WQNPSessionGate gate = ListedGate();
    const auto verdict = [&](uint32_t sequence) {
        const std::vector<uint8_t> packet = testing::DataPacket(kOdata, kListed, sequence, sequence, kPayload);
        return gate.classify(packet.data(), packet.size());
    };
    constexpr uint32_t kAhead = WQNPSessionGate::kAhead;
    // Sequences beyond the bounds are not taken, whatever the datagram in them: only the
    // transport's own window could tell whether they are the sender's.
    EXPECT_FALSE(gate.showed(kListed, kLead + kAhead + 5));
    EXPECT_FALSE(gate.follow());
    EXPECT_EQ(verdict(kLead + kAhead + 5), WQNPVerdict::Implausible);
    // Within them the filter follows once half the room ahead is used.
    EXPECT_FALSE(gate.showed(kListed, kLead + kAhead / 2 - 1));
    EXPECT_TRUE(gate.showed(kListed, kLead + kAhead / 2));
    EXPECT_EQ(verdict(kLead + kAhead + 5), WQNPVerdict::Implausible); // not before it follows
    EXPECT_TRUE(gate.follow());
    EXPECT_FALSE(gate.follow());
    EXPECT_EQ(verdict(kLead + kAhead + 5), WQNPVerdict::Passes);
    EXPECT_EQ(verdict(kLead - 10), WQNPVerdict::Passes); // a repair of what came before
    EXPECT_FALSE(gate.showed(kListed, kLead + 3)); // older: the lead stays
    // The sender's address is learnt once, from its first datagram that passed the checks.
    EXPECT_FALSE(gate.comesFrom(kListed, 0x7F000009));
    const std::vector<uint8_t> path = testing::PathPacket(kListed, 101, kLead, kLead, kNla);
    EXPECT_EQ(gate.classify(path.data(), path.size()), WQNPVerdict::Passes);
    // A session that left the filter shows nothing more.
    gate.depart(kListed, 10);
    EXPECT_FALSE(gate.showed(kListed, kLead + kAhead));
    EXPECT_EQ(verdict(kLead + kAhead), WQNPVerdict::Unlisted);
}

TEST(WQNPSessionGate, APathCounterTakenFromAForgerIsToldByTheSendersOwnFallingBehind)
{
    // A path message's counter is bounded only from the first one taken. A forger's, written
    // into the session before any of the sender's own, is taken with a counter half the space
    // ahead; the sender's own then all lie behind the bounds.
    constexpr uint32_t kHalf = 0x7fffffff;
    struct Step {
        const char* what;
        uint32_t counter, lead, address;
        bool fellBehind; //< the session must leave the filter
    };
    const auto run = [](uint32_t taken, std::initializer_list<Step> steps) {
        WQNPSessionGate gate(1 << 24, WQNPSessionGate::SessionBytes(16, 1500), 1000);
        gate.admit(kListed, 0, kLead);
        gate.comesFrom(kListed, kNla);
        gate.showedPath(kListed, taken);
        gate.follow();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const std::vector<uint8_t> packet = testing::PathPacket(kListed, step.counter, kLead, step.lead, step.address);
            // What the receiving thread does with a path message of a session the transport carries.
            bool fellBehind = false;
            const WQNPVerdict verdict = gate.classify(packet.data(), packet.size());
            if (verdict == WQNPVerdict::Passes)
                gate.showedPath(kListed, step.counter);
            else if (verdict == WQNPVerdict::Implausible)
                fellBehind = gate.pathFellBehind(kListed, packet.data(), packet.size());
            EXPECT_EQ(fellBehind, step.fellBehind);
        }
    };
    {
        SCOPED_TRACE("a forger's counter taken first");
        run(100 + kHalf, {{"the sender's own", 101, kLead, kNla, false},
                          {"a forger's ahead of the bounds", 100 + kHalf + 1000, kLead, kNla, false},
                          {"one unlike the session's lead", 102, kLead + 100000, kNla, false},
                          {"one unlike its address", 102, kLead, 0x7F000009, false},
                          {"the sender's own again", 102, kLead, kNla, false},
                          {"and the third in a row", 103, kLead, kNla, true}});
    }
    {
        SCOPED_TRACE("the sender's counter taken first");
        run(100, {{"a forger's half the space ahead", 100 + kHalf, kLead, kNla, false},
                  {"and another", 101 + kHalf, kLead, kNla, false},
                  {"the sender's own passes between", 101, kLead, kNla, false},
                  {"a forger's again", 102 + kHalf, kLead, kNla, false},
                  {"and again", 103 + kHalf, kLead, kNla, false},
                  {"the sender's own passes", 102, kLead, kNla, false},
                  {"a burst past the bounds runs ahead", 102 + WQNPSessionGate::kPathAhead + 10, kLead, kNla, false},
                  {"and on", 103 + WQNPSessionGate::kPathAhead + 10, kLead, kNla, false},
                  {"and on", 104 + WQNPSessionGate::kPathAhead + 10, kLead, kNla, false}});
    }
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
    /** What the kernel charges the socket for its options, the filter among them. */
    uint32_t optionMemory() const { return memoryInfo(SK_MEMINFO_OPTMEM); }
    uint32_t drops() const { return memoryInfo(SK_MEMINFO_DROPS); }

private:
    uint32_t memoryInfo(int which) const
    {
        uint32_t memory[SK_MEMINFO_VARS]{};
        socklen_t size = sizeof memory;
        ::getsockopt(m_receiver, SOL_SOCKET, SO_MEMINFO, memory, &size);
        return memory[which];
    }

    int m_receiver = -1;
    int m_sender = -1;
    bool m_ready = false;
};

TEST(WQNPSessionGate, TheKernelRunsTheProgramAsTheGateSays)
{
    const WQNPSessionGate gate = ListedGate();
    FilterProbe probe(gate.transportFilter());
    ASSERT_TRUE(probe.ready());
    const std::vector<Case> cases = PlausibilityCases();
    std::vector<std::vector<uint8_t>> packets;
    std::string expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        packets.push_back(cases[i].packet);
        if (cases[i].verdict == WQNPVerdict::Passes)
            expected += static_cast<char>('a' + i);
    }
    EXPECT_EQ(probe.through(packets, testing::DataPacket(kOdata, kListed, kLead + 1, kLead, kPayload)), expected);
    EXPECT_EQ(probe.drops(), cases.size() - expected.size()); // what the transport's socket counts as dropped

    const std::vector<uint8_t> data(40, 'd');
    const WQNPSession stranger = Session(8, 0x4321);
    FilterProbe admission(WQNPSessionGate::admissionFilter());
    ASSERT_TRUE(admission.ready());
    EXPECT_EQ(admission.through(
                  {
                      TransportPacket(kOdata, stranger, 1, data), // a
                      TransportPacket(kRdata, stranger, 1, data), // b
                      TransportPacket(kSpm, stranger, 0, {}),     // c: tells that the session lives
                      TransportPacket(kNak, stranger, 0, {}),     // d
                      TransportPacket(kNcf, stranger, 0, {}),     // e: counted when implausible
                      TransportPacket(kPoll, stranger, 0, {}),    // f
                      std::vector<uint8_t>{1, 2},                 // g
                  },
                  TransportPacket(kSpm, stranger, 0, {})),
              "abce");
}

TEST(WQNPSessionGate, AFullListStillFitsOneFilterProgram)
{
    WQNPSessionGate gate(size_t{1} << 40, 1, 1000);
    gate.admit(Session(0xff, 1), 0, kBeforeFirst, true);
    for (size_t i = 1; i < gate.capacity(); ++i)
        gate.admit(WQNPSession{{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0, 0, 0, 0}, 9}, 0, 0);
    ASSERT_EQ(gate.size(), gate.capacity());
    for (size_t i = 1; i < gate.capacity(); ++i) // every session with a path counter: the longest blocks
        gate.showedPath(WQNPSession{{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0, 0, 0, 0}, 9}, 3);
    gate.follow();
    const std::vector<sock_filter> program = gate.transportFilter();
    EXPECT_LE(program.size(), size_t{BPF_MAXINSNS});
    FilterProbe probe(program); // the kernel checks the program when it is attached
    ASSERT_TRUE(probe.ready());
    // What the kernel charges the socket for it: within the 20 kB that kernels allow by default
    // (this one may allow more).
    EXPECT_LE(probe.optionMemory(), 20480u);
    const WQNPSession last{{static_cast<uint8_t>(gate.capacity() - 1), static_cast<uint8_t>((gate.capacity() - 1) >> 8),
                            0, 0, 0, 0},
                           9};
    EXPECT_EQ(probe.through({testing::PathPacket(last, 4, 0, 0, kNla), testing::PathPacket(Session(0, 10), 4, 0, 0, kNla)},
                            testing::DataPacket(kOdata, last, 1, 0, kPayload)),
              "a");
}

} // namespace
} // namespace wq

#include "wqnp/wqnp_session_gate.h"

#include <algorithm>
#include <cassert>

namespace wq {

namespace {

/** Offsets in the transport packet (the UDP payload). */
constexpr uint32_t kSourcePortAt = 0;
constexpr uint32_t kDestinationPortAt = 2;
constexpr uint32_t kTypeAt = 4;
constexpr uint32_t kOptionsAt = 5;
constexpr uint32_t kGsiAt = 8;
constexpr uint32_t kSequenceAt = 16; //< data, repair confirmations, path messages' own counter
constexpr uint32_t kTrailAt = 20;    //< data and path messages
constexpr uint32_t kPathLeadAt = 24;
constexpr uint32_t kPathAddressFamilyAt = 28; //< the address for requests: its family, then IPv4
constexpr uint32_t kPathAddressAt = 32;
constexpr uint16_t kIPv4Family = 1;
/** What a UDP socket's filter sees in front of the transport packet: the UDP header. */
constexpr uint32_t kUdpHeader = 8;

constexpr size_t kHeaderBytes = 16;
constexpr size_t kDataHeaderBytes = 8; //< sequence number and trailing edge
constexpr uint8_t kOptionsPresent = 0x01;
constexpr uint8_t kParity = 0x80;
constexpr uint8_t kOptionLength = 0x00;

constexpr uint32_t kKeepAll = 0xffffffff;
/** The library's records of one sender besides the packets its window holds: the peer record,
 *  the window's slot table, its hash and list entries, allocator overhead. */
constexpr size_t kSessionRecordBytes = 4096;
/** A held packet's buffer header and allocator overhead beyond its bytes. */
constexpr size_t kPacketOverheadBytes = 256;
/** The session blocks one filter program holds at most: some 16 kB as the kernel charges it to
 *  the socket, within the 20 kB it allows by default. */
constexpr size_t kMaxFilterSessions = 112;

/** The span of sequence numbers a session's packets may carry, counted from its bound's low end. */
constexpr uint32_t kSequenceSpan = WQNPSessionGate::kBehind + WQNPSessionGate::kAhead;
constexpr uint32_t kPathSpan = WQNPSessionGate::kPathBehind + WQNPSessionGate::kPathAhead;
/** The path span of a session that has shown no path message yet: any counter. */
constexpr uint32_t kAnySpan = 0xffffffff;

uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t BigEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint8_t TypeCode(WQNPPacketType type) { return static_cast<uint8_t>(type); }

/** Whether sequence number `a` comes after `b` (they wrap around). */
bool SequenceAfter(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) > 0;
}

/** What the filter's checks are made of, per packet kind (kept in a scratch word). */
enum Kind : uint32_t { kData = 1, kPath = 2, kConfirm = 3, kPoll = 4 };

/** Scratch words of the program. */
enum Scratch : uint32_t { kGsiHigh = 0, kGsiLow, kPort, kKind, kLeadBase, kPathBase, kPathSpanWord, kValue, kAddress };

/**
 * Classic filter programs with named jump targets. A conditional jump reaches 255 instructions
 * at most: the program keeps them short and joins far parts with unconditional jumps, which
 * reach anywhere.
 */
class Program {
public:
    using Label = size_t;

    Label label()
    {
        m_targets.push_back(kUnplaced);
        return m_targets.size() - 1;
    }
    void place(Label label) { m_targets[label] = m_code.size(); }

    void op(uint16_t code, uint32_t k = 0) { m_code.push_back(sock_filter{code, 0, 0, k}); }
    /** A conditional jump to `ifTrue` or `ifFalse`; an unset label goes on to the next. */
    void jump(uint16_t code, uint32_t k, std::optional<Label> ifTrue, std::optional<Label> ifFalse)
    {
        if (ifTrue)
            m_fixes.push_back({m_code.size(), *ifTrue, Fix::True});
        if (ifFalse)
            m_fixes.push_back({m_code.size(), *ifFalse, Fix::False});
        m_code.push_back(sock_filter{code, 0, 0, k});
    }
    void jumpAlways(Label target)
    {
        m_fixes.push_back({m_code.size(), target, Fix::Always});
        m_code.push_back(sock_filter{BPF_JMP | BPF_JA, 0, 0, 0});
    }

    std::vector<sock_filter> finish()
    {
        for (const Fix& fix : m_fixes) {
            assert(m_targets[fix.target] != kUnplaced && m_targets[fix.target] > fix.at);
            const size_t distance = m_targets[fix.target] - fix.at - 1;
            sock_filter& insn = m_code[fix.at];
            if (fix.kind == Fix::Always) {
                insn.k = static_cast<uint32_t>(distance);
                continue;
            }
            assert(distance <= 255);
            (fix.kind == Fix::True ? insn.jt : insn.jf) = static_cast<uint8_t>(distance);
        }
        return std::move(m_code);
    }

private:
    static constexpr size_t kUnplaced = ~size_t{0};
    struct Fix {
        size_t at;
        Label target;
        enum { True, False, Always } kind;
    };
    std::vector<sock_filter> m_code;
    std::vector<size_t> m_targets;
    std::vector<Fix> m_fixes;
};

constexpr uint16_t kLoadByte = BPF_LD | BPF_B | BPF_ABS;
constexpr uint16_t kLoadHalf = BPF_LD | BPF_H | BPF_ABS;
constexpr uint16_t kLoadWord = BPF_LD | BPF_W | BPF_ABS;
constexpr uint16_t kLoadConstant = BPF_LD | BPF_IMM;
constexpr uint16_t kLoadScratch = BPF_LD | BPF_MEM;
constexpr uint16_t kLoadScratchX = BPF_LDX | BPF_MEM;
constexpr uint16_t kStore = BPF_ST;
constexpr uint16_t kSubtractX = BPF_ALU | BPF_SUB | BPF_X;
constexpr uint16_t kIfEqual = BPF_JMP | BPF_JEQ | BPF_K;
constexpr uint16_t kIfAbove = BPF_JMP | BPF_JGT | BPF_K;
constexpr uint16_t kIfAboveX = BPF_JMP | BPF_JGT | BPF_X;
constexpr uint16_t kIfEqualX = BPF_JMP | BPF_JEQ | BPF_X;
constexpr uint16_t kIfAnyBit = BPF_JMP | BPF_JSET | BPF_K;
constexpr uint16_t kReturn = BPF_RET | BPF_K;

uint32_t GsiHigh(const WQNPSession& s)
{
    const auto& g = s.gsi;
    return static_cast<uint32_t>(g[0]) << 24 | g[1] << 16 | g[2] << 8 | g[3];
}
uint32_t GsiLow(const WQNPSession& s) { return static_cast<uint32_t>(s.gsi[4]) << 8 | s.gsi[5]; }

/** Whether `value` lies in the `span` sequence numbers from `base` on. */
bool Within(uint32_t value, uint32_t base, uint32_t span) { return value - base <= span; }

} // namespace

bool ReadWQNPPacket(const uint8_t* data, size_t size, WQNPPacket& out)
{
    if (data == nullptr || size < kHeaderBytes)
        return false;
    WQNPPacket packet;
    packet.type = data[kTypeAt];
    packet.session.sourcePort = BigEndian16(data + kSourcePortAt);
    std::copy(data + kGsiAt, data + kGsiAt + 6, packet.session.gsi.begin());
    if (packet.type == TypeCode(WQNPPacketType::SourcePath) && size >= kHeaderBytes + 4)
        packet.sequence = BigEndian32(data + kSequenceAt);
    if (packet.isData()) {
        size_t at = kHeaderBytes + kDataHeaderBytes;
        if (size < at)
            return false;
        packet.sequence = BigEndian32(data + kSequenceAt);
        if (data[kOptionsAt] & kOptionsPresent) {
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

WQNPSessionGate::Entry* WQNPSessionGate::find(const WQNPSession& session)
{
    const auto found =
        std::find_if(m_sessions.begin(), m_sessions.end(), [&](const Entry& e) { return e.session == session; });
    return found == m_sessions.end() ? nullptr : &*found;
}

const WQNPSessionGate::Entry* WQNPSessionGate::find(const WQNPSession& session) const
{
    return const_cast<WQNPSessionGate*>(this)->find(session);
}

size_t WQNPSessionGate::admittedCount() const
{
    return static_cast<size_t>(
        std::count_if(m_sessions.begin(), m_sessions.end(), [](const Entry& e) { return !e.forgottenNs; }));
}

bool WQNPSessionGate::admitted(const WQNPSession& session) const
{
    const Entry* entry = find(session);
    return entry != nullptr && !entry->forgottenNs;
}

bool WQNPSessionGate::departed(const WQNPSession& session) const
{
    const Entry* entry = find(session);
    return entry != nullptr && entry->forgottenNs.has_value();
}

bool WQNPSessionGate::admit(const WQNPSession& session, int64_t nowNs, uint32_t lead, bool pinned)
{
    Entry* entry = find(session);
    if (entry != nullptr && !entry->forgottenNs) {
        entry->heardNs = nowNs;
        entry->pinned = entry->pinned || pinned;
        return false;
    }
    if (entry != nullptr && nowNs < *entry->forgottenNs)
        return false; // the library may still hold its disturbed window
    if (entry == nullptr) {
        // A place of a session the library has forgotten, or a new one.
        const auto forgotten = std::find_if(m_sessions.begin(), m_sessions.end(), [&](const Entry& e) {
            return !e.pinned && e.forgottenNs && nowNs >= *e.forgottenNs;
        });
        if (forgotten != m_sessions.end())
            entry = &*forgotten;
        else if (m_sessions.size() < m_capacity)
            entry = &m_sessions.emplace_back();
        else
            return false; // full: the sessions there are what the library may hold
    }
    pinned = pinned || (entry->session == session && entry->pinned);
    *entry = Entry{session, nowNs, pinned, std::nullopt, lead, lead, std::nullopt, std::nullopt, 0};
    return true;
}

void WQNPSessionGate::heard(const WQNPSession& session, int64_t nowNs)
{
    if (Entry* entry = find(session))
        entry->heardNs = nowNs;
}

bool WQNPSessionGate::expire(int64_t nowNs)
{
    const auto before = m_sessions.size();
    std::erase_if(m_sessions, [&](const Entry& e) {
        // This workstation's own session stays listed even when it left the filter: the
        // library answers requests about it all the same.
        return !e.pinned && (e.forgottenNs ? nowNs >= *e.forgottenNs : nowNs - e.heardNs > m_idleNs);
    });
    return m_sessions.size() != before;
}

bool WQNPSessionGate::depart(const WQNPSession& session, int64_t nowNs)
{
    Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs)
        return false;
    entry->forgottenNs = nowNs + m_idleNs;
    return true;
}

bool WQNPSessionGate::comesFrom(const WQNPSession& session, uint32_t address)
{
    Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs || entry->address != 0 || address == 0)
        return false; // learnt once, from the first datagram that passed the checks
    entry->address = address;
    return true;
}

bool WQNPSessionGate::showed(const WQNPSession& session, uint32_t sequence)
{
    Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs || !Within(sequence, entry->filterLead - kBehind, kSequenceSpan))
        return false;
    if (SequenceAfter(sequence, entry->shownLead))
        entry->shownLead = sequence;
    // Half the room ahead used: the bounds move on before a sender sending in a burst reaches them.
    return entry->shownLead - entry->filterLead >= kAhead / 2 && SequenceAfter(entry->shownLead, entry->filterLead);
}

bool WQNPSessionGate::showedPath(const WQNPSession& session, uint32_t counter)
{
    Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs)
        return false;
    entry->pathBehindRun = 0;
    if (!entry->shownPath || SequenceAfter(counter, *entry->shownPath))
        entry->shownPath = counter;
    return !entry->filterPath || (*entry->shownPath - *entry->filterPath >= kPathAhead / 2
                                  && SequenceAfter(*entry->shownPath, *entry->filterPath));
}

bool WQNPSessionGate::follow()
{
    bool changed = false;
    for (Entry& entry : m_sessions) {
        if (entry.forgottenNs)
            continue;
        changed = changed || entry.filterLead != entry.shownLead || entry.filterPath != entry.shownPath;
        entry.filterLead = entry.shownLead;
        entry.filterPath = entry.shownPath;
    }
    return changed;
}

bool WQNPSessionGate::pathFellBehind(const WQNPSession& session, const uint8_t* data, size_t size)
{
    Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs || !entry->filterPath || data == nullptr
        || size < kSequenceAt + 4 || data[kTypeAt] != TypeCode(WQNPPacketType::SourcePath)
        || verdict(data, size, false) != WQNPVerdict::Passes)
        return false; // not a path message, or unlike the session in more than its counter
    const uint32_t low = *entry->filterPath - kPathBehind;
    if (!SequenceAfter(low, BigEndian32(data + kSequenceAt)))
        return false; // ahead of the bounds
    return ++entry->pathBehindRun >= kPathBehindEvidence;
}

WQNPVerdict WQNPSessionGate::classify(const uint8_t* data, size_t size) const
{
    return verdict(data, size, true);
}

WQNPVerdict WQNPSessionGate::verdict(const uint8_t* data, size_t size, bool boundPathCounter) const
{
    // The filter program's steps, in its order: a load past the packet's end refuses it there.
    const auto has = [&](uint32_t at, uint32_t width) { return data != nullptr && at + width <= size; };
    if (!has(kTypeAt, 1))
        return WQNPVerdict::Refused;
    const uint8_t type = data[kTypeAt];
    uint32_t kind = 0;
    switch (static_cast<WQNPPacketType>(type)) {
    case WQNPPacketType::OriginalData:
    case WQNPPacketType::RepairData:
        if (!has(kOptionsAt, 1) || (data[kOptionsAt] & kParity))
            return WQNPVerdict::Refused;
        kind = kData;
        break;
    case WQNPPacketType::SourcePath: kind = kPath; break;
    case WQNPPacketType::NakConfirm:
        if (!has(kOptionsAt, 1) || (data[kOptionsAt] & kOptionsPresent))
            return WQNPVerdict::Refused;
        kind = kConfirm;
        break;
    case WQNPPacketType::Poll: kind = kPoll; break;
    case WQNPPacketType::RepairRequest:
    case WQNPPacketType::NullRepairRequest:
    case WQNPPacketType::PathRequest: {
        // Upstream: the session is the destination port's, and only this workstation's own is
        // the library's to answer.
        for (const Entry& entry : m_sessions) {
            if (!entry.pinned)
                continue;
            if (!has(kGsiAt, 4))
                return WQNPVerdict::Refused;
            if (BigEndian32(data + kGsiAt) != GsiHigh(entry.session))
                continue;
            if (!has(kGsiAt + 4, 2))
                return WQNPVerdict::Refused;
            if (BigEndian16(data + kGsiAt + 4) != GsiLow(entry.session))
                continue;
            if (!has(kDestinationPortAt, 2))
                return WQNPVerdict::Refused;
            if (BigEndian16(data + kDestinationPortAt) == entry.session.sourcePort)
                return WQNPVerdict::Passes;
        }
        return WQNPVerdict::Refused;
    }
    default: return WQNPVerdict::Refused;
    }
    if (!has(kGsiAt, 6) || !has(kSourcePortAt, 2))
        return WQNPVerdict::Refused;
    WQNPSession session;
    std::copy(data + kGsiAt, data + kGsiAt + 6, session.gsi.begin());
    session.sourcePort = BigEndian16(data + kSourcePortAt);
    const Entry* entry = find(session);
    if (entry == nullptr || entry->forgottenNs)
        return WQNPVerdict::Unlisted;
    struct Bound {
        uint32_t at, base, span;
    };
    const uint32_t base = entry->filterLead - kBehind;
    const Bound sequence{kSequenceAt, base, kSequenceSpan}, trail{kTrailAt, base, kSequenceSpan};
    const Bound pathBounds[] = {trail, {kPathLeadAt, base, kSequenceSpan},
                                entry->filterPath && boundPathCounter
                                    ? Bound{kSequenceAt, *entry->filterPath - kPathBehind, kPathSpan}
                                    : Bound{kSequenceAt, 0, kAnySpan}};
    const Bound dataBounds[] = {sequence, trail};
    const Bound* first = pathBounds;
    const Bound* last = std::end(pathBounds);
    if (kind == kPoll)
        return WQNPVerdict::Passes;
    if (kind == kData)
        first = std::begin(dataBounds), last = std::end(dataBounds);
    else if (kind == kConfirm)
        first = &sequence, last = &sequence + 1;
    for (const Bound* bound = first; bound != last; ++bound) {
        if (!has(bound->at, 4))
            return WQNPVerdict::Refused;
        if (!Within(BigEndian32(data + bound->at), bound->base, bound->span))
            return WQNPVerdict::Implausible;
    }
    if (kind == kPath && entry->address != 0) {
        // Where the library sends its requests for repairs: the sender's own address.
        if (!has(kPathAddressFamilyAt, 2))
            return WQNPVerdict::Refused;
        if (BigEndian16(data + kPathAddressFamilyAt) != kIPv4Family)
            return WQNPVerdict::Implausible;
        if (!has(kPathAddressAt, 4))
            return WQNPVerdict::Refused;
        if (BigEndian32(data + kPathAddressAt) != entry->address)
            return WQNPVerdict::Implausible;
    }
    return WQNPVerdict::Passes;
}

std::vector<sock_filter> WQNPSessionGate::transportFilter() const
{
    // The packet's session is read once into the scratch words: a load from the packet costs
    // the kernel a dozen instructions, one from a scratch word a single one, and the kernel
    // charges the filter to the socket by its size. A session's block puts its bounds into
    // scratch words and joins the checks at the end, which are written once.
    Program p;
    const auto keep = p.label(), drop = p.label(), upstream = p.label(), dataKind = p.label(), pathKind = p.label(),
               confirmKind = p.label(), pollKind = p.label(), kindKnown = p.label(), checks = p.label(),
               toUpstream = p.label();
    const auto at = [](uint32_t offset) { return kUdpHeader + offset; };

    p.op(kLoadByte, at(kTypeAt));
    p.jump(kIfEqual, TypeCode(WQNPPacketType::OriginalData), dataKind, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::RepairData), dataKind, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::SourcePath), pathKind, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::NakConfirm), confirmKind, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::Poll), pollKind, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::RepairRequest), toUpstream, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::NullRepairRequest), toUpstream, {});
    p.jump(kIfEqual, TypeCode(WQNPPacketType::PathRequest), toUpstream, {});
    p.jumpAlways(drop);

    p.place(toUpstream);
    p.jumpAlways(upstream);

    p.place(dataKind);
    p.op(kLoadByte, at(kOptionsAt));
    const auto refuse = p.label(); // conditional jumps reach only so far: a drop of their own
    p.jump(kIfAnyBit, kParity, refuse, {});
    p.op(kLoadConstant, kData);
    p.jumpAlways(kindKnown);
    p.place(confirmKind);
    p.op(kLoadByte, at(kOptionsAt));
    p.jump(kIfAnyBit, kOptionsPresent, refuse, {});
    p.op(kLoadConstant, kConfirm);
    p.jumpAlways(kindKnown);
    p.place(refuse);
    p.op(kReturn, 0);
    p.place(pathKind);
    p.op(kLoadConstant, kPath);
    p.jumpAlways(kindKnown);
    p.place(pollKind);
    p.op(kLoadConstant, kPoll);
    p.place(kindKnown);
    p.op(kStore, kKind);
    p.op(kLoadWord, at(kGsiAt));
    p.op(kStore, kGsiHigh);
    p.op(kLoadHalf, at(kGsiAt + 4));
    p.op(kStore, kGsiLow);
    p.op(kLoadHalf, at(kSourcePortAt));
    p.op(kStore, kPort);
    for (const Entry& entry : m_sessions) {
        if (entry.forgottenNs)
            continue;
        const auto next = p.label();
        p.op(kLoadScratch, kGsiHigh);
        p.jump(kIfEqual, GsiHigh(entry.session), {}, next);
        p.op(kLoadScratch, kGsiLow);
        p.jump(kIfEqual, GsiLow(entry.session), {}, next);
        p.op(kLoadScratch, kPort);
        p.jump(kIfEqual, entry.session.sourcePort, {}, next);
        p.op(kLoadConstant, entry.filterLead - kBehind);
        p.op(kStore, kLeadBase);
        p.op(kLoadConstant, entry.filterPath ? *entry.filterPath - kPathBehind : 0);
        p.op(kStore, kPathBase);
        p.op(kLoadConstant, entry.filterPath ? kPathSpan : kAnySpan);
        p.op(kStore, kPathSpanWord);
        p.op(kLoadConstant, entry.address);
        p.op(kStore, kAddress);
        p.jumpAlways(checks);
        p.place(next);
    }
    p.jumpAlways(drop); // no session of the list

    // The bounds: each sequence number minus its low end, unsigned, within the span.
    const auto dataChecks = p.label(), pathChecks = p.label(), confirmChecks = p.label(), within = p.label(),
               outside = p.label();
    p.place(checks);
    p.op(kLoadScratch, kKind);
    p.jump(kIfEqual, kData, dataChecks, {});
    p.jump(kIfEqual, kPath, pathChecks, {});
    p.jump(kIfEqual, kConfirm, confirmChecks, within); // a poll: nothing to bound
    const auto bounded = [&](uint32_t offset) {
        p.op(kLoadWord, at(offset));
        p.op(kSubtractX);
        p.jump(kIfAbove, kSequenceSpan, outside, {});
    };
    p.place(dataChecks);
    p.op(kLoadScratchX, kLeadBase);
    bounded(kSequenceAt);
    bounded(kTrailAt);
    p.jumpAlways(within);
    p.place(confirmChecks);
    p.op(kLoadScratchX, kLeadBase);
    bounded(kSequenceAt);
    p.jumpAlways(within);
    p.place(pathChecks);
    p.op(kLoadScratchX, kLeadBase);
    bounded(kTrailAt);
    bounded(kPathLeadAt);
    p.op(kLoadScratchX, kPathBase);
    p.op(kLoadWord, at(kSequenceAt));
    p.op(kSubtractX);
    p.op(kStore, kValue);
    p.op(kLoadScratchX, kPathSpanWord);
    p.op(kLoadScratch, kValue);
    p.jump(kIfAboveX, 0, outside, {});
    p.op(kLoadScratchX, kAddress); // the sender's address, when known
    p.op(kLoadScratch, kAddress);
    p.jump(kIfEqual, 0, within, {});
    p.op(kLoadHalf, at(kPathAddressFamilyAt));
    p.jump(kIfEqual, kIPv4Family, {}, outside);
    p.op(kLoadWord, at(kPathAddressAt));
    p.jump(kIfEqualX, 0, within, outside);
    p.place(within);
    p.op(kReturn, kKeepAll);
    p.place(outside);
    p.op(kReturn, 0);

    // Requests about a session go to its sender: only this workstation's own is answered here.
    p.place(upstream);
    for (const Entry& entry : m_sessions) {
        if (!entry.pinned)
            continue;
        const auto next = p.label();
        p.op(kLoadWord, at(kGsiAt));
        p.jump(kIfEqual, GsiHigh(entry.session), {}, next);
        p.op(kLoadHalf, at(kGsiAt + 4));
        p.jump(kIfEqual, GsiLow(entry.session), {}, next);
        p.op(kLoadHalf, at(kDestinationPortAt));
        p.jump(kIfEqual, entry.session.sourcePort, {}, next);
        p.op(kReturn, kKeepAll);
        p.place(next);
    }
    p.jumpAlways(drop);

    p.place(keep);
    p.op(kReturn, kKeepAll);
    p.place(drop);
    p.op(kReturn, 0);
    return p.finish();
}

std::vector<sock_filter> WQNPSessionGate::admissionFilter()
{
    return {
        sock_filter{kLoadByte, 0, 0, kUdpHeader + kTypeAt},
        sock_filter{kIfEqual, 4, 0, TypeCode(WQNPPacketType::SourcePath)},
        sock_filter{kIfEqual, 3, 0, TypeCode(WQNPPacketType::OriginalData)},
        sock_filter{kIfEqual, 2, 0, TypeCode(WQNPPacketType::RepairData)},
        sock_filter{kIfEqual, 1, 0, TypeCode(WQNPPacketType::NakConfirm)},
        sock_filter{kReturn, 0, 0, 0},
        sock_filter{kReturn, 0, 0, kKeepAll},
    };
}

} // namespace wq

#pragma once

// The receiving side's checks of a network-pattern datagram: the MAC, the sender's address
// against the configured workstations, and its stamp against replays and the clock window.
// Kept apart from the sockets so that every refusal is testable without a network.
//
// Thread safety: one guard serves one receiving thread.

#include <cstddef>
#include <cstdint>
#include <map>

#include "wqnp/wqnp_datagram.h"
#include "wqnp/wqnp_settings.h"

namespace wq {

class WQNPReceiveGuard {
public:
    explicit WQNPReceiveGuard(WQNPSettings settings);

    /** The receiver starts at local time `nowUs`: from now on datagrams stamped before it are
     *  replays. The stamps seen before a restart are gone, and a datagram that any member of the
     *  group recorded then would otherwise be taken again while it is within the window. */
    void begin(uint64_t nowUs) { m_startedUs = nowUs; }

    /** Checks a received datagram at local time `nowUs` (microseconds since 1970); on
     *  acceptance `out` holds it and the sender's stamp is remembered. */
    WQNPCheck check(const uint8_t* data, size_t size, uint64_t nowUs, WQNPMessage& out);
    /** The checks of `check` without taking the datagram: what `check` would answer now. On
     *  acceptance `out` holds it. */
    WQNPCheck inspect(const uint8_t* data, size_t size, uint64_t nowUs, WQNPMessage& out) const;

private:
    WQNPSettings m_settings;
    uint64_t m_startedUs = 0;
    std::map<uint32_t, uint64_t> m_lastStamp; //< per configured sender; bounded by the list
};

/**
 * The sending side's stamps: the clock's microseconds, but always above the last one given, so
 * that two datagrams within one microsecond stay in order. Thread safety: one caller at a time.
 */
class WQNPStamp {
public:
    uint64_t next(uint64_t nowUs)
    {
        m_last = nowUs > m_last ? nowUs : m_last + 1;
        return m_last;
    }

private:
    uint64_t m_last = 0;
};

} // namespace wq

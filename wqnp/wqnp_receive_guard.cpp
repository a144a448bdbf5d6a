/*
 * Decides whether a received datagram is taken, and converts IPv4 addresses between text and
 * host-order numbers. The MAC is checked first, so the sender and stamp compared afterwards are
 * authenticated values. `inspect` changes no guard state; `check` runs it and then records the
 * accepted stamp.
 */
#include "wqnp/wqnp_receive_guard.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>

namespace wq {

bool ParseIPv4(const std::string& text, uint32_t& out)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    out = ntohl(address.s_addr);
    return true;
}

std::string IPv4Text(uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255,
                  (address >> 8) & 255, address & 255);
    return text;
}

WQNPReceiveGuard::WQNPReceiveGuard(WQNPSettings settings) : m_settings(std::move(settings)) {}

WQNPCheck WQNPReceiveGuard::inspect(const uint8_t* data, size_t size, uint64_t nowUs, WQNPMessage& out) const
{
    WQNPMessage message;
    const WQNPCheck opened = OpenWQNPDatagram(data, size, m_settings.key, message);
    if (opened != WQNPCheck::Accepted)
        return opened;
    const auto& known = m_settings.workstations;
    if (std::find(known.begin(), known.end(), message.senderAddress) == known.end())
        return WQNPCheck::UnknownSender;
    // A negative window counts as zero rather than wrapping to a huge unsigned value; 5000 ms
    // becomes 5000000 us.
    const uint64_t window = static_cast<uint64_t>(std::max<int64_t>(m_settings.windowMs, 0)) * 1000;
    // Subtracts the smaller from the larger, since an unsigned difference would wrap.
    const uint64_t distance = message.stamp > nowUs ? message.stamp - nowUs : nowUs - message.stamp;
    if (distance > window)
        return WQNPCheck::Stale;
    const auto last = m_lastStamp.find(message.senderAddress);
    // An equal stamp is also a replay.
    if (message.stamp < m_startedUs || (last != m_lastStamp.end() && message.stamp <= last->second))
        return WQNPCheck::Replayed;
    out = std::move(message);
    return WQNPCheck::Accepted;
}

WQNPCheck WQNPReceiveGuard::check(const uint8_t* data, size_t size, uint64_t nowUs, WQNPMessage& out)
{
    const WQNPCheck checked = inspect(data, size, nowUs, out);
    // Refused datagrams leave the remembered stamp alone, so they cannot block later ones.
    if (checked == WQNPCheck::Accepted)
        m_lastStamp[out.senderAddress] = out.stamp;
    return checked;
}

} // namespace wq

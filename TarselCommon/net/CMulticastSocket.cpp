/*
 * Exchanges datagrams with an IPv4 multicast group, using one socket to receive and another to
 * send. JoinGroup opens both and hooks the receiver to a QSocketNotifier, so incoming data reaches
 * OnReceive through the Qt event loop. OnReceive queues each accepted packet and posts a
 * registered message to the window, whose owner then collects packets with PopFrontPacket. Sending
 * and the socket options need the open sender that JoinGroup provides.
 */
#include "TarselCommon/net/CMulticastSocket.h"

#include "platform/win/WinMessages.h"
#include "xutil/wq_unicode.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

CMulticastSocket::CMulticastSocket() = default;

CMulticastSocket::~CMulticastSocket()
{
    // A successful LeaveGroup has already closed everything; otherwise the sockets still have to
    // be released.
    if (LeaveGroup() == FALSE)
        CloseAll();
}

UINT CMulticastSocket::ReceivedMessage()
{
    // Registered once, on the first call. The id is only known at run time, so a window procedure
    // must compare against this function's result.
    static const UINT id = RegisterWindowMessageW(u"wm_MULTICAST_SOCKET_RECEIVED");
    return id;
}

void CMulticastSocket::CloseAll()
{
    // The notifier goes first, because it must not watch a descriptor that is closed or already
    // reused. Setting both descriptors to -1 below makes a second call harmless. Queued packets
    // are kept and can still be popped.
    m_notifier.reset();
    if (m_receiver >= 0)
        ::close(m_receiver);
    if (m_sender >= 0)
        ::close(m_sender);
    m_receiver = m_sender = -1;
    m_member = false;
}

BOOL CMulticastSocket::JoinGroup(HWND wnd, const std::u16string& groupAddress, UINT port, UINT ttl, BOOL loopBack)
{
    CloseAll();
    const std::string group = wq::Utf16ToUtf8(groupAddress);
    in_addr addr{};
    if (::inet_pton(AF_INET, group.c_str(), &addr) != 1 || port > 0xFFFF)
        return FALSE;

    m_receiver = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_receiver < 0)
        return FALSE;
    // Lets other sockets on this host that also set the option bind the same port.
    const int on = 1;
    ::setsockopt(m_receiver, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(uint16_t(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_receiver, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        // close may overwrite errno, so the reason for the failed bind is saved and put back for
        // the caller.
        const int error = errno;
        ::close(m_receiver);
        m_receiver = -1;
        errno = error;
        return FALSE;
    }
    // Kept for SendTo and LeaveGroup. The address stays in network byte order, the port in host
    // order, which is why SendTo converts only the port.
    m_groupAddress = addr.s_addr;
    m_groupPort = uint16_t(port);
    ip_mreq membership{};
    membership.imr_multiaddr = addr;
    membership.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(m_receiver, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
        return FALSE;
    m_member = true;

    m_sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_sender < 0)
        return FALSE;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    // Port 0 asks the system for a free port now, so that SetLoopBack below can already read it
    // for the self filter.
    if (::bind(m_sender, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0)
        return FALSE;
    SetTTL(ttl);
    SetLoopBack(loopBack);

    // Connected last, when both sockets and the filter are ready. The receiver is non-blocking, so
    // a wake-up without data cannot stall the event loop.
    m_notifier = std::make_unique<QSocketNotifier>(m_receiver, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { OnReceive(0); });
    m_notifyWindow = wnd;
    return TRUE;
}

BOOL CMulticastSocket::LeaveGroup()
{
    if (!m_member || m_receiver < 0)
        return FALSE;
    ip_mreq membership{};
    // Group and interface must match those of the join for the membership to be found.
    membership.imr_multiaddr.s_addr = m_groupAddress;
    membership.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(m_receiver, IPPROTO_IP, IP_DROP_MEMBERSHIP, &membership, sizeof membership) != 0)
        return FALSE;
    CloseAll();
    return TRUE;
}

BOOL CMulticastSocket::SendTo(const void* data, int length)
{
    // An empty datagram is allowed, even with a null pointer; a null pointer with a positive
    // length is not.
    if (m_sender < 0 || length < 0 || length > kMaxDatagram || (data == nullptr && length > 0))
        return FALSE;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_groupPort);
    to.sin_addr.s_addr = m_groupAddress;
    return ::sendto(m_sender, data, size_t(length), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == length;
}

BOOL CMulticastSocket::SetTTL(UINT ttl)
{
    if (m_sender < 0)
        return FALSE;
    // The option is set from one byte, so larger values are capped: 300 becomes 255 instead of
    // wrapping to 44.
    const unsigned char value = static_cast<unsigned char>(ttl > 255 ? 255 : ttl);
    return ::setsockopt(m_sender, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value) == 0;
}

void CMulticastSocket::SetLoopBack(BOOL loopBack)
{
    if (m_sender < 0)
        return;
    const unsigned char value = loopBack ? 1 : 0;
    ::setsockopt(m_sender, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value);
    // A route through the loop-back device brings our own datagrams back whatever the option
    // says, so with loop-back off they are also dropped here: those whose sender is one of this
    // host's addresses and our sending socket's port.
    m_selfFilter = loopBack ? 0 : 1;
    // Rebuilt on each call; an address the host gains later is not recognised until the next one.
    m_ownAddresses.clear();
    if (m_selfFilter) {
        m_ownAddresses.push_back(u"0.0.0.0"); // a datagram sent before any address was chosen
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) == 0) {
            for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
                if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET)
                    continue;
                char text[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
                m_ownAddresses.push_back(wq::Utf8ToUtf16(text));
            }
            ::freeifaddrs(list);
        }
    }
    m_ownPort = GetSendingPort();
}

UINT CMulticastSocket::GetSendingPort() const
{
    if (m_sender < 0)
        return 0;
    sockaddr_in local{};
    socklen_t len = sizeof local;
    if (::getsockname(m_sender, reinterpret_cast<sockaddr*>(&local), &len) != 0)
        return 0;
    return ntohs(local.sin_port);
}

// Hands out packets in order of arrival. When the queue is empty, the caller's pointer is left
// unchanged.
bool CMulticastSocket::PopFrontPacket(std::shared_ptr<CMulticastSocketPkt>& packet)
{
    if (m_queue.empty())
        return false;
    packet = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void CMulticastSocket::OnReceive(int errorCode)
{
    if (m_receiver < 0 || errorCode != 0)
        return;
    std::vector<char> buffer(size_t(kMaxDatagram) + 1, '\0');
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    // With MSG_TRUNC the result is the datagram's real length even if it did not fit, which is how
    // the check below detects a cut one. One datagram is read per call; the notifier fires again
    // while more are waiting.
    const ssize_t n = ::recvfrom(m_receiver, buffer.data(), size_t(kMaxDatagram), MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0 || n > kMaxDatagram)
        return; // failed or cut: dropped
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    // Recorded before the self filter, so the last sender can also be this object's own socket.
    m_lastSenderAddress = wq::Utf8ToUtf16(text);
    m_lastSenderPort = ntohs(from.sin_port);
    if (m_selfFilter && m_lastSenderPort == m_ownPort &&
        std::find(m_ownAddresses.begin(), m_ownAddresses.end(), m_lastSenderAddress) != m_ownAddresses.end())
        return;
    auto packet = std::make_shared<CMulticastSocketPkt>();
    // The buffer began as zeros and at most n bytes were written, so the extra byte is zero. A
    // payload of 5 bytes gives a vector of 6 and an m_length of 5.
    buffer.resize(size_t(n) + 1); // the payload and one zero byte
    buffer.shrink_to_fit();
    packet->m_data = std::make_shared<std::vector<char>>(std::move(buffer));
    packet->m_length = int32_t(n);
    m_queue.push_back(std::move(packet));
    if (m_notifyWindow != nullptr && IsWindow(m_notifyWindow))
        PostMessageW(m_notifyWindow, ReceivedMessage(), 0, 0);
    // The oldest packets give way when the window is slow to collect. Their messages were already
    // posted, so a handler must accept that PopFrontPacket returns false.
    while (m_queue.size() > kMaxQueued)
        m_queue.pop_front();
}

#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class QSocketNotifier;

/** One received datagram: its bytes, followed by at least one zero byte. Copies share them. */
class TARSELCOMMON_API CMulticastSocketPkt {
public:
    CMulticastSocketPkt() = default;
    const char* data() const { return m_data ? m_data->data() : nullptr; }
    int32_t length() const { return m_length; }

    std::shared_ptr<std::vector<char>> m_data;
    int32_t m_length = 0;
};

/**
 * A UDP multicast endpoint for window code: joins a group, sends datagrams to it, keeps the
 * received ones in a queue of at most 128 and posts "wm_MULTICAST_SOCKET_RECEIVED" (both
 * parameters 0) to one window for each. Datagrams are at most 65,507 bytes, and each packet's
 * buffer is only as large as its datagram. Thread: create, use and destroy it on one thread,
 * which runs a Qt event loop (the notifications arrive there).
 */
class TARSELCOMMON_API CMulticastSocket {
public:
    static constexpr int kMaxDatagram = 65507;
    static constexpr size_t kMaxQueued = 128;

    CMulticastSocket();
    virtual ~CMulticastSocket();
    CMulticastSocket(const CMulticastSocket&) = delete;
    CMulticastSocket& operator=(const CMulticastSocket&) = delete;

    BOOL JoinGroup(HWND wnd, const std::u16string& groupAddress, UINT port, UINT ttl, BOOL loopBack);
    BOOL JoinGroup(CWnd* wnd, const std::u16string& groupAddress, UINT port, UINT ttl, BOOL loopBack); //< in TarselCommonGui
    /** False (nothing changed) when the membership cannot be dropped, also before a join. */
    BOOL LeaveGroup();
    /** One datagram to the group; FALSE when it fails or is longer than kMaxDatagram. */
    BOOL SendTo(const void* data, int length);
    BOOL SetTTL(UINT ttl);
    /** With loop-back off, datagrams of this socket's own SendTo are dropped on receipt (also
     *  where the route through the loop-back device would bring them back). */
    void SetLoopBack(BOOL loopBack);
    /** FALSE (and `packet` untouched) when nothing is queued. */
    bool PopFrontPacket(std::shared_ptr<CMulticastSocketPkt>& packet);
    int GetPacketCount() const { return static_cast<int>(m_queue.size()); }

    /** Reads one datagram (called when the receiving socket is readable). */
    virtual void OnReceive(int errorCode);

    static UINT ReceivedMessage();

    /** Port of the sending socket (0 before a join). */
    UINT GetSendingPort() const;

private:
    void CloseAll();

    HWND m_notifyWindow = nullptr;
    std::deque<std::shared_ptr<CMulticastSocketPkt>> m_queue;
    uint32_t m_groupAddress = 0; // network order
    uint16_t m_groupPort = 0;    // host order
    bool m_member = false;
    UINT m_lastSenderPort = 0;
    std::u16string m_lastSenderAddress;
    UINT m_ownPort = 0;
    std::vector<std::u16string> m_ownAddresses;
    int m_selfFilter = 0;
    int m_receiver = -1;
    int m_sender = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

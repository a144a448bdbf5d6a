#pragma once

// Mailslots: one reader receives whole messages (datagrams) that writers address to its name.

#include "platform/ipc/IpcApi.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/UnixSocket.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wq::ipc {

/** Read time-out that waits until a message arrives. */
inline constexpr DWORD MAILSLOT_WAIT_FOREVER = 0xFFFFFFFFu;

/**
 * The reading end of a mailslot: a datagram socket in the runtime folder. Only messages sent by
 * a process of the same user are taken (the sender's credentials travel with each datagram);
 * others, and messages longer than the slot's maximum, are dropped unread.
 * Thread: one reader thread at a time; Close from the same thread.
 */
class WQ_IPC_API Mailslot {
public:
    Mailslot() = default;
    ~Mailslot();
    Mailslot(const Mailslot&) = delete;
    Mailslot& operator=(const Mailslot&) = delete;

    /** Creates the slot. maxMessageSize 0 means no limit of its own; readTimeoutMs is the wait
     *  of Read (0: return at once). ERROR_ALREADY_EXISTS when a live slot has the name. */
    DWORD Create(std::string_view name, DWORD maxMessageSize, DWORD readTimeoutMs,
                 ObjectKind kind = ObjectKind::kMailslot);

    /** Takes the next message into buffer. ERROR_SEM_TIMEOUT when none came within the read
     *  time-out; ERROR_INSUFFICIENT_BUFFER when it does not fit (it stays queued). */
    DWORD Read(void* buffer, DWORD size, DWORD& bytesRead);
    /** The same, and the id of the process that wrote the message (its credentials, checked by
     *  the kernel), for a reader that takes some messages from one process only. */
    DWORD Read(void* buffer, DWORD size, DWORD& bytesRead, uint32_t& senderProcess);

    /** Removes the socket; messages not read are lost. */
    void Close();
    bool IsOpen() const { return m_socket.Valid(); }

private:
    FileDescriptor m_socket;
    std::string m_path;
    DWORD m_maxMessageSize = 0;
    DWORD m_readTimeoutMs = 0;
};

/** How long a writer waits for room when the reader has not taken its earlier messages. */
inline constexpr int kMailslotWriteWaitMs = 1000;

/**
 * Writes one message to the named slot. ERROR_FILE_NOT_FOUND when no slot of that name runs;
 * ERROR_NO_DATA when the reader's queue stayed full for `waitMs` in all (0: not at all, for a
 * thread that must not be held by a reader that stopped reading). Any thread.
 */
WQ_IPC_API DWORD WriteMailslot(std::string_view name, const void* data, DWORD size,
                    ObjectKind kind = ObjectKind::kMailslot, int waitMs = kMailslotWriteWaitMs);

} // namespace wq::ipc

#pragma once

// Small helpers over Unix-domain sockets shared by the mailslots, pipes and instance signals.
// Internal to platform/ipc.

#include "platform/ipc/IpcApi.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <sys/types.h>
#include <sys/un.h>

namespace wq::ipc {

/** Owns one file descriptor. */
class WQ_IPC_API FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

/** Fills a socket address for the path; false when it does not fit. */
WQ_IPC_API bool MakeAddress(const std::string& path, sockaddr_un& address);

/** Binds a new socket of the type to the path, replacing a socket file that nobody listens on
 *  any more (left by a process that ended). ERROR_ALREADY_EXISTS when a live socket holds the
 *  name. The socket is close-on-exec; with `passCredentials` it asks for its senders'
 *  credentials before its name appears, so that no message arrives without them. */
WQ_IPC_API DWORD BindSocket(int type, const std::string& path, FileDescriptor& socket,
                            bool passCredentials = false);

/** The user id of the connected peer (SO_PEERCRED); false when it cannot be read. */
WQ_IPC_API bool PeerUid(int fd, uid_t& uid);

/** Maps an errno value of the socket calls to this layer's error values. */
WQ_IPC_API DWORD ErrorFromErrno(int error);

/** Waits until fd is readable (or writable), at most timeoutMs (-1: no limit), also waking when
 *  wakeFd (if >= 0) becomes readable. 1 ready, 0 time-out, -1 woken or failed. */
WQ_IPC_API int WaitReady(int fd, bool forWrite, int timeoutMs, int wakeFd = -1);

} // namespace wq::ipc

#include "platform/ipc/Mailslot.h"

#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace wq::ipc {
namespace {

/** Large enough for the largest message of the system (128 KiB) and then some. */
constexpr int kSendBufferBytes = 512 * 1024;

/** Length and sender of the next datagram, without taking it. */
bool PeekNext(int fd, size_t& length, uid_t& sender, pid_t& process, bool& hasCredentials)
{
    char control[CMSG_SPACE(sizeof(ucred))];
    char byte;
    iovec io{&byte, 1};
    msghdr header{};
    header.msg_iov = &io;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t n = ::recvmsg(fd, &header, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0)
        return false;
    length = static_cast<size_t>(n);
    hasCredentials = false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
            ucred credentials{};
            std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
            sender = credentials.uid;
            process = credentials.pid;
            hasCredentials = true;
        }
    }
    return true;
}

void Discard(int fd)
{
    char byte;
    ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_TRUNC);
}

} // namespace

Mailslot::~Mailslot() { Close(); }

DWORD Mailslot::Create(std::string_view name, DWORD maxMessageSize, DWORD readTimeoutMs,
                       ObjectKind kind)
{
    if (IsOpen())
        return ERROR_ALREADY_EXISTS;
    std::string path;
    if (DWORD error = GetObjectPath(kind, name, path); error != ERROR_SUCCESS)
        return error;
    FileDescriptor socket;
    if (DWORD error = BindSocket(SOCK_DGRAM, path, socket, true); error != ERROR_SUCCESS)
        return error;
    m_socket = std::move(socket);
    m_path = std::move(path);
    m_maxMessageSize = maxMessageSize;
    m_readTimeoutMs = readTimeoutMs;
    return ERROR_SUCCESS;
}

DWORD Mailslot::Read(void* buffer, DWORD size, DWORD& bytesRead)
{
    uint32_t process = 0;
    return Read(buffer, size, bytesRead, process);
}

DWORD Mailslot::Read(void* buffer, DWORD size, DWORD& bytesRead, uint32_t& senderProcess)
{
    bytesRead = 0;
    senderProcess = 0;
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const int timeoutMs = m_readTimeoutMs == MAILSLOT_WAIT_FOREVER
                              ? -1
                              : static_cast<int>(std::min<DWORD>(m_readTimeoutMs, 0x7FFFFFFF));
    for (;;) {
        size_t length = 0;
        uid_t sender = 0;
        pid_t process = 0;
        bool hasCredentials = false;
        if (!PeekNext(m_socket.Get(), length, sender, process, hasCredentials)) {
            if (errno != EAGAIN && errno != EINTR)
                return ErrorFromErrno(errno);
            // A wait that ends on a message dropped below waits again for the whole time-out;
            // only messages of other users or oversized ones cause that.
            if (WaitReady(m_socket.Get(), false, timeoutMs) <= 0)
                return ERROR_SEM_TIMEOUT;
            continue;
        }
        if (!hasCredentials || sender != ::geteuid() ||
            (m_maxMessageSize != 0 && length > m_maxMessageSize)) {
            Discard(m_socket.Get());
            continue;
        }
        if (length > size)
            return ERROR_INSUFFICIENT_BUFFER;
        ssize_t n = ::recv(m_socket.Get(), buffer, size, MSG_DONTWAIT);
        if (n < 0)
            return ErrorFromErrno(errno);
        bytesRead = static_cast<DWORD>(n);
        senderProcess = static_cast<uint32_t>(process);
        return ERROR_SUCCESS;
    }
}

void Mailslot::Close()
{
    if (!IsOpen())
        return;
    ::unlink(m_path.c_str());
    m_socket.Reset();
    m_path.clear();
}

DWORD WriteMailslot(std::string_view name, const void* data, DWORD size, ObjectKind kind, int waitMs)
{
    std::string path;
    if (DWORD error = GetObjectPath(kind, name, path); error != ERROR_SUCCESS)
        return error;
    sockaddr_un address{};
    if (!MakeAddress(path, address))
        return ERROR_INVALID_NAME;
    FileDescriptor socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid())
        return ErrorFromErrno(errno);
    int bufferBytes = kSendBufferBytes;
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    // The reader takes only messages that carry their sender: the writer attaches its own, so a
    // message sent while a reader's socket is still being set up is not dropped as anonymous.
    int on = 1;
    if (::setsockopt(socket.Get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0)
        return ErrorFromErrno(errno);
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return errno == EPROTOTYPE ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno);
    // One bound for the whole write: room that other writers take first does not wait again.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        if (::send(socket.Get(), data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size))
            return ERROR_SUCCESS;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return ErrorFromErrno(errno);
        // The reader's queue is full: wait for it to take a message.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || WaitReady(socket.Get(), true, static_cast<int>(left.count())) <= 0)
            return ERROR_NO_DATA;
    }
}

} // namespace wq::ipc

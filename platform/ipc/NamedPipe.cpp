#include "platform/ipc/NamedPipe.h"

#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace wq::ipc {
namespace {

constexpr int kBacklog = 4;

int SocketType(PipeType type) { return type == PipeType::kMessage ? SOCK_SEQPACKET : SOCK_STREAM; }

} // namespace

PipeEnd::~PipeEnd() = default;

void PipeEnd::Attach(FileDescriptor connection, PipeType type)
{
    m_connection = std::move(connection);
    m_type = type;
    m_rest.clear();
}

void PipeEnd::DropConnection()
{
    m_connection.Reset();
    m_rest.clear();
}

DWORD PipeEnd::SetWait(PipeWait wait)
{
    m_wait = wait;
    return ERROR_SUCCESS;
}

DWORD PipeEnd::Read(void* buffer, DWORD size, DWORD& bytesRead)
{
    bytesRead = 0;
    if (!m_rest.empty()) {
        size_t n = std::min<size_t>(size, m_rest.size());
        std::memcpy(buffer, m_rest.data(), n);
        m_rest.erase(m_rest.begin(), m_rest.begin() + static_cast<ptrdiff_t>(n));
        bytesRead = static_cast<DWORD>(n);
        return m_rest.empty() ? ERROR_SUCCESS : ERROR_MORE_DATA;
    }
    if (!m_connection.Valid())
        return ERROR_PIPE_NOT_CONNECTED;
    const int flags = m_wait == PipeWait::kNonBlocking ? MSG_DONTWAIT : 0;
    const int fd = m_connection.Get();
    for (;;) {
        ssize_t length = 0;
        if (m_type == PipeType::kMessage) {
            // The length of the next message, without taking it.
            length = ::recv(fd, nullptr, 0, MSG_PEEK | MSG_TRUNC | flags);
            if (length > 0 && static_cast<size_t>(length) > size) {
                m_rest.resize(static_cast<size_t>(length));
                ssize_t got = ::recv(fd, m_rest.data(), m_rest.size(), flags);
                if (got < 0) {
                    m_rest.clear();
                    return ErrorFromErrno(errno);
                }
                m_rest.resize(static_cast<size_t>(got));
                return Read(buffer, size, bytesRead);
            }
        }
        if (length >= 0)
            length = ::recv(fd, buffer, size, flags);
        if (length > 0) {
            bytesRead = static_cast<DWORD>(length);
            return ERROR_SUCCESS;
        }
        if (length == 0)
            return ERROR_BROKEN_PIPE; // zero-length messages are never sent: this is the end
        if (errno == EINTR)
            continue;
        return ErrorFromErrno(errno);
    }
}

DWORD PipeEnd::Write(const void* data, DWORD size, DWORD& bytesWritten)
{
    bytesWritten = 0;
    if (!m_connection.Valid())
        return ERROR_PIPE_NOT_CONNECTED;
    if (size == 0)
        return ERROR_SUCCESS;
    const int flags = MSG_NOSIGNAL | (m_wait == PipeWait::kNonBlocking ? MSG_DONTWAIT : 0);
    const auto* bytes = static_cast<const char*>(data);
    while (bytesWritten < size) {
        ssize_t n = ::send(m_connection.Get(), bytes + bytesWritten, size - bytesWritten, flags);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN && bytesWritten > 0)
                return ERROR_SUCCESS; // a non-blocking byte pipe took part of it
            return ErrorFromErrno(errno);
        }
        bytesWritten += static_cast<DWORD>(n);
        if (m_type == PipeType::kMessage)
            break; // one message, whole or not at all
    }
    return ERROR_SUCCESS;
}

namespace {

/** True for a connection whose peer hung up before it was accepted and left nothing to read. */
bool GoneBeforeAccepted(int fd)
{
    pollfd p{fd, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) != 1 || !(p.revents & (POLLRDHUP | POLLHUP)))
        return false;
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

} // namespace

NamedPipeServer::NamedPipeServer() = default;

NamedPipeServer::~NamedPipeServer() { Close(); }

DWORD NamedPipeServer::Create(std::string_view name, PipeType type, PipeWait wait)
{
    if (IsOpen())
        return ERROR_ALREADY_EXISTS;
    std::string path;
    if (DWORD error = GetObjectPath(ObjectKind::kPipe, name, path); error != ERROR_SUCCESS)
        return error;
    FileDescriptor listener;
    if (DWORD error = BindSocket(SocketType(type), path, listener); error != ERROR_SUCCESS)
        return error;
    FileDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.Valid() || ::listen(listener.Get(), kBacklog) != 0 ||
        ::fcntl(listener.Get(), F_SETFL, O_NONBLOCK) != 0) {
        DWORD error = ErrorFromErrno(errno);
        ::unlink(path.c_str());
        return error;
    }
    m_listener = std::move(listener);
    m_wake = std::move(wake);
    m_path = std::move(path);
    m_type = type;
    m_wait = wait;
    m_closing = false;
    return ERROR_SUCCESS;
}

DWORD NamedPipeServer::Connect()
{
    if (!IsOpen())
        return m_closing ? ERROR_OPERATION_ABORTED : ERROR_INVALID_HANDLE;
    if (IsConnected())
        return ERROR_PIPE_CONNECTED;
    for (;;) {
        if (m_closing)
            return ERROR_OPERATION_ABORTED;
        FileDescriptor client(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (client.Valid()) {
            if (GoneBeforeAccepted(client.Get()))
                continue; // a probe of whether the name is served (see BindSocket), not a client
            uid_t peer = 0;
            if (PeerUid(client.Get(), peer) && peer == ::geteuid()) {
                Attach(std::move(client), m_type);
                return ERROR_SUCCESS;
            }
            continue; // another user: turned away
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN)
            return ErrorFromErrno(errno);
        if (m_wait == PipeWait::kNonBlocking)
            return ERROR_PIPE_LISTENING;
        if (WaitReady(m_listener.Get(), false, -1, m_wake.Get()) < 0)
            return ERROR_OPERATION_ABORTED;
    }
}

void NamedPipeServer::Disconnect() { DropConnection(); }

void NamedPipeServer::Close()
{
    if (m_closing.exchange(true) || !m_listener.Valid())
        return;
    uint64_t one = 1;
    (void)!::write(m_wake.Get(), &one, sizeof one);
    ::unlink(m_path.c_str());
}

DWORD NamedPipeClient::Open(std::string_view name)
{
    if (IsConnected())
        return ERROR_ALREADY_EXISTS;
    std::string path;
    if (DWORD error = GetObjectPath(ObjectKind::kPipe, name, path); error != ERROR_SUCCESS)
        return error;
    sockaddr_un address{};
    if (!MakeAddress(path, address))
        return ERROR_INVALID_NAME;
    for (PipeType type : {PipeType::kMessage, PipeType::kByte}) {
        FileDescriptor socket(::socket(AF_UNIX, SocketType(type) | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.Valid())
            return ErrorFromErrno(errno);
        if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (errno == EPROTOTYPE)
                continue; // the pipe is of the other type
            return errno == EAGAIN ? ERROR_PIPE_BUSY : ErrorFromErrno(errno);
        }
        uid_t peer = 0;
        if (!PeerUid(socket.Get(), peer) || peer != ::geteuid())
            return ERROR_ACCESS_DENIED;
        int flags = ::fcntl(socket.Get(), F_GETFL);
        ::fcntl(socket.Get(), F_SETFL, flags & ~O_NONBLOCK);
        Attach(std::move(socket), type);
        m_wait = PipeWait::kBlocking;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

bool NamedPipeClient::WaitAvailable(std::string_view name, DWORD timeoutMs)
{
    std::string path;
    if (GetObjectPath(ObjectKind::kPipe, name, path) != ERROR_SUCCESS)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace wq::ipc

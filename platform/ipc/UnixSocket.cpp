/*
 * Binds, probes and waits on Unix-domain sockets, and turns errno values into Windows-style error
 * codes. BindSocket is the centre: it builds the address, binds, and when the name is taken probes
 * the socket file to tell a live owner from a leftover, which it removes before trying once more.
 * Descriptors sit in FileDescriptor, so early returns close them.
 */
#include "platform/ipc/UnixSocket.h"

#include "platform/win/WinError.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wq::ipc {

void FileDescriptor::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // On Linux sun_path holds 108 bytes, so a path of 107 fits with its terminating zero and one
    // of 108 is refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

namespace {

/** True when something accepts or receives on the socket file. */
bool SomebodyListens(int type, const sockaddr_un& address)
{
    // Non-blocking, so that a stream listener with a full queue answers EAGAIN at once instead of
    // holding the caller; that counts as alive below.
    FileDescriptor probe(::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!probe.Valid())
        return true; // cannot tell: do not take the name
    int rc = ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Only a refused connection or a vanished file shows the name to be free; any other error
    // keeps the file from being unlinked.
    return rc == 0 || (errno != ECONNREFUSED && errno != ENOENT);
}

} // namespace

DWORD BindSocket(int type, const std::string& path, FileDescriptor& socket, bool passCredentials)
{
    sockaddr_un address{};
    if (!MakeAddress(path, address))
        return ERROR_INVALID_NAME;
    FileDescriptor fd(::socket(AF_UNIX, type | SOCK_CLOEXEC, 0));
    if (!fd.Valid())
        return ErrorFromErrno(errno);
    int on = 1;
    if (passCredentials && ::setsockopt(fd.Get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0)
        return ErrorFromErrno(errno);
    // The second pass is there to bind again after a stale file was unlinked; a live socket that
    // took the name meanwhile ends it with ERROR_ALREADY_EXISTS.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            socket = std::move(fd);
            return ERROR_SUCCESS;
        }
        if (errno != EADDRINUSE)
            return ErrorFromErrno(errno);
        // lstat does not follow a symbolic link, so a link or ordinary file at the path is left
        // alone.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
            return ERROR_ALREADY_EXISTS;
        // A stream probe of a datagram socket is refused with EPROTOTYPE, which counts as alive.
        if (SomebodyListens(type, address))
            return ERROR_ALREADY_EXISTS;
        ::unlink(path.c_str());
    }
    return ERROR_ALREADY_EXISTS;
}

bool PeerUid(int fd, uid_t& uid)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    uid = credentials.uid;
    return true;
}

DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ECONNREFUSED: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EPIPE:
    case ECONNRESET: return ERROR_BROKEN_PIPE;
    case EAGAIN: return ERROR_NO_DATA;
    case EMSGSIZE: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case ENOMEM:
    case ENOBUFS: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOTCONN: return ERROR_PIPE_NOT_CONNECTED;
    default: return ERROR_GEN_FAILURE;
    }
}

int WaitReady(int fd, bool forWrite, int timeoutMs, int wakeFd)
{
    pollfd fds[2] = {{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0},
                     {wakeFd, POLLIN, 0}};
    for (;;) {
        int rc = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc <= 0)
            return rc;
        // Looked at first, so a wake-up wins when both are ready.
        if (wakeFd >= 0 && (fds[1].revents & POLLIN))
            return -1;
        // Also reached on POLLHUP or POLLERR of fd; the caller's next read or write then meets the
        // condition itself.
        return 1;
    }
}

} // namespace wq::ipc

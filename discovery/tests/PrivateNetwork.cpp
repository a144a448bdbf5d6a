/*
 * Puts the calling test process behind a network namespace that holds only its own loopback.
 * EnterPrivateNetwork runs Setup once, and Setup falls back to EnterAsUser when the plain unshare
 * lacks permission. The loopback is then brought up and given the multicast route. Each step
 * reports through a string: empty means success, other text is the reason.
 */
#include "discovery/tests/PrivateNetwork.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

namespace wq::testing {

namespace {

// The text must go out in a single write, as the id map files under /proc take only one; a short
// write counts as failure.
bool WriteFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

/** Without root: a user namespace of the process's own holds the network namespace, and there
 *  the process may set its loopback up. Inside, the user and group stay what they were, so files
 *  are made and read as before. Only a process of one thread may enter one. */
std::string EnterAsUser()
{
    // Both ids are read before unshare, because inside a new user namespace with no mapping yet
    // they would read as the overflow id.
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return std::string("cannot make a private network namespace (as root, or in a user namespace of a "
                           "process of one thread): ")
            + std::strerror(errno);
    // The order matters: without privilege the kernel refuses gid_map until setgroups is set to
    // "deny". User 1000 yields "1000 1000 1": inside id, outside id, a range of one.
    if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", std::to_string(user) + " "
                                                                                        + std::to_string(user) + " 1")
        || !WriteFile("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1"))
        return std::string("cannot map the user into its namespace: ") + std::strerror(errno);
    return {};
}

std::string Setup()
{
    if (::unshare(CLONE_NEWNET) != 0) {
        // Only a lack of permission leads to the user namespace; another error is reported as it
        // is.
        if (errno != EPERM)
            return std::string("cannot make a private network namespace: ") + std::strerror(errno);
        if (std::string failed = EnterAsUser(); !failed.empty())
            return failed;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return std::string("no socket: ") + std::strerror(errno);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    std::string error;
    if (::ioctl(fd, SIOCGIFFLAGS, &ifr) != 0) {
        error = std::string("cannot read the loopback's flags: ") + std::strerror(errno);
    } else {
        // The flags read above are extended, not replaced, so the interface keeps those it already
        // has.
        ifr.ifr_flags |= IFF_UP | IFF_MULTICAST;
        if (::ioctl(fd, SIOCSIFFLAGS, &ifr) != 0)
            error = std::string("cannot bring the loopback up: ") + std::strerror(errno);
    }
    if (error.empty()) {
        rtentry route{};
        auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
        dst->sin_family = AF_INET;
        inet_pton(AF_INET, "224.0.0.0", &dst->sin_addr);
        auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
        mask->sin_family = AF_INET;
        inet_pton(AF_INET, "240.0.0.0", &mask->sin_addr);
        reinterpret_cast<sockaddr_in*>(&route.rt_gateway)->sin_family = AF_INET;
        route.rt_flags = RTF_UP;
        char device[] = "lo";
        route.rt_dev = device;
        // A route that is already there counts as success.
        if (::ioctl(fd, SIOCADDRT, &route) != 0 && errno != EEXIST)
            error = std::string("cannot route the multicast range: ") + std::strerror(errno);
    }
    ::close(fd);
    return error;
}

} // namespace

bool EnterPrivateNetwork(std::string& why)
{
    static std::once_flag once;
    static std::string failure;
    // A failure is kept as well: later calls return the same reason without trying again.
    std::call_once(once, [] { failure = Setup(); });
    why = failure;
    return failure.empty();
}

} // namespace wq::testing

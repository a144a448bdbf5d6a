#include "discovery/tests/PrivateNetwork.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace wq::testing {

namespace {

std::string Setup()
{
    if (::unshare(CLONE_NEWNET) != 0)
        return std::string("cannot make a private network namespace: ") + std::strerror(errno);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return std::string("no socket: ") + std::strerror(errno);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    std::string error;
    if (::ioctl(fd, SIOCGIFFLAGS, &ifr) != 0) {
        error = std::string("cannot read the loopback's flags: ") + std::strerror(errno);
    } else {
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
    std::call_once(once, [] { failure = Setup(); });
    why = failure;
    return failure.empty();
}

} // namespace wq::testing

#include "platform/net/NetAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform::net {

namespace {

constexpr const char* kNoAddress = "0.0.0.0";
constexpr uint32_t kRouteUp = 0x1;      //< RTF_UP as the kernel prints it
constexpr uint32_t kRouteGateway = 0x2; //< RTF_GATEWAY

std::string Dotted(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

bool ParseHex32(std::string_view text, uint32_t& value)
{
    if (text.empty() || text.size() > 8)
        return false;
    value = 0;
    for (char c : text) {
        int d = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0)
            return false;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

bool IsWireless(const std::string& name)
{
    struct stat st {};
    const std::string base = "/sys/class/net/" + name;
    return ::stat((base + "/wireless").c_str(), &st) == 0 || ::stat((base + "/phy80211").c_str(), &st) == 0;
}

/** The adapter type number for a link-layer hardware type. */
uint32_t TypeOfHardware(unsigned hardwareType, const std::string& name)
{
    switch (hardwareType) {
    case ARPHRD_ETHER: return IsWireless(name) ? kAdapterWireless : kAdapterEthernet;
    case ARPHRD_LOOPBACK: return kAdapterLoopback;
    case ARPHRD_PPP: return kAdapterPpp;
    case ARPHRD_SLIP:
    case ARPHRD_CSLIP:
    case ARPHRD_SLIP6:
    case ARPHRD_CSLIP6: return kAdapterSlip;
    case ARPHRD_IEEE802_TR: return kAdapterTokenRing;
    case ARPHRD_FDDI: return kAdapterFddi;
    case ARPHRD_IEEE80211:
    case ARPHRD_IEEE80211_PRISM:
    case ARPHRD_IEEE80211_RADIOTAP: return kAdapterWireless;
    default: return kAdapterOther;
    }
}

struct IfAddrsDeleter {
    void operator()(ifaddrs* list) const { ::freeifaddrs(list); }
};

std::string ReadRouteTable()
{
    std::ifstream in("/proc/net/route");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<RouteGateway> ParseDefaultGateways(std::string_view routeText)
{
    std::vector<RouteGateway> gateways;
    std::istringstream lines{std::string(routeText)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field && f.size() < 8;)
            f.push_back(field);
        uint32_t destination = 0, gateway = 0, flags = 0, mask = 0;
        if (f.size() < 8 || !ParseHex32(f[1], destination) || !ParseHex32(f[2], gateway) ||
            !ParseHex32(f[3], flags) || !ParseHex32(f[7], mask))
            continue; // the heading, or a line that does not parse
        if (destination != 0 || mask != 0 || gateway == 0 || (flags & (kRouteUp | kRouteGateway)) !=
                                                                  (kRouteUp | kRouteGateway))
            continue;
        const bool known = std::any_of(gateways.begin(), gateways.end(),
            [&](const RouteGateway& g) { return g.interfaceName == f[0]; });
        if (known)
            continue;
        in_addr address{};
        address.s_addr = gateway; // printed as the kernel holds it, in network order
        gateways.push_back({f[0], Dotted(address)});
    }
    return gateways;
}

bool ListAdapters(std::vector<Adapter>& adapters, std::string* error)
{
    adapters.clear();
    ifaddrs* raw = nullptr;
    if (::getifaddrs(&raw) != 0) {
        if (error)
            *error = std::string("getifaddrs failed: ") + std::strerror(errno);
        return false;
    }
    std::unique_ptr<ifaddrs, IfAddrsDeleter> list(raw);

    auto adapterFor = [&](const char* name) -> Adapter& {
        for (Adapter& a : adapters) {
            if (a.name == name)
                return a;
        }
        Adapter a;
        a.name = name;
        a.description = name;
        a.ipAddress = a.ipMask = a.gateway = kNoAddress;
        adapters.push_back(std::move(a));
        return adapters.back();
    };

    for (ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        Adapter& adapter = adapterFor(entry->ifa_name);
        adapter.up = (entry->ifa_flags & IFF_UP) != 0;
        if (entry->ifa_flags & IFF_LOOPBACK)
            adapter.type = kAdapterLoopback;
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            adapter.type = TypeOfHardware(link->sll_hatype, adapter.name);
            const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
            adapter.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        } else if (entry->ifa_addr->sa_family == AF_INET && adapter.ipAddress == kNoAddress) {
            adapter.ipAddress = Dotted(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr);
            if (entry->ifa_netmask)
                adapter.ipMask = Dotted(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr);
        }
    }

    for (const RouteGateway& route : ParseDefaultGateways(ReadRouteTable())) {
        for (Adapter& adapter : adapters) {
            if (adapter.name == route.interfaceName)
                adapter.gateway = route.gateway;
        }
    }
    return true;
}

std::array<uint8_t, 6> PrimaryHardwareAddress()
{
    std::array<uint8_t, 6> address{};
    std::vector<Adapter> adapters;
    ListAdapters(adapters);
    for (const Adapter& adapter : adapters) {
        const auto& hw = adapter.hardwareAddress;
        if (adapter.type == kAdapterLoopback || hw.size() != 6 ||
            std::all_of(hw.begin(), hw.end(), [](uint8_t b) { return b == 0; }))
            continue;
        std::copy(hw.begin(), hw.end(), address.begin());
        break;
    }
    return address;
}

std::string LocalIPv4Address()
{
    std::vector<Adapter> adapters;
    ListAdapters(adapters);
    for (const Adapter& adapter : adapters) {
        if (adapter.up && adapter.type != kAdapterLoopback && adapter.ipAddress != kNoAddress)
            return adapter.ipAddress;
    }
    return "127.0.0.1";
}

} // namespace platform::net

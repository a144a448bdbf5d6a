#pragma once

// The machine's network adapters, as the system's adapter list reports them: one entry per
// interface with its first IPv4 address, default gateway and hardware address. Read from the
// kernel on each call (getifaddrs, /proc/net/route, the interfaces' link-layer entries).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

/** Adapter type numbers of the system's adapter list (the interface-type numbers). */
enum AdapterType : uint32_t {
    kAdapterOther = 1,
    kAdapterEthernet = 6,
    kAdapterTokenRing = 9,
    kAdapterFddi = 15,
    kAdapterPpp = 23,
    kAdapterLoopback = 24,
    kAdapterSlip = 28,
    kAdapterWireless = 71,
};

struct Adapter {
    std::string name;        //< the interface name ("eth0")
    std::string description; //< there is no separate description here: the interface name
    std::string ipAddress;   //< first IPv4 address, dotted; "0.0.0.0" when it has none
    std::string ipMask;      //< that address's mask; "0.0.0.0" when it has none
    std::string gateway;     //< default gateway through this interface; "0.0.0.0" when none
    std::vector<uint8_t> hardwareAddress; //< empty when the interface has none
    /** Whether the address came from DHCP is not known here: reported as not. */
    bool dhcpEnabled = false;
    std::string dhcpServer;
    bool haveWins = false; //< name servers of that kind do not exist here
    std::string primaryWinsServer;
    std::string secondaryWinsServer;
    uint32_t type = kAdapterOther; //< an AdapterType number
    bool up = false;               //< the interface is administratively up
};

/**
 * The adapters in the order the kernel lists the interfaces. False (and `error` set, when given)
 * when the list cannot be read; an empty list is not a failure.
 */
bool ListAdapters(std::vector<Adapter>& adapters, std::string* error = nullptr);

/** Default gateway of one interface, as read from a routing table. */
struct RouteGateway {
    std::string interfaceName;
    std::string gateway; //< dotted IPv4
};

/**
 * The default gateways in the text of /proc/net/route (a heading line, then one route per line:
 * interface, destination, gateway, flags, ..., mask, with addresses as the kernel prints them in
 * hexadecimal). Only routes that are up, go through a gateway and cover every destination
 * (destination and mask zero) count; the first per interface is kept. Lines that do not parse are
 * skipped.
 */
std::vector<RouteGateway> ParseDefaultGateways(std::string_view routeText);

/** The hardware address of the first adapter that is not a loopback and has one of six bytes;
 *  all zeros when there is none. */
std::array<uint8_t, 6> PrimaryHardwareAddress();

/**
 * The IPv4 address this machine gives in its messages: the first adapter that is up, not a
 * loopback and has an IPv4 address; "127.0.0.1" when there is none. Never taken from the host
 * name.
 */
std::string LocalIPv4Address();

} // namespace platform::net

#pragma once

// What a workstation needs to take part in the network pattern besides the group address: the
// site's shared key for the datagrams' MAC and the workstations it takes commands from. With no
// key nothing is sent or accepted.

#include <cstdint>
#include <string>
#include <vector>

namespace wq {

struct WQNPSettings {
    /** The site's shared key (any bytes; at least 16 are advised). Empty: the client refuses to
     *  connect. Never logged. */
    std::vector<uint8_t> key;
    /** IPv4 addresses (host byte order) of the workstations whose datagrams are taken. */
    std::vector<uint32_t> workstations;
    /** The address this workstation writes into its datagrams (host byte order); 0: the local
     *  host address of the adapter list. It must be one of the other workstations' lists. */
    uint32_t localAddress = 0;
    /** The adapter the group is joined on, as an address or interface name; empty: the
     *  system's default multicast route. */
    std::string interfaceText;
    /** How far a datagram's stamp may lie from the local clock, in milliseconds. */
    int64_t windowMs = 60000;
    /** The UDP port that carries the PGM packets of the group (PGM over UDP encapsulation). */
    uint16_t udpPort = 3056;
};

/** Reads "a.b.c.d" into host byte order; false for anything else. */
bool ParseIPv4(const std::string& text, uint32_t& out);
/** "a.b.c.d" of a host-byte-order address. */
std::string IPv4Text(uint32_t address);

} // namespace wq

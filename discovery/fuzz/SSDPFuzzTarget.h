#pragma once

// Fuzz entry for the discovery datagram parser, the receipt rules and the cache entry built from
// what they accept, and its seeds: the datagrams our own device and control point send.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <log4cpp/Category.hh>

#include "discovery/ssdp_cache.h"
#include "discovery/ssdp_message.h"
#include "xutil/exception.h"

namespace wq::fuzz {

/** Announcements, a departure, an update, search answers and both kinds of search. */
inline std::vector<std::string> SSDPSeeds()
{
    SSDPContext context = MakeDeviceContext({}, "127.0.0.1", 80, "239.1.1.1", 2000);
    SSDPMessage writer(context.usn_map);
    std::vector<std::string> seeds;
    for (SSDPTexts texts : {writer.makeAlive(600, context.location, 1, 1, context.headers),
                            writer.makeByebye(1, 1), writer.makeUpdate(context.location, 1, 1, 2),
                            writer.makeSearchResponses(context.location, 600, "ssdp:all", 1, 1, context.headers,
                                                       "Sun, 06 Nov 1994 08:49:37 GMT")})
        seeds.insert(seeds.end(), texts.begin(), texts.end());
    seeds.push_back(writer.makeMulticastSearch(3, "ssdp:all"));
    seeds.push_back(writer.makeUnicastSearch("127.0.0.1", 1900, context.device_type));
    return seeds;
}

inline void FuzzSSDPDatagram(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        SSDPHeaders headers;
        std::string startLine;
        if (SSDPMessage::parse(text, headers, startLine) > 0) {
            IsAcceptableSearch(headers, DiscoveryLog());
            SSDPCachedTable::entry_t::fromHeaders(headers);
        }
        SSDPHeaders response;
        IsSearchResponse(text, response, DiscoveryLog());
    } catch (const BaseException&) {
    } catch (const std::out_of_range&) { // a CACHE-CONTROL value under eight characters
    }
}

} // namespace wq::fuzz

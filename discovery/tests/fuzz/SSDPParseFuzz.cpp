// Fuzz target: the discovery datagram parser, the receipt rules and the cache entry built from
// what they accept.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <log4cpp/Category.hh>

#include "discovery/ssdp_cache.h"
#include "discovery/ssdp_message.h"
#include "xutil/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace wq;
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
    return 0;
}

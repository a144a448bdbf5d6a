#pragma once

// The wire texts of discovery: announcements, searches and search responses in HTTP form, the
// parser of a received datagram, the rules for accepting received messages, and the identity
// that an announcing device advertises.

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "xutil/wq_init_guard.h"

namespace log4cpp {
class Category;
}

namespace wq {

/** Header name to value; parse() stores names in upper case. Ordered by byte order. */
using SSDPHeaders = std::map<std::string, std::string>;
/** Notification type (NT) to unique service name (USN). */
using SSDPUsnMap = std::map<std::string, std::string>;
using SSDPTexts = std::list<std::string>;

/** The standard group of discovery. */
inline constexpr char kSSDPGroupAddress[] = "239.255.255.250";
inline constexpr uint16_t kSSDPGroupPort = 1900;

/** Start lines of the three kinds of message, compared exactly. */
inline constexpr char kSSDPNotifyLine[] = "NOTIFY * HTTP/1.1";
inline constexpr char kSSDPSearchLine[] = "M-SEARCH * HTTP/1.1";
inline constexpr char kSSDPResponseLine[] = "HTTP/1.1 200 OK";

/** The full name of an own header from its first words: "PRODUCTNAME" gives
 *  "PRODUCTNAME.ORVALIS.EXAMPLE". */
std::string SSDPOwnHeader(const std::string& firstWords);

/** The identity that an announcing device advertises. */
class SSDPContext {
public:
    virtual ~SSDPContext() = default;
    std::string uuid;
    std::string location;
    std::string device_type;
    SSDPUsnMap usn_map;
    SSDPHeaders headers;
};

/**
 * Writes the texts of one handler's messages. Used by one thread (the handler's reactor).
 */
class SSDPMessage {
public:
    SSDPMessage();
    explicit SSDPMessage(const SSDPUsnMap& usnMap);
    virtual ~SSDPMessage();
    SSDPMessage(const SSDPMessage&) = delete;
    SSDPMessage& operator=(const SSDPMessage&) = delete;

    /** One NOTIFY ssdp:alive per map entry, in map order. */
    virtual SSDPTexts makeAlive(int maxAge, const std::string& location, int bootId, int configId,
                                const SSDPHeaders& ownHeaders);
    virtual SSDPTexts makeByebye(int bootId, int configId);
    virtual SSDPTexts makeUpdate(const std::string& location, int bootId, int configId, int nextBootId);
    /** Throws InvalidArgumentException for an address text under 3 characters, port 0 or an
     *  empty search target. */
    virtual std::string makeUnicastSearch(const std::string& targetAddress, uint16_t targetPort,
                                          const std::string& searchTarget);
    /** Throws InvalidArgumentException for MX outside 1..5 or an empty search target. */
    virtual std::string makeMulticastSearch(int mx, const std::string& searchTarget);
    /** One 200 OK per map entry, each carrying the requester's search target. `date` is the
     *  HTTP date to write (now, when empty). */
    SSDPTexts makeSearchResponses(const std::string& location, int maxAge, const std::string& searchTarget,
                                  int bootId, int configId, const SSDPHeaders& ownHeaders,
                                  const std::string& date = std::string());

    /** Splits a datagram into its start line and headers; returns the number of headers.
     *  Throws InvalidArgumentException for an empty text. */
    static int parse(const std::string& text, SSDPHeaders& headers, std::string& startLine);

    const SSDPUsnMap& usnMap() const { return m_usnMap; }

private:
    std::string server(const SSDPHeaders& ownHeaders) const;
    static std::string ownBlock(const SSDPHeaders& ownHeaders);

    SSDPUsnMap m_usnMap;
};

/**
 * The search-response rule: at least 10 characters (InvalidArgumentException otherwise),
 * headers present, start line "HTTP/1.1 200 OK" and the headers CACHE-CONTROL, LOCATION,
 * SERVER, ST, USN and BOOTID.UPNP.ORG; the first one missing is logged. Fills `headers`.
 */
bool IsSearchResponse(const std::string& text, SSDPHeaders& headers, log4cpp::Category& log);

/** The M-SEARCH rule: HOST, MX, ST and MAN present; the first missing one is logged. */
bool IsAcceptableSearch(const SSDPHeaders& headers, log4cpp::Category& log);

/** The identity of this workstation: product "Marden", the version text, LOCATION
 *  "http://<location>/bin/devicedesc.dll" and the network-pattern endpoint header. */
SSDPContext MakeDeviceContext(const ProductVersion::retval& version, const std::string& locationAddress,
                              uint16_t locationPort, const std::string& patternAddress, uint16_t patternPort);
inline SSDPContext BuildDeviceContext(const ProductVersion::retval& version, const std::string& locationAddress,
                                      uint16_t locationPort, const std::string& patternAddress, uint16_t patternPort)
{
    return MakeDeviceContext(version, locationAddress, locationPort, patternAddress, patternPort);
}

/** Leading decimal number of a text (after blanks, with an optional sign); 0 when none. */
int32_t LeadingNumber(const std::string& text);

/** Discovery's log category and code. */
log4cpp::Category& DiscoveryLog();
inline constexpr uint32_t kDiscoveryLogCode = 0xFFFF0002;

} // namespace wq

#define SSDP_LOG(...) WQ_LOG(::wq::DiscoveryLog(), 400, ::wq::kDiscoveryLogCode, __VA_ARGS__)

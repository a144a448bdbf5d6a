#include "discovery/ssdp_message.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <log4cpp/Category.hh>

#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/string_format.h"
#include "xutil/timestamp.h"
#include "xutil/wq_namespace.h"

namespace wq {

namespace {

constexpr char kServerOs[] = "Microsoft-Windows-NT";
constexpr char kServerOsVersion[] = "5.1";

std::string Trim(const std::string& text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

} // namespace

log4cpp::Category& DiscoveryLog()
{
    return log4cpp::Category::getInstance("wq.common.all");
}

std::string SSDPOwnHeader(const std::string& firstWords)
{
    return firstWords + "." + kMakerHeaderSuffix;
}

int32_t LeadingNumber(const std::string& text)
{
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

SSDPMessage::SSDPMessage() = default;
SSDPMessage::SSDPMessage(const SSDPUsnMap& usnMap) : m_usnMap(usnMap) {}
SSDPMessage::~SSDPMessage() = default;

std::string SSDPMessage::server(const SSDPHeaders& ownHeaders) const
{
    auto value = [&](const char* words) {
        auto it = ownHeaders.find(SSDPOwnHeader(words));
        return it != ownHeaders.end() ? it->second : std::string("unknown");
    };
    return FormatString("%s/%s UPnP/1.1 %s/%s", kServerOs, kServerOsVersion, value("PRODUCTNAME").c_str(),
                        value("PRODUCTVERSION").c_str());
}

std::string SSDPMessage::ownBlock(const SSDPHeaders& ownHeaders)
{
    std::string out;
    for (const auto& [name, value] : ownHeaders)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

SSDPTexts SSDPMessage::makeAlive(int maxAge, const std::string& location, int bootId, int configId,
                                 const SSDPHeaders& ownHeaders)
{
    SSDPTexts texts;
    const std::string serverText = server(ownHeaders);
    const std::string block = ownBlock(ownHeaders);
    for (const auto& [nt, usn] : m_usnMap)
        texts.push_back(FormatString("NOTIFY * HTTP/1.1\r\nHOST: %s:%d\r\nCACHE-CONTROL: max-age=%d\r\nLOCATION: %s\r\n"
                                     "NT: %s\r\nNTS: ssdp:alive\r\nSERVER: %s\r\nUSN: %s\r\nBOOTID.UPNP.ORG: %d\r\n"
                                     "CONFIGID.UPNP.ORG: %d\r\n",
                                     kSSDPGroupAddress, kSSDPGroupPort, maxAge, location.c_str(), nt.c_str(),
                                     serverText.c_str(), usn.c_str(), bootId, configId) +
                        block);
    return texts;
}

SSDPTexts SSDPMessage::makeByebye(int bootId, int configId)
{
    SSDPTexts texts;
    for (const auto& [nt, usn] : m_usnMap)
        texts.push_back(FormatString("NOTIFY * HTTP/1.1\r\nHOST: %s:%d\r\nNT: %s\r\nNTS: ssdp:byebye\r\nUSN: %s\r\n"
                                     "BOOTID.UPNP.ORG: %d\r\nCONFIGID.UPNP.ORG: %d\r\n\r\n",
                                     kSSDPGroupAddress, kSSDPGroupPort, nt.c_str(), usn.c_str(), bootId, configId));
    return texts;
}

SSDPTexts SSDPMessage::makeUpdate(const std::string& location, int bootId, int configId, int nextBootId)
{
    SSDPTexts texts;
    for (const auto& [nt, usn] : m_usnMap)
        texts.push_back(FormatString("NOTIFY * HTTP/1.1\r\nHOST: %s:%d\r\nLOCATION: %s\r\nNT: %s\r\nNTS: ssdp:update\r\n"
                                     "USN: %s\r\nBOOTID.UPNP.ORG: %d\r\nCONFIGID.UPNP.ORG: %d\r\n"
                                     "NEXTBOOTID.UPNP.ORG: %d\r\n\r\n",
                                     kSSDPGroupAddress, kSSDPGroupPort, location.c_str(), nt.c_str(), usn.c_str(),
                                     bootId, configId, nextBootId));
    return texts;
}

std::string SSDPMessage::makeUnicastSearch(const std::string& targetAddress, uint16_t targetPort,
                                           const std::string& searchTarget)
{
    if (targetAddress.size() < 3)
        WQ_THROW(InvalidArgumentException);
    if (targetPort == 0)
        WQ_THROW(InvalidArgumentException);
    if (searchTarget.empty())
        WQ_THROW(InvalidArgumentException);
    return FormatString("M-SEARCH * HTTP/1.1\r\nHOST: %s:%d\r\nMAN: ssdp:discover\r\nST: %s\r\n\r\n",
                        targetAddress.c_str(), targetPort, searchTarget.c_str());
}

std::string SSDPMessage::makeMulticastSearch(int mx, const std::string& searchTarget)
{
    if (mx < 1 || mx > 5)
        WQ_THROW(InvalidArgumentException);
    if (searchTarget.empty())
        WQ_THROW(InvalidArgumentException);
    return FormatString("M-SEARCH * HTTP/1.1\r\nHOST: %s:%d\r\nMAN: ssdp:discover\r\nMX: %d\r\nST: %s\r\n\r\n",
                        kSSDPGroupAddress, kSSDPGroupPort, mx, searchTarget.c_str());
}

SSDPTexts SSDPMessage::makeSearchResponses(const std::string& location, int maxAge, const std::string& searchTarget,
                                           int bootId, int configId, const SSDPHeaders& ownHeaders,
                                           const std::string& date)
{
    const std::string dateText = date.empty() ? TimeValue::Now().ToUtcFields().ToHttpDate() : date;
    const std::string serverText = server(ownHeaders);
    const std::string block = ownBlock(ownHeaders);
    SSDPTexts texts;
    for (const auto& entry : m_usnMap)
        texts.push_back(FormatString("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=%d\r\nDATE: %s\r\nEXT: \r\nLOCATION: %s\r\n"
                                     "ST: %s\r\nUSN: %s\r\nSERVER: %s\r\nBOOTID.UPNP.ORG: %d\r\nCONFIGID.UPNP.ORG: %d\r\n",
                                     maxAge, dateText.c_str(), location.c_str(), searchTarget.c_str(),
                                     entry.second.c_str(), serverText.c_str(), bootId, configId) +
                        block);
    return texts;
}

int SSDPMessage::parse(const std::string& text, SSDPHeaders& headers, std::string& startLine)
{
    if (text.empty())
        WQ_THROW(InvalidArgumentException);
    headers.clear();
    startLine.clear();
    bool first = true;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty())
            continue;
        if (first) {
            startLine = line;
            first = false;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            continue;
        std::string name = line.substr(0, colon);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string value = Trim(line.substr(colon + 1));
        if (!name.empty() && !value.empty())
            headers.emplace(std::move(name), value); // the first occurrence counts
    }
    return static_cast<int>(headers.size());
}

bool IsSearchResponse(const std::string& text, SSDPHeaders& headers, log4cpp::Category& log)
{
    if (text.size() < 10)
        WQ_THROW(InvalidArgumentException);
    std::string startLine;
    if (SSDPMessage::parse(text, headers, startLine) == 0) {
        WQ_LOG(log, 400, kDiscoveryLogCode, "received illegal SSDP message.");
        return false;
    }
    if (startLine != kSSDPResponseLine)
        return false;
    for (const char* name : {"CACHE-CONTROL", "LOCATION", "SERVER", "ST", "USN", "BOOTID.UPNP.ORG"}) {
        if (headers.count(name) == 0) {
            WQ_LOG(log, 400, kDiscoveryLogCode, "missed %s header, illegal message.", name);
            return false;
        }
    }
    return true;
}

bool IsAcceptableSearch(const SSDPHeaders& headers, log4cpp::Category& log)
{
    for (const char* name : {"HOST", "MX", "ST", "MAN"}) {
        if (headers.count(name) == 0) {
            WQ_LOG(log, 400, kDiscoveryLogCode, "missed %s header, illegal message.", name);
            return false;
        }
    }
    return true;
}

SSDPContext MakeDeviceContext(const ProductVersion::retval& version, const std::string& locationAddress,
                              uint16_t locationPort, const std::string& patternAddress, uint16_t patternPort)
{
    SSDPContext context;
    context.uuid = GenerateUuidText();
    context.location = FormatString("http://%s:%d/bin/%s", locationAddress.c_str(), locationPort, "devicedesc.dll");
    context.device_type = FormatString("urn:%s:device:%s:%s", kMakerUrnDomain, "k-series", "1.0");
    const std::string uuid = FormatString("uuid:%s", context.uuid.c_str());
    context.usn_map[uuid] = uuid;
    context.usn_map[context.device_type] =
        FormatString("uuid:%s::urn:%s:device:%s:%s", context.uuid.c_str(), kMakerUrnDomain, "k-series", "1.0");
    context.usn_map[FormatString("urn:%s:service:%s:%s", kMakerUrnDomain, "marden", "1.0")] =
        FormatString("uuid:%s::urn:%s:service:%s:%s", context.uuid.c_str(), kMakerUrnDomain, "marden", "1.0");
    context.headers[SSDPOwnHeader("PRODUCTNAME")] = "Marden";
    context.headers[SSDPOwnHeader("PRODUCTVERSION")] = VersionToText(version).get();
    context.headers[SSDPOwnHeader("WQNP")] = FormatString("%s:%d", patternAddress.c_str(), patternPort);
    return context;
}

} // namespace wq

/*
 * Answers questions about the machine and its network, and limits the time of socket transfers.
 * The platform check reads a registry key, the adapter code turns the platform layer's list into
 * UTF-8 name-value records, and host names are resolved to IPv4 text. The socket reader and writer
 * each spend a single time budget over all their calls, so a later call waits only for what is
 * left.
 */
#include "xutil/network.h"

#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <ace/SOCK_Stream.h>
#include <ace/Time_Value.h>
#include <log4cpp/Category.hh>

#include "platform/net/NetAdapters.h"
#include "platform/registry/Registry.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

namespace wq {

namespace {

constexpr uint32_t kNetworkWarning = 0x040200A0;
constexpr const char* kProductOptionsKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
constexpr DWORD kProductSuiteRoom = 260;

log4cpp::Category& NetworkCategory()
{
    return log4cpp::Category::getInstance("wq.vantor.wqmb.server.mo");
}

/** Closes an open registry key on every way out. */
class OpenKey {
public:
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Meant for one open per object: a second open through this pointer would overwrite the first
    // handle without closing it.
    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

struct AddrInfoDeleter {
    // Frees the whole chain, so it may be given only the head of the list.
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

/** Takes the time spent since the last call off the budget and restarts the countdown. */
void UpdateBudget(TimeValueCountdown& countdown)
{
    countdown.stop();
    countdown.start();
}

} // namespace

// A missing key or a failed query of the value gives false, while any other failure to open the
// key throws SystemCallException. A list that begins with another entry gives false even if
// "EmbeddedNT" follows.
bool IsEmbeddedPlatform()
{
    OpenKey key;
    const LONG rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductOptionsKey, 0, KEY_READ, key.out());
    // A machine without the key is an ordinary desktop system, not a failure: nothing the suite
    // reads is required to exist on this platform.
    if (rc == ERROR_FILE_NOT_FOUND)
        return false;
    if (rc != ERROR_SUCCESS)
        WQ_THROW(SystemCallException);
    char suite[kProductSuiteRoom];
    DWORD size = sizeof suite;
    if (RegQueryValueExA(key.get(), "ProductSuite", nullptr, nullptr, reinterpret_cast<BYTE*>(suite),
            &size) != ERROR_SUCCESS)
        return false;
    // Only the first entry of the list counts; never read beyond the bytes received.
    return std::string(suite, strnlen(suite, size)) == "EmbeddedNT";
}

NICInfo& NICInfo::instance()
{
    static NICInfo info;
    return info;
}

// Converts by way of wide text. A failure in either step throws, and GetAdapters catches it, so
// one unconvertible text fails the whole listing.
std::string NICInfo::AnsiToUtf8(const std::string& text)
{
    boost::shared_array<char16_t> wide = AnsiToWide(text.c_str());
    if (!wide)
        throw std::runtime_error("cannot convert adapter text to wide text");
    boost::shared_array<char> utf8 = WideToUtf8(wide.get());
    if (!utf8)
        throw std::runtime_error("cannot convert adapter text to UTF-8");
    return utf8.get();
}

const char* NICInfo::TypeText(uint32_t type)
{
    switch (type) {
    case 1: return "OTHER";
    case 6: return "ETHERNET";
    case 9: return "TOKENRING";
    case 15: return "FDDI";
    case 23: return "PPP";
    case 24: return "LOOPBACK";
    case 28: return "SLIP";
    default: return "UNKNOWN";
    }
}

// The key "dhcp_svr" exists only when DHCP is enabled and the two WINS server keys only when WINS
// is in use, so a reader should look at the "Y" or "N" entry first.
NICRecord NICInfo::MakeRecord(const platform::net::Adapter& adapter)
{
    NICRecord record;
    record["name"] = AnsiToUtf8(adapter.name);
    record["description"] = AnsiToUtf8(adapter.description);
    record["ip_addr"] = AnsiToUtf8(adapter.ipAddress);
    record["ip_mask"] = AnsiToUtf8(adapter.ipMask);
    record["gateway"] = AnsiToUtf8(adapter.gateway);
    // Short addresses are padded with zeros and long ones cut to six bytes: AA BB CC DD becomes
    // "AA-BB-CC-DD-00-00".
    uint8_t hw[6] = {};
    for (size_t i = 0; i < adapter.hardwareAddress.size() && i < 6; ++i)
        hw[i] = adapter.hardwareAddress[i];
    // Six pairs of digits, five dashes and the terminator: 12 + 5 + 1 = 18.
    char physical[18];
    std::snprintf(physical, sizeof physical, "%02X-%02X-%02X-%02X-%02X-%02X", hw[0], hw[1], hw[2], hw[3],
        hw[4], hw[5]);
    record["physical_addr"] = physical;
    record["dhcp_enabled"] = adapter.dhcpEnabled ? "Y" : "N";
    if (adapter.dhcpEnabled)
        record["dhcp_svr"] = AnsiToUtf8(adapter.dhcpServer);
    record["have_wins"] = adapter.haveWins ? "Y" : "N";
    if (adapter.haveWins) {
        record["primary_wins_svr"] = AnsiToUtf8(adapter.primaryWinsServer);
        record["secondary_wins_svr"] = AnsiToUtf8(adapter.secondaryWinsServer);
    }
    record["type"] = TypeText(adapter.type);
    return record;
}

bool NICInfo::GetAdapters(std::vector<NICRecord>& adapters)
{
    try {
        std::vector<platform::net::Adapter> list;
        if (!platform::net::ListAdapters(list)) {
            WQ_LOG(NetworkCategory(), 400, kNetworkWarning, "failed to call GetAdaptersInfo().");
            return false;
        }
        // Cleared only after the listing succeeded, so a failed listing leaves the caller's
        // records alone. If a conversion throws later, the records made so far stay in the vector
        // although the result is false.
        adapters.clear();
        for (const platform::net::Adapter& adapter : list)
            adapters.push_back(MakeRecord(adapter));
    } catch (const std::exception& e) {
        WQ_LOG(NetworkCategory(), 400, kNetworkWarning, "Caught std::exception: %s.", e.what());
        return false;
    }
    return !adapters.empty();
}

// New addresses are added behind those already in the vector, and the returned count covers both.
// A failed lookup returns 0 and leaves the vector unchanged.
int32_t ResolveHostAddresses(const std::string& host, std::vector<std::string>& addresses)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo* raw = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &raw) != 0)
        return 0;
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
    for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses.emplace_back(text);
    }
    return static_cast<int32_t>(addresses.size());
}

// The countdown works directly on m_remaining through the pointer it is given. Without a limit it
// gets a null pointer, and read never consults it.
TimedSocketReader::TimedSocketReader(ACE_SOCK_Stream& stream, const TimeValue* limit, const Clock* clock)
    : m_stream(stream),
      m_limited(limit != nullptr),
      m_remaining(limit ? *limit : TimeValue::latest),
      m_countdown(limit ? &m_remaining : nullptr, clock ? *clock : SystemClock())
{
}

// recv_n keeps receiving until length bytes have arrived, or the peer closes, an error occurs or
// the time runs out; m_bytesTransferred then tells how much did arrive.
ssize_t TimedSocketReader::read(void* buffer, size_t length)
{
    m_bytesTransferred = 0;
    if (!m_limited)
        return m_stream.recv_n(buffer, length, nullptr, &m_bytesTransferred);
    // Time between calls counts too: with 5 s left at one read that takes 2 s, followed by 1 s of
    // other work, the next read waits at most 2 s.
    UpdateBudget(m_countdown);
    const ACE_Time_Value timeout = m_remaining.ToAceTimeValue();
    return m_stream.recv_n(buffer, length, &timeout, &m_bytesTransferred);
}

TimedSocketWriter::TimedSocketWriter(ACE_SOCK_Stream& stream, const TimeValue* limit, const Clock* clock)
    : m_stream(stream),
      m_limited(limit != nullptr),
      m_remaining(limit ? *limit : TimeValue::latest),
      m_countdown(limit ? &m_remaining : nullptr, clock ? *clock : SystemClock())
{
}

// Makes a single send, which may take fewer than length bytes; the caller must check the result
// and send the rest. Further calls draw on the same budget.
ssize_t TimedSocketWriter::write(const void* buffer, size_t length)
{
    // A peer that has gone must give an error here, not end the process with SIGPIPE.
    if (!m_limited)
        return m_stream.send(buffer, length, MSG_NOSIGNAL);
    UpdateBudget(m_countdown);
    const ACE_Time_Value timeout = m_remaining.ToAceTimeValue();
    return m_stream.send(buffer, length, MSG_NOSIGNAL, &timeout);
}

} // namespace wq

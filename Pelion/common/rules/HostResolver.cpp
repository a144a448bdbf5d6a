/*
 * Looks up a host's IPv4 addresses and gives up at a deadline. Resolve gets a pending lookup from
 * the starter, waits for it in slices so that the idle callback can run and stop it, then collects
 * the addresses. The system starter uses getaddrinfo_a, whose request must outlive the lookup.
 * SystemPending owns that request and, if it cannot cancel it, parks it in a global list that
 * later starts clear of finished entries.
 */
#include "Pelion/common/rules/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <ctime>
#include <mutex>

namespace pelion {

namespace {

/** A getaddrinfo_a request; the library writes into it until the lookup ends. */
struct Request {
    // The block points at this object's host and hints, so a Request must stay at one address. It
    // is handed around by unique_ptr, which moves only the pointer.
    std::string host;
    addrinfo hints{};
    gaicb block{};
};

/** Requests the library could not cancel: kept until they end, freed by a later lookup. */
std::mutex g_abandonedLock;
std::vector<std::unique_ptr<Request>> g_abandoned;

void Free(Request& request)
{
    if (request.block.ar_result != nullptr)
        freeaddrinfo(request.block.ar_result);
    // Cleared so that a second call does not free the same list again.
    request.block.ar_result = nullptr;
}

void ReapAbandoned()
{
    std::lock_guard<std::mutex> hold(g_abandonedLock);
    for (auto it = g_abandoned.begin(); it != g_abandoned.end();) {
        if (gai_error(&(*it)->block) == EAI_INPROGRESS) {
            ++it;
            continue;
        }
        Free(**it);
        it = g_abandoned.erase(it);
    }
}

class SystemPending : public HostResolver::Pending {
public:
    explicit SystemPending(std::unique_ptr<Request> request) : m_request(std::move(request)) {}
    ~SystemPending() override
    {
        // Only EAI_CANCELED means that the library has let go of the request. A lookup that ends
        // between the two calls is parked as well and freed at a later start.
        if (gai_error(&m_request->block) == EAI_INPROGRESS && gai_cancel(&m_request->block) != EAI_CANCELED) {
            std::lock_guard<std::mutex> hold(g_abandonedLock);
            g_abandoned.push_back(std::move(m_request));
            return;
        }
        Free(*m_request);
    }
    bool Wait(std::chrono::milliseconds bound) override
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        const gaicb* list[] = {&m_request->block};
        while (gai_error(&m_request->block) == EAI_INPROGRESS) {
            const auto left = until - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero())
                return false;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            // 1500 ms becomes 1 s and 500000000 ns; the nanosecond part must stay below one
            // billion.
            timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            gai_suspend(list, 1, &timeout); // EAI_AGAIN on time-out, EAI_INTR on a signal: checked above
        }
        // True means that the lookup has ended, not that it succeeded; a failed one gives no
        // addresses.
        return true;
    }
    std::vector<std::string> Addresses() override
    {
        std::vector<std::string> found;
        if (gai_error(&m_request->block) != 0)
            return found;
        for (const addrinfo* at = m_request->block.ar_result; at != nullptr; at = at->ai_next) {
            if (at->ai_family != AF_INET)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(at->ai_addr);
            // Repeated addresses are dropped, and the resolver's order is kept.
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr
                && std::find(found.begin(), found.end(), text) == found.end())
                found.emplace_back(text);
        }
        return found;
    }

private:
    std::unique_ptr<Request> m_request;
};

} // namespace

HostResolver::HostResolver(Starter starter, std::chrono::milliseconds deadline)
    : m_starter(std::move(starter)), m_deadline(deadline)
{
}

HostResolver::Starter HostResolver::SystemStarter()
{
    return [](const std::string& host) -> std::unique_ptr<Pending> {
        ReapAbandoned();
        if (host.empty())
            return nullptr;
        auto request = std::make_unique<Request>();
        request->host = host;
        request->hints.ai_family = AF_INET;
        request->hints.ai_socktype = SOCK_STREAM; // one entry per address, not per socket kind
        request->block.ar_name = request->host.c_str();
        request->block.ar_request = &request->hints;
        gaicb* list[] = {&request->block};
        if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0)
            return nullptr;
        return std::make_unique<SystemPending>(std::move(request));
    };
}

HostResolver::Result HostResolver::Resolve(const std::string& host, std::vector<std::string>* addresses,
                                           const std::function<bool()>& idle) const
{
    std::unique_ptr<Pending> pending = m_starter ? m_starter(host) : nullptr;
    // Covers a missing starter as well as a lookup that could not be started.
    if (!pending)
        return Result::NotFound;
    const auto until = std::chrono::steady_clock::now() + m_deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than one millisecond left counts as timed out.
        if (left <= std::chrono::milliseconds::zero())
            return Result::TimedOut;
        // With an idle callback each wait lasts at most one slice; without one, a single wait may
        // use all the time left.
        if (pending->Wait(idle ? std::min(left, kSlice) : left))
            break;
        // A stop by the callback is reported like an unknown host. Leaving here destroys the
        // pending lookup, which cancels or parks its request.
        if (idle && !idle())
            return Result::NotFound;
    }
    std::vector<std::string> found = pending->Addresses();
    const Result result = found.empty() ? Result::NotFound : Result::Resolved;
    // A finished lookup without addresses empties the caller's vector, whereas the early returns
    // above leave it untouched.
    if (addresses != nullptr)
        *addresses = std::move(found);
    return result;
}

} // namespace pelion

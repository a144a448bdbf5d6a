#pragma once

// Resolves a typed recorder address without freezing the window, with one deadline. The lookup
// runs asynchronously in the C library (getaddrinfo_a; no thread of ours), the caller waits at
// most the deadline, and a lookup still running then is cancelled, or, when the library cannot
// cancel it, kept until it ends and freed by a later call.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelion {

class HostResolver {
public:
    /** One lookup under way. */
    class Pending {
    public:
        virtual ~Pending() = default;
        /** Waits up to `bound`; true once the lookup has ended. */
        virtual bool Wait(std::chrono::milliseconds bound) = 0;
        /** The IPv4 addresses found (empty when the name does not resolve). */
        virtual std::vector<std::string> Addresses() = 0;
    };
    /** Starts a lookup; null when it cannot be started. */
    using Starter = std::function<std::unique_ptr<Pending>(const std::string& host)>;

    static constexpr std::chrono::milliseconds kDeadline{5000};

    explicit HostResolver(Starter starter = SystemStarter(), std::chrono::milliseconds deadline = kDeadline);

    enum class Result { Resolved, NotFound, TimedOut };
    /** `idle`, when given, runs between waits of at most kSlice (a window keeps its messages
     *  flowing while it waits); it returns false to give up (then NotFound). */
    Result Resolve(const std::string& host, std::vector<std::string>* addresses = nullptr,
                   const std::function<bool()>& idle = {}) const;
    static constexpr std::chrono::milliseconds kSlice{50};

    /** getaddrinfo_a for IPv4 addresses. */
    static Starter SystemStarter();

private:
    Starter m_starter;
    std::chrono::milliseconds m_deadline;
};

} // namespace pelion

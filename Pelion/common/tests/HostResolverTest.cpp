/*
 * Checks how a host lookup's outcome becomes a result, first with fake lookups and then with the
 * system's own. A fake answers Wait at once with a fixed value, so even the timeout case costs no
 * time. The resolver gets its lookup from a starter function, which is where the fakes are put in.
 */
#include "Pelion/common/rules/HostResolver.h"

#include <gtest/gtest.h>

using pelion::HostResolver;

namespace {

/** A lookup that has ended with `addresses`, or that never ends. */
class FakePending : public HostResolver::Pending {
public:
    FakePending(bool ends, std::vector<std::string> addresses) : m_ends(ends), m_addresses(std::move(addresses)) {}
    bool Wait(std::chrono::milliseconds) override { return m_ends; }
    std::vector<std::string> Addresses() override { return m_addresses; }

private:
    bool m_ends;
    std::vector<std::string> m_addresses;
};

// The arguments are captured by value, so the starter can outlive this call and make a new pending
// lookup each time it is run.
HostResolver::Starter Fake(bool ends, std::vector<std::string> addresses)
{
    return [=](const std::string&) { return std::make_unique<FakePending>(ends, addresses); };
}

} // namespace

TEST(HostResolver, AHangingLookupEndsAtTheDeadline)
{
    // An unfinished wait gives TimedOut; a finished one without addresses gives NotFound.
    EXPECT_EQ(HostResolver::Result::TimedOut, HostResolver(Fake(false, {})).Resolve("slow.example"));
    EXPECT_EQ(HostResolver::Result::NotFound, HostResolver(Fake(true, {})).Resolve("none.example"));
    std::vector<std::string> found;
    EXPECT_EQ(HostResolver::Result::Resolved, HostResolver(Fake(true, {"10.0.0.9"})).Resolve("nvr", &found));
    EXPECT_EQ(std::vector<std::string>{"10.0.0.9"}, found);
}

TEST(HostResolver, TheSystemLookupResolvesADottedAddressToItself)
{
    const HostResolver resolver;
    std::vector<std::string> found;
    ASSERT_EQ(HostResolver::Result::Resolved, resolver.Resolve("127.0.0.1", &found));
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1"}, found);
    EXPECT_EQ(HostResolver::Result::NotFound, resolver.Resolve(""));
    // A name that cannot exist (the reserved top-level name) does not resolve, within the bound.
    EXPECT_NE(HostResolver::Result::Resolved, HostResolver(HostResolver::SystemStarter(), std::chrono::milliseconds(3000))
                                                  .Resolve("no-such-recorder.invalid"));
}

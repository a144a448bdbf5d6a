#pragma once

#include <string>

namespace wq::testing {

/**
 * Moves this process into a network namespace of its own (once), with the loopback interface
 * up, multicast on and a route for the multicast range through it, so that multicast tests
 * never reach a real network. Threads started afterwards share the namespace. Without root the
 * namespace belongs to a user namespace of the process's own (the same user inside), which the
 * system allows a process only while it has a single thread. False with the reason when neither
 * is possible; callers then skip.
 */
bool EnterPrivateNetwork(std::string& why);

} // namespace wq::testing

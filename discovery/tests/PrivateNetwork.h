#pragma once

#include <string>

namespace wq::testing {

/**
 * Moves this process into a network namespace of its own (once), with the loopback interface
 * up, multicast on and a route for the multicast range through it, so that multicast tests
 * never reach a real network. Threads started afterwards share the namespace. False with the
 * reason when that is not possible (not root, no namespaces); callers then skip.
 */
bool EnterPrivateNetwork(std::string& why);

} // namespace wq::testing

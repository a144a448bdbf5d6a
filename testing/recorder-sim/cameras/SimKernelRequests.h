#pragma once

// The names of every request the client can send a recorder, taken from the program's own
// vocabulary: the kernel's catalogue (its query, update, control and register names, each camera
// kind's section names, the bare kind joined with every section suffix, and its vendor commands)
// and the names the camera configuration library's vendor handlers compose. What the simulator
// knows it must answer or refuse, and what the table test sends.

#include <string>
#include <vector>

namespace wq::sim {

/** Each name once, in the catalogue's order, the composed ones after it. */
std::vector<std::string> KernelRequestNames();

} // namespace wq::sim

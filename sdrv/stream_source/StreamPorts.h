#pragma once

// Where recorders' stream ports are now. A recorder that restarts may come back with another
// stream port (its basic settings name it); tiles, describe sessions and exports opened before
// still name the old one, and so do the patterns, tours and states saved with them. Each
// connection takes the port through here, so that all of them reach the recorder where it is.
//
// The program that reads the recorders' settings (the main program) tells the ports as it learns
// them; without that every port stands as given. Thread-safe: any thread may call.

#include <cstdint>
#include <string>

namespace wq::stream_ports {

/** The recorder at `host` serves its streams on `port` now; a port it served before leads there
 *  from now on. Ports below 1 are ignored. */
void SetCurrent(const std::string& host, int32_t port);

/** The port to connect to for a stream of `host` that names `port`: the recorder's current one
 *  when `port` is one it served before, else `port` itself. */
int32_t Follow(const std::string& host, int32_t port);

/** Forgets every recorder (the program's recorders are gone). */
void Reset();

} // namespace wq::stream_ports

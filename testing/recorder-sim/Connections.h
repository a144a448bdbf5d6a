#pragma once

// What the simulator's services share about their connections: a finished connection is let go
// by the accepting thread, so that a long run (a soak, a benchmark, a client that reconnects for
// ever) keeps only the sockets and threads of the connections still open.

#include <mutex>
#include <utility>

namespace wq::sim {

/** Removes the connections for which `finished` holds and destroys them outside the lock (each
 *  ends its threads and closes its socket as it goes). */
template <typename Connections, typename Finished>
void ReapFinished(std::mutex& mutex, Connections& connections, Finished finished)
{
    Connections done;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = connections.begin(); it != connections.end();) {
            if (finished(**it)) {
                done.push_back(std::move(*it));
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    done.clear();
}

} // namespace wq::sim

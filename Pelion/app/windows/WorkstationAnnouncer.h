#pragma once

// What the workstation edition announces on the network while it runs: the discovery announcer
// with the workstation's address and the network-pattern endpoint. The program's is the
// process-wide announcer; tests give one that records what it is told.
//
// Thread: the user-interface thread.

#include <memory>

namespace wq {
class SSDPContext;
}

namespace pelion {

class WorkstationAnnouncer {
public:
    virtual ~WorkstationAnnouncer() = default;
    /** False when it could not start (the program goes on without it). */
    virtual bool Start(const wq::SSDPContext& context) = 0;
    /** False when it could not stop. */
    virtual bool Stop() = 0;

    /** The process-wide discovery announcer. */
    static std::shared_ptr<WorkstationAnnouncer> Process();
};

/** This workstation's announcement: the product's version, this computer's first address on
 *  port 80 for the description and the network-pattern endpoint 239.1.1.1 port 2000. */
wq::SSDPContext WorkstationContext();

} // namespace pelion

#pragma once

// The faults that the simulated broker plays on demand, as data: which fault, for which
// message (any, when empty), and whether it is spent after one use.

#include <string>
#include <vector>

#include "testing/recorder-sim/FaultNames.h"

namespace wq::sim {

enum class BrokerFault {
    None,
    UnknownMessageType,    //< the reply's type byte is 0xA4
    ShortName,             //< a name of 6 bytes
    LongName,              //< a name of 201 bytes
    EmptyPayload,          //< a payload length of 0
    HeaderThenStall,       //< the header alone, then nothing
    CloseMidMessage,       //< part of the message, then the connection closes
    OversizedPayloadLength, //< a header announcing a payload of 2 GiB
    HoldReply,              //< the reply leaves when released (BrokerService::releaseHeld), 30 s at most
    MalformedXml            //< every XML body of the reply cut short in the middle
};

struct FaultSwitch {
    BrokerFault fault = BrokerFault::None;
    std::string messageName; //< empty: the next reply of any request
    bool once = true;
};

/** Every broker fault with its name ("unknown-type", "stall", ...) and what it does. */
const std::vector<FaultName<BrokerFault>>& BrokerFaultNames();

/** The fault of that name in BrokerFaultNames(); None for anything else. */
BrokerFault BrokerFaultFromText(const std::string& text);

} // namespace wq::sim

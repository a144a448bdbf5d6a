#pragma once

// What the sources need of a recorder's event records: the record of an event packet, and the
// channel a record concerns.

#include "xutil/domain.h"

#include <boost/any.hpp>

#include <optional>

namespace wq {

class AVAFPacket;

/** The event record of an event packet's XML payload; empty when the payload is missing or does
 *  not parse (the parser logs why). Never throws. */
boost::any ParseEventRecord(const AVAFPacket& packet);

/** The channel named by a record that names one (alarms, channel states, camera events, device
 *  settings, analytics); none for the others (motion activity, account events). */
std::optional<Channel::retval> EventRecordChannel(const boost::any& record);

} // namespace wq

#pragma once

// The media records of the packets a source reads (from a recorder's stream or a recording
// file): each picture or audio frame is copied once, from the packet into the buffer the record
// carries.

#include "xutil/domain.h"

#include <memory>

namespace wq {

class AVAFPacket;
class StreamData;

/** A packet's time in seconds. */
double PacketRecordTime(const AVAFPacket& packet);

/**
 * The record of a video packet (one picture in slot 0), a multiple-video packet (picture n in
 * slot n-1 with its sensor word; numbers outside the four slots are skipped) or an audio packet,
 * with `channel` for the video records; null for any other packet or when memory runs out.
 */
std::shared_ptr<StreamData> MediaRecordOf(const AVAFPacket& packet, const Channel::retval& channel);

} // namespace wq

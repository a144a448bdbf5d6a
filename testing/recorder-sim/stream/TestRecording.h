#pragma once

// Writes recording files of generated test pictures with the recording library's writer, with
// event packets and clip and alarm records in the index, so that tests need no committed binary
// fixture. Used by the stream service's tests and by the fixture program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "avaf/durability.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

namespace wq {
class AVAFPacket;
}

namespace wq::sim {

struct TestRecordingSpec {
    std::string avaPath;
    std::string pmfPath;
    Channel::retval channel{1, 0};
    TimeValue start{1300000000, 0};
    int seconds = 4;
    int fps = 10;
    int gopSize = 10;
    char codec = 'H';
    int width = 160;
    int height = 120;
    /** An event packet (video lost) at the start of every second. */
    bool events = true;
    /** The index's "ChannelName" entry; none when empty. */
    std::string channelName;
    /** A clip record and an alarm record in the index; without them a reader makes up one
     *  clip per group of pictures. */
    bool clipRecords = true;
    /** Pictures per packet: above 1, multiple-video packets carrying the picture once per
     *  sensor (1 to 4). */
    int lenses = 1;
    /** Bits per second of the H.264 and MPEG-4 pictures. */
    int bitRate = 400000;
    /** Pictures already encoded with this recording's codec, size and group length, played in a loop
     *  instead of encoding each picture (a loop of whole groups); none: every picture is encoded. */
    std::shared_ptr<const std::vector<EncodedPicture>> pictures;
    /** Scratch for a recording that goes when its test or simulator ends; Synced for one that is
     *  kept (the fixture program's). */
    IndexDurability durability = IndexDurability::Scratch;
};

/** A video packet of the picture (a key or a predicted picture) of the channel at `time`. */
std::shared_ptr<AVAFPacket> MakePicturePacket(const EncodedPicture& picture, const Channel::retval& channel,
                                              const TimeValue& time);

/** Whole groups of pictures of `spec`'s codec, size, rate and group length, covering at most
 *  `seconds`: a loop that many recordings can share. */
std::shared_ptr<const std::vector<EncodedPicture>> EncodeTestLoop(const TestRecordingSpec& spec, int seconds);

/** What was written: the time of every packet in file order, and which were key frames. */
struct TestRecordingContent {
    std::vector<TimeValue> videoTimes;
    std::vector<bool> keyFrames;
    std::vector<TimeValue> eventTimes;
};

/** Throws std::runtime_error when the recording cannot be written. */
TestRecordingContent WriteTestRecording(const TestRecordingSpec& spec);

} // namespace wq::sim

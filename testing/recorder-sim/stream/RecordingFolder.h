#pragma once

// Recordings the simulator serves on its stream port: found in a folder ("ch<N>.ava" beside
// "ch<N>.pmf", one pair per channel) or written there from generated test pictures.

#include <functional>
#include <string>
#include <vector>

#include "testing/recorder-sim/stream/StreamService.h"
#include "xutil/timestamp.h"

namespace wq::sim {

/** The recording pairs of the folder, by channel number. False with `error` set when the
 *  folder cannot be read or a recording lacks its index file. */
bool FindRecordings(const std::string& folder, std::vector<StreamRecording>& recordings, std::string& error);

/** Writes one recording of `seconds` of test pictures per channel 1 to `channels` into the
 *  folder ("ch<N>.ava" and "ch<N>.pmf"), each ending at `end`, channel by channel; each is
 *  written under a name of its own and renamed into place whole (its index first), then handed
 *  to `written`, which returns false to stop there. Throws std::runtime_error when a file
 *  cannot be written. */
void GenerateRecordings(const std::string& folder, uint32_t channels, int seconds, const TimeValue& end,
                        const std::function<bool(const StreamRecording&)>& written);

} // namespace wq::sim

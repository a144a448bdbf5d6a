#pragma once

// The texts the inspection tool shows, as pure functions of what it read: the summary of a file,
// the statistics of a GOP, a packet's line, the three-line time form and the names of packet
// kinds. UTF-8 throughout.

#include "Fenwick/FenwickTags.h"
#include "xutil/packet_type.h"

#include <cstdint>
#include <string>

namespace fenwick {

/** The index file of a recording file: its name with the last extension replaced by "pmf"
 *  (only the file name's last dot counts; a name without one gets ".pmf" appended). */
std::string IndexPathOf(const std::string& dataPath);

/** The tree text of a packet kind: "VIDEO_I", "VIDEO_P" (P and B frames) or "OTHER". */
const char* KindText(const wq::PacketType& type);

/** The local time, the UTC time and the raw values of a time, one tab-led line each. */
std::string TimeText(const PacketTime& time);

/** "%Y/%m/%d %H:%M:%S" in UTC; empty when the value cannot be converted. */
std::string UtcDateTime(int64_t seconds);

/** The summary edit's text. */
std::string SummaryText(const FileRecord& file);

/** The statistics of a GOP. */
std::string GroupText(const TagGroup& group);

/** A packet's time and payload length. */
std::string PacketText(const PacketTime& time, uint32_t payloadLength);

/** The per-second list's time: "hh:mm:ss" in UTC. */
std::string SecondText(int32_t seconds);

/** A storage index's time: empty for 0, else "yyyy\mm\dd hh:mm:ss" in UTC. */
std::string IndexTimeText(int64_t seconds);

/** Reads the file-system status of a path (zero when it cannot be read). */
FileStatus ReadFileStatus(const std::string& path);

} // namespace fenwick

#pragma once

// What the inspection view keeps of a recording file: the file record, and one tag per tree item
// (a GOP with its counts and per-second rows, or a packet with its time and file position). The
// root group owns every GOP group, and a GOP group owns its packets.

#include "avaf/element.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fenwick {

/** Time of a packet: seconds since 1970 (UTC) and microseconds. */
struct PacketTime {
    int32_t seconds = 0;
    int32_t microseconds = 0;
};

/** The file-system status of the data file; zero when it cannot be read. */
struct FileStatus {
    uint64_t size = 0;
    int64_t created = 0;      //< seconds since 1970
    int64_t modified = 0;
    int64_t lastAccess = 0;
};

/** The record of the open file that the summary shows. */
struct FileRecord {
    std::string dataPath;
    std::string indexPath;
    std::string channelText;
    std::string stateText;
    int32_t gopCount = 0;
    int32_t iPacketCount = 0;
    int32_t parseTimeMs = 0;
    FileStatus status;
};

class TagBase {
public:
    enum Kind { kGroup = 1, kPacket = 2 };
    virtual ~TagBase();
    virtual Kind GetKind() const = 0;
};

/** The frame counts of one second of a GOP. */
struct SecondRow {
    int32_t iFrames = 0;
    int32_t pFrames = 0;
    PacketTime time; //< the second's first packet
};

class TagGroup : public TagBase {
public:
    TagGroup();
    explicit TagGroup(std::unique_ptr<wq::AVAFGOPHeader> header);
    ~TagGroup() override;
    Kind GetKind() const override { return kGroup; }

    /** Appends a child (taken). */
    void Add(std::unique_ptr<TagBase> child);
    const std::vector<std::unique_ptr<TagBase>>& Children() const { return m_children; }

    std::unique_ptr<wq::AVAFGOPHeader> header; //< null for the root group
    bool expanded = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fps = 0;
    int32_t totalPackets = 0;
    int32_t iFrames = 0;
    int32_t pFrames = 0;
    int32_t bFrames = 0;
    int32_t alarms = 0; //< nothing counts alarms: always 0
    int32_t events = 0;
    PacketTime firstTime;
    PacketTime lastTime;
    std::vector<SecondRow> seconds;

private:
    std::vector<std::unique_ptr<TagBase>> m_children;
};

class TagPacket : public TagBase {
public:
    TagPacket(const wq::AVAFGOPHeader* header, PacketTime time, uint64_t position)
        : header(header), time(time), position(position)
    {
    }
    Kind GetKind() const override { return kPacket; }

    const wq::AVAFGOPHeader* header; //< the group's, not owned
    PacketTime time;
    uint64_t position;
};

} // namespace fenwick

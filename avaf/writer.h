#pragma once
// Appends GOP headers and packets to a recording file, keeps the file's links current on disk
// and feeds every element to the file's index.

#include "avaf/avaf_api.h"
#include "avaf/durability.h"
#include "avaf/element.h"
#include "avaf/file_accessor.h"
#include "avaf/records.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class AVAFIndexer;
class CppSQLite3Exception;

using AVAFPacketPtr = std::shared_ptr<AVAFPacket>;
using AVAFPacketList = std::list<AVAFPacketPtr>;

/**
 * Writes a recording file. The base class writes into a pre-allocated file of fixed size and
 * reports when it is full; AVAFUnlimitedWriter has no limit and may create the file and its
 * index. Results are AVAFResult values; exceptions only for caller errors and for files whose
 * links contradict each other.
 *
 * Thread safety: one thread at a time; the index may be shared with readers of the same file.
 */
class WQ_AVAF_API AVAFWriter {
public:
    AVAFWriter();
    virtual ~AVAFWriter();
    AVAFWriter(const AVAFWriter&) = delete;
    AVAFWriter& operator=(const AVAFWriter&) = delete;

    /** Continues an existing recording file after its last good packet. An empty indexer makes
     *  the writer create its own. */
    AVAFResult open(const std::string& path, const std::string& indexPath,
                    std::shared_ptr<AVAFIndexer> indexer);
    /** Starts a new recording of the channel (version 1 when versionOne is set, else 2). */
    AVAFResult open(const std::string& path, const std::string& indexPath,
                    const Channel::retval& channel, std::shared_ptr<AVAFIndexer> indexer,
                    bool versionOne);

    virtual AVAFResult appendPackets(const AVAFPacketList& packets);
    virtual AVAFResult appendPackets(const AVAFGOPHeader& gopHeader, const AVAFPacketList& packets);
    virtual AVAFResult appendPacket(const AVAFPacketPtr& packet);
    /** Hands the first packet of a stream, or of a new video format, with its GOP header. */
    virtual AVAFResult appendPacket(const AVAFGOPHeader& gopHeader, const AVAFPacketPtr& packet);
    virtual AVAFResult close();
    /** The limited writer's end-of-space test; marks the file full when it is. */
    virtual bool checkFull();

    /** How the index's commits reach the disk (Synced unless set): set before open, it holds
     *  for the index the writer opens (a shared one too) and for the clip and alarm records. */
    void setDurability(IndexDurability durability) { m_durability = durability; }
    IndexDurability durability() const { return m_durability; }

    bool isOpen() const { return m_file.isOpen(); }
    const AVAFFileHeader& fileHeader() const { return m_fileHeader; }
    const std::string& path() const { return m_path; }
    const std::string& indexPath() const { return m_indexPath; }

    /** A new GOP header begins at the first key frame later than this after the GOP's time. */
    static constexpr int32_t kGopSeconds = 300;
    /** The limited writer keeps this many bytes free after every packet. */
    static constexpr int64_t kPacketReserve = 40960;
    /** The limited writer's file is full when at most this many bytes are left. */
    static constexpr int64_t kFullReserve = 552960;
    static constexpr int64_t kMinimumFileSize = 1000000;

protected:
    virtual AVAFResult init_fh_i(const Channel::retval& channel);
    virtual AVAFResult write_goph_i();
    virtual AVAFResult keyframe_i();
    virtual AVAFResult write_packet_i(const AVAFPacketPtr& packet);
    virtual AVAFResult reset_positions_i();
    virtual AVAFResult link_goph_i();
    virtual AVAFResult update_last_pkt_i();
    virtual bool isUnlimited() const { return false; }
    virtual AVAFResult read_fh_i(AVAFFileHeader& header);
    virtual AVAFResult read_goph_i(int64_t position, AVAFGOPHeader& header);
    virtual AVAFResult read_pkt_i(int64_t position, AVAFPacketHolder& holder);

    AVAFResult open_i(const std::string& path, const std::string& indexPath,
                      const Channel::retval& channel, uint8_t version,
                      std::shared_ptr<AVAFIndexer> indexer);
    AVAFResult update_fh_state_i(char state);
    bool hasRoom(uint32_t bytes);
    AVAFResult append_packet_i(const AVAFPacketPtr& packet);
    AVAFResult publish_gop_i();
    void index_packet_i(const TimeValue& time, char type, int64_t position);

    /** Writes `value` at `position` and comes back to where the file stood. */
    bool patchInt64(int64_t position, int64_t value);
    AVAFResult sqliteFailure(const CppSQLite3Exception& e);
    void releaseIndexer();

    log4cpp::Category& m_log;
    LargeFileAccessor m_file;
    std::shared_ptr<AVAFIndexer> indexer_;
    std::string m_path;
    std::string m_indexPath;
    uint8_t m_version = 2;
    AVAFFileHeader m_fileHeader;
    AVAFGOPHeader m_currentGop;
    AVAFGOPHeader m_previousGop;
    TimeValue m_lastPacketTime;
    TimeValue m_nextGopTime;
    int64_t m_maxSize = 0;
    int64_t m_currentGopPos = 0;
    int64_t m_previousGopPos = 0;
    int64_t m_lastPacketPos = 0;
    uint32_t m_packetsSinceOpen = 0;
    uint32_t m_packetsInGop = 0;
    int64_t m_stateOffset = 12;
    int64_t m_lastGopOffset = 21;
    IndexDurability m_durability = IndexDurability::Synced;
};

/** A writer without a size limit that can also store clip and alarm records in the index. */
class WQ_AVAF_API AVAFUnlimitedWriter : public AVAFWriter {
public:
    /** Replaces the clip rows of the records, their times limited to [from, to], in one
     *  transaction on a connection of its own. False (logged) on an SQLite failure; the rows
     *  written before the failing one stay. */
    virtual bool appendClip(const std::vector<CmfRecPtr>& clips, const TimeValue& from,
                            const TimeValue& to);
    /** Replaces the alarm rows of the records, their end times limited to `to`, in one
     *  transaction as appendClip does. A record without a packet type is skipped and logged.
     *  False (logged) on an SQLite failure. */
    virtual bool appendAlarm(const std::vector<AmfRecPtr>& alarms, const TimeValue& to);

protected:
    bool isUnlimited() const override { return true; }
};

/** The hardware address of the first network adapter that is not the loopback, or six zero
 *  bytes when none can be read. */
WQ_AVAF_API std::vector<uint8_t> FirstAdapterMac();

} // namespace wq

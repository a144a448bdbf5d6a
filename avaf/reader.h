#pragma once
// Plays a recording file: positions at a time through the index, then hands out one packet per
// call at normal speed (following the file's links) or at a fast speed (following the index).

#include "avaf/avaf_api.h"
#include "avaf/element.h"
#include "avaf/file_accessor.h"
#include "avaf/indexer.h"
#include "avaf/records.h"

#include <boost/shared_array.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

/** Packet-type masks that decide what a reader hands out: video, audio, event, internal. */
struct WQ_AVAF_API PacketFilter {
    PacketType video{};
    PacketType audio{};
    PacketType event{};
    PacketType internal{};

    bool passes(const PacketType& type) const;
    friend bool operator==(const PacketFilter&, const PacketFilter&) = default;

    /** Lets nothing pass; refused by the seeks. */
    static const PacketFilter& Empty();
    /** Lets every packet pass. */
    static const PacketFilter& AllPackets();
};

/** The display text of a speed code ("X2", "?" for an unknown code) in a 20-byte buffer. */
WQ_AVAF_API boost::shared_array<char> SpeedCodeToText(uint8_t speed);

/** Base of the file readers: the state every reader shares, and 127 for what it lacks. */
class WQ_AVAF_API FileReader {
public:
    FileReader();
    virtual ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    virtual AVAFResult Open(const std::string& recordingPath, const std::string& indexPath,
                            std::shared_ptr<AVAFIndexer> index);
    virtual AVAFResult OpenFile(const std::string& recordingPath);
    virtual AVAFResult Seek(const TimeValue& time, char direction, const PacketFilter& filter);
    virtual AVAFResult SeekFast(const TimeValue& time, char direction, uint8_t speed,
                                const PacketFilter& filter);
    /** The next packet; the caller owns it. */
    virtual AVAFResult ReadPacket(std::unique_ptr<AVAFPacket>& packet);
    virtual AVAFResult Close();
    virtual const AVAFGOPHeader& CurrentGopHeader() const { return m_currentGop; }
    virtual bool FormatChanged() const { return m_formatChanged; }
    virtual std::string FileName() const { return m_path; }

protected:
    log4cpp::Category& m_log;
    AVAFGOPHeader m_currentGop;
    std::string m_path;
    PacketFilter m_filter;
    char m_direction = 'F';
    uint8_t m_speed = 1;
    bool m_formatChanged = false;
};

/**
 * The recording-file reader. Results beyond AVAFResult's table: 1 (nothing further in this
 * direction, or no index entry for a seek), 20 (delivered; the GOP format changed before it),
 * 21 (delivered; a new GOP began before it).
 *
 * Thread safety: one thread at a time; its index may be shared with a writer of the same file,
 * and a file that is still growing is followed at its end.
 */
class WQ_AVAF_API AVAFReader : public FileReader {
public:
    AVAFReader();
    ~AVAFReader() override;

    AVAFResult Open(const std::string& recordingPath, const std::string& indexPath,
                    std::shared_ptr<AVAFIndexer> index) override;
    AVAFResult OpenFile(const std::string& recordingPath) override;
    AVAFResult Seek(const TimeValue& time, char direction, const PacketFilter& filter) override;
    AVAFResult SeekFast(const TimeValue& time, char direction, uint8_t speed,
                        const PacketFilter& filter) override;
    AVAFResult ReadPacket(std::unique_ptr<AVAFPacket>& packet) override;
    AVAFResult Close() override;
    /** Opens "<folder>/ava/<name>.ava" and its ".pmf" for channel 1 to 999. */
    virtual AVAFResult OpenByName(uint32_t channel, const std::string& folder,
                                  const std::string& name, std::shared_ptr<AVAFIndexer> index);

    AVAFResult SeekToBoundary(char direction);
    AVAFResult ReadGopHeader(std::unique_ptr<AVAFGOPHeader>& header);
    AVAFResult GetTimeRange(const AVAFGOPHeader& gop, TimeValue& first, TimeValue& last);
    AVAFResult GetFirstPacketTime(TimeValue& t);
    AVAFResult GetLastPacketTime(TimeValue& t);
    AVAFResult EnterGop(const AVAFGOPHeader& gop, char direction, const PacketFilter& filter);

    // Clip and event records of the index for a window of seconds (ends included).
    std::vector<CmfRecPtr> QueryClips(int32_t from, int32_t to);
    std::deque<CmfRecPtr> QueryClipsQueue(int32_t from, int32_t to);
    std::vector<AmfRecPtr> QueryEvents(int32_t from, int32_t to);
    std::deque<AmfRecPtr> QueryEventsQueue(int32_t from, int32_t to);

    const AVAFFileHeader& FileHeader() const { return m_fileHeader; }
    const std::string& IndexPath() const { return m_indexPath; }
    const std::shared_ptr<AVAFIndexer>& Index() const { return m_index; }
    /** One value of the index's information table. */
    bool GetInfo(const std::string& tag, std::string& value);

private:
    enum Mode { kNotPositioned = 0, kNormal = 1, kFast = 2, kGopWalk = 3, kOneGop = 5, kQueried = 6 };

    AVAFResult readPacketAt(int64_t position, std::unique_ptr<AVAFPacket>& packet);
    AVAFResult readGopAt(int64_t position, AVAFGOPHeader& header);
    AVAFResult deliver(std::unique_ptr<AVAFPacket>& from, std::unique_ptr<AVAFPacket>& to);
    void enterNewGop(const AVAFGOPHeader& header);
    /** Going forward: the current GOP is the last one the file header knows of. */
    bool isLastKnownGop() const;
    void resetPlay(Mode mode, char direction, uint8_t speed, const PacketFilter& filter);
    AVAFResult sqliteFailure(const class CppSQLite3Exception& e);
    AVAFResult firstAfterSeek(std::unique_ptr<AVAFPacket>& packet);
    AVAFResult normalForward(std::unique_ptr<AVAFPacket>& packet);
    AVAFResult normalBackward(std::unique_ptr<AVAFPacket>& packet);
    /** Fast play in either direction, following the index. */
    AVAFResult fastPlay(std::unique_ptr<AVAFPacket>& packet);
    AVAFResult oneGopWalk(std::unique_ptr<AVAFPacket>& packet);
    AVAFResult reloadAtEnd(int64_t packetPos, int64_t packetLength);
    template <typename Container>
    Container queryClips(int32_t from, int32_t to);
    template <typename Container>
    Container queryEvents(int32_t from, int32_t to);

    LargeFileAccessor m_file;
    std::shared_ptr<AVAFIndexer> m_index;
    int m_mode = kNotPositioned;
    uint32_t m_channel = 0;
    std::string m_folder;
    std::string m_name;
    std::string m_indexPath;
    AVAFFileHeader m_fileHeader;
    AVAFGOPHeader m_previousGop;
    int64_t m_nextPos = 0;
    PmfBatch m_batch;
    TimeValue m_lastDelivered;
    int32_t m_readCount = 0;
    int32_t m_deliveredCount = 0;
    bool m_atEdgeGop = false;
    bool m_atGopEdge = false;
    bool m_pendingFormatChange = false;
    bool m_pendingNewGop = false;
    int64_t m_lastReadPos = 0;    //< the last packet read going forward
    int64_t m_lastReadLength = 0;
};

} // namespace wq

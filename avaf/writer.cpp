/*
 * Appends packets to a recording file as a chain of GOPs and keeps an SQLite index in step with
 * it. Opening either writes a fresh header or continues after the last readable packet. From there
 * append_packet_i closes and begins GOPs as needed, and write_packet_i writes and indexes the
 * packet. These steps share the file position, the GOP and packet positions and two packet
 * counters, so code that patches an earlier place must seek back. close() completes the last GOP;
 * clip and alarm rows go through a separate connection to the index.
 */
#include "avaf/writer.h"

#include "avaf/indexer.h"
#include "avaf/log_codes.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace wq {

namespace {

using namespace avaf_log;

using namespace avaf_result;

// These three results all mean that the packet is in the file. The batch calls go on after them
// and stop at any other result.
bool IsWritten(AVAFResult r) { return r == kSuccess || r == kNewGop || r == kKeyFrameInGop; }

} // namespace

#define WRITER_LOG(...) WQ_LOG(m_log, kWarning, kAvafCode, __VA_ARGS__)

// Takes the first non-loopback interface in the system's list whose link-layer address has at
// least 6 bytes. Without one, or when the list cannot be read, six zero bytes are returned and the
// file header is written with those.
std::vector<uint8_t> FirstAdapterMac()
{
    std::vector<uint8_t> mac(6, 0);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return mac;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An entry may come without an address, so the null test must stand before the family is
        // read. AF_PACKET entries are the ones that carry a hardware address.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen < 6)
            continue;
        std::memcpy(mac.data(), ll->sll_addr, 6);
        break;
    }
    freeifaddrs(list);
    return mac;
}

AVAFWriter::AVAFWriter()
    : m_log(log4cpp::Category::getInstance("wq.common.avaf.writer")),
      m_currentGop(DefaultGOPHeader()), m_previousGop(DefaultGOPHeader())
{
}

// Callers must have called close() before this. The destructor releases the indexer but does not
// write the last packet position or the GOP links, and it swallows exceptions because none may
// leave a destructor.
AVAFWriter::~AVAFWriter()
{
    if (indexer_)
        WRITER_LOG("serious problem, calling sequence problem.");
    if (m_file.isOpen())
        WRITER_LOG("serious problem, calling sequence problem.");
    try {
        releaseIndexer();
    } catch (...) {
    }
}

// The member is emptied before Close() runs, so even when Close() throws the writer no longer
// holds the indexer, and a second call does nothing.
void AVAFWriter::releaseIndexer()
{
    std::shared_ptr<AVAFIndexer> indexer = std::move(indexer_);
    indexer_.reset();
    if (indexer)
        indexer->Close();
}

// Maps a database exception to a result: kIoError when the exception reports a file error,
// kIndexError for the rest.
AVAFResult AVAFWriter::sqliteFailure(const CppSQLite3Exception& e)
{
    WRITER_LOG("'%s' file with SQLite related error.", m_indexPath.c_str());
    return e.IsFileError() ? kIoError : kIndexError;
}

// Continues an existing recording. Version 0 tells open_i and init_fh_i to take version and
// channel from the header in the file, so the 0:0 passed here is not used.
AVAFResult AVAFWriter::open(const std::string& path, const std::string& indexPath,
                            std::shared_ptr<AVAFIndexer> indexer)
{
    if (path.empty() || indexPath.empty())
        WQ_THROW(InvalidArgumentException);
    if (m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    return open_i(path, indexPath, ChannelOf(0, 0), 0, std::move(indexer));
}

// Starts a new recording over whatever the file holds: a version of 1 or 2 makes open_i clear the
// index and init_fh_i write an empty header.
AVAFResult AVAFWriter::open(const std::string& path, const std::string& indexPath,
                            const Channel::retval& channel, std::shared_ptr<AVAFIndexer> indexer,
                            bool versionOne)
{
    if (path.empty() || indexPath.empty() || !ChannelUsable(channel))
        WQ_THROW(InvalidArgumentException);
    if (versionOne && ChannelNumber(channel) > 255) {
        // A version-1 header has one byte for the channel number; such a file could never get
        // a valid header.
        WRITER_LOG("channel %s does not fit a version-1 file header.", ChannelText(channel).c_str());
        WQ_THROW(InvalidArgumentException);
    }
    if (m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    return open_i(path, indexPath, channel, versionOne ? 1 : 2, std::move(indexer));
}

// Opens the media file first, then the index, then sets up the header state. A failure on the way
// closes what was opened before it, so the caller can open again without calling close().
AVAFResult AVAFWriter::open_i(const std::string& path, const std::string& indexPath,
                              const Channel::retval& channel, uint8_t version,
                              std::shared_ptr<AVAFIndexer> indexer)
{
    m_path = path;
    m_indexPath = indexPath;
    m_version = version;
    if (!isUnlimited()) {
        int64_t size = 0;
        {
            FileAccessor probe(path, "rb"); // throws InitialException for a missing file
            size = probe.size();
        }
        if (size <= 0) {
            WRITER_LOG("'%s' file was not existing.", path.c_str());
            return kNoRecordingFile;
        }
        if (size < kMinimumFileSize) {
            WRITER_LOG("'%s' with format error, illegal length of file: %d.", path.c_str(),
                       static_cast<int>(size));
            return kFormatError;
        }
        // A limited writer works inside a file that already has its full size. That size is the
        // limit which hasRoom and checkFull measure against.
        m_maxSize = size;
        if (!m_file.open(path, "r+b")) {
            WRITER_LOG("'%s' file with I/O error.", path.c_str());
            return kIoError;
        }
    } else {
        m_maxSize = 0;
        std::error_code ec;
        bool opened = false;
        if (std::filesystem::exists(path, ec)) {
            opened = m_file.open(path, "r+b");
        } else {
            opened = m_file.open(path, "w+b");
            // Index tables are created just for a media file that is itself new. An existing media
            // file without its index falls through to the check below and ends in kNoIndexFile,
            // since an empty index would not match its content.
            if (opened && !std::filesystem::exists(indexPath, ec)) {
                try {
                    CppSQLite3DB db;
                    db.Open(indexPath);
                    db.ExecuteUpdate("PRAGMA synchronous = OFF;PRAGMA journal_mode = OFF;");
                    CreateIndexFileTables(db);
                } catch (const CppSQLite3Exception& e) {
                    WRITER_LOG("'%s' file with SQLite related error.", indexPath.c_str());
                    m_file.close();
                    return kIndexError;
                }
            }
        }
        if (!opened) {
            WRITER_LOG("'%s' file with I/O error.", path.c_str());
            return kIoError;
        }
    }
    std::error_code ec;
    if (!std::filesystem::exists(indexPath, ec)) {
        WRITER_LOG("'%s' file was not existing.", indexPath.c_str());
        m_file.close();
        return kNoIndexFile;
    }
    try {
        indexer_ = indexer ? std::move(indexer) : MakeSharedIndexer();
        indexer_->SetDurability(m_durability);
        indexer_->Open(indexPath);
        // A new recording drops old index entries, which would point at positions about to be
        // overwritten. A continued one keeps them, and init_fh_i truncates them to the part of the
        // file that is kept.
        if (version != 0)
            indexer_->Clear();
        pmf_rec_t latest;
        m_lastPacketTime = indexer_->FindKeyFrame(TimeMax(), 'B', latest) ? latest.time : TimeValue();
        const AVAFResult r = init_fh_i(channel);
        if (r != kSuccess) {
            WRITER_LOG("General error.");
            releaseIndexer();
            m_file.close();
            return r;
        }
    } catch (const CppSQLite3Exception& e) {
        // Closing the indexer may throw as well. That second exception is dropped so that the
        // media file still gets closed and the first failure is the one reported.
        try {
            releaseIndexer();
        } catch (...) {
        }
        m_file.close();
        return sqliteFailure(e);
    } catch (BaseException& e) {
        try {
            releaseIndexer();
        } catch (...) {
        }
        m_file.close();
        WQ_RETHROW(e);
    }
    return kSuccess;
}

// Leaves the file position where the next write belongs: after the last readable packet for a
// continued file, directly after the header for a new one. The field offsets chosen here are used
// by all later header patches.
AVAFResult AVAFWriter::init_fh_i(const Channel::retval& channel)
{
    if (m_version == 0) {
        AVAFResult r = read_fh_i(m_fileHeader);
        if (r != kSuccess)
            return r;
        if (m_fileHeader.ver == 1) {
            // The state byte is followed by two 8-byte positions, first GOP and last GOP. So the
            // last GOP field lies 9 bytes after the state: 9 + 1 + 8 = 18 for version 1, 12 + 1 +
            // 8 = 21 for version 2.
            m_stateOffset = 9;
            m_lastGopOffset = 18;
        } else if (m_fileHeader.ver == 2) {
            m_stateOffset = 12;
            m_lastGopOffset = 21;
        } else {
            return kFormatError;
        }
        // Walk back from the last GOP until one ends in a readable packet.
        for (int guard = 0;; ++guard) {
            // With GOPs at 30, 5000 and 9000 and a malformed last packet in the third, the first
            // pass drops 9000 and sets last_gop to 5000; the second pass then tests the GOP at
            // 5000.
            m_currentGopPos = m_fileHeader.last_gop;
            r = read_goph_i(m_currentGopPos, m_currentGop);
            if (r != kSuccess)
                return r;
            m_previousGopPos = m_currentGop.prev_gop;
            if (m_previousGopPos != 0) {
                // A link that does not lead back towards the start would loop for ever.
                if (m_previousGopPos >= m_currentGopPos || guard > 1000000)
                    WQ_THROW(InvalidDataException);
                r = read_goph_i(m_previousGopPos, m_previousGop);
                if (r != kSuccess)
                    return r;
            } else if (m_currentGopPos < 30) {
                WQ_THROW(InvalidDataException);
            }
            AVAFPacketHolder last;
            r = read_pkt_i(m_currentGop.last_pkt, last);
            if (r == kFormatError) {
                WRITER_LOG("'%s' with packet [0x%llx] format error, dropping GOP [0x%llx]",
                           m_path.c_str(), static_cast<unsigned long long>(m_currentGop.last_pkt),
                           static_cast<unsigned long long>(m_currentGopPos));
                // This changes the header in memory. The file itself gets the new value with the
                // next packet, through publish_gop_i, or through write_goph_i if a new GOP comes
                // first.
                m_fileHeader.last_gop = m_previousGopPos;
                indexer_->Truncate(m_currentGopPos - 1);
                if (m_previousGopPos != 0)
                    continue;
                // The dropped GOP was the first in the file, so there is nothing left to continue
                // from.
                return kFormatError;
            }
            if (r != kSuccess)
                return r;
            // Appending resumes right behind the last packet named by the GOP header. Data that
            // may lie beyond it is overwritten, which is why the index is truncated at that packet
            // as well.
            if (!m_file.seek(m_currentGop.last_pkt + last->length())) {
                WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
                return kIoError;
            }
            break;
        }
        m_lastPacketPos = m_currentGop.last_pkt;
        indexer_->Truncate(m_lastPacketPos);
        // Both counters count from this opening, not from the start of the file. Zero packets in
        // the GOP makes the first append run publish_gop_i even though the GOP is an old one.
        m_packetsSinceOpen = 0;
        m_packetsInGop = 0;
        return kSuccess;
    }

    AVAFFileHeader header;
    header.ver = m_version;
    m_stateOffset = m_version == 1 ? 9 : 12;
    m_lastGopOffset = m_version == 1 ? 18 : 21;
    header.mac = FirstAdapterMac();
    if (m_version == 2 || ChannelNumber(channel) <= 255)
        header.channel = channel;
    // State and GOP positions stay empty until write_goph_i writes the first GOP, so a file that
    // was opened but got no packet is recognisable by its header.
    header.state = AVAFFileHeader::kStateEmpty;
    header.first_gop = 0;
    header.last_gop = 0;
    header.efh_len = 0;
    header.efh.reset();
    m_fileHeader = header;
    const Marshalled bytes = header.marshal();
    if (bytes.empty() || !m_file.rewind() || !m_file.write(bytes.bytes.get(), bytes.length)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    return reset_positions_i();
}

// Position 0 means "none" for GOPs and packets, because the file header lies there. Code that
// links GOPs or adds an 'F' entry relies on this.
AVAFResult AVAFWriter::reset_positions_i()
{
    m_currentGopPos = 0;
    m_previousGopPos = 0;
    m_lastPacketPos = 0;
    m_packetsSinceOpen = 0;
    m_packetsInGop = 0;
    return kSuccess;
}

// Nothing to do at a key frame here. append_packet_i calls this before the key frame is written,
// and a result other than kSuccess would keep it out of the file.
AVAFResult AVAFWriter::keyframe_i()
{
    return kSuccess;
}

// Overwrites 8 bytes at an earlier place and returns to the append position. Without the return
// the next packet would land in the middle of a header. The callers turn false into kIoError.
bool AVAFWriter::patchInt64(int64_t position, int64_t value)
{
    const int64_t here = m_file.tell();
    if (here < 0)
        return false;
    return m_file.seek(position) && m_file.writeInt64(value) && m_file.seek(here);
}

// Room is needed for the packet plus a fixed reserve, and the comparison is strict: a packet whose
// end plus the reserve comes exactly to m_maxSize is refused.
bool AVAFWriter::hasRoom(uint32_t bytes)
{
    return m_file.tell() + static_cast<int64_t>(bytes) + kPacketReserve < m_maxSize;
}

// Entry types used in this class: 'B' first packet of a new file, 'G' GOP header, 'I' key frame,
// 'E' event, 'F' last packet of a full file. An entry that the indexer refuses is logged and
// recording goes on; an exception passes to the caller.
void AVAFWriter::index_packet_i(const TimeValue& time, char type, int64_t position)
{
    try {
        if (!indexer_->AddPacketEntry(time, type, position))
            WRITER_LOG("Failed to index %c in %s", type, m_indexPath.c_str());
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

// Needs a running GOP, either from the overload with a GOP header or from continuing a file;
// without one append_packet_i throws. Index exceptions become a result here, and the other
// exceptions pass on.
AVAFResult AVAFWriter::appendPacket(const AVAFPacketPtr& packet)
{
    if (!m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    try {
        return append_packet_i(packet);
    } catch (const CppSQLite3Exception& e) {
        return sqliteFailure(e);
    }
}

// Begins a GOP when the given format differs from the running one or none has been started, then
// appends the packet. A written packet is reported as kNewGop, even if the running GOP was kept.
AVAFResult AVAFWriter::appendPacket(const AVAFGOPHeader& gopHeader, const AVAFPacketPtr& packet)
{
    if (!packet || AVAFGOPHeaderEqual(gopHeader, DefaultGOPHeader()))
        WQ_THROW(InvalidArgumentException);
    // A header that the index would refuse must not get half-way into the file.
    if (!gopHeader.isValidFormat())
        WQ_THROW(InvalidArgumentException);
    if (!m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    try {
        // Tested before any header is written, so that a full file does not end in a GOP header
        // without a packet.
        if (!isUnlimited() && !hasRoom(packet->length())) {
            WRITER_LOG("%s AVA-File was just fulled.", m_path.c_str());
            // A position below 30 means that no packet has been written or found yet, so there is
            // none to mark as the last.
            if (m_lastPacketPos >= 30)
                index_packet_i(m_lastPacketTime, 'F', m_lastPacketPos);
            return kFull;
        }
        if (!(AVAFGOPHeaderSameFormat(m_currentGop, gopHeader) && !TimeIsZero(m_currentGop.gop_time))) {
            AVAFResult r = kSuccess;
            // The order matters. Both calls work on m_currentGopPos, which still names the GOP
            // being ended; write_goph_i below moves it to the previous position and puts the new
            // GOP in its place.
            if (m_packetsInGop > 0)
                r = update_last_pkt_i();
            if (r == kSuccess && m_packetsSinceOpen > 0)
                r = link_goph_i();
            if (r != kSuccess) {
                WRITER_LOG("General error.");
                return r;
            }
            m_previousGop = m_currentGop;
            m_currentGop.codec = gopHeader.codec;
            m_currentGop.fps = gopHeader.fps;
            m_currentGop.height = gopHeader.height;
            m_currentGop.width = gopHeader.width;
            // A non-zero time also marks the GOP as started: the test above begins a new GOP as
            // long as this field is zero.
            m_currentGop.gop_time = packet->pkt_time;
            r = write_goph_i();
            if (r != kSuccess) {
                WRITER_LOG("General error.");
                return r;
            }
        }
        const AVAFResult r = append_packet_i(packet);
        return IsWritten(r) ? kNewGop : r;
    } catch (const CppSQLite3Exception& e) {
        return sqliteFailure(e);
    }
}

// Stops at the first packet that is not written and returns its result; the packets before it stay
// in the file. An empty list is a success, and kNewGop or kKeyFrameInGop of single packets are not
// passed on.
AVAFResult AVAFWriter::appendPackets(const AVAFPacketList& packets)
{
    for (const auto& packet : packets) {
        const AVAFResult r = appendPacket(packet);
        if (!IsWritten(r))
            return r;
    }
    return kSuccess;
}

// The GOP header goes with the first packet alone. With an empty list it is not written at all.
AVAFResult AVAFWriter::appendPackets(const AVAFGOPHeader& gopHeader, const AVAFPacketList& packets)
{
    bool first = true;
    for (const auto& packet : packets) {
        const AVAFResult r = first ? appendPacket(gopHeader, packet) : appendPacket(packet);
        first = false;
        if (!IsWritten(r))
            return r;
    }
    return kSuccess;
}

// Returns kNewGop when the packet began a GOP, kKeyFrameInGop when it is a key frame that ended a
// run of packets inside the running GOP, and kSuccess for the packets in between.
AVAFResult AVAFWriter::append_packet_i(const AVAFPacketPtr& packet)
{
    if (!packet)
        WQ_THROW(InvalidArgumentException);
    if (AVAFGOPHeaderEqual(m_currentGop, DefaultGOPHeader()))
        WQ_THROW(CallingSequenceException);
    if (!isUnlimited() && !hasRoom(packet->length())) {
        if (m_lastPacketPos >= 30)
            index_packet_i(m_lastPacketTime, 'F', m_lastPacketPos);
        return kFull;
    }
    // A key frame first closes the running GOP and, when due, opens the next one, so that the
    // new GOP header lies in front of the key frame that begins it.
    bool newGop = false;
    bool closedRun = false;
    if (IsKeyFrameType(packet->packetType())) {
        AVAFResult r = kSuccess;
        // The GOP header in the file learns its last packet at each key frame, not at each packet.
        // After a run of packets at 100, 900 and 1500, the next key frame stores 1500.
        if (m_packetsInGop > 0) {
            r = update_last_pkt_i();
            closedRun = true;
        }
        // A GOP may hold several key frames: a new one is due once the key frame's time is later
        // than the start of the GOP plus kGopSeconds, and a key frame exactly at that time stays
        // in the running GOP. At least one packet must have been appended since opening, so the
        // first key frame goes into the GOP already there.
        if (r == kSuccess && TimeCompare(packet->pkt_time, m_nextGopTime) > 0 &&
            m_packetsSinceOpen > 0) {
            r = link_goph_i();
            if (r == kSuccess) {
                m_previousGop = m_currentGop;
                m_currentGop.gop_time = packet->pkt_time;
                newGop = true;
                r = write_goph_i();
                if (r == kSuccess)
                    indexer_->AddHeader(m_currentGopPos, 'G', m_currentGop);
            }
        }
        if (r == kSuccess)
            r = keyframe_i();
        if (r != kSuccess) {
            WRITER_LOG("General error.");
            return r;
        }
    }
    const AVAFResult written = write_packet_i(packet);
    if (written != kSuccess && written != kIndexError) {
        WRITER_LOG("'%s' file with SQLite related error.", m_indexPath.c_str());
        return written;
    }
    ++m_packetsSinceOpen;
    ++m_packetsInGop;
    m_lastPacketTime = packet->pkt_time;
    // The first packet of a GOP makes it visible through the file header; see publish_gop_i.
    if (m_packetsInGop == 1) {
        const AVAFResult r = publish_gop_i();
        if (r != kSuccess) {
            WRITER_LOG("General error.");
            return r;
        }
    }
    if (newGop)
        return kNewGop;
    if (closedRun)
        return kKeyFrameInGop;
    return written;
}

// Writes header, extension and payload at the current position, then derives the packet's position
// and indexes it. Types other than video, audio and events are a caller's error and throw, while a
// malformed packet gives kInvalidPacket before any byte is written.
AVAFResult AVAFWriter::write_packet_i(const AVAFPacketPtr& packet)
{
    const PacketType type = packet->packetType();
    const uint8_t cls = PacketClass(type);
    if (!IsMultipleVideoType(type) && cls != kClassVideo && cls != kClassAudio && !IsEventClass(cls))
        WQ_THROW(InvalidArgumentException);
    // Only what a reader accepts is written: anything else would end playback and make a
    // continued file drop the GOP that holds it.
    char header[AVAFPacket::kHeaderSize];
    // m_lastPacketPos still names the packet before this one here, or 0 at the start of a new
    // file. It must not be updated until the header has been built.
    if (!packet->isValid() || packet->eph_len > AVAFPacket::kMaxExtension ||
        !packet->marshalHeader(header, m_lastPacketPos)) {
        WRITER_LOG("received an invalid packet.");
        return kInvalidPacket;
    }
    const bool key = IsKeyFrameType(type);
    // A key frame is flushed at once; other packets wait for the next flush.
    if (!m_file.write(header, sizeof header) ||
        (packet->eph_len && !m_file.write(packet->eph.get(), packet->eph_len)) ||
        !m_file.write(packet->payload.get(), packet->payload_len) || (key && !m_file.flush())) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    if (!indexer_) {
        WRITER_LOG("'%s' file with I/O error(indexer_ is NULL Pointer).", m_path.c_str());
        return kIoError;
    }
    const int64_t end = m_file.tell();
    if (end < 0) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    // Taken from the end of the write: with the end at 5000 and a length of 1200 the packet starts
    // at 3800. This holds because length() covers header, extension and payload together.
    m_lastPacketPos = end - packet->length();
    // Version 0 is a continued file, whose beginning was recorded earlier. In a new file a first
    // packet that is a key frame gets two entries, 'B' and 'I'.
    if (m_packetsSinceOpen == 0 && m_version != 0)
        index_packet_i(packet->pkt_time, 'B', m_lastPacketPos);
    if (key)
        index_packet_i(packet->pkt_time, 'I', m_lastPacketPos);
    else if (IsEventClass(cls))
        index_packet_i(packet->pkt_time, 'E', m_lastPacketPos);
    m_currentGop.last_pkt = m_lastPacketPos;
    // The index copy of the GOP header follows every packet, while the copy in the file is patched
    // at the first packet, at key frames and when the GOP ends.
    indexer_->AddHeader(m_currentGopPos, 'G', m_currentGop);
    packet->pos = m_lastPacketPos;
    if (m_lastPacketPos == m_currentGopPos)
        WQ_THROW(CallingSequenceException);
    return kSuccess;
}

// Writes a GOP header at the append position and makes it the running GOP; the former one becomes
// the previous. The caller must have set format and time and, if packets were appended, have
// finished the old GOP with update_last_pkt_i and link_goph_i.
AVAFResult AVAFWriter::write_goph_i()
{
    m_previousGopPos = m_currentGopPos;
    m_currentGopPos = m_file.tell();
    if (m_currentGopPos < 0) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    m_currentGop.pos = m_currentGopPos;
    m_currentGop.first_pkt = m_currentGopPos + AVAFGOPHeader::kFixedSize + m_currentGop.egh_len;
    // No packet exists yet, so the last packet starts out equal to the place where the first will
    // be written.
    m_currentGop.last_pkt = m_currentGop.first_pkt;
    m_currentGop.next_gop = 0;
    m_currentGop.prev_gop = m_previousGopPos;
    const Marshalled bytes = m_currentGop.marshal();
    if (bytes.empty()) {
        WRITER_LOG("received an invalid packet.");
        return kInvalidPacket;
    }
    if (!m_file.write(bytes.bytes.get(), bytes.length)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    if (!indexer_) {
        WRITER_LOG("'%s' file with I/O error(indexer_ is NULL Pointer).", m_path.c_str());
        return kIoError;
    }
    m_packetsInGop = 0;
    // The first GOP after opening is entered in the file header straight away; later ones wait for
    // their first packet. A continued file changes the last GOP only, a new file also gets its
    // state and first GOP.
    if (m_packetsSinceOpen == 0) {
        const int64_t here = m_file.tell();
        bool ok = here >= 0;
        if (ok && m_version == 0) {
            ok = m_file.seek(m_lastGopOffset) && m_file.writeInt64(m_currentGopPos);
            m_fileHeader.last_gop = m_currentGopPos;
        } else if (ok) {
            // One seek is enough, because state, first GOP and last GOP lie next to each other.
            // Both positions are the same while the file has a single GOP.
            ok = m_file.seek(m_stateOffset) && m_file.writeByte(AVAFFileHeader::kStateUsed) &&
                 m_file.writeInt64(m_currentGopPos) && m_file.writeInt64(m_currentGopPos);
            m_fileHeader.state = AVAFFileHeader::kStateUsed;
            m_fileHeader.first_gop = m_currentGopPos;
            m_fileHeader.last_gop = m_currentGopPos;
        }
        // Back to the end of the GOP header, where its first packet belongs.
        ok = ok && m_file.seek(here);
        if (!ok) {
            WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
            return kIoError;
        }
    }
    index_packet_i(m_currentGop.gop_time, 'G', m_currentGopPos);
    indexer_->AddHeader(m_currentGopPos, 'G', m_currentGop);
    indexer_->AddHeader(0, 'H', m_fileHeader);
    // The earliest time after which a key frame begins another GOP; append_packet_i compares
    // against it.
    m_nextGopTime = TimeAddMicros(m_currentGop.gop_time, int64_t(kGopSeconds) * 1000000);
    return kSuccess;
}

// Ties the GOP that is ending to the one before it, in both directions. A GOP's forward link is
// therefore written when its successor ends, and until then it reads 0.
AVAFResult AVAFWriter::link_goph_i()
{
    const int64_t here = m_file.tell();
    if (here < 0) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    if (m_previousGopPos != 0) {
        // The forward link lies 34 bytes into a GOP header, the backward link 26. With GOPs at 30
        // and 5000, ending the second writes 5000 at position 64 and 30 at position 5026.
        if (!m_file.seek(m_previousGopPos + 34) || !m_file.writeInt64(m_currentGopPos)) {
            WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
            return kIoError;
        }
        m_previousGop.next_gop = m_currentGopPos;
        if (m_previousGop.isValid())
            indexer_->AddHeader(m_previousGopPos, 'G', m_previousGop);
        if (!m_file.seek(m_currentGopPos + 26) || !m_file.writeInt64(m_previousGopPos) ||
            !m_file.flush()) {
            WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
            return kIoError;
        }
        m_currentGop.prev_gop = m_previousGopPos;
        indexer_->AddHeader(m_currentGopPos, 'G', m_currentGop);
    }
    // Needed before the caller writes on: the patches above left the position inside an old
    // header.
    if (!m_file.seek(here)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    m_fileHeader.last_gop = m_currentGopPos;
    indexer_->AddHeader(0, 'H', m_fileHeader);
    // The zero time is replaced as soon as write_goph_i begins the next GOP.
    m_nextGopTime = TimeValue();
    return kSuccess;
}

// The last packet position lies 18 bytes into the GOP header. Continuing a file starts from this
// value, so packets written after the latest update are not found when the file was not closed.
AVAFResult AVAFWriter::update_last_pkt_i()
{
    if (!patchInt64(m_currentGopPos + 18, m_lastPacketPos)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    return kSuccess;
}

// Until this runs for a later GOP, the file header still names the GOP before it, so a reader
// following last_gop does not meet a GOP without packets. It also stores the last GOP again after
// init_fh_i dropped a broken one.
AVAFResult AVAFWriter::publish_gop_i()
{
    if (!patchInt64(m_lastGopOffset, m_currentGopPos)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    m_fileHeader.last_gop = m_currentGopPos;
    indexer_->AddHeader(0, 'H', m_fileHeader);
    if (!patchInt64(m_currentGopPos + 18, m_lastPacketPos)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    m_currentGop.last_pkt = m_lastPacketPos;
    indexer_->AddHeader(m_currentGopPos, 'G', m_currentGop);
    return kSuccess;
}

// Patches the single state byte and returns to the append position. The header copy in memory
// changes after the file has been written, so a failure leaves it at the old state.
AVAFResult AVAFWriter::update_fh_state_i(char state)
{
    const int64_t here = m_file.tell();
    if (here < 0 || !m_file.seek(m_stateOffset) || !m_file.writeByte(static_cast<uint8_t>(state)) ||
        !m_file.seek(here)) {
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    m_fileHeader.state = static_cast<uint8_t>(state);
    return kSuccess;
}

// Asks whether the space is used up and, if so, records that in the file header and adds an 'F'
// entry for the last packet. It writes to the file, so it is more than a query.
bool AVAFWriter::checkFull()
{
    // An unlimited writer has no end of space.
    if (isUnlimited() || m_maxSize == 0)
        return false;
    if (m_file.tell() + kFullReserve < m_maxSize)
        return false;
    // The state in the file is what counts as full, so failing to write it throws. A failure of
    // the index entry below is just logged and the answer stays true.
    if (update_fh_state_i(AVAFFileHeader::kStateFull) != kSuccess) {
        WRITER_LOG("update_fh_state_i error!!.");
        WQ_THROW(SystemCallException);
    }
    try {
        if (m_lastPacketPos >= 30)
            index_packet_i(m_lastPacketTime, 'F', m_lastPacketPos);
    } catch (const CppSQLite3Exception& e) {
        sqliteFailure(e);
    }
    return true;
}

// Finishes the running GOP, then lets go of the index and the file. It carries on after each
// reported failure so that both are released; the result tells of index failures, while I/O
// failures in the GOP headers are logged. Calling it on a closed writer is a success.
AVAFResult AVAFWriter::close()
{
    if (!m_file.isOpen() && !indexer_)
        return kSuccess;
    AVAFResult result = kSuccess;
    try {
        // Must come before reset_positions_i, which clears the counters and positions that these
        // two calls depend on.
        if (m_packetsInGop > 0 && update_last_pkt_i() != kSuccess)
            WRITER_LOG("General error.");
        if (m_packetsSinceOpen > 0 && link_goph_i() != kSuccess)
            WRITER_LOG("General error.");
    } catch (const CppSQLite3Exception& e) {
        result = sqliteFailure(e);
    }
    reset_positions_i();
    try {
        releaseIndexer();
    } catch (const CppSQLite3Exception& e) {
        result = sqliteFailure(e);
    }
    m_file.close();
    // With the default header back in place, a packet appended after the next open of a new file
    // must bring its own GOP header.
    m_currentGop = DefaultGOPHeader();
    m_previousGop = DefaultGOPHeader();
    return result;
}

AVAFResult AVAFWriter::read_fh_i(AVAFFileHeader& header)
{
    const AVAFResult r = readFileHeader(m_file, 0, header);
    if (r == kIoError)
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
    else if (r == kFormatError)
        WRITER_LOG("'%s' with format error.", m_path.c_str());
    return r;
}

AVAFResult AVAFWriter::read_goph_i(int64_t position, AVAFGOPHeader& header)
{
    const AVAFResult r = readGOPHeader(m_file, position, header);
    if (r == kIoError)
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
    else if (r == kFormatError)
        WRITER_LOG("'%s' with format error.", m_path.c_str());
    return r;
}

// Position 0 stands for "no packet", so asking for it is a caller's error and not a damaged file.
AVAFResult AVAFWriter::read_pkt_i(int64_t position, AVAFPacketHolder& holder)
{
    if (position == 0)
        WQ_THROW(InvalidArgumentException);
    const AVAFResult r = readPacket(m_file, position, holder);
    if (r == kIoError)
        WRITER_LOG("'%s' file with I/O error.", m_path.c_str());
    else if (r == kFormatError)
        WRITER_LOG("'%s' file with format error.", m_path.c_str());
    return r;
}

// ---- clip and alarm records -----------------------------------------------------------------

namespace {

/** Runs `write` on a connection of its own to the index file, in one transaction: the records of
 *  a recording or an export cost one commit and one disk sync (none for scratch), not one each.
 *  When a statement fails, what went in before it stays, as when each record was its own
 *  statement, and the failure passes on. */
template <typename Write>
void InOneTransaction(const std::string& indexPath, IndexDurability durability, Write write)
{
    CppSQLite3DB db;
    db.Open(indexPath);
    // Set before BEGIN, as SQLite does not allow this setting to change inside a transaction.
    if (durability == IndexDurability::Scratch)
        db.ExecuteUpdate("PRAGMA synchronous = OFF;");
    // IMMEDIATE takes the write lock at once, so a conflict with another writer shows up here and
    // not after some of the records.
    db.ExecuteUpdate("BEGIN IMMEDIATE;");
    try {
        write(db);
    } catch (...) {
        try {
            db.ExecuteUpdate("COMMIT;");
        } catch (const CppSQLite3Exception&) {
            // Rolled back already by the failure, or refused: the close rolls it back.
        }
        throw;
    }
    db.ExecuteUpdate("COMMIT;");
}

// Stores clips cut to the range from..to, in whole seconds: a clip of 100 to 200 s with a range of
// 120 to 180 s is stored as 120 to 180. The table is created even for an empty list, and null
// entries are skipped.
void WriteClips(CppSQLite3DB& db, const std::vector<CmfRecPtr>& clips, const TimeValue& from, const TimeValue& to)
{
    db.ExecuteUpdate("CREATE TABLE IF NOT EXISTS tbl_cmf (clip_id INTEGER PRIMARY KEY, "
                     "channel_id TEXT DEFAULT '0:0', start_time INTEGER DEFAULT 0, "
                     "end_time INTEGER DEFAULT 0, type TEXT DEFAULT 'N', repos_id INTEGER);");
    db.ExecuteUpdate("CREATE INDEX IF NOT EXISTS idx_cmf_1 ON tbl_cmf (start_time, end_time);");
    db.ExecuteUpdate(
        "CREATE INDEX IF NOT EXISTS idx_cmf_2 ON tbl_cmf (channel_id, start_time, end_time);");
    for (const CmfRecPtr& clip : clips) {
        if (!clip)
            continue;
        // clip_id is the primary key, so storing a clip again replaces its row and does not add a
        // second one.
        db.ExecuteUpdate("REPLACE INTO tbl_cmf (clip_id, channel_id, start_time, end_time, "
                         "type, repos_id) VALUES (?, ?, ?, ?, ?, ?);",
                         {clip->clip_id, ChannelText(clip->channel_id),
                          std::max(clip->start_time.seconds, from.seconds),
                          std::min(clip->end_time.seconds, to.seconds),
                          std::string(1, clip->type), clip->repos_id});
    }
}

// Stores alarms in the same manner, but cuts the end time alone; the begin time stays as it was
// even when it lies before the recording.
void WriteAlarms(CppSQLite3DB& db, const std::vector<AmfRecPtr>& alarms, const TimeValue& to, log4cpp::Category& log)
{
    db.ExecuteUpdate(
        "CREATE TABLE IF NOT EXISTS tbl_amf (id INTEGER NOT NULL, name TEXT, type TEXT NOT NULL, "
        "reporter TEXT DEFAULT 'S', state TEXT DEFAULT 'N', begin_time INTEGER DEFAULT 0, "
        "end_time INTEGER DEFAULT 0, priority INTEGER DEFAULT 5, ackable TEXT DEFAULT 'F', "
        "description TEXT, instruction TEXT, ack_time INTEGER DEFAULT 0, acker TEXT, "
        "ack_message TEXT, index1 TEXT, index2 TEXT, index3 TEXT, index4 TEXT, index5 TEXT, "
        "display1 TEXT, display2 TEXT, display3 TEXT, payload TEXT, PRIMARY KEY (id));");
    for (const char* sql : {
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_common_1 ON tbl_amf (type, begin_time);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_ack_1 ON tbl_amf (ack_time);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_common_2 ON tbl_amf (reporter, begin_time);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_index_1 ON tbl_amf (index1);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_index_2 ON tbl_amf (index2);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_index_3 ON tbl_amf (index3);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_index_4 ON tbl_amf (index1, index2);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_index_5 ON tbl_amf (index1, index2, index3);",
             "CREATE INDEX IF NOT EXISTS idx_tbl_amf_common_3 ON tbl_amf (name);"})
        db.ExecuteUpdate(sql);
    // A missing index or display text is stored as an empty string, not as NULL.
    auto entry = [](const std::map<int32_t, std::string>& m, int32_t key) {
        auto it = m.find(key);
        return it == m.end() ? std::string() : it->second;
    };
    for (const AmfRecPtr& alarm : alarms) {
        if (!alarm)
            continue;
        if (alarm->type.empty()) {
            // A recorder's reply may carry a record without a type; it cannot be stored,
            // but the other records can.
            WQ_LOG(log, kWarning, kQueryCode, "alarm record %d without a type, skipped.",
                   alarm->id);
            continue;
        }
        // The values are bound by position, so their order must match the column list below: 11
        // fields, 5 index texts, 3 display texts and the payload make 20.
        SQLiteValues values;
        values.reserve(20);
        values.emplace_back(alarm->id);
        values.emplace_back(alarm->name);
        values.emplace_back(std::string(PacketTypeListToText(alarm->type).get()));
        values.emplace_back(std::string(RecordTypeToText(static_cast<uint32_t>(alarm->reporter)).get()));
        values.emplace_back(std::string(AlarmStateToText(alarm->state).get()));
        values.emplace_back(alarm->begin_time.seconds);
        values.emplace_back(std::min(alarm->end_time.seconds, to.seconds));
        values.emplace_back(alarm->priority);
        values.emplace_back(std::string(alarm->ackable ? "Y" : "N"));
        values.emplace_back(alarm->description);
        values.emplace_back(alarm->instruction);
        for (int32_t i = 1; i <= 5; ++i)
            values.emplace_back(entry(alarm->indexes, i));
        for (int32_t i = 1; i <= 3; ++i)
            values.emplace_back(entry(alarm->displays, i));
        values.emplace_back(alarm->payload);
        // The acknowledgement columns are not in the list and take their defaults. Replacing a row
        // with the same id also sets them back to those defaults.
        db.ExecuteUpdate(
            "REPLACE INTO tbl_amf (id, name, type, reporter, state, begin_time, end_time, "
            "priority, ackable, description, instruction, index1, index2, index3, index4, "
            "index5, display1, display2, display3, payload) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
            values);
    }
}

} // namespace

// Works on the path kept from open and does not touch the media file. False means that a statement
// failed; clips stored before that one may remain, and since rows are replaced by id the call can
// be repeated.
bool AVAFUnlimitedWriter::appendClip(const std::vector<CmfRecPtr>& clips, const TimeValue& from,
                                     const TimeValue& to)
{
    try {
        InOneTransaction(m_indexPath, m_durability, [&](CppSQLite3DB& db) { WriteClips(db, clips, from, to); });
    } catch (const CppSQLite3Exception& e) {
        WQ_LOG(m_log, kWarning, kQueryCode, "SQL exception: %s.", e.Message());
        return false;
    }
    return true;
}

// Follows the same path as appendClip, with the same meaning of false. A record skipped for lack
// of a type does not make the result false.
bool AVAFUnlimitedWriter::appendAlarm(const std::vector<AmfRecPtr>& alarms, const TimeValue& to)
{
    try {
        InOneTransaction(m_indexPath, m_durability, [&](CppSQLite3DB& db) { WriteAlarms(db, alarms, to, m_log); });
    } catch (const CppSQLite3Exception& e) {
        WQ_LOG(m_log, kWarning, kQueryCode, "SQL exception: %s.", e.Message());
        return false;
    }
    return true;
}

} // namespace wq

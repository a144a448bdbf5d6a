#include "avaf/reader.h"
#include "avaf/log_codes.h"

#include "sqlite/CppSQLite3.h"
#include "xutil/logging.h"

#include <boost/make_shared.hpp>
#include <log4cpp/Category.hh>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace wq {

namespace {

using namespace avaf_log;

using namespace avaf_result;

} // namespace

#define READER_LOG(...) WQ_LOG(m_log, kWarning, kAvafCode, __VA_ARGS__)

// ---- filter ---------------------------------------------------------------------------------

bool PacketFilter::passes(const PacketType& type) const
{
    const uint8_t cls = PacketClass(type);
    const uint32_t sub = PacketSub(type);
    if (cls == kClassVideo)
        return (PacketClass(video) & 0x01) && (sub & PacketSub(video)) != 0;
    if (cls == kClassAudio)
        return (PacketClass(audio) & 0x02) && (sub & PacketSub(audio)) != 0;
    if (cls == kClassInternal)
        return (PacketClass(internal) & 0x0F) && (PacketSub(internal) & sub) != 0;
    if (IsEventClass(cls))
        return !(PacketClass(event) == 0 && PacketSub(event) == 0);
    return false;
}

const PacketFilter& PacketFilter::Empty()
{
    static const PacketFilter filter;
    return filter;
}

const PacketFilter& PacketFilter::AllPackets()
{
    static const PacketFilter filter{PacketTypeOf(255, 0xFFFFFFFF), PacketTypeOf(255, 0xFFFFFFFF),
                                     PacketTypeOf(255, 0xFFFFFFFF), PacketTypeOf(255, 0xFFFFFFFF)};
    return filter;
}

boost::shared_array<char> SpeedCodeToText(uint8_t speed)
{
    boost::shared_array<char> text(new char[20]);
    std::snprintf(text.get(), 20, "%s", SpeedCodeLookup(speed).text);
    return text;
}

// ---- base -----------------------------------------------------------------------------------

FileReader::FileReader()
    : m_log(log4cpp::Category::getInstance("wq.common.avaf.reader")),
      m_currentGop(DefaultGOPHeader())
{
}

FileReader::~FileReader() = default;

AVAFResult FileReader::Open(const std::string&, const std::string&, std::shared_ptr<AVAFIndexer>)
{
    return kNotImplemented;
}
AVAFResult FileReader::OpenFile(const std::string&) { return kNotImplemented; }
AVAFResult FileReader::Seek(const TimeValue&, char direction, const PacketFilter& filter)
{
    m_direction = direction;
    m_filter = filter;
    return kSuccess;
}
AVAFResult FileReader::SeekFast(const TimeValue&, char, uint8_t, const PacketFilter&)
{
    return kNotImplemented;
}
AVAFResult FileReader::ReadPacket(std::unique_ptr<AVAFPacket>&) { return kNotImplemented; }
AVAFResult FileReader::Close() { return kNotImplemented; }

// ---- opening --------------------------------------------------------------------------------

AVAFReader::AVAFReader() : m_fileHeader(DefaultFileHeader()), m_previousGop(DefaultGOPHeader()) {}

AVAFReader::~AVAFReader()
{
    if (m_index)
        READER_LOG("serious problem, calling sequence problem.");
    if (m_file.isOpen())
        READER_LOG("serious problem, calling sequence problem.");
    try {
        if (m_index)
            m_index->Close();
    } catch (...) {
    }
}

AVAFResult AVAFReader::sqliteFailure(const CppSQLite3Exception& e)
{
    READER_LOG("'%s' file with SQLite related error.", m_indexPath.c_str());
    return e.IsFileError() ? kIoError : kIndexError;
}

AVAFResult AVAFReader::OpenFile(const std::string& recordingPath)
{
    if (recordingPath.empty())
        WQ_THROW(InvalidArgumentException);
    if (m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    m_path = recordingPath;
    {
        FileAccessor probe;
        if (!probe.open(recordingPath, "rb")) {
            READER_LOG("'%s' file was not existing.", recordingPath.c_str());
            return kNoRecordingFile;
        }
    }
    if (!m_file.open(recordingPath, "rb")) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    const AVAFResult r = readFileHeader(m_file, 0, m_fileHeader);
    if (r == kIoError) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    if (r != kSuccess || !m_fileHeader.isValid()) {
        READER_LOG("'%s' file with invalid FH.", m_path.c_str());
        return kFormatError;
    }
    return kSuccess;
}

AVAFResult AVAFReader::Open(const std::string& recordingPath, const std::string& indexPath,
                            std::shared_ptr<AVAFIndexer> index)
{
    if (recordingPath.empty() || indexPath.empty())
        WQ_THROW(InvalidArgumentException);
    if (m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    const AVAFResult r = OpenFile(recordingPath);
    if (r != kSuccess)
        return r;
    m_indexPath = indexPath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(indexPath, ec)) {
        READER_LOG("'%s' file was not existing.", indexPath.c_str());
        return kNoIndexFile;
    }
    try {
        m_index = index ? std::move(index) : MakeSharedIndexer();
        m_index->Open(indexPath);
    } catch (const CppSQLite3Exception& e) {
        m_index.reset();
        return sqliteFailure(e);
    }
    return kSuccess;
}

AVAFResult AVAFReader::OpenByName(uint32_t channel, const std::string& folder,
                                  const std::string& name, std::shared_ptr<AVAFIndexer> index)
{
    std::error_code ec;
    if (channel < 1 || channel > 999 || folder.empty() || name.empty() ||
        !std::filesystem::is_directory(folder, ec))
        WQ_THROW(InvalidArgumentException);
    // The name is one file name inside the folder, never a way out of it.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        WQ_THROW(InvalidArgumentException);
    if (m_file.isOpen())
        WQ_THROW(CallingSequenceException);
    m_channel = channel;
    m_folder = folder;
    m_name = name;
    const std::string base = folder + "/ava/" + name;
    return Open(base + ".ava", base + ".pmf", std::move(index));
}

AVAFResult AVAFReader::Close()
{
    if (m_index) {
        try {
            m_index->Close();
        } catch (const CppSQLite3Exception& e) {
            m_index.reset();
            return sqliteFailure(e);
        }
        m_index.reset();
    }
    m_file.close();
    m_mode = kNotPositioned;
    m_folder.clear();
    m_name.clear();
    m_path.clear();
    m_indexPath.clear();
    return kSuccess;
}

bool AVAFReader::GetInfo(const std::string& tag, std::string& value)
{
    return m_index && m_index->GetInfo(tag, value);
}

// ---- element reads --------------------------------------------------------------------------

AVAFResult AVAFReader::readPacketAt(int64_t position, std::unique_ptr<AVAFPacket>& packet)
{
    const AVAFResult r = readPacket(m_file, position, packet);
    if (r == kIoError)
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
    else if (r == kFormatError)
        READER_LOG("'%s' file with invalid Packet.", m_path.c_str());
    return r;
}

AVAFResult AVAFReader::readGopAt(int64_t position, AVAFGOPHeader& header)
{
    const AVAFResult r = readGOPHeader(m_file, position, header);
    if (r == kIoError)
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
    else if (r == kFormatError)
        READER_LOG("'%s' file with invalid GOPH.", m_path.c_str());
    return r;
}

bool AVAFReader::isLastKnownGop() const
{
    // GOPs follow one another in the file. A GOP at or after the one the file header names is
    // the last one known, even when it was found (through the index) after the file header was
    // read: its end is where the file is looked at again, not where a next GOP header is read.
    return m_currentGop.pos >= m_fileHeader.last_gop;
}

void AVAFReader::enterNewGop(const AVAFGOPHeader& header)
{
    m_previousGop = m_currentGop;
    m_currentGop = header;
    if (!AVAFGOPHeaderSameFormat(m_previousGop, m_currentGop))
        m_pendingFormatChange = true;
    m_pendingNewGop = true;
}

AVAFResult AVAFReader::deliver(std::unique_ptr<AVAFPacket>& from, std::unique_ptr<AVAFPacket>& to)
{
    ++m_readCount;
    ++m_deliveredCount;
    m_lastDelivered = from->pkt_time;
    to = std::move(from);
    m_formatChanged = m_pendingFormatChange;
    const AVAFResult r = m_pendingFormatChange ? kFormatChanged
                         : m_pendingNewGop     ? kNewGopBegan
                                               : kSuccess;
    m_pendingFormatChange = false;
    m_pendingNewGop = false;
    return r;
}

void AVAFReader::resetPlay(Mode mode, char direction, uint8_t speed, const PacketFilter& filter)
{
    m_readCount = 0;
    m_deliveredCount = 0;
    m_atEdgeGop = false;
    m_atGopEdge = false;
    m_lastDelivered = TimeValue();
    m_filter = filter;
    m_direction = direction;
    m_speed = speed;
    m_mode = mode;
    m_nextPos = 0;
    m_lastReadPos = 0;
    m_lastReadLength = 0;
    m_previousGop = DefaultGOPHeader();
    m_pendingFormatChange = false;
    m_pendingNewGop = false;
}

// ---- positioning ----------------------------------------------------------------------------

AVAFResult AVAFReader::Seek(const TimeValue& time, char direction, const PacketFilter& filter)
{
    if (m_path.empty() || m_indexPath.empty() || !m_index)
        WQ_THROW(CallingSequenceException);
    if (filter == PacketFilter::Empty() || (direction != 'F' && direction != 'B'))
        WQ_THROW(InvalidArgumentException);
    try {
        const TimeValue search(time.seconds, direction == 'F' ? 0 : 999999);
        pmf_rec_t key;
        if (!m_index->FindKeyFrameExact(search, direction, key)) {
            READER_LOG("found no index, seek-time(%d).", time.seconds);
            return kNoMore;
        }
        if (key.position <= 75) {
            READER_LOG("invalid indexed position: %d.", static_cast<int>(key.position));
            return kFormatError;
        }
        const GopLookup gop = m_index->FindGopBefore(direction, key.time, key.position);
        if (!gop.found) {
            READER_LOG("found no index.");
            return kNoMore;
        }
        AVAFGOPHeader header;
        const AVAFResult r = readGopAt(gop.gop.position, header);
        if (r != kSuccess)
            return r;
        m_currentGop = header;
        resetPlay(kNormal, direction, 1, filter);
        m_batch.assign(1, key);
        m_formatChanged = !AVAFGOPHeaderEqual(m_currentGop, DefaultGOPHeader());
        return kSuccess;
    } catch (const CppSQLite3Exception& e) {
        return sqliteFailure(e);
    }
}

AVAFResult AVAFReader::SeekFast(const TimeValue& time, char direction, uint8_t speed,
                                const PacketFilter& filter)
{
    if (m_path.empty() || m_indexPath.empty() || !m_index)
        WQ_THROW(CallingSequenceException);
    if (filter == PacketFilter::Empty() || speed == 1 || speed == 112 || speed == 113)
        WQ_THROW(InvalidArgumentException);
    const char dir = direction == 'F' ? 'F' : 'B';
    try {
        PmfBatch batch;
        const bool found = dir == 'F' ? m_index->FetchForward(time, speed, batch)
                                      : m_index->FetchBackward(time, speed, batch);
        if (!found) {
            READER_LOG("found no index, PMF '%s'.", m_indexPath.c_str());
            return kNoMore;
        }
        while (!batch.empty() && (PacketTypeEqual(batch.front().type, kPacketInternalGoph) ||
                                  !filter.passes(batch.front().type)))
            batch.pop_front();
        if (batch.empty()) {
            READER_LOG("found no index.");
            return kNoMore;
        }
        const GopLookup gop = m_index->FindGopBefore(dir, time, batch.front().position);
        if (!gop.found) {
            READER_LOG("found no index.");
            return kNoMore;
        }
        AVAFGOPHeader header;
        const AVAFResult r = readGOPHeader(m_file, gop.gop.position, header);
        if (r == kIoError) {
            READER_LOG("'%s' file with I/O error.", m_path.c_str());
            return r;
        }
        if (r != kSuccess) {
            READER_LOG("'%s' file with invalid GOPH.", m_path.c_str());
            return r;
        }
        m_currentGop = header;
        resetPlay(kFast, dir, speed, filter);
        m_batch = std::move(batch);
        m_formatChanged = !AVAFGOPHeaderEqual(m_currentGop, DefaultGOPHeader());
        return kSuccess;
    } catch (const CppSQLite3Exception& e) {
        return sqliteFailure(e);
    }
}

AVAFResult AVAFReader::EnterGop(const AVAFGOPHeader& gop, char direction, const PacketFilter& filter)
{
    if (AVAFGOPHeaderEqual(gop, DefaultGOPHeader()) || filter == PacketFilter::Empty())
        WQ_THROW(InvalidArgumentException);
    m_currentGop = gop;
    if (!m_file.seek(direction == 'F' ? gop.first_pkt : gop.last_pkt)) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    resetPlay(kOneGop, direction, 1, filter);
    m_atEdgeGop = m_fileHeader.last_gop == gop.pos;
    m_batch.clear();
    m_formatChanged = !AVAFGOPHeaderEqual(m_currentGop, DefaultGOPHeader());
    return kSuccess;
}

AVAFResult AVAFReader::SeekToBoundary(char direction)
{
    if (m_path.empty())
        WQ_THROW(CallingSequenceException);
    if (!m_file.seek(direction == 'F' ? m_fileHeader.first_gop : m_fileHeader.last_gop)) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    resetPlay(kGopWalk, direction, 1, PacketFilter::Empty());
    m_batch.clear();
    m_currentGop = DefaultGOPHeader();
    m_formatChanged = false;
    return kSuccess;
}

AVAFResult AVAFReader::ReadGopHeader(std::unique_ptr<AVAFGOPHeader>& header)
{
    if (m_mode != kGopWalk)
        WQ_THROW(CallingSequenceException);
    m_formatChanged = false;
    if (m_atEdgeGop)
        return kNoMore;
    const int64_t here = m_file.tell();
    m_atEdgeGop = here == (m_direction == 'F' ? m_fileHeader.last_gop : m_fileHeader.first_gop);
    AVAFGOPHeader read;
    const AVAFResult r = readGopAt(here, read);
    if (r != kSuccess)
        return r;
    m_previousGop = m_currentGop;
    m_currentGop = read;
    m_formatChanged = !AVAFGOPHeaderSameFormat(m_previousGop, m_currentGop);
    const int64_t next = m_direction == 'F' ? read.next_gop : read.prev_gop;
    if (next >= 30 && !m_file.seek(next)) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    // A chain that does not move on ends the walk instead of repeating one GOP for ever.
    if (next < 30 || next == here)
        m_atEdgeGop = true;
    header = std::make_unique<AVAFGOPHeader>(read);
    return kSuccess;
}

AVAFResult AVAFReader::GetTimeRange(const AVAFGOPHeader& gop, TimeValue& first, TimeValue& last)
{
    resetPlay(kQueried, 'F', 1, PacketFilter::Empty());
    m_batch.clear();
    first = last = TimeValue();
    std::unique_ptr<AVAFPacket> a, b;
    AVAFResult r = readPacketAt(gop.first_pkt, a);
    if (r != kSuccess)
        return r;
    r = readPacketAt(gop.last_pkt, b);
    if (r != kSuccess)
        return r;
    first = a->pkt_time;
    last = b->pkt_time;
    return kSuccess;
}

AVAFResult AVAFReader::GetFirstPacketTime(TimeValue& t)
{
    AVAFResult r = SeekToBoundary('F');
    std::unique_ptr<AVAFGOPHeader> gop;
    if (r == kSuccess)
        r = ReadGopHeader(gop);
    std::unique_ptr<AVAFPacket> packet;
    if (r == kSuccess)
        r = readPacketAt(gop->first_pkt, packet);
    if (r == kSuccess)
        t = packet->pkt_time;
    return r;
}

AVAFResult AVAFReader::GetLastPacketTime(TimeValue& t)
{
    AVAFResult r = SeekToBoundary('B');
    std::unique_ptr<AVAFGOPHeader> gop;
    if (r == kSuccess)
        r = ReadGopHeader(gop);
    std::unique_ptr<AVAFPacket> packet;
    if (r == kSuccess)
        r = readPacketAt(gop->last_pkt, packet);
    if (r == kSuccess)
        t = packet->pkt_time;
    return r;
}

// ---- reading packets ------------------------------------------------------------------------

AVAFResult AVAFReader::ReadPacket(std::unique_ptr<AVAFPacket>& packet)
{
    packet.reset();
    if (m_mode == kNotPositioned || m_mode == kGopWalk)
        WQ_THROW(CallingSequenceException);
    try {
        if ((m_mode == kNormal || m_mode == kFast) && m_deliveredCount == 0 && !m_batch.empty())
            return firstAfterSeek(packet);
        switch (m_mode) {
        case kNormal:
            return m_direction == 'F' ? normalForward(packet) : normalBackward(packet);
        case kFast:
            return fastPlay(packet);
        case kOneGop:
            return oneGopWalk(packet);
        default:
            WQ_THROW(InvalidArgumentException);
        }
    } catch (const CppSQLite3Exception& e) {
        return sqliteFailure(e);
    }
}

AVAFResult AVAFReader::firstAfterSeek(std::unique_ptr<AVAFPacket>& packet)
{
    const pmf_rec_t entry = m_batch.front();
    std::unique_ptr<AVAFPacket> read;
    const AVAFResult r = readPacket(m_file, entry.position, read);
    if (r == kIoError) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return r;
    }
    if (r != kSuccess) {
        READER_LOG("'%s' file with invalid I-Frame packet.", m_path.c_str());
        return kFormatError;
    }
    if (!read->isValid()) {
        READER_LOG("'%s' file with invalid packet header.", m_path.c_str());
        return kFormatError;
    }
    if (m_direction == 'F') {
        m_atEdgeGop = isLastKnownGop();
        m_atGopEdge = m_currentGop.last_pkt == entry.position;
    } else {
        m_nextPos = read->prev_pkt;
        m_atEdgeGop = m_fileHeader.first_gop == m_currentGop.pos;
        m_atGopEdge = m_currentGop.first_pkt == entry.position;
    }
    ++m_readCount;
    ++m_deliveredCount;
    m_lastDelivered = read->pkt_time;
    m_lastReadPos = read->pos;
    m_lastReadLength = read->length();
    m_batch.pop_front();
    packet = std::move(read);
    return kSuccess;
}

AVAFResult AVAFReader::reloadAtEnd(int64_t packetPos, int64_t packetLength)
{
    // The writer finishes a GOP's last packet link before it writes the next GOP, and names that
    // GOP in the file header last. So the file header is read first and the current GOP header
    // after it: when the file header names a later GOP, the GOP header read after it is final.
    // Read the other way round, a GOP header from before a format change and a file header from
    // after it made play jump over the end of the GOP and everything after it.
    m_file.discardBuffer();
    AVAFFileHeader header;
    AVAFResult r = readFileHeader(m_file, 0, header);
    if (r == kSuccess && !header.isValid())
        r = kFormatError;
    if (r != kSuccess) {
        READER_LOG(r == kIoError ? "'%s' file with I/O error." : "'%s' file with invalid FH.", m_path.c_str());
        READER_LOG("Failed to reload GOPH in '%s'.", m_path.c_str());
        return r;
    }
    AVAFGOPHeader reloaded;
    r = readGOPHeader(m_file, m_currentGop.pos, reloaded);
    if (r == kSuccess && !reloaded.isValid())
        r = kFormatError;
    if (r != kSuccess) {
        READER_LOG(r == kIoError ? "'%s' file with I/O error." : "'%s' file with invalid GOPH.", m_path.c_str());
        READER_LOG("Failed to reload GOPH in '%s'.", m_path.c_str());
        return r;
    }
    if (!AVAFFileHeaderEqual(header, m_fileHeader))
        m_fileHeader = header;
    if (reloaded.pos == m_currentGop.pos && reloaded.last_pkt != m_currentGop.last_pkt)
        m_currentGop = reloaded; // the GOP has grown since it was read
    // A later GOP follows this one's last packet; play reaches it through the GOP edge, one GOP
    // after the other however many were added meanwhile.
    m_atEdgeGop = isLastKnownGop();
    m_atGopEdge = packetPos == m_currentGop.last_pkt;
    if (!m_file.seek(packetPos + packetLength)) {
        READER_LOG("'%s' file with I/O error.", m_path.c_str());
        return kIoError;
    }
    return kSuccess;
}

AVAFResult AVAFReader::normalForward(std::unique_ptr<AVAFPacket>& packet)
{
    for (;;) {
        if (m_atEdgeGop && m_atGopEdge) {
            // At the end of what is known the file is looked at again, so that a reader keeps
            // following a recording that a writer is still appending to.
            if (m_lastReadPos == 0)
                return kNoMore;
            const AVAFResult reload = reloadAtEnd(m_lastReadPos, m_lastReadLength);
            if (reload != kSuccess)
                return reload;
            if (m_atEdgeGop && m_atGopEdge)
                return kNoMore;
            continue;
        }
        if (m_atGopEdge) {
            AVAFGOPHeader next;
            const AVAFResult r = readGopAt(m_file.tell(), next);
            if (r != kSuccess)
                return r;
            enterNewGop(next);
        }
        const int64_t here = m_file.tell();
        m_atEdgeGop = isLastKnownGop();
        m_atGopEdge = here == m_currentGop.last_pkt;
        std::unique_ptr<AVAFPacket> read;
        const AVAFResult r = readPacket(m_file, here, read);
        if (r == kIoError) {
            READER_LOG("'%s' file with I/O error.", m_path.c_str());
            return r;
        }
        if (r != kSuccess) {
            // The end of a file that is still being written.
            READER_LOG("'%s' file with invalid Packet.", m_path.c_str());
            return kNoMore;
        }
        m_lastReadPos = read->pos;
        m_lastReadLength = read->length();
        if (!m_filter.passes(read->packetType())) {
            ++m_readCount;
            continue;
        }
        if (m_atEdgeGop && m_atGopEdge) {
            const AVAFResult reload = reloadAtEnd(read->pos, read->length());
            if (reload != kSuccess)
                return reload;
        }
        return deliver(read, packet);
    }
}

AVAFResult AVAFReader::normalBackward(std::unique_ptr<AVAFPacket>& packet)
{
    for (;;) {
        if (m_atGopEdge) {
            if (m_atEdgeGop)
                return kNoMore;
            AVAFGOPHeader previous;
            const AVAFResult r = readGopAt(m_currentGop.prev_gop, previous);
            if (r != kSuccess)
                return r;
            enterNewGop(previous);
            m_nextPos = m_currentGop.last_pkt;
        }
        m_atEdgeGop = m_fileHeader.first_gop == m_currentGop.pos;
        m_atGopEdge = m_nextPos == m_currentGop.first_pkt;
        std::unique_ptr<AVAFPacket> read;
        const AVAFResult r = readPacket(m_file, m_nextPos, read);
        if (r == kIoError) {
            READER_LOG("'%s' file with I/O error, current_pos[0x%x].", m_path.c_str(),
                       static_cast<unsigned>(m_nextPos));
            return r;
        }
        if (r != kSuccess)
            return r;
        // A packet link that does not lead backwards would never end.
        if (read->prev_pkt >= m_nextPos && !m_atGopEdge) {
            READER_LOG("'%s' file with invalid Packet.", m_path.c_str());
            return kFormatError;
        }
        m_nextPos = read->prev_pkt;
        if (!m_filter.passes(read->packetType())) {
            ++m_readCount;
            continue;
        }
        return deliver(read, packet);
    }
}

AVAFResult AVAFReader::fastPlay(std::unique_ptr<AVAFPacket>& packet)
{
    // The index selects the packets (and the GOP headers before them). Forward play gives up
    // after three refills within one call that bring nothing; backward play ends when a refill
    // brings back the GOP that is already current.
    const bool forward = m_direction == 'F';
    int refills = 0;
    for (;;) {
        if (m_batch.empty()) {
            const bool more = forward ? refills < 3 && m_index->FetchForwardFrom(m_speed, m_batch, m_lastDelivered)
                                      : m_index->FetchBackwardFrom(m_speed, m_batch, m_lastDelivered);
            ++refills;
            if (!more || (forward && m_batch.empty() && refills >= 3)) {
                READER_LOG("found no more indexes, direction[%c], speed[%s], PMF[%s].", forward ? 'F' : 'B',
                           SpeedCodeLookup(m_speed).text, m_indexPath.c_str());
                return kNoMore;
            }
            continue;
        }
        const pmf_rec_t entry = m_batch.front();
        m_batch.pop_front();
        if (PacketTypeEqual(entry.type, kPacketInternalGoph)) {
            AVAFGOPHeader gop;
            const AVAFResult r = readGopAt(entry.position, gop);
            if (r != kSuccess)
                return r;
            if (!forward) {
                if (AVAFGOPHeaderEqual(gop, m_currentGop))
                    return kNoMore;
                m_lastDelivered = entry.time;
            }
            enterNewGop(gop);
            m_atGopEdge = false;
            continue;
        }
        std::unique_ptr<AVAFPacket> read;
        const AVAFResult r = readPacketAt(entry.position, read);
        if (r != kSuccess)
            return r;
        if (!m_filter.passes(read->packetType())) {
            ++m_readCount;
            continue;
        }
        return deliver(read, packet);
    }
}

AVAFResult AVAFReader::oneGopWalk(std::unique_ptr<AVAFPacket>& packet)
{
    if (m_direction == 'F') {
        while (!m_atGopEdge) {
            const int64_t here = m_file.tell();
            m_atGopEdge = here == m_currentGop.last_pkt;
            std::unique_ptr<AVAFPacket> read;
            const AVAFResult r = readPacketAt(here, read);
            if (r != kSuccess)
                return r;
            if (m_filter.passes(read->packetType())) {
                ++m_readCount;
                ++m_deliveredCount;
                packet = std::move(read);
                return kSuccess;
            }
        }
        return kNoMore;
    }
    int64_t position = m_readCount > 0 ? m_nextPos : m_file.tell();
    while (!m_atGopEdge) {
        m_atGopEdge = position == m_currentGop.first_pkt;
        std::unique_ptr<AVAFPacket> read;
        const AVAFResult r = readPacketAt(position, read);
        if (r != kSuccess)
            return r;
        ++m_readCount;
        if (read->prev_pkt >= position && !m_atGopEdge)
            return kFormatError;
        position = m_nextPos = read->prev_pkt;
        if (m_filter.passes(read->packetType())) {
            ++m_deliveredCount;
            packet = std::move(read);
            return kSuccess;
        }
    }
    return kNoMore;
}

// ---- clip and event records -----------------------------------------------------------------

template <typename Container>
Container AVAFReader::queryClips(int32_t from, int32_t to)
{
    Container result;
    std::error_code ec;
    if (m_indexPath.empty() || !std::filesystem::is_regular_file(m_indexPath, ec))
        return result;
    try {
        CppSQLite3DB db;
        db.Open(m_indexPath);
        CppSQLite3Query q = db.ExecuteQuery(
            "SELECT clip_id, channel_id, start_time, end_time, type FROM tbl_cmf "
            "WHERE start_time <= ? AND end_time >= ?;",
            {to, from});
        for (; !q.AtEnd(); q.Step()) {
            auto clip = boost::make_shared<cmf_rec_t>();
            clip->clip_id = q.IntColumn(0);
            clip->channel_id = ParseChannel(q.TextColumn(1, ""));
            clip->start_time = TimeValue(q.IntColumn(2), 0);
            clip->end_time = TimeValue(q.IntColumn(3), 0);
            clip->type = q.CharColumn(4, '?');
            result.push_back(clip);
        }
    } catch (const CppSQLite3Exception& e) {
        WQ_LOG(m_log, kWarning, kQueryCode, "SQL exception: %s.", e.Message());
        return Container();
    }
    return result;
}

template <typename Container>
Container AVAFReader::queryEvents(int32_t from, int32_t to)
{
    Container result;
    std::error_code ec;
    if (m_indexPath.empty() || !std::filesystem::is_regular_file(m_indexPath, ec))
        return result;
    try {
        CppSQLite3DB db;
        db.Open(m_indexPath);
        CppSQLite3Query q = db.ExecuteQuery(
            "SELECT id, name, type, reporter, state, begin_time, end_time, priority, ackable, "
            "description, instruction, ack_time, acker, ack_message, index1, index2, index3, "
            "index4, index5, display1, display2, display3, payload FROM tbl_amf "
            "WHERE begin_time >= ? AND begin_time <= ?;",
            {from, to});
        for (; !q.AtEnd(); q.Step()) {
            auto alarm = boost::make_shared<amf_rec_t>();
            alarm->id = q.IntColumn(0);
            alarm->name = q.TextColumn(1, "");
            try {
                alarm->type = ParsePacketTypeList(q.TextColumn(2, ""));
            } catch (const InvalidArgumentException&) {
                // One damaged row must not hide the others.
                WQ_LOG(m_log, kWarning, kQueryCode, "event %d with a malformed type, skipped.",
                       alarm->id);
                continue;
            }
            alarm->reporter = static_cast<int32_t>(ParseEventRecordKind(q.TextColumn(3, "")));
            alarm->state = ParseAlarmState(q.TextColumn(4, "UNKNOWN"));
            alarm->begin_time = TimeValue(q.IntColumn(5), 0);
            alarm->end_time = TimeValue(q.IntColumn(6), 0);
            alarm->priority = q.IntColumn(7);
            alarm->ackable = q.CharColumn(8, '\0') == 'Y';
            alarm->description = q.TextColumn(9, "");
            alarm->instruction = q.TextColumn(10, "");
            alarm->ack_time = TimeValue(q.IntColumn(11), 0);
            alarm->acker = q.TextColumn(12, "");
            alarm->ack_message = q.TextColumn(13, "");
            for (int32_t i = 0; i < 5; ++i)
                alarm->indexes[i + 1] = q.TextColumn(14 + i, "");
            for (int32_t i = 0; i < 3; ++i)
                alarm->displays[i + 1] = q.TextColumn(19 + i, "");
            alarm->payload = q.TextColumn(22, "");
            result.push_back(alarm);
        }
    } catch (const CppSQLite3Exception& e) {
        WQ_LOG(m_log, kWarning, kQueryCode, "SQL exception: %s.", e.Message());
        return Container();
    }
    return result;
}

std::vector<CmfRecPtr> AVAFReader::QueryClips(int32_t from, int32_t to)
{
    return queryClips<std::vector<CmfRecPtr>>(from, to);
}
std::deque<CmfRecPtr> AVAFReader::QueryClipsQueue(int32_t from, int32_t to)
{
    return queryClips<std::deque<CmfRecPtr>>(from, to);
}
std::vector<AmfRecPtr> AVAFReader::QueryEvents(int32_t from, int32_t to)
{
    return queryEvents<std::vector<AmfRecPtr>>(from, to);
}
std::deque<AmfRecPtr> AVAFReader::QueryEventsQueue(int32_t from, int32_t to)
{
    return queryEvents<std::deque<AmfRecPtr>>(from, to);
}

} // namespace wq

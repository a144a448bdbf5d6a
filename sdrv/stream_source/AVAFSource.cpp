#include "sdrv/stream_source/AVAFSource.h"

#include "avaf/reader.h"
#include "sdrv/stream_source/FileTimeline.h"
#include "sdrv/stream_source/MediaRecords.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "xutil/exception.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

constexpr uint32_t kMultipleVideoCode = 0x02010000;

/** The UTF-8 form of a path, or empty when the text is no valid UTF-16 (a path with a lone
 *  surrogate must not open some other file). */
std::string PathUtf8(const std::u16string& path)
{
    if (path.empty())
        return {};
    try {
        const boost::shared_array<char> utf8 = WideToUtf8(path.c_str());
        return utf8 ? std::string(utf8.get()) : std::string();
    } catch (const BaseException&) {
        return {};
    }
}

} // namespace

AVAFSource::AVAFSource() : m_reader(std::make_unique<AVAFReader>()), m_log(FileSourceLog()) {}

AVAFSource::~AVAFSource()
{
    disconnect();
}

void AVAFSource::logException(const char* operation, BaseException& e, int line)
{
    SOURCE_ERROR(m_log, "[AVAFSource::%s], catch exception: [%s], ch: [%s]", operation, e.what(), ch());
    e.Report(__FILE__, line, &m_log);
}

int32_t AVAFSource::setParameters(const std::u16string& dataPath, const std::u16string& indexPath)
{
    m_dataPath = dataPath;
    m_indexPath = indexPath;
    return RET_OK;
}

uint8_t AVAFSource::SpeedCode(double speed, bool gopMode)
{
    if (speed == 0.25)
        return 0x71;
    if (speed == 0.5)
        return 0x70;
    if (speed == 2)
        return gopMode ? 0x7A : 0x02;
    if (speed == 4)
        return gopMode ? 0x7B : 0x04;
    if (speed == 8)
        return gopMode ? 0x7C : 0x08;
    if (speed == 16)
        return 0x16;
    if (speed == 32)
        return 0x32;
    if (speed == 64)
        return 0x60;
    if (speed == 128)
        return 0x61;
    if (speed == 256)
        return 0x62;
    return 0x01;
}

int32_t AVAFSource::connect()
{
    try {
        m_dataPathUtf8 = PathUtf8(m_dataPath);
        m_indexPathUtf8 = PathUtf8(m_indexPath);
        if (m_dataPathUtf8.empty() || m_indexPathUtf8.empty() ||
            m_reader->Open(m_dataPathUtf8, m_indexPathUtf8, nullptr) != avaf_result::kSuccess) {
            SOURCE_ERROR(m_log, "[AVAFSource::connect], reader open file error, ch: [%s]", ch());
            return onIOError();
        }
        m_channel = m_reader->FileHeader().channel;
        m_channelText = ChannelIdToString(m_channel).get();
        m_headerDue = true;
        m_pending.reset();
        if (m_reader->GetInfo("ChannelName", m_channelName)) {
            m_nameDue = true;
        } else {
            SOURCE_ERROR(m_log, "[AVAFSource::connect], cannot read channel, ch: [%s]", ch());
        }
        state = kOpen;
        return RET_OK;
    } catch (BaseException& e) {
        logException("connect", e, __LINE__);
        return onIOError();
    }
}

int32_t AVAFSource::seek(double time, int32_t direction, double speed, bool, bool gopMode)
{
    try {
        const char letter = direction == -1 ? 'B' : 'F';
        const uint8_t code = SpeedCode(speed, gopMode);
        TimeValue at;
        at.SetSeconds(time);
        TimeValue first, last;
        if (m_reader->GetFirstPacketTime(first) != avaf_result::kSuccess ||
            m_reader->GetLastPacketTime(last) != avaf_result::kSuccess) {
            SOURCE_ERROR(m_log, "[AVAFSource::seek], seek error, ch: [%s]", ch());
            return onIOError();
        }
        at = std::min(std::max(at, first), last);
        const PacketFilter& filter = PacketFilter::AllPackets();
        const bool normal = code == 0x01 || code == 0x70 || code == 0x71;
        const AVAFResult r = normal ? m_reader->Seek(at, letter, filter) : m_reader->SeekFast(at, letter, code, filter);
        if (r != avaf_result::kSuccess) {
            SOURCE_ERROR(m_log, "[AVAFSource::seek], seek error, ch: [%s]", ch());
            return onIOError();
        }
        m_pending.reset();
        m_headerDue = true;
        state = kPlaying;
        return RET_OK;
    } catch (BaseException& e) {
        logException("seek", e, __LINE__);
        return onIOError();
    }
}

int32_t AVAFSource::readHeader(std::shared_ptr<StreamData>& out)
{
    try {
        const AVAFGOPHeader& gop = m_reader->CurrentGopHeader();
        auto header = std::make_shared<HeaderData>(CodecFromLetter(gop.codec), 0, static_cast<int32_t>(gop.fps),
                                                   static_cast<int32_t>(gop.width), static_cast<int32_t>(gop.height));
        SOURCE_INFO(m_log, "[AVAFSource::readHeader], info fps: [%d], res: [%dx%d], codec: [%d], ch: [%s]", header->fps,
                    header->width, header->height, static_cast<int>(gop.codec), ch());
        out = std::move(header);
        return RET_OK;
    } catch (BaseException& e) {
        logException("readHeader", e, __LINE__);
        return onIOError();
    }
}

int32_t AVAFSource::readFrame(std::shared_ptr<StreamData>& out)
{
    try {
        if (m_alarmQuery) {
            m_alarmQuery = false;
            out = runQuery(/*clips*/ false);
            return RET_OK;
        }
        if (m_clipQuery) {
            m_clipQuery = false;
            out = runQuery(/*clips*/ true);
            return RET_OK;
        }
        if (m_headerDue) {
            m_headerDue = false;
            return readHeader(out);
        }
        if (m_nameDue) {
            m_nameDue = false;
            out = std::make_shared<InformationData>(InformationData::kChannelName, 0, m_channelName);
            return RET_OK;
        }
        if (m_paused)
            return RET_OK;
        if (m_pending) {
            out = recordOf(*m_pending);
            m_pending.reset();
            return RET_OK;
        }
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult r = m_reader->ReadPacket(packet);
        if (r == avaf_result::kSuccess && packet) {
            out = recordOf(*packet);
            return RET_OK;
        }
        if (r == avaf_result::kNoMore) {
            out = std::make_shared<EndOfStreamData>();
            SOURCE_INFO(m_log, "[AVAFSource::readFrame], received EOA, ch: [%s]", ch());
            return RET_OK;
        }
        if ((r == avaf_result::kFormatChanged || r == avaf_result::kNewGopBegan) && packet) {
            // The new group's header first; its first packet (its key picture) follows with the
            // next call instead of being lost.
            m_pending = std::move(packet);
            return readHeader(out);
        }
        SOURCE_ERROR(m_log, "[AVAFSource::readFrame], next frame error, ch: [%s]", ch());
        return onIOError();
    } catch (BaseException& e) {
        logException("readFrame", e, __LINE__);
        return onIOError();
    }
}

std::shared_ptr<StreamData> AVAFSource::recordOf(const AVAFPacket& packet)
{
    if (packet.typeId() == typeid(AVAFMultipleVideoPacket))
        WQ_LOG(m_log, 600, kMultipleVideoCode, "multiple video");
    return MediaRecordOf(packet, m_channel);
}

std::shared_ptr<StreamData> AVAFSource::runQuery(bool clips)
{
    FileTimelineRequest request{m_dataPathUtf8, m_indexPathUtf8, clips, !clips};
    auto record = std::make_shared<QueryData>();
    switch (ReadFileTimeline(request, record->clips, record->alarms)) {
    case FileTimelineResult::Ok:
    case FileTimelineResult::NoGroupWalk: // the record goes out without clips
        return record;
    case FileTimelineResult::OpenFailed:
        SOURCE_ERROR(m_log, "[AVAFSource::connect], reader open file error, ch: [%s]", ch());
        return nullptr;
    case FileTimelineResult::NoFileNames:
        SOURCE_ERROR(m_log, "[AVAFSource:query], ava file or pmf file is empty, ch: [%s]", ch());
        return nullptr;
    case FileTimelineResult::NoStartTime:
        SOURCE_ERROR(m_log, "[AVAFSource:query], query clip start time failed");
        return nullptr;
    case FileTimelineResult::NoEndTime:
        SOURCE_ERROR(m_log, "[AVAFSource:query], query clip end time failed");
        return nullptr;
    }
    return nullptr;
}

bool AVAFSource::queryTimeline(CmfRecQueue& clips, AmfRecQueue& alarms)
{
    const FileTimelineRequest request{m_dataPathUtf8.empty() ? PathUtf8(m_dataPath) : m_dataPathUtf8,
                                      m_indexPathUtf8.empty() ? PathUtf8(m_indexPath) : m_indexPathUtf8, true, true};
    CmfRecQueue foundClips;
    AmfRecQueue foundAlarms;
    const FileTimelineResult r = ReadFileTimeline(request, foundClips, foundAlarms);
    if (r == FileTimelineResult::OpenFailed)
        SOURCE_ERROR(m_log, "[AVAFSource::connect], reader open file error, ch: [%s]", ch());
    if (r != FileTimelineResult::Ok)
        return false;
    clips = std::move(foundClips);
    alarms = std::move(foundAlarms);
    return true;
}

bool AVAFSource::queryClip(double, double, int32_t)
{
    m_clipQuery = true;
    return true;
}

bool AVAFSource::queryAlarm(double, double, int32_t)
{
    m_alarmQuery = true;
    return true;
}

bool AVAFSource::queryEvent(double, double, int32_t)
{
    m_eventQuery = true;
    return true;
}

int32_t AVAFSource::pause()
{
    m_paused = true;
    state = kHalted;
    return RET_OK;
}

int32_t AVAFSource::resume()
{
    m_paused = false;
    state = kPlaying;
    return RET_OK;
}

int32_t AVAFSource::disconnect()
{
    try {
        m_pending.reset();
        if (m_reader->Close() == avaf_result::kSuccess) {
            SOURCE_INFO(m_log, "[AVAFSource::disconnect], close file successfully, ch: [%s]", ch());
            state = kClosed;
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[AVAFSource::disconnect], close file error, ch: [%s]", ch());
        return RET_IOERROR;
    } catch (BaseException& e) {
        logException("disconnect", e, __LINE__);
        return RET_IOERROR;
    }
}

int32_t AVAFSource::onIOError()
{
    try {
        m_pending.reset();
        if (m_reader->Close() != avaf_result::kSuccess)
            SOURCE_ERROR(m_log, "[AVAFSource::onIOError], reader close file error, ch: [%s]", ch());
    } catch (BaseException& e) {
        logException("onIOError", e, __LINE__);
    }
    return RET_IOERROR;
}

} // namespace wq

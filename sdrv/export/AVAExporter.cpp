/*
 * Feeds the records of one export into a recording-file writer without re-encoding the pictures.
 * The constructor opens the file and doExport then routes by record type: a header is remembered
 * until the next picture carries it to the writer, a picture is copied into a packet and appended,
 * and the end of the stream closes the file. m_gopHeader and m_gopHeaderDue hold the state between
 * headers and pictures, and m_lastPacketTime places a video-loss event after the last picture.
 * Exceptions from the writer become result codes, so a failed opening shows up later as a failed
 * close.
 */
#include "sdrv/export/AVAExporter.h"

#include "avaf/indexer.h"
#include "avaf/writer.h"
#include "sdrv/export/ExportLog.h"
#include "sdrv/stream_source/StreamData.h"

#include <log4cpp/Category.hh>

#include <cstring>
#include <vector>

namespace wq {

namespace {

// Length in bytes of the zero-filled payload that handleGOPHeader gives a video-loss event.
constexpr uint32_t kVideoLossPayload = 12;

// kNewGop and kKeyFrameInGop count as stored just as kSuccess does; a test for kSuccess alone
// would treat such appends as failures.
bool Appended(AVAFResult r)
{
    return r == avaf_result::kSuccess || r == avaf_result::kNewGop || r == avaf_result::kKeyFrameInGop;
}

// Gives a packet bytes of its own, so that it does not depend on how long the source picture
// lives. At least one byte is allocated, and the copy is skipped for size 0, where data may be
// null.
SharedBytes CopyBytes(const uint8_t* data, size_t size)
{
    SharedBytes bytes(new char[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    return bytes;
}

// The egh bytes are compared only when both lengths are equal and not 0; a missing buffer then
// counts as a difference, so memcmp never receives null. Headers built by handleGOPHeader have
// length 0, so between two of them codec, frame rate and size decide.
bool SameGop(const AVAFGOPHeader& a, const AVAFGOPHeader& b)
{
    if (a.codec != b.codec || a.fps != b.fps || a.width != b.width || a.height != b.height || a.egh_len != b.egh_len)
        return false;
    return a.egh_len == 0 || (a.egh && b.egh && std::memcmp(a.egh.get(), b.egh.get(), a.egh_len) == 0);
}

} // namespace

// The call to open stands in the body because it needs the writer, the paths and the channel text,
// which the initialiser list has set by then.
AVAExporter::AVAExporter(const std::string& avaPath, const std::string& indexPath, const Channel::retval& channelId,
                         const std::string& channelName, double startTime, double endTime, int newFile)
    : ClipExporter(startTime, endTime), m_writer(std::make_unique<AVAFUnlimitedWriter>()), m_channelId(channelId),
      m_channelText(ChannelIdToString(channelId).get()), m_channelName(channelName), m_avaPath(avaPath), m_indexPath(indexPath),
      m_newFile(newFile)
{
    open();
}

// Defined here, where the writer's type is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
AVAExporter::~AVAExporter() = default;

// handleGOPHeader branches on 'N'; an unknown codec is not rejected there, its '?' goes into the
// GOP header like any other letter.
char AVAExporter::CodecLetter(int32_t codec)
{
    switch (codec) {
    case kCodecMjpeg: return 'J';
    case kCodecMpeg4: return 'M';
    case kCodecH264: return 'H';
    case kCodecNoVideo: return 'N';
    default: return '?';
    }
}

void AVAExporter::open()
{
    SOURCE_INFO(m_log, "[AVAExporter::open], -----------------enter open ava file, file: [%s, %s], ch: [%s]",
                m_avaPath.c_str(), m_indexPath.c_str(), ch());
    m_progress = 0.0;
    auto indexer = MakeSharedIndexer();
    AVAFResult r = avaf_result::kIoError;
    try {
        // Only a new file is given the channel id; continuing one passes just the paths and the
        // indexer.
        r = m_newFile ? m_writer->open(m_avaPath, m_indexPath, m_channelId, indexer, false)
                      : m_writer->open(m_avaPath, m_indexPath, indexer);
    } catch (const std::exception&) {
        r = avaf_result::kIoError;
    }
    if (r != avaf_result::kSuccess) {
        if (m_newFile)
            SOURCE_ERROR(m_log, "[AVAExporter::open], open ava file falied, file: [%s, %s], ch: [%s]", m_avaPath.c_str(),
                         m_indexPath.c_str(), ch());
        else
            SOURCE_ERROR(m_log, "[AVAExporter::open], open ava file falied, file: [%s, %s]", m_avaPath.c_str(),
                         m_indexPath.c_str());
        return;
    }
    bool tagged = false;
    try {
        // The name is set on the same indexer the writer was opened with, and only after that
        // succeeded. A failure here is logged and the export goes on without the tag.
        tagged = indexer->SetInfo("ChannelName", m_channelName);
    } catch (const std::exception&) {
        tagged = false;
    }
    if (!tagged)
        SOURCE_ERROR(m_log, "[AVAExporter::open], cannot write tag [%s], file: [%s, %s], ch: [%s]", "ChannelName",
                     m_avaPath.c_str(), m_indexPath.c_str(), ch());
    SOURCE_INFO(m_log, "[AVAExporter::open], open ava file successfully, file: [%s, %s], ch: [%s]", m_avaPath.c_str(),
                m_indexPath.c_str(), ch());
}

// False comes only from a header that could not be handled or a file that could not be closed. A
// picture that could not be stored is logged and still returns true, so one bad picture does not
// end the export.
bool AVAExporter::doExport(const std::shared_ptr<StreamData>& record)
{
    if (!record)
        return true;
    switch (record->type) {
    case StreamData::kHeader: {
        const bool ok = handleGOPHeader(*StreamDataCast<HeaderData>(record));
        if (ok)
            SOURCE_INFO(m_log, "[AVAExporter::doExport], handle gop header successfully");
        else
            SOURCE_ERROR(m_log, "[AVAExporter::doExport], handle gop header failed");
        return ok;
    }
    case StreamData::kVideo:
        writeVideoFrame(*StreamDataCast<VideoData>(record));
        return true;
    case StreamData::kEndOfStream: {
        const bool ok = close();
        if (ok)
            SOURCE_INFO(m_log, "[AVAExporter::doExport], close ava file successfully");
        else
            SOURCE_ERROR(m_log, "[AVAExporter::doExport], close ava file failed");
        return ok;
    }
    default:
        return true;
    }
}

// A header with video writes nothing by itself. If it differs from the last one, for example 30
// frames per second after 25, it is marked as due and writeVideoFrame passes it on with the next
// picture; a repeated header changes nothing.
bool AVAExporter::handleGOPHeader(const HeaderData& header)
{
    AVAFGOPHeader gop;
    gop.codec = CodecLetter(header.codec);
    gop.fps = static_cast<uint32_t>(header.fps);
    gop.width = static_cast<uint32_t>(header.width);
    gop.height = static_cast<uint32_t>(header.height);
    gop.egh_len = 0;
    if (gop.codec == 'N') {
        auto packet = std::make_shared<AVAFEventPacket>();
        packet->setPacketType(kPacketCamVloss);
        // Slightly later than the last picture, so that the event sorts after it.
        packet->pkt_time = m_lastPacketTime + TimeValue(0, 1000);
        SharedBytes payload(new char[kVideoLossPayload]());
        packet->setPayload(payload, kVideoLossPayload);
        packet->channel = m_channelId;
        AVAFResult r = avaf_result::kIoError;
        try {
            r = m_writer->appendPacket(gop, packet);
        } catch (const std::exception&) {
            r = avaf_result::kIoError;
        }
        if (!Appended(r)) {
            WQ_LOG(m_log, 300, kSourceWarning, "[AVAExporter::handleGOPHeader], append packet failed, ret: [%d]",
                   static_cast<int>(r));
            return false;
        }
    } else if (!SameGop(gop, m_gopHeader)) {
        m_gopHeaderDue = true;
    }
    // Kept for a header without video too: when video returns, even in the earlier format, its
    // letter differs from 'N', so the header becomes due again and a new GOP starts.
    m_gopHeader = gop;
    return true;
}

void AVAExporter::writeVideoFrame(const VideoData& video)
{
    const double t = video.time;
    // An end time of -1.0 means no limit. With an end of 100.0 a picture at 100.0 is still stored,
    // while one at 100.5 only updates the progress.
    if (t > m_endTime && m_endTime != -1.0) {
        progressBeyondEnd(t);
        SOURCE_INFO(m_log,
                    "[AVAExporter::writeVideoFrame], video_data->timestamp > clip_end_time_, pkt: [%f], "
                    "clip_end_time: [%f]",
                    t, m_endTime);
        return;
    }
    std::shared_ptr<AVAFPacket> packet;
    if (video.packetType == kPacketVideoMultipleI || video.packetType == kPacketVideoMultipleP) {
        AVAFImageMap images;
        for (size_t i = 0; i < VideoData::kSlots; ++i) {
            const auto& picture = video.frames[i];
            if (!picture || picture->GetDataSize() == 0)
                continue;
            AVAFImage image;
            image.tag = static_cast<int32_t>(video.lensWords[i]);
            image.length = static_cast<uint32_t>(picture->GetDataSize());
            image.bytes = CopyBytes(picture->GetDataPointer(), picture->GetDataSize());
            // Keys count from 1 and keep the slot's position: with slots 0 and 2 filled the map
            // holds keys 1 and 3.
            images[static_cast<int32_t>(i + 1)] = image;
        }
        if (!images.empty())
            packet = makeMultipleVideoPacket(images);
    } else {
        const auto& picture = video.frames[0];
        if (picture && picture->GetDataSize() > 0) {
            auto single = std::make_shared<AVAFVideoPacket>();
            single->setPayload(CopyBytes(picture->GetDataPointer(), picture->GetDataSize()),
                               static_cast<uint32_t>(picture->GetDataSize()));
            packet = single;
        }
    }
    // Starts as a failure, so that a record without picture data reaches the warning below instead
    // of passing as stored.
    AVAFResult r = avaf_result::kInvalidPacket;
    if (packet) {
        packet->setPacketType(video.packetType);
        packet->pkt_time = ExportTimeValue(t);
        packet->channel = m_channelId;
        m_lastPacketTime = packet->pkt_time;
        try {
            if (m_gopHeaderDue) {
                r = m_writer->appendPacket(m_gopHeader, packet);
                // Reached only when the append returns; if it throws, the header stays due for the
                // next picture.
                m_gopHeaderDue = false;
                SOURCE_INFO(m_log,
                            "[AVAExporter::writeVideoFrame], append packet & gop header, video_res: [%dx%d], codec: "
                            "[%d], fps: [%d]",
                            static_cast<int>(m_gopHeader.width), static_cast<int>(m_gopHeader.height),
                            static_cast<int>(m_gopHeader.codec), static_cast<int>(m_gopHeader.fps));
            } else {
                r = m_writer->appendPacket(packet);
            }
        } catch (const std::exception&) {
            r = avaf_result::kInvalidPacket;
        }
    }
    if (!Appended(r))
        SOURCE_WARN(m_log, "[AVAExporter::writeVideoFrame], append packet failed, ret: [%d]", static_cast<int>(r));
    // Progress follows the stream's time, whether or not this picture was stored.
    progressAt(t);
}

bool AVAExporter::close()
{
    // A file that never opened has nothing to complete: that is a failed export, not a success.
    AVAFResult r = avaf_result::kIoError;
    try {
        if (m_writer->isOpen())
            r = m_writer->close();
    } catch (const std::exception&) {
        r = avaf_result::kIoError;
    }
    // Progress 1.0 and the finished flag are set only after the writer has closed without error.
    if (r == avaf_result::kSuccess) {
        m_progress = 1.0;
        m_finished = true;
        return true;
    }
    SOURCE_ERROR(m_log, "[AVAExporter::close], close ava file falied, file: [%s, %s], ch: [%s]", m_avaPath.c_str(),
                 m_indexPath.c_str(), ch());
    return false;
}

// The lists are stored independently, so a failure with the clips does not keep the alarms out.
// The clips get both ends of the window, the alarms only its end.
bool AVAExporter::writeClipInfoData(const AmfRecQueue& alarms, const AmfRecQueue&, const CmfRecQueue& clips,
                                    double startTime, double endTime)
{
    const std::vector<CmfRecPtr> clipList(clips.begin(), clips.end());
    const std::vector<AmfRecPtr> alarmList(alarms.begin(), alarms.end());
    bool clipsStored = false;
    bool alarmsStored = false;
    try {
        clipsStored = m_writer->appendClip(clipList, ExportTimeValue(startTime), ExportTimeValue(endTime));
    } catch (const std::exception&) {
        clipsStored = false;
    }
    if (clipsStored)
        SOURCE_INFO(m_log, "[AVAExporter::writeClipInfoData], appendClip successfully");
    else
        SOURCE_ERROR(m_log, "[AVAExporter::writeClipInfoData], appendClip failed");
    try {
        alarmsStored = m_writer->appendAlarm(alarmList, ExportTimeValue(endTime));
    } catch (const std::exception&) {
        alarmsStored = false;
    }
    if (alarmsStored)
        SOURCE_INFO(m_log, "[AVAExporter::writeClipInfoData], appendAlarm successfully");
    else
        SOURCE_ERROR(m_log, "[AVAExporter::writeClipInfoData], appendAlarm failed");
    return clipsStored && alarmsStored;
}

} // namespace wq

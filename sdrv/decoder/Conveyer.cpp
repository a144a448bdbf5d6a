#include "sdrv/decoder/Conveyer.h"

#include "sdrv/decoder/DecoderLog.h"
#include "sdrv/decoder/DecoderOperator.h"
#include "sdrv/decoder/IPPAudioDecodeChip.h"
#include "sdrv/decoder/VideoDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"
#include "xutil/logging.h"

#include <algorithm>

namespace wq {

uint64_t CompressedBytes(const StreamData& record)
{
    if (record.type != StreamData::kVideo)
        return 0;
    uint64_t bytes = 0;
    for (const auto& picture : static_cast<const VideoData&>(record).frames)
        if (picture)
            bytes += picture->GetDataSize();
    return bytes;
}

namespace {

/** Bytes of the planes of the decoded pictures a video record holds. */
uint64_t PictureBytes(const StreamData& record)
{
    if (record.type != StreamData::kVideo)
        return 0;
    uint64_t bytes = 0;
    for (const auto& picture : static_cast<const VideoData&>(record).frames)
        if (picture)
            for (int plane = 0; plane < picture->GetNumPlanes(); ++plane)
                bytes += static_cast<uint64_t>(picture->GetPlanePitch(plane)) *
                         static_cast<uint64_t>(std::max(picture->GetPlaneHeight(plane), 0));
    return bytes;
}

bool ClosesGroup(const StreamData& record)
{
    if (record.type == StreamData::kEndOfStream || record.type == StreamData::kMeetBoundary)
        return true;
    return record.type == StreamData::kVideo && static_cast<const VideoData&>(record).isKeyFrame();
}

std::shared_ptr<StreamData> RateRecord(int32_t rate)
{
    return std::make_shared<InformationData>(InformationData::kDecodeFrameRate, rate);
}

} // namespace

Conveyer::Conveyer(DecoderOperator& owner) : m_owner(owner), m_log(DecoderLog()) {}

Conveyer::~Conveyer() = default;

void Conveyer::resumeReading() { m_owner.readingControl.emit(true); }

void Conveyer::pauseReading() { m_owner.readingControl.emit(false); }

std::shared_ptr<VideoData> Conveyer::decodeVideo(const VideoData& record, int32_t& rate)
{
    VideoData::Pictures decoded;
    bool ran = false;
    rate = 0;
    const DecoderOperator::VideoChips& chips = m_owner.videoChips();
    for (size_t slot = 0; slot < VideoData::kSlots; ++slot) {
        if (!chips[slot] || !record.frames[slot])
            continue;
        decoded[slot] = chips[slot]->decode(record, slot);
        rate = ran ? std::max(rate, static_cast<int32_t>(chips[slot]->frameRate()))
                   : static_cast<int32_t>(chips[slot]->frameRate());
        ran = true;
    }
    if (!ran)
        return nullptr;
    auto out = std::make_shared<VideoData>(record.packetType, record.time, record.channel, std::move(decoded),
                                           record.lensWords);
    m_owner.attachReduced(*out);
    return out;
}

void Conveyer::giveOut(const std::shared_ptr<StreamData>& record)
{
    if (!m_owner.outputData.emit(record)) {
        m_owner.noteRefused();
        pauseReading(); // the renderer keeps the record and asks for more once it has room
    } else {
        m_owner.noteTaken();
    }
}

bool DirectConveyer::convey(const std::shared_ptr<StreamData>& record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!record)
        return true;
    switch (record->type) {
    case StreamData::kVideo: {
        int32_t rate = 0;
        const auto decoded = decodeVideo(static_cast<const VideoData&>(*record), rate);
        if (!decoded || std::none_of(decoded->frames.begin(), decoded->frames.end(), [](const auto& p) { return p; }))
            return true; // nothing to show for this record
        output(decoded);
        output(RateRecord(rate));
        return true;
    }
    case StreamData::kAudio:
        if (IPPAudioDecodeChip* audio = m_owner.audioChip())
            audio->decode(record); // each decoded frame comes back through output
        return true;
    default:
        output(record);
        return true;
    }
}

void DirectConveyer::output(const std::shared_ptr<StreamData>& record) { giveOut(record); }

bool ReverseConveyer::isEmpty() const { return m_current.empty() && m_out.empty(); }

bool ReverseConveyer::convey(const std::shared_ptr<StreamData>& record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!record)
        return true;
    if (record->type == StreamData::kVideo &&
        static_cast<const VideoData&>(*record).packetType == kPacketVideoMultipleP) {
        // Backward play of multi-picture streams shows their key pictures only; Motion JPEG
        // pictures stand alone and all of them are shown.
        const auto& chip = m_owner.videoChips()[0];
        if (chip && chip->codecId() != kCodecMjpeg)
            return true;
    }
    m_current.push_back(record);
    m_currentBytes += CompressedBytes(*record);
    if (ClosesGroup(*record)) {
        m_closed.push_back(std::move(m_current));
        m_current.clear();
        m_currentBytes = 0;
        return true;
    }
    // A source that never closes the group would make it grow without end: the newest pictures,
    // which came first, go first.
    while (m_currentBytes > kGroupByteLimit && !m_current.empty()) {
        m_currentBytes -= CompressedBytes(*m_current.front());
        m_current.erase(m_current.begin());
    }
    return true;
}

void ReverseConveyer::output(const std::shared_ptr<StreamData>& record)
{
    m_out.push_back(record);
    m_heldBytes += PictureBytes(*record);
}

void ReverseConveyer::boundHeldPictures()
{
    // The key picture (first held) stays; the pictures right after it go first.
    for (size_t i = 1; m_heldBytes > kHeldPictureByteLimit && i < m_out.size();) {
        const uint64_t bytes = PictureBytes(*m_out[i]);
        if (bytes == 0) {
            ++i;
            continue;
        }
        m_heldBytes -= bytes;
        m_out.erase(m_out.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ReverseConveyer::tick()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_closed.empty())
        return;
    Group& group = m_closed.front();
    if (!group.empty()) {
        const std::shared_ptr<StreamData> record = std::move(group.back());
        group.pop_back();
        if (record && record->type == StreamData::kVideo) {
            int32_t rate = 0;
            if (auto decoded = decodeVideo(static_cast<const VideoData&>(*record), rate)) {
                output(decoded);
                output(RateRecord(rate));
                boundHeldPictures();
            } else {
                WQ_LOG(m_log, 400, kDecoderWarning, "No video chip or data exist!");
            }
        } else if (record) {
            output(record); // audio too: backward play gives it out undecoded
        }
        if (!m_out.empty()) {
            std::shared_ptr<StreamData> last = std::move(m_out.back());
            m_out.pop_back();
            m_heldBytes -= PictureBytes(*last);
            giveOut(last);
        }
        m_owner.setWaitTime(0);
    }
    if (group.empty()) {
        m_closed.pop_front();
        while (!m_out.empty()) {
            std::shared_ptr<StreamData> last = std::move(m_out.back());
            m_out.pop_back();
            giveOut(last);
        }
        m_heldBytes = 0;
        m_owner.setWaitTime(DecoderOperator::kReverseWaitMs);
    }
}

} // namespace wq

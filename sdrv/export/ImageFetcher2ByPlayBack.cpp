/*
 * Opens a playback session, seeks to the wanted time and reads records until a usable key picture
 * turns up, the reads run out or the caller cancels. Header records on the way supply the codec,
 * and the chosen picture is copied into the fetcher, where the getters find it afterwards. The
 * result of doFetch and the presence of a picture are separate answers, so callers need to check
 * both.
 */
#include "sdrv/export/ImageFetcher2ByPlayBack.h"

#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"

#include <log4cpp/Category.hh>

#include <chrono>
#include <string>
#include <thread>

namespace wq {

namespace {

// Over a full run of 50 reads these pauses add up to at most 1.5 s; the rest of the time goes into
// the reads themselves.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(ImageFetcher2ByPlayBack::kPauseMs)); }

} // namespace

ImageFetcher2ByPlayBack::ImageFetcher2ByPlayBack() : m_fetchLog(StreamingLog()) {}

ImageFetcher2ByPlayBack::~ImageFetcher2ByPlayBack() = default;

bool ImageFetcher2ByPlayBack::doFetch(const NetworkSourceInitData& params, double seekTime, int pictureIndex,
                                      unsigned clipDuration, const std::function<bool()>& cancelled)
{
    const std::string channel = ChannelIdToString(params.channel).get();
    const char* ch = channel.c_str();
    const double windowEnd = seekTime + clipDuration;
    if (setParameters(params) != 0) {
        SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source init failed, ch: [%s]", ch);
        return false;
    }
    if (connect() != 0) {
        SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source connect failed, ch: [%s]", ch);
        return false;
    }
    if (seek(seekTime, 1, 1.0, true, false) != 0) {
        SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source seek: [%f], failed, ch: [%s]", seekTime, ch);
        // The connection is already open here, unlike in the two failures above, so it is closed
        // before giving up. The answer is false whether or not that succeeds.
        if (disconnect() != 0)
            SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source disconnect failed, ch: [%s]", ch);
        return false;
    }
    // The sign is tested before the cast, because -1 would turn into a huge unsigned index. With
    // an invalid slot no picture can match, yet the session is still played and closed normally.
    const bool slotValid = pictureIndex >= 0 && static_cast<size_t>(pictureIndex) < VideoData::kSlots;
    bool taken = false;
    // Every pass uses up an attempt, including those that yield a header, an empty record or a
    // time-out. Once a picture is taken, cancelled is not asked again.
    for (int attempt = 0; attempt < kAttempts && !taken && !(cancelled && cancelled()); ++attempt) {
        std::shared_ptr<StreamData> record;
        const int32_t r = readFrame(record);
        if (r == RET_OK) {
            if (!record)
                continue;
            if (auto header = StreamDataCast<HeaderData>(record)) {
                m_codec = header->codec;
                SOURCE_INFO(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source readHeader successfully, ch: [%s], codec: [%d]",
                            ch, m_codec);
                Pause();
                continue;
            }
            auto video = StreamDataCast<VideoData>(record);
            const std::shared_ptr<UMC::VideoData> empty;
            // The empty pointer stands in when the record is not video or the slot is out of
            // range, so the test below covers those cases and a missing picture together.
            const auto& picture = video && slotValid ? video->frames[static_cast<size_t>(pictureIndex)] : empty;
            if (!video || !video->isKeyFrame() || !picture) {
                SOURCE_WARN(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source read frame failed, ch: [%s]", ch);
                Pause();
                continue;
            }
            // The copy is sized from the picture itself, and a picture no recorder sends is refused.
            const size_t size = picture->GetDataSize();
            // The size is capped at 5000001 before narrowing to int, so a huge value cannot
            // overflow; the check below then refuses it and resets the size to 0.
            m_imageSize = static_cast<int>(std::min(size, kMaxImageBytes + 1));
            if (size == 0 || size > kMaxImageBytes || !picture->GetDataPointer()) {
                SOURCE_WARN(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], image size <= 0, ch: [%s]", ch);
                m_imageSize = 0;
                Pause();
                continue;
            }
            // Only the upper bound is tested, and it is inclusive: with seekTime 1000 and
            // clipDuration 10, a key frame at 1010.0 is kept and one at 1010.5 ends the fetch.
            if (video->time > windowEnd) {
                SOURCE_WARN(m_fetchLog,
                            "[ImageFetcher2ByPlayBack::doFetch], no image found with seek time: [%f], clip_duration: [%d], "
                            "pkt time: [%f]",
                            seekTime, static_cast<int>(clipDuration), video->time);
                // The size was already set above, so it is cleared to keep getImageSize from
                // reporting a picture that was not kept.
                m_imageSize = 0;
                return false;
            }
            const uint8_t* bytes = picture->GetDataPointer();
            // The bytes are copied into a buffer of their own, so the image outlives the record
            // and, for a caller holding the pointer, the fetcher too.
            m_image = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
            SOURCE_INFO(m_fetchLog,
                        "[ImageFetcher2ByPlayBack::doFetch], source read frame successfully, size: [%d], ch: [%s], "
                        "seek_time: [%f], clip_duration: [%d]",
                        m_imageSize, ch, seekTime, static_cast<int>(clipDuration));
            Pause();
            taken = true;
        } else if (r == RET_TIMEOUT || r == RET_UNKNOWN_PKT) {
            SOURCE_WARN(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source read frame failed due to error: [%d], ch: [%s]",
                        r, ch);
            Pause();
        } else if (r == RET_IOERROR) {
            SOURCE_WARN(m_fetchLog,
                        "[ImageFetcher2ByPlayBack::doFetch], source read frame failed due to network error, ch: [%s]", ch);
        }
    }
    if (!taken)
        SOURCE_WARN(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], no image found with seek time: [%f], clip_duration: [%d]",
                    seekTime, static_cast<int>(clipDuration));
    // A failed stop is only logged; the disconnect below still runs and alone decides the result.
    if (stop() != 0)
        SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source stop failed, ch: [%s]", ch);
    if (disconnect() != 0) {
        SOURCE_ERROR(m_fetchLog, "[ImageFetcher2ByPlayBack::doFetch], source disconnect failed, ch: [%s]", ch);
        return false;
    }
    return true;
}

} // namespace wq

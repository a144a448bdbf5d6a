#include "sdrv/decoder/DecoderOperator.h"

#include "sdrv/decoder/Conveyer.h"
#include "sdrv/decoder/DecoderLog.h"
#include "sdrv/decoder/IPPAudioDecodeChip.h"
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/decoder/MockVideoDecodeChip.h"
#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/stream_source/StreamData.h"
#include "platform/codec/VideoDecoder.h"
#include "xutil/logging.h"

#include <algorithm>

namespace wq {

namespace {

int64_t MillisecondsSince(const TimeValue& then, const Clock& clock)
{
    const TimeValue elapsed = clock.Now() - then;
    return static_cast<int64_t>(elapsed.seconds) * 1000 + elapsed.microseconds / 1000;
}

bool IsVideoCodec(int32_t codec) { return codec == kCodecMjpeg || codec == kCodecMpeg4 || codec == kCodecH264; }

// Reduced pictures travel with their records through the renderer operator's queue: room for
// what it holds in live play before the ring makes more.
constexpr size_t kReducedSlots = 32;

} // namespace

DecoderOperator::DecoderOperator(std::string threadName, const Clock& clock)
    : MessagesProcessing(std::move(threadName)), m_log(DecoderLog()), m_clock(clock),
      m_reducer(std::make_unique<PictureReducer>(kReducedSlots))
{
    setWaitTime(kDirectWaitMs);
}

DecoderOperator::~DecoderOperator()
{
    stop();
    outputData.clear();
    readingControl.clear();
    std::lock_guard<std::mutex> lock(m_lock);
    clearQueue();
    m_conveyer.reset();
    m_audioChip.reset();
    m_videoChips = {};
}

void DecoderOperator::setShownSize(int32_t width, int32_t height)
{
    m_shownWidth = width;
    m_shownHeight = height;
}

void DecoderOperator::setShownPart(int32_t width, int32_t height)
{
    m_partWidth = width;
    m_partHeight = height;
}

int DecoderOperator::reductionFor(int32_t width, int32_t height) const
{
    const int32_t shownWidth = m_shownWidth, shownHeight = m_shownHeight;
    if (shownWidth <= 0 || shownHeight <= 0)
        return 1;
    const int32_t partWidth = m_partWidth, partHeight = m_partHeight;
    return PictureReducer::factorFor(partWidth > 0 ? partWidth : width, partHeight > 0 ? partHeight : height,
                                     shownWidth, shownHeight);
}

void DecoderOperator::attachReduced(VideoData& record)
{
    // Sensor pictures of one record share the window: the renderer reduces those for its regions.
    const auto present = std::count_if(record.frames.begin(), record.frames.end(), [](const auto& p) { return p; });
    for (size_t slot = 0; slot < VideoData::kSlots; ++slot) {
        const std::shared_ptr<UMC::VideoData>& picture = record.frames[slot];
        if (!picture)
            continue;
        const int factor = reductionFor(picture->GetWidth(), picture->GetHeight());
        // Only the first slot's decoder hands out bands.
        std::shared_ptr<const UMC::VideoData> reduced = slot == 0 ? m_reducer->takeBands(*picture, factor) : nullptr;
        if (factor == 1 || present != 1)
            continue;
        if (!reduced)
            reduced = m_reducer->reduce(*picture, factor);
        if (reduced) {
            record.reduced[slot] = std::move(reduced);
            record.reduction = factor;
        }
    }
}

void DecoderOperator::postPauseReading()
{
    post([this] { pauseReading(); });
}

void DecoderOperator::postResumeReading()
{
    post([this] { resumeReading(); });
}

void DecoderOperator::pauseReading()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_conveyer)
        m_conveyer->pauseReading();
}

void DecoderOperator::resumeReading()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_downstreamRefused = false;
    if (m_conveyer)
        m_conveyer->resumeReading();
}

bool DecoderOperator::postStreamData(std::shared_ptr<StreamData> record)
{
    const uint64_t bytes = record ? CompressedBytes(*record) : 0;
    return post([this, record = std::move(record)]() mutable { incomingStreamData(std::move(record)); }, bytes);
}

void DecoderOperator::onFeedControl(bool more)
{
    if (more)
        postResumeReading();
    else
        postPauseReading();
}

void DecoderOperator::incomingStreamData(std::shared_ptr<StreamData> record)
{
    if (!record)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    switch (record->type) {
    case StreamData::kHeader: {
        const auto& header = static_cast<const HeaderData&>(*record);
        if (header.codec == kCodecNoVideo)
            break;
        // Backward play at normal speed or slower needs each group of pictures in display
        // order; Motion JPEG pictures stand alone and need no reordering.
        const bool reverse = header.playMode == 2 && m_seekDirection == -1 && m_seekSpeed <= 1.0 &&
                             header.codec != kCodecMjpeg;
        installConveyer(reverse ? ConveyerKind::Reverse : ConveyerKind::Direct);
        // A recorder sends a header with every group of pictures: chips made for the same
        // stream go on decoding it (a new chip would open its decoder and fill its picture ring
        // anew each time). A changed codec, size or audio codec, a seek or the decode switch
        // since builds them anew.
        const bool sameStream = m_chipsKept && header.codec == m_headerCodec && header.width == m_headerWidth &&
                                header.height == m_headerHeight && header.audioCodec == m_headerAudioCodec;
        if (!sameStream) {
            createVideoChip(header.codec, header.width, header.height);
            chooseAudioChip(header.audioCodec);
            m_chipsKept = IsVideoCodec(header.codec) && m_videoChips[0] != nullptr;
        }
        m_headerCodec = header.codec;
        m_headerAudioCodec = header.audioCodec;
        m_headerPlayMode = header.playMode;
        m_headerFps = header.fps;
        m_headerWidth = header.width;
        m_headerHeight = header.height;
        break;
    }
    case StreamData::kSeek: {
        const auto& seek = static_cast<const SeekData&>(*record);
        clearQueue();
        m_chipsKept = false; // the pictures after a seek start in decoders of their own
        m_seekDirection = seek.direction;
        m_seekSpeed = seek.speed;
        installConveyer(ConveyerKind::Direct);
        break;
    }
    case StreamData::kEndOfStream:
        if (!m_conveyer)
            installConveyer(ConveyerKind::Direct);
        break;
    default:
        break;
    }
    size_t queued = 0;
    if (!dropped(*record)) {
        std::lock_guard<std::mutex> queue(m_queueLock);
        m_queuedBytes += CompressedBytes(*record);
        m_queue.push_back(std::move(record));
        queued = m_queue.size();
    } else {
        ++m_dropped;
        queued = queueSize();
    }
    holdBack(queued);
}

void DecoderOperator::holdBack(size_t queued)
{
    const size_t limit = static_cast<size_t>(m_queueLimit.load());
    if (m_headerPlayMode != 2) {
        m_holding = false; // a live stream is never held back for the decoder's sake
        return;
    }
    if (!m_holding && queued >= limit) {
        m_holding = true;
        readingControl.emit(false);
    } else if (m_holding && queued <= limit / 2) {
        m_holding = false;
        if (!m_downstreamRefused)
            readingControl.emit(true);
    }
}

bool DecoderOperator::dropped(const StreamData& record)
{
    if (record.type != StreamData::kVideo)
        return false;
    const auto& video = static_cast<const VideoData&>(record);
    const uint64_t bytes = CompressedBytes(record);
    std::lock_guard<std::mutex> queue(m_queueLock);
    // The pictures after a lost one cannot be decoded: they go until a key picture enters.
    if (m_droppingToKey && !video.isKeyFrame())
        return true;
    // Only non-key pictures of a live stream give way to a full queue, so the next group stays
    // decodable; a recording is held back instead.
    if (m_headerPlayMode != 2 && m_queue.size() >= static_cast<size_t>(m_queueLimit.load()) &&
        !video.isKeyFrame()) {
        m_droppingToKey = true;
        return true;
    }
    // Key pictures too give way to the byte limit.
    m_droppingToKey = m_queuedBytes + bytes > kQueueByteLimit && !m_queue.empty();
    return m_droppingToKey;
}

bool DecoderOperator::process()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_conveyer)
        return true;
    bool retrying = false; // a record is offered again after the wait ran out
    if (m_downstreamRefused) {
        // Asleep until the downstream asks for more (its request is posted, which wakes the
        // thread), not looking every cycle wait; records arriving meanwhile only queue.
        // The wall clock may be set back meanwhile: the wait then counts from the clock as set,
        // so it still ends a wait later at most, not once the clock has caught up.
        int64_t waited = MillisecondsSince(m_refusedAt, m_clock);
        if (waited < 0) {
            m_refusedAt = m_clock.Now();
            waited = 0;
        }
        const int64_t left = kRefusedWaitMs - waited;
        if (left > 0) {
            setWaitTime(static_cast<int32_t>(left));
            return true;
        }
        // No request came: offer one record again; taken, it shows there is room.
        m_downstreamRefused = false;
        retrying = true;
        m_takenSinceRetry = false;
    }
    std::shared_ptr<StreamData> front;
    {
        std::lock_guard<std::mutex> queue(m_queueLock);
        if (!m_queue.empty())
            front = m_queue.front();
    }
    if (front) {
        m_conveyer->convey(front);
        std::lock_guard<std::mutex> queue(m_queueLock);
        // A seek inside convey cannot have cleared the queue (seeks are received, not conveyed),
        // so the front is still the record conveyed.
        if (!m_queue.empty() && m_queue.front() == front) {
            m_queuedBytes -= CompressedBytes(*front);
            m_queue.pop_front();
        }
    }
    m_conveyer->tick();
    if (retrying) {
        // Only a record the downstream took shows room: with nothing offered (nothing queued),
        // the source stays held until the downstream asks for more, or a paused tile's
        // renderer would be handed another record every second without end.
        if (m_takenSinceRetry && !m_downstreamRefused && !m_holding)
            m_conveyer->resumeReading();
    }
    // Records left over are taken in the next cycle at once, however long the cycle wait: the
    // wait only paces an idle decoder, never a backlog.
    const size_t queued = queueSize();
    if (queued > 0 && !m_downstreamRefused)
        continueAtOnce();
    holdBack(queued);
    // Forward, an idle cycle has nothing to do: every record arrives as a post, which wakes the
    // thread. It sleeps until then instead of looking every 10 ms (sixteen live tiles would wake
    // a hundred times a second each for nothing). A refusal sleeps until the request for more,
    // backward too (inside a group the backward conveyer asks for no wait at all).
    if (m_downstreamRefused)
        setWaitTime(kRefusedWaitMs);
    else if (m_conveyerKind == ConveyerKind::Direct)
        setWaitTime(queued == 0 ? kIdleWaitMs : kDirectWaitMs);
    return true;
}

void DecoderOperator::installConveyer(ConveyerKind kind)
{
    if (kind == ConveyerKind::Reverse)
        m_conveyer = std::make_unique<ReverseConveyer>(*this);
    else
        m_conveyer = std::make_unique<DirectConveyer>(*this);
    m_conveyerKind = kind;
    const bool reverse = kind == ConveyerKind::Reverse;
    setWaitTime(reverse ? kReverseWaitMs : kDirectWaitMs);
    m_queueLimit = reverse ? kReverseQueueLimit : kDirectQueueLimit;
}

std::shared_ptr<VideoDecodeChip> DecoderOperator::makeVideoChip(bool decode)
{
    if (decode)
        return std::make_shared<IPPVideoDecodeChip>();
    return std::make_shared<MockVideoDecodeChip>();
}

std::shared_ptr<IPPAudioDecodeChip> DecoderOperator::makeAudioChip()
{
    return std::make_shared<IPPAudioDecodeChip>();
}

void DecoderOperator::createVideoChip(int32_t codec, int32_t width, int32_t height)
{
    m_chipsKept = false;
    m_reducer->forgetBands();
    for (auto& chip : m_videoChips) {
        if (IsVideoCodec(codec)) {
            chip = makeVideoChip(m_decodeEnabled);
        } else {
            chip.reset();
            WQ_LOG(m_log, 300, kDecoderError, "[DecoderOperator::createVideoChip], Unknow Codec");
        }
        if (chip && !chip->init(codec, kVideoOutputFormat, width, height))
            chip.reset();
        // A single picture is reduced band by band while the decoder writes it, still in the
        // caches; the first slot holds it. Every band goes to the reducer, also unreduced
        // (factor 1): a picture's first one voids what an older picture left in its memory.
        if (chip && &chip == &m_videoChips.front())
            chip->setBandHandler([this](const UMC::DecodedBand& band) {
                m_reducer->reduceBand(band, reductionFor(band.width, band.height));
            });
    }
}

void DecoderOperator::chooseAudioChip(int32_t audioCodec)
{
    if (audioCodec != kCodecAac && audioCodec != kCodecMp3) {
        m_audioChip.reset();
        return;
    }
    m_audioChip = makeAudioChip();
    // Decoded frames go to whichever conveyer is installed when they come out.
    m_audioChip->setOutput([this](const std::shared_ptr<StreamData>& frame) {
        if (m_conveyer)
            m_conveyer->output(frame);
    });
    if (!m_audioChip->init(audioCodec, kAudioBufferSize))
        m_audioChip.reset();
}

void DecoderOperator::setDecodeEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_decodeEnabled != enabled)
        m_chipsKept = false;
    m_decodeEnabled = enabled;
}

void DecoderOperator::reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_conveyer.reset();
    m_conveyerKind = ConveyerKind::None;
    m_holding = false;
    m_downstreamRefused = false;
    m_headerPlayMode = 0;
    m_chipsKept = false;
    m_videoChips = {};
    m_reducer->forgetBands();
    m_audioChip.reset();
    clearQueue();
}

void DecoderOperator::clearQueue()
{
    std::lock_guard<std::mutex> queue(m_queueLock);
    m_queue.clear();
    m_queuedBytes = 0;
    m_droppingToKey = false;
}

DecoderOperator::ConveyerKind DecoderOperator::conveyerKind() const { return m_conveyerKind; }

size_t DecoderOperator::queueSize() const
{
    std::lock_guard<std::mutex> queue(m_queueLock);
    return m_queue.size();
}

int32_t DecoderOperator::queueLimit() const { return m_queueLimit; }

} // namespace wq

#pragma once

// The decoding stage of one video tile: it queues the tile's stream records, hands one to its
// conveyer per cycle, which decodes video and audio through the decode chips and gives the
// results downstream in display order (forward, or group by group in reverse), and it relays
// flow control from the renderer back to the source.
//
// Lock order of the decoding and presentation path (outermost first; a lock is never taken while
// a later one in this list is held by the same thread):
//   1. the decoder's operator lock: a whole receive step, a whole cycle step, a flow-control relay;
//   2. the conveyer's lock, inside the operator lock (convey, tick);
//   3. downstream, inside `outputData`: the video-analysis operator's lock, then the renderer
//      operator's task lock, render lock and queue lock;
//   4. the decoder's frame-queue lock, innermost: held only around one queue access, never while
//      calling out.
// The base's task lock is held only while the worker takes a posted call, never together with
// the operator lock. The presentation timing on the renderer's thread takes SyncControl's lock
// before a timing's own lock (sdrv/renderer/TimingControl.h); neither is held while a decoder
// lock is taken.
//
// Threads: the worker thread ("wq-decoder") runs every receive step, cycle step and relay (all
// posted) and emits `outputData` and `readingControl`; the tile's thread calls the constructor,
// `reset`, `setDecodeEnabled` and the destructor. `postStreamData`, `postPauseReading` and
// `postResumeReading` may be called from any thread.

#include "sdrv/viewer/MessagesProcessing.h"
#include "xutil/timestamp.h"

#include <sigc++/signal.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class Conveyer;
class IPPAudioDecodeChip;
class PictureReducer;
class StreamData;
class VideoData;
class VideoDecodeChip;

class DecoderOperator : public MessagesProcessing {
public:
    static constexpr int32_t kVideoOutputFormat = 4; //< planar YV12
    static constexpr int32_t kAudioBufferSize = 40960;
    static constexpr int32_t kDirectQueueLimit = 10;
    static constexpr int32_t kReverseQueueLimit = 60;
    static constexpr int32_t kDirectWaitMs = 10;
    static constexpr int32_t kReverseWaitMs = 1;
    /** The longest sleep of a forward decoder with nothing queued and nothing refused (records
     *  and commands wake it at once). */
    static constexpr int32_t kIdleWaitMs = 1000;
    /**
     * Compressed video bytes the frame queue holds at most, key pictures included. Beyond the
     * queue limit, live video loses its non-key pictures (the source cannot wait); a recording
     * loses nothing: the decoder holds the source back once its queue reaches the limit and lets it
     * go on when the queue has drained to half, and only this byte bound drops pictures. After any
     * lost picture the pictures that depend on it go too, until the next key picture: a frozen
     * picture rather than a damaged one.
     */
    static constexpr uint64_t kQueueByteLimit = 64ull * 1024 * 1024;
    /** How long the decoder waits for the downstream's request for more after a refusal before
     *  it tries one record again. It sleeps all that while: the request, a posted call, wakes it. */
    static constexpr int32_t kRefusedWaitMs = 1000;
    static constexpr size_t kChips = 4;

    using VideoChips = std::array<std::shared_ptr<VideoDecodeChip>, kChips>;
    /** Records leaving the decoder; the slot's answer is the downstream's acceptance. */
    using OutputSignal = sigc::signal<bool(std::shared_ptr<StreamData>)>;
    /** true: the source may read on; false: it should stop reading. */
    using ReadingSignal = sigc::signal<void(bool)>;

    /** Kinds of the installed conveyer. */
    enum class ConveyerKind { None = 1, Direct, Reverse };

    /** `clock` times the wait after a refusal. */
    explicit DecoderOperator(std::string threadName = "wq-decoder", const Clock& clock = SystemClock());
    /** Disconnects both signals, stops the worker (waiting for it), then releases everything. */
    ~DecoderOperator() override;

    /** Posts the pause relay to the worker. */
    virtual void postPauseReading();
    /** Posts the resume relay to the worker. */
    virtual void postResumeReading();
    /** Worker: the conveyer emits readingControl(false), when there is one. */
    virtual void pauseReading();
    /** Worker: the conveyer emits readingControl(true), when there is one. */
    virtual void resumeReading();
    /** Worker: the receive step (conveyer choice on headers, seeks and ends of stream; the drop
     *  rule; queueing). */
    virtual void incomingStreamData(std::shared_ptr<StreamData> record);

    /** The source's data slot: posts the receive step; false when the posted-call queue is full. */
    bool postStreamData(std::shared_ptr<StreamData> record);
    /** The renderer's feedControl slot: true posts the resume relay, false the pause relay. */
    void onFeedControl(bool more);

    /** Replaces the four video chips for `codec` (2, 4 or 8; any other empties them with an error
     *  line each). */
    void createVideoChip(int32_t codec, int32_t width, int32_t height);
    /** Off: the next header builds chips that decode nothing (the test pattern's "nodecode"). */
    void setDecodeEnabled(bool enabled);
    /** Drops the conveyer, the chips and every queued record; the worker keeps running. */
    void reset();
    /** The size the tile shows its picture at (window pixels; 0 x 0: unknown) and the part of
     *  the picture it shows (picture pixels; 0 x 0: all of it). A single picture shown at least
     *  twice reduced leaves the decoder with a reduced copy too (VideoData::reduced), made while
     *  it is fresh in the cache. Any thread; a record decoded meanwhile may follow either value. */
    void setShownSize(int32_t width, int32_t height);
    void setShownPart(int32_t width, int32_t height);

    OutputSignal outputData;
    ReadingSignal readingControl;

    // For the conveyers, on the worker under the operator lock.
    const VideoChips& videoChips() const { return m_videoChips; }
    IPPAudioDecodeChip* audioChip() const { return m_audioChip.get(); }
    /** Adds the reduced copy of a decoded record's only picture, when the tile shows it small:
     *  the one made band by band while it was decoded, or else one made now. */
    void attachReduced(VideoData& record);
    /** The downstream refused a record (it keeps it): the decoder conveys nothing more and does
     *  not let the source go on until the downstream asks for more. It sleeps until then, for
     *  kRefusedWaitMs at most; then it offers one record again, and lets the source go on when
     *  that one is taken. */
    void noteRefused()
    {
        m_downstreamRefused = true;
        m_refusedAt = m_clock.Now();
    }
    /** The downstream took a record. */
    void noteTaken() { m_takenSinceRetry = true; }

    // State as the tests and the benchmark read it (any thread, also from inside outputData).
    ConveyerKind conveyerKind() const;
    size_t queueSize() const;
    int32_t queueLimit() const;
    /** Video records the drop rules kept out of the queue since construction. */
    uint64_t droppedPictures() const { return m_dropped; }

protected:
    /** Worker: conveys the front record, then ticks the conveyer. */
    bool process() override;
    /** A new video chip: a decoding one, or one that decodes nothing. Tests replace it. */
    virtual std::shared_ptr<VideoDecodeChip> makeVideoChip(bool decode);
    /** A new audio chip whose frames go to `output`. Tests replace it. */
    virtual std::shared_ptr<IPPAudioDecodeChip> makeAudioChip();

private:
    /** The block size that reduces a `width` x `height` picture to what the tile shows (1: none). */
    int reductionFor(int32_t width, int32_t height) const;
    void installConveyer(ConveyerKind kind);
    void chooseAudioChip(int32_t audioCodec);
    void clearQueue();
    /** Whether the drop rule keeps the record out of the queue. */
    bool dropped(const StreamData& record);
    /** In playback: holds the source back when the queue is full, lets it go on at half. */
    void holdBack(size_t queued);

    log4cpp::Category& m_log;
    const Clock& m_clock;

    mutable std::mutex m_lock; //< the operator lock; guards everything down to m_queueLimit
    int32_t m_headerCodec = 0;
    int32_t m_headerAudioCodec = 0;
    int32_t m_headerPlayMode = 0;
    int32_t m_headerFps = 0;
    int32_t m_headerWidth = 0;
    int32_t m_headerHeight = 0;
    int32_t m_seekDirection = 1;
    double m_seekSpeed = 1.0;
    VideoChips m_videoChips;
    bool m_chipsKept = false; //< the chips serve the current header's stream: a like header keeps them
    std::shared_ptr<IPPAudioDecodeChip> m_audioChip;
    std::unique_ptr<Conveyer> m_conveyer;
    std::atomic<ConveyerKind> m_conveyerKind{ConveyerKind::None}; //< written under the operator lock
    bool m_decodeEnabled = true;
    bool m_holding = false;           //< the decoder itself held the source back
    bool m_downstreamRefused = false; //< since the downstream last asked for more
    TimeValue m_refusedAt;            //< when the downstream last refused
    bool m_takenSinceRetry = false;   //< the downstream took a record since the retry began

    mutable std::mutex m_queueLock; //< the frame-queue lock; guards the three fields below
    std::deque<std::shared_ptr<StreamData>> m_queue;
    uint64_t m_queuedBytes = 0;
    bool m_droppingToKey = false; //< the byte limit dropped video: drop until a key picture fits
    std::atomic<int32_t> m_queueLimit{kDirectQueueLimit}; //< written under the operator lock
    std::atomic<uint64_t> m_dropped{0};

    std::atomic<int32_t> m_shownWidth{0};
    std::atomic<int32_t> m_shownHeight{0};
    std::atomic<int32_t> m_partWidth{0};
    std::atomic<int32_t> m_partHeight{0};
    std::unique_ptr<PictureReducer> m_reducer; //< worker, under the operator lock
};

} // namespace wq

#pragma once

// What the simulated recorder has recorded, channel by channel: the recordings it was given (a
// folder of the user's, kept as they are), the ones generated at start, and the ring it records
// from then on as a recorder does, of the pictures its cameras send (the pre-encoded loop the
// live streams send too). The ring keeps the recent past only, bounded by bytes and by age: the
// oldest of its own recordings (the generated ones first) go when it passes them, from the
// index the stream port answers from and then from the disk.
//
// Each channel records into segments of a few seconds to a minute, each a recording file with
// its index; a segment starts at a key picture. The segment being written shares its index with
// the readers (the index reaches the disk only about once a minute), so that playback follows
// the recording up to its newest picture. A segment is listed once it holds its first picture,
// and the one before it is listed as closed at the same moment: a reader that sees a segment
// close while the channel records always finds the next one.
//
// The generated recordings may come after the start (written in the background while the
// recorder already answers): a channel told to expect one (expectAdoption) is read only once it
// is adopted, the reader waiting for it a bounded time. The ring's own files are scratch: they
// go with the folder, so their index never waits for the disk.
//
// Threads: start() runs the writer ("sim-recorder"), which calls advanceTo with the clock five
// times a second; tests call advanceTo themselves with times of their own instead. Every other
// member may be called from any thread (readers take snapshots of the segment lists).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/recorder-sim/stream/StreamService.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/timestamp.h"

namespace wq {
class AVAFIndexer;
class AVAFPacket;
} // namespace wq

namespace wq::sim {

struct EncodedPicture;

/** One recording file of a channel with the times of its first and last packets. */
struct RecordedSegment {
    StreamRecording recording;
    TimeValue begin;
    /** Zero while a segment just opened holds nothing yet. */
    TimeValue end;
    /** The file and its index, in bytes, as last measured. */
    int64_t bytes = 0;
    /** The ring's own (generated or recorded): it goes when the ring passes it. */
    bool owned = false;
    /** The writer's index while the segment is being written: readers join it. Null once the
     *  segment is closed. */
    std::shared_ptr<AVAFIndexer> index;
};

struct RecordingRingOptions {
    /** The folder the ring records into (made by the caller, who removes it: its files are
     *  scratch); empty: the ring records nothing and only serves what it is given. */
    std::string folder;
    /** The ring's bounds: its own recordings together take at most this many bytes and reach at
     *  most this far back; whichever is reached first drops the oldest. */
    int64_t maxBytes = int64_t(512) * 1024 * 1024;
    int maxSeconds = 30 * 60;
    /** Seconds of one segment; 0: an eighth of maxSeconds, from 5 to 60. */
    int segmentSeconds = 0;
    /** Channels 1 to this are recorded (serveChannel adds more). */
    uint32_t channelCount = 0;
    /** What the cameras send: whole groups of pictures, played in a loop, at `fps`. */
    std::shared_ptr<const std::vector<EncodedPicture>> pictures;
    char codec = 'H';
    int width = 160;
    int height = 120;
    int fps = 25;
};

class RecordingRing {
public:
    explicit RecordingRing(RecordingRingOptions options = RecordingRingOptions());
    ~RecordingRing();
    RecordingRing(const RecordingRing&) = delete;
    RecordingRing& operator=(const RecordingRing&) = delete;

    /** A recording kept as it is: served, never dropped, not counted by the ring's bounds;
     *  listed even when it cannot be read (its times are then zero, and a reader finds out). */
    void addFixed(const StreamRecording& recording);
    /** A recording of the ring's own made before it started (the generated ones): dropped when
     *  the ring passes it. False (with `error`) when it cannot be read. */
    bool adopt(const StreamRecording& recording, std::string& error);
    /** Channels 1 to `channels` each get a recording adopted later: until it is (or
     *  endAdoption), a reader of the channel's recordings (segments, span, bytesOf) waits for
     *  it, at most kAdoptionWait, and then answers with what there is. */
    void expectAdoption(uint32_t channels);
    /** No more recordings will be adopted (all are, or their making failed or was stopped):
     *  readers wait no more. */
    void endAdoption();
    /** How long a reader waits for a channel's adoption: the generation of the whole start on
     *  a loaded machine takes a few seconds at most. */
    static constexpr std::chrono::seconds kAdoptionWait{30};

    /** Records from `from` on (pictures are due from then, one every 1/fps), on the writer
     *  thread; false when there is nothing to record with or the thread did not start. */
    bool start(const TimeValue& from);
    /** Ends the writer and closes the segments being written. */
    void stop();
    /** Records from `from` on without the thread: tests advance it with advanceTo. */
    void startManual(const TimeValue& from);
    /** Writes every picture due up to `now` (the first key picture onward after a gap longer
     *  than the ring), closes and opens segments as they fill, and drops what the ring passed. */
    void advanceTo(const TimeValue& now);

    /** The channel's segments, oldest first. */
    std::vector<RecordedSegment> segments(uint32_t channel) const;
    /** The channel's recorded span (zero values when it has none). */
    bool span(uint32_t channel, TimeValue& begin, TimeValue& end) const;
    /** Bytes of the channel's recordings (all of them, given ones included). */
    int64_t bytesOf(uint32_t channel) const;
    /** Bytes of the ring's own recordings. */
    int64_t ownedBytes() const;
    /** Records channels 1 to `number` from now on, when that is more than before. */
    void serveChannel(uint32_t number);
    /** A lost camera sends nothing: its recording pauses (its segment closes) until it is back,
     *  and goes on from the next key picture. */
    void setLost(uint32_t channel, bool lost);

    /** An event of a channel (its packet's channel and time), written into its recording with
     *  the pictures of that time; an alarm (with `alarmName`) is also listed in the index as an
     *  alarm record when its segment closes. Dropped when the channel is not recorded. */
    void recordEvent(const std::shared_ptr<AVAFPacket>& packet, const std::string& alarmName = std::string(),
                     int32_t alarmId = 0);

    /** Waits at most `limit` for the channel's recording to reach past `after`; true when it
     *  has. Ends early (false) when `gone` says the waiting side ends (looked at ten times a
     *  second). */
    bool waitForRecording(uint32_t channel, const TimeValue& after, std::chrono::milliseconds limit,
                          const std::function<bool()>& gone) const;

    int segmentSeconds() const { return m_segmentSeconds; }

private:
    struct Writer;
    /** A segment closed on the disk, waiting to be listed as closed. */
    struct Closed {
        StreamRecording recording;
        TimeValue end;
        int64_t bytes = 0;
    };
    void record(uint32_t channel, const TimeValue& now);
    /** Closes the segment and lists it as closed at once. */
    void closeWriter(Writer& writer);
    /** Closes the segment's file and writes its records; what to list (none when it was empty:
     *  it is gone then). */
    std::optional<Closed> finishWriter(Writer& writer);
    /** Opens a new segment; it is listed with its first picture (listOpened). */
    bool openWriter(uint32_t channel, Writer& writer, const TimeValue& begin);
    /** Under one lock: the closed segment (if any) listed as closed, and the writer's new
     *  segment (if given) listed with its first picture at `first`. */
    void listSegments(uint32_t channel, const std::optional<Closed>& closed, const Writer* opened,
                      const TimeValue& first);
    void dropPassed(const TimeValue& now);
    /** Lists the recording with its times; false when they cannot be read. */
    bool add(const StreamRecording& recording, bool owned, bool evenUnread);
    /** Waits (with m_mutex held by `lock`) while the channel's adoption is expected, at most
     *  kAdoptionWait. */
    void waitForAdoption(std::unique_lock<std::mutex>& lock, uint32_t channel) const;

    RecordingRingOptions m_options;
    int m_segmentSeconds = 60;
    /** Guards the segment lists (readers take copies) and the recorded channel count. */
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    std::map<uint32_t, std::vector<RecordedSegment>> m_segments;
    uint32_t m_channelCount = 0;
    /** Channels whose adopted recording is still to come (guarded by m_mutex; m_grown tells
     *  of each change). */
    std::set<uint32_t> m_awaited;
    /** Guards the writers and the pending events: held by advanceTo and stop. */
    std::mutex m_writeMutex;
    std::map<uint32_t, std::unique_ptr<Writer>> m_writers;
    std::set<uint32_t> m_lost;
    TimeValue m_from;
    bool m_recording = false;
    concurrency::ActiveObject m_thread{"sim-recorder"};
};

} // namespace wq::sim

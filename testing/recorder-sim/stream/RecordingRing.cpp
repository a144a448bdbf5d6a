/*
 * Keeps a list of recording segments per channel and, once started, extends it by writing looped
 * test pictures while the oldest written segments are dropped. A pass of advanceTo runs record for
 * each channel, which fills and changes segments through a Writer, and then dropPassed, which
 * enforces the limits on time and bytes. m_writeMutex guards the writers, their queued events and
 * the lost channels; m_mutex guards the segment lists, the awaited channels and the channel count.
 * Where both are needed m_writeMutex is taken first, and file work is mostly kept outside m_mutex
 * so that queries need not wait for the disk.
 */
#include "testing/recorder-sim/stream/RecordingRing.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <boost/make_shared.hpp>

#include "avaf/element.h"
#include "avaf/indexer.h"
#include "avaf/reader.h"
#include "avaf/writer.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/recorder-sim/stream/TestRecording.h"

namespace wq::sim {

namespace {

int64_t FileBytes(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file that cannot be measured counts as empty, so the totals carry on without it.
    return ec ? 0 : static_cast<int64_t>(size);
}

int64_t RecordingBytes(const StreamRecording& recording)
{
    return FileBytes(recording.avaPath) + FileBytes(recording.pmfPath);
}

void RemoveRecording(const StreamRecording& recording)
{
    std::error_code ignored;
    std::filesystem::remove(recording.avaPath, ignored);
    std::filesystem::remove(recording.pmfPath, ignored);
}

} // namespace

// One channel's writing state, guarded by m_writeMutex. `next` and `events` live on from segment
// to segment; the other fields belong to the open segment, and a null `file` means that none is
// open.
struct RecordingRing::Writer {
    std::unique_ptr<AVAFUnlimitedWriter> file;
    std::shared_ptr<AVAFIndexer> index;
    StreamRecording recording;
    TimeValue begin;
    // Time of the last picture written. The zero time means the open segment holds no picture yet,
    // and record and finishWriter both branch on that.
    TimeValue last;
    /** The next picture's number, counted from the ring's start. */
    uint64_t next = 0;
    /** Events to write with the pictures of their time, oldest first. */
    std::vector<std::shared_ptr<AVAFPacket>> events;
    /** The alarms of the open segment, listed in its index when it closes. */
    std::vector<AmfRecPtr> alarms;
};

RecordingRing::RecordingRing(RecordingRingOptions options) : m_options(std::move(options))
{
    // Without a set length a segment takes an eighth of the ring, kept between 5 and 60 s: a ring
    // of 24 s gives 5, one of 100 s gives 12 and one of an hour gives 60.
    m_segmentSeconds = m_options.segmentSeconds > 0 ? m_options.segmentSeconds
                                                    : std::clamp(m_options.maxSeconds / 8, 5, 60);
    m_channelCount = m_options.channelCount;
}

RecordingRing::~RecordingRing()
{
    // The recording thread works on this object, so it has to end before the members go.
    stop();
}

bool RecordingRing::add(const StreamRecording& recording, bool owned, bool evenUnread)
{
    RecordedSegment segment;
    segment.recording = recording;
    segment.owned = owned;
    AVAFReader reader;
    // The file is opened and its times are read before m_mutex is taken, so a slow disk does not
    // hold up the queries.
    const bool read = reader.Open(recording.avaPath, recording.pmfPath, nullptr) == avaf_result::kSuccess &&
                      reader.GetFirstPacketTime(segment.begin) == avaf_result::kSuccess &&
                      reader.GetLastPacketTime(segment.end) == avaf_result::kSuccess;
    reader.Close();
    if (!read) {
        // An unreadable recording that is kept anyway gets zero times, which span passes over.
        segment.begin = segment.end = TimeValue();
        if (!evenUnread)
            return false;
    }
    segment.bytes = RecordingBytes(recording);
    std::lock_guard lock(m_mutex);
    auto& list = m_segments[recording.channel.number];
    list.push_back(segment);
    // An adopted recording may arrive after newer segments were listed, so the order by begin is
    // restored on each add.
    std::sort(list.begin(), list.end(),
              [](const RecordedSegment& a, const RecordedSegment& b) { return a.begin < b.begin; });
    return read;
}

void RecordingRing::addFixed(const StreamRecording& recording)
{
    // Not being owned, a fixed recording is neither counted against maxBytes nor dropped or
    // deleted by dropPassed.
    add(recording, false, true);
}

bool RecordingRing::adopt(const StreamRecording& recording, std::string& error)
{
    // The segment is listed before the channel leaves m_awaited, so a query woken by this finds
    // it. The channel is released even when the read failed; otherwise its queries would wait out
    // the full time.
    const bool read = add(recording, true, false);
    {
        std::lock_guard lock(m_mutex);
        m_awaited.erase(recording.channel.number);
    }
    m_grown.notify_all();
    if (read)
        return true;
    error = "cannot read the recording " + recording.avaPath;
    return false;
}

void RecordingRing::expectAdoption(uint32_t channels)
{
    std::lock_guard lock(m_mutex);
    // From here on segments, span and bytesOf wait on these channels until adopt or endAdoption
    // releases them, so this belongs before the first such query.
    for (uint32_t n = 1; n <= channels; ++n)
        m_awaited.insert(n);
}

void RecordingRing::endAdoption()
{
    {
        std::lock_guard lock(m_mutex);
        m_awaited.clear();
    }
    m_grown.notify_all();
}

void RecordingRing::waitForAdoption(std::unique_lock<std::mutex>& lock, uint32_t channel) const
{
    // The caller holds m_mutex; the wait gives it up while asleep and has it again on return. When
    // kAdoptionWait runs out the caller goes on with whatever is listed by then.
    m_grown.wait_for(lock, kAdoptionWait, [&] { return m_awaited.count(channel) == 0; });
}

void RecordingRing::startManual(const TimeValue& from)
{
    std::lock_guard write(m_writeMutex);
    // The time of picture 0; record derives every later picture's time from it.
    m_from = from;
    // record divides by fps and takes a remainder by the number of pictures, so neither may be
    // zero. When a condition fails, advanceTo returns at once and the listed recordings are still
    // served.
    m_recording = !m_options.folder.empty() && m_options.pictures && !m_options.pictures->empty() &&
                  m_options.fps > 0;
}

bool RecordingRing::start(const TimeValue& from)
{
    startManual(from);
    {
        std::lock_guard write(m_writeMutex);
        if (!m_recording)
            return false;
    }
    // Five passes a second: a picture reaches the recording at most 0.2 s after it was due.
    return m_thread.start([this](const concurrency::StopToken& stop) {
        while (stop.waitFor(std::chrono::milliseconds(200)))
            advanceTo(TimeValue::Now());
    });
}

void RecordingRing::stop()
{
    endAdoption();
    // The thread is stopped before m_writeMutex is taken, because its pass needs the same mutex
    // and could not finish while it is held here.
    m_thread.stop();
    std::lock_guard write(m_writeMutex);
    // Closing writes the clip and alarm records and leaves the segments listed, so they can still
    // be queried after the stop.
    for (auto& [channel, writer] : m_writers)
        closeWriter(*writer);
    m_writers.clear();
    m_recording = false;
}

void RecordingRing::serveChannel(uint32_t number)
{
    std::lock_guard lock(m_mutex);
    // The count only grows, and the next pass picks it up. It is a count and not a set: serving
    // channel 5 when it was 3 has channel 4 recorded as well.
    m_channelCount = std::max(m_channelCount, number);
}

void RecordingRing::setLost(uint32_t channel, bool lost)
{
    std::lock_guard write(m_writeMutex);
    if (lost)
        m_lost.insert(channel);
    else
        m_lost.erase(channel);
}

void RecordingRing::advanceTo(const TimeValue& now)
{
    std::lock_guard write(m_writeMutex);
    if (!m_recording)
        return;
    uint32_t channels = 0;
    {
        // The count is copied out because record locks m_mutex itself, and that mutex cannot be
        // taken twice by one thread.
        std::lock_guard lock(m_mutex);
        channels = m_channelCount;
    }
    for (uint32_t n = 1; n <= channels; ++n)
        record(n, now);
    // This comes after all channels have updated their sizes, so the byte limit is weighed against
    // this pass's figures.
    dropPassed(now);
    m_grown.notify_all();
}

void RecordingRing::record(uint32_t channel, const TimeValue& now)
{
    // The slot appears with a channel's first pass; until then recordEvent has nowhere to queue
    // and drops the event.
    std::unique_ptr<Writer>& slot = m_writers[channel];
    if (!slot)
        slot = std::make_unique<Writer>();
    Writer& w = *slot;
    const std::vector<EncodedPicture>& pictures = *m_options.pictures;
    const int fps = m_options.fps;
    // Time is computed from the picture's number instead of by adding steps, so rounding does not
    // build up. At 25 fps picture 53 is due 2 s and 3 × 40000 µs after m_from, at 2.12 s.
    const auto timeOf = [&](uint64_t i) {
        return m_from + TimeValue(static_cast<int32_t>(i / uint64_t(fps)),
                                  static_cast<int32_t>(i % uint64_t(fps)) * (1000000 / fps));
    };
    // After a gap longer than the ring (a suspended machine, a clock set forward) the missed
    // pictures are not made up: the recording goes on from the ring's reach.
    if (now - timeOf(w.next) > TimeValue(m_options.maxSeconds)) {
        closeWriter(w);
        const TimeValue reach = now - TimeValue(m_options.maxSeconds);
        // With m_from at 1000 s, now at 5000 s, a ring of 600 s and 25 fps, the reach is 4400 s
        // and the count resumes at 3400 × 25 = 85000.
        w.next = static_cast<uint64_t>(std::max<int64_t>(0, int64_t(reach.seconds - m_from.seconds))) * uint64_t(fps);
    }
    if (m_lost.count(channel) != 0) {
        closeWriter(w);
        // The numbers of the lost time are used up without being written, so the pictures after it
        // keep their due times and the recording shows a gap.
        while (timeOf(w.next) <= now)
            ++w.next;
        return;
    }
    const Channel::retval id{channel, 0};
    const auto formatOf = [&] {
        AVAFGOPHeader format = DefaultGOPHeader();
        format.codec = m_options.codec;
        format.fps = static_cast<uint32_t>(fps);
        format.width = static_cast<uint32_t>(m_options.width);
        format.height = static_cast<uint32_t>(m_options.height);
        return format;
    };
    // Writes all pictures due by now, about five per pass at 25 fps. A return from inside the loop
    // leaves w.next on the same picture, and the next pass begins there.
    for (; timeOf(w.next) <= now; ++w.next) {
        const EncodedPicture& picture = pictures[w.next % pictures.size()];
        const TimeValue time = timeOf(w.next);
        // The segment that ends stays listed as being written until the next one holds its
        // first picture: both change in the list at once.
        std::optional<Closed> closed;
        // A segment can change only at a key picture, so it may outlast its set length: with 5 s
        // set and key pictures two seconds apart, the cut falls at 6 s.
        if (picture.keyFrame && (!w.file || time - w.begin >= TimeValue(m_segmentSeconds))) {
            closed = finishWriter(w);
            if (!openWriter(channel, w, time)) {
                // No successor will be listed, so the ended segment is marked closed on its own.
                listSegments(channel, closed, nullptr, TimeValue());
                return; // the disk is full or gone: tried again with the next key picture
            }
        }
        if (!w.file)
            continue; // a segment starts at a key picture
        const bool first = w.last == TimeValue();
        const std::shared_ptr<AVAFPacket> video = MakePicturePacket(picture, id, time);
        // The format header goes in front of the first picture of each segment, which makes every
        // file readable by itself.
        const AVAFResult written = first ? w.file->appendPacket(formatOf(), video) : w.file->appendPacket(video);
        if (written == avaf_result::kIoError || written == avaf_result::kIndexError) {
            // The previous segment has to be published before returning. It would otherwise keep
            // its index in the list, and dropPassed would take it for one still being written.
            listSegments(channel, closed, nullptr, TimeValue());
            closeWriter(w);
            return;
        }
        if (first)
            listSegments(channel, closed, &w, time);
        // The events of the time since the previous picture follow it.
        size_t due = 0;
        while (due < w.events.size() && w.events[due]->pkt_time <= time)
            ++due;
        // Events from before the segment's begin fell into a time without a file, such as a lost
        // stretch, and are discarded with the rest of the due ones.
        for (size_t e = 0; e < due; ++e)
            if (w.events[e]->pkt_time >= w.begin)
                w.file->appendPacket(w.events[e]);
        w.events.erase(w.events.begin(), w.events.begin() + static_cast<long>(due));
        w.last = time;
    }
    if (!w.file)
        return;
    // The size is read from disk before m_mutex is taken. The listed end and size thus grow once
    // per pass, not with each picture.
    const int64_t bytes = RecordingBytes(w.recording);
    std::lock_guard lock(m_mutex);
    for (RecordedSegment& segment : m_segments[channel])
        if (segment.recording.avaPath == w.recording.avaPath) {
            segment.end = w.last;
            segment.bytes = bytes;
        }
}

bool RecordingRing::openWriter(uint32_t channel, Writer& w, const TimeValue& begin)
{
    StreamRecording recording;
    recording.channel = {channel, 0};
    // The begin second keeps a channel's segments apart: channel 3 at 5000 s gives "ch3-5000.ava".
    // The hyphen also keeps FindRecordings from matching these names.
    const std::string base = (std::filesystem::path(m_options.folder) /
                              ("ch" + std::to_string(channel) + "-" + std::to_string(begin.seconds)))
                                 .string();
    recording.avaPath = base + ".ava";
    recording.pmfPath = base + ".pmf";
    auto file = std::make_unique<AVAFUnlimitedWriter>();
    file->setDurability(IndexDurability::Scratch); // it goes with the folder
    std::shared_ptr<AVAFIndexer> index = MakeSharedIndexer();
    if (file->open(recording.avaPath, recording.pmfPath, recording.channel, index, false) != avaf_result::kSuccess) {
        RemoveRecording(recording);
        return false;
    }
    // The writer is changed only after the open succeeded, so a failure leaves it without a
    // segment. Queued events are left alone, since they may belong to the pictures to come.
    w.file = std::move(file);
    w.index = index;
    w.recording = recording;
    w.begin = begin;
    w.last = TimeValue();
    w.alarms.clear();
    return true;
}

void RecordingRing::listSegments(uint32_t channel, const std::optional<Closed>& closed, const Writer* opened,
                                 const TimeValue& first)
{
    std::lock_guard lock(m_mutex);
    auto& list = m_segments[channel];
    if (closed)
        for (RecordedSegment& segment : list)
            if (segment.recording.avaPath == closed->recording.avaPath) {
                segment.end = closed->end;
                segment.bytes = closed->bytes;
                // A segment without an index counts as closed, and only such segments may be
                // dropped by dropPassed.
                segment.index.reset();
                break;
            }
    if (opened) {
        RecordedSegment segment;
        segment.recording = opened->recording;
        segment.begin = opened->begin;
        segment.end = first;
        segment.owned = true;
        segment.index = opened->index;
        list.push_back(segment);
    }
}

void RecordingRing::closeWriter(Writer& w)
{
    // Used when a segment ends without a successor. It takes m_mutex through listSegments, so the
    // caller must not hold it.
    const std::optional<Closed> closed = finishWriter(w);
    if (closed)
        listSegments(closed->recording.channel.number, closed, nullptr, TimeValue());
}

// Ends the file but leaves the segment list untouched; the caller has to pass the result to
// listSegments. Without an open file it does nothing, so closing twice is harmless.
std::optional<RecordingRing::Closed> RecordingRing::finishWriter(Writer& w)
{
    if (!w.file)
        return std::nullopt;
    const bool any = w.last != TimeValue();
    // The index reaches the disk before the file closes, and the clip and alarm records after,
    // through a connection of their own.
    try {
        // A failed flush does not stop the closing, and the file and its records are still
        // finished below.
        w.index->Flush();
    } catch (const std::exception&) {
    }
    w.file->close();
    if (any) {
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->clip_id = 1;
        clip->channel_id = w.recording.channel;
        clip->start_time = w.begin;
        clip->end_time = w.last;
        clip->type = 'S'; // recorded by the schedule
        w.file->appendClip({clip}, w.begin, w.last);
        if (!w.alarms.empty())
            w.file->appendAlarm(w.alarms, w.last);
    }
    std::optional<Closed> closed;
    // The size is taken after the clip and alarm records were appended, so it includes them.
    if (any)
        closed = Closed{w.recording, w.last, RecordingBytes(w.recording)};
    else
        RemoveRecording(w.recording); // nothing was written into it, and it was never listed
    w.file.reset();
    w.index.reset();
    w.last = TimeValue();
    w.alarms.clear();
    return closed;
}

void RecordingRing::dropPassed(const TimeValue& now)
{
    std::vector<StreamRecording> dropped;
    {
        std::lock_guard lock(m_mutex);
        // Open segments count towards the total although they cannot be dropped, so they alone may
        // hold it above the limit; the loop then ends for want of a candidate.
        int64_t total = 0;
        for (const auto& [channel, list] : m_segments)
            for (const RecordedSegment& s : list)
                total += s.owned ? s.bytes : 0;
        const TimeValue reach = now - TimeValue(m_options.maxSeconds);
        for (;;) {
            // The oldest of the ring's own closed segments, over every channel.
            std::vector<RecordedSegment>* oldestList = nullptr;
            size_t oldest = 0;
            for (auto& [channel, list] : m_segments)
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].owned && !list[i].index &&
                        (!oldestList || list[i].end < (*oldestList)[oldest].end)) {
                        oldestList = &list;
                        oldest = i;
                    }
            if (!oldestList)
                break;
            const RecordedSegment& candidate = (*oldestList)[oldest];
            // Both limits must hold to stop. With maxBytes 100, three closed segments of 40 and an
            // open one of 30, the total goes from 150 to 110 to 70, so two are dropped. If the
            // oldest end is within reach, the others are too.
            if (total <= m_options.maxBytes && candidate.end >= reach)
                break;
            total -= candidate.bytes;
            // The paths are copied out first, because `candidate` refers into the list and is
            // invalid after the erase.
            dropped.push_back(candidate.recording);
            oldestList->erase(oldestList->begin() + static_cast<long>(oldest));
        }
    }
    // Out of the index first, then off the disk: a reader that has one open still reads it.
    for (const StreamRecording& recording : dropped)
        RemoveRecording(recording);
}

std::vector<RecordedSegment> RecordingRing::segments(uint32_t channel) const
{
    std::unique_lock lock(m_mutex);
    waitForAdoption(lock, channel);
    const auto found = m_segments.find(channel);
    // The caller gets a copy and may use it without the lock while the ring goes on changing its
    // own list.
    return found != m_segments.end() ? found->second : std::vector<RecordedSegment>();
}

bool RecordingRing::span(uint32_t channel, TimeValue& begin, TimeValue& end) const
{
    std::unique_lock lock(m_mutex);
    waitForAdoption(lock, channel);
    const auto found = m_segments.find(channel);
    // Cleared before the first return, so a false result leaves both times at zero.
    begin = end = TimeValue();
    if (found == m_segments.end())
        return false;
    bool any = false;
    for (const RecordedSegment& s : found->second) {
        if (s.begin == TimeValue() || s.end == TimeValue())
            continue; // unreadable, or opened with nothing in it yet
        if (!any || s.begin < begin)
            begin = s.begin;
        if (!any || s.end > end)
            end = s.end;
        any = true;
    }
    return any;
}

int64_t RecordingRing::bytesOf(uint32_t channel) const
{
    std::unique_lock lock(m_mutex);
    waitForAdoption(lock, channel);
    int64_t total = 0;
    if (const auto found = m_segments.find(channel); found != m_segments.end())
        for (const RecordedSegment& s : found->second)
            total += s.bytes;
    // Fixed recordings are included here, unlike in ownedBytes, which also does not wait for
    // adoption.
    return total;
}

int64_t RecordingRing::ownedBytes() const
{
    std::lock_guard lock(m_mutex);
    int64_t total = 0;
    for (const auto& [channel, list] : m_segments)
        for (const RecordedSegment& s : list)
            total += s.owned ? s.bytes : 0;
    return total;
}

void RecordingRing::recordEvent(const std::shared_ptr<AVAFPacket>& packet, const std::string& alarmName,
                                int32_t alarmId)
{
    if (!packet)
        return;
    std::lock_guard write(m_writeMutex);
    if (!m_recording)
        return;
    const uint32_t channel = packet->channel.number;
    auto found = m_writers.find(channel);
    if (found == m_writers.end() || !found->second)
        return;
    Writer& w = *found->second;
    // Bounded: a writer that cannot write keeps at most a second's worth of a busy camera.
    if (w.events.size() >= 256)
        w.events.erase(w.events.begin());
    // The queue stays sorted by time, which lets record take the due events as a prefix. An event
    // with a time already present goes behind it, so equal times keep their order of arrival.
    auto at = std::upper_bound(w.events.begin(), w.events.end(), packet,
                               [](const auto& a, const auto& b) { return a->pkt_time < b->pkt_time; });
    w.events.insert(at, packet);
    // An alarm is kept for the segment open now, whatever its own time, and is written when that
    // segment closes; an event without an alarm name leaves no alarm record.
    if (!alarmName.empty() && w.alarms.size() < 1024) {
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = alarmId;
        alarm->name = alarmName;
        alarm->type = {packet->packetType()};
        alarm->begin_time = packet->pkt_time;
        alarm->end_time = packet->pkt_time + TimeValue(1);
        // Channel 3 is written as "3:0".
        alarm->indexes[1] = std::to_string(channel) + ":0";
        w.alarms.push_back(alarm);
    }
}

bool RecordingRing::waitForRecording(uint32_t channel, const TimeValue& after, std::chrono::milliseconds limit,
                                     const std::function<bool()>& gone) const
{
    // The steady clock keeps the limit right when the wall clock is set.
    const auto until = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (const auto found = m_segments.find(channel); found != m_segments.end())
            for (const RecordedSegment& s : found->second)
                if (s.end > after)
                    return true;
        // `gone` is called with m_mutex held, so it must not call a method of the ring that locks
        // it. The list is looked at before the limit, so a limit of zero still gives one check.
        if ((gone && gone()) || std::chrono::steady_clock::now() >= until)
            return false;
        // The wait is cut into steps of 100 ms because nothing here signals m_grown when `gone`
        // turns true.
        m_grown.wait_for(lock, std::chrono::milliseconds(100));
    }
}

} // namespace wq::sim

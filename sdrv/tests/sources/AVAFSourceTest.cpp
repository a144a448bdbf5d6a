// The recording-file source on recordings written by the recording library: header and channel
// name before the pictures, every picture of every group, seeks clamped into the recording,
// speed codes, pause, the end of the recording, and the time line from the index or the groups.

#include "sdrv/stream_source/AVAFSource.h"

#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "xutil/wq_unicode.h"

namespace wq::testing {
namespace {

// The recording specs hold their paths as UTF-8, while setParameters takes UTF-16.
std::u16string Wide(const std::string& path)
{
    return Utf8ToUtf16(path);
}

class AVAFSourceTest : public ::testing::Test {
protected:
    // Gives a connected source for one recording. A failed connect is only recorded, because a
    // fatal assertion cannot be used in a function that returns a value; the caller gets the
    // source either way.
    std::unique_ptr<AVAFSource> opened(const sim::TestRecordingSpec& spec)
    {
        auto source = std::make_unique<AVAFSource>();
        source->setParameters(Wide(spec.avaPath), Wide(spec.pmfPath));
        EXPECT_EQ(source->connect(), SourceInterface::RET_OK);
        return source;
    }
    /** Every record until the end of the recording (bounded). */
    static std::vector<std::shared_ptr<StreamData>> readToEnd(AVAFSource& source)
    {
        std::vector<std::shared_ptr<StreamData>> records;
        // The bound counts reads, not records, so a source that never reports its end makes the
        // calling test fail instead of hanging it.
        for (int i = 0; i < 10000; ++i) {
            std::shared_ptr<StreamData> record;
            EXPECT_EQ(source.readFrame(record), SourceInterface::RET_OK);
            // RET_OK without a record is no error, it only means that nothing was due. Such a read
            // still counts towards the bound.
            if (!record)
                continue;
            records.push_back(record);
            if (record->type == StreamData::kEndOfStream)
                break;
        }
        return records;
    }
    // Keeps the order of delivery and passes over headers, names and the end record, so a backward
    // run gives falling times.
    static std::vector<double> pictureTimes(const std::vector<std::shared_ptr<StreamData>>& records)
    {
        std::vector<double> times;
        for (const auto& r : records)
            if (auto v = StreamDataCast<VideoData>(r))
                times.push_back(v->time);
        return times;
    }
};

TEST_F(AVAFSourceTest, HeaderAndChannelNameComeFirstThenEveryPictureThenTheEnd)
{
    const Recordings& r = Recordings::Get();
    auto source = opened(r.plain);
    EXPECT_EQ(source->getState(), SourceInterface::kOpen);
    EXPECT_EQ(source->channel(), (Channel::retval{1, 0}));

    // These two records are due straight after connect, without any seek.
    std::shared_ptr<StreamData> first, second;
    ASSERT_EQ(source->readFrame(first), SourceInterface::RET_OK);
    ASSERT_EQ(source->readFrame(second), SourceInterface::RET_OK);
    ASSERT_TRUE(StreamDataCast<HeaderData>(first));
    auto name = StreamDataCast<InformationData>(second);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->code, InformationData::kChannelName);
    EXPECT_EQ(name->text, r.plain.channelName);

    // As used in these tests, the first three arguments are a time in seconds, a direction of 1 or
    // -1 and a speed.
    ASSERT_EQ(source->seek(0, 1, 1, false, false), SourceInterface::RET_OK) << "before the start: clamped";
    EXPECT_EQ(source->getState(), SourceInterface::kPlaying);
    const auto records = readToEnd(*source);
    auto header = StreamDataCast<HeaderData>(records.front());
    ASSERT_TRUE(header) << "a seek brings the header again";
    EXPECT_EQ(header->codec, kCodecH264);
    EXPECT_EQ(header->width, r.plain.width);
    EXPECT_EQ(header->height, r.plain.height);
    EXPECT_EQ(header->fps, r.plain.fps);
    ASSERT_EQ(records.back()->type, StreamData::kEndOfStream);

    // Every picture arrives, the key picture of each group after that group's header.
    const auto times = pictureTimes(records);
    const auto& expected = r.plainContent.videoTimes;
    // Fatal, because the loop below indexes the expected times by the number of times read.
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i], expected[i].ToSeconds());
    // Stops one short of the last record, which is the end record, so records[i + 1] exists.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        if (records[i]->type != StreamData::kHeader)
            continue;
        // This holds for the header after the seek too: the channel name was already delivered
        // above and does not come between that header and the first picture.
        auto next = StreamDataCast<VideoData>(records[i + 1]);
        ASSERT_TRUE(next);
        EXPECT_TRUE(next->isKeyFrame());
        EXPECT_EQ(next->channel, (Channel::retval{1, 0}));
    }
}

TEST_F(AVAFSourceTest, SeeksAreClampedIntoTheRecording)
{
    const Recordings& r = Recordings::Get();
    auto source = opened(r.plain);
    const auto& times = r.plainContent.videoTimes;
    // An hour past the last picture, played backward.
    ASSERT_EQ(source->seek(times.back().ToSeconds() + 3600, -1, 1, false, false), SourceInterface::RET_OK);
    const auto backward = pictureTimes(readToEnd(*source));
    ASSERT_FALSE(backward.empty());
    // Index size - gopSize is the first picture of the last group when the recording ends with a
    // whole group: with 100 pictures in groups of 25 it is picture 75.
    EXPECT_GE(backward.front(), times[times.size() - size_t(r.plain.gopSize)].ToSeconds())
        << "after the end: from the last group";
    EXPECT_LT(backward.back(), backward.front()) << "backward";

    // The same source has already delivered its end record; a new seek makes it play again.
    ASSERT_EQ(source->seek(times[25].ToSeconds(), 1, 1, false, false), SourceInterface::RET_OK);
    const auto forward = pictureTimes(readToEnd(*source));
    ASSERT_FALSE(forward.empty());
    // Playback may begin before the time asked for, since a picture inside a group cannot be
    // decoded without the key picture that opens it.
    EXPECT_LE(forward.front(), times[25].ToSeconds());
    EXPECT_DOUBLE_EQ(forward.back(), times.back().ToSeconds());
}

TEST_F(AVAFSourceTest, SpeedCodesOfTheReader)
{
    struct Case {
        double speed;
        bool gopMode;
        uint8_t code;
    };
    // The code depends on the speed and, for some speeds, on the flag: 2 gives 0x02 without it and
    // 0x7A with it, 8 gives 0x08 or 0x7C. The codes are not the speeds as numbers: 16 maps to
    // 0x16, which is 22, and 64 to 0x60. A speed outside the table, such as 3 or -1, falls back to
    // 0x01, the code of normal speed.
    const Case cases[] = {{0.25, false, 0x71}, {0.5, true, 0x70}, {1, true, 0x01},    {2, false, 0x02},
                          {2, true, 0x7A},     {4, true, 0x7B},   {8, true, 0x7C},    {8, false, 0x08},
                          {16, true, 0x16},    {32, false, 0x32}, {64, false, 0x60},  {128, false, 0x61},
                          {256, false, 0x62},  {3, false, 0x01},  {-1, false, 0x01}};
    for (const Case& c : cases)
        EXPECT_EQ(AVAFSource::SpeedCode(c.speed, c.gopMode), c.code) << c.speed << " " << c.gopMode;

    // Fast speeds play key pictures only; slow ones every picture (the renderer paces them).
    const Recordings& r = Recordings::Get();
    auto source = opened(r.plain);
    ASSERT_EQ(source->seek(0, 1, 4, false, false), SourceInterface::RET_OK);
    for (const auto& record : readToEnd(*source)) {
        if (auto v = StreamDataCast<VideoData>(record)) {
            EXPECT_TRUE(v->isKeyFrame());
        }
    }
    ASSERT_EQ(source->seek(0, 1, 0.5, false, false), SourceInterface::RET_OK);
    // At half speed the number of records equals that of normal speed, so nothing is dropped or
    // repeated to slow the playback.
    EXPECT_EQ(pictureTimes(readToEnd(*source)).size(), r.plainContent.videoTimes.size());
}

TEST_F(AVAFSourceTest, PausedFilesGiveNothingAndLiveIsNotSupported)
{
    auto source = opened(Recordings::Get().plain);
    EXPECT_EQ(source->live(true), SourceInterface::RET_NOT_SUPPORTED);
    EXPECT_FALSE(source->canPlayLive());
    ASSERT_EQ(source->seek(0, 1, 1, false, false), SourceInterface::RET_OK);
    // Paused before anything was read, so the header and the channel name are both still due.
    ASSERT_EQ(source->pause(), SourceInterface::RET_OK);
    EXPECT_EQ(source->getState(), SourceInterface::kHalted);
    std::shared_ptr<StreamData> record;
    ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
    EXPECT_TRUE(StreamDataCast<HeaderData>(record)) << "a due header still comes";
    ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
    EXPECT_TRUE(StreamDataCast<InformationData>(record)) << "so does the channel name";
    // Cleared so that the check below cannot be met or spoiled by the record left from the
    // previous read.
    record.reset();
    ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
    // A paused source answers RET_OK with no record, which a reader can tell from the RET_IOERROR
    // of a source that failed to open.
    EXPECT_FALSE(record);
    ASSERT_EQ(source->resume(), SourceInterface::RET_OK);
    ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
    // Resuming goes straight on with a picture; unlike a seek, it does not bring the header again.
    EXPECT_TRUE(StreamDataCast<VideoData>(record));
}

TEST_F(AVAFSourceTest, MultiSensorPacketsAndTheirSlots)
{
    auto source = opened(Recordings::Get().lenses);
    ASSERT_EQ(source->seek(0, 1, 1, false, false), SourceInterface::RET_OK);
    const auto records = readToEnd(*source);
    std::shared_ptr<VideoData> video;
    // Stops at the first picture record. The cast leaves video null for the other kinds, so it is
    // still null after the loop if no picture came.
    for (const auto& record : records)
        if ((video = StreamDataCast<VideoData>(record)))
            break;
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->picture(0) && video->picture(1));
    EXPECT_FALSE(video->picture(2));
    EXPECT_EQ(video->lensWords[1], 102u);
    EXPECT_EQ(video->channel, (Channel::retval{3, 0}));
}

TEST_F(AVAFSourceTest, TimeLineFromTheIndexOrFromTheGroups)
{
    const Recordings& r = Recordings::Get();
    {
        auto source = opened(r.plain);
        // The queries return only whether they were accepted; their answers come as records from
        // readFrame, ahead of the header that would otherwise be first.
        EXPECT_TRUE(source->queryClip(0, 1, 1));
        EXPECT_TRUE(source->queryAlarm(0, 1, 1));
        std::shared_ptr<StreamData> first, second;
        ASSERT_EQ(source->readFrame(first), SourceInterface::RET_OK);
        ASSERT_EQ(source->readFrame(second), SourceInterface::RET_OK);
        auto alarms = StreamDataCast<QueryData>(first);
        auto clips = StreamDataCast<QueryData>(second);
        ASSERT_TRUE(alarms && clips) << "the alarm query is answered first";
        EXPECT_EQ(alarms->alarms.size(), 1u);
        EXPECT_TRUE(alarms->clips.empty());
        ASSERT_EQ(clips->clips.size(), 1u) << "the range given is not applied: the whole recording";
        EXPECT_EQ(clips->clips[0]->type, 'M');
        CmfRecQueue allClips;
        AmfRecQueue allAlarms;
        // Fills both queues in the call itself, with no record to read afterwards.
        ASSERT_TRUE(source->queryTimeline(allClips, allAlarms));
        EXPECT_EQ(allClips.size(), 1u);
        EXPECT_EQ(allAlarms.size(), 1u);
    }
    {
        auto source = opened(r.unindexed);
        std::shared_ptr<StreamData> header, name;
        // Only the header is read before the query, to show that an answer also comes in the
        // middle of the opening records.
        ASSERT_EQ(source->readFrame(header), SourceInterface::RET_OK);
        EXPECT_TRUE(StreamDataCast<HeaderData>(header));
        EXPECT_TRUE(source->queryClip(0, 1, 1));
        std::shared_ptr<StreamData> record;
        ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
        auto clips = StreamDataCast<QueryData>(record);
        ASSERT_TRUE(clips);
        ASSERT_FALSE(clips->clips.empty()) << "one clip per group of pictures";
        for (const auto& clip : clips->clips) {
            // Clips built from the groups carry 'S', where the clip from the index above carries
            // 'M'.
            EXPECT_EQ(clip->type, 'S');
            EXPECT_LT(clip->start_time, clip->end_time);
        }
        EXPECT_EQ(clips->clips.front()->start_time, kRecordingStart);
        // The last clip ends at the time of the last picture, one picture interval before the full
        // length. For 10 seconds at 25 pictures a second, 1000000 / 25 is 40000, so the end is 9 s
        // and 960000 microseconds after the start.
        const TimeValue last = kRecordingStart + TimeValue(r.unindexed.seconds - 1, 1000000 - 1000000 / r.unindexed.fps);
        EXPECT_EQ(clips->clips.back()->end_time, last);
        // No channel name in this index: no name record, the pictures come next.
        ASSERT_EQ(source->seek(0, 1, 1, false, false), SourceInterface::RET_OK);
        ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
        EXPECT_TRUE(StreamDataCast<HeaderData>(record));
        ASSERT_EQ(source->readFrame(record), SourceInterface::RET_OK);
        EXPECT_TRUE(StreamDataCast<VideoData>(record));
    }
}

TEST_F(AVAFSourceTest, AFileThatCannotBeOpenedIsAnIOError)
{
    // Set up before connect, so that the line logged by the failure is caught.
    LockedLogCapture log({"wq.vms.lumoplayer.streaming.avaf"});
    const Recordings& r = Recordings::Get();
    AVAFSource source;
    source.setParameters(Wide((r.folder / "missing.ava").string()), Wide((r.folder / "missing.pmf").string()));
    EXPECT_EQ(source.connect(), SourceInterface::RET_IOERROR);
    EXPECT_TRUE(log.contains("[AVAFSource::connect], reader open file error, ch: [0:0]"));
    // A path that is no valid UTF-16 opens nothing rather than some other file.
    AVAFSource broken;
    // 0xD800 is the first half of a surrogate pair and a full stop follows it, so the path has no
    // valid conversion. The second path is that of an existing recording, which leaves the first
    // as the cause of the failure.
    broken.setParameters(std::u16string(1, char16_t(0xD800)) + u".ava", Wide(r.plain.pmfPath));
    EXPECT_EQ(broken.connect(), SourceInterface::RET_IOERROR);
    std::shared_ptr<StreamData> record;
    // Reading after a failed connect reports the error again instead of looking like a source with
    // nothing due.
    EXPECT_EQ(source.readFrame(record), SourceInterface::RET_IOERROR);
}

} // namespace
} // namespace wq::testing

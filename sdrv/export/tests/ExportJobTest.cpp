/*
 * Runs whole export jobs against a simulated recorder: a job reads the stream on its own thread
 * and writes an AVI or AVA file, and the tests check both what it reported and what it wrote. The
 * signals arrive on the job's thread, so Reports gathers them under a lock and the tests poll it.
 * A test attaches its slots, starts the job, waits for a report and calls stopExport before it
 * opens the file. The last test leaves the job out and drives the clip information query by
 * itself.
 */
#include "sdrv/export/ExporterSourceOperator2.h"

#include "avaf/reader.h"
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/describe_source/DescribeSource.h"
#include "sdrv/export/AVIExporter.h"
#include "sdrv/export/ExporterDescribeHandler.h"
#include "sdrv/export/tests/ExportFixture.h"
#include "sdrv/stream_source/FileTimeline.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/support/TempDir.h"
#include "wqsp2/wqsp2_message.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

using namespace wq;
using namespace wq::testing;
using Job = ExporterSourceOperator2;

namespace {

const double kJobStart = kRecordingStart.ToSeconds();

/** What a job reported through its signals, from its thread. */
struct Reports {
    // Guards all the fields below: the job's thread writes them while the test's thread reads.
    std::mutex mutex;
    std::vector<double> packetTimes;
    std::vector<int> errors;
    std::vector<double> progress;
    // A count, not a flag, so that a second finish report would show up.
    int finished = 0;

    // The slots keep a pointer to this object, so it has to outlive the job; the tests declare
    // their Reports first, which destroys it last.
    void attach(Job& job)
    {
        job.signalPacketTime.connect([this](double t) { add([&] { packetTimes.push_back(t); }); });
        job.signalProgress.connect([this](double p) { add([&] { progress.push_back(p); }); });
        job.signalError.connect([this](int e) { add([&] { errors.push_back(e); }); });
        job.signalFinished.connect([this] { add([&] { ++finished; }); });
    }
    template <typename F>
    void add(F f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        f();
    }
    // Copies the field out under the lock, so the caller can walk through a vector to which the
    // job's thread may still be appending. The member pointer picks the field, as in
    // read(&Reports::errors).
    template <typename T>
    T read(T Reports::*member)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return this->*member;
    }
    bool waitFinished() { return PollUntil([this] { return read(&Reports::finished) > 0; }); }
};

class ExportJobTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        startSimulator();
        // Set before any query is made. The time-outs belong to the source inside each operator,
        // so they are passed down through two nested hooks.
        manager.setOperatorSetup([](DescribeOperator& op) {
            op.setSourceSetup([](DescribeSource& s) { s.setTimeouts(TimeValue(1), TimeValue(1)); });
        });
    }
    // Runs before the fixture's members are destroyed and after the test's local job is gone, so
    // the sessions close while the simulator of the base class still exists.
    void TearDown() override { manager.closeAll(); }

    // Timing and slots are in place before the job is handed out, since reports may come as soon
    // as an export starts. The job holds a pointer to the fixture's manager and must not outlive
    // it.
    std::unique_ptr<Job> makeJob(Reports& reports, TimeValue readTimeout = TimeValue(1, 0))
    {
        auto job = std::make_unique<Job>(&manager);
        Job::Timing timing;
        timing.readTimeout = readTimeout;
        timing.clipInfoWait = std::chrono::milliseconds(5000);
        job->setTiming(timing);
        reports.attach(*job);
        return job;
    }
    NetworkSourceInitData exportParams(Channel::retval channel = {1, 0})
    {
        NetworkSourceInitData p = params(channel);
        // This text is stored as the channel name; the AVA test reads it back under "ChannelName".
        p.extra = "Lobby east";
        return p;
    }

    /** A recorder that streams its recordings at their own pace, so that a stream is still
     *  running when the test stalls or pauses it. */
    void restartPaced()
    {
        // The pace is a start option, so the running service is stopped and started again with it.
        service->stop();
        sim::StreamServiceOptions o = options();
        o.paceRecordings = true;
        startSimulator(o);
    }

    DescribeManager_ manager;
    TempDir m_dir{"wq-export-job"};
};

// Counts the packets of every kind in an AVA file with its index, and gives their times if asked.
// A file that cannot be opened or searched yields 0, the same as an empty one, so callers compare
// with an exact number.
size_t PacketsIn(const std::string& ava, const std::string& pmf, std::vector<double>* times = nullptr)
{
    AVAFReader reader;
    if (reader.Open(ava, pmf, nullptr) != avaf_result::kSuccess ||
        reader.Seek(TimeValue::earliest, 'F', PacketFilter::AllPackets()) != avaf_result::kSuccess)
        return 0;
    size_t count = 0;
    for (;;) {
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult r = reader.ReadPacket(packet);
        // A changed format or a new group of pictures is reported together with a packet, so these
        // results count too. Any other result ends the loop, and a read error midway shows as a
        // count that is too small.
        if (!packet || (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged && r != avaf_result::kNewGopBegan))
            break;
        if (times)
            times->push_back(packet->pkt_time.ToSeconds());
        ++count;
    }
    reader.Close();
    return count;
}

} // namespace

TEST_F(ExportJobTest, AnAviExportToAPathWithNonAsciiLettersAndACapitalExtensionIsReadByFfprobe)
{
    Reports reports;
    auto job = makeJob(reports);
    // The path goes in as UTF-16 and the file must turn up under the same name in UTF-8. The
    // capital extension has to select the AVI writer as a small one does.
    const std::string path = m_dir / "Einfahrt_Überwachung_監視.AVI";
    job->exportRemoteClip(exportParams(), Utf8ToUtf16(path), kJobStart, 2.0, 0, 1);
    ASSERT_TRUE(reports.waitFinished());
    job->stopExport();

    EXPECT_TRUE(reports.read(&Reports::errors).empty());
    const auto times = reports.read(&Reports::packetTimes);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), kJobStart);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_EQ(reports.read(&Reports::progress).back(), 1.0);
    EXPECT_EQ(job->getProgress(), 1.0);

    // The pictures from the start to the end of the window, 10 a second.
    const auto probe = Probe(AVIExporter::NumberedPath(path, 0));
    EXPECT_EQ(probe.at("codec_name"), "mjpeg");
    // Both ends of the window count: 2.0 s at 10 a second are 20 steps and so 21 pictures, which
    // play for 2.1 s.
    EXPECT_EQ(probe.at("nb_read_frames"), "21");
    EXPECT_NEAR(std::stod(probe.at("duration")), 2.1, 0.01);
    EXPECT_EQ(requests(wqsp2::kExportReq).size(), 1u);
}

TEST_F(ExportJobTest, ARecordingFileExportKeepsItsIndexTablesAndAResumeDropsWhatIsWritten)
{
    const std::string ava = m_dir / "clip.ava";
    const std::string pmf = m_dir / "clip.pmf";
    {
        // The block ends the first job and its reports before the file is read and then reopened
        // by the second job.
        Reports reports;
        auto job = makeJob(reports);
        job->exportRemoteClip(exportParams(), Utf8ToUtf16(ava), kJobStart, 1.0, 0, 1);
        ASSERT_TRUE(reports.waitFinished());
        job->stopExport();
        EXPECT_TRUE(reports.read(&Reports::errors).empty());
    }
    // One second at 10 a second, both ends included.
    EXPECT_EQ(PacketsIn(ava, pmf), 11u);
    {
        // The rest of the window, from the last packet time of the first part.
        Reports reports;
        auto job = makeJob(reports);
        // The window begins at the last time already in the file, so the two parts overlap by the
        // picture at 1.0 s. That one is dropped and the first reported time is 1.1 s, which makes
        // 11 + 10 = 21 packets.
        job->exportRemoteClip(exportParams(), Utf8ToUtf16(ava), kJobStart + 1.0, 1.0, 0, 0);
        ASSERT_TRUE(reports.waitFinished());
        job->stopExport();
        EXPECT_TRUE(reports.read(&Reports::errors).empty());
        EXPECT_EQ(reports.read(&Reports::packetTimes).front(), kJobStart + 1.1) << "the time already written is dropped";
    }
    std::vector<double> times;
    EXPECT_EQ(PacketsIn(ava, pmf, &times), 21u);
    // adjacent_find compares neighbours only, which is enough for the seam between the parts,
    // where a repeated time would stand next to its twin.
    EXPECT_EQ(std::adjacent_find(times.begin(), times.end()), times.end()) << "no time twice";

    AVAFReader reader;
    ASSERT_EQ(reader.Open(ava, pmf, nullptr), avaf_result::kSuccess);
    std::string name;
    EXPECT_TRUE(reader.GetInfo("ChannelName", name));
    EXPECT_EQ(name, "Lobby east");
    reader.Close();
    CmfRecQueue clips;
    AmfRecQueue alarms;
    ASSERT_EQ(ReadFileTimeline({ava, pmf, true, true}, clips, alarms), FileTimelineResult::Ok);
    EXPECT_FALSE(clips.empty()) << "the recorder's clip rows of the window";
    EXPECT_FALSE(alarms.empty()) << "the recorder's alarm rows of the window";
}

TEST_F(ExportJobTest, AnUnknownExtensionIsAnErrorAtOnceAndNothingIsAsked)
{
    Reports reports;
    auto job = makeJob(reports);
    job->exportRemoteClip(exportParams(), Utf8ToUtf16(m_dir / "clip.mp4"), kJobStart, 2.0, 0, 1);
    // The error is the report to wait for here; a finish report is not relied on.
    ASSERT_TRUE(PollUntil([&] { return !reports.read(&Reports::errors).empty(); }));
    EXPECT_EQ(reports.read(&Reports::errors), std::vector<int>{Job::EXPORT_IO_ERROR});
    job->stopExport();
    EXPECT_TRUE(requests(wqsp2::kExportReq).empty());
    // Progress stays at -1.0 and not 0, which sets an export that never got going apart from one
    // at its beginning.
    EXPECT_EQ(job->getProgress(), -1.0);
}

TEST_F(ExportJobTest, TheTwelfthTimeOutInARowEndsTheExportWithAServerError)
{
    restartPaced();
    LockedLogCapture log({"wq.vms.lumoplayer.export"});
    Reports reports;
    // Twelve time-outs in a row must pass, so the read time-out is far below makeJob's default.
    auto job = makeJob(reports, TimeValue(0, 50000));
    // The recorder stalls after the first picture.
    std::atomic<bool> stalled{false};
    // Called on the job's thread for each picture. The exchange lets only the first call stall the
    // recorder; pictures already on their way change nothing.
    job->signalPacketTime.connect([&](double) {
        if (!stalled.exchange(true))
            service->setStalled(true);
    });
    job->exportRemoteClip(exportParams(), Utf8ToUtf16(m_dir / "stall.avi"), kJobStart, 3.0, 0, 1);
    ASSERT_TRUE(PollUntil([&] { return log.contains("exceed MAX_RETRY_TIME"); }));
    ASSERT_FALSE(reports.read(&Reports::errors).empty());
    EXPECT_EQ(reports.read(&Reports::errors).front(), Job::EXPORT_SERVER_ERROR);
    // Eleven time-outs in a row before the one that ends it (a paced stream may time out between
    // two pictures before the stall, which the next picture forgives).
    const std::vector<std::string> lines = log.lines();
    const auto exceeded = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("exceed MAX_RETRY_TIME") != std::string::npos; });
    // At least eleven lines must come before the found one, or the loop below would start ahead of
    // the first line. It then walks exceeded - 11 to exceeded - 1, and the found line itself marks
    // the twelfth time-out.
    ASSERT_GE(exceeded - lines.begin(), 11);
    for (auto line = exceeded - 11; line != exceeded; ++line)
        EXPECT_NE(line->find("ret is RET_TIMEOUT, ch"), std::string::npos) << *line;
    EXPECT_EQ(log.count("exceed MAX_RETRY_TIME"), 1u);
    // Released first, so that the recorder answers again while the job is being stopped.
    service->setStalled(false);
    job->stopExport();
}

TEST_F(ExportJobTest, APausedExportCountsNoTimeOutsAndAStopLeavesACompleteFile)
{
    restartPaced();
    LockedLogCapture log({"wq.vms.lumoplayer.export"});
    Reports reports;
    auto job = makeJob(reports, TimeValue(0, 50000));
    // Paused from its own thread at the first picture, as a slot may do.
    std::atomic<int> paused{-1};
    // Holds three values: -1 for not tried yet, 0 for a refused pause and 1 for a granted one. The
    // test can so tell a refusal from a picture that never came, and later pictures do not pause
    // again.
    job->signalPacketTime.connect([&](double) {
        if (paused.load() == -1)
            paused = job->pause() ? 1 : 0;
    });
    const std::string path = m_dir / "paused.avi";
    job->exportRemoteClip(exportParams(), Utf8ToUtf16(path), kJobStart, 3.0, 0, 1);
    ASSERT_TRUE(PollUntil([&] { return paused.load() != -1; }));
    ASSERT_EQ(paused.load(), 1);
    // Far more than twelve read waits pass while paused, and none counts.
    ASSERT_TRUE(PollUntil([&] { return log.count("RET_TIMEOUT while paused") >= 20; }));
    EXPECT_TRUE(reports.read(&Reports::errors).empty());
    EXPECT_EQ(log.count("ret is RET_TIMEOUT, ch"), 0u);
    // A pause is not a state of its own: the job still counts as reading.
    EXPECT_EQ(job->state(), Job::STATE_READING);

    job->stopExport();
    // Checked without polling: the finish report must have arrived by the time stopExport returns,
    // and just once.
    EXPECT_EQ(reports.read(&Reports::finished), 1);
    EXPECT_TRUE(reports.read(&Reports::errors).empty());
    EXPECT_FALSE(job->running());
    const auto probe = Probe(AVIExporter::NumberedPath(path, 0));
    EXPECT_EQ(probe.at("codec_name"), "mjpeg") << "the trailer was written";
    // How many pictures got through before the pause took hold varies, but the one that triggered
    // it must be there.
    EXPECT_GE(std::stoi(probe.at("nb_read_frames")), 1);
}

TEST_F(ExportJobTest, TheClipInformationWaitEndsWhenTheRecorderIsLost)
{
    ExporterDescribeHandler handler(&manager);
    // Far above the bound given to EndsWithin below, so a timely return can only come from the
    // lost session.
    handler.setWaitLimit(std::chrono::milliseconds(60000));
    // Connected first, so that the query itself is what the recorder then leaves unanswered.
    AmfRecQueue alarms, events;
    CmfRecQueue clips;
    ASSERT_TRUE(handler.queryClipInfo(exportParams(), kJobStart, kJobStart + 2, alarms, events, clips));
    EXPECT_FALSE(clips.empty());
    alarms.push_back(nullptr); // out lists are replaced

    // The recorder answers the alarm query but holds the clip query's results back.
    const size_t before = requests(wqsp2::kQueryReq).size();
    sim::StreamFaultSwitch late;
    late.fault = sim::StreamFault::Late;
    late.requestType = wqsp2::kQueryReq;
    // The fault stays on for later queries instead of being used up by the first.
    late.once = false;
    service->setFault(late);
    // The query blocks, so it runs on a thread of its own. It writes to the three lists by
    // reference, and they are not touched here until it has ended.
    auto waiting = std::async(std::launch::async, [&] {
        return handler.queryClipInfo(exportParams(), kJobStart, kJobStart + 2, alarms, events, clips);
    });
    // Two more requests mean that the alarm query is through and the clip query is out, so the
    // connection drops during the second wait.
    ASSERT_TRUE(waitForRequests(wqsp2::kQueryReq, before + 2));
    service->dropConnections();
    ASSERT_TRUE(EndsWithin(waiting, 20)) << "the wait ends with the session, not its limit";
    EXPECT_FALSE(waiting.get());
    // The list still held the first query's rows, so finding it empty shows that a failed query
    // clears it.
    EXPECT_TRUE(clips.empty());

    // A recorder that never answers: the wait has its limit.
    handler.setWaitLimit(std::chrono::milliseconds(200));
    NetworkSourceInitData nowhere = exportParams();
    // Nothing is expected to listen on port 1, so no answer comes.
    nowhere.port = 1;
    EXPECT_FALSE(handler.queryClipInfo(nowhere, kJobStart, kJobStart + 2, alarms, events, clips));
}

// The jobs' own arithmetic and states, driven through their exporter slots as the exporter's
// thread would call them (no recorder).

#include "Pelion/spooler/tests/RecordedJob.h"
#include "sdrv/export/ExporterSourceOperator2.h"
#include "testing/support/PollFor.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

using namespace wq;

namespace {

void Touch(const std::string& path) { wq::testing::WriteFile(path, "x"); }

using wq::testing::RecordedClip;
using wq::testing::RecordedPanoramic;

/** Holds a stopped exporter's end until the test opens it (a recorder slow to close a clip). */
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;  //< guarded by lock
    bool ended = false; //< guarded by lock
    void Open()
    {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
    bool Ended()
    {
        std::lock_guard<std::mutex> guard(lock);
        return ended;
    }
};

/** A clip whose exporter always runs and whose stopped exporter ends only through its gate. */
class GatedClip : public CSpoolerElementClip {
public:
    GatedClip(std::u16string name, std::shared_ptr<Gate> gate) : CSpoolerElementClip(std::move(name))
    {
        // The limit only ends a failing test: a Stop that waited for the end would find it
        // ended when it returns.
        SetEndExport([gate](ExporterSourceOperator2&) {
            std::unique_lock<std::mutex> guard(gate->lock);
            gate->changed.wait_for(guard, std::chrono::seconds(60), [&] { return gate->open; });
            gate->ended = true;
        });
    }
    ~GatedClip() override { Stop(); }
    std::vector<double> starts;

protected:
    void RequestExport(const std::u16string&, double start, double, int, bool) override { starts.push_back(start); }
    bool ExporterRunning() const override { return true; }
    double ExporterPacketTime() const override { return 0; }
};

} // namespace

TEST(SpoolerJobTest, AJobReadsOnlyAPictureFileOfBoundedSizeAsItsData)
{
    // The stored lists name the pictures by path: a device that never ends was read into memory
    // for ever, and a file of any size whole.
    wq::testing::TempDir dir{"spooler-data"};
    const std::string picture = dir.path("shot.jpg");
    wq::testing::WriteFile(picture, "JPEG bytes");
    const std::string large = dir.path("large.jpg");
    wq::testing::WriteFile(large, "x");
    std::filesystem::resize_file(large, CSpoolerElement::kMaxDataBytes + 1); // no blocks on the disk
    CSpoolerElementSnapshot job(u"shot");
    ASSERT_TRUE(job.LoadDataFrom(Utf8ToUtf16(picture)));
    EXPECT_EQ(job.GetDataLength(), 10);
    for (const std::string& refused : {std::string("/dev/zero"), large, dir.path()}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(job.LoadDataFrom(Utf8ToUtf16(refused)));
        EXPECT_EQ(job.GetDataLength(), 10);
    }
}

TEST(SpoolerJobTest, ProgressCountsTheRunningExportOnTopOfTheBaseAndIgnoresReportsAfterStop)
{
    CSpoolerElementClip clip(u"c");
    EXPECT_EQ(clip.GetProgress(), 0.0);
    // Before the first packet a report says nothing.
    clip.OnExportProgress(0.5);
    EXPECT_EQ(clip.GetProgressFraction(), 0.0);

    clip.SetBaseProgress(0.5);
    clip.SetLastPacketTime(1300000001.0);
    clip.OnExportProgress(0.5);
    EXPECT_DOUBLE_EQ(clip.GetProgress(), 75.0);
    clip.OnExportProgress(1.0);
    EXPECT_DOUBLE_EQ(clip.GetProgress(), 100.0);

    // A stop keeps the progress as the base; a late report leaves it unchanged.
    CSpoolerElementClip stopped(u"s");
    stopped.SetLastPacketTime(1300000001.0);
    stopped.OnExportProgress(0.25);
    stopped.Stop();
    EXPECT_DOUBLE_EQ(stopped.GetBaseProgress(), 0.25);
    stopped.OnExportProgress(0.9);
    EXPECT_DOUBLE_EQ(stopped.GetProgress(), 25.0);
    EXPECT_TRUE(stopped.IsStopped());
}

TEST(SpoolerJobTest, ErrorCodesBecomeTheirTextsAndAFailedFileIsNeverComplete)
{
    const struct {
        int code;
        const char16_t* text;
    } cases[] = {{1, u"Clip not found"}, {2, u"IO Error"}, {3, u"Server Error"}, {7, u"Unknow Error"}};
    for (const auto& c : cases) {
        CSpoolerElementClip clip(u"c");
        clip.SetLastPacketTime(1300000001.0);
        clip.OnExportProgress(0.4);
        clip.OnExportError(c.code);
        EXPECT_TRUE(clip.IsFailed());
        EXPECT_EQ(clip.GetErrorText(), c.text) << c.code;
        EXPECT_DOUBLE_EQ(clip.GetProgress(), 40.0);
        // The writer's end after a failed write does not make the clip done.
        clip.OnExportProgress(1.0);
        EXPECT_DOUBLE_EQ(clip.GetProgress(), 40.0);
    }
}

TEST(SpoolerJobTest, AnExportThatEndsWithoutAFileFailsVisibly)
{
    CSpoolerElementClip clip(u"c");
    clip.OnExportProgress(-1.0); // the AVI writer's "no file" at the end of the stream
    clip.OnExportFinished();
    EXPECT_TRUE(clip.IsFailed());
    EXPECT_EQ(clip.GetErrorText(), u"Clip not found");
    EXPECT_EQ(clip.GetProgress(), 0.0);

    // A request the exporter would drop silently fails at once: no file, or no range.
    RecordedClip noFile(u"n");
    noFile.SetStartTime(1300000000.0);
    noFile.SetEndTime(1300000010.0);
    noFile.Start();
    EXPECT_TRUE(noFile.IsFailed());
    EXPECT_EQ(noFile.GetErrorText(), u"IO Error");
    RecordedClip noRange(u"r");
    noRange.SetFileName(u"/nonexistent/r.ava");
    noRange.Start();
    EXPECT_EQ(noRange.GetErrorText(), u"Clip not found");
    EXPECT_TRUE(noFile.requests.empty() && noRange.requests.empty());
}

TEST(SpoolerJobTest, AResumeContinuesItsFileOrStartsOverWithoutIt)
{
    wq::testing::TempDir dir("wq-spooler-job");
    const auto make = [&](const std::string& file) {
        auto clip = std::make_unique<RecordedClip>(u"c");
        clip->SetFileName(Utf8ToUtf16(dir / file));
        clip->SetStartTime(1300000000.0);
        clip->SetEndTime(1300000010.0);
        clip->SetLastPacketTime(1300000004.0);
        clip->SetProgressFraction(0.4);
        clip->SetBaseProgress(0.4);
        return clip;
    };
    auto missing = make("c.ava");
    missing->Start();
    ASSERT_EQ(missing->requests.size(), 1u);
    EXPECT_EQ(missing->requests[0].start, 1300000000.0);
    EXPECT_EQ(missing->requests[0].duration, 10.0);
    EXPECT_TRUE(missing->requests[0].fresh);
    EXPECT_EQ(missing->GetBaseProgress(), 0.0);

    Touch(dir / "d.ava");
    auto present = make("d.ava");
    present->Start();
    ASSERT_EQ(present->requests.size(), 1u);
    EXPECT_EQ(present->requests[0].start, 1300000004.0);
    EXPECT_EQ(present->requests[0].duration, 6.0);
    EXPECT_FALSE(present->requests[0].fresh);
    present->OnExportProgress(0.5);
    EXPECT_DOUBLE_EQ(present->GetProgress(), 70.0);

    // An AVI file cannot be continued (the writer numbers its files): it starts over, and the
    // writer's numbered file is what counts as the output on disk.
    Touch(dir / "e.avi");
    auto avi = make("e.avi");
    avi->Start();
    EXPECT_TRUE(avi->requests.at(0).fresh);
    auto numbered = make("f.avi");
    EXPECT_FALSE(numbered->IsOutputOnDisk());
    Touch(dir / "f_0.avi");
    EXPECT_TRUE(numbered->IsOutputOnDisk());

    // A folder where the clip is to be written is not the clip: nothing is on disk to continue.
    std::filesystem::create_directory(dir / "g.ava");
    auto folder = make("g.ava");
    EXPECT_FALSE(folder->IsOutputOnDisk());
    folder->Start();
    ASSERT_EQ(folder->requests.size(), 1u);
    EXPECT_TRUE(folder->requests[0].fresh);
}

TEST(SpoolerJobTest, APanoramicJobMovesThroughItsPartsWhenItsProgressIsRead)
{
    const auto make = [](int parts) {
        auto job = std::make_unique<RecordedPanoramic>(u"p");
        for (int i = 1; i <= parts; ++i)
            job->GetPartFiles().push_back(u"/nonexistent/p-" + Utf8ToUtf16(std::to_string(i)) + u".avi");
        job->SetStartTime(1300000000.0);
        job->SetEndTime(1300000010.0);
        return job;
    };
    auto three = make(3);
    three->Start();
    three->SetLastPacketTime(1300000001.0);
    three->OnExportProgress(0.5);
    EXPECT_NEAR(three->GetProgress(), 50.0 / 3, 1e-9);
    three->OnExportProgress(1.0);
    EXPECT_EQ(three->GetCurrentPart(), 1);
    EXPECT_EQ(three->requests.size(), 1u);
    EXPECT_NEAR(three->GetProgress(), 100.0 / 3, 1e-9); // this read starts the second part
    ASSERT_EQ(three->requests.size(), 2u);
    EXPECT_EQ(three->requests[1].file, u"/nonexistent/p-2.avi");
    EXPECT_EQ(three->requests[1].part, 1);
    EXPECT_EQ(three->stops, 1);
    three->Stop();

    auto six = make(6);
    six->Start();
    for (int i = 0; i < 6; ++i) {
        six->OnExportProgress(1.0);
        six->GetProgress();
    }
    EXPECT_EQ(six->GetProgress(), 100.0);
    EXPECT_EQ(six->requests.size(), 6u);
    six->Stop();

    std::vector<std::u16string> files{u"stale"};
    auto four = make(4);
    four->GetFiles(files);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], u"/nonexistent/p-1.avi");
    EXPECT_EQ(files[3], u"/nonexistent/p-4.avi");

    // Never started: stopped and destroyed without an export.
    auto idle = make(2);
    idle->Stop();
}

TEST(SpoolerJobTest, StopReturnsAtOnceAndAResumeWaitsUntilTheStoppedExportHasClosedItsFile)
{
    wq::testing::TempDir dir("wq-spooler-ending");
    const auto gate = std::make_shared<Gate>();
    auto clip = std::make_unique<GatedClip>(u"g", gate);
    clip->SetFileName(Utf8ToUtf16(dir / "g.ava"));
    clip->SetStartTime(1300000000.0);
    clip->SetEndTime(1300000010.0);
    clip->Start();
    ASSERT_EQ(clip->starts.size(), 1u);
    clip->SetLastPacketTime(1300000004.0);
    clip->OnExportProgress(0.4);
    Touch(dir / "g.ava");

    clip->Stop();
    EXPECT_FALSE(gate->Ended()) << "Stop waited for the exporter to close its file";
    EXPECT_TRUE(clip->IsEnding());
    EXPECT_DOUBLE_EQ(clip->GetBaseProgress(), 0.4);
    std::atomic<bool> filesGone{false};
    clip->WhenStopped([&] { filesGone = true; });
    EXPECT_FALSE(filesGone);

    // A resume meanwhile waits: two exporters never write one file.
    clip->Start();
    EXPECT_DOUBLE_EQ(clip->GetProgress(), 40.0);
    EXPECT_EQ(clip->starts.size(), 1u);
    gate->Open();
    ASSERT_TRUE(wq::test::PollFor([&] { return filesGone.load(); }));
    EXPECT_FALSE(clip->IsEnding());
    clip->GetProgress();
    ASSERT_EQ(clip->starts.size(), 2u) << "the waiting resume begins once the file is closed";
    EXPECT_EQ(clip->starts[1], 1300000004.0);

    // A job destroyed while its stopped export still closes the file: the end reaches no job.
    const auto second = std::make_shared<Gate>();
    auto doomed = std::make_unique<GatedClip>(u"h", second);
    doomed->SetFileName(Utf8ToUtf16(dir / "h.ava"));
    doomed->SetStartTime(1300000000.0);
    doomed->SetEndTime(1300000010.0);
    doomed->Start();
    doomed.reset();
    EXPECT_FALSE(second->Ended());
    second->Open();
    EXPECT_TRUE(wq::test::PollFor([&] { return second->Ended(); }));
}

// The spooler manager on a controller with a settings database of its own: the list and its
// limit, the files of removed jobs, snapshots, the rows of the database and the old files.

#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"
#include "testing/support/ProgramInstallEnvironment.h"
#include "testing/support/TempDir.h"
#include "testing/support/WriterLatch.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "Pelion/settings/tests/KernelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pelion::settings::test::PumpUntil;
using wq::CSpoolerElement;
using wq::CSpoolerManager;
using wq::Utf16ToUtf8;
using wq::Utf8ToUtf16;
using wq::testing::WriteFile;

// The same name is written out again as UTF-16 at the sign-in and in the expected snapshot file
// name, so a change here has to be made there as well.
constexpr char kUser[] = "spooler-op";

// Gives each test a manager on the fixture's controller, a temporary directory as its spooler
// folder and a signed-in user whose id selects the rows in the database. Tests replace the manager
// to play the next run of the program; a replacement starts without a folder source until the test
// sets one.
class SpoolerManagerTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        auto handler = wq::ConfigManager::instance()->getVmsConfigHandler();
        wq::CMsgVmsUserAccount account;
        // The account may already be in the database, so it is added only when the query does not
        // find it. The second query reads it back, which makes userId the id the database holds
        // and not simply the 77 proposed here.
        if (handler->queryUserAccount(account, kUser) != 1) {
            account.user_name = kUser;
            account.user_id = 77;
            ASSERT_EQ(handler->addUserAccount(account), 1);
            ASSERT_EQ(handler->queryUserAccount(account, kUser), 1);
        }
        userId = account.user_id;
        // The signed-in name has to be the account's name: the manager saves its list for the
        // signed-in user, while Rows() looks for it under userId.
        wq::CAuthManager::GetInstance().SetCurrentAccount(u"spooler-op", u"", u"127.0.0.1", u"1");
        manager = std::make_unique<CSpoolerManager>(controller.get());
        // The source looks at folderAvailable on each call, so a test can take the folder away and
        // give it back without a new manager. An empty string stands for no folder.
        manager->SetSpoolerFolderSource([this] { return folderAvailable ? Utf8ToUtf16(dir.path() + "/") : u""; });
    }
    void TearDown() override
    {
        // The manager was given a bare pointer to the controller, and its folder source captures
        // this fixture, so it goes first, while both are still there.
        manager.reset();
        KernelFixture::TearDown();
    }

    // No picture file is written here; a test that needs one writes it itself. The path follows
    // from the name, so two calls with one name give jobs of the same kind and path, which the
    // list treats as duplicates.
    std::shared_ptr<wq::CSpoolerElementSnapshot> Snapshot(const std::string& name)
    {
        auto job = std::make_shared<wq::CSpoolerElementSnapshot>(Utf8ToUtf16(name));
        job->SetPath(Utf8ToUtf16(dir / (name + ".jpg")));
        job->SetExtension(u"jpg");
        return job;
    }
    /** The user's rows as the database holds them once the lists handed over are written. */
    std::pair<std::vector<wq::CMsgVmsSpoolerSnapShot>, std::vector<wq::CMsgVmsSpoolerClip>> Rows()
    {
        // Saves are only handed over to a writer, so a query without this wait could still see the
        // previous rows. It is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(controller->WaitForSpoolerWrites(std::chrono::seconds(60)));
        auto handler = wq::ConfigManager::instance()->getVmsConfigHandler();
        std::pair<std::vector<wq::CMsgVmsSpoolerSnapShot>, std::vector<wq::CMsgVmsSpoolerClip>> rows;
        handler->querySpoolerSnapshotByUserID(rows.first, userId);
        handler->querySpoolerClipByUserID(rows.second, userId);
        return rows;
    }

    /** A second connection to the settings database, as another program would hold it. */
    void OpenOther() { other.Open((wq::test::ProgramInstallEnvironment::Root() / "config" / "vms.db").string()); }

    wq::testing::TempDir dir{"wq-spooler"};
    wq::CppSQLite3DB other;
    // Set to false, it makes the folder source answer with an empty string from the next call on.
    bool folderAvailable = true;
    int userId = -1;
    std::unique_ptr<CSpoolerManager> manager;
};

TEST_F(SpoolerManagerTest, TheListHoldsThirtySixJobsAndABurstBeyondGivesOneNotice)
{
    // The repeated s3 is refused as a duplicate and takes no place, so the loop ends with exactly
    // 36 jobs and the next add is the first one over the limit.
    for (int i = 0; i < 36; ++i) {
        ASSERT_TRUE(manager->AddElement(Snapshot("s" + std::to_string(i)), false));
        if (i == 3) {
            EXPECT_FALSE(manager->AddElement(Snapshot("s3"), false)) << "same kind and path";
        }
    }
    // Dropped, and told as such: the caller does not take it for queued.
    EXPECT_EQ(manager->AddJob(Snapshot("late1"), false), CSpoolerManager::AddResult::kFull);
    EXPECT_FALSE(manager->AddElement(Snapshot("late2"), false));
    EXPECT_EQ(manager->GetElementCount(), 36);
    // The condition is never true, so this simply handles messages for 100 ms. That gives a second
    // notice time to appear; without it the count of one could be taken too early.
    PumpUntil([] { return false; }, 100);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Spooler item can't exceed 36");

    // A clip request is refused while the list is full.
    EXPECT_EQ(manager->ExportClip(u"127.0.0.1", u"1:0", wq::TimeValue(1300000000), wq::TimeValue(1300000010), false),
              u"Spooler item can't exceed 36");
    // The valid indexes are 0 to 35. Anything outside gives an empty pointer, so callers may probe
    // an index without checking the count first.
    EXPECT_FALSE(manager->GetElement(36));
    EXPECT_FALSE(manager->GetElement(-1));
}

TEST_F(SpoolerManagerTest, RemovingAJobDeletesItsFilesOnlyInsideTheSpoolerFolder)
{
    // A second temporary directory next to the spooler folder. The relative name built below
    // reaches it through "..", which works because both directories have the same parent.
    wq::testing::TempDir outside("wq-spooler-outside");
    WriteFile(outside / "victim.avi", "keep");
    WriteFile(outside / "victim.jpg", "keep");
    // The first five belong to the job named clip, including the numbered files of the AVI writer
    // and one with a capital extension. The last two only look related: clipper.ava shares the
    // beginning of the name, and clip has no extension.
    for (const char* file : {"clip.ava", "clip.pmf", "clip.jpg", "clip_0.avi", "clip_1.AVI", "clipper.ava", "clip"})
        WriteFile(dir / file, "x");

    auto clip = std::make_shared<wq::CSpoolerElementClip>(u"clip");
    clip->SetPath(Utf8ToUtf16(dir / "clip.jpg"));
    ASSERT_TRUE(manager->AddElement(clip, false));
    // Stored jobs whose names or paths lead out of the folder.
    const std::string escape = "../" + outside.root().filename().string() + "/victim";
    // Three ways a stored name could reach too far: a relative path out of the folder, a wildcard
    // that would match everything, and an absolute path.
    for (const std::string& name : {escape, std::string("*"), outside.path() + "/victim"}) {
        auto stored = std::make_shared<wq::CSpoolerElementClip>(Utf8ToUtf16(name));
        stored->SetPath(Utf8ToUtf16(outside / "victim.jpg"));
        stored->SetFileName(Utf8ToUtf16(outside / "victim.avi"));
        manager->AddElement(stored, false);
        // Removing the job within the same round matters: all three share one kind and path, so
        // the next one would otherwise be refused as a duplicate and its name never tried.
        manager->RemoveElement(stored);
    }
    EXPECT_TRUE(fs::exists(outside / "victim.avi"));
    EXPECT_TRUE(fs::exists(outside / "victim.jpg"));

    // Without a folder it cannot be told which files lie inside it. The job is kept in the list,
    // so that the removal can be repeated once the folder is back and then takes the files too.
    folderAvailable = false;
    manager->RemoveElement(clip);
    EXPECT_EQ(manager->GetElementCount(), 1) << "no folder: the job stays";
    folderAvailable = true;
    manager->RemoveElement(clip);
    EXPECT_EQ(manager->GetElementCount(), 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.root()))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"clip", "clipper.ava"}));
}

TEST_F(SpoolerManagerTest, ASnapshotBecomesAJobOnceItsFileIsWritten)
{
    // Format 1 of the manager means BMP, yet the format handed back for the same picture is 0: the
    // two numberings are separate. The -1 below shows that the call really sets the value.
    manager->m_snapshotFormat = 1;
    CString path;
    int format = -1;
    ASSERT_TRUE(manager->makeSnapshotPath(u"Lobby/east", &path, &format));
    EXPECT_EQ(format, 0);
    const std::string file = path.ToUtf8();
    // The slash in the channel name must not open a subfolder. It becomes an underscore, so the
    // file lies directly in the spooler folder.
    EXPECT_EQ(fs::path(file).parent_path(), dir.root());
    EXPECT_EQ(file.substr(file.size() - 4), ".bmp");
    EXPECT_NE(fs::path(file).filename().string().find("spooler-op-Lobby_east-"), std::string::npos);

    // Not written yet: it stays pending and the timer keeps trying.
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(manager->GetPendingSnapshotCount(), 1u);
    EXPECT_EQ(manager->GetElementCount(), 0);
    WriteFile(file, "BMpicture");
    EXPECT_TRUE(PumpUntil([&] { return manager->GetElementCount() == 1; }, 5000));
    EXPECT_EQ(manager->GetPendingSnapshotCount(), 0u);
    const auto job = manager->GetElement(0);
    EXPECT_EQ(job->GetExtension(), u"bmp");
    // Both lengths come from the nine bytes of "BMpicture", so the job was filled from the
    // finished file and not when its path was made.
    EXPECT_EQ(job->GetSize(), 9);
    EXPECT_EQ(job->GetDataLength(), 9);
    EXPECT_EQ(Rows().first.size(), 1u) << "added with a forced save";

    // Without a folder no path can be made: the call fails and the user is told, where an empty
    // path could send the picture anywhere.
    folderAvailable = false;
    EXPECT_FALSE(manager->makeSnapshotPath(u"x", &path, &format));
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), u"Please make sure your storage is available!");
}

// A snapshot handed to a viewer is listed when the viewer tells that its file is saved, and
// dropped with its place in flight when the viewer tells that it failed (the right one of those
// in flight, told from another thread as the render thread tells). A result that comes after
// the manager is gone reaches nothing.
TEST_F(SpoolerManagerTest, ASnapshotIsListedWhenItsSaveIsToldAndDroppedWhenItFails)
{
    // Stands in for a viewer: it saves nothing but keeps the path and the callback, so that the
    // test decides when each snapshot ends and how. With refuse set it returns false and never
    // keeps the callback.
    struct Viewer : wq::ISnapshotViewer {
        CString GetChannelName() const override { return CString(name.c_str()); }
        bool TakeSnapshot(const CString& path, int, wq::SnapshotDone done) override
        {
            if (refuse)
                return false;
            taken.emplace_back(path.ToUtf8(), std::move(done));
            return true;
        }
        std::string name;
        bool refuse = false;
        std::vector<std::pair<std::string, wq::SnapshotDone>> taken;
    } viewer;
    for (const char* name : {"Gate", "Yard"}) {
        viewer.name = name;
        ASSERT_TRUE(manager->takeSnapshot(&viewer));
    }
    ASSERT_EQ(viewer.taken.size(), 2u);
    EXPECT_EQ(manager->GetPendingSnapshotCount(), 2u);
    EXPECT_EQ(manager->GetSnapshotsInFlight(), 2);
    // Only the second snapshot gets a file, in line with the results told below: the first fails,
    // the second is saved.
    WriteFile(viewer.taken[1].first, "JPEG");
    std::thread render([&] {
        viewer.taken[0].second(false);
        viewer.taken[1].second(true);
    });
    // The join guarantees just that both callbacks have run. Their effect on the list is awaited
    // separately, by pumping messages on the test's own thread.
    render.join();
    EXPECT_TRUE(PumpUntil([&] { return manager->GetPendingSnapshotCount() == 0; }, 5000));
    ASSERT_EQ(manager->GetElementCount(), 1) << "the saved one, not the one that failed";
    EXPECT_EQ(Utf16ToUtf8(manager->GetElement(0)->GetPath()), viewer.taken[1].first);
    EXPECT_EQ(manager->GetSnapshotsInFlight(), 0);

    viewer.refuse = true;
    // A refusal has to undo what was set up before the viewer was asked. A place in flight left
    // behind would never be given back, since no callback will come; the counts are therefore
    // checked without pumping.
    EXPECT_FALSE(manager->takeSnapshot(&viewer));
    EXPECT_EQ(manager->GetPendingSnapshotCount(), 0u) << "refused at once";
    EXPECT_EQ(manager->GetSnapshotsInFlight(), 0);

    viewer.refuse = false;
    ASSERT_TRUE(manager->takeSnapshot(&viewer));
    // The viewer still owns the callback when the manager is destroyed, so calling it must not
    // reach the old object. The pump afterwards gives anything the callback may have posted time
    // to be delivered as well.
    manager.reset();
    viewer.taken.back().second(true);
    PumpUntil([] { return false; }, 100);
}

// The snapshot and clip formats follow the program settings when they change, not only when
// the manager is made.
TEST_F(SpoolerManagerTest, FormatsFollowTheProgramSettingsWhenTheyChange)
{
    // A reference to the controller's own settings, so the changes below are what the manager
    // finds when it is told to look again.
    wq::ConfigPelion& config = *controller->GetPelionConfig();
    // Reads the snapshot format through its effect, the extension of a new path. Each call also
    // leaves a snapshot pending whose file never comes, so pending counts would mean nothing in
    // this test.
    auto extension = [&] {
        CString path;
        int format = -1;
        EXPECT_TRUE(manager->makeSnapshotPath(u"Gate", &path, &format));
        return fs::path(path.ToUtf8()).extension().string();
    };
    config.general.SetAt(u"snapshotformat", u"jpg");
    config.general.SetAt(u"clipformat", u"ava");
    // The two rounds use different notices, the registered window message here and the
    // controller's call below. The manager has to react to both.
    controller->SendRegWndMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_EQ(extension(), ".jpg");
    EXPECT_EQ(manager->m_clipFormat, 0);

    // The values are matched without regard to case: "BMP" and "Avi" count as bmp and avi. For
    // clips 0 is ava and 1 is avi.
    config.general.SetAt(u"snapshotformat", u"BMP");
    config.general.SetAt(u"clipformat", u"Avi");
    controller->NotifyCustomSettingConfigChanged();
    EXPECT_EQ(extension(), ".bmp");
    EXPECT_EQ(manager->m_clipFormat, 1);

    // A manager made now starts with them.
    CSpoolerManager later(controller.get());
    // This manager receives no notice, so its formats can only come from the settings as they
    // stood when it was made.
    EXPECT_EQ(later.m_snapshotFormat, 1);
    EXPECT_EQ(later.m_clipFormat, 1);
}

TEST_F(SpoolerManagerTest, TheListSurvivesARestartThroughTheDatabase)
{
    WriteFile(dir / "shot.jpg", "JPEG");
    auto shot = Snapshot("shot");
    shot->SetSize(4);
    ASSERT_TRUE(manager->AddElement(shot, false));

    auto clip = std::make_shared<wq::CSpoolerElementClip>(u"clip");
    clip->SetPath(Utf8ToUtf16(dir / "clip.jpg"));
    clip->SetExtension(u"ava");
    clip->SetFileName(Utf8ToUtf16(dir / "clip.ava"));
    WriteFile(dir / "clip.ava", "partial");
    manager->FillStreamSourceParams(clip->GetStreamSourceParams(), u"127.0.0.1", 8000, wq::MakeChannel(3, 1));
    // The fractions are there to show the rounding: a row holds whole seconds, so 1300000000.5 is
    // stored as 1300000000 and 1300000022.9 as 1300000022. Rounding the last packet up would make
    // a resumed export skip part of a second.
    clip->SetStartTime(1300000000.5);
    clip->SetEndTime(1300000060.0);
    clip->SetLastPacketTime(1300000022.9);
    clip->SetProgressFraction(0.375);
    ASSERT_TRUE(manager->AddElement(clip, false));

    auto done = std::make_shared<wq::CSpoolerElementClip>(u"done");
    done->SetPath(Utf8ToUtf16(dir / "done.jpg"));
    done->SetFileName(Utf8ToUtf16(dir / "done.ava")); // never written
    done->SetExtension(u"ava");
    manager->FillStreamSourceParams(done->GetStreamSourceParams(), u"127.0.0.1", 8000, wq::MakeChannel(1, 0));
    // Complete by its progress alone; with no file on disk the next run must not believe it.
    done->SetProgressFraction(1.0);
    ASSERT_TRUE(manager->AddElement(done, false));

    // A clip without its recorder cannot be stored; it does not keep the others from it.
    auto bare = std::make_shared<wq::CSpoolerElementClip>(u"bare");
    bare->SetPath(Utf8ToUtf16(dir / "bare.jpg"));
    ASSERT_TRUE(manager->AddElement(bare, false));
    auto panoramic = std::make_shared<wq::CSpoolerElementPanoramicClip>(u"pano");
    panoramic->SetPath(Utf8ToUtf16(dir / "pano.jpg"));
    ASSERT_TRUE(manager->AddElement(panoramic, false));
    ASSERT_TRUE(manager->SaveToDb(true));
    auto rows = Rows();
    ASSERT_EQ(rows.first.size(), 1u);
    ASSERT_EQ(rows.second.size(), 2u) << "the clip and the panoramic clip without a recorder are not stored";
    EXPECT_EQ(rows.second[0].channel, "3:1");
    EXPECT_EQ(rows.second[0].start_time, 1300000000);
    EXPECT_EQ(rows.second[0].last_packet_time, 1300000022);
    // Rows hold percent while jobs hold a fraction: 0.375 goes out as 37.5 and comes back as
    // 0.375.
    EXPECT_DOUBLE_EQ(rows.second[0].progress, 37.5);

    // The next run.
    manager = std::make_unique<CSpoolerManager>(controller.get());
    ASSERT_TRUE(manager->LoadFromDb(userId));
    // Snapshots come first and clips after them, in the order they were saved: shot, clip, done.
    // The two jobs without a recorder had no rows and are gone.
    ASSERT_EQ(manager->GetElementCount(), 3);
    const auto loadedShot = manager->GetElement(0);
    EXPECT_EQ(loadedShot->GetKind(), CSpoolerElement::kSnapshot);
    EXPECT_EQ(loadedShot->GetDataLength(), 4);
    auto* loaded = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(1).get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->GetProgress(), 37.5);
    // The stored progress also becomes the base that a resumed export counts from. A report of 0.5
    // for the remainder would then show 0.375 + 0.5 * 0.625, that is 68.75 percent.
    EXPECT_DOUBLE_EQ(loaded->GetBaseProgress(), 0.375);
    EXPECT_EQ(loaded->GetLastPacketTime(), 1300000022.0);
    EXPECT_EQ(loaded->GetStreamSourceParams().channel, wq::MakeChannel(3, 1));
    EXPECT_EQ(loaded->GetStreamSourceParams().port, 8000);
    EXPECT_EQ(loaded->GetFileName(), Utf8ToUtf16(dir / "clip.ava"));
    // Stored as done, but its file is not there: queued again, not shown as done.
    auto* requeued = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(2).get());
    ASSERT_NE(requeued, nullptr);
    EXPECT_EQ(requeued->GetProgress(), 0.0);
    // The last packet time is cleared together with the progress; kept, it would let the new
    // export begin in the middle of the range.
    EXPECT_EQ(requeued->GetLastPacketTime(), 0.0);
}

TEST_F(SpoolerManagerTest, TheSignInsReadWaitsForNoWriteAndKeepsWhatTheUserListedMeanwhile)
{
    WriteFile(dir / "stored.jpg", "pict");
    ASSERT_TRUE(manager->AddElement(Snapshot("stored"), true));
    // Rows() also serves as a wait here: the row must be written before the latch below stops the
    // writer.
    ASSERT_EQ(Rows().first.size(), 1u);

    // The next run: the writer is held by a slow write; the sign-in's message returns at once.
    manager = std::make_unique<CSpoolerManager>(controller.get());
    auto handler = wq::ConfigManager::instance()->getVmsConfigHandler();
    {
        wq::test::WriterLatch latch(*handler);
        manager->SendMessage(wq::wm_BK_MSG_SPOOLER_FROM_DB_READY, 0, userId);
        // The message has returned while the writer is still held, so the stored jobs are on their
        // way but not listed yet.
        EXPECT_TRUE(manager->IsLoadingFromDb());
        EXPECT_EQ(manager->GetElementCount(), 0);
        // The user lists a job before the stored ones came (the writer goes on meanwhile): its
        // save lists them first, so that it does not replace them.
        std::thread writerGoesOn([&] { latch.Open(); });
        // This add needs the stored rows first, and they may not come while the latch is closed.
        // The latch is therefore opened from a second thread; opened on this one after the call,
        // it might never be reached.
        ASSERT_TRUE(manager->AddElement(Snapshot("meanwhile"), true));
        writerGoesOn.join();
        EXPECT_FALSE(manager->IsLoadingFromDb());
    }
    ASSERT_EQ(manager->GetElementCount(), 2);
    std::vector<std::u16string> names;
    for (int i = 0; i < manager->GetElementCount(); ++i)
        names.push_back(manager->GetElement(i)->GetName());
    // Which of the two comes first does not matter here, only that neither is missing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"meanwhile", u"stored"}));
    for (int i = 0; i < manager->GetElementCount(); ++i)
        if (manager->GetElement(i)->GetName() == u"stored")
            EXPECT_EQ(manager->GetElement(i)->GetDataLength(), 4) << "its picture, read with its row";
    EXPECT_EQ(Rows().first.size(), 2u) << "the list shown is the one stored";
}

TEST_F(SpoolerManagerTest, APanoramicClipSurvivesARestartWithItsPartsAndGoesWithThem)
{
    // Three parts, the first exported and the second half way.
    const std::vector<std::string> names{"pano-1-x", "pano-2-x", "pano-3-x"};
    auto panoramic = std::make_shared<wq::CSpoolerElementPanoramicClip>(u"pano");
    panoramic->SetPath(Utf8ToUtf16(dir / "pano.jpg"));
    panoramic->SetExtension(u"avi");
    manager->FillStreamSourceParams(panoramic->GetStreamSourceParams(), u"127.0.0.1", 8000, wq::MakeChannel(4, 0));
    panoramic->SetStartTime(1300000000);
    panoramic->SetEndTime(1300000060);
    std::vector<std::u16string> parts;
    for (const std::string& name : names)
        parts.push_back(Utf8ToUtf16(dir / (name + ".avi")));
    panoramic->Restore(parts, 0.5);
    // Progress 0.5 over three parts is 1.5 parts: one is whole, so the current part is index 1,
    // the second.
    EXPECT_EQ(panoramic->GetCurrentPart(), 1);
    WriteFile(dir / "pano-1-x.avi", "part");
    // The AVI writer numbers its files, so the second part lies on disk as pano-2-x_0.avi although
    // the job lists pano-2-x.avi. Both the look for existing files and the removal have to know
    // this.
    WriteFile(dir / "pano-2-x_0.avi", "half");
    ASSERT_TRUE(manager->AddElement(panoramic, true));
    // A finished one whose parts are gone.
    auto gone = std::make_shared<wq::CSpoolerElementPanoramicClip>(u"gone");
    gone->SetPath(Utf8ToUtf16(dir / "gone.jpg"));
    gone->SetExtension(u"avi");
    manager->FillStreamSourceParams(gone->GetStreamSourceParams(), u"127.0.0.1", 8000, wq::MakeChannel(4, 0));
    gone->Restore({Utf8ToUtf16(dir / "gone-1-x.avi"), Utf8ToUtf16(dir / "gone-2-x.avi")}, 1.0);
    // The job reports full progress although neither part exists, because restoring it does not
    // look at the disk. The check comes with the load in the next run.
    EXPECT_EQ(gone->GetProgress(), 100.0);
    ASSERT_TRUE(manager->AddElement(gone, true));
    ASSERT_EQ(Rows().second.size(), 2u);

    // The next run has both, the first with its parts and its whole parts done.
    manager = std::make_unique<CSpoolerManager>(controller.get());
    // Needed for the removal at the end: without a folder the job would stay listed and its files
    // would stay on disk.
    manager->SetSpoolerFolderSource([this] { return Utf8ToUtf16(dir.path() + "/"); });
    ASSERT_TRUE(manager->LoadFromDb(userId));
    ASSERT_EQ(manager->GetElementCount(), 2);
    // Finds a job by name, so the test does not depend on the order of the rows. An unknown name
    // gives an empty pointer, which the ASSERT after the cast reports.
    const auto named = [&](const char16_t* name) {
        for (int i = 0; i < manager->GetElementCount(); ++i)
            if (manager->GetElement(i)->GetName() == name)
                return manager->GetElement(i);
        return std::shared_ptr<CSpoolerElement>();
    };
    // The manager's list keeps the object alive after the temporary pointer is gone. It is valid
    // only as long as the job is listed, so it must not be used after the removal below.
    auto* loaded = dynamic_cast<wq::CSpoolerElementPanoramicClip*>(named(u"pano").get());
    ASSERT_NE(loaded, nullptr);
    std::vector<std::u16string> loadedParts;
    loaded->GetFiles(loadedParts);
    EXPECT_EQ(loadedParts, parts);
    EXPECT_EQ(loaded->GetCurrentPart(), 1) << "the half-done part starts over";
    // Of the stored 50 percent only the whole first part counts after a restart, 100 / 3 or about
    // 33.3 percent; the half of the second part is given up.
    EXPECT_NEAR(loaded->GetProgress(), 100.0 / 3, 1e-9);
    EXPECT_EQ(loaded->GetStreamSourceParams().channel, wq::MakeChannel(4, 0));
    EXPECT_EQ(loaded->GetEndTime(), 1300000060.0);
    auto* requeued = dynamic_cast<wq::CSpoolerElementPanoramicClip*>(named(u"gone").get());
    ASSERT_NE(requeued, nullptr);
    EXPECT_EQ(requeued->GetProgress(), 0.0) << "stored as done, but its parts are gone";
    EXPECT_EQ(requeued->GetCurrentPart(), 0);

    // Removed, it takes its parts' files from the spooler folder.
    manager->RemoveElement(named(u"pano"));
    // The parts are named by the job's own list and not by its name alone. The numbered file goes
    // as well, though the list holds it without the number.
    EXPECT_FALSE(fs::exists(dir / "pano-1-x.avi"));
    EXPECT_FALSE(fs::exists(dir / "pano-2-x_0.avi"));
}

TEST_F(SpoolerManagerTest, RowsAreCheckedForTheirKind)
{
    wq::CMsgVmsSpoolerSnapShot capital;
    capital.file_name = "a";
    capital.type = "SNAPSHOT";
    capital.snapshot_file = dir / "a.jpg";
    capital.progress = 0;
    capital.size = 0;
    // Has a path of its own, so that it is left out for its type and not as a duplicate of the
    // first row.
    wq::CMsgVmsSpoolerSnapShot wrong = capital;
    wrong.file_name = "b";
    wrong.type = "clip";
    wrong.snapshot_file = dir / "b.jpg";
    wq::CMsgVmsSpoolerSnapShot unnamed = capital;
    unnamed.file_name.clear();
    // Case does not matter in the type, so SNAPSHOT is taken. A row of another kind or without a
    // name is skipped, and the rest of the list still loads.
    manager->LoadSnapshots({capital, wrong, unnamed});
    ASSERT_EQ(manager->GetElementCount(), 1);
    EXPECT_EQ(manager->GetElement(0)->GetName(), u"a");

    wq::CMsgVmsSpoolerClip bare;
    bare.file_name = "c";
    bare.type = "Clip";
    bare.snapshot_file = dir / "c.jpg";
    bare.progress = 0;
    bare.start_time = 5;
    bare.down_load_file = "/elsewhere/c.ava";
    manager->LoadClips({bare});
    ASSERT_EQ(manager->GetElementCount(), 2);
    auto* clip = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(1).get());
    ASSERT_NE(clip, nullptr);
    // With no recorder in the row the clip is listed by name and picture only. Its start time of 5
    // and its download path are ignored, so nothing could be exported to that path outside the
    // folder.
    EXPECT_TRUE(clip->GetStreamSourceParams().host.empty());
    EXPECT_EQ(clip->GetStartTime(), 0.0);
    EXPECT_TRUE(clip->GetFileName().empty());
}

TEST_F(SpoolerManagerTest, OldSpoolerFilesAreImportedOnceAndThenDeleted)
{
    WriteFile(dir / "admin_SpoolerStatus.xml",
              "<?xml version='1.0' encoding='UTF-8'?>\n"
              "<wq:spooler xmlns:wq='http://www.example.com/wq'>\n"
              " <wq:element name='old-shot' type='Snapshot' progress='0' snapshotfile='" + dir / "old-shot.jpg" +
                  "' size='12' ext_name='jpg'/>\n"
              " <wq:element name='odd' type='movie' progress='0' snapshotfile='" + dir / "odd.jpg" + "'/>\n"
              " <wq:element name='old-clip' type='clip' progress='50.5' snapshotfile='" + dir / "old-clip.jpg" +
                  "' size='99' ext_name='ava' host='10.0.0.5' port='8000' mainChannel='2' subChannel='0'"
                  " startTime='1300000000' endTime='1300000060' lastPktTime='1300000030' downLoadFile='" +
                  dir / "old-clip.ava" + "'/>\n"
              " <wq:element name='old-pano' type='PanoramicClip' progress='0' snapshotfile='" + dir / "old-pano.jpg" +
                  "' ext_name='avi' host='10.0.0.5' port='8000' mainChannel='4' subChannel='0' startTime='1300000000'"
                  " endTime='1300000060' lastPktTime='0' panoramicIdx='1' downLoadFile1='" + dir / "p1.avi" +
                  "' downLoadFile2='" + dir / "p2.avi" + "'/>\n"
              "</wq:spooler>\n");
    manager->ConvertXmlToDb();
    // Four elements give three jobs: the type "movie" is unknown and skipped without ending the
    // import. Types are again matched without regard to case.
    ASSERT_EQ(manager->GetElementCount(), 3);
    EXPECT_EQ(manager->GetElement(0)->GetSize(), 12);
    auto* clip = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(1).get());
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->GetProgress(), 50.5);
    EXPECT_EQ(clip->GetStreamSourceParams().channel, wq::MakeChannel(2, 0));
    EXPECT_EQ(clip->GetLastPacketTime(), 1300000030.0);
    auto* pano = dynamic_cast<wq::CSpoolerElementPanoramicClip*>(manager->GetElement(2).get());
    ASSERT_NE(pano, nullptr);
    std::vector<std::u16string> parts;
    pano->GetFiles(parts);
    // A job from an old file gets four part slots whatever the file names. Two are given here, so
    // the last two are empty, and code that walks the parts has to expect empty names.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1], Utf8ToUtf16(dir / "p2.avi"));
    EXPECT_TRUE(parts[3].empty());
    // panoramicIdx counts from 0, so 1 is the second part.
    EXPECT_EQ(pano->GetCurrentPart(), 1);
    EXPECT_FALSE(fs::exists(dir / "admin_SpoolerStatus.xml"));
    EXPECT_EQ(Rows().second.size(), 1u);

    // Nothing left to import the next time.
    manager = std::make_unique<CSpoolerManager>(controller.get());
    // Without a folder the import would find no files for a different reason, and the empty list
    // below would prove nothing.
    manager->SetSpoolerFolderSource([this] { return Utf8ToUtf16(dir.path() + "/"); });
    manager->ConvertXmlToDb();
    EXPECT_EQ(manager->GetElementCount(), 0);
}

TEST_F(SpoolerManagerTest, AnOldClipWhoseNumbersDoNotFitKeepsNoRecorderAndIsNotStored)
{
    // A last packet time of 5,300,000,030 seconds went into the row's 32-bit field as whatever
    // the conversion made of it (found by fuzzing).
    WriteFile(dir / "admin_SpoolerStatus.xml",
              "<wq:spooler xmlns:wq='urn:wq'>"
              "<wq:element name='far' type='clip' progress='0' snapshotfile='" + dir / "far.jpg" +
                  "' ext_name='ava' host='10.0.0.5' port='8000' mainChannel='2' subChannel='0' startTime='1300000000'"
                  " endTime='1300000060' lastPktTime='5300000030' downLoadFile='" + dir / "far.ava" + "'/>"
              "<wq:element name='near' type='clip' progress='0' snapshotfile='" + dir / "near.jpg" +
                  "' ext_name='ava' host='10.0.0.5' port='8000' mainChannel='2' subChannel='0' startTime='1300000000'"
                  " endTime='1300000060' lastPktTime='1300000030' downLoadFile='" + dir / "near.ava" + "'/>"
              "</wq:spooler>");
    manager->ConvertXmlToDb();
    ASSERT_EQ(manager->GetElementCount(), 2);
    auto* far = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(0).get());
    ASSERT_NE(far, nullptr);
    // The value is above 2147483647, the largest a signed 32-bit field can hold. The clip stays
    // listed but loses all its recorder data, not just the bad number, and a clip without a
    // recorder gets no row.
    EXPECT_TRUE(far->GetStreamSourceParams().host.empty());
    EXPECT_EQ(far->GetLastPacketTime(), 0.0);
    const auto rows = Rows();
    ASSERT_EQ(rows.second.size(), 1u);
    // The neighbour in the same file is stored with its numbers intact, so one bad element costs
    // only itself.
    EXPECT_EQ(rows.second[0].file_name, "near");
    EXPECT_EQ(rows.second[0].last_packet_time, 1300000030);
}

TEST_F(SpoolerManagerTest, AnUnreadableOldFileEndsTheImportAndDeletesNothing)
{
    WriteFile(dir / "a_SpoolerStatus.xml",
              "<wq:spooler xmlns:wq='urn:wq'><wq:element name='good' type='snapshot' progress='0' ext_name='jpg' snapshotfile='" +
                  dir / "good.jpg" + "'/></wq:spooler>");
    WriteFile(dir / "b_SpoolerStatus.xml", "<wq:spooler><unclosed");
    manager->ConvertXmlToDb();
    // The good file is kept even if it was read first: files are deleted only when the whole
    // import has succeeded, so a later attempt can start again from all of them.
    EXPECT_TRUE(fs::exists(dir / "a_SpoolerStatus.xml"));
    EXPECT_TRUE(fs::exists(dir / "b_SpoolerStatus.xml"));
    // Whether the good file came first is the file system's order; what it added is saved.
    EXPECT_EQ(static_cast<size_t>(manager->GetElementCount()), Rows().first.size());

    folderAvailable = false;
    manager->ConvertXmlToDb();
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), u"Convert spooler xml to db failed");
}

// The list is written off the window's thread: a job added while the database is held by
// another program is listed at once, and a load afterwards finds it.
TEST_F(SpoolerManagerTest, AJobAddedWhileTheDatabaseIsHeldIsListedAtOnceAndALoadFindsIt)
{
    ASSERT_TRUE(manager->AddElement(Snapshot("first"), true));
    // Waits until the first row is written, so that the count of 1 taken under the lock below is a
    // fixed starting point.
    ASSERT_EQ(Rows().first.size(), 1u);
    OpenOther();
    // An exclusive SQLite transaction keeps other connections from writing until the COMMIT. The
    // two adds that follow must return all the same, since only the writer may wait for the lock.
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    EXPECT_EQ(manager->AddJob(Snapshot("a"), true), CSpoolerManager::AddResult::kAdded);
    EXPECT_EQ(manager->AddJob(Snapshot("b"), true), CSpoolerManager::AddResult::kAdded);
    EXPECT_EQ(manager->GetElementCount(), 3);
    EXPECT_EQ(other.ExecuteScalar("SELECT COUNT(*) FROM tbl_spoolersnapshot;"), 1) << "not written yet";
    other.ExecuteUpdate("COMMIT;");

    auto next = std::make_unique<CSpoolerManager>(controller.get());
    // There is no wait for the writer before this load. The load itself has to take account of
    // lists handed over but not yet written, or a and b would be missing.
    ASSERT_TRUE(next->LoadFromDb(userId));
    std::vector<std::u16string> names;
    for (int i = 0; i < next->GetElementCount(); ++i)
        names.push_back(next->GetElement(i)->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"first"}));
    // A database that is merely busy is no failure, so the user is not bothered with a notice.
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SpoolerManagerTest, AListTheDatabaseRefusesLaterIsToldOnceAndKeepsTheOldFiles)
{
    OpenOther();
    // The trigger lives in the database, so it also applies to the manager's connection: inserts
    // of snapshots fail while reads and the other tables go on working.
    other.ExecuteUpdate(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbl_spoolersnapshot BEGIN SELECT RAISE(ABORT, 'full'); END;");
    // Two lists refused one after the other: the user hears of it once, the jobs stay listed.
    EXPECT_EQ(manager->AddJob(Snapshot("a"), true), CSpoolerManager::AddResult::kAdded) << "refused later, not now";
    // Waiting after each add makes sure that the first list was tried before the second is handed
    // over, so there really are two refusals behind the single notice.
    ASSERT_TRUE(controller->WaitForSpoolerWrites(std::chrono::seconds(60)));
    EXPECT_EQ(manager->AddJob(Snapshot("b"), true, false), CSpoolerManager::AddResult::kAdded);
    ASSERT_TRUE(controller->WaitForSpoolerWrites(std::chrono::seconds(60)));
    ASSERT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }, 60000));
    // The first notice has arrived by now; this extra time would let a second one show.
    PumpUntil([] { return false; }, 100);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"The job is queued, but the spooler list could not be saved");
    EXPECT_EQ(manager->GetElementCount(), 2);
    // A removal's save that is refused is only logged.
    manager->RemoveElement(manager->GetElement(1));
    // True means here that the list was handed over, not that it was stored: the trigger still
    // refuses it, and that is known only later.
    ASSERT_TRUE(manager->SaveToDb(true));
    ASSERT_TRUE(controller->WaitForSpoolerWrites(std::chrono::seconds(60)));
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(boxes.texts.size(), 1u);

    // An old file whose jobs the database refuses is not deleted.
    WriteFile(dir / "admin_SpoolerStatus.xml",
              "<wq:spooler xmlns:wq='urn:wq'><wq:element name='old' type='snapshot' progress='0' ext_name='jpg' "
              "snapshotfile='" + dir / "old.jpg" + "'/></wq:spooler>");
    manager->ConvertXmlToDb();
    // The import has to learn how the write ended before it deletes the file, because the file is
    // then the only stored copy of the job.
    EXPECT_TRUE(fs::exists(dir / "admin_SpoolerStatus.xml"));

    // Once the database takes the list again, it holds every job listed.
    other.ExecuteUpdate("DROP TRIGGER refuse;");
    ASSERT_TRUE(manager->SaveToDb(true));
    EXPECT_EQ(static_cast<size_t>(manager->GetElementCount()), Rows().first.size());
    // The two are "a", left after the removal of "b", and "old", which stayed listed although its
    // import could not be stored.
    EXPECT_EQ(manager->GetElementCount(), 2);
}

} // namespace

// Export-queue records of the signed-in user in the settings database.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"

namespace wq::test {
namespace {

class SpoolerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        controller->SetLogonUser(u"admin", u"secret");
        CMsgVmsUserAccount account;
        ASSERT_EQ(handler()->queryOrAddUserAccount(account, "admin"), 1);
        userId = account.user_id;
        thumbnails = CString(TarselCommonUtility::GetSpoolerTempFolder("Orvalis")).ToUtf8();
        if (thumbnails.folder.filename().empty())
            thumbnails.folder = thumbnails.folder.parent_path();
    }
    std::shared_ptr<VmsConfigHandler> handler() { return ConfigManager::instance()->getVmsConfigHandler(); }
    CMsgVmsSpoolerSnapShot Snapshot(const std::string& name, const std::string& thumbnail)
    {
        CMsgVmsSpoolerSnapShot s;
        s.file_name = name;
        s.type = "snapshot";
        s.progress = 100;
        s.snapshot_file = thumbnail;
        s.extension_name = "jpg";
        s.size = 1234;
        return s;
    }
    CMsgVmsSpoolerClip Clip(const std::string& name, const std::string& thumbnail)
    {
        CMsgVmsSpoolerClip c;
        c.file_name = name;
        c.type = "clip";
        c.progress = 50;
        c.snapshot_file = thumbnail;
        c.extension_name = "ava";
        c.size = 99;
        c.doman_name = "10.0.0.1";
        c.wqsp_port = 60005;
        c.channel = "1:0";
        c.start_time = 100;
        c.end_time = 200;
        c.last_packet_time = 150;
        c.down_load_file = "/tmp/clip.ava";
        return c;
    }
    /** The user's rows, once what was handed to the writer is written (`wait`). */
    size_t Stored(bool wait = true)
    {
        if (wait) {
            EXPECT_TRUE(controller->WaitForSpoolerWrites(kGenerous));
        }
        std::vector<CMsgVmsSpoolerSnapShot> snapshots;
        std::vector<CMsgVmsSpoolerClip> clips;
        handler()->querySpoolerSnapshotByUserID(snapshots, userId);
        handler()->querySpoolerClipByUserID(clips, userId);
        return snapshots.size() + clips.size();
    }
    /** The names of the snapshot rows of a user (the signed-in test user's: -1). */
    std::vector<std::string> StoredSnapshotNames(int user = -1)
    {
        EXPECT_TRUE(controller->WaitForSpoolerWrites(kGenerous));
        std::vector<CMsgVmsSpoolerSnapShot> snapshots;
        handler()->querySpoolerSnapshotByUserID(snapshots, user < 0 ? userId : user);
        std::vector<std::string> names;
        for (const auto& snapshot : snapshots)
            names.push_back(snapshot.file_name);
        return names;
    }

    // Long enough that a test passes only by the writer getting there, never by the time running out.
    static constexpr std::chrono::seconds kGenerous{60};
    std::string Touch(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file.string()) << "jpeg";
        return file.string();
    }

    int userId = -1;
    struct {
        std::filesystem::path folder;
        void operator=(const std::string& text) { folder = text; }
        operator std::filesystem::path() const { return folder; }
    } thumbnails;
};

TEST_F(SpoolerTest, TheQueueIsSavedPerUserAndTheGuiToldToLoadIt)
{
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("a.jpg", "a-thumb.jpg")};
    std::vector<CMsgVmsSpoolerClip> clips{Clip("b.ava", "b-thumb.jpg")};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));
    EXPECT_EQ(Stored(), 2u);
    EXPECT_EQ(snapshots[0].user_id, userId);

    ASSERT_TRUE(controller->LoadSpoolerFromDB());
    ASSERT_EQ(gui->Count(wm_BK_MSG_SPOOLER_FROM_DB_READY), 1u);
    EXPECT_EQ(gui->Of(wm_BK_MSG_SPOOLER_FROM_DB_READY)[0].lParam, userId);

    // Within the throttle the save waits, and is written once it may be.
    now += 10;
    snapshots.clear();
    clips.clear();
    EXPECT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, false));
    EXPECT_EQ(Stored(), 2u);
    now += 30;
    controller->FlushPendingSaves(false);
    EXPECT_EQ(Stored(), 0u); //< two empty lists clear the user's rows
    EXPECT_TRUE(Logged("no any item of spooler snapshot, clip needs to save to db"));

    controller->SetLogonUser(u"stranger", u"");
    EXPECT_FALSE(controller->LoadSpoolerFromDB());
    EXPECT_TRUE(Logged("user account is empty"));
}

TEST_F(SpoolerTest, RemovingAUsersQueueDeletesOnlyThumbnailsOfTheQueuesFolder)
{
    const std::string inside = Touch(thumbnails.folder / "t1.jpg");
    const std::string missing = (thumbnails.folder / "gone.jpg").string();
    const std::string outside = Touch(thumbnails.folder.parent_path() / "precious.txt");
    const std::string escaping = (thumbnails.folder / ".." / "precious.txt").string();
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("a.jpg", inside), Snapshot("b.jpg", missing),
                                                  Snapshot("c.jpg", outside)};
    std::vector<CMsgVmsSpoolerClip> clips{Clip("d.ava", escaping)};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));

    EXPECT_FALSE(controller->RemoveAllSpoolerRecordByUserID(-1));
    EXPECT_TRUE(Logged("user id is invalid"));
    EXPECT_EQ(Stored(), 4u);

    EXPECT_TRUE(controller->RemoveAllSpoolerRecordByUserID(userId));
    EXPECT_EQ(Stored(), 0u);
    EXPECT_FALSE(std::filesystem::exists(inside));
    EXPECT_TRUE(std::filesystem::exists(outside)); //< named twice, left alone twice
    EXPECT_TRUE(Logged("remove snpashot file [" + missing + "] failed"));
    EXPECT_TRUE(Logged("is outside the export queue's folder"));
    std::filesystem::remove(outside);
}

TEST_F(SpoolerTest, ASaveReturnsWhileTheStoreIsHeldAndTheNewestListIsWrittenOnceItIsFree)
{
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("old.jpg", "old-thumb.jpg")};
    std::vector<CMsgVmsSpoolerClip> clips;
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));
    ASSERT_EQ(Stored(), 1u);

    // Another connection holds the store: the writer waits for it (holding the handler's lock
    // meanwhile), the saves do not, and each replaces the list that still waits.
    CppSQLite3DB other;
    other.Open(StoreFile().string());
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    for (const std::string name : {"a", "b", "c"}) {
        snapshots = {Snapshot(name + "1.jpg", name + "1-thumb.jpg"), Snapshot(name + "2.jpg", name + "2-thumb.jpg")};
        clips = {Clip(name + ".ava", name + "-thumb.jpg")};
        ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true)) << name;
        EXPECT_EQ(snapshots[1].user_id, userId) << "stamped before it is handed over";
        EXPECT_EQ(clips[0].user_id, userId);
    }
    EXPECT_EQ(other.ExecuteScalar("SELECT COUNT(*) FROM tbl_spoolersnapshot;"), 1) << "nothing written yet";
    other.ExecuteUpdate("COMMIT;");
    other.Close();

    EXPECT_EQ(StoredSnapshotNames(), (std::vector<std::string>{"c1.jpg", "c2.jpg"}));
    EXPECT_EQ(Stored(), 3u);
}

TEST_F(SpoolerTest, AListTheStoreRefusesIsToldOnceWithTheNoticeOfTheSavesItReplaced)
{
    // Signed in: the saves know the user without asking the store, which is held below.
    ASSERT_TRUE(controller->LoadSpoolerFromDB());
    CppSQLite3DB other;
    other.Open(StoreFile().string());
    other.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON tbl_spoolerclip BEGIN SELECT RAISE(ABORT, 'full'); END;");
    // Held, so that the later saves may replace the earlier ones before they are written.
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    std::mutex lock;
    std::vector<std::pair<int, bool>> told; //< on the writer's thread: which save, notice
    const auto teller = [&](int save) {
        return [&, save](bool notice) {
            std::lock_guard<std::mutex> guard(lock);
            told.emplace_back(save, notice);
        };
    };
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("a.jpg", "a-thumb.jpg")};
    std::vector<CMsgVmsSpoolerClip> clips{Clip("b.ava", "b-thumb.jpg")};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true, teller(0), false));
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true, teller(1), true)) << "refused later, not now";
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true)); //< tells nobody of its own
    other.ExecuteUpdate("COMMIT;");
    ASSERT_TRUE(controller->WaitForSpoolerWrites(kGenerous));
    {
        std::lock_guard<std::mutex> guard(lock);
        // However the three met in the writer, the save that asked for the notice is told once
        // with it, and the first one at most once without.
        EXPECT_EQ(std::count(told.begin(), told.end(), std::make_pair(1, true)), 1);
        EXPECT_EQ(std::count(told.begin(), told.end(), std::make_pair(1, false)), 0);
        EXPECT_LE(std::count(told.begin(), told.end(), std::make_pair(0, false)), 1);
        EXPECT_EQ(std::count(told.begin(), told.end(), std::make_pair(0, true)), 0);
    }
    EXPECT_TRUE(Logged("add spooler snapshot, clip to db failed"));
    EXPECT_EQ(Stored(), 0u) << "rolled back whole";

    // The writer goes on: the next list goes in.
    other.ExecuteUpdate("DROP TRIGGER refuse;");
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));
    EXPECT_EQ(Stored(), 2u);
}

TEST_F(SpoolerTest, AReadOfTheRowsAndTheEndOfTheControllerComeAfterTheSavesBeforeThem)
{
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("a.jpg", "a-thumb.jpg")};
    std::vector<CMsgVmsSpoolerClip> clips{Clip("b.ava", "b-thumb.jpg")};
    // The load reads the rows the save handed over.
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));
    ASSERT_TRUE(controller->LoadSpoolerFromDB());
    EXPECT_EQ(Stored(false), 2u);

    // The removal is not undone by a list still on its way.
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));
    ASSERT_TRUE(controller->RemoveAllSpoolerRecordByUserID(userId));
    EXPECT_EQ(Stored(), 0u);

    // A list the throttle kept is written when the controller ends.
    now += 10;
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, false));
    EXPECT_EQ(Stored(), 0u) << "kept by the throttle";
    MakeController();
    EXPECT_EQ(Stored(false), 2u);
}

TEST_F(SpoolerTest, AListKeptByTheThrottleIsWrittenUnderTheUserItCameFrom)
{
    CMsgVmsUserAccount night;
    ASSERT_EQ(handler()->queryOrAddUserAccount(night, "night"), 1);
    const auto namesOf = [&](int user) { return StoredSnapshotNames(user); };
    std::vector<CMsgVmsSpoolerSnapShot> snapshots{Snapshot("day.jpg", "day-thumb.jpg")};
    std::vector<CMsgVmsSpoolerClip> clips;
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, true));

    // The day shift's last list waits for the throttle when the night shift signs in.
    now += 10;
    snapshots = {Snapshot("day-last.jpg", "day-last-thumb.jpg")};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, false));
    EXPECT_EQ(snapshots[0].user_id, userId) << "stamped as it comes";
    controller->SetLogonUser(u"night", u"secret");
    now += 30;
    controller->FlushPendingSaves(false);
    EXPECT_EQ(namesOf(userId), (std::vector<std::string>{"day-last.jpg"})) << "the day shift's own";
    EXPECT_TRUE(namesOf(night.user_id).empty());

    // Kept again, and the night shift's own list comes before the throttle lets it go: each
    // user's list goes under that user.
    controller->SetLogonUser(u"admin", u"secret");
    now += 10;
    snapshots = {Snapshot("day-later.jpg", "day-later-thumb.jpg")};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, false));
    controller->SetLogonUser(u"night", u"secret");
    snapshots = {Snapshot("night.jpg", "night-thumb.jpg")};
    ASSERT_TRUE(controller->SaveSpoolerToDB(snapshots, clips, false));
    now += 30;
    controller->FlushPendingSaves(false);
    EXPECT_EQ(namesOf(userId), (std::vector<std::string>{"day-later.jpg"}));
    EXPECT_EQ(namesOf(night.user_id), (std::vector<std::string>{"night.jpg"}));
}

} // namespace
} // namespace wq::test

// Export-queue records of the signed-in user in the settings database.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include <fstream>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/messages/VantorMessageNames.h"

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
    size_t Stored()
    {
        std::vector<CMsgVmsSpoolerSnapShot> snapshots;
        std::vector<CMsgVmsSpoolerClip> clips;
        handler()->querySpoolerSnapshotByUserID(snapshots, userId);
        handler()->querySpoolerClipByUserID(clips, userId);
        return snapshots.size() + clips.size();
    }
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

} // namespace
} // namespace wq::test

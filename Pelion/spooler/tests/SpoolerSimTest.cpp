// End to end against the recorder simulator: three clip exports queued through the viewers'
// entry point get their thumbnails from the recorder, run one after another from the spooler
// window into recording files, and come back complete after a restart.

#include "Pelion/spooler/jobs/CSpoolerElementClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/TempDir.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "Pelion/settings/tests/KernelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using pelion::settings::test::PumpUntil;

class SpoolerSimTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // A recorder with its stream port and half a minute of recordings up to now.
        recorder.reset();
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.generateSeconds = 30;
        options.streamOptions.channelCount = 1;
        recorder = std::make_unique<wq::sim::RecorderSim>(options);
        ASSERT_TRUE(cameras.AddChannel("1:0", "Axis:P1344", "Lobby"));
        cameras.Install(recorder->replies(), recorder->broker());
        ASSERT_TRUE(recorder->start()) << recorder->error();
        LogOn();
        wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", u"1:0", u"CAMERA_EXPORT", 1);
        auto handler = wq::ConfigManager::instance()->getVmsConfigHandler();
        wq::CMsgVmsUserAccount account;
        if (handler->queryUserAccount(account, "admin") != 1) {
            account.user_name = "admin";
            account.user_id = 78;
            ASSERT_EQ(handler->addUserAccount(account), 1);
            ASSERT_EQ(handler->queryUserAccount(account, "admin"), 1);
        }
        userId = account.user_id;
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 300), nullptr, 0));
        manager = MakeManager();
    }
    void TearDown() override
    {
        manager.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    std::unique_ptr<wq::CSpoolerManager> MakeManager()
    {
        auto made = std::make_unique<wq::CSpoolerManager>(controller.get(), &host);
        made->SetSpoolerFolderSource([this] { return wq::Utf8ToUtf16(dir.path() + "/"); });
        return made;
    }

    wq::sim::SimCameraModel cameras;
    wq::testing::TempDir dir{"wq-spooler-sim"};
    CWnd host;
    int userId = -1;
    std::unique_ptr<wq::CSpoolerManager> manager;
};

TEST_F(SpoolerSimTest, ThreeQueuedExportsRunOneAfterAnotherAndSurviveARestart)
{
    const int32_t now = wq::TimeValue::Now().seconds;
    // A channel the account may not export gives the reason and no job.
    EXPECT_EQ(manager->ExportClip(u"127.0.0.1", u"2:0", wq::TimeValue(now - 20), wq::TimeValue(now - 10), false),
              u"You are not authorized to export this channel");
    IExportClipHandler& viewers = *manager;
    for (int i = 0; i < 3; ++i)
        viewers.ExportClip(u"127.0.0.1", u"1:0", now - 25 + 6 * i, now - 22 + 6 * i, 0);
    ASSERT_EQ(manager->GetElementCount(), 3) << (boxes.texts.empty() ? "" : boxes.texts.back().ToUtf8());
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(manager->GetElement(i)->GetDataLength(), 0) << "thumbnail of clip " << i;

    wq::CSpoolerWnd window(manager.get());
    ASSERT_TRUE(window.Create(&host, CRect(0, 0, 700, 300)));
    PumpUntil([&] { return window.GetContainer().GetItemCount() == 3; }, 2000);
    window.GetContainer().CheckAll(true);
    window.StartOrPauseRun();
    // One at a time: while the first runs, the others have not moved.
    const auto progress = [&](int i) { return manager->GetElement(i)->GetProgress(); };
    EXPECT_EQ(progress(1), 0.0);
    EXPECT_EQ(progress(2), 0.0);
    ASSERT_TRUE(PumpUntil([&] { return !window.IsRunning(); }, 120000));
    for (int i = 0; i < 3; ++i) {
        auto* clip = dynamic_cast<wq::CSpoolerElementClip*>(manager->GetElement(i).get());
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsFailed()) << clip->GetErrorText().size();
        EXPECT_EQ(clip->GetProgress(), 100.0);
        EXPECT_TRUE(std::filesystem::exists(wq::Utf16ToUtf8(clip->GetFileName())));
    }

    // The next run of the program finds them complete.
    window.DestroyWindow();
    manager = MakeManager();
    ASSERT_TRUE(manager->LoadFromDb(userId));
    ASSERT_EQ(manager->GetElementCount(), 3);
    EXPECT_EQ(manager->GetElement(2)->GetProgress(), 100.0);
}

} // namespace

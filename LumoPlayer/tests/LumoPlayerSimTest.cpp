// The player against the recorder simulator: a clip file named on its command line plays; live
// video of a channel commanded over its mailslot plays with the account its parent handed it;
// and the player program, started as the main program starts it (command line without the
// password, the account over the slot as soon as the slot takes it), opens the recorder's stream.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "sdrv/viewer/ViewerOperator.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "LumoPlayer/CKestrelDlg.h"
#include "LumoPlayer/PlayerControl.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/mailslot/WqdPlayerMailslotHanlder.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <QCoreApplication>

#include <unistd.h>

namespace wq::testing {
namespace {

bool PumpUntil(const std::function<bool()>& ready)
{
    return pattern_test::PumpUntil(ready, std::chrono::seconds(30));
}

std::u16string U16(const std::string& text)
{
    return pattern::FromUtf8(text);
}

class LumoPlayerSimTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        startSimulator();
        CViewerWnd::SetOperatorFactory([] { return std::make_shared<ViewerOperator>(); });
    }
    void TearDown() override
    {
        if (dialog)
            dialog->DestroyWindow();
        dialog.reset();
        CViewerWnd::SetOperatorFactory({});
        DescribeManager_::instance().closeAll();
        service.reset();
    }
    void Open(const std::vector<std::u16string>& words)
    {
        for (const std::u16string& word : words)
            line.ParseParam(word.c_str(), FALSE, FALSE);
        dialog = std::make_unique<CKestrelDlg>(&line);
        ASSERT_TRUE(dialog->Create(CKestrelDlg::IDD, nullptr));
        dialog->ShowWindow(SW_SHOW);
    }
    const ViewerInfo& Info() { return dialog->Panel().Info(); }

    CKestrelCommandLineInfo line;
    std::unique_ptr<CKestrelDlg> dialog;
};

TEST_F(LumoPlayerSimTest, AClipFileOfTheCommandLinePlays)
{
    Open({u"file:" + U16(Recordings::Get().plain.avaPath)});
    const double start = kRecordingStart.ToSeconds();
    ASSERT_TRUE(PumpUntil([&] { return Info().GetSeekTime() >= start && Info().GetSeekTime() < start + 60; }))
        << Info().GetSeekTime();
    // Drawn into the viewer by the render engine the player started.
    EXPECT_TRUE(PumpUntil([&] { return dialog->Viewer()->PresentedFrames() > 0; }));
}

TEST_F(LumoPlayerSimTest, LiveVideoCommandedOverTheSlot)
{
    const std::u16string slot = u"lumo-sim-" + U16(std::to_string(::getpid()));
    Open({u"username:" + U16(kUser), u"mailslot:" + slot, u"streaming", u"ip:127.0.0.1",
          u"port:" + U16(std::to_string(service->port())), u"channel:1:0"});
    ASSERT_TRUE(dialog->WaitsForAccount());
    // The account as the parent hands it (this test is not the player's parent).
    dialog->Execute(lumo::ReadPlayerControl(pattern::ToUtf8(
                        CPlayerControlHelper::CreateSetAccount(U16(kUser), U16(kPassword)))),
                    uint32_t(::getppid()));
    ASSERT_TRUE(PumpUntil([&] { return Info().IsLive() && Info().GetSeekTime() > 1.6e9; })) << Info().GetSeekTime();

    // Another channel, commanded over the slot.
    ASSERT_TRUE(CPlayerControlHelper::SendTo(
        slot, CPlayerControlHelper::CreatePlayLiveStreaming(u"127.0.0.1", service->port(), u"2:0")));
    ASSERT_TRUE(PumpUntil([&] { return Info().Connection().channel == MakeChannel(2, 0) && Info().GetSeekTime() > 1.6e9; }));
}

TEST_F(LumoPlayerSimTest, StartedAsTheMainProgramStartsIt)
{
    WqdPlayerMailslotHanlder player;
    player.CreateNewMailslot();
    const std::u16string commandLine = u" username:" + U16(kUser) + u" mailslot:" + player.GetMailslot() +
                                       u" \t\t\t\t\t\t   topmost streaming ip:127.0.0.1 port:" +
                                       U16(std::to_string(service->port())) +
                                       u" channel:1:0 \t\t\t\t\t\t   viewmode: default_ptz_mode:";
    ASSERT_TRUE(player.CreateWqdPlayerProcess(U16(LUMOPLAYER_PROGRAM), commandLine));
    // As the main program does: the account goes as soon as the player's slot takes it.
    ASSERT_TRUE(PumpUntil([&] { return player.SendAccount(U16(kUser), U16(kPassword)) || !player.IsValidHandle(); }));
    ASSERT_TRUE(player.IsValidHandle());
    const size_t before = service->received().size();
    ASSERT_TRUE(PumpUntil([&] { return service->received().size() > before || service->connectionCount() > 0; }));
    // A play command over the slot while it runs.
    EXPECT_TRUE(CPlayerControlHelper::SendTo(
        player.GetMailslot(), CPlayerControlHelper::CreatePlayLiveStreaming(u"127.0.0.1", service->port(), u"2:0")));
    EXPECT_TRUE(player.IsValidHandle());
    player.DestroyWqdPlayerProcess();
}

} // namespace
} // namespace wq::testing

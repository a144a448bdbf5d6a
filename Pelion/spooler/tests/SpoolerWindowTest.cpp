// The spooler window offscreen on a manager of its own: tiles follow the list, the tool bar's
// states and commands, the layout, and the run of the ticked exports one after another.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/tests/RecordedJob.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerToolBar.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "Pelion/settings/tests/KernelFixture.h"

#include <gtest/gtest.h>

namespace {

using wq::CSpoolerItem;
using wq::CSpoolerToolBar;
using wq::testing::RecordedClip;

class SpoolerWindowTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        boxes.answer = IDNO;
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 300), nullptr, 0));
        manager = std::make_unique<wq::CSpoolerManager>(controller.get(), &host);
        manager->SetSpoolerFolderSource([this] { return wq::Utf8ToUtf16(dir.path() + "/"); });
        window = std::make_unique<wq::CSpoolerWnd>(manager.get());
        ASSERT_TRUE(window->Create(&host, CRect(0, 0, 800, 300)));
    }
    void TearDown() override
    {
        window.reset();
        manager.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    std::shared_ptr<RecordedClip> AddClip(const std::string& name)
    {
        auto clip = std::make_shared<RecordedClip>(wq::Utf8ToUtf16(name));
        clip->SetPath(wq::Utf8ToUtf16(dir / (name + ".jpg")));
        clip->SetFileName(wq::Utf8ToUtf16(dir / (name + ".ava")));
        clip->SetExtension(u"ava");
        clip->SetStartTime(1300000000);
        clip->SetEndTime(1300000010);
        EXPECT_TRUE(manager->AddElement(clip, false));
        return clip;
    }
    void Pump(uint32_t ms = 150) { wq::win::PumpMessagesUntil([] { return false; }, ms); }
    bool Enabled(int id) { return window->GetToolBar().GetControl(id)->IsWindowEnabled() != FALSE; }

    wq::testing::TempDir dir{"wq-spooler-window"};
    CWnd host;
    std::unique_ptr<wq::CSpoolerManager> manager;
    std::unique_ptr<wq::CSpoolerWnd> window;
};

TEST_F(SpoolerWindowTest, TilesFollowTheListAndTheBarActsOnlyWhenItCan)
{
    Pump();
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kAllId));
    const auto a = AddClip("a");
    const auto b = AddClip("b");
    Pump();
    ASSERT_EQ(window->GetContainer().GetItemCount(), 2);
    AddClip("c");
    Pump();
    EXPECT_EQ(window->GetContainer().GetItemCount(), 3) << "one tile for the one new job";
    EXPECT_TRUE(Enabled(CSpoolerToolBar::kAllId));
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kDownloadId));
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kDeleteId));

    // Layout: the bar along the bottom 35 pixels, the tiles in rows with 5-pixel gaps.
    CRect bar;
    window->GetToolBar().GetWindowRect(&bar);
    window->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 265);
    EXPECT_EQ(bar.Height(), 35);
    CRect second;
    window->GetContainer().GetItems()[1]->GetWindowRect(&second);
    window->GetContainer().ScreenToClient(&second);
    EXPECT_EQ(second.left, 130);
    EXPECT_EQ(second.top, 5);

    window->GetContainer().GetItems()[0]->SetChecked(true);
    Pump();
    EXPECT_TRUE(Enabled(CSpoolerToolBar::kDeleteId));
    // No to the question keeps everything; Yes removes the ticked tile and its job.
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDeleteId, BN_CLICKED), 0);
    EXPECT_EQ(window->GetContainer().GetItemCount(), 3);
    boxes.answer = IDYES;
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDeleteId, BN_CLICKED), 0);
    EXPECT_EQ(window->GetContainer().GetItemCount(), 2);
    EXPECT_EQ(manager->GetElementCount(), 2);
    EXPECT_EQ(manager->GetElement(0), b);
}

TEST_F(SpoolerWindowTest, TickedExportsRunOneAfterAnotherAndPauseAndResume)
{
    const auto a = AddClip("a");
    const auto b = AddClip("b");
    const auto c = AddClip("c");
    Pump();
    window->GetContainer().CheckAll(true);
    window->StartOrPauseRun();
    ASSERT_EQ(a->requests.size(), 1u);
    EXPECT_TRUE(b->requests.empty());

    // The first finishes: the second starts, the third waits.
    a->SetLastPacketTime(1300000005);
    a->OnExportProgress(1.0);
    window->PollRun();
    EXPECT_EQ(b->requests.size(), 1u);
    EXPECT_TRUE(c->requests.empty());

    // Pause: the second keeps what it wrote; Download again resumes it from there.
    b->SetLastPacketTime(1300000004);
    b->OnExportProgress(0.4);
    window->StartOrPauseRun();
    EXPECT_FALSE(window->IsRunning());
    EXPECT_DOUBLE_EQ(b->GetBaseProgress(), 0.4);
    wq::testing::WriteFile(dir / "b.ava", "partial");
    window->StartOrPauseRun();
    ASSERT_EQ(b->requests.size(), 2u);
    EXPECT_EQ(b->requests[1].start, 1300000004.0);
    EXPECT_FALSE(b->requests[1].fresh);

    // A failed export does not hold the run up; a cancelled (deleted) one neither.
    b->OnExportError(3);
    window->PollRun();
    EXPECT_EQ(c->requests.size(), 1u);
    manager->RemoveElement(c);
    window->PollRun();
    EXPECT_FALSE(window->IsRunning());
    EXPECT_EQ(CSpoolerItem::ProgressText(37.5), u"37.5000 %");
    EXPECT_EQ(CSpoolerItem::ProgressText(100), u"100 %");
}

} // namespace

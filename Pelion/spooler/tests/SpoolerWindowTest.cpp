// The spooler window offscreen on a manager of its own: tiles follow the list, the tool bar's
// states and commands, the layout, and the save dialog that brings the ticked jobs into a folder.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/event/records/CEventListReportControl.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/view/CEventLogView.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/tests/RecordedJob.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerSaveItemDlg.h"
#include "Pelion/spooler/window/CSpoolerToolBar.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "Pelion/settings/tests/KernelFixture.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using wq::CSpoolerItem;
using wq::CSpoolerToolBar;
using wq::testing::RecordedClip;

// Hosts the spooler window in an 800 by 300 popup. The window is given a raw pointer to the
// manager, and the manager raw pointers to the controller and the host, so SetUp builds them in
// that order and TearDown takes them down in reverse.
class SpoolerWindowTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // Questions are answered No unless a test sets IDYES first, so nothing is deleted or quit
        // by default.
        boxes.answer = IDNO;
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 300), nullptr, 0));
        manager = std::make_unique<wq::CSpoolerManager>(controller.get(), &host);
        // The trailing slash makes the source hand over a folder path that a file name can follow
        // directly. It is set before the window exists and before a job is added.
        manager->SetSpoolerFolderSource([this] { return wq::Utf8ToUtf16(dir.path() + "/"); });
        window = std::make_unique<wq::CSpoolerWnd>(manager.get());
        ASSERT_TRUE(window->Create(&host, CRect(0, 0, 800, 300)));
    }
    void TearDown() override
    {
        // The window goes first because it points at the manager, then the manager because it
        // points at the host. The base comes last, since the controller the manager was built on
        // belongs to it.
        window.reset();
        manager.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    // Adds a clip job with a ten-second range, 1300000000 to 1300000010. Only the paths are set
    // and no file is written. The object returned is the one the manager lists, so a test can
    // drive the job's export through it.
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
    /** A snapshot job of a picture written into the spooler folder. */
    std::shared_ptr<wq::CSpoolerElementSnapshot> AddSnapshot(const std::string& name)
    {
        wq::testing::WriteFile(dir / (name + ".jpg"), "picture");
        auto shot = std::make_shared<wq::CSpoolerElementSnapshot>(wq::Utf8ToUtf16(name));
        // The data has to be loaded before the next line, which takes the job's size from the
        // loaded length.
        EXPECT_TRUE(shot->LoadDataFrom(wq::Utf8ToUtf16(dir / (name + ".jpg"))));
        shot->SetSize(shot->GetDataLength());
        shot->SetPath(wq::Utf8ToUtf16(dir / (name + ".jpg")));
        shot->SetExtension(u"jpg");
        EXPECT_TRUE(manager->AddElement(shot, false));
        return shot;
    }
    // The tool bar's states follow a 100 ms timer, which a loaded machine may not fire within the
    // pump: deliver one tick by hand after pumping so the checks never depend on timing.
    void Pump(uint32_t ms = 150)
    {
        // The condition is never true, so the pump runs for its whole time; the default of 150 ms
        // is longer than one period of the state timer.
        wq::win::PumpMessagesUntil([] { return false; }, ms);
        if (window && window->GetSafeHwnd())
            window->SendMessage(WM_TIMER, wq::CSpoolerWnd::kStateTimer, 0);
    }
    // Dereferences the control without a check, so the id has to be one the bar really has.
    bool Enabled(int id) { return window->GetToolBar().GetControl(id)->IsWindowEnabled() != FALSE; }

    // Declared first and therefore destroyed last: the folder outlives the window, the manager and
    // the host even when a test stops early.
    wq::testing::TempDir dir{"wq-spooler-window"};
    CWnd host;
    std::unique_ptr<wq::CSpoolerManager> manager;
    std::unique_ptr<wq::CSpoolerWnd> window;
};

// Tiles and button states change with the pumped messages, not at the moment a job is added or
// ticked, which is why a Pump() stands between each such change and its check.
TEST_F(SpoolerWindowTest, TilesFollowTheListAndTheBarActsOnlyWhenItCan)
{
    Pump();
    // With an empty list there is nothing to tick, so even the All box is off.
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kAllId));
    const auto a = AddClip("a");
    const auto b = AddClip("b");
    Pump();
    ASSERT_EQ(window->GetContainer().GetItemCount(), 2);
    AddClip("c");
    Pump();
    EXPECT_EQ(window->GetContainer().GetItemCount(), 3) << "one tile for the one new job";
    EXPECT_TRUE(Enabled(CSpoolerToolBar::kAllId));
    // There are jobs now but no ticked one, so All is available while Download and Delete are not.
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kDownloadId));
    EXPECT_FALSE(Enabled(CSpoolerToolBar::kDeleteId));

    // Layout: the bar along the bottom 35 pixels, the tiles in rows with 5-pixel gaps.
    CRect bar;
    window->GetToolBar().GetWindowRect(&bar);
    window->ScreenToClient(&bar);
    // The client area is 300 high, so a bar of 35 pixels at the bottom starts at 300 - 35 = 265.
    EXPECT_EQ(bar.top, 265);
    EXPECT_EQ(bar.Height(), 35);
    CRect second;
    window->GetContainer().GetItems()[1]->GetWindowRect(&second);
    window->GetContainer().ScreenToClient(&second);
    // The left edge is the margin of 5, the first tile's width and the gap of 5. So 130 holds for
    // tiles 120 wide, and a change of either size moves it.
    EXPECT_EQ(second.left, 130);
    EXPECT_EQ(second.top, 5);

    // The All box and a tile's box answer their parent's colour query with their own ground:
    // the bar's colour, and the tile's.
    const auto ground = [](CWnd& parent, CWnd* box) {
        // The brush answered, painted into a picture of its own, and the colour it leaves.
        CDC dc;
        CBitmap picture;
        // Stands for failure: RGB() leaves the top byte zero, so no real colour can equal it.
        if (!dc.CreateCompatibleDC(nullptr) || !picture.CreateBitmap(4, 4, 1, 32, nullptr))
            return COLORREF(-1);
        CBitmap* before = dc.SelectObject(&picture);
        // Sends the query as a button does when it paints, with the device context in the first
        // parameter and the box's handle in the second. The brush that comes back stays the box's
        // own and must not be deleted here.
        const auto brush = reinterpret_cast<HBRUSH>(parent.SendMessage(
            WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(box->GetSafeHwnd())));
        COLORREF colour = COLORREF(-1);
        if (brush != nullptr) {
            const RECT all{0, 0, 4, 4};
            ::FillRect(dc.GetSafeHdc(), &all, brush);
            colour = dc.GetPixel(1, 1);
        }
        // The former bitmap goes back in because `picture` is destroyed before `dc`, and a bitmap
        // cannot be deleted while it is selected.
        dc.SelectObject(before);
        return colour;
    };
    CWnd* all = window->GetToolBar().GetControl(CSpoolerToolBar::kAllId);
    ASSERT_NE(dynamic_cast<wq::CSpoolerToolBarButton*>(all), nullptr);
    // The colour is written out rather than taken from the class constant, so that a change of the
    // constant shows up here.
    EXPECT_EQ(ground(window->GetToolBar(), all), RGB(57, 79, 101));
    CSpoolerItem& tile = *window->GetContainer().GetItems()[0];
    CWnd* tick = tile.GetDlgItem(CSpoolerItem::kCheckBoxId);
    ASSERT_NE(dynamic_cast<wq::CTransparentCheckBox*>(tick), nullptr);
    EXPECT_EQ(ground(tile, tick), RGB(114, 144, 164));

    // Ticks the tile of job a, the first in the list; the bar learns of it at its next state tick,
    // hence the pump.
    window->GetContainer().GetItems()[0]->SetChecked(true);
    Pump();
    EXPECT_TRUE(Enabled(CSpoolerToolBar::kDeleteId));
    // No to the question keeps everything; Yes removes the ticked tile and its job.
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDeleteId, BN_CLICKED), 0);
    EXPECT_EQ(window->GetContainer().GetItemCount(), 3);
    boxes.answer = IDYES;
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDeleteId, BN_CLICKED), 0);
    // The tile is gone as soon as the command returns, without a pump.
    EXPECT_EQ(window->GetContainer().GetItemCount(), 2);
    EXPECT_EQ(manager->GetElementCount(), 2);
    // Job a was the ticked one, so b moves up to index 0 and c follows it.
    EXPECT_EQ(manager->GetElement(0), b);
    // One entry for each of the two questions, the refused one included.
    EXPECT_EQ(boxes.skinned, (std::vector<bool>{true, true})) << "the questions carry the program's look";
}

// Double clicks are sent straight to the tiles. SendMessage returns after the handler has run, so
// the results can be checked on the next line.
TEST_F(SpoolerWindowTest, TilesTellTheirJobOpenOnADoubleClickAndScrollInRows)
{
    std::vector<std::u16string> opened;
    // The opener is shared by all tiles and this one refers to the local `opened`, so it has to be
    // replaced before the test returns.
    CSpoolerItem::SetPictureOpener([&](const std::u16string& path) { opened.push_back(path); });
    struct Played {
        std::u16string address;
        int port, number, sub;
        double start, end;
    };
    std::vector<Played> played;
    // Only the clip function is given; the second member stays empty.
    window->SetPlayer({[&](const std::u16string& address, int port, int number, int sub, double start, double end) {
                           played.push_back({address, port, number, sub, start, end});
                       },
                       {}});
    const auto clip = AddClip("a");
    clip->GetStreamSourceParams().host = "10.0.0.5";
    clip->GetStreamSourceParams().port = 60004;
    // Number 3 and sub 1 have to arrive at the player as two separate arguments.
    clip->GetStreamSourceParams().channel = wq::ChannelId{3, 1};
    AddSnapshot("shot");
    Pump();
    auto& container = window->GetContainer();
    ASSERT_EQ(container.GetItemCount(), 2);
    CSpoolerItem& clipTile = *container.GetItems()[0];
    CSpoolerItem& shotTile = *container.GetItems()[1];
    EXPECT_EQ(clipTile.GetTipText(), u"Clip - a");
    EXPECT_EQ(shotTile.GetTipText(), u"Snapshot - shot");

    clipTile.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 40));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].address, u"10.0.0.5");
    EXPECT_EQ(played[0].port, 60004);
    EXPECT_EQ(played[0].number, 3);
    EXPECT_EQ(played[0].sub, 1);
    // The player gets the clip's whole range, start and end, as seconds.
    EXPECT_EQ(played[0].start, 1300000000.0);
    EXPECT_EQ(played[0].end, 1300000010.0);
    shotTile.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 40));
    // Removed between the two double clicks: the first one finds the file and passes its path, the
    // second cannot open it and passes an empty one.
    std::filesystem::remove(dir / "shot.jpg");
    shotTile.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 40));
    EXPECT_EQ(opened, (std::vector<std::u16string>{wq::Utf8ToUtf16(dir / "shot.jpg"), u""}))
        << "a picture that is gone still opens the viewer, without a path";
    // Drops the reference to `opened`. The tile tests the opener before calling it, so a snapshot
    // double-clicked after this opens nothing.
    CSpoolerItem::SetPictureOpener({});

    // More rows than the area holds: the list scrolls, the tiles move up with it.
    for (int i = 0; i < 28; ++i)
        AddClip("more" + std::to_string(i));
    Pump();
    // The 28 new clips come on top of the clip and the snapshot already there.
    ASSERT_EQ(container.GetItemCount(), 30);
    SCROLLINFO info{};
    // The structure's size has to be filled in before the call, or Windows refuses the query.
    info.cbSize = sizeof info;
    ASSERT_TRUE(container.GetScrollInfo(SB_VERT, &info));
    CRect client;
    container.GetClientRect(&client);
    // nMax is the last position, counted from 0, so the height of the content is nMax + 1.
    EXPECT_GT(info.nMax + 1, client.Height()) << "the rows are taller than the area";
    // A tile's upper edge in the container's own coordinates; it turns negative once the tile has
    // scrolled out above.
    const auto top = [&](size_t i) {
        CRect place;
        container.GetItems()[i]->GetWindowRect(&place);
        container.ScreenToClient(&place);
        return place.top;
    };
    const LONG before = top(0);
    container.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // One line step is one whole row, a tile's height and one margin, not a single pixel or text
    // line.
    EXPECT_EQ(top(0), before - (CSpoolerItem::kHeight + wq::CSpoolerItemContainer::kMargin));
    container.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    CRect last;
    container.GetItems().back()->GetWindowRect(&last);
    container.ScreenToClient(&last);
    EXPECT_LE(last.bottom, client.bottom) << "the last row comes into view";
    container.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(top(0), before);
}

/** The texts of a list's rows in one column, top first. */
std::vector<std::u16string> Column(CListCtrl& list, int column)
{
    std::vector<std::u16string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).str());
    return texts;
}

// Takes one batch through start, pause, resume, failure, retry and quit. The steps build on one
// another: b's request count grows from 1 to 3, and each check relies on the state the step before
// it left.
TEST_F(SpoolerWindowTest, DownloadSavesTheTickedJobsIntoTheChosenFolderOneAfterAnother)
{
    const auto a = AddClip("a");
    const auto b = AddClip("b");
    const auto c = AddClip("c");
    AddSnapshot("shot");
    Pump();
    auto& container = window->GetContainer();
    ASSERT_EQ(container.GetItemCount(), 4);
    // Index 2, job c, stays unticked and must be left alone by everything the batch does.
    for (int i : {0, 1, 3})
        container.GetItems()[size_t(i)]->SetChecked(true);
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDownloadId, BN_CLICKED), 0);
    wq::CSpoolerSaveItemDlg& dialog = container.GetSaveDialog();
    ASSERT_TRUE(dialog.IsInUse());
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(Column(dialog.Items(), 0), (std::vector<std::u16string>{u"a", u"b", u"shot"})) << "the ticked jobs";
    EXPECT_EQ(Column(dialog.Items(), 2), (std::vector<std::u16string>{u"0 %", u"0 %", u"0 %"}));
    // While the batch is open the tiles and the bar take no input.
    window->PollSaveDialog();
    // The poll is what brings the window in line with the dialog: it disables the tiles and the
    // bar while a batch is in use, and a later poll enables them again.
    EXPECT_FALSE(container.IsWindowEnabled());
    EXPECT_FALSE(window->GetToolBar().IsWindowEnabled());
    // Qt disables a widget's children along with it, so this also shows that the dialog is not
    // caught up in the disabled container.
    EXPECT_TRUE(wq::mfc::WidgetOf(dialog)->isEnabled()) << "the dialog itself stays usable";

    // No folder, then a folder that does not exist: nothing starts.
    boxes.texts.clear();
    // No folder has been set yet, which gives the first of the two messages compared below; the
    // missing folder gives the second.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    dialog.SetFolder(wq::Utf8ToUtf16(dir / "missing").c_str());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    EXPECT_EQ(boxes.texts, (std::vector<CString>{u"Please select output path", u"The target folder does not exist"}));
    EXPECT_TRUE(a->requests.empty());

    // The exports go straight into the folder, one after another.
    wq::testing::TempDir out("wq-spooler-save");
    // This folder exists, so the same Start command now begins the task.
    dialog.SetFolder(out.path().c_str());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    ASSERT_EQ(a->requests.size(), 1u);
    // The target is the chosen folder with the clip's own file name, a.ava.
    EXPECT_EQ(a->requests[0].file, wq::Utf8ToUtf16(out / "a.ava"));
    EXPECT_TRUE(b->requests.empty());
    a->SetLastPacketTime(1300000005);
    // Progress comes in as a fraction and is shown in percent: 0.375 becomes 37.5, written with
    // four decimals, while exactly 0 and 100 have none.
    a->OnExportProgress(0.375);
    dialog.PollCurrentJob();
    EXPECT_EQ(dialog.Items().GetItemText(0, 2), u"37.5000 %");
    a->OnExportProgress(1.0);
    dialog.PollCurrentJob();
    EXPECT_EQ(dialog.Items().GetItemText(0, 2), u"100 %");
    // The same poll that sees a at 100 % starts b.
    ASSERT_EQ(b->requests.size(), 1u);
    EXPECT_TRUE(c->requests.empty()) << "not ticked";

    // Stop pauses the running clip; Start, answering No to the restart, resumes it where it was.
    boxes.answer = IDYES;
    // Four seconds into the range. This is the point the resumed export has to begin from.
    b->SetLastPacketTime(1300000004);
    b->OnExportProgress(0.4);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStopId, BN_CLICKED), 0);
    EXPECT_TRUE(b->IsStopped());
    // Part of b's file is in the folder when Start is pressed again. With No as the answer, the
    // second request begins at the last packet, 1300000004, instead of at the clip's start,
    // 1300000000.
    wq::testing::WriteFile(out / "b.ava", "partial");
    boxes.answer = IDNO;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    ASSERT_EQ(b->requests.size(), 2u);
    EXPECT_EQ(b->requests[1].start, 1300000004.0);
    // The index counts rows of the dialog, where b is second, so the resumed task did not go back
    // to a.
    EXPECT_EQ(dialog.GetCurrentIndex(), 1);
    EXPECT_EQ(Column(dialog.Log(), 1).front(), u"Resume Work") << "the newest line on top";

    // A failed clip stops the task with its reason; Start tries it again.
    boxes.texts.clear();
    b->OnExportError(3);
    dialog.PollCurrentJob();
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), u"Can't Export Clip (Server Error)");
    EXPECT_TRUE(boxes.skinned.back()) << "the failure's box carries the program's look";
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    // The first start, the resume and now the retry.
    EXPECT_EQ(b->requests.size(), 3u);
    b->SetLastPacketTime(1300000009);
    b->OnExportProgress(1.0);
    dialog.PollCurrentJob(); // b done: the snapshot is next
    dialog.PollCurrentJob(); // the snapshot is copied, the task ends
    EXPECT_EQ(wq::testing::ReadFile(out / "shot.jpg"), "picture");
    // The failure of b no longer counts once its retry has succeeded.
    EXPECT_EQ(dialog.GetErrorCount(), 0);
    EXPECT_EQ(boxes.texts.back(), u"Task Completed!");

    // Quit: the complete jobs leave the spooler (the saved files stay), the others stay unticked.
    container.GetItems()[2]->SetChecked(true);
    c->SetLastPacketTime(1300000001);
    c->OnExportProgress(0.1);
    boxes.answer = IDYES;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kCloseId, BN_CLICKED), 0);
    EXPECT_FALSE(dialog.IsInUse());
    EXPECT_FALSE(dialog.IsWindowVisible());
    // The jobs a, b and shot are complete and leave; c has only reached a tenth and was not in the
    // batch.
    ASSERT_EQ(manager->GetElementCount(), 1);
    EXPECT_EQ(manager->GetElement(0), c);
    // With the others gone, c's tile is now the first.
    EXPECT_FALSE(container.GetItems()[0]->IsChecked());
    EXPECT_TRUE(std::filesystem::exists(out / "shot.jpg"));
    // The spooler's own picture goes with its job; only the copy in the chosen folder remains.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.jpg"));
    // The dialog is no longer in use, and this poll gives the tiles their input back.
    window->PollSaveDialog();
    EXPECT_TRUE(container.IsWindowEnabled());
}

TEST_F(SpoolerWindowTest, EscapeLeavesTheSaveDialogOpenAndCloseAsksAlsoOnceTheBatchIsSaved)
{
    // Escape never closes the batch; Close asks "Quit Export?" (No keeps the batch), after the
    // report of a saved batch too, and Yes takes the saved job out of the spooler.
    AddSnapshot("shot");
    Pump();
    auto& container = window->GetContainer();
    container.GetItems()[0]->SetChecked(true);
    window->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(CSpoolerToolBar::kDownloadId, BN_CLICKED), 0);
    wq::CSpoolerSaveItemDlg& dialog = container.GetSaveDialog();
    ASSERT_TRUE(dialog.IsInUse());
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(wq::CSpoolerSaveItemDlg::kFolderId)) << "the batch starts with its folder";
    boxes.texts.clear();
    // IDCANCEL is the command a dialog receives for Escape; the dialog's own Close button sends
    // kCloseId.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Not even the question may appear, so the text list has to stay empty as well.
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(dialog.IsInUse()) << "Escape closed the batch";
    EXPECT_TRUE(dialog.IsWindowVisible());
    boxes.answer = IDNO;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kCloseId, BN_CLICKED), 0);
    EXPECT_EQ(boxes.texts, std::vector<CString>{u"Quit Export?"});
    EXPECT_TRUE(dialog.IsInUse()) << "No keeps the batch";

    wq::testing::TempDir out("wq-spooler-escape");
    dialog.SetFolder(out.path().c_str());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    dialog.PollCurrentJob(); // the snapshot is copied
    dialog.PollCurrentJob(); // the task ends: "Task Completed!"
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), u"Task Completed!");
    // Emptied so that the comparison below sees only what Close asks, not the report of the
    // finished task.
    boxes.texts.clear();
    boxes.answer = IDYES;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kCloseId, BN_CLICKED), 0);
    EXPECT_EQ(boxes.texts, std::vector<CString>{u"Quit Export?"});
    EXPECT_FALSE(dialog.IsInUse());
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(manager->GetElementCount(), 0) << "the saved job stays in the spooler";
}

TEST_F(SpoolerWindowTest, TheSaveDialogCopiesUnderAFreeNameAndRefusesARecordersStorage)
{
    auto& dialog = window->GetContainer().GetSaveDialog();
    wq::testing::TempDir out("wq-spooler-copy");
    wq::testing::WriteFile(dir / "photo.jpg", "new");
    // Both photo.jpg and photo(2).jpg are taken, so the copy has to count on to photo(3).jpg and
    // leave the existing files as they were.
    wq::testing::WriteFile(out / "photo.jpg", "old");
    wq::testing::WriteFile(out / "photo(2).jpg", "older");
    // Prepared without jobs, since this test calls the copy function directly.
    dialog.Prepare(nullptr, nullptr);
    dialog.SetFolder(out.path().c_str());
    EXPECT_TRUE(dialog.CopyFileUnique(wq::Utf8ToUtf16(dir / "photo.jpg"), wq::Utf8ToUtf16(out / "photo.jpg")));
    EXPECT_EQ(wq::testing::ReadFile(out / "photo(3).jpg"), "new");
    EXPECT_EQ(wq::testing::ReadFile(out / "photo.jpg"), "old");
    // The log names the target that was asked for, photo.jpg, although the copy went to
    // photo(3).jpg.
    EXPECT_EQ(Column(dialog.Log(), 1).front(), u"Copy To " + wq::Utf8ToUtf16(out / "photo.jpg") + u" successfully");

    // The disk a recorder records onto here is never a target.
    std::filesystem::path mount = std::filesystem::canonical(out.path());
    // The device number tells which file system a path lies on; a path that cannot be read gives
    // 0.
    const auto device = [](const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t(0);
    };
    // Climbs as long as the parent is on the same device and stops at the mount point. If /tmp is
    // a mount of its own, a folder in it ends at /tmp; without any separate mount the climb ends
    // at the root.
    while (mount != mount.root_path() && device(mount.parent_path()) == device(mount))
        mount = mount.parent_path();
    // What is forbidden is the mount point, not the folder itself, so the refusal below has to
    // come from the storage the folder lies on.
    dialog.AddForbiddenStorage(wq::Utf8ToUtf16(mount.string()));
    dialog.Prepare(nullptr, nullptr);
    boxes.texts.clear();
    dialog.SetFolder(out.path().c_str());
    // A refused folder is not kept, so the field stays empty and there is no target to start with.
    EXPECT_EQ(dialog.GetFolder(), u"");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Files could not export to storge " + wq::Utf8ToUtf16(mount.string()));
}

TEST_F(SpoolerWindowTest, TheFolderChooserOpensInTheProgramsLookAndFillsTheField)
{
    auto& dialog = window->GetContainer().GetSaveDialog();
    wq::testing::TempDir out("wq-spooler-chosen");
    dialog.Prepare(nullptr, nullptr);
    dialog.ShowWindow(SW_SHOW);
    CWnd* browse = dialog.GetDlgItem(0xFFFF); // the folder field's "..." button
    ASSERT_NE(browse, nullptr);
    bool asked = false;
    bool skinned = false;
    // Queued before the click, because the click does not return while the modal chooser is open.
    // The timer then fires inside the chooser's own event loop and can answer it.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda, so `asked` tells the test whether the
        // chooser was really found.
        ASSERT_NE(chooser, nullptr);
        asked = true;
        // Read while the chooser is open; after it has closed the setting must be off again, which
        // the test checks at its end.
        skinned = XTPSkinManager()->GetAutoApplyNewWindows() != FALSE;
        chooser->setDirectory(QString::fromStdString(out.path()));
        chooser->selectFile(QString::fromStdString(out.path()));
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class and still reaches the override.
        static_cast<QDialog*>(chooser)->accept();
    });
    QWidget* button = wq::mfc::WidgetOf(browse->m_hWnd);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(skinned) << "the chooser opens while new windows take the program's look";
    EXPECT_FALSE(XTPSkinManager()->GetAutoApplyNewWindows()) << "and only while it is open";
    EXPECT_EQ(dialog.GetFolder(), wq::Utf8ToUtf16(out.path()));
}

// Runs an export that has to fetch its events first, next to an event-log view that waits for
// answers of the same message. Answers are told apart by their request id, and that separation is
// what the test guards.
TEST_F(SpoolerWindowTest, AClipsReportListsTheEventsOfAllThreeSearchesAndLeavesTheEventLogViewAlone)
{
    LogOn();
    controller->GetPelionConfig()->general.SetAt(u"export_clip_witheventlog", u"y");
    // The recorder's events: one of each category in the clip's range (2011-03-13 07:06:40 to
    // 07:06:50 UTC), one after it.
    const std::pair<const char*, const char*> events[] = {{"19:1", "2011-03-13 07:06:41"},
                                                          {"21:1", "2011-03-13 07:06:43"},
                                                          {"20:1", "2011-03-13 07:06:45"},
                                                          {"20:1", "2011-03-13 07:07:30"}};
    for (const auto& [type, begin] : events) {
        wq::sim::SimEvent event;
        event.type = type;
        event.begin = begin;
        event.params.emplace_back("index.1", "1");
        recorder->admin().addEvent(event);
    }
    // Each event's line shows its time as the operator's clock reads it.
    const auto shownTime = [](const char* begin) {
        // The expected times go through the same conversion as the report's, so no time zone is
        // written into the test.
        CString text(wq::Utf8ToUtf16(begin).c_str());
        return wq::TarselUtility::VantorTimeToPelionTime(text).ToUtf8();
    };
    // The operator's event-log view shows the answer of a search of its own.
    auto* eventLog = new CEventLogView(controller.get()); // a view: it deletes itself with its window
    ASSERT_TRUE(eventLog->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 1));
    CEventLogView& view = *eventLog;
    // Called by hand, since no frame with a document is there to do it.
    view.OnInitialUpdate();
    const GUID operatorSearch{7, 7, 7, {7}};
    pelion::event::SearchRequests::Events().Begin();
    // The search is registered before its answer is sent, and the answer below carries the same
    // id, so the view takes it as its own.
    pelion::event::SearchRequests::Events().Add(operatorSearch);
    wq::CSearchEventLogObjContainer shown;
    shown.request = operatorSearch;
    wq::CEventLogObj seen;
    seen.begin_time = u"2011-03-13 07:00:00";
    shown.results.Push(seen);
    // The notice is made from the address of `shown` and is sent twice, so `shown` has to live
    // until the second sending.
    const wq::KernelNotice shownNotice = wq::MakeNotice(&shown);
    view.SendMessage(wq::wm_BK_MSG_ALARM_QUERY_EVENTS, 0, reinterpret_cast<LPARAM>(&shownNotice));
    ASSERT_EQ(view.Report().GetRecords()->GetCount(), 1);

    const auto a = AddClip("a");
    a->GetStreamSourceParams().host = "127.0.0.1";
    a->GetStreamSourceParams().user = "admin";
    a->GetStreamSourceParams().channel = wq::MakeChannel(1, 0);
    const auto b = AddClip("b");
    b->GetStreamSourceParams().host = "127.0.0.1";
    Pump();
    auto& container = window->GetContainer();
    container.CheckAll(true);
    container.SaveCheckedItems();
    auto& dialog = container.GetSaveDialog();
    wq::testing::TempDir out("wq-spooler-report");
    // The file is there before Start, and its content shows later whether the dialog left it
    // alone.
    wq::testing::WriteFile(out / "b.log", "kept"); // b has its report already
    dialog.SetFolder(out.path().c_str());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(wq::CSpoolerSaveItemDlg::kStartId, BN_CLICKED), 0);
    EXPECT_TRUE(a->requests.empty()) << "the export waits for its events";
    // An answer of another search changes nothing.
    dialog.SendMessage(wq::wm_BK_MSG_ALARM_QUERY_EVENTS, 0, reinterpret_cast<LPARAM>(&shownNotice));
    EXPECT_FALSE(std::filesystem::exists(out / "a.log"));

    // The recorder answers the three searches: the report lists every category's event of the
    // range, and then the export starts.
    ASSERT_TRUE(pelion::settings::test::PumpUntil([&] { return std::filesystem::exists(out / "a.log"); }));
    const std::string report = wq::testing::ReadFile(out / "a.log");
    // The file starts with the three bytes of the UTF-8 byte order mark.
    EXPECT_EQ(report.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(report.find("[Export Information]\r\nUser: admin\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Output File: a.ava  \r\n"), std::string::npos) << report;
    // The first three events lie between 07:06:40 and 07:06:50; the fourth, at 07:07:30, is 40
    // seconds past the end and must be missing.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(report.find(shownTime(events[i].second)), std::string::npos) << events[i].first << " in " << report;
    EXPECT_EQ(report.find(shownTime(events[3].second)), std::string::npos) << report;
    ASSERT_EQ(a->requests.size(), 1u);
    // The operator's view kept its own answer: nothing emptied it, nothing of the report's
    // searches reached it.
    EXPECT_EQ(view.Report().GetRecords()->GetCount(), 1);

    // The second's report exists: it starts at once, without searches.
    a->SetLastPacketTime(1300000009);
    a->OnExportProgress(1.0);
    // This poll sees a finished and starts b, whose request is there at once because no answer has
    // to be waited for.
    dialog.PollCurrentJob();
    EXPECT_EQ(b->requests.size(), 1u);
    EXPECT_EQ(wq::testing::ReadFile(out / "b.log"), "kept");
    // The view deletes itself along with its window, so neither `view` nor `eventLog` may be used
    // after this.
    view.DestroyWindow();
}

} // namespace

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CLoginDlg.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/AnswerChooser.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct MenuRecordingCell final : IViewerEventHandler {
    std::vector<std::string> calls;
    bool maximised = false;
    bool OnViewerClicked() override { return calls.push_back("clicked"), true; }
    bool QueryHost() override { return maximised; }
    void SetHighlight(int32_t count) override { calls.push_back("highlight " + std::to_string(count)); }
    void SetSelected(bool) override {}
    void Close() override { calls.push_back("close"); }
    void Refresh() override {}
};

/** A cell's drop target that keeps the payloads given to it without a drag. */
struct RecordingDrops final : IDragDropHandler {
    std::vector<std::u16string> dropped;
    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    void StartDrag() override {}
    void OnDragRegion(const ViewerRoi*) override {}
    void OnDropText(const std::u16string& payload) override { dropped.push_back(payload); }
};

// The items of a menu, one line each: its id (or the popup's text), ticks and greys, nested.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& out)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT state = ::GetMenuState(menu, UINT(i), MF_BYPOSITION);
        std::string line = indent;
        if (state & MF_SEPARATOR) {
            out.push_back(line + "-");
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        line += id == UINT(-1) ? std::string("popup") : std::to_string(id);
        if (state & MF_CHECKED)
            line += " ticked";
        if (state & MF_GRAYED)
            line += " greyed";
        out.push_back(line);
        if (HMENU sub = ::GetSubMenu(menu, i))
            Describe(sub, indent + "  ", out);
    }
}

void ClickButton(CWnd& dialog, int id)
{
    CWnd* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(wq::mfc::WidgetOf(*button), Qt::LeftButton);
}

class ViewerMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(viewer.CreateViewer(CRect(0, 0, 320, 240), &parent, 1));
        viewer.SetEventHandler(&cell);
        viewer.EnableOpenFileItem(false);
    }
    void TearDown() override
    {
        CViewerWnd::SetDurationAsker({});
        viewer.DestroyWindow();
        parent.DestroyWindow();
        wq::CAuthManager::GetInstance().ResetAll();
    }
    std::vector<std::string> Menu()
    {
        CMenu menu;
        viewer.BuildContextMenu(menu);
        std::vector<std::string> out;
        Describe(menu.GetSafeHmenu(), "", out);
        return out;
    }
    void Command(UINT id) { viewer.SendMessage(WM_COMMAND, id, 0); }
    /** A right click on the viewer and the item of that text chosen in the menu it opens. */
    void Choose(const QString& item)
    {
        wq::mfc::test::InMenus({[item](QMenu* m) {
            for (QAction* a : m->actions())
                if (a->text() == item) {
                    m->setActiveAction(a);
                    QTest::keyClick(m, Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << "no item " << item.toStdString();
            m->close();
        }});
        QWidget* widget = wq::mfc::WidgetOf(viewer);
        QTest::mouseClick(widget, Qt::RightButton, {}, widget->rect().center());
    }
    bool PumpUntil(const std::function<bool()>& done) { return wq::win::PumpMessagesUntil(done, 10000); }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info{2};
    CWnd parent;
    CViewerWnd viewer{&info, fake};
    MenuRecordingCell cell;
};

using Lines = std::vector<std::string>;

TEST_F(ViewerMenuTest, AnEmptyViewerOffersOnlyOpening)
{
    viewer.EnableOpenFileItem(true);
    EXPECT_EQ(Menu(), (Lines{"51115"}));
    info.SetViewerType(ViewerInfo::kTypeMap);
    EXPECT_EQ(Menu(), Lines{});
}

TEST_F(ViewerMenuTest, ACellOffersTheProgramsCamerasAndMapsAndDropsTheChosenOnesPayload)
{
    // The cameras under "Show Camera", one sub-menu per recorder when there are several, the
    // maps under "Show Map"; the chosen one's payload goes to the cell as its drop would. A
    // viewer outside a cell (no drop target) offers none.
    using Kind = CViewerWnd::OfferedContent::Kind;
    CViewerWnd::SetContentOffer([] {
        return std::vector<CViewerWnd::OfferedContent>{{Kind::kCamera, u"North", u"Gate", u"<gate/>"},
                                                       {Kind::kMap, u"Map", u"Plan", u"<plan/>"},
                                                       {Kind::kCamera, u"North", u"Yard", u"<yard/>"},
                                                       {Kind::kCamera, u"South", u"Dock", u"<dock/>"}};
    });
    EXPECT_EQ(Menu(), Lines{}) << "offered outside a cell";
    RecordingDrops drops;
    viewer.SetDragDropHandler(&drops);
    EXPECT_EQ(Menu(), (Lines{"popup", "  popup", "    51300", "    51301", "  popup", "    51302", "popup", "  51303"}));
    Command(CViewerWnd::kFirstOffer + 2);
    Command(CViewerWnd::kFirstOffer + 3);
    EXPECT_EQ(drops.dropped, (std::vector<std::u16string>{u"<dock/>", u"<plan/>"}));
    // One recorder: its cameras straight under "Show Camera".
    CViewerWnd::SetContentOffer([] {
        return std::vector<CViewerWnd::OfferedContent>{{Kind::kCamera, u"North", u"Gate", u"<gate/>"}};
    });
    EXPECT_EQ(Menu(), (Lines{"popup", "  51300"}));
    CViewerWnd::SetContentOffer({});
    viewer.SetDragDropHandler(nullptr);
}

TEST_F(ViewerMenuTest, LiveStreamWithPtzPresetsCodecsAndRecording)
{
    fake->answers.ptzAuthority = true;
    fake->answers.manualRecordAuthority = true;
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{3, 22}, true);
    info.SetFulfilled(true);
    cell.maximised = true;
    const Lines lines = Menu();
    // Presets greyed while none are known, the fill setting ticked, the cell maximised.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "popup greyed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "51124 greyed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  51111 ticked"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "51103 ticked"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  51126"), lines.end()); //< manual recording
    EXPECT_EQ(lines.back(), "51105");
    // Codecs: only with two or more of them live.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  51135"), 0);
}

TEST_F(ViewerMenuTest, CommandsReachTheController)
{
    fake->answers.manualRecordAuthority = true;
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{3, 0}, true);
    fake->clearCalls();
    Command(CViewerWnd::kRecord10min);
    Command(CViewerWnd::kFitViewer);
    Command(CViewerWnd::kToHome);
    EXPECT_TRUE(fake->called("manualRecord(600)"));
    EXPECT_TRUE(fake->called("setDisplayMode(1)"));
    EXPECT_TRUE(fake->called("callPreset(0)"));
    EXPECT_TRUE(info.IsFulfilled());

    // A cancelled duration dialog records nothing; an answer records that long.
    fake->clearCalls();
    CViewerWnd::SetDurationAsker([](CWnd*) { return std::optional<double>(); });
    Command(CViewerWnd::kRecordMore);
    EXPECT_FALSE(fake->called("manualRecord"));
    CViewerWnd::SetDurationAsker([](CWnd*) { return std::optional<double>(45); });
    Command(CViewerWnd::kRecordMore);
    EXPECT_TRUE(fake->called("manualRecord(45)"));

    Command(CViewerWnd::kCodecH264);
    EXPECT_EQ(info.Connection().channel, (wq::ChannelId{3, 23}));
    Command(CViewerWnd::kDisconnect);
    EXPECT_EQ(cell.calls.back(), "close");
}

// The operator picks a recording file: it plays with the index beside it.
TEST_F(ViewerMenuTest, OpenAvaFilePlaysTheChosenRecording)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString clip = folder.filePath("gate.ava");
    QFile touch(clip);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    viewer.EnableOpenFileItem(true);
    wq::mfc::test::AnswerChooser(clip);
    Choose("Open AVA File");
    const std::string opened = "openFile(" + clip.toStdString() + "," + folder.filePath("gate.pmf").toStdString() + ")";
    EXPECT_TRUE(PumpUntil([&] { return fake->called(opened); })) << opened;
    EXPECT_EQ(info.GetViewerType(), ViewerInfo::kTypeFile);
}

// The operator names a recorder stream in the log-in dialog: OK opens it with the account given
// there; the dialog is kept and comes back with the entries of the last connection.
TEST_F(ViewerMenuTest, OpenStreamingOpensTheStreamTheLogInDialogNames)
{
    viewer.EnableOpenStreamingItem(true);
    Choose("Open Streaming");
    ASSERT_TRUE(PumpUntil([&] { return viewer.LoginDialog() && viewer.LoginDialog()->IsWindowVisible(); }));
    CLoginDlg& dialog = *viewer.LoginDialog();
    using namespace nimbra::res;
    dialog.AddressControl().SetAddress(10, 0, 0, 7);
    dialog.SetDlgItemText(IDC_SERVER_PORT, u"4100");
    dialog.SetDlgItemText(IDC_MAIN_CHANNEL, u"3");
    dialog.SetDlgItemText(IDC_SUB_CHANNEL, u"22");
    dialog.SetDlgItemText(IDC_USERNAME, u"guest");
    dialog.SetDlgItemText(IDC_PASSWORD, u"pw");
    ClickButton(dialog, IDOK);
    EXPECT_TRUE(PumpUntil([&] { return fake->called("openStream(2,2,10.0.0.7,4100,50000,59999,guest,***,3:22,1)"); }));
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(info.Connection().address, u"10.0.0.7");

    Choose("Open Streaming");
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsWindowVisible(); }));
    EXPECT_EQ(viewer.LoginDialog(), &dialog);
    CString port;
    dialog.GetDlgItemText(IDC_SERVER_PORT, port);
    EXPECT_EQ(port, CString(u"4100"));
    ClickButton(dialog, IDCANCEL);
}

// The operator saves the camera's position in a slot with a name: the slot's number and the name
// go to the camera.
TEST_F(ViewerMenuTest, SavePresetSavesTheChosenSlotUnderItsName)
{
    fake->answers.ptzAuthority = true;
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{3, 0}, true);
    fake->emitPresets(true, {{0, "Home"}, {1, "Door"}});
    ASSERT_TRUE(fake->waitIdle());
    ASSERT_TRUE(PumpUntil([&] { return viewer.GetPresets().size() == 2; }));
    bool answered = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CSavePresetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (!dialog || answered)
            return;
        answered = true;
        EXPECT_EQ(dialog->SlotList().GetCount(), 16) << "slots 1 to 16; home is not one of them";
        dialog->SlotList().SetCurSel(2);
        dialog->TagBox().SetWindowText(u"Gate");
        ClickButton(*dialog, IDOK);
    });
    watcher.start(10);
    fake->clearCalls();
    Choose("Save Preset..");
    EXPECT_TRUE(PumpUntil([&] { return fake->called("savePreset(3,Gate)"); }));
    EXPECT_TRUE(answered);
}

} // namespace

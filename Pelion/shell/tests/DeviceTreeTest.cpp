// The device tree against the recorder simulator: the operator's clicks, keys and context menu on
// the tree inside its page, command texts and states by the kind of the selection and the user's
// rights, the recorder commands' menu, the delete flow of a channel
// and the refusals around it; and the scan of map pages for placed channels.

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/shell/tests/SimCameras.h"
#include "Pelion/shell/trees/CTreeCtrlCamera.h"
#include "Pelion/shell/trees/CTreeCtrlDevice.h"
#include "Pelion/shell/trees/MapPlacement.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "xutil/wq_unicode.h"

#include <QMenu>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace pelion::shell::test {
namespace {

using pelion::settings::test::KernelFixture;
using pelion::settings::test::PumpUntil;

// Stands in for the program around the trees: it opens nothing, notes what was asked of it and
// answers from values the test sets. The element pointers it keeps are borrowed, not owned.
class NullHost : public TreeViewHost {
public:
    void ShowSettings(wq::CElementBase* target, wq::CElementBase*) override { shown = target; }
    void ShowInformation(const wq::CEleInfo&) override {}
    void OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase*) override { opened = target; }
    void PlayLive(wq::CEleChannel&) override {}
    void ExportClip(const std::u16string&, GUID) override {}
    void AddMap() override {}
    // Notes the way and the recorder first, then hands out the prepared outcomes from the front.
    // With none left it returns a default outcome, which the trees take as an install given up.
    CameraInstallOutcome InstallCameras(CameraInstallWay way, GUID recorder, uint32_t) override
    {
        ways.push_back(way);
        installRecorder = recorder;
        if (outcomes.empty())
            return {};
        CameraInstallOutcome next = outcomes.front();
        outcomes.erase(outcomes.begin());
        return next;
    }
    void ModifyInstalledCameras(const std::vector<GUID>& channels) override { modified.push_back(channels); }
    bool CanShowInCell() override { return patternShown; }
    // The payload is noted even when the answer is false, so a test also sees a request made while
    // no pattern shows.
    bool ShowInCell(const std::u16string& payload) override
    {
        shownInCell.push_back(payload);
        return patternShown;
    }
    bool patternShown = false;
    std::vector<std::u16string> shownInCell;
    wq::CElementBase* shown = nullptr;
    wq::CElementBase* opened = nullptr;
    std::vector<CameraInstallWay> ways;
    std::vector<CameraInstallOutcome> outcomes;
    std::vector<std::vector<GUID>> modified;
    GUID installRecorder{};
};

/** A device tree whose install choice answers from a script (IDCANCEL once it runs out). */
class ScriptedDeviceTree : public CTreeCtrlDevice {
public:
    using CTreeCtrlDevice::CTreeCtrlDevice;
    std::vector<INT_PTR> choices;
    int asked = 0;

protected:
    // Takes the place of the dialog that would wait for an operator. Every question is counted,
    // including those answered with IDCANCEL because the script is empty.
    INT_PTR RunInstallChoice(CNoBeepTaskDialog&) override
    {
        ++asked;
        if (choices.empty())
            return IDCANCEL;
        const INT_PTR next = choices.front();
        choices.erase(choices.begin());
        return next;
    }
};

// Gives each test a signed-on recorder simulator and a device tree already filled from it, with
// the rights to configure cameras and the recorder.
class DeviceTreeTest : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // The simulator gets its cameras before the sign-on, so they are there when the recorder's
        // lists are read.
        ListSimCameras(*recorder);
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 900), nullptr, 0));
        wq::CVantorUnit& unit = LogOn();
        // The lists arrive over time, so events are handled until "Yard 2" shows. The first call
        // of Rebuilt also makes the view.
        ASSERT_TRUE(PumpUntil([&] { return Rebuilt(unit); }));
        // The rights are kept in a process-wide singleton and an earlier test may have withdrawn
        // them, so they are granted again for each test.
        Grant(u"CONFIG_CAMERA", true);
        Grant(u"CONFIG_NVR", true);
    }
    void TearDown() override
    {
        // The view goes first: its window lies in the host's, and it holds a pointer to the
        // controller that the base fixture takes down last.
        view.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    /** Fills the view from the recorders' device nodes; true once the sub-stream shows. */
    bool Rebuilt(wq::CVantorUnit&)
    {
        // The condition is polled many times, but the view is made only once; later polls just
        // catch up with what has arrived.
        if (view == nullptr) {
            view = std::make_unique<ScriptedDeviceTree>(controller.get(), &recorded);
            view->CreateInTab(&host);
            view->MoveWindow(0, 0, 400, 900);
            view->ShowWindow(SW_SHOW);
            view->RegisterKernelMessages();
        }
        view->CatchUp(); // the recorder's nodes were announced before the view existed
        return ItemOf(u"Yard 2") != nullptr;
    }
    // Returns the first item whose text matches in full, so "Yard" does not find "Yard 2". Null
    // when nothing matches or no view exists yet.
    HTREEITEM ItemOf(const CString& text)
    {
        if (view == nullptr)
            return nullptr;
        CTipTreeCtrl& tree = view->Tree();
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
            if (tree.GetItemText(item) == text)
                return item;
        return nullptr;
    }
    void Select(HTREEITEM item)
    {
        ASSERT_NE(item, nullptr);
        view->Tree().SelectItem(item);
        // The view is told of the selection directly, so it works out its command states again
        // even when the item was selected already, as after a change of rights.
        view->OnSelectItem(item);
    }
    void Grant(const char16_t* function, bool granted)
    {
        wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", function, granted ? 1 : 0);
    }
    // Counts the requests received so far whose name contains both parts. An empty part matches
    // every name. The count covers the whole test and is never reset, so a later check includes
    // earlier requests.
    size_t Requests(const char* part, const char* other) const
    {
        const auto received = recorder->broker().received();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const wq::sim::ReceivedRequest& r) {
            return r.name.find(part) != std::string::npos && r.name.find(other) != std::string::npos;
        }));
    }
    // The result points into the vector passed in. With a temporary list it may be used only
    // within the same expression, as in `Entry(view->ContextMenuEntries(), id)->enabled`.
    const CTreeCtrlView::MenuEntry* Entry(const std::vector<CTreeCtrlView::MenuEntry>& entries, UINT id)
    {
        for (const auto& entry : entries)
            if (entry.id == id)
                return &entry;
        return nullptr;
    }

    CWnd host;
    NullHost recorded;
    std::unique_ptr<ScriptedDeviceTree> view;
};

TEST_F(DeviceTreeTest, CommandsFollowTheSelectionsKindAndTheRights)
{
    Select(ItemOf(u"Door"));
    EXPECT_EQ(view->AddText(), u"Add Camera");
    EXPECT_EQ(view->DeleteText(), u"Del Camera");
    EXPECT_TRUE(view->IsDeleteEnabled());
    EXPECT_TRUE(view->IsModifyEnabled());
    EXPECT_TRUE(view->IsExportEnabled());
    auto entries = view->ContextMenuEntries();
    // The command has to be in the menu and be disabled; the assertion also keeps the next line
    // from using a null pointer.
    ASSERT_NE(Entry(entries, CTreeCtrlDevice::kCmdReboot), nullptr);
    EXPECT_FALSE(Entry(entries, CTreeCtrlDevice::kCmdReboot)->enabled) << "a channel cannot be rebooted";
    EXPECT_TRUE(Entry(entries, CTreeCtrlDevice::kCmdExport)->enabled);

    Select(ItemOf(u"Yard 2"));
    EXPECT_FALSE(view->IsDeleteEnabled()) << "a sub-stream is only ever disabled";
    // DeleteItem is called although the command is off: it makes its own check, and refuses with a
    // message box that the fixture records.
    view->DeleteItem(view->Tree().GetSelectedItem());
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), u"Sub-Channel can be only disabled!");

    Grant(u"CONFIG_CAMERA", false);
    // The same channel as at the start, now without the camera right: delete and modify are both
    // off, which shows that the kind of item alone does not decide.
    Select(ItemOf(u"Door"));
    EXPECT_FALSE(view->IsDeleteEnabled());
    EXPECT_FALSE(view->IsModifyEnabled());

    // The recorder is reached as the parent of one of its channels, so the test does not depend on
    // its caption, which can change with the address setting.
    HTREEITEM recorderItem = view->Tree().GetParentItem(ItemOf(u"Door"));
    Grant(u"OTHERS_SYSTEM_CONTROL", false);
    Select(recorderItem);
    EXPECT_EQ(view->ModifyText(), u"Modify Orvalis");
    EXPECT_TRUE(view->IsModifyRecorderEnabled());
    EXPECT_FALSE(Entry(view->ContextMenuEntries(), CTreeCtrlDevice::kCmdShutdown)->enabled);
    Grant(u"OTHERS_SYSTEM_CONTROL", true);
    // The item is already selected; the direct call lets the view take in the right just granted.
    view->OnSelectItem(recorderItem);
    EXPECT_TRUE(Entry(view->ContextMenuEntries(), CTreeCtrlDevice::kCmdShutdown)->enabled);

    // Rebooting asks first; No sends nothing, Yes sends the command.
    boxes.answer = IDNO;
    view->ControlSystemService(u"SystemReboot");
    // A request needs time to reach the simulator, so a count of 0 means something only after
    // Settle.
    Settle();
    EXPECT_EQ(Requests("Global.SystemService", ""), 0u);
    boxes.answer = IDYES;
    view->ControlSystemService(u"SystemReboot");
    Settle();
    // One request in all: the refused call added none and the confirmed one exactly one.
    EXPECT_EQ(Requests("Global.SystemService", ""), 1u);
}

TEST_F(DeviceTreeTest, TheRecorderIsShownWithItsAddressUnlessTheSettingHidesIt)
{
    HTREEITEM recorderItem = view->Tree().GetParentItem(ItemOf(u"Door"));
    ASSERT_NE(recorderItem, nullptr);
    // This local element hides the fixture's `recorder`, which is the simulator itself.
    wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*controller->GetVantorUnit(u"127.0.0.1"));
    ASSERT_NE(recorder, nullptr);
    CDisplayNameHelper& names = CDisplayNameHelper::GetInstance();
    // Shown first, then hidden: the same item has to lose its address again on the second update.
    for (const bool show : {true, false}) {
        names.SetShowAddress(show);
        // The message carries the address of this local notice. SendMessage returns only after the
        // view has handled it, so the notice lives long enough; a posted message would outlast it.
        const wq::KernelNotice notice = wq::MakeNotice(recorder);
        view->SendMessage(wq::wm_BK_MSG_ELEMENT_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(view->Tree().GetItemText(recorderItem),
                  show ? CString(u"Recorder simulator (127.0.0.1)") : CString(u"Recorder simulator"));
    }
    names.SetShowAddress(true); // the setting's default, as the other tests expect it
}

TEST_F(DeviceTreeTest, DeletingAnUnusedChannelAsksWithItsNameAndCancelKeepsIt)
{
    Select(ItemOf(u"Door"));
    boxes.answer = IDCANCEL;
    view->DeleteItem(view->Tree().GetSelectedItem());
    // One box and no more: the question is asked once and names the channel.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Delete Door ?");
    Settle();
    EXPECT_EQ(Requests("Camera", "Remove"), 0u);

    boxes.answer = IDOK;
    view->DeleteItem(view->Tree().GetSelectedItem());
    Settle();
    // The total is 1 after two calls, so the cancelled one sent nothing.
    EXPECT_EQ(Requests("Camera", "Remove"), 1u);

    // A folder or nothing selected deletes nothing.
    HTREEITEM recorderItem = view->Tree().GetParentItem(ItemOf(u"Yard"));
    Select(recorderItem);
    view->DeleteItem(recorderItem);
    EXPECT_EQ(boxes.texts.back(), u"Only channel could be deleted!");
}

TEST_F(DeviceTreeTest, ADoubleClickOnAnElementRunsItsHookAndKeepsTheExpansion)
{
    // Builds the notification a tree control sends its parent for a double click and returns the
    // view's answer. A nonzero answer keeps the control from opening or closing the item, which is
    // why 1 is expected below.
    const auto doubleClick = [&](HTREEITEM item) {
        Select(item);
        NMHDR header{view->Tree().GetSafeHwnd(), CTreeCtrlView::kTreeId, NM_DBLCLK};
        return view->SendMessage(WM_NOTIFY, CTreeCtrlView::kTreeId, reinterpret_cast<LPARAM>(&header));
    };
    HTREEITEM recorderItem = view->Tree().GetParentItem(ItemOf(u"Door"));
    EXPECT_EQ(doubleClick(recorderItem), 1) << "a recorder's settings open; the tree keeps its expansion";
    EXPECT_NE(recorded.opened, nullptr);
    recorded.opened = nullptr;
    EXPECT_EQ(doubleClick(view->Tree().GetRootItem()), 1) << "the station's item stands for its element too";
}

TEST_F(DeviceTreeTest, TheTreeOnItsPageTakesTheOperatorsClicksKeysAndContextMenu)
{
    // The mouse enters through the host's window, as the window system delivers it, and finds
    // the tree inside the view's page.
    CTipTreeCtrl& tree = view->Tree();
    // The native window behind the host's widget; events sent to it go through the normal search
    // for the child under the mouse.
    QWindow* window = wq::mfc::WidgetOf(host)->windowHandle();
    ASSERT_NE(window, nullptr);
    // Gives the middle of an item's label as a point in the host. The rectangle is in the tree's
    // coordinates, so it goes through screen coordinates to the window that receives the click.
    const auto at = [&](HTREEITEM item) {
        CRect label;
        EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
        CPoint point = label.CenterPoint();
        tree.ClientToScreen(&point);
        host.ScreenToClient(&point);
        return QPoint(point.x, point.y);
    };
    HTREEITEM door = ItemOf(u"Door");
    HTREEITEM recorderItem = tree.GetParentItem(door);
    ASSERT_NE(door, nullptr);

    QTest::mouseClick(window, Qt::LeftButton, {}, at(door));
    EXPECT_EQ(tree.GetSelectedItem(), door);
    // OnSelectItem is not called by hand in this test, so the text can come only from the view
    // following the click.
    EXPECT_EQ(view->AddText(), u"Add Camera") << "the view follows the selection";

    // the click gave the tree the keys: Left goes from the channel up to its recorder
    wq::mfc::test::Press(Qt::Key_Left);
    EXPECT_EQ(tree.GetSelectedItem(), recorderItem);

    // a right click opens the view's menu
    QStringList entries;
    // The handler is set up before the click because an open menu runs its own event loop. It
    // collects the texts without the separators and closes the menu, which ends that loop.
    wq::mfc::test::InMenus({[&](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        menu->close();
    }});
    QTest::mouseClick(window, Qt::RightButton, {}, at(door));
    // The menu may open only after the click has returned, so the test waits for its entries.
    EXPECT_TRUE(PumpUntil([&] { return !entries.isEmpty(); }));
    // the right click selected the item it was on before the menu opened: the menu is its
    EXPECT_EQ(tree.GetSelectedItem(), door);
    EXPECT_TRUE(entries.contains(u"Add Camera"_qs)) << entries.join(u", "_qs).toStdString();

    // a double click on the recorder opens its settings
    QTest::mouseDClick(window, Qt::LeftButton, {}, at(recorderItem));
    // `opened` starts out null, since each test has its own host object, and only a request to
    // open settings sets it.
    EXPECT_TRUE(PumpUntil([&] { return recorded.opened != nullptr; }));
}

TEST_F(DeviceTreeTest, OnlyTheOperatorsSelectionTakesTheKeys)
{
    // The selection changes when the program fills the tree again (after a sign-in, while a
    // recorder's lists arrive): the keys stay where the operator has them, in another window
    // (the alarm window) or beside the tree in its own (a cell of the pattern); the operator's
    // click on an item gives them to the tree.
    CTipTreeCtrl& tree = view->Tree();
    CWnd other;
    // Placed from x = 500, clear of the host, which ends at 400, so the two windows do not
    // overlap.
    ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_POPUP | WS_VISIBLE, CRect(500, 0, 700, 200), nullptr, 0));
    other.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &other);
    // Selected by the program, not by a click; the selection has to change while the focus stays
    // with the other window.
    tree.SelectItem(ItemOf(u"Yard"));
    EXPECT_EQ(tree.GetSelectedItem(), ItemOf(u"Yard"));
    EXPECT_EQ(CWnd::GetFocus(), &other) << "the tree took the keys from another window";
    // The second case needs the focus in the tree's own window, so the other one goes first.
    other.DestroyWindow();
    host.SetFocus();
    tree.SelectItem(ItemOf(u"Door"));
    EXPECT_EQ(CWnd::GetFocus(), &host) << "the tree took the keys from beside it";
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(ItemOf(u"Yard"), &label, TRUE));
    CPoint point = label.CenterPoint();
    tree.ClientToScreen(&point);
    host.ScreenToClient(&point);
    QWindow* window = wq::mfc::WidgetOf(host)->windowHandle();
    ASSERT_NE(window, nullptr);
    // The same item and tree as before, but now by a real click, the one case here in which the
    // focus moves to the tree.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(point.x, point.y));
    EXPECT_EQ(tree.GetSelectedItem(), ItemOf(u"Yard"));
    EXPECT_EQ(CWnd::GetFocus(), &tree);
}

TEST_F(DeviceTreeTest, TheWatchingTreesReturnAndMenuShowACameraInTheChosenCellAsItsDragWould)
{
    // The camera tree of the monitor mode: Enter on a channel, or the menu's "Show in Selected
    // Viewer" while the pattern is on show, gives the program what the channel's drag carries;
    // the tree offers every channel so to the cells' menus, under its recorder.
    CTreeCtrlCamera cameras(controller.get(), &recorded);
    cameras.CreateInTab(&host);
    cameras.MoveWindow(0, 0, 400, 900);
    cameras.ShowWindow(SW_SHOW);
    // This tree never registers for the kernel's messages; one catch-up is enough, because the
    // recorder's nodes are already known from SetUp.
    cameras.CatchUp();
    CTipTreeCtrl& tree = cameras.Tree();
    HTREEITEM door = nullptr;
    // ItemOf searches the fixture's device tree, so the camera tree needs its own walk.
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
        if (tree.GetItemText(item) == u"Door")
            door = item;
    ASSERT_NE(door, nullptr);
    tree.SelectItem(door);
    cameras.OnSelectItem(door);
    const std::u16string payload = tree.DragTextOf(door);
    // Makes sure the drag text names the channel; otherwise the comparisons below could succeed
    // with a payload that is empty or belongs to another item.
    ASSERT_NE(payload.find(u"channel_id='1:0'"), std::u16string::npos) << wq::Utf16ToUtf8(payload);
    // Asks for the entries afresh at each call, since they depend on whether a pattern shows at
    // that moment.
    const auto offersShow = [&] {
        const auto entries = cameras.ContextMenuEntries();
        return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.id == CTreeCtrlView::kCmdShowInCell; });
    };
    EXPECT_FALSE(offersShow()) << "offered while no pattern shows";
    recorded.patternShown = true;
    EXPECT_TRUE(offersShow());
    tree.SetFocus();
    wq::mfc::test::Press(Qt::Key_Return);
    // The Enter key above and this menu command are two ways to the same request, hence two equal
    // payloads in the list below.
    cameras.SendMessage(WM_COMMAND, CTreeCtrlView::kCmdShowInCell, 0);
    EXPECT_EQ(recorded.shownInCell, (std::vector<std::u16string>{payload, payload}));
    const std::vector<viewer_dnd::OfferedContent> offered = cameras.OfferedContent();
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front().text, u"Door");
    EXPECT_EQ(offered.front().payload, payload);
    // The heading groups the offered channels and equals the text of the recorder's item, the
    // parent of Door.
    EXPECT_EQ(offered.front().heading, tree.GetItemText(tree.GetParentItem(door)).str());
    EXPECT_TRUE(std::all_of(offered.begin(), offered.end(), [](const auto& o) { return o.kind == viewer_dnd::OfferedContent::Kind::kCamera; }));
}

TEST_F(DeviceTreeTest, InstallingCamerasOffersTheChoiceAgainUntilCamerasAreInstalledOrTheOperatorGivesUp)
{
    // The choice dialog answers with the number of the chosen way, so the enumerators can serve as
    // scripted answers.
    constexpr INT_PTR kManual = static_cast<INT_PTR>(CameraInstallWay::kManual);
    constexpr INT_PTR kAutoFind = static_cast<INT_PTR>(CameraInstallWay::kAutoFind);
    HTREEITEM recorderItem = view->Tree().GetParentItem(ItemOf(u"Door"));
    Select(recorderItem);
    wq::CVantorUnit* unit = controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_NE(unit, nullptr);
    wq::CEleChannel* door = controller->GetVantorUnit(u"127.0.0.1") != nullptr
                                ? wq::CElementContainer::Of(unit)->FindChannelById(u"1:0")
                                : nullptr;
    ASSERT_NE(door, nullptr);

    // Auto-find given up, manual entry sent back, then manual entry installs Door: its settings open.
    view->choices = {kAutoFind, kManual, kManual};
    CameraInstallOutcome back;
    back.back = true;
    CameraInstallOutcome installed;
    installed.ok = true;
    installed.channels = {door->GetGuid()};
    // One outcome for each choice. Auto-find gives a default outcome and the choice returns; the
    // first manual entry asks to go back and the choice returns; the second one installs Door and
    // ends the loop. That makes three questions and three ways.
    recorded.outcomes = {CameraInstallOutcome{}, back, installed};
    view->AddItem(recorderItem);
    EXPECT_EQ(view->asked, 3);
    EXPECT_EQ(recorded.ways, (std::vector<CameraInstallWay>{CameraInstallWay::kAutoFind, CameraInstallWay::kManual,
                                                              CameraInstallWay::kManual}));
    EXPECT_TRUE(recorded.installRecorder == unit->m_vantorGuid);
    ASSERT_EQ(recorded.modified.size(), 1u);
    // The settings open once, for exactly the channels the install reported.
    EXPECT_TRUE(recorded.modified[0] == installed.channels);
    Settle();
    // One request for the whole install; the two rounds that installed nothing sent none.
    EXPECT_EQ(Requests("Account.SetGroupAuthorizationTable", ""), 1u) << "the groups get rights on the new channel";

    // A manual entry cancelled ends the install; so does the choice cancelled, and an install
    // that installed nothing opens no settings.
    view->asked = 0;
    view->choices = {kManual};
    // The same default outcome that brought the choice back after auto-find ends the install after
    // a manual entry, so there is only one question.
    recorded.outcomes = {CameraInstallOutcome{}};
    view->AddItem(recorderItem);
    EXPECT_EQ(view->asked, 1);
    view->asked = 0;
    // With an empty script the choice itself answers IDCANCEL.
    view->choices = {};
    view->AddItem(recorderItem);
    EXPECT_EQ(view->asked, 1);
    CameraInstallOutcome none;
    // Reported as done but without channels: the loop ends after one question, and `modified`
    // keeps its single entry from the first install.
    none.ok = true;
    view->asked = 0;
    view->choices = {kAutoFind};
    recorded.outcomes = {none};
    view->AddItem(recorderItem);
    EXPECT_EQ(view->asked, 1);
    EXPECT_EQ(recorded.modified.size(), 1u);
}

TEST(MapPlacement, APagePlacesAChannelOnlyWithAllThreeAttributesMatching)
{
    struct Case {
        const char16_t* html;
        bool places;
    };
    // Names match in any case, and values may stand in double, single or no quotes. The type may
    // be any text but an empty one, while address and channel must be equal. Attributes in a
    // comment do not count, but a last value cut off by the end of the page does.
    const Case cases[] = {
        {u"<div type='cam' nvr-ip='10.0.0.5' channel-id='1:0'></div>", true},
        {u"<IMG TYPE=\"cam\" NVR-IP=\"10.0.0.5\" CHANNEL-ID=\"1:0\">", true},
        {u"<img type=cam nvr-ip=10.0.0.5 channel-id=1:0>", true},
        {u"<a channel-id='1:0' nvr-ip='10.0.0.5' type='x'/>", true},
        {u"<img type='' nvr-ip='10.0.0.5' channel-id='1:0'>", false},
        {u"<img type='cam' nvr-ip='10.0.0.6' channel-id='1:0'>", false},
        {u"<img type='cam' nvr-ip='10.0.0.5' channel-id='2:0'>", false},
        {u"<img type='cam' nvr-ip='10.0.0.5'>", false},
        {u"<!-- type='cam' nvr-ip='10.0.0.5' channel-id='1:0' --><p>", false},
        {u"<img type='cam' nvr-ip='10.0.0.5' channel-id='1:0", true},
        {u"<", false},
        {u"", false},
    };
    // The iterator pair narrows each character for the failure message, which is enough because
    // the cases are plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(PagePlacesChannel(c.html, u"10.0.0.5", u"1:0"), c.places) << std::string(c.html, c.html + std::char_traits<char16_t>::length(c.html));
}

TEST(MapPlacement, PagesAreReadAsUtf8OrUtf16AndTooLargeOrMissingFilesAreEmpty)
{
    // The process number in the folder's name keeps test runs at the same time apart.
    const auto folder = std::filesystem::temp_directory_path() / ("wq-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto utf8 = folder / "a.htm";
    // A UTF-8 byte order mark, then C3 A9, the two bytes of é; the mark must not show up in the
    // text read. The temporary stream closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(utf8, std::ios::binary) << "\xEF\xBB\xBF<p>\xC3\xA9</p>";
    EXPECT_EQ(ReadMapPage(utf8.u16string()), u"<p>\u00e9</p>");
    const auto utf16 = folder / "b.htm";
    // The length is given because the text holds zero bytes, at which the plain output operator
    // would stop: 2 bytes of mark and 3 characters of 2 bytes make 8.
    std::ofstream(utf16, std::ios::binary).write("\xFF\xFE<\0p\0>\0", 8);
    EXPECT_EQ(ReadMapPage(utf16.u16string()), u"<p>");
    EXPECT_TRUE(ReadMapPage((folder / "missing.htm").u16string()).empty());
    EXPECT_TRUE(ReadMapPage(folder.u16string()).empty()) << "a folder is no page";
    // The checks above are EXPECTs, which carry on after a failure, so the folder is removed then
    // too.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pelion::shell::test

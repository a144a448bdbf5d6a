// The common dialogs driven offscreen against a fake kernel: the alias editor, the output
// control, the remote commands and the channel removal.

#include "Pelion/common/dialogs/CDlgDOControl.h"
#include "Pelion/common/dialogs/CDlgDelChannelConfirm.h"
#include "Pelion/common/dialogs/CDlgHWMEditAlias.h"
#include "Pelion/common/dialogs/CDlgRPCManager.h"
#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/QtBridge.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelion::res;
using pelion::test::FakeKernel;
using pelion::test::MakeUnit;
using pelion::test::RecordingBoxes;
using pelion::test::RunModal;

namespace {

// The cast yields null when the window's widget is not a QLineEdit, so callers check the pointer
// before they type into it.
QLineEdit* LineEditOf(CWnd& wnd) { return qobject_cast<QLineEdit*>(wq::mfc::WidgetOf(wnd.m_hWnd)); }

/** A tree whose selected row is a column-tree row: name, a tab, the reading. */
struct SensorTree {
    // The host window has to exist first because the tree is created as its child. The row's text
    // carries a tab between name and reading, and the row is selected because the dialog is handed
    // the tree alone, never a row.
    SensorTree()
    {
        host.CreateEx(0, nullptr, u"host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 100);
        row = tree.InsertItem(u"VCORE\t1.3 V");
        tree.SelectItem(row);
    }
    CWnd host;
    CTreeCtrl tree;
    HTREEITEM row = nullptr;
};

} // namespace

// IDCANCEL is the proof that the dialog stayed open: OK is sent synchronously, the box is answered
// inside that call, and only then does RunModal post its Cancel to a window that is still visible.
// An accepted name would have ended the dialog with IDOK.
TEST(AliasEditorTest, RefusesEmptyAndIllegalNamesAndStaysOpen)
{
    SensorTree sensors;
    for (const WCHAR* bad : {u"", u"CPU/2", u"fan & pump"}) {
        // A fresh recorder for each name keeps the count at one box per refusal. Declared outside
        // the loop, it would hold three texts after the last name.
        RecordingBoxes boxes;
        CDlgHWMEditAlias dlg(&sensors.tree, u"VCORE", u"Core", nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            dlg.NewEdit().SetWindowText(bad);
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(IDCANCEL, result) << CString(bad).ToUtf8();
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ(CString(u"Alias name is invaild!"), boxes.texts[0]);
    }
    EXPECT_EQ(CString(u"VCORE\t1.3 V"), sensors.tree.GetItemText(sensors.row));
}

// The name is entered as key presses because the limit under test is the one on typing. Of 31
// typed characters the last is dropped, leaving 30. An ASSERT that fails in the lambda leaves only
// the lambda, so RunModal still cancels the dialog.
TEST(AliasEditorTest, TakesAtMostThirtyTypedCharacters)
{
    SensorTree sensors;
    CDlgHWMEditAlias dlg(&sensors.tree, u"VCORE", u"", nullptr);
    RunModal(dlg, [&] {
        QLineEdit* edit = LineEditOf(dlg.NewEdit());
        ASSERT_NE(nullptr, edit);
        edit->setFocus();
        QTest::keyClicks(edit, QString(31, QLatin1Char('x')));
        CString text;
        dlg.NewEdit().GetWindowText(text);
        EXPECT_EQ(30, text.GetLength());
    });
}

TEST(AliasEditorTest, DefaultThenOkWritesTheDefaultNameIntoTheFirstColumn)
{
    SensorTree sensors;
    CDlgHWMEditAlias dlg(&sensors.tree, u"VCORE", u"Core volts", nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        CString shown;
        dlg.DefaultEdit().GetWindowText(shown);
        EXPECT_EQ(CString(u"VCORE"), shown);
        EXPECT_FALSE(dlg.DefaultEdit().IsWindowEnabled());
        dlg.NewEdit().SetWindowText(u"Renamed");
        // Reset has to replace the text just typed: OK then writes VCORE, not "Renamed", and the
        // reading after the tab stays as it was.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALIAS_RESET, BN_CLICKED), 0);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(CString(u"VCORE\t1.3 V"), sensors.tree.GetItemText(sensors.row));

    // The first dialog ends with the same row text it started from, so a second one stores a
    // different name. "VCORE\t1.3 V" becomes "Core\t1.3 V", which shows that OK does write and
    // that it touches the first column only.
    CDlgHWMEditAlias rename(&sensors.tree, u"VCORE", u"VCORE", nullptr);
    RunModal(rename, [&] {
        rename.NewEdit().SetWindowText(u"Core");
        rename.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(CString(u"Core\t1.3 V"), sensors.tree.GetItemText(sensors.row));
}

// Without a tab in the row's text there is no first column to replace. OK then changes nothing,
// yet it still ends the dialog with IDOK, and no Cancel is needed.
TEST(AliasEditorTest, ARowWithoutColumnsIsLeftAloneButOkStillCloses)
{
    SensorTree sensors;
    sensors.tree.SetItemText(sensors.row, u"plain");
    CDlgHWMEditAlias dlg(&sensors.tree, u"VCORE", u"VCORE", nullptr);
    EXPECT_EQ(IDOK, RunModal(dlg, [&] { dlg.SendMessage(WM_COMMAND, IDOK, 0); }));
    EXPECT_EQ(CString(u"plain"), sensors.tree.GetItemText(sensors.row));
}

// ---- output control ---------------------------------------------------------------------------

class DoControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.0.5");
        channel = std::make_unique<wq::test::TestChannel>(unit.get(), u"1:0", u"Door");
    }
    // Every point made here is output 2 with a pulse of 5, so the tests vary only mode, state and
    // lock. The lock is not among the attributes and is set through m_flag afterwards.
    wq::CEleDIO* Point(const WCHAR* mode, const WCHAR* state, bool locked = false)
    {
        wq::CEleDIO* point = channel->AddPoint(wq::CEleDIO::DIO_OUTPUT, u"2",
                                               {{u"name", u"Siren"}, {u"mode", mode}, {u"state", state}, {u"pulse", u"5"}});
        point->m_flag = locked;
        return point;
    }
    // The dialog is created modeless, so no modal loop runs and the tests can send it messages and
    // read its controls directly, one after the other.
    void Open(wq::CEleDIO* point)
    {
        dlg = std::make_unique<CDlgDOControl>(point, kernel);
        ASSERT_TRUE(dlg->Create(IDD_DO_CONTROL, nullptr));
    }
    bool Enabled(int id) { return dlg->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CString Text(int id)
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    // The notice lives on the stack and travels as a pointer in LPARAM. That works because
    // SendMessage returns only after the dialog has handled it; a posted message would find the
    // notice gone.
    void Update(wq::CEleDIO& element)
    {
        wq::KernelNotice notice = wq::MakeNotice(&element);
        dlg->SendMessage(wq::wm_BK_MSG_ELEMENT_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the channel, the
    // unit and the kernel it was opened with still exist.
    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    std::unique_ptr<wq::test::TestChannel> channel;
    std::unique_ptr<CDlgDOControl> dlg;
};

// NO and lower-case nc both offer on and off but not pulse, PULSE offers only the pulse button,
// and a locked point offers none of the three, whatever its mode would allow.
TEST_F(DoControlTest, ButtonsFollowModeAndLock)
{
    struct Case {
        const WCHAR* mode;
        bool locked;
        bool on, off, pulse;
    } cases[] = {
        {u"NO", false, true, true, false},
        {u"nc", false, true, true, false},
        {u"PULSE", false, false, false, true},
        {u"NO", true, false, false, false},
    };
    for (const Case& c : cases) {
        Open(Point(c.mode, u"I", c.locked));
        EXPECT_EQ(c.on, Enabled(IDC_DO_ON)) << CString(c.mode).ToUtf8();
        EXPECT_EQ(c.off, Enabled(IDC_DO_OFF)) << CString(c.mode).ToUtf8();
        EXPECT_EQ(c.pulse, Enabled(IDC_DO_PULSE_BUTTON)) << CString(c.mode).ToUtf8();
        dlg->DestroyWindow();
    }
}

// The point is in PULSE mode, where the on and off buttons are disabled, but WM_COMMAND is sent
// straight to the dialog and so reaches their handlers all the same. Only the pulse button passes
// the pulse length; the other two pass an empty one, which leaves the trailing blank in the
// recorded line.
TEST_F(DoControlTest, ShowsThePointAndSendsCommandsWithoutChangingTheDisplay)
{
    Open(Point(u"PULSE", u"a"));
    EXPECT_EQ(CString(u"Siren"), Text(IDC_DO_NAME));
    EXPECT_EQ(CString(u"OFF"), Text(IDC_DO_STATUS)); // only "A" is on
    EXPECT_EQ(CString(u"5"), Text(IDC_DO_PULSE));
    EXPECT_EQ(1u, kernel.registrations.count({dlg->GetSafeHwnd(), wq::wm_BK_MSG_ELEMENT_UPDATE}));
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DO_PULSE_BUTTON, BN_CLICKED), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DO_ON, BN_CLICKED), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DO_OFF, BN_CLICKED), 0);
    ASSERT_EQ(3u, kernel.sent.size());
    EXPECT_EQ(CString(u"10.0.0.5 DO 1:0/2 PULSE A 5"), kernel.sent[0]);
    EXPECT_EQ(CString(u"10.0.0.5 DO 1:0/2 PULSE A "), kernel.sent[1]);
    EXPECT_EQ(CString(u"10.0.0.5 DO 1:0/2 PULSE I "), kernel.sent[2]);
    // Three commands have gone out and the status still reads OFF: the display follows the
    // recorder's updates, not the requests made of it.
    EXPECT_EQ(CString(u"OFF"), Text(IDC_DO_STATUS));
    // The handle is kept because it is half of the registration's key, and the dialog no longer
    // has it once the window is destroyed.
    const HWND window = dlg->GetSafeHwnd();
    dlg->DestroyWindow();
    EXPECT_EQ(0u, kernel.registrations.count({window, wq::wm_BK_MSG_ELEMENT_UPDATE}));
}

// Each ignored element differs from the shown point in one respect that matters: another channel,
// an input instead of an output, or another recorder with the same channel and point ids. All
// carry state A, so one taken by mistake would turn the status to ON.
TEST_F(DoControlTest, FollowsUpdatesOfOutputsOfItsChannelOnly)
{
    Open(Point(u"NO", u"I"));
    wq::test::TestChannel other(unit.get(), u"2:0");
    wq::CEleDIO* elsewhere = other.AddPoint(wq::CEleDIO::DIO_OUTPUT, u"2", {{u"state", u"A"}});
    wq::CEleDIO* input = channel->AddPoint(wq::CEleDIO::DIO_INPUT, u"1", {{u"state", u"A"}});
    auto otherUnit = MakeUnit(u"NVR2", u"10.0.0.6");
    wq::test::TestChannel twin(otherUnit.get(), u"1:0");
    wq::CEleDIO* otherRecorder = twin.AddPoint(wq::CEleDIO::DIO_OUTPUT, u"2", {{u"state", u"A"}});
    for (wq::CEleDIO* ignored : {elsewhere, input, otherRecorder}) {
        Update(*ignored);
        EXPECT_EQ(CString(u"OFF"), Text(IDC_DO_STATUS));
    }
    // This is a different object with the same recorder, channel id and point id, so the match has
    // to be made by identity and not by pointer. Its new mode counts too: the pulse button becomes
    // enabled and the on button does not.
    wq::test::TestChannel same(unit.get(), u"1:0");
    wq::CEleDIO* update = same.AddPoint(wq::CEleDIO::DIO_OUTPUT, u"2", {{u"mode", u"PULSE"}, {u"state", u"A"}});
    Update(*update);
    EXPECT_EQ(CString(u"ON"), Text(IDC_DO_STATUS));
    EXPECT_TRUE(Enabled(IDC_DO_PULSE_BUTTON));
    EXPECT_FALSE(Enabled(IDC_DO_ON));
}

// ---- remote commands --------------------------------------------------------------------------

class RpcManagerTest : public ::testing::Test {
protected:
    // A and D qualify. B holds the right but is disconnected, and C is connected but its right is
    // 0, so each is left out for a single reason. The kernel gets plain pointers; the fixture's
    // vector keeps ownership.
    void SetUp() override
    {
        units.push_back(MakeUnit(u"A", u"10.0.1.1"));
        units.push_back(MakeUnit(u"B", u"10.0.1.2", 2)); // disconnected
        units.push_back(MakeUnit(u"C", u"10.0.1.3"));    // not permitted
        units.push_back(MakeUnit(u"D", u"10.0.1.4"));
        for (auto& unit : units)
            kernel.units.push_back(unit.get());
        auto& rights = wq::CAuthManager::GetInstance();
        for (const WCHAR* address : {u"10.0.1.1", u"10.0.1.2", u"10.0.1.4"})
            rights.AddUserAuth(address, u"OTHERS_SYSTEM_CONTROL", 1);
        rights.AddUserAuth(u"10.0.1.3", u"OTHERS_SYSTEM_CONTROL", 0);
    }
    // The rights live in a process-wide instance that outlasts the fixture, so they are reset by
    // address here; otherwise they would carry over into later tests.
    void TearDown() override
    {
        for (auto& unit : units)
            wq::CAuthManager::GetInstance().ResetCurrUserAuth(unit->GetIp().str());
    }

    FakeKernel kernel;
    std::vector<std::unique_ptr<wq::CVantorUnit>> units;
};

TEST_F(RpcManagerTest, ListsConnectedPermittedRecordersAndSendsAfterTheWarning)
{
    RecordingBoxes boxes(IDYES);
    CDlgRPCManager dlg(kernel);
    const INT_PTR result = RunModal(dlg, [&] {
        ASSERT_EQ(2u, dlg.Units().size());
        EXPECT_EQ(CString(u"10.0.1.1"), dlg.Units()[0]->GetIp());
        EXPECT_EQ(CString(u"10.0.1.4"), dlg.Units()[1]->GetIp());
        EXPECT_EQ((std::vector<int>{0, 0}), dlg.RowValues());
        auto* second = dynamic_cast<CXTPPropertyGridItemEnum*>(dlg.Grid().GetCategories()->GetAt(0)->GetChilds()->GetAt(1));
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(CString(u"D (10.0.1.4 )"), second->GetCaption());
        // Only D's row is changed, to choice 3, which goes out as SystemShutdown. A's row stays at
        // 0 and sends nothing, so exactly one command is recorded.
        second->SetEnum(3);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    ASSERT_EQ(1u, boxes.texts.size());
    // Of the fake's box functions only Show records a style, so this also pins down which one the
    // dialog calls.
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONWARNING), boxes.styles[0]);
    EXPECT_EQ(std::vector<CString>{u"10.0.1.4 SystemShutdown"}, kernel.sent);
}

TEST_F(RpcManagerTest, TheComboSetsEveryRowAndNoKeepsTheDialogOpen)
{
    RecordingBoxes boxes(IDNO);
    CDlgRPCManager dlg(kernel);
    const INT_PTR result = RunModal(dlg, [&] {
        dlg.AllActions().SetCurSel(2);
        // SetCurSel does not notify the parent, so the selection change is sent by hand. The
        // handler then moves both rows from 0 to 2.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RPC_ALL, CBN_SELCHANGE), 0);
        EXPECT_EQ((std::vector<int>{2, 2}), dlg.RowValues());
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ((std::vector<int>{2, 2}), dlg.RowValues());
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_TRUE(kernel.sent.empty());
}

TEST_F(RpcManagerTest, WithNothingChosenOkClosesWithoutAsking)
{
    RecordingBoxes boxes(IDYES);
    // This empties only the kernel's list of borrowed pointers. The recorders stay alive in the
    // fixture, where TearDown still needs their addresses.
    kernel.units.clear();
    CDlgRPCManager dlg(kernel);
    EXPECT_EQ(IDOK, RunModal(dlg, [&] { dlg.SendMessage(WM_COMMAND, IDOK, 0); }));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(kernel.sent.empty());
}

// ---- channel removal --------------------------------------------------------------------------

class DelChannelTest : public ::testing::Test {
protected:
    // The container owns both channels and the volume, and the fixture keeps plain pointers to
    // them. The volume lists both channel ids, so each channel starts with one use to detach.
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.2.1");
        unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
        auto& container = *wq::CElementContainer::Of(unit.get());
        channel = container.Add(std::make_unique<wq::test::TestChannel>(unit.get(), u"1:0", u"Door"));
        sub = container.Add(std::make_unique<wq::test::TestChannel>(unit.get(), u"1:1", u"Door sub"));
        volume = container.Add(std::make_unique<wq::CEleVolume>(unit.get()));
        volume->volume_id = u"v1";
        volume->SetName(u"Vol-A");
        volume->channels.push_back(wq::CEleVolme_RecChannel{u"1:0", {}, {}, {}, {}, {}, {}});
        volume->channels.push_back(wq::CEleVolme_RecChannel{u"1:1", {}, {}, {}, {}, {}, {}});
        // The recorder detaches as asked.
        kernel.onDetach = [this](const CString&, const CString& id) {
            // This runs inside the detach request, after it has been recorded, so the use is
            // already gone when the dialog's call returns.
            auto& list = volume->channels;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.id == id; }),
                       list.end());
        };
    }
    // Slots with the same index belong together: the second pairs the sub channel with the volume,
    // giving "Door sub : Vol-A". The volume appears twice because both channels record to it, and
    // the third slot is left empty.
    void Fill(CDlgDelChannelConfirm& dlg)
    {
        dlg.m_channels = {Shared(channel), Shared(sub), nullptr};
        dlg.m_volumes = {Shared(volume), Shared(volume), nullptr};
        dlg.m_mapNames = {u"Floor 1"};
    }
    // The deleter does nothing because the container already owns the element; a normal shared
    // pointer would free it a second time.
    template <class T>
    static std::shared_ptr<wq::CElementBase> Shared(T* element)
    {
        return std::shared_ptr<wq::CElementBase>(element, [](wq::CElementBase*) {});
    }

    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    wq::test::TestChannel* channel = nullptr;
    wq::test::TestChannel* sub = nullptr;
    wq::CEleVolume* volume = nullptr;
};

// Both uses are gone by the time the OK message returns, yet the dialog is still there with its OK
// button disabled. It closes later, from the modal loop, which is why Cancel is held back for
// 10000 ms.
TEST_F(DelChannelTest, OkDetachesAndClosesOnceTheRecorderReportsTheUsesGone)
{
    CDlgDelChannelConfirm dlg(kernel);
    Fill(dlg);
    const INT_PTR result = RunModal(
        dlg,
        [&] {
            CString line;
            dlg.GetDlgItemText(IDC_DEL_VOLUME_2, line);
            EXPECT_EQ(CString(u"Door sub : Vol-A"), line);
            EXPECT_FALSE(dlg.Rules().IsWindowEnabled());
            EXPECT_EQ(1, dlg.Maps().GetItemCount());
            EXPECT_FALSE(dlg.UsesGone());
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        },
        10000);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{u"detach 1:0 from v1", u"detach 1:1 from v1"}), kernel.sent);
}

// With no detach taking effect the use remains and the dialog has to wait. Losing another recorder
// (2) or hearing that its own is connected (1) leaves it open; losing its own ends it with
// IDCANCEL.
TEST_F(DelChannelTest, KeepsWaitingWhileAUseRemainsAndCancelsWhenItsRecorderGoes)
{
    kernel.onDetach = nullptr; // the recorder refuses
    CDlgDelChannelConfirm dlg(kernel);
    Fill(dlg);
    auto otherUnit = MakeUnit(u"Other", u"10.0.2.2");
    wq::CEleVantor other(otherUnit.get());
    wq::CEleVantor own(unit.get());
    bool stillOpenAfterOtherLoss = false;
    const INT_PTR result = RunModal(
        dlg,
        [&] {
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            wq::KernelNotice otherLost = wq::MakeNotice(&other);
            dlg.SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, 2, reinterpret_cast<LPARAM>(&otherLost));
            stillOpenAfterOtherLoss = dlg.IsWindowVisible() != FALSE;
            wq::KernelNotice ownUp = wq::MakeNotice(&own);
            dlg.SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, 1, reinterpret_cast<LPARAM>(&ownUp));
            EXPECT_TRUE(dlg.IsWindowVisible());
            wq::KernelNotice ownLost = wq::MakeNotice(&own);
            dlg.SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, 2, reinterpret_cast<LPARAM>(&ownLost));
        },
        10000);
    EXPECT_TRUE(stillOpenAfterOtherLoss);
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(DelChannelTest, AChannelWithoutUsesClosesAtTheFirstTick)
{
    CDlgDelChannelConfirm dlg(kernel);
    dlg.m_channels = {Shared(channel), nullptr, nullptr};
    // The volume still exists but no longer lists the channel, so nothing is left to detach: OK
    // sends no request and the dialog ends with IDOK by itself.
    volume->channels.clear();
    const INT_PTR result = RunModal(
        dlg,
        [&] {
            EXPECT_FALSE(dlg.GetDlgItem(IDC_DEL_VOLUME_LABEL)->IsWindowEnabled());
            EXPECT_FALSE(dlg.Maps().IsWindowEnabled());
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
        },
        10000);
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(kernel.sent.empty());
}

// ---- map addresses ------------------------------------------------------------------------------

TEST(MapAddressTest, ATypedAddressIsEscapedInTheMessagesThatCarryIt)
{
    // The address holds all five characters that XML escapes: apostrophe, quote, less-than,
    // greater-than and ampersand.
    const std::u16string typed = u"file:///maps/a'b\"<c>&d.html";
    const std::u16string message = wq::CLumoViewControlHelper::CreateRespQueryMapConfig(u"true", typed);
    EXPECT_EQ(std::u16string::npos, message.find(typed));
    // The ampersand must be escaped before the others, or in the same pass. Escaped last, it would
    // turn a&apos;b into a&amp;apos;b and this search would fail.
    EXPECT_NE(std::u16string::npos, message.find(u"a&apos;b&quot;&lt;c&gt;&amp;d.html"));
}

// The volume dialog and the account removal confirmation driven offscreen against a fake kernel.

#include "Pelion/common/dialogs/CDlgAddStorage.h"
#include "Pelion/common/dialogs/CDlgDelUserConfirm.h"
#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace pelion::res;
using pelion::test::FakeKernel;
using pelion::test::MakeUnit;
using pelion::test::RecordingBoxes;
using pelion::test::RunModal;

namespace {

// ---- volumes ------------------------------------------------------------------------------------

class AddStorageTest : public ::testing::Test {
protected:
    // The kernel gets only a pointer to the unit, which the fixture owns. Sizes are byte counts
    // written as text: the first disk is 931.51 GB, the last exactly 2 GB.
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.3.1");
        unit->m_vantorGuid = GUID{7, 7, 7, {7}};
        kernel.units.push_back(unit.get());
        kernel.disks = {{u"/srv/a", u"1000204886016", u"internal"},
                        {u"/srv/b", u"", u"internal"}, // no size: not offered
                        {u"/srv/c", u"2147483648", u"usb"}};
    }
    // Adds rows to the selection and clears none, so rows selected earlier stay selected unless a
    // test takes the state away.
    static void Select(CListCtrl& list, std::initializer_list<int> rows)
    {
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // A volume with one disk of 1073741824 bytes, exactly 1 GB. Its path is not among the disks
    // the kernel offers, so it can be told apart from them in both lists.
    std::unique_ptr<wq::CEleVolume> Volume()
    {
        auto volume = std::make_unique<wq::CEleVolume>(unit.get());
        volume->volume_id = u"v1";
        volume->SetName(u"Main");
        auto repository = std::make_shared<wq::CEleVolmeRepository>(unit.get());
        repository->base = u"/srv/old";
        repository->total_space = u"1073741824";
        volume->repositories.push_back(repository);
        return volume;
    }

    // Its list of sent requests, kept as short texts, is what the tests compare at the end.
    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    // Collects the texts of the message boxes, so that refusals and questions can be checked in
    // order.
    RecordingBoxes boxes;
};

TEST_F(AddStorageTest, ANewVolumeTakesTheChosenDisksWithTheirWholeGigabytes)
{
    // A null volume makes the dialog create a new one; the other tests pass a volume to edit.
    CDlgAddStorage dlg(kernel, unit->m_vantorGuid, nullptr);
    // The steps run while the dialog is up, and the dialog's result comes back afterwards. An
    // ASSERT inside leaves only the lambda, so the checks after RunModal still run.
    const INT_PTR result = RunModal(dlg, [&] {
        ASSERT_EQ(2, dlg.Available().GetItemCount());
        // 1000204886016 / 1073741824 = 931.51, shown with its decimals here although the request
        // carries whole gigabytes.
        EXPECT_EQ(CString(u"931.51 GB"), dlg.Available().GetItemText(0, 2));
        EXPECT_EQ(CString(u"usb"), dlg.Available().GetItemText(1, 1));
        dlg.SendMessage(WM_COMMAND, IDOK, 0); // nothing chosen
        Select(dlg.Available(), {0, 1});
        dlg.SendMessage(WM_COMMAND, IDC_DISK_ADD, 0);
        EXPECT_EQ(0, dlg.Available().GetItemCount());
        ASSERT_EQ(2, dlg.Chosen().GetItemCount());
        EXPECT_EQ(CString(u"/srv/c"), dlg.Chosen().GetItemText(1, 0));
        ASSERT_EQ(2u, dlg.Chart().Items().size());
        // The chart adds whole gigabytes: 931 + 2 = 933.00, where the exact sizes would give
        // 933.51.
        EXPECT_EQ(CString(u"933.00 GB"), dlg.Chart().TotalText());
        dlg.SendMessage(WM_COMMAND, IDOK, 0); // no name
        dlg.SetDlgItemText(IDC_VOLUME_NAME, u"Archive <1>");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    // At the first OK both the disks and the name were missing, yet only the disks were reported:
    // that check comes first and stops there. Each refusal leaves the dialog open for the next
    // step.
    EXPECT_EQ((std::vector<CString>{u"No HD!", u"Please fill out all text input!"}),
              boxes.texts);
    // The name reaches the kernel interface as typed, angle brackets included, and each disk goes
    // with its size cut to whole gigabytes.
    EXPECT_EQ((std::vector<CString>{u"create Archive <1> /srv/a:931 /srv/c:2"}), kernel.sent);
}

TEST_F(AddStorageTest, AnEditedVolumeKeepsItsDisksAndSendsOnlyWhatChanged)
{
    const auto volume = Volume();
    CDlgAddStorage dlg(kernel, unit->m_vantorGuid, volume.get());
    const INT_PTR result = RunModal(dlg, [&] {
        ASSERT_EQ(1, dlg.Chosen().GetItemCount());
        EXPECT_EQ(CString(u"onboard"), dlg.Chosen().GetItemText(0, 1));
        Select(dlg.Chosen(), {0});
        // The volume already holds this disk, so the remove command passes it over without an
        // error.
        dlg.SendMessage(WM_COMMAND, IDC_DISK_REMOVE, 0); // its own disk stays
        EXPECT_EQ(1, dlg.Chosen().GetItemCount());
        // Row 1 is /srv/c, because the disk without a size takes no row.
        Select(dlg.Available(), {1});
        dlg.SendMessage(WM_COMMAND, IDC_DISK_ADD, 0);
        // A mixed selection is not refused as a whole: the volume's own disk is skipped and /srv/c
        // returns to row 1 of the offered disks, where it is picked again below.
        Select(dlg.Chosen(), {0, 1});
        dlg.SendMessage(WM_COMMAND, IDC_DISK_REMOVE, 0); // only the added disk goes back
        EXPECT_EQ(1, dlg.Chosen().GetItemCount());
        Select(dlg.Available(), {1});
        dlg.SendMessage(WM_COMMAND, IDC_DISK_ADD, 0);
        dlg.SetDlgItemText(IDC_VOLUME_NAME, u"MAIN"); // the same name in other letters
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{u"Attach Repository"}), boxes.texts);
    // There is no rename in the list, since a name that differs only in case counts as unchanged.
    // Only the added disk is sent, not the one the volume had.
    EXPECT_EQ((std::vector<CString>{u"attach v1 /srv/c:2"}), kernel.sent);

    CDlgAddStorage unchanged(kernel, unit->m_vantorGuid, volume.get());
    // Emptied first, so that the next check speaks only of the dialog that changes nothing.
    kernel.sent.clear();
    EXPECT_EQ(IDOK, RunModal(unchanged, [&] { unchanged.SendMessage(WM_COMMAND, IDOK, 0); }));
    EXPECT_TRUE(kernel.sent.empty());

    CDlgAddStorage renamed(kernel, unit->m_vantorGuid, volume.get());
    EXPECT_EQ(IDOK, RunModal(renamed, [&] {
                  renamed.SetDlgItemText(IDC_VOLUME_NAME, u"Vault");
                  renamed.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    // A new name alone sends one request and no attach, as no disk was added.
    EXPECT_EQ((std::vector<CString>{u"rename v1 Vault"}), kernel.sent);
}

/** Presses on a row of the list and moves past the drag distance, as the mouse does. */
void StartDrag(CListCtrl& list, int row)
{
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    ASSERT_NE(view, nullptr);
    const QPoint from = view->visualItemRect(view->topLevelItem(row)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // The first step is a small movement and the second a long one, so the list sees the pointer
    // travel rather than jump once.
    for (int step : {5, 40}) {
        const QPointF to(from + QPoint(0, step));
        // A move is caused by no button, so the button argument is NoButton while the left one
        // stands among those held. Without it the list would see a plain hover.
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
}

/** The mouse held by the dialog arrives at it: a move or the button's release at a point of its
 *  client area. */
void MouseAt(CDlgAddStorage& dlg, const CPoint& client, QEvent::Type type)
{
    QWidget* widget = wq::mfc::WidgetOf(dlg);
    CPoint origin(0, 0);
    dlg.ClientToScreen(&origin);
    CRect window;
    dlg.GetWindowRect(&window);
    const QPointF at(client.x + origin.x - window.left, client.y + origin.y - window.top);
    // A move has the left button among those held and no cause; a release has it as the cause and
    // no longer among those held.
    const bool move = type == QEvent::MouseMove;
    QMouseEvent event(type, at, widget->mapToGlobal(at), move ? Qt::NoButton : Qt::LeftButton,
                      move ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // The event goes straight to the dialog whatever lies under the point, as it does for a window
    // that has captured the mouse.
    QApplication::sendEvent(widget, &event);
}

// The move comes first, so the dialog can settle what lies under the pointer before the button
// goes up.
void DropAt(CDlgAddStorage& dlg, const CPoint& client)
{
    MouseAt(dlg, client, QEvent::MouseMove);
    MouseAt(dlg, client, QEvent::MouseButtonRelease);
}

// The child reports its rectangle in screen coordinates; turned into the dialog's client
// coordinates, its centre can be handed to MouseAt.
CPoint CentreOf(CDlgAddStorage& dlg, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    dlg.ScreenToClient(&rect);
    return rect.CenterPoint();
}

TEST_F(AddStorageTest, DisksAreDraggedToTheOtherListButNeverOntoTheirOwnOrOutOfTheVolume)
{
    const auto volume = Volume();
    CDlgAddStorage dlg(kernel, unit->m_vantorGuid, volume.get());
    RunModal(dlg, [&] {
        // The rows carry the disk picture.
        LVITEMW item{LVIF_IMAGE, 0, 0, 0, 0, nullptr, 0, 0, 0};
        dlg.Available().SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(6, item.iImage);

        // Dropped back on its own list: nothing moves.
        Select(dlg.Available(), {0});
        StartDrag(dlg.Available(), 0);
        ASSERT_TRUE(dlg.Dragging());
        DropAt(dlg, CentreOf(dlg, dlg.Available()));
        EXPECT_FALSE(dlg.Dragging());
        EXPECT_EQ(2, dlg.Available().GetItemCount());

        // Over the other list and let go beside it: dropped there.
        StartDrag(dlg.Available(), 0);
        ASSERT_TRUE(dlg.Dragging());
        MouseAt(dlg, CentreOf(dlg, dlg.Chosen()), QEvent::MouseMove);
        // This drop also moves to (5, 5) before the release. That point lies on neither list, so
        // the last list the pointer crossed remains the target.
        DropAt(dlg, CPoint(5, 5));
        EXPECT_EQ(1, dlg.Available().GetItemCount());
        ASSERT_EQ(2, dlg.Chosen().GetItemCount());
        // A dropped disk goes to the end, after the volume's own in row 0.
        EXPECT_EQ(CString(u"/srv/a"), dlg.Chosen().GetItemText(1, 0));
        EXPECT_EQ(2u, dlg.Chart().Items().size());

        // The volume's own disk does not start a drag; with a movable one only that one goes.
        for (int row = 0; row < dlg.Chosen().GetItemCount(); ++row)
            dlg.Chosen().SetItemState(row, 0, LVIS_SELECTED);
        Select(dlg.Chosen(), {0});
        StartDrag(dlg.Chosen(), 0);
        EXPECT_FALSE(dlg.Dragging());
        Select(dlg.Chosen(), {0, 1});
        // The press lands on the volume's own disk, yet a drag starts because /srv/a is selected
        // as well. What may move is decided for each selected row, not for the one under the
        // pointer.
        StartDrag(dlg.Chosen(), 0);
        ASSERT_TRUE(dlg.Dragging());
        DropAt(dlg, CentreOf(dlg, dlg.Available()));
        EXPECT_EQ(2, dlg.Available().GetItemCount());
        ASSERT_EQ(1, dlg.Chosen().GetItemCount());
        EXPECT_EQ(CString(u"/srv/old"), dlg.Chosen().GetItemText(0, 0));

        // The mouse taken away mid-drag ends the drag: the release that follows drops nothing.
        Select(dlg.Available(), {0});
        StartDrag(dlg.Available(), 0);
        ASSERT_TRUE(dlg.Dragging());
        // The pointer is brought over the other list first, so a valid target exists. Otherwise
        // the later release would drop nothing for want of a target, and the lost capture would
        // prove nothing.
        MouseAt(dlg, CentreOf(dlg, dlg.Chosen()), QEvent::MouseMove);
        ::ReleaseCapture(); // the dialog hears that it lost the mouse
        EXPECT_FALSE(dlg.Dragging());
        DropAt(dlg, CentreOf(dlg, dlg.Chosen()));
        // The counts are the same as before this drag: two offered, one in the volume.
        EXPECT_EQ(2, dlg.Available().GetItemCount());
        EXPECT_EQ(1, dlg.Chosen().GetItemCount());
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

/** The dragged picture's window, while one shows. */
QWidget* DragPicture()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("wqDragImage").toBool())
            return w;
    return nullptr;
}

TEST_F(AddStorageTest, TheDraggedRowsPictureFollowsThePointerUntilTheDrop)
{
    const auto volume = Volume();
    CDlgAddStorage dlg(kernel, unit->m_vantorGuid, volume.get());
    RunModal(dlg, [&] {
        EXPECT_NE(0, dlg.SendMessage(WM_QUERYDRAGICON)); // the disk icon
        Select(dlg.Available(), {0, 1});
        StartDrag(dlg.Available(), 0);
        ASSERT_TRUE(dlg.Dragging());
        ASSERT_NE(nullptr, dlg.DragImage());
        // one picture of both rows, as they lie in the list
        CRect first;
        CRect second;
        ASSERT_TRUE(dlg.Available().GetItemRect(0, &first, LVIR_BOUNDS));
        ASSERT_TRUE(dlg.Available().GetItemRect(1, &second, LVIR_BOUNDS));
        // As wide as one row, and as high as from the top of the first to the bottom of the
        // second: two adjoining rows of 17 pixels would give 34.
        EXPECT_EQ(CSize(first.Width(), second.bottom - first.top), dlg.DragImage()->GetIconSize());
        QWidget* picture = DragPicture();
        ASSERT_NE(nullptr, picture);
        EXPECT_TRUE(picture->isVisible());

        // the picture moves as the pointer does
        const CPoint over = CentreOf(dlg, dlg.Chosen());
        MouseAt(dlg, over, QEvent::MouseMove);
        // The offset between pointer and picture is not known here, so the first move only gives a
        // starting point and the second is measured against it.
        const QPoint before = picture->pos();
        MouseAt(dlg, over + CPoint(7, 5), QEvent::MouseMove);
        EXPECT_EQ(before + QPoint(7, 5), picture->pos());
        EXPECT_TRUE(picture->isVisible());
        DropAt(dlg, over);
        // The drop must release both the dialog's image list and the window that showed it.
        EXPECT_EQ(nullptr, dlg.DragImage());
        EXPECT_EQ(nullptr, DragPicture());
        // One disk of the volume's own and the two dropped ones make three.
        EXPECT_EQ(3, dlg.Chosen().GetItemCount()); // both, after the volume's own disk
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST(VolumeChartTest, EachDiskTakesItsShareOfTheBarAndTheTotalStandsBelow)
{
    CWnd host;
    host.CreateEx(0, nullptr, u"host", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0);
    CVolumeHdChart chart;
    ASSERT_TRUE(chart.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &host, 1));
    QImage shot = wq::mfc::GrabWindow(chart.m_hWnd);
    EXPECT_EQ(qRgb(255, 255, 255) & 0xFFFFFF, shot.pixel(100, 20) & 0xFFFFFF); // no disks: white

    chart.SetItems({{u"a", u"100.50 GB"}, {u"b", u"300.00 GB"}}, true);
    // The sizes come in as text and are cut to whole gigabytes before adding: 100 + 300 = 400.00,
    // not 400.50.
    EXPECT_EQ(CString(u"400.00 GB"), chart.TotalText());
    shot = wq::mfc::GrabWindow(chart.m_hWnd);
    // The first disk fills the bar from the left up to pixel 50 and the second the rest, so 20
    // lies in one and 150 in the other, with a black line at the boundary.
    EXPECT_EQ(qRgb(255, 255, 128) & 0xFFFFFF, shot.pixel(20, 5) & 0xFFFFFF);
    EXPECT_EQ(qRgb(0, 0, 0) & 0xFFFFFF, shot.pixel(50, 5) & 0xFFFFFF); // the second disk starts at 200 x 100 / 400
    EXPECT_EQ(qRgb(255, 255, 128) & 0xFFFFFF, shot.pixel(150, 5) & 0xFFFFFF);
    // The chart is 60 high, and at height 50 the bar has already ended.
    EXPECT_NE(qRgb(255, 255, 128) & 0xFFFFFF, shot.pixel(150, 50) & 0xFFFFFF); // the band of the total
    host.DestroyWindow();
}

// ---- account and group removal ----------------------------------------------------------------

class DelUserTest : public ::testing::Test {
protected:
    // These two ids are the ones the rules below name as recipients. The dialog gets bare
    // pointers, and the fixture keeps the objects alive.
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.3.2");
        account = std::make_unique<wq::CEleAccount>(unit.get());
        account->id = u"u7";
        group = std::make_unique<wq::CEleAccountGroup>(unit.get());
        group->id = u"g2";
    }
    /** A rule with one mail action to these users and groups, and `extraActions` more actions. */
    std::shared_ptr<wq::CEleAlarmRule> Rule(const WCHAR* name, std::initializer_list<const WCHAR*> users,
                                            std::initializer_list<const WCHAR*> groups, int extraActions = 0)
    {
        auto rule = std::make_shared<wq::CEleAlarmRule>(unit.get());
        rule->name = name;
        // The mail action always comes first in the rule, which lets the group test find it at
        // index 0.
        auto mail = std::make_shared<wq::CEleAlarmRuleMail>(u"Mail", u"wq:mail");
        // Recipients are kept by id in two separate maps, one for users and one for groups, so the
        // same id may stand in both.
        for (const WCHAR* id : users)
            mail->userReceivers.SetAt(id, u"user");
        for (const WCHAR* id : groups)
            mail->groupReceivers.SetAt(id, u"group");
        rule->actions.push_back(mail);
        for (int i = 0; i < extraActions; ++i)
            rule->actions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Index", u"wq:index_as_alarm"));
        return rule;
    }

    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    std::unique_ptr<wq::CEleAccount> account;
    std::unique_ptr<wq::CEleAccountGroup> group;
};

TEST_F(DelUserTest, AnAccountLeavesTheMailActionsAndARuleLeftWithoutRecipientsGoes)
{
    CDlgDelUserConfirm dlg(kernel);
    // Once u7 is gone, Only has neither recipients nor another action and is removed. Shared still
    // has u8, Busy has its extra action and Grouped has the group g2, so these three are modified.
    dlg.m_rules = {Rule(u"Only", {u"u7"}, {}), Rule(u"Shared", {u"u7", u"u8"}, {}),
                   Rule(u"Busy", {u"u7"}, {}, 1), Rule(u"Grouped", {u"u7"}, {u"g2"})};
    dlg.m_account = account.get();
    const INT_PTR result = RunModal(dlg, [&] {
        // No mode is set in this test, so these texts also show that removing an account is the
        // default.
        CString title, label;
        dlg.GetWindowText(title);
        dlg.GetDlgItemText(IDC_DEL_RULES_LABEL, label);
        EXPECT_EQ(CString(u"Remove User"), title);
        EXPECT_EQ(CString(u"System detect the user be used in following rules"), label);
        EXPECT_EQ(4, dlg.Rules().GetItemCount());
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    // One request goes out for each rule, in the order in which the rules were given.
    EXPECT_EQ((std::vector<CString>{u"remove rule Only", u"modify rule Shared", u"modify rule Busy",
                                    u"modify rule Grouped"}),
              kernel.sent);
}

TEST_F(DelUserTest, AGroupLeavesOnlyTheGroupRecipients)
{
    CDlgDelUserConfirm dlg(kernel);
    // The mode has to be set before the dialog runs, as it decides the wording and which of the
    // two recipient maps is cleared.
    dlg.m_mode = CDlgDelUserConfirm::kGroupMode;
    auto rule = Rule(u"Door", {u"g2"}, {u"g2"}); // a user id equal to the group's is not the group
    dlg.m_rules = {rule, Rule(u"Gate", {}, {u"g2"})};
    dlg.m_group = group.get();
    const INT_PTR result = RunModal(dlg, [&] {
        CString question;
        dlg.GetDlgItemText(IDC_DEL_USER_QUESTION, question);
        EXPECT_EQ(CString(u"Do you want to remove all the setting and the group?"), question);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    // Door keeps its user recipient and is only modified; Gate had nothing but the group and is
    // removed.
    EXPECT_EQ((std::vector<CString>{u"modify rule Door", u"remove rule Gate"}), kernel.sent);
    // The dialog shares the rule objects with its caller, so the recipients it took out are
    // missing here as well.
    const auto* mail = dynamic_cast<const wq::CEleAlarmRuleMail*>(rule->actions[0].get());
    ASSERT_NE(nullptr, mail);
    // The user with the id g2 is still there, while the map of groups is empty.
    EXPECT_EQ(1, mail->userReceivers.GetCount());
    EXPECT_EQ(0, mail->groupReceivers.GetCount());
}

} // namespace

// The account-group dialog: its rights tables and the rules that keep a channel's camera rights
// consistent, the moves of members in and out (tables on a container of our own), and the
// dialog against the simulated recorder: the administrator group locked, a new group made with
// rights and a member that the recorder stores.

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/settings/dialogs/CDlgAccountGroup.h"
#include "Pelion/settings/dialogs/GroupDialogModel.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"
#include "testing/recorder-sim/AdminModel.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace pelion::settings::test {
namespace {

namespace grp = pelion::settings::group;
using namespace pelion::settings::res;
using pelion::test::RunModal;

// Export stands first, and that matters: ToggleRow looks at a row's first box to decide whether to
// tick or clear the row.
constexpr const WCHAR* kGroupCameraFunctions[] = {u"CAMERA_EXPORT", u"CAMERA_MANUAL_RECORD", u"CAMERA_PTZ_CONTROL",
                                             u"CAMERA_VIEW_LIVE", u"CAMERA_VIEW_PLAYBACK"};

/** A recorder's model of our own: two cameras (the second without PTZ, with a sub-stream), four
 *  groups' worth of accounts. */
class GroupModelFixture : public ::testing::Test {
protected:
    // Ids carry the rules under test: group 1 is the locked administrator group, group 2 takes
    // accounts removed from another, and group 5 is the one edited. Account 1 is the built-in
    // administrator, while bob is an ordinary account in the same group.
    void SetUp() override
    {
        // The part after the colon tells the streams of a camera apart: 2:1 is the sub-stream of
        // 2:0 and must get no row of its own.
        AddChannel(u"1:0", u"Door", u"Y");
        AddChannel(u"2:0", u"Yard", u"N");
        AddChannel(u"2:1", u"Yard low", u"N");
        for (const auto& [id, name] : {std::pair{u"1", u"Administrators"}, {u"2", u"Everyone"}, {u"5", u"Guards"}}) {
            auto group = std::make_unique<wq::CEleAccountGroup>(nullptr);
            group->id = id;
            group->SetName(name);
            container.Add(std::move(group));
        }
        // One account is in the edited group (ann) and two can be moved in (bob, cid). Both come
        // from different groups, so a move back can be checked for the right one.
        for (const auto& [id, name, group] : {std::tuple{u"1", u"admin", u"1"}, {u"7", u"ann", u"5"},
                                             {u"8", u"bob", u"1"}, {u"9", u"cid", u"2"}}) {
            auto account = std::make_unique<wq::CEleAccount>(nullptr);
            account->id = id;
            account->SetName(name);
            account->group_id = group;
            container.Add(std::move(account));
        }
    }
    void AddChannel(const WCHAR* id, const WCHAR* name, const WCHAR* ptz)
    {
        auto channel = std::make_unique<wq::CEleChannelToshiba>(nullptr);
        channel->channel_id = id;
        channel->SetName(name);
        // "N" here is what makes the dialog's model clear and disable the PTZ box of that channel.
        channel->state_attributes.SetAt(u"with.ptz", ptz);
        container.Add(std::move(channel));
    }
    /** Guards: every camera right on both cameras and the sub-stream, search and recorder
     *  configuration granted, the SDK right not. */
    std::unique_ptr<wq::CEleAccountGroup> Guards() const
    {
        // A new object on each call, separate from the group 5 in the container, so a test may
        // change its rights or id without touching the other tests' data.
        auto group = std::make_unique<wq::CEleAccountGroup>(nullptr);
        group->id = u"5";
        group->SetName(u"Guards");
        for (const WCHAR* function : kGroupCameraFunctions) {
            // The first number is the kind of right and picks the table: 0 camera, 1 alarm, 2
            // configuration, 3 other. The second is whether it is granted. The camera functions
            // are listed under "System" as not granted, so a ticked camera box must come from the
            // channel's own entry.
            group->permissions[u"System"][function] = wq::CPermission{0, 0, CString(function)};
            // 3:0 has rights here but no channel in the container. It shows that rows follow the
            // recorder's channels, not the stored rights.
            for (const WCHAR* channel : {u"1:0", u"2:0", u"2:1", u"3:0"})
                group->permissions[channel][function] = wq::CPermission{0, 1, CString(function)};
        }
        group->permissions[u"System"][u"ALARM_SEARCH"] = wq::CPermission{1, 1, u"Search alarms"};
        group->permissions[u"System"][u"CONFIG_NVR"] = wq::CPermission{2, 1, u"Configure recorder"};
        group->permissions[u"System"][u"OTHERS_SDK"] = wq::CPermission{3, 0, u"SDK"};
        // Kind 7 belongs to none of the four tables, so this right must be left out even though it
        // is granted.
        group->permissions[u"System"][u"ODD_ONE"] = wq::CPermission{7, 1, u"Unknown"};
        group->permissions[u"DefaultDevice"][u"CAMERA_VIEW_LIVE"] = wq::CPermission{0, 1, u"live"};
        return group;
    }
    // Looks the column up by function name, so the checks do not depend on column order. The
    // function must be a column of the table, as the result is used as an index unchecked.
    static int Box(const grp::RightsTable& table, int row, const WCHAR* function)
    {
        return table.rows[size_t(row)].boxes[size_t(table.Column(function))];
    }
    // Does what a click does, in the same order: the box takes its new state first, then
    // CameraBoxChanged brings the rest of the row in line with it. Called the other way round, the
    // rules would work from the old state.
    static void Tick(grp::RightsTable& table, int row, const WCHAR* function, int state)
    {
        table.rows[size_t(row)].boxes[size_t(table.Column(function))] = state;
        grp::CameraBoxChanged(table, row, table.Column(function));
    }

    wq::CElementContainer container;
};

TEST_F(GroupModelFixture, TheTablesHoldEachRightOfItsKindAndEachChannelButSubStreams)
{
    const auto guards = Guards();
    // The last argument says whether the group is new. With false the boxes show the stored
    // rights.
    grp::RightsTables tables = grp::BuildRightsTables(*guards, &container, u"Lobby NVR", false);
    const grp::RightsTable& camera = tables[grp::kCameraTable];
    ASSERT_EQ(camera.columns.size(), 5u);
    ASSERT_EQ(camera.rows.size(), 2u) << "the sub-stream and the channel the recorder lacks have no row";
    EXPECT_EQ(camera.rows[0].name, CString(u"Door"));
    EXPECT_EQ(camera.rows[1].channel, 2);
    // Guards grants PTZ on 2:0 as well, so the cleared box shows that what the camera can do
    // overrides the stored right.
    const int ptz = camera.Column(u"CAMERA_PTZ_CONTROL");
    EXPECT_EQ(camera.rows[1].boxes[size_t(ptz)], 0) << "no PTZ: cleared";
    EXPECT_FALSE(camera.rows[1].enabled[size_t(ptz)]) << "and disabled";
    EXPECT_TRUE(camera.rows[0].enabled[size_t(ptz)]);
    // Outside the camera table rights are not per channel: there is a single row, named after the
    // recorder.
    ASSERT_EQ(tables[grp::kAlarmTable].rows.size(), 1u);
    EXPECT_EQ(tables[grp::kAlarmTable].rows[0].name, CString(u"Lobby NVR"));
    EXPECT_EQ(tables[grp::kAlarmTable].rows[0].boxes, std::vector<int>{1});
    EXPECT_EQ(tables[grp::kOtherTable].rows[0].boxes, std::vector<int>{0});
    EXPECT_EQ(tables[grp::kConfigurationTable].columns.size(), 1u) << "a right of no known kind is in no table";

    // The same group with all its grants, now opened as new: the stored rights give the columns
    // but not the ticks.
    const grp::RightsTables added = grp::BuildRightsTables(*guards, &container, u"Lobby NVR", true);
    for (const auto& table : added)
        for (const auto& row : table.rows)
            for (const int box : row.boxes)
                EXPECT_EQ(box, 0) << "a new group starts with every box cleared";

    // Only the id is changed and the name stays "Guards", so the lock depends on the id.
    const auto administrators = Guards();
    administrators->id = u"1";
    grp::RightsTables locked = grp::BuildRightsTables(*administrators, &container, u"Lobby NVR", false);
    for (const auto& row : locked[grp::kCameraTable].rows)
        for (const bool enabled : row.enabled)
            EXPECT_FALSE(enabled);
    // Disabled boxes must also withstand the row and column toggles, which change many boxes at
    // once.
    grp::ToggleRow(locked[grp::kCameraTable], 0);
    grp::ToggleCameraColumn(locked[grp::kCameraTable], 0);
    EXPECT_EQ(Box(locked[grp::kCameraTable], 0, u"CAMERA_VIEW_LIVE"), 1) << "the administrator group changes not";
}

TEST_F(GroupModelFixture, CameraRightsStayConsistentByRowBoxAndColumn)
{
    // The group is a temporary that is gone after this statement, so nothing below may reach back
    // to it through the tables.
    grp::RightsTables tables = grp::BuildRightsTables(*Guards(), &container, u"NVR", false);
    grp::RightsTable& camera = tables[grp::kCameraTable];

    // Live view is the base of the other four rights: clearing it clears the row, and ticking any
    // other brings it back. Export also needs playback. Clearing playback takes export with it but
    // leaves live view.
    Tick(camera, 0, u"CAMERA_VIEW_LIVE", 0);
    for (const WCHAR* function : kGroupCameraFunctions)
        EXPECT_EQ(Box(camera, 0, function), 0) << "without live view nothing: " << CString(function).ToUtf8();
    Tick(camera, 0, u"CAMERA_EXPORT", 1);
    EXPECT_EQ(Box(camera, 0, u"CAMERA_VIEW_LIVE"), 1) << "export needs live view";
    EXPECT_EQ(Box(camera, 0, u"CAMERA_VIEW_PLAYBACK"), 1) << "and playback";
    Tick(camera, 0, u"CAMERA_VIEW_PLAYBACK", 0);
    EXPECT_EQ(Box(camera, 0, u"CAMERA_EXPORT"), 0) << "no export without playback";
    EXPECT_EQ(Box(camera, 0, u"CAMERA_VIEW_LIVE"), 1);
    // Clears the whole row again, so that the live view found after the PTZ tick can only have
    // come from that tick.
    Tick(camera, 0, u"CAMERA_VIEW_LIVE", 0);
    Tick(camera, 0, u"CAMERA_PTZ_CONTROL", 1);
    EXPECT_EQ(Box(camera, 0, u"CAMERA_VIEW_LIVE"), 1) << "PTZ needs live view";

    grp::ToggleRow(camera, 1); // row 1's first box (export) is ticked: the row is cleared
    for (const WCHAR* function : kGroupCameraFunctions)
        EXPECT_EQ(Box(camera, 1, function), 0) << CString(function).ToUtf8();
    // The first box is now clear, so the same call ticks the row, except for the disabled PTZ box.
    grp::ToggleRow(camera, 1);
    EXPECT_EQ(Box(camera, 1, u"CAMERA_VIEW_LIVE"), 1);
    EXPECT_EQ(Box(camera, 1, u"CAMERA_PTZ_CONTROL"), 0) << "a disabled box keeps its state";

    // Headings: row 0's box decides; live view cleared clears everything.
    grp::ToggleCameraColumn(camera, camera.Column(u"CAMERA_VIEW_LIVE"));
    for (int row = 0; row < 2; ++row)
        for (const WCHAR* function : kGroupCameraFunctions)
            EXPECT_EQ(Box(camera, row, function), 0) << row << CString(function).ToUtf8();
    // Row 0's PTZ box is clear, so the column is ticked. Row 1 cannot take PTZ, yet it gets live
    // view, as the column's rule is applied to every row.
    grp::ToggleCameraColumn(camera, camera.Column(u"CAMERA_PTZ_CONTROL"));
    EXPECT_EQ(Box(camera, 0, u"CAMERA_PTZ_CONTROL"), 1);
    EXPECT_EQ(Box(camera, 1, u"CAMERA_PTZ_CONTROL"), 0) << "the camera without PTZ keeps it off";
    EXPECT_EQ(Box(camera, 1, u"CAMERA_VIEW_LIVE"), 1) << "a ticked column ticks live view in every row";

    // A fresh group with each camera right granted. Export on 2:0 turning from 1 to 0 shows that
    // cleared boxes are written too, not only ticked ones.
    const auto stored = Guards();
    grp::StoreRights(tables, *stored);
    EXPECT_EQ(stored->permissions[u"1:0"][u"CAMERA_PTZ_CONTROL"].allowed, 1);
    EXPECT_EQ(stored->permissions[u"2:0"][u"CAMERA_EXPORT"].allowed, 0);
    // Rights without a row must survive a save as they were, both those of the sub-stream and
    // those of 3:0, which the recorder lacks.
    EXPECT_EQ(stored->permissions[u"2:1"][u"CAMERA_EXPORT"].allowed, 1) << "no row, nothing stored";
    EXPECT_EQ(stored->permissions[u"System"][u"CONFIG_NVR"].allowed, 1);
    EXPECT_EQ(stored->permissions.count(u"3:0"), 1u);
}

TEST_F(GroupModelFixture, MembersMoveInAndBackToWhereTheyCameFrom)
{
    const auto guards = Guards();
    // Splits the accounts by group id: those of the edited group are members, the others can be
    // moved in. Bob is listed although he is in the administrator group, since only account 1 is
    // left out.
    grp::MemberLists lists = grp::BuildMemberLists(*guards, &container);
    ASSERT_EQ(lists.members.size(), 1u);
    EXPECT_EQ(lists.members[0].name, CString(u"ann"));
    ASSERT_EQ(lists.accounts.size(), 2u) << "the built-in administrator is never listed";
    EXPECT_EQ(lists.accounts[0].name, CString(u"bob"));
    EXPECT_EQ(lists.accounts[0].groupName, CString(u"Administrators"));

    // The index is a position in the list the account leaves: accounts for MoveIn, members for
    // MoveOut. Each move shifts later positions, so bob is at 0 here and at 1 when he goes back.
    ASSERT_TRUE(grp::MoveIn(lists, 0)); // bob
    ASSERT_EQ(lists.members.size(), 2u);
    EXPECT_EQ(lists.members[1].name, CString(u"bob")) << "sorted";
    // Only accounts that were not members at the start count as new; ann does not appear. Moving
    // bob out again empties the list.
    EXPECT_EQ(grp::NewMemberIds(lists), std::vector<CString>{u"8"});
    ASSERT_TRUE(grp::MoveOut(lists, 1, &container));
    ASSERT_EQ(lists.accounts.back().name, CString(u"bob"));
    EXPECT_EQ(lists.accounts.back().groupName, CString(u"Administrators")) << "back with its previous group";
    EXPECT_TRUE(grp::NewMemberIds(lists).empty());

    // Ann has no earlier group to return to, as she was loaded from this one, so she goes to group
    // 2.
    ASSERT_TRUE(grp::MoveOut(lists, 0, &container)); // ann, a member from the start
    EXPECT_EQ(lists.accounts.back().groupId, CString(u"2")) << "into the group that takes removed accounts";
    EXPECT_EQ(lists.accounts.back().groupName, CString(u"Everyone"));
    // Grouped by the group each account would now be in, in list order: cid (9) was there already,
    // ann (7) was added at the end.
    EXPECT_EQ(grp::AccountsByGroup(lists)[u"2"], (std::vector<CString>{u"9", u"7"}));
    // An index past the end is refused with false.
    EXPECT_FALSE(grp::MoveOut(lists, 0, &container)) << "no member left";

    wq::CEleAccountGroup administrators(nullptr);
    administrators.id = u"1";
    // The entry is looked up by name, as bob belongs to this group too and may be moved out of it.
    grp::MemberLists admins = grp::BuildMemberLists(administrators, &container);
    for (size_t i = 0; i < admins.members.size(); ++i)
        if (admins.members[i].name == u"admin") {
            EXPECT_FALSE(grp::MoveOut(admins, static_cast<int>(i), &container)) << "the administrator stays";
        }
    // Done last, as the moves above need group 2. With nowhere to put ann, MoveOut refuses rather
    // than leave her without a group.
    container.Remove(container.FindGroupById(u"2")->GetGuid());
    grp::MemberLists noDefault = grp::BuildMemberLists(*guards, &container);
    EXPECT_FALSE(grp::MoveOut(noDefault, 0, &container)) << "without the default group nobody leaves";
}

class AccountGroupDialogTest : public CameraFixture {
protected:
    // The simulated recorder needs one account besides the administrator, or the dialog would have
    // nobody to move in. The camera fixture's models are installed first and eve is added to them.
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        CameraFixture::InstallModels(sim);
        wq::sim::SimAccount eve;
        eve.id = "4";
        eve.name = "eve";
        eve.fullName = "Eve";
        sim.admin().setAccount(eve);
    }
    // Sends a real mouse click to the middle of the cell, so the whole way from the widget to the
    // dialog's rules is tested. The height comes from the row's item, the horizontal place from
    // the header. The row and column must be in view.
    static void ClickCell(CXListCtrl& list, int row, int column)
    {
        auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
        ASSERT_NE(view, nullptr);
        const QRect line = view->visualItemRect(view->topLevelItem(row));
        const int left = view->header()->sectionViewportPosition(column);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(left + view->columnWidth(column) / 2, line.center().y()));
    }
    // As ClickCell, but the click goes to the header's own viewport, which is a separate widget
    // from the list's.
    static void ClickHeading(CXListCtrl& list, int column)
    {
        auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
        ASSERT_NE(view, nullptr);
        QHeaderView* header = view->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }
};

TEST_F(AccountGroupDialogTest, TheAdministratorGroupIsLockedAndANewGroupIsStoredWithItsRightsAndMember)
{
    wq::CVantorUnit& unit = *this->unit;
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    wq::CEleAccountGroup* administrators = container->FindGroupById(u"1");
    ASSERT_NE(administrators, nullptr);
    // The second argument is the mode: 2 opens an existing group, 1 further down makes a new one.
    CDlgAccountGroup locked(administrators, 2, nullptr, controller.get());
    RunModal(locked, [&] {
        EXPECT_FALSE(locked.GetDlgItem(IDC_GROUP_NAME)->IsWindowEnabled());
        CXListCtrl& camera = locked.RightsList(grp::kCameraTable);
        ASSERT_GT(camera.GetItemCount(), 0);
        // List columns are one ahead of the table's columns, so column 1 is the first right.
        const int before = camera.GetCheckbox(0, 1);
        ClickCell(camera, 0, 1);
        ClickHeading(camera, 1);
        EXPECT_EQ(camera.GetCheckbox(0, 1), before) << "clicks and headings change nothing";
        EXPECT_FALSE(camera.GetEnabled(0, 1));
    });

    // A new group, as the system tree makes one: the default rights and the channels.
    wq::CEleAccountGroup fresh(&unit);
    fresh.InitData();
    fresh.CopyAllChannelPermissionFromAdmin(administrators);
    CDlgAccountGroup add(&fresh, 1, nullptr, controller.get());
    // Counted before the dialog runs, as pressing OK adds a group.
    const size_t groupsBefore = [&] {
        size_t n = 0;
        for (const char* id : {"1", "2", "3", "4", "5"}) {
            wq::sim::SimGroup g;
            n += recorder->admin().group(id, g) ? 1 : 0;
        }
        return n;
    }();
    // The steps run while the dialog is open, and RunModal returns the code the dialog closed
    // with. If an assertion in them fails, only the lambda is left.
    const INT_PTR result = RunModal(add, [&] {
        add.SetDlgItemText(IDC_GROUP_NAME, u"Guards");
        // Left empty on purpose: the first OK below must be refused for it.
        add.SetDlgItemText(IDC_GROUP_DESCRIPTION, u"");
        CXListCtrl& camera = add.RightsList(grp::kCameraTable);
        ASSERT_GT(camera.GetItemCount(), 0);
        const grp::RightsTable& table = add.Tables()[grp::kCameraTable];
        // Column gives an index into the rights, and the list has one column before them. A
        // missing right would give 0 here, which the next check catches before anything is
        // clicked.
        const int exportColumn = table.Column(u"CAMERA_EXPORT") + 1;
        ASSERT_GT(exportColumn, 0);
        // The boxes of a new group start cleared, so live view and playback can only be ticked by
        // the export rule, here reached through a click.
        ClickCell(camera, 0, exportColumn);
        EXPECT_EQ(camera.GetCheckbox(0, table.Column(u"CAMERA_VIEW_LIVE") + 1), 1) << "export brought live view";
        EXPECT_EQ(camera.GetCheckbox(0, table.Column(u"CAMERA_VIEW_PLAYBACK") + 1), 1);
        ASSERT_EQ(add.Members().accounts.size(), 1u) << "eve; the administrator is not listed";
        auto* accounts = static_cast<CListCtrl*>(add.GetDlgItem(IDC_GROUP_ACCOUNTS));
        // Move-in acts on the selected rows of the account list, so eve's row is selected before
        // the button is pressed.
        accounts->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        CWnd* moveIn = add.GetDlgItem(IDC_GROUP_MOVE_IN);
        QTest::mouseClick(wq::mfc::WidgetOf(*moveIn), Qt::LeftButton);
        ASSERT_EQ(add.Members().members.size(), 1u);
        EXPECT_EQ(add.Members().members[0].name, CString(u"eve"));
        EXPECT_EQ(static_cast<CListBox*>(add.GetDlgItem(IDC_GROUP_MEMBERS))->GetCount(), 1);
        // The refused OK leaves the dialog open with its ticks and its member, and the message
        // lands in the fixture's list of boxes instead of waiting for a user. The second OK can
        // therefore send everything entered so far.
        add.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString(u"Group Description is illegal!"));
        add.SetDlgItemText(IDC_GROUP_DESCRIPTION, u"Night guards");
        add.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(result, IDOK);
    wq::sim::SimGroup made;
    // The recorder stores the group some time after the dialog has closed, and gives it an id the
    // test does not know. So the ids are searched for the name while messages are pumped. The
    // match stays in made for the checks below.
    ASSERT_TRUE(PumpUntil([&] {
        for (const char* id : {"2", "3", "4", "5", "6"})
            if (recorder->admin().group(id, made) && made.name == "Guards")
                return true;
        return false;
    }));
    EXPECT_GE(groupsBefore, 1u);
    EXPECT_EQ(made.description, "Night guards");
    // Checked first, as the next line reads the first entry. Just one camera row was ticked, and
    // its rights must include live view, which was never clicked.
    ASSERT_FALSE(made.channelRights.empty());
    const auto& rights = made.channelRights.begin()->second;
    EXPECT_NE(std::find(rights.begin(), rights.end(), "CAMERA_EXPORT"), rights.end());
    EXPECT_NE(std::find(rights.begin(), rights.end(), "CAMERA_VIEW_LIVE"), rights.end());
    wq::sim::SimAccount eve;
    // Read from the recorder rather than the dialog: the new member must refer to the id the
    // recorder gave the group, which did not exist when eve was moved in.
    ASSERT_TRUE(recorder->admin().account("4", eve));
    EXPECT_EQ(eve.groupId, made.id) << "the member moved into the new group";
}

} // namespace
} // namespace pelion::settings::test

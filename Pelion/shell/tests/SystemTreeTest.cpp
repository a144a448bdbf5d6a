// The system tree against the recorder simulator: the rights matrix of its commands with the
// built-in and own accounts and the built-in groups protected, the delete flows and the
// requests they send, the search with its wrap and "No Match!", the context menu, and the
// command states of an item whose recorder went offline.

#include "Pelion/shell/tabs/CSearchToolBar.h"
#include "Pelion/shell/tabs/CTabToolBar.h"
#include "Pelion/shell/trees/CTreeCtrlSystem.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"

#include <QTest>

#include <algorithm>

namespace pelion::shell::test {
namespace {

using pelion::settings::test::KernelFixture;
using pelion::settings::test::PumpUntil;

// Stands in for the window around the tree and notes what the view asks of it. Live play, clip
// export and maps are accepted and ignored.
class RecordingHost : public TreeViewHost {
public:
    void ShowSettings(wq::CElementBase* target, wq::CElementBase*) override { shown.push_back(target); }
    void ShowInformation(const wq::CEleInfo&) override { ++informations; }
    void OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase*) override
    {
        // Keeps the class name instead of the pointer, so the check does not depend on how long
        // the opened element lives. A null target is noted as an empty string.
        opened.push_back(target != nullptr ? target->GetClassNameW() : CString());
    }
    void PlayLive(wq::CEleChannel&) override {}
    void ExportClip(const std::u16string&, GUID) override {}
    void AddMap() override {}

    std::vector<wq::CElementBase*> shown;
    std::vector<CString> opened;
    int informations = 0;
};

class SystemTreeTest : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // Besides the administrator: an operator in a group of its own, the built-in users' group
        // and a group without members.
        wq::sim::SimAccount operatorAccount;
        // The operator is the member that makes group 3 impossible to delete, while group 4 stays
        // empty so that its deletion can go through.
        operatorAccount.id = "2";
        operatorAccount.name = "operator";
        operatorAccount.groupId = "3";
        recorder->admin().setAccount(operatorAccount);
        recorder->admin().setGroup({"2", "Users", "", {}, {}});
        recorder->admin().setGroup({"3", "Operators", "", {}, {}});
        recorder->admin().setGroup({"4", "Guests", "", {}, {}});
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 900), nullptr, 0));
    }
    void TearDown() override
    {
        // The view goes first: it is a child of host and was given the controller, which the base
        // class takes down last.
        view.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    wq::CVantorUnit& Open()
    {
        wq::CVantorUnit& unit = LogOn();
        // The view is created after the log-on and the tree is then built explicitly from the
        // recorder's system node, so the items are there when Open returns.
        view = std::make_unique<CTreeCtrlSystem>(controller.get(), &recorded);
        view->CreateInTab(&host);
        view->MoveWindow(0, 0, 400, 900);
        view->ShowWindow(SW_SHOW);
        view->RegisterKernelMessages();
        view->Tree().RebuildFromNode(wq::TarselBackground::SystemNode(unit), false);
        return unit;
    }
    HTREEITEM ItemOf(const CString& text)
    {
        CTipTreeCtrl& tree = view->Tree();
        // Walks the items from the root and returns the first whose whole text is equal. Exact
        // comparison matters, since "operator" is an account and "Operators" a group.
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
            if (tree.GetItemText(item) == text)
                return item;
        return nullptr;
    }
    void Select(const CString& text)
    {
        HTREEITEM item = ItemOf(text);
        // A failed ASSERT leaves only Select; the calling test goes on with the previous
        // selection.
        ASSERT_NE(item, nullptr) << text.ToUtf8();
        view->Tree().SelectItem(item);
        // Called directly, so the view's selection handling has run by the time Select returns.
        view->OnSelectItem(item);
    }
    size_t Requests(const std::string& name) const
    {
        // Kept in a local so that both iterators below belong to the same list.
        const auto received = recorder->broker().received();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(),
                                                 [&](const wq::sim::ReceivedRequest& r) { return r.name == name; }));
    }
    void GrantUserAccounts(bool granted)
    {
        wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", u"CONFIG_USER_ACCOUNT", granted ? 1 : 0);
    }

    CWnd host;
    RecordingHost recorded;
    std::unique_ptr<CTreeCtrlSystem> view;
};

TEST_F(SystemTreeTest, BuiltInAndOwnAccountsAndBuiltInGroupsAreNeverDeletable)
{
    wq::CVantorUnit& unit = Open();
    // The elements are looked up once and used as plain pointers in the table, so the rows depend
    // on the container keeping them during the test.
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    ASSERT_NE(container->FindUserById(u"2"), nullptr) << "the simulator lists the operator";
    ASSERT_EQ(wq::CAuthManager::GetInstance().GetCurrentAccountId(u"127.0.0.1"), u"1") << "signed in as admin";

    // One row is an element, whether the account right is granted, and the two answers expected.
    // Deleting needs the right and an element that is not protected. Modifying needs the right
    // too, except for one's own account.
    struct Case {
        const char* what;
        wq::CElementBase* element;
        bool granted;
        bool mayDelete;
        bool mayModify;
    };
    // Account 1 is both the built-in one and the one signed in, so its rows cover the two
    // protections together.
    const Case cases[] = {
        {"built-in own account", container->FindUserById(u"1"), true, false, true},
        {"own account without the right", container->FindUserById(u"1"), false, false, true},
        {"another account", container->FindUserById(u"2"), true, true, true},
        {"another account without the right", container->FindUserById(u"2"), false, false, false},
        {"administrators", container->FindGroupById(u"1"), true, false, true},
        {"users", container->FindGroupById(u"2"), true, false, true},
        {"a group of the user's own", container->FindGroupById(u"4"), true, true, true},
        {"a group without the right", container->FindGroupById(u"4"), false, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.element, nullptr) << c.what;
        // The right is shared state, so it is set again for each row and does not carry over from
        // the one before.
        GrantUserAccounts(c.granted);
        EXPECT_EQ(view->MayDelete(c.element), c.mayDelete) << c.what;
        EXPECT_EQ(view->MayModify(c.element), c.mayModify) << c.what;
    }
}

TEST_F(SystemTreeTest, DeleteFlowsAskFirstRefuseGroupsWithMembersAndSendTheRemoval)
{
    Open();
    GrantUserAccounts(true);

    // A group with a member is refused before anything is sent.
    Select(u"Operators");
    // The command state does not look at the members: Delete is offered for the group, and the
    // refusal comes from DeleteItem.
    EXPECT_TRUE(view->IsDeleteEnabled());
    view->DeleteItem(view->Tree().GetSelectedItem());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"At least one user in group. It cannot be deleted.");
    // Gives a request sent by mistake time to arrive; without it the count of 0 could be read too
    // early.
    Settle();
    EXPECT_EQ(Requests("Update.Vantor.Account.RemoveGroup"), 0u);

    // An account: No sends nothing, Yes sends the removal.
    Select(u"operator");
    // The answer stays set until it is changed, so the IDYES below also confirms the deletion of
    // Guests. The box texts add up over the whole test.
    boxes.answer = IDNO;
    view->DeleteItem(view->Tree().GetSelectedItem());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], u"Delete operator ?");
    Settle();
    EXPECT_EQ(Requests("Update.Vantor.Account.RemoveAccount"), 0u);
    boxes.answer = IDYES;
    view->DeleteItem(view->Tree().GetSelectedItem());
    Settle();
    EXPECT_EQ(Requests("Update.Vantor.Account.RemoveAccount"), 1u);

    // A group without members goes after the question.
    Select(u"Guests");
    view->DeleteItem(view->Tree().GetSelectedItem());
    Settle();
    EXPECT_EQ(boxes.texts.back(), u"Delete Guests ?");
    // The total is 1 because the refused deletion of Operators sent nothing.
    EXPECT_EQ(Requests("Update.Vantor.Account.RemoveGroup"), 1u);

    // The built-in account is not even asked about, whatever calls the delete.
    const size_t asked = boxes.texts.size();
    Select(u"admin");
    EXPECT_FALSE(view->IsDeleteEnabled());
    // DeleteItem is called although the command is disabled, which shows that it checks the
    // protection itself.
    view->DeleteItem(view->Tree().GetSelectedItem());
    EXPECT_EQ(boxes.texts.size(), asked);
}

TEST_F(SystemTreeTest, SearchWrapsAndSaysNoMatchOnlyOnExplicitSteps)
{
    Open();
    // Lower-case "guest" finds "Guests", so part of the text is enough and case does not matter.
    // The second argument marks an explicit step and the third its direction, with true for Next.
    view->Search(u"guest", false, true);
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetSelectedItem()), u"Guests");
    view->Search(u"guest", true, true);
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetSelectedItem()), u"Guests") << "Next wraps to the only match";
    view->Search(u"guest", true, false);
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetSelectedItem()), u"Guests") << "and so does Previous";
    EXPECT_TRUE(boxes.texts.empty());

    view->Search(u"nobody", false, true);
    EXPECT_TRUE(boxes.texts.empty()) << "typing never says it";
    // The same text and direction as before; the explicit step alone brings up the box.
    view->Search(u"nobody", true, true);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"No Match!");
}

TEST_F(SystemTreeTest, TheContextMenuFollowsTheCommandStatesAndAnOfflineRecorderOffersNone)
{
    Open();
    GrantUserAccounts(true);
    Select(u"operator");
    std::vector<CTreeCtrlView::MenuEntry> entries = view->ContextMenuEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, CTreeCtrlView::kCmdAdd);
    EXPECT_EQ(entries[0].text, u"Add Account");
    EXPECT_EQ(entries[1].text, u"Del Account");
    EXPECT_EQ(entries[2].text, u"Modify Account");
    ASSERT_FALSE(recorded.shown.empty());
    EXPECT_EQ(recorded.shown.back()->GetName(), u"operator") << "the selection shows its settings";

    Select(u"admin");
    entries = view->ContextMenuEntries();
    ASSERT_EQ(entries.size(), 2u) << "the own account offers no Delete";
    // With Delete left out, Modify moves up to index 1, so positions in the menu are not fixed.
    EXPECT_EQ(entries[1].id, CTreeCtrlView::kCmdModify);

    // Without the tool bar the menu offers only Export, which accounts do not have.
    view->SetShowToolBar(false);
    EXPECT_TRUE(view->ContextMenuEntries().empty());
    view->SetShowToolBar(true);

    // The recorder goes away: its items are offline and offer nothing. (The kernel may take the
    // recorder's accounts out of the tree meanwhile; whatever item is selected then is one of
    // that recorder's.)
    Select(u"operator");
    wq::CVantorUnit* unit = controller->GetVantorUnit(u"127.0.0.1");
    recorder->stop();
    // The connection is lost some time after the simulator stops, so the test waits for the unit
    // to notice before it looks at the commands.
    ASSERT_TRUE(PumpUntil([&] { return !unit->IsVantorConnected(); }));
    // Runs the selection again, so that the command states are worked out for a recorder that is
    // now offline.
    view->OnSelectItem(view->Tree().GetSelectedItem());
    EXPECT_FALSE(view->IsAddEnabled());
    EXPECT_FALSE(view->IsDeleteEnabled());
    EXPECT_FALSE(view->IsModifyEnabled());
    EXPECT_TRUE(view->ContextMenuEntries().empty());
}

TEST_F(SystemTreeTest, TheBarsDriveTheViewTypingSearchesAndAddOpensANewAccount)
{
    Open();
    GrantUserAccounts(true);
    CSearchToolBar* search = view->SearchBar();
    ASSERT_NE(search, nullptr);
    search->Edit().SetFocus();
    QTest::keyClicks(wq::mfc::WidgetOf(search->Edit()), "guest");
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetSelectedItem()), u"Guests") << "typing searches";
    // Sends the command that a click on the Next button would send. With a single match the
    // selection wraps back to it.
    search->SendMessage(WM_COMMAND, MAKEWPARAM(CSearchToolBar::kNextId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(search->GetSafeHwnd()));
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetSelectedItem()), u"Guests");
    search->Edit().SetWindowText(u"");
    // Even an explicit step stays silent here, unlike a text that matches nothing, which brings up
    // "No Match!".
    search->Search(TRUE, TRUE);
    EXPECT_TRUE(boxes.texts.empty()) << "an empty field searches nothing";

    Select(u"operator");
    CTabToolBar* bar = view->ToolBar();
    ASSERT_NE(bar, nullptr);
    bar->Click(CTabToolBar::kAdd);
    // The dialog may open only after messages have been handled, so the test pumps for it. The
    // result is not used because the next line reports a timeout.
    PumpUntil([&] { return !recorded.opened.empty(); }, 2000);
    ASSERT_EQ(recorded.opened.size(), 1u);
    EXPECT_EQ(recorded.opened[0], u"CEleAccount") << "a new account opens";
}

} // namespace
} // namespace pelion::shell::test

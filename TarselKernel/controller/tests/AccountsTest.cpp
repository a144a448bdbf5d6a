// Accounts and groups against the recorder simulator: the life cycle of both, the signed-in
// account's rights reset and re-granted with its group, its own account disabled, the password
// change; and the replies' failures and the local data of a removed account.

#include "TarselKernel/controller/tests/AdminTestSupport.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

class AccountsTest : public AdminTest {};

// Clone hands back a pointer to a base type, so the copy is cast to T and owned again. T has to
// fit the element's real type; for another one the cast gives null. The tests edit such copies,
// which leaves the controller's own element as it was for comparison.
template <class T>
std::unique_ptr<T> CloneOf(const T& element)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(element.Clone().release()));
}

TEST_F(AccountsTest, AccountsAndGroupsLiveTheirWholeLifeOnTheRecorder)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    const CElementContainer* container = CElementContainer::Of(&unit);
    // The starting point the later checks build on: one account and one group, and the test ends
    // with the same two lists.
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_accountWrapperGuid)), std::vector<std::string>{"admin"});
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_groupWrapperGuid)), std::vector<std::string>{"Administrators"});

    // Every value travels escaped: the recorder keeps exactly what was typed.
    CEleAccount fresh(&unit);
    // The quotes, the ampersand and the angle brackets all have a meaning in XML, so a value that
    // went out unescaped would break the document or come back changed.
    fresh.SetName(u"o'neil & <co>");
    fresh.full_name = u"Ann \"A\" O'Neil";
    fresh.group_id = u"1";
    fresh.enabled = u"Y";
    fresh.sched_template_id = u"1";
    fresh.email = u"a&b@example.invalid";
    fresh.password = u"pass'word";
    controller->UpdateVantorAccountCreateUser(unit.m_vantorGuid, &fresh);
    // Waits for the name, as the recorder gives out the id. The checks below then find the new
    // account under 2, next to the administrator's 1.
    ASSERT_TRUE(PumpUntil([&] { return container->FindUserByName(u"o'neil & <co>") != nullptr; }));
    Settle();
    sim::SimAccount stored;
    // Reads the recorder's own store, so it shows what really arrived and not just what the
    // controller holds locally.
    ASSERT_TRUE(recorder->admin().account("2", stored));
    EXPECT_EQ(stored.name, "o'neil & <co>");
    EXPECT_EQ(stored.fullName, "Ann \"A\" O'Neil");
    EXPECT_EQ(stored.email, "a&b@example.invalid");
    CEleAccount* account = container->FindUserById(u"2");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->full_name, u"Ann \"A\" O'Neil");
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_accountWrapperGuid)),
              (std::vector<std::string>{"admin", "o'neil & <co>"}));

    // A change goes out and comes back; an edit that changes nothing sends nothing.
    auto edited = CloneOf(*account);
    edited->department = u"Night & day";
    controller->UpdateVantorAccountModifyUser(edited.get());
    // Looks at the controller's element, not at the edited copy, which has had the new department
    // from the start. Only the recorder's answer can make this true.
    ASSERT_TRUE(PumpUntil([&] { return account->department == u"Night & day"; }));
    Settle();
    // Counted after Settle, when requests from the first edit are done. The unchanged copy sent
    // next must leave the number as it is.
    const size_t modifies = Requests(*recorder, "Update.Vantor.Account.ModifyAccountProfile");
    controller->UpdateVantorAccountModifyUser(CloneOf(*account).get());
    Settle();
    EXPECT_EQ(Requests(*recorder, "Update.Vantor.Account.ModifyAccountProfile"), modifies);

    // A group with a member and rights of its own.
    CEleAccountGroup group(&unit);
    group.InitData();
    group.SetName(u"Guards");
    // The single line feed comes back as a carriage return and line feed, which the check on the
    // description below expects.
    group.description = u"Night\nshift";
    group.permissions[u"System"][u"ALARM_SEARCH"].allowed = 1;
    // Members are given by account id. The account was created in group 1, and the check on
    // group_id below shows that creating the group moved it.
    std::vector<CString> members{u"2"};
    controller->UpdateVantorAccountGroupCreateGroup(unit.m_vantorGuid, &group, members);
    ASSERT_TRUE(PumpUntil([&] { return container->FindGroupByName(u"Guards") != nullptr; }));
    Settle();
    CEleAccountGroup* guards = container->FindGroupByName(u"Guards");
    EXPECT_EQ(guards->description, u"Night\r\nshift");
    // One right was granted and the other was not, so the pair shows that the group keeps its
    // rights one by one.
    EXPECT_EQ(guards->permissions[u"System"][u"ALARM_SEARCH"].allowed, 1);
    EXPECT_EQ(guards->permissions[u"System"][u"CONFIG_NVR"].allowed, 0);
    EXPECT_EQ(account->group_id, guards->id);
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_groupWrapperGuid)), (std::vector<std::string>{"Administrators", "Guards"}));

    controller->UpdateVantorAccountRemoveUser(account);
    // Looks the id up again instead of reading through the account pointer, which must not be used
    // once the container has let go of the element.
    ASSERT_TRUE(PumpUntil([&] { return container->FindUserById(u"2") == nullptr; }));
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_accountWrapperGuid)), std::vector<std::string>{"admin"});
    // The only member is gone by now, so the group is removed while empty.
    controller->UpdateVantorAccountGroupRemoveGroup(guards);
    ASSERT_TRUE(PumpUntil([&] { return container->FindGroupByName(u"Guards") == nullptr; }));
    EXPECT_EQ(gui->Count(wm_BK_MSG_GROUP_REMOVE), 1u);
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_groupWrapperGuid)), std::vector<std::string>{"Administrators"});
    EXPECT_EQ(recorder->admin().accountCount(), 1u);
}

TEST_F(AccountsTest, TheSignedInAccountsRightsFollowItsGroup)
{
    auto recorder = StartRecorder();
    LogOn(*recorder);
    CAuthManager& auth = CAuthManager::GetInstance();
    EXPECT_EQ(auth.IsFunctionAuth(u"127.0.0.1", u"CONFIG_USER_ACCOUNT"), 1);
    // The recorder names its channels in its rights as in its channel list, which is how the
    // viewers ask: every camera right of the administrators on each camera.
    for (const char16_t* channel : {u"1:0", u"2:0"})
        for (const char16_t* right : {u"CAMERA_VIEW_LIVE", u"CAMERA_VIEW_PLAYBACK", u"CAMERA_EXPORT",
                                      u"CAMERA_MANUAL_RECORD", u"CAMERA_PTZ_CONTROL"})
            EXPECT_EQ(auth.IsFunctionAuth_Channel(u"127.0.0.1", channel, right), 1) << CString(right).ToUtf8();

    // The full group is kept and a copy narrowed, so that the same rights can be put back further
    // down.
    sim::SimGroup admins;
    ASSERT_TRUE(recorder->admin().group("1", admins));
    sim::SimGroup narrowed = admins;
    narrowed.functions = {"CONFIG_NVR"};
    // Camera 1:0 keeps live view only. Camera 2:0 is not listed at all and so loses everything, as
    // the checks below expect.
    narrowed.channelRights = {{"1:0", {"CAMERA_VIEW_LIVE"}}};
    recorder->admin().setGroup(narrowed);
    // The notification names group 1 but carries no rights, so the controller has to ask the
    // recorder for them before any check can change.
    auto changed = [&] {
        recorder->broker().notify("Notification.Vantor.Global.AccountSettingChanged",
                                  "<wq:account_system><wq:group_profile_changed><wq:group id='1'/>"
                                  "</wq:group_profile_changed></wq:account_system>");
    };
    changed();
    // Waits for a right that was there to go away. The rights that remain are checked next: they
    // show that the new set was granted after the reset, and not merely that the old one was
    // cleared.
    ASSERT_TRUE(PumpUntil([&] { return auth.IsFunctionAuth(u"127.0.0.1", u"CONFIG_USER_ACCOUNT") == 0; }));
    EXPECT_EQ(auth.IsFunctionAuth(u"127.0.0.1", u"CONFIG_NVR"), 1);
    EXPECT_EQ(auth.IsFunctionAuth_Channel(u"127.0.0.1", u"1:0", u"CAMERA_VIEW_LIVE"), 1);
    EXPECT_EQ(auth.IsFunctionAuth_Channel(u"127.0.0.1", u"1:0", u"CAMERA_EXPORT"), 0);
    EXPECT_EQ(auth.IsFunctionAuth_Channel(u"127.0.0.1", u"2:0", u"CAMERA_VIEW_LIVE"), 0);

    // Restoring the group must give back both a system right and the rights on camera 2:0, which
    // had none left.
    recorder->admin().setGroup(admins);
    changed();
    ASSERT_TRUE(PumpUntil([&] { return auth.IsFunctionAuth(u"127.0.0.1", u"CONFIG_USER_ACCOUNT") == 1; }));
    EXPECT_EQ(auth.IsFunctionAuth_Channel(u"127.0.0.1", u"2:0", u"CAMERA_VIEW_LIVE"), 1);
}

TEST_F(AccountsTest, DisablingTheOwnAccountEndsTheSession)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    // Account 1 is the administrator the session is signed in with, so the edit below turns off
    // the account in use.
    const CEleAccount* own = CElementContainer::Of(&unit)->FindUserById(u"1");
    ASSERT_NE(own, nullptr);
    auto edited = CloneOf(*own);
    edited->enabled = u"N";
    controller->UpdateVantorAccountModifyUser(edited.get());
    // Waits for exactly one disconnect message; the client must have stopped by then, and the text
    // must name the forced logout as the cause.
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_NVR_DISCONNECT_ALARM) == 1; }));
    EXPECT_FALSE(unit.IsBrokerClientRunning());
    EXPECT_NE(gui->Of(wm_BK_MSG_NVR_DISCONNECT_ALARM)[0].text.Find(u"User Force Logout!"), -1);
}

TEST_F(AccountsTest, AnAccountAdministratorChangesAPasswordWithoutTheOldOne)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    // The new password comes first and the current one after it. The current one is passed in, yet
    // the request must not contain it, as the loop below checks.
    controller->UpdateVantorAccountModifyAccountPassword(unit, u"1", u"n3w&pass", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE) == 1; }));
    for (const auto& request : recorder->broker().received()) {
        if (request.name != "Update.Vantor.Account.ModifyAccountPassword")
            continue;
        EXPECT_EQ(request.payload.find("old_passphrase"), std::string::npos);
        EXPECT_EQ(request.payload.find("n3w"), std::string::npos); //< only the digest leaves
    }
    // The password held for the session has to follow the change, or a later log-on would still
    // use the old one.
    EXPECT_EQ(CAuthManager::GetInstance().GetCurrentAccountPassword(), u"n3w&pass");
}

TEST_F(AccountsTest, OnlyAnExplicitSuccessCountsForCreateAndModify)
{
    // The unit has no recorder behind it: each reply is handed in directly, so the result word can
    // be chosen freely.
    CVantorUnit& unit = OfflineUnit();
    struct Case {
        const char* name;
        const char* result;
        const char16_t* failure; //< null: handled as success
    };
    // An empty result and an unforeseen word such as "denied" must fail just like "error". The
    // last row delivers the first row's message with "success", so only the result word makes the
    // difference.
    const Case cases[] = {
        {"Update.Vantor.Account.CreateAccount", "error", u"Create Account Failed"},
        {"Update.Vantor.Account.ModifyAccountProfile", "", u"Modify User Failed"},
        {"Update.Vantor.Account.CreateGroup", "failure", u"Create Group Failed"},
        {"Update.Vantor.Account.ModifyGroupProfile", "denied", u"Modify Group Failed"},
        {"Update.Vantor.Account.ModifyAccountPassword", "error", u"Update Password Failed"},
        {"Update.Vantor.Account.CreateAccount", "success", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.result);
        // Messages left from the case before would end the wait at once and be counted for this
        // one.
        mainWindow->messages.clear();
        Deliver(unit, Body(c.name, "reply", c.result,
                           "<wq:account_system><wq:account id='5'/><wq:group id='5'/></wq:account_system>"));
        // Returns at the first message or after 300 ms, so a case that shows no message at all
        // costs just that time.
        PumpUntil([&] { return !mainWindow->messages.empty(); }, 300);
        const auto failures = mainWindow->Of(wm_BK_MSG_SHOW_FAILURE_MESSAGE);
        if (c.failure == nullptr) {
            EXPECT_TRUE(failures.empty());
            continue;
        }
        ASSERT_EQ(failures.size(), 1u);
        // The window message carries only an id in wParam; the text is looked up in the
        // controller, as the window itself would do.
        EXPECT_NE(controller->GetVantorMessage(static_cast<unsigned long>(failures[0].wParam)).Find(c.failure), -1);
    }
}

TEST_F(AccountsTest, ARemovedAccountTakesItsLocalDataOnlyWhenNoOtherRecorderHoldsTheName)
{
    UseProduct("Marden");
    MakeController();
    CVantorUnit& first = OfflineUnit(u"10.0.0.1");
    CVantorUnit& second = OfflineUnit(u"10.0.0.2");
    // Both units get the same reply, so each holds an account bob under id 7 and the recorders
    // differ only by address.
    const std::u16string bob = Body("Query.Vantor.Account.QueryAccount", "reply", "success",
                                    "<wq:account_system><wq:query_account><wq:account id='7' name='bob' "
                                    "group_id='1' enabled='Y'/></wq:query_account></wq:account_system>");
    for (CVantorUnit* unit : {&first, &second}) {
        unit->CreateSystemSubWrapper();
        Deliver(*unit, bob);
    }
    const std::u16string removed = Body("Update.Vantor.Account.RemoveAccount", "reply", "success",
                                        "<wq:account_system><wq:remove_account><wq:account id='7'/>"
                                        "</wq:remove_account></wq:account_system>");
    Deliver(first, removed);
    EXPECT_EQ(CElementContainer::Of(&first)->FindUserById(u"7"), nullptr);
    // The check after this one expects a log line to be absent. Without waiting for the writer it
    // could pass simply because the writer had not got that far.
    AwaitStoreWrites();
    EXPECT_FALSE(Logged("user account [bob] is NOT existed in db")); //< the second recorder still has bob
    // Now no recorder holds the name any more, so the local data is looked up. The test never
    // stored any for bob, and the line saying so is the proof that the lookup took place.
    Deliver(second, removed);
    EXPECT_EQ(CElementContainer::Of(&second)->FindUserById(u"7"), nullptr);
    AwaitStoreWrites(); // looked up on the settings writer's thread
    EXPECT_TRUE(Logged("user account [bob] is NOT existed in db"));
}

} // namespace
} // namespace wq::test

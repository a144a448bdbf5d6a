// Log-on, log-out and kick-out against the recorder simulator.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"

namespace wq::test {
namespace {

const std::vector<std::string> kLogonSequence = {
    "Control.Vantor.Account.LogonSystem",     "Query.Vantor.Account.QueryAccount",
    "Query.Vantor.Account.QueryGroupDetail",  "Query.Vantor.Global.RemoteControl",
    "Query.Vantor.Global.SystemBasic",        "Query.Vantor.CameraProfile.SupportModel",
    "Query.Vantor.Global.ChannelList",        "Query.Vantor.Mail.SMTPSender",
    "Query.Vantor.Alarm.SystemMailRule",      "Query.Vantor.Storage.VolumeList",
    "Query.Vantor.Storage.AttachablePartition", "Query.Vantor.Schedule.TemplateList",
    "Query.Vantor.Alarm.SearchAllRule",       "Query.Vantor.Alarm.AutoACK",
    "Query.Vantor.Record.RecycleDetails",
};

class LogonTest : public ControllerTest {
protected:
    /** Adds a unit for the recorder and starts it with the given account. */
    CVantorUnit& Connect(sim::RecorderSim& recorder, const char16_t* address, const char16_t* user,
                         const char16_t* password)
    {
        controller->SetLogonUser(user, password);
        controller->AddNvr(address, recorder.brokerPort(), true, 0, 180);
        CVantorUnit* unit = controller->GetVantorUnit(address);
        EXPECT_NE(unit, nullptr);
        unit->SetLogger(u"test.log");
        unit->StartService();
        return *unit;
    }
    size_t ConnectionInfos(WPARAM state) const
    {
        size_t n = 0;
        for (const Received& r : gui->Of(wm_BK_MSG_Vantor_CONNECTION_INFO))
            n += r.wParam == state ? 1 : 0;
        return n;
    }
};

TEST_F(LogonTest, LogOnSendsTheFollowUpQueriesInOrderThenTellsTheWindows)
{
    auto recorder = StartRecorder();
    auto listener = std::make_shared<RecordingListener>();
    controller->SetListener(listener);
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return ConnectionInfos(1) == 1; }));

    ASSERT_TRUE(recorder->broker().waitForRequests(kLogonSequence.size(), std::chrono::seconds(5)));
    EXPECT_EQ(RequestNames(*recorder), kLogonSequence);
    // The log-on reply tells the windows first, then the queries leave, then the recorder is
    // announced as connected with its element.
    const std::vector<std::string> names = gui->Names();
    const auto logon = std::find(names.begin(), names.end(), "wm_BK_MSG_LOGON");
    const auto info = std::find(names.begin(), names.end(), "wm_BK_MSG_Vantor_CONNECTION_INFO");
    ASSERT_NE(logon, names.end());
    EXPECT_LT(logon, info);
    EXPECT_EQ(gui->Of(wm_BK_MSG_LOGON)[0].wParam, 1u);
    EXPECT_EQ(gui->Of(wm_BK_MSG_Vantor_CONNECTION_INFO).back().object,
              static_cast<const void*>(TarselBackground::RecorderOf(unit)));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"connected", "logon"}));
    EXPECT_TRUE(unit.m_loggedOn);
    EXPECT_EQ(CAuthManager::GetInstance().GetCurrentAccountId(u"127.0.0.1"), u"1");
    // The account has its local row now.
    CMsgVmsUserAccount account;
    EXPECT_EQ(ConfigManager::instance()->getVmsConfigHandler()->queryUserAccount(account, "admin"), 1);
    // The password left only as its digest.
    for (const auto& request : recorder->broker().received())
        EXPECT_EQ(request.payload.find("secret"), std::string::npos);
}

TEST_F(LogonTest, TheAccountsLocalRowIsMadeSureOfOffTheWindowThreadAndTheLogOnGoesOnAfterIt)
{
    // Another program holds the settings store when the log-on reply comes: the thread that
    // handles the reply goes on answering (a window's posted message is handled), the log-on
    // waits for the row, and goes on once the store is free.
    CppSQLite3DB other;
    other.Open(StoreFile().string());
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    auto recorder = StartRecorder();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return !RequestNames(*recorder).empty(); }, 30000)) << "no log-on sent";
    bool answered = false;
    RecordingWindow window;
    window.inspect = [&](UINT message, WPARAM, LPARAM) { answered = answered || message == WM_APP + 7; };
    for (int i = 0; i < 20; ++i) { // the reply arrives meanwhile, and is handled
        answered = false;
        PostMessageW(window.Handle(), WM_APP + 7, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return answered; }, 5000)) << "the thread waited for the store";
    }
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON), 0u) << "logged on before the account's row was sure";
    other.ExecuteUpdate("COMMIT;");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON) == 1; }, 30000));
    EXPECT_TRUE(unit.m_loggedOn);
    CMsgVmsUserAccount account;
    EXPECT_EQ(ConfigManager::instance()->getVmsConfigHandler()->queryUserAccount(account, "admin"), 1);
    // Known now: a second log-on of the program goes on at once.
    unit.StopService();
    ASSERT_TRUE(PumpUntil([&] { return !unit.IsBrokerClientRunning(); }));
    unit.StartService();
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON) == 2; }));
}

TEST_F(LogonTest, AWrongPasswordEndsInAuthFailureAndTheUnitStops)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"wrong");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON_AUTH_FAIL) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return !unit.IsBrokerClientRunning(); }));
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON), 0u);
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON_OTHER_FAIL), 0u);
    EXPECT_FALSE(unit.m_loggedOn);
    EXPECT_EQ(RequestNames(*recorder), std::vector<std::string>{"Control.Vantor.Account.LogonSystem"});
    // The failure is the log-on's own: no error report for the operator.
    EXPECT_EQ(mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT), 0u);
}

TEST_F(LogonTest, TheToolProgramRefusesAnAccountWithoutTheStorageRight)
{
    controller->RunForBrevik();
    auto recorder = StartRecorder();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return !unit.IsBrokerClientRunning(); }));
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON), 0u);
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON_AUTH_FAIL) + gui->Count(wm_BK_MSG_LOGON_OTHER_FAIL), 0u);
    EXPECT_GE(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), 2u); //< at the connection and at the refusal
    EXPECT_EQ(RequestNames(*recorder), std::vector<std::string>{"Control.Vantor.Account.LogonSystem"});
}

TEST_F(LogonTest, AFailedLocalAccountRowEndsTheLogOnAsAFailure)
{
    auto recorder = StartRecorder();
    // The store cannot take the row: the log-on ends instead of hanging half done.
    ConfigManager::instance()->close();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON_OTHER_FAIL) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return !unit.IsBrokerClientRunning(); }));
    EXPECT_EQ(gui->Count(wm_BK_MSG_LOGON), 0u);
    EXPECT_TRUE(Logged("add user account [admin] failed"));
    ReopenStore();
}

TEST_F(LogonTest, KickOutStopsTheServiceAndOnlyTheFirstDisconnectionSaysSo)
{
    UseProduct("Marden"); // several recorders
    MakeController();
    auto first = StartRecorder("127.0.0.1");
    auto second = StartRecorder("127.0.0.2");
    CVantorUnit& a = Connect(*first, u"127.0.0.1", u"admin", u"secret");
    CVantorUnit& b = Connect(*second, u"127.0.0.2", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return ConnectionInfos(1) == 2; }));
    controller->SubscribeNvr(u"127.0.0.1");
    ASSERT_TRUE(PumpUntil([&] { return first->broker().subscriberCount() == 1; }));

    // A kick-out naming another account changes nothing.
    first->broker().notify("Notification.Vantor.Global.AccountKicked",
                           "<wq:account_system><wq:account id='9'/></wq:account_system>");
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(a.IsVantorConnected());

    first->broker().notify("Notification.Vantor.Global.AccountKicked",
                           "<wq:account_system><wq:account id='5'/><wq:account id='1'/></wq:account_system>");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_NVR_DISCONNECT_ALARM) == 2; }));
    EXPECT_FALSE(a.IsBrokerClientRunning());
    EXPECT_FALSE(b.IsBrokerClientRunning());
    const auto alarms = gui->Of(wm_BK_MSG_NVR_DISCONNECT_ALARM);
    EXPECT_NE(alarms[0].text.Find(u"User Force Logout!"), -1) << alarms[0].text.ToUtf8();
    EXPECT_NE(alarms[1].text.Find(u"An unidentified error has occurred"), -1) << alarms[1].text.ToUtf8();
    EXPECT_EQ(alarms[1].wParam, 0u); //< no recorder is left connected
    // Both recorders were told the account leaves (each simulator records it on its own thread).
    for (auto* recorder : {first.get(), second.get()}) {
        EXPECT_TRUE(PumpUntil([&] {
            const auto names = RequestNames(*recorder);
            return std::find(names.begin(), names.end(), "Control.Vantor.Account.LogoutSystem") != names.end();
        }));
    }
}

TEST_F(LogonTest, ARecorderThatComesBackIsConnectedAndLoggedOnAgain)
{
    auto recorder = StartRecorder();
    const uint16_t port = recorder->brokerPort();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1", u"admin", u"secret");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON) == 1; }));
    recorder.reset(); // killed
    ASSERT_TRUE(PumpUntil([&] { return ConnectionInfos(2) == 1; }));
    EXPECT_FALSE(unit.m_loggedOn);
    // The main frame's reconnect timer: nothing answers yet, then the recorder is back.
    recorder = StartRecorder("127.0.0.1", port);
    for (int round = 0; round < 40 && gui->Count(wm_BK_MSG_LOGON) < 2; ++round) {
        controller->RestartDisconnected();
        PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON) == 2; }, 250);
    }
    ASSERT_EQ(gui->Count(wm_BK_MSG_LOGON), 2u);
    EXPECT_TRUE(unit.IsVantorConnected());
    EXPECT_TRUE(unit.m_loggedOn);
}

} // namespace
} // namespace wq::test

// The controller's units and service: heartbeat check on a fake clock, the disconnection
// sequence, the single-recorder limit, the send operations and the timers.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

// Runs the controller against simulated recorders and checks how it treats units that connect,
// fall silent, disconnect or are removed. Connect adds a recorder, starts its unit and returns
// once the log-on and its follow-up requests are over, so a test begins from a quiet state. Time
// is a counter the test moves itself, and Timer delivers a timer message at once, which makes time
// limits exact to one tick. Results are read from the messages recorded by the gui and main
// windows, from the calls a listener records, from the log and from the requests the simulator
// received.
class ServiceTest : public ControllerTest {
protected:
    CVantorUnit& Connect(sim::RecorderSim& recorder, const char16_t* address)
    {
        controller->SetLogonUser(u"admin", u"secret");
        controller->AddNvr(address, recorder.brokerPort(), true, 0, 180);
        CVantorUnit* unit = controller->GetVantorUnit(address);
        unit->SetLogger(u"test.log");
        // Read before the start and compared with one more afterwards, because a test may connect
        // a second recorder while the first log-on is already counted.
        const size_t logons = gui->Count(wm_BK_MSG_LOGON);
        unit->StartService();
        EXPECT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_LOGON) == logons + 1; }));
        // Every follow-up reply is in: nothing else arrives while the test looks.
        EXPECT_TRUE(recorder.broker().waitForRequests(15, std::chrono::seconds(5)));
        EXPECT_TRUE(PumpUntil([&] { return controller->IsAllVantorNoWating(); }));
        PumpUntil([] { return false; }, 100);
        return *unit;
    }
    // SendMessageW returns only after the window has handled the message, so the effect of the
    // timer can be checked on the next line.
    void Timer(UINT_PTR id) { SendMessageW(controller->GetSafeHwnd(), WM_TIMER, id, 0); }
};

TEST_F(ServiceTest, HeartbeatTimeoutStopsTheUnitOnlyOnceItsTimeHasPassed)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1");
    EXPECT_EQ(unit.m_heartbeatTimeout, 180);

    // No heartbeat since the connection: never stopped by the check.
    ticks += 10'000'000;
    // Ten million ticks are far more than the limit of 180 seconds, yet the unit keeps running
    // because no heartbeat has started the count.
    Timer(TarselBackground::kHeartbeatTimer);
    EXPECT_TRUE(unit.IsBrokerClientRunning());

    const uint32_t beat = ticks;
    Deliver(unit, Body("Notification.Vantor.Message.FixedHeartbeatChecking", "NOTIFICATION", "success", ""));
    ASSERT_EQ(static_cast<uint32_t>(unit.m_lastHeartbeatTick), beat);
    // 180 seconds are 180,000 ticks. Exactly that much silence is still accepted; one tick more
    // stops the unit.
    ticks = beat + 180'000;
    Timer(TarselBackground::kHeartbeatTimer);
    EXPECT_TRUE(unit.IsBrokerClientRunning());
    EXPECT_FALSE(Logged("Heartbeat timeout"));
    ticks = beat + 180'001;
    Timer(TarselBackground::kHeartbeatTimer);
    EXPECT_FALSE(unit.IsBrokerClientRunning());
    EXPECT_TRUE(Logged("Heartbeat timeout"));
}

TEST_F(ServiceTest, DisconnectionTellsTheWindowsInItsOrder)
{
    // The default product keeps a single unit, and this test needs two. The new controller must
    // exist before the listener is set and the recorders are added, since both belong to it.
    UseProduct("Marden");
    MakeController();
    auto listener = std::make_shared<RecordingListener>();
    controller->SetListener(listener);
    auto first = StartRecorder("127.0.0.1");
    auto second = StartRecorder("127.0.0.2");
    CVantorUnit& a = Connect(*first, u"127.0.0.1");
    Connect(*second, u"127.0.0.2");
    GUID waiting = GUID_NULL;
    CoCreateGuid(&waiting);
    // An entry made by hand for which no request was sent, so no reply can remove it. When nothing
    // waits at the end, the disconnection has cleared it.
    a.PushToWaiting(u"Query.Vantor.Global.ChannelState", waiting, false);
    gui->messages.clear();
    listener->calls.clear();

    first.reset();
    // Waits for the last message of the sequence, so the whole list is there when the names are
    // compared.
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_NVR_DISCONNECT_ALARM) == 1; }));
    EXPECT_EQ(gui->Names(), (std::vector<std::string>{
                                "wm_BK_MSG_ATTACHABLE_PARTITION_LIST", "wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE",
                                "wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE", "wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE",
                                "wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE", "wm_BK_MSG_ELEMENT_UPDATE",
                                "wm_BK_MSG_Vantor_CONNECTION_INFO", "wm_BK_MSG_NVR_DISCONNECT_ALARM"}));
    EXPECT_EQ(gui->Of(wm_BK_MSG_Vantor_CONNECTION_INFO)[0].wParam, 2u);
    EXPECT_EQ(gui->Of(wm_BK_MSG_NVR_DISCONNECT_ALARM)[0].wParam, 1u); //< the other one is still up
    EXPECT_EQ(listener->calls, std::vector<std::string>{"disconnected"});
    EXPECT_TRUE(a.IsNoMoreWating());
    EXPECT_EQ(TarselBackground::SystemNode(a)->GetChildWrapperCount(), 0u);

    second.reset();
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_NVR_DISCONNECT_ALARM) == 2; }));
    EXPECT_EQ(gui->Of(wm_BK_MSG_NVR_DISCONNECT_ALARM)[1].wParam, 0u);
}

TEST_F(ServiceTest, WithoutLogOnAConnectionIsAnnouncedAtOnce)
{
    auto recorder = StartRecorder();
    auto listener = std::make_shared<RecordingListener>();
    controller->SetListener(listener);
    // Set before the units start. The listener still hears both "connected" and "logon", although
    // the recorder receives no request.
    controller->SetNeedLogon(false);
    controller->AddNvr(u"127.0.0.1", recorder->brokerPort(), true, 0, 180);
    controller->StartAllVantorUnit();
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON) == 1; }));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"connected", "logon"}));
    EXPECT_FALSE(controller->NeedLogonDialog());
    EXPECT_TRUE(RequestNames(*recorder).empty());
}

TEST_F(ServiceTest, SingleRecorderEditionsKeepOneUnit)
{
    controller->AddNvr(u"10.0.0.1", 60003, true, 0, 30);
    controller->AddNvr(u"10.0.0.2", 60003, true, 0, 30);
    ASSERT_EQ(controller->GetVantorUnitCount(), 1);
    EXPECT_EQ(controller->GetVantorUnit(0)->m_heartbeatTimeout, 180); //< raised to the least
    // The first recorder stays and the second is turned away, not the other way round.
    EXPECT_NE(controller->GetVantorUnit(u"10.0.0.1"), nullptr);
    EXPECT_TRUE(controller->NeedLogonDialog());

    UseProduct("Marden");
    MakeController();
    controller->AddNvr(u"10.0.0.1", 60003, true, 0, 200);
    controller->AddNvr(u"10.0.0.2", 60003, false, 1, 200);
    EXPECT_EQ(controller->GetVantorUnitCount(), 2);
    EXPECT_EQ(controller->GetVantorUnit(u"10.0.0.2")->m_connect, false);
}

TEST_F(ServiceTest, RemovingARecorderAnnouncesItsFourNodes)
{
    CVantorUnit& unit = OfflineUnit();
    // Noted while the unit still exists. After the deletion the addresses are only compared, never
    // followed.
    const std::vector<const void*> nodes = {TarselBackground::SystemNode(unit), TarselBackground::ChannelNode(unit),
                                            TarselBackground::DeviceNode(unit), TarselBackground::StorageNode(unit)};
    controller->DeleteNvr(u"10.0.0.8"); // unknown: nothing
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_REMOVED), 0u);
    controller->DeleteNvr(u"10.0.0.9");
    const auto removed = gui->Of(wm_BK_MSG_ELE_WRAPPER_REMOVED);
    ASSERT_EQ(removed.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(removed[i].object, nodes[i]);
    EXPECT_EQ(controller->GetVantorUnitCount(), 0);
}

TEST_F(ServiceTest, SendingSaysWhetherARequestWaitsAndTheGuiPathWhetherItLeft)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = Connect(*recorder, u"127.0.0.1");
    const size_t before = recorder->broker().received().size();
    mainWindow->messages.clear();

    // False here means that nothing waits for a reply, not that sending failed: the request still
    // counts among the two expected below.
    EXPECT_FALSE(controller->BkSendToVantor(&unit, u"Query.Vantor.Global.SystemBasic", u"<a/>", false, false));
    GUID transaction = GUID_NULL;
    EXPECT_TRUE(controller->BkSendToVantor(&unit, u"Query.Vantor.Global.ChannelList", u"<a/>", transaction, true, true));
    EXPECT_TRUE(unit.IsSendGuidWaiting(transaction));
    EXPECT_FALSE(controller->BkSendToVantor(nullptr, u"Query.Vantor.Global.ChannelList", u"<a/>", true, false));
    CString waiting;
    EXPECT_TRUE(controller->GetMsgString(waiting));
    EXPECT_EQ(waiting, u"Query.Vantor.Global.ChannelList");
    // Three calls but two requests: the one without a unit sends nothing.
    ASSERT_TRUE(recorder->broker().waitForRequests(before + 2, std::chrono::seconds(5)));
    PumpUntil([&] { return mainWindow->Count(wm_DLG_WAITING) == 1; });
    EXPECT_EQ(mainWindow->Of(wm_DLG_WAITING)[0].wParam, 5u); //< a long wait

    GUID sent = GUID_NULL;
    // This path returns whether the request left. An empty body, an empty header and an unknown
    // unit are each refused with a log line of their own.
    EXPECT_TRUE(controller->sendXMLtoNVR(unit.m_vantorGuid, sent, u"Query.Vantor.Global.SystemBasic", u"<a/>"));
    EXPECT_FALSE(controller->sendXMLtoNVR(unit.m_vantorGuid, sent, u"Query.Vantor.Global.SystemBasic", u""));
    EXPECT_TRUE(Logged("xml body is empty"));
    EXPECT_FALSE(controller->sendXMLtoNVR(unit.m_vantorGuid, u"", u"<a/>"));
    EXPECT_TRUE(Logged("message header is empty"));
    GUID unknown = GUID_NULL;
    CoCreateGuid(&unknown);
    EXPECT_FALSE(controller->sendXMLtoNVR(unknown, u"Query.Vantor.Global.SystemBasic", u"<a/>"));
    EXPECT_TRUE(Logged("vantor unit is null"));

    // Nothing leaves over a connection that is down, and the caller learns it.
    unit.StopService();
    EXPECT_FALSE(controller->sendXMLtoNVR(unit.m_vantorGuid, sent, u"Query.Vantor.Global.SystemBasic", u"<a/>"));
    EXPECT_FALSE(controller->sendXMLtoNVR(unit.m_vantorGuid, u"Query.Vantor.Global.SystemBasic", u"<a/>"));
    controller->ClearWaiting();
    EXPECT_TRUE(controller->IsAllVantorNoWating());
}

TEST_F(ServiceTest, TheTickTimerReachesTheListener)
{
    auto listener = std::make_shared<RecordingListener>();
    // A tick without a listener is dropped rather than kept: the two calls recorded at the end
    // come from the two later ticks.
    Timer(TarselBackground::kTickTimer); // no listener: nothing
    controller->SetListener(listener);
    controller->StartService();
    Timer(TarselBackground::kTickTimer);
    Timer(TarselBackground::kTickTimer);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"tick", "tick"}));
}

} // namespace
} // namespace wq::test

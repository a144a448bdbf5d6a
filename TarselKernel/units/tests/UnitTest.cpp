/*
 * Exercises connection units against a simulated recorder, a hand-driven broker and a named-pipe
 * recorder, and checks what reaches the controller. A test adds a unit to a list, starts it, then
 * pumps window messages until the recording controller shows the expected calls. That pump is
 * essential: the units report to the controller on the test's own thread, so without it no
 * connection, reply or failure would show up. Tests of the waiting list, unit list and device
 * queries start no service and need no pump.
 */
#include <unistd.h>
#include <atomic>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CMsgBrokerClient.h"
#include "TarselKernel/units/CVantorUnitList.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"
#include "messaging/message.h"
#include "messaging/tests/FakeBroker.h"
#include "testing/recorder-sim/PipeRecorder.h"
#include "testing/recorder-sim/RecorderSim.h"

namespace wq {
namespace {

using test::PumpUntil;
using test::ReadFile;
using test::RecordingController;

// The default heartbeat of 0 does not survive in the unit: the list test below expects 0 to be
// kept as 180.
VantorUnitSettings Settings(const char16_t* address, uint16_t port, int heartbeat = 0)
{
    VantorUnitSettings s;
    s.name = u"Recorder";
    s.address = address;
    s.port = port;
    s.heartbeatTimeout = heartbeat;
    return s;
}

class UnitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.start()); }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
    // returns a value. After a failed wait the unit is still returned, and the test goes on with
    // an unconnected unit.
    CVantorUnit* Connect(const char16_t* logName)
    {
        CVantorUnit* unit = list.AddUnit(Settings(u"127.0.0.1", sim.brokerPort()));
        unit->SetLogger(logName);
        // Counted before the start, so that a second Connect in the same test waits for its own
        // connection. With one unit already up, the wait ends at 2, not at once.
        const int before = controller.connected;
        unit->StartService();
        EXPECT_TRUE(PumpUntil([&] { return controller.connected > before; }));
        return unit;
    }
    /** Sends and waits for the reply; the reply's body. */
    test::XmlCall Ask(CVantorUnit& unit, const WCHAR* name, const CString& body)
    {
        GUID transaction = GUID_NULL;
        EXPECT_TRUE(unit.SendToVantor(name, body, transaction));
        // The entry can be added after sending because the reply is handed over on this thread,
        // which happens only while the pump below runs.
        unit.PushToWaiting(name, transaction, false);
        EXPECT_TRUE(PumpUntil([&] {
            // Searches by transaction instead of taking the last call, since notifications and
            // earlier replies are recorded in the same vector.
            for (const auto& call : controller.xml)
                if (call.transaction == transaction)
                    return true;
            return false;
        }));
        for (const auto& call : controller.xml)
            if (call.transaction == transaction)
                return call;
        // Reached only when the wait timed out; the empty call then makes the caller's own
        // comparisons fail as well.
        return {};
    }

    // Members are destroyed in reverse order, so the list and its units go first, while the
    // controller, simulator and log folder they use still exist. Keep the list last.
    test::LogFolder logs;
    sim::RecorderSim sim;
    RecordingController controller;
    CVantorUnitList list{&controller};
};

TEST_F(UnitTest, LogOnReplyReachesTheControllerOnTheWindowThreadAndLeavesNoPasswordInTheLog)
{
    CVantorUnit* unit = Connect(u"127.0.0.1.log");
    // The clock moves by one at each reading: the first reading gives 5000, the next 5001.
    int64_t now = 5000;
    unit->SetClock([&] { return now++; }); // the reply comes one second after the request
    EXPECT_TRUE(unit->IsVantorConnected());
    EXPECT_EQ(unit->m_connectionStatus, 1);
    const CString body = CVantorMsgFactory::ControlVantorAccountLogonSystem(u"admin", u"admin");
    const test::XmlCall reply = Ask(*unit, Control_Vantor_Account_LogonSystem, body);
    EXPECT_EQ(reply.name, Control_Vantor_Account_LogonSystem);
    EXPECT_EQ(reply.requestBody, body);
    EXPECT_NE(reply.body.Find(u"success"), -1);
    // The name check above has already shown that a reply was recorded, so this loop does not pass
    // merely for lack of entries.
    for (const auto& id : controller.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // The controller removes the entry when it takes the reply; the unit leaves it to it.
    EXPECT_FALSE(unit->IsNoMoreWating());

    const std::string log = ReadFile(logs.File("127.0.0.1.log"));
    EXPECT_NE(log.find("***Write To Orvalis (127.0.0.1)*** Control.Vantor.Account.LogonSystem---"), std::string::npos);
    EXPECT_NE(log.find("***Read From Orvalis(127.0.0.1, 1)*** Control.Vantor.Account.LogonSystem,REPLY"),
              std::string::npos);
    // Two checks are needed: the absent digest alone would also pass if the body had not been
    // logged, while the masked passphrase shows that it was.
    EXPECT_EQ(log.find(CVantorMsgFactory::PasswordDigest(u"admin").ToUtf8()), std::string::npos);
    EXPECT_NE(log.find("passphrase='***"), std::string::npos);
}

TEST_F(UnitTest, SubscribedNotificationsArriveAsAtomicRecords)
{
    CVantorUnit* unit = Connect(u"n.log");
    Ask(*unit, u"Register.Vantor.Message.SubscribeNotification",
        CVantorMsgFactory::CreateRegisterVantorMessageSubscribeNotification());
    // Taken after the subscription's own reply, so that only the notification can raise the count.
    const size_t before = controller.xml.size();
    ASSERT_EQ(sim.broker().notify("Notification.Vantor.Global.NewAlarmCreated", "<wq:alarm id='1'/>"), 1);
    ASSERT_TRUE(PumpUntil([&] { return controller.xml.size() > before; }));
    const auto& note = controller.xml.back();
    EXPECT_EQ(note.name, u"Notification.Vantor.Global.NewAlarmCreated");
    EXPECT_EQ(note.type, u"NOTIFICATION");
    EXPECT_EQ(note.state, u"ATOMIC");
    // A notification answers no request, so there is no request body to hand over with it.
    EXPECT_TRUE(note.requestBody.IsEmpty());
}

TEST_F(UnitTest, UnreachableRecorderIsReportedAndNothingIsSent)
{
    int port = 0;
    {
        // The broker lives just long enough to yield a port number; once the block ends nothing of
        // the test listens there.
        testing::FakeBroker gone;
        port = gone.port();
    }
    CVantorUnit* unit = list.AddUnit(Settings(u"127.0.0.1", static_cast<uint16_t>(port)));
    unit->StartService();
    // The bound is far below the default 30 seconds: a refused connection has to be reported
    // promptly.
    ASSERT_TRUE(PumpUntil([&] { return controller.disconnected == 1; }, 1500));
    EXPECT_FALSE(unit->IsVantorConnected());
    EXPECT_EQ(unit->m_connectionStatus, 2);
    // Recognisable non-zero values, so that a failed send which cleared or replaced the caller's
    // GUID would be noticed.
    GUID untouched = {1, 2, 3, {4}};
    const GUID before = untouched;
    EXPECT_FALSE(unit->SendToVantor(u"Query.Vantor.Global.SystemBasic", u"<a/>", untouched));
    EXPECT_EQ(untouched, before);
    EXPECT_TRUE(unit->IsNoMoreWating());
}

TEST_F(UnitTest, DroppedConnectionsAreRestartedWithOneClientPerUnit)
{
    CVantorUnit* first = Connect(u"a.log");
    CVantorUnit* second = Connect(u"b.log");
    // Connect waits only for the units' own reports; this makes sure the broker also counts both
    // connections before it drops them.
    ASSERT_TRUE(PumpUntil([&] { return sim.broker().connectionCount() == 2; }));
    sim.broker().dropConnections();
    ASSERT_TRUE(PumpUntil([&] { return controller.disconnected == 2; }));
    // A disconnect notice and the end of the client are separate events. Waiting for both keeps
    // the restart count of 2 from depending on timing.
    ASSERT_TRUE(PumpUntil([&] { return !first->IsBrokerClientRunning() && !second->IsBrokerClientRunning(); }));
    EXPECT_EQ(list.RestartDisconnected(), 2);
    ASSERT_TRUE(PumpUntil([&] { return first->IsVantorConnected() && second->IsVantorConnected(); }));
    EXPECT_EQ(list.RestartDisconnected(), 0); // nothing to restart while connected
    // Two again, not more: each unit's old client was replaced, not joined by another.
    EXPECT_TRUE(PumpUntil([&] { return sim.broker().connectionCount() == 2; }));
    EXPECT_EQ(Ask(*first, u"Query.Vantor.Global.SystemBasic", u"<q/>").requestBody, u"<q/>");
}

TEST_F(UnitTest, StartingTwiceLeavesOneClient)
{
    CVantorUnit* unit = Connect(u"twice.log");
    unit->StartService(); // the first client is stopped and says so before the second connects
    // Connect brought the count to 1, so 2 means that the second client has connected.
    ASSERT_TRUE(PumpUntil([&] { return controller.connected == 2; }));
    EXPECT_EQ(controller.disconnected, 1);
    EXPECT_TRUE(unit->IsVantorConnected());
    unit->StopService();
    // No pumping happens after StopService, so the client must be gone and the state reset by the
    // time that call returns.
    EXPECT_FALSE(unit->HasBrokerClient());
    EXPECT_FALSE(unit->IsVantorConnected());
}

// ---------------------------------------------------------------------------------------------

TEST(UnitImages, OversizedImageIsDroppedAndTheNextIsHandedOver)
{
    test::LogFolder logs;
    RecordingController controller;
    CVantorUnitList list(&controller);
    testing::FakeBroker broker;
    CVantorUnit* unit = list.AddUnit(Settings(u"127.0.0.1", broker.port()));
    unit->StartService();
    ASSERT_TRUE(broker.accept());
    ASSERT_TRUE(PumpUntil([&] { return controller.connected == 1; }));
    GUID transaction = GUID_NULL;
    ASSERT_TRUE(unit->SendToVantor(u"Control.Vantor.Camera.GrabImage", u"<grab/>", transaction));
    // The fixed-size header is read first because it holds the lengths of the name and payload
    // that follow. Its size is asserted before the bytes are interpreted, since a short read would
    // leave too few.
    const auto header = broker.read(WQMBHeader::kSize);
    ASSERT_EQ(header.size(), WQMBHeader::kSize);
    const auto lengths = WQMBHeader::Lengths(header.data());
    const auto rest = broker.read(size_t(lengths.nameLength) + lengths.payloadLength);
    const auto request = demarshal(header.data(), rest.data(), rest.size());
    ASSERT_TRUE(request);
    // Builds one reply part under the request's transaction id, which ties it to the waiting
    // request.
    auto frame = [&](uint8_t state, uint8_t bodyType, const std::string& payload) {
        WQMBReply m(WQMBMessageID("Control.Vantor.Camera.GrabImage"), kPartyRecorder);
        m.setTid(request->tid());
        m.setMsgState(state);
        m.setSeq(1);
        m.setReceiverType(kPartyWorkstation);
        m.setBodyType(bodyType);
        m.setPayload(payload);
        const auto [length, wire] = marshal(m);
        broker.send(wire.get(), length);
    };
    frame(kStateBegin, kBodyXml, "<b/>");
    // Ten bytes more than the unit's image buffer holds. The unit has to drop this part without
    // ending the transaction, or the next image would not arrive.
    frame(kStateProgress, kBodyJpeg, std::string(CVantorUnit::kImageBufferBytes + 10, 'J'));
    frame(kStateProgress, kBodyJpeg, "jpeg bytes");
    frame(kStateEnd, kBodyXml, "<e/>");
    ASSERT_TRUE(PumpUntil([&] { return controller.images.size() == 1; }));
    // If the oversized image had been handed over, it would stand first here and the comparison of
    // the bytes would fail.
    EXPECT_EQ(controller.images[0].first, transaction);
    EXPECT_EQ(controller.images[0].second, "jpeg bytes");
    EXPECT_EQ(controller.threads.back(), std::this_thread::get_id());
}

TEST(UnitWaiting, ARequestTheClientGivesUpFailsOnlyWhereACallerStillWaits)
{
    test::LogFolder logs;
    RecordingController controller;
    CVantorUnitList list(&controller);
    testing::FakeBroker broker;
    CVantorUnit* unit = list.AddUnit(Settings(u"127.0.0.1", broker.port()));
    unit->StartService();
    ASSERT_TRUE(broker.accept());
    ASSERT_TRUE(PumpUntil([&] { return controller.connected == 1; }));
    const auto client = unit->BrokerClient();
    ASSERT_TRUE(client);
    // The client keeps a transaction at least as long as the waiting list waits.
    unit->SetWaitingLimit(900);
    EXPECT_EQ(client->TransactionLifetime(), std::chrono::seconds(900));
    // A limit of 0 brings back the client's default lifetime; it does not mean that transactions
    // expire at once.
    unit->SetWaitingLimit(0);
    EXPECT_EQ(client->TransactionLifetime(), CBaseClient::kDefaultTransactionLifetime);

    const auto start = std::chrono::steady_clock::now();
    // Atomic, so that the clock may be read from another thread while the test moves it.
    std::atomic<int64_t> elapsed{0};
    client->SetTransactionClock([&] { return start + std::chrono::seconds(elapsed.load()); });
    GUID waited = GUID_NULL, unwaited = GUID_NULL;
    ASSERT_TRUE(unit->SendToVantor(u"Query.Vantor.Global.SystemBasic", u"<q/>", waited));
    unit->PushToWaiting(u"Query.Vantor.Global.SystemBasic", waited, false);
    ASSERT_TRUE(unit->SendToVantor(u"Query.Vantor.Storage.VolumeUsageDetail", u"<v/>", unwaited));
    // Both requests must be registered before the clock jumps; one registered later would count
    // its age from the new time and not expire.
    ASSERT_TRUE(PumpUntil([&] { return client->TransactionCount() == 2; }));
    // The clock stands still otherwise, so both transactions are now exactly one lifetime old, and
    // that already counts as expired.
    elapsed = client->TransactionLifetime().count();
    client->ExpireTransactions();
    // Also waits until the client holds no more records, which gives a wrong failure for the
    // unwaited request the chance to appear before the count is checked.
    ASSERT_TRUE(PumpUntil([&] { return !client->HasXmlRecord() && !controller.failed.empty(); }));
    ASSERT_EQ(controller.failed.size(), 1u);
    EXPECT_EQ(controller.failed[0], waited);
    EXPECT_TRUE(unit->IsNoMoreWating());
    EXPECT_TRUE(controller.xml.empty());
    // The transaction clock refers to locals that are destroyed before the list, so the client has
    // to be stopped while they still exist.
    unit->StopService();
}

TEST(UnitWaiting, ListOperationsAndExpiry)
{
    RecordingController controller;
    CVantorUnitList list(&controller);
    // StartService is not called, so this address is not contacted; the test works on the list
    // alone.
    CVantorUnit* unit = list.AddUnit(Settings(u"10.0.0.1", 1));
    int64_t now = 1000;
    unit->SetClock([&] { return now; });
    CString text;
    EXPECT_FALSE(unit->GetMsgString(text));
    EXPECT_TRUE(text.IsEmpty());

    const GUID a = {1, 0, 0, {0}}, b = {2, 0, 0, {0}};
    unit->PushToWaiting(u"first", a, false);
    unit->PushToWaiting(u"second", a, true);
    now += 100;
    unit->PushToWaiting(u"third", b, false);
    // Names come back in the order they were pushed, joined by line feeds with none at the end; an
    // empty list gave false and an empty text above.
    EXPECT_TRUE(unit->GetMsgString(text));
    EXPECT_EQ(text, u"first\nsecond\nthird");
    unit->RemoveFormWaiting(a); // only the first of two with the same GUID
    EXPECT_TRUE(unit->IsSendGuidWaiting(a));
    EXPECT_TRUE(unit->GetMsgString(text));
    EXPECT_EQ(text, u"second\nthird");

    // The limit is inclusive: "second" was pushed at 1000 and fails at 1180, exactly 180 later.
    // "third", pushed at 1100, stays. "first" was removed by hand and causes no failure call,
    // hence one failure in all.
    unit->SetWaitingLimit(180);
    now += 80; // "second" waited 180 s, "third" 80 s
    unit->ExpireWaiting();
    ASSERT_EQ(controller.failed.size(), 1u);
    EXPECT_EQ(controller.failed[0], a);
    EXPECT_FALSE(unit->IsSendGuidWaiting(a));
    EXPECT_TRUE(unit->IsSendGuidWaiting(b));
    unit->ClearWaiting();
    EXPECT_TRUE(unit->IsNoMoreWating());
}

TEST(UnitList, CreationLookupAndRemoval)
{
    CVantorUnitList list;
    // Pairs of given and kept values around the lower bound of 180: -5 is raised to 180, while 181
    // stays as it is.
    const std::pair<int, int> heartbeats[] = {{0, 180}, {-5, 180}, {180, 180}, {181, 181}, {300, 300}};
    for (const auto& [given, kept] : heartbeats) {
        CVantorUnit* unit = list.AddUnit(Settings(u"Rec.Example", 1, given));
        EXPECT_EQ(unit->m_heartbeatTimeout, kept) << given;
        EXPECT_NE(unit->GetSafeHwnd(), nullptr);
        EXPECT_EQ(unit->m_connectionStatus, 2);
        EXPECT_TRUE(unit->m_connect);
    }
    // Empties the list so that the indexes and counts below start from zero: a is at 0, b at 1.
    list.RemoveAll();
    CVantorUnit* a = list.AddUnit(Settings(u"Rec.Example", 1));
    CVantorUnit* b = list.AddUnit(Settings(u"10.0.0.2", 1));
    b->InitVantorUnit();
    EXPECT_EQ(list.FindByAddress(u"rec.EXAMPLE"), a);
    EXPECT_EQ(list.FindByGuid(b->m_vantorGuid), b);
    // An index below zero or equal to the count gives null rather than an error.
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    EXPECT_EQ(list.GetAt(1), b);
    list.RemoveByAddress(u"no.such.recorder");
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveByAddress(u"REC.example");
    EXPECT_EQ(list.GetCount(), 1);
    // Removal closes the gap, so b moves from index 1 to 0; indexes must not be kept across a
    // removal.
    EXPECT_EQ(list.GetAt(0), b);
}

TEST(UnitDevices, SupportedDeviceQueriesIgnoreCase)
{
    CVantorUnit unit;
    ConfigCameraDevice acti;
    acti.vendor = u"ACTi";
    acti.vendorModel = u"ACTi:ACM-1231";
    acti.oem = u"OemA";
    acti.videoServer = 2;
    acti.controlType = u"Universal";
    acti.supportProfile = true;
    ConfigCameraDevice other = acti;
    other.vendor = u"Axis";
    other.vendorModel = u"Axis:P1311";
    other.oem.Empty();
    // The same device is listed twice on purpose: the vendor queries return both entries and do
    // not merge duplicates.
    unit.m_supportedDevices = {acti, other, acti};
    EXPECT_TRUE(unit.IsSupportedDevice(u"acti:acm-1231"));
    EXPECT_FALSE(unit.IsSupportedDevice(u"acti:acm-9999"));
    EXPECT_EQ(unit.GetOEM(u"ACTI:ACM-1231"), u"OemA");
    EXPECT_EQ(unit.GetVideoServer(u"acti:ACM-1231"), 2);
    // An unknown model gives a neutral value, here 0, so callers cannot tell it from a known
    // device whose value is 0.
    EXPECT_EQ(unit.GetVideoServer(u"none"), 0);
    EXPECT_EQ(unit.GetControlType(u"axis:p1311"), u"Universal");
    EXPECT_FALSE(unit.GetSupportProfile(u"none"));
    EXPECT_EQ(unit.GetVendorDevice(u"acti").size(), 2u);
    EXPECT_EQ(unit.GetVendorDevice(u"ACTi").size(), 2u);
    EXPECT_EQ(unit.GetActiIpCameraDevice().size(), 2u);
    EXPECT_TRUE(unit.GetVendorDevice(u"Sony").empty());
}

TEST(UnitPipe, SimulatorConnectionIsHandledLikeTheRecorders)
{
    test::LogFolder logs;
    RecordingController controller;
    CVantorUnitList list(&controller);
    // The process id keeps test runs going on at the same time from sharing one pipe.
    const std::string name = "wq-units-unit-" + std::to_string(::getpid());
    sim::PipeRecorder recorder(name);
    ASSERT_TRUE(recorder.start());
    VantorUnitSettings settings = Settings(u"127.0.0.1", 1); // no broker there
    // The simulator name makes the unit use the pipe client, so the connection reported below
    // cannot have come from the port.
    settings.simulatorName = CString(name.c_str());
    CVantorUnit* unit = list.AddUnit(settings);
    unit->SetLogger(u"sim.log");
    unit->StartService();
    EXPECT_TRUE(unit->HasPipeClient());
    ASSERT_TRUE(PumpUntil([&] { return controller.connected == 1; }));
    EXPECT_EQ(unit->m_connectionStatus, 1);
    ASSERT_TRUE(recorder.notify("Notification.Vantor.Global.CameraInstalled", "<c passphrase='x'/>"));
    ASSERT_TRUE(PumpUntil([&] { return !controller.xml.empty(); }));
    EXPECT_EQ(controller.xml.back().name, u"Notification.Vantor.Global.CameraInstalled");
    recorder.stop();
    // At least one notice is enough; the test does not depend on how often the unit reports the
    // lost pipe.
    ASSERT_TRUE(PumpUntil([&] { return unit->m_connectionStatus == 2 && controller.disconnected >= 1; }));
    unit->StopService();
    EXPECT_FALSE(unit->HasPipeClient());
    const std::string log = ReadFile(logs.File("sim.log"));
    EXPECT_NE(log.find("On Orvalis Simulator Connected"), std::string::npos);
    EXPECT_NE(log.find("***Read From Orvalis Simulator*** Notification.Vantor.Global.CameraInstalled"),
              std::string::npos);
    EXPECT_EQ(log.find("passphrase='x'"), std::string::npos);
}

} // namespace
} // namespace wq

namespace wq {
namespace {

TEST_F(UnitTest, SimulatorImagesErrorPartsAndSubjects)
{
    CVantorUnit* unit = Connect(u"sim-parts.log");
    sim::Reply grab;
    grab.blocks = {{2, "jpeg one"}, {6, "bmp two"}};
    sim.replies().set("Control.Vantor.Camera.GrabImage", grab);
    sim::Reply refused;
    refused.beginContent = "<wq:error code='3'/>";
    // Without a progress part, the refusal consists of the error part and the end part only.
    refused.withProgress = false;
    refused.result = "failure";
    sim.replies().set("Update.Vantor.Account.RemoveUser", refused);

    const test::XmlCall grabbed = Ask(*unit, u"Control.Vantor.Camera.GrabImage", u"<grab/>");
    EXPECT_EQ(grabbed.state, u"PROGRESS");
    // Ask returns as soon as the XML part is recorded; images reach the controller through a
    // separate call, so they need their own wait.
    ASSERT_TRUE(PumpUntil([&] { return controller.images.size() == 2; }));
    EXPECT_EQ(controller.images[0].first, grabbed.transaction);
    EXPECT_EQ(controller.images[0].second, "jpeg one");
    EXPECT_EQ(controller.images[1].second, "bmp two");

    // The error part keeps the transaction until its end part, which releases the waiting entry.
    const test::XmlCall answer = Ask(*unit, u"Update.Vantor.Account.RemoveUser", u"<remove/>");
    // The answer to a refused request is recorded with an empty state, unlike the PROGRESS of the
    // grab above.
    EXPECT_EQ(answer.state, u"");
    EXPECT_EQ(answer.requestBody, u"<remove/>");
    EXPECT_FALSE(unit->IsSendGuidWaiting(answer.transaction));
    ASSERT_EQ(controller.failed.size(), 1u);
    EXPECT_EQ(controller.failed[0], answer.transaction);

    // Notifications go only to the subjects subscribed.
    Ask(*unit, u"Register.Vantor.Message.SubscribeNotification",
        u"<wq:subscribe subject='Notification.Vantor.Global.CameraInstalled' priority='5' />");
    // The return value counts the connections the notification went to: 0 for the subject not
    // subscribed, 1 for the other.
    EXPECT_EQ(sim.broker().notify("Notification.Vantor.Global.CameraRemoved", "<x/>"), 0);
    EXPECT_EQ(sim.broker().notify("Notification.Vantor.Global.CameraInstalled", "<x/>"), 1);
}

} // namespace
} // namespace wq

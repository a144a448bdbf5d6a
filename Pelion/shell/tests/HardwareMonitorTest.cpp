// The hardware-monitor model and its kernel mediator against the recorder simulator: the order of
// the requests after log-on, the status reply read into devices, groups and sensors (by position,
// by name), what is told to the listeners, the alias replies, the alias documents byte for byte,
// polling by the interval, the loopback address replaced by the recorder's own, and the subtree
// going with the recorder.

#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/hwm/AliasDocuments.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "Pelion/shell/hwm/TarselBKMediator.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "xutil/wq_namespace.h"

#include <algorithm>

namespace wq::vms::apl {
namespace {

using pelion::settings::test::ContentReply;
using pelion::settings::test::PumpUntil;

/** Everything told by the Root and by every monitor it is added to, as text. */
class Recorder : public Root::Listener, public HardwareMonitor::Listener {
public:
    void OnNodeCreated(Node* n) override { Say("created " + n->GetName()); }
    void OnNodeDestroyed(Node* n) override { Say("destroyed " + n->GetName()); }
    void OnNodeAttached(Node* n) override { Say("attached " + n->GetName()); }
    void OnNodeDetached(Node* n) override { Say("detached " + n->GetName()); }
    void OnNodeChanged(Node* n) override { Say("changed " + n->GetName()); }
    void OnEntityCreated(HardwareEntity* e) override { Say("entity " + e->GetTypeName() + " " + e->GetId()); }
    void OnEntityDestroyed(HardwareEntity* e) override { Say("gone " + e->GetId()); }
    void OnMonitorReady(HardwareMonitor*) override { Say("ready"); }
    void OnSensorValueChanged(HardwareSensor* s) override { Say("value " + s->GetId()); }
    void OnSensorAliasChanged(HardwareSensor* s) override { Say("alias " + s->GetId() + "=" + s->alias); }
    void OnAllAliasesRemoved() override { Say("all aliases removed"); }
    void Say(const std::string& what) { said.push_back(what); }
    size_t Count(const std::string& prefix) const
    {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. A node's name is also the start of its children's names, so counting
        // "created" plus a recorder's name would count its monitor as well.
        return size_t(std::count_if(said.begin(), said.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> said;
};

// Two devices, three groups and four sensors, with values chosen for the number reader: a unit
// after the number, a leading blank, and an "x" that is no number. The wq prefix is not declared
// here, so whatever wraps the text has to declare it, as Feed does. The group names, TEMPERTURE
// included, are lookup keys and have to match the FindSensor calls letter for letter.
const char* const kStatus =
    "<wq:global><wq:hardware_list>"
    "<wq:hardware name='Board' type='MOTHERBOARD' id='0'>"
    "<wq:sensor_group name='VOLTAGE'><wq:sensor name='VCORE' id='0' now_value='1.25 V' min_value=' 1.1' max_value='1.3'/>"
    "<wq:sensor name='3V3' id='1' now_value='0' min_value='0' max_value='0'/></wq:sensor_group>"
    "<wq:sensor_group name='FAN'><wq:sensor name='CPU' id='0' now_value='3000 RPM' min_value='x' max_value='4000'/></wq:sensor_group>"
    "</wq:hardware>"
    "<wq:hardware name='Disk' type='HDD' id='1'><wq:sensor_group name='TEMPERTURE'>"
    "<wq:sensor name='T' id='0' now_value='41' min_value='30' max_value='50'/></wq:sensor_group></wq:hardware>"
    "</wq:hardware_list></wq:global>";

class HardwareMonitorTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // Both replies are in the table before a test logs on, because the log-on itself triggers
        // the two requests.
        recorder->replies().set("Control.Vantor.Global.GetHardwareStatus", ContentReply(kStatus));
        recorder->replies().set("Query.Vantor.Global.HardwareItemAlias",
                                ContentReply("<wq:global><wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0' "
                                        "alias='Core'/></wq:global>"));
        root = Root::GetInstance();
        root->Initialize(controller.get());
        // Listening starts before any recorder is known, so heard also holds the creation of the
        // first nodes.
        root->AddListener(&heard);
    }
    void TearDown() override
    {
        // The recorders go first, while the listener is still registered and the controller still
        // exists. The root comes from GetInstance and is not owned by the fixture, so heard has to
        // be taken off it before the fixture is destroyed.
        root->DestroyRecorders();
        root->RemoveListener(&heard);
        // The interval is static and would carry over into the next test. The polling test raises
        // it to 10 seconds and relies on this line to bring back 3.
        TarselBKMediator::SetPollingInterval(3.0f);
        KernelFixture::TearDown();
    }
    Nvr* Recorder127() const { return root->GetGroup()->FindNvr("127.0.0.1"); }
    // The tests call this again after a disconnection or a destroyed monitor instead of keeping
    // the old pointer, since the monitor may be gone or be a new object.
    HardwareMonitor* Monitor() const { return Nvr::MonitorOf(Recorder127()); }
    // Counts by full name over everything the simulator has received since it started, log-on
    // included. Tests therefore compare with an earlier count or with the exact total expected so
    // far.
    size_t Requests(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& request : recorder->broker().received())
            n += request.name == name ? 1 : 0;
        return n;
    }
    /** Feeds a reply body to one of the mediator's operations, as the controller would. */
    void Feed(void (TarselBKMediator::*operation)(wq::CVantorUnit&, wq::CXMLParser&), wq::CVantorUnit& unit,
              const std::string& content)
    {
        // The reply goes straight into the mediator through a member pointer, with no request and
        // no network, so its effect can be checked as soon as Feed returns. The wrapper declares
        // the wq prefix that the content uses.
        wq::CXMLParser reply;
        const std::string body = std::string("<wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri + "'>" + content +
                                 "</wq:msgbody>";
        // A failed ASSERT leaves only Feed, not the calling test, which would go on without the
        // reply having been read.
        ASSERT_TRUE(reply.LoadXML(wq::afx::FromUtf8(body).c_str()));
        (root->GetMediator()->*operation)(unit, reply);
    }
    /** Logs on and waits for the status and alias replies to be read. */
    wq::CVantorUnit& LogOnAndRead()
    {
        wq::CVantorUnit& unit = LogOn();
        // EXPECT is used because ASSERT cannot return from a function that has a result. Settle
        // then gives replies still on their way time to be read, so that a test clearing
        // heard.said afterwards does not find late entries in it.
        EXPECT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
        Settle();
        return unit;
    }

    Root* root = nullptr;
    Recorder heard;
};

TEST_F(HardwareMonitorTest, LogOnAsksForStatusThenAliasesAndTheRepliesBuildTheModel)
{
    LogOnAndRead();
    std::vector<std::string> names;
    for (const auto& request : recorder->broker().received())
        if (request.name.find("Hardware") != std::string::npos)
            names.push_back(request.name);
    // Only the relative order of the first two hardware requests is checked; whatever else the
    // log-on asks for is filtered out by name.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Control.Vantor.Global.GetHardwareStatus");
    EXPECT_EQ(names[1], "Query.Vantor.Global.HardwareItemAlias");
    // The Nvr existed before any reply: it was made and attached when the connection came up.
    const auto created = std::find(heard.said.begin(), heard.said.end(), "created 127.0.0.1");
    // std::find compares whole strings, so the search for the recorder's own line does not stop at
    // this one, although it begins with the same characters.
    const auto monitor = std::find(heard.said.begin(), heard.said.end(), "created 127.0.0.1\\HardwareMonitor");
    ASSERT_NE(created, heard.said.end());
    EXPECT_LT(created, monitor);

    HardwareMonitor* hwm = Monitor();
    ASSERT_NE(hwm, nullptr);
    ASSERT_EQ(hwm->GetDevices().size(), 2u);
    EXPECT_EQ(hwm->GetDevices()[0]->type, "MOTHERBOARD");
    // The arguments are the device's id, the group's name and the sensor's id, the same three
    // values that identify a sensor in the alias documents.
    HardwareSensor* core = hwm->FindSensor(0, "VOLTAGE", 0);
    ASSERT_NE(core, nullptr);
    EXPECT_FLOAT_EQ(core->currentValue, 1.25f) << "a unit after a blank is ignored";
    EXPECT_FLOAT_EQ(core->minValue, 1.1f) << "a leading blank is skipped";
    EXPECT_FLOAT_EQ(hwm->FindSensor(0, "FAN", 0)->minValue, 0.0f) << "no number reads as 0";
    EXPECT_EQ(core->alias, "Core") << "the alias query was read after the status";
    EXPECT_EQ(Recorder127()->GetAddress(), "127.0.0.1") << "the recorder's own address is loopback too";
    EXPECT_EQ(Recorder127()->displayName, "Recorder simulator");
}

TEST_F(HardwareMonitorTest, StatusRepliesMatchDevicesByPositionGroupsByNameAndTellOnlyChanges)
{
    wq::CVantorUnit& unit = LogOnAndRead();
    HardwareMonitor* hwm = Monitor();
    // SetUp registers heard with the root only. The monitor has a listener list of its own, and
    // value and alias changes are checked after joining it.
    hwm->AddListener(&heard);
    heard.said.clear();
    // The same readings again: nobody is told.
    Feed(&TarselBKMediator::OnGetHardwareStatus, unit, kStatus);
    EXPECT_TRUE(heard.said.empty());

    // Id 1 selects the device at index 1, which is Disk, whatever name and type the reply gives.
    // Its T goes from 41 to 42, which is the one value change. Id 5 lies beyond the two known
    // devices, so Psu is appended at index 2 and not at 5.
    Feed(&TarselBKMediator::OnGetHardwareStatus, unit,
         "<wq:hardware name='Ignored' type='CPU' id='1'><wq:sensor_group name='TEMPERTURE'>"
         "<wq:sensor name='T' id='0' now_value='42' min_value='30' max_value='50'/></wq:sensor_group>"
         "<wq:sensor_group name='TEMPERTURE'><wq:sensor name='T2' id='7' now_value='0' min_value='0' max_value='0'/>"
         "</wq:sensor_group></wq:hardware>"
         "<wq:hardware name='Psu' type='PSU' id='5'/>");
    EXPECT_EQ(heard.said, (std::vector<std::string>{"value T", "entity HardwareSensor T2", "entity HardwareDeviceMonitor Psu"}))
        << "id 1 updates the second device; a second group element of one name feeds that group; a new sensor of "
           "zeros is created but not changed; id 5 of three makes a new one";
    ASSERT_EQ(hwm->GetDevices().size(), 3u);
    // The device keeps its first name; "Ignored" from the later reply does not replace it.
    EXPECT_EQ(hwm->GetDevices()[1]->GetId(), "Disk");
    EXPECT_EQ(hwm->GetDevices()[2]->GetIndexInParent(), 2);
    // The repeated TEMPERTURE element made no second group: there is one group, now holding T and
    // T2.
    EXPECT_EQ(hwm->GetDevices()[1]->GetChildren().size(), 1u);
    EXPECT_EQ(hwm->GetDevices()[1]->GetChildren()[0]->GetChildren().size(), 2u);

    heard.said.clear();
    Feed(&TarselBKMediator::OnGetHardwareStatus, unit, "<wq:global/>");
    EXPECT_TRUE(heard.said.empty()) << "a reply without hardware changes nothing";
    hwm->RemoveListener(&heard);
}

TEST_F(HardwareMonitorTest, AliasRequestsAreByteExactEscapedAndTheRepliesApplyThem)
{
    // The blank after the opening tag, the two blanks after sensor_item and the blank after each
    // equals sign belong to the expected bytes. Tidying them here would make the comparison fail.
    const std::string start = std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") +
                              wq::kMessageNamespaceUri + "'> ";
    EXPECT_EQ(SetAliasDocument(1, "VOLTAGE", 2, "Main board"),
              start + "<wq:update_hardware_alias><wq:sensor_item  hardware_id= \"1\" fun_name= \"VOLTAGE\" sensor_id= "
                      "\"2\" alias= \"Main board\"/></wq:update_hardware_alias></wq:msgbody>");
    EXPECT_EQ(RemoveAliasDocument(0, "FAN", 3),
              start + "<wq:remove_hardware_alias><wq:sensor_item  hardware_id= \"0\" fun_name= \"FAN\" sensor_id= "
                      "\"3\"/></wq:remove_hardware_alias></wq:msgbody>");
    // The element is the same as for a single removal but empty, so the presence of a sensor_item
    // is what separates removing one alias from removing all of them.
    EXPECT_EQ(RemoveAllAliasesDocument(), start + "<wq:remove_hardware_alias/></wq:msgbody>");
    // Quotes, angle brackets and the ampersand are replaced in both the group name and the alias,
    // while the slash stays as it is.
    EXPECT_EQ(SetAliasDocument(0, "V\"<x>", 0, "a&b'\"/><evil"),
              start + "<wq:update_hardware_alias><wq:sensor_item  hardware_id= \"0\" fun_name= \"V&quot;&lt;x&gt;\" "
                      "sensor_id= \"0\" alias= \"a&amp;b&apos;&quot;/&gt;&lt;evil\"/></wq:update_hardware_alias>"
                      "</wq:msgbody>")
        << "what the recorder named and what the user typed cannot end the attribute";

    wq::CVantorUnit& unit = LogOnAndRead();
    HardwareMonitor* hwm = Monitor();
    hwm->AddListener(&heard);
    HardwareSensor* core = hwm->FindSensor(0, "VOLTAGE", 0);
    heard.said.clear();
    // "Core" is what the alias reply at log-on already set, so there is nothing to change.
    core->SetAlias("Core");
    EXPECT_EQ(Requests("Update.Vantor.Global.SetHardwareItemAlias"), 0u) << "the current alias sends nothing";
    // The ampersand makes the payload check below cover escaping on the real sending path as well.
    core->SetAlias("Vcore & co");
    ASSERT_TRUE(PumpUntil([&] { return Requests("Update.Vantor.Global.SetHardwareItemAlias") == 1; }));
    for (const auto& request : recorder->broker().received()) {
        if (request.name == "Update.Vantor.Global.SetHardwareItemAlias") {
            EXPECT_NE(request.payload.find("<wq:sensor_item  hardware_id= \"0\" fun_name= \"VOLTAGE\" sensor_id= \"0\" "
                                           "alias= \"Vcore &amp; co\"/>"),
                      std::string::npos)
                << request.payload;
        }
    }
    EXPECT_EQ(core->alias, "Core") << "the alias changes only with the reply";

    const std::string item = "<wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0'/>";
    // The item names the sensor but carries no alias, so the new text has to come from the request
    // made by SetAlias and not from the reply. Hardware id 9 matches no device.
    Feed(&TarselBKMediator::OnSetHardwareItemAlias, unit, item + "<wq:sensor_item hardware_id='9' fun_name='X' sensor_id='0'/>");
    EXPECT_EQ(core->alias, "Vcore & co");
    EXPECT_EQ(heard.Count("alias"), 1u) << "an item naming no sensor is skipped";

    // An empty alias is sent as a removal and not as a set request with empty text.
    core->SetAlias("");
    EXPECT_TRUE(PumpUntil([&] { return Requests("Update.Vantor.Global.RemoveHardwareItemAlias") == 1; }));
    heard.said.clear();
    // The same item twice tells the listeners twice, although the second changes nothing. Alias
    // replies differ in this from status replies, which are silent when the value stays the same.
    Feed(&TarselBKMediator::OnRemoveHardwareItemAlias, unit, item + item);
    EXPECT_EQ(core->alias, "");
    EXPECT_EQ(heard.Count("alias"), 2u);

    // Writing the field directly sends no request; it gives the removal of all aliases something
    // to clear on a second device.
    hwm->FindSensor(1, "TEMPERTURE", 0)->alias = "Disk";
    hwm->RemoveAllAliases();
    // Single removal and removal of all share one request name, hence 2: one from the empty alias
    // above and one from here.
    EXPECT_TRUE(PumpUntil([&] { return Requests("Update.Vantor.Global.RemoveHardwareItemAlias") == 2; }));
    heard.said.clear();
    // A reply without any sensor_item clears the aliases of the whole monitor and is announced
    // once, not sensor by sensor.
    Feed(&TarselBKMediator::OnRemoveHardwareItemAlias, unit, "<wq:global/>");
    EXPECT_EQ(heard.said, (std::vector<std::string>{"all aliases removed"}));
    EXPECT_EQ(hwm->FindSensor(1, "TEMPERTURE", 0)->alias, "");
    hwm->RemoveListener(&heard);
}

TEST_F(HardwareMonitorTest, PollingFollowsTheIntervalAndOnlyConnectedRecorders)
{
    double now = 1000.0;
    // The clock is replaced before the log-on, so times taken during it are already on the test's
    // clock. The variable is captured by reference, so adding to it moves the time without
    // waiting.
    root->GetMediator()->SetClock([&] { return now; });
    LogOnAndRead();
    controller->AddNvr(u"127.0.0.9", 1, false, 0, 180); //< listed, never connected
    const size_t before = Requests("Control.Vantor.Global.GetHardwareStatus");
    now += 2.9;
    root->GetMediator()->OnTick();
    // That nothing was sent can be checked only after a request has had time to arrive, hence
    // Settle before the count.
    Settle();
    EXPECT_EQ(Requests("Control.Vantor.Global.GetHardwareStatus"), before);
    // The clock now stands at 1003, a full 3 seconds after the log-on at 1000, and reaching the
    // interval is enough to poll.
    now += 0.1;
    root->GetMediator()->OnTick();
    EXPECT_TRUE(PumpUntil([&] { return Requests("Control.Vantor.Global.GetHardwareStatus") == before + 1; }));
    now += 1.0;
    root->GetMediator()->OnTick();
    Settle();
    EXPECT_EQ(Requests("Control.Vantor.Global.GetHardwareStatus"), before + 1) << "the count restarted at the poll";
    TarselBKMediator::SetPollingInterval(10.0f);
    // The clock is at 1009, six seconds after the poll at 1003: past the old interval of 3 but
    // short of 10, so the new interval applies to a count already running.
    now += 5.0;
    root->GetMediator()->OnTick();
    Settle();
    EXPECT_EQ(Requests("Control.Vantor.Global.GetHardwareStatus"), before + 1);
}

TEST_F(HardwareMonitorTest, ARecorderAtLoopbackIsShownWithItsOwnAddress)
{
    // Replaces the reply before the log-on, since the address is read from ip_addr in the answer
    // to this query.
    recorder->replies().set(
        "Query.Vantor.Global.SystemBasic",
        ContentReply("<wq:global><wq:system_basic name='Lobby' model='SIM-1' firmware='3.1.0.0'/>"
                   "<wq:vantor_basic name='Lobby' config_id='1'><wq:netdev_setting name='eth0' ip_addr='192.0.2.10' "
                   "ip_mask='255.255.255.0' physical_addr='00:11:22:33:44:55' gateway='' dhcp_enabled='N' have_wins='N' "
                   "type='LAN'/></wq:vantor_basic></wq:global>"));
    LogOnAndRead();
    EXPECT_EQ(Recorder127()->GetAddress(), "192.0.2.10");
    EXPECT_EQ(Recorder127()->GetName(), "127.0.0.1") << "the node keeps the address it is reached at";
}

TEST_F(HardwareMonitorTest, TheSubtreeGoesWithTheRecorderAndRepliesWithoutItAreDropped)
{
    wq::CVantorUnit& unit = LogOnAndRead();
    HardwareMonitor* hwm = Monitor();
    hwm->AddListener(&heard);
    heard.said.clear();
    // Called directly, so the simulator stays connected and only the mediator's handling is
    // tested. The call destroys the monitor, so hwm must not be used afterwards, not even to
    // remove the listener.
    root->GetMediator()->OnVantorDisconnected(unit);
    EXPECT_EQ(Recorder127(), nullptr);
    const auto at = [&](const std::string& what) { return std::find(heard.said.begin(), heard.said.end(), what); };
    // Listeners hear of the detaching first and of the destruction last, with the sensors going
    // before the monitor that held them.
    EXPECT_LT(at("detached 127.0.0.1\\HardwareMonitor"), at("destroyed 127.0.0.1\\HardwareMonitor"));
    EXPECT_LT(at("gone VCORE"), at("destroyed 127.0.0.1\\HardwareMonitor"));
    EXPECT_EQ(heard.Count("gone"), 9u) << "two devices, three groups and four sensors";
    EXPECT_NE(at("destroyed 127.0.0.1"), heard.said.end());
    EXPECT_EQ(root->FindNode("127.0.0.1"), nullptr);

    heard.said.clear();
    // A second disconnection and late replies find no recorder in the group. They must neither
    // fail nor build the subtree again.
    root->GetMediator()->OnVantorDisconnected(unit);
    Feed(&TarselBKMediator::OnGetHardwareStatus, unit, kStatus);
    Feed(&TarselBKMediator::OnQueryHardwareItemAlias, unit, "<wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0' alias='A'/>");
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(root->GetGroup()->FindNvr("10.9.9.9"), nullptr);
}

TEST_F(HardwareMonitorTest, ARecorderWhoseMonitorWasDestroyedReadsTheNextStatusIntoANewOne)
{
    wq::CVantorUnit& unit = LogOnAndRead();
    Nvr* nvr = Recorder127();
    ASSERT_NE(nvr->GetHardwareMonitor(), nullptr);
    nvr->DestroyChildren(); // how a disconnection starts, while the recorder is still listed
    EXPECT_EQ(nvr->GetHardwareMonitor(), nullptr);
    EXPECT_EQ(root->FindNode("127.0.0.1\\HardwareMonitor"), nullptr);

    heard.said.clear();
    Feed(&TarselBKMediator::OnGetHardwareStatus, unit, kStatus);
    // The status reply makes the missing monitor itself, so a recorder does not need a new
    // connection to get one back.
    HardwareMonitor* again = Monitor();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDevices().size(), 2u);
    EXPECT_EQ(heard.Count("created 127.0.0.1\\HardwareMonitor"), 1u);

    // Destroyed by name through the root, it leaves the recorder too.
    root->DestroyNode("127.0.0.1\\HardwareMonitor");
    EXPECT_EQ(nvr->GetHardwareMonitor(), nullptr);
    // No expectation follows: the step is that an alias reply can be read while the recorder has
    // no monitor.
    Feed(&TarselBKMediator::OnQueryHardwareItemAlias, unit, "<wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0' alias='A'/>");
}

} // namespace
} // namespace wq::vms::apl

/*
 * Turns the controller's notices and replies into changes of the node tree. A connection adds an
 * Nvr under the recorder's address, log-on sends the first two requests, and the first status
 * reply with hardware in it makes the monitor that later status and alias replies work on. OnTick
 * repeats the status request, and disconnecting removes the whole subtree. The handlers find their
 * Nvr again by address at each call instead of keeping pointers, so a reply for a recorder that
 * has gone finds nothing and is dropped.
 */
#include "Pelion/shell/hwm/TarselBKMediator.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/HardwareReaders.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/units/CVantorUnit.h"

#include <chrono>

namespace wq::vms::apl {

namespace {

float g_pollingInterval = 3.0f;

std::string AddressOf(const wq::CVantorUnit& unit) { return unit.GetIp().ToUtf8(); }

double SystemSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

template <class Each>
void ForEachItem(wq::CXMLParser& reply, const char16_t* tag, Each each)
{
    // A reply that yields no list, or an empty one, leads to no call at all.
    CComPtr<IXMLDOMNodeList> items = reply.GetXMLNodes(tag);
    for (int32_t i = 0; items && i < items->Length(); ++i)
        if (CComPtr<IXMLDOMNode> item = items->Item(i))
            each(item);
}

// A sensor is identified by three values together: the hardware index, the function name and the
// sensor index within them.
HardwareSensor* SensorOfItem(const HardwareMonitor& monitor, const CComPtr<IXMLDOMNode>& item)
{
    return monitor.FindSensor(ParseIndex(item, u"hardware_id"), Utf8Attribute(item, u"fun_name"),
                              ParseIndex(item, u"sensor_id"));
}

} // namespace

// Members are initialised in the order of their declaration, so m_clock is ready when m_lastPoll
// calls it. Starting from the present time puts the first poll one full interval later.
TarselBKMediator::TarselBKMediator()
    : m_root(Root::GetInstance()), m_group(m_root->GetGroup()), m_clock(SystemSeconds), m_lastPoll(m_clock())
{
}

void TarselBKMediator::SetPollingInterval(float seconds) { g_pollingInterval = seconds; }

float TarselBKMediator::PollingInterval() { return g_pollingInterval; }

void TarselBKMediator::SetClock(Clock clock)
{
    // An empty clock brings the system clock back. The last poll is restarted as well, since times
    // of two different clocks cannot be subtracted meaningfully.
    m_clock = clock ? std::move(clock) : Clock(SystemSeconds);
    m_lastPoll = m_clock();
}

HardwareMonitor* TarselBKMediator::MonitorOf(const wq::CVantorUnit& unit) const
{
    return Nvr::MonitorOf(m_group->FindNvr(AddressOf(unit)));
}

void TarselBKMediator::OnVantorConnected(wq::CVantorUnit& unit)
{
    const std::string address = AddressOf(unit);
    // A second notice for an address whose Nvr is still there keeps that Nvr.
    if (m_group->FindNvr(address) != nullptr)
        return;
    m_group->AddChild(m_root->CreateNode(Nvr::kTypeName, address));
}

void TarselBKMediator::OnVantorLogon(wq::CVantorUnit& unit)
{
    // The status is asked for first: its reply makes the monitor, and OnQueryHardwareItemAlias
    // drops an alias reply while there is none.
    m_root->Controller()->ControlVantorGlobalGetHardwareStatus(unit);
    m_root->Controller()->QueryVantorGlobalHardwareItemAlias(unit);
}

void TarselBKMediator::OnVantorDisconnected(wq::CVantorUnit& unit)
{
    const std::string address = AddressOf(unit);
    Node* nvr = m_group->RemoveChild(address);
    if (nvr == nullptr)
        return;
    // Already detached from the group, the Nvr loses its children before it is destroyed itself,
    // the same order as in Root::DestroyRecorders.
    nvr->DestroyChildren();
    m_root->DestroyNode(address);
}

void TarselBKMediator::OnGetHardwareStatus(wq::CVantorUnit& unit, wq::CXMLParser& reply)
{
    CComPtr<IXMLDOMNodeList> elements = reply.GetXMLNodes(u"wq:hardware");
    // A reply without hardware elements neither makes a monitor nor marks one as ready.
    if (!elements || elements->Length() == 0)
        return;
    Nvr* nvr = m_group->FindNvr(AddressOf(unit));
    if (nvr == nullptr)
        return;
    HardwareMonitor* monitor = nvr->GetHardwareMonitor();
    if (monitor == nullptr) {
        monitor = nvr->CreateHardwareMonitor();
        // A recorder reached at the loopback address is shown with its own network address.
        const wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(unit);
        // Only the address handed to SetAddress is replaced; lookups here go on using the unit's
        // own address.
        std::string shown = AddressOf(unit);
        if (recorder != nullptr && !recorder->network_devices.empty() && unit.IsVantorConnected() &&
            unit.GetIp() == u"127.0.0.1")
            shown = recorder->network_devices.front().ip_addr.ToUtf8();
        nvr->SetAddress(shown);
    }
    for (int32_t i = 0; i < elements->Length(); ++i)
        ReadHardwareElement(elements->Item(i), *monitor);
    // Listeners hear of readiness once, after the elements of the first useful reply have been
    // read; later polls skip this.
    if (!monitor->IsReady()) {
        monitor->SetReady();
        monitor->Tell([monitor](HardwareMonitor::Listener& l) { l.OnMonitorReady(monitor); });
    }
}

void TarselBKMediator::OnQueryHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply)
{
    HardwareMonitor* monitor = MonitorOf(unit);
    if (monitor == nullptr)
        return;
    ForEachItem(reply, u"wq:sensor_item", [monitor](const CComPtr<IXMLDOMNode>& item) {
        HardwareSensor* sensor = SensorOfItem(*monitor, item);
        const std::string alias = Utf8Attribute(item, u"alias");
        // An unchanged alias is not told, which spares the listeners needless work.
        if (sensor == nullptr || sensor->alias == alias)
            return;
        sensor->alias = alias;
        monitor->Tell([sensor](HardwareMonitor::Listener& l) { l.OnSensorAliasChanged(sensor); });
    });
}

int TarselBKMediator::ApplySentAliases(const wq::CVantorUnit& unit, wq::CXMLParser& reply)
{
    HardwareMonitor* monitor = MonitorOf(unit);
    int items = 0;
    // -1 keeps "no monitor" apart from 0, "the reply names no item", which
    // OnRemoveHardwareItemAlias treats differently.
    if (monitor == nullptr)
        return -1;
    ForEachItem(reply, u"wq:sensor_item", [monitor, &items](const CComPtr<IXMLDOMNode>& item) {
        // Counted before the lookup, so an item whose sensor is unknown still makes the result
        // differ from 0.
        ++items;
        HardwareSensor* sensor = SensorOfItem(*monitor, item);
        if (sensor == nullptr)
            return;
        // The alias comes from the sensor's own pending request; the item in the reply serves only
        // to find the sensor.
        sensor->alias = sensor->RequestedAlias();
        sensor->GetOwner()->Tell([sensor](HardwareMonitor::Listener& l) { l.OnSensorAliasChanged(sensor); });
    });
    return items;
}

void TarselBKMediator::OnSetHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply)
{
    ApplySentAliases(unit, reply);
}

void TarselBKMediator::OnRemoveHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply)
{
    // A reply naming two items returns 2 and is finished here, and -1 ends here too. Only 0 goes
    // on: no item named means that every alias was removed. It also proves that the monitor
    // exists, so the pointer below needs no check.
    if (ApplySentAliases(unit, reply) != 0)
        return;
    HardwareMonitor* monitor = MonitorOf(unit);
    for (HardwareDeviceMonitor* device : monitor->GetDevices())
        for (HardwareSensorGroup* group : device->GetChildren())
            for (HardwareSensor* sensor : group->GetChildren())
                sensor->alias.clear();
    // One notice stands for the whole sweep instead of one for each sensor.
    monitor->Tell([](HardwareMonitor::Listener& l) { l.OnAllAliasesRemoved(); });
}

void TarselBKMediator::OnSystemBasic(wq::CEleVantor* recorder)
{
    if (recorder == nullptr)
        return;
    Nvr* nvr = m_group->FindNvr(recorder->address.ToUtf8());
    if (nvr == nullptr)
        return;
    nvr->displayName = recorder->GetName().ToUtf8();
    m_root->Tell([nvr](Root::Listener& l) { l.OnNodeChanged(nvr); });
}

void TarselBKMediator::OnTick()
{
    const double now = m_clock();
    // With an interval of 3.0 and a last poll at 100.0, a tick at 102.5 returns here and one at
    // 103.0 polls.
    if (now - m_lastPoll < double(g_pollingInterval))
        return;
    wq::TarselBackground* controller = m_root->Controller();
    for (int i = 0; i < controller->GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = controller->GetVantorUnit(i);
        if (unit != nullptr && unit->IsVantorConnected() && m_group->FindNvr(AddressOf(*unit)) != nullptr)
            controller->ControlVantorGlobalGetHardwareStatus(*unit);
    }
    // Takes the time of this tick, not the last one plus the interval, so a late tick is not
    // followed by extra polls to catch up.
    m_lastPoll = now;
}

} // namespace wq::vms::apl

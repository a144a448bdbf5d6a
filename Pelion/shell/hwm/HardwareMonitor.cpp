#include "Pelion/shell/hwm/HardwareMonitor.h"

#include "Pelion/shell/hwm/AliasDocuments.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/text/TextConversion.h"

namespace wq::vms::apl {

namespace {

wq::CVantorUnit* UnitOf(const HardwareMonitor* monitor)
{
    const Node* nvr = monitor != nullptr ? monitor->GetParent() : nullptr;
    wq::TarselBackground* controller = Root::GetInstance()->Controller();
    if (nvr == nullptr || controller == nullptr)
        return nullptr;
    return controller->GetVantorUnit(platform::text::ToUtf16(nvr->GetName()).c_str());
}

void Send(wq::CVantorUnit* unit, const std::string& document, bool set)
{
    wq::TarselBackground* controller = Root::GetInstance()->Controller();
    if (unit == nullptr || controller == nullptr)
        return;
    const CString body(platform::text::ToUtf16(document).c_str());
    if (set)
        controller->UpdateVantorGlobalSetHardwareItemAlias(*unit, body);
    else
        controller->UpdateVantorGlobalRemoveHardwareItemAlias(*unit, body);
}

} // namespace

HardwareMonitor::HardwareMonitor(const std::string& name) : Node(name), m_devices(this, std::string(), -1) {}

HardwareMonitor::~HardwareMonitor()
{
    for (std::unique_ptr<HardwareEntity>& entity : m_entities) {
        HardwareEntity* told = entity.get();
        Tell([told](Listener& l) { l.OnEntityDestroyed(told); });
        entity.reset();
    }
    m_entities.clear();
}

template <class T>
T* HardwareMonitor::Make(const std::string& name)
{
    auto entity = std::make_unique<T>(this, name, static_cast<int>(m_entities.size()));
    T* made = entity.get();
    m_entities.push_back(std::move(entity));
    Tell([made](Listener& l) { l.OnEntityCreated(made); });
    return made;
}

HardwareDeviceMonitor* HardwareMonitor::CreateDeviceMonitor(const std::string& name)
{
    return Make<HardwareDeviceMonitor>(name);
}

HardwareSensorGroup* HardwareMonitor::CreateSensorGroup(const std::string& name)
{
    return Make<HardwareSensorGroup>(name);
}

HardwareSensor* HardwareMonitor::CreateSensor(const std::string& name) { return Make<HardwareSensor>(name); }

HardwareSensor* HardwareMonitor::FindSensor(size_t hardwareId, const std::string& functionName, size_t sensorId) const
{
    const HardwareDeviceMonitor* device = m_devices.At(hardwareId);
    const HardwareSensorGroup* group = device != nullptr ? device->FindById(functionName) : nullptr;
    return group != nullptr ? group->At(sensorId) : nullptr;
}

void HardwareMonitor::RemoveAllAliases()
{
    if (!m_unit)
        m_unit = std::make_unique<wq::CVantorUnit*>(UnitOf(this));
    Send(*m_unit, RemoveAllAliasesDocument(), /*set*/ false);
}

HardwareSensor::HardwareSensor(HardwareMonitor* owner, const std::string& id, int indexInMonitor)
    : HardwareEntity(owner, id, indexInMonitor), m_unit(UnitOf(owner))
{
}

void HardwareSensor::SetAlias(const std::string& text)
{
    if (text == alias)
        return;
    const auto* group = dynamic_cast<const HardwareSensorGroup*>(GetParent());
    const HardwareEntity* device = group != nullptr ? group->GetParent() : nullptr;
    if (group == nullptr || device == nullptr || m_unit == nullptr)
        return;
    m_requestedAlias = text;
    if (!text.empty())
        Send(m_unit, SetAliasDocument(device->GetIndexInParent(), group->GetId(), GetIndexInParent(), text),
             /*set*/ true);
    else
        Send(m_unit, RemoveAliasDocument(device->GetIndexInParent(), group->GetId(), GetIndexInParent()),
             /*set*/ false);
}

} // namespace wq::vms::apl

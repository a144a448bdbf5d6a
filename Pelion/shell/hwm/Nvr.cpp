#include "Pelion/shell/hwm/Nvr.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Root.h"

namespace wq::vms::apl {

Nvr* NvrGroup::FindNvr(const std::string& name) const { return dynamic_cast<Nvr*>(FindChild(name)); }

std::string Nvr::MonitorName() const { return GetName() + "\\HardwareMonitor"; }

HardwareMonitor* Nvr::CreateHardwareMonitor()
{
    auto* monitor =
        static_cast<HardwareMonitor*>(Root::GetInstance()->CreateNode(HardwareMonitor::kTypeName, MonitorName()));
    AddChild(monitor);
    return GetHardwareMonitor();
}

HardwareMonitor* Nvr::GetHardwareMonitor() const
{
    // Found among the children rather than kept: a destroyed node leaves its parent's children,
    // so the answer never outlives the monitor.
    return dynamic_cast<HardwareMonitor*>(FindChild(MonitorName()));
}

} // namespace wq::vms::apl

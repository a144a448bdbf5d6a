#include "Pelion/shell/hwm/Nvr.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Root.h"

namespace wq::vms::apl {

Nvr* NvrGroup::FindNvr(const std::string& name) const { return dynamic_cast<Nvr*>(FindChild(name)); }

HardwareMonitor* Nvr::CreateHardwareMonitor()
{
    m_monitor = static_cast<HardwareMonitor*>(
        Root::GetInstance()->CreateNode(HardwareMonitor::kTypeName, GetName() + "\\HardwareMonitor"));
    AddChild(m_monitor);
    return m_monitor;
}

} // namespace wq::vms::apl

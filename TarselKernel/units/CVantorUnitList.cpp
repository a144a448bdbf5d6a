#include "TarselKernel/units/CVantorUnitList.h"

#include <algorithm>

namespace wq {

CVantorUnitList::CVantorUnitList(IVantorUnitController* controller, HWND mainWindow)
    : m_controller(controller), m_mainWindow(mainWindow)
{
}

CVantorUnitList::~CVantorUnitList()
{
    RemoveAll();
}

CVantorUnit* CVantorUnitList::AddUnit(const VantorUnitSettings& settings)
{
    auto unit = std::make_shared<CVantorUnit>();
    unit->CreateUnitWindow();
    unit->SetController(m_controller);
    unit->SetMainWindow(m_mainWindow);
    if (m_elementModels)
        unit->SetElementModel(m_elementModels(*unit));
    unit->m_name = settings.name;
    unit->m_address = settings.address;
    unit->m_port = settings.port;
    unit->m_connect = settings.connect;
    unit->m_treeIndex = settings.treeIndex;
    unit->m_simulatorName = settings.simulatorName;
    unit->m_heartbeatTimeout = std::max(settings.heartbeatTimeout, kMinHeartbeatTimeout);
    m_units.push_back(unit);
    return unit.get();
}

CVantorUnit* CVantorUnitList::FindByAddress(const WCHAR* address) const
{
    const CString wanted(address != nullptr ? address : u"");
    for (const auto& unit : m_units)
        if (unit->m_address.CompareNoCase(wanted) == 0)
            return unit.get();
    return nullptr;
}

CVantorUnit* CVantorUnitList::FindByGuid(GUID guid) const
{
    for (const auto& unit : m_units)
        if (unit->m_vantorGuid == guid)
            return unit.get();
    return nullptr;
}

CVantorUnit* CVantorUnitList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_units[static_cast<size_t>(index)].get();
}

void CVantorUnitList::RemoveByAddress(const WCHAR* address)
{
    CVantorUnit* unit = FindByAddress(address);
    if (unit == nullptr)
        return;
    unit->StopService();
    m_units.erase(std::find_if(m_units.begin(), m_units.end(), [&](const auto& u) { return u.get() == unit; }));
}

void CVantorUnitList::RemoveAll()
{
    for (auto& unit : m_units)
        unit->StopService();
    m_units.clear();
}

int CVantorUnitList::RestartDisconnected()
{
    int restarted = 0;
    for (auto& unit : m_units) {
        if (!unit->m_connect || unit->IsVantorConnected() || unit->IsBrokerClientRunning())
            continue;
        unit->StartService();
        ++restarted;
    }
    return restarted;
}

} // namespace wq

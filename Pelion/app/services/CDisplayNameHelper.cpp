/*
 * Builds a recorder's shown name from its current data at each call, so a changed setting or
 * connection shows at the next call.
 */
#include "Pelion/app/services/CDisplayNameHelper.h"

#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/units/CVantorUnit.h"

CDisplayNameHelper& CDisplayNameHelper::GetInstance()
{
    static CDisplayNameHelper helper;
    return helper;
}

CString CDisplayNameHelper::GetDisplayName(const wq::CEleVantor* recorder) const
{
    if (recorder == nullptr)
        return CString();
    const CString name = recorder->GetName();
    if (!m_showAddress)
        return name;
    CString address = recorder->address;
    const wq::CVantorUnit* unit = recorder->GetVantorUnit();
    // The reported list may be empty even while connected, so it is tested before front() is
    // taken.
    if (!recorder->network_devices.empty() && unit != nullptr && unit->IsVantorConnected())
        address = recorder->network_devices.front().ip_addr;
    CString text;
    text.Format(u"%s (%s)", name.GetString(), address.GetString());
    return text;
}

/*
 * Carries out the settings pages' kernel requests by passing each one to the program's
 * `wq::TarselBackground` and handing back its answer as it comes, null pointers included. Nothing
 * is cached or checked on the way, so the rules for a missing element or a failed request are the
 * controller's. What the functions add is fitting the arguments: several controller requests take
 * a pointer where the interface has a reference, and one takes the characters of a CString.
 */
#include "Pelion/settings/catalog/TarselSettingsKernel.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"

namespace pelion::settings {

wq::CElementBase* TarselSettingsKernel::GetElementBase(GUID guid) { return m_controller.GetElementBase(guid); }
wq::CEleChannel* TarselSettingsKernel::GetEleChannel(GUID guid) { return m_controller.GetEleChannel(guid); }
int TarselSettingsKernel::GetVantorUnitCount() { return m_controller.GetVantorUnitCount(); }
wq::CVantorUnit* TarselSettingsKernel::GetVantorUnit(int index) { return m_controller.GetVantorUnit(index); }
wq::CVantorUnit* TarselSettingsKernel::GetVantorUnit(GUID recorder) { return m_controller.GetVantorUnit(recorder); }
// Asks a static function of the controller's class, so the answer depends on `unit` alone and not
// on the controller held here.
wq::CEleWrapper* TarselSettingsKernel::GetChannelNode(wq::CVantorUnit& unit)
{
    return wq::TarselBackground::ChannelNode(unit);
}
wq::ConfigPelion* TarselSettingsKernel::GetPelionConfig() { return m_controller.GetPelionConfig(); }
bool TarselSettingsKernel::IsMultiNvr() { return m_controller.IsMultiNvr(); }
bool TarselSettingsKernel::IsDeviceSupportD3D() { return m_controller.IsDeviceSupportD3D(); }
// The result is the controller's own; RemoveReg names a registration by the same window and
// message pair.
bool TarselSettingsKernel::RegMessage(HWND window, UINT message) { return m_controller.RegMessage(window, message); }
void TarselSettingsKernel::RemoveReg(HWND window, UINT message) { m_controller.RemoveReg(window, message); }

void TarselSettingsKernel::UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long mask)
{
    m_controller.UpdateVantorLensetup(channel, mask);
}
// The returned GUID must reach the caller unchanged: it is what ties a later codec-change answer
// to this request, and GUID_NULL tells the caller that there is no such answer to expect.
GUID TarselSettingsKernel::UpdateVantorLensetupCodecs(wq::CEleChannel& channel, unsigned long mask)
{
    return m_controller.UpdateVantorLensetupCodecs(channel, mask);
}
// The controller takes this channel by pointer. It is the address of a reference, so a caller has
// to have found the channel first; a null lookup result cannot be passed through here.
void TarselSettingsKernel::UpdateSimpleAlarmRule(wq::CEleChannel& channel) { m_controller.UpdateSimpleAlarmRule(&channel); }
void TarselSettingsKernel::UpdateChannelStorage(wq::CEleChannel& channel) { m_controller.UpdateChannelStorage(&channel); }
void TarselSettingsKernel::UpdateVantorSystemBasic(wq::CEleVantor& recorder) { m_controller.UpdateVantorSystemBasic(recorder); }
void TarselSettingsKernel::UpdateAutoAck(wq::CEleVantor& recorder) { m_controller.UpdateAutoAck(recorder); }
void TarselSettingsKernel::UpdateRecycleDetails(wq::CEleVantor& recorder) { m_controller.UpdateRecycleDetails(recorder); }
void TarselSettingsKernel::UpdateVantorGlobalRemoteControl(wq::CEleVantor& recorder)
{
    m_controller.UpdateVantorGlobalRemoteControl(recorder);
}
void TarselSettingsKernel::UpdateVantorDeviceHierarchy(GUID recorder) { m_controller.UpdateVantorDeviceHierarchy(recorder); }
void TarselSettingsKernel::UpdateVantorMailSMTPSender(wq::CEleVantor& recorder)
{
    m_controller.UpdateVantorMailSMTPSender(recorder);
}
void TarselSettingsKernel::UpdateVantorAlarmSystemMailRule(wq::CEleVantor& recorder)
{
    m_controller.UpdateVantorAlarmSystemMailRule(recorder);
}
void TarselSettingsKernel::NotifyCustomSettingConfigChanged() { m_controller.NotifyCustomSettingConfigChanged(); }
void TarselSettingsKernel::NotifyMultiMonitorConfigChanged() { m_controller.NotifyMultiMonitorConfigChanged(); }
void TarselSettingsKernel::NotifyHWMConfigChanged() { m_controller.NotifyHWMConfigChanged(); }
void TarselSettingsKernel::SavePELIONConfigToDB(bool force) { m_controller.SavePELIONConfigToDB(force); }
void TarselSettingsKernel::UpdateVantorScheduleCreateTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule)
{
    m_controller.UpdateVantorScheduleCreateTemplateItem(unit, &schedule);
}
void TarselSettingsKernel::UpdateVantorScheduleChangeTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule)
{
    m_controller.UpdateVantorScheduleChangeTemplateItem(unit, &schedule);
}
// The template is named by its id, not by a schedule object as in the two calls above. The
// controller gets a pointer into `id`'s own buffer, which holds only while `id` lives and is not
// changed.
void TarselSettingsKernel::UpdateVantorScheduleRemoveTemplateItem(wq::CVantorUnit& unit, const CString& id)
{
    m_controller.UpdateVantorScheduleRemoveTemplateItem(unit, id.GetString());
}
void TarselSettingsKernel::UpdateMap(wq::CEleMap& map) { m_controller.UpdateMap(&map); }
void TarselSettingsKernel::UpdateMapHierarchy(wq::CEleMapHierarchy& hierarchy)
{
    m_controller.UpdateMapHierarchy(&hierarchy);
}

} // namespace pelion::settings

/*
 * Declares the adapter through which code written against `SettingsKernel` reaches a real
 * `wq::TarselBackground`. One controller serves both members: the reference that the forwarding
 * methods use, and the common dialogs' kernel built over it, so pages and dialogs work on the same
 * state.
 */
#pragma once

// The catalogue's kernel interface over the program's controller: every lookup and request goes
// to the controller as it is.
//
// Thread: the user-interface thread only, like the controller's own requests.

#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/settings/catalog/SettingsKernel.h"

namespace pelion::settings {

// Does not own the controller, which must outlive this object. The reference member also means
// that an adapter cannot be assigned to another or moved to a different controller later.
class TarselSettingsKernel final : public SettingsKernel {
public:
    explicit TarselSettingsKernel(wq::TarselBackground& controller) : m_controller(controller), m_controls(controller)
    {
    }

    wq::CElementBase* GetElementBase(GUID guid) override;
    wq::CEleChannel* GetEleChannel(GUID guid) override;
    int GetVantorUnitCount() override;
    wq::CVantorUnit* GetVantorUnit(int index) override;
    wq::CVantorUnit* GetVantorUnit(GUID recorder) override;
    wq::CEleWrapper* GetChannelNode(wq::CVantorUnit& unit) override;
    wq::ConfigPelion* GetPelionConfig() override;
    bool IsMultiNvr() override;
    bool IsDeviceSupportD3D() override;
    bool RegMessage(HWND window, UINT message) override;
    void RemoveReg(HWND window, UINT message) override;
    // The reference is to a member, so a dialog may use it only while this adapter exists.
    pelion::ControlsKernel& Controls() override { return m_controls; }
    // Never null here, so the interface's case of pages taking their own controller does not
    // arise.
    wq::TarselBackground* PageController() override { return &m_controller; }

    void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long mask) override;
    // The one request with a body in the base class: without this override the class would still
    // compile, but codec changes would go out as plain updates and return GUID_NULL.
    GUID UpdateVantorLensetupCodecs(wq::CEleChannel& channel, unsigned long mask) override;
    void UpdateSimpleAlarmRule(wq::CEleChannel& channel) override;
    void UpdateChannelStorage(wq::CEleChannel& channel) override;
    void UpdateVantorSystemBasic(wq::CEleVantor& recorder) override;
    void UpdateAutoAck(wq::CEleVantor& recorder) override;
    void UpdateRecycleDetails(wq::CEleVantor& recorder) override;
    void UpdateVantorGlobalRemoteControl(wq::CEleVantor& recorder) override;
    void UpdateVantorDeviceHierarchy(GUID recorder) override;
    void UpdateVantorMailSMTPSender(wq::CEleVantor& recorder) override;
    void UpdateVantorAlarmSystemMailRule(wq::CEleVantor& recorder) override;
    void NotifyCustomSettingConfigChanged() override;
    void NotifyMultiMonitorConfigChanged() override;
    void NotifyHWMConfigChanged() override;
    void SavePELIONConfigToDB(bool force) override;
    void UpdateVantorScheduleCreateTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule) override;
    void UpdateVantorScheduleChangeTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule) override;
    void UpdateVantorScheduleRemoveTemplateItem(wq::CVantorUnit& unit, const CString& id) override;
    void UpdateMap(wq::CEleMap& map) override;
    void UpdateMapHierarchy(wq::CEleMapHierarchy& hierarchy) override;

private:
    wq::TarselBackground& m_controller;
    pelion::TarselControlsKernel m_controls;
};

} // namespace pelion::settings

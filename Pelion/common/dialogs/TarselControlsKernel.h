#pragma once

// The common dialogs' kernel interface over the program's controller: every request goes to the
// controller as it is; the recorder's hard disks are the attachable partitions it last reported.
// User-interface thread only, like the controller's own requests.

#include "Pelion/common/dialogs/ControlsKernel.h"

namespace wq {
class TarselBackground;
} // namespace wq

namespace pelion {

class TarselControlsKernel final : public ControlsKernel {
public:
    explicit TarselControlsKernel(wq::TarselBackground& controller) : m_controller(controller) {}

    bool RegMessage(HWND window, UINT message) override;
    void RemoveReg(HWND window, UINT message) override;
    bool IsAllVantorNoWating() const override;
    int GetVantorUnitCount() const override;
    wq::CVantorUnit* GetVantorUnit(int index) const override;
    wq::CVantorUnit* GetVantorUnit(GUID guid) const override;
    wq::CEleWrapper* GetChannelNode(wq::CVantorUnit& unit) const override;
    wq::CEleWrapper* GetStorageNode(wq::CVantorUnit& unit) const override;
    wq::CElementBase* GetElementBase(GUID guid) override;
    std::vector<UnitHardDisk> GetUnitHardDisks(wq::CVantorUnit& unit) override;
    void ControlVantorGlobalSystemService(wq::CVantorUnit& unit, const WCHAR* command) override;
    void ControlVantorCameraChannelDOControl(wq::CVantorUnit& unit, const CString& channelId, const CString& point,
                                             const CString& mode, const CString& state, const CString& pulse) override;
    void UpdateVantorStorageDetachChannel(wq::CVantorUnit& unit, const CString& volumeId,
                                          const CString& channelId) override;
    void UpdateVantorStorageCreateVolume(wq::CVantorUnit& unit, const CString& name,
                                         std::vector<wq::CreateVolumeHdTag> disks) override;
    void UpdateVantorStorageVolumeBasicInfo(wq::CVantorUnit& unit, const CString& volumeId,
                                            const CString& name) override;
    void UpdateVantorStorageAttachRepository(wq::CVantorUnit& unit, const CString& volumeId,
                                             std::vector<wq::CreateVolumeHdTag> disks) override;
    GUID ControlVantorCameraArecontGetImage(GUID recorder, const CString& address, const CString& loginId,
                                            const CString& password, const CString& httpPort,
                                            const CString& streamingProtocol) override;
    GUID ControlVantorCameraIQEyeGetImage(GUID recorder, const CString& address, const CString& loginId,
                                          const CString& password, const CString& httpPort) override;
    void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long sections) override;
    void UpdateVantorAlarmRemoveRule(wq::CEleAlarmRule& rule) override;
    void UpdateVantorAlarmModifyRule(wq::CEleAlarmRule& rule) override;

private:
    wq::TarselBackground& m_controller;
};

} // namespace pelion

#include "Pelion/common/dialogs/TarselControlsKernel.h"

#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"

namespace pelion {

bool TarselControlsKernel::RegMessage(HWND window, UINT message) { return m_controller.RegMessage(window, message); }

void TarselControlsKernel::RemoveReg(HWND window, UINT message) { m_controller.RemoveReg(window, message); }

bool TarselControlsKernel::IsAllVantorNoWating() const { return m_controller.IsAllVantorNoWating(); }

int TarselControlsKernel::GetVantorUnitCount() const { return m_controller.GetVantorUnitCount(); }

wq::CVantorUnit* TarselControlsKernel::GetVantorUnit(int index) const { return m_controller.GetVantorUnit(index); }

wq::CVantorUnit* TarselControlsKernel::GetVantorUnit(GUID guid) const { return m_controller.GetVantorUnit(guid); }

wq::CEleWrapper* TarselControlsKernel::GetChannelNode(wq::CVantorUnit& unit) const
{
    return wq::TarselBackground::ChannelNode(unit);
}

wq::CEleWrapper* TarselControlsKernel::GetStorageNode(wq::CVantorUnit& unit) const
{
    return wq::TarselBackground::StorageNode(unit);
}

wq::CElementBase* TarselControlsKernel::GetElementBase(GUID guid) { return m_controller.GetElementBase(guid); }

std::vector<UnitHardDisk> TarselControlsKernel::GetUnitHardDisks(wq::CVantorUnit& unit)
{
    std::vector<UnitHardDisk> disks;
    for (const wq::AttachablePartition& partition : m_controller.GetAttachablePartitions(unit))
        disks.push_back(UnitHardDisk{partition.base, partition.total_space, partition.location});
    return disks;
}

void TarselControlsKernel::ControlVantorGlobalSystemService(wq::CVantorUnit& unit, const WCHAR* command)
{
    m_controller.ControlVantorGlobalSystemService(&unit, command);
}

void TarselControlsKernel::ControlVantorCameraChannelDOControl(wq::CVantorUnit& unit, const CString& channelId,
                                                               const CString& point, const CString& mode,
                                                               const CString& state, const CString& pulse)
{
    m_controller.ControlVantorCameraChannelDOControl(unit, channelId, point, mode, state, pulse);
}

void TarselControlsKernel::UpdateVantorStorageDetachChannel(wq::CVantorUnit& unit, const CString& volumeId,
                                                            const CString& channelId)
{
    m_controller.UpdateVantorStorageDetachChannel(unit, volumeId, channelId);
}

void TarselControlsKernel::UpdateVantorStorageCreateVolume(wq::CVantorUnit& unit, const CString& name,
                                                           std::vector<wq::CreateVolumeHdTag> disks)
{
    m_controller.UpdateVantorStorageCreateVolume(unit, name, std::move(disks));
}

void TarselControlsKernel::UpdateVantorStorageVolumeBasicInfo(wq::CVantorUnit& unit, const CString& volumeId,
                                                              const CString& name)
{
    m_controller.UpdateVantorStorageVolumeBasicInfo(unit, volumeId, name);
}

void TarselControlsKernel::UpdateVantorStorageAttachRepository(wq::CVantorUnit& unit, const CString& volumeId,
                                                               std::vector<wq::CreateVolumeHdTag> disks)
{
    m_controller.UpdateVantorStorageAttachRepository(unit, volumeId, std::move(disks));
}

GUID TarselControlsKernel::ControlVantorCameraArecontGetImage(GUID recorder, const CString& address,
                                                              const CString& loginId, const CString& password,
                                                              const CString& httpPort, const CString& streamingProtocol)
{
    return m_controller.ControlVantorCameraArecontGetImage(recorder, address, loginId, password, httpPort,
                                                           streamingProtocol);
}

GUID TarselControlsKernel::ControlVantorCameraIQEyeGetImage(GUID recorder, const CString& address,
                                                            const CString& loginId, const CString& password,
                                                            const CString& httpPort)
{
    return m_controller.ControlVantorCameraIQEyeGetImage(recorder, address, loginId, password, httpPort);
}

void TarselControlsKernel::UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long sections)
{
    m_controller.UpdateVantorLensetup(channel, sections);
}

void TarselControlsKernel::UpdateVantorAlarmRemoveRule(wq::CEleAlarmRule& rule)
{
    m_controller.UpdateVantorAlarmRemoveRule(&rule);
}

void TarselControlsKernel::UpdateVantorAlarmModifyRule(wq::CEleAlarmRule& rule)
{
    m_controller.UpdateVantorAlarmModifyRule(&rule);
}

} // namespace pelion

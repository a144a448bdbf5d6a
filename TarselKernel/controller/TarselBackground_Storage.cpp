// Storage requests: volumes created, destroyed, enabled, disabled and renamed, repositories and
// channels attached and detached, flush, and the queries of volumes, partitions and recorded
// sizes. The bodies come from the request factory; a body it refuses (empty) is never sent.

#include "TarselKernel/controller/TarselBackground.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"

namespace wq {

using F = CVantorMsgFactory;

bool TarselBackground::SendStorageRequest(CVantorUnit& unit, const WCHAR* name, const CString& body, GUID* txn, bool wait)
{
    GUID transaction = GUID_NULL;
    if (body.IsEmpty() || !unit.SendToVantor(name, body, transaction))
        return false;
    if (wait)
        unit.PushToWaiting(name, transaction, false);
    if (txn != nullptr)
        *txn = transaction;
    return true;
}

void TarselBackground::QueryStorageVolumeList(const WCHAR* address)
{
    if (CVantorUnit* unit = m_units.FindByAddress(address))
        RequestStorageVolumeList(*unit);
}

void TarselBackground::ClearRequestAttachablePartition(CVantorUnit& unit)
{
    std::vector<AttachablePartition>& partitions = StateOf(unit).partitions;
    partitions.clear();
    SendNotice(wm_BK_MSG_ATTACHABLE_PARTITION_LIST, &partitions);
    RequestAttachablePartition(unit);
}

bool TarselBackground::RequestVolumeSettingDetail(CEleVolume* volume, GUID* txn)
{
    CVantorUnit* unit = volume != nullptr ? volume->GetVantorUnit() : nullptr;
    return unit != nullptr && SendStorageRequest(*unit, Query_Vantor_Storage_VolumeSettingDetail,
                                                 F::CreateQueryVantorVolumeSettingDetail(volume->volume_id), txn, true);
}

bool TarselBackground::RequestVolumeUsageDetail(CEleVolume* volume, GUID* txn)
{
    CVantorUnit* unit = volume != nullptr ? volume->GetVantorUnit() : nullptr;
    return unit != nullptr &&
           SendStorageRequest(*unit, Query_Vantor_Storage_VolumeUsageDetail,
                              F::CreateQueryVantorVolumeUsageDetail(m_toolMode ? u"Y" : u"N", volume->volume_id), txn,
                              true);
}

bool TarselBackground::QueryVantorStorageRecordedSizeByChannel(CVantorUnit& unit, const WCHAR* channelId,
                                                               const WCHAR* beginTime, const WCHAR* endTime, GUID& txn)
{
    return SendStorageRequest(unit, Query_Vantor_Storage_RecordedSizeByChannel,
                              F::CreateQueryStorageRecordedSizeByChannel(channelId, beginTime, endTime), &txn, true);
}

namespace {

CString VolumeId(const CEleVolume* volume)
{
    return CEleVolume::getID(volume);
}

} // namespace

bool TarselBackground::UpdateVantorStorageEnableVolume(CVantorUnit& unit, CEleVolume* volume)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageEnableVolume(unit, volume, ignored);
}

bool TarselBackground::UpdateVantorStorageEnableVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_EnableVolume, F::CreateUpdateStorageEnableVolume(VolumeId(volume)),
                              &txn, true);
}

bool TarselBackground::UpdateVantorStorageDisableVolume(CVantorUnit& unit, CEleVolume* volume)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageDisableVolume(unit, volume, ignored);
}

bool TarselBackground::UpdateVantorStorageDisableVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_DisableVolume,
                              F::CreateUpdateStorageDisableVolume(VolumeId(volume)), &txn, true);
}

bool TarselBackground::UpdateVantorStorageDestroyVolume(CVantorUnit& unit, CEleVolume* volume)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageDestroyVolume(unit, volume, ignored);
}

bool TarselBackground::UpdateVantorStorageDestroyVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn)
{
    if (volume == nullptr)
        return false;
    return SendStorageRequest(unit, Update_Vantor_Storage_DestroyVolume, F::CreateUpdateVantorStorageDestroyVolume(*volume),
                              &txn, true);
}

bool TarselBackground::UpdateVantorStorageAttachChannel(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* channelId)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_AttachChannel,
                              F::CreateUpdateVantorStorageAttachChannel(volumeId, channelId), nullptr, false);
}

bool TarselBackground::UpdateVantorStorageDetachChannel(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* channelId)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_DetachChannel,
                              F::CreateUpdateVantorStorageDetachChannel(volumeId, channelId), nullptr, true);
}

bool TarselBackground::UpdateVantorStorageVolumeBasicInfo(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* name)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_VolumeBasicInfo,
                              F::CreateUpdateVantorStorageVolumeBasicInfo(volumeId, name), nullptr, false);
}

bool TarselBackground::UpdateVantorStorageAssignPrimaryRepos(CVantorUnit& unit, const WCHAR* volumeId,
                                                             const WCHAR* reposId)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_AssignPrimaryRepos,
                              F::CreateUpdateVantorStorageAssignPrimaryRepos(volumeId, reposId), nullptr, true);
}

bool TarselBackground::UpdateVantorStorageVolumeState(CVantorUnit& unit, const WCHAR* volumeId, bool enable)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_VolumeState,
                              F::CreateUpdateVantorStorageVolumeState(volumeId, enable), nullptr, true);
}

bool TarselBackground::UpdateVantorStorageFlush(CVantorUnit& unit, GUID& txn)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_Flush, F::CreateUpdateVantorStorageFlush(), &txn, true);
}

bool TarselBackground::UpdateVantorStorageCreateVolume(CVantorUnit& unit, const WCHAR* name,
                                                       std::vector<CreateVolumeHdTag> disks)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_CreateVolume,
                              F::CreateUpdateVantorStorageCreateVolume(name, disks, m_storageParams), nullptr, true);
}

bool TarselBackground::UpdateVantorStorageCreateVolume2(CVantorUnit& unit, const WCHAR* name,
                                                        std::vector<CreateVolumeHdTag> disks)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageCreateVolume2(unit, name, std::move(disks), ignored);
}

bool TarselBackground::UpdateVantorStorageCreateVolume2(CVantorUnit& unit, const WCHAR* name,
                                                        std::vector<CreateVolumeHdTag> disks, GUID& txn)
{
    const CString body = F::CreateUpdateVantorStorageCreateVolume2(name, disks);
    if (body.IsEmpty()) {
        LogLine(400, u"a new volume has one primary disk: the request with several was not sent", false);
        return false;
    }
    return SendStorageRequest(unit, Update_Vantor_Storage_CreateVolume, body, &txn, true);
}

bool TarselBackground::UpdateVantorStorageAttachRepository(CVantorUnit& unit, const WCHAR* volumeId,
                                                           std::vector<CreateVolumeHdTag> disks)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_AttachRepository,
                              F::CreateUpdateVantorStorageAttachRepository(volumeId, disks, m_storageParams), nullptr,
                              true);
}

bool TarselBackground::UpdateVantorStorageAttachRepository3(CVantorUnit& unit, const WCHAR* volumeId,
                                                            std::vector<CreateVolumeHdTag> disks)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageAttachRepository3(unit, volumeId, std::move(disks), ignored);
}

bool TarselBackground::UpdateVantorStorageAttachRepository3(CVantorUnit& unit, const WCHAR* volumeId,
                                                            std::vector<CreateVolumeHdTag> disks, GUID& txn)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_AttachRepository,
                              F::CreateUpdateVantorStorageAttachRepository3(volumeId, disks, m_storageParams), &txn,
                              true);
}

bool TarselBackground::UpdateVantorStorageDetachRepository(CVantorUnit& unit, const WCHAR* volumeId,
                                                           std::vector<int> reposIds)
{
    GUID ignored = GUID_NULL;
    return UpdateVantorStorageDetachRepository(unit, volumeId, std::move(reposIds), ignored);
}

bool TarselBackground::UpdateVantorStorageDetachRepository(CVantorUnit& unit, const WCHAR* volumeId,
                                                           std::vector<int> reposIds, GUID& txn)
{
    return SendStorageRequest(unit, Update_Vantor_Storage_DetachRepository,
                              F::CreateUpdateVantorStorageDetachRepository(volumeId, reposIds), &txn, true);
}

bool TarselBackground::UpdateVantorStorage(CVantorUnit* unit, const CString& name, const CString& body, GUID& txn,
                                           bool wait)
{
    return unit != nullptr && !name.IsEmpty() && SendStorageRequest(*unit, name, body, &txn, wait);
}

void TarselBackground::UpdateChannelStorage(CEleChannel* channel)
{
    if (channel == nullptr)
        return;
    auto move = [this](CEleChannel& one) {
        // A stream whose volume was not chosen on the storage page is left where it records: its
        // empty choice is no choice (only Remove Storage chooses no volume).
        if (!one.assigned_volume_changed)
            return;
        CVantorUnit* unit = one.GetVantorUnit();
        const CElementContainer* container = CElementContainer::Of(unit);
        if (container == nullptr || container->FindChannelById(one.channel_id) == nullptr)
            return;
        // Where the channel records once the moves not yet answered are taken; else where the
        // recorder last said it records.
        CString current;
        if (!m_storageMoves.Expected(*unit, one.channel_id, current))
            current = CEleVolume::getID(dynamic_cast<const CEleVolume*>(unit->GetChannelRecordVolume(one.channel_id)));
        const CString& chosen = one.assigned_volume;
        if (chosen == current)
            return;
        GUID detached = GUID_NULL;
        GUID attached = GUID_NULL;
        if (!current.IsEmpty())
            SendStorageRequest(*unit, Update_Vantor_Storage_DetachChannel,
                               F::CreateUpdateVantorStorageDetachChannel(current, one.channel_id), &detached, true);
        if (!chosen.IsEmpty())
            SendStorageRequest(*unit, Update_Vantor_Storage_AttachChannel,
                               F::CreateUpdateVantorStorageAttachChannel(chosen, one.channel_id), &attached, false);
        for (const GUID& sent : {detached, attached})
            if (sent != GUID_NULL)
                m_storageMoves.Moved(*unit, one.channel_id, chosen, sent);
    };
    move(*channel);
    for (int i = 0; i < channel->GetSubChannelCount(); ++i)
        if (CEleChannel* sub = channel->GetSubChannel(i))
            move(*sub);
}

} // namespace wq

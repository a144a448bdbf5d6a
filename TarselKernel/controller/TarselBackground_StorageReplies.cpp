// Storage replies: the volume elements under the unit's storage node, the partitions the
// recorder offers, recorded sizes, and the results of the storage changes. Several handlers read
// the request that the reply answers to know which volume or channel was meant.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <optional>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"

namespace wq {

namespace {

CElementContainer* StorageContainerOf(CVantorUnit& unit)
{
    return CElementContainer::Of(&unit);
}

CEleVolume* VolumeById(CVantorUnit& unit, const CString& id)
{
    CElementContainer* container = StorageContainerOf(unit);
    return container != nullptr && !id.IsEmpty() ? container->FindVolumeById(id) : nullptr;
}

/** The first element of that name in the request body the reply answers; null when none. */
CComPtr<IXMLDOMNode> RequestElement(CXMLParser& request, const WCHAR* body, const WCHAR* tag)
{
    if (body == nullptr || *body == 0 || !request.LoadXML(body))
        return nullptr;
    return ctl::FirstElement(request, tag);
}

} // namespace

void TarselBackground::AddVolumesFromReply(CVantorUnit& unit, CXMLParser& reply)
{
    CElementContainer* container = StorageContainerOf(unit);
    CEleWrapper* storage = StorageNode(unit);
    if (container == nullptr || storage == nullptr)
        return;
    const CEleVantor* recorder = RecorderOf(unit);
    const bool visible = CAuthManager::GetInstance().IsFunctionAuth(unit.m_address, u"CONFIG_STORAGE") != 0;
    ctl::ForEachElement(reply, u"wq:volume", [&](const CComPtr<IXMLDOMNode>& element) {
        auto created = std::make_unique<CEleVolume>(&unit);
        created->SetXML(ele::NodeXml(element));
        if (recorder != nullptr)
            created->recorder_guid = recorder->GetGuid();
        CEleVolume* volume = container->Add(std::move(created));
        storage->AddElement(volume, visible);
        GUID txn = GUID_NULL;
        if (RequestVolumeUsageDetail(volume, &txn))
            SendNotice(wm_BK_MSG_BK_REQUSET_MORE_DETAIL, &txn);
    });
}

void TarselBackground::ResponseQueryVantorStorageVolumeList(DispatchContext& c)
{
    // The list holds every move the recorder took before it answered.
    m_storageMoves.Forget(c.unit);
    c.unit.RemoveChildWrappers(StorageNode(c.unit));
    AddVolumesFromReply(c.unit, c.parser);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, StorageNode(c.unit));
}

void TarselBackground::ResponseUpdateVantorStorageCreateVolume(DispatchContext& c)
{
    ClearRequestAttachablePartition(c.unit);
    AddVolumesFromReply(c.unit, c.parser);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, StorageNode(c.unit));
    SendNotice(wm_BK_MSG_Vantor_MESSAGE_SUCCESS, &c.transaction);
    MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Create Volume Successfully@@2-51-090219"));
    SendRegWndMessage(wm_BK_MSG_SKARN_RESPONSE, reinterpret_cast<WPARAM>(&c.name), reinterpret_cast<LPARAM>(&c.parser));
}

void TarselBackground::RespondToVolumeDetail(DispatchContext& c, const WCHAR* tag)
{
    bool allFound = true;
    ctl::ForEachElement(c.parser, tag, [&](const CComPtr<IXMLDOMNode>& element) {
        CEleVolume* volume = VolumeById(c.unit, ele::Attr(element, u"volume_id"));
        if (volume == nullptr) {
            allFound = false;
            return;
        }
        volume->UpdatePartialXML(ele::NodeXml(element));
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, volume);
    });
    SendNotice(allFound ? wm_BK_MSG_Vantor_MESSAGE_SUCCESS : wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
}

void TarselBackground::ResponseQueryVantorStorageVolumeSettingDetail(DispatchContext& c)
{
    RespondToVolumeDetail(c, u"wq:volume");
}

void TarselBackground::ResponseQueryVantorStorageVolumeUsageDetail(DispatchContext& c)
{
    RespondToVolumeDetail(c, u"wq:volume_usage");
}

void TarselBackground::ResponseQueryVantorStorageRecordedSizeByChannel(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:channel", [&](const CComPtr<IXMLDOMNode>& element) {
        RecordedClipInfo info;
        info.channelId = ele::Attr(element, u"id");
        info.beginTime = ele::ToInt64(ele::Attr(element, u"begin_time"));
        info.endTime = ele::ToInt64(ele::Attr(element, u"end_time"));
        info.size = ele::ToInt64(ele::Attr(element, u"size"));
        info.guid = c.transaction;
        SendNotice(wm_BK_MSG_Vantor_CLIP_INFO, &info);
    });
}

CEleVolume* TarselBackground::VolumeOfRequest(DispatchContext& c, const WCHAR* tag, bool& named)
{
    CXMLParser request;
    CComPtr<IXMLDOMNode> element = RequestElement(request, c.requestBody, tag);
    named = element != nullptr;
    return named ? VolumeById(c.unit, ele::Attr(element, u"volume_id")) : nullptr;
}

namespace {

struct VolumeSwitch {
    const char16_t* tag;
    const char16_t* state;
    bool enabled;
    const char16_t* success;
};

constexpr VolumeSwitch kEnable{u"wq:enable_volume", u"enable", true, u"@#Enable Volume Successfully@@2-51-090219"};
constexpr VolumeSwitch kDisable{u"wq:disable_volume", u"disable", false, u"@#Disable Volume Successfully@@2-51-090219"};

} // namespace

void TarselBackground::ResponseUpdateVantorStorageEnableVolume(DispatchContext& c)
{
    for (const VolumeSwitch* change : {&kEnable, &kDisable}) {
        if (!(c.name.CompareNoCase(change->enabled ? Update_Vantor_Storage_EnableVolume
                                                   : Update_Vantor_Storage_DisableVolume) == 0))
            continue;
        bool named = false;
        CEleVolume* volume = VolumeOfRequest(c, change->tag, named);
        if (!named)
            return;
        if (volume != nullptr) {
            volume->state = change->state;
            volume->SetEnabled(change->enabled);
            ElementUpdatedNotification(volume);
            SendNotice(wm_BK_MSG_Vantor_MESSAGE_SUCCESS, &c.transaction);
            MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(change->success));
        } else {
            SendNotice(wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
        }
        ClearRequestAttachablePartition(c.unit);
        return;
    }
}

void TarselBackground::ResponseUpdateVantorStorageDisableVolume(DispatchContext& c)
{
    ResponseUpdateVantorStorageEnableVolume(c);
}

void TarselBackground::ResponseUpdateVantorStorageDestroyVolume(DispatchContext& c)
{
    bool named = false;
    CEleVolume* volume = VolumeOfRequest(c, u"wq:destroy_volume", named);
    if (!named)
        return;
    if (volume == nullptr) {
        SendNotice(wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
    } else if (CEleWrapper* storage = StorageNode(c.unit)) {
        if (CEleWrapper* node = storage->FindWrapperByElementGuid(volume->GetGuid())) {
            c.unit.RemoveWrapper(storage, node);
            SendNotice(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE, storage);
            SendNotice(wm_BK_MSG_Vantor_MESSAGE_SUCCESS, &c.transaction);
            MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Destroy Volume Successfully@@2-51-090219"));
        }
    }
    ClearRequestAttachablePartition(c.unit);
}

void TarselBackground::ResponseUpdateVantorStorageAttachDetachChannel(DispatchContext& c)
{
    CXMLParser request;
    if (!request.LoadXML(c.requestBody))
        return;
    CComPtr<IXMLDOMNode> element = ctl::FirstElement(request, u"wq:detach_channel");
    const bool attach = element == nullptr;
    if (attach)
        element = ctl::FirstElement(request, u"wq:attach_channel");
    if (element == nullptr)
        return;
    const CString volumeId = ele::Attr(element, u"volume_id");
    CString channelId;
    bool first = true;
    ele::ForEachChildElement(element, [&](const CComPtr<IXMLDOMNode>& child) {
        if (first)
            channelId = ele::Attr(child, u"id");
        first = false;
    });
    CElementContainer* container = StorageContainerOf(c.unit);
    CEleChannel* channel = container != nullptr && !channelId.IsEmpty() ? container->FindChannelById(channelId) : nullptr;
    if (volumeId.IsEmpty() || channel == nullptr)
        return;
    CEleVolume* volume = VolumeById(c.unit, volumeId);
    if (volume == nullptr)
        return;
    if (attach) {
        CEleVolme_RecChannel assignment;
        assignment.id = channelId;
        volume->channels.push_back(assignment);
    } else {
        for (auto it = volume->channels.begin(); it != volume->channels.end(); ++it)
            if (it->id.CompareNoCase(channelId) == 0) {
                volume->channels.erase(it);
                break;
            }
    }
    SendNotice(wm_BK_MSG_ELEMENT_UPDATE, channel);
    ClearRequestAttachablePartition(c.unit);
    RequestVolumeSettingDetail(volume);
}

void TarselBackground::ResponseUpdateVantorStorageAttachRepository(DispatchContext& c)
{
    CComPtr<IXMLDOMNode> element = ctl::FirstElement(c.parser, u"wq:volume");
    if (element == nullptr) {
        SendNotice(wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
        return;
    }
    CEleVolume* volume = VolumeById(c.unit, ele::Attr(element, u"volume_id"));
    if (volume == nullptr) {
        SendNotice(wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Attach HD Fail@@2-51-090219"));
        return;
    }
    ClearRequestAttachablePartition(c.unit);
    GUID txn = GUID_NULL;
    if (RequestVolumeSettingDetail(volume, &txn))
        SendNotice(wm_BK_MSG_BK_REQUSET_MORE_DETAIL, &txn);
    SendNotice(wm_BK_MSG_Vantor_MESSAGE_SUCCESS, &c.transaction);
    MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Attach HD Successfully@@2-51-090219"));
}

namespace {

/** The result of a result-only reply: nothing without wq:msgbody, else whether it says
 *  success (in any case: the recorder's word is "success" however it is written). */
std::optional<bool> ResultOf(CXMLParser& reply)
{
    CComPtr<IXMLDOMNode> body = ctl::FirstElement(reply, u"wq:msgbody");
    if (body == nullptr)
        return std::nullopt;
    return ele::Attr(body, u"result").CompareNoCase(u"success") == 0;
}

} // namespace

void TarselBackground::ResponseUpdateVantorStorageDetachRepository(DispatchContext& c)
{
    const std::optional<bool> result = ResultOf(c.parser);
    if (!result)
        return;
    const bool ok = *result;
    SendNotice(ok ? wm_BK_MSG_Vantor_MESSAGE_SUCCESS : wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
    MainWndShowMessage(ok ? wm_BK_MSG_SHOW_SUCCESS_MESSAGE : wm_BK_MSG_SHOW_FAILURE_MESSAGE,
                       ele::Tr(ok ? u"@#Detach HD Successfully@@2-51-090219" : u"@#Detach HD Fail@@2-51-090219"));
}

void TarselBackground::ResponseUpdateVantorStorageFlush(DispatchContext& c)
{
    const std::optional<bool> result = ResultOf(c.parser);
    if (!result)
        return;
    const bool ok = *result;
    SendNotice(ok ? wm_BK_MSG_Vantor_MESSAGE_SUCCESS : wm_BK_MSG_Vantor_MESSAGE_FAIL, &c.transaction);
    if (ok)
        MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Storage Flush Successfully@@2-51-090219"));
}

void TarselBackground::ResponseUpdateVantorStorageVolumeState(DispatchContext& c)
{
    if (ResultOf(c.parser).value_or(false))
        MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, ele::Tr(u"@#Volume State Update Successfully@@2-51-090219"));
}

void TarselBackground::ResponseUpdateVantorStorageRescan(DispatchContext& c)
{
    const std::optional<bool> result = ResultOf(c.parser);
    if (!result)
        return;
    const bool ok = *result;
    SendRegWndMessage(ok ? wm_BK_MSG_Vantor_MESSAGE_SUCCESS : wm_BK_MSG_Vantor_MESSAGE_FAIL,
                      reinterpret_cast<WPARAM>(&c.name), 0);
    if (ok)
        MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE,
                           ele::Tr(u"@#Start to rescan volume...@@2-SKARN show command result message-100408"));
}

void TarselBackground::ResponseUpdateVantorStorageVolumeBasicInfo(DispatchContext& c)
{
    CXMLParser request;
    CComPtr<IXMLDOMNode> element = RequestElement(request, c.requestBody, u"wq:volume_basic_info");
    const CString name = ele::Attr(element, u"name");
    CEleVolume* volume = VolumeById(c.unit, ele::Attr(element, u"volume_id"));
    if (volume == nullptr || name.IsEmpty())
        return;
    volume->SetName(name);
    SendNotice(wm_BK_MSG_ELEMENT_UPDATE, volume);
}

void TarselBackground::ResponseQueryVantorStorageAttachablePartition(DispatchContext& c)
{
    std::vector<AttachablePartition>& partitions = StateOf(c.unit).partitions;
    partitions.clear();
    ctl::ForEachElement(c.parser, u"wq:partition", [&](const CComPtr<IXMLDOMNode>& element) {
        const CString base = ele::Attr(element, u"base");
        for (const char16_t* drive : {u"C:", u"D:", u"E:", u"F:", u"G:"})
            if (base.CompareNoCase(drive) == 0)
                return;
        partitions.push_back(AttachablePartition{base, ele::Attr(element, u"total_space"),
                                                 ele::Attr(element, u"used_space"), ele::Attr(element, u"free_space"),
                                                 ele::Attr(element, u"location"), ele::Attr(element, u"partition_style"),
                                                 ele::Attr(element, u"rewritable")});
    });
    SendNotice(wm_BK_MSG_ATTACHABLE_PARTITION_LIST, &partitions);
}

} // namespace wq

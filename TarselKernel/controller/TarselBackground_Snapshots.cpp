// Camera snapshots and auto-find replies. A get-image request names a camera that the recorder
// fetches one still image of; the image comes back as a raw data block on the request's
// transaction and goes to the windows with the pending record. An auto-find reply lists what
// the recorder found of one camera kind and goes to the windows as one list.
//
// Pending records are bounded (the oldest go first), dropped when the recorder reports the
// request failed or the unit disconnects, and never hold the camera's password: the windows
// that asked still have it.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <cstring>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"

namespace wq {

namespace {

using F = CVantorMsgFactory;

bool SameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

GenericGetImageTag CameraRecord(const CString& address, const CString& cameraId, const CString& port,
                                const CString& loginId)
{
    GenericGetImageTag record;
    record.address = address;
    record.cameraId = cameraId;
    record.port = port;
    record.loginId = loginId;
    return record;
}

} // namespace

GUID TarselBackground::SendGetImage(GUID recorder, ImageKind kind, const WCHAR* name, const CString& body,
                                    const GenericGetImageTag& record)
{
    CVantorUnit* unit = m_units.FindByGuid(recorder);
    GUID transaction = GUID_NULL;
    // Nothing sent: the nil id matches no image or failure the windows could receive.
    if (unit == nullptr || body.IsEmpty() || !unit->SendToVantor(name, body, transaction))
        return GUID_NULL;
    if (m_pendingImages.size() >= kMaxPendingImages)
        m_pendingImages.pop_front();
    PendingImage pending{kind, recorder, record};
    pending.record.guid = transaction;
    m_pendingImages.push_back(std::move(pending));
    return transaction;
}

namespace {

/** The record of the maker's devices: server address, message port in the camera id, the
 *  login in the port, the device id in the password field (the password itself stays out). */
GenericGetImageTag ServerRecord(const CString& address, const CString& messagePort, const CString& loginId,
                                const CString& deviceId)
{
    GenericGetImageTag record = CameraRecord(address, messagePort, loginId, CString());
    record.password = deviceId;
    return record;
}

} // namespace

GUID TarselBackground::ControlVantorCameraWQDVGetImage(GUID recorder, CString address, CString loginId,
                                                       CString password, CString messagePort, CString deviceId)
{
    return SendGetImage(recorder, ImageKind::Wqdv, Control_Vantor_Camera_WQDV_GetImage,
                        F::CreateControlVantorCameraWQDVGetImage(address, loginId, password, messagePort, deviceId),
                        ServerRecord(address, messagePort, loginId, deviceId));
}

GUID TarselBackground::ControlVantorCameraWQDGGetImage(GUID recorder, CString address, CString loginId,
                                                       CString password, CString messagePort, CString deviceId)
{
    return SendGetImage(recorder, ImageKind::Wqdg, Control_Vantor_Camera_WQDG_GetImage,
                        F::CreateControlVantorCameraWQDGGetImage(address, loginId, password, messagePort, deviceId),
                        ServerRecord(address, messagePort, loginId, deviceId));
}

GUID TarselBackground::ControlVantorCameraArecontGetImage(GUID recorder, const WCHAR* address, CString loginId,
                                                          CString password, CString httpPort, CString streamingProtocol)
{
    const CString at(address != nullptr ? address : u"");
    return SendGetImage(recorder, ImageKind::Generic, Control_Vantor_Camera_Arecont_GetImage,
                        F::CreateControlVantorCameraArecontGetImage(at, loginId, password, httpPort, streamingProtocol),
                        CameraRecord(at, CString(), httpPort, loginId));
}

#define WQ_GRAB6_DEF(Kind, Word)                                                                                   \
    GUID TarselBackground::ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId,    \
                                                               CString password, CString httpPort,                 \
                                                               CString cameraId, CString vmodel)                   \
    {                                                                                                              \
        return SendGetImage(recorder, ImageKind::Generic, u"Control.Vantor.Camera-" Word ".GetImage",              \
                            F::CreateControlVantorCamera##Kind##GetImage(address, loginId, password, httpPort,     \
                                                                         cameraId, vmodel),                        \
                            CameraRecord(address, cameraId, httpPort, loginId));                                   \
    }
WQ_GRAB6_DEF(Axis, u"Axis")
WQ_GRAB6_DEF(Acti, u"ACTi")
WQ_GRAB6_DEF(Tessar, u"Tessar")
#undef WQ_GRAB6_DEF

#define WQ_GRAB5_DEF(Kind, Word)                                                                                   \
    GUID TarselBackground::ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId,    \
                                                               CString password, CString httpPort, CString vmodel) \
    {                                                                                                              \
        return SendGetImage(recorder, ImageKind::Generic, u"Control.Vantor.Camera-" Word ".GetImage",              \
                            F::CreateControlVantorCamera##Kind##GetImage(address, loginId, password, httpPort,     \
                                                                         vmodel),                                  \
                            CameraRecord(address, CString(), httpPort, loginId));                                  \
    }
WQ_GRAB5_DEF(Vivotek, u"Vivotek")
WQ_GRAB5_DEF(Pelco, u"Pelco")
#undef WQ_GRAB5_DEF

GUID TarselBackground::ControlVantorCameraInfinovaGetImage(GUID recorder, CString address, CString httpPort)
{
    return SendGetImage(recorder, ImageKind::Generic, u"Control.Vantor.Camera-Infinova.GetImage",
                        F::CreateControlVantorCameraInfinovaGetImage(address, httpPort),
                        CameraRecord(address, CString(), httpPort, CString()));
}

GUID TarselBackground::ControlVantorCameraHikVisionGetImage(GUID recorder, CString address, CString loginId,
                                                            CString password, CString connectionPort)
{
    return SendGetImage(recorder, ImageKind::Generic, u"Control.Vantor.Camera-Hikvision.GetImage",
                        F::CreateControlVantorCameraHikVisionGetImage(address, loginId, password, connectionPort),
                        CameraRecord(address, CString(), connectionPort, loginId));
}

#define WQ_GRAB4_DEF(Kind, Word, Body)                                                                             \
    GUID TarselBackground::ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId,    \
                                                               CString password, CString httpPort)                 \
    {                                                                                                              \
        return SendGetImage(recorder, ImageKind::Generic, u"Control.Vantor.Camera-" Word ".GetImage",              \
                            Body(address, loginId, password, httpPort),                                            \
                            CameraRecord(address, CString(), httpPort, loginId));                                  \
    }
WQ_GRAB4_DEF(Quiron2, u"Quiron2", F::CreateControlVantorCameraQuiron2GetImage)
WQ_GRAB4_DEF(Halden2, u"Halden2", F::CreateControlVantorCameraHaldenGetImage)
WQ_GRAB4_DEF(Sony, u"Sony", F::CreateControlVantorCameraSonyGetImage)
WQ_GRAB4_DEF(Quiron, u"Quiron", F::CreateControlVantorCameraQuironGetImage)
WQ_GRAB4_DEF(Bosch, u"Bosch", F::CreateControlVantorCameraBoschGetImage)
WQ_GRAB4_DEF(IQEye, u"IQeye", F::CreateControlVantorCameraIQEyeGetImage)
WQ_GRAB4_DEF(Samsung, u"Samsung", F::CreateControlVantorCameraSamsungGetImage)
WQ_GRAB4_DEF(Toshiba, u"Toshiba", F::CreateControlVantorCameraToshibaGetImage)
WQ_GRAB4_DEF(Halden, u"Halden", F::CreateControlVantorCameraHaldenGetImage)
WQ_GRAB4_DEF(Panasonic, u"Panasonic", F::CreateControlVantorCameraPanasonicGetImage)
WQ_GRAB4_DEF(Mobotix, u"Mobotix", F::CreateControlVantorCameraMobotixGetImage)
WQ_GRAB4_DEF(Zavio, u"Zavio", F::CreateControlVantorCameraZavioGetImage)
WQ_GRAB4_DEF(Lilin, u"Lilin", F::CreateControlVantorCameraLilinGetImage)
WQ_GRAB4_DEF(FlexWATCH, u"FlexWATCH", F::CreateControlVantorCameraFlexWATCHGetImage)
WQ_GRAB4_DEF(Sanyo, u"Sanyo", CEleChannelSanyo::GetXMLControlGetImage)
WQ_GRAB4_DEF(iCanTek, u"iCanTek", F::CreateControlVantorCameraiCanTekGetImage)
WQ_GRAB4_DEF(DynaColor, u"DynaColor", F::CreateControlVantorCameraDynaColorGetImage)
#undef WQ_GRAB4_DEF

void TarselBackground::ProcessInputData(CVantorUnit& unit, GUID transaction, char* data, int length)
{
    for (auto it = m_pendingImages.begin(); it != m_pendingImages.end(); ++it) {
        if (!SameGuid(it->record.guid, transaction))
            continue;
        // Taken out first: a window that asks for another image meanwhile changes the list.
        PendingImage pending = std::move(*it);
        m_pendingImages.erase(it);
        pending.record.data = data;
        pending.record.dataSize = length;
        switch (pending.kind) {
        case ImageKind::Wqdv: {
            WQDVGetImageTag record;
            static_cast<GenericGetImageTag&>(record) = pending.record;
            SendNotice(wm_BK_MSG_WQDV_GETIMAGE, &record);
            break;
        }
        case ImageKind::Wqdg: {
            WQDGGetImageTag record;
            static_cast<GenericGetImageTag&>(record) = pending.record;
            SendNotice(wm_BK_MSG_WQDG_GETIMAGE, &record);
            break;
        }
        case ImageKind::Generic:
            SendNotice(wm_BK_MSG_GENERIC_GETIMAGE, &pending.record);
            break;
        }
        return;
    }
    CString line;
    line.Format(u"image of %d bytes from %s has no pending request", length, unit.m_address);
    LogLine(600, line, false);
}

void TarselBackground::DropPendingImages(const CVantorUnit& unit)
{
    std::erase_if(m_pendingImages, [&](const PendingImage& p) { return SameGuid(p.unit, unit.m_vantorGuid); });
}

void TarselBackground::ResponseGetImageFailed(DispatchContext& c)
{
    CXMLParser request;
    if (!request.LoadXML(c.requestBody))
        return;
    CComPtr<IXMLDOMNode> grab = ctl::FirstElement(request, u"wq:get_image");
    if (grab == nullptr || c.result.CompareNoCase(u"failure") != 0)
        return;
    CComPtr<IXMLDOMNode> error = ctl::FirstElement(c.parser, u"wq:error");
    // The request failed: its image will not come.
    std::erase_if(m_pendingImages, [&](const PendingImage& p) { return SameGuid(p.record.guid, c.transaction); });
    if (c.name.CompareNoCase(Control_Vantor_Camera_WQDV_GetImage) == 0) {
        WQDVGetImageTag record;
        record.guid = c.transaction;
        record.errorCode = ele::Attr(error, u"code");
        record.errorType = ele::Attr(error, u"type");
        record.address = ele::Attr(grab, u"svr_ip_addr");
        record.password = ele::Attr(grab, u"id");
        SendNotice(wm_BK_MSG_GETIMAGE_FAILED, &record);
        return;
    }
    GenericGetImageTag record;
    record.guid = c.transaction;
    record.errorCode = ele::Attr(error, u"code");
    record.errorType = ele::Attr(error, u"type");
    record.address = ele::Attr(grab, u"ip_addr");
    record.cameraId = ele::Attr(grab, u"cam_id");
    SendNotice(wm_BK_MSG_GETIMAGE_FAILED, &record);
}

// ---- auto-find ----------------------------------------------------------------------------

namespace {

struct AutoFindKind {
    const char16_t* name;
    const UINT* message;
    bool (*filter)(const WCHAR* vmodel, CString oem); //< null: every camera
    bool camId;
    bool replyControlType;
    bool unitControlType;
    const char16_t* httpPort; //< fixed; null: read
    const char16_t* rtspPort; //< fixed; null: read
};

using U = CCameraUtility;

const AutoFindKind kAutoFindKinds[] = {
    {u"Control.Vantor.Camera-Arecont.AutoFind", &wm_BK_MSG_ARECONT_AUTOFIND, &U::IsCameraArecont, false, false, false, u"80", nullptr},
    {u"Control.Vantor.Camera-Axis.AutoFind", &wm_BK_MSG_AXIS_AUTOFIND, &U::IsCameraAxis, true, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-ACTi.AutoFind", &wm_BK_MSG_ACTI_AUTOFIND, &U::IsCameraActi, true, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-IQeye.AutoFind", &wm_BK_MSG_IQEYE_AUTOFIND, &U::IsCameraIQEye, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Vivotek.AutoFind", &wm_BK_MSG_VIVOTEK_AUTOFIND, &U::IsCameraVivotek, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Pelco.AutoFind", &wm_BK_MSG_PELCO_AUTOFIND, &U::IsCameraPelco, false, false, false, u"80", u"554"},
    {u"Control.Vantor.Camera-Quiron.AutoFind", &wm_BK_MSG_QUIRON_AUTOFIND, &U::IsCameraQuiron, false, true, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Samsung.AutoFind", &wm_BK_MSG_SAMSUNG_AUTOFIND, &U::IsCameraSamsung, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Toshiba.AutoFind", &wm_BK_MSG_TOSHIBA_AUTOFIND, &U::IsCameraToshiba, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Panasonic.AutoFind", &wm_BK_MSG_PANASONIC_AUTOFIND, &U::IsCameraPanasonic, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Halden.AutoFind", &wm_BK_MSG_HALDEN_AUTOFIND, &U::IsCameraHalden, false, false, true, nullptr, nullptr},
    {u"Control.Vantor.Camera-Tessar.AutoFind", &wm_BK_MSG_TESSAR_AUTOFIND, &U::IsCameraTessar, true, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Hikvision.AutoFind", &wm_BK_MSG_HIKVISION_AUTOFIND, &U::IsCameraHikVision, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-AASSET.AutoFind", &wm_BK_MSG_AASSET_AUTOFIND, nullptr, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Sony.AutoFind", &wm_BK_MSG_SONY_AUTOFIND, &U::IsCameraSony, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Zavio.AutoFind", &wm_BK_MSG_ZAVIO_AUTOFIND, &U::IsCameraZavio, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Lilin.AutoFind", &wm_BK_MSG_LILIN_AUTOFIND, &U::IsCameraLilin, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-FlexWATCH.AutoFind", &wm_BK_MSG_FLEXWATCH_AUTOFIND, &U::IsCameraFlexWATCH, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-iCanTek.AutoFind", &wm_BK_MSG_ICANTEK_AUTOFIND, &U::IsCameraiCanTek, false, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-AD.AutoFind", &wm_BK_MSG_AD_AUTOFIND, &U::IsCameraAD, true, false, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Dorvo.AutoFind", &wm_BK_MSG_DORVO_AUTOFIND, &U::IsCameraDorvo, true, true, false, nullptr, nullptr},
    {u"Control.Vantor.Camera-Sanyo.AutoFind", &wm_BK_MSG_SANYO_AUTOFIND, nullptr, false, false, false, nullptr, nullptr},
};

} // namespace

const std::vector<DispatchRow>& TarselBackground::AutoFindRows()
{
    static const std::vector<DispatchRow> rows = [] {
        std::vector<DispatchRow> r;
        r.push_back(DispatchRow{NameTest::Exact, Control_Vantor_Camera_WQDV_AutoFind, nullptr, 0,
                                &TarselBackground::ResponseControlVantorCameraAutoFind,
                                "ResponseControlVantorCameraWQDVAutoFind"});
        for (const AutoFindKind& kind : kAutoFindKinds)
            r.push_back(DispatchRow{NameTest::Exact, kind.name, nullptr, 0,
                                    &TarselBackground::ResponseControlVantorCameraAutoFind,
                                    "ResponseControlVantorCameraAutoFind"});
        return r;
    }();
    return rows;
}

void TarselBackground::ResponseControlVantorCameraAutoFind(DispatchContext& c)
{
    if (c.name.CompareNoCase(Control_Vantor_Camera_WQDV_AutoFind) == 0) {
        WQDVAutoFindList list;
        list.guid = c.transaction;
        ctl::ForEachElement(c.parser, u"wq:server", [&](const CComPtr<IXMLDOMNode>& server) {
            // One record per channel of the server, carrying the server's attributes.
            ele::ForEachChildElement(server, [&](const CComPtr<IXMLDOMNode>& channel) {
                if (!ele::NameIs(channel, u"wq:channel"))
                    return;
                WQDVAutoFindTag tag;
                tag.serverMac = ele::Attr(server, u"mac");
                tag.messagePort = ele::Attr(server, u"message_port");
                tag.streamPort = ele::Attr(server, u"stream_port");
                tag.name = ele::Attr(server, u"name");
                tag.svrIpAddr = ele::Attr(server, u"svr_ip_addr");
                tag.channelId = ele::Attr(channel, u"id");
                tag.channelMac = ele::Attr(channel, u"mac");
                tag.model = ele::Attr(channel, u"model");
                list.items.push_back(tag);
            });
        });
        SendNotice(wm_BK_MSG_WQDV_AUTOFIND, &list);
        return;
    }
    for (const AutoFindKind& kind : kAutoFindKinds) {
        if (c.name.CompareNoCase(kind.name) != 0)
            continue;
        GenericAutoFindList list;
        list.guid = c.transaction;
        ctl::ForEachElement(c.parser, u"wq:camera", [&](const CComPtr<IXMLDOMNode>& camera) {
            GenericAutoFindTag tag;
            tag.ipAddr = ele::Attr(camera, u"ip_addr");
            if (kind.camId)
                tag.camId = ele::Attr(camera, u"cam_id");
            tag.macAddr = ele::Attr(camera, u"mac_addr");
            tag.vmodel = ele::Attr(camera, u"vmodel");
            tag.subMask = ele::Attr(camera, u"sub_mask");
            tag.defaultRouter = ele::Attr(camera, u"default_router");
            tag.httpPort = kind.httpPort != nullptr ? CString(kind.httpPort) : ele::Attr(camera, u"http_port");
            tag.rtspPort = kind.rtspPort != nullptr ? CString(kind.rtspPort) : ele::Attr(camera, u"rtsp_port");
            if (kind.replyControlType)
                tag.controlType = ele::Attr(camera, u"control_type");
            if (kind.unitControlType)
                tag.controlType = c.unit.GetControlType(tag.vmodel);
            if (kind.filter == nullptr || kind.filter(tag.vmodel, CString()))
                list.items.push_back(tag);
        });
        SendNotice(*kind.message, &list);
        return;
    }
}

} // namespace wq

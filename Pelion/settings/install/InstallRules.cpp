#include "Pelion/settings/install/InstallRules.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "xutil/wq_init_guard.h"

#include <initializer_list>

namespace pelion::install {

namespace {

bool InstallVendorIs(const std::string& vendor, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (vendor == name)
            return true;
    return false;
}

} // namespace

wq::CameraModel::retval InstallModelOf(const FoundCameraInfo& camera)
{
    const CString key = camera.familyOverride.IsEmpty() ? camera.model : camera.familyOverride + u":*";
    return wq::ParseCameraModel(key.ToUtf8());
}

std::string InstallHandlerKey(const FoundCameraInfo& camera)
{
    if (camera.controlType.CompareNoCase(u"Halden2") == 0)
        return "Halden2";
    if (camera.controlType.CompareNoCase(u"Universal") == 0)
        return "Quiron2";
    if (camera.controlType.CompareNoCase(u"Quiron1") == 0)
        return "Quiron";
    return std::string();
}

CString InstallPasswordDigest(const CString& password)
{
    // The form of every other digest of the server's account (its image grab, its connection
    // updates, a recorder's own log-on): the recorder matches the one it was told at install.
    const wq::SharedText digest = wq::Sha1HexDigest(password.ToUtf8());
    return digest == nullptr ? CString() : CString(digest.get());
}

void BuildInstallParameters(const FoundCameraInfo& c, const wq::CameraModel::retval& model,
                            std::map<CString, CString>& params)
{
    // A key given twice keeps its first value, as the recorder's rows were written.
    const auto put = [&](const char16_t* key, const CString& value) { params.emplace(key, value); };
    const std::string text = model.vendor + ":" + model.model;
    const std::string& v = model.vendor;
    const auto common = [&] {
        put(u"vmodel", c.model);
        put(u"ip_addr", c.ipAddress);
    };
    const auto login = [&] {
        put(u"login_id", c.loginId);
        put(u"login_passwd", c.password);
    };
    if (text == "WQD:fake") {
        put(u"ava_path", c.ipAddress);
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (text == "WQD:generic") {
        common();
        put(u"codec", c.codec);
        put(u"protocol", c.protocol);
        put(u"port", c.streamPort);
        put(u"login_id", c.loginId);
        put(u"login_passwd", InstallPasswordDigest(c.password));
        put(u"url", c.url);
    } else if (text == "WQD:virtual") {
        put(u"svr_ip_addr", c.ipAddress);
        put(u"svr_stream_port", c.streamPort);
        put(u"svr_message_port", c.messagePort);
        put(u"svr_login_id", c.loginId);
        put(u"svr_login_passwd", InstallPasswordDigest(c.password));
        put(u"id", c.portId);
    } else if (InstallVendorIs(v, {"Arecont", "GE"})) {
        common();
        put(u"http_port", c.connectionPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (v == "Axis") {
        common();
        put(u"cam_id", c.portId);
        put(u"sub_mask", c.subnetMask);
        put(u"http_port", c.connectionPort);
        put(u"rtsp_port", c.rtspPort);
        login();
        put(u"default_router", c.defaultRouter);
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (InstallVendorIs(v, {"ACTi", "Tessar", "AD"})) {
        common();
        put(u"cam_id", c.portId);
        put(u"sub_mask", c.subnetMask);
        put(u"http_port", c.connectionPort);
        login();
        put(u"default_router", c.defaultRouter);
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (InstallVendorIs(v, {"IQeye", "Halden", "Panasonic", "Lilin"})) {
        common();
        put(u"http_port", c.connectionPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (InstallVendorIs(v, {"Bosch", "Infinova", "Quiron", "Sony", "Mobotix", "Dorvo", "Vivotek"})) {
        common();
        put(u"sub_mask", c.subnetMask);
        put(u"http_port", c.connectionPort);
        login();
        put(u"default_router", c.defaultRouter);
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (v == "Pelco") {
        common();
        put(u"http_port", c.connectionPort);
        login();
        put(u"default_router", c.defaultRouter);
        put(u"use_device_setting", c.useDeviceSetting);
        put(u"rtsp_port", u"554");
    } else if (InstallVendorIs(v, {"Samsung", "Toshiba"})) {
        common();
        put(u"http_port", c.connectionPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
        put(u"rtsp_port", c.rtspPort);
    } else if (InstallVendorIs(v, {"Hikvision", "AASSET"})) {
        common();
        // The recorder reaches these cameras' pictures on port 80 and their own protocol on the
        // connection port.
        put(u"http_port", u"80");
        put(u"connection_port", c.connectionPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
        put(u"rtsp_port", c.rtspPort);
    } else if (v == "Zavio") {
        common();
        put(u"http_port", c.connectionPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
        put(u"sub_mask", u"255.255.255.0");
        put(u"default_router", u"192.168.10.122");
        put(u"rtsp_port", u"554");
    } else if (InstallVendorIs(v, {"FlexWATCH", "iCanTek"})) {
        common();
        put(u"http_port", c.connectionPort);
        put(u"rtsp_port", u"554");
        login();
        put(u"use_device_setting", c.useDeviceSetting);
    } else if (InstallVendorIs(v, {"Sanyo", "DynaColor"})) {
        common();
        put(u"http_port", c.connectionPort);
        put(u"rtsp_port", c.rtspPort);
        login();
        put(u"use_device_setting", c.useDeviceSetting);
    }
}

CString InstallErrorCode(const CString& replyXml)
{
    wq::CXMLParser parser;
    if (!parser.LoadXML(replyXml))
        return CString();
    CComPtr<IXMLDOMNodeList> errors = parser.GetXMLNodes(u"wq:error");
    if (errors == nullptr || errors->Length() != 1)
        return CString();
    return wq::ele::Attr(errors->Item(0), u"code");
}

} // namespace pelion::install

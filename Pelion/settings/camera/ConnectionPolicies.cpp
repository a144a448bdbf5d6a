#include "Pelion/settings/camera/ConnectionPolicies.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ConnectionResource.h"

namespace pelion::settings {

using namespace res;

namespace {

using Look = ConnectionLook;

constexpr unsigned kConnectionCommon = 0x1;
constexpr unsigned kConnectionNetwork = 0x2;
constexpr const WCHAR* kPortHint = u"(1 ~ 65535)";

/** The state line's label in another section than the page's. */
std::pair<int, const WCHAR*> StateKey(const WCHAR* key) { return {IDC_CAMERA_STATE_LABEL, key}; }
std::pair<int, const WCHAR*> LiveKey(const WCHAR* key) { return {IDC_CAMERA_LIVE_LABEL, key}; }
constexpr const WCHAR* kAccountHint = u"(1 ~ 20)";

ConnectionField Port(int control, int label, const WCHAR* text, const WCHAR* key, Look look = Look::Edit)
{
    return {.control = control, .label = label, .text = text, .key = key, .look = look, .rule = FieldRule::Digits,
            .group = look == Look::ReadOnly ? 0u : kConnectionNetwork, .minimum = 1, .maximum = 65535,
            .hint = look == Look::Hidden ? nullptr : kPortHint};
}
ConnectionField HttpPort(int label, const WCHAR* text = u"HTTP port number:")
{
    return Port(IDC_CAMERA_HTTP_PORT, label, text, u"network/http_port");
}
ConnectionField RtspPort(int label, const WCHAR* text = u"RTSP port number:", Look look = Look::Edit)
{
    return Port(IDC_CAMERA_RTSP_PORT, label, text, u"network/rtsp_port", look);
}
ConnectionField Account(FieldRule rule)
{
    return {.control = IDC_CAMERA_ACCOUNT, .label = IDC_CAMERA_ACCOUNT_LABEL, .text = u"Account:",
            .key = u"common/login_id", .rule = rule, .group = kConnectionCommon, .hint = kAccountHint};
}
ConnectionField Password()
{
    return {.control = IDC_CAMERA_PASSWORD, .label = IDC_CAMERA_PASSWORD_LABEL, .text = u"Password:",
            .key = u"common/login_passwd", .look = Look::Password, .rule = FieldRule::Id, .group = kConnectionCommon,
            .hint = kAccountHint};
}
ConnectionField Address()
{
    return {.control = IDC_CAMERA_ADDRESS, .label = IDC_CAMERA_ADDRESS_LABEL, .text = u"IP Address:",
            .key = u"network/ip_addr", .look = Look::Address, .rule = FieldRule::Address, .group = kConnectionNetwork};
}
ConnectionField Mask()
{
    return {.control = IDC_CAMERA_MASK, .label = IDC_CAMERA_MASK_LABEL, .text = u"Subnet Mask:",
            .key = u"network/sub_mask", .look = Look::ShownAddress};
}
ConnectionField Router()
{
    return {.control = IDC_CAMERA_ROUTER, .label = IDC_CAMERA_ROUTER_LABEL, .text = u"Default Router:",
            .key = u"network/default_router", .look = Look::ShownAddress};
}
/** A field under a label key of another section than the page's. */
ConnectionField Keyed(ConnectionField field, const WCHAR* key)
{
    field.text = key;
    return field;
}
// The Pelco pages' login and shown addresses, whose keys are of an earlier section of theirs.
ConnectionField PelcoAccount() { return Keyed(Account(FieldRule::Account), u"@#Account:@@1-67-090219"); }
ConnectionField PelcoPassword() { return Keyed(Password(), u"@#Password:@@1-67-090219"); }
ConnectionField PelcoMask() { return Keyed(Mask(), u"@#Subnet Mask:@@1-67-090219"); }
ConnectionField PelcoRouter() { return Keyed(Router(), u"@#Default Router:@@1-67-090219"); }
ConnectionField CameraId()
{
    // Not checked: the recorder numbers a video server's inputs.
    return {.control = IDC_CONNECTION_CAMERA_ID, .label = IDC_CONNECTION_LABEL_1964, .text = u"Video Server Port ID:",
            .key = u"network/cam_id", .group = kConnectionNetwork};
}
ConnectionField Mac()
{
    return {.control = IDC_CAMERA_MAC, .label = IDC_CAMERA_MAC_LABEL, .text = u"MAC Address:",
            .key = u"network/mac_addr", .look = Look::ReadOnly};
}
ConnectionField Model()
{
    return {.control = IDC_CAMERA_MODEL, .label = IDC_CAMERA_MODEL_LABEL, .text = u"Model:", .key = u"@model",
            .look = Look::ReadOnly};
}
ConnectionField Firmware(int label)
{
    return {.control = IDC_CAMERA_FIRMWARE, .label = label, .text = u"Firmware Version:", .key = u"common/firmware",
            .look = Look::ReadOnly};
}

ConnectionList SupportPtz()
{
    return {.control = IDC_CONNECTION_SUPPORT_PTZ, .label = IDC_CONNECTION_SUPPORT_PTZ_LABEL, .text = u"Support PTZ:",
            .key = u"network/support_ptz",
            .items = {{u"@#Yes@@1-VS Connection Page-100408", u"Y"}, {u"@#No@@1-VS Connection Page-100408", u"N"}},
            .videoServerOnly = true, .labelKey = u"@#Support PTZ:@@1-VS Connection Page-100408"};
}

/** Identity rows every vendor shows and none checks. */
std::vector<ConnectionField> WithIdentity(std::vector<ConnectionField> checked, int firmwareLabel)
{
    checked.push_back(Mac());
    checked.push_back(Model());
    if (firmwareLabel != 0)
        checked.push_back(Firmware(firmwareLabel));
    return checked;
}

/** The maker's virtual and generic devices: a channel of another recorder, reached by its
 *  address, stream and message ports and an account on it. */
ConnectionPolicy DevicePolicy(const char16_t* builder, const char16_t* page, unsigned templateId)
{
    const auto port = [](int control, int label, const WCHAR* text, const WCHAR* key) {
        return ConnectionField{.control = control, .label = label, .text = text, .key = key, .rule = FieldRule::Digits,
                               .group = kConnectionNetwork, .minimum = 1, .maximum = 65535, .hint = kPortHint};
    };
    ConnectionField account = Account(FieldRule::Account);
    account.key = u"connect/svr_login_id";
    account.group = kConnectionNetwork;
    ConnectionField password = Password();
    password.key = u"connect/svr_login_passwd";
    password.group = kConnectionNetwork;
    ConnectionField address = Address();
    address.text = u"@#Vantor IP Address:@@1-65-090423";
    address.key = u"connect/svr_ip_addr";
    ConnectionField mac = Mac();
    mac.text = u"@#MAC Address:@@1-72-090323";
    mac.key = u"connect/svr_mac";
    return {.builder = builder, .page = page, .templateId = templateId, .section = u"1-65-090219",
            .sections = kConnectionNetwork, .modifiedBits = kConnectionNetwork,
            .fields = {port(IDC_CAMERA_RTSP_PORT, IDC_CAMERA_HTTP_PORT_LABEL, u"@#Message port number:@@1-65-090423",
                            u"connect/svr_message_port"),
                       port(IDC_CAMERA_HTTP_PORT, IDC_CAMERA_RTSP_PORT_LABEL, u"@#Stream port number:@@1-65-090423",
                            u"connect/svr_stream_port"),
                       account, password, address, Model(),
                       {.control = IDC_CONNECTION_DEVICE_NAME, .label = IDC_CONNECTION_DEVICE_NAME_LABEL,
                        .text = u"@#Vantor Name:@@1-65-090423", .key = u"connect/svr_name", .look = Look::ReadOnly},
                       mac},
            .hideLink = true, .keys = {StateKey(u"@#Channel State:@@1-65-090803")}};
}

/** The panoramic Arecont models' page: the single-sensor page's fields under its own texts, its
 *  labels numbered as its template numbers them. */
ConnectionPolicy ArecontPanoramicPolicy()
{
    constexpr int kHttpLabel = 1950, kTftpLabel = 1954, kAccountLabel = 1960, kPasswordLabel = 1961;
    ConnectionField account = Account(FieldRule::Account);
    account.label = kAccountLabel;
    account.text = u"@#Account:@@1-10-090319";
    ConnectionField password = Password();
    password.label = kPasswordLabel;
    password.text = u"@#Password:@@1-10-090319";
    return {.builder = u"Arecont", .page = u"CPageArecont360Network", .templateId = 583, .section = u"1-10-090219",
            .modifiedBits = kConnectionNetwork,
            .fields = WithIdentity({Port(IDC_CAMERA_HTTP_PORT, kHttpLabel, u"HTTP Port:", u"network/http_port"),
                                    Port(IDC_CAMERA_RTSP_PORT, kTftpLabel, u"TFTP Port:", u"network/tftp_port"), account,
                                    password, Address()},
                                   IDC_CAMERA_FIRMWARE_LABEL),
            .lists = {{.control = IDC_CONNECTION_PROTOCOL, .label = IDC_CONNECTION_LABEL_2140,
                       .text = u"@#Streaming Protocol:@@1-10-090319", .key = u"network/streaming_protocol",
                       .items = {{u"TFTP", u"1"}, {u"HTTP", u"2"}}}},
            .cameraActions = u"Arecont",
            .keys = {StateKey(u"@#Channel State:@@1-10-090803"),
                     {IDC_CONNECTION_LABEL_1963, u"@#Factory Settings:@@1-19-100302"},
                     {IDC_CONNECTION_RESTORE, u"@#Restore@@1-19-100302"},
                     {IDC_CONNECTION_LABEL_1964, u"@#Save to Flash:@@1-Arecont Connection Page-100622"},
                     {IDC_CONNECTION_SAVE_FLASH, u"@#Save@@1-Arecont Connection Page-100622"}}};
}

// The second group of vendors: HikVision, second-generation Pelco, Tessar, Halden.
void AddConnectionPoliciesB(std::vector<ConnectionPolicy>& policies)
{
    const auto connectionPort = [](int label, const WCHAR* text) {
        return Port(IDC_CONNECTION_CONNECTION_PORT, label, text, u"network/connection_port");
    };
    policies.push_back({.builder = u"HikVision", .page = u"CPageHikVisionConnection", .templateId = 690,
                        .section = u"1-82-090604",
                        .fields = WithIdentity({connectionPort(IDC_CONNECTION_LABEL_2347, u"@#Connection port:@@1-82-090918"),
                                                HttpPort(IDC_CAMERA_HTTP_PORT_LABEL, u"@#HTTP port:@@1-82-090918"),
                                                RtspPort(IDC_CAMERA_RTSP_PORT_LABEL, u"@#RTSP port:@@1-82-090918"),
                                                Account(FieldRule::Id), Password(), Address(), Mask(), Router()},
                                               IDC_CAMERA_FIRMWARE_LABEL),
                        .lists = {SupportPtz()}, .keys = {StateKey(u"@#Channel State:@@1-65-090803")}});
    policies.push_back({.builder = u"Pelco2", .page = u"CPagePelco2Network", .saveBranch = u"Pelco", .templateId = 695,
                        .section = u"1-67-090317", .modifiedBits = kConnectionNetwork,
                        .fields = WithIdentity({Address(), HttpPort(IDC_CAMERA_HTTP_PORT_LABEL, u"HTTP Port:"),
                                                RtspPort(IDC_CONNECTION_LABEL_2140, u"@#RTSP port number:@@1-67-090324"),
                                                connectionPort(IDC_CONNECTION_LABEL_2139,
                                                               u"@#Connection port number:@@1-67-090929"),
                                                PelcoAccount(), PelcoPassword(), PelcoMask(), PelcoRouter()},
                                               IDC_CAMERA_FIRMWARE_LABEL),
                        .keys = {StateKey(u"@#Channel State:@@1-67-090803")}});
    ConnectionField tessarCameraId = CameraId();
    tessarCameraId.text = u"@#Video Server Port ID:@@1-8-090219";
    policies.push_back({.builder = u"Tessar", .page = u"CPageTessarConnection", .templateId = 684,
                        .section = u"1-79-090512",
                        .fields = WithIdentity({HttpPort(IDC_CAMERA_HTTP_PORT_LABEL), Account(FieldRule::Id), Password(),
                                                Address(), Mask(), Router(), tessarCameraId},
                                               IDC_CAMERA_FIRMWARE_LABEL),
                        .keys = {StateKey(u"@#Channel State:@@1-12-090803")}});
    ConnectionField haldenFirmware = Firmware(IDC_CAMERA_FIRMWARE_LABEL);
    haldenFirmware.text = u"@#Firmware Version:@@1-65-090625";
    std::vector<ConnectionField> haldenFields = WithIdentity(
        {HttpPort(IDC_CAMERA_HTTP_PORT_LABEL), RtspPort(IDC_CAMERA_RTSP_PORT_LABEL), Account(FieldRule::Id), Password(),
         Address(), Mask(), Router()},
        0);
    haldenFields.push_back(haldenFirmware);
    policies.push_back({.builder = u"Halden", .page = u"CPageHaldenConnection", .templateId = 674,
                        .section = u"1-84-090625", .fields = haldenFields, .lists = {SupportPtz()},
                        .keys = {StateKey(u"@#Channel State:@@1-72-090803")}});
    // The second generation: the same fields in its own section, saved with the first.
    std::vector<ConnectionField> halden2Fields = WithIdentity(
        {HttpPort(IDC_CAMERA_HTTP_PORT_LABEL), RtspPort(IDC_CAMERA_RTSP_PORT_LABEL), Account(FieldRule::Id), Password(),
         Address(), Mask(), Router()},
        0);
    halden2Fields.push_back(haldenFirmware);
    policies.push_back({.builder = u"Halden2", .page = u"CPageHalden2Connection", .saveBranch = u"Halden",
                        .templateId = 697, .section = u"1-86-091028", .fields = halden2Fields, .lists = {SupportPtz()},
                        .keys = {StateKey(u"@#Channel State:@@1-72-090803")}});
    policies.push_back({.builder = u"Lilin", .page = u"CPageLilinConnection", .templateId = 709,
                        .section = u"1-89-091120",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958, u"HTTP Port:"), Account(FieldRule::Id),
                                                Password(), Address(), Mask(), Router()},
                                               IDC_CAMERA_FIRMWARE_LABEL),
                        .lists = {SupportPtz()}});
    // FlexWATCH: its ports first, each refused with its range; the account and the address are
    // checked as every vendor's are.
    ConnectionField flexHttp = HttpPort(IDC_CAMERA_HTTP_PORT_LABEL);
    flexHttp.refusal = u"@#HTTP port range is 1-65535 !@@1-FlexWATCH HTTP port range-100330";
    ConnectionField flexRtsp = RtspPort(IDC_CAMERA_RTSP_PORT_LABEL);
    flexRtsp.refusal = u"@#RTSP port range is 1-65535 !@@1-FlexWATCH RTSP port range-100330";
    policies.push_back({.builder = u"FlexWATCH", .page = u"CPageFlexWATCHNetwork", .templateId = 714,
                        .section = u"1-94-100129",
                        .fields = WithIdentity({flexHttp, flexRtsp, Account(FieldRule::Id), Password(), Address(),
                                                Mask(), Router()},
                                               IDC_CAMERA_FIRMWARE_LABEL)});
    // Sanyo: the camera's six firmware versions in place of one; its ports refused with their range.
    ConnectionField sanyoHttp = HttpPort(IDC_CAMERA_HTTP_PORT_LABEL);
    sanyoHttp.refusal = u"@#HTTP port range is 1-65535 !@@1-95-100324";
    ConnectionField sanyoRtsp = RtspPort(IDC_CAMERA_RTSP_PORT_LABEL);
    sanyoRtsp.refusal = u"@#RTSP port range is 1-65535 !@@2-Sanyo RTSP port range-100330";
    std::vector<ConnectionField> sanyoFields = WithIdentity(
        {sanyoHttp, sanyoRtsp, Account(FieldRule::Id), Password(), Address(), Mask(), Router()}, 0);
    struct SanyoFirmware {
        int control, label;
        const WCHAR* text;
        const WCHAR* key;
    };
    for (const SanyoFirmware& firmware :
         {SanyoFirmware{IDC_CONNECTION_FIRMWARE_CAM_MAIN, IDC_CONNECTION_FIRMWARE_CAM_MAIN + 10000, u"CAM MAIN Ver.",
                        u"network/firmware_cam_main"},
          SanyoFirmware{IDC_CONNECTION_FIRMWARE_CAM_SUB, IDC_CONNECTION_FIRMWARE_CAM_SUB + 10000, u"CAM SUB Ver.",
                        u"network/firmware_cam_sub"},
          SanyoFirmware{IDC_CONNECTION_FIRMWARE_MEC_MAIN, IDC_CONNECTION_FIRMWARE_MEC_MAIN + 10000,
                        u"@#MEC MAIN Ver.@@1-Sanyo MEC Main firmware-100401", u"network/firmware_mec_main"},
          SanyoFirmware{IDC_CONNECTION_FIRMWARE_IO_MAIN, IDC_CONNECTION_FIRMWARE_IO_MAIN + 10000,
                        u"@#I/O MAIN Ver.@@1-Sanyo IO Main firmware-100401", u"network/firmware_io_main"},
          SanyoFirmware{IDC_CONNECTION_FIRMWARE_NET_MAIN, IDC_CONNECTION_FIRMWARE_NET_MAIN + 10000, u"NET MAIN Ver.",
                        u"network/firmware_net_main"},
          SanyoFirmware{IDC_CONNECTION_FIRMWARE_NET_SUB, IDC_CONNECTION_FIRMWARE_NET_SUB + 10000, u"NET SUB Ver.",
                        u"network/firmware_net_sub"}})
        sanyoFields.push_back({.control = firmware.control, .label = firmware.label, .text = firmware.text,
                               .key = firmware.key, .look = Look::ReadOnly});
    policies.push_back({.builder = u"Sanyo", .page = u"CPageSanyoConnect", .templateId = 727, .section = u"1-95-100324",
                        .fields = sanyoFields, .firmwareHeading = u"@#Firmware:@@1-95-100324"});
    policies.push_back({.builder = u"DynaColor", .page = u"CPageDynaColorConnection", .templateId = 2862,
                        .section = u"1-DynaColor Connection Page-100628",
                        .fields = WithIdentity({HttpPort(IDC_CAMERA_HTTP_PORT_LABEL), RtspPort(IDC_CAMERA_RTSP_PORT_LABEL),
                                                Account(FieldRule::Id), Password(), Address(), Mask(), Router()},
                                               IDC_CAMERA_FIRMWARE_LABEL),
                        .keys = {LiveKey(u"@#Live Viewer@@1-65-090219"), StateKey(u"@#Channel State:@@1-65-090803")}});
}

std::vector<ConnectionPolicy> MakeConnectionPolicies()
{
    constexpr int kLabel1960 = IDC_CAMERA_HTTP_PORT_LABEL;
    constexpr int kLabel1961 = IDC_CAMERA_RTSP_PORT_LABEL;
    constexpr int kLabel1962 = IDC_CAMERA_FIRMWARE_LABEL;
    const FieldRule account = FieldRule::Account;
    const FieldRule id = FieldRule::Id;

    std::vector<ConnectionPolicy> policies;
    policies.push_back({.builder = u"Acti", .page = u"CPageActiVSConnection", .templateId = 542,
                        .section = u"1-8-090219",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958),
                                                RtspPort(kLabel1961, u"RTSP Port:", Look::ReadOnly),
                                                Port(IDC_CONNECTION_CONTROL_PORT, kLabel1962, u"Video Control Port:",
                                                     u"network/video_control_port", Look::ReadOnly),
                                                Port(IDC_CONNECTION_STREAMING_PORT, IDC_CONNECTION_LABEL_1963,
                                                     u"Video Streaming Port:", u"network/video_streaming_port",
                                                     Look::ReadOnly),
                                                Account(account), Password(), Address(), Mask(), Router(), CameraId()},
                                               IDC_CONNECTION_LABEL_1968),
                        .lists = {{.control = IDC_CONNECTION_BAUD_RATE, .label = IDC_CONNECTION_LABEL_1965,
                                   .text = u"Serial Port Baud Rate:", .key = u"network/serial_port_baud_rate",
                                   .items = {{u"115200", u"115200"}, {u"57600", u"57600"}, {u"38400", u"38400"},
                                             {u"19200", u"19200"}, {u"9600", u"9600"}, {u"4800", u"4800"},
                                             {u"2400", u"2400"}}},
                                  {.control = IDC_CONNECTION_SERIAL, .label = IDC_CONNECTION_LABEL_1966,
                                   .text = u"Serial Port Control:", .key = u"network/serial_port_configuration",
                                   .items = {{u"8,None,1", u"8N1"}, {u"8,Odd,1", u"8O1"}, {u"8,Even,1", u"8E1"}}},
                                  {.control = IDC_CONNECTION_PTZ_PROTOCOL, .label = IDC_CONNECTION_LABEL_1967,
                                   .text = u"PTZ Protocol:", .key = u"network/PTZ_protocol",
                                   .profileItems = u"PTZ_protocol_list"},
                                  SupportPtz()}});
    policies.push_back({.builder = u"Arecont", .page = u"CPageArecontNetwork", .templateId = 590,
                        .section = u"1-10-090219", .modifiedBits = kConnectionNetwork,
                        .fields = WithIdentity({HttpPort(kLabel1960),
                                                Port(IDC_CAMERA_RTSP_PORT, kLabel1961, u"TFTP Port:",
                                                     u"network/tftp_port"),
                                                Account(account), Password(), Address()},
                                               kLabel1962),
                        .lists = {{.control = IDC_CONNECTION_PROTOCOL, .label = IDC_CONNECTION_LABEL_2140,
                                   .text = u"Streaming Protocol:", .key = u"network/streaming_protocol",
                                   .items = {{u"TFTP", u"1"}, {u"HTTP", u"2"}}}},
                        .cameraActions = u"Arecont", .placeholder = IDC_CONNECTION_ARECONT_PREVIEW});
    policies.push_back(ArecontPanoramicPolicy());
    policies.push_back({.builder = u"Axis", .page = u"CPageAxisNetwork", .templateId = 599, .section = u"1-11-090219",
                        .fields = WithIdentity({HttpPort(kLabel1960), RtspPort(kLabel1961), Account(account),
                                                Password(), Address(), Mask(), Router(), CameraId()},
                                               kLabel1962),
                        .lists = {SupportPtz()}});
    policies.push_back({.builder = u"Bosch", .page = u"CPageBoschConnection", .templateId = 546,
                        .section = u"1-12-090219",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958), Account(account), Password(),
                                                Address(), Mask(), Router()},
                                               kLabel1962)});
    policies.push_back({.builder = u"Infinova", .page = u"CPageInfinovaConnection", .templateId = 549,
                        .section = u"1-72-090323", .sections = kConnectionNetwork, .modifiedBits = kConnectionNetwork,
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958), Address(), Mask(), Router()}, 0),
                        .webPortFrom1024 = true});
    policies.push_back({.builder = u"IQEye", .page = u"CPageIQEyeNetwork", .templateId = 554, .section = u"1-64-090219",
                        .modifiedBits = kConnectionNetwork,
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958),
                                                RtspPort(IDC_CONNECTION_LABEL_2140, u"@#RTSP port number:@@1-64-090324"),
                                                Address(), Account(account), Password(), Mask(), Router()},
                                               kLabel1960),
                        .keys = {StateKey(u"@#Channel State:@@1-64-090803")}});
    policies.push_back({.builder = u"Pelco", .page = u"CPagePelcoNetwork", .templateId = 659, .section = u"1-67-090317",
                        .modifiedBits = kConnectionNetwork,
                        .fields = WithIdentity({Address(), HttpPort(kLabel1960, u"HTTP Port:"),
                                                RtspPort(IDC_CONNECTION_LABEL_2140, u"@#RTSP port number:@@1-67-090324"),
                                                PelcoAccount(), PelcoPassword(), PelcoMask(), PelcoRouter()},
                                               kLabel1962),
                        .keys = {StateKey(u"@#Channel State:@@1-67-090803")}});
    policies.push_back({.builder = u"Quiron", .page = u"CPageQuironNetwork", .templateId = 563,
                        .section = u"1-16-090219",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958),
                                                Port(IDC_CONNECTION_VIDEO_PORT, kLabel1960, u"Video port number:",
                                                     u"network/unicast_video_port", Look::Hidden),
                                                Port(IDC_CONNECTION_AUDIO_PORT, kLabel1961, u"Audio port number:",
                                                     u"network/unicast_audio_port", Look::Hidden),
                                                Account(account), Password(), Address(), Mask(), Router()},
                                               kLabel1962)});
    policies.push_back({.builder = u"Quiron2", .page = u"CPageQuiron2Network",
                        .saveBranch = u"Quiron", .templateId = 558,
                        .section = u"1-71-090323",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958), Account(account), Password(),
                                                Address(), Mask(), Router()},
                                               kLabel1960)});
    policies.push_back({.builder = u"Samsung", .page = u"CPageSamsungConnection", .templateId = 665,
                        .section = u"1-82-090604",
                        .fields = WithIdentity({HttpPort(kLabel1960), RtspPort(kLabel1961), Account(id), Password(),
                                                Address(), Mask(), Router()},
                                               kLabel1962),
                        .keys = {LiveKey(u"@#Live Viewer@@1-65-090219"), StateKey(u"@#Channel State:@@1-65-090803")}});
    policies.push_back({.builder = u"Sony", .page = u"CPageSonyNetwork", .templateId = 572, .section = u"1-21-090219",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958), Account(account), Password(),
                                                Address(), Mask(), Router()},
                                               kLabel1962),
                        .lists = {SupportPtz()}});
    policies.push_back({.builder = u"Vivotek", .page = u"CPageVivotekConnection", .templateId = 575,
                        .section = u"1-65-090219",
                        .fields = WithIdentity({HttpPort(kLabel1960), RtspPort(kLabel1961), Account(id), Password(),
                                                Address(), Mask(), Router()},
                                               kLabel1962),
                        .lists = {SupportPtz()}, .keys = {StateKey(u"@#Channel State:@@1-65-090803")}});
    policies.push_back({.builder = u"Zavio", .page = u"CPageZavioConnection", .templateId = 706,
                        .section = u"1-87-091028",
                        .fields = WithIdentity({HttpPort(IDC_CONNECTION_LABEL_1958), RtspPort(kLabel1961, u"RTSP port:"),
                                                Account(id), Password(), Address(), Mask(), Router()},
                                               kLabel1962)});
    policies.push_back(DevicePolicy(u"WqGeneric", u"CPageWQDGConnection", 655));
    policies.push_back(DevicePolicy(u"WqVirtual", u"CPageWQDVConnection", 653));
    AddConnectionPoliciesB(policies);
    return policies;
}

} // namespace

const std::vector<ConnectionPolicy>& ConnectionPolicies()
{
    static const std::vector<ConnectionPolicy> policies = MakeConnectionPolicies();
    return policies;
}

const ConnectionPolicy* FindConnectionPolicy(const char16_t* page)
{
    if (page == nullptr)
        return nullptr;
    for (const ConnectionPolicy& policy : ConnectionPolicies())
        if (std::u16string_view(policy.page) == page)
            return &policy;
    return nullptr;
}

std::vector<int> ConnectionCheckOrder(const ConnectionPolicy& policy)
{
    std::vector<int> labels;
    for (const ConnectionField& field : policy.fields) {
        const bool typed = field.look == Look::Edit || field.look == Look::Password || field.look == Look::Address;
        if (typed && field.rule != FieldRule::None)
            labels.push_back(field.label);
    }
    return labels;
}

bool IsWebPortFrom1024(const CString& port)
{
    if (!IsDigits(port) || port.GetLength() > 5)
        return false;
    const int number = static_cast<int>(std::stol(port.ToUtf8()));
    return number <= 65535 && (number == 80 || number >= 1024);
}

int ConnectionChoiceIndex(const std::vector<ConnectionChoice>& items, const CString& stored)
{
    if (stored.IsEmpty())
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (stored.CompareNoCase(items[i].code) == 0)
            return static_cast<int>(i);
    return -1;
}

std::vector<CString> SplitConnectionChoices(const CString& text)
{
    std::vector<CString> parts;
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != u',')
            continue;
        const CString part = text.Mid(start, i - start);
        if (!part.IsEmpty())
            parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

} // namespace pelion::settings

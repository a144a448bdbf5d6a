#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/CameraResources.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kCameraPageStyle = WS_CHILD;
constexpr DWORD kBlackRect = 0x0004;  // SS_BLACKRECT
constexpr DWORD kPasswordEdit = 0x0020; // ES_PASSWORD
constexpr DWORD kReadOnlyEdit = 0x0800; // ES_READONLY
constexpr const WCHAR* kAddressBox = u"SysIPAddress32";

/** The preview, its title, the link above its right edge and, on connection pages, the state
 *  line under it: the same place on every camera page. */
void AddCameraFrame(std::vector<DialogItem>& items, const WCHAR* liveLabel, const WCHAR* stateLabel)
{
    items.push_back(LText(liveLabel, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    if (stateLabel != nullptr) {
        items.push_back(LText(stateLabel, IDC_CAMERA_STATE_LABEL, 6, 266, 70, 10));
        items.push_back(LText(u"ONLINE", IDC_CAMERA_STATE, 80, 266, 246, 10));
    }
}

/** The labels of one vendor's connection page: translation keys of its own section (the state
 *  line's as the vendor's page has it). */
struct ConnectionLabels {
    const WCHAR* live;
    const WCHAR* state;
    const WCHAR* mac;
    const WCHAR* model;
    const WCHAR* address;
    const WCHAR* mask;
    const WCHAR* router;
    const WCHAR* httpPort;
    const WCHAR* rtspPort; //< null: the page has no RTSP port
    const WCHAR* account;
    const WCHAR* password;
    const WCHAR* firmware;
};

constexpr ConnectionLabels kPlainConnection{
    u"@#Live Viewer@@1-83-090803",    u"@#Channel State:@@1-21-090803",
    u"@#MAC Address:@@1-83-090604",     u"@#Model:@@1-83-090803",
    u"@#IP Address:@@1-83-090803",    u"@#Subnet Mask:@@1-83-090803",     u"@#Default Router:@@1-83-090803",
    u"@#HTTP port number:@@1-83-090803", nullptr,                         u"@#Account:@@1-83-090803",
    u"@#Password:@@1-83-090803",      u"@#Firmware Version:@@1-83-090803"};

constexpr ConnectionLabels kRtspConnection{
    u"@#Live Viewer@@1-85-090817",    u"@#Channel State:@@1-72-090803",
    u"@#MAC Address:@@1-85-090817",     u"@#Model:@@1-85-090817",
    u"@#IP Address:@@1-85-090817",    u"@#Subnet Mask:@@1-85-090817",     u"@#Default Router:@@1-85-090817",
    u"@#HTTP port number:@@1-85-090817", u"@#RTSP port number:@@1-85-090817", u"@#Account:@@1-85-090817",
    u"@#Password:@@1-85-090817",      u"@#Firmware Version:@@1-85-090817"};

constexpr ConnectionLabels kMobotixConnection{
    u"@#Live Viewer@@1-88-091102",    u"@#Channel State:@@1-88-091102",
    u"@#MAC Address:@@1-88-091102",     u"@#Model:@@1-88-091102",
    u"@#IP Address:@@1-88-091102",    u"@#Subnet Mask:@@1-88-091102",     u"@#Default Router:@@1-88-091102",
    u"@#HTTP port number:@@1-88-091102", nullptr,                         u"@#Account:@@1-88-091102",
    u"@#Password:@@1-88-091102",      u"@#Firmware Version:@@1-88-091102"};

constexpr ConnectionLabels kICanTekConnection{
    u"@#Live Viewer@@1-iCanTek Connection-100401",    u"@#Channel State:@@1-iCanTek Connection-100401",
    u"@#MAC Address:@@1-iCanTek Connection-100401",     u"@#Model:@@1-iCanTek Connection-100401",
    u"@#IP Address:@@1-iCanTek Connection-100401",    u"@#Subnet Mask:@@1-iCanTek Connection-100401",
    u"@#Default Router:@@1-iCanTek Connection-100401", u"@#HTTP port number:@@1-iCanTek Connection-100401",
    u"@#RTSP port number:@@1-iCanTek Connection-100401", u"@#Account:@@1-iCanTek Connection-100401",
    u"@#Password:@@1-iCanTek Connection-100401",      u"@#Firmware Version:@@1-iCanTek Connection-100401"};

DialogTemplate ConnectionPage(unsigned id, const ConnectionLabels& labels)
{
    struct Row {
        int label;
        const WCHAR* text;
        int field;
        bool address;
        DWORD style;
        const WCHAR* hint;
    };
    std::vector<Row> rows = {
        {IDC_CAMERA_MAC_LABEL, labels.mac, IDC_CAMERA_MAC, false, ES_AUTOHSCROLL | kReadOnlyEdit, nullptr},
        {IDC_CAMERA_MODEL_LABEL, labels.model, IDC_CAMERA_MODEL, false, ES_AUTOHSCROLL | kReadOnlyEdit, nullptr},
        {IDC_CAMERA_ADDRESS_LABEL, labels.address, IDC_CAMERA_ADDRESS, true, WS_TABSTOP, nullptr},
        {IDC_CAMERA_MASK_LABEL, labels.mask, IDC_CAMERA_MASK, true, WS_TABSTOP, nullptr},
        {IDC_CAMERA_ROUTER_LABEL, labels.router, IDC_CAMERA_ROUTER, true, WS_TABSTOP, nullptr},
        {IDC_CAMERA_HTTP_PORT_LABEL, labels.httpPort, IDC_CAMERA_HTTP_PORT, false, ES_AUTOHSCROLL | WS_TABSTOP,
         u"(1 ~ 65535)"},
    };
    if (labels.rtspPort != nullptr)
        rows.push_back({IDC_CAMERA_RTSP_PORT_LABEL, labels.rtspPort, IDC_CAMERA_RTSP_PORT, false,
                        ES_AUTOHSCROLL | WS_TABSTOP, u"(1 ~ 65535)"});
    rows.push_back({IDC_CAMERA_ACCOUNT_LABEL, labels.account, IDC_CAMERA_ACCOUNT, false, ES_AUTOHSCROLL | WS_TABSTOP,
                    u"(1 ~ 20)"});
    rows.push_back({IDC_CAMERA_PASSWORD_LABEL, labels.password, IDC_CAMERA_PASSWORD, false,
                    ES_AUTOHSCROLL | kPasswordEdit | WS_TABSTOP, u"(1 ~ 20)"});
    rows.push_back({IDC_CAMERA_FIRMWARE_LABEL, labels.firmware, IDC_CAMERA_FIRMWARE, false,
                    ES_AUTOHSCROLL | kReadOnlyEdit, nullptr});

    std::vector<DialogItem> items;
    AddCameraFrame(items, labels.live, labels.state);
    int y = 20;
    for (const Row& row : rows) {
        items.push_back(LText(row.text, row.label, 340, y + 2, 110, 10));
        if (row.address)
            items.push_back(Control(u"", row.field, kAddressBox, row.style, 455, y, 130, 13, WS_EX_CLIENTEDGE));
        else
            items.push_back(EditText(row.field, 455, y, 130, 13, row.style));
        if (row.hint != nullptr)
            items.push_back(LText(row.hint, IDC_STATIC, 590, y + 2, 60, 10));
        y += 20;
    }
    return DialogEx(id, u"", kCameraPageStyle, 800, 600, std::move(items));
}

DialogTemplate ChannelAlarmPage()
{
    return DialogEx(IDD_CHANNEL_ALARM, u"", kCameraPageStyle, 800, 600, {
        GroupBox(u"@#Video Lost Alarm:@@1-66-090323", IDC_ALARM_VIDEO_LOSS_GROUP, 12, 12, 180, 56),
        CheckBox(u"@#Use as Alarm@@1-66-090323", IDC_ALARM_VIDEO_LOSS_ALARM, 24, 28, 150, 12),
        CheckBox(u"@#Record@@1-66-090323", IDC_ALARM_VIDEO_LOSS_RECORD, 24, 46, 150, 12),
        GroupBox(u"@#Motion On Alarm:@@1-66-090323", IDC_ALARM_MOTION_GROUP, 204, 12, 180, 56),
        CheckBox(u"@#Use as Alarm@@1-66-090323", IDC_ALARM_MOTION_ALARM, 216, 28, 150, 12),
        CheckBox(u"@#Record@@1-66-090323", IDC_ALARM_MOTION_RECORD, 216, 46, 150, 12),
    });
}

} // namespace

std::vector<DialogTemplate> CameraPageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(ConnectionPage(IDD_CAMERA_CONNECTION, kPlainConnection));
    t.push_back(ConnectionPage(IDD_CAMERA_CONNECTION_RTSP, kRtspConnection));
    t.push_back(ConnectionPage(IDD_CAMERA_CONNECTION_MOBOTIX, kMobotixConnection));
    t.push_back(ConnectionPage(IDD_CAMERA_CONNECTION_ICANTEK, kICanTekConnection));
    t.push_back(ChannelAlarmPage());
    return t;
}

HINSTANCE CameraPagesModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraPages", CameraPageTemplates());
    return module;
}

} // namespace pelion::settings

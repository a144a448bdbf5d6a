#include "Pelion/settings/install/ManualAddResources.h"

namespace pelion::install {

using namespace wq::mfc;
using namespace mres;

namespace {

constexpr DWORD kManualCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kManualReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
constexpr DWORD kManualPassword = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;

} // namespace

std::vector<DialogTemplate> ManualAddTemplates()
{
    // Three columns in the group: what the camera is, how to log in, the generic device's stream.
    std::vector<DialogTemplate> t;
    t.push_back(DialogEx(IDD_MANUAL_ADD_CAMERA, u"@#Manual Add@@1-59-090219", kManualCaptioned, 754, 490, {
        GroupBox(u"@#Camera Config@@1-59-090219", IDC_MANUAL_GROUP, 7, 7, 740, 120),
        LText(u"@#Vendor:@@1-59-090219", IDC_MANUAL_VENDOR_LABEL, 16, 24, 66, 10),
        ComboBox(IDC_MANUAL_VENDOR, 86, 22, 150, 200),
        LText(u"@#Model:@@1-59-090219", IDC_MANUAL_MODEL_LABEL, 16, 44, 66, 10),
        ComboBox(IDC_MANUAL_MODEL, 86, 42, 150, 200),
        LText(u"@#IP Address:@@1-59-090219", IDC_MANUAL_SOURCE_LABEL, 16, 64, 66, 10),
        Control(u"", IDC_MANUAL_IP, u"SysIPAddress32", WS_TABSTOP, 86, 62, 150, 13),
        Hidden(EditText(IDC_MANUAL_SOURCE_FILE, 86, 62, 150, 13)),
        LText(u"@#Channel ID:@@1-59-090427", IDC_STATIC, 16, 84, 66, 10),
        EditText(IDC_MANUAL_CHANNEL_ID, 86, 82, 150, 13),

        LText(u"@#Account:@@1-59-090219", IDC_MANUAL_ACCOUNT_LABEL, 256, 24, 76, 10),
        EditText(IDC_MANUAL_ACCOUNT, 336, 22, 110, 13),
        LText(u"(1 ~ 20)", IDC_MANUAL_ACCOUNT_RANGE, 452, 24, 50, 10),
        LText(u"@#Password:@@1-59-090219", IDC_MANUAL_PASSWORD_LABEL, 256, 44, 76, 10),
        EditText(IDC_MANUAL_PASSWORD, 336, 42, 110, 13, kManualPassword),
        LText(u"(1 ~ 20)", IDC_MANUAL_PASSWORD_RANGE, 452, 44, 50, 10),
        LText(u"@#Connection Port:@@1-Manual Add Page-100410", IDC_MANUAL_PORT_LABEL, 256, 64, 76, 10),
        EditText(IDC_MANUAL_PORT, 336, 62, 110, 13),
        LText(u"(1 ~ 65535)", IDC_MANUAL_PORT_RANGE, 452, 64, 50, 10),
        LText(u"@#Message Port:@@1-59-090422", IDC_MANUAL_MESSAGE_LABEL, 256, 84, 76, 10),
        EditText(IDC_MANUAL_MESSAGE_PORT, 336, 82, 110, 13),
        LText(u"(1 ~ 65535)", IDC_MANUAL_MESSAGE_RANGE, 452, 84, 50, 10),

        LText(u"@#Codec:@@1-59-090422", IDC_MANUAL_CODEC_LABEL, 514, 24, 50, 10),
        ComboBox(IDC_MANUAL_CODEC, 568, 22, 170, 100),
        Hidden(LText(u"@#Protocol:@@1-59-090422", IDC_MANUAL_PROTOCOL_LABEL, 514, 44, 50, 10)),
        ComboBox(IDC_MANUAL_PROTOCOL, 568, 42, 170, 100),
        LText(u"@#URL:@@1-59-090422", IDC_MANUAL_URL_LABEL, 514, 64, 50, 10),
        EditText(IDC_MANUAL_URL, 568, 62, 170, 13),

        DefPushButton(u"@#Add@@1-59-090219", IDC_MANUAL_ADD, 618, 104, 58, 15),
        PushButton(u"@#Del@@1-59-090219", IDC_MANUAL_DELETE, 680, 104, 58, 15),
        Control(u"", IDC_MANUAL_LIST, u"SysListView32", kManualReportList, 7, 134, 740, 326),
        PushButton(u"@#Back@@1-59-090219", IDCANCEL, 548, 468, 60, 15),
        PushButton(u"@#Cancel@@1-59-090219", IDOK, 613, 468, 60, 15),
        PushButton(u"@#Install Camera@@1-59-090219", IDC_MANUAL_INSTALL, 678, 468, 69, 15),
    }));
    return t;
}

HINSTANCE ManualAddModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionManualAddDialog", ManualAddTemplates());
    return module;
}

} // namespace pelion::install

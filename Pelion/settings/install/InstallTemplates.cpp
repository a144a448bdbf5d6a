#include "Pelion/settings/install/InstallResources.h"

namespace pelion::install {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kInstallCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kInstallFrame = 0x0007; // SS_BLACKFRAME
constexpr DWORD kInstallReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
constexpr DWORD kInstallPassword = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;

} // namespace

std::vector<DialogTemplate> InstallTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(DialogEx(IDD_CHANGE_INSTALL_MODEL, u"@#Select Model@@1-27-090219", kInstallCaptioned, 238, 106, {
        Control(u"", IDC_STATIC, u"STATIC", kInstallFrame, 7, 7, 224, 70),
        LText(u"@#Due to the unrecognized model, please select model type to install. Cancel will skip this camera.@@1-27-090219",
              IDC_CHANGE_MODEL_PROMPT, 14, 12, 210, 34),
        LText(u"@#Model Name:@@1-Auto find change to support model dialog-100526", IDC_STATIC, 14, 55, 70, 10),
        ComboBox(IDC_CHANGE_MODEL_COMBO, 88, 53, 136, 80),
        DefPushButton(u"@#OK@@1-27-090219", IDOK, 124, 85, 50, 14),
        PushButton(u"@#Cancel@@1-27-090219", IDCANCEL, 181, 85, 50, 14),
    }));
    t.push_back(DialogEx(IDD_AUTO_FIND_CAMERA, u"@#Auto Find@@1-26-090219", kInstallCaptioned, 712, 386, {
        LText(u"@#Vendor:@@1-26-090219", IDC_AUTO_FIND_VENDOR_LABEL, 10, 11, 40, 10),
        ComboBox(IDC_AUTO_FIND_VENDOR, 52, 9, 150, 200),
        DefPushButton(u"@#Search@@1-26-090219", IDC_AUTO_FIND_SEARCH, 210, 8, 60, 14),
        Control(u"", IDC_AUTO_FIND_LIST, u"SysListView32", kInstallReportList, 10, 28, 692, 318),
        LText(u"0 camera(s) found", IDC_AUTO_FIND_FOUND, 10, 352, 160, 10),
        LText(u"0 camera(s) installed", IDC_AUTO_FIND_INSTALLED, 176, 352, 160, 10),
        CheckBox(u"@#All@@1-26-090219", IDC_AUTO_FIND_ALL, 10, 368, 60, 10),
        PushButton(u"@#Back@@1-26-090219", IDCANCEL, 530, 366, 54, 14),
        PushButton(u"@#Cancel@@1-26-090219", IDOK, 589, 366, 54, 14),
        PushButton(u"@#Install@@1-26-090219", IDC_AUTO_FIND_INSTALL, 648, 366, 54, 14),
    }));
    t.push_back(DialogEx(IDD_AUTO_FIND_INPUT, u"@#Authorization Input@@1-55-090219", kInstallCaptioned, 202, 66, {
        LText(u"@#Account:@@1-55-090219", IDC_AUTO_FIND_ACCOUNT_LABEL, 10, 10, 50, 10),
        EditText(IDC_AUTO_FIND_ACCOUNT, 64, 8, 128, 13),
        LText(u"@#Password:@@1-55-090219", IDC_AUTO_FIND_PASSWORD_LABEL, 10, 27, 50, 10),
        EditText(IDC_AUTO_FIND_PASSWORD, 64, 25, 128, 13, kInstallPassword),
        DefPushButton(u"@#OK@@1-55-090219", IDOK, 86, 45, 50, 14),
        PushButton(u"@#Cancel@@1-55-090219", IDCANCEL, 142, 45, 50, 14),
    }));
    return t;
}

HINSTANCE InstallModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionInstallDialogs", InstallTemplates());
    return module;
}

} // namespace pelion::install

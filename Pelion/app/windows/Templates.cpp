#include "Pelion/app/windows/Templates.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/common/dialogs/CommonResources.h"

namespace pelion {

using namespace wq::mfc;
using namespace pelion::res;

namespace {

constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD;
constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | 0x0008 /*LVS_SHOWSELALWAYS*/ |
                              WS_BORDER | WS_TABSTOP;
constexpr const WCHAR* kListView = u"SysListView32";
constexpr DWORD kPushLike = 0x1000 /*BS_PUSHLIKE*/ | WS_TABSTOP;
constexpr DWORD kNumberEdit = 0x2000 /*ES_NUMBER*/ | WS_TABSTOP;

std::vector<DialogTemplate> Templates()
{
    std::vector<DialogTemplate> t;
    t.push_back(DialogEx(IDD_LOGON, u"@#Logon@@1-36-090219", kCaptioned, 277, 263, {
        GroupBox(u"", IDC_LOGON_CREDENTIALS, 7, 4, 263, 62),
        LText(u"@#Username:@@1-36-090219", 0xFFFF, 16, 16, 60, 10),
        EditText(IDC_LOGON_USER, 80, 14, 180, 13),
        LText(u"@#Password:@@1-36-090219", 0xFFFF, 16, 33, 60, 10),
        EditText(IDC_LOGON_PASSWORD, 80, 31, 180, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        CheckBox(u"@#Sign in automatically@@1-36-091028", IDC_LOGON_AUTO, 80, 49, 180, 11),
        LText(u"", IDC_LOGON_STATUS, 10, 70, 130, 10),
        RText(u"", IDC_LOGON_ERROR, 140, 70, 130, 10),
        GroupBox(u"", IDC_LOGON_RECORDERS, 7, 82, 263, 150),
        Control(u"", IDC_LOGON_LIST, kListView, kReportList, 14, 92, 220, 116),
        CheckBox(u"@#All@@1-36-091119", IDC_LOGON_ALL, 14, 213, 50, 11),
        RText(u"@#Timeout(seconds):@@1-36-091119", 0xFFFF, 100, 214, 90, 10),
        EditText(IDC_LOGON_TIMEOUT, 194, 212, 28, 13, kNumberEdit),
        Control(u"", IDC_LOGON_SPIN, u"msctls_updown32", 0x0002 /*UDS_SETBUDDYINT*/, 222, 212, 10, 13),
        DefPushButton(u"@#Logon@@1-36-090219", IDOK, 160, 240, 54, 16),
        PushButton(u"@#Cancel@@1-36-090219", IDCANCEL, 216, 240, 54, 16),
    }));
    t.push_back(DialogEx(IDD_APP_LOGGER, u"Pelion App Logger", kCaptioned | WS_THICKFRAME, 587, 319, {
        Control(u"", IDC_LOGGER_LIST, kListView, kReportList, 7, 7, 573, 280),
        CheckBox(u"Packet", IDC_LOGGER_PACKET, 7, 296, 60, 11),
        CheckBox(u"Warning", IDC_LOGGER_WARNING, 70, 296, 60, 11),
        CheckBox(u"Error", IDC_LOGGER_ERROR, 133, 296, 60, 11),
        CheckBox(u"Logger", IDC_LOGGER_LOGGER, 196, 296, 60, 11),
        CheckBox(u"Error", IDC_LOGGER_STREAM_ERROR, 259, 296, 60, 11),
        CheckBox(u"Logger", IDC_LOGGER_STREAM_LOGGER, 322, 296, 60, 11),
    }));
    t.push_back(DialogEx(IDD_PELION_INFO, u"", kChild, 458, 60, {
        LText(u"", IDC_INFO_ALARMS, 4, 4, 40, 10),
        LText(u"", IDC_INFO_USER, 50, 4, 100, 10),
        LText(u"", IDC_INFO_IP, 50, 16, 100, 10),
        LText(u"", IDC_INFO_TIME, 50, 28, 120, 10),
        LText(u"", IDC_INFO_CPU, 180, 4, 80, 10),
        LText(u"", IDC_INFO_MEMORY, 180, 16, 80, 10),
        LText(u"", IDC_INFO_NETWORK, 180, 28, 80, 10),
        CheckBox(u"@#Alarm Pop-up@@1-41-090219", IDC_INFO_POPUP, 268, 4, 70, 11, kPushLike),
        CheckBox(u"@#Alarm Sound@@1-41-090219", IDC_INFO_SOUND, 268, 18, 70, 11, kPushLike),
        CheckBox(u"@#Display Mode@@1-41-090219", IDC_INFO_MODE_DISPLAY, 344, 4, 54, 12, kPushLike),
        CheckBox(u"@#Configuration Mode@@1-41-090219", IDC_INFO_MODE_CONFIG, 400, 4, 54, 12, kPushLike),
        CheckBox(u"@#Alarm Mode@@1-41-090219", IDC_INFO_MODE_ALARM, 344, 18, 54, 12, kPushLike),
        CheckBox(u"@#Event & Log Search Mode@@1-41-090219", IDC_INFO_MODE_EVENTS, 400, 18, 54, 12,
                 kPushLike),
    }));
    return t;
}

} // namespace

HINSTANCE AppModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"Pelion", Templates());
    return module;
}

} // namespace pelion

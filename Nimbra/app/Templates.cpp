#include "Nimbra/app/Templates.h"

#include "Nimbra/app/Resource.h"

namespace nimbra::detail {

using namespace wq::mfc;
using namespace nimbra::res;

namespace {

constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kCaptionless = WS_POPUP;
constexpr DWORD kTool = WS_EX_TOOLWINDOW;
constexpr DWORD kTopTool = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr const WCHAR* kArial = u"Arial Unicode MS";

DialogItem Frame(int x, int y, int cx, int cy)
{
    return Control(u"", IDC_STATIC, u"STATIC", kSsGrayFrame, x, y, cx, cy);
}

DialogItem DateTime(int id, int x, int y, int cx, int cy)
{
    return Control(u"", id, kDateTimeClass, kDtsRightAlign | WS_TABSTOP, x, y, cx, cy);
}

} // namespace

std::vector<DialogTemplate> DialogTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(DialogEx(IDD_LOGIN, u"@#Connection Manager@@1-217-090219", kCaptioned, 201, 245, {
        GroupBox(u"@#Transportation Type Setting@@1-217-090219", IDC_STATIC, 15, 12, 166, 32),
        RadioButton(u"WQRP", IDC_RADIO_WQSP, 44, 26, 33, 10, WS_TABSTOP | WS_GROUP),
        RadioButton(u"RTP", IDC_RADIO_RTSP, 107, 26, 29, 10),
        GroupBox(u"@#Connection Setting@@1-217-090219", IDC_STATIC, 15, 51, 166, 166),
        LText(u"@#Server IP@@1-217-090219", IDC_STATIC, 21, 65, 54, 8),
        Control(u"", IDC_SERVER_IP, kIpAddressClass, WS_TABSTOP, 77, 62, 100, 15),
        LText(u"@#Server Port@@1-217-090219", IDC_STATIC, 21, 84, 54, 8),
        EditText(IDC_SERVER_PORT, 77, 81, 60, 14),
        LText(u"@#Video Port Min@@1-217-090219", IDC_STATIC, 21, 102, 54, 8),
        EditText(IDC_VIDEO_PORT_MIN, 78, 101, 60, 14),
        LText(u"@#Video Port Max@@1-217-090219", IDC_STATIC, 21, 120, 54, 8),
        EditText(IDC_VIDEO_PORT_MAX, 78, 119, 60, 14),
        LText(u"@#Main Channel@@1-217-090219", IDC_STATIC, 21, 143, 54, 8),
        EditText(IDC_MAIN_CHANNEL, 77, 138, 60, 14),
        LText(u"@#Sub Channel@@1-217-090219", IDC_STATIC, 21, 159, 54, 8),
        EditText(IDC_SUB_CHANNEL, 77, 157, 60, 14),
        LText(u"@#Username@@1-217-090219", IDC_STATIC, 21, 178, 54, 8),
        EditText(IDC_USERNAME, 77, 175, 60, 14),
        LText(u"@#Password@@1-217-090219", IDC_STATIC, 21, 197, 54, 8),
        EditText(IDC_PASSWORD, 77, 194, 60, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton(u"@#Connect@@1-217-090219", IDOK, 15, 224, 50, 14),
        PushButton(u"@#Cancel@@1-217-090219", IDCANCEL, 129, 224, 50, 14),
    }, kTopTool, kArial, 8));
    t.push_back(DialogEx(IDD_GOTO, u"@#GoTo.. Dialog@@1-218-090219", kCaptioned, 241, 54, {
        Frame(6, 6, 228, 24),
        RText(u"@#Go to@@1-218-090219", IDC_STATIC, 12, 14, 36, 12),
        DateTime(IDC_GOTO_TIME, 54, 12, 169, 12),
        DefPushButton(u"@#OK@@1-218-090219", IDOK, 130, 36, 50, 14),
        PushButton(u"@#Cancel@@1-218-090219", IDCANCEL, 186, 36, 50, 14),
    }, kTopTool, kArial, 8));
    t.push_back(DialogEx(IDD_MANUAL_REC, u"@#Manual Recording@@1-216-090219", kCaptioned, 208, 60, {
        GroupBox(u"@#Recording Settings@@1-216-090219", IDC_STATIC, 5, 3, 198, 51),
        LText(u"@#Duration@@1-216-090219", IDC_STATIC, 23, 21, 40, 8),
        EditText(IDC_DURATION, 63, 18, 40, 14),
        LText(u"@#seconds@@1-216-090219", IDC_STATIC, 117, 21, 54, 8),
        DefPushButton(u"@#Start@@1-216-090219", IDOK, 95, 39, 50, 14),
        PushButton(u"@#Cancel@@1-216-090219", IDCANCEL, 151, 39, 50, 14),
    }, kTopTool, kArial, 8));
    t.push_back(DialogEx(IDD_EXPORT_VIDEO, u"@#Export Clip@@1-210-090219", kCaptioned, 264, 118, {
        DefPushButton(u"@#OK@@1-210-090219", IDOK, 207, 7, 50, 14),
        PushButton(u"@#Cancel@@1-210-090219", IDCANCEL, 207, 24, 50, 14),
        LText(u"@#Start Time:@@1-210-090219", IDC_STATIC, 7, 10, 56, 13),
        LText(u"@#End Time:@@1-210-090219", IDC_STATIC, 9, 31, 44, 12),
        DateTime(IDC_EXPORT_START, 66, 7, 100, 15),
        DateTime(IDC_EXPORT_END, 66, 28, 100, 15),
        GroupBox(u"@#Information@@1-210-090219", IDC_STATIC, 7, 48, 250, 63),
    }));
    t.push_back(DialogEx(IDD_DEBUG, u"Debug Panel", kCaptioned, 199, 27, {}));
    t.push_back(DialogEx(IDD_VIDEO_QUERY, u"@#Video Query@@1-215-090219", kCaptioned, 282, 207, {
        DefPushButton(u"@#OK@@1-215-090219", IDOK, 225, 7, 50, 14),
        PushButton(u"@#Cancel@@1-215-090219", IDCANCEL, 225, 24, 50, 14),
        GroupBox(u"@#Query Setting@@1-215-090219", IDC_STATIC, 7, 7, 213, 62),
        LText(u"@#Start Time@@1-215-090219", IDC_STATIC, 13, 24, 44, 8),
        LText(u"@#End Time@@1-215-090219", IDC_STATIC, 13, 46, 44, 8),
        DateTime(IDC_QUERY_START, 58, 21, 100, 15),
        DateTime(IDC_QUERY_END, 58, 45, 100, 15),
        PushButton(u"@#Query@@1-215-090219", IDC_QUERY_BUTTON, 166, 45, 50, 14),
        Control(u"", IDC_QUERY_LIST, kListViewClass, kLvsReport | kLvsSingleSel | WS_BORDER | WS_TABSTOP, 7, 74, 213, 126),
    }, 0, kArial, 8));
    t.push_back(DialogEx(IDD_SAVE_PRESET, u"@#Save Preset..@@1-209-090219", kCaptioned, 268, 92, {
        Frame(4, 6, 258, 61),
        LText(u"@#Select the preset ID:@@1-209-090219", IDC_PRESET_LABEL, 11, 8, 143, 9),
        ComboBox(IDC_PRESET_SLOT, 11, 19, 95, 59, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        LText(u"@#Tag as:@@1-209-090219", IDC_PRESET_TAG_LABEL, 11, 35, 162, 8),
        ComboBox(IDC_PRESET_TAG, 11, 48, 246, 30, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DefPushButton(u"@#OK@@1-209-090219", IDOK, 152, 73, 50, 14),
        PushButton(u"@#Cancel@@1-209-090219", IDCANCEL, 209, 73, 50, 14),
    }, kTopTool, kArial, 8));
    t.push_back(DialogEx(IDD_EDIT_NAME, u"@#Edit name..@@1-214-090219", kCaptioned, 184, 47, {
        LText(u"@#Name@@1-214-090219", IDC_STATIC, 7, 9, 29, 8),
        ComboBox(IDC_NAME, 42, 8, 132, 15, CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        DefPushButton(u"@#OK@@1-214-090219", IDOK, 72, 30, 50, 12),
        PushButton(u"@#Cancel@@1-214-090219", IDCANCEL, 126, 30, 50, 12),
    }, kTool, kArial, 8));
    t.push_back(DialogEx(IDD_DISPLAY_OPTION, u"@#Display Options@@1-213-090219", kCaptioned, 253, 234, {
        CheckBox(u"", IDC_SHOW_CHANNEL_NAME, 12, 8, 16, 10),
        PushButton(u"", IDC_CHANNEL_NAME_COLOR, 29, 10, 8, 6, BS_OWNERDRAW | WS_TABSTOP),
        LText(u"@#Channel Name@@1-213-090219", IDC_STATIC, 46, 9, 110, 8),
        CheckBox(u"", IDC_SHOW_TIMESTAMP, 12, 21, 16, 10),
        PushButton(u"", IDC_TIMESTAMP_COLOR, 29, 23, 8, 6, BS_OWNERDRAW | WS_TABSTOP),
        LText(u"@#Timestamp@@1-213-090219", IDC_STATIC, 46, 22, 68, 8),
        ComboBox(IDC_TIME_FORMAT, 117, 20, 122, 38),
        CheckBox(u"", IDC_SHOW_TIMELINE, 12, 34, 16, 10),
        PushButton(u"", IDC_TIMELINE_COLOR, 29, 36, 8, 6, BS_OWNERDRAW | WS_TABSTOP),
        LText(u"@#Timeline@@1-213-090219", IDC_STATIC, 46, 35, 68, 8),
        CheckBox(u"", IDC_SHOW_SUBCHANNEL, 12, 47, 16, 10),
        PushButton(u"", IDC_SUBCHANNEL_COLOR, 28, 49, 8, 6, BS_OWNERDRAW | WS_TABSTOP),
        LText(u"@#Sub Channel@@1-213-090219", IDC_STATIC, 46, 48, 98, 8),
        CheckBox(u"", IDC_SHOW_ALARM_BORDER, 12, 61, 16, 10),
        LText(u"@#Alarm border@@1-213-090727", IDC_STATIC, 46, 61, 114, 8),
        CheckBox(u"", IDC_SHOW_KEYBOARD_ADDRESS, 12, 74, 16, 10),
        PushButton(u"", IDC_KEYBOARD_ADDRESS_COLOR, 29, 77, 8, 6, BS_OWNERDRAW | WS_TABSTOP),
        LText(u"@#Monitor-Viewer-Camera@@1-213-090219", IDC_KEYBOARD_ADDRESS_LABEL, 46, 74, 114, 12),
        GroupBox(u"@#Example@@1-213-090415", IDC_STATIC, 13, 93, 227, 123),
        DefPushButton(u"@#OK@@1-213-090219", IDOK, 87, 218, 50, 14),
        PushButton(u"@#Cancel@@1-213-090219", IDCANCEL, 141, 218, 50, 14),
        PushButton(u"@#Apply@@1-213-090219", IDC_APPLY, 195, 218, 50, 14),
    }, kTool, kArial, 8));
    const DWORD richStyle = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
    t.push_back(DialogEx(IDD_ALARM_MSG, u"@#Alarm!@@1-220-090219", kCaptioned | DS_CENTER, 299, 167, {
        DefPushButton(u"@#OK@@1-220-090219", IDOK, 246, 152, 48, 12),
        Control(u"", IDC_ALARM_LIST, kRichEditClass, richStyle, 5, 5, 288, 138),
        Control(u"", IDC_BOTTOM_BAND, u"STATIC", SS_BLACKFRAME, -8, 148, 307, 19),
    }, kTopTool, kArial, 9));
    t.push_back(DialogEx(IDD_SPEED_SLOWDOWN, u"@#Alarm!@@1-221-090220", kCaptioned | DS_CENTER, 306, 174, {
        DefPushButton(u"@#OK@@1-220-090219", IDOK, 252, 156, 50, 14),
        Control(u"", IDC_ALARM_LIST, kRichEditClass, richStyle, 6, 6, 294, 138),
        CheckBox(u"@#Do not show this message@@1-220-090219", IDC_DONT_SHOW, 7, 158, 108, 10),
        Control(u"", IDC_BOTTOM_BAND, u"STATIC", SS_BLACKFRAME, 0, 150, 306, 24),
    }, kTopTool, kArial, 9));
    t.push_back(DialogEx(IDD_VIEWER_TYPE, u"", kCaptionless, 86, 20, {
        DefPushButton(u"@#Live@@1-211-090219", IDC_LIVE, 4, 4, 36, 12, BS_OWNERDRAW | WS_TABSTOP),
        PushButton(u"@#Playback@@1-211-090219", IDC_PLAYBACK, 45, 4, 36, 12, BS_OWNERDRAW | WS_TABSTOP),
    }));
    t.push_back(DialogEx(IDD_ALARM_POPUP_OPTION, u"", kCaptionless | WS_BORDER | DS_CENTER, 169, 49, {
        DefPushButton(u"@#Hold@@1-212-090219", IDOK, 12, 12, 66, 24, BS_OWNERDRAW | WS_TABSTOP),
        PushButton(u"@#Close@@1-212-090219", IDCANCEL, 90, 12, 66, 24, BS_OWNERDRAW | WS_TABSTOP),
    }));
    t.push_back(DialogEx(IDD_TIMEBAR_TOOLTIP, u"", kCaptionless | WS_BORDER, 126, 48, {}, kTopTool));
    t.push_back(DialogEx(IDD_KEYBOARD_OSD, u"", kCaptionless, 300, 236, {}, WS_EX_TOPMOST));
    t.push_back(DialogEx(IDD_ONSCREEN_PANEL, u"", kCaptionless, 94, 22, {
        PushButton(u"", IDC_PANEL_1, 0, 0, 29, 22),
        PushButton(u"", IDC_PANEL_2, 33, 0, 29, 22),
        PushButton(u"", IDC_PANEL_3, 65, 0, 29, 22),
    }));
    t.push_back(DialogEx(IDD_MASK, u"", kCaptionless | WS_BORDER, 186, 90, {}));
    return t;
}

} // namespace nimbra::detail

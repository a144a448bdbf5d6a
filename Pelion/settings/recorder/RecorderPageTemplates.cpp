#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kRecorderPageStyle = WS_CHILD;
constexpr DWORD kRecorderLine = 0x0010; // SS_ETCHEDHORZ
constexpr DWORD kRecorderReadOnly = ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kRecorderNumber = ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP;

/** A group caption with the etched line after it, to the page's right edge. */
void RecorderGroupLine(std::vector<DialogItem>& items, const WCHAR* text, int id, int y, int captionWidth = 110)
{
    items.push_back(LText(text, id, 10, y, captionWidth, 10));
    items.push_back(Control(u"", IDC_STATIC, u"STATIC", kRecorderLine, 12 + captionWidth, y + 5, 398 - captionWidth, 1));
}

DialogTemplate BasicPage()
{
    std::vector<DialogItem> items{
        LText(u"@#Orvalis Name:@@1-19-090219", IDC_BASIC_NAME_LABEL, 10, 10, 95, 10),
        EditText(IDC_BASIC_NAME, 110, 8, 160, 13),
        LText(u"@#Network Interface:@@1-19-090219", IDC_STATIC, 10, 28, 95, 10),
        ComboBox(IDC_BASIC_INTERFACE, 110, 26, 160, 80),
        LText(u"@#IP Address:@@1-19-090219", IDC_STATIC, 10, 46, 95, 10),
        EditText(IDC_BASIC_ADDRESS, 110, 44, 100, 13, kRecorderReadOnly),
        LText(u"@#Subnet Mask:@@1-19-090219", IDC_STATIC, 222, 46, 80, 10),
        EditText(IDC_BASIC_MASK, 305, 44, 100, 13, kRecorderReadOnly),
        LText(u"@#GateWay:@@1-19-090219", IDC_STATIC, 10, 64, 95, 10),
        EditText(IDC_BASIC_GATEWAY, 110, 62, 100, 13, kRecorderReadOnly),
        LText(u"@#Streaming Port:@@1-19-090219", IDC_STATIC, 10, 82, 95, 10),
        EditText(IDC_BASIC_STREAM_PORT, 110, 80, 50, 13, kRecorderReadOnly),
        LText(u"@#Communication Port:@@1-19-090219", IDC_STATIC, 222, 82, 80, 10),
        EditText(IDC_BASIC_COMM_PORT, 305, 80, 50, 13, kRecorderReadOnly),
        LText(u"@#Network Quality:@@1-19-090219", IDC_STATIC, 10, 100, 95, 10),
        ComboBox(IDC_BASIC_QUALITY, 110, 98, 100, 80),
        CheckBox(u"@#Synchronize Device Setting@@1-19-090219", IDC_BASIC_SYNC, 222, 99, 180, 12),
    };
    RecorderGroupLine(items, u"@#Auto Ack Alarm@@1-19-090219", IDC_BASIC_ACK_LINE, 120);
    for (DialogItem item : {LText(u"@#After:@@1-19-090219", IDC_STATIC, 20, 138, 40, 10),
                            ComboBox(IDC_BASIC_ACK_DAYS, 62, 136, 45, 80),
                            LText(u"@#Days@@1-19-090219", IDC_STATIC, 111, 138, 40, 10),
                            LText(u"@#Or Exceed:@@1-19-090219", IDC_STATIC, 160, 138, 50, 10),
                            ComboBox(IDC_BASIC_ACK_COUNT, 212, 136, 55, 80),
                            LText(u"@#Number@@1-19-090219", IDC_STATIC, 271, 138, 50, 10)})
        items.push_back(item);
    RecorderGroupLine(items, u"@#Recycle Recording Data@@1-19-090219", IDC_BASIC_RECYCLE_LINE, 156);
    for (DialogItem item : {CheckBox(u"@#Enabled@@1-19-090219", IDC_BASIC_RECYCLE, 20, 173, 65, 12),
                            LText(u"@#Keep Days:@@1-19-090219", IDC_STATIC, 90, 174, 50, 10),
                            EditText(IDC_BASIC_KEEP_DAYS, 142, 172, 30, 13, kRecorderNumber),
                            LText(u"(3 ~ 365)", IDC_STATIC, 176, 174, 50, 10)})
        items.push_back(item);
    RecorderGroupLine(items, u"@#Remote System Control@@1-19-091113", IDC_BASIC_REMOTE_LINE, 192);
    const struct {
        const WCHAR* label;
        int list, edit;
    } power[] = {{u"@#Restart Service:@@1-19-091113", IDC_BASIC_RESTART_SCHEDULE, IDC_BASIC_RESTART_EDIT},
                 {u"@#Reboot Orvalis:@@1-19-091113", IDC_BASIC_REBOOT_SCHEDULE, IDC_BASIC_REBOOT_EDIT},
                 {u"@#Shutdown Orvalis:@@1-19-091113", IDC_BASIC_SHUTDOWN_SCHEDULE, IDC_BASIC_SHUTDOWN_EDIT}};
    int y = 208;
    for (const auto& action : power) {
        items.push_back(LText(action.label, IDC_STATIC, 20, y + 2, 85, 10));
        items.push_back(Hidden(ComboBox(action.list, 110, y, 120, 80)));
        items.push_back(PushButton(u"@#Schedule Edit...@@1-19-091113", action.edit, 110, y, 90, 14));
        y += 18;
    }
    RecorderGroupLine(items, u"@#PTZ control log@@1-19-100206", IDC_BASIC_PTZ_LINE, 264);
    for (DialogItem item : {CheckBox(u"@#Enabled@@1-19-090219", IDC_BASIC_PTZ_LOG, 20, 281, 65, 12),
                            LText(u"@#Log interval:@@1-19-100206", IDC_BASIC_PTZ_INTERVAL_LABEL, 90, 282, 55, 10),
                            EditText(IDC_BASIC_PTZ_INTERVAL, 147, 280, 40, 13, kRecorderNumber),
                            LText(u"@#Seconds (60 ~ 7200)@@1-19-100208", IDC_STATIC, 191, 282, 110, 10)})
        items.push_back(item);
    return DialogEx(IDD_RECORDER_BASIC, u"", kRecorderPageStyle, 420, 300, std::move(items));
}

DialogTemplate ChannelTablePage()
{
    return DialogEx(IDD_RECORDER_CHANNELS, u"", kRecorderPageStyle, 420, 250, {
        LText(u"", IDC_CHANNELS_TABLE, 7, 7, 406, 212),
        LText(u"@#Total Number:@@1-19-090324", IDC_STATIC, 7, 228, 70, 10),
        LText(u"0", IDC_CHANNELS_COUNT, 80, 228, 40, 10),
    });
}

/** A group caption with its line over one column of a two-column page. */
void RecorderColumnLine(std::vector<DialogItem>& items, const WCHAR* text, int id, int x, int y, int width,
                        int captionWidth = 80)
{
    items.push_back(LText(text, id, x, y, captionWidth, 10));
    items.push_back(Control(u"", IDC_STATIC, u"STATIC", kRecorderLine, x + captionWidth + 2, y + 5,
                            width - captionWidth - 2, 1));
}

DialogTemplate DisplayPage()
{
    constexpr int left = 10, right = 218, column = 192;
    constexpr DWORD first = WS_TABSTOP | WS_GROUP;
    std::vector<DialogItem> items;
    RecorderColumnLine(items, u"@#Display Settings@@1-19-100318", IDC_DISPLAY_LINE_DISPLAY, left, 8, column);
    items.push_back(RadioButton(u"@#Full Fill Viewer@@1-19-090219", IDC_DISPLAY_FULL_FILL, left + 10, 22, 85, 12, first));
    items.push_back(RadioButton(u"@#Original Image Ratio@@1-19-090219", IDC_DISPLAY_ORIGINAL_RATIO, left + 98, 22, 92, 12));
    items.push_back(CheckBox(u"@#Hide Pattern Speed Slow Down Dialog@@1-19-090219", IDC_DISPLAY_HIDE_SPEED_DIALOG,
                             left + 10, 36, 180, 12, first));
    RecorderColumnLine(items, u"@#Tree@@1-19-090220", IDC_DISPLAY_LINE_TREE, left, 54, column);
    items.push_back(CheckBox(u"@#Show Nvr Ip Address@@1-19-100201", IDC_DISPLAY_SHOW_IP, left + 10, 68, 180, 12));
    items.push_back(CheckBox(u"@#Show Keyboard Camera ID@@1-19-090219", IDC_DISPLAY_KEYBOARD_ID, left + 10, 82, 180, 12));
    RecorderColumnLine(items, u"@#Miscellaneous@@1-19-100317", IDC_DISPLAY_LINE_MISC, left, 100, column);
    items.push_back(CheckBox(u"@#Show translucent windows@@1-19-091006", IDC_DISPLAY_TRANSLUCENT, left + 10, 114, 180, 12));
    items.push_back(CheckBox(u"@#Show tooltip@@1-19-091006", IDC_DISPLAY_TOOLTIP, left + 10, 128, 180, 12));
    items.push_back(CheckBox(u"@#Default turn on PTZ mode@@1-19-091006", IDC_DISPLAY_PTZ_MODE, left + 10, 142, 180, 12));
    items.push_back(ComboBox(IDC_DISPLAY_TOUR_PRESET, left + 10, 158, 90, 120));
    items.push_back(EditText(IDC_DISPLAY_TOUR_SECONDS, left + 104, 158, 30, 13, kRecorderNumber));
    items.push_back(LText(u"@#seconds@@1-display settings dialog-100602", IDC_STATIC, left + 138, 160, 34, 10));
    items.push_back(LText(u"@#(5-300)@@1-display settings dialog-100602", IDC_STATIC, left + 138, 171, 40, 9));
    items.push_back(ComboBox(IDC_DISPLAY_RESUME_PRESET, left + 10, 184, 90, 100));
    items.push_back(EditText(IDC_DISPLAY_RESUME_SECONDS, left + 104, 184, 30, 13, kRecorderNumber));
    items.push_back(LText(u"@#seconds@@1-display settings dialog-100602", IDC_STATIC, left + 138, 186, 34, 10));

    RecorderColumnLine(items, u"@#Spooler Export Settings@@1-19-100318", IDC_DISPLAY_LINE_SPOOLER, right, 8, column, 100);
    items.push_back(RadioButton(u"@#JPG@@1-19-090219", IDC_DISPLAY_JPG, right + 10, 22, 60, 12, first));
    items.push_back(RadioButton(u"@#BMP@@1-19-090219", IDC_DISPLAY_BMP, right + 75, 22, 60, 12));
    items.push_back(RadioButton(u"@#AVA@@1-19-090219", IDC_DISPLAY_AVA, right + 10, 36, 60, 12, first));
    items.push_back(RadioButton(u"@#AVI@@1-19-090219", IDC_DISPLAY_AVI, right + 75, 36, 60, 12));
    items.push_back(CheckBox(u"@#Enable Export Clip with Event Log@@1-19-090810", IDC_DISPLAY_EXPORT_EVENT_LOG,
                             right + 10, 50, 180, 12, first));
    RecorderColumnLine(items, u"@#Alarm Settings@@1-19-100318", IDC_DISPLAY_LINE_ALARM, right, 68, column);
    items.push_back(CheckBox(u"@#Enable Sound@@1-19-090219", IDC_DISPLAY_SOUND, right + 10, 82, 100, 12));
    items.push_back(Hidden(CheckBox(u"@#Alarm Notification@@1-19-090219", IDC_DISPLAY_ALARM_NOTIFICATION, right + 110, 82,
                                    80, 12)));
    RecorderColumnLine(items, u"@#Sound File Source@@1-19-100318", IDC_DISPLAY_LINE_SOUND, right + 10, 100, column - 10);
    items.push_back(EditText(IDC_DISPLAY_SOUND_FILE, right + 20, 114, 170, 13));
    items.push_back(RadioButton(u"@#Once@@1-19-090219", IDC_DISPLAY_SOUND_ONCE, right + 20, 132, 60, 12, first));
    items.push_back(RadioButton(u"@#Continually@@1-19-090219", IDC_DISPLAY_SOUND_CONTINUALLY, right + 85, 132, 80, 12));
    RecorderColumnLine(items, u"@#Language Setting@@1-19-090219", IDC_DISPLAY_LINE_LANGUAGE, right, 150, column);
    items.push_back(ComboBox(IDC_DISPLAY_LANGUAGE, right + 10, 164, 120, 100, CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP));
    items.push_back(Hidden(LText(u"", IDC_DISPLAY_LANGUAGE_ERROR, right + 10, 180, 180, 10)));
    items.push_back(Hidden(LText(u"@#Font Settings@@1-NVR Customize Settings Page-100419", IDC_DISPLAY_LINE_FONT, right,
                                 184, 80, 10)));
    items.push_back(Hidden(ComboBox(IDC_DISPLAY_FONT, right + 10, 198, 120, 100)));
    return DialogEx(IDD_WORKSTATION_DISPLAY, u"", kRecorderPageStyle, 420, 210, std::move(items));
}

DialogTemplate AdminOnlyPage()
{
    constexpr int left = 10, right = 218, column = 192;
    std::vector<DialogItem> items;
    RecorderColumnLine(items, u"@#Apply Password Protection@@1-19-100128", IDC_ADMIN_LINE_PASSWORD, left, 8, column, 110);
    items.push_back(CheckBox(u"@#Check on close@@1-19-100128", IDC_ADMIN_CHECK_CLOSE, left + 10, 22, 180, 12));
    items.push_back(CheckBox(u"@#Check on entering configuration mode@@1-19-100128", IDC_ADMIN_CHECK_CONFIG, left + 10, 36,
                             180, 12));
    items.push_back(PushButton(u"@#Change password@@1-19-091111", IDC_ADMIN_CLOSE_KEY, left + 10, 52, 90, 14));
    RecorderColumnLine(items, u"@#Accessibility Control@@1-Admin Only Page-100411", IDC_ADMIN_LINE_ACCESS, left, 74,
                       column, 100);
    items.push_back(ComboBox(IDC_ADMIN_PRESET, left + 10, 88, 120, 80));
    int y = 106;
    for (const auto& [text, id] : std::initializer_list<std::pair<const WCHAR*, int>>{
             {u"@#Enable minimize@@1-19-091111", IDC_ADMIN_MINIMIZE},
             {u"@#Enable restore@@1-19-091111", IDC_ADMIN_RESTORE},
             {u"@#Hide Taskbar@@1-19-091104", IDC_ADMIN_HIDE_TASKBAR},
             {u"@#Disable Alt+Tab, Alt+Esc@@1-19-091104", IDC_ADMIN_ALT_TAB},
             {u"@#Disable Task Manager@@1-19-091104", IDC_ADMIN_TASK_MANAGER},
             {u"@#Disable Win Keys@@1-19-091104", IDC_ADMIN_WIN_KEYS},
             {u"@#Lock Windows@@1-Vantor Admin Page-100513", IDC_ADMIN_LOCK_WINDOWS}}) {
        items.push_back(CheckBox(text, id, left + 20, y, 170, 12));
        y += 14;
    }
    RecorderColumnLine(items, u"@#Local System Settings@@1-12-100401", IDC_ADMIN_LINE_SYSTEM, right, 8, column, 90);
    y = 22;
    for (const auto& [text, id] : std::initializer_list<std::pair<const WCHAR*, int>>{
             {u"@#Display@@1-19-100212", IDC_ADMIN_DISPLAY},
             {u"@#System@@1-19-100212", IDC_ADMIN_SYSTEM},
             {u"@#Network@@1-19-100212", IDC_ADMIN_NETWORK},
             {u"@#Date/Time@@1-19-100212", IDC_ADMIN_DATE_TIME},
             {u"@#Regional Setting@@1-19-100212", IDC_ADMIN_REGIONAL}}) {
        items.push_back(PushButton(text, id, right + 10, y, 90, 14));
        y += 18;
    }
    RecorderColumnLine(items, u"", IDC_ADMIN_LINE_LOCK, right, 116, column, 4);
    items.push_back(PushButton(u"@#Lock system and Reboot Now@@1-Vantor Admin Page-100427", IDC_ADMIN_LOCK_SYSTEM,
                               right + 10, 128, 150, 14, WS_TABSTOP | WS_DISABLED));
    items.push_back(PushButton(u"@#Unlock system and Reboot Now@@1-Vantor Admin Page-100427", IDC_ADMIN_UNLOCK_SYSTEM,
                               right + 10, 146, 150, 14, WS_TABSTOP | WS_DISABLED));
    RecorderColumnLine(items, u"@#Miscellaneous@@1-Vantor Admin Page-100426", IDC_ADMIN_LINE_MISC, right, 168, column);
    items.push_back(CheckBox(u"@#Automatically sign in@@1-Vantor Admin Page-100426", IDC_ADMIN_AUTO_SIGN_IN, right + 10,
                             182, 180, 12));
    items.push_back(CheckBox(u"@#Start with Windows@@1-Vantor Admin Page-100426", IDC_ADMIN_START_WITH_SYSTEM, right + 10,
                             196, 180, 12));
    return DialogEx(IDD_ADMIN_ONLY, u"", kRecorderPageStyle, 420, 214, std::move(items));
}

DialogTemplate HierarchyPage()
{
    return DialogEx(IDD_RECORDER_HIERARCHY, u"", kRecorderPageStyle, 420, 250, {
        Control(u"", IDC_HIERARCHY_TREE, u"SysTreeView32", WS_BORDER | WS_TABSTOP | 0x0001 | 0x0002 | 0x0004 | 0x0020,
                10, 10, 220, 230),
        PushButton(u"", IDC_HIERARCHY_UP, 238, 100, 22, 18),
        PushButton(u"", IDC_HIERARCHY_DOWN, 238, 124, 22, 18),
    });
}

DialogTemplate HardwareMonitorPage()
{
    constexpr int left = 10, right = 218, column = 192;
    std::vector<DialogItem> items{LText(u"", IDC_HWM_PLACEHOLDER, 10, 10, 400, 160)};
    RecorderColumnLine(items, u"@#Temperature Format@@1-HWM Settings Page-100412", IDC_HWM_LINE_TEMPERATURE, left, 178,
                       column, 90);
    items.push_back(RadioButton(u"\u00B0C", IDC_HWM_CELSIUS, left + 10, 192, 50, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"\u00B0F", IDC_HWM_FAHRENHEIT, left + 70, 192, 50, 12));
    RecorderColumnLine(items, u"@#Update Interval (3 ~ 60 secs)@@1-HWM Settings Page-100412", IDC_HWM_LINE_INTERVAL, right,
                       178, column, 120);
    items.push_back(EditText(IDC_HWM_INTERVAL, right + 10, 191, 36, 13, kRecorderNumber | WS_GROUP));
    items.push_back(Control(u"", IDC_HWM_INTERVAL_SPIN, u"msctls_updown32", 0x0002 | 0x0004 | 0x0020 | 0x0080,
                            right + 46, 191, 10, 13)); // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_NOTHOUSANDS
    RecorderColumnLine(items, u"@#Alias Name Settings@@1-HWM Settings Page-100412", IDC_HWM_LINE_ALIAS, left, 212, 400, 90);
    items.push_back(PushButton(u"@#Edit Alias Name@@1-HWM Settings Page-100412", IDC_HWM_EDIT_ALIAS, left + 10, 226, 100, 14,
                               WS_TABSTOP | WS_DISABLED | WS_GROUP));
    items.push_back(PushButton(u"@#Reset All Alias Name@@1-HWM Settings Page-100412", IDC_HWM_RESET_ALIASES, left + 118, 226,
                               100, 14));
    return DialogEx(IDD_HARDWARE_MONITOR, u"", kRecorderPageStyle, 420, 248, std::move(items));
}

DialogTemplate MonitorsPage()
{
    return DialogEx(IDD_WORKSTATION_MONITORS, u"", kRecorderPageStyle, 420, 250, {
        LText(u"", IDC_MONITORS_PLACEHOLDER, 7, 7, 300, 200),
    });
}

} // namespace

std::vector<DialogTemplate> RecorderPageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(BasicPage());
    t.push_back(ChannelTablePage());
    t.push_back(DisplayPage());
    t.push_back(MonitorsPage());
    t.push_back(AdminOnlyPage());
    t.push_back(HierarchyPage());
    t.push_back(HardwareMonitorPage());
    return t;
}

HINSTANCE RecorderPagesModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionRecorderPages", RecorderPageTemplates());
    return module;
}

} // namespace pelion::settings

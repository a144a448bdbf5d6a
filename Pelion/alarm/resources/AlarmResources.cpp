/*
 * Builds the two dialog templates of the alarm page in code and registers them as one resource
 * module. AlarmModule hands the list from AlarmTemplates to RegisterResourceModule on its first
 * call and returns the same handle afterwards, so asking for the handle is what makes the
 * templates available. AlarmTemplates builds a fresh list on each call and keeps no state. The
 * identifiers must agree with those the dialog classes bind, read and handle.
 */
#include "Pelion/alarm/resources/AlarmResources.h"

#include "Pelion/alarm/resources/Resource.h"

namespace pelion::alarm {

using namespace wq::mfc;
using namespace res;

namespace {

// Shared by the attribute list and the clip list of the alarm dialog, so a change here alters
// both. LVS_SINGLESEL limits each list to one selected row.
constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
// Base style of the alarm dialog's three text boxes; each one adds ES_READONLY or ES_WANTRETURN
// itself. ES_AUTOVSCROLL lets typing go on past the last visible line.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
// Window class names of the Win32 common controls. Control() takes the class as text, so the
// spelling has to match the system's name.
constexpr const WCHAR* kListView = u"SysListView32";
constexpr const WCHAR* kDatePicker = u"SysDateTimePick32";

} // namespace

HINSTANCE AlarmModule()
{
    // A function-local static is initialised once, even when first calls race, so the templates
    // are registered a single time. Later calls skip AlarmTemplates altogether.
    static const HINSTANCE module = RegisterResourceModule(u"PelionAlarm", AlarmTemplates());
    return module;
}

std::vector<DialogTemplate> AlarmTemplates()
{
    std::vector<DialogTemplate> t;
    // Three columns, in dialog units: x 6 to 180, 186 to 420 and 426 to 600, with gaps of 6. The
    // comment box spans the first two (6 + 414 = 420) and ends at y 228, 6 above the button row.
    // Only that box has ES_WANTRETURN, which makes Enter start a new line instead of pressing the
    // default button. Tab order follows the order of the entries.
    t.push_back(DialogEx(IDD_ALARM_ACT, u"@#Ack Alarm@@1-2-090219", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                         608, 254,
                     {
                         LText(u"@#Alarm Infomation:@@1-2-090219", IDC_STATIC, 6, 6, 174, 10),
                         Control(u"", IDC_ACT_ATTRIBUTES, kListView, kReportList, 6, 18, 174, 132),
                         LText(u"@#Clip(s) info:@@1-2-090319", IDC_STATIC, 186, 6, 234, 10),
                         Control(u"", IDC_ACT_CLIPS, kListView, kReportList, 186, 18, 234, 132),
                         LText(u"@#Description:@@1-2-090219", IDC_STATIC, 426, 6, 174, 10),
                         EditText(IDC_ACT_DESCRIPTION, 426, 18, 174, 96, kMultiLine | ES_READONLY),
                         LText(u"@#Instruction:@@1-2-090219", IDC_STATIC, 426, 120, 174, 10),
                         EditText(IDC_ACT_INSTRUCTION, 426, 132, 174, 96, kMultiLine | ES_READONLY),
                         LText(u"@#Comment:@@1-2-090219", IDC_STATIC, 6, 156, 414, 10),
                         EditText(IDC_ACT_COMMENT, 6, 168, 414, 60, kMultiLine | ES_WANTRETURN),
                         PushButton(u"@#Previous@@1-2-090219", IDC_ACT_PREVIOUS, 288, 234, 56, 14),
                         PushButton(u"@#Next@@1-2-090219", IDC_ACT_NEXT, 348, 234, 56, 14),
                         PushButton(u"@#Refresh@@1-2-090219", IDC_ACT_REFRESH, 420, 234, 50, 14),
                         PushButton(u"@#Acknowledge@@1-2-090219", IDC_ACT_ACKNOWLEDGE, 486, 234, 56, 14),
                         PushButton(u"@#Close@@1-2-090219", IDC_ACT_CLOSE, 546, 234, 56, 14),
                     }));
    // A child window without caption, since it is placed inside a panel. The hidden controls from
    // y 202 down have to stay in the template: CAlarmAdvanceSearch reads, writes and enables
    // several of them by identifier along with the visible ones. A combo box's height includes its
    // dropped list, which is why 120 can overlap the rows below.
    t.push_back(DialogEx(IDD_ALARM_SEARCH, u"", WS_CHILD, 212, 300,
                     {
                         LText(u"@#Search by Orvalis:@@1-3-090219", IDC_STATIC, 10, 8, 190, 10),
                         ComboBox(IDC_AS_RECORDER, 10, 20, 190, 120),
                         CheckBox(u"@#Status:@@1-3-090219", IDC_AS_STATUS_CHECK, 10, 40, 80, 10),
                         ComboBox(IDC_AS_STATUS, 92, 38, 108, 80),
                         CheckBox(u"@#Priority:@@1-3-090219", IDC_AS_PRIORITY_CHECK, 10, 58, 80, 10),
                         ComboBox(IDC_AS_PRIORITY_FROM, 92, 56, 48, 120),
                         CText(u"~", IDC_STATIC, 142, 58, 8, 10),
                         ComboBox(IDC_AS_PRIORITY_TO, 152, 56, 48, 120),
                         CheckBox(u"@#Trigger Date Time@@1-3-090219", IDC_AS_TRIGGER_CHECK, 10, 78, 190, 10),
                         LText(u"@#Start:@@1-3-090219", IDC_STATIC, 20, 94, 30, 10),
                         Control(u"", IDC_AS_TRIGGER_START, kDatePicker, WS_TABSTOP, 52, 92, 148, 14),
                         LText(u"@#End:@@1-3-090219", IDC_STATIC, 20, 112, 30, 10),
                         Control(u"", IDC_AS_TRIGGER_END, kDatePicker, WS_TABSTOP, 52, 110, 148, 14),
                         CheckBox(u"@#Completed Time@@1-3-090219", IDC_AS_COMPLETED_CHECK, 10, 132, 190, 10),
                         LText(u"@#Start:@@1-3-090219", IDC_STATIC, 20, 148, 30, 10),
                         Control(u"", IDC_AS_COMPLETED_START, kDatePicker, WS_TABSTOP, 52, 146, 148, 14),
                         LText(u"@#End:@@1-3-090219", IDC_STATIC, 20, 166, 30, 10),
                         Control(u"", IDC_AS_COMPLETED_END, kDatePicker, WS_TABSTOP, 52, 164, 148, 14),
                         CheckBox(u"@#Rule Name:@@1-3-090219", IDC_AS_RULE_CHECK, 10, 186, 80, 10),
                         EditText(IDC_AS_RULE, 92, 184, 108, 14),
                         Hidden(CheckBox(u"@#Source:@@1-3-090219", IDC_AS_SOURCE_CHECK, 10, 204, 80, 10)),
                         Hidden(EditText(IDC_AS_SOURCE, 92, 202, 108, 14)),
                         Hidden(CheckBox(u"@#Description:@@1-3-090219", IDC_AS_DESCRIPTION_CHECK, 10, 222, 80, 10)),
                         Hidden(EditText(IDC_AS_DESCRIPTION, 92, 220, 108, 14)),
                         Hidden(PushButton(u"@#Add@@1-3-090219", IDC_AS_ADD1, 10, 240, 40, 14)),
                         Hidden(PushButton(u"@#Remove@@1-3-090219", IDC_AS_REMOVE1, 54, 240, 40, 14)),
                         Hidden(PushButton(u"@#Add@@1-3-090219", IDC_AS_ADD2, 100, 240, 40, 14)),
                         Hidden(PushButton(u"@#Remove@@1-3-090219", IDC_AS_REMOVE2, 144, 240, 40, 14)),
                         Hidden(ListBox(IDC_AS_LIST1, 10, 258, 90, 30)),
                         Hidden(ListBox(IDC_AS_LIST2, 110, 258, 90, 30)),
                     }));
    return t;
}

} // namespace pelion::alarm

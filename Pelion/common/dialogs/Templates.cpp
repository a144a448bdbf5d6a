/*
 * Builds the dialogs' templates in code, where a resource script would otherwise hold them. One
 * function pushes an entry per dialog with its id, title, style, size and list of controls, and
 * the constants above it hold the styles that several entries share. Positions and sizes are x, y,
 * width and height in dialog units. Labels that stay fixed share IDC_STATIC, while a control that
 * code has to reach, fill or show has an id of its own. Many texts have the form "@#text@@id"; the
 * part after "@@" belongs to the string.
 */
#include "Pelion/common/dialogs/Templates.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/Resource.h"

namespace pelion::detail {

using namespace wq::mfc;
using namespace pelion::res;

namespace {

// The frame of an ordinary modal dialog: it has a title bar and a system menu but no sizing
// border, so the fixed coordinates below keep fitting.
constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Read-only rather than disabled: the user can still tab into the field, select its text and
// scroll a value longer than the field.
constexpr DWORD kReadOnlyEdit = ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP;
// ES_PASSWORD shows a mask character in place of each one typed; the horizontal scrolling lets a
// key be longer than the field is wide.
constexpr DWORD kPasswordEdit = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;
// Rows with columns, one selected row at most. A list view allows several selected rows unless
// LVS_SINGLESEL is given.
constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
// Several rows can be selected because LVS_SINGLESEL is left out. LVS_SHOWSELALWAYS keeps the
// selection visible when the focus moves away, for example to a button beside the list.
constexpr DWORD kMultiSelectList = 0x0001 /*LVS_REPORT*/ | 0x0008 /*LVS_SHOWSELALWAYS*/ | WS_BORDER | WS_TABSTOP;
// A static control style that draws a horizontal line instead of text.
constexpr DWORD kEtchedHorizontal = 0x0010;
// buttons, lines from the root, check boxes
constexpr DWORD kCheckTree = 0x0001 | 0x0002 | 0x0004 | 0x0020 | 0x0100 | WS_BORDER | WS_TABSTOP;
constexpr const WCHAR* kListView = u"SysListView32";

} // namespace

// The vector is local and filled anew on each call, then returned by value, so a caller may change
// its result without affecting later calls. In a Win32 template the order of a dialog's controls
// is also their tab order, so moving an entry changes keyboard behaviour even when its coordinates
// stay.
std::vector<DialogTemplate> DialogTemplates()
{
    std::vector<DialogTemplate> t;
    // Fields and buttons end at the same right edge: 90 + 165 and 197 + 58 are both 255, which
    // leaves a margin of 7 in a width of 262. The etched line at 45 separates the fields from the
    // buttons. The button labelled Default has its own id and is not the dialog's default button;
    // that is OK.
    t.push_back(DialogEx(IDD_HWM_EDIT_ALIAS, u"@#Modify Alias Name Dialog@@1-HWM Edit Alias Name Dialog-100412",
                         kCaptioned, 262, 71, {
        LText(u"@#Default Alias Name:@@1-HWM Edit Alias Name Dialog-100412", IDC_STATIC, 7, 9, 77, 10),
        EditText(IDC_ALIAS_DEFAULT, 90, 7, 165, 14),
        LText(u"@#New Alias Name:@@1-HWM Edit Alias Name Dialog-100412", IDC_STATIC, 7, 26, 77, 10),
        EditText(IDC_ALIAS_NEW, 90, 24, 165, 14),
        Control(u"", IDC_STATIC, u"STATIC", kEtchedHorizontal, 0, 45, 261, 1),
        PushButton(u"@#Default@@1-HWM Edit Alias Name Dialog-100412", IDC_ALIAS_RESET, 7, 50, 58, 14),
        DefPushButton(u"@#OK@@1-HWM Edit Alias Name Dialog-100412", IDOK, 136, 50, 58, 14),
        PushButton(u"@#Cancel@@1-HWM Edit Alias Name Dialog-100412", IDCANCEL, 197, 50, 58, 14),
    }));
    // The four value rows are 18 units apart and read-only. All three command buttons are present
    // here, while DoControlRules::Offered decides which of them a point's mode allows. Closing
    // uses IDCANCEL, the id that Esc and the title bar's close box also send, so one handler
    // covers them.
    t.push_back(DialogEx(IDD_DO_CONTROL, u"@#DO Control@@1-63-090219", kCaptioned, 200, 132, {
        LText(u"@#Name:@@1-63-090219", IDC_STATIC, 10, 12, 50, 10),
        EditText(IDC_DO_NAME, 64, 10, 126, 14, kReadOnlyEdit),
        LText(u"@#Mode:@@1-63-090219", IDC_STATIC, 10, 30, 50, 10),
        EditText(IDC_DO_MODE, 64, 28, 126, 14, kReadOnlyEdit),
        LText(u"@#Status:@@1-63-090219", IDC_STATIC, 10, 48, 50, 10),
        EditText(IDC_DO_STATUS, 64, 46, 126, 14, kReadOnlyEdit),
        LText(u"@#Pulse:@@1-63-090219", IDC_STATIC, 10, 66, 50, 10),
        EditText(IDC_DO_PULSE, 64, 64, 126, 14, kReadOnlyEdit),
        LText(u"@#Control:@@1-63-090219", IDC_STATIC, 10, 88, 50, 10),
        PushButton(u"@#ON@@1-63-090219", IDC_DO_ON, 64, 85, 38, 14),
        PushButton(u"@#OFF@@1-63-090219", IDC_DO_OFF, 108, 85, 38, 14),
        PushButton(u"@#PULSE@@1-63-090219", IDC_DO_PULSE_BUTTON, 152, 85, 38, 14),
        PushButton(u"@#Close@@1-63-090219", IDCANCEL, 140, 110, 50, 14),
    }));
    // The hidden label reserves the area from 6 to 192 above the bottom row. The combo box height
    // of 80 includes its dropped list, which is why 215 + 80 may exceed the dialog's height of
    // 239. The id after "@@" differs between the title and the buttons, so keep each string whole
    // when editing.
    t.push_back(DialogEx(IDD_RPC_MANAGER, u"@#Remote System Control Manager@@1-90-091119", kCaptioned, 268, 239, {
        Hidden(LText(u"", IDC_RPC_PLACEHOLDER, 12, 6, 246, 186)),
        LText(u"@#Apply below action to all Orvaliss@@1-90-091119", IDC_STATIC, 12, 200, 246, 10),
        ComboBox(IDC_RPC_ALL, 12, 215, 120, 80),
        DefPushButton(u"@#OK@@1-45-090219", IDOK, 150, 215, 50, 14),
        PushButton(u"@#Cancel@@1-45-090219", IDCANCEL, 208, 215, 50, 14),
    }));
    // The three volume lines start empty and have their own ids, so there is room for three names
    // at 12 units each. The section labels also have ids, unlike the closing question. Each list
    // is 58 high: the first ends at 132, just above the label at 138, and the second ends at 208,
    // above the question at 214.
    t.push_back(DialogEx(IDD_DEL_CHANNEL, u"@#Remove Channel@@1-34-090219", kCaptioned, 290, 250, {
        LText(u"@#System detect the channel has assigned to the following volume@@1-34-090219", IDC_DEL_VOLUME_LABEL,
              10, 8, 270, 10),
        LText(u"", IDC_DEL_VOLUME_1, 20, 22, 260, 10),
        LText(u"", IDC_DEL_VOLUME_2, 20, 34, 260, 10),
        LText(u"", IDC_DEL_VOLUME_3, 20, 46, 260, 10),
        LText(u"@#System detect the channel be used in following rules@@1-34-090219", IDC_DEL_RULES_LABEL, 10, 62, 270,
              10),
        Control(u"", IDC_DEL_RULES, kListView, kReportList, 10, 74, 270, 58),
        LText(u"@#System detect the channel be used in following maps@@1-34-090219", IDC_DEL_MAPS_LABEL, 10, 138, 270,
              10),
        Control(u"", IDC_DEL_MAPS, kListView, kReportList, 10, 150, 270, 58),
        LText(u"@#Do you want to remove all the setting and the channel?@@1-34-090219", IDC_STATIC, 10, 214, 270, 10),
        DefPushButton(u"@#OK@@1-34-090219", IDOK, 172, 229, 50, 14),
        PushButton(u"@#Cancel@@1-34-090219", IDCANCEL, 230, 229, 50, 14),
    }));
    // Reuses the rule label and rule list ids of the channel dialog, so code that fills those two
    // controls can address either dialog. Label and question are empty here and need their text at
    // run time.
    t.push_back(DialogEx(IDD_DEL_USER, u"@#Remove User@@1-75-090422", kCaptioned, 290, 130, {
        LText(u"", IDC_DEL_RULES_LABEL, 10, 8, 270, 10),
        Control(u"", IDC_DEL_RULES, kListView, kReportList, 10, 20, 270, 70),
        LText(u"", IDC_DEL_USER_QUESTION, 10, 96, 270, 10),
        DefPushButton(u"@#OK@@1-34-090219", IDOK, 172, 110, 50, 14),
        PushButton(u"@#Cancel@@1-34-090219", IDCANCEL, 230, 110, 50, 14),
    }));
    // The title is empty in the template. The two lists are equally wide, from 10 to 156 and from
    // 206 to 352, with the Add and Remove buttons in the gap between them. The chart is a plain
    // static control that reserves 342 by 44 units under both lists.
    t.push_back(DialogEx(IDD_ADD_STORAGE, u"", kCaptioned, 362, 226, {
        LText(u"@#Volume Name:@@1-30-090219", IDC_STATIC, 10, 12, 70, 10),
        EditText(IDC_VOLUME_NAME, 84, 10, 150, 14),
        Control(u"", IDC_DISKS_AVAILABLE, kListView, kMultiSelectList, 10, 32, 146, 116),
        PushButton(u"@#Add@@1-30-090219", IDC_DISK_ADD, 160, 66, 42, 14),
        PushButton(u"@#Remove@@1-30-090219", IDC_DISK_REMOVE, 160, 86, 42, 14),
        Control(u"", IDC_DISKS_CHOSEN, kListView, kMultiSelectList, 206, 32, 146, 116),
        Control(u"", IDC_VOLUME_CHART, u"STATIC", 0, 10, 154, 342, 44),
        DefPushButton(u"@#OK@@1-30-090219", IDOK, 244, 206, 50, 14),
        PushButton(u"@#Cancel@@1-30-090219", IDCANCEL, 302, 206, 50, 14),
    }));
    // Two sets of controls share the row at 206: the hidden position and size fields, and the
    // visible sensor size. Both begin at 10, 206, so showing one set requires hiding the other.
    // The hidden label and edit pairs repeat every 48 units, with labels at 52, 100, 148 and 196.
    t.push_back(DialogEx(IDD_VIDEO_POS_ADJUST, u"@#Size Adjust Setting Page@@1-35-090219", kCaptioned, 320, 236, {
        Control(u"", IDC_ADJUST_PLACEHOLDER, u"STATIC", 0, 10, 10, 300, 190),
        Hidden(LText(u"@#Current Size:@@1-35-090219", IDC_ADJUST_CURRENT_LABEL, 10, 206, 40, 10)),
        Hidden(LText(u"@#X pos@@1-35-090219", IDC_ADJUST_X_LABEL, 52, 206, 20, 10)),
        Hidden(EditText(IDC_ADJUST_X, 74, 204, 24, 14)),
        Hidden(LText(u"@#Y pos@@1-35-090219", IDC_ADJUST_Y_LABEL, 100, 206, 20, 10)),
        Hidden(EditText(IDC_ADJUST_Y, 122, 204, 24, 14)),
        Hidden(LText(u"@#Width@@1-35-090219", IDC_ADJUST_WIDTH_LABEL, 148, 206, 20, 10)),
        Hidden(EditText(IDC_ADJUST_WIDTH, 170, 204, 24, 14)),
        Hidden(LText(u"@#Height@@1-35-090219", IDC_ADJUST_HEIGHT_LABEL, 196, 206, 20, 10)),
        Hidden(EditText(IDC_ADJUST_HEIGHT, 218, 204, 24, 14)),
        LText(u"@#Sensor Size:@@1-35-090219", IDC_ADJUST_SENSOR_LABEL, 10, 206, 50, 10),
        LText(u"0 X 0", IDC_ADJUST_SENSOR_SIZE, 62, 206, 80, 10),
        DefPushButton(u"@#OK@@1-35-090219", IDOK, 204, 216, 50, 14),
        PushButton(u"@#Cancel@@1-35-090219", IDCANCEL, 260, 216, 50, 14),
    }));
    // The hidden label and list occupy exactly the rectangles of the visible label and tree, so
    // only one pair can be shown at a time.
    t.push_back(DialogEx(IDD_COPY_SETTING, u"@#Copy Setting To@@1-33-090219", kCaptioned, 220, 206, {
        LText(u"@#Target:@@1-33-090219", IDC_COPY_TARGET_LABEL, 10, 8, 200, 10),
        Control(u"", IDC_COPY_TREE, u"SysTreeView32", kCheckTree, 10, 20, 200, 160),
        // The setting groups are chosen by the caller: the list stays hidden.
        Hidden(LText(u"@#Setting Group@@1-33-090219", IDC_COPY_GROUP_LABEL, 10, 8, 200, 10)),
        Hidden(Control(u"", IDC_COPY_GROUP_LIST, kListView, kReportList, 10, 20, 200, 160)),
        DefPushButton(u"@#OK@@1-33-090219", IDOK, 102, 186, 50, 14),
        PushButton(u"@#Cancel@@1-33-090219", IDCANCEL, 160, 186, 50, 14),
    }));
    // The entries are not in visual order: OK stands first although it is drawn at the bottom, and
    // this affects the tab order. The strength control fills the gap between the new key, which
    // ends at 41, and its confirmation, which starts at 63. The hidden band spans the full width
    // from 84 to 108, the dialog's bottom edge, behind the buttons. Texts here are plain, without
    // the "@#" form.
    t.push_back(DialogEx(IDD_CHANGE_VALUE, u"Change key", kCaptioned, 216, 108, {
        DefPushButton(u"OK", IDOK, 89, 90, 56, 14),
        EditText(IDC_CURRENT_VALUE, 87, 6, 120, 14, kPasswordEdit),
        EditText(IDC_NEW_VALUE, 87, 27, 120, 14, kPasswordEdit),
        EditText(IDC_CONFIRM_VALUE, 87, 63, 120, 14, kPasswordEdit),
        LText(u"Current key", IDC_CURRENT_LABEL, 6, 10, 78, 10),
        LText(u"New key", IDC_NEW_LABEL, 6, 29, 78, 10),
        LText(u"Confirm the new key", IDC_CONFIRM_LABEL, 6, 65, 78, 10),
        Hidden(LText(u"", IDC_BUTTON_BAND, 0, 84, 216, 24)),
        PushButton(u"Cancel", IDCANCEL, 153, 90, 56, 14),
        Control(u"", IDC_STRENGTH, u"STATIC", 0, 87, 48, 120, 10),
    }));
    // The check box starts at 104 like the two edit fields, so it lines up with them rather than
    // with the labels.
    t.push_back(DialogEx(IDD_ADD_MAP, u"@#Add New Map@@1-29-090219", kCaptioned, 250, 92, {
        LText(u"@#Display Name:@@1-29-090219", IDC_STATIC, 10, 12, 90, 10),
        EditText(IDC_MAP_NAME, 104, 10, 136, 14),
        LText(u"@#Address(URL/File Path):@@1-29-090219", IDC_STATIC, 10, 32, 90, 10),
        EditText(IDC_MAP_ADDRESS, 104, 30, 136, 14),
        CheckBox(u"@#Auto-Fit Viewer Size@@1-15-090219", IDC_MAP_AUTO_FIT, 104, 50, 136, 10),
        DefPushButton(u"@#OK@@1-29-090219", IDOK, 134, 70, 50, 14),
        PushButton(u"@#Cancel@@1-29-090219", IDCANCEL, 190, 70, 50, 14),
    }));
    // The edit field and the Cancel button both end at 210, leaving a margin of 10.
    t.push_back(DialogEx(IDD_ADD_NVR, u"@#Add New NVR@@1-56-090219", kCaptioned, 220, 62, {
        LText(u"@#IP / Domain Name:@@1-56-100325", IDC_STATIC, 10, 12, 70, 10),
        EditText(IDC_NVR_ADDRESS, 84, 10, 126, 14),
        DefPushButton(u"@#OK@@1-56-090219", IDOK, 104, 40, 50, 14),
        PushButton(u"@#Cancel@@1-56-090219", IDCANCEL, 160, 40, 50, 14),
    }));
    // The volume form fills the dialog above the OK and Cancel band: wide enough for a volume's
    // button, disks and channels, high enough for two volumes.
    t.push_back(DialogEx(IDD_ASSIGN_VOLUME, u"@#Assign Storage@@1-31-090219", kCaptioned, 370, 200, {
        DefPushButton(u"@#OK@@1-31-090219", IDOK, 252, 180, 50, 14),
        PushButton(u"@#Cancel@@1-31-090219", IDCANCEL, 310, 180, 50, 14),
    }));
    // The form itself: a child without controls; the volumes' blocks are made as they are added.
    t.push_back(DialogEx(IDD_ASSIGN_VOLUME_FORM, u"", WS_CHILD, 370, 170, {}));
    // A page of the side tabs: a child without caption, the tree filling it.
    t.push_back(DialogEx(IDD_HWM_TREE, u"", WS_CHILD, 184, 300, {
        Control(u"", IDC_HWM_TREE, u"SysTreeView32", 0x0001 | 0x0002 | 0x0004 | WS_TABSTOP, 0, 0, 184, 299),
    }));
    // Pop-up, clip siblings and children, caption, system menu, modal frame, 3-D look, no idle
    // message, absolute alignment; no controls, no size: the dialog makes and places them.
    t.push_back(DialogEx(IDD_ONE_EDIT, u"", 0x86C80185, 0, 0, {}));
    return t;
}

} // namespace pelion::detail

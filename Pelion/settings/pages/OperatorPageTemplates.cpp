// Templates of the alarm-rule summary, map, digital I/O and account pages and of the account
// dialogs, in dialog units.

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Gives the pages their common form: a child window without a caption, to be shown inside another
// window. The dialogs further down call DialogEx themselves because they need a frame and a title.
DialogTemplate OperatorPage(UINT id, int cx, int cy, std::vector<DialogItem> items)
{
    return DialogEx(id, u"", WS_CHILD, cx, cy, std::move(items));
}

DialogTemplate RuleSummaryPage()
{
    // The one item is an empty text with an id of its own, which marks the area of 420 by 250
    // units. The grid's id, IDC_RULE_SUMMARY_GRID, is not used in the template, so the grid is no
    // dialog item.
    return OperatorPage(IDD_RULE_SUMMARY_PAGE, 438, 282, {
        LText(u"", IDC_RULE_SUMMARY_PLACEHOLDER, 7, 7, 420, 250),
    });
}

DialogTemplate DioPage()
{
    // Marks the first control of a group. Windows lets a group run up to the next control with
    // WS_GROUP; the arrow keys move within it, and automatic radio buttons exclude each other
    // there. The later buttons of a set therefore go without it.
    constexpr DWORD kFirst = WS_GROUP | WS_TABSTOP;
    // The order of the items is the Tab order and also sets the group borders, so a control moved
    // or put between two radio buttons can split their set. The input's mode pair and the initial
    // trio are closed by the WS_GROUP on the "Status" label after them, the four output modes by
    // the pulse box. Both point lists are sorted, so an item's position does not tell the order in
    // which the points were added. The pulse box is not limited to digits by its styles here;
    // PulseError checks the text.
    return OperatorPage(IDD_DIO_PAGE, 440, 258, {
        GroupBox(u"@#Digital Input@@1-13-090219", IDC_STATIC, 7, 7, 426, 88),
        LText(u"@#Point:@@1-13-090219", IDC_STATIC, 15, 22, 42, 10),
        ComboBox(IDC_DIO_INPUT, 60, 20, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kFirst),
        GroupBox(u"@#Digital Input Point Settings@@1-13-100310", IDC_STATIC, 170, 14, 256, 76),
        LText(u"@#Enable:@@1-13-090219", IDC_STATIC, 178, 28, 48, 10),
        CheckBox(u"@#Enabled@@1-13-090219", IDC_DIO_INPUT_ENABLED, 230, 27, 90, 10, kFirst),
        LText(u"@#Name:@@1-13-090219", IDC_STATIC, 178, 44, 48, 10),
        EditText(IDC_DIO_INPUT_NAME, 230, 42, 120, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#Mode:@@1-13-090219", IDC_STATIC, 178, 60, 48, 10),
        RadioButton(u"@#Normally Open@@1-13-090219", IDC_DIO_INPUT_OPEN, 230, 60, 92, 10, kFirst),
        RadioButton(u"@#Normally Close@@1-13-090219", IDC_DIO_INPUT_CLOSED, 324, 60, 96, 10),
        LText(u"@#Status:@@1-13-090219", IDC_STATIC, 178, 75, 48, 10, WS_GROUP),
        LText(u"", IDC_DIO_INPUT_STATUS, 230, 75, 80, 10),

        GroupBox(u"@#Digital Output@@1-13-090219", IDC_STATIC, 7, 100, 426, 152),
        LText(u"@#Point:@@1-13-090219", IDC_STATIC, 15, 115, 42, 10),
        ComboBox(IDC_DIO_OUTPUT, 60, 113, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kFirst),
        GroupBox(u"@#Digital Output Point Settings@@1-13-100310", IDC_STATIC, 170, 107, 256, 140),
        LText(u"@#Enable:@@1-13-090219", IDC_STATIC, 178, 121, 48, 10),
        CheckBox(u"@#Enabled@@1-13-090219", IDC_DIO_OUTPUT_ENABLED, 230, 120, 90, 10, kFirst),
        LText(u"@#Name:@@1-13-090219", IDC_STATIC, 178, 137, 48, 10),
        EditText(IDC_DIO_OUTPUT_NAME, 230, 135, 120, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#Mode:@@1-13-090219", IDC_STATIC, 178, 153, 48, 10),
        RadioButton(u"@#Normally Open@@1-13-090219", IDC_DIO_OUTPUT_OPEN, 230, 153, 92, 10, kFirst),
        RadioButton(u"@#Normally Close@@1-13-090219", IDC_DIO_OUTPUT_CLOSED, 324, 153, 96, 10),
        RadioButton(u"@#Normally Open Pulse@@1-13-090219", IDC_DIO_OUTPUT_OPEN_PULSE, 230, 166, 92, 10),
        RadioButton(u"@#Normally Close Pulse@@1-13-090219", IDC_DIO_OUTPUT_CLOSED_PULSE, 324, 166, 96, 10),
        EditText(IDC_DIO_PULSE, 230, 180, 50, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#ms@@1-13-090219", IDC_STATIC, 284, 182, 30, 10),
        LText(u"@#Initial:@@1-13-090219", IDC_STATIC, 178, 198, 48, 10),
        RadioButton(u"@#ON@@1-13-090219", IDC_DIO_INITIAL_ON, 230, 198, 42, 10, kFirst),
        RadioButton(u"@#OFF@@1-13-090219", IDC_DIO_INITIAL_OFF, 274, 198, 42, 10),
        RadioButton(u"@#Reserve@@1-13-090219", IDC_DIO_INITIAL_RESERVE, 318, 198, 70, 10),
        LText(u"@#Status:@@1-13-090219", IDC_STATIC, 178, 213, 48, 10, WS_GROUP),
        LText(u"", IDC_DIO_OUTPUT_STATUS, 230, 213, 80, 10),
        LText(u"@#Test:@@1-13-090219", IDC_STATIC, 178, 229, 48, 10),
        PushButton(u"@#ON@@1-13-090219", IDC_DIO_TEST_ON, 230, 227, 42, 14, kFirst),
        PushButton(u"@#OFF@@1-13-090219", IDC_DIO_TEST_OFF, 276, 227, 42, 14),
        PushButton(u"@#PULSE@@1-13-090219", IDC_DIO_TEST_PULSE, 322, 227, 50, 14),
    });
}

// Shared by the three dialogs: a popup window with a title, a close button and a dialog frame that
// cannot be resized.
constexpr DWORD kOperatorDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Masks the typed text; ES_AUTOHSCROLL lets it grow longer than the box is wide.
constexpr DWORD kOperatorPassword = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;

DialogTemplate ChangePasswordDialog()
{
    // The labels have ids of their own in place of IDC_STATIC, so code can reach them one by one.
    // The button that reads "Confirm" carries IDOK and is the default one, so Enter presses it,
    // and Escape arrives as IDCANCEL.
    return DialogEx(IDD_CHANGE_PASSWORD, u"@#Change Password@@1-54-090219", kOperatorDialog, 224, 98, {
        LText(u"@#Old Password:@@1-54-090326", IDC_PASSWORD_OLD_LABEL, 10, 12, 82, 10),
        EditText(IDC_PASSWORD_OLD, 96, 10, 118, 13, kOperatorPassword),
        LText(u"@#New Password:@@1-54-090219", IDC_PASSWORD_NEW_LABEL, 10, 30, 82, 10),
        EditText(IDC_PASSWORD_NEW, 96, 28, 118, 13, kOperatorPassword),
        LText(u"@#Confirm Password:@@1-54-090219", IDC_PASSWORD_CONFIRM_LABEL, 10, 48, 82, 10),
        EditText(IDC_PASSWORD_CONFIRM, 96, 46, 118, 13, kOperatorPassword),
        DefPushButton(u"@#Confirm@@1-54-090219", IDOK, 102, 76, 54, 14),
        PushButton(u"@#Cancel@@1-54-090219", IDCANCEL, 160, 76, 54, 14),
    });
}

DialogTemplate AccountUserDialog()
{
    // The columns of the form: a field starts at 92 and ends at 212, and the length hints and
    // small buttons follow at 217. Rows are 17 units apart, with fields at 20, 37, 54 and so on to
    // 173, and each label 2 units below the top of its field. A new row means moving all that
    // stands below it, the group box's height and the dialog's height.
    constexpr int kLabelX = 15;
    constexpr int kFieldX = 92;
    constexpr int kFieldCx = 120;
    // The button for changing the password starts hidden and appears only if code shows it by its
    // id. The bare label numbers 1944 and 1945 are also the values of two label ids of the group
    // dialog; that does no harm, as a control id has to be unique only within its own dialog.
    return DialogEx(IDD_ACCOUNT_USER, u"@#Add/Modify User@@1-69-090320", kOperatorDialog, 300, 248, {
        GroupBox(u"@#User Account@@1-69-090320", IDC_STATIC, 7, 7, 286, 208),
        LText(u"@#User Name:@@1-69-090320", 1944, kLabelX, 22, 74, 10),
        EditText(IDC_ACCOUNT_NAME, kFieldX, 20, kFieldCx, 13),
        LText(u"(1 ~ 20)", IDC_STATIC, 217, 22, 40, 10),
        LText(u"@#Password:@@1-69-090320", 1945, kLabelX, 39, 74, 10),
        EditText(IDC_ACCOUNT_PASSWORD, kFieldX, 37, kFieldCx, 13, kOperatorPassword),
        LText(u"(1 ~ 20)", IDC_STATIC, 217, 39, 40, 10),
        LText(u"@#Confirm Password:@@1-69-090320", IDC_STATIC, kLabelX, 56, 74, 10),
        EditText(IDC_ACCOUNT_CONFIRM, kFieldX, 54, kFieldCx, 13, kOperatorPassword),
        LText(u"@#Full Name:@@1-69-090320", 1948, kLabelX, 73, 74, 10),
        EditText(IDC_ACCOUNT_FULL_NAME, kFieldX, 71, kFieldCx, 13),
        LText(u"@#Department:@@1-69-090320", 1950, kLabelX, 90, 74, 10),
        EditText(IDC_ACCOUNT_DEPARTMENT, kFieldX, 88, kFieldCx, 13),
        LText(u"@#Position:@@1-69-090320", 1952, kLabelX, 107, 74, 10),
        EditText(IDC_ACCOUNT_POSITION, kFieldX, 105, kFieldCx, 13),
        LText(u"@#E-mail:@@1-69-090320", 1954, kLabelX, 124, 74, 10),
        EditText(IDC_ACCOUNT_MAIL, kFieldX, 122, kFieldCx, 13),
        LText(u"@#Cell Phone:@@1-69-090320", IDC_STATIC, kLabelX, 141, 74, 10),
        EditText(IDC_ACCOUNT_PHONE, kFieldX, 139, kFieldCx, 13),
        LText(u"@#Logon Schedule:@@1-69-090320", 1958, kLabelX, 158, 74, 10),
        ComboBox(IDC_ACCOUNT_SCHEDULE, kFieldX, 156, kFieldCx, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        PushButton(u"@#Edit...@@1-69-090320", IDC_ACCOUNT_SCHEDULE_EDIT, 217, 155, 34, 14),
        PushButton(u"@#New...@@1-69-090320", IDC_ACCOUNT_SCHEDULE_NEW, 254, 155, 34, 14),
        LText(u"@#Group:@@1-69-090320", 1960, kLabelX, 175, 74, 10),
        ComboBox(IDC_ACCOUNT_GROUP, kFieldX, 173, kFieldCx, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        CheckBox(u"@#Disable Account@@1-69-090320", IDC_ACCOUNT_DISABLE, kLabelX, 194, 120, 10),
        Hidden(PushButton(u"@#Change PWD...@@1-69-090320", IDC_ACCOUNT_CHANGE_PASSWORD, 217, 191, 71, 14)),
        DefPushButton(u"@#OK@@1-69-090320", IDOK, 178, 226, 54, 14),
        PushButton(u"@#Cancel@@1-69-090320", IDCANCEL, 238, 226, 54, 14),
    });
}

DialogTemplate AccountGroupDialog()
{
    // Used for the account list and for the five rights lists. Report view shows nothing until
    // columns are added at run time. One row can be selected at a time, and it stays marked when
    // the focus goes to another control, such as the ">>" button.
    constexpr DWORD kRightsList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // Kept in a variable because the rights lists are added in a loop below. The account list ends
    // at 193, the two move buttons span 199 to 233 and the member list starts at 239, which leaves
    // 6 units on either side of the buttons. The member list is sorted and reports selection
    // changes and double clicks to the dialog.
    std::vector<DialogItem> items = {
        LText(u"@#Group Name:@@1-68-090320", IDC_GROUP_NAME_LABEL, 12, 12, 76, 10),
        EditText(IDC_GROUP_NAME, 90, 10, 140, 13),
        LText(u"(1~20)", IDC_STATIC, 235, 12, 40, 10),
        LText(u"@#Group Description:@@1-68-090320", IDC_GROUP_DESCRIPTION_LABEL, 12, 30, 76, 10),
        EditText(IDC_GROUP_DESCRIPTION, 90, 28, 318, 36, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
        GroupBox(u"@#Members@@1-68-090320", IDC_STATIC, 7, 70, 406, 96),
        Control(u"", IDC_GROUP_ACCOUNTS, u"SysListView32", kRightsList, 15, 84, 178, 74),
        PushButton(u"@#>>@@1-68-090320", IDC_GROUP_MOVE_IN, 199, 100, 34, 14),
        PushButton(u"@#<<@@1-68-090320", IDC_GROUP_MOVE_OUT, 199, 122, 34, 14),
        ListBox(IDC_GROUP_MEMBERS, 239, 84, 166, 76, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
        GroupBox(u"@#Permissions@@1-68-090320", IDC_STATIC, 7, 172, 406, 104),
        Control(u"", IDC_GROUP_TABS, u"SysTabControl32", WS_TABSTOP, 15, 184, 390, 86),
    };
    // The five lists lie on the same rectangle inside the tab control, so one at a time can be
    // seen. The tab control spans 15 to 405 across and 184 to 270 down, the lists 19 to 401 and
    // 200 to 266: a margin of 4 units, and 16 at the top for the tabs. A change to one rectangle
    // needs the same change to the other.
    for (const int id : {IDC_GROUP_CAMERA_RIGHTS, IDC_GROUP_ALARM_RIGHTS, IDC_GROUP_CONFIG_RIGHTS, IDC_GROUP_UNUSED_RIGHTS,
                         IDC_GROUP_OTHER_RIGHTS})
        items.push_back(Control(u"", id, u"SysListView32", kRightsList, 19, 200, 382, 66));
    // Added after the lists so that Tab reaches the two buttons last.
    items.push_back(DefPushButton(u"@#OK@@1-68-090320", IDOK, 300, 282, 54, 14));
    items.push_back(PushButton(u"@#Cancel@@1-68-090320", IDCANCEL, 359, 282, 54, 14));
    return DialogEx(IDD_ACCOUNT_GROUP, u"@#Group Setting@@1-68-090320", kOperatorDialog, 420, 302, std::move(items));
}

DialogTemplate MapConfigPage()
{
    // The address label ends at 114, one unit before the fields start at 115, so a wider label
    // would run into its field. The tick box starts at 115 too, in line with the fields.
    return OperatorPage(IDD_MAP_CONFIG_PAGE, 420, 80, {
        LText(u"@#Display Name:@@1-15-090219", IDC_STATIC, 10, 12, 100, 10),
        EditText(IDC_MAP_NAME, 115, 10, 200, 13),
        LText(u"@#Address(URL/File Path):@@1-15-090219", IDC_STATIC, 10, 30, 104, 10),
        EditText(IDC_MAP_ADDRESS, 115, 28, 290, 13),
        CheckBox(u"@#Auto-Fit Viewer Size@@1-15-090219", IDC_MAP_AUTO_FIT, 115, 48, 160, 10),
    });
}

DialogTemplate MapHierarchyPage()
{
    // The selection stays visible while a move button has the focus, so the operator still sees
    // which map will move. TVS_DISABLEDRAGDROP is left out, since with it the control would not
    // report the start of a drag.
    constexpr DWORD kMapTree =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // The four buttons form a cross around the middle at 347, up and down on it and left and right
    // 16 units to either side. Their captions are empty, so what they show has to be set at run
    // time.
    return OperatorPage(IDD_MAP_HIERARCHY_PAGE, 420, 250, {
        Control(u"", IDC_MAP_TREE, u"SysTreeView32", kMapTree, 10, 10, 300, 230),
        PushButton(u"", IDC_MAP_UP, 336, 90, 22, 18),
        PushButton(u"", IDC_MAP_LEFT, 320, 110, 22, 18),
        PushButton(u"", IDC_MAP_RIGHT, 352, 110, 22, 18),
        PushButton(u"", IDC_MAP_DOWN, 336, 130, 22, 18),
    });
}

} // namespace

// Builds the templates anew on each call and hands them over by value. The builders are in the
// unnamed namespace, so a new one can be reached from other code only once it is added here.
std::vector<DialogTemplate> OperatorPageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(RuleSummaryPage());
    t.push_back(DioPage());
    t.push_back(ChangePasswordDialog());
    t.push_back(AccountUserDialog());
    t.push_back(AccountGroupDialog());
    t.push_back(MapConfigPage());
    t.push_back(MapHierarchyPage());
    return t;
}

} // namespace pelion::settings

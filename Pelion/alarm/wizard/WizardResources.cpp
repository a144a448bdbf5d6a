/*
 * Builds the dialog templates of the alarm-rule wizard in code and registers them as one resource
 * module. Templates() lays out the wizard's frame, its step pages and the dialogs of the mail and
 * pop-up actions; the step pages go through Page(), which adds the banner they share.
 * WizardModule() hands the finished list to RegisterResourceModule on its first call and returns
 * the same handle from then on. Code and tests reach the controls by id, so positions and sizes
 * can be changed freely while the ids have to stay.
 */
#include "Pelion/alarm/wizard/WizardResources.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "platform/mfc/ListCtrl.h"

namespace pelion::alarm::wizard {

using namespace wq::mfc;
using namespace res;

namespace {

// DS_MODALFRAME gives a border that cannot be dragged; the pop-up layout dialog adds WS_THICKFRAME
// to this set so that it can be resized.
constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kFrame = 0x0007 /*SS_BLACKFRAME*/;
// ES_WANTRETURN makes Enter start a new line in the edit instead of pressing the dialog's default
// button, which matters for the mail body, where OK is the default.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
// The size of a step page in dialog units. The wizard's frame is derived from it, and the controls
// of the pages have to fit in it: the grids end at 554 of 560 across and at 286 of 290 down.
constexpr int kPageWidth = 560;
constexpr int kPageHeight = 290;

/** A step page: the step banner down its left edge, then the step's own controls. */
DialogTemplate Page(UINT id, std::vector<DialogItem> items)
{
    // The banner goes in front of the step's controls, so it comes first in the template and thus
    // in creation and tab order. It covers the left 108 units over the full height; a page's own
    // controls therefore start at 116 or further right.
    items.insert(items.begin(), Control(u"", IDC_STEP_BANNER, u"STATIC", 0, 0, 0, 108, kPageHeight));
    // A page has no caption and is a child window, because it is shown inside the wizard's frame
    // and not as a dialog of its own.
    return DialogEx(id, u"", WS_CHILD, kPageWidth, kPageHeight, std::move(items));
}

// Positions and sizes are dialog units, which grow with the dialog's font. The 76 units between
// the two frames of the pop-up layout (136 to 212), for example, are 114 pixels at an average
// character width of 6. Texts of the form @#...@@... are keys that are looked up for translation;
// texts without the marks, such as AND or (1~256), are shown as they stand. Labels that no code
// has to find share the id 0xFFFF.
std::vector<DialogTemplate> Templates()
{
    std::vector<DialogTemplate> t;
    // The frame is two units larger each way than a page (562 by 292), which leaves room for its
    // outline around the page. It ends at 294, above the button row at 302. None of the four
    // buttons is a default button.
    t.push_back(DialogEx(IDD_ALARM_RULE_WIZARD, u"@#Create Alarm Rule Wizard@@1-5-090219", kCaptioned, 566, 322, {
        Control(u"", IDC_WIZARD_FRAME, u"STATIC", kFrame, 2, 2, kPageWidth + 2, kPageHeight + 2),
        PushButton(u"@#< Back@@1-5-090219", ID_WIZBACK, 330, 302, 54, 14),
        PushButton(u"@#Next >@@1-5-090219", ID_WIZNEXT, 386, 302, 54, 14),
        PushButton(u"@#Finish@@1-5-090219", ID_WIZFINISH, 446, 302, 54, 14),
        PushButton(u"@#Cancel@@1-5-090219", ID_WIZCANCEL, 506, 302, 54, 14),
    }));
    // The height of a combo box in a template includes its dropped list, hence 120 for boxes that
    // look one line high.
    t.push_back(Page(IDD_RULE_BASIC, {
        CheckBox(u"@#Enable@@1-5-090219", IDC_RULE_ENABLE, 118, 10, 120, 10),
        LText(u"@#Name:@@1-5-090219", 0xFFFF, 118, 28, 70, 10),
        EditText(IDC_RULE_NAME, 192, 26, 250, 13),
        LText(u"@#Description:@@1-5-090219", 0xFFFF, 118, 46, 70, 10),
        EditText(IDC_RULE_DESCRIPTION, 192, 44, 360, 60, kMultiLine),
        LText(u"@#Instruction:@@1-5-090219", 0xFFFF, 118, 112, 70, 10),
        EditText(IDC_RULE_INSTRUCTION, 192, 110, 360, 60, kMultiLine),
        LText(u"@#Priority:@@1-5-090219", 0xFFFF, 118, 180, 70, 10),
        ComboBox(IDC_RULE_PRIORITY, 192, 178, 60, 120),
        LText(u"@#Shcedule:@@1-5-090219", 0xFFFF, 118, 198, 70, 10),
        ComboBox(IDC_RULE_SCHEDULE, 192, 196, 190, 120),
        PushButton(u"@#Edit...@@1-5-090219", IDC_RULE_SCHEDULE_EDIT, 388, 195, 54, 14),
        PushButton(u"@#New...@@1-5-090219", IDC_RULE_SCHEDULE_NEW, 446, 195, 54, 14),
    }));
    // The two frames mark where the grids go: SetupRuleGrid hides such a frame and puts the grid
    // on its rectangle. They are 216 wide each with a gap of 6 (116 to 332, 338 to 554). The AND
    // and OR buttons are created hidden, so they can still be found by id, but they overlap the
    // lower edge of the left frame and need a place of their own before they are shown.
    t.push_back(Page(IDD_RULE_CONDITION, {
        LText(u"@#Alarm will be triggered when one of your selected event happened.@@1-5-090219", 0xFFFF, 116, 4, 380, 10),
        PushButton(u"@#Reset@@1-5-090219", IDC_CONDITION_RESET, 500, 2, 54, 14),
        Control(u"", IDC_CONDITION_GRID_FRAME, u"STATIC", kFrame, 116, 20, 216, 266),
        Control(u"", IDC_CONDITION_SUMMARY_FRAME, u"STATIC", kFrame, 338, 20, 216, 266),
        Hidden(RadioButton(u"AND", IDC_LOGIC_AND, 116, 280, 40, 10, WS_GROUP | WS_TABSTOP)),
        Hidden(RadioButton(u"OR", IDC_LOGIC_OR, 160, 280, 40, 10)),
    }));
    t.push_back(Page(IDD_RULE_REACTION, {
        Control(u"", IDC_REACTION_GRID_FRAME, u"STATIC", kFrame, 116, 20, 216, 266),
        Control(u"", IDC_REACTION_SUMMARY_FRAME, u"STATIC", kFrame, 338, 20, 216, 266),
    }));
    // One frame over the width that the other steps split between two grids: 116 + 438 ends at 554
    // as well.
    t.push_back(Page(IDD_RULE_SUMMARY, {
        Control(u"", IDC_SUMMARY_FRAME, u"STATIC", kFrame, 116, 4, 438, 282),
    }));
    // Account, password and port are indented to 20 below the authentication box. The row labelled
    // as the outgoing server holds the port; ES_NUMBER keeps typing there to digits but checks no
    // range.
    t.push_back(DialogEx(IDD_SMTP_SETTING, u"@#SMTP Settings@@1-70-090320", kCaptioned, 300, 200, {
        LText(u"@#Sender Mail:@@1-70-090320", IDC_SMTP_SENDER_LABEL, 8, 10, 100, 10),
        EditText(IDC_SMTP_SENDER, 112, 8, 180, 13),
        LText(u"@#SMTP Server:@@1-70-090320", IDC_SMTP_SERVER_LABEL, 8, 28, 100, 10),
        EditText(IDC_SMTP_SERVER, 112, 26, 130, 13),
        PushButton(u"@#Test@@1-70-090320", IDC_SMTP_TEST, 246, 25, 46, 14),
        CheckBox(u"@#SMTP Mail Server requires authentication@@1-70-090320", IDC_SMTP_AUTH, 8, 48, 284, 10),
        LText(u"@#Account:@@1-70-090320", IDC_SMTP_ACCOUNT_LABEL, 20, 66, 92, 10),
        EditText(IDC_SMTP_ACCOUNT, 112, 64, 180, 13),
        LText(u"@#Password:@@1-70-090320", IDC_SMTP_PASSWORD_LABEL, 20, 84, 92, 10),
        EditText(IDC_SMTP_PASSWORD, 112, 82, 180, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        LText(u"@#Outgoing server(SMTP):@@1-70-090320", IDC_SMTP_PORT_LABEL, 20, 102, 92, 10),
        EditText(IDC_SMTP_PORT, 112, 100, 50, 13, ES_NUMBER | WS_TABSTOP),
        LText(u"@#Use the following type of encrypted connection:@@1-70-090320", 0xFFFF, 20, 122, 180, 10),
        ComboBox(IDC_SMTP_ENCRYPTION, 204, 120, 88, 80),
        DefPushButton(u"@#OK@@1-70-090320", IDOK, 180, 178, 54, 14),
        PushButton(u"@#Cancel@@1-70-090320", IDCANCEL, 238, 178, 54, 14),
    }));
    // The group and user edits are read-only because their receivers are chosen in the picker
    // behind the Add button. The attachment controls are hidden yet exist, and their row stays
    // free for them. CBS_SORT orders those lists by text, so an item's index is not its order of
    // insertion. The token buttons stand 46 units apart, and the last is narrowed to 38 so that
    // the row ends at 322 with the body edit below; another token needs a second row.
    t.push_back(DialogEx(IDD_ALARM_BY_MAIL, u"@#Mail Setting:@@1-70-090525", kCaptioned, 330, 300, {
        LText(u"@#Mail From:@@1-70-090320", IDC_MAIL_FROM_LABEL, 8, 10, 70, 10),
        EditText(IDC_MAIL_FROM, 80, 8, 182, 13, ES_READONLY | ES_AUTOHSCROLL),
        PushButton(u"@#Setting...@@1-70-090320", IDC_MAIL_SETTING, 266, 7, 56, 14),
        LText(u"@#Group List:@@1-70-090320", IDC_MAIL_GROUPS_LABEL, 8, 28, 70, 10),
        EditText(IDC_MAIL_GROUPS, 80, 26, 182, 24, ES_READONLY | kMultiLine),
        PushButton(u"@#Add...@@1-70-090320", IDC_MAIL_ADD, 266, 26, 56, 14),
        LText(u"@#User List:@@1-70-090320", IDC_MAIL_USERS_LABEL, 8, 56, 70, 10),
        EditText(IDC_MAIL_USERS, 80, 54, 182, 24, ES_READONLY | kMultiLine),
        RadioButton(u"@#Use System Setting@@1-70-090320", IDC_MAIL_SYSTEM, 8, 84, 150, 10, WS_GROUP | WS_TABSTOP),
        RadioButton(u"@#Use Individual Setting@@1-70-090320", IDC_MAIL_INDIVIDUAL, 164, 84, 158, 10),
        LText(u"@#Send times per day:@@1-70-090320", IDC_MAIL_PER_DAY_LABEL, 20, 100, 110, 10),
        EditText(IDC_MAIL_PER_DAY, 132, 98, 40, 13, ES_NUMBER | WS_TABSTOP),
        LText(u"@#(0:No Limit)@@1-70-090320", 0xFFFF, 176, 100, 100, 10),
        LText(u"@#Time between alarm send:@@1-70-090320", IDC_MAIL_INTERVAL_LABEL, 20, 118, 110, 10),
        EditText(IDC_MAIL_INTERVAL, 132, 116, 40, 13, ES_NUMBER | WS_TABSTOP),
        LText(u"@#(Minutes)@@1-70-090320", 0xFFFF, 176, 118, 100, 10),
        Hidden(CheckBox(u"@#Attach Image@@1-70-090320", IDC_MAIL_ATTACH, 20, 136, 80, 10)),
        Hidden(ComboBox(IDC_MAIL_RESOLUTION, 104, 134, 50, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP)),
        Hidden(ComboBox(IDC_MAIL_FILE_TYPE, 158, 134, 50, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP)),
        Hidden(ComboBox(IDC_MAIL_PICTURES, 212, 134, 40, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP)),
        LText(u"@#Subject:@@1-70-090320", IDC_MAIL_SUBJECT_LABEL, 8, 154, 70, 10),
        EditText(IDC_MAIL_SUBJECT, 80, 152, 200, 13),
        LText(u"(1~256)", 0xFFFF, 284, 154, 40, 10),
        LText(u"@#Content:@@1-70-090320", IDC_MAIL_BODY_LABEL, 8, 170, 70, 10),
        PushButton(u"@#DEVNAME@@1-70-090320", IDC_TOKEN_DEVNAME, 8, 182, 44, 12),
        PushButton(u"@#DESCRIPT@@1-70-090320", IDC_TOKEN_DESCRIPT, 54, 182, 44, 12),
        PushButton(u"@#INST@@1-70-090320", IDC_TOKEN_INSTRUCT, 100, 182, 44, 12),
        PushButton(u"@#DATE@@1-70-090320", IDC_TOKEN_DATE, 146, 182, 44, 12),
        PushButton(u"@#TIME@@1-70-090320", IDC_TOKEN_TIME, 192, 182, 44, 12),
        PushButton(u"@#RULENAME@@1-70-090320", IDC_TOKEN_RULENAME, 238, 182, 44, 12),
        PushButton(u"@#PRI@@1-70-090320", IDC_TOKEN_PRI, 284, 182, 38, 12),
        EditText(IDC_MAIL_BODY, 8, 198, 314, 76, kMultiLine),
        DefPushButton(u"@#OK@@1-70-090320", IDOK, 210, 280, 54, 14),
        PushButton(u"@#Cancel@@1-70-090320", IDCANCEL, 268, 280, 54, 14),
    }));
    // LVS_SHOWSELALWAYS keeps the selected accounts visible when the focus leaves the list. The
    // hidden search row lies on the same strip as the receiver heading, at 142 against 144, so the
    // two cannot be shown together in this layout.
    t.push_back(DialogEx(IDD_ADD_USER_LIST, u"@#Add Mail Lists@@1-70-090320", kCaptioned, 330, 250, {
        Control(u"", IDC_PICKER_LIST, u"SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                8, 8, 314, 130),
        Hidden(LText(u"@#Search User Account:@@1-70-090320", 0xFFFF, 8, 142, 100, 10)),
        Hidden(EditText(IDC_PICKER_SEARCH, 110, 140, 100, 13)),
        LText(u"@#Receiver List:@@1-70-090320", 0xFFFF, 8, 144, 120, 10),
        LText(u"@#Group List:@@1-70-090320", 0xFFFF, 16, 160, 70, 10),
        EditText(IDC_PICKER_GROUPS, 88, 158, 234, 28, ES_READONLY | kMultiLine),
        LText(u"@#User List:@@1-70-090320", 0xFFFF, 16, 192, 70, 10),
        EditText(IDC_PICKER_USERS, 88, 190, 234, 28, ES_READONLY | kMultiLine),
        DefPushButton(u"@#OK@@1-70-090320", IDOK, 210, 230, 54, 14),
        PushButton(u"@#Cancel@@1-70-090320", IDCANCEL, 268, 230, 54, 14),
    }));
    // The pattern's tool bar reaches 100 pixels left of the pattern frame: the gap after the
    // trees' frame is wider than that at the usual dialog fonts.
    t.push_back(DialogEx(IDD_ALARM_POPUP_CONFIG, u"@#Modify Alarm Popup@@1-6-090219", kCaptioned | WS_THICKFRAME,
                         542, 330, {
        Control(u"", IDC_POPUP_TREE_FRAME, u"STATIC", kFrame, 6, 6, 130, 296),
        Control(u"", IDC_POPUP_PATTERN_FRAME, u"STATIC", kFrame, 212, 6, 324, 296),
        DefPushButton(u"@#OK@@1-6-090219", IDOK, 422, 310, 54, 14),
        PushButton(u"@#Cancel@@1-6-090219", IDCANCEL, 482, 310, 54, 14),
    }));
    return t;
}

} // namespace

HINSTANCE WizardModule()
{
    // A function-local static is initialised once, even when several threads make the first call,
    // so the templates are built and registered a single time.
    static const HINSTANCE module = RegisterResourceModule(u"PelionAlarmWizard", Templates());
    return module;
}

} // namespace pelion::alarm::wizard

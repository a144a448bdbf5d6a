/*
 * Gives names to the numbers that connect the wizard code to its dialog templates. Windows finds
 * templates and controls by number alone, so each value has to agree with the resource script.
 * Being inline constexpr, the constants can be included in many source files without duplicate
 * definitions.
 */
#pragma once

// Template and control ids of the alarm-rule wizard and its dialogs.

namespace pelion::alarm::wizard::res {

// The wizard framework's buttons, shared by every wizard template.
inline constexpr int ID_WIZBACK = 32794;
// The numbers do not follow button order: Back, Cancel, Finish, Next. ID_WIZFINISH is also the
// result with which a finished wizard closes.
inline constexpr int ID_WIZCANCEL = 32795;
inline constexpr int ID_WIZFINISH = 32796;
inline constexpr int ID_WIZNEXT = 32797;

// A page's OnWizardNext or OnWizardBack may return a template id as its target, so no page
// template may use 0 or -1, which mean neighbour and stay.
inline constexpr int IDD_ALARM_RULE_WIZARD = 514;
inline constexpr int IDD_RULE_BASIC = 488;
inline constexpr int IDD_RULE_CONDITION = 489;
inline constexpr int IDD_RULE_REACTION = 490;
inline constexpr int IDD_RULE_SUMMARY = 491;

inline constexpr int IDC_WIZARD_FRAME = 1338;
inline constexpr int IDC_STEP_BANNER = 2036;

// Basic step.
inline constexpr int IDC_RULE_ENABLE = 1269;
inline constexpr int IDC_RULE_NAME = 1509;
inline constexpr int IDC_RULE_DESCRIPTION = 1507;
inline constexpr int IDC_RULE_INSTRUCTION = 1508;
inline constexpr int IDC_RULE_PRIORITY = 1132;
inline constexpr int IDC_RULE_SCHEDULE = 1133;
inline constexpr int IDC_RULE_SCHEDULE_EDIT = 1016;
inline constexpr int IDC_RULE_SCHEDULE_NEW = 1017;

// Condition and action steps.
inline constexpr int IDC_CONDITION_GRID_FRAME = 2062;
inline constexpr int IDC_CONDITION_SUMMARY_FRAME = 2086;
inline constexpr int IDC_REACTION_GRID_FRAME = 2061;
inline constexpr int IDC_REACTION_SUMMARY_FRAME = 2060;
// Not looked up in a template: SetupGrids assigns these two ids when it creates the grid windows,
// so they must differ from the other control ids on the same page.
inline constexpr int IDC_SELECTION_GRID = 255;
inline constexpr int IDC_SUMMARY_GRID = 254;
inline constexpr int IDC_CONDITION_RESET = 1051;
inline constexpr int IDC_LOGIC_AND = 1756;
inline constexpr int IDC_LOGIC_OR = 1782;

// Summary step.
inline constexpr int IDC_SUMMARY_FRAME = 1906;

// SMTP settings.
inline constexpr int IDD_SMTP_SETTING = 503;
inline constexpr int IDC_SMTP_SENDER = 1541;
inline constexpr int IDC_SMTP_SERVER = 1587;
inline constexpr int IDC_SMTP_TEST = 1080;
inline constexpr int IDC_SMTP_AUTH = 1287;
inline constexpr int IDC_SMTP_ACCOUNT = 1584;
inline constexpr int IDC_SMTP_PASSWORD = 1586;
inline constexpr int IDC_SMTP_PORT = 1585;
inline constexpr int IDC_SMTP_ENCRYPTION = 1167;
// The label numbers 1944, 1945, 1946, 1948 and 1950 appear again in the mail action dialog. That
// works because GetDlgItem searches the children of one window; a control moved between the two
// dialogs could collide.
inline constexpr int IDC_SMTP_SENDER_LABEL = 1944;
inline constexpr int IDC_SMTP_SERVER_LABEL = 1945;
inline constexpr int IDC_SMTP_ACCOUNT_LABEL = 1946;
inline constexpr int IDC_SMTP_PASSWORD_LABEL = 1948;
inline constexpr int IDC_SMTP_PORT_LABEL = 1950;

// Mail action.
inline constexpr int IDD_ALARM_BY_MAIL = 501;
inline constexpr int IDC_MAIL_FROM = 2069;
// Equals IDC_SMTP_PORT_LABEL, so the number alone does not identify a label without knowing its
// dialog.
inline constexpr int IDC_MAIL_FROM_LABEL = 1950;
inline constexpr int IDC_MAIL_SETTING = 1066;
inline constexpr int IDC_MAIL_ADD = 1043;
inline constexpr int IDC_MAIL_GROUPS = 1542;
inline constexpr int IDC_MAIL_USERS = 1543;
inline constexpr int IDC_MAIL_SYSTEM = 2121;
inline constexpr int IDC_MAIL_INDIVIDUAL = 2122;
inline constexpr int IDC_MAIL_PER_DAY = 1580;
inline constexpr int IDC_MAIL_PER_DAY_LABEL = 1306;
inline constexpr int IDC_MAIL_INTERVAL = 1579;
inline constexpr int IDC_MAIL_INTERVAL_LABEL = 1305;
inline constexpr int IDC_MAIL_ATTACH = 1272;
inline constexpr int IDC_MAIL_RESOLUTION = 1206;
inline constexpr int IDC_MAIL_FILE_TYPE = 1200;
inline constexpr int IDC_MAIL_PICTURES = 1202;
inline constexpr int IDC_MAIL_SUBJECT = 1592;
inline constexpr int IDC_MAIL_SUBJECT_LABEL = 1944;
inline constexpr int IDC_MAIL_BODY = 1518;
inline constexpr int IDC_MAIL_BODY_LABEL = 1945;
inline constexpr int IDC_MAIL_GROUPS_LABEL = 1946;
inline constexpr int IDC_MAIL_USERS_LABEL = 1948;
inline constexpr int IDC_TOKEN_DEVNAME = 2123;
inline constexpr int IDC_TOKEN_DESCRIPT = 2124;
inline constexpr int IDC_TOKEN_INSTRUCT = 2125;
inline constexpr int IDC_TOKEN_DATE = 2126;
inline constexpr int IDC_TOKEN_RULENAME = 2127;
inline constexpr int IDC_TOKEN_PRI = 2128;
// The token ids skip 2129, so a range from IDC_TOKEN_DEVNAME to IDC_TOKEN_TIME would include a
// number that no constant here names.
inline constexpr int IDC_TOKEN_TIME = 2130;

// Receiver picker.
inline constexpr int IDD_ADD_USER_LIST = 502;
inline constexpr int IDC_PICKER_LIST = 1636;
inline constexpr int IDC_PICKER_GROUPS = 1568;
inline constexpr int IDC_PICKER_USERS = 1569;
inline constexpr int IDC_PICKER_SEARCH = 1574;

// Alarm pop-up layout.
inline constexpr int IDD_ALARM_POPUP_CONFIG = 523;
inline constexpr int IDC_POPUP_TREE_FRAME = 2090;
inline constexpr int IDC_POPUP_PATTERN_FRAME = 2023;
inline constexpr int IDC_POPUP_TREE = 2107;

} // namespace pelion::alarm::wizard::res

/*
 * Builds the dialog templates of the event module in code and registers them under one module
 * handle. EventModule calls EventTemplates once and keeps the handle; the dialog classes refer to
 * a template by its IDD constant and to its controls by their IDC constants. Each control's four
 * numbers are x, y, width and height in dialog units, and the order of the entries is also the tab
 * order. Texts starting with "@#" are translation keys, which CDlgQueryWaiting and CEventLogSearch
 * replace through TranslateDialog.
 */
#include "Pelion/event/dialogs/EventResources.h"

#include "Pelion/event/dialogs/Resource.h"

namespace pelion::event {

using namespace wq::mfc;
using namespace res;

namespace {

// Report view is required by the query-waiting list: the columns its dialog inserts are shown in
// that view only.
constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCentred = 0x0001; // SS_CENTER
// These three are the window class names of the Windows common controls. Each class must be
// registered before a dialog using it is created, otherwise creation of the control fails.
constexpr const WCHAR* kListView = u"SysListView32";
constexpr const WCHAR* kDatePicker = u"SysDateTimePick32";
constexpr const WCHAR* kSlider = u"msctls_trackbar32";
// ES_NUMBER restricts typing to digits but checks no range, so code reading such a field has to
// handle an empty or too large value itself.
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP;
// Without WS_TABSTOP the Tab key passes over the field. Read-only blocks the operator's typing,
// not text set by the program.
constexpr DWORD kReadOnlyNumber = ES_AUTOHSCROLL | ES_NUMBER | ES_READONLY;

} // namespace

// The function-local static makes the first call register the templates; later calls return the
// same handle without building them again.
HINSTANCE EventModule()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionEvent", EventTemplates());
    return module;
}

// Returns a newly built vector on each call and registers nothing itself. Labels share IDC_STATIC
// and so cannot be addressed individually; a label that code must reach needs an id of its own.
std::vector<DialogTemplate> EventTemplates()
{
    std::vector<DialogTemplate> t;
    // WS_THICKFRAME lets the operator resize the dialog, which the SetResize calls in its
    // OnInitDialog rely on. The Close button carries IDOK, so pressing it arrives in OnOK. The
    // controls are 329 wide from x 7 and end at 336, leaving the same margin of 7 in a width of
    // 343.
    t.push_back(DialogEx(IDD_QUERY_WAITING, u"@#Waiting Orvalis Response@@1-37-090219",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, 343, 137,
                     {
                         Control(u"", IDC_QUERY_LIST, kListView, kReportList, 7, 7, 329, 88),
                         Control(u"", IDC_QUERY_STATUS, u"STATIC", kCentred, 7, 99, 329, 12),
                         DefPushButton(u"@#Close@@1-37-090219", IDOK, 7, 116, 329, 14),
                     }));
    // Controls at x 20 depend on the check box at x 10 above them. The combo box height of 120
    // includes the dropped-down list, which is why it overlaps the rows below. There is no search
    // or reset button here; both commands reach the dialog as registered messages.
    t.push_back(DialogEx(IDD_EVENT_LOG_SEARCH, u"", WS_CHILD, 212, 246,
                     {
                         LText(u"@#Search by Orvalis:@@1-39-090219", IDC_STATIC, 10, 10, 190, 10),
                         ComboBox(IDC_SEARCH_RECORDER, 10, 22, 190, 120),
                         CheckBox(u"@#Search by Time@@1-39-090219", IDC_SEARCH_BY_TIME, 10, 44, 190, 10),
                         LText(u"@#From:@@1-39-090219", IDC_STATIC, 20, 60, 30, 10),
                         Control(u"", IDC_SEARCH_FROM, kDatePicker, WS_TABSTOP, 52, 58, 148, 14),
                         LText(u"@#To:@@1-39-090219", IDC_STATIC, 20, 78, 30, 10),
                         Control(u"", IDC_SEARCH_TO, kDatePicker, WS_TABSTOP, 52, 76, 148, 14),
                         CheckBox(u"@#Search by Category@@1-39-090219", IDC_SEARCH_BY_CATEGORY, 10, 100, 190, 10),
                         CheckBox(u"@#System Event@@1-39-090219", IDC_SEARCH_SYSTEM, 20, 116, 180, 10),
                         CheckBox(u"@#User Event@@1-39-090219", IDC_SEARCH_USER, 20, 130, 180, 10),
                         CheckBox(u"@#Camera Event@@1-39-090219", IDC_SEARCH_CAMERA, 20, 144, 180, 10),
                     }));
    // The template holds no controls, so anything visible inside this window has to be created at
    // run time.
    t.push_back(DialogEx(IDD_EVENT_LOG_VIEW, u"", WS_CHILD, 387, 307, {}));
    // The rows are packed closely: the picture ends at y 36, the camera text runs from 38 to 46
    // and the time from 46 to 54, in a height of 55. A larger font or another row needs a taller
    // template.
    t.push_back(DialogEx(IDD_SNAPSHOT_ITEM, u"", WS_CHILD, 73, 55,
                     {
                         Control(u"", IDC_SNAPSHOT_PICTURE, u"STATIC", 0, 1, 2, 71, 34),
                         RText(u"", IDC_SNAPSHOT_CAMERA, 2, 38, 69, 8),
                         LText(u"", IDC_SNAPSHOT_TIME, 2, 46, 69, 8),
                     }));
    // Both time pickers start disabled and the three numbers are read-only, so the operator can
    // change none of them until code enables or fills them. The hidden preview box still exists as
    // a control and keeps its place at y 316, which explains the gap above the last check box.
    t.push_back(DialogEx(IDD_OBJECT_SEARCH, u"", WS_CHILD, 212, 354,
                     {
                         LText(u"@#Search by Orvalis:@@1-77-090429", IDC_STATIC, 10, 8, 190, 10),
                         ComboBox(IDC_OBJECT_RECORDER, 10, 19, 190, 120),
                         LText(u"@#Select a camera:@@1-77-090429", IDC_STATIC, 10, 37, 190, 10),
                         ComboBox(IDC_OBJECT_CAMERA, 10, 48, 190, 120),
                         Control(u"", IDC_VIEWER_FRAME, u"STATIC", 0, 10, 67, 190, 130),
                         PushButton(u"", IDC_OBJECT_SETUP, 176, 200, 24, 20),
                         LText(u"@#Start time:@@1-78-090514", IDC_STATIC, 10, 224, 60, 10),
                         Control(u"", IDC_OBJECT_FROM, kDatePicker, WS_DISABLED, 72, 222, 128, 14),
                         LText(u"@#End time:@@1-78-090814", IDC_STATIC, 10, 242, 60, 10),
                         Control(u"", IDC_OBJECT_TO, kDatePicker, WS_DISABLED, 72, 240, 128, 14),
                         LText(u"@#Sensitivity:@@1-Missing Object Search-100526", IDC_STATIC, 10, 262, 140, 10),
                         EditText(IDC_OBJECT_SENSITIVITY, 152, 260, 48, 13, kReadOnlyNumber),
                         LText(u"@#Minimum Time Between Frames(ms):@@1-77-090507", IDC_STATIC, 10, 280, 140, 10),
                         EditText(IDC_OBJECT_MIN_INTERVAL, 152, 278, 48, 13, kReadOnlyNumber),
                         LText(u"@#Consecutive Time Hits(sec):@@1-77-090507", IDC_STATIC, 10, 298, 140, 10),
                         EditText(IDC_OBJECT_HITS, 152, 296, 48, 13, kReadOnlyNumber),
                         Hidden(CheckBox(u"@#Preview Detection OSD@@1-77-090507", IDC_OBJECT_PREVIEW_OSD, 10, 316,
                                         190, 10, WS_TABSTOP | WS_DISABLED)),
                         CheckBox(u"@#Stop When Found@@1-77-090507", IDC_OBJECT_STOP_WHEN_FOUND, 10, 332, 190, 10),
                     }));
    // IDC_VIEWER_FRAME also occurs in the object-search template; that works because a control id
    // has to be unique only within its own dialog. The sensitivity field is read-only beside the
    // slider, while interval and hits can be typed. The text "(1~32)" is only a label: the
    // template gives the slider no range, so code has to set it. The sensitivity caption has its
    // own id, unlike the other labels.
    t.push_back(DialogEx(IDD_SEARCH_CONDITION, u"", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 680, 438,
                     {
                         Control(u"", IDC_VIEWER_FRAME, u"STATIC", 0, 6, 6, 512, 403),
                         GroupBox(u"@#Illustration@@1-78-090815", IDC_STATIC, 524, 6, 150, 62),
                         Control(u"", IDC_LEGEND_FIRST, u"STATIC", 0, 532, 18, 134, 12),
                         Control(u"", IDC_LEGEND_MIN, u"STATIC", 0, 532, 34, 134, 12),
                         Control(u"", IDC_LEGEND_MAX, u"STATIC", 0, 532, 50, 134, 12),
                         GroupBox(u"@#Time range@@1-78-090815", IDC_STATIC, 524, 74, 150, 80),
                         LText(u"@#Start time:@@1-78-090514", IDC_STATIC, 532, 86, 134, 10),
                         Control(u"", IDC_CONDITION_START, kDatePicker, WS_TABSTOP, 532, 97, 134, 14),
                         LText(u"@#End time:@@1-78-090814", IDC_STATIC, 532, 117, 134, 10),
                         Control(u"", IDC_CONDITION_END, kDatePicker, WS_TABSTOP, 532, 128, 134, 14),
                         GroupBox(u"@#Advanced parameter settings@@1-78-090815", IDC_STATIC, 524, 160, 150, 156),
                         LText(u"@#Sensitivity:@@1-78-090507", IDC_CONDITION_SENSITIVITY_LABEL, 532, 172, 134, 10),
                         Control(u"", IDC_CONDITION_SLIDER, kSlider, WS_TABSTOP, 532, 184, 134, 16),
                         EditText(IDC_CONDITION_SENSITIVITY, 532, 204, 40, 13, kReadOnlyNumber),
                         LText(u"(1~32)", IDC_STATIC, 576, 206, 60, 10),
                         LText(u"@#Mimimun time between frames:@@1-78-090815", IDC_STATIC, 532, 226, 134, 10),
                         EditText(IDC_CONDITION_MIN_INTERVAL, 532, 238, 60, 13, kNumber),
                         LText(u"@#millisecond(s)@@1-78-090815", IDC_STATIC, 596, 240, 70, 10),
                         LText(u"@#Consecutive time hits:@@1-78-090815", IDC_STATIC, 532, 262, 134, 10),
                         EditText(IDC_CONDITION_HITS, 532, 274, 60, 13, kNumber),
                         LText(u"@#second(s)@@1-78-090815", IDC_STATIC, 596, 276, 70, 10),
                         DefPushButton(u"OK", IDOK, 532, 416, 66, 16),
                         PushButton(u"Cancel", IDCANCEL, 604, 416, 66, 16),
                     }));
    return t;
}

} // namespace pelion::event

// The templates of the Halden, second-generation Halden, Sanyo and DynaColor motion pages, in
// dialog units, laid out as the other motion pages': the live preview on the left with the
// windows or cells drawn over it, the page's controls on the right.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "Pelion/settings/camera/MotionTemplates.h"
#include "platform/mfc/ListCtrl.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the third group of motion page templates, which MotionPageTemplates appends to the common
// module. Each page function adds the shared frame, then its controls, and moves the items into an
// 800 x 600 child dialog. Two pages share the window list helper and its ids, and two share the
// slider row helper, whose box style decides whether a number can be typed. The DynaColor page
// computes many of its ids, so its rows depend on the order of the constants in the resource
// header.
constexpr DWORD kMotionCPageStyle = WS_CHILD;
constexpr DWORD kMotionCBlackRect = 0x0004; // SS_BLACKRECT
// Without UDS_AUTOBUDDY the spin control has to be tied to its edit box at run time. Until then
// its arrows have no box to update.
constexpr DWORD kMotionCSpin = 0x0002 | 0x0004 | 0x0020; // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS
constexpr const WCHAR* kMotionCTrackbar = u"msctls_trackbar32";

// Uses the same ids and positions as the frames of the other groups, so code that works with the
// preview or the link need not know which group a page is from.
void AddMotionCFrame(std::vector<DialogItem>& items, const WCHAR* liveLabel)
{
    items.push_back(LText(liveLabel, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kMotionCBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
}

/** A label, a slider and the box that shows its number, on one row. */
void AddMotionCSliderRow(std::vector<DialogItem>& items, int labelId, const WCHAR* label, int slider, int box, int x,
                         int y, int labelWidth, DWORD boxStyle)
{
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    // The slider is 130 units wide here, 20 less than in the first group. On the Halden2 page,
    // with x 350 and a label width of 140, it runs from 492 to 622 and the box from 626 to 656.
    // With 20 more units the box would end at 676, past the group's edge at 670.
    items.push_back(Control(u"", slider, kMotionCTrackbar, WS_TABSTOP, x + labelWidth + 2, y, 130, 14));
    items.push_back(EditText(box, x + labelWidth + 136, y, 30, 13, boxStyle));
}

/** The list of windows with New and Del beside it. */
void AddMotionCWindowList(std::vector<DialogItem>& items, const WCHAR* label, const WCHAR* newText,
                          const WCHAR* deleteText, int width)
{
    // Both pages that call this get the same list and button ids, so code for the list can serve
    // either one.
    items.push_back(LText(label, IDC_SLOT_WINDOWS_LABEL, 340, 20, 150, 10));
    items.push_back(Control(u"", IDC_SLOT_WINDOWS, u"SysListView32",
                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER, 340, 32, width, 90));
    // The buttons keep 6 units from the list whatever its width: a width of 200 puts them at 546,
    // a width of 120 at 466.
    items.push_back(PushButton(newText, IDC_SLOT_NEW, 346 + width, 32, 50, 14));
    items.push_back(PushButton(deleteText, IDC_SLOT_DELETE, 346 + width, 50, 50, 14));
}

DialogTemplate HaldenMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionCFrame(items, u"@#Live Viewer@@1-84-090625");
    AddMotionCWindowList(items, u"@#Windows Name:@@1-84-090625", u"@#New@@1-84-090625", u"@#Del@@1-84-090625", 200);
    items.push_back(GroupBox(u"", IDC_HALDEN_VIEW_GROUP, 340, 128, 200, 40));
    items.push_back(RadioButton(u"@#View All Windows@@1-84-090625", IDC_HALDEN_VIEW_ALL, 350, 138, 180, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#View Selected Window@@1-84-090625", IDC_HALDEN_VIEW_SELECTED, 350, 152, 180, 12));
    items.push_back(GroupBox(u"", IDC_SLOT_VALUES, 340, 174, 290, 52));
    // This page passes a read-only style, so its two numbers can be changed only through the
    // sliders.
    AddMotionCSliderRow(items, IDC_HALDEN_TRIGGER_LABEL, u"@#Trigger Level:@@1-84-090625", IDC_HALDEN_TRIGGER,
                        IDC_HALDEN_TRIGGER_TEXT, 350, 186, 80, ES_READONLY | ES_CENTER);
    AddMotionCSliderRow(items, IDC_HALDEN_SENSITIVITY_LABEL, u"@#Sensitivity:@@1-84-090625", IDC_HALDEN_SENSITIVITY,
                        IDC_HALDEN_SENSITIVITY_TEXT, 350, 204, 80, ES_READONLY | ES_CENTER);
    return DialogEx(IDD_HALDEN_MOTION, u"", kMotionCPageStyle, 800, 600, std::move(items));
}

DialogTemplate Halden2MotionPage()
{
    std::vector<DialogItem> items;
    AddMotionCFrame(items, u"@#Live Viewer@@1-Halden Motion Page-100622");
    items.push_back(CheckBox(u"@#Motion Detection@@1-Halden Motion Page-100622", IDC_HALDEN2_MOTION, 340, 20, 200, 12));
    items.push_back(GroupBox(u"", IDC_HALDEN2_GROUP, 340, 38, 330, 92));
    items.push_back(CheckBox(u"@#Enable@@1-Halden Motion Page-100622", IDC_HALDEN2_ENABLE, 350, 50, 150, 12));
    // These boxes accept typing, so slider and box can each change the value and code must carry
    // it both ways. ES_NUMBER does not enforce the range in the caption: 999 fits the SAD box
    // although the caption says 0 to 200.
    const DWORD box = ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP;
    AddMotionCSliderRow(items, IDC_HALDEN2_MVT_LABEL, u"@#Motion vector threshold(0~5000):@@1-Halden Motion Page-100622",
                        IDC_HALDEN2_MVT, IDC_HALDEN2_MVT_TEXT, 350, 70, 140, box);
    AddMotionCSliderRow(items, IDC_HALDEN2_SAD_LABEL, u"@#SAD threshold(0~200):@@1-Halden Motion Page-100622",
                        IDC_HALDEN2_SAD, IDC_HALDEN2_SAD_TEXT, 350, 90, 140, box);
    AddMotionCSliderRow(items, IDC_HALDEN2_SENSITIVITY_LABEL, u"@#Sensitivity(1~100):@@1-Halden Motion Page-100622",
                        IDC_HALDEN2_SENSITIVITY, IDC_HALDEN2_SENSITIVITY_TEXT, 350, 110, 140, box);
    return DialogEx(IDD_HALDEN2_MOTION, u"", kMotionCPageStyle, 800, 600, std::move(items));
}

DialogTemplate SanyoMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionCFrame(items, u"@#Live Viewer@@1-95-100324");
    items.push_back(LText(u"@#Motion Alarm:@@1-95-100324", IDC_STATIC, 340, 22, 86, 10));
    items.push_back(ComboBox(IDC_SANYO_MODE, 430, 20, 100, 80));
    items.push_back(LText(u"@#Motion Duration:@@1-Sanyo motion duration-100327", IDC_STATIC, 340, 40, 86, 10));
    items.push_back(ComboBox(IDC_SANYO_DURATION, 430, 38, 100, 120));
    // The Sensitivity and Face Detect captions occur in this group and again in the next, with
    // IDC_STATIC as their id. Only the combo ids tell the mask's values from the area's.
    items.push_back(GroupBox(u"@#Motion Mask:@@1-95-100324", IDC_SANYO_MASK_GROUP, 340, 60, 290, 52));
    items.push_back(LText(u"@#Sensitivity:@@1-95-100324", IDC_STATIC, 350, 76, 76, 10));
    items.push_back(ComboBox(IDC_SANYO_MASK_SENSITIVITY, 430, 74, 100, 120));
    items.push_back(LText(u"@#Face Detect:@@1-95-100324", IDC_STATIC, 350, 94, 76, 10));
    items.push_back(ComboBox(IDC_SANYO_MASK_FACE, 430, 92, 100, 80));
    items.push_back(GroupBox(u"@#Motion Detect:@@1-95-100324", IDC_SANYO_DETECT_GROUP, 340, 118, 290, 88));
    items.push_back(LText(u"@#Area:@@1-Sanyo Motion Area-100401", IDC_STATIC, 350, 134, 76, 10));
    items.push_back(ComboBox(IDC_SANYO_AREA, 430, 132, 100, 120));
    items.push_back(CheckBox(u"@#Enable:@@1-Sanyo Motion Area enable-100401", IDC_SANYO_AREA_ENABLE, 350, 150, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-95-100324", IDC_STATIC, 350, 170, 76, 10));
    items.push_back(ComboBox(IDC_SANYO_AREA_SENSITIVITY, 430, 168, 100, 120));
    items.push_back(LText(u"@#Face Detect:@@1-95-100324", IDC_STATIC, 350, 188, 76, 10));
    items.push_back(ComboBox(IDC_SANYO_AREA_FACE, 430, 186, 100, 80));
    // Lies below the preview and is wrapped in Hidden, so code has to reveal it when the warning
    // applies.
    items.push_back(Hidden(LText(u"@#Warning: You have to set up Analytic mode through camera web configuration@@1-Sanyo Motion Page-100709",
                                 IDC_SANYO_WARNING, 6, 264, 320, 20)));
    return DialogEx(IDD_SANYO_MOTION, u"", kMotionCPageStyle, 800, 600, std::move(items));
}

DialogTemplate DynaColorMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionCFrame(items, u"@#Live Viewer@@1-84-090625");
    AddMotionCWindowList(items, u"@#Window ID:@@1-DynaColor Motion Page-100628", u"@#New@@1-DynaColor Video Page-100628",
                         u"@#Del@@1-DynaColor Video Page-100628", 120);
    items.push_back(GroupBox(u"@#Motion Detection Settings@@1-DynaColor Motion Page-100628", IDC_SLOT_VALUES, 340, 130,
                             300, 94));
    // This array and the next are read by the same index, so their order must agree: "detection"
    // belongs to IDC_DYNACOLOR_LEVEL. Reordering only one would put captions beside the wrong
    // boxes.
    const WCHAR* const labels[4] = {u"pixel_interval", u"detection", u"sensitivity", u"time_interval"};
    const int edits[4] = {IDC_DYNACOLOR_PIXEL_INTERVAL, IDC_DYNACOLOR_LEVEL, IDC_DYNACOLOR_SENSITIVITY,
                          IDC_DYNACOLOR_TIME_INTERVAL};
    // Rows are 18 units apart. The last one, i = 3, starts at 200 and ends at 213, inside the
    // group that closes at 224; a fifth row would not fit.
    for (int i = 0; i < 4; ++i) {
        const int y = 146 + i * 18;
        items.push_back(LText(labels[i], IDC_DYNACOLOR_FIRST_LABEL + i, 350, y + 2, 140, 10));
        items.push_back(EditText(edits[i], 492, y, 36, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
        // The spin id is the edit id plus one, so the number after each of the four edit ids must
        // be reserved for it. The control starts at 528, where the 36-unit edit box ends.
        items.push_back(Control(u"", edits[i] + 1, u"msctls_updown32", kMotionCSpin, 528, y, 10, 13));
        // The bounds start out blank and are filled in by code. The lower one is right-aligned and
        // the upper one left-aligned, so both stay close to the tilde whatever their length.
        // Labels, lower bounds and upper bounds each need four consecutive ids in the header.
        items.push_back(RText(u"", IDC_DYNACOLOR_FIRST_LOWER + i, 542, y + 2, 30, 10));
        items.push_back(LText(u"~", IDC_STATIC, 576, y + 2, 8, 10));
        items.push_back(LText(u"", IDC_DYNACOLOR_FIRST_UPPER + i, 586, y + 2, 40, 10));
    }
    return DialogEx(IDD_DYNACOLOR_MOTION, u"", kMotionCPageStyle, 800, 600, std::move(items));
}

} // namespace

// Returns a new vector on each call, which the caller empties by moving the templates into its own
// list.
std::vector<DialogTemplate> MotionPageTemplatesC()
{
    std::vector<DialogTemplate> t;
    t.push_back(HaldenMotionPage());
    t.push_back(Halden2MotionPage());
    t.push_back(SanyoMotionPage());
    t.push_back(DynaColorMotionPage());
    return t;
}

} // namespace pelion::settings

// The motion pages' templates, in dialog units: the live preview on the left with the windows or
// cells drawn over it (the same place as on every camera page), the page's controls on the right.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionTemplates.h"
#include "platform/mfc/ListCtrl.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the dialog templates of the motion pages in memory and registers them as one resource
// module. Each page function fills a list of items, beginning with the shared preview frame, and
// moves it into an 800 x 600 child dialog. MotionPageTemplates joins these pages with the B and C
// groups, and MotionPagesModule passes the joined list to RegisterResourceModule and keeps the
// handle. Item order matters, because Windows takes the tab order and the radio groups from it.
// The templates only place controls: number ranges appear as text, and lists and sliders get no
// contents or limits here.
constexpr DWORD kMotionPageStyle = WS_CHILD;
constexpr DWORD kMotionBlackRect = 0x0004;        // SS_BLACKRECT
constexpr DWORD kMotionValueBox = ES_READONLY | ES_CENTER;
constexpr DWORD kMotionSlider = WS_TABSTOP;       // TBS_HORZ
// UDS_AUTOBUDDY is not among these flags, so the spin control does not adopt the edit box placed
// before it. It needs a buddy set with UDM_SETBUDDY before its arrows can change a number.
constexpr DWORD kMotionSpinBuddy = 0x0002 | 0x0004 | 0x0020; // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS
constexpr const WCHAR* kMotionTrackbar = u"msctls_trackbar32";

// Adds the preview, its caption and the link under the same ids on each page, so code that looks
// them up by id works for all of them. The preview covers x 6 to 326 and y 18 to 258; page
// controls therefore start at x 340, and notes below the picture at y 264. The link is
// right-aligned and ends at 196 + 130 = 326, flush with the preview.
void AddMotionFrame(std::vector<DialogItem>& items, const WCHAR* liveLabel)
{
    items.push_back(LText(liveLabel, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kMotionBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
}

/** A label, a slider and the read-only box that shows its number, on one row. */
void AddMotionSliderRow(std::vector<DialogItem>& items, int labelId, const WCHAR* label, int slider, int box, int x,
                        int y, int labelWidth = 70)
{
    // The label starts 2 units lower so that its 10 units are centred on the 14-unit slider. With
    // x 340 and the default width of 70, the slider runs from 412 to 562 and the box from 566 to
    // 596. A wider label pushes both to the right by the same amount.
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(Control(u"", slider, kMotionTrackbar, kMotionSlider, x + labelWidth + 2, y, 150, 14));
    // Nothing in a template ties an edit box to a trackbar, so the number shown changes only when
    // code writes it.
    items.push_back(EditText(box, x + labelWidth + 156, y, 30, 13, kMotionValueBox));
}

DialogTemplate AxisMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-11-090219");
    // WS_GROUP opens a radio group that continues in item order up to the next item with WS_GROUP.
    // The Excluded button must therefore follow without that style, or the two would no longer
    // exclude each other.
    items.push_back(RadioButton(u"@#Configure Included Windows@@1-11-090219", IDC_AXIS_EDIT_INCLUDED, 340, 20, 200, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Configure Excluded Windows@@1-11-090219", IDC_AXIS_EDIT_EXCLUDED, 340, 34, 200, 12));
    items.push_back(LText(u"@#Windows Name:@@1-11-090219", IDC_AXIS_WINDOWS_LABEL, 340, 54, 120, 10));
    // LVS_SHOWSELALWAYS keeps the selected row marked while the focus is on a slider or button.
    // Without it the mark would vanish as soon as the user left the list.
    items.push_back(Control(u"", IDC_AXIS_WINDOWS, u"SysListView32",
                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER, 340, 66, 200, 90));
    items.push_back(PushButton(u"@#New@@1-11-090219", IDC_AXIS_NEW, 546, 66, 50, 14));
    items.push_back(PushButton(u"@#Del@@1-11-090219", IDC_AXIS_DELETE, 546, 84, 50, 14));
    // A second WS_GROUP separates the view choice from the included/excluded choice above, so
    // picking one leaves the other as it was.
    items.push_back(RadioButton(u"@#View All Windows@@1-11-090219", IDC_AXIS_VIEW_ALL, 340, 162, 200, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#View Selected Window@@1-11-090219", IDC_AXIS_VIEW_SELECTED, 340, 176, 200, 12));
    // The label ids 315 to 317 are plain numbers and must stay distinct from the other ids on this
    // page. The IQEye page uses 315 and 317 for the same two captions; that causes no clash,
    // because ids are looked up within one dialog.
    AddMotionSliderRow(items, 315, u"@#Object Size:@@1-11-090219", IDC_AXIS_OBJECT_SIZE, IDC_AXIS_OBJECT_SIZE_TEXT,
                       340, 196);
    AddMotionSliderRow(items, 316, u"@#History:@@1-11-090219", IDC_AXIS_HISTORY, IDC_AXIS_HISTORY_TEXT, 340, 214);
    AddMotionSliderRow(items, 317, u"@#Sensitivity:@@1-11-090219", IDC_AXIS_SENSITIVITY, IDC_AXIS_SENSITIVITY_TEXT,
                       340, 232);
    items.push_back(Hidden(PushButton(u"@#Save@@1-11-090219", IDC_AXIS_SAVE, 546, 102, 50, 14)));
    items.push_back(GroupBox(u"@#Camera Tampering@@1-11-090219", IDC_AXIS_TAMPERING, 340, 254, 290, 50));
    items.push_back(LText(u"@#Minimum duration:@@1-11-090219", IDC_AXIS_DURATION_LABEL, 350, 270, 80, 10));
    // ES_NUMBER restricts typing to digits but does not check the value: 5 or 9999 can still be
    // entered. The range printed beside the box is only text.
    items.push_back(EditText(IDC_AXIS_DURATION, 432, 268, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    items.push_back(LText(u"@#seconds@@1-11-090219", IDC_AXIS_SECONDS, 476, 270, 40, 10));
    items.push_back(LText(u"(10 ~ 3600)", IDC_AXIS_DURATION_RANGE, 520, 270, 60, 10));
    items.push_back(CheckBox(u"@#Alarm for dark images.@@1-11-090219", IDC_AXIS_DARK_ALARM, 350, 286, 200, 12));
    return DialogEx(IDD_AXIS_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate SonyMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-21-090219");
    const WCHAR* const windows[] = {u"@#Window 1@@1-21-090219", u"@#Window 2@@1-21-090219", u"@#Window 3@@1-21-090219",
                                    u"@#Window 4@@1-21-090219"};
    // Lays the four windows out two by two: i % 2 picks the column and i / 2 the row. For i = 3
    // that gives x = 340 + 150 = 490 and y = 18 + 52 = 70. Boxes of 144 x 48 leave gaps of 6 and 4
    // units, and the right column ends at 634 like the groups below.
    for (int i = 0; i < 4; ++i) {
        const int x = 340 + (i % 2) * 150;
        const int y = 18 + (i / 2) * 52;
        items.push_back(GroupBox(u"", IDC_SONY_WINDOW_GROUPS[i], x, y, 144, 48));
        items.push_back(CheckBox(windows[i], IDC_SONY_WINDOW1 + i, x + 8, y + 10, 120, 12));
        // The ids are computed, so the resource header must keep the eight radio ids consecutive,
        // with Active before Inactive for each window: i = 2 uses IDC_SONY_ACTIVE1 + 4 and + 5.
        // WS_GROUP on each Active button gives every window its own pair.
        items.push_back(RadioButton(u"@#Active@@1-21-090219", IDC_SONY_ACTIVE1 + 2 * i, x + 16, y + 28, 58, 12,
                                    WS_TABSTOP | WS_GROUP));
        items.push_back(RadioButton(u"@#Inactive@@1-21-090219", IDC_SONY_ACTIVE1 + 2 * i + 1, x + 76, y + 28, 60, 12));
    }
    items.push_back(GroupBox(u"@#Threshold@@1-21-090219", IDC_SONY_THRESHOLD_GROUP, 340, 124, 294, 36));
    items.push_back(LText(u"@#Low@@1-21-090219", IDC_STATIC, 348, 142, 24, 10));
    // This row is placed by hand because AddMotionSliderRow leaves only 4 units between slider and
    // box. Here the slider ends at 554, the High caption starts at 558 and the box at 586.
    items.push_back(Control(u"", IDC_SONY_THRESHOLD, kMotionTrackbar, kMotionSlider, 374, 140, 180, 14));
    items.push_back(LText(u"@#High@@1-21-090219", IDC_STATIC, 558, 142, 24, 10));
    items.push_back(EditText(IDC_SONY_THRESHOLD_TEXT, 586, 140, 30, 13, kMotionValueBox));
    items.push_back(GroupBox(u"@#Object Size@@1-21-090219", IDC_SONY_SIZE_GROUP, 340, 164, 294, 32));
    // Starts a new radio group, which also closes the Active/Inactive pair of the fourth window.
    // Large, Medium and Small then exclude only one another.
    items.push_back(RadioButton(u"@#Large@@1-21-091012", IDC_SONY_LARGE, 348, 178, 80, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Medium@@1-21-091012", IDC_SONY_MEDIUM, 430, 178, 80, 12));
    items.push_back(RadioButton(u"@#Small@@1-21-091012", IDC_SONY_SMALL, 512, 178, 80, 12));
    items.push_back(GroupBox(u"@#Tampering@@1-21-091015", IDC_SONY_TAMPERING, 340, 200, 294, 48));
    items.push_back(CheckBox(u"@#Enable camera tampering detect@@1-21-091015", IDC_SONY_TAMPER_ENABLE, 348, 212, 200, 12));
    items.push_back(LText(u"@#Tamper level@@1-21-091015", IDC_SONY_TAMPER_LEVEL_LABEL, 348, 232, 70, 10));
    // For a drop-down combo box Windows counts the opened list in the height, so the 80 units may
    // reach past the group's lower edge at 248.
    items.push_back(ComboBox(IDC_SONY_TAMPER_LEVEL, 420, 230, 80, 80));
    items.push_back(LText(u"@#Warning: these settings is not available in H.264 selected for video codec.@@1-21-091029",
                          IDC_SONY_H264_WARNING, 6, 264, 320, 20));
    // This warning is wrapped in Hidden while the codec warning before it is not, so the two
    // differ in their starting state. Code that toggles them has to set both explicitly.
    items.push_back(Hidden(LText(u"@#Warning: these settings only work on the maximum resolution@@1-21-090219",
                                 IDC_SONY_RESOLUTION_WARNING, 340, 252, 294, 10)));
    return DialogEx(IDD_SONY_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate ArecontMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-10-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-10-090219", IDC_GRID_ENABLE, 340, 20, 150, 12));
    // The label width of 100 makes room for the longer captions. The slider then runs from 442 to
    // 592 and the box from 596 to 626.
    AddMotionSliderRow(items, IDC_ARECONT_OBJECT_SIZE_LABEL, u"@#Interested Object Size:@@1-10-090219",
                       IDC_ARECONT_OBJECT_SIZE, IDC_ARECONT_OBJECT_SIZE_TEXT, 340, 40, 100);
    AddMotionSliderRow(items, IDC_ARECONT_THRESHOLD_LABEL, u"@#Level threshold:@@241-Arecont Motion Page-100720",
                       IDC_ARECONT_THRESHOLD, IDC_ARECONT_THRESHOLD_TEXT, 340, 60, 100);
    items.push_back(Hidden(PushButton(u"@#Test@@1-10-090219", IDC_ARECONT_TEST, 340, 82, 50, 14)));
    return DialogEx(IDD_ARECONT_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate QuironMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-16-090219", IDC_GRID_ENABLE, 340, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-16-090219", IDC_QUIRON_SENSITIVITY_LABEL, 340, 42, 60, 10));
    items.push_back(ComboBox(IDC_QUIRON_SENSITIVITY, 404, 40, 80, 80));
    return DialogEx(IDD_QUIRON_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate Quiron2MotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-71-090323");
    items.push_back(CheckBox(u"@#Enable Motion Detection@@1-71-090323", IDC_QUIRON2_ENABLE, 340, 20, 180, 12));
    // The two mode buttons have no text of their own; separate labels stand beside them, so a
    // click on a label does not press the button. The second button carries no WS_GROUP, and the
    // items between the two must not either, or the pair would split.
    items.push_back(RadioButton(u"", IDC_QUIRON2_LEVEL_MODE, 340, 40, 12, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(LText(u"@#Sensitivity:@@1-71-090323", IDC_QUIRON2_SENSITIVITY_LABEL, 354, 42, 60, 10));
    items.push_back(ComboBox(IDC_QUIRON2_LEVEL, 418, 40, 80, 80));
    items.push_back(RadioButton(u"", IDC_QUIRON2_CUSTOM_MODE, 340, 60, 12, 12));
    items.push_back(EditText(IDC_QUIRON2_THRESHOLD, 418, 60, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    // Starts at 458, exactly where the 40-unit edit box at 418 ends.
    items.push_back(Control(u"", IDC_QUIRON2_SPIN, u"msctls_updown32", kMotionSpinBuddy, 458, 60, 10, 13));
    items.push_back(LText(u"@#(Customized Threshold)@@1-71-090929", IDC_QUIRON2_CUSTOM_LABEL, 472, 62, 120, 10));
    return DialogEx(IDD_QUIRON2_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate ZavioMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-8-090219");
    const WCHAR* const boxes[] = {u"@#Enable Window 1@@1-87-091028", u"@#Enable Window 2@@1-87-091028",
                                  u"@#Enable Window 3@@1-87-091028"};
    // The group, check box and slider ids come from arrays, so unlike on the Sony page they need
    // not be consecutive. Windows repeat every 66 units and are 62 tall, which leaves 4 between
    // them.
    for (int i = 0; i < 3; ++i) {
        const int y = 18 + i * 66;
        items.push_back(GroupBox(u"", IDC_ZAVIO_GROUP[i], 340, y, 300, 62));
        items.push_back(CheckBox(boxes[i], IDC_ZAVIO_ENABLE[i], 348, y + 10, 150, 12));
        // The braced list compiles only if both tuples have the same type. The captions differ in
        // length, but std::tuple deduces each literal as a pointer, so they match. For the second
        // window y is 84, which puts the threshold row at 110 and the sensitivity row at 127,
        // inside a group that ends at 146.
        for (const auto& [row, label, slider] : {std::tuple{0, u"@#Threshold:@@1-87-091028", IDC_ZAVIO_THRESHOLD[i]},
                                                 std::tuple{1, u"@#Sensitivity:@@1-87-091028", IDC_ZAVIO_SENSITIVITY[i]}}) {
            const int rowY = y + 26 + row * 17;
            items.push_back(LText(label, IDC_STATIC, 348, rowY + 2, 60, 10));
            items.push_back(LText(u"@#low@@1-87-091105", IDC_STATIC, 410, rowY + 2, 20, 10));
            items.push_back(Control(u"", slider, kMotionTrackbar, kMotionSlider, 432, rowY, 150, 14));
            items.push_back(LText(u"@#high@@1-87-091105", IDC_STATIC, 586, rowY + 2, 24, 10));
        }
    }
    return DialogEx(IDD_ZAVIO_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

/** The labels of a page of three regions with two numbers each. */
struct MotionRegionLabels {
    // Callers fill these fields by position, so swapping two of the same type still compiles and
    // silently exchanges captions or ids. The text members are bare pointers; both callers pass
    // string literals, which live as long as the program.
    unsigned id;
    const WCHAR* live;
    const WCHAR* enable[3];
    const WCHAR* first;
    const WCHAR* second;
    // One label id per region. A region given IDC_STATIC has a label that cannot be found by its
    // id.
    int firstLabels[3];
    int secondLabels[3];
};

// Serves two cameras whose pages differ only in captions, label ids and the warning. The edit
// boxes and check boxes have the same ids on both, so code can handle either page by region index.
// Regions start at y 18, 70 and 122, and the last ends at 170, just above the warning at 178.
DialogTemplate RegionMotionPage(const MotionRegionLabels& labels, const WCHAR* warning)
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, labels.live);
    for (int i = 0; i < 3; ++i) {
        const int y = 18 + i * 52;
        items.push_back(GroupBox(u"", IDC_REGION_GROUP[i], 340, y, 320, 48));
        items.push_back(CheckBox(labels.enable[i], IDC_REGION_ENABLE[i], 348, y + 10, 150, 12));
        items.push_back(LText(labels.first, labels.firstLabels[i], 348, y + 30, 64, 10));
        items.push_back(EditText(IDC_REGION_FIRST[i], 414, y + 28, 30, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
        items.push_back(LText(u"(0~100)", IDC_STATIC, 448, y + 30, 32, 10));
        items.push_back(LText(labels.second, labels.secondLabels[i], 484, y + 30, 84, 10));
        items.push_back(EditText(IDC_REGION_SECOND[i], 570, y + 28, 30, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
        items.push_back(LText(u"(0~100)", IDC_STATIC, 604, y + 30, 32, 10));
    }
    // With a null warning the control is not created at all, so looking up its id on such a page
    // finds nothing.
    if (warning != nullptr)
        items.push_back(Hidden(LText(warning, IDC_ACTIVS_CODEC_WARNING, 340, 178, 320, 20)));
    return DialogEx(labels.id, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate IQEyeMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-64-090219");
    items.push_back(LText(u"@#Windows ID:@@1-64-090219", IDC_IQEYE_ID_LABEL, 340, 22, 70, 10));
    // The combo boxes are only 18 units apart although each is given a height of 80, since that
    // height includes the opened list.
    items.push_back(ComboBox(IDC_IQEYE_ID, 412, 20, 80, 80));
    items.push_back(LText(u"@#Windows Mode:@@1-64-090219", IDC_IQEYE_MODE_LABEL, 340, 40, 70, 10));
    items.push_back(ComboBox(IDC_IQEYE_MODE, 412, 38, 80, 80));
    items.push_back(PushButton(u"@#Delete@@1-64-090605", IDC_IQEYE_DELETE, 500, 38, 50, 14));
    items.push_back(GroupBox(u"", IDC_STATIC, 340, 58, 260, 42));
    items.push_back(RadioButton(u"@#View All Windows@@1-64-090219", IDC_IQEYE_VIEW_ALL, 348, 68, 200, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#View Selected Window@@1-64-090219", IDC_IQEYE_VIEW_SELECTED, 348, 84, 200, 12));
    items.push_back(GroupBox(u"", IDC_STATIC, 340, 104, 290, 64));
    // A label width of 60 from x 348 puts the slider at 410, and the AUTO hint below is aligned
    // with it.
    AddMotionSliderRow(items, 315, u"@#Object Size:@@1-64-090219", IDC_IQEYE_OBJECT_SIZE, IDC_IQEYE_OBJECT_SIZE_TEXT,
                       348, 114, 60);
    AddMotionSliderRow(items, 317, u"@#Sensitivity:@@1-64-090219", IDC_IQEYE_SENSITIVITY, IDC_IQEYE_SENSITIVITY_TEXT,
                       348, 134, 60);
    items.push_back(LText(u"@#(0 = AUTO)@@1-64-090219", IDC_STATIC, 410, 152, 100, 10));
    return DialogEx(IDD_IQEYE_MOTION, u"", kMotionPageStyle, 800, 600, std::move(items));
}

DialogTemplate IQEyeMotionPageV2()
{
    std::vector<DialogItem> items;
    AddMotionFrame(items, u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-64-090219", IDC_IQEYE2_ENABLE, 340, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-64-090219", IDC_IQEYE2_SENSITIVITY_LABEL, 340, 42, 60, 10));
    items.push_back(ComboBox(IDC_IQEYE2_SENSITIVITY, 404, 40, 80, 80));
    return DialogEx(IDD_IQEYE_MOTION_V2, u"", kMotionPageStyle, 800, 600, std::move(items));
}

} // namespace

// Builds a fresh list on each call and registers nothing itself. A new page must be added to one
// of the three lists to reach the module.
std::vector<DialogTemplate> MotionPageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(AxisMotionPage());
    t.push_back(SonyMotionPage());
    t.push_back(ArecontMotionPage());
    t.push_back(QuironMotionPage());
    t.push_back(Quiron2MotionPage());
    t.push_back(ZavioMotionPage());
    // Only the first region's two labels get ids of their own here; those of regions 2 and 3 share
    // IDC_STATIC.
    t.push_back(RegionMotionPage({IDD_ACTIVS_MOTION,
                                  u"@#Live Viewer@@1-8-090219",
                                  {u"@#Region 1 Enable@@1-8-090219", u"@#Region 2 Enable@@1-8-090219",
                                   u"@#Region 3 Enable@@1-8-090219"},
                                  u"@#Sensitivity:@@1-8-090219",
                                  u"@#Trigger Threshold:@@1-8-090219",
                                  {IDC_REGION_FIRST_LABEL, IDC_STATIC, IDC_STATIC},
                                  {IDC_REGION_SECOND_LABEL, IDC_STATIC, IDC_STATIC}},
                                 u"@#Warning: these settings is not available in Jpeg selected for video codec.@@1-ACTI Motion Page-100716"));
    // Here each label has its own id, so all six can be reached separately.
    t.push_back(RegionMotionPage({IDD_VIVOTEK_MOTION,
                                  u"@#Live Viewer@@1-65-090219",
                                  {u"@#Window 1 Enable@@1-65-090219", u"@#Window 2 Enable@@1-65-090219",
                                   u"@#Window 3 Enable@@1-65-090219"},
                                  u"@#Sensitivity:@@1-65-090219",
                                  u"@#Percentage:@@1-65-090219",
                                  {1946, 1950, 1954},
                                  {1948, 1952, 1956}},
                                 nullptr));
    t.push_back(IQEyeMotionPage());
    t.push_back(IQEyeMotionPageV2());
    // The returned vector lives until the loop ends, so its templates can be moved out rather than
    // copied.
    for (DialogTemplate& second : MotionPageTemplatesB())
        t.push_back(std::move(second));
    for (DialogTemplate& third : MotionPageTemplatesC())
        t.push_back(std::move(third));
    return t;
}

HINSTANCE MotionPagesModule()
{
    // A function-local static is initialized once, even when threads race for the first call, and
    // later calls return the same handle. Should the registration throw, the next call tries
    // again.
    static const HINSTANCE module = RegisterResourceModule(u"PelionMotionPages", MotionPageTemplates());
    return module;
}

} // namespace pelion::settings

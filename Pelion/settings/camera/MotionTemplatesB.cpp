// The templates of the second group of motion pages, in dialog units, laid out as the first
// group's: the live preview on the left with the cells drawn over it, the page's controls on the
// right.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/camera/MotionTemplates.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the second group of motion page templates and returns them for MotionPageTemplates to
// merge into the common module. Each page function starts with the shared frame, adds its own
// controls and moves the items into an 800 x 600 child dialog. The frame can be enlarged, and a
// page that does so must shift its controls to the right itself. Pages that draw cells mostly
// share IDC_GRID_ENABLE for their on/off box, so that id should not be changed on one page alone.
constexpr DWORD kMotionBPageStyle = WS_CHILD;
constexpr DWORD kMotionBBlackRect = 0x0004; // SS_BLACKRECT

/** The live caption, the preview placeholder (320 x 240 unless a fine grid needs more) and the link. */
void AddMotionBFrame(std::vector<DialogItem>& items, const WCHAR* liveLabel, int width = 320, int height = 240)
{
    items.push_back(LText(liveLabel, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kMotionBBlackRect, 6, 18, width, height));
    // The position follows the width so that the link ends at the preview's right edge: 6 + 320 -
    // 130 = 196 for the normal size, and 356 for a preview 480 wide.
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 6 + width - 130, 6, 130, 10));
}

DialogTemplate SamsungMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionBFrame(items, u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-82-090604", IDC_GRID_ENABLE, 340, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-82-090604", IDC_SAMSUNG_SENSITIVITY_LABEL, 340, 42, 60, 10));
    items.push_back(ComboBox(IDC_SAMSUNG_SENSITIVITY, 404, 40, 80, 80));
    // Sits at y 264, just below the preview's lower edge at 258, and goes through Hidden so that
    // it appears only when code shows it.
    items.push_back(Hidden(LText(u"@#Please use web to set motion grid@@1-Samsung Motion Page-100525",
                                 IDC_SAMSUNG_WEB_NOTE, 6, 264, 320, 20)));
    return DialogEx(IDD_SAMSUNG_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

DialogTemplate TessarMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionBFrame(items, u"@#Live Viewer@@1-79-090512");
    items.push_back(CheckBox(u"@#Enable Function@@1-79-090512", IDC_GRID_ENABLE, 340, 20, 150, 12));
    // Opens the pair of mode buttons. The second one below has no WS_GROUP and so belongs to the
    // same choice; an item with that style placed between them would break the pair.
    items.push_back(RadioButton(u"", IDC_TESSAR_LEVEL_MODE, 340, 40, 12, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(LText(u"@#Sensitivity:@@1-79-090512", IDC_TESSAR_LEVEL_LABEL, 354, 42, 90, 10));
    items.push_back(ComboBox(IDC_TESSAR_LEVEL, 446, 40, 80, 80));
    items.push_back(RadioButton(u"", IDC_TESSAR_CUSTOM_MODE, 340, 60, 12, 12));
    items.push_back(LText(u"@#Customized Threshold:@@1-79-090910", IDC_TESSAR_CUSTOM_LABEL, 354, 62, 90, 10));
    // ES_NUMBER admits digits only, yet 0 or 500 can still be typed. The (1~100) text beside it
    // does not limit anything.
    items.push_back(EditText(IDC_TESSAR_THRESHOLD, 446, 60, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    items.push_back(LText(u"(1~100)", IDC_TESSAR_THRESHOLD_RANGE, 490, 62, 60, 10));
    items.push_back(LText(u"@#Percentage:@@1-79-090910", IDC_TESSAR_PERCENTAGE_LABEL, 354, 82, 90, 10));
    items.push_back(EditText(IDC_TESSAR_PERCENTAGE, 446, 80, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    items.push_back(LText(u"(1~100)", IDC_TESSAR_PERCENTAGE_RANGE, 490, 82, 60, 10));
    return DialogEx(IDD_TESSAR_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

DialogTemplate LilinMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionBFrame(items, u"@#Live Viewer@@1-89-091120");
    items.push_back(CheckBox(u"@#Enable@@1-89-091120", IDC_GRID_ENABLE, 340, 20, 150, 12));
    // The scale runs backwards: 99 is the least sensitive and 1 the most. Code that fills or reads
    // the list must not treat a larger number as more sensitive.
    items.push_back(LText(u"@#Motion Sensitivity(Low:99~High:1):@@1-89-091120", IDC_STATIC, 340, 42, 170, 10));
    items.push_back(ComboBox(IDC_LILIN_SENSITIVITY, 512, 40, 60, 120));
    return DialogEx(IDD_LILIN_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

DialogTemplate Pelco2MotionPage()
{
    std::vector<DialogItem> items;
    // The larger preview keeps the 4:3 shape and reaches x = 6 + 480 = 486, so the controls of
    // this page start at 500 instead of 340.
    AddMotionBFrame(items, u"@#Live Viewer@@1-16-090219", 480, 360);
    items.push_back(CheckBox(u"@#Enable Function@@1-67-090928", IDC_GRID_ENABLE, 500, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-67-090928", IDC_PELCO2_SENSITIVITY_LABEL, 500, 42, 120, 10));
    items.push_back(Control(u"", IDC_PELCO2_SENSITIVITY, u"msctls_trackbar32", WS_TABSTOP, 500, 54, 150, 14));
    // The slider ends at 650 and the box starts 4 units later. The box is read-only, so it shows
    // the slider's value only when code writes it there.
    items.push_back(EditText(IDC_PELCO2_SENSITIVITY_TEXT, 654, 54, 30, 13, ES_READONLY | ES_CENTER));
    items.push_back(LText(u"@#Threshold:@@1-67-090928", IDC_PELCO2_THRESHOLD_LABEL, 500, 76, 120, 10));
    items.push_back(Control(u"", IDC_PELCO2_THRESHOLD, u"msctls_trackbar32", WS_TABSTOP, 500, 88, 150, 14));
    items.push_back(EditText(IDC_PELCO2_THRESHOLD_TEXT, 654, 88, 30, 13, ES_READONLY | ES_CENTER));
    return DialogEx(IDD_PELCO2_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

DialogTemplate FlexWATCHMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionBFrame(items, u"@#Live Viewer@@1-94-100129");
    items.push_back(CheckBox(u"@#Enable Function@@1-94-100129", IDC_FLEXWATCH_ENABLE, 340, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-94-100129", IDC_STATIC, 340, 42, 120, 10));
    items.push_back(Control(u"", IDC_FLEXWATCH_SENSITIVITY, u"msctls_trackbar32", WS_TABSTOP, 340, 54, 150, 14));
    // The box is read-only and lacks ES_NUMBER, so the negative half of the range is reached
    // through the slider rather than by typing.
    items.push_back(EditText(IDC_FLEXWATCH_SENSITIVITY_TEXT, 494, 54, 30, 13, ES_READONLY | ES_CENTER));
    items.push_back(LText(u"(-100~100)", IDC_STATIC, 528, 56, 60, 10));
    return DialogEx(IDD_FLEXWATCH_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

// Same layout and captions as the Samsung page, but with its own sensitivity ids, a taller list of
// 120 units and no note under the preview.
DialogTemplate HikVisionMotionPage()
{
    std::vector<DialogItem> items;
    AddMotionBFrame(items, u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-82-090604", IDC_GRID_ENABLE, 340, 20, 150, 12));
    items.push_back(LText(u"@#Sensitivity:@@1-82-090604", IDC_HIKVISION_SENSITIVITY_LABEL, 340, 42, 60, 10));
    items.push_back(ComboBox(IDC_HIKVISION_SENSITIVITY, 404, 40, 80, 120));
    return DialogEx(IDD_HIKVISION_MOTION, u"", kMotionBPageStyle, 800, 600, std::move(items));
}

} // namespace

// The caller moves the templates out of this vector, so each call has to build a new one. A page
// function that is not pushed here never reaches the module.
std::vector<DialogTemplate> MotionPageTemplatesB()
{
    std::vector<DialogTemplate> t;
    t.push_back(SamsungMotionPage());
    t.push_back(TessarMotionPage());
    t.push_back(LilinMotionPage());
    t.push_back(Pelco2MotionPage());
    t.push_back(FlexWATCHMotionPage());
    t.push_back(HikVisionMotionPage());
    return t;
}

} // namespace pelion::settings

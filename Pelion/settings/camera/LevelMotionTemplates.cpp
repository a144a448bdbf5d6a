// The templates of the level motion pages, in dialog units, laid out as the other motion pages':
// the live preview on the left, the switch and the level lists on the right.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/LevelMotionResource.h"
#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kLevelPageStyle = WS_CHILD;
constexpr DWORD kLevelBlackRect = 0x0004; // SS_BLACKRECT

// The part that every page here begins with; each builder appends its own controls to the returned
// list and then moves it into its template. Templates keep their texts by pointer, so `liveLabel`
// must outlive them, as the literals passed here do.
std::vector<DialogItem> LevelFrame(const WCHAR* liveLabel)
{
    std::vector<DialogItem> items;
    items.push_back(LText(liveLabel, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kLevelBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    return items;
}

/** A label and its drop-down list, on one row of the right column. */
void AddLevelList(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int y)
{
    // The label sits two units lower than its list to line up with the text inside it, and ends at
    // 340 + 60 = 400, four units short of the list.
    items.push_back(LText(label, labelId, 340, y + 2, 60, 10));
    // A drop-down's height includes its opened list, so 120 does not push the next row down; the
    // caller's `y` alone spaces the rows.
    items.push_back(ComboBox(list, 404, y, 80, 120));
}

DialogTemplate ToshibaMotionPage()
{
    std::vector<DialogItem> items = LevelFrame(u"@#Live Viewer@@1-83-090803");
    // This label has the same number as the threshold label, 14054, so a page can hold only one of
    // the two; this one has no threshold list.
    items.push_back(LText(u"@#Function:@@1-83-090803", IDC_LEVEL_FUNCTION_LABEL, 340, 22, 60, 10));
    // WS_GROUP starts a new group here, and OFF, without it, belongs to the same group, so the
    // arrow keys move between the two.
    items.push_back(RadioButton(u"@#ON@@1-83-090803", IDC_LEVEL_ON, 404, 20, 40, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#OFF@@1-83-090803", IDC_LEVEL_OFF, 448, 20, 40, 12));
    AddLevelList(items, u"@#Sensitivity:@@1-83-090803", IDC_LEVEL_SENSITIVITY_LABEL, IDC_LEVEL_SENSITIVITY, 40);
    return DialogEx(IDD_TOSHIBA_MOTION, u"", kLevelPageStyle, 800, 600, std::move(items));
}

DialogTemplate PanasonicMotionPage()
{
    std::vector<DialogItem> items = LevelFrame(u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-16-090219", IDC_LEVEL_ENABLE, 340, 20, 150, 12));
    AddLevelList(items, u"@#Sensitivity:@@1-16-090219", IDC_LEVEL_SENSITIVITY_LABEL, IDC_LEVEL_SENSITIVITY, 40);
    // 18 units below the sensitivity row at 40.
    AddLevelList(items, u"@#Threshold:@@1-16-090219", IDC_LEVEL_THRESHOLD_LABEL, IDC_LEVEL_THRESHOLD, 58);
    return DialogEx(IDD_PANASONIC_MOTION, u"", kLevelPageStyle, 800, 600, std::move(items));
}

DialogTemplate ICanTekMotionPage()
{
    std::vector<DialogItem> items = LevelFrame(u"@#Live Viewer@@1-iCanTek Motion-100401");
    items.push_back(CheckBox(u"@#Enable Function@@1-iCanTek Motion-100401", IDC_LEVEL_ENABLE, 340, 20, 150, 12));
    return DialogEx(IDD_ICANTEK_MOTION, u"", kLevelPageStyle, 800, 600, std::move(items));
}

DialogTemplate Samsung2MotionPage()
{
    // The preview title takes its key from the section the Panasonic page uses, unlike the switch
    // and the list below.
    std::vector<DialogItem> items = LevelFrame(u"@#Live Viewer@@1-16-090219");
    items.push_back(CheckBox(u"@#Enable Function@@1-82-090604", IDC_LEVEL_ENABLE, 340, 20, 150, 12));
    AddLevelList(items, u"@#Sensitivity:@@1-82-090604", IDC_LEVEL_SENSITIVITY_LABEL, IDC_LEVEL_SENSITIVITY, 40);
    // Created hidden, so it stays unseen until code of the page shows it. The preview ends at 18 +
    // 240 = 258, which leaves six units above the note.
    items.push_back(Hidden(LText(u"@#Please use web to set motion grid@@1-Samsung Motion Page-100525", IDC_LEVEL_WEB_NOTE,
                                 6, 264, 320, 20)));
    return DialogEx(IDD_SAMSUNG2_MOTION, u"", kLevelPageStyle, 800, 600, std::move(items));
}

} // namespace

HINSTANCE LevelMotionPagesModule()
{
    // The static is initialised on the first call only, so the templates are registered once and
    // later calls return the same handle.
    static const HINSTANCE module = RegisterResourceModule(
        u"PelionLevelMotionPages", {ToshibaMotionPage(), PanasonicMotionPage(), ICanTekMotionPage(), Samsung2MotionPage()});
    return module;
}

} // namespace pelion::settings

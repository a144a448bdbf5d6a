/*
 * Appends ready-made groups of controls for a camera video page to the caller's item list, in
 * dialog units. Each function only pushes items at the end and keeps no state, so the caller
 * decides the order of the pieces and passes the top position of all but the fixed recording
 * block. The format group is built from two labelled lists, so a change to the spacing there moves
 * both of its rows.
 */
#include "Pelion/settings/camera/video/VideoTemplateParts.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kVideoPartsBlackRect = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoPartsReadOnly = 0x0800;  // ES_READONLY
constexpr DWORD kVideoPartsNumber = 0x2000 | ES_AUTOHSCROLL | WS_TABSTOP; // ES_NUMBER
// Without UDS_AUTOBUDDY the spin button does not adopt the edit before it. A buddy has to be set
// at run time before the arrows change a number.
constexpr DWORD kVideoPartsSpin = 0x0002 | 0x0004 | 0x0020; // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS
constexpr int kVideoPartsVideoFormat = CCameraVideoPage::kVideoFormatList;
constexpr int kVideoPartsRecordingFormat = CCameraVideoPage::kRecordingFormatList;

} // namespace

/** The live view with its title and link, and the recording block to its right (y 6 to 96). */
void AddVideoBlock(std::vector<DialogItem>& items, const VideoBlockLabels& labels, const RecordingControls& ids,
                   const CameraPageLayout& layout)
{
    items.push_back(LText(labels.live, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    // The view ends at x 326, which is also where the right-aligned link above it ends (196 +
    // 130).
    items.push_back(Control(u"", layout.placeholder, u"STATIC", kVideoPartsBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", layout.link, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(labels.id, IDC_STATIC, x, 8, 88, 10));
    items.push_back(EditText(ids.channelId, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoPartsReadOnly));
    items.push_back(LText(labels.name, ids.nameLabel, x, 26, 88, 10));
    items.push_back(EditText(ids.name, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(labels.schedule, IDC_STATIC, x, 44, 88, 10));
    items.push_back(ComboBox(ids.schedule, field, 42, 150, 120));
    items.push_back(PushButton(labels.edit, ids.editSchedule, 585, 41, 50, 14));
    items.push_back(PushButton(labels.create, ids.newSchedule, 640, 41, 50, 14));
    items.push_back(LText(labels.pre, IDC_STATIC, x, 62, 88, 10));
    items.push_back(ComboBox(ids.pre, field, 60, 150, 120));
    items.push_back(LText(labels.post, IDC_STATIC, x, 80, 88, 10));
    items.push_back(ComboBox(ids.post, field, 78, 150, 120));
    // With the identifier 0 no box is added at all; otherwise it is created both hidden and
    // disabled.
    if (ids.enableChannel != 0)
        items.push_back(Hidden(CheckBox(labels.enable, ids.enableChannel, 700, 8, 90, 10, WS_DISABLED)));
}

void AddVideoList(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                   int labelWidth, int listWidth)
{
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(ComboBox(list, x + labelWidth + 4, y, listWidth, 120));
}

/** A label, a short number edit and, when given, its spin button. */
void AddVideoNumber(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int edit, int spin, int x,
                     int y, int labelWidth, int editWidth)
{
    if (label != nullptr)
        items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    // Without a label the edit moves to x itself. With x 350 and a label 80 wide it starts at 434,
    // and a spin button follows directly at its right edge.
    const int at = label != nullptr ? x + labelWidth + 4 : x;
    items.push_back(EditText(edit, at, y, editWidth, 13, kVideoPartsNumber));
    if (spin != 0)
        items.push_back(Control(u"", spin, u"msctls_updown32", kVideoPartsSpin, at + editWidth, y, 10, 13));
}

void AddVideoFormatGroup(std::vector<DialogItem>& items, int group, const WCHAR* title, const WCHAR* video,
                          const WCHAR* recording, int y)
{
    items.push_back(GroupBox(title, group, 340, y, 450, 36));
    // The video list spans 434 to 554 and the recording list 664 to 774, inside the frame that
    // ends at 790.
    AddVideoList(items, video, IDC_STATIC, kVideoPartsVideoFormat, 350, y + 14, 80, 120);
    AddVideoList(items, recording, IDC_STATIC, kVideoPartsRecordingFormat, 570, y + 14, 90, 110);
}


} // namespace pelion::settings

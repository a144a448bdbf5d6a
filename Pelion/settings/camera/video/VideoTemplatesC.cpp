// The templates of the HikVision and second-generation Pelco, Halden and Samsung video pages, in dialog units: the
// live view top left, the recording block top right and the stream's settings below it; the
// HikVision page with a sub-stream puts the sub-stream's preview, switch, recording block and
// settings in a second row.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "platform/mfc/Controls2.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// The only style bit all six templates pass; like any child dialog, the pages need a parent
// window.
constexpr DWORD kHikPageStyle = WS_CHILD;
// On Windows this is one value of the static control's type field, not a free flag, so it must not
// be combined with another SS_ type. It paints a filled rectangle where the preview goes.
constexpr DWORD kHikBlackRect = 0x0004; // SS_BLACKRECT
// The low style bits mean something different for each control class, so this and the two
// alignment values belong on edit controls only. A read-only edit still lets the user select and
// copy its text.
constexpr DWORD kHikReadOnly = 0x0800;  // ES_READONLY
// Centre and right are alternatives of one alignment setting; an edit takes at most one of them.
constexpr DWORD kHikCentre = 0x0001;    // ES_CENTER
constexpr DWORD kHikRight = 0x0002;     // ES_RIGHT
// The class name of the common controls' trackbar. On Windows the class must be registered before
// a dialog that uses it is created, otherwise the creation of the dialog fails.
constexpr const WCHAR* kHikSlider = u"msctls_trackbar32";

// Places a label and its drop-down list as one unit 148 wide. For x = 340 the label covers 340 to
// 402 and the list 404 to 488. The label sits 2 units lower so that its text lines up with the
// list's.
void AddHikList(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y)
{
    items.push_back(LText(label, labelId, x, y + 2, 62, 10));
    // For a drop-down list the height of 120 includes the opened part, so it may reach over the
    // rows below without being an overlap.
    items.push_back(ComboBox(list, x + 64, y, 84, 120));
}

/** The recording block of a stream from `y` (schedule, pre and post; the main stream also its
 *  id and name above). */
void AddHikRecording(std::vector<DialogItem>& items, int y, int schedule, int edit, int create, int pre, int post)
{
    // Adds three rows 18 units apart: y = 42 gives 42, 60 and 78. The control ids come from the
    // caller, so one dialog can hold this block twice; the labels all share IDC_STATIC and cannot
    // be addressed singly.
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Rec Schedule:@@1-82-100421", IDC_STATIC, x, y + 2, 88, 10));
    items.push_back(ComboBox(schedule, field, y, 150, 120));
    // The buttons are 14 high and start one unit above the row, which centres them on it. They
    // cover 585 to 635 and 640 to 690, right of the list's end at 580.
    items.push_back(PushButton(u"@#Edit...@@1-82-090604", edit, 585, y - 1, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-82-090604", create, 640, y - 1, 50, 14));
    items.push_back(LText(u"@#Pre Recording:@@1-82-090604", IDC_STATIC, x, y + 20, 88, 10));
    items.push_back(ComboBox(pre, field, y + 18, 150, 120));
    items.push_back(LText(u"@#Post Recording:@@1-82-090604", IDC_STATIC, x, y + 38, 88, 10));
    items.push_back(ComboBox(post, field, y + 36, 150, 120));
}

/** The stream's settings in two columns from `y`. */
void AddHikStream(std::vector<DialogItem>& items, const HikVisionStreamIds& ids, int y, bool labelIds)
{
    // The left column must end before 530, where the right one starts. Its widest rows, the slider
    // and the bandwidth, end at 340 + 184 = 524.
    const int left = 340;
    const int right = 530;
    // A codec id of 0 means that the stream has no codec row. Otherwise the row takes the first
    // place and `y` moves on by 18, so everything below shifts with it: from y = 102 the other
    // rows stand at 120, 138, 156 and 176, without the codec at 102, 120, 138 and 158.
    if (ids.codec != 0) {
        // With `labelIds` the labels get ids of their own, else IDC_STATIC. Pass true for one
        // stream per dialog at most: a second would repeat the ids, and a lookup by id finds just
        // one of the controls.
        items.push_back(LText(u"@#Video Codec:@@1-82-090915", labelIds ? 2321 : IDC_STATIC, left, y + 2, 62, 10));
        items.push_back(EditText(ids.codec, left + 64, y, 84, 13, ES_AUTOHSCROLL | kHikReadOnly));
        y += 18;
    }
    AddHikList(items, u"@#GOP Structure:@@1-82-090915", labelIds ? 2319 : IDC_STATIC, ids.gov, left, y);
    AddHikList(items, u"@#Quality:@@1-82-090915", labelIds ? 2323 : IDC_STATIC, ids.quality, right, y);
    AddHikList(items, u"@#Resolution:@@1-82-090915", labelIds ? 2324 : IDC_STATIC, ids.resolution, left, y + 18);
    AddHikList(items, u"@#Frame-rate:@@1-82-090915", labelIds ? 2326 : IDC_STATIC, ids.fps, right, y + 18);
    items.push_back(LText(u"@#I-frame Interval:@@1-82-090915", labelIds ? 2325 : IDC_STATIC, left, y + 38, 62, 10));
    // The template cannot carry a range for the trackbar, so code has to set it at run time; until
    // then the control's default of 0 to 100 applies.
    items.push_back(Control(u"", ids.slider, kHikSlider, WS_TABSTOP, left + 64, y + 36, 90, 15));
    // Shows the slider's value and is read-only, so the value is changed by the slider and not
    // typed. It covers 496 to 524, after the slider's end at 494.
    items.push_back(EditText(ids.sliderText, left + 156, y + 36, 28, 13, ES_AUTOHSCROLL | kHikReadOnly | kHikCentre | ES_NUMBER));
    AddHikList(items, u"@#Bit-rate Type:@@1-82-090915", labelIds ? 2327 : IDC_STATIC, ids.bitrateType, right, y + 36);
    AddHikList(items, u"@#Bandwidth:@@1-82-090915", labelIds ? IDC_HIKVISION_BANDWIDTH_LABEL : IDC_STATIC,
               ids.bandwidth, left, y + 56);
    // Stands in the same row as the bandwidth list, from 492 to 524, for a value typed by hand.
    // ES_NUMBER keeps other characters from being typed, but not from being pasted or set by code.
    items.push_back(EditText(ids.custom, left + 152, y + 56, 32, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER | kHikRight));
}

// The top part that both HikVision templates share. Its last row in the right half ends at 37, so
// the recording block can follow at 42. It uses the fixed ids of the main channel and therefore
// fits into a dialog once.
void AddHikTop(std::vector<DialogItem>& items)
{
    items.push_back(LText(u"@#Live Viewer@@1-82-090604", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    // Covers 6 to 326 across and 18 to 258 down. The sub-stream's preview is placed relative to
    // these edges.
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    // Right-aligned and 130 wide from 196, so the text always ends at 326, the right edge of the
    // preview, however long it is. The content is a placeholder.
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(u"@#Channel ID:@@1-82-090604", 1945, 340, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, 430, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-82-090604", IDC_RECORD_CHANNEL_NAME_LABEL, 340, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, 430, 24, 150, 13));
    // Only a hint beside the name; the template sets no length limit on the edit.
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    // Hidden and disabled, yet part of the dialog, so a lookup by its id still finds a control. To
    // offer it to the user, code has to both show and enable it.
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-16-090219", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
}

// The page for a single stream. The recording rows start at 42 and the last one at 78, so the
// stream's settings begin at 102; its labels take their own ids because no second stream is in
// this dialog.
DialogTemplate HikVisionVideoTemplate()
{
    std::vector<DialogItem> items;
    AddHikTop(items);
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    AddHikStream(items, kHikVisionMainStream, 102, true);
    return DialogEx(IDD_HIKVISION_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

// Repeats the recording block and the stream settings for the sub-stream with a second set of
// control ids. The main stream's part has the same ids and places as in the template without a
// sub-stream.
DialogTemplate HikVisionVideoSubTemplate()
{
    std::vector<DialogItem> items;
    AddHikTop(items);
    // Invisible group boxes enable each stream's controls together.
    items.push_back(Hidden(GroupBox(u"", IDC_HIKVISION_MAIN_GROUP, 330, 38, 460, 155)));
    // These rows and the settings below must stay inside the box just added, which covers 330 to
    // 790 and 38 to 193. With a codec row the last row runs from 176 to 189, so it still fits.
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    AddHikStream(items, kHikVisionMainStream, 102, true);
    // Half the main preview's size, 160 by 120 against 320 by 240. Its right edge is at 166 + 160
    // = 326 too, and it starts 18 units below the main one.
    items.push_back(Control(u"", IDC_HIKVISION_SUB_PREVIEW, u"STATIC", kHikBlackRect, 166, 276, 160, 120));
    // The sub-stream's settings right below the main stream's, so that both fit the view.
    items.push_back(CheckBox(u"@#Enable Sub Channel 1@@1-64-100316", IDC_HIKVISION_SUB_ENABLE, 340, 198, 150, 10));
    // Covers y 210 to 360. The switch above stands at 198 to 208, between the two boxes, so it
    // belongs to neither: inside this one it would be disabled along with the controls it turns
    // on.
    items.push_back(Hidden(GroupBox(u"", IDC_HIKVISION_SUB_GROUP, 330, 210, 460, 150)));
    AddHikRecording(items, 214, IDC_HIKVISION_SUB_SCHEDULE, IDC_HIKVISION_SUB_EDIT_SCHEDULE,
                    IDC_HIKVISION_SUB_NEW_SCHEDULE, IDC_HIKVISION_SUB_PRE, IDC_HIKVISION_SUB_POST);
    // Passes false for the label ids, since the main stream's labels already use them in this
    // dialog. The start at 274 leaves the same distance below the recording rows as in the main
    // stream, 60 units from the block's start.
    AddHikStream(items, kHikVisionSubStream, 274, false);
    return DialogEx(IDD_HIKVISION_VIDEO_SUB, u"", kHikPageStyle, 800, 600, std::move(items));
}

// Adds the top part and the recording block item by item instead of through the helpers above. The
// places are the same, but the captions are this page's own and the recording labels have literal
// ids where the helper gives IDC_STATIC.
DialogTemplate Pelco2VideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-67-090317", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    // Labels start at 340 and are 88 wide, so they end at 428, just before the fields at 430.
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-67-090317", 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-67-090317", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-67-090317", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    items.push_back(LText(u"@#Rec Schedule:@@1-67-090317", 1948, x, 44, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(u"@#Edit...@@1-67-090317", IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-67-090317", IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(u"@#Pre Recording:@@1-67-090317", 1950, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(u"@#Post Recording:@@1-67-090317", 1952, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));

    // Two columns in groups that end where the settings view does.
    const auto list = [&](const WCHAR* label, int labelId, int id, bool right, int y) {
        // The left column has its label at 350 to 412 and its list at 414 to 498; the right one
        // has them at 520 to 594 and 596 to 680. Both stay inside the group boxes, which end at
        // 340 + 370 = 710.
        const int left = right ? 520 : 350;
        const int labelWidth = right ? 74 : 62;
        items.push_back(LText(label, labelId, left, y + 2, labelWidth, 10));
        items.push_back(ComboBox(id, left + labelWidth + 2, y, 84, 120));
    };
    // Each box starts 14 units above its first row and 6 below the box before it: 98 to 132, 138
    // to 172, then 178 to 250.
    items.push_back(GroupBox(u"@#Video Format Setting@@1-67-090317", IDC_PELCO2_FORMAT_GROUP, x, 98, 370, 34));
    // These two ids come from CCameraVideoPage and not from this page's resource header. The
    // Halden and Samsung templates use the same two, so they must not be replaced by ids of a
    // single page.
    list(u"@#Video Format:@@1-67-090317", 1956, CCameraVideoPage::kVideoFormatList, false, 112);
    list(u"@#Recording Format:@@1-67-090317", 1958, CCameraVideoPage::kRecordingFormatList, true, 112);
    items.push_back(GroupBox(u"@#JPEG setting@@1-67-090507", IDC_PELCO2_JPEG_GROUP, x, 138, 370, 34));
    list(u"@#Image size:@@1-67-090507", 1961, IDC_PELCO2_IMAGE_SIZE, false, 152);
    list(u"@#Frame rate (fps):@@1-67-090507", 1962, IDC_PELCO2_FPS, true, 152);
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-67-090507", IDC_PELCO2_MPEG4_GROUP, x, 178, 370, 72));
    list(u"@#Profile:@@1-67-090507", 1966, IDC_PELCO2_PROFILE, false, 192);
    list(u"@#Stream ID:@@1-67-100325", 1967, IDC_PELCO2_STREAM, true, 192);
    // Values that are displayed only. The position in this table decides both the place on the
    // page and the label's id, so reordering the entries changes both.
    const std::pair<const WCHAR*, int> shown[] = {{u"@#Video Size:@@1-67-091008", IDC_PELCO2_VIDEO_SIZE},
                                                  {u"@#Frame Rate:@@1-67-091008", IDC_PELCO2_FRAME_RATE},
                                                  {u"@#Bitrate:@@1-67-091008", IDC_PELCO2_BITRATE},
                                                  {u"@#GOP:@@1-67-091008", IDC_PELCO2_GOP}};
    // Fills two rows from left to right: entries 0 and 1 at y 212, entries 2 and 3 at y 230. The
    // bound is written out, so a fifth entry needs it raised, and its row at 248 would leave the
    // box, which ends at 250.
    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2 != 0;
        const int left = right ? 520 : 350;
        const int labelWidth = right ? 74 : 62;
        const int y = 212 + (i / 2) * 18;
        // The label ids run on from the two lists above, 1966 and 1967: the entries get 1968 to
        // 1971.
        items.push_back(LText(shown[i].first, 1968 + i, left, y + 2, labelWidth, 10));
        // Read-only, and placed with the same widths as the lists above so that the columns line
        // up.
        items.push_back(EditText(shown[i].second, left + labelWidth + 2, y, 84, 13, ES_AUTOHSCROLL | kHikReadOnly));
    }
    return DialogEx(IDD_PELCO2_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

// Builds the same top and recording part with its own captions, then the format lists and the
// stream's settings, where a pair of radio buttons stands for the choice between quality and bit
// rate.
DialogTemplate Halden2VideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-86-091028", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-86-091028", 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-86-091028", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-86-091028", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    items.push_back(LText(u"@#Rec Schedule:@@1-86-091028", 1948, x, 44, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(u"@#Edit...@@1-86-091028", IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-86-091028", IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(u"@#Pre Recording:@@1-86-091028", 1950, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(u"@#Post Recording:@@1-86-091028", 1952, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));

    // The columns differ from the Pelco page's: the left label is 80 wide, so the lists stand at
    // 432 to 516 and at 600 to 684. The rows placed by hand further down repeat these numbers and
    // have to change with them.
    const auto list = [&](const WCHAR* label, int labelId, int id, bool right, int y) {
        const int left = right ? 524 : 350;
        const int labelWidth = right ? 74 : 80;
        items.push_back(LText(label, labelId, left, y + 2, labelWidth, 10));
        items.push_back(ComboBox(id, left + labelWidth + 2, y, 84, 120));
    };
    // This row lies above the format box, which starts at 116, and belongs to no group.
    list(u"@#Interlacing:@@1-86-091028", 1953, IDC_HALDEN2_INTERLACE, false, 98);
    list(u"@#TV Standard:@@1-86-091028", 2014, IDC_HALDEN2_TV_STANDARD, true, 98);
    items.push_back(GroupBox(u"@#Video Format Setting@@1-86-091028", IDC_HALDEN2_FORMAT_GROUP, x, 116, 370, 34));
    list(u"@#Video Format:@@1-86-091028", 1956, CCameraVideoPage::kVideoFormatList, false, 130);
    list(u"@#Recording Format:@@1-86-091028", 1958, CCameraVideoPage::kRecordingFormatList, true, 130);
    // The stream group: a hidden box around the stream's lists and edits (the rate buttons, the
    // labels and the range texts lie outside it).
    items.push_back(Hidden(GroupBox(u"", IDC_HALDEN2_STREAM_GROUP, 410, 154, 270, 110)));
    list(u"@#Streaming Protocol:@@1-86-091028", 1977, IDC_HALDEN2_PROTOCOL, false, 158);
    list(u"@#Resolution:@@1-86-091028", 1978, IDC_HALDEN2_RESOLUTION, false, 176);
    list(u"@#Frame Rate:@@1-86-091028", 1966, IDC_HALDEN2_FPS, true, 176);
    // WS_GROUP starts a group here and the CBR button carries none, so both buttons belong to the
    // same group, within which the arrow keys move. A control with WS_GROUP added between them
    // would split the pair.
    items.push_back(RadioButton(u"@#VBR(Quality):@@1-86-091028", IDC_HALDEN2_VBR, 350, 196, 80, 10, WS_GROUP | WS_TABSTOP));
    // Each list stands right after its radio button, at the column position that `list` would give
    // it; the button takes the place of the label.
    items.push_back(ComboBox(IDC_HALDEN2_QUALITY, 432, 194, 84, 120));
    items.push_back(RadioButton(u"@#CBR(Bitrate):@@1-86-091028", IDC_HALDEN2_CBR, 524, 196, 74, 10));
    items.push_back(ComboBox(IDC_HALDEN2_BITRATE, 600, 194, 84, 120));
    list(u"@#Sequence Mode:@@1-86-091028", 1969, IDC_HALDEN2_SEQUENCE, false, 212);
    items.push_back(LText(u"@#GOP Size:@@1-86-091028", IDC_HALDEN2_GOP_LABEL, 350, 232, 80, 10));
    items.push_back(EditText(IDC_HALDEN2_GOP, 432, 230, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
    // UDS_SETBUDDYINT makes the spin control write its position into its buddy window.
    // UDS_AUTOBUDDY is not passed, so the edit has to be attached in code, and the range has to be
    // set there too. The control starts at 432 + 40 = 472, flush with the edit.
    items.push_back(Control(u"", IDC_HALDEN2_GOP_SPIN, u"msctls_updown32", UDS_SETBUDDYINT, 472, 230, 10, 13));
    items.push_back(LText(u"(1~90)", 1970, 486, 232, 40, 10));
    items.push_back(LText(u"@#Peak Bitrate:@@1-86-091028", IDC_HALDEN2_PEAK_LABEL, 524, 232, 74, 10));
    items.push_back(EditText(IDC_HALDEN2_PEAK, 600, 230, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
    // Works like the GOP spin control, flush with its own edit at 600 + 40 = 640.
    items.push_back(Control(u"", IDC_HALDEN2_PEAK_SPIN, u"msctls_updown32", UDS_SETBUDDYINT, 640, 230, 10, 13));
    items.push_back(LText(u"(1~99)", IDC_HALDEN2_PEAK_RANGE, 654, 232, 60, 10));
    return DialogEx(IDD_HALDEN2_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

// Uses the HikVision recording helper with the main channel's ids and builds its three stream
// groups from a table, because they differ in captions and ids only.
DialogTemplate Samsung33VideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-16-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-82-090604", 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-82-090604", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-82-090604", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    items.push_back(LText(u"@#Video System:@@1-82-090604", IDC_STATIC, x, 100, 88, 10));
    // Starts disabled, so the list can show a value but the user cannot change it unless code
    // enables it. The row at 98 follows the last recording row, at 78.
    items.push_back(ComboBox(IDC_SAMSUNG33_VIDEO_SYSTEM, field, 98, 150, 120, CBS_DROPDOWNLIST | WS_TABSTOP | WS_DISABLED));
    // The bandwidth keeps its stored value through load and save; it is not shown.
    items.push_back(Hidden(LText(u"@#Bandwidth:@@1-82-090604", IDC_STATIC, 585, 100, 50, 10)));
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG33_BANDWIDTH, 640, 98, 60, 120)));

    // All labels made here share IDC_STATIC, so code can reach the lists but not single labels.
    const auto list = [&](const WCHAR* label, int id, bool right, int y) {
        const int left = right ? 524 : 350;
        const int labelWidth = right ? 74 : 80;
        items.push_back(LText(label, IDC_STATIC, left, y + 2, labelWidth, 10));
        items.push_back(ComboBox(id, left + labelWidth + 2, y, 84, 120));
    };
    items.push_back(GroupBox(u"@#Video Format Setting@@1-82-090604", IDC_SAMSUNG33_FORMAT_GROUP, x, 116, 370, 34));
    list(u"@#Video Format:@@1-82-090604", CCameraVideoPage::kVideoFormatList, false, 130);
    list(u"@#Recording Format:@@1-82-090604", CCameraVideoPage::kRecordingFormatList, true, 130);
    // One stream group: its title and box id, then a caption and a list id for each of the three
    // settings. The entries are filled by position, so two swapped captions or two swapped ids
    // compile without a warning.
    struct Group {
        const WCHAR* title;
        int group;
        const WCHAR* resolution;
        int resolutionId;
        const WCHAR* rate;
        int rateId;
        const WCHAR* quality;
        int qualityId;
    };
    // The order gives both the order on the page from top to bottom and the tab order.
    const Group groups[] = {
        {u"@#JPEG setting@@1-82-090604", IDC_SAMSUNG33_JPEG_GROUP, u"@#Resolution:@@1-82-090604",
         IDC_SAMSUNG33_JPEG_RESOLUTION, u"@#Frame Rate:@@1-82-090604", IDC_SAMSUNG33_JPEG_FPS,
         u"@#Quality:@@1-82-090604", IDC_SAMSUNG33_JPEG_QUALITY},
        {u"@#MPEG4 setting@@1-82-090604", IDC_SAMSUNG33_MPEG4_GROUP, u"@#Resolution:@@1-82-090604",
         IDC_SAMSUNG33_MPEG4_RESOLUTION, u"@#Frame Rate:@@1-Samsung Video Page-100525", IDC_SAMSUNG33_MPEG4_FPS,
         u"@#Quality:@@1-82-090828", IDC_SAMSUNG33_MPEG4_QUALITY},
        {u"@#H.264 Settings@@1-Samsung Video Page-100525", IDC_SAMSUNG33_H264_GROUP,
         u"@#Resolution:@@1-Samsung Video Page-100525", IDC_SAMSUNG33_H264_RESOLUTION,
         u"@#Frame Rate:@@1-Samsung Video Page-100525", IDC_SAMSUNG33_H264_FPS,
         u"@#Quality:@@1-Samsung Video Page-100525", IDC_SAMSUNG33_H264_QUALITY},
    };
    // The format box ends at 116 + 34 = 150, so the first group starts after the usual gap of 6.
    int y = 156;
    // A box is 52 high and the step 58, so the groups start at 156, 214 and 272 and the last ends
    // at 324. Resolution and rate share the first row, 14 below the top; quality stands alone 32
    // below it.
    for (const Group& group : groups) {
        items.push_back(GroupBox(group.title, group.group, x, y, 370, 52));
        list(group.resolution, group.resolutionId, false, y + 14);
        list(group.rate, group.rateId, true, y + 14);
        list(group.quality, group.qualityId, false, y + 32);
        y += 58;
    }
    return DialogEx(IDD_SAMSUNG2_VIDEO33, u"", kHikPageStyle, 800, 600, std::move(items));
}

// Reuses the IDC_SAMSUNG33 ids for the controls that both Samsung pages have and adds IDC_SAMSUNG2
// ids for the rest. The templates are separate dialogs, so the shared ids do not collide.
DialogTemplate Samsung2VideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-16-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-82-090604", 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-82-090604", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-82-090604", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    items.push_back(LText(u"@#Video System:@@1-82-090604", IDC_STATIC, x, 100, 88, 10));
    items.push_back(ComboBox(IDC_SAMSUNG33_VIDEO_SYSTEM, field, 98, 150, 120, CBS_DROPDOWNLIST | WS_TABSTOP | WS_DISABLED));
    items.push_back(Hidden(LText(u"@#Bandwidth:@@1-82-090604", IDC_STATIC, 585, 100, 50, 10)));
    // Hidden as on the other Samsung page: the user does not see the list, but a lookup by its id
    // finds it.
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG33_BANDWIDTH, 640, 98, 60, 120)));

    const auto list = [&](const WCHAR* label, int labelId, int id, bool right, int y) {
        const int left = right ? 524 : 350;
        const int labelWidth = right ? 74 : 80;
        items.push_back(LText(label, labelId, left, y + 2, labelWidth, 10));
        items.push_back(ComboBox(id, left + labelWidth + 2, y, 84, 120));
    };
    // Adds a target bit rate in both forms, a list and a number. Neither is hidden here, so the
    // choice of the one to show is left to run-time code, which needs all three ids.
    const auto target = [&](int level, int edit, int range, bool right, int y, int labelId) {
        const int left = right ? 524 : 350;
        const int labelWidth = right ? 74 : 80;
        items.push_back(LText(u"@#Target Bitrate:@@1-Samsung Video Page-100525", labelId, left, y + 2, labelWidth, 10));
        // The level list ("neti") and the edit with its range ("ipolis") share one place.
        items.push_back(ComboBox(level, left + labelWidth + 2, y, 84, 120));
        items.push_back(EditText(edit, left + labelWidth + 2, y, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
        // In the left column the text starts at 350 + 80 + 46 = 476 and ends at 546, beyond the
        // 524 where the right column begins. A label in the right half of the same row would
        // therefore overlap it.
        items.push_back(LText(u"(1 ~ 40)", range, left + labelWidth + 46, y + 2, 70, 10));
    };
    items.push_back(GroupBox(u"@#Video Format Setting@@1-82-090604", IDC_SAMSUNG33_FORMAT_GROUP, x, 116, 370, 34));
    list(u"@#Video Format:@@1-82-090604", IDC_STATIC, CCameraVideoPage::kVideoFormatList, false, 130);
    list(u"@#Recording Format:@@1-82-090604", IDC_STATIC, CCameraVideoPage::kRecordingFormatList, true, 130);

    items.push_back(GroupBox(u"@#JPEG setting@@1-82-090604", IDC_SAMSUNG33_JPEG_GROUP, x, 156, 370, 52));
    list(u"@#Resolution:@@1-82-090604", IDC_STATIC, IDC_SAMSUNG33_JPEG_RESOLUTION, false, 170);
    list(u"@#Frame Rate:@@1-82-090604", IDC_STATIC, IDC_SAMSUNG33_JPEG_FPS, true, 170);
    // This label and the next one stand in exactly the same place over one list. Each has its own
    // id, so code can show the one that applies and hide the other.
    items.push_back(LText(u"@#Quality:@@1-82-090604", IDC_SAMSUNG2_JPEG_QUALITY_LABEL, 350, 190, 80, 10));
    items.push_back(LText(u"@#Compression:@@1-82-100603", IDC_SAMSUNG2_JPEG_COMPRESSION_LABEL, 350, 190, 80, 10));
    // Added directly because `list` would bring a third label along. 432 is the position `list`
    // computes for the left column, 350 + 80 + 2.
    items.push_back(ComboBox(IDC_SAMSUNG33_JPEG_QUALITY, 432, 188, 84, 120));

    // Holds four rows, 228 to 282 in steps of 18, and ends at 302. A further row needs a taller
    // box and moves the H.264 group.
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-82-090604", IDC_SAMSUNG33_MPEG4_GROUP, x, 214, 370, 88));
    list(u"@#Resolution:@@1-82-090604", IDC_STATIC, IDC_SAMSUNG33_MPEG4_RESOLUTION, false, 228);
    list(u"@#Frame Rate:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG33_MPEG4_FPS, true, 228);
    list(u"@#Compression:@@1-82-090828", IDC_STATIC, IDC_SAMSUNG33_MPEG4_QUALITY, false, 246);
    list(u"@#GOP Size:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_MPEG4_GOP, true, 246);
    list(u"@#Encode Priority:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_MPEG4_PRIORITY, false, 264);
    list(u"@#Bitrate Control:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_MPEG4_RATE_CONTROL, true, 264);
    // This target label gets an id of its own, while the H.264 one below gets IDC_STATIC, so only
    // this one can be addressed by code.
    target(IDC_SAMSUNG2_MPEG4_TARGET_LEVEL, IDC_SAMSUNG2_MPEG4_TARGET, IDC_SAMSUNG2_MPEG4_TARGET_RANGE, false, 282,
           IDC_SAMSUNG2_TARGET_LABEL);
    // Two lists without captions in the right half of the target row, hidden, so they do not
    // disturb the range text there. Both can be found by id.
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG2_MPEG4_HIDDEN_QUALITY, 600, 282, 40, 120)));
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG2_MPEG4_DEINTERLACE, 644, 282, 40, 120)));

    // Six rows, from 322 to 412 in steps of 18, in a box that ends at 432.
    items.push_back(GroupBox(u"@#H.264 Settings@@1-Samsung Video Page-100525", IDC_SAMSUNG33_H264_GROUP, x, 308, 370, 124));
    list(u"@#Resolution:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG33_H264_RESOLUTION, false, 322);
    list(u"@#Frame Rate:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG33_H264_FPS, true, 322);
    list(u"@#Compression:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG33_H264_QUALITY, false, 340);
    list(u"@#GOP Size:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_GOP, true, 340);
    list(u"@#Encode Priority:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_PRIORITY, false, 358);
    list(u"@#Bitrate Control:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_RATE_CONTROL, true, 358);
    target(IDC_SAMSUNG2_H264_TARGET_LEVEL, IDC_SAMSUNG2_H264_TARGET, IDC_SAMSUNG2_H264_TARGET_RANGE, false, 376, IDC_STATIC);
    // The target's range text reaches into the right column: its row holds nothing else.
    list(u"@#Motion Estimation:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_MOTION, false, 394);
    // The right column is used again from this row on, since the range text reaches into the row
    // above only.
    list(u"@#Deblock:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_DEBLOCK, true, 394);
    list(u"@#Profile:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_PROFILE, false, 412);
    list(u"@#Entropy Coding:@@1-Samsung Video Page-100525", IDC_STATIC, IDC_SAMSUNG2_H264_ENTROPY, true, 412);
    return DialogEx(IDD_SAMSUNG2_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

} // namespace

// Builds all six templates anew on each call and returns them by value. The two HikVision and the
// two Samsung layouts are separate entries with their own dialog ids, so a page picks its layout
// by the id it is created with.
std::vector<DialogTemplate> VideoPageTemplatesC()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(HikVisionVideoTemplate());
    templates.push_back(HikVisionVideoSubTemplate());
    templates.push_back(Pelco2VideoTemplate());
    templates.push_back(Halden2VideoTemplate());
    templates.push_back(Samsung33VideoTemplate());
    templates.push_back(Samsung2VideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleC()
{
    // Registers this set once, on the first call, under a name different from the B set's, so the
    // two modules have to be requested separately. The handle is kept for the life of the program.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesC", VideoPageTemplatesC());
    return module;
}

} // namespace pelion::settings

// The templates of the Pelco, first-generation Samsung, Panasonic, Halden and Tessar video pages, in
// dialog units: the live view top left, the recording block top right, the codec pair and the stream
// groups below it (Halden: the main stream beside the live view, the two sub-streams below).

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the dialog templates of five camera video pages in memory and registers them together as
// one resource module. VideoPagesModuleE is the entry: its first call runs VideoPageTemplatesE,
// which calls one builder per page. A builder appends its controls to a local vector through the
// Add helpers and moves that vector into DialogEx together with the page's id, style and size.
// Positions are plain numbers that depend on each other, so a new or taller row means moving the
// groups below it and checking the page height. The helpers share nothing but the vector passed in
// and the constants here.
constexpr DWORD kVideoPageStyleE = WS_CHILD;
constexpr DWORD kVideoBlackRectE = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyE = 0x0800;  // ES_READONLY
// The three trackbar bits add up to 0x0109: ticks drawn automatically, on both sides of the
// channel, with a tooltip that shows the position during a drag.
constexpr DWORD kVideoSliderE = 0x0001 | 0x0008 | 0x0100 | WS_TABSTOP; // TBS_AUTOTICKS | TBS_BOTH | TBS_TOOLTIPS
// The two format lists take their ids from CCameraVideoPage, so a template has to use these
// constants for that class to find its lists.
constexpr int kVideoVideoFormatE = CCameraVideoPage::kVideoFormatList;
constexpr int kVideoRecordingFormatE = CCameraVideoPage::kRecordingFormatList;

/** The translation keys of one page's recording block. */
struct VideoBlockLabelsE {
    // The builders fill these fields by position from a braced list. All nine have the same type,
    // so reordering them still compiles and silently puts the wrong text on the controls.
    const WCHAR* live;
    const WCHAR* id;
    const WCHAR* name;
    const WCHAR* schedule;
    const WCHAR* edit;
    const WCHAR* create;
    const WCHAR* pre;
    const WCHAR* post;
    const WCHAR* enable;
};

/** The live view with its title and link, and the recording block to its right (y 6 to 96). */
void AddVideoBlockE(std::vector<DialogItem>& items, const VideoBlockLabelsE& labels)
{
    items.push_back(LText(labels.live, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    // The live view covers x 6 to 326 and y 18 to 258. The columns to its right and, on the Halden
    // page, the sub-streams below it are placed from these edges.
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectE, 6, 18, 320, 240));
    // The placeholder is the longest dotted IPv4 address, so it shows that the field is wide
    // enough. Being right-aligned and ending at 196 + 130 = 326, it lines up with the right edge
    // of the live view.
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    // Labels start at 340 and are 88 wide, so they end at 428, 2 units before the fields.
    const int field = 430;
    items.push_back(LText(labels.id, 1945, x, 8, 88, 10));
    // Read-only, so the id can be selected and copied but not typed over.
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyE));
    items.push_back(LText(labels.name, IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(labels.schedule, 1948, x, 44, 88, 10));
    // A drop-down's height in a template includes its opened list. That is why 120 does not
    // collide with the next row, only 18 units further down.
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(labels.edit, IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(labels.create, IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(labels.pre, 1950, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(labels.post, 1952, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));
    // Created both hidden and disabled: the control exists under its id, yet it is neither seen
    // nor clickable until code changes both states.
    items.push_back(Hidden(CheckBox(labels.enable, IDC_RECORD_ENABLE_CHANNEL, 600, 8, 90, 10, WS_DISABLED)));
}

// Places a label and its list as one row. The label sits 2 units lower so that its text lines up
// with the text inside the list, and the list begins 4 units after the label's end. For x 350, y
// 158 and a label width of 70, the label is at (350, 160) and the list at (424, 158).
void AddVideoListE(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                   int labelWidth, int listWidth)
{
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(ComboBox(list, x + labelWidth + 4, y, listWidth, 120));
}

// The stream groups fit beside the live view: two columns of a label and a list each.
constexpr int kGroupXE = 340;
// Group frames run from 340 to 705, inside the 720 units of page width.
constexpr int kGroupWidthE = 365;
constexpr int kColumn1E = 350;
// Column 1 ends at 350 + 70 + 4 + 100 = 524, so column 2 starts 8 units after it.
constexpr int kColumn2E = 532;
constexpr int kLabelWidthE = 70;
constexpr int kList1WidthE = 100;
// Narrower than column 1's lists: 532 + 70 + 4 + 92 = 698 stays 7 units inside the group frame,
// where 100 would reach 706 and cross it.
constexpr int kList2WidthE = 92;

// Fixes x and both widths for the left column, so callers vary only the row. Column 2 has a twin
// helper, and passing both the same y puts two lists on one row.
void AddColumn1E(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int y)
{
    AddVideoListE(items, label, labelId, list, kColumn1E, y, kLabelWidthE, kList1WidthE);
}

void AddColumn2E(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int y)
{
    AddVideoListE(items, label, labelId, list, kColumn2E, y, kLabelWidthE, kList2WidthE);
}

// The frame is 36 high: the row starts 14 below the top, and each further row in a group adds 18.
// At y 102 the frame ends at 138 and the row is at 116. The list ids are fixed, so a page may call
// this only once.
void AddVideoFormatGroupE(std::vector<DialogItem>& items, int group, const WCHAR* title, const WCHAR* video,
                          const WCHAR* recording, int y)
{
    items.push_back(GroupBox(title, group, kGroupXE, y, kGroupWidthE, 36));
    AddColumn1E(items, video, 1956, kVideoVideoFormatE, y + 14);
    AddColumn2E(items, recording, 1958, kVideoRecordingFormatE, y + 14);
}

/** A GOV slider with its read-only value beside it. */
void AddPelcoGovE(std::vector<DialogItem>& items, int labelId, int slider, int value, int y)
{
    // The text is the same for both codecs; only the label id passed in differs. The offset of 4
    // centres a label 10 high on a slider 18 high.
    items.push_back(LText(u"@#GOV Length:@@1-67-090509", labelId, kColumn1E, y + 4, kLabelWidthE, 10));
    items.push_back(Control(u"", slider, u"msctls_trackbar32", kVideoSliderE, kColumn1E + kLabelWidthE + 4, y,
                            kList1WidthE, 18));
    // Starts 4 units after the slider's right edge, at 350 + 70 + 100 + 8 = 528, and ends at 558.
    // Anything else on this row must start beyond that.
    items.push_back(EditText(value, kColumn1E + kLabelWidthE + kList1WidthE + 8, y + 2, 30, 13,
                             ES_AUTOHSCROLL | kVideoReadOnlyE));
}

/** A Qos edit with its range hint. */
void AddPelcoQosE(std::vector<DialogItem>& items, int labelId, int edit, int x, int labelWidth, int y)
{
    items.push_back(LText(u"@#Qos:@@1-67-090507", labelId, x, y + 2, labelWidth, 10));
    items.push_back(EditText(edit, x + labelWidth + 4, y, 36, 13));
    // The hint starts 4 units after the edit, which ends at x + labelWidth + 40. It is only text:
    // the edit itself gets no limit here.
    items.push_back(LText(u"(1 ~ 255)", IDC_STATIC, x + labelWidth + 44, y + 2, 44, 10));
}

DialogTemplate PelcoVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockE(items, {u"@#Live Viewer@@1-67-090317", u"@#Channel ID:@@1-67-090317",
                           u"@#Channel Name:@@1-67-090317", u"@#Rec Schedule:@@1-67-090317",
                           u"@#Edit...@@1-67-090317", u"@#New...@@1-67-090317", u"@#Pre Recording:@@1-67-090317",
                           u"@#Post Recording:@@1-67-090317", u"@#Enable Channel@@1-67-090317"});
    AddVideoFormatGroupE(items, IDC_PELCO_FORMAT_GROUP, u"@#Video Format Setting@@1-67-090317",
                         u"@#Video Format:@@1-67-090317", u"@#Recording Format:@@1-67-090317", 102);

    items.push_back(GroupBox(u"@#JPEG setting@@1-67-090507", IDC_PELCO_JPEG_GROUP, kGroupXE, 144, kGroupWidthE, 54));
    // The bare label ids need to be unique only within one dialog. 1961 labels the image size here
    // and a resolution on other pages, so a label id means nothing without its page.
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1961, IDC_PELCO_JPEG_SIZE, 158);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1962, IDC_PELCO_JPEG_FPS, 158);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1963, IDC_PELCO_JPEG_BITRATE, 176);

    items.push_back(GroupBox(u"@#MPEG4 setting@@1-67-090507", IDC_PELCO_MPEG4_GROUP, kGroupXE, 204, kGroupWidthE, 76));
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1966, IDC_PELCO_MPEG4_SIZE, 218);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1967, IDC_PELCO_MPEG4_FPS, 218);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1968, IDC_PELCO_MPEG4_BITRATE, 236);
    AddPelcoGovE(items, 2013, IDC_PELCO_MPEG4_GOV, IDC_PELCO_MPEG4_GOV_VALUE, 254);
    // Shares the row of the GOV slider. It starts at 570 because the GOV value ends at 558, and
    // its y of 256 matches that value box, which sits 2 below the slider's 254.
    AddPelcoQosE(items, IDC_PELCO_MPEG4_QOS_LABEL, IDC_PELCO_MPEG4_QOS, 570, 24, 256);

    items.push_back(GroupBox(u"@#H.264  setting@@1-67-090507", IDC_PELCO_H264_GROUP, kGroupXE, 286, kGroupWidthE, 112));
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1971, IDC_PELCO_H264_SIZE, 300);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1972, IDC_PELCO_H264_FPS, 300);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1973, IDC_PELCO_H264_BITRATE, 318);
    AddColumn2E(items, u"@#Rate Control:@@1-67-090507", 1975, IDC_PELCO_RATE_CONTROL, 318);
    AddPelcoGovE(items, 2014, IDC_PELCO_H264_GOV, IDC_PELCO_H264_GOV_VALUE, 336);
    // 22 units below the slider row instead of the usual 18, because the slider at 336 is 18 high
    // and ends at 354.
    AddColumn1E(items, u"@#Gop Structure:@@1-67-090507", 1976, IDC_PELCO_GOP_STRUCTURE, 358);
    AddColumn2E(items, u"@#Profile:@@1-67-090507", 1977, IDC_PELCO_PROFILE, 358);
    AddPelcoQosE(items, IDC_PELCO_H264_QOS_LABEL, IDC_PELCO_H264_QOS, kColumn1E, kLabelWidthE, 376);
    // The vector is moved, not copied, so items must not be used after this call.
    return DialogEx(IDD_PELCO_VIDEO, u"", kVideoPageStyleE, 720, 410, std::move(items));
}

// The video system row at y 98 continues the recording block, so the format group starts at 118
// rather than Pelco's 102 and the JPEG group follows 16 units lower as well, at 160. The last
// group ends at 220 + 90 = 310 on a page 320 high.
DialogTemplate SamsungVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockE(items, {u"@#Live Viewer@@1-16-090219", u"@#Channel ID:@@1-82-090604",
                           u"@#Channel Name:@@1-82-090604", u"@#Rec Schedule:@@1-82-100421",
                           u"@#Edit...@@1-82-090604", u"@#New...@@1-82-090604", u"@#Pre Recording:@@1-82-090604",
                           u"@#Post Recording:@@1-82-090604", u"@#Enable Channel@@1-16-090219"});
    items.push_back(LText(u"@#Video System:@@1-82-090604", 1953, 340, 100, 88, 10));
    items.push_back(ComboBox(IDC_SAMSUNG_VIDEO_SYSTEM, 430, 98, 150, 120));
    // The bandwidth pair lies at y 116 to 118, where the format group's frame begins. They can
    // share the place only while the pair is hidden; showing it means moving the groups down.
    items.push_back(Hidden(LText(u"@#Bandwidth:@@1-82-090604", IDC_SAMSUNG_BANDWIDTH_LABEL, 340, 118, 88, 10)));
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG_BANDWIDTH, 430, 116, 150, 120)));
    AddVideoFormatGroupE(items, IDC_SAMSUNG_FORMAT_GROUP, u"@#Video Format Setting@@1-82-090604",
                         u"@#Video Format:@@1-82-090604", u"@#Recording Format:@@1-82-090604", 118);

    items.push_back(GroupBox(u"@#JPEG setting@@1-82-090604", IDC_SAMSUNG_JPEG_GROUP, kGroupXE, 160, kGroupWidthE, 54));
    AddColumn1E(items, u"@#Resolution:@@1-82-090604", 1961, IDC_SAMSUNG_JPEG_RESOLUTION, 174);
    AddColumn2E(items, u"@#Quality:@@1-82-090604", 1962, IDC_SAMSUNG_JPEG_QUALITY, 174);
    AddColumn1E(items, u"@#Frame Rate:@@1-82-090604", 1963, IDC_SAMSUNG_JPEG_FPS, 192);

    // Four rows give 18 + 4 * 18 = 90. A fifth row would need 18 more here and in the page height.
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-82-090604", IDC_SAMSUNG_MPEG4_GROUP, kGroupXE, 220, kGroupWidthE, 90));
    AddColumn1E(items, u"@#Resolution:@@1-82-090604", 1965, IDC_SAMSUNG_MPEG4_RESOLUTION, 234);
    AddColumn2E(items, u"@#Quality (Bit Rate):@@1-82-090604", 1966, IDC_SAMSUNG_MPEG4_QUALITY, 234);
    AddColumn1E(items, u"@#Frame Rate:@@1-82-090604", 1967, IDC_SAMSUNG_MPEG4_FPS, 252);
    AddColumn2E(items, u"@#Compression:@@1-82-090828", IDC_SAMSUNG_COMPRESSION_LABEL, IDC_SAMSUNG_COMPRESSION, 252);
    AddColumn1E(items, u"@#GOP Size:@@1-82-090828", 1969, IDC_SAMSUNG_GOP_SIZE, 270);
    AddColumn2E(items, u"@#De-Interlace:@@1-82-090828", 1970, IDC_SAMSUNG_DEINTERLACE, 270);
    AddColumn1E(items, u"@#Priority:@@1-82-090828", 1971, IDC_SAMSUNG_PRIORITY, 288);
    return DialogEx(IDD_SAMSUNG_VIDEO, u"", kVideoPageStyleE, 720, 320, std::move(items));
}

// The groups end at 186 + 54 = 240, above the bottom of the live view at 258. The live view
// therefore sets the least height this page can have, and 270 leaves 12 units under it.
DialogTemplate PanasonicVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockE(items, {u"@#Live Viewer@@1-85-090817", u"@#Channel ID:@@1-85-090817",
                           u"@#Channel Name:@@1-85-090817", u"@#Rec Schedule:@@1-85-100421",
                           u"@#Edit...@@1-85-090817", u"@#New...@@1-85-090817", u"@#Pre Recording:@@1-85-090817",
                           u"@#Post Recording:@@1-85-090817", u"@#Enable Channel@@1-85-090817"});
    AddVideoFormatGroupE(items, IDC_PANASONIC_FORMAT_GROUP, u"@#Video Format Setting@@1-85-090817",
                         u"@#Video Format:@@1-85-090817", u"@#Recording Format:@@1-85-090817", 102);
    items.push_back(GroupBox(u"@#JPEG setting@@1-85-090817", IDC_PANASONIC_JPEG_GROUP, kGroupXE, 144, kGroupWidthE, 36));
    AddColumn1E(items, u"@#Image Resolution:@@1-85-090817", 1961, IDC_PANASONIC_JPEG_RESOLUTION, 158);
    AddColumn2E(items, u"@#Image Quality:@@1-85-090817", 1962, IDC_PANASONIC_QUALITY, 158);
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-85-090817", IDC_PANASONIC_MPEG4_GROUP, kGroupXE, 186, kGroupWidthE, 54));
    AddColumn1E(items, u"@#Image Resolution:@@1-85-090817", 1965, IDC_PANASONIC_MPEG4_RESOLUTION, 200);
    AddColumn2E(items, u"@#Frame Rate:@@1-85-090817", 1966, IDC_PANASONIC_FPS, 200);
    // The bit-rate labels are the longest: their lists give them room.
    AddVideoListE(items, u"@#Min. Bit Rate(Kbps):@@1-85-090817", 1970, IDC_PANASONIC_MIN_BITRATE, kColumn1E, 218, 86,
                  kList1WidthE - 16);
    // The label takes 86 instead of 70, and the list gives up the same 16, so the right edge stays
    // put: 532 + 86 + 4 + 76 = 698, as in other column 2 rows. The minimum list likewise ends at
    // 524. The label ids run against the screen order: 1970 is the minimum and 1969 the maximum.
    AddVideoListE(items, u"@#Max. Bit Rate(Kbps):@@1-85-090817", 1969, IDC_PANASONIC_MAX_BITRATE, kColumn2E, 218, 86,
                  kList2WidthE - 16);
    // The streaming protocol is kept as the camera holds it: hidden with its label.
    items.push_back(Hidden(LText(u"@#Streaming Protocol:@@1-85-090817", IDC_PANASONIC_PROTOCOL_LABEL, kColumn1E, 248,
                                 kLabelWidthE, 10)));
    // Lies at 246, just below the MPEG4 frame that ends at 240, so it covers no visible control.
    items.push_back(Hidden(ComboBox(IDC_PANASONIC_PROTOCOL, kColumn1E + kLabelWidthE + 4, 246, kList1WidthE, 120)));
    return DialogEx(IDD_PANASONIC_VIDEO, u"", kVideoPageStyleE, 720, 270, std::move(items));
}

/** One Halden stream's rows inside its group box, from `y` down (16 units a row). */
void AddHaldenStreamE(std::vector<DialogItem>& items, const HaldenStreamIds& ids, int x, int y)
{
    // Offsets are relative to the group box, which lets the same rows serve all three streams.
    // Labels are 92 wide and end at x + 100, 2 units before the fields.
    const int label = x + 8;
    const int field = x + 102;
    const auto row = [&](int index) { return y + 16 * index; };
    // Inside the body, list is the control id from the parameter, which hides the lambda's own
    // name. These labels all get IDC_STATIC, so no single one can be looked up by id.
    const auto list = [&](const WCHAR* text, int list, int index) {
        items.push_back(LText(text, IDC_STATIC, label, row(index) + 2, 92, 10));
        items.push_back(ComboBox(list, field, row(index), 120, 120));
    };
    // The index is the row number, and the ten rows 0 to 9 take 160 units. HaldenVideoTemplate
    // repeats that figure to place the digital PTZ block, so an added row must be reflected there
    // and in the group heights.
    list(u"@#Image Format:@@1-84-090625", ids.codec, 0);
    list(u"@#Resolution:@@1-84-090625", ids.resolution, 1);
    items.push_back(LText(u"@#GOP:@@1-84-090625", IDC_STATIC, label, row(2) + 4, 92, 10));
    // A height of 15 keeps the slider inside its 16-unit row.
    items.push_back(Control(u"", ids.gop, u"msctls_trackbar32", kVideoSliderE, field, row(2), 100, 15));
    items.push_back(EditText(ids.gopValue, field + 104, row(2) + 1, 30, 13, ES_AUTOHSCROLL | kVideoReadOnlyE));
    list(u"@#Frame Rates(FPS):@@1-84-090625", ids.fps, 3);
    list(u"@#Quality Level:@@1-84-090625", ids.quality, 4);
    list(u"@#Video Mode:@@1-84-090625", ids.mode, 5);
    // Unlike most labels here, this one and the hint have ids of their own, so code can reach them
    // together with the edit.
    items.push_back(LText(u"@#Target bit rate:(kbit/s):@@1-84-090625", ids.bitrateLabel, label, row(6) + 2, 92, 10));
    // ES_NUMBER only restricts typing to digits. The range in the hint is not enforced by the
    // template.
    items.push_back(EditText(ids.bitrate, field, row(6), 44, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
    items.push_back(LText(u"(64~10000 Kb)", ids.hint, field + 48, row(6) + 2, 90, 10));
    list(u"@#Rec Schedule:@@1-84-090625", ids.schedule, 7);
    // The key depends on the button's id: 1094 gets a different key from the other streams.
    // Renumbering the ids in the stream table would therefore also change the text used.
    items.push_back(PushButton(ids.editSchedule == 1094 ? u"@#Edit...@@1-84-090219" : u"@#Edit...@@1-84-090625",
                               ids.editSchedule, field + 124, row(7) - 1, 40, 14));
    // Three cases by id: 1098 and 1099 have a key each, and any other id takes the last. The key
    // for 1099 really has two dots, so it must not be merged with the others by sight.
    items.push_back(PushButton(ids.newSchedule == 1098   ? u"@#New...@@1-84-090219"
                               : ids.newSchedule == 1099 ? u"@#New..@@1-84-090625"
                                                         : u"@#New...@@1-84-090625",
                               ids.newSchedule, field + 168, row(7) - 1, 40, 14));
    list(u"@#Pre Recording:@@1-84-090625", ids.pre, 8);
    list(u"@#Post Recording:@@1-84-090625", ids.post, 9);
}

/** A digital PTZ slider of sub-stream 1 with its label and value. */
void AddHaldenDptzE(std::vector<DialogItem>& items, const WCHAR* text, int labelId, int slider, int value, int x, int y)
{
    // Uses the column offsets of AddHaldenStreamE (x + 8, x + 102 and x + 206), so these sliders
    // line up under the GOP slider when x is the same.
    items.push_back(LText(text, labelId, x + 8, y + 4, 92, 10));
    items.push_back(Control(u"", slider, u"msctls_trackbar32", kVideoSliderE, x + 102, y, 100, 15));
    items.push_back(EditText(value, x + 206, y + 1, 30, 13, ES_AUTOHSCROLL | kVideoReadOnlyE));
}

// Lays out its own top part instead of calling AddVideoBlockE, because schedule, pre and post
// recording belong to each stream here and come from AddHaldenStreamE.
DialogTemplate HaldenVideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-84-090625", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    // The live view takes the main stream's preview id from the table, where the other pages use
    // IDC_CAMERA_PREVIEW.
    items.push_back(Control(u"", kHaldenStreams[0].preview, u"STATIC", kVideoBlackRectE, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(u"@#Channel ID:@@1-84-090625", 1945, 340, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, 430, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyE));
    items.push_back(LText(u"@#Channel Name:@@1-84-090625", IDC_RECORD_CHANNEL_NAME_LABEL, 340, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, 430, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-84-090625", IDC_RECORD_ENABLE_CHANNEL, 600, 8, 90, 10,
                                    WS_DISABLED)));
    // Starts at y 42, right under the channel name row, and ends at 218. The first stream row is
    // at 54 and the tenth at 54 + 9 * 16 = 198.
    items.push_back(GroupBox(u"", kHaldenStreams[0].group, 334, 42, 350, 176));
    AddHaldenStreamE(items, kHaldenStreams[0], 334, 54);

    // 8 units below the live view, which ends at 258.
    const int top = 266;
    // Entry 0 of the table is the main stream placed above; entries 1 and 2 are the sub-streams,
    // so the table must hold at least three.
    for (int sub = 1; sub < 3; ++sub) {
        const HaldenStreamIds& ids = kHaldenStreams[sub];
        // The left box covers 6 to 356 and the right one 362 to 712, within the page width of 720.
        const int x = sub == 1 ? 6 : 362;
        // Sub-stream 1 is 68 units taller because its box also holds the digital PTZ controls. It
        // ends at 664, the other at 596.
        items.push_back(GroupBox(u"", ids.group, x, top, 350, sub == 1 ? 398 : 330));
        items.push_back(CheckBox(sub == 1 ? u"@#Enable Sub Channel 1@@1-84-090625" : u"@#Enable Sub Channel 2@@1-84-090625",
                                 ids.enable, x + 8, top + 10, 120, 10, WS_TABSTOP));
        items.push_back(Control(u"", ids.preview, u"STATIC", kVideoBlackRectE, x + 8, top + 24, 160, 120));
        // The preview ends at top + 144, so the rows start 6 units under it.
        AddHaldenStreamE(items, ids, x, top + 150);
    }
    // Skips the ten 16-unit rows of sub-stream 1 and a gap of 4: 266 + 150 + 160 + 4 = 580. The
    // sliders follow at 594, 612 and 630, and the last ends at 645, inside the box.
    const int dptz = top + 150 + 16 * 10 + 4;
    items.push_back(CheckBox(u"@#Enabled Digital PTZ@@1-84-090625", IDC_HALDEN_DPTZ, 14, dptz, 120, 10, WS_TABSTOP));
    AddHaldenDptzE(items, u"@#Zoom:@@1-84-090625", IDC_HALDEN_ZOOM_LABEL, IDC_HALDEN_ZOOM, IDC_HALDEN_ZOOM_VALUE, 6,
                   dptz + 14);
    AddHaldenDptzE(items, u"@#Horizon:@@1-84-090625", IDC_HALDEN_HORIZONTAL_LABEL, IDC_HALDEN_HORIZONTAL,
                   IDC_HALDEN_HORIZONTAL_VALUE, 6, dptz + 32);
    AddHaldenDptzE(items, u"@#Vertical:@@1-84-090625", IDC_HALDEN_VERTICAL_LABEL, IDC_HALDEN_VERTICAL,
                   IDC_HALDEN_VERTICAL_VALUE, 6, dptz + 50);
    return DialogEx(IDD_HALDEN_VIDEO, u"", kVideoPageStyleE, 720, 680, std::move(items));
}

/** A rating radio button with its label beside it (the label is what a refusal names). */
void AddTessarRadioE(std::vector<DialogItem>& items, int radio, bool first, const WCHAR* label, int labelId, int y)
{
    // An automatic radio button clears the others in its own group, and WS_GROUP starts a new
    // group. The quality button of each codec passes first as true, which keeps a choice for H264
    // from clearing the one for MPEG4. The button has no caption of its own.
    items.push_back(Control(u"", radio, u"Button", BS_AUTORADIOBUTTON | WS_TABSTOP | (first ? WS_GROUP : 0), kColumn1E, y + 2,
                            10, 10));
    // The 12 units given to the button are taken off the width, so the label still ends at 420 and
    // the list keeps its place at 424.
    items.push_back(LText(label, labelId, kColumn1E + 12, y + 2, kLabelWidthE - 12, 10));
}

/** A bit rate chosen from a list, or typed into an edit in the same place with its range beside. */
void AddTessarBitRateE(std::vector<DialogItem>& items, int list, int edit, int range, int y)
{
    const int x = kColumn1E + kLabelWidthE + 4;
    // List and edit share the same top left corner and the edit starts hidden. Code that shows one
    // has to hide the other.
    items.push_back(ComboBox(list, x, y, kList1WidthE, 120));
    items.push_back(Hidden(EditText(edit, x, y, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP)));
    // Runs from 478 to 548, past the start of column 2 at 532, so a bit-rate row must leave column
    // 2 empty.
    items.push_back(LText(u"kbps", range, x + 54, y + 2, 70, 10));
}

// A mode row at 98 comes before the groups, which then follow 6 units apart: 116 to 152, 158 to
// 212, 218 to 308 and 314 to 386, on a page 400 high.
DialogTemplate TessarVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockE(items, {u"@#Live Viewer@@1-79-090512", u"@#Channel ID:@@1-79-090512",
                           u"@#Channel Name:@@1-79-090512", u"@#Rec Schedule:@@1-79-090512",
                           u"@#Edit...@@1-79-090512", u"@#New...@@1-79-090512", u"@#Pre Recording:@@1-79-090512",
                           u"@#Post Recording:@@1-79-090512", u"@#Enable Channel@@1-79-090512"});
    // A label of 86 puts the list at 340 + 86 + 4 = 430, under the fields of the recording block.
    // It ends at 530, 2 units before the MUX label.
    AddVideoListE(items, u"@#Video Mode:@@1-79-090512", 1977, IDC_TESSAR_VIDEO_MODE, 340, 98, 86, 100);
    AddVideoListE(items, u"@#MUX/QUAD:@@1-Tessar Mux/Quad-100329", 1978, IDC_TESSAR_MUX, kColumn2E, 98, kLabelWidthE,
                  kList2WidthE);
    AddVideoFormatGroupE(items, IDC_TESSAR_FORMAT_GROUP, u"@#Video Format Setting@@1-79-090512",
                         u"@#Video Format:@@1-79-090512", u"@#Recording Format:@@1-79-090512", 116);

    items.push_back(GroupBox(u"@#JPEG Setting@@1-79-090512", IDC_TESSAR_JPEG_GROUP, kGroupXE, 158, kGroupWidthE, 54));
    AddColumn1E(items, u"@#Resolution:@@1-79-090512", 1962, IDC_TESSAR_JPEG_RESOLUTION, 172);
    AddColumn2E(items, u"@#Quality:@@1-79-090512", 1964, IDC_TESSAR_JPEG_QUALITY, 172);
    AddColumn1E(items, u"@#Frame Rate:@@1-79-090512", 1973, IDC_TESSAR_JPEG_FPS, 190);

    items.push_back(GroupBox(u"@#MPEG4 Setting@@1-79-090512", IDC_TESSAR_MPEG4_GROUP, kGroupXE, 218, kGroupWidthE, 90));
    AddColumn1E(items, u"@#Resolution:@@1-79-090512", 1963, IDC_TESSAR_MPEG4_RESOLUTION, 232);
    AddColumn2E(items, u"@#Frame Rate:@@1-79-090512", 1966, IDC_TESSAR_MPEG4_FPS, 232);
    AddTessarRadioE(items, IDC_TESSAR_MPEG4_BY_QUALITY, true, u"@#Quality:@@1-79-090512", 1967, 250);
    items.push_back(ComboBox(IDC_TESSAR_MPEG4_QUALITY, kColumn1E + kLabelWidthE + 4, 250, kList1WidthE, 120));
    // Written out instead of using AddColumn2E because label and list must each be wrapped in
    // Hidden. The offsets are the same: the label 2 lower, the list 4 after it.
    items.push_back(Hidden(LText(u"@#Value:@@1-79-090512", IDC_TESSAR_VALUE_LABEL, kColumn2E, 252, kLabelWidthE, 10)));
    items.push_back(Hidden(ComboBox(IDC_TESSAR_VALUE, kColumn2E + kLabelWidthE + 4, 250, 50, 120)));
    AddTessarRadioE(items, IDC_TESSAR_MPEG4_BY_BITRATE, false, u"@#Bitrate:@@1-79-090512", IDC_TESSAR_BITRATE_LABEL,
                    268);
    AddTessarBitRateE(items, IDC_TESSAR_MPEG4_BITRATE_LIST, IDC_TESSAR_MPEG4_BITRATE, IDC_TESSAR_MPEG4_RANGE, 268);
    AddColumn1E(items, u"@#GOV Settings:@@1-79-090910", 1974, IDC_TESSAR_GOV, 286);

    items.push_back(GroupBox(u"@#H264 Setting@@1-79-090512", IDC_TESSAR_H264_GROUP, kGroupXE, 314, kGroupWidthE, 72));
    AddColumn1E(items, u"@#Resolution:@@1-79-090512", 1970, IDC_TESSAR_H264_RESOLUTION, 328);
    AddColumn2E(items, u"@#Frame Rate:@@1-79-090512", 1969, IDC_TESSAR_H264_FPS, 328);
    // Passing true here separates this pair of buttons from the MPEG4 pair above.
    AddTessarRadioE(items, IDC_TESSAR_H264_BY_QUALITY, true, u"@#Quality:@@1-79-090512", 1971, 346);
    items.push_back(ComboBox(IDC_TESSAR_H264_QUALITY, kColumn1E + kLabelWidthE + 4, 346, kList1WidthE, 120));
    AddTessarRadioE(items, IDC_TESSAR_H264_BY_BITRATE, false, u"@#Bitrate:@@1-79-090512", 1975, 364);
    AddTessarBitRateE(items, IDC_TESSAR_H264_BITRATE_LIST, IDC_TESSAR_H264_BITRATE, IDC_TESSAR_H264_RANGE, 364);
    return DialogEx(IDD_TESSAR_VIDEO, u"", kVideoPageStyleE, 720, 400, std::move(items));
}

} // namespace

// Builds a new set of templates on each call, so callers should go through VideoPagesModuleE,
// which does it once.
std::vector<DialogTemplate> VideoPageTemplatesE()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(PelcoVideoTemplate());
    templates.push_back(SamsungVideoTemplate());
    templates.push_back(PanasonicVideoTemplate());
    templates.push_back(HaldenVideoTemplate());
    templates.push_back(TessarVideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleE()
{
    // A function-local static is initialised on the first call only, even with several threads.
    // Later calls return the same handle, and whatever the first registration returned is kept
    // without another try.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesE", VideoPageTemplatesE());
    return module;
}

} // namespace pelion::settings

// The templates of the Axis, Sony, Zavio and Quiron video pages, in dialog units: the live view
// top left, the recording block top right, the stream groups below.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "platform/mfc/Controls2.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// WS_CHILD makes each template a page to be placed inside a parent window, not a window of its
// own.
constexpr DWORD kVideoPageStyleA = WS_CHILD;
constexpr DWORD kVideoBlackRectA = 0x0004;   // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyA = 0x0800;    // ES_READONLY
constexpr DWORD kVideoEditA = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr const WCHAR* kVideoSliderA = u"msctls_trackbar32";
// The two format lists take the identifiers of the base page class, so that on each template with
// a format group the same identifiers lead to them.
constexpr int kVideoVideoFormat = CCameraVideoPage::kVideoFormatList;
constexpr int kVideoRecordingFormat = CCameraVideoPage::kRecordingFormatList;

/** The labels of one page's recording block, in its own translation section. */
struct VideoBlockLabelsA {
    // The nine labels are filled by position and share one type, so two swapped texts still
    // compile and show up only on the page. Any label left off the end of the list becomes null,
    // which only the last one, for the hidden box, is checked for.
    const WCHAR* live;
    const WCHAR* id;
    const WCHAR* name;
    const WCHAR* schedule;
    const WCHAR* edit;
    const WCHAR* create;
    const WCHAR* pre;
    const WCHAR* post;
    const WCHAR* enable; //< null: the template has no hidden "Enable Channel" box
};

/** The live view with its title and link, and the recording block to its right (y 6 to 96). */
void AddVideoBlockA(std::vector<DialogItem>& items, const VideoBlockLabelsA& labels)
{
    items.push_back(LText(labels.live, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectA, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    // Labels start at 340 and are 88 wide, so they end at 428, just before the fields at 430. Rows
    // are 18 apart, and a label sits 2 below its field's top to line up with the text in it.
    const int x = 340;
    const int field = 430;
    items.push_back(LText(labels.id, IDC_STATIC, x, 8, 88, 10));
    // Read-only rather than disabled, so the id can still be selected and copied but not typed
    // over.
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    items.push_back(LText(labels.name, IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(labels.schedule, IDC_STATIC, x, 44, 88, 10));
    // The 120 is the height with the list dropped down, not that of the closed box. That is why
    // the rows below may start only 18 further on.
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(labels.edit, IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(labels.create, IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(labels.pre, IDC_STATIC, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(labels.post, IDC_STATIC, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));
    if (labels.enable != nullptr)
        items.push_back(Hidden(CheckBox(labels.enable, IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
}

/** A label and a list on one row. */
void AddVideoListA(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                   int labelWidth, int listWidth)
{
    // The list starts 4 after the label. With x 350, a label of 80 and a list of 120 it spans 434
    // to 554, which leaves room for a second column at 570.
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(ComboBox(list, x + labelWidth + 4, y, listWidth, 120));
}

/** The video-format group: the video format and the recording format side by side. */
void AddVideoFormatGroupA(std::vector<DialogItem>& items, int group, const WCHAR* title, const WCHAR* video,
                          const WCHAR* recording, int y)
{
    // The frame is 36 high for one row: the lists start 14 below its top. A group at 102 ends at
    // 138, and the next one can start at 144.
    items.push_back(GroupBox(title, group, 340, y, 450, 36));
    AddVideoListA(items, video, IDC_STATIC, kVideoVideoFormat, 350, y + 14, 80, 120);
    AddVideoListA(items, recording, IDC_STATIC, kVideoRecordingFormat, 570, y + 14, 90, 110);
}

// Axis has a compression slider between the recording block and the format group, so the format
// group starts at 120 here instead of the 102 used by Quiron, Zavio and Sony. Moving one group
// means moving those below it, since the positions are plain numbers.
DialogTemplate AxisVideoTemplate()
{
    // Controls are created in the order they are pushed, and the Tab key follows that same order.
    // A new control therefore belongs next to its neighbours on the page, not at the end.
    std::vector<DialogItem> items;
    AddVideoBlockA(items, {u"@#Live Viewer@@1-11-090219", u"@#Channel ID:@@1-11-090219", u"@#Channel Name:@@1-11-090219",
                           u"@#Rec Schedule:@@1-11-090219", u"@#Edit...@@1-11-090219", u"@#New...@@1-11-090219",
                           u"@#Pre Recording:@@1-11-090219", u"@#Post Recording:@@1-11-090219",
                           u"@#Enable Channel@@1-11-090219"});
    items.push_back(LText(u"@#Compression:@@1-11-090219", IDC_STATIC, 340, 102, 88, 10));
    // The slider is the only way for the user to set the value; the edit beside it is read-only
    // and gives it as a number.
    items.push_back(Control(u"", IDC_AXIS_COMPRESSION, kVideoSliderA, WS_TABSTOP, 430, 100, 200, 15));
    items.push_back(EditText(IDC_AXIS_COMPRESSION_TEXT, 635, 100, 40, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    AddVideoFormatGroupA(items, IDC_AXIS_FORMAT_GROUP, u"@#Video Format Setting@@1-11-090219",
                         u"@#Video Format:@@1-11-090219", u"@#Recording Format:@@1-11-090219", 120);

    // JPEG: resolution and rate, then the frame size.
    items.push_back(GroupBox(u"@#JPEG Setting@@1-11-090219", IDC_AXIS_JPEG_GROUP, 340, 162, 450, 72));
    AddVideoListA(items, u"@#Resolution:@@1-11-090219", IDC_STATIC, IDC_AXIS_JPEG_RESOLUTION, 350, 176, 80, 120);
    AddVideoListA(items, u"@#Frame Rate:@@1-11-090219", IDC_STATIC, IDC_AXIS_JPEG_FPS, 570, 176, 90, 110);
    items.push_back(LText(u"@#Frame Size(Kbyte/frame):@@1-11-090219", 1964, 350, 196, 200, 10));
    // WS_GROUP on the first button opens a radio group and the second button, without it, joins.
    // The pair needs to stay adjacent in the list, as group membership follows item order.
    items.push_back(RadioButton(u"@#Unlimited@@1-11-090219", IDC_AXIS_FRAME_UNLIMITED, 350, 212, 70, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Limited to:@@1-11-090219", IDC_AXIS_FRAME_LIMITED, 425, 212, 70, 12));
    items.push_back(EditText(IDC_AXIS_FRAME_SIZE, 500, 211, 60, 13));
    items.push_back(LText(u"kbytes ", IDC_STATIC, 565, 213, 40, 10));

    // MPEG-4, right; H.264 beside it, bottom left, of the same height.
    const int y = 240;
    // The JPEG group ends at 234 (162 + 72), so 240 leaves a gap of 6. The positions of both codec
    // groups below derive from this y and move together with it.
    items.push_back(GroupBox(u"@#MPEG4 Setting@@1-11-090219", IDC_AXIS_MPEG4_GROUP, 340, y, 450, 150));
    AddVideoListA(items, u"@#Streaming Protocol:@@1-11-090410", IDC_STATIC, IDC_AXIS_MPEG4_PROTOCOL, 350, y + 14, 80, 120);
    AddVideoListA(items, u"@#Resolution:@@1-11-090219", IDC_STATIC, IDC_AXIS_MPEG4_RESOLUTION, 350, y + 32, 80, 120);
    AddVideoListA(items, u"@#Frame Rate:@@1-11-090219", IDC_STATIC, IDC_AXIS_MPEG4_FPS, 570, y + 32, 90, 110);
    AddVideoListA(items, u"@#GOV(Group of Video):@@1-11-090219", IDC_STATIC, IDC_AXIS_MPEG4_GOV_STRUCTURE, 350, y + 50,
                  80, 120);
    items.push_back(LText(u"@#GOV Length:@@1-11-090219", IDC_STATIC, 570, y + 52, 60, 10));
    items.push_back(Control(u"", IDC_AXIS_MPEG4_GOV, kVideoSliderA, WS_TABSTOP, 632, y + 50, 110, 15));
    items.push_back(EditText(IDC_AXIS_MPEG4_GOV_TEXT, 745, y + 50, 38, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    items.push_back(LText(u"@#Maximum bit rate(kbit/s):@@1-11-090219", IDC_STATIC, 350, y + 72, 200, 10));
    items.push_back(RadioButton(u"@#Unlimited@@1-11-090219", IDC_AXIS_MPEG4_RATE_UNLIMITED, 350, y + 86, 70, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Limited to:@@1-11-090219", IDC_AXIS_MPEG4_RATE_LIMITED, 425, y + 86, 70, 12));
    items.push_back(ComboBox(IDC_AXIS_MPEG4_MAX_RATE, 500, y + 85, 70, 120));
    items.push_back(LText(u"@#Use:@@1-11-090219", IDC_STATIC, 350, y + 106, 40, 10));
    // A second WS_GROUP keeps the variable or constant choice apart from the unlimited or limited
    // one above, so that each pair holds its own selection.
    items.push_back(RadioButton(u"@#Variable bit rate@@1-11-090219", IDC_AXIS_MPEG4_VBR, 395, y + 105, 100, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Constant bit rate@@1-11-090219", IDC_AXIS_MPEG4_CBR, 500, y + 105, 100, 12));
    // The wider label shifts this list to 464 (350 + 110 + 4), and its width of 90 makes it end at
    // 554 like the lists above it.
    AddVideoListA(items, u"@#Target bit rate(kbit/s):@@1-11-090219", IDC_STATIC, IDC_AXIS_MPEG4_TARGET, 350, y + 124,
                  110, 90);

    // The frame starts at 266, below the live view that ends at 258, and ends at x 332, short of
    // the MPEG-4 frame at 340. A taller view or a wider frame would overlap one of its neighbours.
    items.push_back(GroupBox(u"@#H264 Setting@@1-11-090219", IDC_AXIS_H264_GROUP, 6, y + 26, 326, 150));
    // The first row is 14 below the frame's top, at 280, and the others follow in steps of 18.
    const int h = y + 40;
    AddVideoListA(items, u"@#Streaming Protocol:@@1-11-090410", IDC_STATIC, IDC_AXIS_H264_PROTOCOL, 16, h, 100, 120);
    AddVideoListA(items, u"@#Resolution:@@1-11-090219", IDC_STATIC, IDC_AXIS_H264_RESOLUTION, 16, h + 18, 100, 120);
    AddVideoListA(items, u"@#Frame Rate:@@1-11-090219", IDC_STATIC, IDC_AXIS_H264_FPS, 16, h + 36, 100, 120);
    AddVideoListA(items, u"@#GOV(Group of Video):@@1-11-090219", IDC_STATIC, IDC_AXIS_H264_GOV_STRUCTURE, 16, h + 54,
                  100, 120);
    items.push_back(LText(u"@#GOV Length:@@1-11-090219", 1974, 16, h + 74, 100, 10));
    // The edit starts at 120, the same column as the lists above it (16 + 100 + 4).
    items.push_back(EditText(IDC_AXIS_H264_GOV, 120, h + 72, 60, 13));
    items.push_back(LText(u"(1~61400)", IDC_STATIC, 185, h + 74, 60, 10));
    items.push_back(LText(u"@#Use:@@1-11-090219", IDC_STATIC, 16, h + 92, 40, 10));
    items.push_back(RadioButton(u"@#Variable bit rate@@1-11-090219", IDC_AXIS_H264_VBR, 60, h + 91, 100, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Constant bit rate@@1-11-090219", IDC_AXIS_H264_CBR, 165, h + 91, 100, 12));
    items.push_back(LText(u"@#Target bit rate(kbit/s):@@1-11-090219", 1979, 16, h + 112, 100, 10));
    items.push_back(EditText(IDC_AXIS_H264_TARGET, 120, h + 110, 60, 13));
    items.push_back(LText(u"kbit/s(1~10000)", IDC_STATIC, 185, h + 112, 80, 10));
    // The items are moved into the template, so the list must not be used after this. The page
    // size is the same 800 by 600 for each template here.
    return DialogEx(IDD_AXIS_VIDEO, u"", kVideoPageStyleA, 800, 600, std::move(items));
}

// Without a slider row the format group starts at 102. Each group is 18 high per row plus 18 for
// its frame: three JPEG rows give 72 (144 to 216), two MPEG-4 rows give 54 (222 to 276), with a
// gap of 6 between groups.
DialogTemplate QuironVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockA(items, {u"@#Live Viewer@@1-16-090219", u"@#Channel ID:@@1-16-090219", u"@#Channel Name:@@1-16-090219",
                           u"@#Rec Schedule:@@1-16-100421", u"@#Edit...@@1-16-090219", u"@#New...@@1-16-090219",
                           u"@#Pre Recording:@@1-16-090219", u"@#Post Recording:@@1-16-090219",
                           u"@#Enable Channel@@1-16-090219"});
    AddVideoFormatGroupA(items, IDC_QUIRON_FORMAT_GROUP, u"@#Video Format Setting@@1-16-090219",
                         u"@#Video Format:@@1-16-090219", u"@#Recording Format:@@1-16-090219", 102);
    items.push_back(GroupBox(u"@#JPEG setting@@1-16-090219", IDC_QUIRON_JPEG_GROUP, 340, 144, 450, 72));
    AddVideoListA(items, u"@#Monitor:@@1-16-090219", IDC_STATIC, IDC_QUIRON_MONITOR, 350, 158, 110, 120);
    AddVideoListA(items, u"@#Compression Ratio:@@1-16-090219", IDC_STATIC, IDC_QUIRON_COMPRESSION, 350, 176, 110, 120);
    AddVideoListA(items, u"@#Monitor Frame Rate:@@1-16-090219", IDC_STATIC, IDC_QUIRON_MONITOR_FPS, 350, 194, 110, 120);
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-16-090219", IDC_QUIRON_MPEG4_GROUP, 340, 222, 450, 54));
    AddVideoListA(items, u"@#Image size:@@1-16-090219", IDC_STATIC, IDC_QUIRON_MPEG4_SIZE, 350, 236, 110, 120);
    AddVideoListA(items, u"@#Bit Rate (kbps):@@1-16-090219", IDC_STATIC, IDC_QUIRON_MPEG4_BITRATE, 350, 254, 110, 120);
    return DialogEx(IDD_QUIRON_VIDEO, u"", kVideoPageStyleA, 800, 600, std::move(items));
}

/** One Zavio codec family: resolution and rate, the quality modes, the quality list. */
struct ZavioGroupIdsA {
    // Filled by position, with each control before its label, while AddVideoListA takes the
    // label's identifier first. A bit-rate identifier of 0 means the group has no such list.
    // Labels that no code needs to address can share IDC_STATIC.
    int group, resolution, resolutionLabel, fps, fpsLabel, quality, qualityLabel, bitrate;
    int radios[3]; //< Auto, Fixed quality, Fixed bitrate (0: none)
};

// Lays out three rows from the group's top: the two lists at y + 14, the modes at about y + 32 and
// the quality list at y + 50. The lists for resolution, rate and quality are added
// unconditionally, so their identifiers need real values.
void AddZavioGroupA(std::vector<DialogItem>& items, const WCHAR* title, const ZavioGroupIdsA& ids, int y)
{
    items.push_back(GroupBox(title, ids.group, 340, y, 450, 72));
    AddVideoListA(items, u"@#Resolution:@@1-87-091028", ids.resolutionLabel, ids.resolution, 350, y + 14, 80, 120);
    AddVideoListA(items, u"@#Frame rate (fps):@@1-87-091028", ids.fpsLabel, ids.fps, 570, y + 14, 90, 110);
    // The order must match that of the radios array, because one index picks both the text and the
    // identifier.
    const WCHAR* names[] = {u"@#Auto@@1-Zavio Video Page-100621", u"@#Fixed quality@@1-Zavio Video Page-100621",
                            u"@#Fixed bitrate@@1-Zavio Video Page-100621"};
    // The position comes from the slot, not from the number of buttons made, so a button keeps its
    // column when another is left out: 350, 435 and 520. Only slot 0 opens the radio group; if it
    // were 0, the remaining buttons would join whatever group came before.
    for (int i = 0; i < 3; ++i)
        if (ids.radios[i] != 0)
            items.push_back(RadioButton(names[i], ids.radios[i], 350 + 85 * i, y + 33, 80, 12,
                                        i == 0 ? WS_TABSTOP | WS_GROUP : WS_TABSTOP));
    // The bit-rate list shares the modes' row and starts at 610, just after the third button,
    // which ends at 600 (520 + 80).
    if (ids.bitrate != 0)
        items.push_back(ComboBox(ids.bitrate, 610, y + 32, 80, 120));
    AddVideoListA(items, u"@#Quality:@@1-87-091028", ids.qualityLabel, ids.quality, 350, y + 50, 80, 120);
}

DialogTemplate ZavioVideoTemplate()
{
    std::vector<DialogItem> items;
    // The null as the last label leaves out the hidden enable box, so code for this page cannot
    // count on that control being there.
    AddVideoBlockA(items, {u"@#Live Viewer@@1-87-091028", u"@#Channel ID:@@1-87-091028", u"@#Channel Name:@@1-87-091028",
                           u"@#Rec Schedule:@@1-87-091028", u"@#Edit...@@1-87-091028", u"@#New...@@1-87-091028",
                           u"@#Pre Recording:@@1-87-091028", u"@#Post Recording:@@1-87-091028", nullptr});
    AddVideoFormatGroupA(items, IDC_ZAVIO_FORMAT_GROUP, u"@#Video codec settings@@1-87-091028",
                         u"@#Video Format:@@1-87-091028", u"@#Recording Format:@@1-87-091028", 102);
    // JPEG has no bit rate: the 0 before the braces drops the list and the 0 inside them drops the
    // third mode. The groups are 72 high and start 78 apart, at 144, 222 and 300.
    AddZavioGroupA(items, u"@#JPEG settings@@1-87-091028",
                   {IDC_ZAVIO_JPEG_GROUP, IDC_ZAVIO_JPEG_RESOLUTION, IDC_STATIC, IDC_ZAVIO_JPEG_FPS, IDC_STATIC,
                    IDC_ZAVIO_JPEG_QUALITY, 1979, 0, {IDC_ZAVIO_JPEG_AUTO, IDC_ZAVIO_JPEG_FIXED_QUALITY, 0}},
                   144);
    AddZavioGroupA(items, u"@#MPEG4 settings@@1-87-091028",
                   {IDC_ZAVIO_MPEG4_GROUP, IDC_ZAVIO_MPEG4_RESOLUTION, IDC_STATIC, IDC_ZAVIO_MPEG4_FPS, IDC_STATIC,
                    IDC_ZAVIO_MPEG4_QUALITY, 1976, IDC_ZAVIO_MPEG4_BITRATE,
                    {IDC_ZAVIO_MPEG4_AUTO, IDC_ZAVIO_MPEG4_FIXED_QUALITY, IDC_ZAVIO_MPEG4_FIXED_BITRATE}},
                   222);
    // The resolution and frame-rate labels have identifiers of their own here, unlike in the two
    // groups above, so code can address them separately.
    AddZavioGroupA(items, u"@#H.264  settings@@1-87-091028",
                   {IDC_ZAVIO_H264_GROUP, IDC_ZAVIO_H264_RESOLUTION, IDC_ZAVIO_H264_RESOLUTION_LABEL, IDC_ZAVIO_H264_FPS,
                    IDC_ZAVIO_H264_FPS_LABEL, IDC_ZAVIO_H264_QUALITY, IDC_ZAVIO_H264_QUALITY_LABEL,
                    IDC_ZAVIO_H264_BITRATE,
                    {IDC_ZAVIO_H264_AUTO, IDC_ZAVIO_H264_FIXED_QUALITY, IDC_ZAVIO_H264_FIXED_BITRATE}},
                   300);
    return DialogEx(IDD_ZAVIO_VIDEO, u"", kVideoPageStyleA, 800, 600, std::move(items));
}

/** One Sony stream group: two rows, its size and rate, then its third and fourth control. */
void AddSonyGroupA(std::vector<DialogItem>& items, const WCHAR* title, int group, int sizes, int rates, int y)
{
    // The frame is high enough for two rows but only the first is filled here. The caller adds the
    // second at y + 32, as at 176 for the JPEG group at 144.
    items.push_back(GroupBox(title, group, 340, y, 450, 54));
    AddVideoListA(items, u"@#Image size:@@1-21-090219", IDC_STATIC, sizes, 350, y + 14, 80, 120);
    AddVideoListA(items, u"@#Frame rate (fps):@@1-21-090219", IDC_STATIC, rates, 570, y + 14, 90, 110);
}

// Here y is the top of the row, not of the group as in AddSonyGroupA. For the MPEG-4 group at 204
// the caller passes 236.
void AddSonyAdaptiveA(std::vector<DialogItem>& items, int on, int off, int y)
{
    items.push_back(LText(u"@#Adaptive rate control@@1-21-090219", IDC_STATIC, 570, y + 2, 90, 10));
    // The button starts at 664, the column of the frame-rate list above (570 + 90 + 4). WS_GROUP
    // separates this pair from the one in the other codec group, so both can hold a choice at
    // once.
    items.push_back(RadioButton(u"@#On@@1-21-090219", on, 664, y + 1, 45, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Off@@1-21-090219", off, 714, y + 1, 45, 12));
}

DialogTemplate SonyVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockA(items, {u"@#Live Viewer@@1-21-090219", u"@#Channel ID:@@1-21-090219", u"@#Channel Name:@@1-21-090219",
                           u"@#Rec Schedule:@@1-21-090219", u"@#Edit...@@1-21-090219", u"@#New...@@1-21-090219",
                           u"@#Pre Recording:@@1-21-090219", u"@#Post Recording:@@1-21-090219",
                           u"@#Enable Channel@@1-21-090219"});
    AddVideoFormatGroupA(items, IDC_SONY_FORMAT_GROUP, u"@#Video Format Setting@@1-21-090219",
                         u"@#Video Format:@@1-21-090219", u"@#Recording Format:@@1-21-090219", 102);
    AddSonyGroupA(items, u"@#JPEG setting@@1-21-090219", IDC_SONY_JPEG_GROUP, IDC_SONY_JPEG_SIZE, IDC_SONY_JPEG_FPS, 144);
    AddVideoListA(items, u"@#Image quality:@@1-21-090219", IDC_STATIC, IDC_SONY_JPEG_QUALITY, 350, 176, 80, 120);
    AddVideoListA(items, u"@#Bandwidth(Mbps):@@1-21-090219", IDC_STATIC, IDC_SONY_JPEG_BANDWIDTH, 570, 176, 90, 110);
    AddSonyGroupA(items, u"@#MPEG4 setting@@1-21-090219", IDC_SONY_MPEG4_GROUP, IDC_SONY_MPEG4_SIZE, IDC_SONY_MPEG4_FPS,
                  204);
    AddVideoListA(items, u"@#Bit Rate (kbps):@@1-21-090219", IDC_STATIC, IDC_SONY_MPEG4_BITRATE, 350, 236, 80, 120);
    AddSonyAdaptiveA(items, IDC_SONY_MPEG4_ADAPTIVE_ON, IDC_SONY_MPEG4_ADAPTIVE_OFF, 236);
    AddSonyGroupA(items, u"@#H.264  setting@@1-21-090219", IDC_SONY_H264_GROUP, IDC_SONY_H264_SIZE, IDC_SONY_H264_FPS, 264);
    AddVideoListA(items, u"@#Bit Rate (kbps):@@1-21-090219", IDC_STATIC, IDC_SONY_H264_BITRATE, 350, 296, 80, 120);
    AddSonyAdaptiveA(items, IDC_SONY_H264_ADAPTIVE_ON, IDC_SONY_H264_ADAPTIVE_OFF, 296);
    // The warning has its own line at 324, below the last group, which ends at 318. It is created
    // hidden and stays so until code shows it through its identifier.
    items.push_back(Hidden(LText(
        u"@#Warning : All Motion windows will be disabled if you choose H.264 video codec.@@1-21-091029",
        IDC_SONY_H264_WARNING, 340, 324, 450, 10)));
    return DialogEx(IDD_SONY_VIDEO, u"", kVideoPageStyleA, 800, 600, std::move(items));
}

/** One Arecont stream's band: five rows under its title line. */
void AddArecontStreamA(std::vector<DialogItem>& items, int stream, int y0)
{
    // The index picks the entry of the identifier table and the frame's identifier below. It is
    // not checked, so it must be 0 for the main stream, or 1 or 2 for the sub streams.
    const ArecontStreamIds& ids = kArecontStreams[stream];
    const int titles[] = {IDC_ARECONT_TITLE_MAIN, IDC_ARECONT_TITLE_SUB1, IDC_ARECONT_TITLE_SUB2};
    items.push_back(GroupBox(u"", titles[stream], 340, y0, 450, 102));
    // The box sits on the top line of the frame, which has no text of its own, and so serves as
    // its title. The text tells only streams 1 and 2 apart, so this relies on the main stream
    // having the identifier 0 here.
    if (ids.enable != 0)
        items.push_back(CheckBox(stream == 1 ? u"@#Enable Sub Channel 1@@1-10-090219" : u"@#Enable Sub Channel 2@@1-10-090219",
                                 ids.enable, 348, y0, 110, 10));
    items.push_back(Hidden(GroupBox(u"", ids.group, 342, y0 + 10, 446, 90)));
    // The five rows start at y0 + 14 and go down by 18 to y0 + 86. The last closed list just fits
    // into the frame of 102, so a sixth row would need a taller band and a larger step in
    // ArecontVideoTemplate.
    int y = y0 + 14;
    AddVideoListA(items, u"@#Video Format:@@1-10-090219", IDC_STATIC, ids.format, 350, y, 53, 70);
    AddVideoListA(items, u"@#Full Field of View (FOV):@@1-10-090219", IDC_STATIC, ids.fov, 482, y, 94, 50);
    AddVideoListA(items, u"@#Target bit rate:(kbit/s):@@1-10-090219", ids.bitrateLabel, ids.bitrate, 636, y, 80, 64);
    y += 18;
    items.push_back(LText(stream == 2 ? u"@#Video Size@@1-10-090219" : u"@#Video Size:@@1-10-090219", IDC_STATIC, 350,
                          y + 2, 45, 10));
    const std::pair<const WCHAR*, int> window[] = {{u"@#X@@1-10-090219", ids.x}, {u"@#Y@@1-10-090219", ids.y},
                                                   {u"@#Width@@1-10-090219", ids.width},
                                                   {u"@#Height@@1-10-090219", ids.height}};
    int x = 397;
    for (const auto& [label, id] : window) {
        // Index 2 is the first visible letter, after the leading "@#". The one-letter labels get a
        // width of 9, the words 24.
        const int width = label[2] == u'X' || label[2] == u'Y' ? 9 : 24;
        items.push_back(LText(label, IDC_STATIC, x, y + 2, width, 10));
        items.push_back(EditText(id, x + width + 1, y, 30, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
        // The step is the label, a gap of 1, the edit's 30 and a gap of 4. From 397 the labels
        // start at 397, 441, 485 and 544, and the last edit ends at 599, clear of the button at
        // 680.
        x += width + 35;
    }
    items.push_back(PushButton(u"@#Change Scene...@@1-10-090219", ids.scene, 680, y - 1, 80, 14));
    y += 18;
    items.push_back(LText(u"@#Frame Rate:@@1-10-090219", ids.fpsLabel, 350, y + 2, 45, 10));
    items.push_back(Control(u"", ids.fps, kVideoSliderA, WS_TABSTOP, 397, y, 120, 15));
    items.push_back(EditText(ids.fpsText, 520, y, 28, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    items.push_back(LText(u"@#Quality:@@1-10-090219", IDC_STATIC, 560, y + 2, 35, 10));
    items.push_back(Control(u"", ids.quality, kVideoSliderA, WS_TABSTOP, 597, y, 120, 15));
    items.push_back(EditText(ids.qualityText, 720, y, 28, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    y += 18;
    // Schedule, pre- and post-recording belong to the single stream on this page, so each band has
    // its own set of identifiers for them.
    AddVideoListA(items, u"@#Rec Schedule:@@1-10-090219", IDC_STATIC, ids.schedule, 350, y, 53, 120);
    items.push_back(PushButton(u"@#Edit...@@1-10-090219", ids.editSchedule, 530, y - 1, 45, 14));
    items.push_back(PushButton(u"@#New...@@1-10-090219", ids.newSchedule, 580, y - 1, 45, 14));
    y += 18;
    AddVideoListA(items, u"@#Pre Recording:@@1-10-090219", IDC_STATIC, ids.pre, 350, y, 53, 80);
    AddVideoListA(items, u"@#Post Recording:@@1-10-090219", IDC_STATIC, ids.post, 500, y, 66, 80);
}

// The shared recording block is not used, because its schedule and recording lists exist once per
// stream here. The remaining controls, such as the channel id and name, are placed by hand but
// keep the shared identifiers, so common code can still find them.
DialogTemplate ArecontVideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-10-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_ARECONT_PREVIEW_MAIN, u"STATIC", kVideoBlackRectA, 6, 18, 320, 240));
    // The two sub views stand side by side under the main one. The second is 156 wide instead of
    // 160, so that with the gap of 4 the pair ends at 326 like the main view.
    items.push_back(Control(u"", IDC_ARECONT_PREVIEW_SUB1, u"STATIC", kVideoBlackRectA, 6, 266, 160, 120));
    items.push_back(Control(u"", IDC_ARECONT_PREVIEW_SUB2, u"STATIC", kVideoBlackRectA, 170, 266, 156, 120));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(u"@#Channel ID:@@1-10-090219", IDC_STATIC, 340, 8, 55, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, 397, 6, 80, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    items.push_back(LText(u"@#Channel Name:@@1-10-090219", IDC_RECORD_CHANNEL_NAME_LABEL, 485, 8, 70, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, 557, 6, 120, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 681, 8, 40, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-10-090219", IDC_RECORD_ENABLE_CHANNEL, 730, 8, 60, 10, WS_DISABLED)));
    items.push_back(LText(u"@#GOV Length:@@1-10-090219", IDC_ARECONT_GOV_LABEL, 340, 26, 55, 10));
    items.push_back(Control(u"", IDC_ARECONT_GOV, kVideoSliderA, WS_TABSTOP, 397, 24, 150, 15));
    items.push_back(EditText(IDC_ARECONT_GOV_TEXT, 550, 24, 30, 13, ES_AUTOHSCROLL | kVideoReadOnlyA));
    items.push_back(GroupBox(u"@#Sensor Setting@@1-10-091012", IDC_ARECONT_TITLE_SENSOR, 340, 42, 450, 34));
    AddVideoListA(items, u"@#Sensor Size:@@1-10-090219", IDC_STATIC, IDC_ARECONT_SENSOR_SIZE, 350, 56, 45, 90);
    items.push_back(LText(u"@#Sensor X:@@1-Arecont Video Page-100421", IDC_STATIC, 497, 58, 38, 10));
    // ES_NUMBER keeps other characters from being typed, but not from being pasted, and it sets no
    // range. The code that reads the number still has to check it.
    items.push_back(EditText(IDC_ARECONT_SENSOR_X, 537, 56, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
    items.push_back(Control(u"", IDC_ARECONT_SENSOR_X_SPIN, u"msctls_updown32", UDS_SETBUDDYINT, 567, 56, 10, 13));
    items.push_back(LText(u"@#Sensor Y:@@1-Arecont Video Page-100421", IDC_STATIC, 585, 58, 38, 10));
    items.push_back(EditText(IDC_ARECONT_SENSOR_Y, 625, 56, 30, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER));
    items.push_back(Control(u"", IDC_ARECONT_SENSOR_Y_SPIN, u"msctls_updown32", UDS_SETBUDDYINT, 655, 56, 10, 13));
    items.push_back(PushButton(u"@#Set@@1-10-091012", IDC_ARECONT_SENSOR_SET, 680, 55, 45, 14));
    // The bands start at 82, 188 and 294, each 102 high with a gap of 4, and the last ends at 396.
    // The first leaves 6 below the sensor group, which ends at 76.
    for (int stream = 0; stream < 3; ++stream)
        AddArecontStreamA(items, stream, 82 + stream * 106);
    return DialogEx(IDD_ARECONT_VIDEO, u"", kVideoPageStyleA, 800, 600, std::move(items));
}

} // namespace

// Builds all the templates anew on each call. A template that is not added here never reaches the
// registered module, even if its function exists.
std::vector<DialogTemplate> VideoPageTemplatesA()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(AxisVideoTemplate());
    templates.push_back(QuironVideoTemplate());
    templates.push_back(ZavioVideoTemplate());
    templates.push_back(SonyVideoTemplate());
    templates.push_back(ArecontVideoTemplate());
    return templates;
}

// The first call builds and registers the templates; later calls return the same handle, since a
// local static is initialised once, even with several threads calling. The templates are available
// under this module only after that first call, so a page should get its module from here and not
// look it up by name.
HINSTANCE VideoPagesModuleA()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesA", VideoPageTemplatesA());
    return module;
}

} // namespace pelion::settings

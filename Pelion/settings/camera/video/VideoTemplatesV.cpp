// The templates of the ActiVS and Vivotek video pages, in dialog units: the live view top left,
// the recording block top right, the video format and the stream groups below it.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceV.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kVideoPageStyleV = WS_CHILD;
constexpr DWORD kVideoBlackRectV = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyV = 0x0800;  // ES_READONLY
// ES_NUMBER filters what is typed down to digits; it does not hold the value within the range
// shown beside the field.
constexpr DWORD kVideoNumberV = 0x2000 | ES_AUTOHSCROLL | WS_TABSTOP; // ES_NUMBER
// UDS_AUTOBUDDY is not among the styles, so the spin does not attach itself to the number field by
// its place in the template: the buddy has to be set on it at run time. Until then UDS_SETBUDDYINT
// and UDS_ALIGNRIGHT have no field to write to or to align with.
constexpr DWORD kVideoSpinV = 0x0002 | 0x0004 | 0x0020; // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS
// The two format lists take their ids from CCameraVideoPage, so both pages' templates offer these
// lists under the ids that class names.
constexpr int kVideoFormatV = CCameraVideoPage::kVideoFormatList;
constexpr int kRecordingFormatV = CCameraVideoPage::kRecordingFormatList;

// Two columns of label and list inside a stream group.
constexpr int kLeftLabelV = 350, kLeftListV = 446, kRightLabelV = 570, kRightListV = 664;

/** The translation keys of one page's recording block. */
struct VideoBlockLabelsV {
    // The labels are passed as a braced list, matched by position. All fields have the same type,
    // so two swapped texts compile without a word and show up as wrong captions.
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
void AddVideoBlockV(std::vector<DialogItem>& items, const VideoBlockLabelsV& labels)
{
    items.push_back(LText(labels.live, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectV, 6, 18, 320, 240));
    // Right-aligned text whose box ends at 196 + 130 = 326, the same right edge as the live view
    // below it (6 + 320).
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(labels.id, IDC_STATIC, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyV));
    items.push_back(LText(labels.name, IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(labels.schedule, IDC_STATIC, x, 44, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(labels.edit, IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(labels.create, IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(labels.pre, IDC_STATIC, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(labels.post, IDC_STATIC, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));
    // Hidden and disabled: the check box exists under its id, but the user neither sees nor
    // reaches it unless code changes both states.
    items.push_back(Hidden(CheckBox(labels.enable, IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
}

// Adds one cell, a label and its list, in the left or the right column; two calls with the same y
// make a full row. The label takes an id so that a caller can make it reachable. The columns leave
// small gaps: the left label ends at 442 before the list at 446, and the right list ends at 774
// inside a group that ends at 790.
void AddListV(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, bool right, int y)
{
    items.push_back(LText(label, labelId, right ? kRightLabelV : kLeftLabelV, y + 2, 92, 10));
    items.push_back(ComboBox(list, right ? kRightListV : kLeftListV, y, 110, 120));
}

// The group holds a single row 14 units below its top and is 36 high. On the ActiVS page it spans
// 120 to 156, on the Vivotek page 118 to 154, so whatever follows has to start below that.
void AddFormatGroupV(std::vector<DialogItem>& items, const WCHAR* title, const WCHAR* video, const WCHAR* recording,
                     int y)
{
    items.push_back(GroupBox(title, 1954, 340, y, 450, 36));
    AddListV(items, video, IDC_STATIC, kVideoFormatV, false, y + 14);
    AddListV(items, recording, IDC_STATIC, kRecordingFormatV, true, y + 14);
}

// ---- ActiVS --------------------------------------------------------------------------------

/** The four rows of an ActiVS stream group: streaming method and resolution, frame-rate mode and
 *  frame rate, then (MPEG-4 and H.264) bit-rate mode and maximum, bit rate and quality. */
struct ActiGroupV {
    // The ids are matched by position and are all plain integers, so the order of the fields must
    // agree with the initializers in ActiVideoTemplate. A bitrateMode of 0 marks a group without
    // bit-rate rows; maxBitrate and bitrate are then not read.
    const WCHAR* title;
    int group;
    int method, resolution, mode, fps;
    int bitrateMode, maxBitrate, bitrate, quality, qualityLabel;
};

void AddActiGroupV(std::vector<DialogItem>& items, const ActiGroupV& g, int y)
{
    // A missing bit-rate mode id stands for the JPEG layout. Such a group has three rows instead
    // of four and is one row pitch of 18 units shorter, 72 instead of 90.
    const bool jpeg = g.bitrateMode == 0;
    items.push_back(GroupBox(g.title, g.group, 340, y, 450, jpeg ? 72 : 90));
    AddListV(items, u"@#Streaming Method:@@1-8-090219", IDC_STATIC, g.method, false, y + 14);
    AddListV(items, u"@#Resolution:@@1-8-090219", IDC_STATIC, g.resolution, true, y + 14);
    AddListV(items, u"@#Frame Rate Mode:@@1-8-090219", IDC_STATIC, g.mode, false, y + 32);
    AddListV(items, u"@#Frame Rate:@@1-8-090219", IDC_STATIC, g.fps, true, y + 32);
    if (jpeg) {
        // Without the bit-rate rows the quality moves up to the third row and into the left
        // column; in the other groups it closes the fourth row on the right.
        AddListV(items, u"@#Video Quality:@@1-8-090219", g.qualityLabel, g.quality, false, y + 50);
        return;
    }
    AddListV(items, u"@#Video Bit Rate Mode:@@1-8-090507", IDC_STATIC, g.bitrateMode, false, y + 50);
    AddListV(items, u"@#Video Max Bit Rate:@@1-8-090507", IDC_STATIC, g.maxBitrate, true, y + 50);
    AddListV(items, u"@#Video Bit Rate:@@1-8-090507", IDC_STATIC, g.bitrate, false, y + 68);
    AddListV(items, u"@#Video Quality:@@1-8-090219", g.qualityLabel, g.quality, true, y + 68);
}

DialogTemplate ActiVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockV(items, {u"@#Live Viewer@@1-8-090219", u"@#Channel ID:@@1-8-090219", u"@#Channel Name:@@1-8-090219",
                           u"@#Rec Schedule:@@1-8-090219", u"@#Edit...@@1-8-090219", u"@#New...@@1-8-090219",
                           u"@#Pre Recording:@@1-8-090219", u"@#Post Recording:@@1-8-090219",
                           u"@#Enable Channel@@1-8-090219"});
    AddListV(items, u"@#Video System:@@1-8-090505", IDC_STATIC, IDC_ACTI_VIDEO_SYSTEM, false, 102);
    AddFormatGroupV(items, u"@#Video Format Setting@@1-8-090219", u"@#Encoder Type:@@1-8-090219",
                    u"@#Recording Format:@@1-11-090219", 120);
    // The warning has the strip between the format group, which ends at 156, and the JPEG group at
    // 174 to itself, so showing it covers no other control.
    items.push_back(Hidden(
        LText(u"@#Warning : All Motion windows will be disabled if you choose Jpeg video codec.@@1-21-091029",
              IDC_ACTI_MOTION_WARNING, 340, 160, 450, 10)));
    AddActiGroupV(items,
                  {u"@#JPEG Setting@@1-8-090219", IDC_ACTI_JPEG_GROUP, IDC_ACTI_JPEG_METHOD, IDC_ACTI_JPEG_RESOLUTION,
                   IDC_ACTI_JPEG_MODE, IDC_ACTI_JPEG_FPS, 0, 0, 0, IDC_ACTI_JPEG_QUALITY, IDC_ACTI_JPEG_QUALITY_LABEL},
                  174);
    // The groups are stacked with gaps of 6 units: JPEG runs from 174 to 246, MPEG-4 from 252 to
    // 342, H.264 from 348 to 438. A row added to one of them means moving the groups below it.
    AddActiGroupV(items,
                  {u"@#MPEG4 Setting@@1-8-090219", IDC_ACTI_MPEG4_GROUP, IDC_ACTI_MPEG4_METHOD,
                   IDC_ACTI_MPEG4_RESOLUTION, IDC_ACTI_MPEG4_MODE, IDC_ACTI_MPEG4_FPS, IDC_ACTI_MPEG4_BITRATE_MODE,
                   IDC_ACTI_MPEG4_MAX_BITRATE, IDC_ACTI_MPEG4_BITRATE, IDC_ACTI_MPEG4_QUALITY,
                   IDC_ACTI_MPEG4_QUALITY_LABEL},
                  252);
    // The quality label is given as IDC_STATIC here, so in contrast to the two groups above it has
    // no id of its own to be found by.
    AddActiGroupV(items,
                  {u"@#H264 Setting@@1-8-090505", IDC_ACTI_H264_GROUP, IDC_ACTI_H264_METHOD, IDC_ACTI_H264_RESOLUTION,
                   IDC_ACTI_H264_MODE, IDC_ACTI_H264_FPS, IDC_ACTI_H264_BITRATE_MODE, IDC_ACTI_H264_MAX_BITRATE,
                   IDC_ACTI_H264_BITRATE, IDC_ACTI_H264_QUALITY, IDC_STATIC},
                  348);
    return DialogEx(IDD_ACTI_VIDEO, u"", kVideoPageStyleV, 800, 600, std::move(items));
}

// ---- Vivotek -------------------------------------------------------------------------------

/** A custom value: its list, the free number with its spin and the range it takes. */
void AddCustomV(std::vector<DialogItem>& items, int list, int edit, int spin, int range, const WCHAR* rangeText, int x,
                int y)
{
    // The parts stand side by side: the list takes x to x + 80, the number x + 86 to x + 126, the
    // spin follows without a gap, and the range text ends at x + 210. From x = 570 that is 780,
    // still inside the group box that ends at 790.
    items.push_back(ComboBox(list, x, y, 80, 120));
    items.push_back(EditText(edit, x + 86, y, 40, 13, kVideoNumberV));
    items.push_back(Control(u"", spin, u"msctls_updown32", kVideoSpinV, x + 126, y, 10, 13));
    items.push_back(LText(rangeText, range, x + 140, y + 2, 70, 10));
}

/** The texts of a Vivotek stream group's rows (the page's keys). */
struct VivotekGroupTextsV {
    // The texts are parameters because the MPEG-4 and H.264 groups use different translation keys
    // for the same visible words.
    const WCHAR* title;
    const WCHAR* size;
    const WCHAR* fps;
    const WCHAR* period;
    const WCHAR* protocol;
    const WCHAR* quality;
};

struct VivotekGroupV {
    // Twenty ids matched by position: the group, four pairs of label and list, the quality label,
    // then for the bit rate and for the fixed quality a radio button with the list, number, spin
    // and range text beside it. One id left out shifts the rest by a place and still compiles.
    int group;
    int sizeLabel, size, fpsLabel, fps, periodLabel, period, protocolLabel, protocol, qualityLabel;
    int cbr, bitrate, bitrateEdit, bitrateSpin, bitrateRange;
    int fixed, quality, qualityEdit, qualitySpin, qualityRange;
};

void AddVivotekGroupV(std::vector<DialogItem>& items, const VivotekGroupTextsV& t, const VivotekGroupV& g, int y)
{
    // The four rows start 14, 32, 50 and 68 units below the top, a pitch of 18, which fills the
    // height of 90. Labels and radio buttons sit a little lower than the lists to line up with
    // their text.
    items.push_back(GroupBox(t.title, g.group, 340, y, 450, 90));
    AddListV(items, t.size, g.sizeLabel, g.size, false, y + 14);
    AddListV(items, t.fps, g.fpsLabel, g.fps, true, y + 14);
    AddListV(items, t.period, g.periodLabel, g.period, false, y + 32);
    AddListV(items, t.protocol, g.protocolLabel, g.protocol, true, y + 32);
    items.push_back(LText(t.quality, g.qualityLabel, kLeftLabelV, y + 52, 92, 10));
    // WS_GROUP opens a new group at this radio button, which keeps the pair apart from the radio
    // buttons placed earlier on the page. The fixed-quality button leaves the style out, as the
    // second half of the same choice.
    items.push_back(RadioButton(u"@#Constant bit rate(Kbps)@@1-Vivotek Video Page-100518", g.cbr, 446, y + 51, 120,
                                10, WS_TABSTOP | WS_GROUP));
    // The range text has an id of its own, so that the bounds written here can be replaced at run
    // time.
    AddCustomV(items, g.bitrate, g.bitrateEdit, g.bitrateSpin, g.bitrateRange, u"Kbps [1~99]", 570, y + 50);
    items.push_back(RadioButton(u"@#Fixed quality@@1-Vivotek Video Page-100518", g.fixed, 446, y + 69, 120, 10));
    AddCustomV(items, g.quality, g.qualityEdit, g.qualitySpin, g.qualityRange, u"[1~99]", 570, y + 68);
}

DialogTemplate VivotekVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockV(items, {u"@#Live Viewer@@1-65-090219", u"@#Channel ID:@@1-65-090219", u"@#Channel Name:@@1-65-090219",
                           u"@#Rec Schedule:@@1-65-090219", u"@#Edit...@@1-65-090219", u"@#New...@@1-65-090219",
                           u"@#Pre Recording:@@1-65-090219", u"@#Post Recording:@@1-65-090219",
                           u"@#Enable Channel@@1-65-090219"});
    items.push_back(LText(u"@#Option of Video:@@1-65-090219", IDC_VIVOTEK_OPTION_LABEL, 340, 104, 88, 10));
    // The first button of the pair carries WS_GROUP and WS_TABSTOP, the second neither: Tab enters
    // the pair here and the arrow keys move within it.
    items.push_back(RadioButton(u"@#Video quality first@@1-Vivotek Video Page-100706", IDC_VIVOTEK_QUALITY_FIRST, 446,
                                103, 120, 10, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Video frame rate first@@1-Vivotek Video Page-100706", IDC_VIVOTEK_RATE_FIRST, 570,
                                103, 210, 10));
    AddFormatGroupV(items, u"@#Video Format Setting@@1-65-090219", u"@#Video Format:@@1-65-090219",
                    u"@#Recording Format:@@1-65-090219", 118);
    // The JPEG group has two rows and ends at 160 + 54 = 214. The MPEG-4 group follows from 220 to
    // 310 and the H.264 group from 316 to 406, again with gaps of 6.
    items.push_back(GroupBox(u"@#JPEG Setting@@1-65-090219", IDC_VIVOTEK_JPEG_GROUP, 340, 160, 450, 54));
    AddListV(items, u"@#Frame size:@@1-65-090219", 1962, IDC_VIVOTEK_JPEG_SIZE, false, 174);
    AddListV(items, u"@#Maximum frame rate:@@1-65-090219", 1963, IDC_VIVOTEK_JPEG_FPS, true, 174);
    items.push_back(LText(u"@#Video quality:@@1-Vivotek Video Page-100518", 1964, kLeftLabelV, 194, 92, 10));
    // This custom value stands in the left column and reaches from 446 to 656. It has the row to
    // itself, since it runs into the right column, whose labels start at 570.
    AddCustomV(items, IDC_VIVOTEK_JPEG_QUALITY, IDC_VIVOTEK_JPEG_CUSTOM, IDC_VIVOTEK_JPEG_CUSTOM_SPIN,
               IDC_VIVOTEK_JPEG_RANGE, u"[1~99]", kLeftListV, 192);
    AddVivotekGroupV(items,
                     {u"@#MPEG4 Setting@@1-65-090219", u"@#Frame size:@@1-65-090219",
                      u"@#Maximum frame rate:@@1-65-090219", u"@#Intra frame period(ms):@@1-65-090219",
                      u"@#Streaming Protocol:@@1-65-090410", u"@#Video quality:@@1-65-090219"},
                     {IDC_VIVOTEK_MPEG4_GROUP, 1899,
                      IDC_VIVOTEK_MPEG4_SIZE, 1966, IDC_VIVOTEK_MPEG4_FPS, IDC_VIVOTEK_MPEG4_PERIOD_LABEL,
                      IDC_VIVOTEK_MPEG4_PERIOD, 1969, IDC_VIVOTEK_MPEG4_PROTOCOL, 1968, IDC_VIVOTEK_MPEG4_CBR,
                      IDC_VIVOTEK_MPEG4_BITRATE, IDC_VIVOTEK_MPEG4_BITRATE_CUSTOM, IDC_VIVOTEK_MPEG4_BITRATE_SPIN,
                      IDC_VIVOTEK_MPEG4_BITRATE_RANGE, IDC_VIVOTEK_MPEG4_FIXED, IDC_VIVOTEK_MPEG4_QUALITY,
                      IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM, IDC_VIVOTEK_MPEG4_QUALITY_SPIN, IDC_VIVOTEK_MPEG4_QUALITY_RANGE},
                     220);
    AddVivotekGroupV(items,
                     {u"@#H264 Setting@@1-Vivotek Video Page-100518", u"@#Frame size:@@1-Vivotek Video Page-100518",
                      u"@#Maximum frame rate:@@1-Vivotek Video Page-100518",
                      u"@#Intra frame period(ms):@@1-Vivotek Video Page-100518",
                      u"@#Streaming Protocol:@@1-Vivotek Video Page-100518",
                      u"@#Video quality:@@1-Vivotek Video Page-100518"},
                     {IDC_VIVOTEK_H264_GROUP, 1975, IDC_VIVOTEK_H264_SIZE, 1971, IDC_VIVOTEK_H264_FPS,
                      IDC_VIVOTEK_H264_PERIOD_LABEL, IDC_VIVOTEK_H264_PERIOD, 1974, IDC_VIVOTEK_H264_PROTOCOL, 1973,
                      IDC_VIVOTEK_H264_CBR, IDC_VIVOTEK_H264_BITRATE, IDC_VIVOTEK_H264_BITRATE_CUSTOM,
                      IDC_VIVOTEK_H264_BITRATE_SPIN, IDC_VIVOTEK_H264_BITRATE_RANGE, IDC_VIVOTEK_H264_FIXED,
                      IDC_VIVOTEK_H264_QUALITY, IDC_VIVOTEK_H264_QUALITY_CUSTOM, IDC_VIVOTEK_H264_QUALITY_SPIN,
                      IDC_VIVOTEK_H264_QUALITY_RANGE},
                     316);
    return DialogEx(IDD_VIVOTEK_VIDEO, u"", kVideoPageStyleV, 800, 600, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesV()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(ActiVideoTemplate());
    templates.push_back(VivotekVideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleV()
{
    // Both templates are built and registered together on the first call; the handle is then kept
    // for the life of the process.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesV", VideoPageTemplatesV());
    return module;
}

} // namespace pelion::settings

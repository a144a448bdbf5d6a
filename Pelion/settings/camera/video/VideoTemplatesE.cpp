// The templates of the Pelco, first-generation Samsung and Panasonic video pages, in dialog units:
// the live view top left, the recording block top right, the codec pair and the stream groups
// below it.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kVideoPageStyleE = WS_CHILD;
constexpr DWORD kVideoBlackRectE = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyE = 0x0800;  // ES_READONLY
constexpr DWORD kVideoSliderE = 0x0001 | 0x0008 | 0x0100 | WS_TABSTOP; // TBS_AUTOTICKS | TBS_BOTH | TBS_TOOLTIPS
constexpr int kVideoVideoFormatE = CCameraVideoPage::kVideoFormatList;
constexpr int kVideoRecordingFormatE = CCameraVideoPage::kRecordingFormatList;

/** The translation keys of one page's recording block. */
struct VideoBlockLabelsE {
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
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectE, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(labels.id, 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyE));
    items.push_back(LText(labels.name, IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(labels.schedule, 1948, x, 44, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(labels.edit, IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(labels.create, IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(labels.pre, 1950, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(labels.post, 1952, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));
    items.push_back(Hidden(CheckBox(labels.enable, IDC_RECORD_ENABLE_CHANNEL, 600, 8, 90, 10, WS_DISABLED)));
}

void AddVideoListE(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                   int labelWidth, int listWidth)
{
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(ComboBox(list, x + labelWidth + 4, y, listWidth, 120));
}

// The stream groups fit beside the live view: two columns of a label and a list each.
constexpr int kGroupXE = 340;
constexpr int kGroupWidthE = 365;
constexpr int kColumn1E = 350;
constexpr int kColumn2E = 532;
constexpr int kLabelWidthE = 70;
constexpr int kList1WidthE = 100;
constexpr int kList2WidthE = 92;

void AddColumn1E(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int y)
{
    AddVideoListE(items, label, labelId, list, kColumn1E, y, kLabelWidthE, kList1WidthE);
}

void AddColumn2E(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int y)
{
    AddVideoListE(items, label, labelId, list, kColumn2E, y, kLabelWidthE, kList2WidthE);
}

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
    items.push_back(LText(u"@#GOV Length:@@1-67-090509", labelId, kColumn1E, y + 4, kLabelWidthE, 10));
    items.push_back(Control(u"", slider, u"msctls_trackbar32", kVideoSliderE, kColumn1E + kLabelWidthE + 4, y,
                            kList1WidthE, 18));
    items.push_back(EditText(value, kColumn1E + kLabelWidthE + kList1WidthE + 8, y + 2, 30, 13,
                             ES_AUTOHSCROLL | kVideoReadOnlyE));
}

/** A Qos edit with its range hint. */
void AddPelcoQosE(std::vector<DialogItem>& items, int labelId, int edit, int x, int labelWidth, int y)
{
    items.push_back(LText(u"@#Qos:@@1-67-090507", labelId, x, y + 2, labelWidth, 10));
    items.push_back(EditText(edit, x + labelWidth + 4, y, 36, 13));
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
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1961, IDC_PELCO_JPEG_SIZE, 158);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1962, IDC_PELCO_JPEG_FPS, 158);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1963, IDC_PELCO_JPEG_BITRATE, 176);

    items.push_back(GroupBox(u"@#MPEG4 setting@@1-67-090507", IDC_PELCO_MPEG4_GROUP, kGroupXE, 204, kGroupWidthE, 76));
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1966, IDC_PELCO_MPEG4_SIZE, 218);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1967, IDC_PELCO_MPEG4_FPS, 218);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1968, IDC_PELCO_MPEG4_BITRATE, 236);
    AddPelcoGovE(items, 2013, IDC_PELCO_MPEG4_GOV, IDC_PELCO_MPEG4_GOV_VALUE, 254);
    AddPelcoQosE(items, IDC_PELCO_MPEG4_QOS_LABEL, IDC_PELCO_MPEG4_QOS, 570, 24, 256);

    items.push_back(GroupBox(u"@#H.264  setting@@1-67-090507", IDC_PELCO_H264_GROUP, kGroupXE, 286, kGroupWidthE, 112));
    AddColumn1E(items, u"@#Image size:@@1-67-090507", 1971, IDC_PELCO_H264_SIZE, 300);
    AddColumn2E(items, u"@#Frame rate (fps):@@1-67-090507", 1972, IDC_PELCO_H264_FPS, 300);
    AddColumn1E(items, u"@#Bit Rate (kbps):@@1-67-090507", 1973, IDC_PELCO_H264_BITRATE, 318);
    AddColumn2E(items, u"@#Rate Control:@@1-67-090507", 1975, IDC_PELCO_RATE_CONTROL, 318);
    AddPelcoGovE(items, 2014, IDC_PELCO_H264_GOV, IDC_PELCO_H264_GOV_VALUE, 336);
    AddColumn1E(items, u"@#Gop Structure:@@1-67-090507", 1976, IDC_PELCO_GOP_STRUCTURE, 358);
    AddColumn2E(items, u"@#Profile:@@1-67-090507", 1977, IDC_PELCO_PROFILE, 358);
    AddPelcoQosE(items, IDC_PELCO_H264_QOS_LABEL, IDC_PELCO_H264_QOS, kColumn1E, kLabelWidthE, 376);
    return DialogEx(IDD_PELCO_VIDEO, u"", kVideoPageStyleE, 720, 410, std::move(items));
}

DialogTemplate SamsungVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockE(items, {u"@#Live Viewer@@1-16-090219", u"@#Channel ID:@@1-82-090604",
                           u"@#Channel Name:@@1-82-090604", u"@#Rec Schedule:@@1-82-100421",
                           u"@#Edit...@@1-82-090604", u"@#New...@@1-82-090604", u"@#Pre Recording:@@1-82-090604",
                           u"@#Post Recording:@@1-82-090604", u"@#Enable Channel@@1-16-090219"});
    items.push_back(LText(u"@#Video System:@@1-82-090604", 1953, 340, 100, 88, 10));
    items.push_back(ComboBox(IDC_SAMSUNG_VIDEO_SYSTEM, 430, 98, 150, 120));
    items.push_back(Hidden(LText(u"@#Bandwidth:@@1-82-090604", IDC_SAMSUNG_BANDWIDTH_LABEL, 340, 118, 88, 10)));
    items.push_back(Hidden(ComboBox(IDC_SAMSUNG_BANDWIDTH, 430, 116, 150, 120)));
    AddVideoFormatGroupE(items, IDC_SAMSUNG_FORMAT_GROUP, u"@#Video Format Setting@@1-82-090604",
                         u"@#Video Format:@@1-82-090604", u"@#Recording Format:@@1-82-090604", 118);

    items.push_back(GroupBox(u"@#JPEG setting@@1-82-090604", IDC_SAMSUNG_JPEG_GROUP, kGroupXE, 160, kGroupWidthE, 54));
    AddColumn1E(items, u"@#Resolution:@@1-82-090604", 1961, IDC_SAMSUNG_JPEG_RESOLUTION, 174);
    AddColumn2E(items, u"@#Quality:@@1-82-090604", 1962, IDC_SAMSUNG_JPEG_QUALITY, 174);
    AddColumn1E(items, u"@#Frame Rate:@@1-82-090604", 1963, IDC_SAMSUNG_JPEG_FPS, 192);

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
    AddVideoListE(items, u"@#Max. Bit Rate(Kbps):@@1-85-090817", 1969, IDC_PANASONIC_MAX_BITRATE, kColumn2E, 218, 86,
                  kList2WidthE - 16);
    // The streaming protocol is kept as the camera holds it: hidden with its label.
    items.push_back(Hidden(LText(u"@#Streaming Protocol:@@1-85-090817", IDC_PANASONIC_PROTOCOL_LABEL, kColumn1E, 248,
                                 kLabelWidthE, 10)));
    items.push_back(Hidden(ComboBox(IDC_PANASONIC_PROTOCOL, kColumn1E + kLabelWidthE + 4, 246, kList1WidthE, 120)));
    return DialogEx(IDD_PANASONIC_VIDEO, u"", kVideoPageStyleE, 720, 270, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesE()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(PelcoVideoTemplate());
    templates.push_back(SamsungVideoTemplate());
    templates.push_back(PanasonicVideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleE()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesE", VideoPageTemplatesE());
    return module;
}

} // namespace pelion::settings

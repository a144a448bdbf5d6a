// The templates of the Bosch, Infinova and second-generation Quiron video pages, in dialog units: the live view top left,
// the recording block top right, the stream groups below.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceB.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kVideoPageStyleB = WS_CHILD;
constexpr DWORD kVideoBlackRectB = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyB = 0x0800;  // ES_READONLY
constexpr DWORD kVideoNumberB = 0x2000 | ES_AUTOHSCROLL | WS_TABSTOP; // ES_NUMBER
constexpr DWORD kVideoSpinB = 0x0002 | 0x0004 | 0x0020; // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS
constexpr int kVideoVideoFormatB = CCameraVideoPage::kVideoFormatList;
constexpr int kVideoRecordingFormatB = CCameraVideoPage::kRecordingFormatList;

/** The translation keys of one page's recording block. */
struct VideoBlockLabelsB {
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
void AddVideoBlockB(std::vector<DialogItem>& items, const VideoBlockLabelsB& labels)
{
    items.push_back(LText(labels.live, IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectB, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(labels.id, IDC_STATIC, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyB));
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
    items.push_back(Hidden(CheckBox(labels.enable, IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
}

void AddVideoListB(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y,
                   int labelWidth, int listWidth)
{
    items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    items.push_back(ComboBox(list, x + labelWidth + 4, y, listWidth, 120));
}

/** A label, a short number edit and, when given, its spin button. */
void AddVideoNumberB(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int edit, int spin, int x,
                     int y, int labelWidth, int editWidth)
{
    if (label != nullptr)
        items.push_back(LText(label, labelId, x, y + 2, labelWidth, 10));
    const int at = label != nullptr ? x + labelWidth + 4 : x;
    items.push_back(EditText(edit, at, y, editWidth, 13, kVideoNumberB));
    if (spin != 0)
        items.push_back(Control(u"", spin, u"msctls_updown32", kVideoSpinB, at + editWidth, y, 10, 13));
}

void AddVideoFormatGroupB(std::vector<DialogItem>& items, int group, const WCHAR* title, const WCHAR* video,
                          const WCHAR* recording, int y)
{
    items.push_back(GroupBox(title, group, 340, y, 450, 36));
    AddVideoListB(items, video, IDC_STATIC, kVideoVideoFormatB, 350, y + 14, 80, 120);
    AddVideoListB(items, recording, IDC_STATIC, kVideoRecordingFormatB, 570, y + 14, 90, 110);
}

DialogTemplate BoschVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockB(items, {u"@#Live Viewer@@1-12-090219", u"@#Channel ID:@@1-12-090219", u"@#Channel Name:@@1-12-090219",
                           u"@#Rec Schedule:@@1-12-090219", u"@#Edit...@@1-12-090219", u"@#New...@@1-12-090219",
                           u"@#Pre Recording:@@1-12-090219", u"@#Post Recording:@@1-12-090219",
                           u"@#Enable Channel@@1-12-090219"});
    AddVideoFormatGroupB(items, IDC_BOSCH_FORMAT_GROUP, u"@#Video Format Setting@@1-12-090219",
                         u"@#Video Format:@@1-12-090219", u"@#Recording Format:@@1-12-090219", 102);
    items.push_back(GroupBox(u"@#JPEG setting@@1-12-090219", IDC_BOSCH_JPEG_GROUP, 340, 144, 450, 54));
    AddVideoListB(items, u"@#Size:@@1-12-090219", IDC_BOSCH_JPEG_SIZE_LABEL, IDC_BOSCH_JPEG_SIZE, 350, 158, 80, 120);
    AddVideoNumberB(items, u"@#Quality:@@1-12-090219", IDC_BOSCH_QUALITY_LABEL, IDC_BOSCH_QUALITY,
                    IDC_BOSCH_QUALITY_SPIN, 350, 176, 80, 30);
    AddVideoNumberB(items, u"@#Frame Rate:@@1-12-090219", IDC_BOSCH_FPS_LABEL, IDC_BOSCH_FPS, IDC_BOSCH_FPS_SPIN, 570,
                    176, 90, 30);

    // The MPEG-4 stream: hidden with everything in it, its values kept as the camera holds them.
    std::vector<DialogItem> mpeg4;
    mpeg4.push_back(GroupBox(u"@#MPEG4 setting@@1-12-090219", IDC_BOSCH_MPEG4_GROUP, 340, 204, 450, 120));
    AddVideoNumberB(mpeg4, u"@#Target data rate:@@1-12-090219", IDC_BOSCH_TARGET_RATE_LABEL, IDC_BOSCH_TARGET_RATE, 0,
                    350, 218, 80, 40);
    AddVideoNumberB(mpeg4, u"@#Encoding interval:@@1-12-090219", IDC_BOSCH_INTERVAL_LABEL, IDC_BOSCH_INTERVAL, 0, 570,
                    218, 90, 30);
    mpeg4.push_back(LText(u"(00.00 ips)", IDC_BOSCH_INTERVAL_RATE, 700, 220, 60, 10));
    AddVideoListB(mpeg4, u"@#Video resolution:@@1-12-090219", IDC_BOSCH_RESOLUTION_LABEL, IDC_BOSCH_RESOLUTION, 350,
                  236, 80, 120);
    mpeg4.push_back(GroupBox(u"Details", IDC_BOSCH_DETAILS_GROUP, 346, 254, 438, 64));
    AddVideoNumberB(mpeg4, u"@#Maximum data rate:@@1-12-090219", IDC_BOSCH_MAX_RATE_LABEL, IDC_BOSCH_MAX_RATE, 0, 356,
                    268, 80, 40);
    AddVideoNumberB(mpeg4, u"@#I-frame distance:@@1-12-090219", IDC_BOSCH_I_DISTANCE_LABEL, IDC_BOSCH_I_DISTANCE, 0,
                    570, 268, 90, 40);
    AddVideoListB(mpeg4, u"@#I-frame quality:@@1-12-090219", IDC_BOSCH_I_MODE_LABEL, IDC_BOSCH_I_MODE, 356, 286, 80,
                  60);
    AddVideoNumberB(mpeg4, nullptr, 0, IDC_BOSCH_I_QUALITY, IDC_BOSCH_I_QUALITY_SPIN, 504, 286, 0, 30);
    AddVideoListB(mpeg4, u"@#P-frame quality:@@1-12-090219", IDC_BOSCH_P_MODE_LABEL, IDC_BOSCH_P_MODE, 570, 286, 90,
                  60);
    AddVideoNumberB(mpeg4, nullptr, 0, IDC_BOSCH_P_QUALITY, IDC_BOSCH_P_QUALITY_SPIN, 728, 286, 0, 30);
    for (DialogItem& item : mpeg4)
        items.push_back(Hidden(std::move(item)));
    return DialogEx(IDD_BOSCH_VIDEO, u"", kVideoPageStyleB, 800, 600, std::move(items));
}

DialogTemplate InfinovaVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockB(items, {u"@#Live Viewer@@1-72-090323", u"@#Channel ID:@@1-72-090323", u"@#Channel Name:@@1-72-090323",
                           u"@#Rec Schedule:@@1-72-100421", u"@#Edit...@@1-72-090323", u"@#New...@@1-72-090323",
                           u"@#Pre Recording:@@1-72-090323", u"@#Post Recording:@@1-72-090323",
                           u"@#Enable Channel@@1-72-090323"});
    AddVideoFormatGroupB(items, IDC_INFINOVA_FORMAT_GROUP, u"@#Video Format Setting@@1-72-090323",
                         u"@#Video Format:@@1-72-090323", u"@#Recording Format:@@1-72-090323", 102);
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-72-090323", IDC_INFINOVA_MPEG4_GROUP, 340, 144, 450, 54));
    AddVideoListB(items, u"@#Resolution:@@1-72-090323", 1965, IDC_INFINOVA_RESOLUTION, 350, 158, 80, 120);
    AddVideoListB(items, u"@#Frame Rate:@@1-72-090323", 1966, IDC_INFINOVA_FPS, 570, 158, 90, 110);
    AddVideoListB(items, u"@#I/P Rate:@@1-72-090323", 1967, IDC_INFINOVA_IP_RATE, 350, 176, 80, 120);
    AddVideoListB(items, u"@#QP Rate:@@1-72-090323", 1968, IDC_INFINOVA_QP_RATIO, 570, 176, 90, 110);
    return DialogEx(IDD_INFINOVA_VIDEO, u"", kVideoPageStyleB, 800, 600, std::move(items));
}

/** One stream group of the second-generation Quiron page: resolution and frame rate, then its
 *  third row (quality, or bit rate with its range hint). */
void AddQuiron2GroupB(std::vector<DialogItem>& items, const WCHAR* title, int group, int y)
{
    items.push_back(GroupBox(title, group, 340, y, 450, 54));
}

DialogTemplate Quiron2VideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockB(items, {u"@#Live Viewer@@1-71-090323", u"@#Channel ID:@@1-71-090323", u"@#Channel Name:@@1-71-090323",
                           u"@#Rec Schedule:@@1-71-100421", u"@#Edit...@@1-71-090323", u"@#New...@@1-71-090323",
                           u"@#Pre Recording:@@1-71-090323", u"@#Post Recording:@@1-71-090323",
                           u"@#Enable Channel@@1-71-090323"});
    AddVideoFormatGroupB(items, IDC_QUIRON2_FORMAT_GROUP, u"@#Video Format Setting@@1-71-090323",
                         u"@#Video Format:@@1-71-090323", u"@#Recording Format:@@1-71-090323", 102);
    AddQuiron2GroupB(items, u"@#MJPEG setting@@1-71-090323", IDC_QUIRON2_JPEG_GROUP, 144);
    AddVideoListB(items, u"@#Resolution:@@1-71-090323", IDC_STATIC, IDC_QUIRON2_JPEG_RESOLUTION, 350, 158, 80, 120);
    AddVideoListB(items, u"@#Frame Rate:@@1-Quiron2 Video Page-100630", IDC_STATIC, IDC_QUIRON2_JPEG_FPS, 570, 158, 90,
                  110);
    AddVideoListB(items, u"@#Quality:@@1-71-090323", IDC_STATIC, IDC_QUIRON2_JPEG_QUALITY, 350, 176, 80, 120);
    AddQuiron2GroupB(items, u"@#MPEG4 setting@@1-71-090323", IDC_QUIRON2_MPEG4_GROUP, 204);
    AddVideoListB(items, u"@#Resolution:@@1-71-090323", IDC_STATIC, IDC_QUIRON2_MPEG4_RESOLUTION, 350, 218, 80, 120);
    AddVideoListB(items, u"@#Frame Rate:@@1-71-090323", IDC_STATIC, IDC_QUIRON2_MPEG4_FPS, 570, 218, 90, 110);
    AddVideoNumberB(items, u"@#Bit Rate:@@1-71-090323", IDC_QUIRON2_BITRATE_LABEL, IDC_QUIRON2_MPEG4_BITRATE, 0, 350,
                    236, 80, 50);
    items.push_back(LText(u"(512 ~ 10240)", IDC_QUIRON2_MPEG4_RANGE, 490, 238, 70, 10));
    AddQuiron2GroupB(items, u"@#H264 setting@@1-Quiron2 Video Page-100629", IDC_QUIRON2_H264_GROUP, 264);
    AddVideoListB(items, u"@#Resolution:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_H264_RESOLUTION, 350,
                  278, 80, 120);
    AddVideoListB(items, u"@#Frame Rate:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_H264_FPS, 570, 278, 90,
                  110);
    items.push_back(LText(u"@#Bit Rate:@@1-Quiron2 Video Page-100629", IDC_STATIC, 350, 298, 80, 10));
    items.push_back(EditText(IDC_QUIRON2_H264_BITRATE, 434, 296, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(LText(u"(512 ~ 10240)", IDC_QUIRON2_H264_RANGE, 490, 298, 70, 10));
    AddVideoListB(items, u"@#Rate Control:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_RATE_CONTROL, 340,
                  326, 90, 120);
    items.push_back(CheckBox(u"@#Mirror@@1-71-090323", IDC_QUIRON2_MIRROR, 580, 327, 60, 10));
    items.push_back(CheckBox(u"@#Flip@@1-71-090323", IDC_QUIRON2_FLIP, 650, 327, 60, 10));
    return DialogEx(IDD_QUIRON2_VIDEO, u"", kVideoPageStyleB, 800, 600, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesB()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(BoschVideoTemplate());
    templates.push_back(InfinovaVideoTemplate());
    templates.push_back(Quiron2VideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleB()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesB", VideoPageTemplatesB());
    return module;
}

} // namespace pelion::settings

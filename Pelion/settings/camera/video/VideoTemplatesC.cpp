// The templates of the HikVision and second-generation Pelco video pages, in dialog units: the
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

constexpr DWORD kHikPageStyle = WS_CHILD;
constexpr DWORD kHikBlackRect = 0x0004; // SS_BLACKRECT
constexpr DWORD kHikReadOnly = 0x0800;  // ES_READONLY
constexpr DWORD kHikCentre = 0x0001;    // ES_CENTER
constexpr DWORD kHikRight = 0x0002;     // ES_RIGHT
constexpr const WCHAR* kHikSlider = u"msctls_trackbar32";

void AddHikList(std::vector<DialogItem>& items, const WCHAR* label, int labelId, int list, int x, int y)
{
    items.push_back(LText(label, labelId, x, y + 2, 62, 10));
    items.push_back(ComboBox(list, x + 64, y, 84, 120));
}

/** The recording block of a stream from `y` (schedule, pre and post; the main stream also its
 *  id and name above). */
void AddHikRecording(std::vector<DialogItem>& items, int y, int schedule, int edit, int create, int pre, int post)
{
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Rec Schedule:@@1-82-100421", IDC_STATIC, x, y + 2, 88, 10));
    items.push_back(ComboBox(schedule, field, y, 150, 120));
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
    const int left = 340;
    const int right = 530;
    if (ids.codec != 0) {
        items.push_back(LText(u"@#Video Codec:@@1-82-090915", labelIds ? 2321 : IDC_STATIC, left, y + 2, 62, 10));
        items.push_back(EditText(ids.codec, left + 64, y, 84, 13, ES_AUTOHSCROLL | kHikReadOnly));
        y += 18;
    }
    AddHikList(items, u"@#GOP Structure:@@1-82-090915", labelIds ? 2319 : IDC_STATIC, ids.gov, left, y);
    AddHikList(items, u"@#Quality:@@1-82-090915", labelIds ? 2323 : IDC_STATIC, ids.quality, right, y);
    AddHikList(items, u"@#Resolution:@@1-82-090915", labelIds ? 2324 : IDC_STATIC, ids.resolution, left, y + 18);
    AddHikList(items, u"@#Frame-rate:@@1-82-090915", labelIds ? 2326 : IDC_STATIC, ids.fps, right, y + 18);
    items.push_back(LText(u"@#I-frame Interval:@@1-82-090915", labelIds ? 2325 : IDC_STATIC, left, y + 38, 62, 10));
    items.push_back(Control(u"", ids.slider, kHikSlider, WS_TABSTOP, left + 64, y + 36, 90, 15));
    items.push_back(EditText(ids.sliderText, left + 156, y + 36, 28, 13, ES_AUTOHSCROLL | kHikReadOnly | kHikCentre | ES_NUMBER));
    AddHikList(items, u"@#Bit-rate Type:@@1-82-090915", labelIds ? 2327 : IDC_STATIC, ids.bitrateType, right, y + 36);
    AddHikList(items, u"@#Bandwidth:@@1-82-090915", labelIds ? IDC_HIKVISION_BANDWIDTH_LABEL : IDC_STATIC,
               ids.bandwidth, left, y + 56);
    items.push_back(EditText(ids.custom, left + 152, y + 56, 32, 13, ES_AUTOHSCROLL | WS_TABSTOP | ES_NUMBER | kHikRight));
}

void AddHikTop(std::vector<DialogItem>& items)
{
    items.push_back(LText(u"@#Live Viewer@@1-82-090604", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(u"@#Channel ID:@@1-82-090604", 1945, 340, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, 430, 6, 150, 13, ES_AUTOHSCROLL | kHikReadOnly));
    items.push_back(LText(u"@#Channel Name:@@1-82-090604", IDC_RECORD_CHANNEL_NAME_LABEL, 340, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, 430, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-16-090219", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
}

DialogTemplate HikVisionVideoTemplate()
{
    std::vector<DialogItem> items;
    AddHikTop(items);
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    AddHikStream(items, kHikVisionMainStream, 102, true);
    return DialogEx(IDD_HIKVISION_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

DialogTemplate HikVisionVideoSubTemplate()
{
    std::vector<DialogItem> items;
    AddHikTop(items);
    // Invisible group boxes enable each stream's controls together.
    items.push_back(Hidden(GroupBox(u"", IDC_HIKVISION_MAIN_GROUP, 330, 38, 460, 155)));
    AddHikRecording(items, 42, IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE, IDC_RECORD_PRE,
                    IDC_RECORD_POST);
    AddHikStream(items, kHikVisionMainStream, 102, true);
    items.push_back(Control(u"", IDC_HIKVISION_SUB_PREVIEW, u"STATIC", kHikBlackRect, 166, 276, 160, 120));
    // The sub-stream's settings right below the main stream's, so that both fit the view.
    items.push_back(CheckBox(u"@#Enable Sub Channel 1@@1-64-100316", IDC_HIKVISION_SUB_ENABLE, 340, 198, 150, 10));
    items.push_back(Hidden(GroupBox(u"", IDC_HIKVISION_SUB_GROUP, 330, 210, 460, 150)));
    AddHikRecording(items, 214, IDC_HIKVISION_SUB_SCHEDULE, IDC_HIKVISION_SUB_EDIT_SCHEDULE,
                    IDC_HIKVISION_SUB_NEW_SCHEDULE, IDC_HIKVISION_SUB_PRE, IDC_HIKVISION_SUB_POST);
    AddHikStream(items, kHikVisionSubStream, 274, false);
    return DialogEx(IDD_HIKVISION_VIDEO_SUB, u"", kHikPageStyle, 800, 600, std::move(items));
}

DialogTemplate Pelco2VideoTemplate()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-67-090317", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kHikBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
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
        const int left = right ? 520 : 350;
        const int labelWidth = right ? 74 : 62;
        items.push_back(LText(label, labelId, left, y + 2, labelWidth, 10));
        items.push_back(ComboBox(id, left + labelWidth + 2, y, 84, 120));
    };
    items.push_back(GroupBox(u"@#Video Format Setting@@1-67-090317", IDC_PELCO2_FORMAT_GROUP, x, 98, 370, 34));
    list(u"@#Video Format:@@1-67-090317", 1956, CCameraVideoPage::kVideoFormatList, false, 112);
    list(u"@#Recording Format:@@1-67-090317", 1958, CCameraVideoPage::kRecordingFormatList, true, 112);
    items.push_back(GroupBox(u"@#JPEG setting@@1-67-090507", IDC_PELCO2_JPEG_GROUP, x, 138, 370, 34));
    list(u"@#Image size:@@1-67-090507", 1961, IDC_PELCO2_IMAGE_SIZE, false, 152);
    list(u"@#Frame rate (fps):@@1-67-090507", 1962, IDC_PELCO2_FPS, true, 152);
    items.push_back(GroupBox(u"@#MPEG4 setting@@1-67-090507", IDC_PELCO2_MPEG4_GROUP, x, 178, 370, 72));
    list(u"@#Profile:@@1-67-090507", 1966, IDC_PELCO2_PROFILE, false, 192);
    list(u"@#Stream ID:@@1-67-100325", 1967, IDC_PELCO2_STREAM, true, 192);
    const std::pair<const WCHAR*, int> shown[] = {{u"@#Video Size:@@1-67-091008", IDC_PELCO2_VIDEO_SIZE},
                                                  {u"@#Frame Rate:@@1-67-091008", IDC_PELCO2_FRAME_RATE},
                                                  {u"@#Bitrate:@@1-67-091008", IDC_PELCO2_BITRATE},
                                                  {u"@#GOP:@@1-67-091008", IDC_PELCO2_GOP}};
    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2 != 0;
        const int left = right ? 520 : 350;
        const int labelWidth = right ? 74 : 62;
        const int y = 212 + (i / 2) * 18;
        items.push_back(LText(shown[i].first, 1968 + i, left, y + 2, labelWidth, 10));
        items.push_back(EditText(shown[i].second, left + labelWidth + 2, y, 84, 13, ES_AUTOHSCROLL | kHikReadOnly));
    }
    return DialogEx(IDD_PELCO2_VIDEO, u"", kHikPageStyle, 800, 600, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesC()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(HikVisionVideoTemplate());
    templates.push_back(HikVisionVideoSubTemplate());
    templates.push_back(Pelco2VideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleC()
{
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesC", VideoPageTemplatesC());
    return module;
}

} // namespace pelion::settings

// The templates of the panoramic cameras' image page and per-lens exposure dialog, in dialog
// units: the live picture on the left with the four lens labels under it, the four lens groups on
// the right, two by two.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "platform/mfc/Dialog.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

HINSTANCE PanoramicPagesModule();

namespace {

constexpr DWORD kPanoramicPageStyle = WS_CHILD;
constexpr DWORD kPanoramicBlackRect = 0x0004; // SS_BLACKRECT
constexpr DWORD kPanoramicSlider = WS_TABSTOP | 0x0001; // TBS_AUTOTICKS
constexpr const WCHAR* kPanoramicTrackbar = u"msctls_trackbar32";

constexpr const WCHAR* kPanoramicGroupTitles[] = {u"@#Lens 1 Setting@@1-10-090219", u"@#Lens 2 Setting@@1-10-090219",
                                                  u"@#Lens 3 Setting@@1-10-090219", u"@#Lens 4 Setting@@1-10-090219"};
constexpr const WCHAR* kPanoramicLensTitles[] = {u"@#Lens 1@@1-10-100209", u"@#Lens 2@@1-10-100209",
                                                 u"@#Lens 3@@1-10-100209", u"@#Lens 4@@1-10-100209"};
constexpr const WCHAR* kPanoramicSliderLabels[] = {u"@#Brightness:@@1-10-090219", u"@#Sharpness:@@1-10-090219",
                                                   u"@#Saturation:@@1-10-090219", u"@#Blue:@@1-10-090219",
                                                   u"@#Red:@@1-10-090219", u"@#Gamma:@@1-Arecont Image Page-100622"};

DialogTemplate PanoramicImagePage()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-10-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kPanoramicBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    for (int p = 0; p < 4; ++p)
        items.push_back(CText(kPanoramicLensTitles[p], kPanoramicLensLabels[size_t(p)], 6 + 80 * p, 262, 80, 10));
    for (size_t k = 0; k < kPanoramicLensIds.size(); ++k) {
        const PanoramicLensIds& ids = kPanoramicLensIds[k];
        const int gx = 332 + static_cast<int>(k % 2) * 148;
        const int gy = 6 + static_cast<int>(k / 2) * 152;
        items.push_back(GroupBox(kPanoramicGroupTitles[k], ids.frame, gx, gy, 145, 148));
        items.push_back(LText(u"@#Image Parameters:@@1-64-100316", IDC_STATIC, gx + 5, gy + 12, 120, 10));
        for (size_t i = 0; i < ids.sliders.size(); ++i) {
            const int y = gy + 24 + static_cast<int>(i) * 17;
            items.push_back(LText(kPanoramicSliderLabels[i], IDC_STATIC, gx + 5, y + 2, 42, 10));
            items.push_back(Control(u"", ids.sliders[i], kPanoramicTrackbar, kPanoramicSlider, gx + 46, y, 70, 14));
            if (i < ids.values.size())
                items.push_back(LText(u"", ids.values[i], gx + 120, y + 2, 22, 10));
            else
                items.push_back(EditText(ids.gamma, gx + 117, y, 24, 13, ES_CENTER | ES_READONLY));
        }
        items.push_back(PushButton(u"@#Advanced Image Settings...@@1-Arecont360 Image Page-100622", ids.advanced, gx + 5,
                                   gy + 128, 135, 14));
    }
    return DialogEx(IDD_PANORAMIC_IMAGE, u"", kPanoramicPageStyle, 800, 600, std::move(items));
}

DialogTemplate PanoramicMotionPage()
{
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-10-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kPanoramicBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    for (int p = 0; p < 4; ++p)
        items.push_back(CText(kPanoramicLensTitles[p], kPanoramicLensLabels[size_t(p)], 6 + 80 * p, 262, 80, 10));
    for (size_t g = 0; g < kPanoramicMotionIds.size(); ++g) {
        const PanoramicMotionIds& ids = kPanoramicMotionIds[g];
        const int gx = 332 + static_cast<int>(g % 2) * 148;
        const int gy = 6 + static_cast<int>(g / 2) * 100;
        items.push_back(GroupBox(kPanoramicGroupTitles[g], ids.frame, gx, gy, 145, 96));
        items.push_back(CheckBox(u"@#Enable Function@@1-10-090219", ids.enable, gx + 5, gy + 12, 130, 12));
        items.push_back(LText(u"@#Interested Object Size:@@1-10-090219", IDC_STATIC, gx + 5, gy + 28, 130, 10));
        items.push_back(Control(u"", ids.size, kPanoramicTrackbar, kPanoramicSlider, gx + 5, gy + 39, 105, 14));
        items.push_back(EditText(ids.sizeBox, gx + 113, gy + 39, 26, 13, ES_CENTER | ES_READONLY));
        items.push_back(LText(u"@#Sensitivity:@@1-10-090219", IDC_STATIC, gx + 5, gy + 58, 130, 10));
        items.push_back(Control(u"", ids.sensitivity, kPanoramicTrackbar, kPanoramicSlider, gx + 5, gy + 69, 105, 14));
        items.push_back(EditText(ids.sensitivityBox, gx + 113, gy + 69, 26, 13, ES_CENTER | ES_READONLY));
    }
    return DialogEx(IDD_PANORAMIC_MOTION, u"", kPanoramicPageStyle, 800, 600, std::move(items));
}

DialogTemplate PanoramicVideoPage()
{
    constexpr int x = 340;
    constexpr int field = 432;
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-10-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kPanoramicBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    const auto row = [&](const WCHAR* label, int labelId, int y) { items.push_back(LText(label, labelId, x, y + 2, 90, 10)); };
    row(u"@#Channel ID:@@1-10-090219", IDC_STATIC, 6);
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 120, 13, ES_AUTOHSCROLL | ES_READONLY));
    row(u"@#Channel Name:@@1-10-090219", IDC_RECORD_CHANNEL_NAME_LABEL, 24);
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 120, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, field + 124, 26, 40, 10));
    row(u"@#Sensor Size:@@1-10-090219", IDC_PANO_SENSOR_SIZE_LABEL, 42);
    items.push_back(ComboBox(IDC_PANO_SENSOR_SIZE, field, 42, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    row(u"@#GOV Length:@@1-10-090219", IDC_PANO_GOV_LABEL, 60);
    items.push_back(Control(u"", IDC_PANO_GOV, kPanoramicTrackbar, kPanoramicSlider, field, 60, 120, 14));
    items.push_back(EditText(IDC_PANO_GOV_TEXT, field + 124, 60, 30, 13, ES_CENTER | ES_READONLY));
    items.push_back(CheckBox(u"@#Flip@@1-10-090219", IDC_PANO_FLIP, x, 78, 90, 12));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-10-090219", IDC_RECORD_ENABLE_CHANNEL, field, 78, 90, 12, WS_DISABLED)));
    // The stream and the recording, framed together.
    items.push_back(GroupBox(u"", IDC_PANO_VIDEO_GROUP, x - 4, 94, 300, 196));
    items.push_back(LText(u"@#X@@1-10-090219", IDC_STATIC, field, 104, 28, 10));
    items.push_back(LText(u"@#Y@@1-10-090219", IDC_STATIC, field + 30, 104, 28, 10));
    items.push_back(LText(u"@#Width@@1-10-090219", IDC_STATIC, field + 60, 104, 38, 10));
    items.push_back(LText(u"@#Height@@1-10-090219", IDC_STATIC, field + 100, 104, 38, 10));
    row(u"@#Video Size:@@1-10-090219", IDC_STATIC, 116);
    items.push_back(EditText(IDC_PANO_X, field, 116, 28, 13, ES_READONLY));
    items.push_back(EditText(IDC_PANO_Y, field + 30, 116, 28, 13, ES_READONLY));
    items.push_back(EditText(IDC_PANO_WIDTH, field + 60, 116, 38, 13, ES_READONLY));
    items.push_back(EditText(IDC_PANO_HEIGHT, field + 100, 116, 38, 13, ES_READONLY));
    row(u"@#Video Format:@@1-10-090219", IDC_STATIC, 136);
    items.push_back(ComboBox(IDC_PANO_CODEC, field, 136, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    row(u"@#Full Field of View (FOV):@@1-10-090219", IDC_STATIC, 154);
    items.push_back(ComboBox(IDC_PANO_FOV, field, 154, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    row(u"@#Target bit rate(kbit/s):@@1-10-090219", IDC_PANO_BITRATE_LABEL, 172);
    items.push_back(ComboBox(IDC_PANO_BITRATE, field, 172, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    row(u"@#Frame Rate:@@1-10-090219", IDC_STATIC, 190);
    items.push_back(Control(u"", IDC_PANO_FPS, kPanoramicTrackbar, kPanoramicSlider, field, 190, 120, 14));
    items.push_back(EditText(IDC_PANO_FPS_TEXT, field + 124, 190, 30, 13, ES_CENTER | ES_READONLY));
    row(u"@#Quality:@@1-10-090219", IDC_STATIC, 208);
    items.push_back(Control(u"", IDC_PANO_QUALITY_SLIDER, kPanoramicTrackbar, kPanoramicSlider, field, 208, 120, 14));
    items.push_back(EditText(IDC_PANO_QUALITY_TEXT, field + 124, 208, 30, 13, ES_CENTER | ES_READONLY));
    row(u"@#Rec Schedule:@@1-10-090219", IDC_STATIC, 226);
    items.push_back(ComboBox(IDC_PANO_SCHEDULE, field, 226, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(PushButton(u"@#Edit...@@1-10-090219", IDC_RECORD_EDIT_SCHEDULE, field + 94, 225, 48, 14));
    items.push_back(PushButton(u"@#New...@@1-10-090219", IDC_RECORD_NEW_SCHEDULE, field + 146, 225, 48, 14));
    row(u"@#Pre Recording:@@1-10-090219", IDC_STATIC, 246);
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 246, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    row(u"@#Post Recording:@@1-10-090219", IDC_STATIC, 264);
    items.push_back(ComboBox(IDC_RECORD_POST, field, 264, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    return DialogEx(IDD_PANORAMIC_VIDEO, u"", kPanoramicPageStyle, 800, 600, std::move(items));
}

DialogTemplate PanoramicExposureDialog()
{
    constexpr int x = 14;
    std::vector<DialogItem> items;
    // The headings of the six parts, each over its controls.
    items.push_back(LText(u"@#Lighting@@1-10-090323", 2697, 7, 6, 120, 10));
    items.push_back(RadioButton(u"@#50Hz@@1-10-090323", IDC_PANO_50HZ, x, 18, 60, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#60Hz@@1-10-090323", IDC_PANO_60HZ, x + 64, 18, 60, 12));
    items.push_back(LText(u"@#Illumination@@1-10-090323", 2698, 7, 34, 120, 10));
    items.push_back(RadioButton(u"@#Automatic@@1-10-090323", IDC_PANO_ILLUM_AUTO, x, 46, 60, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Indoor@@1-10-090323", IDC_PANO_ILLUM_INDOOR, x + 64, 46, 60, 12));
    items.push_back(RadioButton(u"@#Outdoor@@1-10-090323", IDC_PANO_ILLUM_OUTDOOR, x + 128, 46, 60, 12));
    items.push_back(RadioButton(u"@#Mix@@1-10-090323", IDC_PANO_ILLUM_MIX, x + 192, 46, 60, 12));
    items.push_back(LText(u"@#Misc@@1-10-090323", 2700, 7, 62, 120, 10));
    items.push_back(CheckBox(u"@#Auto Exposure@@1-10-090323", IDC_PANO_AUTO_EXPOSURE, x, 74, 120, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(LText(u"@#Low Light Mode@@1-10-090323", 2701, 7, 90, 120, 10));
    items.push_back(RadioButton(u"@#Highspeed Short exposures(ms):@@1-10-090323", IDC_PANO_HIGHSPEED, x, 102, 150, 12,
                                WS_TABSTOP | WS_GROUP));
    items.push_back(ComboBox(IDC_PANO_SHORT_EXPOSURE, x + 154, 101, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(RadioButton(u"@#Speed@@1-10-090323", IDC_PANO_SPEED, x, 118, 60, 12));
    items.push_back(RadioButton(u"@#Balanced@@1-10-090323", IDC_PANO_BALANCED, x + 64, 118, 60, 12));
    items.push_back(RadioButton(u"@#Quality@@1-10-090323", IDC_PANO_QUALITY, x + 128, 118, 60, 12));
    items.push_back(RadioButton(u"@#Moonlight@@1-10-090323", IDC_PANO_MOONLIGHT, x + 192, 118, 60, 12));
    items.push_back(LText(u"@#Auto Iris@@1-10-090323", 2702, 7, 134, 120, 10));
    items.push_back(CheckBox(u"@#Enable:@@1-10-090323", IDC_PANO_AUTO_IRIS, x, 146, 60, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(Control(u"", IDC_PANO_IRIS_GAIN, kPanoramicTrackbar, kPanoramicSlider, x + 64, 145, 150, 14));
    items.push_back(EditText(IDC_PANO_IRIS_GAIN_TEXT, x + 218, 145, 30, 13, ES_CENTER | ES_READONLY));
    items.push_back(LText(u"@#Day / Night@@1-10-090323", 2703, 7, 162, 120, 10));
    items.push_back(RadioButton(u"@#Auto@@1-10-090323", IDC_PANO_DN_AUTO, x, 174, 60, 12, WS_TABSTOP | WS_GROUP));
    items.push_back(RadioButton(u"@#Day@@1-10-090323", IDC_PANO_DN_DAY, x + 64, 174, 60, 12));
    items.push_back(RadioButton(u"@#Night@@1-10-090323", IDC_PANO_DN_NIGHT, x + 128, 174, 60, 12));
    items.push_back(LText(u"@#Day Gain:@@1-10-090323", IDC_PANO_DAY_GAIN_LABEL, x, 192, 60, 10));
    items.push_back(Control(u"", IDC_PANO_DAY_GAIN, kPanoramicTrackbar, kPanoramicSlider, x + 64, 190, 150, 14));
    items.push_back(EditText(IDC_PANO_DAY_GAIN_TEXT, x + 218, 190, 30, 13, ES_CENTER | ES_READONLY));
    items.push_back(LText(u"@#Night Gain:@@1-10-090323", IDC_PANO_NIGHT_GAIN_LABEL, x, 210, 60, 10));
    items.push_back(Control(u"", IDC_PANO_NIGHT_GAIN, kPanoramicTrackbar, kPanoramicSlider, x + 64, 208, 150, 14));
    items.push_back(EditText(IDC_PANO_NIGHT_GAIN_TEXT, x + 218, 208, 30, 13, ES_CENTER | ES_READONLY));
    // The rotation row stays hidden: the picture's rotation follows the model and the flip.
    items.push_back(Hidden(LText(u"@#Image Rotate:@@1-10-090323", IDC_PANO_ROTATION_LABEL, x, 226, 60, 10)));
    items.push_back(Hidden(ComboBox(IDC_PANO_ROTATION, x + 64, 224, 60, 80)));
    items.push_back(DefPushButton(u"OK", IDOK, 150, 230, 50, 14));
    items.push_back(PushButton(u"Cancel", IDCANCEL, 206, 230, 50, 14));
    return DialogEx(IDD_PANORAMIC_EXPOSURE, u"@#Advanced Image Settings@@1-Arecont360 Image Dialog-100622",
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 270, 252, std::move(items));
}

} // namespace

HINSTANCE PanoramicPagesModule()
{
    static const HINSTANCE module =
        RegisterResourceModule(u"PelionPanoramicPages", {PanoramicImagePage(), PanoramicMotionPage(), PanoramicVideoPage(), PanoramicExposureDialog()});
    return module;
}

} // namespace pelion::settings

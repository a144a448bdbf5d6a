// The templates of the Bosch, Infinova and second-generation Quiron video pages, in dialog units: the live view top left,
// the recording block top right, the stream groups below.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "Pelion/settings/camera/video/VideoTemplateParts.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// The only style bit the three templates pass: WS_CHILD, so a dialog made from them needs a parent
// window. WS_VISIBLE is not among the bits passed here.
constexpr DWORD kVideoPageStyleB = WS_CHILD;

// The shared pieces under the names this file has always used.
using VideoBlockLabelsB = VideoBlockLabels;
// Forwards to the shared builder, which appends to the caller's vector. The captions travel in one
// struct filled by position, so swapping two strings in a braced list compiles and puts the
// captions on the wrong controls.
void AddVideoBlockB(std::vector<DialogItem>& items, const VideoBlockLabelsB& labels) { AddVideoBlock(items, labels); }
// These are function pointers. A call through one cannot use default arguments, so every call
// below spells out the whole list. Taking the address with auto also needs the shared function to
// have a single overload; a second would make the line ambiguous.
constexpr auto AddVideoListB = &AddVideoList;
constexpr auto AddVideoNumberB = &AddVideoNumber;
constexpr auto AddVideoFormatGroupB = &AddVideoFormatGroup;

// Builds the page in two passes: the visible items go straight into `items`, while the MPEG-4
// items are collected in a vector of their own, hidden in one loop and appended last. Template
// order is also tab order, so new controls belong where the keyboard should reach them.
DialogTemplate BoschVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlockB(items, {u"@#Live Viewer@@1-12-090219", u"@#Channel ID:@@1-12-090219", u"@#Channel Name:@@1-12-090219",
                           u"@#Rec Schedule:@@1-12-090219", u"@#Edit...@@1-12-090219", u"@#New...@@1-12-090219",
                           u"@#Pre Recording:@@1-12-090219", u"@#Post Recording:@@1-12-090219",
                           u"@#Enable Channel@@1-12-090219"});
    AddVideoFormatGroupB(items, IDC_BOSCH_FORMAT_GROUP, u"@#Video Format Setting@@1-12-090219",
                         u"@#Video Format:@@1-12-090219", u"@#Recording Format:@@1-12-090219", 102);
    // The box spans y 144 to 198 and holds two rows, 158 and 176. The next group starts at 204,
    // which leaves a gap of 6; a third row here would mean moving everything below.
    items.push_back(GroupBox(u"@#JPEG setting@@1-12-090219", IDC_BOSCH_JPEG_GROUP, 340, 144, 450, 54));
    AddVideoListB(items, u"@#Size:@@1-12-090219", IDC_BOSCH_JPEG_SIZE_LABEL, IDC_BOSCH_JPEG_SIZE, 350, 158, 80, 120);
    AddVideoNumberB(items, u"@#Quality:@@1-12-090219", IDC_BOSCH_QUALITY_LABEL, IDC_BOSCH_QUALITY,
                    IDC_BOSCH_QUALITY_SPIN, 350, 176, 80, 30);
    AddVideoNumberB(items, u"@#Frame Rate:@@1-12-090219", IDC_BOSCH_FPS_LABEL, IDC_BOSCH_FPS, IDC_BOSCH_FPS_SPIN, 570,
                    176, 90, 30);

    // The MPEG-4 stream: hidden with everything in it, its values kept as the camera holds them.
    std::vector<DialogItem> mpeg4;
    // The frame goes into `mpeg4` as well, so that it is hidden with its contents. Anything of
    // this stream pushed to `items` directly would miss the loop below and stay visible.
    mpeg4.push_back(GroupBox(u"@#MPEG4 setting@@1-12-090219", IDC_BOSCH_MPEG4_GROUP, 340, 204, 450, 120));
    // The 0 stands where the JPEG fields above pass the id of a spin control.
    AddVideoNumberB(mpeg4, u"@#Target data rate:@@1-12-090219", IDC_BOSCH_TARGET_RATE_LABEL, IDC_BOSCH_TARGET_RATE, 0,
                    350, 218, 80, 40);
    AddVideoNumberB(mpeg4, u"@#Encoding interval:@@1-12-090219", IDC_BOSCH_INTERVAL_LABEL, IDC_BOSCH_INTERVAL, 0, 570,
                    218, 90, 30);
    // This text has an id of its own instead of IDC_STATIC, so code can find it and replace the
    // placeholder.
    mpeg4.push_back(LText(u"(00.00 ips)", IDC_BOSCH_INTERVAL_RATE, 700, 220, 60, 10));
    AddVideoListB(mpeg4, u"@#Video resolution:@@1-12-090219", IDC_BOSCH_RESOLUTION_LABEL, IDC_BOSCH_RESOLUTION, 350,
                  236, 80, 120);
    // A frame nested in the MPEG-4 one: it covers 346 to 784 across and 254 to 318 down, which is
    // 6 units inside the outer box (340 to 790, ending at 324) on the left, right and bottom.
    mpeg4.push_back(GroupBox(u"Details", IDC_BOSCH_DETAILS_GROUP, 346, 254, 438, 64));
    AddVideoNumberB(mpeg4, u"@#Maximum data rate:@@1-12-090219", IDC_BOSCH_MAX_RATE_LABEL, IDC_BOSCH_MAX_RATE, 0, 356,
                    268, 80, 40);
    AddVideoNumberB(mpeg4, u"@#I-frame distance:@@1-12-090219", IDC_BOSCH_I_DISTANCE_LABEL, IDC_BOSCH_I_DISTANCE, 0,
                    570, 268, 90, 40);
    AddVideoListB(mpeg4, u"@#I-frame quality:@@1-12-090219", IDC_BOSCH_I_MODE_LABEL, IDC_BOSCH_I_MODE, 356, 286, 80,
                  60);
    // No caption and label id 0: the number stands to the right of the I-frame mode list in the
    // same row, y 286, and that list's caption serves both. The P-frame pair further on is built
    // the same way.
    AddVideoNumberB(mpeg4, nullptr, 0, IDC_BOSCH_I_QUALITY, IDC_BOSCH_I_QUALITY_SPIN, 504, 286, 0, 30);
    AddVideoListB(mpeg4, u"@#P-frame quality:@@1-12-090219", IDC_BOSCH_P_MODE_LABEL, IDC_BOSCH_P_MODE, 570, 286, 90,
                  60);
    AddVideoNumberB(mpeg4, nullptr, 0, IDC_BOSCH_P_QUALITY, IDC_BOSCH_P_QUALITY_SPIN, 728, 286, 0, 30);
    // Runs after the last MPEG-4 item was added, since it hides only what the vector holds by
    // then. The items are moved out, so `mpeg4` must not be read afterwards.
    for (DialogItem& item : mpeg4)
        items.push_back(Hidden(std::move(item)));
    return DialogEx(IDD_BOSCH_VIDEO, u"", kVideoPageStyleB, 800, 600, std::move(items));
}

// Four lists in a two by two grid, columns at 350 and 570, rows at 158 and 176. This function
// hides nothing and adds no typed-in number.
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
    // Each of the four labels has its own literal id, 1965 to 1968, so each can be looked up
    // alone, which labels sharing IDC_STATIC do not allow.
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
    // Adds the frame only. The caller places the rows itself, at y + 14 and y + 32: for y = 144
    // that is 158 and 176, inside a box that ends at 198.
    items.push_back(GroupBox(title, group, 340, y, 450, 54));
}

// Stacks three stream groups 60 units apart, at 144, 204 and 264. Each is 54 high, so 6 units stay
// free between them, and the controls for the whole page follow under the last one.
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
    // Unlike the other labels of these groups, this one has its own id and can be addressed by
    // code.
    AddVideoNumberB(items, u"@#Bit Rate:@@1-71-090323", IDC_QUIRON2_BITRATE_LABEL, IDC_QUIRON2_MPEG4_BITRATE, 0, 350,
                    236, 80, 50);
    // Only a hint beside the edit: the template itself holds no limits for the value. The id lets
    // code change the text.
    items.push_back(LText(u"(512 ~ 10240)", IDC_QUIRON2_MPEG4_RANGE, 490, 238, 70, 10));
    AddQuiron2GroupB(items, u"@#H264 setting@@1-Quiron2 Video Page-100629", IDC_QUIRON2_H264_GROUP, 264);
    AddVideoListB(items, u"@#Resolution:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_H264_RESOLUTION, 350,
                  278, 80, 120);
    AddVideoListB(items, u"@#Frame Rate:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_H264_FPS, 570, 278, 90,
                  110);
    // This row is laid out by hand: the label covers 350 to 430, the edit 434 to 484, and the
    // range text starts at 490. Both texts sit 2 units lower than the edit to line up with its
    // content.
    items.push_back(LText(u"@#Bit Rate:@@1-Quiron2 Video Page-100629", IDC_STATIC, 350, 298, 80, 10));
    items.push_back(EditText(IDC_QUIRON2_H264_BITRATE, 434, 296, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(LText(u"(512 ~ 10240)", IDC_QUIRON2_H264_RANGE, 490, 298, 70, 10));
    // The H264 box ends at 318, so this row lies outside all groups. It starts at 340, level with
    // the frames, not at 350 like the rows inside them.
    AddVideoListB(items, u"@#Rate Control:@@1-Quiron2 Video Page-100629", IDC_STATIC, IDC_QUIRON2_RATE_CONTROL, 340,
                  326, 90, 120);
    items.push_back(CheckBox(u"@#Mirror@@1-71-090323", IDC_QUIRON2_MIRROR, 580, 327, 60, 10));
    items.push_back(CheckBox(u"@#Flip@@1-71-090323", IDC_QUIRON2_FLIP, 650, 327, 60, 10));
    return DialogEx(IDD_QUIRON2_VIDEO, u"", kVideoPageStyleB, 800, 600, std::move(items));
}

} // namespace

// Builds all templates anew on each call and returns them by value, so the caller owns the result.
// Each template carries its own dialog id; a new page has to be pushed here to be registered.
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
    // The static is initialised on the first call only, and the language makes that safe with
    // several threads. Later calls return the same handle, whatever its value; if the registration
    // throws, the next call tries again.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesB", VideoPageTemplatesB());
    return module;
}

} // namespace pelion::settings

// The templates of the Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor, Sanyo and Toshiba video pages,
// in dialog units: the live view top left, the recording block top right, the stream groups below.

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoTemplateParts.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the dialog templates of seven more camera video pages and registers them as a module of
// their own. VideoPagesModuleL triggers the work on its first call, VideoPageTemplatesL collects
// the results, and each builder fills a local vector that it moves into DialogEx. The builders
// open with AddVideoBlock for the live view and recording part, then add stream groups whose rows
// are mostly AddVideoList calls. These groups share a grid: frames from x 340 to 790, columns at
// 350 and 570, the first row 14 below the frame's top and further rows 18 apart.
constexpr DWORD kVideoPageStyleL = WS_CHILD;

// The groups take 102 to 138, 144 to 180 and 186 to 258, with 6 units between them. A group's
// height is 18 plus 18 for each row, so the three H264 rows give 72.
DialogTemplate LilinVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items, {u"@#Live Viewer@@1-89-091120", u"@#Channel ID:@@1-89-091120", u"@#Channel Name:@@1-89-091120",
                          u"@#Rec Schedule:@@1-89-091120", u"@#Edit...@@1-89-091120", u"@#New...@@1-89-091120",
                          u"@#Pre Recording:@@1-89-091120", u"@#Post Recording:@@1-89-091120",
                          u"@#Enable Channel@@1-89-091120"});
    items.push_back(GroupBox(u"@#Video Format Setting@@1-89-091120", IDC_LILIN_FORMAT_GROUP, 340, 102, 450, 36));
    // The video format and recording lists have the bare ids 1332 and 1327 on this page, as on the
    // Mobotix, iCanTek, DynaColor and Toshiba pages. Changing them on one page breaks that match.
    AddVideoList(items, u"@#Video Codec:@@1-89-091120", IDC_LILIN_VIDEO_CODEC_LABEL, 1332, 350, 116, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-89-091120", IDC_LILIN_RECORDING_LABEL, 1327, 570, 116, 90, 110);

    items.push_back(GroupBox(u"@#JPEG Setting@@1-89-091120", IDC_LILIN_JPEG_GROUP, 340, 144, 450, 36));
    AddVideoList(items, u"@#Resolution:@@1-89-091120", IDC_LILIN_JPEG_RESOLUTION_LABEL, IDC_LILIN_JPEG_RESOLUTION, 350,
                 158, 80, 120);
    AddVideoList(items, u"@#Quality:@@1-89-091120", IDC_LILIN_QUALITY_LABEL, IDC_LILIN_QUALITY, 570, 158, 90, 110);

    items.push_back(GroupBox(u"@#H264 Setting@@1-89-091120", IDC_LILIN_H264_GROUP, 340, 186, 450, 72));
    AddVideoList(items, u"@#Resolution:@@1-89-091120", IDC_LILIN_H264_RESOLUTION_LABEL, IDC_LILIN_H264_RESOLUTION, 350,
                 200, 80, 120);
    AddVideoList(items, u"@#Frame Rate:@@1-Lilin Video Page-100421", IDC_LILIN_FPS_LABEL, IDC_LILIN_FPS, 570, 200, 90,
                 110);
    // A row made by hand, since it holds radio buttons instead of a list. The first button's x of
    // 434 is 350 + 80 + 4, where the lists of this column begin.
    items.push_back(LText(u"@#VBR/CBR Mode:@@1-Lilin Video Page-100428", IDC_LILIN_MODE_LABEL, 350, 220, 80, 10));
    // WS_GROUP starts the radio group here. Only this button has the tab stop, so Tab enters the
    // pair once and the arrow keys move within it.
    items.push_back(RadioButton(u"VBR", IDC_LILIN_VBR, 434, 219, 50, 12, WS_TABSTOP | WS_GROUP));
    // Has neither flag, so it belongs to the group opened by VBR. It must stay after VBR in the
    // list, because group membership follows template order.
    items.push_back(RadioButton(u"CBR", IDC_LILIN_CBR, 490, 219, 50, 12));
    AddVideoList(items, u"@#Video Bit Rate Mode:@@1-89-091120", IDC_LILIN_BITRATE_LABEL, IDC_LILIN_BITRATE, 570, 218, 90,
                 110);
    AddVideoList(items, u"@#Entropy Coding Mode:@@1-Lilin Video Page-100428", IDC_LILIN_ENTROPY_LABEL,
                 IDC_LILIN_ENTROPY, 350, 236, 80, 120);
    // The last group ends at 258, yet the page is 800 by 600: all the pages built here share that
    // size whatever their content, so adding rows rarely calls for a new one.
    return DialogEx(IDD_LILIN_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

// Has a video mode row at y 96 above the groups, which moves the format group from the 102 used by
// Lilin to 116. The groups then end at 152, 212 and 310.
DialogTemplate FlexWATCHVideoTemplate()
{
    std::vector<DialogItem> items;
    // Passes its own block ids and a layout, where most pages here rely on the defaults. The last
    // label is empty, so the block gets no text for enabling the channel. SanyoVideoTemplate
    // passes the same block and preview ids, so a change to them affects both pages.
    AddVideoBlock(items,
                  {u"@#Live Viewer@@1-94-100129", u"@#Channel ID:@@1-94-100129", u"@#Channel Name:@@1-94-100129",
                   u"@#Rec Schedule:@@1-94-100129", u"@#Edit...@@1-94-100129", u"@#New...@@1-94-100129",
                   u"@#Pre Recording:@@1-94-100129", u"@#Post Recording:@@1-94-100129", u""},
                  kFlexWATCHVideoBlock, CameraPageLayout{.placeholder = IDC_FLEX_PREVIEW, .link = IDC_FLEX_LINK, .status = 0});
    AddVideoList(items, u"@#Video Mode:@@1-94-100129", IDC_STATIC, IDC_FLEX_VIDEO_MODE, 340, 96, 86, 150);

    items.push_back(GroupBox(u"@#Video Format Setting@@1-94-100129", IDC_FLEX_FORMAT_GROUP, 340, 116, 450, 36));
    // The labels of these rows all have IDC_STATIC, so code can reach the lists by id but cannot
    // pick out a single label to hide or rename it.
    AddVideoList(items, u"@#Video Format:@@1-94-100129", IDC_STATIC, IDC_FLEX_VIDEO_FORMAT, 350, 130, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-94-100129", IDC_STATIC, IDC_FLEX_RECORDING_FORMAT, 570, 130, 90,
                 110);

    items.push_back(GroupBox(u"@#M-JPEG Setting@@1-94-100129", IDC_FLEX_MJPEG_GROUP, 340, 158, 450, 54));
    AddVideoList(items, u"@#Resolution:@@1-94-100129", IDC_STATIC, IDC_FLEX_MJPEG_RESOLUTION, 350, 172, 80, 120);
    AddVideoList(items, u"@#Frame Rate:@@1-94-100129", IDC_STATIC, IDC_FLEX_MJPEG_FPS, 570, 172, 90, 110);
    AddVideoList(items, u"@#Quality:@@1-94-100129", IDC_STATIC, IDC_FLEX_MJPEG_QUALITY, 350, 190, 80, 120);

    // 92 high, 2 more than four plain rows would need. The last row holds a slider at 286 that is
    // 16 high and ends at 302, before the frame's end at 310.
    items.push_back(GroupBox(u"@#H.264 Setting@@1-94-100129", IDC_FLEX_H264_GROUP, 340, 218, 450, 92));
    AddVideoList(items, u"@#Resolution:@@1-94-100129", IDC_STATIC, IDC_FLEX_H264_RESOLUTION, 350, 232, 80, 120);
    AddVideoList(items, u"@#Frame Rate:@@1-94-100129", IDC_STATIC, IDC_FLEX_H264_FPS, 570, 232, 90, 110);
    AddVideoList(items, u"@#Rate Control Mode:@@1-94-100426", IDC_STATIC, IDC_FLEX_RATE_CONTROL, 350, 250, 80, 120);
    AddVideoList(items, u"@#Quality:@@1-94-100129", IDC_STATIC, IDC_FLEX_H264_QUALITY, 570, 250, 90, 110);
    AddVideoList(items, u"@#Bit Rate Control:@@1-94-100129", IDC_STATIC, IDC_FLEX_BITRATE, 350, 268, 80, 120);
    items.push_back(LText(u"@#GOP Structure:@@1-94-100129", IDC_STATIC, 350, 290, 80, 10));
    // Spans 434 to 634, which leaves 6 units before the value box at 640. The label sits 4 lower
    // than the slider to be level with its middle.
    items.push_back(Control(u"", IDC_FLEX_GOP, u"msctls_trackbar32", WS_TABSTOP | 0x0001 /* TBS_AUTOTICKS */, 434, 286,
                            200, 16));
    // Read-only, so the number can be changed by code but not typed; the user's input goes through
    // the slider.
    items.push_back(EditText(IDC_FLEX_GOP_VALUE, 640, 288, 40, 13, ES_CENTER | 0x0800 /* ES_READONLY */));
    return DialogEx(IDD_FLEXWATCH_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

// Format, camera and JPEG groups end at 138, 198 and 276. The camera group's first row fills only
// the left column, so that the left and right display modes can share the second row.
DialogTemplate MobotixVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items, {u"@#Live Viewer@@1-88-091102", u"@#Channel ID:@@1-88-091102", u"@#Channel Name:@@1-88-091102",
                          u"@#Rec Schedule:@@1-88-091102", u"@#Edit...@@1-88-091102", u"@#New...@@1-88-091102",
                          u"@#Pre Recording:@@1-88-091102", u"@#Post Recording:@@1-88-091102",
                          u"@#Enable Channel@@1-88-091102"});
    items.push_back(GroupBox(u"@#Video Format Setting@@1-88-091102", IDC_MOBOTIX_FORMAT_GROUP, 340, 102, 450, 36));
    AddVideoList(items, u"@#Video Format:@@1-88-091102", IDC_MOBOTIX_VIDEO_FORMAT_LABEL, 1332, 350, 116, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-88-091102", IDC_MOBOTIX_RECORDING_FORMAT_LABEL, 1327, 570, 116, 90,
                 110);

    items.push_back(GroupBox(u"@#Camera Settings@@1-88-091102", IDC_MOBOTIX_CAMERA_GROUP, 340, 144, 450, 54));
    AddVideoList(items, u"@#Camera Selection:@@1-88-091102", IDC_MOBOTIX_CAMERA_SELECTION_LABEL,
                 IDC_MOBOTIX_CAMERA_SELECTION, 350, 158, 80, 120);
    AddVideoList(items, u"@#Display Mode(Left):@@1-88-091102", IDC_MOBOTIX_DISPLAY_LEFT_LABEL, IDC_MOBOTIX_DISPLAY_LEFT,
                 350, 176, 80, 120);
    AddVideoList(items, u"@#Display Mode(Right):@@1-88-091102", IDC_MOBOTIX_DISPLAY_RIGHT_LABEL,
                 IDC_MOBOTIX_DISPLAY_RIGHT, 570, 176, 90, 110);

    items.push_back(GroupBox(u"@#JPEG setting@@1-88-091102", IDC_MOBOTIX_JPEG_GROUP, 340, 204, 450, 72));
    AddVideoList(items, u"@#Video Size:@@1-88-091102", IDC_MOBOTIX_SIZE_LABEL, IDC_MOBOTIX_SIZE, 350, 218, 80, 120);
    // An edit without a label, placed at the start of column two on the row of the size list. It
    // has its own id, so code can treat it separately from the list.
    items.push_back(EditText(IDC_MOBOTIX_CUSTOM_SIZE, 570, 218, 70, 13));
    AddVideoList(items, u"@#Frame Rate:@@1-88-091102", IDC_MOBOTIX_FPS_LABEL, IDC_MOBOTIX_FPS, 350, 236, 80, 120);
    AddVideoList(items, u"@#Jpeg Quality:@@1-88-091102", IDC_MOBOTIX_QUALITY_LABEL, IDC_MOBOTIX_QUALITY, 570, 236, 90,
                 110);
    AddVideoList(items, u"@#Image Quality:@@1-88-091102", IDC_MOBOTIX_IMAGE_QUALITY_LABEL, IDC_MOBOTIX_IMAGE_QUALITY,
                 350, 254, 80, 120);
    return DialogEx(IDD_MOBOTIX_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

// Only two groups are needed, ending at 138 and 198. The second row of the JPEG group has a single
// list, but the frame still counts it as a full row: 18 + 2 * 18 = 54.
DialogTemplate ICanTekVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items, {u"@#Live Viewer@@1-iCanTek Video-100401", u"@#Channel ID:@@1-iCanTek Video-100401",
                          u"@#Channel Name:@@1-iCanTek Video-100401", u"@#Rec Schedule:@@1-iCanTek Video-100401",
                          u"@#Edit...@@1-iCanTek Video-100401", u"@#New...@@1-iCanTek Video-100401",
                          u"@#Pre Recording:@@1-iCanTek Video-100401", u"@#Post Recording:@@1-iCanTek Video-100401",
                          u"@#Enable Channel@@1-iCanTek Video-100401"});
    items.push_back(
        GroupBox(u"@#Video Format Setting@@1-iCanTek Video-100401", IDC_ICANTEK_FORMAT_GROUP, 340, 102, 450, 36));
    // The label ids 1956 and 1958 are bare numbers, while the JPEG labels below have named ids.
    AddVideoList(items, u"@#Video Format:@@1-iCanTek Video-100401", 1956, 1332, 350, 116, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-iCanTek Video-100401", 1958, 1327, 570, 116, 90, 110);
    items.push_back(GroupBox(u"@#JPEG setting@@1-iCanTek Video-100401", IDC_ICANTEK_JPEG_GROUP, 340, 144, 450, 54));
    AddVideoList(items, u"@#Resolution:@@1-iCanTek Video-100401", IDC_ICANTEK_RESOLUTION_LABEL, IDC_ICANTEK_RESOLUTION,
                 350, 158, 80, 120);
    AddVideoList(items, u"@#Video Rate (Kbps):@@1-iCanTek Video-100401", IDC_ICANTEK_VIDEO_RATE_LABEL,
                 IDC_ICANTEK_VIDEO_RATE, 570, 158, 90, 110);
    AddVideoList(items, u"@#Frame Rate:@@1-iCanTek Video-100401", IDC_ICANTEK_FPS_LABEL, IDC_ICANTEK_FPS, 350, 176, 80,
                 120);
    return DialogEx(IDD_ICANTEK_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

/** A DynaColor stream group: its lists two to a row under the group's title. */
void AddDynaColorGroupL(std::vector<DialogItem>& items, const WCHAR* title, int group, int y,
                        std::initializer_list<std::pair<const WCHAR*, int>> lists)
{
    // Rounds up so that an odd last list still gets a row: 6 lists give 7 / 2 = 3 rows, and 3
    // lists give 4 / 2 = 2.
    const int rows = static_cast<int>((lists.size() + 1) / 2);
    // Three rows make a frame 72 high, and an empty list would leave a bare frame of 18. The
    // caller has to place the next group below this, as the height is not returned.
    items.push_back(GroupBox(title, group, 340, y, 450, 18 + 18 * rows));
    int index = 0;
    // The order of the pairs decides the layout: left, right, then the next row. The braced list
    // lives until the call ends, which is long enough because it is only read here.
    for (const auto& [label, list] : lists) {
        const bool left = index % 2 == 0;
        // Integer division turns the index into a row. With y 158, index 3 is on the right at x
        // 570 and y 158 + 14 + 18 = 190. Column one has a label of 80 and a list of 120, column
        // two 90 and 110, so both columns are 200 wide before the gap.
        AddVideoList(items, label, IDC_STATIC, list, left ? 350 : 570, y + 14 + 18 * (index / 2), left ? 80 : 90,
                     left ? 120 : 110);
        ++index;
    }
}

// Puts each group through AddDynaColorGroupL, which works out the height from the number of lists.
// The tops are still fixed numbers: 116, 158, 218 and 296 leave 6 units after frames of 36, 54 and
// 72. Another list that opens a new row means moving every group below by 18.
DialogTemplate DynaColorVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items, {u"@#Live Viewer@@1-16-090219", u"@#Channel ID:@@1-DynaColor Video Page-100628",
                          u"@#Channel Name:@@1-DynaColor Video Page-100628",
                          u"@#Rec Schedule:@@1-DynaColor Video Page-100628",
                          u"@#Edit...@@1-DynaColor Video Page-100628", u"@#New...@@1-82-090604",
                          u"@#Pre Recording:@@1-DynaColor Video Page-100628",
                          u"@#Post Recording:@@1-DynaColor Video Page-100628", u"@#Enable Channel@@1-16-090219"});
    AddVideoList(items, u"@#TV System:@@1-DynaColor Video Page-100628", IDC_DYNA_TV_SYSTEM_LABEL, IDC_DYNA_TV_SYSTEM,
                 340, 96, 86, 150);
    AddDynaColorGroupL(items, u"@#Video Format Setting@@1-DynaColor Video Page-100628", IDC_DYNA_FORMAT_GROUP, 116,
                       {{u"@#Video Format:@@1-DynaColor Video Page-100628", 1332},
                        {u"@#Recording Format:@@1-DynaColor Video Page-100628", 1327}});
    // Labels used by more than one codec group are named once. They point to string literals,
    // which live as long as the program, so passing the bare pointers on is fine.
    const WCHAR* method = u"@#Streaming Method:@@1-8-090219";
    const WCHAR* resolution = u"@#Resolution:@@1-DynaColor Video Page-100628";
    const WCHAR* rate = u"@#Frame Rate:@@1-DynaColor Video Page-100628";
    const WCHAR* compression = u"@#Compression:@@1-DynaColor Video Page-100628";
    const WCHAR* gov = u"@#GOV Settings:@@1-DynaColor Video Page-100628";
    const WCHAR* mode = u"@#Video Mode:@@1-DynaColor Video Page-100628";
    // Four lists fill two rows: method and resolution above, rate and compression below.
    AddDynaColorGroupL(items, u"@#JPEG setting@@1-DynaColor Video Page-100628", IDC_DYNA_JPEG_GROUP, 158,
                       {{method, IDC_DYNA_JPEG_METHOD},
                        {resolution, IDC_DYNA_JPEG_RESOLUTION},
                        {rate, IDC_DYNA_JPEG_FPS},
                        {compression, IDC_DYNA_JPEG_COMPRESS}});
    // The GOV and mode pairs come last so that they form a third row, leaving the first two in the
    // same places as in the JPEG group.
    AddDynaColorGroupL(items, u"@#MPEG4 setting@@1-DynaColor Video Page-100628", IDC_DYNA_MPEG4_GROUP, 218,
                       {{method, IDC_DYNA_MPEG4_METHOD},
                        {resolution, IDC_DYNA_MPEG4_RESOLUTION},
                        {rate, IDC_DYNA_MPEG4_FPS},
                        {compression, IDC_DYNA_MPEG4_COMPRESS},
                        {gov, IDC_DYNA_MPEG4_GOV},
                        {mode, IDC_DYNA_MPEG4_MODE}});
    AddDynaColorGroupL(items, u"@#H.264 Settings@@1-DynaColor Video Page-100628", IDC_DYNA_H264_GROUP, 296,
                       {{method, IDC_DYNA_H264_METHOD},
                        {resolution, IDC_DYNA_H264_RESOLUTION},
                        {rate, IDC_DYNA_H264_FPS},
                        {compression, IDC_DYNA_H264_COMPRESS},
                        {gov, IDC_DYNA_H264_GOV},
                        {mode, IDC_DYNA_H264_MODE}});
    return DialogEx(IDD_DYNACOLOR_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

/** A label, a number edit and its range text after it. */
void AddSanyoNumberL(std::vector<DialogItem>& items, const WCHAR* label, int edit, int range, int x, int y)
{
    // The label is 80 wide in either column. In column two the edit therefore starts at 570 + 84 =
    // 654, 10 units left of where a label of 90 would put it.
    items.push_back(LText(label, IDC_STATIC, x, y + 2, 80, 10));
    // ES_NUMBER keeps typing to digits but knows nothing of the limits in the text beside it.
    items.push_back(EditText(edit, x + 84, y, 50, 13, ES_AUTOHSCROLL | WS_TABSTOP | 0x2000 /* ES_NUMBER */));
    // The text is a placeholder without real limits; its own id lets code replace it. It ends at x
    // + 210, which is 780 in column two and inside the frame's 790, and 560 in column one, before
    // column two starts.
    items.push_back(LText(u"(min ~ max)", range, x + 140, y + 2, 70, 10));
}

DialogTemplate SanyoVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items,
                  {u"@#Live Viewer@@1-95-100324", u"@#Channel ID:@@1-95-100324", u"@#Channel Name:@@1-95-100324",
                   u"@#Rec Schedule:@@1-95-100324", u"@#Edit...@@1-95-100324", u"@#New...@@1-95-100324",
                   u"@#Pre Recording:@@1-95-100324", u"@#Post Recording:@@1-95-100324", u""},
                  kFlexWATCHVideoBlock, CameraPageLayout{.placeholder = IDC_FLEX_PREVIEW, .link = IDC_FLEX_LINK, .status = 0});
    AddVideoList(items, u"@#Video System:@@1-SANYO VIDEO PAGE-100324", IDC_STATIC, IDC_SANYO_VIDEO_SYSTEM, 340, 96, 86,
                 150);
    items.push_back(GroupBox(u"@#Video Format Setting@@1-95-100324", IDC_SANYO_FORMAT_GROUP, 340, 116, 450, 54));
    AddVideoList(items, u"@#Aspect Ratio:@@1-95-100324", IDC_STATIC, IDC_SANYO_ASPECT_RATIO, 350, 130, 80, 120);
    // A list without a label of its own, on the aspect ratio row. Its x is 570 + 90 + 4 = 664 and
    // its width 110, which keeps it in line with the labelled lists of column two.
    items.push_back(ComboBox(IDC_SANYO_SCAN_MODE, 664, 130, 110, 120));
    AddVideoList(items, u"@#Video Format:@@1-95-100324", IDC_STATIC, IDC_SANYO_VIDEO_FORMAT, 350, 148, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-95-100324", IDC_STATIC, IDC_SANYO_RECORDING_FORMAT, 570, 148, 90, 110);

    items.push_back(GroupBox(u"@#M-JPEG Setting@@1-95-100324", IDC_SANYO_MJPEG_GROUP, 340, 176, 450, 72));
    AddVideoList(items, u"@#Resolution:@@1-95-100324", IDC_STATIC, IDC_SANYO_MJPEG_RESOLUTION, 350, 190, 80, 120);
    AddVideoList(items, u"@#Frame Rate:@@1-95-100324", IDC_STATIC, IDC_SANYO_MJPEG_FPS, 570, 190, 90, 110);
    AddVideoList(items, u"@#Protocol:@@1-95-100602", IDC_STATIC, IDC_SANYO_MJPEG_PROTOCOL, 350, 208, 80, 120);
    AddVideoList(items, u"@#Priority:@@1-95-100324", IDC_STATIC, IDC_SANYO_MJPEG_PRIORITY, 570, 208, 90, 110);
    AddVideoList(items, u"@#Picture Quality:@@1-95-100324", IDC_STATIC, IDC_SANYO_MJPEG_QUALITY, 350, 226, 80, 120);
    // Shares the row of the picture quality list. Unlike that list, it takes a typed number.
    AddSanyoNumberL(items, u"@#Bit rate:@@1-95-100324", IDC_SANYO_MJPEG_BITRATE, IDC_SANYO_MJPEG_RANGE, 570, 226);

    items.push_back(GroupBox(u"@#H.264 Setting@@1-95-100324", IDC_SANYO_H264_GROUP, 340, 254, 450, 90));
    AddVideoList(items, u"@#Resolution:@@1-95-100324", IDC_STATIC, IDC_SANYO_H264_RESOLUTION, 350, 268, 80, 120);
    AddVideoList(items, u"@#Frame Rate:@@1-95-100324", IDC_STATIC, IDC_SANYO_H264_FPS, 570, 268, 90, 110);
    AddVideoList(items, u"@#Protocol:@@1-95-100602", IDC_STATIC, IDC_SANYO_H264_PROTOCOL, 350, 286, 80, 120);
    AddVideoList(items, u"@#Priority:@@1-95-100324", IDC_STATIC, IDC_SANYO_H264_PRIORITY, 570, 286, 90, 110);
    AddVideoList(items, u"@#Picture Quality:@@1-95-100324", IDC_STATIC, IDC_SANYO_H264_QUALITY, 350, 304, 80, 120);
    AddSanyoNumberL(items, u"@#Bit Rate:@@1-95-100324", IDC_SANYO_H264_BITRATE, IDC_SANYO_H264_RANGE, 570, 304);
    // The GOP value is a typed number with a range here, where the FlexWATCH page uses a slider
    // and a read-only box.
    AddSanyoNumberL(items, u"@#GOP Structure:@@1-95-100324", IDC_SANYO_GOP, IDC_SANYO_GOP_RANGE, 350, 322);
    return DialogEx(IDD_SANYO_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

// Uses the same frames as the iCanTek page, 102 to 138 and 144 to 198, but with named ids for the
// format labels.
DialogTemplate ToshibaVideoTemplate()
{
    std::vector<DialogItem> items;
    AddVideoBlock(items, {u"@#Live Viewer@@1-83-090803", u"@#Channel ID:@@1-83-090803", u"@#Channel Name:@@1-83-090803",
                          u"@#Rec Schedule:@@1-83-100421", u"@#Edit...@@1-83-090803", u"@#New...@@1-83-090803",
                          u"@#Pre Recording:@@1-83-090803", u"@#Post Recording:@@1-83-090803",
                          u"@#Enable Channel@@1-83-090803"});
    items.push_back(GroupBox(u"@#Video Format Setting@@1-83-090803", IDC_TOSHIBA_FORMAT_GROUP, 340, 102, 450, 36));
    AddVideoList(items, u"@#Video Format:@@1-83-090803", IDC_TOSHIBA_VIDEO_FORMAT_LABEL, 1332, 350, 116, 80, 120);
    AddVideoList(items, u"@#Recording Format:@@1-83-090803", IDC_TOSHIBA_RECORDING_FORMAT_LABEL, 1327, 570, 116, 90,
                 110);
    items.push_back(GroupBox(u"@#JPEG setting@@1-83-090803", IDC_TOSHIBA_JPEG_GROUP, 340, 144, 450, 54));
    AddVideoList(items, u"@#Resolution:@@1-83-090803", IDC_TOSHIBA_RESOLUTION_LABEL, IDC_TOSHIBA_RESOLUTION, 350, 158,
                 80, 120);
    AddVideoList(items, u"@#Compression Ration:@@1-83-090803", IDC_TOSHIBA_COMPRESSION_LABEL, IDC_TOSHIBA_COMPRESSION,
                 570, 158, 90, 110);
    // Stands alone on the second row; the right column at y 176 is free for another list without
    // resizing the frame.
    AddVideoList(items, u"@#Frame Rate:@@1-83-090803", IDC_TOSHIBA_FPS_LABEL, IDC_TOSHIBA_FPS, 350, 176, 80, 120);
    return DialogEx(IDD_TOSHIBA_VIDEO, u"", kVideoPageStyleL, 800, 600, std::move(items));
}

} // namespace

// Not in the unnamed namespace, so other source files can call it. A new page needs its builder
// added to this list, or its template never reaches the registered module.
std::vector<DialogTemplate> VideoPageTemplatesL()
{
    std::vector<DialogTemplate> templates;
    templates.push_back(LilinVideoTemplate());
    templates.push_back(FlexWATCHVideoTemplate());
    templates.push_back(MobotixVideoTemplate());
    templates.push_back(ICanTekVideoTemplate());
    templates.push_back(DynaColorVideoTemplate());
    templates.push_back(SanyoVideoTemplate());
    templates.push_back(ToshibaVideoTemplate());
    return templates;
}

HINSTANCE VideoPagesModuleL()
{
    // Registered once, on the first call, under a name different from that of the other set of
    // pages. The templates are a temporary built for this call, and later calls return the stored
    // handle without building them again.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesL", VideoPageTemplatesL());
    return module;
}

} // namespace pelion::settings

// The templates of the recording pages of the maker's virtual and generic devices, in dialog
// units: the live view top left, the recording block top right, the codec priority and the packet
// switches below the block, the source channel's information grid under them.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

// Builds the dialog templates in memory instead of taking them from a resource script. Each
// builder fills a vector of DialogItem through the small control helpers and hands it to DialogEx
// with the dialog's id and size. VideoPageTemplatesD collects the results, and VideoPagesModuleD
// registers that collection on its first call and then keeps returning the same module handle. The
// builders share no state beyond these style constants, but they reuse many control ids, so code
// that looks up a control by id depends on the numbers staying as they are.
constexpr DWORD kVideoPageStyleD = WS_CHILD;
constexpr DWORD kVideoBlackRectD = 0x0004; // SS_BLACKRECT
constexpr DWORD kVideoReadOnlyD = 0x0800;  // ES_READONLY
// LBS_SORT is not among these flags: a sorted list would reorder the codecs by name, while in a
// priority list the position is the value.
constexpr DWORD kVideoListD = LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL;

// Takes the dialog id as a parameter because two dialogs share this layout; any change to a
// position or control id here reaches both of them.
DialogTemplate DeviceVideoTemplate(UINT id)
{
    // The order of push_back calls matters: Windows creates dialog controls in template order, and
    // the Tab key follows it. A label therefore goes in directly before the field it names.
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-65-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectD, 6, 18, 320, 240));
    // Right-aligned text ending at 196 + 130 = 326, the right edge of the preview (6 + 320), so
    // the two stay flush whatever the length of the text.
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    // Hidden and disabled, yet still part of the dialog, so a lookup of its id finds a window
    // although the user can neither see nor toggle it.
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-65-090219", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    // Two columns: labels start at 340 and are 88 wide, ending at 428, just short of the fields at
    // 430. Fields end at 580, which leaves room for hints and buttons from 585. Label tops sit 2
    // units below field tops to line up the text.
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-65-090219", 1945, x, 8, 88, 10));
    // Read-only rather than disabled, so the text can still be selected and copied.
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyD));
    items.push_back(LText(u"@#Channel Name:@@1-65-090219", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    items.push_back(LText(u"@#Rec Schedule:@@1-65-090219", 1948, x, 44, 88, 10));
    // The height of a combo box in a template includes its dropped list. That is why 120 fits
    // among rows only 18 units apart: closed, the box takes a single line.
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 42, 150, 120));
    items.push_back(PushButton(u"@#Edit...@@1-65-090219", IDC_RECORD_EDIT_SCHEDULE, 585, 41, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-65-090219", IDC_RECORD_NEW_SCHEDULE, 640, 41, 50, 14));
    items.push_back(LText(u"@#Pre Recording:@@1-65-090219", 1950, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 60, 150, 120));
    items.push_back(LText(u"@#Post Recording:@@1-65-090219", 1952, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 78, 150, 120));

    items.push_back(LText(u"@#Codec Priority:@@1-65-090427", IDC_STATIC, x, 104, 88, 10));
    items.push_back(ListBox(IDC_DEVICE_CODECS, field, 102, 150, 70, kVideoListD));
    // Spans 98 to 172, so its bottom matches that of the codec list (102 + 70). The four boxes
    // inside step by 14 and the last ends at 164; a fifth would need a taller frame and a lower
    // grid.
    items.push_back(GroupBox(u"@#GOV structure Settings@@1-65-091012", IDC_DEVICE_PACKETS_GROUP, 590, 98, 150, 74));
    items.push_back(CheckBox(u"@#With Alarm Packet@@1-65-090423", IDC_DEVICE_WITH_ALARM, 600, 112, 130, 10));
    items.push_back(CheckBox(u"@#With Audio Packet@@1-65-090423", IDC_DEVICE_WITH_AUDIO, 600, 126, 130, 10));
    items.push_back(CheckBox(u"@#With Event Packet@@1-65-090423", IDC_DEVICE_WITH_EVENT, 600, 140, 130, 10));
    items.push_back(CheckBox(u"@#With Sub Frame@@1-65-090423", IDC_DEVICE_WITH_SUB_FRAME, 600, 154, 130, 10));
    // Only a static text that marks a 400 by 200 rectangle for the grid; the template itself
    // creates no grid control. Its right edge, 740, matches the packet group above.
    items.push_back(LText(u"Channel Info PAGE", IDC_DEVICE_GRID_PLACE, x, 182, 400, 200));
    // The style is WS_CHILD alone, so the page needs a parent window and asks for neither caption
    // nor border. The items are moved out, so nothing may use the vector after this.
    return DialogEx(id, u"", kVideoPageStyleD, 800, 600, std::move(items));
}

// Keeps the schedule, pre and post recording ids of the device page, but has its own ids for
// channel id and name. The extra model row pushes the later rows down by 18.
DialogTemplate FakeBasicTemplate()
{
    // No DTS_ format flag is given, so a picker starts in the short date format until it is sent
    // another one. The picker class comes from the common controls library and must be registered
    // before the dialog is created.
    constexpr DWORD picker = WS_TABSTOP;
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-14-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectD, 6, 18, 320, 240));
    items.push_back(LText(u"@#Channel State:@@1-14-090803", 2223, 6, 264, 70, 10));
    items.push_back(LText(u"ONLINE", IDC_FAKE_STATE, 80, 264, 246, 10));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-14-090219", 256, x, 8, 88, 10));
    items.push_back(EditText(IDC_FAKE_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyD));
    items.push_back(LText(u"@#Model:@@1-14-090219", 277, x, 26, 88, 10));
    items.push_back(EditText(IDC_FAKE_MODEL, field, 24, 150, 13, ES_AUTOHSCROLL | WS_DISABLED));
    items.push_back(LText(u"@#Channel Name:@@1-14-090219", IDC_FAKE_NAME_LABEL, x, 44, 88, 10));
    items.push_back(EditText(IDC_FAKE_NAME, field, 42, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 44, 50, 10));
    items.push_back(LText(u"@#Recording Schedule:@@1-14-090219", 258, x, 62, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_SCHEDULE, field, 60, 150, 120));
    items.push_back(PushButton(u"@#Edit...@@1-14-090219", IDC_RECORD_EDIT_SCHEDULE, 585, 59, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-14-090219", IDC_RECORD_NEW_SCHEDULE, 640, 59, 50, 14));
    items.push_back(LText(u"@#Pre Recording:@@1-14-090219", 1950, x, 80, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_PRE, field, 78, 150, 120));
    items.push_back(LText(u"@#Post Recording:@@1-14-090219", 1952, x, 98, 88, 10));
    items.push_back(ComboBox(IDC_RECORD_POST, field, 96, 150, 120));
    items.push_back(GroupBox(u"@# Video Source@@1-14-090219", IDC_STATIC, x, 118, 370, 150));
    const WCHAR* sources[] = {u"@#Video Source 1:@@1-14-090219", u"@#Video Source 2:@@1-14-090219",
                              u"@#Video Source 3:@@1-14-090219"};
    // These arrays and the captions run in parallel: index i must mean the same source in each.
    // The picker ids interleave, with the end id one below its start id (1362 and 1363 for the
    // first source), so they are listed rather than computed.
    const int sourceIds[] = {1588, 1589, 1590};
    const int startIds[] = {1363, 1365, 1367};
    const int endIds[] = {1362, 1364, 1366};
    for (int i = 0; i < 3; ++i) {
        const int y = 132 + i * 44;
        // Label ids are computed: sources take 263 to 265, then start and end labels alternate
        // from 266. For i = 1, y is 176 and the ids are 264, 268 and 269. The last one used is
        // 271, so a fourth source would run on into 272 and 273.
        items.push_back(LText(sources[i], 263 + i, x + 10, y + 2, 80, 10));
        items.push_back(EditText(sourceIds[i], field, y, 270, 13));
        items.push_back(LText(u"@#Start Time:@@1-14-090219", 266 + 2 * i, x + 10, y + 22, 80, 10));
        items.push_back(Control(u"", startIds[i], u"SysDateTimePick32", picker, field, y + 20, 120, 13));
        items.push_back(LText(u"@#End Time:@@1-14-090219", 267 + 2 * i, 560, y + 22, 40, 10));
        items.push_back(Control(u"", endIds[i], u"SysDateTimePick32", picker, 600, y + 20, 100, 13));
    }
    return DialogEx(IDD_FAKE_BASIC, u"", kVideoPageStyleD, 800, 600, std::move(items));
}

// Each of the three rows pairs a check box with an interval field and a hint. The lower limits, 3
// or 2 seconds, appear here only as hint text, so a changed limit needs its hint changed too.
DialogTemplate FakeAdvanceTemplate()
{
    constexpr DWORD number = ES_AUTOHSCROLL | WS_TABSTOP;
    std::vector<DialogItem> items;
    struct Row {
        const WCHAR* box;
        int boxId, editId, hintId;
        const WCHAR* hint;
    };
    // The ids follow no formula, as the hint ids 274, 276 and 2068 show, so each row carries its
    // own.
    const Row rows[] = {{u"@#Trigger video loss every:@@1-14-090219", 1316, 1597, 274, u"@#sec (3 ~ )@@1-14-090219"},
                        {u"@#Trigger motion alarm every:@@1-14-090219", 1289, 1549, 276, u"@#sec (2 ~ )@@1-14-090219"},
                        {u"@#Trigger DI alarm every:@@1-14-090219", 1276, 1525, 2068, u"@#sec (2 ~ )@@1-14-090219"}};
    for (int i = 0; i < 3; ++i) {
        const int y = 14 + i * 22;
        items.push_back(CheckBox(rows[i].box, rows[i].boxId, 14, y + 1, 140, 10));
        items.push_back(EditText(rows[i].editId, 160, y, 60, 13, number));
        items.push_back(LText(rows[i].hint, rows[i].hintId, 226, y + 2, 80, 10));
    }
    return DialogEx(IDD_FAKE_ADVANCE, u"", kVideoPageStyleD, 800, 600, std::move(items));
}

// The lambdas below append to items by reference, so the order in which they are called is also
// the order of the controls.
DialogTemplate IQEyeVideoTemplate()
{
    constexpr DWORD slider = WS_TABSTOP;
    std::vector<DialogItem> items;
    items.push_back(LText(u"@#Live Viewer@@1-64-090219", IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kVideoBlackRectD, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-64-090219", IDC_RECORD_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    const int x = 340;
    const int field = 430;
    // The y passed in is the top of the combo box; the label goes 2 lower. A row at 42 puts its
    // label at 44, like the rows written out by hand.
    const auto row = [&](const WCHAR* label, int labelId, int control, int y) {
        items.push_back(LText(label, labelId, x, y + 2, 88, 10));
        items.push_back(ComboBox(control, field, y, 150, 120));
    };
    items.push_back(LText(u"@#Channel ID:@@1-64-090219", 1945, x, 8, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kVideoReadOnlyD));
    items.push_back(LText(u"@#Channel Name:@@1-64-090219", IDC_RECORD_CHANNEL_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_RECORD_CHANNEL_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", IDC_STATIC, 585, 26, 50, 10));
    // Label ids are unique only within one dialog: 1948 names the cropping size here but the
    // schedule on the device page.
    row(u"@#Cropping Size:@@1-64-090219", 1948, IDC_IQEYE_CROPPING, 42);
    row(u"@#Rec Schedule:@@1-64-090219", 1981, IDC_IQEYE_SCHEDULE, 60);
    // The buttons are not part of the row helper, so moving the schedule row means moving these
    // two by hand. They start 1 unit above the combo box because they are 14 high.
    items.push_back(PushButton(u"@#Edit...@@1-64-090219", IDC_RECORD_EDIT_SCHEDULE, 585, 59, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-64-090219", IDC_RECORD_NEW_SCHEDULE, 640, 59, 50, 14));
    row(u"@#Pre Recording:@@1-64-090219", 1982, IDC_RECORD_PRE, 78);
    row(u"@#Post Recording:@@1-64-090219", 1983, IDC_RECORD_POST, 96);

    items.push_back(GroupBox(u"@#Video Format Setting@@1-64-090324", IDC_STATIC, x, 118, 450, 36));
    items.push_back(LText(u"@#Video Format:@@1-64-090219", 2011, 350, 134, 80, 10));
    items.push_back(ComboBox(1332, 434, 132, 120, 120));
    items.push_back(LText(u"@#Recording Format:@@1-64-090219", 1960, 570, 134, 90, 10));
    items.push_back(ComboBox(1327, 664, 132, 110, 120));

    // Offsets count from px: slider at 84 to 170, read-only value box at 174 to 206. With px = 350
    // the box ends at 556, clear of the second column at 570. The template does not link slider
    // and box, so the text has to be written by code.
    const auto slide = [&](const WCHAR* label, int labelId, int control, int text, int px, int y) {
        items.push_back(LText(label, labelId, px, y + 2, 80, 10));
        items.push_back(Control(u"", control, u"msctls_trackbar32", slider, px + 84, y, 86, 14));
        items.push_back(EditText(text, px + 174, y, 32, 13, ES_AUTOHSCROLL | kVideoReadOnlyD));
    };
    // The style argument is added to the drop-down list flags, so a caller can pass WS_DISABLED,
    // or 0 for none. CBS_DROPDOWNLIST restricts the user to the listed entries.
    const auto list = [&](const WCHAR* label, int labelId, int control, int px, int y, DWORD style) {
        items.push_back(LText(label, labelId, px, y + 2, 80, 10));
        items.push_back(ComboBox(control, px + 84, y, 120, 120, CBS_DROPDOWNLIST | WS_TABSTOP | style));
    };
    // Both codec groups have ids of their own instead of IDC_STATIC, so each frame can be found
    // individually. This one ends at 214 and the next starts at 220, so both fit on the page
    // together.
    items.push_back(GroupBox(u"@#JPEG setting@@1-64-090324", IDC_IQEYE_JPEG_GROUP, x, 160, 450, 54));
    list(u"@#Video Size:@@1-64-090219", 1950, IDC_IQEYE_JPEG_SIZE, 350, 174, WS_DISABLED);
    list(u"@#DownSampling:@@1-64-090219", 2014, IDC_IQEYE_DOWNSAMPLING, 570, 174, 0);
    slide(u"@#Frame Rate:@@1-64-090219", 1961, IDC_IQEYE_JPEG_FPS, IDC_IQEYE_JPEG_FPS_TEXT, 350, 192);
    list(u"@#Quality:@@1-64-090219", 1962, IDC_IQEYE_QUALITY, 570, 192, 0);

    items.push_back(GroupBox(u"@#H.264 setting@@1-64-090324", IDC_IQEYE_H264_GROUP, x, 220, 450, 90));
    list(u"@#Video Size:@@1-64-090324", 2139, IDC_IQEYE_H264_SIZE, 350, 234, WS_DISABLED);
    list(u"@#Rate Control Mode:@@1-64-090324", 1967, IDC_IQEYE_RATE_CONTROL, 570, 234, 0);
    slide(u"@#Frame Rate:@@1-64-090324", 1971, IDC_IQEYE_H264_FPS, IDC_IQEYE_H264_FPS_TEXT, 350, 252);
    list(u"@#Preference:@@1-64-090324", 1969, IDC_IQEYE_PREFERENCE, 570, 252, 0);
    slide(u"@#Bitrate:@@1-64-090324", 1968, IDC_IQEYE_BITRATE, IDC_IQEYE_BITRATE_TEXT, 350, 270);
    list(u"@#Deblocking:@@1-64-090324", 1970, IDC_IQEYE_DEBLOCKING, 570, 270, 0);
    slide(u"@#I Interval:@@1-64-090324", 1966, IDC_IQEYE_INTERVAL, IDC_IQEYE_INTERVAL_TEXT, 350, 288);
    return DialogEx(IDD_IQEYE_VIDEO, u"", kVideoPageStyleD, 800, 600, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesD()
{
    // Only templates listed here get registered, so a new builder must be added. The braces copy
    // each template into the vector, a cost paid once because the sole call shown sits in a static
    // initializer.
    return {DeviceVideoTemplate(IDD_WQDV_VIDEO), DeviceVideoTemplate(IDD_WQDG_VIDEO), FakeBasicTemplate(),
            FakeAdvanceTemplate(), IQEyeVideoTemplate()};
}

HINSTANCE VideoPagesModuleD()
{
    // A function-local static is initialized once, even when threads race for the first call.
    // Whatever handle that call yields is kept for the life of the process; if it throws, the next
    // call tries again.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesD", VideoPageTemplatesD());
    return module;
}

} // namespace pelion::settings

// The template of the video page of IQEye cameras with sub-channels, in dialog units: the main
// stream's live view top left, the channel and the main stream's settings to its right, the two
// sub-streams side by side below, each with its switch, its live view and its settings.

#include "Pelion/settings/camera/video/VideoPageResourceQ.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kIQEyePageStyleQ = WS_CHILD;
constexpr DWORD kIQEyeBlackRectQ = 0x0004; // SS_BLACKRECT
constexpr DWORD kIQEyeReadOnlyQ = 0x0800;  // ES_READONLY
// -1 is the customary id of static controls that are not looked up. Labels that share it cannot be
// told apart at run time, so the name label and the headings carry ids of their own.
constexpr int kIQEyeStaticQ = -1;

/** One stream's settings at (x, y): label column `x`, field column `field`, `width` wide, a row
 *  every `step` units (the sub-streams' narrow columns are compact). */
void AddIQEyeStreamQ(std::vector<DialogItem>& items, const IQEyeStreamIdsQ& ids, const int (&headings)[3], bool main,
                     int x, int field, int width, int y, int step)
{
    const auto heading = [&](const WCHAR* text, int id, int at) { items.push_back(LText(text, id, x, at, field + width - x, 10)); };
    // The label ends 2 units short of the field column: (x + 4) + (field - x - 6) = field - 2.
    // That makes 430 - 340 - 6 = 84 units for the main stream and 70 for a sub-stream.
    const auto label = [&](const WCHAR* text, int at) { items.push_back(LText(text, kIQEyeStaticQ, x + 4, at + 2, field - x - 6, 10)); };
    const auto list = [&](int id, int at) { items.push_back(ComboBox(id, field, at, width, 120)); };
    items.push_back(Hidden(EditText(ids.hidden, field, y, 20, 13)));
    int at = y;
    heading(u"@#Cropping Settings@@1-64-100316", headings[0], at);
    at += 10;
    label(u"@#Video Size:@@1-64-100316", at);
    items.push_back(PushButton(u"(0,0) 640x480", ids.size, field, at - 1, width, 14));
    at += step;
    // The sub-streams fold the codec and the video heading into one, which saves 10 units of
    // height. The doubled ampersand is drawn as a single one, because a static control takes a
    // lone & as a mnemonic mark.
    heading(main ? u"@#Codec Settings@@1-64-100316" : u"@#Codec Settings && Video Settings@@1-64-100316", headings[1], at);
    at += 10;
    label(u"@#Video Format:@@1-64-100316", at);
    list(ids.format, at);
    at += step;
    if (main) {
        heading(u"@#Video Settings@@1-64-100316", 2688, at);
        at += 10;
    }
    label(u"@#Video Parameters:@@1-64-100316", at);
    items.push_back(PushButton(u"@#Video Parameters...@@1-64-100316", ids.params, field, at - 1, width, 14));
    at += step;
    heading(u"@#Schedule Settings@@1-64-100316", headings[2], at);
    at += 10;
    label(u"@#Rec Schedule:@@1-64-100316", at);
    list(ids.schedule, at);
    // The main stream has room beside its list: the buttons start at 430 + 150 + 5 = 585 and 640,
    // one unit above the list's row.
    int buttons = field + width + 5;
    int buttonsAt = at - 1;
    if (!main) {
        // The narrow sub-stream column has its buttons under the list.
        at += step - 2;
        buttons = field;
        buttonsAt = at;
    }
    items.push_back(PushButton(u"@#Edit...@@1-64-100316", ids.editSchedule, buttons, buttonsAt, 50, 14));
    items.push_back(PushButton(u"@#New...@@1-64-100316", ids.newSchedule, buttons + 55, buttonsAt, 50, 14));
    // In a sub-stream the buttons took a row of their own, 13 units under the list, and the next
    // row follows 15 units below them. Started at 274, the last list lands at 392, inside the
    // frame that ends at 416.
    at += step;
    label(u"@#Pre Recording:@@1-64-100316", at);
    list(ids.pre, at);
    at += step;
    label(u"@#Post Recording:@@1-64-100316", at);
    list(ids.post, at);
}

DialogTemplate IQEyeVideoTemplateQ()
{
    // Controls are created in the order of this list, which is also the dialog's tab order, so an
    // item inserted in the middle changes how the keyboard walks through the page.
    std::vector<DialogItem> items;
    const IQEyeStreamIdsQ& main = kIQEyeStreamsQ[0];
    items.push_back(LText(u"@#Live Viewer@@1-64-100316", kIQEyeStaticQ, 6, 6, 120, 10));
    items.push_back(Control(u"", main.preview, u"STATIC", kIQEyeBlackRectQ, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_IQEYEQ_LINK, 196, 6, 130, 10));
    items.push_back(Hidden(CheckBox(u"@#Enable Channel@@1-64-100316", IDC_IQEYEQ_ENABLE_CHANNEL, 700, 8, 90, 10, WS_DISABLED)));
    const int x = 340;
    const int field = 430;
    items.push_back(LText(u"@#Channel ID:@@1-64-100316", kIQEyeStaticQ, x, 8, 88, 10));
    items.push_back(EditText(IDC_IQEYEQ_CHANNEL_ID, field, 6, 150, 13, ES_AUTOHSCROLL | kIQEyeReadOnlyQ));
    items.push_back(LText(u"@#Channel Name:@@1-64-100316", IDC_IQEYEQ_NAME_LABEL, x, 26, 88, 10));
    items.push_back(EditText(IDC_IQEYEQ_NAME, field, 24, 150, 13));
    items.push_back(LText(u"(1 ~ 40)", kIQEyeStaticQ, 585, 26, 50, 10));
    items.push_back(LText(u"@#Sensor Settings:@@1-64-100316", kIQEyeStaticQ, x, 44, 88, 10));
    items.push_back(PushButton(u"(0,0) 640x480", IDC_IQEYEQ_SENSOR, field, 42, 150, 14));
    items.push_back(Hidden(GroupBox(u"", main.frame, x - 4, 58, 410, 170)));
    AddIQEyeStreamQ(items, main, {2682, 2685, 2689}, true, x, field, 150, 62, 18);

    const int top = 274;
    const int headings[2][3] = {{2683, 2686, 2690}, {2684, 2687, 2691}};
    // Entry 0 of the stream table is the main stream placed above; the sub-streams are entries 1
    // and 2, while their heading ids sit at i - 1.
    for (int i = 1; i < 3; ++i) {
        const IQEyeStreamIdsQ& ids = kIQEyeStreamsQ[i];
        // The first block ends at 6 + 162 + 194 = 362, exactly where the second begins; the second
        // ends at 718, within the page width of 720.
        const int left = i == 1 ? 6 : 362;
        items.push_back(CheckBox(i == 1 ? u"@#Enable Sub Channel 1@@1-64-100316" : u"@#Enable Sub Channel 2@@1-64-100316",
                                 ids.enable, left, top - 12, 160, 10));
        items.push_back(Control(u"", ids.preview, u"STATIC", kIQEyeBlackRectQ, left, top, 160, 120));
        items.push_back(Hidden(GroupBox(u"", ids.frame, left + 162, top - 2, 194, 144)));
        AddIQEyeStreamQ(items, ids, headings[i - 1], false, left + 164, left + 240, 116, top, 15);
    }
    return DialogEx(IDD_IQEYE_VIDEO_V2, u"", kIQEyePageStyleQ, 720, 420, std::move(items));
}

} // namespace

std::vector<DialogTemplate> VideoPageTemplatesQ() { return {IQEyeVideoTemplateQ()}; }

HINSTANCE VideoPagesModuleQ()
{
    // The template is built and registered on the first call, and later calls return the same
    // handle. Initialization of a local static runs once even when threads race for it.
    static const HINSTANCE module = RegisterResourceModule(u"PelionCameraVideoPagesQ", VideoPageTemplatesQ());
    return module;
}

} // namespace pelion::settings

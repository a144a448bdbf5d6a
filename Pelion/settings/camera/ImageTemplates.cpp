// The templates of the vendors' image pages, laid out from their policy rows: the live preview on
// the left, the controls on the right in the row's order, each with its label (a slider with its
// number and the fixed range text beside it).

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ImagePolicies.h"
#include "platform/mfc/Dialog.h"

#include <deque>

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

HINSTANCE ImagePagesModule();

namespace {

constexpr DWORD kImagePageStyle = WS_CHILD;
constexpr DWORD kImageBlackRect = 0x0004;   // SS_BLACKRECT
constexpr DWORD kImageReadOnlyEdit = 0x0800; // ES_READONLY

/** A text's translation key in the vendor's section (a key stays as it is). The templates hold
 *  their texts by pointer, so the keys made here live as long as the program. */
const WCHAR* ImageKey(const WCHAR* text, const WCHAR* section)
{
    if (text != nullptr && text[0] == u'@' && text[1] == u'#')
        return text;
    static std::deque<CString> keys;
    keys.push_back(CString(u"@#") + (text != nullptr ? text : u"") + u"@@" + section);
    return keys.back().GetString();
}

DialogTemplate ImagePageTemplate(const ImagePolicy& policy)
{
    constexpr int kLabelX = 340;
    constexpr int kFieldX = 455;
    std::vector<DialogItem> items;
    items.push_back(LText(policy.liveKey != nullptr ? policy.liveKey : ImageKey(u"Live Viewer", policy.section),
                          IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", kImageBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    int y = 20;
    for (const ImageControl& control : policy.controls) {
        if (control.label != 0 && control.text != nullptr) //< without a text: the label of the row above
            items.push_back(LText(ImageKey(control.text, policy.section), control.label, kLabelX, y + 2, 110, 10));
        switch (control.kind) {
        case ImageKind::Slider:
            items.push_back(Control(u"", control.control, u"msctls_trackbar32", WS_TABSTOP, kFieldX, y, 150, 16));
            if (control.display != 0)
                items.push_back(EditText(control.display, kFieldX + 155, y + 1, 32, 13, ES_CENTER | kImageReadOnlyEdit));
            if (control.hint != nullptr)
                items.push_back(LText(control.hint, IDC_STATIC, kFieldX + 192, y + 3, 40, 10));
            break;
        case ImageKind::Hundredths:
            items.push_back(Control(u"", control.control, u"msctls_trackbar32", WS_TABSTOP, kFieldX, y, 150, 16));
            items.push_back(EditText(control.display, kFieldX + 155, y + 1, 32, 13, ES_CENTER | kImageReadOnlyEdit));
            items.push_back(LText(u"(0.00~1.00)", control.rangeText, kFieldX + 192, y + 3, 60, 10));
            break;
        case ImageKind::List:
        case ImageKind::Coded:
            items.push_back(ComboBox(control.control, kFieldX, y, 130, 150,
                                     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | (control.sorted ? CBS_SORT : 0)));
            break;
        case ImageKind::Check:
            items.push_back(CheckBox(ImageKey(control.caption, policy.section), control.control, kFieldX, y + 1, 130, 12));
            break;
        case ImageKind::Choice: {
            // The buttons side by side, on as many lines as they need.
            int x = kFieldX;
            for (size_t b = 0; b < control.buttons.size() && b < control.items.size(); ++b) {
                if (x + control.buttonWidth > kFieldX + 300) {
                    x = kFieldX;
                    y += 16;
                }
                items.push_back(RadioButton(ImageKey(control.items[b].text, policy.section), control.buttons[b], x, y + 1,
                                            control.buttonWidth - 4, 12));
                x += control.buttonWidth;
            }
            break;
        }
        }
        y += 22;
    }
    return DialogEx(policy.templateId, u"", kImagePageStyle, 800, 600, std::move(items));
}

} // namespace

HINSTANCE ImagePagesModule()
{
    static const HINSTANCE module = [] {
        std::vector<DialogTemplate> templates;
        for (const ImagePolicy& policy : ImagePolicies())
            templates.push_back(ImagePageTemplate(policy));
        return RegisterResourceModule(u"PelionCameraImages", std::move(templates));
    }();
    return module;
}

} // namespace pelion::settings

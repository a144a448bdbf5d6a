// The templates of the vendors' connection pages, laid out from their policy rows: the live
// preview on the left, the fields on the right in the order every vendor's page shows them
// (identity, address, ports, account, firmware, lists, buttons), each with its label and hint.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ConnectionPolicies.h"
#include "Pelion/settings/camera/ConnectionResource.h"
#include "platform/mfc/Dialog.h"

#include <deque>

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

HINSTANCE ConnectionPagesModule();

namespace {

constexpr DWORD kConnectionPageStyle = WS_CHILD;
constexpr DWORD kConnectionBlackRect = 0x0004;   // SS_BLACKRECT
constexpr DWORD kConnectionPasswordEdit = 0x0020; // ES_PASSWORD
constexpr DWORD kConnectionReadOnlyEdit = 0x0800; // ES_READONLY
constexpr const WCHAR* kConnectionAddressBox = u"SysIPAddress32";

/** The order in which every vendor's page shows its fields and lists. */
constexpr int kConnectionShownOrder[] = {
    IDC_CAMERA_MAC,           IDC_CAMERA_MODEL,          IDC_CONNECTION_DEVICE_NAME,  IDC_CAMERA_ADDRESS,
    IDC_CONNECTION_CAMERA_ID,
    IDC_CAMERA_MASK,          IDC_CAMERA_ROUTER,         IDC_CAMERA_HTTP_PORT,        IDC_CAMERA_RTSP_PORT,
    IDC_CONNECTION_CONNECTION_PORT,
    IDC_CONNECTION_VIDEO_PORT, IDC_CONNECTION_AUDIO_PORT, IDC_CONNECTION_CONTROL_PORT, IDC_CONNECTION_STREAMING_PORT,
    IDC_CONNECTION_PROTOCOL,  IDC_CAMERA_ACCOUNT,        IDC_CAMERA_PASSWORD,         IDC_CAMERA_FIRMWARE,
    IDC_CONNECTION_FIRMWARE_CAM_MAIN, IDC_CONNECTION_FIRMWARE_CAM_SUB, IDC_CONNECTION_FIRMWARE_MEC_MAIN,
    IDC_CONNECTION_FIRMWARE_IO_MAIN, IDC_CONNECTION_FIRMWARE_NET_MAIN, IDC_CONNECTION_FIRMWARE_NET_SUB,
    IDC_CONNECTION_BAUD_RATE, IDC_CONNECTION_SERIAL,     IDC_CONNECTION_PTZ_PROTOCOL, IDC_CONNECTION_SUPPORT_PTZ,
};

/** A label's translation key. The templates hold their texts by pointer, so the keys made here
 *  live as long as the program. */
const WCHAR* ConnectionKey(const WCHAR* text, const WCHAR* section)
{
    // A label whose key is not in the page's section is given whole.
    if (text[0] == u'@' && text[1] == u'#')
        return text;
    // A deque never moves its elements when it grows at the end, so the pointers already handed to
    // templates stay good; a vector would relocate its strings. Each call adds an entry, even for
    // a text seen before, so this is meant for building the templates once and not for repeated
    // lookups.
    static std::deque<CString> keys;
    // With the text "Restore" and a section S the result is "@#Restore@@S".
    keys.push_back(CString(u"@#") + text + u"@@" + section);
    return keys.back().GetString();
}

// Appends the items of one row at height y but does not move y on: the caller does that, because
// only it knows whether the row takes up space.
void AddConnectionField(std::vector<DialogItem>& items, const ConnectionField& field, const WCHAR* section, int y)
{
    // The columns leave 5 units between them: the caption covers 340 to 450, the box 455 to 585,
    // and the hint starts at 590. Widening one means moving the next.
    constexpr int kLabelX = 340;
    constexpr int kFieldX = 455;
    constexpr int kHintX = 590;
    DialogItem caption = LText(ConnectionKey(field.text, section), field.label, kLabelX, y + 2, 110, 10);
    DialogItem box{};
    switch (field.look) {
    case ConnectionLook::Address:
    case ConnectionLook::ShownAddress:
        box = Control(u"", field.control, kConnectionAddressBox, WS_TABSTOP, kFieldX, y, 130, 13, WS_EX_CLIENTEDGE);
        break;
    case ConnectionLook::Password:
        box = EditText(field.control, kFieldX, y, 130, 13, ES_AUTOHSCROLL | kConnectionPasswordEdit | WS_TABSTOP);
        break;
    case ConnectionLook::ReadOnly:
        box = EditText(field.control, kFieldX, y, 130, 13, ES_AUTOHSCROLL | kConnectionReadOnlyEdit);
        break;
    case ConnectionLook::Edit:
    case ConnectionLook::Hidden:
        box = EditText(field.control, kFieldX, y, 130, 13);
        break;
    }
    // A hidden field still goes into the template, so the page can reach the control by its
    // identifier. Its hint is left out, because a hint carries only IDC_STATIC and could not be
    // told from the others to be shown or hidden along with it.
    if (field.look == ConnectionLook::Hidden) {
        items.push_back(Hidden(caption));
        items.push_back(Hidden(box));
        return;
    }
    items.push_back(caption);
    items.push_back(box);
    if (field.hint != nullptr)
        items.push_back(LText(field.hint, IDC_STATIC, kHintX, y + 2, 60, 10));
}

// A list's own labelKey wins over the key made from its text and the page's section.
void AddConnectionList(std::vector<DialogItem>& items, const ConnectionList& list, const WCHAR* section, int y)
{
    const WCHAR* label = list.labelKey != nullptr ? list.labelKey : ConnectionKey(list.text, section);
    DialogItem caption = LText(label, list.label, 340, y + 2, 110, 10);
    // For a combo box the height of 120 includes the dropped list, not just the closed box, so it
    // may overlap the rows below without hiding them.
    DialogItem box = ComboBox(list.control, 455, y, 130, 120);
    // Shown by the page for a video server only.
    items.push_back(list.videoServerOnly ? Hidden(caption) : caption);
    // Unlike a hidden field, a hidden list keeps its row, since the caller adds 20 to y in both
    // cases. Showing it later therefore covers nothing.
    items.push_back(list.videoServerOnly ? Hidden(box) : box);
}

// Builds one vendor's page in the order preview, rows, buttons, then label overrides. The
// overrides have to come last, as they search the items already made.
DialogTemplate ConnectionPageTemplate(const ConnectionPolicy& policy)
{
    std::vector<DialogItem> items;
    items.push_back(LText(ConnectionKey(u"Live Viewer", policy.section), IDC_CAMERA_LIVE_LABEL, 6, 6, 120, 10));
    items.push_back(Control(u"", policy.placeholder, u"STATIC", kConnectionBlackRect, 6, 18, 320, 240));
    items.push_back(RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10));
    items.push_back(LText(ConnectionKey(u"Channel State:", policy.section), IDC_CAMERA_STATE_LABEL, 6, 266,
                          70, 10));
    items.push_back(LText(u"ONLINE", IDC_CAMERA_STATE, 80, 266, 246, 10));

    int y = 20;
    // The table drives the layout and the policy only supplies the rows, so a field or list whose
    // identifier is missing from kConnectionShownOrder gets no item at all. Three visible fields
    // land at y 20, 40 and 60; a hidden one between them would leave no gap.
    for (const int control : kConnectionShownOrder) {
        // The heading hangs on the table's entry for the first firmware part, so it appears
        // whenever the policy names one, even if the policy has no field for that part.
        if (control == IDC_CONNECTION_FIRMWARE_CAM_MAIN && policy.firmwareHeading != nullptr) {
            items.push_back(LText(policy.firmwareHeading, IDC_CONNECTION_FIRMWARE_HEADING, 340, y + 2, 245, 10));
            y += 14;
        }
        for (const ConnectionField& field : policy.fields)
            if (field.control == control) {
                AddConnectionField(items, field, policy.section, y);
                if (field.look != ConnectionLook::Hidden)
                    y += 20;
            }
        for (const ConnectionList& list : policy.lists)
            if (list.control == control) {
                AddConnectionList(items, list, policy.section, y);
                y += 20;
            }
    }
    // The two buttons follow the last row directly, so their place depends on how many rows the
    // policy has.
    if (policy.cameraActions != nullptr) {
        items.push_back(LText(ConnectionKey(u"Factory Settings:", policy.section), IDC_CONNECTION_LABEL_1963,
                              340, y + 3, 110, 10));
        items.push_back(PushButton(ConnectionKey(u"Restore", policy.section), IDC_CONNECTION_RESTORE, 455, y,
                                   70, 15));
        y += 22;
        items.push_back(LText(ConnectionKey(u"Save to Flash:", policy.section), IDC_CONNECTION_LABEL_1964,
                              340, y + 3, 110, 10));
        items.push_back(PushButton(ConnectionKey(u"Save", policy.section), IDC_CONNECTION_SAVE_FLASH, 455, y,
                                   70, 15));
    }
    // The labels the page's own section does not name.
    for (const auto& [id, key] : policy.keys)
        for (DialogItem& item : items)
            if (item.id == id)
                item.text = key;
    // Item texts are bare pointers, into the deque of ConnectionKey or into the policy itself, so
    // both must outlive the template.
    return DialogEx(policy.templateId, u"", kConnectionPageStyle, 800, 600, std::move(items));
}

} // namespace

HINSTANCE ConnectionPagesModule()
{
    // The static's initialiser runs once, even if several threads arrive together, so the module
    // is registered a single time and later calls return the same handle. That also keeps the
    // growth of the key store within one thread.
    static const HINSTANCE module = [] {
        std::vector<DialogTemplate> templates;
        for (const ConnectionPolicy& policy : ConnectionPolicies())
            templates.push_back(ConnectionPageTemplate(policy));
        return RegisterResourceModule(u"PelionCameraConnections", std::move(templates));
    }();
    return module;
}

} // namespace pelion::settings

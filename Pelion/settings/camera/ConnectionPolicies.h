#pragma once

// The connection pages of the camera vendors as data. Every vendor's "Connection Setting" tab is
// the same page (`CPageVendorConnection`): how the recorder reaches the camera (address, ports),
// with which account, the camera's MAC address, model and firmware, the link and the state line.
// What differs from vendor to vendor is only this table's row: which fields the page has, in which
// order it checks them and with which rule, which lists it adds (Support PTZ for video servers,
// the serial PTZ settings, the streaming protocol), which sections it writes and which of them
// keep the page modified after a load, and the buttons that act on the camera at once.
//
// Rules every row keeps (so the table cannot say otherwise): the account and the password are
// compared exactly and the stored password is never shown; the subnet mask and default router
// are shown only and never checked or written; hidden and read-only fields are never checked.

#include "Pelion/settings/kit/FieldTable.h"

#include <cstdint>
#include <vector>

namespace pelion::settings {

/** How a connection field is shown. */
enum class ConnectionLook {
    Edit = 1,  //< an edit the user types into
    Password,  //< an edit with masked characters: the stored password is never put into it
    Address,   //< an IP address box the user types into (its first field 1-223)
    ShownAddress, //< an IP address box that only shows (the subnet mask, the default router)
    ReadOnly,  //< a read-only edit (MAC address, model, firmware, the camera's streaming ports)
    Hidden,    //< an edit the template hides (never shown, checked or changed)
};

struct ConnectionField {
    int control = 0;
    int label = 0;
    const WCHAR* text = nullptr; //< the label's English text; its key takes the vendor's section
    const WCHAR* key = nullptr;  //< "map/key" of the channel (ChannelStore)
    ConnectionLook look = ConnectionLook::Edit;
    FieldRule rule = FieldRule::None;
    unsigned group = 0;          //< the section it is written with (0: shown only)
    int minimum = 0;
    int maximum = -1;
    const WCHAR* hint = nullptr; //< the fixed text right of the field, "(1 ~ 65535)"
    /** The whole message (a translation key) a refusal of this field shows, in a plain box, in
     *  place of the illegal-value box naming its label. */
    const WCHAR* refusal = nullptr;
};

/** One item of a list: what it shows and what the channel holds for it. */
struct ConnectionChoice {
    const WCHAR* text; //< a translation key or a plain text
    const WCHAR* code;
};

struct ConnectionList {
    int control = 0;
    int label = 0;
    const WCHAR* text = nullptr; //< the label's English text
    const WCHAR* key = nullptr;  //< "map/key" of the channel
    std::vector<ConnectionChoice> items{};
    /** A key of the camera profile's "wq:other" (or of the channel's network map when the profile
     *  has none) whose ","-separated texts are the list's items, each its own code. */
    const WCHAR* profileItems = nullptr;
    /** The list and its label are shown, loaded and written only for a video server. */
    bool videoServerOnly = false;
    /** The label's own translation key (the text is shared by several pages). */
    const WCHAR* labelKey = nullptr;
};

struct ConnectionPolicy {
    const char16_t* builder = nullptr; //< the catalogue's tree and save branch
    const char16_t* page = nullptr;    //< the page's name in the catalogue
    const char16_t* saveBranch = nullptr; //< the save branch when it is not the tree's
    unsigned templateId = 0;
    const WCHAR* section = nullptr;    //< the translation section of its labels, "1-11-090219"
    uint32_t sections = 0x3;           //< what the page writes (common 0x1, network 0x2)
    uint32_t modifiedBits = 0x3;       //< unsent changes of these keep the page modified after a load
    /** In the order the page checks them; the template shows them in the order of the vendor
     *  pages (identity, address, ports, account, firmware). */
    std::vector<ConnectionField> fields{};
    std::vector<ConnectionList> lists{};
    /** The HTTP port must be 80 or from 1024 (checked before every other field). */
    bool webPortFrom1024 = false;
    /** The Restore (factory settings) and Save (to flash) buttons, with the vendor word they send. */
    const WCHAR* cameraActions = nullptr;
    int placeholder = 2058;
    /** The page shows no link (a device whose serving recorder is no camera web page). */
    bool hideLink = false;
    /** Labels of the page's frame and buttons (the preview's title, the state line's, the camera
     *  actions') whose translation key is not of the page's section: the control and its key. */
    std::vector<std::pair<int, const WCHAR*>> keys{};
    /** A heading over the camera's firmware versions (a translation key), when it has several. */
    const WCHAR* firmwareHeading = nullptr;
};

/** Every vendor's connection page, one row each. */
const std::vector<ConnectionPolicy>& ConnectionPolicies();
/** The row of a page name; null when none. */
const ConnectionPolicy* FindConnectionPolicy(const char16_t* page);

/** The labels of the fields a page checks, in its order: what a refusal can name. */
std::vector<int> ConnectionCheckOrder(const ConnectionPolicy& policy);

/** Whether an HTTP port passes the from-1024 rule: digits, at most 65535, 80 or at least 1024. */
bool IsWebPortFrom1024(const CString& port);

/** The code a list shows for a stored value: the item whose code equals it (any case); -1 when
 *  none. */
int ConnectionChoiceIndex(const std::vector<ConnectionChoice>& items, const CString& stored);

/** A profile's ","-separated choices, empty parts dropped. */
std::vector<CString> SplitConnectionChoices(const CString& text);

} // namespace pelion::settings

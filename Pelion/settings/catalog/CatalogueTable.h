#pragma once

// The settings-page catalogue as data. The catalogue owns one instance of every page class named
// here (a page slot), and builds an element's row of tabs from the row of its element type or,
// for a camera channel, of its channel class and vendor variant: which pages, in which order they
// are listed (validated and stored) and in which order their tabs stand, under which titles. The
// save branches say which pages a channel's vendor writes back, in which order. Each page issue
// adds its slot and its lines to the rows; a page class that is not built is not listed at all.
//
// Thread: the user-interface thread only.

#include "TarselKernel/bodies/ElementViews.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class CBasicPage;
class CSettingPageCatalog;
class CWnd;

namespace wq {
class CEleChannel;
class CElementBase;
class TarselBackground;
struct ConfigPelion;
} // namespace wq

namespace pelion::settings {

/** Elements that go with the one shown (the schedules of a power action), as clones. */
using ElementList = std::vector<std::shared_ptr<wq::CElementBase>>;

/** What a page is loaded from: the element shown (a clone the catalogue owns) and what goes
 *  with it. */
struct PageLoad {
    CSettingPageCatalog& catalogue;
    wq::CElementBase* element = nullptr; //< null for the pages of the program settings
    wq::CEleChannel* sub0 = nullptr;     //< a channel's sub-channels, for pages that take them
    wq::CEleChannel* sub1 = nullptr;
    wq::CElementBase* focus = nullptr;   //< what the user picked below the element (an I/O point)
    const ElementList* list = nullptr;   //< the schedules of a power action (the actions page)
    wq::ConfigPelion* settings = nullptr; //< the program settings
};

/** What a page stores into. */
struct PageStore {
    wq::CElementBase* element = nullptr;
    wq::CEleChannel* sub0 = nullptr;
    wq::CEleChannel* sub1 = nullptr;
    wq::ConfigPelion* settings = nullptr;
};

/** One page class of the catalogue. */
struct PageSlot {
    const char16_t* name = nullptr; //< the class's name; rows name the page by it
    /** Makes the page object (its window comes later); the controller the pages use. */
    std::function<std::unique_ptr<CWnd>(wq::TarselBackground*)> make;
    /** Makes the window as a hidden child of the tab window; empty: from the page's template. */
    std::function<bool(CWnd& page, CWnd* tabs)> create;
    bool shared = false;  //< its window is made with the shared pages, before any tree needs it
    bool enables = true;  //< gets EnableControls(pages enabled flag) when its window is made
    /** Loads the page (empty: the page is not loaded by the catalogue). */
    std::function<void(CWnd&, const PageLoad&)> load;
    /** Writes the page into the element (empty: the page writes nothing back). */
    std::function<void(CWnd&, const PageStore&)> store;
    /** The live-preview call of a motion page whose tab is selected. */
    std::function<void(CWnd&)> preview;
};

/** A camera page's slot: the page `make` makes is loaded from the channel shown and stored back
 *  into it (a `CCameraPage`); with `preview`, its motion cells or windows also go to the live
 *  preview after each load. */
PageSlot CameraPageSlot(const char16_t* name, std::function<std::unique_ptr<CWnd>(wq::TarselBackground*)> make,
                        bool preview = false);

/** The slot of a camera page class made for the catalogue's controller. */
template <class Page>
PageSlot CameraPageSlot(const char16_t* name, bool preview = false)
{
    return CameraPageSlot(
        name, [](wq::TarselBackground* controller) { return std::make_unique<Page>(controller); }, preview);
}

/** When an element page's tab is shown. */
enum class TabShown {
    Always = 1,
    SingleRecorder, //< not in the edition that manages several recorders
    Administrator,  //< only for an account that the account manager grants the administrator's right
};

struct ElementPage {
    const char16_t* page;      //< the slot's name
    const char16_t* title;     //< translation key of the tab
    TabShown tab = TabShown::Always;
    bool listed = true;        //< in the shown page list (a view that is not a settings page is not)
};

/** The element types that have page trees, each one builder. */
enum class ElementTreeKind {
    Recorder = 1,
    Workstation,
    Schedule,
    ScheduleActions,
    Volume,
    Map,
    MapHierarchy,
    Account,
    AccountGroup,
    AlarmRule,
};

/** The page tree of an element type other than a camera channel. */
struct ElementTree {
    ElementTreeKind kind;
    const char16_t* elementClass;               //< the element's exact class name
    bool (*serves)(const wq::CElementBase&) = nullptr; //< of two trees for one class, this one
    bool stopsHosts = false;                    //< the live previews stop before it is shown
    bool alwaysRebuilds = false;                //< no refresh in place
    std::vector<ElementPage> pages;             //< in the shown page list's order
};

/** The tab titles of a camera tree, by tab letter. */
struct TitleKeys {
    const char16_t* connection; //< C
    const char16_t* video;      //< V
    const char16_t* image;      //< I
    const char16_t* motion;     //< M
    const char16_t* storage;    //< S
    const char16_t* alarm;      //< A
    const char16_t* dio;        //< D
};

/** A vendor page of a camera tree. Tab letters: C connection, V video, I image, M motion,
 *  E event (in the motion tab's place), P PTZ; the shared pages are S, A and D. */
struct ChannelPage {
    const char16_t* page;
    char tab;
    bool (*shows)(const wq::CEleChannel&) = nullptr;   //< the variant: the page stands only when true
    bool subs = false;                                 //< loaded with the sub-channels
    bool hosts = true;                                 //< handed the three preview hosts
};

/** The page tree of a camera channel class (or of a variant of it). */
struct ChannelTree {
    const char16_t* builder;                           //< its name, for tests and the log
    wq::ChannelClass channelClass;
    bool (*serves)(const wq::CEleChannel&) = nullptr;  //< of two trees for one class, this one
    bool (*vendor)(const wq::CEleChannel&) = nullptr;  //< the vendor test; false: nothing is shown
    const char* listOrder = "CVIMSAD";                 //< letters of the shown page list, in order
    const char* listOrderWithSubs = nullptr;           //< the order for a channel with sub-channels
    TitleKeys keys{};
    const char16_t* dioRefreshKey = nullptr;           //< the DIO tab's title when a refresh adds it
    bool subs = false;                                 //< storage page and hosts 2 and 3 get the sub-channels
    bool alarm = true;                                 //< with the channel-alarm page
    bool dio = true;                                   //< with the DIO page (not the maker's own devices)
    bool videoOnSubFocus = false;                      //< a sub-channel as focus selects the video tab
    std::vector<ChannelPage> pages;
};

/** A page a vendor's save branch writes back. */
struct ChannelSavePage {
    const char16_t* page;
    char letter;                                       //< its place in the branch's orders
    bool (*writes)(const wq::CEleChannel&) = nullptr;  //< the variant: written only when true
    bool subs = false;                                 //< written with the sub-channels
};

/** Which channel pages are written back for a vendor, tested on the channel's vendor model and
 *  OEM texts (not on its class), in the table's order. */
struct ChannelSaveBranch {
    const char16_t* name;
    bool (*vendor)(const wq::CEleChannel&);
    const char* saveOrder = "CIVM";          //< letters in the order of a save; 'S': the storage page here
    const char* storeOrder = nullptr;        //< the order of a store without send, where it differs
    bool dio = true;                         //< the DIO page is written (not for the maker's own devices)
    bool storageSubs = false;                //< the storage page is written with the sub-channels
    bool storeUnmodified = false;            //< a store without send writes the pages whether changed or not
    bool (*alarmOnly)(const wq::CEleChannel&) = nullptr; //< a variant that writes only the alarm page
    std::vector<ChannelSavePage> pages;
};

/** The shared pages of every camera tree. */
struct ChannelSharedPages {
    const char16_t* storage = nullptr; //< null: not built
    const char16_t* alarm = nullptr;
    const char16_t* dio = nullptr;
};

/** Everything the catalogue is made of. */
struct CatalogueTable {
    std::vector<PageSlot> slots;
    std::vector<ElementTree> elements;
    std::vector<ChannelTree> channels;
    std::vector<ChannelSaveBranch> saves;
    ChannelSharedPages shared;
    /** Shown in place of the pages when no element is given (null: not built). */
    const char16_t* noPermissionPage = nullptr;
    /** Shown alone for a folder of the trees (null: not built). */
    const char16_t* channelInformationPage = nullptr;

    const PageSlot* Slot(const char16_t* name) const;
    ElementTree* Tree(ElementTreeKind kind);
    /** The first tree of the class that serves the channel. */
    ChannelTree* Tree(wq::ChannelClass channelClass, const wq::CEleChannel* channel = nullptr);
    ChannelSaveBranch* Branch(const char16_t* name);
};

/** One vendor page of the camera trees: its slot, the tree that shows it and the save branch
 *  that stores it. */
struct VendorPageRow {
    const char16_t* builder; //< the camera tree
    const char16_t* branch;  //< the save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
};

/** Adds each row's slot and names its page under the tab letter in its tree and branch. */
void AddVendorPageRows(CatalogueTable& table, std::span<const VendorPageRow> rows, char tab);

/** The catalogue of this program: every page built so far, in its rows. */
CatalogueTable ProgramCatalogueTable();

// Title keys of the camera trees.
extern const TitleKeys kTitleKeys1;
extern const TitleKeys kTitleKeys2;
extern const TitleKeys kTitleKeys3;
extern const TitleKeys kTitleKeys4;
extern const TitleKeys kTitleKeys5;

} // namespace pelion::settings

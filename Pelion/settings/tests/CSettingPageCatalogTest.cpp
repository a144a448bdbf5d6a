// The settings-page catalogue with pages that write down how it drives them: which tree an
// element's exact type gets, the tabs of every camera tree in order, a refresh in place against a
// rebuild (with the DIO tab following the channel's points), the vendor branches of a channel's
// save, a recorder's saves with the program settings, the administrator's tab, and a schedule's
// create, replace and change.

#include "Pelion/settings/tests/CatalogueTestSupport.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <gtest/gtest.h>

#include <map>

namespace pelion::settings::test {
namespace {

using wq::CEleChannel;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit = MakeRecorderUnit(u"10.0.0.5");
        kernel.units = {unit.get()};
        catalogue = std::make_unique<CSettingPageCatalog>(kernel, rows.table);
        catalogue->CreateSharedPages(&host.Tabs(), true);
        log.clear();
    }
    void TearDown() override
    {
        catalogue.reset();
        wq::CAuthManager::GetInstance().ResetAll();
    }

    /** A live channel of the test's recorder. */
    CEleChannel* Live(const WCHAR* id, const WCHAR* vmodel, const WCHAR* controlType = nullptr)
    {
        std::unique_ptr<CEleChannel> channel = MakeChannel(*unit, id, vmodel, controlType);
        EXPECT_NE(channel, nullptr) << CString(vmodel).ToUtf8();
        if (channel == nullptr)
            return nullptr;
        channels.push_back(std::move(channel));
        kernel.elements.push_back(channels.back().get());
        return channels.back().get();
    }
    static void AddSubChannels(CEleChannel& channel)
    {
        for (const WCHAR* id : {u"1:1", u"1:2"}) {
            std::unique_ptr<CEleChannel> sub = MakeChannel(*channel.GetVantorUnit(), id, channel.vmodel.GetString());
            sub->is_sub_channel = true;
            sub->parent_guid = channel.GetGuid();
            channel.AddSubChannel(std::move(sub));
        }
    }
    static void AddPoint(CEleChannel& channel)
    {
        channel.dio_points.push_back(std::make_shared<wq::CEleDIO>(wq::CEleDIO::DIO_INPUT, channel.GetVantorUnit(), channel.channel_id));
    }
    RecordingPage& Page(const char* name)
    {
        auto* page = dynamic_cast<RecordingPage*>(catalogue->Page(CString(name).GetString()));
        EXPECT_NE(page, nullptr) << name;
        return *page;
    }
    /** The shown pages by name ("" for a page that records nothing). */
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (CBasicPage* page : catalogue->ShownPages())
            names.push_back(dynamic_cast<RecordingPage*>(page) != nullptr ? static_cast<RecordingPage*>(page)->Name() : "");
        return names;
    }
    /** The log since the last call. */
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    /** Marks the shown pages of these names modified. */
    void Modify(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Page(name).MarkModified();
    }

    Log log;
    RecordingKernel kernel{log};
    TestCatalogue rows{log};
    TabHost host;
    std::unique_ptr<wq::CVantorUnit> unit;
    std::vector<std::unique_ptr<CEleChannel>> channels;
    std::unique_ptr<CSettingPageCatalog> catalogue;
};

/** The caption of each tab letter (the key sets differ only in their sections and dates). */
std::string Caption(char letter)
{
    static const std::map<char, std::string> captions = {
        {'C', "Connection Setting"}, {'V', "Video Setting"}, {'I', "Image Adjustment"}, {'M', "Motion Setup"},
        {'E', "Event Setup"},        {'P', "PTZ Settings"},  {'S', "Storage"},          {'A', "Alarm"},
        {'D', "DIO"}};
    return captions.at(letter);
}

TEST_F(CatalogueTest, NothingShownOrNoElementLeavesNothingToCheckOrSend)
{
    EXPECT_TRUE(catalogue->ValidatePages());
    EXPECT_TRUE(catalogue->ArePagesReady());
    EXPECT_FALSE(catalogue->IsAnyPageModified());
    catalogue->SaveShownElement();

    catalogue->ShowElement(nullptr);
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Information"}));
    ASSERT_EQ(catalogue->ShownPages().size(), 1u);
    EXPECT_EQ(catalogue->ShownPages()[0], catalogue->Page(u"CPageNoPermission"));
    EXPECT_EQ(catalogue->ShownGuid(), GUID_NULL);
    catalogue->SaveIfModified();
    EXPECT_TRUE(Take().empty()) << "nothing loaded, nothing sent";
}

TEST_F(CatalogueTest, AnElementGetsTheTreeOfItsExactTypeAndVariant)
{
    struct Case {
        const WCHAR* vmodel;
        const WCHAR* controlType;
        const char* firstPage;
    } cases[] = {
        {u"Quiron:Q1", u"Universal", "Quiron2.C"}, //< the second generation is a class of its own
        {u"Quiron:Q2", u"Other", "Quiron.C"},
        {u"Pelco:IP110", nullptr, "Pelco2.C"},     //< one class, two trees
        {u"Pelco:IXS", nullptr, "Pelco.C"},
        {u"Halden:H2", u"Halden2", "Halden2.C"},
        {u"Toshiba:IKS", nullptr, "Toshiba.C"},
    };
    int number = 1;
    for (const Case& c : cases) {
        const CString id = CString(u"") + static_cast<char16_t>(u'0' + number++) + u":0";
        CEleChannel* channel = Live(id.GetString(), c.vmodel, c.controlType);
        ASSERT_NE(channel, nullptr);
        catalogue->ShowElement(channel);
        ASSERT_FALSE(Shown().empty()) << channel->vmodel.ToUtf8();
        EXPECT_EQ(Shown()[0], c.firstPage) << channel->vmodel.ToUtf8();
        EXPECT_NE(Page(c.firstPage).loadedElement, channel) << "the pages edit a copy";
        EXPECT_EQ(Page(c.firstPage).loadedElement->GetGuid(), channel->GetGuid());
    }

    // An element whose type has no tree leaves the tabs as they were, recorded as shown.
    const std::vector<std::string> before = host.Captions();
    wq::CEleDIO point(wq::CEleDIO::DIO_INPUT, unit.get(), u"1:0");
    catalogue->ShowElement(&point);
    EXPECT_EQ(host.Captions(), before);
    EXPECT_EQ(catalogue->ShownGuid(), point.GetGuid());

    // The recorder and an account get their own trees.
    catalogue->ShowElement(wq::TarselBackground::RecorderOf(*unit));
    EXPECT_EQ(Shown().front(), "CPageVantorBasicSetting");
    wq::CEleAccount account(unit.get());
    catalogue->ShowElement(&account);
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Information"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{""})) << "the program's account page";
}

TEST_F(CatalogueTest, EveryCameraTreeShowsItsTabsInOrderAndListsItsPagesInItsOwnOrder)
{
    struct Case {
        const WCHAR* vmodel;
        const WCHAR* controlType;
        bool subs;
        const char* tabs;   //< with digital I/O points
        const char* listed;
    } cases[] = {
        {u"WQD:virtual", nullptr, false, "CVSA", "CVSA"}, //< the maker's devices: no DIO
        {u"WQD:Generic", nullptr, false, "CVSA", "CVSA"},
        {u"Arecont:AV1300", nullptr, false, "CVIMSAD", "CIMVSAD"},
        {u"Axis:P1344", nullptr, false, "CVIESAD", "CVIESAD"},
        {u"Sony:SNC", nullptr, false, "CVIMSAD", "CIVMSAD"},
        {u"Quiron:Q1", u"Universal", false, "CVIMSAD", "CIVMSAD"},
        {u"Bosch:B1", nullptr, false, "CVISAD", "CIVSAD"},
        {u"IQeye:703", nullptr, false, "CVIMSAD", "CIVMSAD"},
        {u"IQeye:705", nullptr, true, "CVIMSAD", "CIVSMAD"}, //< with sub-channels, storage before motion
        {u"Pelco:IXS", nullptr, false, "CVSD", "CVSD"},       //< no alarm page
        {u"Pelco:IP110", nullptr, false, "CVIMSAD", "CIVMSAD"},
        {u"Samsung:SNB", nullptr, false, "CVIMSAD", "CVIMSAD"},
        {u"Toshiba:IKS", nullptr, false, "CVISAD", "CIVSAD"},
        {u"Halden:H2", u"Halden2", false, "CVIMPSAD", "CIVMPSAD"},
        {u"HikVision:DS-2CD", nullptr, false, "CVIMSAD", "CIVSMAD"},
        {u"Zavio:F3", nullptr, false, "CVIMSAD", "CVIMSAD"},
        {u"iCanTek:IC", nullptr, false, "CVISAD", "CIVSAD"},
        {u"DynaColor:Z1", nullptr, false, "CVIMSAD", "CIVMSAD"},
    };
    int number = 1;
    for (const Case& c : cases) {
        CString id;
        id.Format(u"%d:0", number++);
        CEleChannel* channel = Live(id.GetString(), c.vmodel, c.controlType);
        ASSERT_NE(channel, nullptr);
        if (c.subs)
            AddSubChannels(*channel);
        AddPoint(*channel);
        catalogue->ShowElement(channel);
        std::vector<std::string> tabs;
        for (const char* letter = c.tabs; *letter != 0; ++letter)
            tabs.push_back(Caption(*letter));
        EXPECT_EQ(host.Captions(), tabs) << channel->vmodel.ToUtf8();
        std::string listed;
        for (const std::string& name : Shown())
            listed += name.back() == 'e' ? 'S' : name == "alarm" ? 'A' : name == "dio" ? 'D' : name.back();
        EXPECT_EQ(listed, c.listed) << channel->vmodel.ToUtf8();
    }

    // The simulated camera's first two tabs have their own titles; without points no DIO tab,
    // yet the DIO page is listed.
    CEleChannel* fake = Live(u"40:0", u"WQD:fake");
    catalogue->ShowElement(fake);
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Basic Setting", "Advanced Setting", "Storage", "Alarm"}));
    CEleChannel* bare = Live(u"41:0", u"Vivotek:IP8");
    catalogue->ShowElement(bare);
    EXPECT_EQ(host.Captions().back(), "Alarm");
    EXPECT_EQ(Shown().back(), "dio");
}

TEST_F(CatalogueTest, TheSameModelRefreshesInPlaceAnotherRebuildsAndTheDioTabFollowsThePoints)
{
    CEleChannel* first = Live(u"1:0", u"Axis:P1344");
    CEleChannel* second = Live(u"2:0", u"axis:p1344"); //< the same model, any case
    AddPoint(*second);
    CEleChannel* other = Live(u"3:0", u"Sony:SNC");

    catalogue->ShowElement(first);
    CXTPTabControl& tabs = host.Tabs();
    CXTPTabManagerItem* video = tabs.GetItem(1);
    const std::vector<CBasicPage*> listed = catalogue->ShownPages();
    ASSERT_EQ(host.Captions().back(), "Alarm");
    Take();

    // A refresh reloads the same pages with the second channel and appends the DIO tab.
    catalogue->ShowElement(second);
    EXPECT_EQ(tabs.GetItem(1), video) << "no tab was made again";
    EXPECT_EQ(catalogue->ShownPages(), listed);
    EXPECT_EQ(host.Captions().back(), "DIO");
    EXPECT_EQ(catalogue->DioTab(), tabs.GetItem(tabs.GetItemCount() - 1));
    const Log loads = Take();
    EXPECT_EQ(loads, (Log{"load Axis.C Cam 2:0", "load Axis.V Cam 2:0", "load Axis.I Cam 2:0", "load Axis.E Cam 2:0",
                          "load storage Cam 2:0", "load alarm Cam 2:0", "load dio Cam 2:0"}));

    // Back to the first: the DIO tab goes, the DIO page is not loaded; with the event tab in
    // front the motion page draws over the preview again.
    tabs.SetSelectedItem(catalogue->OptionalTab());
    catalogue->ShowElement(first);
    EXPECT_EQ(tabs.GetItem(1), video);
    EXPECT_EQ(host.Captions().back(), "Alarm");
    EXPECT_EQ(catalogue->DioTab(), nullptr);
    const Log again = Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), "load dio Cam 1:0"), 0);
    EXPECT_EQ(again.back(), "preview Axis.E");

    // A point picked as focus brings the DIO tab to the front.
    wq::CEleDIO point(wq::CEleDIO::DIO_INPUT, unit.get(), u"1:0");
    catalogue->ShowElement(second, &point);
    EXPECT_EQ(tabs.GetSelectedItem(), catalogue->DioTab());

    // Another model gets its own tabs.
    catalogue->ShowElement(other);
    EXPECT_NE(catalogue->ShownPages(), listed);
    EXPECT_EQ(Shown().front(), "Sony.C");
    EXPECT_EQ(catalogue->SelectedTabLetter(), 'C');
}

TEST_F(CatalogueTest, AChannelSaveWritesItsVendorsPagesInTheBranchOrderThenStorageAndAlarm)
{
    struct Case {
        const char* what;
        const WCHAR* vmodel;
        const WCHAR* controlType;
        bool subs;
        std::vector<const char*> modified;
        bool storeOnly; //< the dialog's store, which sends nothing
        Log expected;
        bool writes = true; //< the first modified page changes the common section (and sub-channel 0's)
    } cases[] = {
        {"a save in the branch's order; storage and alarm whether changed or not", u"Axis:P1344", nullptr, false,
         {"Axis.V", "Axis.E", "Axis.C"}, false,
         {"store Axis.C Cam 1:0", "store Axis.E Cam 1:0", "store Axis.V Cam 1:0", "store storage Cam 1:0",
          "store alarm Cam 1:0", "send lensetup 1:0 0x1", "send alarm rule 1:0"}},
        {"pages that changed nothing of the channel send none of its sections", u"Axis:P1344", nullptr, false,
         {"Axis.V", "Axis.E", "Axis.C"}, false,
         {"store Axis.C Cam 1:0", "store Axis.E Cam 1:0", "store Axis.V Cam 1:0", "store storage Cam 1:0",
          "store alarm Cam 1:0", "send alarm rule 1:0"},
         false},
        {"the store's own order: video before motion", u"Axis:P1344", nullptr, false, {"Axis.V", "Axis.E"}, true,
         {"store Axis.V Cam 1:0", "store Axis.E Cam 1:0", "store storage Cam 1:0", "store alarm Cam 1:0"}},
        {"sub-channels: the video and storage pages take them, each is sent; a chosen volume too", u"IQeye:705",
         nullptr, true,
         {"IQEye.V", "IQEye.M", "dio"}, false,
         {"store IQEye.V Cam 1:0 +subs", "store storage Cam 1:0 +subs", "store IQEye.M Cam 1:0", "store dio Cam 1:0",
          "store alarm Cam 1:0", "send lensetup 1:0 0x1", "send lensetup 1:1 0x1", "send lensetup 1:2 0x0",
          "send alarm rule 1:0", "send storage 1:0"}},
        {"the simulated camera's store writes its pages changed or not, and no DIO page", u"WQD:fake", nullptr, false,
         {"dio"}, true, {"store WqFake.C Cam 1:0", "store WqFake.V Cam 1:0", "store storage Cam 1:0", "store alarm Cam 1:0"}},
        {"a tree without the alarm page has no alarm written", u"Pelco:IXS", nullptr, false, {"Pelco.C"}, true,
         {"store Pelco.C Cam 1:0", "store storage Cam 1:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        channels.clear();
        kernel.elements.clear();
        CEleChannel* channel = Live(u"1:0", c.vmodel, c.controlType);
        ASSERT_NE(channel, nullptr);
        if (c.subs)
            AddSubChannels(*channel);
        catalogue->ShowElement(channel);
        // The storage page chooses a volume for the sub-channels' cases.
        Page("storage").writes = [subs = c.subs](const PageStore& store) {
            if (subs && store.sub0 != nullptr)
                store.sub0->assigned_volume_changed = true;
        };
        for (const char* name : c.modified)
            Page(name).MarkModified();
        Page(c.modified.front()).writes = [writes = c.writes](const PageStore& store) {
            auto* shown = dynamic_cast<CEleChannel*>(store.element);
            if (!writes || shown == nullptr)
                return;
            shown->common[u"location"] = u"Hall";
            shown->modified_sections |= CEleChannel::kSectionCommon;
            if (store.sub0 != nullptr) {
                store.sub0->common[u"location"] = u"Hall";
                store.sub0->modified_sections |= CEleChannel::kSectionCommon;
            }
        };
        Take();
        if (c.storeOnly)
            catalogue->StoreChannelPages(static_cast<CEleChannel*>(catalogue->ShownElement()));
        else
            catalogue->SaveIfModified();
        EXPECT_EQ(Take(), c.expected);
        if (!c.storeOnly) {
            EXPECT_FALSE(catalogue->IsAnyPageModified()) << "a save clears the change flags";
        }
        catalogue->ShowElement(nullptr);
    }

    // A Halden model whose control type is neither generation writes its alarm page alone.
    channels.clear();
    kernel.elements.clear();
    CEleChannel* halden = Live(u"1:0", u"Halden:H1", u"HALDEN");
    catalogue->ShowElement(halden);
    unit->m_supportedDevices.back().controlType = u"Other";
    Page("Halden.C").MarkModified();
    Take();
    catalogue->StoreChannelPages(static_cast<CEleChannel*>(catalogue->ShownElement()));
    EXPECT_EQ(Take(), (Log{"store alarm Cam 1:0"}));
}

TEST_F(CatalogueTest, ARecorderSendsItsBasicAndMailChangesOnceEachAndSavesTheProgramSettingsOnce)
{
    wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit);
    ASSERT_NE(recorder, nullptr);
    kernel.elements.push_back(recorder);
    // The tab is the right's, not the user name's.
    wq::CAuthManager::GetInstance().SetCurrentAccount(u"Vesta", u"pw", nullptr, nullptr);
    catalogue->ShowElement(recorder);
    const std::vector<std::string> withoutAdmin = {"Basic Setting", "Customize Setting", "Device Hierarchy",
                                                   "Channel Summary", "Mail Setting",      "Hardware Monitor",
                                                   "Multiple Monitor"};
    EXPECT_EQ(host.Captions(), withoutAdmin);
    EXPECT_EQ(Shown().size(), 8u) << "the administrator's page is listed without its tab";
    wq::CAuthManager::GetInstance().AddUserAuth(u"10.0.0.5", u"CONFIG_USER_ACCOUNT", 1);
    wq::CEleTarsel workstation(nullptr);
    catalogue->ShowElement(&workstation);
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Customize Setting", "Admin Only", "Multiple Monitor"}))
        << "the workstation's administrator is any recorder's";
    kernel.multiNvr = true;
    catalogue->ShowElement(recorder);
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Basic Setting", "Admin Only", "Device Hierarchy",
                                                         "Channel Summary", "Mail Setting", "Hardware Monitor",
                                                         "Multiple Monitor"}))
        << "no customizing where several recorders are managed";
    EXPECT_EQ(Shown()[1], "CPageVantorDisplaySetting") << "the display page is still listed";

    // The basic page changes the recorder: its four updates go, and the mail page, which changed
    // nothing against the copy taken after them, sends nothing.
    Page("CPageVantorBasicSetting").writes = [](const PageStore& store) {
        static_cast<wq::CEleVantor*>(store.element)->manual_rec_period = u"30";
    };
    Modify({"CPageVantorBasicSetting", "CPageVantorMailSetting", "CPageVantorDisplaySetting",
            "CPageMultiMonitorSetting", "CPageHardwareMonitorSetting"});
    Take();
    catalogue->SaveIfModified();
    EXPECT_EQ(Take(), (Log{"store CPageVantorBasicSetting Recorder", "send system basic", "send auto ack",
                           "send recycle", "send remote control", "store CPageVantorMailSetting Recorder",
                           "store CPageVantorDisplaySetting -", "send custom settings changed",
                           "store CPageMultiMonitorSetting -", "send monitors changed",
                           "store CPageHardwareMonitorSetting -", "send hardware monitor changed",
                           "send settings saved"}));

    // A mail change goes out with its two updates; the hierarchy is sent whenever it changed.
    Page("CPageVantorMailSetting").writes = [](const PageStore& store) {
        static_cast<wq::CEleVantor*>(store.element)->server = u"smtp.example.org";
    };
    Modify({"CPageVantorMailSetting", "CPageVantorHierarchySetting"});
    Take();
    catalogue->SaveIfModified();
    EXPECT_EQ(Take(), (Log{"store CPageVantorHierarchySetting Recorder", "send hierarchy",
                           "store CPageVantorMailSetting Recorder", "send mail sender", "send mail rule"}));
}

TEST_F(CatalogueTest, ASchedulesSaveCreatesReplacesOrChangesItOnTheRecorder)
{
    auto* container = wq::CElementContainer::Of(unit.get());
    auto* stored = container->Add(std::make_unique<wq::CEleSchedule>(unit.get(), wq::GUI_TYPE_NORMAL));
    stored->id = u"5";
    stored->tag = u"wq:weekly_sched";
    stored->type = u"Weekly";
    stored->SetName(u"Weekdays");
    auto* actions = container->Add(std::make_unique<wq::CEleSchedule>(unit.get(), wq::GUI_TYPE_RPC));
    actions->id = u"7";
    actions->tag = u"wq:once_sched";
    actions->SetName(u"Reboot");
    kernel.elements = {stored, actions};

    // A new schedule is created, and its name is what the caller selects afterwards.
    wq::CEleSchedule fresh(unit.get(), wq::GUI_TYPE_NORMAL);
    fresh.tag = u"wq:weekly_sched";
    fresh.SetName(u"Night");
    catalogue->ShowElement(&fresh);
    Take();
    catalogue->SaveShownElement();
    EXPECT_EQ(Take(), (Log{"store CPageSchedule Night", "send create schedule Night id -"}));
    EXPECT_EQ(catalogue->GetSavedElementId(), CString(u"Night"));

    // Edited as it is: changed.
    catalogue->ShowElement(stored);
    Take();
    catalogue->SaveShownElement();
    EXPECT_EQ(Take(), (Log{"store CPageSchedule Weekdays", "send change schedule Weekdays id 5"}));

    // Made another kind: removed under its id and created anew without one.
    Page("CPageSchedule").writes = [](const PageStore& store) {
        static_cast<wq::CEleSchedule*>(store.element)->tag = u"wq:timeframe_sched";
    };
    catalogue->SaveShownElement();
    EXPECT_EQ(Take(), (Log{"store CPageSchedule Weekdays", "send remove schedule id 5",
                           "send create schedule Weekdays id -"}));

    // A schedule of recorder actions has its own page and takes the remote control along.
    catalogue->ShowElement(actions);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CPageScheduleRPC"}));
    Take();
    catalogue->SaveShownElement();
    EXPECT_EQ(Take(), (Log{"store CPageScheduleRPC Reboot", "send change schedule Reboot id 7", "send remote control"}));
}

TEST_F(CatalogueTest, AnUpdateOfTheShownChannelOrItsSubChannelReloadsKeepingThePendingVolumeChoice)
{
    CEleChannel* live = Live(u"1:0", u"HikVision:DS-2CD");
    AddSubChannels(*live);
    catalogue->ShowElement(live);
    auto* shown = static_cast<CEleChannel*>(catalogue->ShownElement());
    shown->assigned_volume = u"vol-2";
    shown->assigned_volume_changed = true;
    Take();

    catalogue->OnElementUpdated(live->GetSubChannel(0));
    const Log loads = Take();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front(), "load HikVision.C Cam 1:0") << "from the live parent";
    shown = static_cast<CEleChannel*>(catalogue->ShownElement());
    EXPECT_EQ(shown->assigned_volume, CString(u"vol-2"));
    EXPECT_TRUE(shown->assigned_volume_changed);
    EXPECT_TRUE(live->assigned_volume.IsEmpty()) << "the kernel's channel is not written";

    // Another channel's update changes nothing.
    CEleChannel* other = Live(u"2:0", u"HikVision:DS-2CD");
    catalogue->OnElementUpdated(other);
    EXPECT_TRUE(Take().empty());
}

// The program's own rows: which vendor pages get the three preview hosts, and which motion pages
// the catalogue asks to draw over the preview after a load with their tab in front.
TEST(ProgramCatalogueTest, ThePreviewHostsAndThePreviewCallsGoWhereTheTreesSay)
{
    const CatalogueTable table = ProgramCatalogueTable();
    for (const ChannelTree& tree : table.channels)
        for (const ChannelPage& page : tree.pages) {
            const std::u16string_view builder(tree.builder);
            const bool expected = builder == u"Pelco" ? false
                                  : builder == u"WqFake" ? std::u16string_view(page.page) == u"CPageWqFakeBasic"
                                                         : true;
            EXPECT_EQ(page.hosts, expected) << CString(tree.builder).ToUtf8() << " " << CString(page.page).ToUtf8();
        }
    const std::map<std::u16string, bool> previewed = {
        {u"CPageArecontMotion", true},   {u"CPageArecont360Motion", true}, {u"CPageAxisMotion", true},
        {u"CPageSonyMotion", true},      {u"CPageQuironMotion", true},     {u"CPageQuiron2Motion", true},
        {u"CPageActiVSMotion", true},    {u"CPageVivotekMotion", true},    {u"CPageIQEyeMotion", true},
        {u"CPageIQEyeMotionV2", false},  {u"CPagePelco2Motion", true},     {u"CPageSamsungMotion", true},
        {u"CPageHaldenMotion", true},    {u"CPageHalden2Motion", true},    {u"CPagePanasonicMotion", true},
        {u"CPageTessarMotion", true},    {u"CPageHikVisionMotion", true},  {u"CPageZavioMotion", true},
        {u"CPageLilinMotion", true},     {u"CPageFlexWATCHMotion", false}, {u"CPageSanyoMotion", false},
        {u"CPageDynaColorMotion", true},
    };
    for (const auto& [name, expected] : previewed) {
        const PageSlot* slot = table.Slot(name.c_str());
        ASSERT_NE(slot, nullptr) << CString(name.c_str()).ToUtf8();
        EXPECT_EQ(static_cast<bool>(slot->preview), expected) << CString(name.c_str()).ToUtf8();
    }
    // Pages that are not motion pages make no preview call.
    for (const PageSlot& slot : table.slots) {
        if (!previewed.contains(slot.name)) {
            EXPECT_FALSE(static_cast<bool>(slot.preview)) << CString(slot.name).ToUtf8();
        }
    }
}

} // namespace
} // namespace pelion::settings::test

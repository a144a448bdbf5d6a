// The program's catalogue: its page slots and the rows of every page tree and save branch. A page
// issue adds its page's slot and names the page in the rows of its trees and branches; the rows
// of the camera trees exist for every channel class, so that each camera shows its shared pages
// (storage, alarm, DIO) from the start and gains its vendor pages as they are built.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CPageChannelAlarm.h"
#include "Pelion/settings/camera/video/VideoPageRowsA.h"
#include "Pelion/settings/camera/video/VideoPageRowsB.h"
#include "Pelion/settings/camera/video/VideoPageRowsC.h"
#include "Pelion/settings/camera/video/VideoPageRowsV.h"
#include "Pelion/settings/camera/video/VideoPageRowsD.h"
#include "Pelion/settings/camera/video/VideoPageRowsL.h"
#include "Pelion/settings/camera/video/VideoPageRowsE.h"
#include "Pelion/settings/camera/video/VideoPageRowsQ.h"
#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/CPageVendorImage.h"
#include "Pelion/settings/pages/CPageAccount.h"
#include "Pelion/settings/pages/CPageAccountGroup.h"
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"
#include "Pelion/settings/pages/CMapHtmlHost.h"
#include "Pelion/settings/pages/CPageDIO.h"
#include "Pelion/settings/pages/CPageMapConfig.h"
#include "Pelion/settings/pages/CPageMapHierarchy.h"
#include "Pelion/settings/pages/CPageChannelInfo.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "Pelion/settings/pages/CPageChannelStorage.h"
#include "Pelion/settings/pages/CPageSchedule.h"
#include "Pelion/settings/pages/CPageScheduleRPC.h"
#include "Pelion/settings/pages/CPageVolume.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "Pelion/settings/recorder/CPageVantorBasicSetting.h"
#include "Pelion/settings/recorder/CPageHardwareMonitorSetting.h"
#include "Pelion/settings/recorder/CPageMultiMonitorSetting.h"
#include "Pelion/settings/recorder/CPageVantorAdminOnly.h"
#include "Pelion/settings/recorder/CPageVantorChannelInfo.h"
#include "Pelion/settings/recorder/CPageVantorDisplaySetting.h"
#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"

#include <string_view>

namespace pelion::settings {

namespace rows {

using wq::CCameraUtility;
using wq::CEleChannel;
using wq::ChannelClass;

/** A vendor test on the channel's vendor model and OEM texts. */
template <bool (*Test)(const WCHAR*, CString)>
bool Vendor(const CEleChannel& channel)
{
    return Test(channel.vmodel.GetString(), channel.GetOEM());
}

/** A test of the maker's own devices, on the vendor model alone. */
template <bool (*Test)(const WCHAR*)>
bool Maker(const CEleChannel& channel)
{
    return Test(channel.vmodel.GetString());
}

bool IsPelcoIP110(const CEleChannel& channel) { return CCameraUtility::IsPelcoIP110(channel.vmodel.GetString()); }
bool IsOtherPelco(const CEleChannel& channel) { return !IsPelcoIP110(channel); }

/** A Halden model of neither control type gets none of the vendor's pages. */
bool IsOtherHaldenControl(const CEleChannel& channel)
{
    const CString type = channel.GetControlType();
    return type.CompareNoCase(u"Halden") != 0 && type.CompareNoCase(u"Halden2") != 0;
}

/** A schedule of recorder actions that exists on the recorder: its id a number other than 0. */
bool IsScheduleOfActions(const wq::CElementBase& element)
{
    const auto* schedule = dynamic_cast<const wq::CEleSchedule*>(&element);
    if (schedule == nullptr || (!schedule->IsRPCSchedule() && schedule->GetGuiType() != wq::GUI_TYPE_RPC))
        return false;
    // The number its leading digits make, as the recorder's ids are read elsewhere: "0", "" and
    // a text without digits are no action schedule of the recorder.
    const CString& id = schedule->id;
    int i = id.GetLength() > 0 && (id[0] == u'-' || id[0] == u'+') ? 1 : 0;
    bool nonZero = false;
    for (; i < id.GetLength() && id[i] >= u'0' && id[i] <= u'9'; ++i)
        nonZero = nonZero || id[i] != u'0';
    return nonZero;
}
bool IsPlainSchedule(const wq::CElementBase& element) { return !IsScheduleOfActions(element); }

template <class Page>
std::function<std::unique_ptr<CWnd>(wq::TarselBackground*)> Make()
{
    return [](wq::TarselBackground* controller) { return std::make_unique<Page>(controller); };
}

template <class Element>
Element* As(wq::CElementBase* element)
{
    return dynamic_cast<Element*>(element);
}

/** The vendors whose connection page is the shared one: without an RTSP port and with one, each
 *  under its own texts. */
struct SharedConnection {
    const char16_t* builder; //< the tree and the save branch
    const char16_t* page;
    CPageCameraConnection::Form form;
    unsigned templateId = 0; //< 0: the form's own
};
constexpr SharedConnection kSharedConnections[] = {
    {u"Toshiba", u"CPageToshibaConnection", CPageCameraConnection::Form::Plain},
    {u"Mobotix", u"CPageMobotixConnection", CPageCameraConnection::Form::Plain, res::IDD_CAMERA_CONNECTION_MOBOTIX},
    {u"Panasonic", u"CPagePanasonicConnection", CPageCameraConnection::Form::WithRtsp},
    {u"iCanTek", u"CPageiCanTekConnection", CPageCameraConnection::Form::WithRtsp, res::IDD_CAMERA_CONNECTION_ICANTEK},
};

/** A page that shows one element: `Show` loads it from the element of its class. */
template <class Page, class Element, void (Page::*Show)(const Element*)>
PageSlot ShowingSlot(const char16_t* name)
{
    PageSlot slot;
    slot.name = name;
    slot.make = Make<Page>();
    slot.load = [](CWnd& page, const PageLoad& load) { (static_cast<Page&>(page).*Show)(As<Element>(load.element)); };
    return slot;
}

/** A page of the program settings: loaded from the record and stored back into it. */
template <class Page>
PageSlot ProgramSettingsSlot(const char16_t* name)
{
    PageSlot slot;
    slot.name = name;
    slot.make = Make<Page>();
    slot.load = [](CWnd& page, const PageLoad& load) { static_cast<Page&>(page).LoadSettings(load.settings); };
    slot.store = [](CWnd& page, const PageStore& store) { static_cast<Page&>(page).SaveSettings(store.settings); };
    return slot;
}

std::vector<PageSlot> Slots()
{
    std::vector<PageSlot> slots;
    PageSlot mail;
    mail.name = u"CPageVantorMailSetting";
    mail.make = Make<CPageVantorMailSetting>();
    mail.shared = true;
    mail.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageVantorMailSetting&>(page).ShowRecorder(As<wq::CEleVantor>(load.element));
    };
    mail.store = [](CWnd& page, const PageStore& store) {
        if (auto* recorder = As<wq::CEleVantor>(store.element))
            static_cast<CPageVantorMailSetting&>(page).StoreToRecorder(*recorder);
    };
    slots.push_back(std::move(mail));
    slots.push_back(ShowingSlot<CPageAccount, wq::CEleAccount, &CPageAccount::ShowAccount>(u"CPageAccount"));
    // The recorder's and the workstation's own pages.
    PageSlot basic;
    basic.name = u"CPageVantorBasicSetting";
    basic.make = Make<CPageVantorBasicSetting>();
    basic.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageVantorBasicSetting&>(page).LoadFromRecorder(As<wq::CEleVantor>(load.element));
    };
    basic.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageVantorBasicSetting&>(page).SaveToRecorder(As<wq::CEleVantor>(store.element));
    };
    slots.push_back(std::move(basic));
    PageSlot channels;
    channels.name = u"CPageVantorChannelInfo";
    channels.make = Make<CPageVantorChannelInfo>();
    channels.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageVantorChannelInfo&>(page).LoadFromRecorder(As<wq::CEleVantor>(load.element));
    };
    slots.push_back(std::move(channels));
    slots.push_back(ProgramSettingsSlot<CPageVantorDisplaySetting>(u"CPageVantorDisplaySetting"));
    slots.push_back(ProgramSettingsSlot<CPageMultiMonitorSetting>(u"CPageMultiMonitorSetting"));
    PageSlot admin;
    admin.name = u"CPageVantorAdminOnly";
    admin.make = Make<CPageVantorAdminOnly>();
    admin.load = [](CWnd& page, const PageLoad& load) {
        if (load.settings != nullptr)
            static_cast<CPageVantorAdminOnly&>(page).LoadSettings(load.settings->general);
    };
    admin.store = [](CWnd& page, const PageStore& store) {
        if (store.settings != nullptr)
            static_cast<CPageVantorAdminOnly&>(page).SaveSettings(store.settings->general);
    };
    slots.push_back(std::move(admin));
    PageSlot hierarchy;
    hierarchy.name = u"CPageVantorHierarchySetting";
    hierarchy.make = Make<CPageVantorHierarchySetting>();
    hierarchy.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageVantorHierarchySetting&>(page).LoadFromRecorder(load.element);
    };
    hierarchy.store = [](CWnd& page, const PageStore&) { static_cast<CPageVantorHierarchySetting&>(page).SaveToRecorder(); };
    slots.push_back(std::move(hierarchy));
    PageSlot hardware;
    hardware.name = u"CPageHardwareMonitorSetting";
    hardware.make = Make<CPageHardwareMonitorSetting>();
    hardware.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageHardwareMonitorSetting&>(page).ShowRecorder(load.element);
    };
    hardware.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageHardwareMonitorSetting&>(page).StoreSettings(store.settings);
    };
    slots.push_back(std::move(hardware));
    slots.push_back(
        ShowingSlot<CPageAccountGroup, wq::CEleAccountGroup, &CPageAccountGroup::ShowGroup>(u"CPageAccountGroup"));
    slots.push_back(ShowingSlot<CPageAlarmRuleSummary, wq::CEleAlarmRule, &CPageAlarmRuleSummary::ShowRule>(
        u"CPageAlarmRuleSummary"));

    // The alarm tab of every camera (but the older Pelco models).
    PageSlot alarm = CameraPageSlot(u"CPageChannelAlarm", Make<CPageChannelAlarm>());
    alarm.shared = true;
    slots.push_back(std::move(alarm));
    // The map pages: loaded from the element shown, stored back into it before it is sent; the
    // map's own view beside them, which is no settings page.
    PageSlot mapView = ShowingSlot<CMapHtmlHost, wq::CEleMap, &CMapHtmlHost::ShowMap>(u"CMapHtmlHost");
    mapView.create = [](CWnd& page, CWnd* tabs) { return static_cast<CMapHtmlHost&>(page).CreateHost(tabs) != FALSE; };
    mapView.enables = false;
    slots.push_back(std::move(mapView));
    PageSlot mapConfig = ShowingSlot<CPageMapConfig, wq::CEleMap, &CPageMapConfig::ShowMap>(u"CPageMapConfig");
    mapConfig.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageMapConfig&>(page).StoreToMap(As<wq::CEleMap>(store.element));
    };
    slots.push_back(std::move(mapConfig));
    PageSlot mapHierarchy = ShowingSlot<CPageMapHierarchy, wq::CEleMapHierarchy, &CPageMapHierarchy::ShowHierarchy>(
        u"CPageMapHierarchy");
    mapHierarchy.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageMapHierarchy&>(page).StoreToHierarchy(As<wq::CEleMapHierarchy>(store.element));
    };
    slots.push_back(std::move(mapHierarchy));
    // The digital I/O tab of every camera but the maker's own devices, loaded with the point the
    // user picked.
    PageSlot dio;
    dio.name = u"CPageDIO";
    dio.make = Make<CPageDIO>();
    dio.shared = true;
    dio.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageDIO&>(page).LoadFromChannel(As<CEleChannel>(load.element), load.focus);
    };
    dio.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageDIO&>(page).SaveToChannel(As<CEleChannel>(store.element));
    };
    slots.push_back(std::move(dio));
    // The connection page most vendors share serves as it stands the vendors whose connection
    // page is exactly it.
    for (const SharedConnection& shared : kSharedConnections)
        slots.push_back(CameraPageSlot(shared.page, [form = shared.form, id = shared.templateId](wq::TarselBackground* controller) {
            return std::make_unique<CPageCameraConnection>(form, controller, id);
        }));
    // The vendors' connection pages: one page class, one policy row each.
    for (const ConnectionPolicy& policy : ConnectionPolicies())
        slots.push_back(CameraPageSlot(policy.page, [&policy](wq::TarselBackground* controller) {
            return std::make_unique<CPageVendorConnection>(policy, controller);
        }));
    // The vendors' image pages: one page class, one policy row each.
    for (const ImagePolicy& policy : ImagePolicies())
        slots.push_back(CameraPageSlot(policy.page, [&policy](wq::TarselBackground* controller) {
            return std::make_unique<CPageVendorImage>(policy, controller);
        }));

    // Schedules.
    PageSlot schedule;
    schedule.name = u"CPageSchedule";
    schedule.make = Make<CPageSchedule>();
    schedule.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageSchedule&>(page).ShowSchedule(As<wq::CEleSchedule>(load.element));
    };
    schedule.store = [](CWnd& page, const PageStore& store) {
        if (auto* element = As<wq::CEleSchedule>(store.element))
            static_cast<CPageSchedule&>(page).StoreToSchedule(*element);
    };
    slots.push_back(std::move(schedule));
    PageSlot actions;
    actions.name = u"CPageScheduleRPC";
    actions.make = Make<CPageScheduleRPC>();
    actions.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageScheduleRPC&>(page).ShowSchedules(As<wq::CEleSchedule>(load.element),
                                                            load.list != nullptr ? *load.list : ElementList());
    };
    actions.store = [](CWnd& page, const PageStore& store) {
        auto* element = As<wq::CEleSchedule>(store.element);
        if (element == nullptr)
            return;
        auto& rpc = static_cast<CPageScheduleRPC&>(page);
        rpc.StoreToSchedule(*element);
        if (wq::CVantorUnit* unit = element->GetVantorUnit())
            if (wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit))
                rpc.StoreRecorderChoice(*recorder);
    };
    slots.push_back(std::move(actions));

    // Storage: a volume of the storage tree, and the storage tab of every camera.
    PageSlot volume;
    volume.name = u"CPageVolume";
    volume.make = Make<CPageVolume>();
    volume.shared = true;
    volume.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageVolume&>(page).ShowVolume(As<wq::CEleVolume>(load.element));
    };
    slots.push_back(std::move(volume));
    PageSlot storage;
    storage.name = u"CPageChannelStorage";
    storage.make = Make<CPageChannelStorage>();
    storage.shared = true;
    storage.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageChannelStorage&>(page).SetChannel(&load.catalogue, As<CEleChannel>(load.element), load.sub0,
                                                            load.sub1);
    };
    storage.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageChannelStorage&>(page).StoreVolumeChoice(As<CEleChannel>(store.element), store.sub0, store.sub1);
    };
    slots.push_back(std::move(storage));

    PageSlot none;
    none.name = u"CPageNoPermission";
    none.make = Make<CPageNoPermission>();
    none.enables = false;
    slots.push_back(std::move(none));

    PageSlot overview;
    overview.name = u"CPageChannelInfo";
    overview.make = [](wq::TarselBackground*) { return std::make_unique<CPageChannelInfo>(); };
    overview.create = [](CWnd& page, CWnd* tabs) { return static_cast<CPageChannelInfo&>(page).CreatePage(tabs) != FALSE; };
    overview.enables = false;
    slots.push_back(std::move(overview));
    return slots;
}

std::vector<ElementTree> ElementTrees()
{
    using K = ElementTreeKind;
    return {
        // Basic, display (one recorder only), administrator's, hierarchy, channel table, mail,
        // hardware monitor, multi-monitor: the pages built so far.
        {K::Recorder, u"CEleVantor", nullptr, true, false,
         {{u"CPageVantorBasicSetting", u"@#Basic Setting@@1-24-090219"},
          {u"CPageVantorDisplaySetting", u"@#Customize Setting@@1-24-090219", TabShown::SingleRecorder},
          {u"CPageVantorAdminOnly", u"@#Admin Only@@1-Admin Only tab-100402", TabShown::Administrator},
          {u"CPageVantorHierarchySetting", u"@#Device Hierarchy@@1-24-090323"},
          {u"CPageVantorChannelInfo", u"@#Channel Summary@@1-24-090616"},
          {u"CPageVantorMailSetting", u"@#Mail Setting@@1-24-090415"},
          {u"CPageHardwareMonitorSetting", u"@#Hardware Monitor@@1-24-100325"},
          {u"CPageMultiMonitorSetting", u"@#Multiple Monitor@@1-24-090219"}}},
        // Display, administrator's, multi-monitor.
        {K::Workstation, u"CEleTarsel", nullptr, true, true,
         {{u"CPageVantorDisplaySetting", u"@#Customize Setting@@1-24-090219"},
          {u"CPageVantorAdminOnly", u"@#Admin Only@@1-Admin Only tab-100402", TabShown::Administrator},
          {u"CPageMultiMonitorSetting", u"@#Multiple Monitor@@1-24-090219"}}},
        {K::ScheduleActions, u"CEleSchedule", &IsScheduleOfActions, true, false,
         {{u"CPageScheduleRPC", u"@#Basic Setting@@1-24-090219"}}},
        {K::Schedule, u"CEleSchedule", &IsPlainSchedule, true, false,
         {{u"CPageSchedule", u"@#Basic Setting@@1-24-090219"}}},
        {K::Volume, u"CEleVolume", nullptr, true, false, {{u"CPageVolume", u"@#Volume@@1-24-090219"}}},
        // The map view (HTML, not listed) and the map's configuration page.
        {K::Map, u"CEleMap", nullptr, false, false,
         {{u"CMapHtmlHost", u"@#HTML@@1-24-090219", TabShown::Always, false},
          {u"CPageMapConfig", u"@#Config@@1-24-090219"}}},
        {K::MapHierarchy, u"CEleMapHierarchy", nullptr, false, false,
         {{u"CPageMapHierarchy", u"@#Hierarchy@@1-24-090219"}}},
        {K::Account, u"CEleAccount", nullptr, false, false, {{u"CPageAccount", u"@#Information@@1-24-090219"}}},
        {K::AccountGroup, u"CEleAccountGroup", nullptr, false, false,
         {{u"CPageAccountGroup", u"@#Group Information@@1-24-090326"}}},
        {K::AlarmRule, u"CEleAlarmRule", nullptr, false, false,
         {{u"CPageAlarmRuleSummary", u"@#Summary@@1-24-090219"}}},
    };
}

ChannelTree Camera(const char16_t* builder, ChannelClass channelClass, bool (*vendor)(const CEleChannel&),
                   const char* listOrder, const TitleKeys& keys, const char16_t* dioRefreshKey)
{
    ChannelTree tree;
    tree.builder = builder;
    tree.channelClass = channelClass;
    tree.vendor = vendor;
    tree.listOrder = listOrder;
    tree.keys = keys;
    tree.dioRefreshKey = dioRefreshKey;
    return tree;
}

/** The maker's own devices: no DIO page, their own first two titles where they have them. */
ChannelTree MakerCamera(const char16_t* builder, ChannelClass channelClass, bool (*vendor)(const CEleChannel&))
{
    ChannelTree tree = Camera(builder, channelClass, vendor, "CVSA", kTitleKeys1, nullptr);
    tree.dio = false;
    return tree;
}

std::vector<ChannelTree> ChannelTrees()
{
    constexpr const char16_t* kDio1 = u"@#DIO@@1-24-090219";
    constexpr const char16_t* kDio2 = u"@#DIO@@1-24-090323";
    constexpr const char16_t* kDio3 = u"@#DIO@@2-51-090219";
    constexpr const char16_t* kDio4 = u"@#DIO@@1-64-090219";
    constexpr const char16_t* kDio5 = u"@#DIO@@1-24-090604";
    using C = ChannelClass;
    using U = CCameraUtility;
    TitleKeys halden = kTitleKeys1;
    halden.alarm = u"@#Alarm@@1-24-090219";

    std::vector<ChannelTree> trees;
    // Basic Setting and Advanced Setting are the simulated camera's first two tabs.
    ChannelTree fake = MakerCamera(u"WqFake", C::WqFake, &Maker<&U::IsCameraWqFake>);
    fake.keys.connection = u"@#Basic Setting@@1-24-090219";
    fake.keys.video = u"@#Advanced Setting@@1-24-090219";
    trees.push_back(std::move(fake));
    trees.push_back(MakerCamera(u"WqVirtual", C::WqVirtual, &Maker<&U::IsCameraWqVirtual>));
    trees.push_back(MakerCamera(u"WqGeneric", C::WqGeneric, &Maker<&U::IsCameraWqGeneric>));

    ChannelTree arecont = Camera(u"Arecont", C::Arecont, &Vendor<&U::IsCameraArecont>, "CIMVSAD", kTitleKeys1, kDio1);
    arecont.subs = true;
    arecont.videoOnSubFocus = true;
    trees.push_back(std::move(arecont));
    trees.push_back(Camera(u"Axis", C::Axis, &Vendor<&U::IsCameraAxis>, "CVIESAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Sony", C::Sony, &Vendor<&U::IsCameraSony>, "CIVMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Quiron", C::Quiron, &Vendor<&U::IsCameraQuiron>, "CIVMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Quiron2", C::Quiron2, &Vendor<&U::IsCameraQuiron>, "CIVMSAD", kTitleKeys2, kDio2));
    trees.push_back(Camera(u"Bosch", C::Bosch, &Vendor<&U::IsCameraBosch>, "CIVSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Infinova", C::Infinova, &Vendor<&U::IsCameraInfinova>, "CIVSAD", kTitleKeys2, kDio2));
    trees.push_back(Camera(u"Acti", C::Acti, &Vendor<&U::IsCameraActi>, "CIVMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Vivotek", C::Vivotek, &Vendor<&U::IsCameraVivotek>, "CIVMSAD", kTitleKeys1, kDio3));
    ChannelTree iqeye = Camera(u"IQEye", C::IQEye, &Vendor<&U::IsCameraIQEye>, "CIVMSAD", kTitleKeys1, kDio1);
    iqeye.listOrderWithSubs = "CIVSMAD";
    iqeye.subs = true;
    trees.push_back(std::move(iqeye));
    // The IP110 has pages of the second generation; every other model shows its connection and
    // video pages, storage and DIO, and no alarm page.
    ChannelTree pelco = Camera(u"Pelco", C::Pelco, &Vendor<&U::IsCameraPelco>, "CVSD", kTitleKeys3, kDio4);
    pelco.serves = &IsOtherPelco;
    pelco.alarm = false;
    trees.push_back(std::move(pelco));
    ChannelTree pelco2 = Camera(u"Pelco2", C::Pelco, &Vendor<&U::IsCameraPelco>, "CIVMSAD", kTitleKeys3, kDio4);
    pelco2.serves = &IsPelcoIP110;
    trees.push_back(std::move(pelco2));
    trees.push_back(Camera(u"Samsung", C::Samsung, &Vendor<&U::IsCameraSamsung>, "CVIMSAD", kTitleKeys4, kDio5));
    trees.push_back(Camera(u"Toshiba", C::Toshiba, &Vendor<&U::IsCameraToshiba>, "CIVSAD", kTitleKeys5, kDio5));
    ChannelTree haldenTree = Camera(u"Halden", C::Halden, &Vendor<&U::IsCameraHalden>, "CIVMSAD", halden, kDio3);
    haldenTree.subs = true;
    trees.push_back(std::move(haldenTree));
    trees.push_back(Camera(u"Halden2", C::Halden2, &Vendor<&U::IsCameraHalden>, "CIVMPSAD", halden, kDio3));
    trees.push_back(Camera(u"Panasonic", C::Panasonic, &Vendor<&U::IsCameraPanasonic>, "CIVMSAD", kTitleKeys5, kDio5));
    trees.push_back(Camera(u"Mobotix", C::Mobotix, &Vendor<&U::IsCameraMobotix>, "CIVSAD", kTitleKeys5, kDio5));
    trees.push_back(Camera(u"Tessar", C::Tessar, &Vendor<&U::IsCameraTessar>, "CVIMSAD", kTitleKeys1, kDio1));
    ChannelTree hik = Camera(u"HikVision", C::HikVision, &Vendor<&U::IsCameraHikVision>, "CIVSMAD", kTitleKeys1, kDio5);
    hik.subs = true;
    trees.push_back(std::move(hik));
    trees.push_back(Camera(u"Zavio", C::Zavio, &Vendor<&U::IsCameraZavio>, "CVIMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Lilin", C::Lilin, &Vendor<&U::IsCameraLilin>, "CVIMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"FlexWATCH", C::FlexWATCH, &Vendor<&U::IsCameraFlexWATCH>, "CVIMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"Sanyo", C::Sanyo, &Vendor<&U::IsCameraSanyo>, "CVIMSAD", kTitleKeys1, kDio1));
    trees.push_back(Camera(u"iCanTek", C::iCanTek, &Vendor<&U::IsCameraiCanTek>, "CIVSAD", kTitleKeys5, kDio5));
    trees.push_back(Camera(u"DynaColor", C::DynaColor, &Vendor<&U::IsCameraDynaColor>, "CIVMSAD", kTitleKeys5, kDio5));
    return trees;
}

ChannelSaveBranch Branch(const char16_t* name, bool (*vendor)(const CEleChannel&), const char* saveOrder,
                         const char* storeOrder = nullptr)
{
    ChannelSaveBranch branch;
    branch.name = name;
    branch.vendor = vendor;
    branch.saveOrder = saveOrder;
    branch.storeOrder = storeOrder;
    return branch;
}

std::vector<ChannelSaveBranch> SaveBranches()
{
    using U = CCameraUtility;
    std::vector<ChannelSaveBranch> branches;
    ChannelSaveBranch fake = Branch(u"WqFake", &Maker<&U::IsCameraWqFake>, "CV");
    fake.dio = false;
    fake.storeUnmodified = true;
    branches.push_back(std::move(fake));
    for (auto [name, test] : {std::pair{u"WqVirtual", &Maker<&U::IsCameraWqVirtual>},
                              std::pair{u"WqGeneric", &Maker<&U::IsCameraWqGeneric>}}) {
        ChannelSaveBranch maker = Branch(name, test, "CV");
        maker.dio = false;
        branches.push_back(std::move(maker));
    }
    ChannelSaveBranch arecont = Branch(u"Arecont", &Vendor<&U::IsCameraArecont>, "CIMV");
    arecont.storageSubs = true;
    branches.push_back(std::move(arecont));
    branches.push_back(Branch(u"Axis", &Vendor<&U::IsCameraAxis>, "CIMV", "CIVM"));
    branches.push_back(Branch(u"Sony", &Vendor<&U::IsCameraSony>, "CIVM"));
    branches.push_back(Branch(u"Quiron", &Vendor<&U::IsCameraQuiron>, "CIVM"));
    branches.push_back(Branch(u"Bosch", &Vendor<&U::IsCameraBosch>, "CIV"));
    branches.push_back(Branch(u"Infinova", &Vendor<&U::IsCameraInfinova>, "CIV"));
    branches.push_back(Branch(u"Acti", &Vendor<&U::IsCameraActi>, "CIVM", "CIMV"));
    branches.push_back(Branch(u"Vivotek", &Vendor<&U::IsCameraVivotek>, "CIVM"));
    // The storage page is written between the video and the motion page, with the sub-channels
    // the channel has.
    ChannelSaveBranch iqeye = Branch(u"IQEye", &Vendor<&U::IsCameraIQEye>, "CIVSM");
    iqeye.storageSubs = true;
    branches.push_back(std::move(iqeye));
    branches.push_back(Branch(u"Pelco", &Vendor<&U::IsCameraPelco>, "CIVM"));
    branches.push_back(Branch(u"Samsung", &Vendor<&U::IsCameraSamsung>, "CIVM"));
    branches.push_back(Branch(u"Toshiba", &Vendor<&U::IsCameraToshiba>, "CIV"));
    ChannelSaveBranch halden = Branch(u"Halden", &Vendor<&U::IsCameraHalden>, "CIVPM");
    halden.storageSubs = true;
    halden.alarmOnly = &IsOtherHaldenControl;
    branches.push_back(std::move(halden));
    branches.push_back(Branch(u"Panasonic", &Vendor<&U::IsCameraPanasonic>, "CIVM"));
    branches.push_back(Branch(u"Mobotix", &Vendor<&U::IsCameraMobotix>, "CIV"));
    branches.push_back(Branch(u"Tessar", &Vendor<&U::IsCameraTessar>, "CIMV", "CIVM"));
    ChannelSaveBranch hik = Branch(u"HikVision", &Vendor<&U::IsCameraHikVision>, "CIVSM");
    hik.storageSubs = true;
    branches.push_back(std::move(hik));
    branches.push_back(Branch(u"Zavio", &Vendor<&U::IsCameraZavio>, "CIMV", "CIVM"));
    branches.push_back(Branch(u"Lilin", &Vendor<&U::IsCameraLilin>, "CIVM"));
    branches.push_back(Branch(u"FlexWATCH", &Vendor<&U::IsCameraFlexWATCH>, "CVIM"));
    branches.push_back(Branch(u"Sanyo", &Vendor<&U::IsCameraSanyo>, "CVIM"));
    branches.push_back(Branch(u"iCanTek", &Vendor<&U::IsCameraiCanTek>, "CIVM"));
    branches.push_back(Branch(u"DynaColor", &Vendor<&U::IsCameraDynaColor>, "CIVM"));
    return branches;
}

} // namespace rows

/** The motion pages' rows (MotionCatalogueRows.cpp). */
void AddMotionPageRows(CatalogueTable& table);
/** The second group's (MotionCatalogueRowsB.cpp). */
void AddMotionPageRowsB(CatalogueTable& table);
/** The image pages of the second group that are pages of their own (ImageCatalogueRowsB.cpp). */
void AddImagePageRowsB(CatalogueTable& table);
/** The Halden, Sanyo and DynaColor motion pages' (MotionCatalogueRowsC.cpp). */
void AddMotionPageRowsC(CatalogueTable& table);
/** The panoramic cameras' pages (PanoramicCatalogueRows.cpp), after the vendors' image pages. */
void AddPanoramicPageRows(CatalogueTable& table);
/** The level motion pages' (LevelMotionCatalogueRows.cpp). */
void AddLevelMotionPageRows(CatalogueTable& table);

CatalogueTable ProgramCatalogueTable()
{
    CatalogueTable table;
    table.slots = rows::Slots();
    table.elements = rows::ElementTrees();
    table.channels = rows::ChannelTrees();
    table.saves = rows::SaveBranches();
    for (const rows::SharedConnection& shared : rows::kSharedConnections) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == shared.builder)
                tree.pages.push_back(ChannelPage{shared.page, 'C'});
        if (ChannelSaveBranch* branch = table.Branch(shared.builder))
            branch->pages.push_back(ChannelSavePage{shared.page, 'C'});
    }
    AddMotionPageRows(table);
    AddMotionPageRowsB(table);
    AddImagePageRowsB(table);
    AddMotionPageRowsC(table);
    AddLevelMotionPageRows(table);
    AddVideoPagesA(table);
    AddVideoPagesB(table);
    AddVideoPagesC(table);
    AddVideoPagesV(table);
    AddVideoPagesD(table);
    AddVideoPagesL(table);
    AddVideoPagesE(table);
    AddVideoPagesQ(table);
    table.shared.storage = u"CPageChannelStorage";
    for (const ConnectionPolicy& policy : ConnectionPolicies()) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == policy.builder)
                tree.pages.push_back(ChannelPage{policy.page, 'C'});
        if (ChannelSaveBranch* branch = table.Branch(policy.saveBranch != nullptr ? policy.saveBranch : policy.builder))
            branch->pages.push_back(ChannelSavePage{policy.page, 'C'});
    }
    for (const ImagePolicy& policy : ImagePolicies()) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == policy.builder)
                tree.pages.push_back(ChannelPage{policy.page, 'I'});
        if (ChannelSaveBranch* branch = table.Branch(policy.saveBranch != nullptr ? policy.saveBranch : policy.builder))
            branch->pages.push_back(ChannelSavePage{policy.page, 'I'});
    }
    AddPanoramicPageRows(table);
    // The live preview: in the simulated camera's basic page only, and in no page of the first
    // Pelco generation; every other vendor page gets the hosts.
    for (ChannelTree& tree : table.channels)
        for (ChannelPage& page : tree.pages)
            if (std::u16string_view(tree.builder) == u"Pelco" ||
                (std::u16string_view(tree.builder) == u"WqFake" && std::u16string_view(page.page) != u"CPageWqFakeBasic"))
                page.hosts = false;
    table.shared.alarm = u"CPageChannelAlarm";
    table.shared.dio = u"CPageDIO";
    table.noPermissionPage = u"CPageNoPermission";
    table.channelInformationPage = u"CPageChannelInfo";
    return table;
}

} // namespace pelion::settings

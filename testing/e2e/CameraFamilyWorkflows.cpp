// Every camera family's settings through the real programs: the recorder has one camera of each
// family a group of settings pages serves, each carrying the settings, profile, sub-streams and
// points its model reports. For each camera the operator opens its settings from the
// configuration mode, changes one value on each tab (a list's next choice, a typed number or
// name, a slider's step, a box, the recorder's volume on the storage tab), applies, sees the
// recorder asked to change the camera's sections, and opening the camera again shows every value
// changed. One run visits a group of
// cameras (three or four, so that a run stays well within a test's time under the sanitizers on a
// loaded machine, where a camera takes some 20 s alone and several times that while the whole suite
// runs); a table says, camera by camera and tab by tab, which control changes.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: the workflows share unity batches.
namespace camera_families {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::CameraDialogSteps;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;


enum class Act {
    Next = 1, //< a drop-down list: the next choice
    Previous, //< a drop-down list: the choice before
    Type,     //< an edit: its text replaced by `typed`
    Step,     //< a slider: clicked and moved a step with the keyboard; `shows` shows its value
    Toggle,   //< a box: clicked
    Assign,   //< the storage tab: a volume given with the volume picker; `shows` appears
};

struct Change {
    const char* tab;     //< the tab's title
    const char* page;    //< the page's C++ type
    int control;
    Act act;
    /** The recorder's request for the change ("Video": "Update.Vantor.Camera-<vendor>.Video");
     *  image pages send theirs at once. */
    const char* section;
    const char* typed = nullptr; //< Type
    int shows = 0;               //< Step: the value's text
    bool renames = false;        //< Type: the camera's name, under which it opens again
    /** The item of a list (a motion window) picked first: the control changes what is picked. */
    int list = 0;
    const char* item = nullptr;
};

struct FamilyCamera {
    const char* model;
    std::vector<Change> changes;
};

/** A camera's name on the recorder: its model, without the colon a name may not hold. */
std::string FamilyCameraName(const std::string& model)
{
    std::string name = model;
    for (char& c : name)
        if (c == ':')
            c = ' ';
    return name;
}

KitOptions FamilyKitOptions(const std::vector<FamilyCamera>& cameras)
{
    KitOptions options;
    options.cameras = 0;
    int number = 0;
    for (const FamilyCamera& camera : cameras) {
        options.simulatorArguments.push_back("--camera");
        options.simulatorArguments.push_back(std::to_string(++number) + ":0=" + camera.model + "=" + FamilyCameraName(camera.model));
    }
    return options;
}

// The shared pages of a camera: its input's name, sent with the camera's other settings by the
// families whose camera update carries its points; the others' output switched off, sent at once
// as that point's own update; an alarm switch.
const Change kPointName{"DIO", "CPageDIO", 1526, Act::Type, "DIO", "Gate"};
const Change kPointOff{"DIO", "CPageDIO", 1279, Act::Toggle, "DIO"};
const Change kVideoLossAlarm{"Alarm", "CPageChannelAlarm", 1271, Act::Toggle, "Alarm.CreateRule"};
// The storage tab: the recorder's volume given; Remove Storage shows then.
const Change kVolume{"Storage", "CPageChannelStorage", 1026, Act::Assign, "Storage.AttachChannel", nullptr, 1049};

/** Whether the page sends the change as it is made (a picture setting, a point switched), not
 *  at Apply. */
bool SentAtOnce(const Change& change)
{
    const std::string page = change.page;
    return page == "CPageVendorImage" || page == "CPageMobotixImage" || page == "CPageArecont360Image" ||
           (page == "CPageDIO" && change.act == Act::Toggle);
}

/** The value a control shows: a box's check state, else its text. */
std::string Shown(const ProbeWindow& control, const Change& change)
{
    return change.act == Act::Toggle ? std::to_string(control.check) : control.text;
}

class e2eCameraFamilies : public wq::e2e::KitFixture {
protected:
    void run(const std::vector<FamilyCamera>& cameras)
    {
        kit = &makeKit(FamilyKitOptions(cameras));
        WQ_E2E_START_OR_SKIP(*kit);
        dialog = std::make_unique<CameraDialogSteps>(*kit, "");
        ASSERT_TRUE(kit->signIn());
        ASSERT_TRUE(kit->switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
        for (const FamilyCamera& camera : cameras) {
            SCOPED_TRACE(camera.model);
            changeEveryTab(camera);
            if (HasFatalFailure())
                return;
        }
    }

    /** The control of the change on its page, once it is shown and enabled. */
    std::optional<ProbeWindow> control(const Change& change, int id = 0)
    {
        dialog->usePage(change.page);
        return dialog->waitForPageControl(id != 0 ? id : change.control, [](const ProbeWindow& c) { return c.enabled; });
    }
    /** The change's page in front, its list item picked. */
    bool showTab(const Change& change)
    {
        dialog->usePage(change.page);
        if (!dialog->showPage(change.tab))
            return false;
        if (change.list == 0)
            return true;
        return kit->clickUntilSelected("the item " + std::string(change.item),
                                       [&](const ProgramWindows& w, const ProbeWindow& c) {
                                           const ProbeWindow* shown = w.shownOfType(CameraDialogSteps::kDialog);
                                           return c.id == change.list && shown != nullptr && w.isInside(c, *shown);
                                       },
                                       [&](const wq::e2e::ProbeItem& item) { return item.text == change.item; });
    }
    /** What shows the change's value once it differs from `before`. */
    std::optional<std::string> changedFrom(const Change& change, const std::string& before)
    {
        std::optional<std::string> now;
        dialog->usePage(change.page);
        dialog->waitForPageControl(change.shows != 0 ? change.shows : change.control, [&](const ProbeWindow& c) {
            if (Shown(c, change) == before)
                return false;
            now = Shown(c, change);
            return true;
        });
        return now;
    }
    /** `value`, once the change's control shows it. */
    std::optional<std::string> shownAs(const Change& change, const std::string& value)
    {
        dialog->usePage(change.page);
        if (!dialog->waitForPageControl(change.shows != 0 ? change.shows : change.control,
                                        [&](const ProbeWindow& c) { return Shown(c, change) == value; }))
            return std::nullopt;
        return value;
    }
    /** What shows the change's value once it differs from `before` and stays the same over
     *  three looks in a row. */
    std::optional<std::string> settledFrom(const Change& change, const std::string& before)
    {
        std::optional<std::string> last;
        int alike = 0;
        dialog->usePage(change.page);
        const bool settled = dialog->waitForPageControl(change.shows != 0 ? change.shows : change.control,
                                                        [&](const ProbeWindow& c) {
                                                            const std::string now = Shown(c, change);
                                                            alike = now != before && now == last ? alike + 1 : 0;
                                                            last = now;
                                                            return alike >= 3;
                                                        })
                                  .has_value();
        return settled ? last : std::nullopt;
    }
    /** Makes the change as the operator does; the value the page shows afterwards. */
    std::optional<std::string> make(const Change& change)
    {
        if (change.act == Act::Assign) {
            if (!dialog->assignStorage())
                return std::nullopt;
            const std::optional<ProbeWindow> shown = control(change, change.shows);
            return shown ? std::optional<std::string>(shown->text) : std::nullopt;
        }
        const std::optional<ProbeWindow> target = control(change);
        if (!target)
            return std::nullopt;
        const std::optional<ProbeWindow> shown = change.shows != 0 ? control(change, change.shows) : target;
        if (!shown)
            return std::nullopt;
        const std::string before = Shown(*shown, change);
        switch (change.act) {
        case Act::Next:
        case Act::Previous:
            if (!kit->pickFromList(*target, change.act == Act::Next ? keys::kDown : keys::kUp))
                return std::nullopt;
            return changedFrom(change, before);
        case Act::Type:
            kit->click(target->rect);
            if (!kit->waitUntil("the edit focused", [&](const ProgramWindows& w) {
                    const ProbeWindow* focused = w.focused();
                    return focused != nullptr && focused->handle == target->handle;
                }))
                return std::nullopt;
            kit->key(keys::kEnd);
            for (size_t i = 0; i < before.size(); ++i)
                kit->key(keys::kBackSpace);
            kit->type(change.typed);
            // The keys arrive one by one: the value is the whole text typed, not the first
            // letter of it that differs from what was there.
            return shownAs(change, change.typed);
        case Act::Step:
            // A click on the track moves the slider a page toward it (unless it hits the thumb),
            // the key a step further: the value is the one the slider comes to rest at.
            kit->desktop().click(QPoint(target->rect.left() + target->rect.width() / 4, target->rect.center().y()));
            if (!kit->waitUntil("the slider focused", [&](const ProgramWindows& w) {
                    const ProbeWindow* focused = w.focused();
                    return focused != nullptr && focused->handle == target->handle;
                }))
                return std::nullopt;
            kit->key(keys::kRight);
            return settledFrom(change, before);
        case Act::Toggle:
            kit->desktop().click(QPoint(target->rect.left() + 6, target->rect.center().y()));
            return changedFrom(change, before);
        case Act::Assign:
            break;
        }
        return std::nullopt;
    }
    void changeEveryTab(const FamilyCamera& camera)
    {
        const std::string name = FamilyCameraName(camera.model);
        ASSERT_TRUE(dialog->openCamera(name));
        const size_t before = kit->recorderRequests().size();
        std::vector<std::string> shown;
        for (const Change& change : camera.changes) {
            SCOPED_TRACE(std::string(change.tab) + " " + std::to_string(change.control));
            ASSERT_TRUE(showTab(change));
            const std::optional<std::string> now = make(change);
            ASSERT_TRUE(now) << "the value changed";
            shown.push_back(*now);
        }
        // Apply sends what waits: the image pages and the point switches sent theirs at once.
        if (std::any_of(camera.changes.begin(), camera.changes.end(), [](const Change& c) { return !SentAtOnce(c); })) {
            ASSERT_TRUE(dialog->clickButton("Apply"));
        }
        for (const Change& change : camera.changes) {
            if (change.section != nullptr) {
                EXPECT_TRUE(dialog->askedToUpdate(change.section, before)) << change.tab << ": the recorder asked for " << change.section;
            }
        }
        ASSERT_TRUE(dialog->closeWith("OK"));

        std::string renamed = name;
        for (const Change& change : camera.changes)
            if (change.renames)
                renamed = change.typed;
        ASSERT_TRUE(dialog->openCamera(renamed));
        for (size_t i = 0; i < camera.changes.size(); ++i) {
            const Change& change = camera.changes[i];
            SCOPED_TRACE(std::string(change.tab) + " " + std::to_string(change.control));
            ASSERT_TRUE(showTab(change));
            dialog->usePage(change.page);
            EXPECT_TRUE(dialog->waitForPageControl(change.shows != 0 ? change.shows : change.control,
                                                   [&](const ProbeWindow& c) { return Shown(c, change) == shown[i]; }))
                << change.tab << " shows " << shown[i] << " when opened again";
        }
        ASSERT_TRUE(dialog->closeWith("Cancel"));
    }

    Kit* kit = nullptr;
    std::unique_ptr<CameraDialogSteps> dialog;
};

// The connection page's HTTP port, which every camera family has.
const Change kHttpPort{"Connection Setting", "CPageVendorConnection", 1428, Act::Type, "Network", "8080"};
const Change kSharedHttpPort{"Connection Setting", "CPageCameraConnection", 1428, Act::Type, "Network", "8080"};

TEST_F(e2eCameraFamilies, AxisAndAreconCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Axis:P1344",
         {kHttpPort, {"Video Setting", "CPageAxisVideoV2", 1417, Act::Type, "Common", "Lobby", 0, true},
          {"Video Setting", "CPageAxisVideoV2", 2443, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1835, Act::Step, "Image", nullptr, 1400},
          {"Event Setup", "CPageAxisMotion", 1594, Act::Type, "Tampering", "20"},
          kPointName, kVideoLossAlarm, kVolume}},
        {"Arecont:AV2100",
         {kHttpPort, {"Video Setting", "CPageArecontVideoV2", 1846, Act::Step, "Video", nullptr, 1412},
          {"Image Adjustment", "CPageVendorImage", 1799, Act::Step, "Image", nullptr, 1911},
          {"Motion Setup", "CPageArecontMotion", 1825, Act::Step, "Motion", nullptr, 1930}, kPointName,
          kVideoLossAlarm, kVolume}},
        {"Arecont:8185",
         {kHttpPort, {"Video Setting", "CPageArecont360Video", 1804, Act::Step, "Video", nullptr, 2049},
          {"Image Adjustment", "CPageArecont360Image", 1803, Act::Step, "Image", nullptr, 1915},
          {"Motion Setup", "CPageArecont360Motion", 1281, Act::Toggle, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, SonyAndQuironCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Sony:SNC-RZ50",
         {kHttpPort, {"Video Setting", "CPageSonyVideoV2", 1870, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1863, Act::Step, "Image", nullptr, 1466},
          {"Motion Setup", "CPageSonyMotion", 1877, Act::Step, "ObjectDetection", nullptr, 1918},
          {"Motion Setup", "CPageSonyMotion", 2366, Act::Next, "Tampering"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Quiron:QN200-A",
         {kHttpPort, {"Video Setting", "CPageQuironVideoV2", 1182, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1854, Act::Step, "Image", nullptr, 1419},
          {"Motion Setup", "CPageQuironMotion", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Quiron:QK300",
         {kHttpPort, {"Video Setting", "CPageQuiron2Video", 1178, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1852, Act::Step, "Image", nullptr, 1519},
          {"Motion Setup", "CPageQuiron2Motion", 1581, Act::Type, "Motion", "60"}, kPointName, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, BoschInfinovaActiAndVivotekCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Bosch:NBC-255",
         {kHttpPort, kPointOff, {"Video Setting", "CPageBoschVideo", 1791, Act::Type, "Video", "12"},
          {"Image Adjustment", "CPageVendorImage", 1851, Act::Step, "Image", nullptr, 1517},
          kVideoLossAlarm, kVolume}},
        {"Infinova:V1701N",
         {kHttpPort, kPointOff, {"Video Setting", "CPageInfinovaVideo", 1189, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1325, Act::Next, "Image"}, kVideoLossAlarm, kVolume}},
        {"ACTi:ACM-4200",
         {kHttpPort, {"Video Setting", "CPageActiVSVideo", 1175, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1836, Act::Step, "Image", nullptr, 1401},
          {"Motion Setup", "CPageActiVSMotion", 1436, Act::Type, "Motion", "60"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Vivotek:IP7330",
         {kHttpPort, kPointOff, {"Video Setting", "CPageVivotekVideo", 1187, Act::Previous, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1159, Act::Next, "Image"},
          {"Motion Setup", "CPageVivotekMotion", 1436, Act::Type, "Motion", "60"}, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, IQEyeAndPelcoCamerasApplyAChangeOnEveryTab)
{
    run({
        {"IQeye:IQ862",
         {kHttpPort, {"Video Setting", "CPageIQEyeVideoV2", 2652, Act::Previous, "Common"},
          {"Image Adjustment", "CPageVendorImage", 1329, Act::Next, "Image"},
          {"Motion Setup", "CPageIQEyeMotionV2", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"IQeye:IQ711",
         {kHttpPort, kPointOff, {"Video Setting", "CPageIQEyeVideo", 1856, Act::Step, "Video", nullptr, 2049},
          {"Image Adjustment", "CPageVendorImage", 1329, Act::Next, "Image"},
          {"Motion Setup", "CPageIQEyeMotion", 1857, Act::Step, "Motion", nullptr, 1434},
          kVideoLossAlarm, kVolume}},
        {"Pelco:IXE30DN", {kHttpPort, {"Video Setting", "CPagePelcoVideo", 2185, Act::Next, "Video"}, kPointOff, kVolume}},
        {"Pelco:IP110",
         {kHttpPort, kPointOff, {"Video Setting", "CPagePelco2Video", 2352, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2149, Act::Previous, "Image"},
          {"Motion Setup", "CPagePelco2Motion", 1281, Act::Toggle, "Motion"}, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, SamsungAndHaldenCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Samsung:SNB-5004",
         {kHttpPort, {"Video Setting", "CPageSamsungVideo", 1182, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2212, Act::Next, "Image"},
          {"Motion Setup", "CPageSamsungMotion", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Samsung:SNP-3000",
         {kHttpPort, {"Video Setting", "CPageSamsung2Video", 2817, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2212, Act::Next, "Image"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Halden:HD-100",
         {kHttpPort, {"Video Setting", "CPageHaldenVideo", 2267, Act::Previous, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2309, Act::Step, "Image", nullptr, 2252},
          {"Motion Setup", "CPageHaldenMotion", 1841, Act::Step, "Motion", nullptr, 1407, false, 1628, "Door"},
          kPointName, kVideoLossAlarm, kVolume}},
        {"Halden:HD-200",
         {kHttpPort, kPointOff, {"Video Setting", "CPageHalden2Video", 1156, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1851, Act::Step, "Image", nullptr, 2376},
          {"Motion Setup", "CPageHalden2Motion", 2202, Act::Step, "Motion", nullptr, 2204},
          {"PTZ Settings", "CPageHalden2Ptz", 2422, Act::Previous, "PTZ"}, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, MobotixTessarHikVisionAndZavioCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Mobotix:M12",
         {kSharedHttpPort, kPointOff, {"Video Setting", "CPageMobotixVideo", 2395, Act::Next, "Video"},
          {"Image Adjustment", "CPageMobotixImage", 2377, Act::Next, "Image"}, kVideoLossAlarm, kVolume}},
        {"Tessar:TS-300",
         {kHttpPort, {"Video Setting", "CPageTessarVideo", 1177, Act::Previous, "Video"},
          {"Image Adjustment", "CPageVendorImage", 1851, Act::Step, "Image", nullptr, 1517},
          {"Motion Setup", "CPageTessarMotion", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Hikvision:DS-2CD852F",
         {kHttpPort, {"Video Setting", "CPageHikVisionVideoV2", 2332, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2342, Act::Step, "Image", nullptr, 2344},
          {"Motion Setup", "CPageHikVisionMotion", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"Zavio:F3100",
         {kHttpPort, {"Video Setting", "CPageZavioVideo", 12393, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 12393, Act::Step, "Image", nullptr, 2402},
          {"Motion Setup", "CPageZavioMotion", 12397, Act::Toggle, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, LilinFlexWatchSanyoAndICanTekCamerasApplyAChangeOnEveryTab)
{
    run({
        {"Lilin:IPS1254",
         {kHttpPort, {"Video Setting", "CPageLilinVideo", 1179, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2429, Act::Next, "Image"},
          {"Motion Setup", "CPageLilinMotion", 1213, Act::Next, "Motion"}, kPointName, kVideoLossAlarm, kVolume}},
        {"FlexWATCH:1120-VE",
         {kHttpPort, {"Video Setting", "CPageFlexWATCHVideo", 2483, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2501, Act::Previous, "Image"},
          {"Motion Setup", "CPageFlexWATCHMotion", 2514, Act::Step, "Motion", nullptr, 2512}, kPointName,
          kVideoLossAlarm, kVolume}},
        {"Sanyo:VCC-HD2300",
         {kHttpPort, {"Video Setting", "CPageSanyoVideo", 2484, Act::Previous, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2625, Act::Next, "Image"},
          {"Motion Setup", "CPageSanyoMotion", 2644, Act::Next, "Motion"}, kVideoLossAlarm, kVolume}},
        {"iCanTek:IC-100",
         {kSharedHttpPort, {"Video Setting", "CPageiCanTekVideo", 2395, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2768, Act::Step, "Image", nullptr, 2771}, kPointName,
          kVideoLossAlarm, kVolume}},
    });
}

TEST_F(e2eCameraFamilies, DynaColorCamerasAndTheMakersDevicesApplyAChangeOnEveryTab)
{
    run({
        {"DynaColor:DC-200",
         {kHttpPort, {"Video Setting", "CPageDynaColorVideo", 2816, Act::Next, "Video"},
          {"Image Adjustment", "CPageVendorImage", 2429, Act::Next, "Image"},
          {"Motion Setup", "CPageDynaColorMotion", 2866, Act::Type, "Motion", "3"}, kPointName, kVideoLossAlarm, kVolume}},
        {"WQD:fake",
         {{"Basic Setting", "CPageWqFakeBasic", 1451, Act::Previous, "Config"},
          {"Advanced Setting", "CPageWqFakeAdvance", 1549, Act::Type, "Config", "15"}, kVideoLossAlarm, kVolume}},
        {"WQD:virtual",
         {{"Connection Setting", "CPageVendorConnection", 1428, Act::Type, "ConnectInfo", "6012"},
          {"Video Setting", "CPageWQDVVideo", 1451, Act::Previous, "Common"}, kVideoLossAlarm, kVolume}},
        {"WQD:generic",
         {{"Connection Setting", "CPageVendorConnection", 1428, Act::Type, "ConnectInfo", "6012"},
          {"Video Setting", "CPageWQDGVideo", 1451, Act::Previous, "Common"}, kVideoLossAlarm, kVolume}},
    });
}

} // namespace
} // namespace camera_families

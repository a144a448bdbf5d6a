// A camera added by hand through the real programs: the operator opens the recorder's menu in
// the device tree, chooses Add Camera and Manual Add, picks the vendor and model with the keys,
// types the camera's address and login (the camera sits on another subnet, where the recorder's
// search does not reach), adds it to the list and installs it. The settings of the new camera
// open, and once closed the camera is in the device tree and plays live in a tile of the main
// window and in the stand-alone player.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

const std::string kManualDialog = "pelion::install::CDlgManualAddCamera";
const std::string kManualChoice = "CNoBeepTaskDialog";
const std::string kManualBusy = "pelion::install::CDlgCancelBusyControlJr";
const std::string kManualSettings = "CDlgCameraModifySetting";
constexpr int kManualWay = 333;      // the choice's Manual Add
constexpr int kManualVendor = 1242;
constexpr int kManualModel = 1181;
constexpr int kManualAdd = 1001;
constexpr int kManualList = 1629;
constexpr int kManualInstall = 32773;
constexpr int kManualNext = 337;     // the busy dialog's button
constexpr int kManualSettingsOk = 1; // IDOK

class e2eManualInstall : public wq::e2e::KitTest {
protected:
    /** The text the dialog's control shows in `w` (empty when it is not there). */
    static std::string ControlText(const ProgramWindows& w, int id)
    {
        const ProbeWindow* dialog = w.shownOfType(kManualDialog);
        const ProbeWindow* control =
            dialog ? w.find([&](const ProbeWindow& c) { return c.id == id && w.isInside(c, *dialog); }) : nullptr;
        return control ? control->text : std::string();
    }
    /** The text the dialog's control shows once it shows one. */
    std::string ShownText(int id)
    {
        std::string shown;
        kit.waitUntil("control " + std::to_string(id) + " showing an entry", [&](const ProgramWindows& w) {
            shown = ControlText(w, id);
            return !shown.empty();
        });
        return shown;
    }
    /** Down in the focused list until it shows `text`, at most `limit` times: each key's move
     *  awaited before the next (a look after a while would press on past the entry on a slow
     *  machine). */
    bool DownUntil(int id, const std::string& text, int limit)
    {
        std::string shown = ShownText(id);
        for (int i = 0; i < limit && shown != text; ++i) {
            const std::string before = shown;
            kit.key(keys::kDown);
            if (!kit.waitUntil("the list " + std::to_string(id) + " moved on from " + before, [&](const ProgramWindows& w) {
                    shown = ControlText(w, id);
                    return !shown.empty() && shown != before;
                }))
                return false;
        }
        return shown == text;
    }
};

TEST_F(e2eManualInstall, AManualAddInstallsTheCameraWithLiveVideo)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForChannel(1));
    // Cameras are added in the configuration mode's tree.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    const std::optional<ProbeItem> recorder = kit.settledItem("Recorder simulator (" + kit.recorderAddress() + ")");
    ASSERT_TRUE(recorder);

    // The recorder picked, then its menu: Add Camera, its first entry; then the way: Manual Add.
    kit.click(recorder->rect);
    ASSERT_TRUE(kit.waitUntil("the recorder picked", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const ProbeItem& item : tree->items)
                if (item.text == recorder->text)
                    return item.selected;
        return false;
    }));
    kit.desktop().click(recorder->rect.center(), 3);
    ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
    kit.key(keys::kDown);
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindow(kManualChoice));
    ASSERT_TRUE(kit.clickControlIn(kManualChoice, kManualWay));
    ASSERT_TRUE(kit.waitForWindow(kManualDialog));
    ASSERT_TRUE(kit.waitForFocusIn(kManualDialog));

    // The vendor list has the keys: the maker's entry first, then Axis; then its model.
    ASSERT_EQ(ShownText(kManualVendor), "WQD");
    ASSERT_TRUE(DownUntil(kManualVendor, "Axis", 1));
    kit.key(keys::kTab);
    ASSERT_TRUE(DownUntil(kManualModel, "Axis:P1344", 8));
    // The address (a dot moves to the next field), then the account and the password.
    kit.key(keys::kTab);
    kit.type("10.0.5.20");
    kit.key(keys::kTab);
    kit.type("admin");
    kit.key(keys::kTab);
    kit.type("admin");
    ASSERT_TRUE(kit.clickControlIn(kManualDialog, kManualAdd));
    ASSERT_TRUE(kit.waitUntil("the camera listed", [&](const ProgramWindows& w) {
        const ProbeWindow* list = w.find([](const ProbeWindow& c) { return c.id == kManualList && c.visible; });
        return list != nullptr && list->items.size() == 1 && list->items[0].text.find("10.0.5.20") == 0;
    }));

    // Installed: the busy dialog offers Next, which closes the dialog; the new camera's settings open.
    ASSERT_TRUE(kit.clickControlIn(kManualDialog, kManualInstall));
    ASSERT_TRUE(kit.waitForWindow(kManualBusy));
    ASSERT_TRUE(kit.waitUntil("Next offered", [&](const ProgramWindows& w) {
        const ProbeWindow* busy = w.shownOfType(kManualBusy);
        const ProbeWindow* next =
            busy ? w.find([&](const ProbeWindow& c) { return c.id == kManualNext && w.isInside(c, *busy); }) : nullptr;
        return next != nullptr && next->enabled && next->text == "Next";
    }));
    ASSERT_TRUE(kit.clickControlIn(kManualBusy, kManualNext));
    ASSERT_TRUE(kit.waitForWindowGone(kManualDialog));
    ASSERT_TRUE(kit.waitForWindow(kManualSettings));
    ASSERT_TRUE(kit.waitForFocusIn(kManualSettings));
    // OK with nothing changed closes it.
    ASSERT_TRUE(kit.clickControlIn(kManualSettings, kManualSettingsOk));
    ASSERT_TRUE(kit.waitForWindowGone(kManualSettings));

    // The recorder told of its new channel: back in the monitor, the third camera in the tree.
    // Dragged into a tile that shows nothing yet, it plays live in the main window: the channel
    // installed after the sign-in is one the window's stream client may play.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    const std::optional<ProbeItem> added = kit.waitForChannel(2);
    ASSERT_TRUE(added);
    const std::optional<ProbeItem> settled = kit.settledItem(added->text);
    ASSERT_TRUE(settled);
    // The monitor's pattern is back once its cells show, a moment after the mode's button.
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> cells = kit.cells();
    const QImage screen = kit.screenshot();
    const auto empty = std::find_if(cells.rbegin(), cells.rend(),
                                    [&](const ProbeWindow& cell) { return !kit.showsTestPicture(screen, cell.rect); });
    ASSERT_NE(empty, cells.rend()) << "no empty tile";
    kit.dragChannelToCell(*settled, *empty);
    EXPECT_TRUE(kit.waitForLiveVideo(empty->rect)) << "the new camera in a tile";

    // A double click plays it live in the stand-alone player too.
    const std::vector<wq::e2e::XWindow> before = kit.desktop().topLevelWindows();
    kit.doubleClickChannel(*settled);
    std::optional<wq::e2e::XWindow> player;
    ASSERT_TRUE(wq::test::PollFor([&] {
        for (const wq::e2e::XWindow& w : kit.desktop().topLevelWindows()) {
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; });
            if (!known && w.mapped && !w.overrideRedirect && w.geometry.width() > 300 && w.geometry.height() > 300)
                player = w;
        }
        return player.has_value();
    }, wq::e2e::kWaitSeconds)) << "no player window";
    EXPECT_TRUE(kit.waitForLiveVideo(player->geometry));
    const std::vector<std::string> requests = kit.recorderRequests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "broker Update.Vantor.Camera-Axis.Install"), requests.end());
}

} // namespace

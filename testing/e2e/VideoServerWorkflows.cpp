// Installing one input of a video server through the real program: the operator opens the
// recorder's menu in the configuration mode's device tree, chooses Add Camera and Auto Find,
// searches the maker's video servers (the vendor list's first entry) with the servers' account,
// sees every input of every server with its picture, ticks one input and installs it; Next ends
// the auto-find dialog, the new channel's settings open, and once they are closed the channel is
// in the device tree and plays live in a tile.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <optional>
#include <set>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;


constexpr int kServerAutoFindLink = 345;
const std::string kServerDialog = "pelion::install::CDlgAutoFindCamera";
const std::string kServerLogin = "pelion::install::CDlgAutoFindInput";
constexpr int kServerVendor = 1146;
constexpr int kServerSearch = 1057;
constexpr int kServerList = 1629;
constexpr int kServerInstall = 1044;
constexpr int kServerAccount = 1499;
constexpr int kServerBusyButton = 337;
const std::string kServerSettings = "CDlgCameraModifySetting";
constexpr int kServerSettingsChannels = 2107;
constexpr int kServerSettingsOk = 1;

class e2eVideoServerInstall : public wq::e2e::KitTest {
protected:
    std::vector<ProbeItem> rows(const ProgramWindows& w)
    {
        const ProbeWindow* dialog = w.shownOfType(kServerDialog);
        const ProbeWindow* list = dialog ? w.control(*dialog, kServerList) : nullptr;
        return list ? list->items : std::vector<ProbeItem>{};
    }
};

TEST_F(e2eVideoServerInstall, OneInputOfAVideoServerIsInstalledAsANewChannel)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForChannel(1));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    const std::optional<ProbeItem> recorder = kit.settledItem("Recorder simulator (" + kit.recorderAddress() + ")");
    ASSERT_TRUE(recorder);
    kit.click(recorder->rect);
    ASSERT_TRUE(kit.waitUntil("the recorder selected", [&](const ProgramWindows& w) {
        return w.find([&](const ProbeWindow& t) {
            return t.visible && std::any_of(t.items.begin(), t.items.end(), [&](const ProbeItem& item) {
                       return item.selected && item.text == recorder->text;
                   });
        }) != nullptr;
    }));
    kit.desktop().click(recorder->rect.center(), 3);
    ASSERT_TRUE(kit.waitForWindow("MenuPopup"));
    kit.key(keys::kDown);
    ASSERT_TRUE(kit.waitUntil("Add Camera active", [](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& t) { return t.type == "MenuItem" && t.focus && t.text == "Add Camera"; });
    }));
    kit.key(keys::kReturn);
    std::optional<ProbeWindow> autoFind;
    ASSERT_TRUE(kit.waitUntil("the Auto Find link", [&](const ProgramWindows& w) {
        const ProbeWindow* link =
            w.find([](const ProbeWindow& t) { return t.visible && t.enabled && t.id == kServerAutoFindLink; });
        autoFind = link ? std::optional<ProbeWindow>(*link) : std::nullopt;
        return autoFind.has_value();
    }));
    kit.click(autoFind->rect);
    ASSERT_TRUE(kit.waitForWindow(kServerDialog));

    // A first search of the program offers the vendor list's first entry: the video servers.
    ASSERT_TRUE(kit.waitUntil("the video servers offered", [&](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType(kServerDialog);
        const ProbeWindow* combo = dialog ? w.control(*dialog, kServerVendor) : nullptr;
        return combo != nullptr && combo->text == "WQD:virtual";
    }));
    ASSERT_TRUE(kit.clickControlIn(kServerDialog, kServerSearch));
    ASSERT_TRUE(kit.waitForWindow(kServerLogin));
    const std::optional<ProbeWindow> account = kit.waitForControl(kServerAccount, wq::e2e::kWaitSeconds, kServerLogin);
    ASSERT_TRUE(account);
    kit.click(account->rect);
    ASSERT_TRUE(kit.waitUntil("the account has the keys", [&](const ProgramWindows& w) {
        const ProbeWindow* focused = w.focused();
        return focused != nullptr && focused->id == kServerAccount;
    }));
    kit.type("admin");
    kit.key(keys::kTab);
    kit.type("admin");
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone(kServerLogin));

    // Four inputs of one server, two of the other, each with its picture asked for.
    std::vector<ProbeItem> found;
    ASSERT_TRUE(kit.waitUntil("the servers' inputs", [&](const ProgramWindows& w) {
        found = rows(w);
        return found.size() == 6;
    }));
    EXPECT_NE(found[1].text.find("192.168.1.241"), std::string::npos) << found[1].text;
    EXPECT_NE(found[1].text.find("WQD:VS4"), std::string::npos) << found[1].text;
    EXPECT_NE(found[5].text.find("192.168.1.242"), std::string::npos) << found[5].text;
    ASSERT_TRUE(kit.waitForRequest("broker Control.Vantor.Camera-WQDV.GetImage"));
    // The pictures of the first server's inputs in the last column, before anything is clicked
    // (a picture arriving between press and release would make no click).
    const std::optional<ProbeWindow> list = kit.waitForControl(kServerList, wq::e2e::kWaitSeconds, kServerDialog);
    ASSERT_TRUE(list);
    ASSERT_TRUE(wq::test::PollFor([&] {
        const QImage screen = kit.screenshot();
        for (int row = 0; row < 4; ++row) {
            const QRect picture(list->rect.right() - 96, found[size_t(row)].rect.top() + 4, 90,
                                found[size_t(row)].rect.height() - 8);
            std::set<QRgb> colours;
            const QImage part = screen.copy(picture);
            for (int y = 0; y < part.height(); y += 2)
                for (int x = 0; x < part.width(); x += 2)
                    colours.insert(part.pixel(x, y));
            if (colours.size() <= 8)
                return false;
        }
        return true;
    }, wq::e2e::kWaitSeconds)) << "the inputs' pictures did not show";

    // The second input ticked with a click on its select box (the probe reads the list's drawn
    // boxes), then Install.
    EXPECT_EQ(found[1].check, 0);
    kit.desktop().click(QPoint(list->rect.left() + 26, found[1].rect.center().y()));
    ASSERT_TRUE(kit.waitUntil("the second input ticked", [&](const ProgramWindows& w) {
        const std::vector<ProbeItem> now = rows(w);
        return now.size() == 6 && now[1].check == 1 && now[0].check == 0 && now[2].check == 0;
    }));
    ASSERT_TRUE(kit.clickControlIn(kServerDialog, kServerInstall));
    ASSERT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-WQDV.Install"));

    std::optional<ProbeWindow> next;
    ASSERT_TRUE(kit.waitUntil("Next", [&](const ProgramWindows& w) {
        const ProbeWindow* button = w.find([](const ProbeWindow& t) {
            return t.visible && t.enabled && t.id == kServerBusyButton && t.text == "Next";
        });
        next = button ? std::optional<ProbeWindow>(*button) : std::nullopt;
        return next.has_value();
    }));
    kit.click(next->rect);
    ASSERT_TRUE(kit.waitForWindowGone(kServerDialog));
    // The settings dialog lists the new channel, the recorder's next one.
    ASSERT_TRUE(kit.waitForWindow(kServerSettings));
    std::vector<ProbeItem> channels;
    ASSERT_TRUE(kit.waitUntil("the new channel in the settings dialog", [&](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType(kServerSettings);
        const ProbeWindow* tree = dialog ? w.control(*dialog, kServerSettingsChannels) : nullptr;
        channels = tree ? tree->items : std::vector<ProbeItem>{};
        return channels.size() == 1;
    }));
    // Listed with the server's address, where the input is reached.
    EXPECT_NE(channels[0].text.find("192.168.1.241 - WQD:virtual - Camera 3"), std::string::npos) << channels[0].text;
    ASSERT_TRUE(kit.clickControlIn(kServerSettings, kServerSettingsOk));
    ASSERT_TRUE(kit.waitForWindowGone(kServerSettings));

    // Back in the display mode the new channel is in the device tree.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    ASSERT_TRUE(kit.waitForChannel(2));
    const std::optional<ProbeItem> added = kit.settledItem("Camera 3");
    ASSERT_TRUE(added);
    // It plays live in a tile that showed nothing yet, as the recorder relays the input.
    // The monitor's pattern is back once its cells show, a moment after the mode's button.
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> cells = kit.cells();
    const QImage screen = kit.screenshot();
    const auto empty = std::find_if(cells.rbegin(), cells.rend(),
                                    [&](const ProbeWindow& cell) { return !kit.showsTestPicture(screen, cell.rect); });
    ASSERT_NE(empty, cells.rend()) << "no empty tile";
    kit.dragChannelToCell(*added, *empty);
    EXPECT_TRUE(kit.waitForLiveVideo(empty->rect));
}

} // namespace

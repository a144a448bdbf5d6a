// Installing cameras through the real program: the operator opens the recorder's context menu
// in the device tree, chooses Add Camera and then Auto Find, picks the vendor, searches with the
// cameras' account, sees the cameras the recorder found with their snapshots, ticks both and
// installs them; the busy dialog's Next ends the auto-find dialog, the camera settings dialog of
// the two new channels opens, and once it is closed the new cameras are in the device tree and
// play live in a tile.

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


// The install-method choice's command link, and the auto-find dialog's controls.
constexpr int kFindAutoFindLink = 345;
const std::string kFindDialog = "pelion::install::CDlgAutoFindCamera";
const std::string kFindLogin = "pelion::install::CDlgAutoFindInput";
constexpr int kFindVendor = 1146;
constexpr int kFindSearch = 1057;
constexpr int kFindList = 1629;
constexpr int kFindInstall = 1044;
constexpr int kFindAll = 1304;
constexpr int kFindAccount = 1499;
// The install run's busy dialog: its one button becomes Next.
constexpr int kFindBusyButton = 337;
const std::string kFindSettings = "CDlgCameraModifySetting";
constexpr int kFindSettingsChannels = 2107;
constexpr int kFindSettingsOk = 1;

class e2eInstall : public wq::e2e::KitTest {
protected:
    /** The shown window that holds a shown and enabled control of the id, and the control. */
    std::optional<ProbeWindow> waitForControlAnywhere(int id, const std::string& what)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil(what, [&](const ProgramWindows& w) {
            const ProbeWindow* control =
                w.find([&](const ProbeWindow& t) { return t.visible && t.enabled && t.id == id; });
            found = control ? std::optional<ProbeWindow>(*control) : std::nullopt;
            return found.has_value();
        });
        return found;
    }
    /** The list's rows as the probe shows them. */
    std::vector<ProbeItem> rows(const ProgramWindows& w)
    {
        const ProbeWindow* dialog = w.shownOfType(kFindDialog);
        const ProbeWindow* list = dialog ? w.control(*dialog, kFindList) : nullptr;
        return list ? list->items : std::vector<ProbeItem>{};
    }
    /** Whether the area holds a picture: more than a few colours. */
    static bool showsPicture(const QImage& screen, const QRect& area)
    {
        std::set<QRgb> colours;
        const QImage part = screen.copy(area);
        for (int y = 0; y < part.height(); y += 2)
            for (int x = 0; x < part.width(); x += 2)
                colours.insert(part.pixel(x, y));
        return colours.size() > 8;
    }
};

TEST_F(e2eInstall, AutoFindInstallsTwoCamerasThatThenPlayLive)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForChannel(1));

    // The recorder's context menu in the configuration mode's device tree: Add Camera, its first
    // entry.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    const std::optional<ProbeItem> recorder = kit.settledItem("Recorder simulator (" + kit.recorderAddress() + ")");
    ASSERT_TRUE(recorder);
    // The menu is the selected item's: the recorder picked first.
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
    // How to install: Auto Find.
    const std::optional<ProbeWindow> autoFind = waitForControlAnywhere(kFindAutoFindLink, "the Auto Find link");
    ASSERT_TRUE(autoFind);
    kit.click(autoFind->rect);
    ASSERT_TRUE(kit.waitForWindow(kFindDialog));

    // The vendor by the keys: Tab to the vendor list, then down from its first entry until it
    // shows Axis.
    const auto vendorText = [&](const ProgramWindows& w) -> std::optional<ProbeWindow> {
        const ProbeWindow* dialog = w.shownOfType(kFindDialog);
        const ProbeWindow* combo = dialog ? w.control(*dialog, kFindVendor) : nullptr;
        return combo ? std::optional<ProbeWindow>(*combo) : std::nullopt;
    };
    ASSERT_TRUE(kit.waitForFocusIn(kFindDialog));
    for (int step = 0; step < 12 && !(vendorText(kit.windows()).value_or(ProbeWindow{}).focus); ++step) {
        const wq::e2e::FoundWindow before = kit.windows().focused();
        const unsigned long long was = before ? before->handle : 0;
        kit.key(keys::kTab);
        kit.waitUntil("the focus moves", [&](const ProgramWindows& w) {
            const ProbeWindow* now = w.focused();
            return now != nullptr && now->handle != was;
        });
    }
    ASSERT_TRUE(vendorText(kit.windows()).value_or(ProbeWindow{}).focus) << "the vendor list never had the keys";
    for (int step = 0; step < 30 && vendorText(kit.windows()).value_or(ProbeWindow{}).text != "Axis"; ++step) {
        const std::string was = vendorText(kit.windows()).value_or(ProbeWindow{}).text;
        kit.key(keys::kDown);
        kit.waitUntil("the vendor moves", [&](const ProgramWindows& w) {
            return vendorText(w).value_or(ProbeWindow{}).text != was;
        });
    }
    ASSERT_EQ(vendorText(kit.windows()).value_or(ProbeWindow{}).text, "Axis");

    // Search, with the cameras' account typed into the login dialog.
    ASSERT_TRUE(kit.clickControlIn(kFindDialog, kFindSearch));
    ASSERT_TRUE(kit.waitForWindow(kFindLogin));
    const std::optional<ProbeWindow> account = kit.waitForControl(kFindAccount, wq::e2e::kWaitSeconds, kFindLogin);
    ASSERT_TRUE(account);
    kit.click(account->rect);
    ASSERT_TRUE(kit.waitUntil("the account has the keys", [&](const ProgramWindows& w) {
        const ProbeWindow* focused = w.focused();
        return focused != nullptr && focused->id == kFindAccount;
    }));
    kit.type("admin");
    kit.key(keys::kTab);
    kit.type("admin");
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone(kFindLogin));

    // The recorder's two Axis cameras, each with its snapshot in the last column.
    std::vector<ProbeItem> found;
    ASSERT_TRUE(kit.waitUntil("the found cameras", [&](const ProgramWindows& w) {
        found = rows(w);
        return found.size() == 2;
    }));
    EXPECT_NE(found[0].text.find("192.168.1.201"), std::string::npos) << found[0].text;
    EXPECT_NE(found[1].text.find("192.168.1.202"), std::string::npos) << found[1].text;
    ASSERT_TRUE(kit.waitForRequest("broker Control.Vantor.Camera-Axis.GetImage"));
    const std::optional<ProbeWindow> list = kit.waitForControl(kFindList, wq::e2e::kWaitSeconds, kFindDialog);
    ASSERT_TRUE(list);
    ASSERT_TRUE(wq::test::PollFor([&] {
        const QImage screen = kit.screenshot();
        for (const ProbeItem& row : found) {
            const QRect picture(list->rect.right() - 300, row.rect.top() + 4, 290, row.rect.height() - 8);
            if (!showsPicture(screen, picture))
                return false;
        }
        return true;
    }, wq::e2e::kWaitSeconds)) << "the snapshots did not show";

    // Both ticked with a click on the box of All (two clicks on two rows in a row would make a
    // double click; the rows' own boxes are drawn by the list), then Install.
    const std::optional<ProbeWindow> all = kit.waitForControl(kFindAll, wq::e2e::kWaitSeconds, kFindDialog);
    ASSERT_TRUE(all);
    kit.desktop().click(QPoint(all->rect.left() + 6, all->rect.center().y()));
    ASSERT_TRUE(kit.waitUntil("All ticked", [&](const ProgramWindows& w) {
        const ProbeWindow* now = w.byHandle(all->handle);
        return now != nullptr && now->check == 1;
    }));
    // Each row's select box ticked, as the probe reads the list's drawn boxes.
    EXPECT_EQ(found[0].check, 0);
    ASSERT_TRUE(kit.waitUntil("both rows ticked", [&](const ProgramWindows& w) {
        const std::vector<ProbeItem> now = rows(w);
        return now.size() == 2 && now[0].check == 1 && now[1].check == 1;
    }));
    ASSERT_TRUE(kit.clickControlIn(kFindDialog, kFindInstall));

    // The run ends with Next, which closes the auto-find dialog; the new channels' settings open.
    std::optional<ProbeWindow> next;
    ASSERT_TRUE(kit.waitUntil("Next", [&](const ProgramWindows& w) {
        const ProbeWindow* button = w.find([](const ProbeWindow& t) {
            return t.visible && t.enabled && t.id == kFindBusyButton && t.text == "Next";
        });
        next = button ? std::optional<ProbeWindow>(*button) : std::nullopt;
        return next.has_value();
    }));
    kit.click(next->rect);
    ASSERT_TRUE(kit.waitForWindowGone(kFindDialog));
    // The settings dialog lists the two new channels, where the cameras were found; OK closes it.
    ASSERT_TRUE(kit.waitForWindow(kFindSettings));
    std::vector<ProbeItem> channels;
    ASSERT_TRUE(kit.waitUntil("the new channels in the settings dialog", [&](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType(kFindSettings);
        const ProbeWindow* tree = dialog ? w.control(*dialog, kFindSettingsChannels) : nullptr;
        channels = tree ? tree->items : std::vector<ProbeItem>{};
        return channels.size() == 2;
    }));
    EXPECT_NE(channels[0].text.find("192.168.1.201"), std::string::npos) << channels[0].text;
    EXPECT_NE(channels[1].text.find("192.168.1.202"), std::string::npos) << channels[1].text;
    ASSERT_TRUE(kit.clickControlIn(kFindSettings, kFindSettingsOk));
    ASSERT_TRUE(kit.waitForWindowGone(kFindSettings));

    // Back in the display mode, the two new cameras are in the device tree; the last one plays
    // live in a tile.
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
    ASSERT_TRUE(kit.waitForChannel(3));
    const std::optional<ProbeItem> added = kit.settledItem("Camera 4");
    ASSERT_TRUE(added);
    // A tile that shows nothing yet (the sign-in fills the first ones with the first cameras).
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

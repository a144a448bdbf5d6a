// An operator's edit against a change of another client, through the real programs: the
// operator opens a camera's settings from the configuration mode's tree, types a new HTTP port
// and, before applying it, another client of the recorder renames the camera. The recorder tells
// the program, which reads the camera again: the settings dialog's channel list shows the new
// name, the typed port stays, and Apply sends it, so that the recorder's camera holds it. When
// the other client changes the RTSP port, of the same group as the typed one, Apply sends the
// typed port alone: the recorder's camera holds both, and the camera's untouched video page shows
// the new name before Apply.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/CameraResource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

const std::string kEditsSettings = "CDlgCameraModifySetting";
constexpr int kEditsApply = 1020;
constexpr int kEditsOk = 1; // IDOK

KitOptions EditsKitOptions()
{
    KitOptions options;
    options.recorderCommands = true;
    return options;
}

class EditsWorkflows : public wq::e2e::KitTest {
protected:
    EditsWorkflows() : KitTest(EditsKitOptions()) {}
    /** The configuration tree's item whose text holds `name`, the recorder opened when it shows
     *  none; once its place has settled. */
    std::optional<ProbeItem> CameraItem(const std::string& name)
    {
        std::optional<ProbeItem> found;
        std::optional<ProbeItem> recorder;
        const auto look = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items) {
                    if (item.text.find(name) != std::string::npos)
                        found = item;
                    if (item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                        recorder = item;
                }
            return found.has_value() || recorder.has_value();
        };
        if (!kit.waitForConfigurationTree() || !kit.waitUntil("the recorder in the configuration tree", look))
            return std::nullopt;
        if (!found) {
            if (!kit.openTreeItem(recorder->text) ||
                !kit.waitUntil("the camera in the configuration tree", [&](const ProgramWindows& w) {
                    look(w);
                    return found.has_value();
                }))
                return std::nullopt;
        }
        return kit.settledItem(found->text);
    }
    /** Opens the settings of the camera whose tree item holds `name` with a double click. */
    bool OpenSettings(const std::string& name)
    {
        const std::optional<ProbeItem> camera = CameraItem(name);
        if (!camera)
            return false;
        kit.doubleClick(camera->rect);
        return kit.waitForWindow(kEditsSettings).has_value();
    }
    /** Types `text` over the end of the field of that id showing `shown` (`erase` keys back). */
    bool TypeOver(int id, const std::string& shown, int erase, const std::string& text)
    {
        const std::optional<ProbeWindow> field = Shown(id, shown);
        if (!field)
            return false;
        kit.click(field->rect);
        if (!kit.waitUntil("the field focused", [&](const ProgramWindows& w) {
                return w.find([&](const ProbeWindow& c) { return c.visible && c.focus && c.id == id; });
            }))
            return false;
        kit.key(keys::kEnd);
        for (int i = 0; i < erase; ++i)
            kit.key(keys::kBackSpace);
        kit.type(text);
        return Shown(id, text).has_value();
    }
    /** The dialog's channel list shows an item holding `name`. */
    bool ListShows(const std::string& name)
    {
        return kit.waitUntil("the new name in the dialog's channel list", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kEditsSettings);
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                if (dialog != nullptr && w.isInside(*tree, *dialog))
                    for (const ProbeItem& item : tree->items)
                        if (item.text.find(name) != std::string::npos)
                            return true;
            return false;
        });
    }

    /** The visible, enabled control of that id once it shows the text. */
    std::optional<ProbeWindow> Shown(int id, const std::string& text)
    {
        std::optional<ProbeWindow> control;
        kit.waitUntil("control " + std::to_string(id) + " showing " + text, [&](const ProgramWindows& w) {
            const ProbeWindow* found =
                w.find([&](const ProbeWindow& c) { return c.visible && c.enabled && c.id == id && c.text == text; });
            if (found != nullptr)
                control = *found;
            return found != nullptr;
        });
        return control;
    }
    /** The text of the settings dialog's visible control of that id now (empty when there is
     *  none; the main window's settings view behind it has one of its own). */
    std::string TextOf(int id)
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* dialog = w.shownOfType(kEditsSettings);
        const ProbeWindow* control = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& c) {
            return c.visible && c.id == id && w.isInside(c, *dialog);
        });
        return control != nullptr ? control->text : std::string();
    }
};

TEST_F(EditsWorkflows, AnEditNotAppliedOutlastsAnotherClientsChangeAndApplySendsIt)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    const std::optional<ProbeItem> camera = CameraItem("Camera 1");
    ASSERT_TRUE(camera);
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(kit.waitForWindow(kEditsSettings));

    // The connection tab's HTTP port, typed over and not applied.
    const int port = pelion::settings::res::IDC_CAMERA_HTTP_PORT;
    const std::optional<ProbeWindow> field = Shown(port, "80");
    ASSERT_TRUE(field);
    kit.click(field->rect);
    ASSERT_TRUE(kit.waitUntil("the port field focused", [&](const ProgramWindows& w) {
        return w.find([&](const ProbeWindow& c) { return c.visible && c.focus && c.id == port; });
    }));
    kit.key(keys::kEnd);
    kit.key(keys::kBackSpace);
    kit.key(keys::kBackSpace);
    kit.type("8081");
    ASSERT_TRUE(Shown(port, "8081"));

    // Another client renames the camera: the dialog's channel list follows the recorder...
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.recorderCommand("rename 1:0 Front door", "renamed 1:0"));
    EXPECT_TRUE(kit.waitForRequest("broker Query.Vantor.Camera-Axis.ChannelDetail", before)) << "the camera read again";
    EXPECT_TRUE(kit.waitUntil("the new name in the dialog's channel list", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType(kEditsSettings);
        for (const ProbeWindow* tree :
             w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            if (dialog != nullptr && w.isInside(*tree, *dialog))
                for (const ProbeItem& item : tree->items)
                    if (item.text.find("Front door") != std::string::npos)
                        return true;
        return false;
    }));
    // ...and the typed port is still there.
    EXPECT_EQ(TextOf(port), "8081");

    const size_t applied = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kEditsSettings, kEditsApply));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Axis.Network", applied));
    ASSERT_TRUE(kit.clickControlIn(kEditsSettings, kEditsOk));
    ASSERT_TRUE(kit.waitForWindowGone(kEditsSettings));

    // Opened again, under its new name, the page shows the port the recorder's camera holds.
    const std::optional<ProbeItem> renamed = CameraItem("Front door");
    ASSERT_TRUE(renamed);
    kit.doubleClick(renamed->rect);
    ASSERT_TRUE(kit.waitForWindow(kEditsSettings));
    EXPECT_TRUE(Shown(port, "8081")) << "the port the recorder holds";
    EXPECT_TRUE(kit.clickControlIn(kEditsSettings, kEditsOk));
}

TEST_F(EditsWorkflows, ApplyWritesTheTypedPortAloneAndAnotherClientsChangeOfItsGroupStays)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(OpenSettings("Camera 1"));

    // The HTTP port typed over and not applied; the RTSP port, of the same group, as loaded.
    const int port = pelion::settings::res::IDC_CAMERA_HTTP_PORT;
    const int rtsp = pelion::settings::res::IDC_CAMERA_RTSP_PORT;
    ASSERT_TRUE(TypeOver(port, "80", 2, "8081"));
    ASSERT_TRUE(Shown(rtsp, "554"));

    // Another client changes the RTSP port, then renames the camera; once the channel list shows
    // the name, the program has read both.
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.recorderCommand("set 1:0 network/rtsp_port 8554", "set 1:0 network/rtsp_port"));
    ASSERT_TRUE(kit.recorderCommand("rename 1:0 Front door", "renamed 1:0"));
    EXPECT_TRUE(kit.waitForRequest("broker Query.Vantor.Camera-Axis.ChannelDetail", before)) << "the camera read again";
    ASSERT_TRUE(ListShows("Front door"));
    EXPECT_EQ(TextOf(port), "8081") << "the edit stays";
    // The dialog's video page, on a tab of its own and untouched, follows the recorder (the
    // main window's settings view behind the dialog has pages of its own).
    EXPECT_TRUE(kit.waitUntil("the new name on the video page", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType(kEditsSettings);
        return dialog != nullptr && w.find([&](const ProbeWindow& c) {
                   return c.id == pelion::settings::res::IDC_RECORD_CHANNEL_NAME && c.text == "Front door" &&
                          w.isInside(c, *dialog);
               }) != nullptr;
    }));

    const size_t applied = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kEditsSettings, kEditsApply));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Axis.Network", applied));
    ASSERT_TRUE(kit.clickControlIn(kEditsSettings, kEditsOk));
    ASSERT_TRUE(kit.waitForWindowGone(kEditsSettings));

    // Opened again: the recorder's camera holds the typed port and the other client's.
    ASSERT_TRUE(OpenSettings("Front door"));
    EXPECT_TRUE(Shown(port, "8081")) << "the port the operator typed";
    EXPECT_TRUE(Shown(rtsp, "8554")) << "the port another client set";
    EXPECT_TRUE(kit.clickControlIn(kEditsSettings, kEditsOk));
}

} // namespace

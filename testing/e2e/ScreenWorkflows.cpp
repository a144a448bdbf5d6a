// What the screen says, checked through the real program: the cell menu's manual recording
// reaching the recorder (with its duration dialog on the screen) and marking the time bar, and the configuration tree
// keeping the recorder's node open while the recorder's cameras arrive.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace screen {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The pattern tool bar's control strip button.
constexpr int kControlStripButton = 20043;
// A manual recording as the recorder's request log names it: a control of kind 0xB1.
const std::string kManualRecordRequest = "stream 11 control 177";

class e2eScreen : public wq::e2e::KitTest {
protected:
    explicit e2eScreen(wq::e2e::KitOptions options = {}) : KitTest(std::move(options)) {}

    /** The shown menu item with this text, once it shows. */
    std::optional<ProbeWindow> MenuItem(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the menu item \"" + text + "\"", [&](const ProgramWindows& w) {
            const ProbeWindow* item = w.find([&](const ProbeWindow& c) { return c.visible && c.type == "MenuItem" && c.text == text; });
            found = item ? std::optional<ProbeWindow>(*item) : std::nullopt;
            return found.has_value();
        });
        return found;
    }
    /** Right-clicks the cell and takes "Manual Recording" and then `entry` in its menu. */
    void ManualRecordingFromTheMenu(const QRect& cell, const std::string& entry)
    {
        kit.desktop().click(cell.center(), 3);
        const std::optional<ProbeWindow> record = MenuItem("Manual Recording");
        ASSERT_TRUE(record);
        kit.click(record->rect);
        const std::optional<ProbeWindow> item = MenuItem(entry);
        ASSERT_TRUE(item);
        kit.click(item->rect);
        ASSERT_TRUE(kit.waitForWindowGone("MenuPopup"));
    }
};

TEST_F(e2eScreen, ManualRecordingFromTheCellMenuReachesTheRecorder)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    const QRect cell = kit.cells()[0].rect;
    ASSERT_TRUE(kit.waitForLiveVideo(cell));

    // "30 seconds": the control goes to the recorder at once, and nothing else shows (the
    // recorder's answer is only logged).
    size_t from = kit.recorderRequests().size();
    ManualRecordingFromTheMenu(cell, "30 seconds");
    EXPECT_TRUE(kit.waitForRequest(kManualRecordRequest, from));
    EXPECT_FALSE(kit.windows().shownOfType("MessageBox"));
    EXPECT_TRUE(kit.waitForLiveVideo(cell)) << "the cell's live picture went";

    // "more...": the duration dialog first, proposing 30 seconds; Return records for them, and
    // the keys come back to the cell's viewer.
    from = kit.recorderRequests().size();
    ManualRecordingFromTheMenu(cell, "more...");
    const std::optional<ProbeWindow> dialog = kit.waitForTitle("Manual Recording");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(kit.waitUntil("the dialog proposing 30 seconds", [](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& c) { return c.visible && c.text == "30"; }) != nullptr;
    }));
    ASSERT_TRUE(kit.waitForFocusIn(dialog->type));
    kit.key(keys::kReturn);
    ASSERT_TRUE(kit.waitForWindowGone(dialog->type));
    EXPECT_TRUE(kit.waitForRequest(kManualRecordRequest, from));
    EXPECT_TRUE(kit.waitForFocusIn("CViewerWnd"));
}

TEST_F(e2eScreen, AManualRecordingFromTheCellMenuShowsOnTheTimeBar)
{
    // The cell's control strip up, its time bar over the last minutes; a manual recording of
    // the cell's camera: the recorder tells that the channel records by hand, and the bar's main
    // strip marks the stretch from then on in the manual recording's colour (the recorder
    // answered the control and recorded nothing, and the bar showed nothing).
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    const QRect cell = kit.cells()[0].rect;
    ASSERT_TRUE(kit.waitForLiveVideo(cell));
    kit.click(cell);
    ASSERT_TRUE(kit.clickControl(kControlStripButton));
    const std::optional<ProbeWindow> bar = kit.waitForWindow("CTimeBarCtrlGdiplus");
    ASSERT_TRUE(bar);
    // The main strip: below the nail strip (12 pixels), above the overview strip (14).
    const auto marked = [&] {
        const QImage shown = kit.screenshot().copy(bar->rect);
        for (int y = 12; y < shown.height() - 14; ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y);
                if (std::abs(qRed(c) - 128) < 24 && qGreen(c) > 230 && std::abs(qBlue(c) - 128) < 24)
                    return true;
            }
        return false;
    };
    ASSERT_FALSE(marked()) << "a manual stretch before any was asked for";
    const size_t from = kit.recorderRequests().size();
    ManualRecordingFromTheMenu(cell, "30 seconds");
    ASSERT_TRUE(kit.waitForRequest(kManualRecordRequest, from));
    EXPECT_TRUE(wq::test::PollFor(marked, wq::e2e::kWaitSeconds)) << "no manual stretch on the time bar";
}

class e2eScreen16 : public e2eScreen {
protected:
    e2eScreen16() : e2eScreen(wq::e2e::KitOptions{.cameras = 16}) {}
};

std::optional<ProbeItem> TreeItem(const ProgramWindows& w, const std::string& text)
{
    for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
        for (const ProbeItem& item : tree->items)
            if (item.text == text)
                return item;
    return std::nullopt;
}

TEST_F(e2eScreen16, TheRecordersNodeStaysOpenWhileItsCamerasArrive)
{
    // The configuration mode right after the sign-in, the recorder opened as soon as it has
    // items: the cameras still arriving lay the tree out anew, and the node stays open.
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    const std::string recorder = "Recorder simulator (" + kit.recorderAddress() + ")";
    ASSERT_TRUE(kit.openTreeItem(recorder));
    bool closed = false;
    ASSERT_TRUE(kit.waitUntil("the sixteenth camera under the open recorder", [&](const ProgramWindows& w) {
        const std::optional<ProbeItem> node = TreeItem(w, recorder);
        closed = closed || (node && !node->expanded);
        return TreeItem(w, "Camera 16").has_value();
    }));
    EXPECT_FALSE(closed) << "the recorder's node closed while its cameras arrived";
    const std::optional<ProbeItem> node = TreeItem(kit.windows(), recorder);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->expanded);
}

} // namespace
} // namespace screen

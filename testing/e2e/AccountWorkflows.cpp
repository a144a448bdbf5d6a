// The operator's account workflows through the real program: the system tree of the
// configuration mode adds a user account to a group of the recorder, as an operator does, with
// the pointer and the keyboard, and the recorder stores it.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

class e2eAccounts : public wq::e2e::KitTest {
protected:
};

/** The item of the shown tree whose text begins with `text`. */
std::optional<wq::e2e::ProbeItem> TreeItem(const ProgramWindows& w, const std::string& text)
{
    if (const ProbeWindow* tree = w.shownOfType("CTipTreeCtrl"))
        for (const auto& item : tree->items)
            if (item.text.rfind(text, 0) == 0)
                return item;
    return std::nullopt;
}

TEST_F(e2eAccounts, TheSystemTreeAddsAnAccountThatTheRecorderStores)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    // The side tabs: Device, Storage, System; the system tree lists the recorder's accounts,
    // groups, alarm rules and schedules under it.
    ASSERT_TRUE(kit.showTab("CTabContainer", "System"));
    std::optional<wq::e2e::ProbeItem> recorder;
    ASSERT_TRUE(kit.waitUntil("the recorder in the system tree", [&](const ProgramWindows& w) {
        return w.shownOfType("CTreeCtrlSystem") != nullptr && (recorder = TreeItem(w, "Recorder simulator")).has_value();
    }));
    kit.click(recorder->rect);
    kit.key(keys::kRight); // Right: the recorder opens
    std::optional<wq::e2e::ProbeItem> accounts;
    ASSERT_TRUE(kit.waitUntil("the accounts of the recorder", [&](const ProgramWindows& w) {
        return (accounts = TreeItem(w, "User Account")).has_value();
    }));
    kit.click(accounts->rect);
    constexpr int kAddButton = 1088;
    ASSERT_TRUE(kit.waitUntil("Add enabled", [&](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& c) { return c.visible && c.id == kAddButton && c.enabled; }) != nullptr;
    }));
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControl(kAddButton));
    ASSERT_TRUE(kit.waitForWindow("CDlgAccountUser"));
    const std::pair<int, std::string> fields[] = {
        {1595, "night"}, {1565, "Watch-2026"}, {1566, "Watch-2026"}, {1532, "Night Operator"},
        {1523, "Security"}, {1562, "Desk"}, {1541, "night@example.org"}};
    for (const auto& [id, text] : fields) {
        ASSERT_TRUE(kit.clickControlIn("CDlgAccountUser", id)) << id;
        kit.type(text);
    }
    ASSERT_TRUE(kit.clickControlIn("CDlgAccountUser", 1)); // OK
    ASSERT_TRUE(kit.waitForWindowGone("CDlgAccountUser"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Account.CreateAccount", before));
    // The recorder tells of the new account; the tree lists it under the accounts.
    kit.click(accounts->rect);
    kit.key(keys::kRight); // Right: the accounts open
    EXPECT_TRUE(kit.waitUntil("the new account in the tree", [](const ProgramWindows& w) {
        return TreeItem(w, "night").has_value();
    }));
}

} // namespace

// The close key in the running program: with a close key set for closing and for the
// configuration mode, closing the log-on dialog, entering the configuration mode and closing the
// main window each ask for the key in a dialog that says what the key is asked for (its main
// instruction, content, caption, warning icon, hint and button read through the window probe),
// a wrong key is refused, and the right one does what was asked.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <optional>
#include <string>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kKeyField = 789;
constexpr char kKey[] = "night-key";

class e2eCloseKey : public wq::e2e::KitTest {
protected:
    // As an earlier version stored it, the key in clear: the program keeps only its digest after.
    e2eCloseKey()
        : KitTest(wq::e2e::KitOptions{.setupArguments = {"--setting", "check_close=true", "--setting",
                                                         "check_config=true", "--setting",
                                                         std::string("close_key=") + kKey}})
    {
    }

    /** What the key's dialog shows, as the probe lists it. */
    struct Prompt {
        std::string caption, instruction, content, hint, button;
        int instructionIndent = 0; //< the instruction's left from the dialog's client left
        bool iconDrawn = false;    //< a coloured picture left of the texts
    };
    /** The key's dialog once it shows its texts and (`withIcon`) its icon: a dialog drawn later
     *  than the probe lists it is looked at again. */
    std::optional<Prompt> waitForPrompt(bool withIcon)
    {
        std::optional<Prompt> prompt;
        kit.waitUntil("the close key's dialog with its texts", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CWqdComfirmStringDialog");
            if (dialog == nullptr || dialog->items.empty())
                return false;
            Prompt seen;
            seen.caption = dialog->text;
            QRect instruction;
            for (const ProbeItem& item : dialog->items) {
                (item.level == 0 ? seen.instruction : seen.content) = item.text;
                if (item.level == 0)
                    instruction = item.rect;
            }
            if (const ProbeWindow* field = w.control(*dialog, kKeyField); field != nullptr && !field->items.empty())
                seen.hint = field->items.front().text;
            if (const ProbeWindow* ok = w.control(*dialog, 1))
                seen.button = ok->text;
            // The texts stand right of the icon: an icon's width and a margin further in.
            seen.instructionIndent = instruction.left() - dialog->rect.left();
            const QImage screen = kit.screenshot();
            int coloured = 0;
            for (int y = instruction.top(); y < instruction.top() + 32 && y < screen.height(); ++y)
                for (int x = dialog->rect.left(); x < instruction.left() && x < screen.width(); ++x) {
                    const QColor c = screen.pixelColor(x, y);
                    coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60 ? 1 : 0;
                }
            seen.iconDrawn = coloured > 50;
            prompt = seen;
            return !seen.button.empty() && (seen.iconDrawn || !withIcon);
        });
        return prompt;
    }
    /** The question before the program closes: the key, why, and that it is not the password. */
    static void ExpectClosingPrompt(const Prompt& prompt)
    {
        EXPECT_EQ(prompt.caption, "Orvalis Manager");
        EXPECT_EQ(prompt.instruction, "This needs confirmation");
        EXPECT_EQ(prompt.content, "Please enter the close key, it may not be the same as your login password");
        EXPECT_EQ(prompt.hint, "Enter the close key here..");
        EXPECT_EQ(prompt.button, "Confirm and Close");
        EXPECT_GE(prompt.instructionIndent, 32) << "no room for the warning icon";
        EXPECT_TRUE(prompt.iconDrawn) << "no warning icon";
    }
    /** Types the key into the focused key field and confirms. */
    void enterKey(const std::string& key)
    {
        ASSERT_TRUE(kit.waitForFocusIn("CWqdComfirmStringDialog")) << "the key's dialog opened without the keys";
        kit.type(key);
        kit.key(keys::kReturn);
    }
};

TEST_F(e2eCloseKey, EachGuardedStepAsksForTheKeyAndSaysWhatFor)
{
    // Closing the log-on dialog (which ends the program) asks for the key; Escape keeps it.
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(kit.waitForFocusIn("CDlgLogon"));
    kit.key(keys::kEscape);
    std::optional<Prompt> prompt = waitForPrompt(true);
    ASSERT_TRUE(prompt);
    ExpectClosingPrompt(*prompt);
    ASSERT_TRUE(kit.waitForFocusIn("CWqdComfirmStringDialog"));
    kit.key(keys::kEscape);
    ASSERT_TRUE(kit.waitForWindowGone("CWqdComfirmStringDialog"));
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon")) << "refused, the log-on dialog stays";

    // Entering the configuration mode asks who is there; the key lets the operator in.
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    prompt = waitForPrompt(false);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->caption, "Identity confirm");
    EXPECT_EQ(prompt->instruction, "To enter configuration mode, your identity is required");
    EXPECT_EQ(prompt->content, "");
    EXPECT_EQ(prompt->button, "Confirm");
    EXPECT_LT(prompt->instructionIndent, 32) << "an icon where none is asked for";
    enterKey(kKey);
    ASSERT_TRUE(kit.waitForWindowGone("CWqdComfirmStringDialog"));
    ASSERT_TRUE(kit.waitForConfigurationTree());

    // Closing the main window: a wrong key (the key in other letters) empties the field and the
    // dialog stays; the key ends the program normally.
    ASSERT_TRUE(kit.waitForFocusIn("CMainFrame"));
    kit.desktop().chord({keys::kAltLeft}, keys::kF4);
    prompt = waitForPrompt(true);
    ASSERT_TRUE(prompt);
    ExpectClosingPrompt(*prompt);
    enterKey("Night-Key");
    ASSERT_TRUE(kit.waitUntil("the wrong key refused and the field emptied", [](const ProgramWindows& w) {
        const ProbeWindow* dialog = w.shownOfType("CWqdComfirmStringDialog");
        const ProbeWindow* field = dialog != nullptr ? w.control(*dialog, kKeyField) : nullptr;
        return field != nullptr && !field->items.empty() && field->items.front().text == "Enter the close key here..";
    }));
    EXPECT_TRUE(kit.program().running());
    enterKey(kKey);
    ASSERT_TRUE(wq::test::PollFor([&] { return !kit.program().running(); }, wq::e2e::kWaitSeconds)) << "the program did not end";
    EXPECT_EQ(kit.program().status(), 0);
}

} // namespace

#pragma once

// What the end-to-end tests of a camera's settings pages do in the camera settings dialog, as an
// operator does it: open the camera from the configuration mode's tree (the recorder's item
// opened, the camera's item once its place has settled, a double click), pick a page's tab by its
// title (the probe lists the tab row's items, each with its text and whether it is selected), wait
// for a control of the shown page, type into its edits, pick from its lists, tick its boxes, give
// the camera a volume on its storage tab, and press the dialog's buttons.

#include "testing/e2e/Kit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wq::e2e {

class CameraDialogSteps {
public:
    static constexpr const char* kDialog = "CDlgCameraModifySetting";
    static constexpr const char* kVolumePicker = "CDlgAssignChannelVolume";
    /** The storage tab's Assign Storage (Remove Storage once the camera has a volume), and OK. */
    static constexpr int kAssignStorage = 1026;
    static constexpr int kRemoveStorage = 1049;
    static constexpr int kOk = 1;
    static constexpr uint32_t kEnd = 0xff57;
    static constexpr uint32_t kBackSpace = 0xff08;
    static constexpr uint32_t kTab = 0xff09;
    static constexpr uint32_t kSpace = 0x20;

    /** `pageType`: the C++ type of the page the test works on ("CPageLilinVideo"). */
    CameraDialogSteps(Kit& kit, std::string pageType) : m_kit(kit), m_page(std::move(pageType)) {}
    /** The page the next steps work on. */
    void usePage(std::string pageType) { m_page = std::move(pageType); }
    /** The dialog's buttons pressed with Tab and Space, never clicked: where notices pop up
     *  every second, one can come over a button between the look and the click. */
    void pressButtonsByKeys() { m_byKeys = true; }

    /** Opens the camera's settings dialog from the configuration mode's tree (a camera of the
     *  kit's recorder `recorder`); false when the tree, the camera or the dialog does not come. */
    bool openCamera(const std::string& camera = "Camera 1", int recorder = 0)
    {
        const std::string recorderItem = "Recorder simulator (" + m_kit.recorderAddress(recorder) + ")";
        if (!m_kit.waitForConfigurationTree() || !m_kit.openTreeItem(recorderItem))
            return false;
        const std::optional<ProbeItem> item = m_kit.settledItem(camera, recorderItem);
        if (!item)
            return false;
        return m_kit.clickUntil("the settings of " + camera, item->rect, [&](const ProgramWindows& w) {
            return Kit::showsTreeItem(w, camera, item->rect);
        }, [](const ProgramWindows& w) { return w.shownOfType(kDialog) != nullptr; }, true);
    }
    /** Picks the page's tab by its title, as the operator does, until the tab shows selected and
     *  the page shows in the dialog; false when either does not come. */
    bool showPage(const std::string& tab = "Video Setting")
    {
        if (!showTab(tab))
            return false;
        return m_kit.waitUntil("the page " + m_page + " shown", [this](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kDialog);
            return dialog != nullptr && w.find([&](const ProbeWindow& p) {
                       return p.visible && p.type == m_page && w.isInside(p, *dialog);
                   }) != nullptr;
        });
    }
    /** Picks the tab by its title until it shows selected, whatever page it shows. */
    bool showTab(const std::string& tab)
    {
        return m_kit.showTab(kDialog, tab);
    }
    /** The titles of the dialog's tabs, once it shows some. */
    std::vector<std::string> tabTitles()
    {
        std::vector<std::string> titles;
        m_kit.waitUntil("the tabs of the camera's settings", [&](const ProgramWindows& w) {
            titles.clear();
            if (const ProbeWindow* row = w.find([&](const ProbeWindow& c) { return IsTabRow(w, c); }))
                for (const ProbeItem& item : row->items)
                    titles.push_back(item.text);
            return !titles.empty();
        });
        return titles;
    }
    /** The shown page's shown control of that id in the dialog (not the settings view behind it,
     *  which shows the camera's pages too) once `ready` holds for it. */
    std::optional<ProbeWindow> waitForPageControl(int id, const std::function<bool(const ProbeWindow&)>& ready)
    {
        std::optional<ProbeWindow> found;
        m_kit.waitUntil("the page's control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kDialog);
            const ProbeWindow* page = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& p) {
                return p.visible && p.type == m_page && w.isInside(p, *dialog);
            });
            // A page may hold a control of that id for each of its streams, one of them shown.
            const ProbeWindow* control = page == nullptr ? nullptr : w.find([&](const ProbeWindow& c) {
                return c.id == id && c.visible && w.isInside(c, *page) && ready(c);
            });
            if (control != nullptr)
                found = *control;
            return found.has_value();
        });
        return found;
    }
    /** The dialog's shown and enabled button of that text. */
    std::optional<ProbeWindow> waitForButton(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        m_kit.waitUntil("the " + text + " button", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kDialog);
            const ProbeWindow* button = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& b) {
                return b.visible && b.enabled && b.className == "Button" && b.text == text && w.isInside(b, *dialog);
            });
            if (button != nullptr)
                found = *button;
            return found.has_value();
        });
        return found;
    }
    /** Presses the dialog's button: a click, unless an alarm notice (a window above every
     *  other, stacked in the screen's lower right corner) lies over it; then the keys, Tab until
     *  the button has them and Space. */
    bool clickButton(const std::string& text) { return pressButton(text, nullptr); }
    /** The same until the windows show what `done` asks: a click the program did not take is
     *  given again (Kit::clickUntil). */
    bool pressButton(const std::string& text, const std::function<bool(const ProgramWindows&)>& done)
    {
        const std::optional<ProbeWindow> button = waitForButton(text);
        if (!button)
            return false;
        const auto covered = [&](const ProgramWindows& w) {
            return w.find([&](const ProbeWindow& n) {
                       return n.visible && n.type == "CXTPPopupControl" && n.rect.intersects(button->rect);
                   }) != nullptr;
        };
        if (!covered(m_kit.windows()) && !m_byKeys) {
            if (!done) {
                m_kit.click(button->rect);
                return true;
            }
            return m_kit.clickUntil("the dialog's answer to " + text, button->rect, [&](const ProgramWindows& w) {
                const ProbeWindow* now = w.byHandle(button->handle);
                return now != nullptr && now->visible && now->enabled && now->rect == button->rect && !covered(w);
            }, done);
        }
        for (int i = 0; i < 40; ++i) {
            const ProgramWindows now = m_kit.windows();
            const ProbeWindow* focused = now.focused();
            if (focused != nullptr && focused->handle == button->handle) {
                m_kit.key(kSpace);
                return !done || m_kit.waitUntil("the dialog's answer to " + text, done);
            }
            const unsigned long long before = focused != nullptr ? focused->handle : 0;
            m_kit.key(kTab);
            m_kit.waitUntil("the keys moved on from the control they were on", [&](const ProgramWindows& after) {
                const ProbeWindow* f = after.focused();
                return f != nullptr && f->handle != before;
            }, 5);
        }
        ADD_FAILURE() << "Tab did not reach the button " << text;
        return false;
    }
    /** Types `text` over what the page's edit shows (`shown`): a click on it, its end, as many
     *  back spaces as it holds, the keys; true once it shows the text. */
    bool typeInto(int id, const std::string& shown, const std::string& text)
    {
        const std::optional<ProbeWindow> edit =
            waitForPageControl(id, [&](const ProbeWindow& c) { return c.enabled && c.text == shown; });
        if (!edit)
            return false;
        m_kit.click(edit->rect);
        if (!waitForPageControl(id, [](const ProbeWindow& c) { return c.focus; }))
            return false;
        m_kit.key(kEnd);
        for (size_t i = 0; i < shown.size(); ++i)
            m_kit.key(kBackSpace);
        m_kit.type(text);
        return waitForPageControl(id, [&](const ProbeWindow& c) { return c.text == text; }).has_value();
    }
    /** Opens the page's list once it shows `shown` and takes the entry the arrow key reaches;
     *  true once the list shows `wanted`. */
    bool pickInList(int id, const std::string& shown, uint32_t keysym, const std::string& wanted)
    {
        const std::optional<ProbeWindow> list =
            waitForPageControl(id, [&](const ProbeWindow& c) { return c.enabled && c.text == shown; });
        return list && m_kit.pickFromList(*list, keysym) &&
               waitForPageControl(id, [&](const ProbeWindow& c) { return c.text == wanted; }).has_value();
    }
    /** Clicks the page's check box once (on its box); true once it shows `checked`. */
    bool tick(int id, bool checked)
    {
        const std::optional<ProbeWindow> box =
            waitForPageControl(id, [&](const ProbeWindow& c) { return c.enabled && c.check == (checked ? 0 : 1); });
        if (!box)
            return false;
        // The box itself, at the left of the control: a click past the end of its text does nothing.
        m_kit.desktop().click(QPoint(box->rect.left() + 6, box->rect.center().y()));
        return waitForPageControl(id, [&](const ProbeWindow& c) { return c.check == (checked ? 1 : 0); }).has_value();
    }
    /** On the shown storage tab: Assign Storage, the recorder's first volume chosen in the volume
     *  picker, OK; true once the picker has gone. */
    bool assignStorage()
    {
        if (!m_kit.clickControlIn(kDialog, kAssignStorage) || !m_kit.waitForWindow(kVolumePicker))
            return false;
        // OK is pressed once the picker lists the recorder's volume, its first one chosen (before
        // that OK asks for a volume and keeps the picker), and once OK stands where the last look
        // saw it (a dialog is placed over its owner after it shows).
        std::optional<ProbeWindow> ok;
        QRect okBefore;
        if (!m_kit.waitUntil("the volume chosen in the Assign Storage dialog", [&](const ProgramWindows& w) {
                const ProbeWindow* picker = w.shownOfType(kVolumePicker);
                if (picker == nullptr)
                    return false;
                const bool chosen = w.find([&](const ProbeWindow& c) {
                    return c.visible && c.className == "Button" && c.check == 1 && w.isInside(c, *picker);
                }) != nullptr;
                const ProbeWindow* button = w.find([&](const ProbeWindow& c) {
                    return c.id == kOk && c.visible && c.enabled && w.isInside(c, *picker);
                });
                const bool settled = button != nullptr && button->rect == okBefore;
                okBefore = button != nullptr ? button->rect : QRect();
                if (chosen && settled)
                    ok = *button;
                return ok.has_value();
            }))
            return false;
        m_kit.click(ok->rect);
        return m_kit.waitForWindowGone(kVolumePicker);
    }

    /** Whether the recorder `recorder` received, after `from` request lines, the camera's
     *  update of that section ("Update.Vantor.Camera-<vendor>.<section>"), or the request
     *  "Update.Vantor.<section>" of a section with a subject ("Alarm.CreateRule"). */
    bool askedToUpdate(const std::string& section, size_t from, int recorder = 0)
    {
        const bool subject = section.find('.') != std::string::npos;
        return !m_kit.waitForRequestMatching("the request " + section, [&](const std::string& line) {
                       if (subject)
                           return line == "broker Update.Vantor." + section;
                       return line.rfind("broker Update.Vantor.Camera-", 0) == 0 && line.size() > section.size() &&
                              line.compare(line.size() - section.size() - 1, std::string::npos, "." + section) == 0;
                   }, from, kWaitSeconds, recorder).empty();
    }

    /** Closes the dialog with its button of that text, a question it asks first (Cancel's
     *  "Quit camera setting?") answered Yes; true once the dialog has gone. */
    bool closeWith(const std::string& button)
    {
        bool asked = false;
        if (!pressButton(button, [&](const ProgramWindows& w) {
                asked = w.shownOfType("MessageBox") != nullptr;
                return asked || w.shownOfType(kDialog) == nullptr;
            }))
            return false;
        return (!asked || answerBox()) && m_kit.waitForWindowGone(kDialog);
    }

    /** Answers the shown message box with a click on its first button (Yes, or OK), as the operator
     *  may; false when no box with buttons comes. */
    bool answerBox() { return m_kit.answerMessageBox(); }

private:
    /** The dialog's row of tabs. */
    static bool IsTabRow(const ProgramWindows& w, const ProbeWindow& c)
    {
        const ProbeWindow* dialog = w.shownOfType(kDialog);
        return c.type == "CWqdTabControl" && dialog != nullptr && w.isInside(c, *dialog);
    }

    Kit& m_kit;
    std::string m_page;
    bool m_byKeys = false;
};

} // namespace wq::e2e

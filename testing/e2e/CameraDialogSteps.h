#pragma once

// What the end-to-end tests of a camera's settings pages do in the camera settings dialog, as an
// operator does it: open the camera from the configuration mode's tree (the recorder's item
// opened, the camera's item once its place has settled, a double click), find a page's tab along
// the tab row (the probe lists no tab items; the operator finds the tab by its title), wait for a
// control of the shown page, and press the dialog's buttons.

#include "testing/e2e/Kit.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace wq::e2e {

class CameraDialogSteps {
public:
    static constexpr const char* kDialog = "CDlgCameraModifySetting";

    /** `pageType`: the C++ type of the page the test works on ("CPageLilinVideo"). */
    CameraDialogSteps(Kit& kit, std::string pageType) : m_kit(kit), m_page(std::move(pageType)) {}

    /** Opens the camera's settings dialog from the configuration mode's tree; false when the
     *  tree, the camera or the dialog does not come. */
    bool openCamera(const std::string& camera = "Camera 1")
    {
        if (!m_kit.waitForConfigurationTree() ||
            !m_kit.openTreeItem("Recorder simulator (" + m_kit.recorderAddress() + ")"))
            return false;
        const std::optional<ProbeItem> item = m_kit.settledItem(camera);
        if (!item)
            return false;
        m_kit.doubleClick(item->rect);
        return m_kit.waitForWindow(kDialog).has_value();
    }
    /** Clicks along the dialog's tab row until the page shows; false when no place shows it. */
    bool showPage()
    {
        std::optional<ProbeWindow> tabs;
        m_kit.waitUntil("the settings dialog's tabs", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kDialog);
            if (const ProbeWindow* control = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& t) {
                    return t.visible && t.type == "CWqdTabControl" && w.isInside(t, *dialog);
                }))
                tabs = *control;
            return tabs.has_value();
        });
        if (!tabs)
            return false;
        const auto shown = [this, &tabs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const ProgramWindows w = m_kit.windows();
            return w.find([&](const ProbeWindow& p) {
                       return p.visible && p.type == m_page && p.rect.intersects(tabs->rect);
                   }) != nullptr;
        };
        for (int dx = 20; dx < 500 && !shown(); dx += 30)
            m_kit.desktop().click(QPoint(tabs->rect.left() + dx, tabs->rect.top() + 11));
        return shown();
    }
    /** The shown page's control in the dialog (not the settings view behind it, which shows the
     *  camera's pages too) once `ready` holds for it. */
    std::optional<ProbeWindow> waitForPageControl(int id, const std::function<bool(const ProbeWindow&)>& ready)
    {
        std::optional<ProbeWindow> found;
        m_kit.waitUntil("the page's control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kDialog);
            const ProbeWindow* page = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& p) {
                return p.visible && p.type == m_page && w.isInside(p, *dialog);
            });
            const ProbeWindow* control = page != nullptr ? w.control(*page, id) : nullptr;
            if (control != nullptr && control->visible && ready(*control))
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
    bool clickButton(const std::string& text)
    {
        const std::optional<ProbeWindow> button = waitForButton(text);
        if (button)
            m_kit.click(button->rect);
        return button.has_value();
    }

private:
    Kit& m_kit;
    std::string m_page;
};

} // namespace wq::e2e

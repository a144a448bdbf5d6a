#pragma once

// What the end-to-end tests do with clips and the spooler, as an operator does it: a channel's
// clip put into the spooler from the tree's context menu and the export dialog (by the keys),
// and the spooler's jobs saved into a folder with Download and the save dialog, until the clip's
// files are written; then the dialog's report answered and the dialog closed, which takes the
// saved jobs out of the spooler.

#include "testing/e2e/Kit.h"
#include "testing/support/PollFor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace wq::e2e {

class SpoolerSteps {
public:
    static constexpr const char* kExportDialog = "wq::CDlgExportClip";
    static constexpr const char* kSaveDialog = "wq::CSpoolerSaveItemDlg";
    static constexpr const char* kJob = "wq::CSpoolerItem";
    /** A job tile's check box; the spooler's Download, Delete and All. */
    static constexpr int kTileCheck = 1888;
    static constexpr int kDownload = 1075;
    static constexpr int kDelete = 1074;
    static constexpr int kAll = 1079;
    /** The save dialog's folder, Start, its list of items and Close. */
    static constexpr int kSaveFolder = 1573;
    static constexpr int kSaveStart = 1053;
    static constexpr int kSaveItems = 1639;
    static constexpr int kSaveClose = 1033;
    static constexpr int kOk = 1;
    static constexpr uint32_t kDown = 0xff54;
    static constexpr uint32_t kReturn = 0xff0d;
    static constexpr uint32_t kControlLeft = 0xffe3;

    explicit SpoolerSteps(Kit& kit) : m_kit(kit) {}

    static size_t jobs(const ProgramWindows& w)
    {
        return w.findAll([](const ProbeWindow& c) { return c.visible && c.type == kJob; }).size();
    }

    /** The clip of the channel put into the spooler from the tree's context menu and the export
     *  dialog, by the keys; the job's tile once it has settled (nothing on a failure). */
    std::optional<ProbeWindow> clipJobFromTheTree(const ProbeItem& channel)
    {
        // The channel's context menu in the tree (a menu that has the keys): the right click
        // selects the channel first, so that the menu is the channel's: Export, its first entry.
        const size_t before = jobs(m_kit.windows());
        m_kit.desktop().click(channel.rect.center(), 3);
        if (!m_kit.waitForWindow("MenuPopup"))
            return std::nullopt;
        if (!m_kit.waitUntil("the right-clicked channel selected", [&](const ProgramWindows& w) {
                return w.find([&](const ProbeWindow& tree) {
                    return tree.visible && std::any_of(tree.items.begin(), tree.items.end(), [&](const ProbeItem& i) {
                               return i.text == channel.text && i.selected;
                           });
                });
            }))
            return std::nullopt;
        m_kit.key(kDown);
        m_kit.key(kReturn);
        // The export dialog has the keys, in its channel tree, with the channel it was opened for
        // ticked, which makes OK usable over the last three minutes it proposes, and Return
        // exports: a clip job in the spooler.
        if (!m_kit.waitForWindow(kExportDialog) || !m_kit.waitForFocusIn(kExportDialog) ||
            !m_kit.waitUntil("the channel ticked in the export dialog", [&](const ProgramWindows& w) {
                const ProbeWindow* dialog = w.shownOfType(kExportDialog);
                return dialog && w.find([&](const ProbeWindow& tree) {
                           return w.isInside(tree, *dialog) && std::any_of(tree.items.begin(), tree.items.end(), [&](const ProbeItem& i) {
                                      return i.text == channel.text && i.check == 1;
                                  });
                       });
            }) ||
            !m_kit.waitForControl(kOk, kWaitSeconds, kExportDialog))
            return std::nullopt;
        m_kit.key(kReturn);
        if (!m_kit.waitForWindowGone(kExportDialog) ||
            !m_kit.waitUntil("a new job in the spooler", [&](const ProgramWindows& w) { return jobs(w) > before; }))
            return std::nullopt;
        // The job's tile, once it has settled in the spooler (its picture arrives after it).
        std::optional<ProbeWindow> last;
        if (!m_kit.waitUntil("the job's tile settled", [&](const ProgramWindows& w) {
                const ProbeWindow* now = w.shownOfType(kJob);
                const bool same = now && last && now->handle == last->handle && now->rect == last->rect;
                last = now ? std::optional<ProbeWindow>(*now) : std::nullopt;
                return same;
            }))
            return std::nullopt;
        return last;
    }

    /** Every job of the spooler ticked with its "All" (the pane shows only the top of its tiles
     *  at the frame's default layout), saved with Download into the folder typed into the save
     *  dialog and Start; the clip file (".ava") once it and its index (".pmf") are written and
     *  have stopped growing, nothing past the bound. `tile` is one of the jobs. */
    std::optional<std::filesystem::path> saveInto(const ProbeWindow& tile, const std::filesystem::path& folder)
    {
        namespace fs = std::filesystem;
        std::optional<ProbeWindow> box;
        if (!m_kit.waitUntil("the job's check box", [&](const ProgramWindows& w) {
                const ProbeWindow* item = w.byHandle(tile.handle);
                const ProbeWindow* found = item ? w.control(*item, kTileCheck) : nullptr;
                box = found ? std::optional<ProbeWindow>(*found) : std::nullopt;
                return box && box->visible;
            }))
            return std::nullopt;
        if (!tickAll(box->handle))
            return std::nullopt;
        if (!m_kit.clickControl(kDownload) || !m_kit.waitForWindow(kSaveDialog))
            return std::nullopt;
        const std::optional<ProbeWindow> field = m_kit.waitForControl(kSaveFolder, kWaitSeconds, kSaveDialog);
        if (!field)
            return std::nullopt;
        m_kit.click(field->rect);
        if (!m_kit.waitUntil("the folder field focused", [&](const ProgramWindows& w) {
                const ProbeWindow* f = w.focused();
                return f && f->id == kSaveFolder;
            }))
            return std::nullopt;
        m_kit.desktop().chord({kControlLeft}, 'a');
        m_kit.type(folder.string());
        if (!m_kit.waitUntil("the folder typed", [&](const ProgramWindows& w) {
                const ProbeWindow* f = w.focused();
                return f && f->id == kSaveFolder && f->text == folder.string();
            }) ||
            !m_kit.clickControlIn(kSaveDialog, kSaveStart))
            return std::nullopt;
        return savedClip(folder);
    }

    /** The clip file (".ava") the save dialog writes into `folder`, once it and its index
     *  (".pmf") are written and have stopped growing; nothing past the bound. */
    static std::optional<std::filesystem::path> savedClip(const std::filesystem::path& folder)
    {
        namespace fs = std::filesystem;
        fs::path clip;
        std::uintmax_t size = 0;
        int same = 0;
        const bool written = wq::test::PollFor([&] {
            std::error_code error;
            for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
                if (it->path().extension() == ".ava")
                    clip = it->path();
            if (clip.empty() || !fs::exists(fs::path(clip).replace_extension(".pmf"), error))
                return false;
            const std::uintmax_t now = fs::file_size(clip, error);
            same = !error && now > 0 && now == size ? same + 1 : 0;
            size = now;
            return same >= 10;
        }, kWaitSeconds);
        if (!written) {
            ADD_FAILURE() << "no clip written into " << folder;
            return std::nullopt;
        }
        return clip;
    }

    /** After saveInto: the save dialog's report ("Task Completed!") answered once it comes, then
     *  its Close and Yes to "Quit Export?"; true once the dialog has gone and the saved jobs
     *  have left the spooler. The report, as it said, in `report`. */
    bool closeTheSaveDialog(std::string* report = nullptr)
    {
        if (!m_kit.answerMessageBox(report) || !m_kit.waitForWindowGone("MessageBox"))
            return false;
        const size_t before = jobs(m_kit.windows());
        if (!m_kit.clickControlIn(kSaveDialog, kSaveClose) || !m_kit.answerMessageBox())
            return false;
        return m_kit.waitForWindowGone(kSaveDialog) &&
               m_kit.waitUntil("the saved jobs out of the spooler", [&](const ProgramWindows& w) { return jobs(w) < before; });
    }

private:
    /** The spooler's "All" clicked until the job's box (`box`) is ticked. A click can be lost:
     *  the program's modal waiting dialog, which shows while a recorder is slow to answer (on a
     *  loaded machine often), may open between the kit's look for it and the click, and then
     *  takes the click. "All" is a toggle, so it is clicked again only while it still reads
     *  unticked a while after the click, as a click the program never got leaves it. */
    bool tickAll(unsigned long long box)
    {
        const auto ticked = [&](const ProgramWindows& w) {
            const ProbeWindow* now = w.byHandle(box);
            return now && now->check == 1;
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!m_kit.clickControl(kAll))
                return false;
            if (wq::test::PollFor([&] { return ticked(m_kit.windows()); }, attempt < 2 ? kWaitSeconds / 4 : kWaitSeconds))
                return true;
            const ProgramWindows w = m_kit.windows();
            const ProbeWindow* all = w.find([](const ProbeWindow& c) { return c.id == kAll && c.visible; });
            if (all && all->check == 1)
                break; // "All" took the click and the job's box did not follow: the program's fault
            std::printf("e2e: the spooler's \"All\" still unticked %d s after a click; clicked again\n",
                        attempt < 2 ? kWaitSeconds / 4 : kWaitSeconds);
        }
        return m_kit.waitUntil("the job ticked", ticked);
    }

    Kit& m_kit;
};

} // namespace wq::e2e

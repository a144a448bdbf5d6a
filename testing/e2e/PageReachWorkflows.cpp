// Every page of every camera model the simulator serves lies whole inside the camera settings
// dialog or scrolls to each of its controls, at 1920x1080 and at 1280x1024: the cameras of
// `make run`'s MODELS list, eight to a run; each one's settings opened from the configuration
// mode's tree, each of its tabs picked, and each shown and enabled control of the page seen
// inside the dialog's visible page area, where it is or after the operator scrolls to it (the
// wheel down and up over the page, the scroll bar's arrows across); on the first page of each
// model that does not fit, Tab goes through the page and every control it reaches is in sight.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/e2e/MakeRunCameras.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace page_reach {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::CameraDialogSteps;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr const char* kDialog = "CDlgCameraModifySetting";
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;
constexpr size_t kModelsPerRun = 8;
/** The most scroll steps one control may take to come into sight. */
constexpr int kMostSteps = 80;

struct ReachCase {
    std::string screen; //< the X screen, "WIDTHxHEIGHTxDEPTH"
    size_t group;       //< the models [group * 8, group * 8 + 8) of the MODELS list
};

/** How the test's listing names a case (else its bytes). */
void PrintTo(const ReachCase& reach, std::ostream* out)
{
    *out << reach.screen << ", models " << reach.group * 8 + 1 << " to " << reach.group * 8 + 8;
}

std::string CaseName(const ::testing::TestParamInfo<ReachCase>& info)
{
    return info.param.screen.substr(0, info.param.screen.rfind('x')) + "_models" + std::to_string(info.param.group + 1);
}

std::vector<std::string> GroupModels(size_t group)
{
    const std::vector<std::string> all = wq::e2e::MakeRunModels();
    std::vector<std::string> models;
    for (size_t i = group * kModelsPerRun; i < all.size() && i < (group + 1) * kModelsPerRun; ++i)
        models.push_back(all[i]);
    return models;
}

QRect ScreenOf(const std::string& screen)
{
    const size_t x = screen.find('x');
    return QRect(0, 0, std::stoi(screen.substr(0, x)), std::stoi(screen.substr(x + 1)));
}

/** The dialog's parts the walk reads: the dialog, its scroll area, its tab control and the
 *  shown page. */
struct DialogParts {
    const ProbeWindow* dialog = nullptr;
    const ProbeWindow* area = nullptr;
    const ProbeWindow* tabs = nullptr;
    const ProbeWindow* page = nullptr;
};

DialogParts PartsOf(const ProgramWindows& w)
{
    DialogParts parts;
    parts.dialog = w.shownOfType(kDialog);
    if (parts.dialog == nullptr)
        return parts;
    parts.area = w.find([&](const ProbeWindow& c) { return c.visible && c.type == "CScrollFrom" && w.isInside(c, *parts.dialog); });
    parts.tabs = w.find([&](const ProbeWindow& c) { return c.visible && c.type == "CWqdTabControl" && w.isInside(c, *parts.dialog); });
    if (parts.tabs != nullptr)
        parts.page = w.find([&](const ProbeWindow& c) { return c.visible && c.parent == parts.tabs->handle; });
    return parts;
}

class e2ePageReach : public wq::e2e::KitFixture, public ::testing::WithParamInterface<ReachCase> {
protected:
    /** Starts the programs with the group's cameras on the case's screen; false (skipped without
     *  a desktop) when they do not come up. */
    bool Start()
    {
        wq::e2e::KitOptions options;
        options.cameras = 0;
        options.screens = {GetParam().screen};
        options.simulatorArguments = wq::e2e::MakeRunCameraArguments(GroupModels(GetParam().group));
        kit = &makeKit(options);
        screen = ScreenOf(GetParam().screen);
        if (kit->start())
            return true;
        if (!kit->hasDesktop())
            skipped = true;
        else
            ADD_FAILURE() << kit->why();
        return false;
    }

    /** What the dialog shows of its pages now: the scroll area's client area, within the dialog
     *  and the screen. */
    QRect VisibleArea(const DialogParts& parts) const
    {
        if (parts.area == nullptr || parts.dialog == nullptr || parts.area->client.isEmpty())
            return QRect();
        return parts.area->client.intersected(parts.dialog->client.isEmpty() ? parts.dialog->rect : parts.dialog->client)
            .intersected(screen);
    }

    /** The page's shown and enabled controls. */
    static std::vector<const ProbeWindow*> Controls(const ProgramWindows& w, const ProbeWindow& page)
    {
        return w.findAll([&](const ProbeWindow& c) {
            return c.handle != page.handle && c.visible && c.enabled && !c.rect.isEmpty() && w.isInside(c, page);
        });
    }

    static std::string Describe(const ProbeWindow& c)
    {
        return c.type + " [" + c.className + "] " + std::to_string(c.id) + " \"" + c.text + "\" at " + std::to_string(c.rect.left()) + "," +
               std::to_string(c.rect.top()) + " " + std::to_string(c.rect.width()) + "x" + std::to_string(c.rect.height());
    }

    /** A point of the page in sight that no control covers: the wheel there reaches the scroll
     *  area, not a list or a slider. */
    static std::optional<QPoint> BarePoint(const ProgramWindows& w, const ProbeWindow& page, const QRect& visible)
    {
        const std::vector<const ProbeWindow*> controls = w.findAll([&](const ProbeWindow& c) {
            // Buttons, group boxes and statics hand the wheel on to the page.
            return c.handle != page.handle && c.visible && w.isInside(c, page) && c.className != "Button" &&
                   c.className != "Static";
        });
        const QRect in = page.rect.intersected(visible).adjusted(4, 4, -4, -4);
        for (int y = in.top(); y < in.bottom(); y += 8)
            for (int x = in.left(); x < in.right(); x += 8) {
                const QPoint at(x, y);
                bool covered = false;
                for (const ProbeWindow* c : controls)
                    covered = covered || c->rect.adjusted(-2, -2, 2, 2).contains(at);
                if (!covered)
                    return at;
            }
        return std::nullopt;
    }

    /** Scrolls, as the operator does, until the rectangle `target` names lies inside the
     *  visible area: the wheel down or up over a bare part of the page, the horizontal bar's
     *  arrows across; every step must move the page. `seen` (when given) collects each control
     *  of the page that has lain in sight meanwhile. False, with a failure naming `what`, when
     *  it cannot be brought there. */
    bool BringIntoSight(const std::string& what, const std::function<std::optional<QRect>(const ProgramWindows&)>& target,
                        std::set<unsigned long long>* seen = nullptr)
    {
        for (int step = 0; step < kMostSteps; ++step) {
            const ProgramWindows w = kit->windows();
            const DialogParts parts = PartsOf(w);
            const QRect visible = VisibleArea(parts);
            if (parts.page == nullptr || visible.isEmpty()) {
                ADD_FAILURE() << what << ": the dialog's page area is not shown\n" << w.describe();
                return false;
            }
            if (seen != nullptr)
                for (const ProbeWindow* c : Controls(w, *parts.page))
                    if (visible.contains(c->rect))
                        seen->insert(c->handle);
            const std::optional<QRect> rect = target(w);
            if (!rect)
                return true; // gone with the page's own changes: nothing to reach
            if (visible.contains(*rect))
                return true;
            if (rect->width() > visible.width() || rect->height() > visible.height()) {
                ADD_FAILURE() << what << " is larger than the dialog's page area " << visible.width() << "x"
                              << visible.height();
                return false;
            }
            const QRect before = parts.page->rect;
            const QRect& area = parts.area->rect;
            const QRect& client = parts.area->client;
            if (rect->bottom() > visible.bottom() || rect->top() < visible.top()) {
                const std::optional<QPoint> bare = BarePoint(w, *parts.page, visible);
                if (!bare) {
                    ADD_FAILURE() << what << ": no bare place on the page to turn the wheel over";
                    return false;
                }
                kit->desktop().click(*bare, rect->bottom() > visible.bottom() ? kWheelDown : kWheelUp);
            } else if (client.bottom() < area.bottom()) {
                // The horizontal bar below the client area: its arrow at either end.
                const int y = (client.bottom() + area.bottom() + 1) / 2;
                kit->desktop().click(QPoint(rect->right() > visible.right() ? client.right() - 5 : client.left() + 5, y));
            } else {
                ADD_FAILURE() << what << " lies beside the page area, which shows no scroll bar across\n" << w.describe();
                return false;
            }
            if (!kit->waitUntil(what + ": the page moved by the scrolling", [&](const ProgramWindows& after) {
                    const DialogParts now = PartsOf(after);
                    return now.page != nullptr && now.page->rect != before;
                })) {
                ADD_FAILURE() << what << " cannot be scrolled into the dialog's page area " << visible.left() << ","
                              << visible.top() << " " << visible.width() << "x" << visible.height();
                return false;
            }
        }
        ADD_FAILURE() << what << " did not come into sight within " << kMostSteps << " steps";
        return false;
    }

    /** The tab strip's item of that title once the tab control lists it. */
    static std::optional<ProbeItem> TabItem(const ProgramWindows& w, const std::string& title)
    {
        const DialogParts parts = PartsOf(w);
        if (parts.tabs != nullptr)
            for (const ProbeItem& item : parts.tabs->items)
                if (item.text == title)
                    return item;
        return std::nullopt;
    }

    /** The shown page's controls as two probes in a row see them alike (a page fills in as the
     *  recorder's values arrive). */
    bool WaitForSettledPage(const std::string& what)
    {
        std::string last;
        return kit->waitUntil(what + " settled", [&](const ProgramWindows& w) {
            const DialogParts parts = PartsOf(w);
            if (parts.page == nullptr)
                return false;
            std::string now = std::to_string(parts.page->handle);
            for (const ProbeWindow* c : Controls(w, *parts.page))
                now += Describe(*c) + ";";
            const bool same = now == last;
            last = now;
            return same;
        });
    }

    /** Tab from where the keys are (the tab strip just clicked) into the page and through it,
     *  until the keys leave it or come to a control they reached before (the walk's end either
     *  way; where Tab goes is the keys' own matter): each control of the page they reach lies in
     *  sight. */
    void TabThroughInSight(const std::string& what)
    {
        const ProgramWindows first = kit->windows();
        const ProbeWindow* start = first.focused();
        ASSERT_NE(start, nullptr) << what << ": no window has the keys";
        unsigned long long at = start->handle;
        int reached = 0;
        std::string stops = Describe(*start);
        std::set<unsigned long long> visited;
        for (int i = 0; i < 150; ++i) {
            kit->key(keys::kTab);
            ProgramWindows w;
            if (!kit->waitUntil(what + ": Tab moved the keys", [&](const ProgramWindows& after) {
                    const ProbeWindow* f = after.focused();
                    w = after;
                    return f != nullptr && f->handle != at;
                }))
                return;
            const ProbeWindow* focused = w.focused();
            at = focused->handle;
            stops += "\n  " + Describe(*focused);
            const DialogParts parts = PartsOf(w);
            const bool inPage = parts.page != nullptr && w.isInside(*focused, *parts.page);
            if (!inPage && reached > 0)
                return;
            if (!inPage && at == start->handle)
                break;
            if (inPage) {
                if (!visited.insert(at).second)
                    return;
                ++reached;
                EXPECT_TRUE(VisibleArea(parts).contains(focused->rect))
                    << what << ": Tab reached " << Describe(*focused) << " out of sight";
            }
        }
        ADD_FAILURE() << what << ": Tab did not go through the page; its stops:\n  " << stops;
    }

    /** The shown page: each of its controls in sight, where it is or scrolled to; with `tab`,
     *  when it does not fit, Tab through it too. */
    void CheckPage(const std::string& what, bool& tab)
    {
        ASSERT_TRUE(WaitForSettledPage(what));
        const ProgramWindows w = kit->windows();
        const DialogParts parts = PartsOf(w);
        ASSERT_NE(parts.page, nullptr);
        const QRect visible = VisibleArea(parts);
        ASSERT_FALSE(visible.isEmpty()) << what << ": no visible page area\n" << w.describe();
        std::set<unsigned long long> seen;
        std::vector<unsigned long long> out;
        for (const ProbeWindow* c : Controls(w, *parts.page)) {
            if (visible.contains(c->rect))
                seen.insert(c->handle);
            else
                out.push_back(c->handle);
        }
        if (out.empty())
            return;
        ++pagesScrolled;
        for (const unsigned long long handle : out) {
            if (seen.count(handle) != 0)
                continue;
            const ProbeWindow* control = w.byHandle(handle);
            const std::string name = what + ", " + Describe(*control);
            const bool reached = BringIntoSight(name, [handle](const ProgramWindows& now) -> std::optional<QRect> {
                const ProbeWindow* c = now.byHandle(handle);
                return c != nullptr && c->visible ? std::optional<QRect>(c->rect) : std::nullopt;
            }, &seen);
            if (!reached)
                return;
        }
        if (tab)
            TabThroughInSight(what);
        tab = false;
    }

    Kit* kit = nullptr;
    QRect screen;
    bool skipped = false;
    int pagesScrolled = 0;
};

TEST_P(e2ePageReach, EveryControlOfEveryPageIsInSightOrScrolledTo)
{
    if (!Start()) {
        if (skipped)
            GTEST_SKIP() << kit->why();
        return;
    }
    const std::vector<std::string> models = GroupModels(GetParam().group);
    ASSERT_FALSE(models.empty()) << "the run script's MODELS list";
    ASSERT_TRUE(kit->signIn());
    ASSERT_TRUE(kit->switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    for (const std::string& model : models) {
        CameraDialogSteps dialog(*kit, "");
        ASSERT_TRUE(dialog.openCamera(wq::e2e::MakeRunName(model))) << model;
        std::vector<std::string> titles;
        ASSERT_TRUE(kit->waitUntil(model + ": the dialog's tabs", [&](const ProgramWindows& w) {
            const DialogParts parts = PartsOf(w);
            titles.clear();
            if (parts.tabs != nullptr)
                for (const ProbeItem& item : parts.tabs->items)
                    titles.push_back(item.text);
            return titles.size() >= 2 && parts.page != nullptr;
        }));
        // Tab goes through the first page of the model that does not fit (one walk a model:
        // each stop costs a look at every window).
        bool tab = true;
        for (const std::string& title : titles) {
            const std::string what = model + ", tab \"" + title + "\"";
            // The tab strip scrolls with the pages: its item comes into sight first.
            ASSERT_TRUE(BringIntoSight(what + "'s tab", [&](const ProgramWindows& w) -> std::optional<QRect> {
                const std::optional<ProbeItem> item = TabItem(w, title);
                return item ? std::optional<QRect>(item->rect) : std::nullopt;
            }));
            ASSERT_TRUE(kit->showTab(kDialog, title));
            ASSERT_NO_FATAL_FAILURE(CheckPage(what, tab));
        }
        ASSERT_TRUE(dialog.clickButton("Cancel")) << model;
        ASSERT_TRUE(kit->answerMessageBox()) << model << ": Quit camera setting?";
        ASSERT_TRUE(kit->waitForWindowGone(kDialog)) << model;
        std::cout << "e2e: " << model << ": " << titles.size() << " tabs\n";
    }
    std::cout << "e2e: " << pagesScrolled << " pages scrolled to reach every control at " << GetParam().screen << "\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, e2ePageReach,
                         ::testing::Values(ReachCase{"1920x1080x24", 0}, ReachCase{"1920x1080x24", 1},
                                           ReachCase{"1920x1080x24", 2}, ReachCase{"1920x1080x24", 3},
                                           ReachCase{"1280x1024x24", 0}, ReachCase{"1280x1024x24", 1},
                                           ReachCase{"1280x1024x24", 2}, ReachCase{"1280x1024x24", 3}),
                         CaseName);

} // namespace
} // namespace page_reach

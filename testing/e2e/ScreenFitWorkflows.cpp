// What the program puts on the screen lies whole on it, checked through the real program at the
// screen sizes operators have: at 1280x1024 the control strip under the pattern shows every one
// of its buttons (the digital zoom among them) and the Ack Alarm dialog comes up centred on the
// screen, whole; on one wide screen of 3840x1080 (one output), where the frame takes the left
// half, the alarm notices come up over the frame, not on the half it leaves.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A namespace of its own: the workflows are compiled in unity batches together.
namespace screen_fit {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kFirstStripButton = 50200;
constexpr int kStripButtons = 20;
const QRect kScreen1280(0, 0, 1280, 1024);

std::string Place(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class e2eScreenFit : public wq::e2e::KitTest {
protected:
    explicit e2eScreenFit(wq::e2e::KitOptions options = {}) : KitTest(std::move(options)) {}
};

/** The control strip a cell's Space shows under the pattern: the pattern beside the side pane
 *  is narrower than the strip's two rows at full length, and every shown button lies whole
 *  inside the strip and the pattern. */
TEST_F(e2eScreenFit, TheControlStripShowsEveryButtonWholeAt1280x1024)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    kit.click(kit.cells()[0].rect);
    ASSERT_TRUE(kit.waitForFocusIn("CPatternWnd"));
    kit.key(keys::kSpace);
    ASSERT_TRUE(kit.waitUntil("the control strip's buttons shown", [](const ProgramWindows& w) {
        const ProbeWindow* strip = w.shownOfType("CVideoControlPanel");
        return strip != nullptr && w.find([&](const ProbeWindow& b) {
                   return b.visible && b.id == kFirstStripButton + 15 && w.isInside(b, *strip); //< the digital zoom
               }) != nullptr;
    }));
    const ProgramWindows w = kit.windows();
    const ProbeWindow* strip = w.shownOfType("CVideoControlPanel");
    const ProbeWindow* pattern = w.shownOfType("CPatternWnd");
    ASSERT_TRUE(strip != nullptr && pattern != nullptr);
    const QRect room = strip->rect.intersected(pattern->rect).intersected(kScreen1280);
    int seen = 0;
    for (const ProbeWindow& b : w.all()) {
        if (!b.visible || b.id < kFirstStripButton || b.id >= kFirstStripButton + kStripButtons || !w.isInside(b, *strip))
            continue;
        ++seen;
        EXPECT_TRUE(room.contains(b.rect)) << "button " << b.id - kFirstStripButton << " at " << Place(b.rect)
                                           << " past the strip's " << Place(room);
    }
    EXPECT_GE(seen, 16) << "the strip's buttons";
}

class e2eScreenFitAlarms : public e2eScreenFit {
protected:
    e2eScreenFitAlarms() : e2eScreenFit(wq::e2e::KitOptions{2, {"--alarms", "2:3"}, {}, {}}) {}
};

/** An alarm of the list opened with a double click: the Ack Alarm dialog comes up whole on the
 *  screen, centred on the work area of the monitor under the pointer (the only one here). */
TEST_F(e2eScreenFitAlarms, TheAckAlarmDialogComesUpCentredAndWholeAt1280x1024)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
    std::vector<ProbeItem> rows;
    ASSERT_TRUE(kit.waitUntil("the alarms listed", [&](const ProgramWindows& w) {
        const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
        rows = list != nullptr ? list->items : std::vector<ProbeItem>();
        return !rows.empty();
    }));
    kit.doubleClick(rows[0].rect);
    const std::optional<ProbeWindow> dialog = kit.waitForWindow("CAlarmActDlg");
    ASSERT_TRUE(dialog);
    // Placed before it shows; read once it stands still.
    QRect at;
    ASSERT_TRUE(kit.waitUntil("the Ack Alarm dialog in its place", [&](const ProgramWindows& w) {
        const ProbeWindow* d = w.shownOfType("CAlarmActDlg");
        const bool same = d != nullptr && d->rect == at;
        at = d != nullptr ? d->rect : QRect();
        return same;
    }));
    EXPECT_TRUE(kScreen1280.contains(at)) << Place(at);
    EXPECT_LE(std::abs(at.center().x() - kScreen1280.center().x()), 1) << Place(at);
    EXPECT_LE(std::abs(at.center().y() - kScreen1280.center().y()), 1) << Place(at);
}

class e2eWideScreen : public e2eScreenFit {
protected:
    e2eWideScreen()
        : e2eScreenFit([] {
              wq::e2e::KitOptions options;
              options.screens = {"3840x1080x24"};
              options.simulatorArguments = {"--alarm-every", "1"};
              options.setupArguments = {"--alarm-notices", "on"};
              return options;
          }())
    {
    }
};

/** One screen of 3840x1080 with one output: the frame takes its left half, and each new alarm's
 *  notice comes up over the frame, the next ones stacked above it, none on the right half. */
TEST_F(e2eWideScreen, AlarmNoticesComeUpOverTheFrameNotOnTheHalfItLeaves)
{
    ASSERT_TRUE(kit.signIn());
    const QRect screen(0, 0, 3840, 1080);
    std::vector<ProbeWindow> notices;
    ASSERT_TRUE(kit.waitUntil("two alarm notices", [&](const ProgramWindows& w) {
        notices.clear();
        for (const ProbeWindow* n : w.findAll([](const ProbeWindow& p) { return p.visible && p.type == "CXTPPopupControl"; }))
            notices.push_back(*n);
        return notices.size() >= 2;
    }));
    const std::optional<ProbeWindow> frame = kit.mainFrame();
    ASSERT_TRUE(frame);
    const QRect over = frame->rect.intersected(screen);
    EXPECT_LT(over.width(), screen.width()) << "the frame takes a part of the wide screen: " << Place(frame->rect);
    for (const ProbeWindow& n : notices)
        EXPECT_TRUE(over.contains(n.rect)) << "a notice at " << Place(n.rect) << ", the frame over " << Place(over);
}

} // namespace
} // namespace screen_fit

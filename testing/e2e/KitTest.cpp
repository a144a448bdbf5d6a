// How the kit judges the end of a program it started, with small shell programs in place of the
// suite's: every end-to-end test relies on it to fail on a crash or a sanitizer's report.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/support/PollFor.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: the end-to-end sources are compiled in unity batches together.
namespace kit_test {
namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::ChildProcess;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(e2eKitTest, AProgramFailsTheTestUnlessItEndedByItselfWithZeroOrAsAsked)
{
    struct Case {
        const char* what;
        const char* script;
        bool endsByItself; //< else it says "ready" once it has set what it does on SIGTERM, and
                           //< runs until the kit asks it to end
        int seconds;       //< how long the kit waits for it to end when asked
        const char* fault; //< nullptr: no fault; else what the fault says
    } const cases[] = {
        {"ends with 0", "exit 0", true, 20, nullptr},
        {"ends on SIGTERM", "echo ready; exec sleep 600", false, 20, nullptr},
        // A sanitizer's report at the end (the leak check) ends the program with status 1.
        {"reports on its own", "echo 'SUMMARY: a report'; exit 1", true, 20, "ended by itself with status 1"},
        {"reports when asked", "trap 'echo SUMMARY: a report; exit 1' TERM; echo ready; while :; do sleep 0.1; done", false,
         20, "did not end as asked: status 1"},
        {"crashes", "kill -SEGV $$", true, 20, "ended by itself with status 139"},
        {"does not end when asked", "trap '' TERM; echo ready; exec sleep 600", false, 1, "did not end as asked: status 137"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wq::testing::TempDir folder("e2e-kit");
        const std::string output = folder.path() + "/program.out";
        ChildProcess child;
        ASSERT_TRUE(child.start({"/bin/sh", "-c", c.script}, {}, output, folder.path()));
        if (c.endsByItself)
            ASSERT_TRUE(wq::test::PollFor([&] { return !child.running(); }, wq::e2e::kWaitSeconds));
        else
            ASSERT_TRUE(wq::test::PollFor([&] { return ReadFile(output).find("ready") != std::string::npos; },
                                          wq::e2e::kWaitSeconds));
        const std::string fault = wq::e2e::EndAsAsked(child, "Program", output, c.seconds);
        if (c.fault == nullptr) {
            EXPECT_EQ(fault, "");
            continue;
        }
        EXPECT_NE(fault.find(std::string("Program ") + c.fault), std::string::npos) << fault;
        if (std::string(c.script).find("SUMMARY") != std::string::npos) {
            EXPECT_NE(fault.find("SUMMARY: a report"), std::string::npos) << "the report is told: " << fault;
        }
    }
}

TEST(e2eKitTest, TheSampleMapIsToldByItsGroundAndACameraInAnyOfItsStates)
{
    // A cell of the floor plan's ground, with a wall's line and, where given, one camera's body.
    const auto cell = [](std::optional<QColor> camera) {
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(QColor(0xfb, 0xfa, 0xf6));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        painter.drawLine(QPointF(10, 10.5), QPointF(190, 140.5));
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
        painter.drawLine(QPointF(10, 120), QPointF(190, 120)); // half over each of two rows
        painter.drawLine(QPointF(150, 10), QPointF(150, 140));
        if (camera)
            painter.fillRect(QRect(60, 40, 14, 9), *camera);
        return image;
    };
    struct Case {
        const char* what;
        std::optional<QColor> camera;
        bool shown;
    } const cases[] = {
        {"a camera as it is", QColor(0x5b, 0x8f, 0xc7), true},
        {"a camera in an alarm", QColor(0xe0, 0x40, 0x40), true},
        {"a camera whose video is lost", QColor(0x9a, 0x9a, 0x9a), true},
        {"the ground and its walls alone", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = cell(c.camera);
        EXPECT_EQ(wq::e2e::Kit::showsSampleMap(image, image.rect()), c.shown);
    }
    QImage blank(200, 150, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(wq::e2e::Kit::showsSampleMap(blank, blank.rect())) << "a page that drew nothing yet";
}

TEST(e2eKitTest, AHoldFailsPastItsBoundOfItsOwnTimeAndOnlyTheFirstMapViewMayTakeLonger)
{
    using wq::e2e::ProgramStall;
    const std::string map = "WM_CREATE to (anonymous namespace)::CellMap < Drop to QWidget < Drop to QWidgetWindow";
    const std::string dialog = "WM_INITDIALOG to CDlgCameraModifySetting < WM_NOTIFY to CTreeCtrlDevice";
    struct Case {
        const char* what;
        std::vector<ProgramStall> stalls;
        std::vector<int> past; // the lengths of those past their bounds
    } const cases[] = {
        {"a hold within the bound", {{wq::e2e::kStallLimitMs, 50, 0, dialog, "pelion.out"}}, {}},
        {"a hold just past it", {{wq::e2e::kStallLimitMs + 1, 50, 0, dialog, "pelion.out"}}, {wq::e2e::kStallLimitMs + 1}},
        {"a long hold mostly waiting for a processor",
         {{wq::e2e::kStallLimitMs + 300, 50, 300, dialog, "pelion.out"}},
         {}},
        {"the first map view made, then a second",
         {{wq::e2e::kFirstWebViewStallLimitMs, 40, 0, map, "pelion.out"},
          {wq::e2e::kStallLimitMs + 10, 40, 0, map, "pelion.out"}},
         {wq::e2e::kStallLimitMs + 10}},
        {"the first map view made past its own bound",
         {{wq::e2e::kFirstWebViewStallLimitMs + 1, 40, 0, map, "pelion.out"}},
         {wq::e2e::kFirstWebViewStallLimitMs + 1}},
        {"a map view only further out in the chain",
         {{wq::e2e::kStallLimitMs + 10, 40, 0, "Timer to QTreeWidget < " + map, "pelion.out"}},
         {wq::e2e::kStallLimitMs + 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> past;
        for (const ProgramStall& stall : wq::e2e::StallsPastBound(c.stalls))
            past.push_back(stall.ms);
        EXPECT_EQ(past, c.past);
    }
}

/** Whole kits, ended by the test itself to see what their end reports. */
class e2eKitEndTest : public wq::e2e::KitFixture {};

TEST_F(e2eKitEndTest, ARecorderThatDoesNotEndAsAskedFailsTheTestUnlessTheTestStoppedIt)
{
    // The simulator is judged as the programs are: a crash (or a sanitizer's report) of the
    // recorder beside the program fails the workflow it served.
    {
        wq::e2e::Kit& kit = makeKit();
        WQ_E2E_START_OR_SKIP(kit);
        ASSERT_EQ(::kill(kit.recorder().pid(), SIGSEGV), 0);
        ASSERT_TRUE(wq::test::PollFor([&] { return !kit.recorder().running(); }, wq::e2e::kWaitSeconds));
        EXPECT_NONFATAL_FAILURE(endKits(), "recorder-sim on ");
    }
    // A recorder that loses its power on purpose (stopRecorder) is no fault; nor is one that
    // ends as the kit asks it to, as every other workflow shows.
    {
        wq::e2e::Kit& kit = makeKit();
        WQ_E2E_START_OR_SKIP(kit);
        kit.stopRecorder();
        endKits();
    }
}

/** A kit signed in to a recorder, for the kit's own input steps. */
class e2eKitInputTest : public wq::e2e::KitFixture {};

TEST_F(e2eKitInputTest, ATreeItemOpensAlsoWhenTheRightKeyWasLostOnItsWay)
{
    wq::e2e::Kit& kit = makeKit();
    WQ_E2E_START_OR_SKIP(kit);
    ASSERT_TRUE(kit.signIn());
    const std::string recorder = "Recorder simulator (" + kit.recorderAddress() + ")";
    const auto shows = [&](bool open) {
        return kit.waitUntil(std::string("the recorder's item ") + (open ? "open" : "closed"), [&](const wq::e2e::ProgramWindows& w) {
            for (const wq::e2e::ProbeWindow* tree : w.findAll([](const wq::e2e::ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const wq::e2e::ProbeItem& item : tree->items)
                    if (item.text == recorder)
                        return item.hasChildren && item.expanded == open;
            return false;
        });
    };
    // The sign-in opens the first recorder's item: closed as the operator closes it.
    ASSERT_TRUE(shows(true));
    const std::optional<wq::e2e::ProbeItem> item = kit.settledItem(recorder);
    ASSERT_TRUE(item);
    kit.click(item->rect);
    kit.key(keys::kLeft); // Left
    ASSERT_TRUE(shows(false));
    // The keys in a cell, so that the item is clicked first; the key after that click goes
    // elsewhere: a click on the cell takes the keys from the tree just before it comes, as a
    // dialog that comes up in between takes them.
    const std::vector<wq::e2e::ProbeWindow> cells = kit.cells();
    ASSERT_FALSE(cells.empty());
    const auto keysToTheCell = [&] {
        kit.desktop().click(cells.front().rect.center());
        return kit.waitUntil("the keys away from the tree", [&](const wq::e2e::ProgramWindows& w) {
            const wq::e2e::ProbeWindow* f = w.focused();
            return f != nullptr && f->className != "SysTreeView32";
        });
    };
    ASSERT_TRUE(keysToTheCell());
    int inputs = 0;
    kit.desktop().setBeforeInput([&] {
        kit.waitWhileTheProgramWaits();
        if (++inputs == 2) {
            EXPECT_TRUE(keysToTheCell());
        }
    });
    EXPECT_TRUE(kit.openTreeItem(recorder));
    kit.desktop().setBeforeInput([&] { kit.waitWhileTheProgramWaits(); });
    EXPECT_GE(inputs, 3) << "the key was given again";
    EXPECT_TRUE(shows(true));
}

} // namespace
} // namespace kit_test

// Workflows that fail in the program as it is, kept out of the build until it is mended (see
// testing/e2e/README.md for why each fails). Each moves into Workflows.cpp once it passes.
//
// To run them: add this file to the SOURCES of e2e_tests in testing/e2e/CMakeLists.txt.

#include "testing/e2e/Kit.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

class e2ePending : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit.start()) {
            if (!kit.hasDesktop())
                GTEST_SKIP() << kit.why();
            FAIL() << kit.why();
        }
        ASSERT_TRUE(kit.signIn());
        ASSERT_TRUE(kit.waitForCells(4));
    }
    void TearDown() override
    {
        if (HasFailure())
            kit.saveEvidence(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    Kit kit;
};

// A recorder that goes away and comes back with another stream port: the program tells the
// operator it lost the recorder and starts a new log-on; signed in again, its cameras are live.
// Today the cells stay at "Connecting" (the old stream port is kept), and the lost-recorder
// message ends up beneath the main frame.
TEST_F(e2ePending, ARecorderLostAndBackOnANewStreamPortShowsItsCamerasAgain)
{
    const int before = kit.streamPort();
    kit.stopRecorder();
    const std::optional<ProbeWindow> lost = kit.waitForWindow("CDlgAlarmMsg");
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->text.find("Alarm"), std::string::npos);
    ASSERT_TRUE(kit.waitForWindow("CDlgLogon"));
    ASSERT_TRUE(kit.restartRecorder());
    ASSERT_NE(kit.streamPort(), before);
    // The new log-on is modal over the message: signed in first, the message is dismissed then
    // (today the frame comes up over it and hides it, so the click lands on the frame).
    ASSERT_TRUE(kit.signIn());
    EXPECT_TRUE(kit.clickControlIn("CDlgAlarmMsg", 1));
    EXPECT_TRUE(kit.waitForWindowGone("CDlgAlarmMsg", 10));
    ASSERT_TRUE(kit.waitForCells(4));
    const std::vector<ProbeWindow> cells = kit.cells();
    EXPECT_TRUE(kit.waitForLiveVideo(cells[0].rect));
    EXPECT_TRUE(kit.waitForLiveVideo(cells[1].rect));
}

// The control strip's snapshot button stays disabled for a live camera: the recorder grants the
// export right on channels "1" and "2", the program asks for it on "1:0" and "2:0".
TEST_F(e2ePending, ASnapshotOfALiveCellIsWrittenToAFile)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(kit.clickControl(20043)); // the control strip
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    auto pictures = [&] {
        size_t count = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(kit.folder(), error), end; !error && it != end; it.increment(error))
            count += it->is_regular_file() && (it->path().extension() == ".jpg" || it->path().extension() == ".bmp") ? 1 : 0;
        return count;
    };
    const size_t before = pictures();
    ASSERT_TRUE(kit.clickControl(50216, 10)); // snapshot
    EXPECT_TRUE(wq::test::PollFor([&] { return pictures() > before; }, wq::e2e::kWaitSeconds));
}

// The control strip's export button stays disabled for the same reason as the snapshot's: no
// clip reaches the spooler, nor the player from there.
TEST_F(e2ePending, AClipExportedFromTheControlStripGoesToTheSpooler)
{
    ASSERT_TRUE(kit.clickControl(20043)); // the control strip
    ASSERT_TRUE(kit.waitForWindow("CVideoControlPanel"));
    auto spoolerItems = [](const ProgramWindows& w) {
        const ProbeWindow* items = w.shownOfType("wq::CSpoolerItemContainer");
        return items ? w.findAll([&](const ProbeWindow& c) { return c.parent == items->handle && c.visible; }).size() : 0u;
    };
    const size_t before = spoolerItems(kit.windows());
    ASSERT_TRUE(kit.clickControl(50217, 10)); // export
    EXPECT_TRUE(kit.waitUntil("a clip in the spooler", [&](const ProgramWindows& w) { return spoolerItems(w) > before; }));
}

} // namespace

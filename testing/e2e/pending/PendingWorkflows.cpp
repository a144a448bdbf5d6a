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

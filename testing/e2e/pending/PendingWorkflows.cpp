// Workflows that fail in the program as it is, kept out of the build until it is mended (see
// testing/e2e/README.md for why each fails). Each moves into Workflows.cpp once it passes.
//
// To run them: add this file to the SOURCES of e2e_tests in testing/e2e/CMakeLists.txt.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

class e2ePending : public wq::e2e::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(kit.signIn());
        ASSERT_TRUE(kit.waitForCells(4));
    }
};

// (None at present: each workflow that was kept here passes now and lies in Workflows.cpp.)

} // namespace

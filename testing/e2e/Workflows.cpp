// The operator's workflows through the real programs: each test starts its own desktop,
// recorder and main program (see Kit.h), works as an operator would, with the pointer and the
// keyboard, and checks what shows on the screen, what the program wrote and what the recorder
// was asked.

#include "testing/e2e/Kit.h"

#include <gtest/gtest.h>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

class e2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit.start()) {
            if (!kit.hasDesktop())
                GTEST_SKIP() << kit.why();
            FAIL() << kit.why();
        }
    }
    void TearDown() override
    {
        if (HasFailure())
            kit.saveEvidence(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    Kit kit;
};

TEST_F(e2e, SignInShowsTheMainFrameWithItsCells)
{
    ASSERT_TRUE(kit.signIn());
    const auto frame = kit.mainFrame();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(kit.cells().empty()) << kit.windows().describe();
    kit.saveEvidence("explore");
}

} // namespace

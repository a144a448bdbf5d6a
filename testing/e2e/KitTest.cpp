// How the kit judges the end of a program it started, with small shell programs in place of the
// suite's: every end-to-end test relies on it to fail on a crash or a sanitizer's report.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"
#include "testing/support/PollFor.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>

// A namespace of its own: the end-to-end sources are compiled in unity batches together.
namespace kit_test {
namespace {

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

} // namespace
} // namespace kit_test

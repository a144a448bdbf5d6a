#include "platform/ipc/Process.h"

#include "platform/ipc/ProcessFigures.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"

#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace wq::ipc;

namespace {

/** The state letter of a process of ours ('Z': ended and not reaped); ' ' when it is gone. */
char ProcessState(DWORD pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return ' ';
    const size_t end = line.rfind(')'); // the name in parentheses may hold blanks
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
}

/** Whether the process is gone, not just ended: reaped by its parent (this program). */
bool Reaped(DWORD pid)
{
    return wq::test::PollFor([pid] { return ProcessState(pid) == ' '; }, 30);
}

TEST(ProcessTest, StartedProcessIsWaitedForAndEnded)
{
    Process sleeper;
    ASSERT_EQ(sleeper.Start("/bin/sleep", {"30"}), ERROR_SUCCESS);
    EXPECT_NE(sleeper.Id(), 0u);
    EXPECT_TRUE(sleeper.IsRunning());
    EXPECT_EQ(sleeper.Wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    HANDLE handle = sleeper.OpenHandle();
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_TIMEOUT);

    EXPECT_EQ(sleeper.Terminate(0), ERROR_SUCCESS);
    EXPECT_FALSE(sleeper.IsRunning());
    DWORD code = 1;
    EXPECT_EQ(sleeper.GetExitCode(code), ERROR_SUCCESS);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(WaitForSingleObject(handle, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_EQ(sleeper.Terminate(0), ERROR_SUCCESS); // ended already: nothing to do
}

TEST(ProcessTest, ArgumentsArePassedAsGivenAndExitCodesReported)
{
    struct Case {
        std::vector<std::string> arguments;
        DWORD exitCode;
    };
    // test(1) compares its arguments: no shell ever sees them.
    const Case cases[] = {
        {{"a b", "=", "a b"}, 0},
        {{"$HOME;x", "=", "$HOME;x"}, 0},
        {{"*", "=", "*"}, 0},
        {{"x", "=", "y"}, 1},
    };
    for (const Case& c : cases) {
        Process process;
        ASSERT_EQ(process.Start("/usr/bin/test", c.arguments), ERROR_SUCCESS);
        EXPECT_EQ(process.Wait(INFINITE), WAIT_OBJECT_0);
        DWORD code = 99;
        process.GetExitCode(code);
        EXPECT_EQ(code, c.exitCode) << c.arguments[0];
    }
}

TEST(ProcessTest, MissingProgramIsReported)
{
    Process process;
    EXPECT_EQ(process.Start("/nonexistent/LumoPlayer", {}), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(process.Start("LumoPlayer", {}), ERROR_FILE_NOT_FOUND); // looked for beside us only
    EXPECT_EQ(process.Start("", {}), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(process.Id(), 0u);
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(process.Wait(0), WAIT_FAILED);
    EXPECT_EQ(GetProgramFolder().back(), '/');
}

TEST(ProcessTest, ClosingTheJobEndsItsProcesses)
{
    Process first, second, outside;
    {
        JobObject job;
        ASSERT_EQ(first.Start("/bin/sleep", {"30"}, &job), ERROR_SUCCESS);
        ASSERT_EQ(second.Start("/bin/sleep", {"30"}, &job), ERROR_SUCCESS);
        ASSERT_EQ(outside.Start("/bin/sleep", {"30"}), ERROR_SUCCESS);
        EXPECT_TRUE(first.IsRunning());
        EXPECT_TRUE(second.IsRunning());
    }
    EXPECT_EQ(first.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(second.Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(outside.IsRunning());
    outside.Terminate(0);
}

TEST(ProcessTest, AChildThatEndsIsReapedWhetherItsObjectLivesOrNot)
{
    // Nobody asks for the exit code: the child must not stay a zombie meanwhile, and the code is
    // there when somebody asks later.
    Process held;
    ASSERT_EQ(held.Start("/bin/sh", {"-c", "exit 7"}), ERROR_SUCCESS);
    EXPECT_TRUE(Reaped(held.Id())) << "state " << ProcessState(held.Id());
    DWORD code = 0;
    EXPECT_EQ(held.GetExitCode(code), ERROR_SUCCESS);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(held.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(held.Terminate(0), ERROR_SUCCESS); // ended already: nothing to do

    // The object goes while the child still runs; the child ends afterwards.
    DWORD orphan = 0;
    {
        Process dropped;
        ASSERT_EQ(dropped.Start("/bin/sleep", {"0.2"}), ERROR_SUCCESS);
        orphan = dropped.Id();
    }
    EXPECT_TRUE(Reaped(orphan)) << "state " << ProcessState(orphan);

    // Several at once, one of them in a job, each with its own code.
    JobObject job;
    std::vector<Process> many(6);
    for (size_t i = 0; i < many.size(); ++i)
        ASSERT_EQ(many[i].Start("/bin/sh", {"-c", "exit " + std::to_string(i)}, i == 0 ? &job : nullptr), ERROR_SUCCESS);
    for (size_t i = 0; i < many.size(); ++i) {
        EXPECT_TRUE(Reaped(many[i].Id())) << i;
        EXPECT_EQ(many[i].GetExitCode(code), ERROR_SUCCESS);
        EXPECT_EQ(code, DWORD(i));
    }
}

TEST(ProcessTest, CommandLineSplitsWithoutAShell)
{
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {" username:op mailslot:\\\\.\\mailslot\\WqdMailSlotWqdPlayer12 topmost\t\t   ip:10.0.0.1",
         {"username:op", "mailslot:\\\\.\\mailslot\\WqdMailSlotWqdPlayer12", "topmost", "ip:10.0.0.1"}},
        {"\"a b\" c", {"a b", "c"}},
        {"say:\\\"hi\\\" \"\"", {"say:\"hi\"", ""}},
        {"$(rm -rf x);y", {"$(rm", "-rf", "x);y"}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(ProcessTest, FiguresOfThisProcessAndTheSystem)
{
    PhysicalMemory memory;
    ASSERT_EQ(GetPhysicalMemory(memory), ERROR_SUCCESS);
    EXPECT_GT(memory.total, 0u);
    EXPECT_LE(memory.available, memory.total);

    ProcessMemoryCounters counters;
    ASSERT_EQ(GetCurrentProcessMemory(counters), ERROR_SUCCESS);
    EXPECT_GT(counters.workingSetSize, 0u);
    EXPECT_GE(counters.peakWorkingSetSize, counters.workingSetSize);

    SystemTimes before, after;
    ASSERT_EQ(GetSystemTimes(before), ERROR_SUCCESS);
    EXPECT_GE(before.kernel, before.idle); // kernel time includes idle time
    // The kernel counts a process's time in clock ticks: spin until a tick has been charged
    // (a fixed amount of work may end inside one tick on a fast processor), for at most 5 s.
    ProcessTimes own;
    volatile uint64_t spin = 0;
    const DWORD started = ::GetTickCount();
    do {
        for (int i = 0; i < 1000000; ++i)
            spin = spin + static_cast<uint64_t>(i);
        ASSERT_EQ(GetCurrentProcessTimes(own), ERROR_SUCCESS);
    } while (own.user + own.kernel == 0 && ::GetTickCount() - started < 5000);
    ASSERT_EQ(GetSystemTimes(after), ERROR_SUCCESS);
    EXPECT_GE(after.kernel + after.user, before.kernel + before.user);
    EXPECT_GT(own.user + own.kernel, 0u);
}

} // namespace

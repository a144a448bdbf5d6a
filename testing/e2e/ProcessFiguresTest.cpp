// The soak's readings of a process from outside: its own figures, the processes below it and the
// heap lines a program writes.

#include "testing/e2e/ChildProcess.h"
#include "testing/e2e/ProcessFigures.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// Compares two readings of the test's own process, taken before and after it gains known
// resources. The checks are lower bounds, so other threads or descriptors that appear meanwhile do
// not fail it.
TEST(ProcessFigures, CountThreadsFilesSocketsAndTheProcessesBelow)
{
    wq::e2e::ProcessFigures before;
    ASSERT_TRUE(wq::e2e::ReadProcessFigures(::getpid(), before));
    EXPECT_GT(before.residentKb, 0);
    EXPECT_GT(before.proportionalKb, 0);
    // A socket pair, a thread and a child (which starts one of its own): each is counted.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    bool stop = false;
    std::thread thread([&] { wq::test::PollFor([&] { return stop; }, 60); });
    wq::e2e::ChildProcess child;
    // The shell puts sleep in the background and waits for it, so it stays alive as its parent.
    // That gives two processes at two depths.
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "sleep 60 & wait"}, {}, "/dev/null", "/tmp"));
    wq::e2e::ProcessFigures after;
    // The shell may not have started sleep yet when start() returns, so the reading is repeated
    // until both processes are counted. The last reading is the one checked below.
    EXPECT_TRUE(wq::test::PollFor([&] {
        return wq::e2e::ReadProcessFigures(::getpid(), after) && after.children >= before.children + 2;
    }, 10)) << after.children;
    EXPECT_GE(after.threads, before.threads + 1);
    EXPECT_GE(after.sockets, before.sockets + 2);
    EXPECT_GE(after.files, before.files + 2);
    // The search has to pass through the shell to find sleep, which is no direct child of the
    // test.
    EXPECT_EQ(wq::e2e::FindProgram(::getpid(), "sleep") > 0, true);
    stop = true;
    thread.join();
    child.kill();
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(wq::e2e::ReadProcessFigures(child.pid(), after)) << "an ended process has no figures";
}

TEST(ProcessFigures, TheLastHeapLineOfAProgramsOutput)
{
    // The second heap line has text before its mark and other values than the first, so taking the
    // wrong line would show. The key top_free_kb has no field in the result and is ignored.
    const std::string out = "starting\n"
                            "wq-heap arenas=120 heap_kb=100 mapped_kb=2 in_use_kb=50 free_kb=40 top_free_kb=1\n"
                            "other output wq-heap arenas=4 heap_kb=90 mapped_kb=3 in_use_kb=70 free_kb=10 top_free_kb=0\n"
                            "more\n";
    size_t lines = 0;
    const wq::e2e::ProgramHeap heap = wq::e2e::LastHeapLine(out, &lines);
    EXPECT_EQ(lines, 2u);
    ASSERT_TRUE(heap.valid);
    EXPECT_EQ(heap.arenas, 4);
    EXPECT_EQ(heap.heapKb, 90);
    EXPECT_EQ(heap.mappedKb, 3);
    EXPECT_EQ(heap.inUseKb, 70);
    EXPECT_EQ(heap.freeKb, 10);
    // The counter still holds 2 from the call before, so the 0 expected next shows that it is
    // written even when no line matches.
    EXPECT_FALSE(wq::e2e::LastHeapLine("no figures here\n", &lines).valid);
    EXPECT_EQ(lines, 0u);
}

} // namespace

#include "platform/ipc/SingleInstance.h"
#include "platform/ipc/fuzz/SignalFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinError.h"
#include "platform/win/WinMessages.h"
#include "platform/win/tests/QtTestApp.h"

#include <gtest/gtest.h>

using namespace wq::ipc;

namespace {

constexpr const char* kName = "Velmora- Orvalis Management Tool";

TEST(SingleInstanceTest, SecondInstanceFindsAndSignalsTheFirst)
{
    const UINT restore = RegisterWindowMessageW(u"uMsgPelionAppRestore");
    int restores = 0;
    wq::win::MessageWindow window([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == restore)
            ++restores;
        return 0;
    });
    ASSERT_TRUE(window.Create());

    EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, "uMsgPelionAppRestore"), ERROR_FILE_NOT_FOUND);
    SingleInstance first;
    ASSERT_EQ(first.Acquire(kName), ERROR_SUCCESS);
    ASSERT_EQ(first.Listen(window.GetSafeHwnd()), ERROR_SUCCESS);

    // The lock is per open file, so a second holder in this process stands for a second program.
    SingleInstance second;
    EXPECT_EQ(second.Acquire(kName), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, "uMsgPelionAppRestore"), ERROR_SUCCESS);
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return restores == 1; }, 5000));
    EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, ""), ERROR_INVALID_PARAMETER);

    first.Release();
    EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, "uMsgPelionAppRestore"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(second.Acquire(kName), ERROR_SUCCESS);
    EXPECT_EQ(restores, 1);
}

TEST(SingleInstanceTest, ASignalRegistersNoMessageName)
{
    // Each signal naming a new message registered it, so that a process of the user could use
    // up the program's range of registered messages and the program's own names failed.
    const UINT restore = RegisterWindowMessageW(u"uMsgPelionAppRestore");
    int restores = 0;
    wq::win::MessageWindow window([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        restores += message == restore;
        return 0;
    });
    ASSERT_TRUE(window.Create());
    SingleInstance first;
    ASSERT_EQ(first.Acquire(kName), ERROR_SUCCESS);
    ASSERT_EQ(first.Listen(window.GetSafeHwnd()), ERROR_SUCCESS);
    for (const char* stranger : {"wq-never-registered-1", "wq-never-registered-2"})
        EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, stranger), ERROR_SUCCESS);
    EXPECT_EQ(SingleInstance::SignalRunningInstance(kName, "uMsgPelionAppRestore"), ERROR_SUCCESS);
    // Signals are read in order: once the restore came, the strangers were read before it.
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return restores == 1; }, 5000));
    EXPECT_EQ(wq::win::FindRegisteredMessage(u"wq-never-registered-1"), 0u);
    EXPECT_EQ(wq::win::FindRegisteredMessage(u"WQ-NEVER-REGISTERED-2"), 0u);
    EXPECT_EQ(wq::win::FindRegisteredMessage(u"UMSGPELIONAPPRESTORE"), restore);
}

TEST(SingleInstanceFuzzRegressionTest, SeedsMutationsAndFindingsAreDroppedOrPosted)
{
    wq::fuzz::SetUpSignal();
    const wq::fuzz::FuzzEntry entry{"ipc_signal_fuzzer", &wq::fuzz::FuzzSignal, &wq::fuzz::SignalSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 2000), 5u);
}

} // namespace

#include "platform/ipc/SingleInstance.h"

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

} // namespace

#include "sdrv/viewer/ProfilerWindowListener.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "sdrv/viewer/ViewerProfilerHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Last: Qt's keyword macros would otherwise clash with the signal library's members.
#include "platform/win/tests/QtTestApp.h"

namespace wq {
namespace {

/** A time bar: only the notifications matter here. */
class Bar : public ProfilerWindowListener {
public:
    using ProfilerWindowListener::ProfilerWindowListener;
    void onQueryPending() override {}
    void setMotionActivity(const ProfilerActivity&) override {}
    void setStates(const ProfilerStates&) override {}
    void setAlarmMarks(const ProfilerAlarmMarks&) override {}
    void setRecordingStarts(const ProfilerRecordingStarts&) override {}
    void setRanges(const ProfilerRanges&, int32_t) override {}
};

TEST(ProfilerWindowListenerTest, NotificationsReachOnlyLiveWindowsAndAGoneBarIsNeverCalled)
{
    ViewerProfilerHandler profiler(nullptr);
    std::vector<UINT> received;
    const UINT id = ViewerProfilerHandler::ProfilerDataMessage();
    win::MessageWindow window([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == id)
            received.push_back(message);
        return 0;
    });
    ASSERT_TRUE(window.Create());
    auto bar = std::make_unique<Bar>(window.GetSafeHwnd());
    ASSERT_TRUE(bar->attach(&profiler));

    profiler.notify(id);
    EXPECT_TRUE(win::PumpMessagesUntil([&] { return !received.empty(); }, 10000));
    EXPECT_EQ(received, std::vector<UINT>{id}) << "posted to the bar's window";

    window.Destroy();
    profiler.notify(id); // the window is gone: nothing is posted
    win::PumpMessages();
    EXPECT_EQ(received.size(), 1u);

    bar.reset(); // the bar left the profiler as it went
    profiler.notify(id); // would call freed memory otherwise (the sanitizer build catches it)
    EXPECT_EQ(received.size(), 1u);
}

} // namespace
} // namespace wq

#pragma once

// The part of a time bar that hears the time-line profiler: each notification is posted to the
// bar's window while that window lives, and the bar leaves its profiler when it goes, so that the
// profiler never calls a bar that is gone.

#include "platform/win/WinTypes.h"
#include "sdrv/viewer/IProfilerSource.h"

#include <mutex>

namespace wq {

/**
 * Threads: construction, `setWindow`, `attach`, `detach` and destruction on the user-interface
 * thread; `onNotify` on the thread that delivers the profiler's news (it only posts). The time bar
 * derives from it and implements the setters that `fill` calls.
 */
class ProfilerWindowListener : public IProfilerListener {
public:
    explicit ProfilerWindowListener(HWND window = nullptr);
    /** Leaves the profiler; once this returns the profiler does not call this object any more. */
    virtual ~ProfilerWindowListener();
    ProfilerWindowListener(const ProfilerWindowListener&) = delete;
    ProfilerWindowListener& operator=(const ProfilerWindowListener&) = delete;

    /** The window that receives the notifications (null: none). */
    void setWindow(HWND window);
    /** Registers with `source`, leaving the previous one; false for null. */
    bool attach(IProfilerSource* source);
    /** Leaves the profiler (nothing when attached to none). */
    void detach();

    /** Posts `messageId` to the window, unless it is gone. */
    void onNotify(uint32_t messageId) override;
    void onRangeShown(double, double) override {}

private:
    std::mutex m_lock; //< guards the window, read by onNotify on the profiler's thread
    HWND m_window = nullptr;
    IProfilerSource* m_source = nullptr;
};

} // namespace wq

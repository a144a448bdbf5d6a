#pragma once

// Window handles and messages on the QtCore event loop.
//
// A window belongs to the thread that attached it; that thread must run a Qt event loop
// (QCoreApplication::exec, QEventLoop, or wq::win::PumpMessagesUntil), and a QCoreApplication
// must exist in the process. Posted messages, sends from other threads and timers all reach the
// window procedure on that thread.
//
// Hidden message windows for non-GUI code are wq::win::MessageWindow. GUI windows join the same
// table by implementing wq::win::MessageTarget and calling wq::win::AttachWindow, so every HWND,
// hidden or shown, is posted, sent, timed and destroyed the same way.

#include "platform/win/WinApi.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <typeinfo>

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

/** Queues the message to the window's thread and returns at once; messages posted by one thread
 *  to one window arrive in the order posted. FALSE (ERROR_INVALID_WINDOW_HANDLE) when the handle
 *  is not a window. A message still queued when its window is destroyed is dropped. */
WQ_WIN_API BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/** Calls the window procedure and returns its result. From the window's own thread the call is
 *  direct; from another thread the caller blocks until the window's thread has handled it, and
 *  meanwhile handles sends that arrive for its own windows (so two threads sending to each other
 *  do not deadlock). 0 (ERROR_INVALID_WINDOW_HANDLE) when the handle is not a window, and 0 when
 *  the window or its thread goes away before handling it. */
WQ_WIN_API LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageW(hwnd, message, wParam, lParam);
}
inline LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(hwnd, message, wParam, lParam);
}

/** TRUE while the handle names a window that has not been destroyed. Any thread. */
WQ_WIN_API BOOL IsWindow(HWND hwnd);

/** From the window's own thread: kills its timers, sends WM_DESTROY and WM_NCDESTROY (the handle
 *  is still valid during both) and removes the handle for good. FALSE from another thread
 *  (ERROR_ACCESS_DENIED) or for a handle that is not a window. */
WQ_WIN_API BOOL DestroyWindow(HWND hwnd);

/** The process-wide id of a message name, from 0xC000 to 0xFFFF; the same name (compared
 *  without regard to ASCII case) always gives the same id. 0 for a null or empty name or when
 *  the range is used up. Any thread. */
WQ_WIN_API UINT RegisterWindowMessageW(const WCHAR* name);

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

/** Starts (or restarts) timer `id` of the window: every `elapse` ms (at least 10) the window
 *  procedure receives WM_TIMER with wParam = id and lParam 0; ticks that fall due while the
 *  thread is busy are merged. Returns id, or 0 when called from another thread than the
 *  window's, for a handle that is not a window, or with a timer procedure (not offered). */
WQ_WIN_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc);

/** Stops the timer; FALSE when the window has no such timer or belongs to another thread. */
WQ_WIN_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace wq::win {

/** What a window handle leads to: the window procedure. Implemented by MessageWindow here and by
 *  the GUI windows of the MFC layer. */
class WQ_WIN_API MessageTarget {
public:
    virtual ~MessageTarget();
    /** Runs on the window's thread. */
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    /** The class of the window object, as a stall's line names it (by default this object's). */
    virtual const std::type_info& TargetType() const;
};

/** Gives `target` a new handle owned by the calling thread. The target must outlive the handle:
 *  call DestroyWindow (on this thread) before destroying the target. */
WQ_WIN_API HWND AttachWindow(MessageTarget* target);

/** Takes the handle out of the table without sending it anything, from any thread; for a
 *  window whose object goes away where DestroyWindow cannot run. */
WQ_WIN_API void DetachWindow(HWND hwnd);

/** Told of every handle that goes away for good: destroyed (after its WM_NCDESTROY), detached,
 *  or ended with its thread. Runs on the thread that removed the handle; it must not block
 *  (other threads may wait for that thread) nor destroy windows. */
using WindowGoneObserver = std::function<void(HWND)>;
/** Returns an id for RemoveWindowGoneObserver. Any thread. */
WQ_WIN_API int AddWindowGoneObserver(WindowGoneObserver observer);
/** Once it returns the observer is not called again (a call under way on another thread has
 *  ended). Any thread, also from the observer itself. */
WQ_WIN_API void RemoveWindowGoneObserver(int id);

/** The id RegisterWindowMessageW gave the name, without registering it: 0 for a name no one in
 *  this process registered (so that names from outside cannot use up the range). Any thread. */
WQ_WIN_API UINT FindRegisteredMessage(const WCHAR* name);

/** The target of a live window owned by the calling thread, else null. */
WQ_WIN_API MessageTarget* FindWindowTarget(HWND hwnd);

/** True when the calling thread owns the window. */
WQ_WIN_API bool IsWindowOnCurrentThread(HWND hwnd);

/**
 * A hidden window that only receives messages, for non-window code that must be reached on its
 * thread (posts from worker threads, sends, window timers). Thread: create, use the timers of and
 * destroy it on one thread.
 */
class WQ_WIN_API MessageWindow final : public MessageTarget {
public:
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    explicit MessageWindow(Handler handler);
    ~MessageWindow() override; //< destroys the window when it still exists
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    /** Attaches to the calling thread; false when the window exists already. */
    bool Create();
    void Destroy();
    HWND GetSafeHwnd() const { return m_hwnd; }

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    const std::type_info& TargetType() const override;

private:
    Handler m_handler;
    HWND m_hwnd = nullptr;
};

} // namespace wq::win

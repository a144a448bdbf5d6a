#pragma once

// Time, sleeping, critical sections, events and kernel handles. Thread-safe unless noted.

#include "platform/win/WinApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

/** Milliseconds since an arbitrary start (the monotonic clock), wrapping at 2^32 as on the
 *  original platform. Tests replace the source with wq::win::SetTickSource. */
WQ_WIN_API DWORD GetTickCount();
WQ_WIN_API ULONGLONG GetTickCount64();
/** The multimedia timer: the same clock as GetTickCount. */
WQ_WIN_API DWORD timeGetTime();

/** Suspends the calling thread; 0 gives up the rest of its time slice. */
WQ_WIN_API void Sleep(DWORD milliseconds);

/** The wall-clock time as 100-ns units since 1601-01-01 UTC. */
WQ_WIN_API void GetSystemTimeAsFileTime(FILETIME* fileTime);

/** A lock that the thread holding it may take again (each Enter needs its Leave). Initialize
 *  and Delete are kept for callers written with them; the object is ready once constructed. */
struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};
WQ_WIN_API void InitializeCriticalSection(CRITICAL_SECTION* section);
WQ_WIN_API void DeleteCriticalSection(CRITICAL_SECTION* section);
WQ_WIN_API void EnterCriticalSection(CRITICAL_SECTION* section);
WQ_WIN_API void LeaveCriticalSection(CRITICAL_SECTION* section);
WQ_WIN_API BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);

/** An event object. Attributes and name must be null: named events are not offered. Auto-reset
 *  events release one waiter per SetEvent and reset themselves. Returns null on failure. */
WQ_WIN_API HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL initialState, const WCHAR* name);
WQ_WIN_API BOOL SetEvent(HANDLE event);
WQ_WIN_API BOOL ResetEvent(HANDLE event);

/** Waits for an event to be signalled or a process to end: WAIT_OBJECT_0, WAIT_TIMEOUT, or
 *  WAIT_FAILED for an unknown handle (last error ERROR_INVALID_HANDLE). */
WQ_WIN_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

/** Releases a kernel handle. The number is never handed out again, so a closed handle is refused
 *  by every later call. */
WQ_WIN_API BOOL CloseHandle(HANDLE handle);

namespace wq::win {

/** Replaces the clock behind GetTickCount/GetTickCount64/timeGetTime (milliseconds); an empty
 *  function restores the monotonic clock. Meant for tests; not synchronised with readers. */
WQ_WIN_API void SetTickSource(std::function<uint64_t()> source);

/**
 * The kind of object a HANDLE names. Other layers (processes in platform/ipc) register their own
 * objects with RegisterKernelObject so that WaitForSingleObject and CloseHandle serve them too.
 */
class WQ_WIN_API KernelObject {
public:
    virtual ~KernelObject();
    /** WAIT_OBJECT_0 when signalled within the time, else WAIT_TIMEOUT. Any thread. */
    virtual DWORD Wait(DWORD milliseconds) = 0;
};

/** Enters the object in the handle table; the handle stays valid until CloseHandle. */
WQ_WIN_API HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object);
/** The object behind a handle, or null when the handle is unknown or closed. */
WQ_WIN_API std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle);

} // namespace wq::win

/*
 * Builds Win32-style clocks, sleeps, locks, events and waits on the C++ standard library. Events
 * and the objects that other layers register share one handle table, which owns them through
 * shared pointers while callers hold only a number. Setting, resetting and waiting look the object
 * up under the table's lock and then use it with that lock released, so a blocked wait does not
 * hold up calls on other handles. The clock functions share one tick source, which can be
 * replaced.
 */
#include "platform/win/WinKernel.h"

#include "platform/win/WinError.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <unordered_map>

namespace {

// One value per thread. The calls below write it only when they fail and do not clear it on
// success, so it means something only right after a failure return.
thread_local DWORD t_lastError = ERROR_SUCCESS;

std::function<uint64_t()>& TickSource()
{
    static std::function<uint64_t()> source;
    return source;
}

uint64_t NowTicks()
{
    if (auto& source = TickSource())
        return source();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

/** Kernel handles: numbers from a 64-bit counter, each handed out once. */
class HandleTable {
public:
    // The counter is raised before use, so the first handle is 0x1004 and null is not handed out.
    HANDLE Add(std::shared_ptr<wq::win::KernelObject> object)
    {
        std::lock_guard lock(m_mutex);
        // Steps of 4 keep the low bits clear, as callers of the original platform may assume.
        m_next += 4;
        m_objects.emplace(m_next, std::move(object));
        return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(m_next));
    }
    std::shared_ptr<wq::win::KernelObject> Find(HANDLE handle)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second;
    }
    bool Remove(HANDLE handle)
    {
        // Locals are destroyed in reverse order, so this must stay declared above the lock: the
        // last reference is then dropped after the unlock, and a destructor that uses the table
        // cannot deadlock.
        std::shared_ptr<wq::win::KernelObject> object; // destroyed outside the lock
        std::lock_guard lock(m_mutex);
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == m_objects.end())
            return false;
        object = std::move(it->second);
        m_objects.erase(it);
        return true;
    }

private:
    std::mutex m_mutex;
    uint64_t m_next = 0x1000;
    std::unordered_map<uint64_t, std::shared_ptr<wq::win::KernelObject>> m_objects;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

class Event final : public wq::win::KernelObject {
public:
    Event(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}

    // The flag is stored, so a Set with nobody waiting is kept for the next Wait. Sets do not add
    // up: two in a row on an auto-reset event release one wait.
    void Set()
    {
        {
            std::lock_guard lock(m_mutex);
            m_signalled = true;
        }
        if (m_manualReset)
            m_changed.notify_all();
        else
            m_changed.notify_one();
    }
    void Reset()
    {
        std::lock_guard lock(m_mutex);
        m_signalled = false;
    }
    // The predicate is tested before blocking and after every wake-up, so an earlier Set returns
    // at once, a spurious wake-up is ignored, and 0 milliseconds merely polls. An auto-reset event
    // is cleared under the same lock that saw it signalled, so two waiters cannot both take one
    // Set.
    DWORD Wait(DWORD milliseconds) override
    {
        std::unique_lock lock(m_mutex);
        auto signalled = [this] { return m_signalled; };
        if (milliseconds == INFINITE)
            m_changed.wait(lock, signalled);
        else if (!m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), signalled))
            return WAIT_TIMEOUT;
        if (!m_manualReset)
            m_signalled = false;
        return WAIT_OBJECT_0;
    }

private:
    const bool m_manualReset;
    bool m_signalled;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// A handle of another kind of object fails the cast and is reported just like an unknown one.
std::shared_ptr<Event> FindEvent(HANDLE handle)
{
    auto event = std::dynamic_pointer_cast<Event>(Handles().Find(handle));
    if (!event)
        SetLastError(ERROR_INVALID_HANDLE);
    return event;
}

} // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

// The cast keeps the low 32 bits: tick 4294967301 is returned as 5. Unsigned subtraction of two
// readings still gives the right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(NowTicks()); }
ULONGLONG GetTickCount64() { return NowTicks(); }
DWORD timeGetTime() { return static_cast<DWORD>(NowTicks()); }

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetSystemTimeAsFileTime(FILETIME* fileTime)
{
    // 1601-01-01 lies 11644473600 s before the Unix epoch.
    constexpr uint64_t kEpochDifference100ns = 116444736000000000ULL;
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // At the Unix epoch the value is 0x019DB1DED53E8000, stored as low 0xD53E8000 and high
    // 0x019DB1DE.
    uint64_t value = kEpochDifference100ns + static_cast<uint64_t>(sinceEpoch.count() / 100);
    fileTime->dwLowDateTime = static_cast<DWORD>(value);
    fileTime->dwHighDateTime = static_cast<DWORD>(value >> 32);
}

void InitializeCriticalSection(CRITICAL_SECTION*) {}
void DeleteCriticalSection(CRITICAL_SECTION*) {}
void EnterCriticalSection(CRITICAL_SECTION* section) { section->mutex.lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex.unlock(); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section)
{
    // The mutex is recursive, so this also succeeds for the thread that already holds it, and that
    // success needs its own Leave.
    return section->mutex.try_lock() ? TRUE : FALSE;
}

HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL initialState, const WCHAR* name)
{
    if (attributes || name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return Handles().Add(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE handle)
{
    auto event = FindEvent(handle);
    if (!event)
        return FALSE;
    event->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto event = FindEvent(handle);
    if (!event)
        return FALSE;
    event->Reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    // This reference keeps the object alive if another thread closes the handle during the wait;
    // closing does not wake the waiter.
    auto object = Handles().Find(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(milliseconds);
}

BOOL CloseHandle(HANDLE handle)
{
    if (Handles().Remove(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

namespace wq::win {

KernelObject::~KernelObject() = default;

void SetTickSource(std::function<uint64_t()> source) { TickSource() = std::move(source); }

HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object)
{
    return Handles().Add(std::move(object));
}

// Sets no last error when nothing is found. The returned pointer keeps the object usable even
// after its handle is closed.
std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle) { return Handles().Find(handle); }

} // namespace wq::win

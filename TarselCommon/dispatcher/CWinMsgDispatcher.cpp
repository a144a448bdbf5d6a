/*
 * Delivers window messages to the windows registered for them, through one of four shared
 * instances that GetInstance looks up by name. Reg adds a handle to its message's list, and sends
 * and posts walk that list under m_lock. Window deaths arrive through an observer; a handle that
 * cannot be removed at once waits in m_gone, under its own mutex, and the locked operations empty
 * that list before doing their own work.
 */
#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"

#include "platform/win/WinMessages.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <atomic>
#include <string_view>

namespace wq {

namespace {

std::atomic<CWinMsgDispatcher::AlertHook>& AlertHookSlot()
{
    // A local static exists from the first call on, so a hook can be installed even while other
    // libraries are still initialising their globals.
    static std::atomic<CWinMsgDispatcher::AlertHook> slot{nullptr};
    return slot;
}

bool IsLive(HWND hwnd)
{
    return hwnd != nullptr && IsWindow(hwnd);
}

class Lock {
public:
    explicit Lock(CRITICAL_SECTION& section) : m_section(section) { EnterCriticalSection(&m_section); }
    ~Lock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};

} // namespace

CWinMsgDispatcher* CWinMsgDispatcher::GetInstance(const char16_t* name)
{
    static const std::u16string_view kNames[] = {
        u"Msg-Dispatcher-Pattern", u"Msg-Dispatcher-PELION", u"Msg-Dispatcher-VCP",
        u"Msg-Dispatcher-AuthorizationManager"};
    static CWinMsgDispatcher instances[4];
    if (name != nullptr) {
        for (size_t i = 0; i < 4; ++i) {
            if (kNames[i] == name)
                return &instances[i];
        }
    }
    const char16_t* alert = u"Undefined CWinMsgDispatcher Name";
    // The hook is read once, so a replacement on another thread cannot slip in between the test
    // and the call.
    if (const AlertHook hook = AlertHookSlot().load())
        hook(alert);
    else
        WQ_LOG(log4cpp::Category::getInstance("wq.vms.tarselcommon"), 300, 0x020C00FF, "%s",
               Utf16ToUtf8(alert).c_str());
    return nullptr;
}

CWinMsgDispatcher::AlertHook CWinMsgDispatcher::SetAlertHook(AlertHook hook)
{
    return AlertHookSlot().exchange(hook);
}

CWinMsgDispatcher::CWinMsgDispatcher()
{
    InitializeCriticalSection(&m_lock);
    // The lock must exist before the observer is added, since a window may go at once; the
    // destructor undoes the two in the opposite order.
    m_goneObserver = win::AddWindowGoneObserver([this](HWND hwnd) { OnWindowGone(hwnd); });
}

CWinMsgDispatcher::~CWinMsgDispatcher()
{
    win::RemoveWindowGoneObserver(m_goneObserver);
    m_entries.clear();
    DeleteCriticalSection(&m_lock);
}

void CWinMsgDispatcher::Forget(HWND hwnd)
{
    for (auto& entry : m_entries)
        std::erase(entry->windows, hwnd);
}

void CWinMsgDispatcher::OnWindowGone(HWND hwnd)
{
    // Another thread may hold the lock while it sends to a window of this thread: waiting here
    // would never end.
    if (TryEnterCriticalSection(&m_lock)) {
        ForgetGone();
        Forget(hwnd);
        LeaveCriticalSection(&m_lock);
        return;
    }
    std::lock_guard<std::mutex> gone(m_goneMutex);
    m_gone.push_back(hwnd);
}

void CWinMsgDispatcher::ForgetGone()
{
    std::vector<HWND> gone;
    {
        std::lock_guard<std::mutex> lock(m_goneMutex);
        // Swapping empties the shared list in one step, so the mutex is not held during the search
        // through the entries.
        gone.swap(m_gone);
    }
    for (HWND hwnd : gone)
        Forget(hwnd);
}

// Each entry lives on the heap, so the pointer stays valid when a handler registers a new message
// and m_entries grows.
CWinMsgDispatcher::Entry* CWinMsgDispatcher::Find(UINT msg)
{
    for (auto& entry : m_entries) {
        if (entry->msg == msg)
            return entry.get();
    }
    return nullptr;
}

bool CWinMsgDispatcher::Reg(HWND wnd, UINT msg)
{
    Lock lock(m_lock);
    // Clearing the noted handles first matters because the system can reuse a handle's value: a
    // stale note applied later would drop the registration made here.
    ForgetGone();
    if (!IsLive(wnd))
        return false;
    if (Entry* entry = Find(msg)) {
        if (std::find(entry->windows.begin(), entry->windows.end(), wnd) == entry->windows.end())
            entry->windows.push_back(wnd);
    } else {
        m_entries.push_back(std::make_unique<Entry>(Entry{msg, {wnd}}));
    }
    return true;
}

void CWinMsgDispatcher::UnReg(HWND wnd, UINT msg)
{
    Lock lock(m_lock);
    ForgetGone();
    if (Entry* entry = Find(msg))
        std::erase(entry->windows, wnd);
}

void CWinMsgDispatcher::UnReg(HWND wnd)
{
    Lock lock(m_lock);
    ForgetGone();
    Forget(wnd);
}

std::vector<HWND> CWinMsgDispatcher::GetWindows(UINT msg)
{
    Lock lock(m_lock);
    ForgetGone();
    Entry* entry = Find(msg);
    return entry ? entry->windows : std::vector<HWND>{};
}

void CWinMsgDispatcher::DropDead(Entry& entry)
{
    std::erase_if(entry.windows, [](HWND hwnd) { return !IsLive(hwnd); });
}

void CWinMsgDispatcher::NodifyMessage(bool post, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Lock lock(m_lock);
    ForgetGone();
    Entry* entry = Find(msg);
    if (entry == nullptr)
        return;
    // Dead handles go before the walk; a window that dies while handling this message is
    // dropped at the next delivery.
    DropDead(*entry);
    // Handlers can change the list during the walk. With A and B registered, B still gets this
    // message if A's handler unregisters it but leaves it alive, while a window added there waits
    // for the next one.
    const std::vector<HWND> snapshot = entry->windows;
    for (HWND hwnd : snapshot) {
        if (!IsLive(hwnd))
            continue;
        // The leading :: picks the system functions, since this class has members with the same
        // names.
        if (post)
            ::PostMessageW(hwnd, msg, wParam, lParam);
        else
            ::SendMessageW(hwnd, msg, wParam, lParam);
    }
}

// Dead handles are skipped during the walk and removed after it, which also catches windows
// destroyed by the handlers just run.
void CWinMsgDispatcher::ReverseNodifyMessage(bool post, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Lock lock(m_lock);
    ForgetGone();
    Entry* entry = Find(msg);
    if (entry == nullptr)
        return;
    const std::vector<HWND> snapshot = entry->windows;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!IsLive(*it))
            continue;
        if (post)
            ::PostMessageW(*it, msg, wParam, lParam);
        else
            ::SendMessageW(*it, msg, wParam, lParam);
    }
    // Entries are never removed, so the pointer still holds.
    DropDead(*entry);
}

void CWinMsgDispatcher::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    NodifyMessage(false, msg, wParam, lParam);
}

void CWinMsgDispatcher::PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    NodifyMessage(true, msg, wParam, lParam);
}

void CWinMsgDispatcher::ReverserSendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    ReverseNodifyMessage(false, msg, wParam, lParam);
}

} // namespace wq

#include "platform/win/WinMessages.h"

#include "platform/win/StallDetector.h"
#include "platform/win/WinError.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QEvent>
#include <QObject>
#include <QTimerEvent>

#include <condition_variable>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

struct Mailbox;

/** One message sent from another thread, waiting for its window's thread. */
struct SendRequest {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<Mailbox> sender; //< woken when done
    LRESULT result = 0;              //< guarded by the sender's mutex
    bool done = false;               //< guarded by the sender's mutex
};

const QEvent::Type kPostedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessage final : public QEvent {
public:
    PostedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int timer = 0)
        : QEvent(kPostedEvent), hwnd(hwnd), message(message), wParam(wParam), lParam(lParam), timer(timer)
    {
    }
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int timer; //< a WM_TIMER: the Qt timer that queued it (else 0)
};

/** Lives on its thread and receives that thread's posted messages, wake-ups and timer ticks. */
class Receiver final : public QObject {
public:
    explicit Receiver(Mailbox& mailbox) : m_mailbox(mailbox) {}
    bool event(QEvent* event) override;

private:
    Mailbox& m_mailbox;
};

/** Everything the window layer keeps per thread. */
struct Mailbox {
    std::thread::id thread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;               //< a send arrived, or one of ours was done
    std::deque<std::shared_ptr<SendRequest>> sends; //< guarded by mutex
    bool alive = true;                             //< guarded by mutex
    std::unique_ptr<Receiver> receiver;            //< created and destroyed on the thread, under mutex
    // Timers, touched on the thread only: Qt timer id <-> (window, timer id).
    std::map<int, std::pair<HWND, UINT_PTR>> timersByQtId;
    std::map<std::pair<HWND, UINT_PTR>, int> timersByWindow;
    std::set<int> timersQueued; //< Qt timers whose WM_TIMER waits in the queue (one at most)

    void EnsureReceiver()
    {
        if (!QAbstractEventDispatcher::instance())
            QEventLoop dispatcherMaker; // a thread not started by Qt gets its dispatcher here
        std::lock_guard lock(mutex);
        if (!receiver)
            receiver = std::make_unique<Receiver>(*this);
    }
    /** Queues a send; false when the thread has gone. */
    bool QueueSend(std::shared_ptr<SendRequest> request)
    {
        std::lock_guard lock(mutex);
        if (!alive || !receiver)
            return false;
        sends.push_back(std::move(request));
        QCoreApplication::postEvent(receiver.get(), new QEvent(kWakeEvent));
        changed.notify_all();
        return true;
    }
    bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        std::lock_guard lock(mutex);
        if (!alive || !receiver)
            return false;
        QCoreApplication::postEvent(receiver.get(), new PostedMessage(hwnd, message, wParam, lParam));
        return true;
    }
    void HandleSends();
    void Shutdown();
};

void Complete(SendRequest& request, LRESULT result)
{
    std::lock_guard lock(request.sender->mutex);
    request.result = result;
    request.done = true;
    request.sender->changed.notify_all();
}

/** The handle table. Handles count up from a 64-bit counter and are never reused. */
struct WindowEntry {
    wq::win::MessageTarget* target;
    std::shared_ptr<Mailbox> mailbox;
    bool destroying = false;
};

/** Runs the window procedure; on a thread whose stalls are watched, as the message it handles. */
LRESULT CallTarget(wq::win::MessageTarget* target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!wq::win::IsStallWatchedThread())
        return target->WindowProc(hwnd, message, wParam, lParam);
    const wq::win::DispatchScope scope(message, target->TargetType());
    return target->WindowProc(hwnd, message, wParam, lParam);
}

class WindowTable {
public:
    HWND Add(wq::win::MessageTarget* target, std::shared_ptr<Mailbox> mailbox)
    {
        std::lock_guard lock(m_mutex);
        m_next += 4;
        m_windows.emplace(m_next, WindowEntry{target, std::move(mailbox)});
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(m_next));
    }
    bool Find(HWND hwnd, WindowEntry& entry)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(reinterpret_cast<uintptr_t>(hwnd));
        if (it == m_windows.end())
            return false;
        entry = it->second;
        return true;
    }
    /** The target of a window that the calling thread owns, else null. Found without copying
     *  the entry: windows are looked up for every call on them, many thousands a second while the
     *  window probe lists a dialog, and a copy takes and drops a reference to the mailbox. */
    wq::win::MessageTarget* FindOwnTarget(HWND hwnd)
    {
        const std::thread::id self = std::this_thread::get_id();
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(reinterpret_cast<uintptr_t>(hwnd));
        return it != m_windows.end() && it->second.mailbox->thread == self ? it->second.target : nullptr;
    }
    bool Has(HWND hwnd)
    {
        std::lock_guard lock(m_mutex);
        return m_windows.count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
    }
    /** Marks the window as being destroyed; false when it is not there or already marked. */
    bool BeginDestroy(HWND hwnd)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(reinterpret_cast<uintptr_t>(hwnd));
        if (it == m_windows.end() || it->second.destroying)
            return false;
        it->second.destroying = true;
        return true;
    }
    /** False when the handle was not there. */
    bool Remove(HWND hwnd)
    {
        std::lock_guard lock(m_mutex);
        return m_windows.erase(reinterpret_cast<uintptr_t>(hwnd)) != 0;
    }
    /** The handles removed. */
    std::vector<HWND> RemoveAllOf(const Mailbox* mailbox)
    {
        std::vector<HWND> removed;
        std::lock_guard lock(m_mutex);
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (it->second.mailbox.get() == mailbox) {
                removed.push_back(reinterpret_cast<HWND>(static_cast<uintptr_t>(it->first)));
                it = m_windows.erase(it);
            } else {
                ++it;
            }
        }
        return removed;
    }

private:
    std::mutex m_mutex;
    uint64_t m_next = 0x10000;
    std::unordered_map<uint64_t, WindowEntry> m_windows;
};

/** Who is told of handles that went away. Calls are made under the recursive lock, so that a
 *  removal waits for a call under way on another thread, and an observer may remove itself. */
struct WindowGoneObservers {
    std::recursive_mutex mutex;
    int next = 0;
    std::map<int, wq::win::WindowGoneObserver> observers;

    void Tell(HWND hwnd)
    {
        std::lock_guard lock(mutex);
        const auto snapshot = observers; // an observer may add or remove one
        for (const auto& [id, observer] : snapshot)
            if (observers.count(id) != 0)
                observer(hwnd);
    }
};

WindowGoneObservers& GoneObservers()
{
    static WindowGoneObservers observers;
    return observers;
}

WindowTable& Windows()
{
    // The observers are made first, so that they outlive the table at exit.
    GoneObservers();
    static WindowTable table;
    return table;
}

/** Owns the calling thread's mailbox and shuts it down when the thread ends. */
struct MailboxHolder {
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    ~MailboxHolder() { mailbox->Shutdown(); }
};

std::shared_ptr<Mailbox> CurrentMailboxPtr()
{
    thread_local MailboxHolder holder;
    return holder.mailbox;
}

/** Calls the window procedure of a window owned by the calling thread; 0 when it is gone. */
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    wq::win::MessageTarget* target = Windows().FindOwnTarget(hwnd);
    return target ? CallTarget(target, hwnd, message, wParam, lParam) : 0;
}

void Mailbox::HandleSends()
{
    for (;;) {
        std::shared_ptr<SendRequest> request;
        {
            std::lock_guard lock(mutex);
            if (sends.empty())
                return;
            request = std::move(sends.front());
            sends.pop_front();
        }
        Complete(*request, Deliver(request->hwnd, request->message, request->wParam, request->lParam));
    }
}

void Mailbox::Shutdown()
{
    for (HWND hwnd : Windows().RemoveAllOf(this))
        GoneObservers().Tell(hwnd);
    std::deque<std::shared_ptr<SendRequest>> pending;
    std::unique_ptr<Receiver> gone;
    {
        std::lock_guard lock(mutex);
        alive = false;
        pending.swap(sends);
        gone = std::move(receiver);
    }
    for (auto& request : pending)
        Complete(*request, 0);
    timersByQtId.clear();
    timersByWindow.clear();
    timersQueued.clear();
}

bool Receiver::event(QEvent* event)
{
    if (event->type() == kWakeEvent) {
        m_mailbox.HandleSends();
        return true;
    }
    if (event->type() == kPostedEvent) {
        // Sent messages go before posted ones, as a waiting sender is blocked.
        m_mailbox.HandleSends();
        auto* posted = static_cast<PostedMessage*>(event);
        if (posted->timer != 0) {
            // a timer killed or set anew since its tick was queued sends nothing
            m_mailbox.timersQueued.erase(posted->timer);
            const auto it = m_mailbox.timersByQtId.find(posted->timer);
            if (it == m_mailbox.timersByQtId.end() || it->second != std::make_pair(posted->hwnd, posted->wParam))
                return true;
        }
        Deliver(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        return true;
    }
    if (event->type() == QEvent::Timer) {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        auto it = m_mailbox.timersByQtId.find(qtId);
        if (it != m_mailbox.timersByQtId.end()) {
            auto [hwnd, id] = it->second;
            if (IsWindow(hwnd)) {
                // The tick is queued, not handled inside Qt's timer delivery: Qt fires no timer
                // again while its own event runs, so a handler that runs a loop of its own (a
                // modal dialog, a wait for replies) would stop its timer until it returned. Ticks
                // that find one waiting are dropped, so a slow handler is not flooded.
                if (m_mailbox.timersQueued.insert(qtId).second)
                    QCoreApplication::postEvent(this, new PostedMessage(hwnd, WM_TIMER, id, 0, qtId));
            } else { // a window detached without DestroyWindow
                killTimer(it->first);
                m_mailbox.timersByWindow.erase(it->second);
                m_mailbox.timersByQtId.erase(it);
            }
        }
        return true;
    }
    return QObject::event(event);
}

bool FindOwnWindow(HWND hwnd, WindowEntry& entry)
{
    if (!Windows().Find(hwnd, entry)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (entry.mailbox->thread != std::this_thread::get_id()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

std::u16string FoldCase(const WCHAR* name)
{
    std::u16string folded(name);
    for (auto& c : folded) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return folded;
}

} // namespace

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowEntry entry;
    if (!Windows().Find(hwnd, entry) || !entry.mailbox->Post(hwnd, message, wParam, lParam)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowEntry entry;
    if (!Windows().Find(hwnd, entry)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (entry.mailbox->thread == std::this_thread::get_id())
        return CallTarget(entry.target, hwnd, message, wParam, lParam);

    auto self = CurrentMailboxPtr();
    auto request = std::make_shared<SendRequest>(SendRequest{hwnd, message, wParam, lParam, self});
    if (!entry.mailbox->QueueSend(request)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::unique_lock lock(self->mutex);
    while (!request->done) {
        if (!self->sends.empty()) {
            lock.unlock();
            self->HandleSends();
            lock.lock();
            continue;
        }
        self->changed.wait(lock);
    }
    return request->result;
}

BOOL IsWindow(HWND hwnd) { return Windows().Has(hwnd) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hwnd)
{
    WindowEntry entry;
    if (!FindOwnWindow(hwnd, entry))
        return FALSE;
    if (!Windows().BeginDestroy(hwnd))
        return TRUE; // already on its way out: a nested call from WM_DESTROY
    Mailbox& mailbox = *entry.mailbox;
    for (auto it = mailbox.timersByWindow.begin(); it != mailbox.timersByWindow.end();) {
        if (it->first.first == hwnd) {
            if (mailbox.receiver)
                mailbox.receiver->killTimer(it->second);
            mailbox.timersByQtId.erase(it->second);
            it = mailbox.timersByWindow.erase(it);
        } else {
            ++it;
        }
    }
    CallTarget(entry.target, hwnd, WM_DESTROY, 0, 0);
    CallTarget(entry.target, hwnd, WM_NCDESTROY, 0, 0);
    Windows().Remove(hwnd);
    GoneObservers().Tell(hwnd);
    return TRUE;
}

namespace {

/** The ids of the registered message names, by folded name. */
struct RegisteredMessages {
    std::mutex mutex;
    std::unordered_map<std::u16string, UINT> ids;
    std::unordered_map<UINT, std::u16string> names; //< as first registered, for the stall lines
};

RegisteredMessages& Registered()
{
    static RegisteredMessages registered;
    return registered;
}

} // namespace

UINT RegisterWindowMessageW(const WCHAR* name)
{
    constexpr UINT kFirst = 0xC000;
    constexpr UINT kLast = 0xFFFF;
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    RegisteredMessages& registered = Registered();
    std::lock_guard lock(registered.mutex);
    auto [it, added] = registered.ids.emplace(FoldCase(name), 0);
    if (added) {
        UINT next = kFirst + static_cast<UINT>(registered.ids.size() - 1);
        if (next > kLast) {
            registered.ids.erase(it);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        it->second = next;
        registered.names.emplace(next, name);
    }
    return it->second;
}

namespace wq::win {

namespace detail {
std::string RegisteredMessageName(UINT id)
{
    RegisteredMessages& registered = Registered();
    std::lock_guard lock(registered.mutex);
    const auto found = registered.names.find(id);
    if (found == registered.names.end())
        return {};
    std::string name;
    for (char16_t c : found->second)
        name += c < 0x80 ? static_cast<char>(c) : '?'; // the names are ASCII
    return name;
}
} // namespace detail

UINT FindRegisteredMessage(const WCHAR* name)
{
    if (!name || !*name)
        return 0;
    RegisteredMessages& registered = Registered();
    std::lock_guard lock(registered.mutex);
    const auto found = registered.ids.find(FoldCase(name));
    return found != registered.ids.end() ? found->second : 0;
}

} // namespace wq::win

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc)
{
    constexpr UINT kMinimumMs = 10;
    constexpr UINT kMaximumMs = 0x7FFFFFFF;
    WindowEntry entry;
    if (timerProc) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    if (!FindOwnWindow(hwnd, entry))
        return 0;
    Mailbox& mailbox = *entry.mailbox;
    mailbox.EnsureReceiver();
    auto key = std::make_pair(hwnd, id);
    if (auto it = mailbox.timersByWindow.find(key); it != mailbox.timersByWindow.end()) {
        mailbox.receiver->killTimer(it->second);
        mailbox.timersByQtId.erase(it->second);
        mailbox.timersByWindow.erase(it);
    }
    elapse = std::min(std::max(elapse, kMinimumMs), kMaximumMs);
    int qtId = mailbox.receiver->startTimer(static_cast<int>(elapse), Qt::PreciseTimer);
    if (qtId == 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    mailbox.timersByQtId[qtId] = key;
    mailbox.timersByWindow[key] = qtId;
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    WindowEntry entry;
    if (!FindOwnWindow(hwnd, entry))
        return FALSE;
    Mailbox& mailbox = *entry.mailbox;
    auto it = mailbox.timersByWindow.find(std::make_pair(hwnd, id));
    if (it == mailbox.timersByWindow.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    mailbox.receiver->killTimer(it->second);
    mailbox.timersByQtId.erase(it->second);
    mailbox.timersByWindow.erase(it);
    return TRUE;
}

namespace wq::win {

MessageTarget::~MessageTarget() = default;

const std::type_info& MessageTarget::TargetType() const { return typeid(*this); }

HWND AttachWindow(MessageTarget* target)
{
    if (!target) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mailbox = CurrentMailboxPtr();
    mailbox->EnsureReceiver();
    return Windows().Add(target, std::move(mailbox));
}

MessageTarget* FindWindowTarget(HWND hwnd) { return Windows().FindOwnTarget(hwnd); }

void DetachWindow(HWND hwnd)
{
    if (Windows().Remove(hwnd))
        GoneObservers().Tell(hwnd);
}

int AddWindowGoneObserver(WindowGoneObserver observer)
{
    auto& gone = GoneObservers();
    std::lock_guard lock(gone.mutex);
    const int id = ++gone.next;
    gone.observers.emplace(id, std::move(observer));
    return id;
}

void RemoveWindowGoneObserver(int id)
{
    auto& gone = GoneObservers();
    std::lock_guard lock(gone.mutex);
    gone.observers.erase(id);
}

bool IsWindowOnCurrentThread(HWND hwnd) { return Windows().FindOwnTarget(hwnd) != nullptr; }

MessageWindow::MessageWindow(Handler handler) : m_handler(std::move(handler)) {}

MessageWindow::~MessageWindow() { Destroy(); }

bool MessageWindow::Create()
{
    if (m_hwnd && IsWindow(m_hwnd))
        return false;
    m_hwnd = AttachWindow(this);
    return m_hwnd != nullptr;
}

void MessageWindow::Destroy()
{
    if (!m_hwnd)
        return;
    // From a foreign thread the window cannot be sent its last messages; it is only taken out of
    // the table, so that nothing reaches this object any more.
    if (!::DestroyWindow(m_hwnd))
        DetachWindow(m_hwnd);
    m_hwnd = nullptr;
}

const std::type_info& MessageWindow::TargetType() const
{
    // The handler tells more than the hidden window: a lambda's type names the function it is in.
    return m_handler ? m_handler.target_type() : typeid(*this);
}

LRESULT MessageWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_handler ? m_handler(hwnd, message, wParam, lParam) : 0;
}

} // namespace wq::win

#include "platform/win/StallDetector.h"

#include "xutil/concurrency/ActiveObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include <csignal>
#include <cstring>

#include <cxxabi.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wq::win {

namespace detail {
/** The name a registered message was registered with; empty for an id nobody registered. */
std::string RegisteredMessageName(UINT id);
} // namespace detail

namespace {

using namespace std::chrono;

enum class FrameKind : uint8_t { kEvent = 1, kMessage = 2, kNamed = 3 };

/**
 * One entry of the watched thread's stack of what it dispatches. The watched thread alone writes
 * it; the watchdog reads it, and the sequence number (odd while a write is under way) tells it a
 * read that met a write, so that a kind is never taken with another entry's subject.
 */
struct Frame {
    std::atomic<uint32_t> sequence{0};
    std::atomic<uint8_t> kind{0};
    std::atomic<uint32_t> code{0};
    std::atomic<const void*> subject{nullptr}; //< a std::type_info or a string of static storage
};

constexpr size_t kFrames = 16; //< deeper entries are counted, not kept
constexpr size_t kFramesTold = 4;

/** What the watchdog sees of the watched thread. */
struct Watched {
    std::atomic<uint64_t> answers{0};  //< the watchdog's questions the thread answered
    std::atomic<bool> asked{false};    //< a question waits for the thread
    std::atomic<bool> idle{false};
    std::atomic<bool> entered{false}; //< the thread has been in its event loop once
    std::atomic<bool> retired{false};
    std::atomic<uint32_t> depth{0};
    std::array<Frame, kFrames> frames;
    pid_t tid = 0;

    void Answer() noexcept
    {
        answers.store(answers.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        asked.store(false, std::memory_order_release);
    }
    void Push(FrameKind kind, uint32_t code, const void* subject) noexcept
    {
        const uint32_t at = depth.load(std::memory_order_relaxed);
        if (at < kFrames) {
            Frame& frame = frames[at];
            const uint32_t sequence = frame.sequence.load(std::memory_order_relaxed);
            frame.sequence.store(sequence + 1, std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_release);
            frame.kind.store(static_cast<uint8_t>(kind), std::memory_order_relaxed);
            frame.code.store(code, std::memory_order_relaxed);
            frame.subject.store(subject, std::memory_order_relaxed);
            frame.sequence.store(sequence + 2, std::memory_order_release);
        }
        depth.store(at + 1, std::memory_order_release);
    }
    void Pop() noexcept
    {
        const uint32_t at = depth.load(std::memory_order_relaxed);
        if (at > 0)
            depth.store(at - 1, std::memory_order_release);
    }
};

thread_local Watched* t_watched = nullptr;

/**
 * The watchdog's question to the watched thread: an event posted behind whatever the thread has
 * queued, answered when the thread gets to it. A thread that dispatches events one inside
 * another (a handler that builds windows sends them by the hundred) or works through a flood of
 * posted ones is not answering until it gets this far: only the answer, or a wait in the loop,
 * counts as being back.
 */
class Question final : public QObject {
public:
    explicit Question(Watched& watched) : m_watched(watched) {}

    /** Any thread: asks, unless a question waits already or no event loop can answer. */
    void Ask()
    {
        if (m_watched.asked.exchange(true, std::memory_order_acq_rel))
            return;
        if (QCoreApplication::instance() == nullptr) {
            m_watched.asked.store(false, std::memory_order_release);
            return;
        }
        QCoreApplication::postEvent(this, new QEvent(Type()));
    }

    bool event(QEvent* event) override
    {
        if (event->type() != Type())
            return QObject::event(event);
        m_watched.Answer();
        return true;
    }

private:
    static QEvent::Type Type()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    Watched& m_watched;
};
std::atomic<bool> g_detecting{false}; //< one detector at a time

std::string Demangled(const char* name)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && plain != nullptr ? plain : name;
    std::free(plain);
    return text;
}

std::string EventName(uint32_t type)
{
    static const QMetaEnum names = QMetaEnum::fromType<QEvent::Type>();
    const char* name = names.valueToKey(static_cast<int>(type));
    return name != nullptr ? std::string(name) : "event " + std::to_string(type);
}

std::string Describe(const Frame& frame)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint32_t before = frame.sequence.load(std::memory_order_acquire);
        if ((before & 1) != 0)
            continue;
        const auto kind = static_cast<FrameKind>(frame.kind.load(std::memory_order_relaxed));
        const uint32_t code = frame.code.load(std::memory_order_relaxed);
        const void* subject = frame.subject.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (frame.sequence.load(std::memory_order_relaxed) != before || subject == nullptr)
            continue;
        switch (kind) {
        case FrameKind::kEvent:
            return EventName(code) + " to " + static_cast<const char*>(subject);
        case FrameKind::kMessage:
            return MessageName(code) + " to " + Demangled(static_cast<const std::type_info*>(subject)->name());
        case FrameKind::kNamed:
            return static_cast<const char*>(subject);
        }
        return "?";
    }
    return "?"; //< the thread is moving on
}

std::string DescribeThread(const Watched& watched)
{
    const uint32_t depth = watched.depth.load(std::memory_order_acquire);
    if (depth == 0)
        return "no event (outside the event loop)";
    std::string text;
    const uint32_t kept = std::min<uint32_t>(depth, kFrames);
    for (uint32_t i = 0; i < kept && i < kFramesTold; ++i) {
        if (!text.empty())
            text += " < ";
        text += Describe(watched.frames[kept - 1 - i]);
    }
    if (depth > kFramesTold)
        text += " < ...";
    return text;
}

ThreadTimes ReadThreadTimes(pid_t tid)
{
    // "<ns on a processor> <ns waiting in a run queue> <time slices>"
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    long long onCpu = 0;
    long long queued = 0;
    if (!(in >> onCpu >> queued))
        return {};
    return {onCpu / 1000000, queued / 1000000};
}

int64_t Spent(int64_t after, int64_t before) { return after < 0 || before < 0 ? -1 : std::max<int64_t>(after - before, 0); }

/**
 * The line of the stall under way, for a SIGTERM that ends the program during it. The watchdog
 * writes the buffer the signal handler does not read and then hands it over; the handler only
 * reads and writes (both async-signal-safe).
 */
struct PendingLine {
    char text[2][512];
    std::atomic<int> shown{0};      //< the buffer the handler reads
    std::atomic<size_t> length{0};  //< 0: no stall under way
    std::atomic<bool> told{false};  //< written by the handler
};
PendingLine g_pending;
std::atomic<bool> g_termInstalled{false};
struct sigaction g_previousTerm {};

void TermHandler(int sig)
{
    const int savedErrno = errno;
    const size_t length = g_pending.length.load();
    if (length > 0 && !g_pending.told.exchange(true)) {
        const char* text = g_pending.text[g_pending.shown.load()];
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
    }
    sigaction(sig, &g_previousTerm, nullptr);
    errno = savedErrno;
    raise(sig);
}

void InstallTermHandler()
{
    // Only over the default handling: a program that handles SIGTERM itself keeps its handler.
    struct sigaction current {};
    if (sigaction(SIGTERM, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO) != 0 || g_termInstalled.exchange(true))
        return;
    struct sigaction action {};
    action.sa_handler = TermHandler;
    sigemptyset(&action.sa_mask);
    g_previousTerm = current;
    sigaction(SIGTERM, &action, nullptr);
}

void SetPendingLine(const std::optional<Stall>& stall)
{
    if (!stall) {
        g_pending.length = 0;
        return;
    }
    const std::string line = StallLine(*stall) + "\n";
    const int next = 1 - g_pending.shown.load();
    const size_t length = std::min(line.size(), sizeof g_pending.text[next]);
    std::memcpy(g_pending.text[next], line.data(), length);
    g_pending.length = 0; // never a length of one buffer with the other's text
    g_pending.shown = next;
    g_pending.length = length;
}

void WriteToStandardError(const std::string& line)
{
    const std::string whole = line + "\n";
    // One write, so that the line stays whole among other threads' output.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, whole.data(), whole.size());
}

} // namespace

// ---- lines ------------------------------------------------------------------------------------

std::string StallLine(const Stall& stall)
{
    std::ostringstream line;
    line << "wq-stall ms=" << stall.away.count() << " cpu_ms=" << stall.times.cpuMs
         << " queue_ms=" << stall.times.queueMs << " in=" << stall.what;
    return line.str();
}

std::string StallExitLine(uint64_t stalls, milliseconds longest)
{
    return "wq-stall-exit stalls=" + std::to_string(stalls) + " longest_ms=" + std::to_string(longest.count());
}

// ---- the decisions ----------------------------------------------------------------------------

StallWatch::StallWatch(milliseconds threshold, Probe probe) : m_threshold(threshold), m_probe(std::move(probe)) {}

std::optional<Stall> StallWatch::look(TimePoint now, uint64_t answers, bool idle)
{
    if (!m_started) {
        m_started = true;
        m_answers = answers;
        m_progress = now;
        return std::nullopt;
    }
    if (idle || answers != m_answers) {
        std::optional<Stall> ended;
        if (m_stalled)
            ended = end(now);
        m_answers = answers;
        m_progress = now;
        m_before.reset();
        return ended;
    }
    // Away since the last look that saw it move: its times from now on are the stall's.
    if (!m_before)
        m_before = m_probe.times ? m_probe.times() : ThreadTimes{};
    if (!m_stalled && now - m_progress > m_threshold) {
        m_stalled = true;
        m_what = m_probe.describe ? m_probe.describe() : std::string();
    }
    return std::nullopt;
}

std::optional<Stall> StallWatch::current(TimePoint now) const
{
    if (!m_stalled)
        return std::nullopt;
    Stall stall;
    stall.away = duration_cast<milliseconds>(now - m_progress);
    const ThreadTimes after = m_probe.times ? m_probe.times() : ThreadTimes{};
    const ThreadTimes before = m_before.value_or(ThreadTimes{});
    stall.times = {Spent(after.cpuMs, before.cpuMs), Spent(after.queueMs, before.queueMs)};
    stall.what = m_what;
    return stall;
}

std::optional<Stall> StallWatch::finish(TimePoint now)
{
    if (!m_stalled)
        return std::nullopt;
    return end(now);
}

Stall StallWatch::end(TimePoint now)
{
    Stall stall = *current(now);
    m_what.clear();
    m_stalled = false;
    ++m_stalls;
    m_longest = std::max(m_longest, stall.away);
    return stall;
}

// ---- the watchdog -----------------------------------------------------------------------------

struct StallDetector::Impl {
    explicit Impl(Options given)
        : options(std::move(given)),
          watch(options.threshold, {[this] { return DescribeThread(watched); }, [this] { return ReadThreadTimes(watched.tid); }})
    {
        if (!options.sink) {
            options.sink = WriteToStandardError;
            toStandardError = true;
        }
    }

    Options options;
    bool toStandardError = false;
    Watched watched;
    std::unique_ptr<Question> question; //< lives on the watched thread
    mutable std::mutex mutex; //< guards watch
    StallWatch watch;
    bool owner = false;       //< this detector watches (not a second one in the process)
    concurrency::ActiveObject watchdog{"wq-stall"};
};

StallDetector::StallDetector() : StallDetector(Options{}) {}

StallDetector::StallDetector(Options options) : m_impl(std::make_unique<Impl>(std::move(options)))
{
    if (g_detecting.exchange(true))
        return; // one detector per process: a second one watches nothing
    m_impl->owner = true;
    m_impl->watched.tid = static_cast<pid_t>(::syscall(SYS_gettid));
    if (m_impl->toStandardError)
        InstallTermHandler(); // the lines go to standard error: so does a stall cut short
    t_watched = &m_impl->watched;
    m_impl->question = std::make_unique<Question>(m_impl->watched);
    Impl* impl = m_impl.get();
    impl->watchdog.start([impl](const concurrency::StopToken& stop) {
        while (stop.waitFor(impl->options.look)) {
            const bool retired = impl->watched.retired.load();
            // A thread still starting (not yet in its event loop) answers nobody yet.
            if (!retired && !impl->watched.entered.load(std::memory_order_acquire))
                continue;
            const bool idle = impl->watched.idle.load(std::memory_order_relaxed);
            if (!retired && !idle)
                impl->question->Ask();
            std::optional<Stall> ended;
            {
                std::lock_guard lock(impl->mutex);
                const auto now = steady_clock::now();
                ended = retired ? impl->watch.finish(now)
                                : impl->watch.look(now, impl->watched.answers.load(std::memory_order_relaxed), idle);
                // Under the lock: whoever sees the stall sees its line handed over.
                if (impl->toStandardError)
                    SetPendingLine(impl->watch.current(now));
            }
            if (ended)
                impl->options.sink(StallLine(*ended));
            if (retired)
                return;
        }
    });
}

StallDetector::~StallDetector()
{
    if (!m_impl->owner)
        return;
    m_impl->watchdog.stop();
    SetPendingLine(std::nullopt);
    std::optional<Stall> ended;
    uint64_t stalls = 0;
    milliseconds longest{0};
    {
        std::lock_guard lock(m_impl->mutex);
        ended = m_impl->watch.finish(steady_clock::now());
        stalls = m_impl->watch.stalls();
        longest = m_impl->watch.longest();
    }
    if (ended)
        m_impl->options.sink(StallLine(*ended));
    m_impl->options.sink(StallExitLine(stalls, longest));
    m_impl->question.reset(); // with the questions still posted to it
    if (t_watched == &m_impl->watched)
        t_watched = nullptr;
    g_detecting = false;
}

uint64_t StallDetector::stalls() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->watch.stalls();
}

milliseconds StallDetector::longest() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->watch.longest();
}

bool StallDetector::stalled() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->watch.stalled();
}

void StallDetector::SetIdle(bool idle) noexcept
{
    if (Watched* watched = t_watched) {
        watched->idle.store(idle, std::memory_order_relaxed);
        if (!watched->entered.load(std::memory_order_relaxed))
            watched->entered.store(true, std::memory_order_release);
    }
}

void StallDetector::Retire() noexcept
{
    if (Watched* watched = t_watched)
        watched->retired.store(true);
}

bool IsStallWatchedThread() noexcept { return t_watched != nullptr; }

// ---- scopes -----------------------------------------------------------------------------------

EventScope::EventScope(int type, const char* className) noexcept
{
    Watched* watched = t_watched;
    if (watched == nullptr)
        return;
    if (watched->idle.load(std::memory_order_relaxed))
        watched->idle.store(false, std::memory_order_relaxed);
    watched->Push(FrameKind::kEvent, static_cast<uint32_t>(type), className != nullptr ? className : "?");
    m_pushed = true;
}

EventScope::~EventScope()
{
    // The thread may have stopped being watched meanwhile (the detector ended in the event).
    if (Watched* watched = t_watched; m_pushed && watched != nullptr)
        watched->Pop();
}

DispatchScope::DispatchScope(UINT message, const std::type_info& window) noexcept
{
    if (Watched* watched = t_watched) {
        watched->Push(FrameKind::kMessage, message, &window);
        m_pushed = true;
    }
}

DispatchScope::~DispatchScope()
{
    if (Watched* watched = t_watched; m_pushed && watched != nullptr)
        watched->Pop();
}

StallScope::StallScope(const char* name) noexcept
{
    if (Watched* watched = t_watched; watched != nullptr && name != nullptr) {
        watched->Push(FrameKind::kNamed, 0, name);
        m_pushed = true;
    }
}

StallScope::~StallScope()
{
    if (Watched* watched = t_watched; m_pushed && watched != nullptr)
        watched->Pop();
}

// ---- message names ----------------------------------------------------------------------------

std::string MessageName(UINT message)
{
    struct Named {
        UINT message;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {0x0001, "WM_CREATE"},       {0x0002, "WM_DESTROY"},       {0x0003, "WM_MOVE"},
        {0x0005, "WM_SIZE"},         {0x0006, "WM_ACTIVATE"},      {0x0007, "WM_SETFOCUS"},
        {0x0008, "WM_KILLFOCUS"},    {0x000A, "WM_ENABLE"},        {0x000C, "WM_SETTEXT"},
        {0x000D, "WM_GETTEXT"},      {0x000F, "WM_PAINT"},         {0x0010, "WM_CLOSE"},
        {0x0014, "WM_ERASEBKGND"},   {0x0018, "WM_SHOWWINDOW"},    {0x0020, "WM_SETCURSOR"},
        {0x002B, "WM_DRAWITEM"},     {0x002C, "WM_MEASUREITEM"},   {0x004E, "WM_NOTIFY"},
        {0x007B, "WM_CONTEXTMENU"},  {0x0082, "WM_NCDESTROY"},     {0x0085, "WM_NCPAINT"},
        {0x0100, "WM_KEYDOWN"},      {0x0101, "WM_KEYUP"},         {0x0102, "WM_CHAR"},
        {0x0104, "WM_SYSKEYDOWN"},   {0x0105, "WM_SYSKEYUP"},      {0x0110, "WM_INITDIALOG"},
        {0x0111, "WM_COMMAND"},      {0x0112, "WM_SYSCOMMAND"},    {0x0113, "WM_TIMER"},
        {0x0114, "WM_HSCROLL"},      {0x0115, "WM_VSCROLL"},       {0x0200, "WM_MOUSEMOVE"},
        {0x0201, "WM_LBUTTONDOWN"},  {0x0202, "WM_LBUTTONUP"},     {0x0203, "WM_LBUTTONDBLCLK"},
        {0x0204, "WM_RBUTTONDOWN"},  {0x0205, "WM_RBUTTONUP"},     {0x0206, "WM_RBUTTONDBLCLK"},
        {0x020A, "WM_MOUSEWHEEL"},   {0x0312, "WM_HOTKEY"},        {0x0363, "WM_IDLEUPDATECMDUI"},
    };
    for (const Named& named : kNames)
        if (named.message == message)
            return named.name;
    if (message >= 0xC000 && message <= 0xFFFF) {
        std::string name = detail::RegisteredMessageName(message);
        if (!name.empty())
            return name;
    }
    char text[32];
    if (message >= 0x8000 && message < 0xC000)
        std::snprintf(text, sizeof text, "WM_APP+0x%X", message - 0x8000);
    else if (message >= 0x0400 && message < 0x8000)
        std::snprintf(text, sizeof text, "WM_USER+0x%X", message - 0x0400);
    else
        std::snprintf(text, sizeof text, "message 0x%04X", message);
    return text;
}

} // namespace wq::win

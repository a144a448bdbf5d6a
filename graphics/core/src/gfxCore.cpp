/*
 * Runs the engine's life cycle and its frame loop. Start-up builds the renderer, the timer and the
 * overlays, and shutdown releases them. A frame consists of two rounds of listener calls, each
 * given the time since the previous round; the loop makes no draw call itself. Listeners are added
 * and removed through pending sets under a lock, and the frame functions move those changes into
 * the active set between rounds.
 */
#include "graphics/core/include/gfxCore.h"

#include "graphics/core/include/gfxD3D9Renderer.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <ctime>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxCore.cpp";

class MonotonicClock : public TimerClock {
public:
    int64_t counter() override
    {
        // The raw clock is not adjusted by time synchronisation, whereas the one behind
        // tickCount() is, so the two can slowly drift apart; correctedElapsed() reconciles them.
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
        return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    int64_t frequency() override { return 1000000000; }
    uint32_t tickCount() override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Keeps the low 32 bits, so the count wraps after about 49.7 days; callers work with
        // differences.
        return uint32_t(int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
    }
};

int64_t scaled(int64_t value, int64_t numerator, int64_t denominator)
{
    // The product needs 128 bits: nanoseconds times 1000000 would overflow 64 bits after about two
    // and a half hours. The division truncates toward zero.
    return int64_t(__int128(value) * numerator / denominator);
}
} // namespace

FrameListener::~FrameListener() = default;
// True means carry on, so a listener that does not override these never stops the loop.
bool FrameListener::frameStarted(const FrameEvent&) { return true; }
bool FrameListener::frameEnded(const FrameEvent&) { return true; }

Timer::~Timer() = default;
TimerClock::~TimerClock() = default;

std::shared_ptr<TimerClock> systemTimerClock()
{
    static const std::shared_ptr<TimerClock> clock = std::make_shared<MonotonicClock>();
    return clock;
}

// ---- Win32Timer ----
// Counter readings are consistent across processors here, so no reading is tied to one of them.

Win32Timer::Win32Timer(std::shared_ptr<TimerClock> clock)
    : m_clock(std::move(clock)), m_startTick(0), m_lastElapsed(0), m_startCount(0),
      m_frequency(1)
{
    reset();
}

void Win32Timer::reset()
{
    m_frequency = m_clock->frequency();
    // The frequency is used as a divisor, so zero must not get through.
    if (m_frequency <= 0)
        m_frequency = 1;
    // Both starting points are taken together, because correctedElapsed() compares the time passed
    // on each.
    m_startCount = m_clock->counter();
    m_startTick = m_clock->tickCount();
    m_lastElapsed = 0;
}

// Measures with the fine counter but checks it against the coarse tick count. If the two disagree
// by more than 100 ms, the starting point is shifted so that the counter agrees with the ticks
// from then on.
int64_t Win32Timer::correctedElapsed()
{
    int64_t elapsed = m_clock->counter() - m_startCount;
    int64_t ms = scaled(elapsed, 1000, m_frequency);
    // Unsigned subtraction survives a wrap of the tick count: from 4294967290 to 10 is 16.
    const uint32_t ticks = m_clock->tickCount() - m_startTick;
    const int32_t offset = int32_t(ms - int64_t(ticks));
    if (offset < -100 || offset > 100) {
        int64_t adjustment = scaled(offset, m_frequency, 1000);
        // Limits the step back so that the corrected time does not fall below the last one
        // returned. With 5000 ms on the counter and 4000 on the ticks the offset is 1000; if 4500
        // was returned before, only 500 is taken off and the result is 4500. A negative offset
        // moves the time forward.
        adjustment = std::min(adjustment, elapsed - m_lastElapsed);
        m_startCount += adjustment;
        elapsed -= adjustment;
    }
    m_lastElapsed = elapsed;
    return elapsed;
}

uint32_t Win32Timer::getElapsedMilliseconds()
{
    return uint32_t(scaled(correctedElapsed(), 1000, m_frequency));
}

uint32_t Win32Timer::getElapsedMicroseconds()
{
    // Wraps after about 71 minutes, so only differences over shorter spans are meaningful.
    return uint32_t(scaled(correctedElapsed(), 1000000, m_frequency));
}

// ---- Core ----

Core* Core::instance() { return SingletonHolder<Core, Mutex>::instance(); }
void Core::destroy() { SingletonHolder<Core, Mutex>::destroy(); }

Core::Core()
    : m_logManager(LogManager::instance()), m_timer(nullptr), m_renderer(nullptr),
      m_overlayManager(nullptr), m_panelFactory(nullptr), m_lastEventTime(0),
      m_initialized(false), m_timerClock(systemTimerClock())
{
}

Core::~Core()
{
    // Must come before the log manager is destroyed, since shutdown() writes messages and uses
    // m_logManager.
    shutdown();
    LogManager::destroy();
    m_logManager = nullptr;
    MutexGuard guard(m_listenerLock);
    m_listeners.clear();
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
}

RenderWindow* Core::initialize(void* nativeWindow)
{
    // A second call returns null, not the existing window.
    if (m_initialized)
        return nullptr;
    WQG_LOG(LPL_INFORMATION, "Velmora Graphics Engine Version 0.1.0 Start Up!", 55);
    RenderWindow* window = initRenderer(nativeWindow);
    initTimer();
    initOverlay();
    // Set only after every step has succeeded; if the renderer throws, initialize() can be called
    // again.
    m_initialized = true;
    WQG_LOG(LPL_INFORMATION, "Velmora Graphics Engine initialized!", 65);
    return window;
}

void Core::shutdown()
{
    if (!m_initialized)
        return;
    WQG_LOG(LPL_INFORMATION, "Stop Velmora Graphics Engine!", 75);
    {
        MutexGuard guard(m_listenerLock);
        // Only the pointers are dropped; the listeners belong to whoever added them.
        m_listeners.clear();
        m_pendingRemovals.clear();
        m_pendingAdditions.clear();
        m_pendingAdditionCount = 0;
        m_pendingRemovalCount = 0;
    }
    releaseTimer();
    // Overlays go before the renderer, the reverse of the order in which they were built.
    releaseOverlay();
    releaseRenderer();
    // The closing message below is therefore logged after the log listeners have been removed.
    m_logManager->removeAllLogListeners();
    m_initialized = false;
    WQG_LOG(LPL_INFORMATION, "Velmora Graphics Engine Shutdown!", 89);
}

// A renderer whose initialisation failed is released at once, so the core holds nothing.
RenderWindow* Core::initRenderer(void* nativeWindow)
{
    auto renderer = std::make_unique<D3D9Renderer>();
    // Published before initialize() runs, so code that calls back into the core meanwhile can
    // already reach the renderer.
    m_renderer = renderer.get();
    try {
        RenderWindow* window = m_renderer->initialize(nativeWindow);
        // Ownership passes to m_renderer only here; on the failure path the unique_ptr still
        // deletes the renderer.
        renderer.release();
        return window;
    } catch (...) {
        m_renderer = nullptr;
        renderer->shutdown();
        throw;
    }
}

void Core::initTimer()
{
    m_timer = new Win32Timer(m_timerClock);
    // Without this starting value the first frame event would not be measured from the end of
    // timer setup.
    m_lastEventTime = m_timer->getElapsedMilliseconds();
}

void Core::initOverlay()
{
    m_overlayManager = new OverlayManager();
    m_panelFactory = new OverlayElementPanelFactory();
    m_overlayManager->addOverlayElementFactory(m_panelFactory);
}

void Core::releaseRenderer()
{
    if (!m_renderer)
        return;
    m_renderer->shutdown();
    delete m_renderer;
    m_renderer = nullptr;
}

void Core::releaseTimer()
{
    delete m_timer;
    m_timer = nullptr;
}

void Core::releaseOverlay()
{
    // The manager goes first because the factory registered with it must outlive it.
    delete m_overlayManager;
    m_overlayManager = nullptr;
    delete m_panelFactory;
    m_panelFactory = nullptr;
}

void Core::setTimerClock(std::shared_ptr<TimerClock> clock)
{
    // Null restores the system clock. A running timer keeps the clock it was built with, so a
    // change counts from the next initialize().
    m_timerClock = clock ? std::move(clock) : systemTimerClock();
}

FrameEvent Core::makeFrameEvent()
{
    FrameEvent event{0.0f};
    if (!m_timer)
        return event;
    const uint32_t now = m_timer->getElapsedMilliseconds();
    // Both kinds of event share m_lastEventTime, so each measures from the previous event, not
    // from the previous frame. With a start at 100 ms, an end at 110 and a start at 116, the last
    // two events carry 0.010 and 0.006 seconds. Without a timer the value is 0.
    event.elapsedSeconds = float(now - m_lastEventTime) * 0.001f;
    m_lastEventTime = now;
    return event;
}

void Core::applyPendingAdditions()
{
    // Reading the atomic count first spares a frame without changes the lock.
    if (m_pendingAdditionCount.load() == 0)
        return;
    MutexGuard guard(m_listenerLock);
    m_listeners.insert(m_pendingAdditions.begin(), m_pendingAdditions.end());
    m_pendingAdditions.clear();
    m_pendingAdditionCount = 0;
}

void Core::applyPendingRemovals()
{
    if (m_pendingRemovalCount.load() == 0)
        return;
    MutexGuard guard(m_listenerLock);
    for (FrameListener* listener : m_pendingRemovals)
        m_listeners.erase(listener);
    m_pendingRemovals.clear();
    m_pendingRemovalCount = 0;
}

bool Core::invokeFrameStarted()
{
    const FrameEvent event = makeFrameEvent();
    // Additions before removals, so a listener both added and removed since the last frame ends up
    // absent.
    applyPendingAdditions();
    applyPendingRemovals();
    // Callbacks may add or remove listeners, since those calls touch only the pending sets and not
    // the set being walked. The first false ends the round, and the remaining listeners are not
    // called.
    for (FrameListener* listener : m_listeners)
        if (!listener->frameStarted(event))
            return false;
    return true;
}

bool Core::invokeFrameEnded()
{
    const FrameEvent event = makeFrameEvent();
    // Additions wait for the next frame start, so a listener added in mid-frame does not get
    // frameEnded without its frameStarted.
    applyPendingRemovals();
    for (FrameListener* listener : m_listeners)
        if (!listener->frameEnded(event))
            return false;
    return true;
}

bool Core::renderOneFrame()
{
    if (!invokeFrameStarted())
        return false;
    return invokeFrameEnded();
}

void Core::run()
{
    // Returns as soon as a listener answers false; if that happens in the first round, the second
    // is skipped.
    while (invokeFrameStarted() && invokeFrameEnded()) {
    }
}

void Core::addFrameListener(FrameListener* listener)
{
    MutexGuard guard(m_listenerLock);
    if (m_pendingRemovals.erase(listener)) {
        m_pendingRemovalCount = m_pendingRemovals.size();
        return;
    }
    m_pendingAdditions.insert(listener);
    m_pendingAdditionCount = m_pendingAdditions.size();
}

void Core::removeFrameListener(FrameListener* listener)
{
    MutexGuard guard(m_listenerLock);
    // Takes effect when the next round begins, so the listener must stay alive until then and may
    // still be called in the current one.
    m_pendingRemovals.insert(listener);
    m_pendingRemovalCount = m_pendingRemovals.size();
}

Core::FrameListenerIterator Core::getFrameListenerIterator()
{
    // The lock covers only the creation of the iterator. The caller's walk must not overlap a
    // frame or shutdown(), which change the set.
    MutexGuard guard(m_listenerLock);
    return {m_listeners.begin(), m_listeners.end()};
}

Core::FrameListenerConstIterator Core::getFrameListenerConstIterator()
{
    MutexGuard guard(m_listenerLock);
    return {m_listeners.cbegin(), m_listeners.cend()};
}

// This and the next three getters need an initialized core, since they go straight through
// m_renderer; getRenderWindow() returns null without one.
TextureManager* Core::getTextureManager() const { return m_renderer->getTextureManager(); }
MaterialManager* Core::getMaterialManager() const { return m_renderer->getMaterialManager(); }
VertexBufferManager* Core::getVertexBufferManager() const
{
    return m_renderer->getVertexBufferManager();
}
GpuProgramManager* Core::getGpuProgramManager() const { return m_renderer->getGpuProgramManager(); }

RenderWindow* Core::getRenderWindow(void* nativeWindow) const
{
    return m_renderer ? m_renderer->getRenderWindow(nativeWindow) : nullptr;
}

void Core::addLogListener(LogListener* listener) { m_logManager->addLogListener(listener); }
void Core::removeLogListener(LogListener* listener) { m_logManager->removeLogListener(listener); }

} // namespace wq::graphics

#pragma once

#include "graphics/core/include/gfxMutex.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>

namespace wq::graphics {

struct FrameEvent {
    float elapsedSeconds;
};

/** Returning false from either callback asks the frame loop to stop. */
class WQGRAPHICS_API FrameListener {
public:
    virtual ~FrameListener();
    virtual bool frameStarted(const FrameEvent& event);
    virtual bool frameEnded(const FrameEvent& event);
};

class WQGRAPHICS_API Timer {
public:
    virtual ~Timer();
    virtual void reset() = 0;
    virtual uint32_t getElapsedMilliseconds() = 0;
    virtual uint32_t getElapsedMicroseconds() = 0;
    /** The same reading as getElapsedMilliseconds. */
    uint32_t getMilliseconds() { return getElapsedMilliseconds(); }
};

/** The readings a timer takes: a high-resolution counter and the system's millisecond tick. */
class WQGRAPHICS_API TimerClock {
public:
    virtual ~TimerClock();
    virtual int64_t counter() = 0;
    virtual int64_t frequency() = 0;
    virtual uint32_t tickCount() = 0;
};

/** The process's monotonic clocks. */
WQGRAPHICS_API std::shared_ptr<TimerClock> systemTimerClock();

/**
 * The engine timer: counter readings, pulled back to the tick count when the counter jumps by
 * more than 100 ms, and never below the previous reading.
 */
class WQGRAPHICS_API Win32Timer : public Timer {
public:
    explicit Win32Timer(std::shared_ptr<TimerClock> clock = systemTimerClock());
    void reset() override;
    uint32_t getElapsedMilliseconds() override;
    uint32_t getElapsedMicroseconds() override;

private:
    int64_t correctedElapsed();

    std::shared_ptr<TimerClock> m_clock;
    uint32_t m_startTick;
    int64_t m_lastElapsed;
    int64_t m_startCount;
    int64_t m_frequency;
};

/**
 * The engine's entry object: starts the engine for one native window, owns the renderer, the
 * timer and the overlay manager, and dispatches frame events. Frame listeners may be added and
 * removed from any thread; the change takes effect at the next dispatch.
 */
class WQGRAPHICS_API Core {
public:
    using FrameListenerSet = std::set<FrameListener*>;
    using FrameListenerIterator = STLIteratorWrapper<FrameListenerSet, DereferenceIterator>;
    using FrameListenerConstIterator = STLConstIteratorWrapper<FrameListenerSet, DereferenceIterator>;

    static Core* instance();
    static void destroy();

    RenderWindow* initialize(void* nativeWindow);
    bool isInitialized() const { return m_initialized; }
    void shutdown();

    bool invokeFrameStarted();
    bool invokeFrameEnded();
    bool renderOneFrame();
    void run();
    bool updateAllRenderTargets() { return true; }
    void addFrameListener(FrameListener* listener);
    void removeFrameListener(FrameListener* listener);
    FrameListenerIterator getFrameListenerIterator();
    FrameListenerConstIterator getFrameListenerConstIterator();

    Renderer* getRenderer() const { return m_renderer; }
    OverlayManager* getOverlayManager() const { return m_overlayManager; }
    Timer* getTimer() const { return m_timer; }
    LogManager* getLogManager() const { return m_logManager; }
    TextureManager* getTextureManager() const;
    MaterialManager* getMaterialManager() const;
    VertexBufferManager* getVertexBufferManager() const;
    GpuProgramManager* getGpuProgramManager() const;
    RenderWindow* getRenderWindow(void* nativeWindow) const;
    void addLogListener(LogListener* listener);
    void removeLogListener(LogListener* listener);

    /** The clock of the timers that initialize() makes from now on (tests replace it). */
    void setTimerClock(std::shared_ptr<TimerClock> clock);

private:
    template <class, class> friend class SingletonHolder;
    Core();
    ~Core();

    RenderWindow* initRenderer(void* nativeWindow);
    void initTimer();
    void initOverlay();
    void releaseRenderer();
    void releaseTimer();
    void releaseOverlay();
    FrameEvent makeFrameEvent();
    void applyPendingAdditions();
    void applyPendingRemovals();

    FrameListenerSet m_listeners;
    FrameListenerSet m_pendingAdditions;
    FrameListenerSet m_pendingRemovals;
    std::atomic<size_t> m_pendingAdditionCount{0};
    std::atomic<size_t> m_pendingRemovalCount{0};
    Mutex m_listenerLock;
    LogManager* m_logManager;
    Timer* m_timer;
    Renderer* m_renderer;
    OverlayManager* m_overlayManager;
    OverlayElementFactory* m_panelFactory;
    uint32_t m_lastEventTime;
    bool m_initialized;
    std::shared_ptr<TimerClock> m_timerClock;
};

} // namespace wq::graphics

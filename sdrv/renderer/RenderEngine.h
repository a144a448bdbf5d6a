#pragma once

// The process-wide facade of the shared Direct3D renderer and its render thread. The main window
// acquires it when it is created (starting the renderer on a render thread of its own), stops it
// when its window is destroyed and releases it when the frame object goes; every video window's
// renderer reaches the shared renderer through it.
//
// Threads: acquire, release and instance from any thread (acquire and release are serialised by
// the engine lock); the forwarding operations from any thread while the caller's holder keeps the
// instance (see acquireShared); the render thread ("wq-render") runs the renderer's start, cycles
// and stop.

#include "platform/win/WinTypes.h"
#include "sdrv/renderer/SnapshotDone.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace UMC {
class VideoData;
}

namespace wq {

struct RenderFrame;
struct VideoItem;
class VideoRenderDx9Imp;

class RenderEngine {
public:
    /** Under the engine lock: makes the instance (and starts the render thread unless the engine
     *  was adopted) on the first call, else counts one more user. Returns the instance. */
    static RenderEngine* acquire(HWND mainWindow);
    /** Under the engine lock: one user less; the last one stops the thread and deletes the
     *  renderer (unless adopted) and the facade. */
    static void release();
    /** The current instance or null; takes no lock. Only for callers that hold a user count
     *  (acquire) or otherwise know the main window keeps it: the instance may be deleted by the
     *  last release at any moment otherwise. */
    static RenderEngine* instance();
    /** The instance, kept alive for as long as the caller holds the pointer even when the last
     *  release happens meanwhile (a deleted instance is never read). Null when there is none. */
    static std::shared_ptr<RenderEngine> acquireShared();
    /** Users counted now (tests). */
    static int32_t userCount();
    /** The face of the tiles' overlay texts, snapshot stamps and exported clips' captions: the
     *  GUI gives the profile's user-interface face as the window layer maps it to an installed
     *  font. Any thread; fonts made afterwards use it. */
    static void setFontFace(const std::u16string& face);

    ~RenderEngine();
    RenderEngine(const RenderEngine&) = delete;
    RenderEngine& operator=(const RenderEngine&) = delete;

    /** Ends the render thread's cycles and waits for it; a second call does nothing. */
    void stop();
    int lock();
    int unlock();
    bool isActive() const;
    bool isAdopted() const { return m_adopted; }
    bool isRunning() const { return m_running.load(); }
    void submit(HWND window, std::shared_ptr<RenderFrame> frame);
    void removeWindow(HWND window);
    void requestDeviceReset();
    float getFps(HWND window) const;
    /** The renderer's snapshots: queued for the render thread, the result told to `done` (false
     *  without a renderer, and `done` is not called then). */
    bool snapshot(const std::u16string& path, int format, std::shared_ptr<const UMC::VideoData> picture,
                  const std::u16string& title, const std::u16string& time, SnapshotDone done);
    bool snapshotComposite(const std::u16string& path, int format, const std::map<int32_t, VideoItem>& pictures,
                           int arrangement, const std::u16string& title, const std::u16string& time,
                           SnapshotDone done);

    VideoRenderDx9Imp* renderer() const { return m_renderer; }

private:
    explicit RenderEngine(HWND mainWindow);
    void startThread();
    void run();

    VideoRenderDx9Imp* m_renderer = nullptr;
    std::atomic<bool> m_running{false};
    bool m_adopted = false;
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace wq

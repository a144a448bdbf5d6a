#pragma once

// The one Direct3D renderer of the process. It lives on the render thread: there it starts the
// graphics engine on the main window, keeps a small queue of frame descriptions per video window
// (submitted by the windows' renderers from their own threads), draws at most one frame per
// window per cycle into that window's render window, presents all windows at once, copes with a
// lost device and with the main window moving to another adapter, and shuts the engine down.
//
// Threads:
// - start, renderCycle and stop run on the render thread (RenderEngine's), which alone touches
//   the device;
// - submit, removeWindow, requestDeviceReset, getFps, isActive and the snapshots may be called
//   from any thread: they only queue work for the render thread (a snapshot's result comes back
//   by its callback, from the render thread);
// - lock/unlock take the renderer mutex for window code that moves or resizes video windows: no
//   pass takes frames while it is held. A pass holds it only while it takes its frames (and for
//   a change of adapter and the removals), not while it draws and presents them nor while it
//   runs the queued jobs (snapshots), so that the window code never waits for a drawing pass, a
//   present or a snapshot being encoded.
// Locks: the renderer mutex before the queue lock; nobody takes the renderer mutex while holding
// the queue lock.

#include "graphics/core/include/gfxCore.h"
#include "sdrv/renderer/SnapshotDone.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace UMC {
class VideoData;
}

namespace wq::graphics {
class D3D9Renderer;
class OverlayElementFactory;
} // namespace wq::graphics

namespace wq {

struct DeviceResources;
class FrameQueue;
class Log4CppLogger;
class OverlayVideoRenderer;
struct RenderFrame;
struct VideoItem;

class VideoRenderDx9Imp : public graphics::FrameListener {
public:
    /** Snapshot file formats: 1 JPEG, anything else BMP. */
    static constexpr int kJpeg = 1;
    /** The longest idle sleep of the render thread between two cycles. */
    static constexpr int kIdleWaitMs = 16;

    explicit VideoRenderDx9Imp(HWND mainWindow);
    ~VideoRenderDx9Imp() override;
    VideoRenderDx9Imp(const VideoRenderDx9Imp&) = delete;
    VideoRenderDx9Imp& operator=(const VideoRenderDx9Imp&) = delete;

    // ---- render thread ----
    /** Starts the graphics engine on the main window (unless it runs already), registers the
     *  overlay element factories and creates the device resources. Throws graphics::Exception. */
    void start();
    /** One cycle: frame listeners, at most one frame per window, presentation, a requested
     *  reset; then, when the cycle took less than 16 ms and nothing waits, sleeps until work
     *  arrives (a submit, a job, a removal, a reset request or `wake`), at most kIdleWaitMs. */
    void renderCycle();
    /** Releases the device resources, the queues and the overlay renderers, removes the
     *  factories and shuts the engine down. */
    void stop();

    // ---- any thread ----
    /** Queues the frame for the window (marking it fresh); dropped before start, after stop, for
     *  a null handle, or when four frames wait already. */
    void submit(HWND window, std::shared_ptr<RenderFrame> frame);
    /** Drops the window's queued frames; its render window and overlay renderer go at the render
     *  thread's next cycle. A later submit queues again and gets a new render window. */
    void removeWindow(HWND window);
    void requestDeviceReset();
    /** Ends the render thread's idle wait (the engine's stop calls it after clearing its flag). */
    void wake();
    /** The presentation rate of the window's render window, as of the last cycle; 0 without one. */
    float getFps(HWND window) const;
    bool isActive() const { return m_renderSystem.load() != nullptr; }
    /** The renderer mutex, for window code; 0, or -1 when it cannot be taken. */
    int lock();
    int unlock();

    /** Queues the saving of `picture` with a title line and a time line as `path` (JPEG for
     *  format 1, else BMP) for the render thread and returns at once. False, and `done` is not
     *  called, when there is no picture or the renderer is not running; otherwise `done` is told
     *  once: false when the device is lost, the file cannot be made, or the renderer stops
     *  first. */
    bool snapshot(const std::u16string& path, int format, std::shared_ptr<const UMC::VideoData> picture,
                  const std::u16string& title, const std::u16string& time, SnapshotDone done);
    /** The same for several pictures composed by `arrangement`: 1 two by two, 2 one row, 3 one
     *  column. */
    bool snapshotComposite(const std::u16string& path, int format, const std::map<int32_t, VideoItem>& pictures,
                           int arrangement, const std::u16string& title, const std::u16string& time,
                           SnapshotDone done);

    /** The face of the overlay and snapshot fonts (the window layer sets the user-interface
     *  face it maps to an installed font); "Arial Unicode MS" until set. Any thread. */
    static void setFontFace(const std::u16string& face);
    static std::u16string fontFace();
    /** Snapshot text: height by the picture's smaller side, left margin 2% of the width. */
    static int stampFontHeight(int width, int height);
    static int stampLeftMargin(int width) { return int(width * 0.02); }

    // ---- observation (tests, statistics) ----
    bool deviceLost() const { return m_deviceLost; }
    size_t queuedFrames(HWND window) const;
    bool hasOverlayRenderer(HWND window) const;
    const DeviceResources& deviceResources() const { return *m_resources; }
    uint32_t lastCycleTime() const { return m_lastCycleTime; }

private:
    using Job = std::function<void()>;
    struct WindowKey {
        bool operator()(HWND a, HWND b) const { return uintptr_t(a) < uintptr_t(b); }
    };

    void renderAllWindows();
    void applyPendingRemovals();
    void runJobs();
    /** Queues the job; false, with `job` left as it was, when the renderer does not accept work. */
    bool runOnRenderThread(Job&& job);
    /** Queues `work` and tells `done` its result, or false when the job is dropped unrun (the
     *  renderer stopped). False, without a call of `done`, when it cannot be queued. */
    bool runThenTell(std::function<bool()> work, SnapshotDone done);
    bool createRenderWindow(HWND window);
    void destroyWindowResources(HWND window);
    void destroyOverlayRenderers();
    bool checkDevice();
    void onDeviceLost();
    void onDeviceReset();
    void waitForWork();
    /** The rates of the windows presented in the pass (only a presented window's rate moves). */
    void updateFps();

    // Drawing (VideoRenderDx9Imp_Draw.cpp)
    void createDeviceResources();
    void applyDeviceState();
    void createShaders();
    void createIcons();
    void renderWindow(HWND window, RenderFrame& frame);
    /** Puts the frame's pictures on the window's video panels; false when one could not be
     *  (its panel is hidden). */
    bool drawVideos(HWND window, RenderFrame& frame);
    void drawPolylines(const RenderFrame& frame);
    void drawArrow(const RenderFrame& frame);
    void drawTextsAndIcons(const RenderFrame& frame);

    // Snapshots (VideoRenderDx9Imp_Snapshot.cpp)
    bool doSnapshot(const std::u16string& path, int format, const UMC::VideoData& picture,
                    const std::u16string& title, const std::u16string& time);
    bool doSnapshotComposite(const std::u16string& path, int format, const std::map<int32_t, VideoItem>& pictures,
                             int arrangement, const std::u16string& title, const std::u16string& time);

    HWND m_mainWindow;
    std::unique_ptr<Log4CppLogger> m_logBridge;
    // Re-entrant: the user-interface thread takes it around a layout change and again in each
    // video window that the change resizes.
    std::recursive_mutex m_rendererMutex;
    bool m_deviceLost = false;
    std::atomic<bool> m_resetRequested{false};
    std::unique_ptr<DeviceResources> m_resources;
    std::atomic<graphics::D3D9Renderer*> m_renderSystem{nullptr};
    graphics::Core* m_core = nullptr;

    mutable std::mutex m_queueLock;
    std::map<HWND, std::unique_ptr<FrameQueue>, WindowKey> m_frameQueues; //< guarded by m_queueLock
    std::set<HWND, WindowKey> m_pendingRemovals;                          //< guarded by m_queueLock
    std::deque<Job> m_jobs;                                               //< guarded by m_queueLock
    std::map<HWND, float, WindowKey> m_fps;                               //< guarded by m_queueLock
    bool m_accepting = false;                                             //< guarded by m_queueLock

    std::map<HWND, std::unique_ptr<OverlayVideoRenderer>, WindowKey> m_overlayRenderers; //< render thread
    /** The frames of one pass, taken from their queues and drawn after the queue lock is let go;
     *  kept from pass to pass so that a pass allocates nothing. Render thread. */
    std::vector<std::pair<HWND, std::shared_ptr<RenderFrame>>> m_passFrames;
    std::vector<HWND> m_passWindows; //< the windows drawn in the pass; render thread
    uint32_t m_lastCycleTime = 0;

    // The wake-up of the quick-cycle wait: private to this renderer (a submit of another
    // process must not shorten this one's wait, nor this one's another's).
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_woken = false;

    std::unique_ptr<graphics::OverlayElementFactory> m_regionFrameFactory;
    std::unique_ptr<graphics::OverlayElementFactory> m_gridFactory;
    std::unique_ptr<graphics::OverlayElementFactory> m_arrowFactory;
};

} // namespace wq

#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "sdrv/renderer/DeviceResources.h"
#include "sdrv/renderer/FrameQueue.h"
#include "sdrv/renderer/GuiOverlayElements.h"
#include "sdrv/renderer/Log4CppLogger.h"
#include "sdrv/renderer/OverlayVideoRenderer.h"
#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/RendererLog.h"

#include "graphics/core/include/gfxD3D9RenderWindow.h"
#include "graphics/core/include/gfxD3D9Renderer.h"
#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "xutil/logging.h"

#include <chrono>
#include <utility>

namespace wq {

namespace {

std::mutex g_faceLock;
std::u16string& faceStore()
{
    static std::u16string face = u"Arial Unicode MS";
    return face;
}
} // namespace

void VideoRenderDx9Imp::setFontFace(const std::u16string& face)
{
    std::lock_guard lock(g_faceLock);
    faceStore() = face;
}

std::u16string VideoRenderDx9Imp::fontFace()
{
    std::lock_guard lock(g_faceLock);
    return faceStore();
}

int VideoRenderDx9Imp::stampFontHeight(int width, int height)
{
    const int m = std::min(width, height);
    if (m <= 320)
        return int(m * 0.1);
    if (m <= 1024)
        return int(m * 0.08);
    return int(m * 0.05);
}

VideoRenderDx9Imp::VideoRenderDx9Imp(HWND mainWindow)
    : m_mainWindow(mainWindow), m_logBridge(std::make_unique<Log4CppLogger>()),
      m_resources(std::make_unique<DeviceResources>())
{
    D3DXMatrixIdentity(&m_resources->identity);
    WQ_LOG(RendererLog(), 600, kRendererInfo, "[VideoRenderDx9Imp::VideoRenderDx9Imp], contructor is called");
}

VideoRenderDx9Imp::~VideoRenderDx9Imp() = default;

void VideoRenderDx9Imp::start()
{
    m_core = graphics::Core::instance();
    if (!m_core->isInitialized()) {
        m_core->addLogListener(m_logBridge.get());
        m_core->initialize(m_mainWindow);
        m_regionFrameFactory = std::make_unique<GuiRegionFrameFactory>();
        m_gridFactory = std::make_unique<GuiGridFactory>();
        m_arrowFactory = std::make_unique<GuiArrowFactory>();
        for (auto* factory : {m_regionFrameFactory.get(), m_gridFactory.get(), m_arrowFactory.get()})
            m_core->getOverlayManager()->addOverlayElementFactory(factory);
        m_core->addFrameListener(this);
    }
    auto* renderSystem = static_cast<graphics::D3D9Renderer*>(m_core->getRenderer());
    m_resources->device = renderSystem->getDevice();
    m_lastCycleTime = m_core->getTimer()->getMilliseconds();
    createDeviceResources();
    std::lock_guard lock(m_queueLock);
    m_accepting = true;
    m_renderSystem.store(renderSystem);
}

void VideoRenderDx9Imp::renderCycle()
{
    try {
        if (!m_core->invokeFrameStarted())
            return;
        if (!m_core->updateAllRenderTargets())
            return;
        renderAllWindows();
        if (m_resetRequested.exchange(false)) {
            std::lock_guard lock(m_rendererMutex);
            onDeviceLost();
            onDeviceReset();
        }
        if (!m_core->invokeFrameEnded())
            return;
        const uint32_t now = m_core->getTimer()->getMilliseconds();
        if (uint32_t(now - m_lastCycleTime) < 16)
            waitForWork();
        m_lastCycleTime = now;
    } catch (const graphics::Exception& e) {
        (void)e.getFullDescription();
    }
}

void VideoRenderDx9Imp::waitForWork()
{
    {
        std::unique_lock queues(m_queueLock, std::try_to_lock);
        if (!queues.owns_lock())
            return;
        for (const auto& entry : m_frameQueues)
            if (!entry.second->empty())
                return;
        if (!m_jobs.empty() || !m_pendingRemovals.empty())
            return;
    }
    // Everything that needs a cycle (a submit, a job, a removal, a reset request, the stop)
    // signals the wake-up, so an idle renderer sleeps until then instead of waking every
    // millisecond to look; the bound keeps the frame listeners and the adapter check going.
    std::unique_lock lock(m_wakeLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(kIdleWaitMs), [this] { return m_woken; });
    m_woken = false; // auto-reset
}

void VideoRenderDx9Imp::wake()
{
    {
        std::lock_guard wake(m_wakeLock);
        m_woken = true;
    }
    m_wake.notify_one();
}

void VideoRenderDx9Imp::requestDeviceReset()
{
    m_resetRequested.store(true);
    wake();
}

void VideoRenderDx9Imp::renderAllWindows()
{
    auto* renderSystem = m_renderSystem.load();
    // The renderer mutex is held while the pass takes its frames, not while it draws and presents
    // them: window code that moves or sizes video windows waits at most for the take, never for a
    // pass's drawing nor for a present that waits on the display. The pass reads the windows only
    // through the window host, which keeps its own copy of their sizes: a window resized while a
    // frame of the old size is drawn gets that frame, and the next pass draws the new size.
    std::unique_lock renderer(m_rendererMutex);
    renderSystem->_updateAllRenderTargets(false);
    if (renderSystem->getNewAdapter() >= 0) {
        m_resources->device = nullptr;
        if (m_core->isInitialized()) {
            destroyOverlayRenderers();
            m_core->getOverlayManager()->destroyAllOverlay();
            m_core->getOverlayManager()->destroyAllOverlayElement();
        }
        m_resources->releaseObjects();
        renderSystem->reinitialize();
        m_resources->device = renderSystem->getDevice();
        createDeviceResources();
    }
    applyPendingRemovals();
    // Each window's oldest frame is taken under the queue lock, and drawn once the lock is let
    // go: the operators' submits never wait for a drawing pass. A frame submitted meanwhile
    // waits for the next pass, as it would have behind the lock.
    m_passFrames.clear(); // what a pass that a graphics exception cut short left behind
    m_passWindows.clear();
    {
        std::lock_guard queues(m_queueLock);
        for (auto& [window, queue] : m_frameQueues)
            if (std::shared_ptr<RenderFrame> frame = queue->pop())
                m_passFrames.emplace_back(window, std::move(frame));
    }
    renderer.unlock();
    // The queued jobs (snapshots: a picture converted, stamped, encoded and written to a file)
    // touch no window, only the device, which is this thread's: they run without the mutex, so
    // that a window change made meanwhile does not wait for a file being written.
    runJobs();
    for (auto& [window, frame] : m_passFrames) {
        if (!m_core->getRenderWindow(window) && !createRenderWindow(window)) {
            // A window whose render window cannot be made has its whole queue drained.
            std::lock_guard queues(m_queueLock);
            auto it = m_frameQueues.find(window);
            if (it != m_frameQueues.end())
                while (it->second->pop()) {
                }
            continue;
        }
        if (checkDevice()) {
            renderWindow(window, *frame);
            m_passWindows.push_back(window);
        } else {
            frame->videos.clear();
        }
    }
    m_passFrames.clear();
    // A window whose renderer left it while the pass drew (its window is about to be destroyed)
    // goes before the presents, not at the next pass: presented, it failed as a gone window.
    applyPendingRemovals();
    renderSystem->_swapAllRenderTargetBuffers(false);
    updateFps();
}

void VideoRenderDx9Imp::updateFps()
{
    // Only the pass's windows: a wall's pass draws a few of its tiles, and walking every window's
    // rate after each one made the passes' cost grow with the square of the tiles.
    std::lock_guard queues(m_queueLock);
    for (HWND window : m_passWindows)
        if (graphics::RenderWindow* renderWindow = m_core->getRenderWindow(window))
            m_fps[window] = renderWindow->getFPS();
    m_passWindows.clear();
}

float VideoRenderDx9Imp::getFps(HWND window) const
{
    std::lock_guard queues(m_queueLock);
    auto it = m_fps.find(window);
    return it == m_fps.end() ? 0.0f : it->second;
}

void VideoRenderDx9Imp::applyPendingRemovals()
{
    std::set<HWND, WindowKey> removals;
    {
        std::lock_guard queues(m_queueLock);
        removals.swap(m_pendingRemovals);
    }
    for (HWND window : removals)
        destroyWindowResources(window);
}

void VideoRenderDx9Imp::runJobs()
{
    std::deque<Job> jobs;
    {
        std::lock_guard queues(m_queueLock);
        jobs.swap(m_jobs);
    }
    for (Job& job : jobs)
        job();
}

bool VideoRenderDx9Imp::runOnRenderThread(Job&& job)
{
    std::lock_guard queues(m_queueLock);
    if (!m_accepting)
        return false;
    m_jobs.push_back(std::move(job));
    wake();
    return true;
}

bool VideoRenderDx9Imp::createRenderWindow(HWND window)
{
    auto* renderSystem = m_renderSystem.load();
    try {
        graphics::RenderWindow* renderWindow = renderSystem->createRenderWindow(window);
        graphics::Viewport* viewport = renderWindow->addViewport(0, 0.0f, 0.0f, 1.0f, 1.0f);
        auto overlay = std::make_unique<OverlayVideoRenderer>(
            std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window))), viewport);
        overlay->createOverlay();
        m_overlayRenderers[window] = std::move(overlay);
        return true;
    } catch (const graphics::Exception& e) {
        (void)e.getFullDescription();
        m_overlayRenderers.erase(window);
        renderSystem->destroyRenderWindow(window);
        return false;
    }
}

void VideoRenderDx9Imp::destroyWindowResources(HWND window)
{
    {
        std::lock_guard queues(m_queueLock);
        m_fps.erase(window);
    }
    m_overlayRenderers.erase(window);
    if (auto* renderSystem = m_renderSystem.load())
        renderSystem->destroyRenderWindow(window);
}

void VideoRenderDx9Imp::destroyOverlayRenderers()
{
    {
        std::lock_guard queues(m_queueLock);
        m_fps.clear();
    }
    m_overlayRenderers.clear();
}

bool VideoRenderDx9Imp::checkDevice()
{
    IDirect3DDevice9* device = m_resources->device;
    if (!device)
        return false;
    const HRESULT hr = device->TestCooperativeLevel();
    if (hr == D3D_OK)
        return true;
    if (hr == D3DERR_DEVICELOST) {
        if (m_deviceLost)
            onDeviceLost();
    } else if (hr == D3DERR_DEVICENOTRESET) {
        if (m_deviceLost)
            onDeviceReset();
        else
            onDeviceLost();
    }
    return false;
}

void VideoRenderDx9Imp::onDeviceLost()
{
    DeviceResources& r = *m_resources;
    if (r.sprite)
        r.sprite->OnLostDevice();
    for (ID3DXFont* font : {r.miniT.get(), r.miniB.get(), r.thin.get(), r.bold.get()})
        if (font)
            font->OnLostDevice();
    // A reset makes the textures anew, without the pictures they held.
    for (auto& [window, overlay] : m_overlayRenderers)
        overlay->forgetUploads();
    m_deviceLost = true;
}

void VideoRenderDx9Imp::onDeviceReset()
{
    if (!m_renderSystem.load()->resetD3DDevice())
        return; // still lost: a later check resets again
    DeviceResources& r = *m_resources;
    if (r.sprite)
        r.sprite->OnResetDevice();
    for (ID3DXFont* font : {r.miniT.get(), r.miniB.get(), r.thin.get(), r.bold.get()})
        if (font)
            font->OnResetDevice();
    applyDeviceState();
    m_deviceLost = false;
}

void VideoRenderDx9Imp::submit(HWND window, std::shared_ptr<RenderFrame> frame)
{
    if (!frame || !window || !m_renderSystem.load())
        return;
    frame->fresh = true;
    {
        std::lock_guard queues(m_queueLock);
        if (!m_accepting)
            return;
        auto& queue = m_frameQueues[window];
        if (!queue)
            queue = std::make_unique<FrameQueue>();
        queue->push(std::move(frame));
    }
    wake();
}

void VideoRenderDx9Imp::removeWindow(HWND window)
{
    std::lock_guard queues(m_queueLock);
    auto it = m_frameQueues.find(window);
    if (it == m_frameQueues.end())
        return;
    it->second->clear(); // the queue itself stays, empty
    m_pendingRemovals.insert(window);
    wake();
}

size_t VideoRenderDx9Imp::queuedFrames(HWND window) const
{
    std::lock_guard queues(m_queueLock);
    auto it = m_frameQueues.find(window);
    return it == m_frameQueues.end() ? 0 : it->second->size();
}

bool VideoRenderDx9Imp::hasOverlayRenderer(HWND window) const { return m_overlayRenderers.count(window) != 0; }

int VideoRenderDx9Imp::lock()
{
    m_rendererMutex.lock();
    return 0;
}

int VideoRenderDx9Imp::unlock()
{
    m_rendererMutex.unlock();
    return 0;
}

namespace {
// The callback of a queued snapshot: told the result once, or a failure when the job holding it
// goes unrun (the renderer stopped, or was destroyed, with the job still queued).
class SnapshotOutcome {
public:
    explicit SnapshotOutcome(SnapshotDone done) : m_done(std::move(done)) {}
    SnapshotOutcome(const SnapshotOutcome&) = delete;
    SnapshotOutcome& operator=(const SnapshotOutcome&) = delete;
    ~SnapshotOutcome() { tell(false); }
    void tell(bool saved)
    {
        if (SnapshotDone done = std::exchange(m_done, {}))
            done(saved);
    }
    void disarm() { m_done = {}; }

private:
    SnapshotDone m_done;
};
} // namespace

bool VideoRenderDx9Imp::runThenTell(std::function<bool()> work, SnapshotDone done)
{
    auto outcome = std::make_shared<SnapshotOutcome>(std::move(done));
    Job job = [outcome, work = std::move(work)] { outcome->tell(work()); };
    if (runOnRenderThread(std::move(job)))
        return true;
    outcome->disarm(); // refused at once: the caller hears it from the answer
    return false;
}

bool VideoRenderDx9Imp::snapshot(const std::u16string& path, int format, std::shared_ptr<const UMC::VideoData> picture,
                                 const std::u16string& title, const std::u16string& time, SnapshotDone done)
{
    if (!picture)
        return false;
    return runThenTell([=, this] { return doSnapshot(path, format, *picture, title, time); }, std::move(done));
}

bool VideoRenderDx9Imp::snapshotComposite(const std::u16string& path, int format,
                                          const std::map<int32_t, VideoItem>& pictures, int arrangement,
                                          const std::u16string& title, const std::u16string& time,
                                          SnapshotDone done)
{
    return runThenTell([=, this] { return doSnapshotComposite(path, format, pictures, arrangement, title, time); },
                       std::move(done));
}

void VideoRenderDx9Imp::stop()
{
    std::lock_guard renderer(m_rendererMutex);
    m_resources->releaseObjects();
    std::deque<Job> abandoned;
    {
        std::lock_guard queues(m_queueLock);
        m_accepting = false;
        m_frameQueues.clear();
        m_pendingRemovals.clear();
        m_fps.clear();
        abandoned.swap(m_jobs);
    }
    abandoned.clear(); // a queued snapshot is told that it failed, outside the queue lock
    destroyOverlayRenderers();
    if (m_core && m_regionFrameFactory) {
        for (auto* factory : {m_regionFrameFactory.get(), m_gridFactory.get(), m_arrowFactory.get()})
            m_core->getOverlayManager()->removeOverlayElementFactory(factory);
        m_regionFrameFactory.reset();
        m_gridFactory.reset();
        m_arrowFactory.reset();
        m_core->removeFrameListener(this);
    }
    if (m_core) {
        m_core->shutdown();
        m_core->removeLogListener(m_logBridge.get());
    }
    m_resources->device = nullptr;
    m_renderSystem.store(nullptr);
    m_core = nullptr;
}

} // namespace wq
